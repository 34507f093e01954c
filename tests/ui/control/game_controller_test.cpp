// SPDX-License-Identifier: MIT
// The controller on a search the test drives: who is asked for a move and
// when, that a stop has ended the search's thread by the time it returns,
// and that no answer arrives after it.
#include "ui/control/game_controller.h"

#include <QtTest>
#include <vector>

#include "rules/play.h"
#include "scripted_search.h"
#include "support/fake_platform.h"
#include "support/qtest_suites.h"

namespace kolmaret::testing {
namespace {

using Phase = GameController::Phase;

// A default-built Players; the tests treat it as two people, since with it Start leaves the person
// to move, a hint can be asked for, and input is played without asking the search.
Players TwoPeople() {
  Players players;
  return players;
}

// The controller on fake platform services and the scripted search, with
// every phase it entered.
struct Table {
  Table() : Table(TwoPeople()) {}
  // searchThreads goes to the fake platform; the thread tests pass 2 and then expect 2 in the
  // limits of the hint and of the strongest level.
  explicit Table(const Players& players, int searchThreads = 1)
      : controller(fakes.Get(searchThreads), std::make_unique<ScriptedSearch>(probe)) {
    // Every phase entered is pushed in order, so tests can compare the whole sequence, including
    // the first phase after Start.
    QObject::connect(&controller, &GameController::phaseChanged, [this](Phase phase) { phases.push_back(phase); });
    QObject::connect(&controller, &GameController::hintChanged, [this] { ++hintChanges; });
    // The players are set on the model before any game starts; controller.SetPlayers is the call
    // the stop test uses in the middle of a game.
    controller.Model().SetPlayers(players);
  }

  // fakes and probe are declared before controller because members are built in declaration order,
  // and the controller's constructor takes both.
  FakePlatform fakes;
  std::shared_ptr<SearchProbe> probe = std::make_shared<SearchProbe>();
  GameController controller;
  std::vector<Phase> phases;
  int hintChanges = 0;
};

// Seat 1 moves first: with two computers, the level given here as first is the one searched with
// LevelLimits(1) before the other.
Players Seated(Player first, Player second) {
  Players players;
  players.Seat(1) = first;
  players.Seat(2) = second;
  return players;
}

const Players kAgainstComputer = Seated(Player::Human(), Player::Computer(1));
// Moves in the game's notation. Once kOpening is played, the rules refuse it again, which the
// input test uses to provoke a beep.
const Move kOpening = *ParseMove("111").move;
const Move kReply = *ParseMove("511").move;
const Move kSecond = *ParseMove("121").move;

// Compares all six fields the tests set, so a hint or level limit that differs in any one of them
// fails.
bool SameLimits(const engine::Limits& a, const engine::Limits& b) {
  return a.depth == b.depth && a.movetimeMs == b.movetimeMs && a.nodes == b.nodes && a.noise == b.noise &&
         a.threads == b.threads && a.threatNodes == b.threatNodes;
}

// The person has played the opening and the computer has been asked.
void BringToTheComputersThinking(Table& table) {
  // Input returns in Pausing; the search is only asked once the pause has run out, hence the QTRY
  // wait on Started before Thinking is checked.
  table.controller.Start();
  table.controller.Input(kOpening);
  QCOMPARE(table.controller.CurrentPhase(), Phase::Pausing);
  QTRY_COMPARE(table.probe->Started(), 1);
  QCOMPARE(table.controller.CurrentPhase(), Phase::Thinking);
  QVERIFY(table.controller.Thinking());
}

// Each way the controller can be made to stop a search while the computer is thinking.
enum class Stopper { Start, Undo, Close, TwoPeople, OpenedGame, Destroyed };

}  // namespace

class GameControllerTest : public QObject {
  Q_OBJECT

 private slots:
  void stopEndsTheSearchsThreadBeforeItReturns_data();
  void stopEndsTheSearchsThreadBeforeItReturns();
  void answerOnItsWayWhenStoppedIsDropped();
  void computersAnswerIsPlayedAndThePersonIsAskedAgain();
  void personsInputIsIgnoredDuringTheComputersTurn();
  void hintIsSearchedWhileThePersonIsToMove();
  void personsMoveDuringTheHintStopsIt();
  void strongestLevelAndHintSearchOnThePlatformsThreads();
  void computersAlternateWithAPauseBeforeEachMove();
  void undoAndRedoTakeTheComputersReplyWithThePersonsMove();
};

// MoveCount starts at 1 after Start and is 2 once the opening is played. Undo takes back the
// person's move, Start and an opened game leave a fresh 1, Close and TwoPeople keep the 2, and a
// destroyed table is never read.
void GameControllerTest::stopEndsTheSearchsThreadBeforeItReturns_data() {
  QTest::addColumn<Stopper>("stopper");
  QTest::addColumn<int>("movesAfter");
  QTest::addColumn<Phase>("phaseAfter");
  QTest::newRow("開始") << Stopper::Start << 1 << Phase::PersonToMove;
  QTest::newRow("元に戻す") << Stopper::Undo << 1 << Phase::PersonToMove;
  QTest::newRow("閉じる") << Stopper::Close << 2 << Phase::Idle;
  QTest::newRow("二人で対戦") << Stopper::TwoPeople << 2 << Phase::PersonToMove;
  QTest::newRow("開く") << Stopper::OpenedGame << 1 << Phase::PersonToMove;
  QTest::newRow("破棄") << Stopper::Destroyed << 0 << Phase::Idle;
}

void GameControllerTest::stopEndsTheSearchsThreadBeforeItReturns() {
  QFETCH(Stopper, stopper);
  QFETCH(int, movesAfter);
  QFETCH(Phase, phaseAfter);
  // Held by unique_ptr so the Destroyed row can reset it mid-test; the probe is copied out first
  // so it outlives the table.
  auto table = std::make_unique<Table>(kAgainstComputer);
  BringToTheComputersThinking(*table);
  const std::shared_ptr<SearchProbe> probe = table->probe;
  QCOMPARE(probe->Ended(), 0);

  switch (stopper) {
    case Stopper::Start: table->controller.Start(); break;
    case Stopper::Undo: table->controller.Undo(); break;
    case Stopper::Close: table->controller.Close(); break;
    case Stopper::TwoPeople: table->controller.SetPlayers(TwoPeople()); break;
    case Stopper::OpenedGame: {
      Game game;
      game.Start(GameSetup{});
      table->controller.ReplaceGame(game, kAgainstComputer);
      break;
    }
    case Stopper::Destroyed: table.reset(); break;
  }
  // Stopped means the thread function has returned, not that its answer
  // will be thrown away when it comes.
  QCOMPARE(probe->Ended(), probe->Started());
  // The search's thread has already returned, so this answer has no caller; processEvents would
  // deliver anything queued to a live controller.
  probe->Answer(kReply);  // too late: nobody is searching
  QCoreApplication::processEvents();
  // None of the stoppers leaves the computer to move, so no second search starts.
  QCOMPARE(probe->Started(), 1);
  // A destroyed table has no controller left to check.
  if (!table) return;
  QCOMPARE(table->controller.State().MoveCount, movesAfter);
  QCOMPARE(table->controller.CurrentPhase(), phaseAfter);
  QVERIFY(!table->controller.Thinking());
  QCOMPARE(table->fakes.beeper.beeps, 0);
}

// The search's thread has left its answer and ended, but the controller's
// thread has not yet taken it up when the person undoes.
void GameControllerTest::answerOnItsWayWhenStoppedIsDropped() {
  Table table(kAgainstComputer);
  BringToTheComputersThinking(table);
  // The answer is handed over and its thread has ended, but Undo runs before the event loop can
  // deliver it, so three rounds of events check that it is dropped, not played.
  table.probe->AnswerAndWaitForTheThread(kReply);
  table.controller.Undo();
  for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
  QCOMPARE(table.controller.State().MoveCount, 1);
  QCOMPARE(table.controller.CurrentPhase(), Phase::PersonToMove);
  QCOMPARE(table.fakes.beeper.beeps, 0);
}

void GameControllerTest::computersAnswerIsPlayedAndThePersonIsAskedAgain() {
  Table table(kAgainstComputer);
  table.controller.Start();
  QCOMPARE(table.phases, std::vector<Phase>{Phase::PersonToMove});
  table.controller.Input(kOpening);
  QTRY_COMPARE(table.probe->Started(), 1);
  QVERIFY(SameLimits(table.probe->LastLimits(), engine::LevelLimits(1)));
  table.probe->Answer(kReply);
  // 3 means the opening and the computer's reply were both played after the count of 1 at Start.
  QTRY_COMPARE(table.controller.State().MoveCount, 3);
  QCOMPARE(table.controller.Model().History().PlayedMoves().back(), kReply);
  QCOMPARE(table.phases, (std::vector<Phase>{Phase::PersonToMove, Phase::Pausing, Phase::Thinking, Phase::PersonToMove}));
  QVERIFY(!table.controller.Thinking());
  QVERIFY(table.controller.HintAvailable());
  QCOMPARE(table.probe->Ended(), 1);
}

void GameControllerTest::personsInputIsIgnoredDuringTheComputersTurn() {
  Table table(kAgainstComputer);
  // Before Start there is no game, so input is dropped without a beep.
  table.controller.Input(kOpening);  // no game yet: nothing, not even a beep
  QVERIFY(!table.controller.State().GameOn);
  table.controller.Start();
  table.controller.Input(kOpening);
  // Input during the computer's pause is dropped silently; the count stays 2.
  table.controller.Input(kSecond);  // while the computer's pause runs
  QCOMPARE(table.controller.State().MoveCount, 2);
  QTRY_COMPARE(table.controller.CurrentPhase(), Phase::Thinking);
  table.controller.Input(kSecond);  // while it thinks
  table.controller.Input(kOpening);  // a move the rules refuse
  QCOMPARE(table.controller.State().MoveCount, 2);
  QCOMPARE(table.fakes.beeper.beeps, 0);

  table.probe->Answer(kReply);
  QTRY_COMPARE(table.controller.CurrentPhase(), Phase::PersonToMove);
  // A refused move beeps only when it is the person's turn; the same refusal while the computer
  // thinks made no sound.
  table.controller.Input(kOpening);  // the person's own refused move beeps
  QCOMPARE(table.fakes.beeper.beeps, 1);
  table.controller.Input(kSecond);
  QCOMPARE(table.controller.State().MoveCount, 4);
}

void GameControllerTest::hintIsSearchedWhileThePersonIsToMove() {
  Table table;
  QVERIFY(!table.controller.HintAvailable());  // no game yet
  table.controller.Start();
  QVERIFY(table.controller.HintAvailable());
  table.controller.FindHint();
  QCOMPARE(table.controller.CurrentPhase(), Phase::Hinting);
  QVERIFY(table.controller.Thinking());
  QVERIFY(!table.controller.HintAvailable());
  // Hint limits are the strongest level's with only the move time replaced by kHintTimeMs.
  engine::Limits hint = engine::LevelLimits(kStrongestComputerLevel);
  hint.movetimeMs = GameController::kHintTimeMs;
  QVERIFY(SameLimits(table.probe->LastLimits(), hint));

  table.probe->Answer(kOpening);
  QTRY_VERIFY(table.controller.Hint().has_value());
  QCOMPARE(table.controller.Hint()->move, kOpening);
  QCOMPARE(table.controller.CurrentPhase(), Phase::PersonToMove);
  QVERIFY(!table.controller.Thinking());
  // Setting the hint fires hintChanged once; clearing it on the next move fires it a second time.
  QCOMPARE(table.hintChanges, 1);
  QCOMPARE(table.controller.State().MoveCount, 1);  // a hint is shown, never played

  table.controller.Input(kSecond);  // any move ends the hint
  QVERIFY(!table.controller.Hint().has_value());
  QCOMPARE(table.hintChanges, 2);
  QCOMPARE(table.phases, (std::vector<Phase>{Phase::PersonToMove, Phase::Hinting, Phase::PersonToMove}));
}

// The weaker levels search alone, so that each plays as it always did.
void GameControllerTest::strongestLevelAndHintSearchOnThePlatformsThreads() {
  // Both levels get two platform threads; only the strongest is expected to use them, while the
  // hint uses them at either level.
  for (const int level : {kStrongestComputerLevel, kStrongestComputerLevel - 1}) {
    Table table(Seated(Player::Human(), Player::Computer(level)), 2);
    table.controller.Start();
    table.controller.FindHint();
    QCOMPARE(table.probe->LastLimits().threads, 2);
    table.probe->Answer(kOpening);
    QTRY_VERIFY(table.controller.Hint().has_value());
    table.controller.Input(kOpening);
    QTRY_COMPARE(table.probe->Started(), 2);
    engine::Limits expected = engine::LevelLimits(level);
    expected.threads = level == kStrongestComputerLevel ? 2 : 1;
    QVERIFY2(SameLimits(table.probe->LastLimits(), expected), qPrintable(QString::number(level)));
  }
}

// Input during the hint search ends the search before it returns (Ended is 1), and the late answer
// neither sets a hint nor fires hintChanged.
void GameControllerTest::personsMoveDuringTheHintStopsIt() {
  Table table;
  table.controller.Start();
  table.controller.FindHint();
  QCOMPARE(table.probe->Started(), 1);
  table.controller.Input(kOpening);
  QCOMPARE(table.controller.State().MoveCount, 2);
  QCOMPARE(table.probe->Ended(), 1);
  QCOMPARE(table.controller.CurrentPhase(), Phase::PersonToMove);
  table.probe->Answer(kSecond);
  QCoreApplication::processEvents();
  QVERIFY(!table.controller.Hint().has_value());
  QCOMPARE(table.hintChanges, 0);
}

void GameControllerTest::computersAlternateWithAPauseBeforeEachMove() {
  // Two computers: Start goes straight to Pausing, Thinking() is already true, and the board
  // ignores input for either side.
  Table table(Seated(Player::Computer(1), Player::Computer(2)));
  table.controller.Start();
  QCOMPARE(table.controller.CurrentPhase(), Phase::Pausing);
  QVERIFY(table.controller.Thinking());
  QCOMPARE(table.probe->Started(), 0);  // nobody is asked before the pause
  table.controller.Input(kOpening);     // nor does the board move for either
  QCOMPARE(table.controller.State().MoveCount, 1);

  QTRY_COMPARE(table.probe->Started(), 1);
  QVERIFY(SameLimits(table.probe->LastLimits(), engine::LevelLimits(1)));
  table.probe->Answer(kOpening);
  QTRY_COMPARE(table.controller.State().MoveCount, 2);
  QCOMPARE(table.controller.CurrentPhase(), Phase::Pausing);
  QCOMPARE(table.probe->Started(), 1);

  QTRY_COMPARE(table.probe->Started(), 2);
  QVERIFY(SameLimits(table.probe->LastLimits(), engine::LevelLimits(2)));
  table.probe->Answer(kReply);
  QTRY_COMPARE(table.controller.State().MoveCount, 3);
  // After the second computer's move, seat 1 is paused for and asked again, giving a third search.
  QTRY_COMPARE(table.probe->Started(), 3);
  QCOMPARE(table.phases, (std::vector<Phase>{Phase::Pausing, Phase::Thinking, Phase::Pausing, Phase::Thinking,
                                             Phase::Pausing, Phase::Thinking}));
  QCOMPARE(table.fakes.beeper.beeps, 0);
}

void GameControllerTest::undoAndRedoTakeTheComputersReplyWithThePersonsMove() {
  Table table(kAgainstComputer);
  table.controller.Start();
  table.controller.Input(kOpening);
  QTRY_COMPARE(table.probe->Started(), 1);
  table.probe->Answer(kReply);
  QTRY_COMPARE(table.controller.CurrentPhase(), Phase::PersonToMove);

  // With no computer reply pending, Undo takes back both the reply and the person's move, so none
  // are left played; Redo restores both without a new search.
  table.controller.Undo();
  QCOMPARE(table.controller.Model().History().Played(), std::size_t{0});
  QCOMPARE(table.controller.CurrentPhase(), Phase::PersonToMove);
  table.controller.Redo();
  QCOMPARE(table.controller.Model().History().Played(), std::size_t{2});
  QCOMPARE(table.controller.CurrentPhase(), Phase::PersonToMove);
  QCOMPARE(table.probe->Started(), 1);  // the reply came back; nobody was asked again
}

}  // namespace kolmaret::testing

KOLMARET_QTEST_GUILESS_MAIN(kolmaret::testing::GameControllerTest)
#include "game_controller_test.moc"
