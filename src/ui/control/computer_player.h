// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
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

// Searches the game's current position on a worker thread, so the window
// stays responsive, and hands the answer back on the window's thread. Only
// the answer to the latest request is ever delivered: Stop, or a new request,
// makes any earlier one as if it never was.
class ComputerPlayer : public QObject {
  Q_OBJECT

 public:
  explicit ComputerPlayer(QObject* parent = nullptr);
  ~ComputerPlayer() override;

  // Starts a search of `game`'s position with a level's limits.
  void Think(const Game& game, const engine::Limits& limits);
  void Stop();
  bool Thinking() const { return thinking_; }
  // A search is still at work on the worker, whether or not its answer is
  // still wanted.
  bool Searching() const;

 signals:
  void found(const Suggestion& suggestion);

 private:
  void Deliver(unsigned request, const Suggestion& suggestion);

  // Made at the first request: the engine's table is no cost to a game of
  // two people.
  std::unique_ptr<engine::BackgroundSearch> search_;
  unsigned request_ = 0;
  bool thinking_ = false;
};

}  // namespace kolmaret
