// SPDX-License-Identifier: MIT
// The worker thread of the computer player; this suite also runs under
// ThreadSanitizer (KOLMARET_TSAN=1 ./test).
#include "engine/background_search.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/movegen.h"

namespace kolmaret::engine {
namespace {

using namespace std::chrono_literals;

std::vector<kolmaret::Move> Moves(std::initializer_list<const char*> notations) {
  std::vector<kolmaret::Move> moves;
  for (const char* notation : notations) moves.push_back(*ParseMove(notation).move);
  return moves;
}

// Waits for the worker's answer without a fixed sleep.
struct Answer {
  std::mutex mutex;
  std::condition_variable arrived;
  std::optional<SearchResult> result;
  std::thread::id thread;

  BackgroundSearch::Done Taker() {
    return [this](const SearchResult& found) {
      std::lock_guard lock(mutex);
      result = found;
      thread = std::this_thread::get_id();
      arrived.notify_all();
    };
  }
  bool Wait() {
    std::unique_lock lock(mutex);
    return arrived.wait_for(lock, 30s, [this] { return result.has_value(); });
  }
};

GamePosition PositionOf(std::initializer_list<const char*> notations) {
  const std::vector<kolmaret::Move> moves = Moves(notations);
  const Replay replay = ReplayMoves(Layout::FigA, Rotation::NotAllowed, moves);
  EXPECT_TRUE(replay.position) << replay.error;
  return {replay.position.value_or(Position::Start(Layout::FigA, Rotation::NotAllowed)), replay.history};
}

TEST(BackgroundSearch, AnswersOnItsOwnThreadWithALegalMove) {
  const GamePosition game = PositionOf({"111", "161", "121", "162", "131", "163", "141", "164"});
  Answer answer;
  BackgroundSearch search;
  search.Start(game, LevelLimits(3), answer.Taker());
  ASSERT_TRUE(answer.Wait());
  search.Stop();
  EXPECT_NE(answer.thread, std::this_thread::get_id());
  EXPECT_EQ(ToCoreMove(answer.result->best).Notation(), "151");  // the win in one
  EXPECT_EQ(answer.result->score, (Score{Score::Kind::Win, 1}));
}

// Stopped from another thread, a long search ends at once and says nothing;
// a new start after it runs and answers; the destructor ends one under way.
TEST(BackgroundSearch, StopsFromAnotherThreadAndStartsAgain) {
  const GamePosition game = PositionOf({"111"});
  std::atomic<int> answers = 0;
  BackgroundSearch search;
  search.Start(game, Limits{.movetimeMs = 60'000}, [&](const SearchResult&) { ++answers; });
  std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(search.Running());  // a minute's search is still under way
  EXPECT_EQ(search.Finished(), 0);
  std::thread stopper([&] { search.Stop(); });
  stopper.join();
  // The worker itself has ended, not merely been let go of.
  EXPECT_FALSE(search.Running());
  EXPECT_EQ(search.Finished(), 1);
  EXPECT_EQ(answers, 0);

  Answer answer;
  search.Start(game, LevelLimits(1), answer.Taker());
  EXPECT_TRUE(answer.Wait());
  search.Start(game, Limits{.movetimeMs = 60'000}, [&](const SearchResult&) { ++answers; });
  EXPECT_EQ(search.Finished(), 2);  // the new start waited for the answered search's end
}

}  // namespace
}  // namespace kolmaret::engine
