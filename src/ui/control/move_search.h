// SPDX-License-Identifier: MIT
// The search a computer player and the hint ask, behind an interface the tests replace.
#pragma once

#include <functional>
#include <memory>

#include "engine/search.h"
#include "game/game.h"

namespace kolmaret {

namespace engine {
class BackgroundSearch;
}

// What a finished search found, in the game's terms.
struct Suggestion {
  Move move;
  engine::Score score;
};

// One search at a time of a game's position, on a thread of its own. Start
// returns at once; `done` runs on that thread, unless the search was stopped
// first. Stop ends the search and waits for its thread: once it returns, the
// thread has ended and `done` will not run.
class MoveSearch {
 public:
  using Done = std::function<void(const Suggestion&)>;

  virtual ~MoveSearch() = default;
  virtual void Start(const Game& game, const engine::Limits& limits, Done done) = 0;
  virtual void Stop() = 0;
  // Its thread is still at work, whether or not its answer is still wanted.
  virtual bool Running() const = 0;
};

// The engine's search.
class EngineSearch final : public MoveSearch {
 public:
  EngineSearch();
  ~EngineSearch() override;

  void Start(const Game& game, const engine::Limits& limits, Done done) override;
  void Stop() override;
  bool Running() const override;

 private:
  // Made at the first request: the engine's table is no cost to a game of
  // two people.
  std::unique_ptr<engine::BackgroundSearch> search_;
};

}  // namespace kolmaret
