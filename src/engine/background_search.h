// SPDX-License-Identifier: MIT
// One search at a time on a worker thread of its own, stopped at once when asked.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/search.h"

namespace kolmaret::engine {

// A position to search and the keys of every position the game went
// through before it, which the search needs to see repetitions.
struct GamePosition {
  Position position;
  std::vector<std::uint64_t> history;
};

// One search at a time on a thread of its own. Start returns at once; the
// result goes to `done` on the worker thread, unless the search was stopped
// first. Stop and the destructor end the search and wait for the thread, so
// nothing runs on once they return.
class BackgroundSearch {
 public:
  using Done = std::function<void(const SearchResult&)>;

  BackgroundSearch() = default;
  BackgroundSearch(const BackgroundSearch&) = delete;
  BackgroundSearch& operator=(const BackgroundSearch&) = delete;
  ~BackgroundSearch();

  void Start(const GamePosition& game, const Limits& limits, Done done);
  void Stop();
  // A search is under way: set by Start, cleared by the worker as its last
  // act, so it tells whether the work has ended, not whether it was joined.
  bool Running() const { return running_; }
  // How many searches have ended, answered or stopped.
  int Finished() const { return finished_; }

 private:
  std::thread worker_;
  std::atomic<bool> stop_ = false;
  std::atomic<bool> running_ = false;
  std::atomic<int> finished_ = 0;
  // Kept from one search to the next; allocated by the first search, never
  // at start-up.
  TranspositionTable table_;
};

}  // namespace kolmaret::engine
