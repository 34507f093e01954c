// SPDX-License-Identifier: MIT
// The worker thread of a background search.
#include "engine/background_search.h"

namespace kolmaret::engine {

BackgroundSearch::~BackgroundSearch() { Stop(); }

void BackgroundSearch::Start(const GamePosition& game, const Limits& limits, Done done) {
  // Joins any earlier worker first, because assigning to a still-joinable std::thread calls
  // std::terminate.
  Stop();
  stop_ = false;
  running_ = true;
  // Game, limits and done are captured by value, so the caller's objects may go once Start
  // returns.
  worker_ = std::thread([this, game, limits, done = std::move(done)] {
    const SearchResult result = Search(table_, game.position, limits, stop_, {}, game.history);
    // A search ended by Stop delivers no result.
    if (!stop_) done(result);
    running_ = false;
    ++finished_;
  });
}

void BackgroundSearch::Stop() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

}  // namespace kolmaret::engine
