// SPDX-License-Identifier: MIT
// The computer's player: on the engine's real search it answers on the
// thread that asked, with a legal move; on a search the test drives, only
// the question still open is ever answered.
#include "ui/control/computer_player.h"

#include <QThread>
#include <QtTest>
#include <algorithm>
#include <vector>

#include "game/players.h"
#include "rules/play.h"
#include "scripted_search.h"
#include "support/qtest_suites.h"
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

// Lets the answers the search's thread has already handed over arrive: its
// wake-up is written before the thread ends, so the loop sees it at once.
void DeliverWhatWasHandedOver() {
  for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
}

const Move kFirstAnswer = *ParseMove("111").move;
const Move kSecondAnswer = *ParseMove("121").move;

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

// The search is told to answer after the cancel: had the cancel not ended
// it, its answer would arrive.
void ComputerPlayerTest::cancelledQuestionIsNeverAnswered() {
  const auto probe = std::make_shared<SearchProbe>();
  SearchWorker worker(std::make_unique<ScriptedSearch>(probe));
  ComputerPlayer player(worker, kStrongestComputerLevel);
  Answers answers;
  Record(player, answers);
  player.Ask(Opened({}));
  QCOMPARE(probe->Started(), 1);
  QVERIFY(worker.Thinking());
  player.Cancel();
  QVERIFY(!worker.Thinking());
  QCOMPARE(probe->Ended(), 1);  // the search's thread is over by the time Cancel returns
  probe->AnswerAndWaitForTheThread(kFirstAnswer);
  DeliverWhatWasHandedOver();
  QVERIFY(answers.moves.empty());
}

// The strong player's answer is already on its way, handed over but not
// yet taken up, when the weak one asks: it never arrives, and the weak one's
// does.
void ComputerPlayerTest::newQuestionReplacesTheOpenOne() {
  const auto probe = std::make_shared<SearchProbe>();
  SearchWorker worker(std::make_unique<ScriptedSearch>(probe));
  ComputerPlayer strong(worker, kStrongestComputerLevel);
  ComputerPlayer weak(worker, 1);
  Answers strongAnswers;
  Answers weakAnswers;
  Record(strong, strongAnswers);
  Record(weak, weakAnswers);
  strong.Ask(Opened({}));
  probe->AnswerAndWaitForTheThread(kFirstAnswer);
  weak.Ask(Opened({"111", "511"}));
  QCOMPARE(probe->Started(), 2);
  DeliverWhatWasHandedOver();
  QVERIFY(strongAnswers.moves.empty() && weakAnswers.moves.empty());
  probe->AnswerAndWaitForTheThread(kSecondAnswer);
  QTRY_COMPARE(weakAnswers.moves.size(), std::size_t{1});
  QCOMPARE(weakAnswers.moves.front(), kSecondAnswer);
  DeliverWhatWasHandedOver();
  QVERIFY(strongAnswers.moves.empty());
  QCOMPARE(weakAnswers.moves.size(), std::size_t{1});
}

}  // namespace kolmaret::testing

KOLMARET_QTEST_GUILESS_MAIN(kolmaret::testing::ComputerPlayerTest)
#include "computer_player_test.moc"
