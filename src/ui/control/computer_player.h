// SPDX-License-Identifier: MIT
// The computer as a player: asked for a move, it searches at its level off the window's thread.
#pragma once

#include "ui/control/player.h"

namespace kolmaret {

class SearchWorker;

// The computer at one of its levels: the engine's search on the worker's
// thread, answering on the controller's.
class ComputerPlayer final : public PlayerAgent {
  Q_OBJECT

 public:
  // `worker` outlives the player; `threads` search for the strongest level.
  ComputerPlayer(SearchWorker& worker, int level, int threads = 1, QObject* parent = nullptr);
  ~ComputerPlayer() override;

  bool AtThisScreen() const override { return false; }
  void Ask(const Game& game) override;
  void Cancel() override;

 private:
  SearchWorker& worker_;
  int level_;
  int threads_;
  bool asked_ = false;
};

}  // namespace kolmaret
