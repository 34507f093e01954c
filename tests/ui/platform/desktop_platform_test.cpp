// SPDX-License-Identifier: MIT
#include "ui/platform/desktop_platform.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace kolmaret::testing {
namespace {

const QByteArray kRecord("3\r\n\"111\"\r\n\"2Um\"\r\n\"4Rr\"\r\n");

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file under `root`, relative to it, so a stray temporary file shows.
QStringList FilesUnder(const QString& root) {
  QStringList files;
  QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) files << QDir(root).relativeFilePath(it.next());
  files.sort();
  return files;
}

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// A tenth of a second of silence as a 16-bit mono PCM wave file.
QByteArray ShortWave() {
  constexpr quint32 kSampleRate = 44100;
  constexpr quint32 kDataBytes = kSampleRate / 10 * 2;
  QByteArray wave;
  const auto put = [&wave](quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i) wave.append(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  wave.append("RIFF");
  put(36 + kDataBytes, 4);
  wave.append("WAVEfmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(kSampleRate, 4);
  put(kSampleRate * 2, 4);
  put(2, 2);
  put(16, 2);
  wave.append("data");
  put(kDataBytes, 4);
  wave.append(QByteArray(kDataBytes, '\0'));
  return wave;
}

}  // namespace

class DesktopPlatformTest : public QObject {
  Q_OBJECT

 private slots:
  void recordReplacesDataTxtWithExactlyItsBytes_data();
  void recordReplacesDataTxtWithExactlyItsBytes();
  void unwritableProgramDirectoryFallsBack_data();
  void unwritableProgramDirectoryFallsBack();
  void nowhereWritableReportsNotSavedAndLeavesNoFile_data();
  void nowhereWritableReportsNotSavedAndLeavesNoFile();
  void locateFindsOnlyAPlainFileInTheSearchDirectories_data();
  void locateFindsOnlyAPlainFileInTheSearchDirectories();
  void executeSurvivesMissingAndBrokenSounds();
};

void DesktopPlatformTest::recordReplacesDataTxtWithExactlyItsBytes_data() {
  QTest::addColumn<QString>("directoryName");
  QTest::addColumn<QByteArray>("older");  // an earlier game's DATA.txt; null: none
  QTest::newRow("new file") << QStringLiteral("game") << QByteArray();
  QTest::newRow("longer older file") << QStringLiteral("game")
                                     << QByteArray("9\r\n\"111\"\r\n\"211\"\r\n\"121\"\r\n\"221\"\r\n\"131\"\r\n");
  QTest::newRow("Japanese directory name") << QStringLiteral("コルマレ") << QByteArray("1\r\n\"111\"\r\n");
}

void DesktopPlatformTest::recordReplacesDataTxtWithExactlyItsBytes() {
  QFETCH(QString, directoryName);
  QFETCH(QByteArray, older);
  QTemporaryDir root;
  QVERIFY(root.isValid());
  const QString program = root.filePath(directoryName);
  QVERIFY(QDir().mkpath(program));
  if (!older.isNull()) WriteFile(program + QStringLiteral("/DATA.txt"), older);

  RecordFileStore store(program, root.filePath(QStringLiteral("fallback")));
  const SaveReport report = store.Save(kRecord);

  QCOMPARE(report.place, SaveReport::Place::ProgramDirectory);
  QCOMPARE(report.path, Native(program + QStringLiteral("/DATA.txt")));
  QCOMPARE(ReadFile(program + QStringLiteral("/DATA.txt")), kRecord);
  QCOMPARE(FilesUnder(root.path()), QStringList{directoryName + QStringLiteral("/DATA.txt")});
}

void DesktopPlatformTest::unwritableProgramDirectoryFallsBack_data() {
  QTest::addColumn<bool>("programIsAFile");  // otherwise it does not exist
  QTest::newRow("program directory is a file") << true;
  QTest::newRow("program directory is missing") << false;
}

// Permissions do not stop root, so a program directory that cannot hold a
// file stands in for a read-only one.
void DesktopPlatformTest::unwritableProgramDirectoryFallsBack() {
  QFETCH(bool, programIsAFile);
  QTemporaryDir root;
  QVERIFY(root.isValid());
  const QString program = root.filePath(QStringLiteral("program"));
  if (programIsAFile) WriteFile(program, "not a directory");
  const QString fallback = root.filePath(QStringLiteral("data/kolmaret"));  // created on demand

  RecordFileStore store(program, fallback);
  const SaveReport report = store.Save(kRecord);

  QCOMPARE(report.place, SaveReport::Place::FallbackDirectory);
  QCOMPARE(report.path, Native(fallback + QStringLiteral("/DATA.txt")));
  QVERIFY(!report.error.isEmpty());
  QCOMPARE(ReadFile(fallback + QStringLiteral("/DATA.txt")), kRecord);
  QVERIFY(!QFile::exists(program + QStringLiteral("/DATA.txt")));
}

void DesktopPlatformTest::nowhereWritableReportsNotSavedAndLeavesNoFile_data() {
  QTest::addColumn<QString>("fallback");  // relative to the temporary root; empty: none configured
  QTest::addColumn<QString>("reportedPath");
  QTest::newRow("fallback under a file") << QStringLiteral("blocker/kolmaret")
                                         << QStringLiteral("blocker/kolmaret/DATA.txt");
  QTest::newRow("fallback is a directory named DATA.txt")
      << QStringLiteral("fallback") << QStringLiteral("fallback/DATA.txt");
  QTest::newRow("no fallback") << QString() << QStringLiteral("program/DATA.txt");
}

void DesktopPlatformTest::nowhereWritableReportsNotSavedAndLeavesNoFile() {
  QFETCH(QString, fallback);
  QFETCH(QString, reportedPath);
  QTemporaryDir root;
  QVERIFY(root.isValid());
  WriteFile(root.filePath(QStringLiteral("program")), "not a directory");
  WriteFile(root.filePath(QStringLiteral("blocker")), "not a directory");
  QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("fallback/DATA.txt"))));
  const QStringList filesBefore = FilesUnder(root.path());

  RecordFileStore store(root.filePath(QStringLiteral("program")),
                        fallback.isEmpty() ? QString() : root.filePath(fallback));
  const SaveReport report = store.Save(kRecord);

  QCOMPARE(report.place, SaveReport::Place::NotSaved);
  QCOMPARE(report.path, Native(root.filePath(reportedPath)));
  QVERIFY(!report.error.isEmpty());
  QCOMPARE(FilesUnder(root.path()), filesBefore);
}

void DesktopPlatformTest::locateFindsOnlyAPlainFileInTheSearchDirectories_data() {
  QTest::addColumn<QByteArray>("command");
  QTest::addColumn<QStringList>("files");  // made under the root; "first" and "second" are searched in that order
  QTest::addColumn<QString>("found");      // relative to the root; empty: nothing
  const QString first = QStringLiteral("first/SYOSYA.wav");
  const QString second = QStringLiteral("second/SYOSYA.wav");
  QTest::newRow("in both") << QByteArray("play SYOSYA.wav") << QStringList{first, second} << first;
  QTest::newRow("in the second only") << QByteArray("play SYOSYA.wav") << QStringList{second} << second;
  QTest::newRow("a directory of that name first")
      << QByteArray("play SYOSYA.wav") << QStringList{QStringLiteral("first/SYOSYA.wav/x"), second} << second;
  QTest::newRow("missing") << QByteArray("play SYOSYA.wav") << QStringList{QStringLiteral("first/OTHER.wav")}
                           << QString();
  QTest::newRow("parent directory") << QByteArray("play ../SYOSYA.wav") << QStringList{QStringLiteral("SYOSYA.wav")}
                                    << QString();
  QTest::newRow("subdirectory") << QByteArray("play sub/SYOSYA.wav")
                                << QStringList{QStringLiteral("first/sub/SYOSYA.wav")} << QString();
  QTest::newRow("backslash path") << QByteArray("play sub\\SYOSYA.wav")
                                  << QStringList{QStringLiteral("first/sub/SYOSYA.wav")} << QString();
  QTest::newRow("just dots") << QByteArray("play ..") << QStringList{first} << QString();
  QTest::newRow("no name") << QByteArray("play ") << QStringList{first} << QString();
  QTest::newRow("another command") << QByteArray("stop SYOSYA.wav") << QStringList{first} << QString();
  QTest::newRow("no command word") << QByteArray("SYOSYA.wav") << QStringList{first} << QString();
}

void DesktopPlatformTest::locateFindsOnlyAPlainFileInTheSearchDirectories() {
  QFETCH(QByteArray, command);
  QFETCH(QStringList, files);
  QFETCH(QString, found);
  QTemporaryDir root;
  QVERIFY(root.isValid());
  for (const QString& file : files) {
    QVERIFY(QDir().mkpath(QFileInfo(root.filePath(file)).path()));
    WriteFile(root.filePath(file), "RIFF");
  }

  const SoundCommandPlayer player({root.filePath(QStringLiteral("first")), root.filePath(QStringLiteral("second"))});
  const QString located = player.Locate(command.toStdString());

  QCOMPARE(located, found.isEmpty() ? QString() : QFileInfo(root.filePath(found)).absoluteFilePath());
}

// The game end neither waits for the sound nor stops for it: a player may
// go while its sound loads, and a missing or undecodable file is passed over.
// The well-formed sound comes first: Qt 6.4's sample cache deadlocks when a
// sound is released after another failed to decode.
void DesktopPlatformTest::executeSurvivesMissingAndBrokenSounds() {
  QTemporaryDir root;
  QVERIFY(root.isValid());
  WriteFile(root.filePath(QStringLiteral("GOOD.wav")), ShortWave());
  WriteFile(root.filePath(QStringLiteral("SYOSYA.wav")), QByteArray("RIFF\x10\0\0\0WAVEjunk", 16));

  {
    SoundCommandPlayer player({root.path()});
    player.Execute("play GOOD.wav");
  }
  SoundCommandPlayer player({root.path()});
  player.Execute("play MISSING.wav");
  player.Execute("play SYOSYA.wav");
  player.Execute("play SYOSYA.wav");  // again, while the first attempt may still be loading
  QCoreApplication::processEvents();
}

}  // namespace kolmaret::testing

QTEST_MAIN(kolmaret::testing::DesktopPlatformTest)
#include "desktop_platform_test.moc"
