// SPDX-License-Identifier: MIT
// The review's thread: every position reported, a stop at once, the review following the game.
#include "ui/control/review_worker.h"

#include <QtTest>
#include <vector>

#include "support/game_window.h"
#include "support/qtest_suites.h"
#include "ui/control/game_model.h"

namespace kolmaret::testing {

// Each test plays a game into a GameModel, builds a ReviewWorker on that model, then starts it and
// waits by polling the event loop. The tests cover a whole review, a stop partway, a changed move
// while the review runs, and an undo followed by a new game.
class ReviewWorkerTest : public QObject {
  Q_OBJECT

 private slots:
  void reviewsEveryPositionAndReportsEachStep();
  void stopEndsAtOnceAndNothingArrivesAfter();
  void aNewMoveKeepsTheUnchangedPositionsAndTheReviewGoesOn();
  void anUndoneMoveStaysReviewedAndAnotherGameStartsAfresh();
};

namespace {

// Five milliseconds per position keeps a whole review well inside the 60-second waits used below.
constexpr engine::ReviewOptions kQuick{.movetimeMs = 5};

// The game of kRedWins up to `moves` moves, on fig. A with rotation.
void PlayRedWins(GameModel& model, std::size_t moves) {
  GameSetup setup;
  setup.RotationRule = Rotation::Allowed;
  model.SetSettings(setup);
  model.Start();
  // Each of the first `moves` entries of kRedWins must be accepted, so `moves` may not exceed
  // kRedWins.size().
  for (std::size_t k = 0; k < moves; ++k) QVERIFY(model.Play(kRedWins[k]) != Outcome::Refused);
}

}  // namespace

void ReviewWorkerTest::reviewsEveryPositionAndReportsEachStep() {
  GameModel model;
  PlayRedWins(model, kRedWins.size());
  ReviewWorker worker(model);
  std::vector<std::size_t> seen;
  // The slot records how many positions are known at each progress report, and only once a Result
  // exists.
  connect(&worker, &ReviewWorker::progressed, this, [&] {
    if (worker.Result()) seen.push_back(worker.Result()->positions.size());
  });
  worker.Start(kQuick);
  QVERIFY(worker.Running());
  // QTRY_VERIFY runs the event loop while it polls, so the queued progressed signals reach the
  // slot above.
  QTRY_VERIFY_WITH_TIMEOUT(!worker.Running(), 60000);
  QVERIFY(worker.Result() && worker.Result()->Complete());
  // The starting position plus one per move: n moves give n + 1 positions.
  QCOMPARE(worker.Result()->positions.size(), kRedWins.size() + 1);
  QVERIFY(std::is_sorted(seen.begin(), seen.end()));
  QVERIFY(seen.size() >= 3);  // steps along the way, not only the end
  // The last position is red's five: blue, to move, has lost.
  QCOMPARE(worker.Result()->positions.back().analysis.score.kind, engine::Score::Kind::Loss);
}

void ReviewWorkerTest::stopEndsAtOnceAndNothingArrivesAfter() {
  GameModel model;
  PlayRedWins(model, kRedWins.size());
  ReviewWorker worker(model);
  worker.Start(engine::ReviewOptions{.movetimeMs = 2000});
  // This waits for at least one position, and the long movetime keeps later positions unfinished,
  // so Stop cuts the review short.
  QTRY_VERIFY_WITH_TIMEOUT(worker.Result() && !worker.Result()->positions.empty(), 30000);
  worker.Stop();
  // Stop takes effect before it returns; no event loop has to run first.
  QVERIFY(!worker.Running());
  const std::size_t kept = worker.Result()->positions.size();
  QVERIFY(kept < kRedWins.size() + 1);
  int arrived = 0;
  connect(&worker, &ReviewWorker::progressed, this, [&] { ++arrived; });
  // Spinning the event loop for 300 ms gives any late signal the chance to be delivered.
  QTest::qWait(300);
  QCOMPARE(arrived, 0);
  QCOMPARE(worker.Result()->positions.size(), kept);
}

void ReviewWorkerTest::aNewMoveKeepsTheUnchangedPositionsAndTheReviewGoesOn() {
  GameModel model;
  PlayRedWins(model, 6);
  ReviewWorker worker(model);
  worker.Start(kQuick);
  QTRY_VERIFY_WITH_TIMEOUT(!worker.Running(), 60000);
  const std::vector<engine::ReviewedPosition> before = worker.Result()->positions;

  // Back two moves and another move: positions 0 to 4 stay as they were.
  worker.Start(engine::ReviewOptions{.movetimeMs = 200});
  QVERIFY(model.GoTo(4));
  // After GoTo(4), the new move replaces moves 5 and 6, which leaves 5 moves.
  QVERIFY(model.Play(Notated({"166"}).front()) != Outcome::Refused);
  QVERIFY(worker.Running());
  // This is checked straight after Play, so the worker takes the model's new moves without the
  // event loop running.
  QCOMPARE(worker.Result()->moves.size(), std::size_t{5});
  QTRY_VERIFY_WITH_TIMEOUT(!worker.Running(), 60000);
  QVERIFY(worker.Result()->Complete());
  // Five moves give six positions.
  QCOMPARE(worker.Result()->positions.size(), std::size_t{6});
  // Matching depth and best move show that positions 0 to 4 come from the 5 ms review, not from a
  // new 200 ms search.
  for (std::size_t k = 0; k < 5; ++k) {
    QCOMPARE(worker.Result()->positions[k].analysis.depth, before[k].analysis.depth);
    QCOMPARE(worker.Result()->positions[k].analysis.best, before[k].analysis.best);
  }
}

void ReviewWorkerTest::anUndoneMoveStaysReviewedAndAnotherGameStartsAfresh() {
  GameModel model;
  PlayRedWins(model, 4);
  ReviewWorker worker(model);
  worker.Start(kQuick);
  QTRY_VERIFY_WITH_TIMEOUT(!worker.Running(), 60000);
  // GoTo moves back without dropping moves, so the review still covers them all.
  QVERIFY(model.GoTo(1));
  QVERIFY(worker.Result()->Complete());  // the moves are all still there, to be redone

  GameSetup figB;
  figB.StartLayout = Layout::FigB;
  model.SetSettings(figB);
  // A new game with another layout clears the positions and does not start a review by itself.
  model.Start();
  QVERIFY(worker.Result().has_value());
  QCOMPARE(worker.Result()->layout, Layout::FigB);
  QVERIFY(worker.Result()->positions.empty());
  QVERIFY(!worker.Running());
}

}  // namespace kolmaret::testing

KOLMARET_QTEST_GUILESS_MAIN(kolmaret::testing::ReviewWorkerTest)
#include "review_worker_test.moc"
