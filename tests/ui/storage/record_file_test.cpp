// SPDX-License-Identifier: MIT
#include "ui/storage/record_file.h"

#include <QtTest>
#include <algorithm>

#include "rules/game_end.h"
#include "storage/fixture.h"

namespace kolmaret::testing {
namespace {

QByteArray RecordOf(const std::vector<const char*>& notations) {
  std::vector<Move> moves;
  for (const char* notation : notations) moves.push_back(*ParseMove(notation).move);
  return QByteArray::fromStdString(RecordFileText(moves));
}

// "A", "B" or "AB": the layouts of the games read, in their order.
QString LayoutsOf(const RecordFileRead& read) {
  QString layouts;
  for (const Game& game : read.candidates) layouts += game.Settings().StartLayout == Layout::FigA ? u'A' : u'B';
  return layouts;
}

// Red lays the base's top row, seen in both layouts; blue answers on tier 5,
// which lies on top wherever it starts.
const std::vector<const char*> kFitsBoth{"111", "511", "121", "521", "131", "512", "141", "522", "151"};
// Blue answers down the base's left column, which only fig. B leaves open.
const std::vector<const char*> kFitsFigB{"111", "112", "121", "113", "131", "114", "141", "115", "151"};
// Blue answers down the right column, which only fig. A leaves open.
const std::vector<const char*> kFitsFigA{"111", "162", "121", "163", "131", "164", "141", "165", "151"};

class RecordFileTest : public QObject {
  Q_OBJECT

 private slots:
  // Every DATA.txt the game writes reads back to its moves and its final
  // position under the layout it was played in, also with LF line ends
  // and with an empty line after the last move. The record keeps no
  // colours, so the games are played in the default pair.
  void EveryRecordTheGameWritesReadsBack_data() { AddSettingRows(); }
  void EveryRecordTheGameWritesReadsBack() {
    QFETCH(GameSetup, settings);
    settings.PlayerColour = GameSetup::DefaultColours();
    std::mt19937 random(1414);
    int read = 0;
    while (read < 25) {
      const Game won = RandomGame(settings, random, 400);
      if (won.State().Winner == 0) continue;
      const std::span<const Move> moves = won.PlayedMoves();
      const bool turns = std::any_of(moves.begin(), moves.end(), [](Move move) { return move.Kind() == Action::Rotation; });
      const QByteArray record = QByteArray::fromStdString(RecordFileText(moves));
      for (const QByteArray& text : {record, QByteArray(record).replace("\r\n", "\n"), record + "\r\n"}) {
        const RecordFileRead result = ReadRecordText(text);
        QVERIFY2(!result.error, MessageOf(result.error).constData());
        const auto same = std::find_if(result.candidates.begin(), result.candidates.end(), [&](const Game& game) {
          return game.Settings().StartLayout == settings.StartLayout;
        });
        QVERIFY(same != result.candidates.end());
        QVERIFY(std::ranges::equal(same->Moves(), moves));
        QVERIFY(same->State() == won.State());
        QCOMPARE(same->Settings().RotationRule, turns ? Rotation::Allowed : Rotation::NotAllowed);
        QVERIFY(same->Settings().PlayerColour == GameSetup::DefaultColours());
      }
      ++read;
    }
  }

  void TheLayoutIsTheOneUnderWhichEveryMoveIsLegalAndTheLastWins_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("layouts");
    QTest::newRow("fig. A only") << RecordOf(kFitsFigA) << "A";
    QTest::newRow("fig. B only") << RecordOf(kFitsFigB) << "B";
    QTest::newRow("both, to choose from") << RecordOf(kFitsBoth) << "AB";
  }
  void TheLayoutIsTheOneUnderWhichEveryMoveIsLegalAndTheLastWins() {
    QFETCH(QByteArray, record);
    QFETCH(QString, layouts);
    const RecordFileRead read = ReadRecordText(record);
    QVERIFY2(!read.error, MessageOf(read.error).constData());
    QCOMPARE(LayoutsOf(read), layouts);
    for (const Game& game : read.candidates) {
      QCOMPARE(game.State().Winner, 1);
      QCOMPARE(game.Settings().RotationRule, Rotation::NotAllowed);
    }
  }

  // A turn in the record is what tells that turns were allowed.
  void ATurnInTheRecordAllowsTurns() {
    const RecordFileRead read = ReadRecordText(RecordOf({"5Lr", "111", "511", "121", "521", "131", "512", "141", "522", "151"}));
    QVERIFY2(!read.error, MessageOf(read.error).constData());
    QVERIFY(!read.candidates.empty());
    for (const Game& game : read.candidates) QCOMPARE(game.Settings().RotationRule, Rotation::Allowed);
  }
};

}  // namespace
}  // namespace kolmaret::testing

QTEST_GUILESS_MAIN(kolmaret::testing::RecordFileTest)
#include "record_file_test.moc"
