// SPDX-License-Identifier: MIT
// The person at this screen as a player: the board's and panel's clicks are the moves.
#pragma once

#include "ui/control/player.h"

namespace kolmaret {

// A person at this screen: the moves are the clicks on the board and the
// panel, which the controller offers while the person is to move.
class PersonAtScreen final : public PlayerAgent {
  Q_OBJECT

 public:
  using PlayerAgent::PlayerAgent;

  bool AtThisScreen() const override { return true; }
  void Ask(const Game&) override { asked_ = true; }
  void Cancel() override { asked_ = false; }
  void Offer(Move move) override {
    if (asked_) emit moved(move);
  }

 private:
  bool asked_ = false;
};

}  // namespace kolmaret
