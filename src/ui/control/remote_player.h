// SPDX-License-Identifier: MIT
// The player on the other machine, whose moves come through the network match.
#pragma once

#include "ui/control/player.h"

namespace kolmaret {

class NetworkMatch;

// The player on another machine: its moves arrive through the match, whose
// session has already checked them against the rules and the turn.
class RemotePlayer final : public PlayerAgent {
  Q_OBJECT

 public:
  explicit RemotePlayer(NetworkMatch& match, QObject* parent = nullptr);

  bool AtThisScreen() const override { return false; }
  bool Elsewhere() const override { return true; }
  void Ask(const Game&) override { asked_ = true; }
  void Cancel() override { asked_ = false; }

 private:
  bool asked_ = false;
};

}  // namespace kolmaret
