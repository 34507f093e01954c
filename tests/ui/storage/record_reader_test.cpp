// SPDX-License-Identifier: MIT
// DATA.txt read back in the window's terms: every record the game writes, both layouts.
#include "ui/storage/record_reader.h"

#include <QtTest>
#include <algorithm>

#include "record/record_file.h"
#include "storage/fixture.h"
#include "support/qtest_suites.h"

namespace kolmaret::testing {
namespace {

class RecordFileTest : public QObject {
  Q_OBJECT

 private slots:
  // Every DATA.txt the game writes reads back to games with its moves and
  // its final position under the layout it was played in, also with LF
  // line ends and with an empty line after the last move; which layouts fit
  // is ReadRecord's (tests/record). The record keeps no colours, so the
  // games are played in the default pair.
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

  // A record that fits both layouts gives two games to choose from, fig. A
  // first, each at its win.
  void BothLayoutsGiveTwoGamesFigAFirst() {
    const std::vector<Move> moves{Move::Placement(1, 1, 1), Move::Placement(5, 1, 1), Move::Placement(1, 2, 1),
                                  Move::Placement(5, 2, 1), Move::Placement(1, 3, 1), Move::Placement(5, 1, 2),
                                  Move::Placement(1, 4, 1), Move::Placement(5, 2, 2), Move::Placement(1, 5, 1)};
    const RecordFileRead read = ReadRecordText(QByteArray::fromStdString(RecordFileText(moves)));
    QVERIFY2(!read.error, MessageOf(read.error).constData());
    QCOMPARE(read.candidates.size(), std::size_t{2});
    QCOMPARE(read.candidates[0].Settings().StartLayout, Layout::FigA);
    QCOMPARE(read.candidates[1].Settings().StartLayout, Layout::FigB);
    for (const Game& game : read.candidates) {
      QCOMPARE(game.State().Winner, 1);
      QVERIFY(std::ranges::equal(game.Moves(), moves));
    }
  }
};

}  // namespace
}  // namespace kolmaret::testing

KOLMARET_QTEST_GUILESS_MAIN(kolmaret::testing::RecordFileTest)
#include "record_reader_test.moc"
