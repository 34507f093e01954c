// SPDX-License-Identifier: MIT
// The computer's player on the engine's real search: it answers on the
// thread that asked, with a legal move, and only the question still open is
// ever answered.
#include "ui/control/computer_player.h"

#include <QThread>
#include <QtTest>
#include <algorithm>
#include <vector>

#include "game/players.h"
#include "rules/play.h"
#include "ui/control/search_worker.h"

namespace kolmaret::testing {
namespace {

constexpr int kSearchTimeoutMs = 20000;

struct Answers {
  std::vector<Move> moves;
  std::vector<QThread*> threads;
};

void Record(ComputerPlayer& player, Answers& answers) {
  QObject::connect(&player, &PlayerAgent::moved, [&answers](Move move) {
    answers.moves.push_back(move);
    answers.threads.push_back(QThread::currentThread());
  });
}

Game Opened(std::initializer_list<const char*> notations) {
  Game game;
  game.Start(GameSetup{});
  for (const char* notation : notations) game.Play(*ParseMove(notation).move);
  return game;
}

bool Legal(const Game& game, Move move) {
  const std::vector<Move> legal = LegalMoves(game.State(), game.Settings());
  return std::find(legal.begin(), legal.end(), move) != legal.end();
}

}  // namespace

class ComputerPlayerTest : public QObject {
  Q_OBJECT

 private slots:
  void answersWithALegalMoveOnTheAskingThread();
  void cancelledQuestionIsNeverAnswered();
  void newQuestionReplacesTheOpenOne();
};

void ComputerPlayerTest::answersWithALegalMoveOnTheAskingThread() {
  SearchWorker worker(std::make_unique<EngineSearch>());
  ComputerPlayer player(worker, 1);
  QVERIFY(!player.AtThisScreen());
  Answers answers;
  Record(player, answers);
  const Game game = Opened({"111", "511"});
  player.Ask(game);
  QVERIFY(worker.Thinking());
  QTRY_COMPARE_WITH_TIMEOUT(answers.moves.size(), std::size_t{1}, kSearchTimeoutMs);
  QVERIFY(Legal(game, answers.moves.front()));
  QCOMPARE(answers.threads.front(), QThread::currentThread());
  QVERIFY(!worker.Thinking());
}

// Level 5 searches for two seconds: the cancel comes well before.
void ComputerPlayerTest::cancelledQuestionIsNeverAnswered() {
  SearchWorker worker(std::make_unique<EngineSearch>());
  ComputerPlayer player(worker, kStrongestComputerLevel);
  Answers answers;
  Record(player, answers);
  player.Ask(Opened({}));
  QTest::qWait(100);  // the search is under way on its thread by now
  player.Cancel();
  QVERIFY(!worker.Thinking());
  QTest::qWait(300);
  QVERIFY(answers.moves.empty());
}

void ComputerPlayerTest::newQuestionReplacesTheOpenOne() {
  SearchWorker worker(std::make_unique<EngineSearch>());
  ComputerPlayer strong(worker, kStrongestComputerLevel);
  ComputerPlayer weak(worker, 1);
  Answers strongAnswers;
  Answers weakAnswers;
  Record(strong, strongAnswers);
  Record(weak, weakAnswers);
  strong.Ask(Opened({}));
  const Game game = Opened({"111", "511", "121"});
  weak.Ask(game);
  QTRY_COMPARE_WITH_TIMEOUT(weakAnswers.moves.size(), std::size_t{1}, kSearchTimeoutMs);
  QVERIFY(Legal(game, weakAnswers.moves.front()));
  QTest::qWait(300);
  QVERIFY(strongAnswers.moves.empty());
  QCOMPARE(weakAnswers.moves.size(), std::size_t{1});
}

}  // namespace kolmaret::testing

QTEST_GUILESS_MAIN(kolmaret::testing::ComputerPlayerTest)
#include "computer_player_test.moc"
