// SPDX-License-Identifier: MIT
// `kolmaret [--threads N] [FILE]`, read strictly: a count out of range or
// not written in digits is refused with a message, and a file is opened as
// it always was.
#include <QTest>

#include "support/qtest_suites.h"
#include "ui/app/program_arguments.h"

namespace kolmaret {

class ProgramArgumentsTest : public QObject {
  Q_OBJECT

 private slots:
  void read_data();
  void read();
};

// Each row gives the arguments, the thread count expected with a default of 3, and the file
// expected; a refused row only checks that the message names the option.
void ProgramArgumentsTest::read_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("threads");  // 0: refused
  QTest::addColumn<QString>("file");  // "-": none

  // Rows that give no count expect 3, the default that read() hands to ReadProgramArguments.
  QTest::newRow("nothing") << QStringList{} << 3 << "-";
  QTest::newRow("a file") << QStringList{"game.kolmaret"} << 3 << "game.kolmaret";
  // An empty argument still counts as a file, so the expected value is an empty string and not the
  // "-" that means none.
  QTest::newRow("an empty file name, opened as before") << QStringList{""} << 3 << "";
  QTest::newRow("a second file let be") << QStringList{"a.kolmaret", "b.kolmaret"} << 3 << "a.kolmaret";
  QTest::newRow("one thread") << QStringList{"--threads", "1"} << 1 << "-";
  QTest::newRow("two, then a file") << QStringList{"--threads", "2", "game.kolmaret"} << 2 << "game.kolmaret";
  QTest::newRow("with =") << QStringList{"--threads=8", "game.kolmaret"} << 8 << "game.kolmaret";
  // Once a file has been read, a later "--threads" is taken as a further file and ignored, so the
  // count stays at the default.
  QTest::newRow("the option after a file is a file") << QStringList{"game.kolmaret", "--threads"} << 3 << "game.kolmaret";
  QTest::newRow("no count") << QStringList{"--threads"} << 0 << "-";
  QTest::newRow("empty after =") << QStringList{"--threads="} << 0 << "-";
  QTest::newRow("zero") << QStringList{"--threads", "0"} << 0 << "-";
  // With the row for 8 above, this sets the accepted counts' top; the row for 0 sets the bottom.
  QTest::newRow("too many") << QStringList{"--threads", "9"} << 0 << "-";
  // A count past the range of int must be refused, not wrapped into range.
  QTest::newRow("far too many") << QStringList{"--threads", "99999999999"} << 0 << "-";
  QTest::newRow("a sign") << QStringList{"--threads", "+2"} << 0 << "-";
  QTest::newRow("a space") << QStringList{"--threads", " 2"} << 0 << "-";
  QTest::newRow("a word") << QStringList{"--threads=two"} << 0 << "-";
  // Only ASCII digits are accepted, so a conversion that takes any Unicode digit would let this
  // row through.
  QTest::newRow("full-width digits") << QStringList{"--threads", "２"} << 0 << "-";
}

void ProgramArgumentsTest::read() {
  QFETCH(QStringList, arguments);
  QFETCH(int, threads);
  QFETCH(QString, file);
  const auto read = ReadProgramArguments(arguments, 3);
  // The result holds either a QString message, on refusal, or ProgramArguments.
  if (threads == 0) {
    QVERIFY(std::holds_alternative<QString>(read));
    QVERIFY(std::get<QString>(read).contains(QStringLiteral("--threads")));
    return;
  }
  QVERIFY(std::holds_alternative<ProgramArguments>(read));
  const ProgramArguments& got = std::get<ProgramArguments>(read);
  QCOMPARE(got.threads, threads);
  // An empty string is itself an expected file name, so "-" marks the rows that expect no file.
  if (file == QStringLiteral("-")) {
    QVERIFY(!got.file.has_value());
  } else {
    QVERIFY(got.file.has_value());
    QCOMPARE(*got.file, file);
  }
}

}  // namespace kolmaret

KOLMARET_QTEST_GUILESS_MAIN(kolmaret::ProgramArgumentsTest)
#include "program_arguments_test.moc"
