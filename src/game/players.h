// SPDX-License-Identifier: MIT
// Who moves for each side, a person or the computer at a level.
#pragma once

#include "state/board.h"
#include "state/one_based.h"

namespace kolmaret {

// The computer's levels: 1 (弱い) is the weakest, 5 (強い) the strongest.
inline constexpr int kWeakestComputerLevel = 1;
inline constexpr int kStrongestComputerLevel = 5;

// Who moves for a side: a person at the mouse, or the computer at a level.
struct Player {
  enum class Kind { Human, Computer };
  Kind kind = Kind::Human;
  int level = 0;  // a computer's level; 0 for a person

  static constexpr Player Human() { return {}; }
  static constexpr Player Computer(int level) { return {Kind::Computer, level}; }
  constexpr bool IsComputer() const { return kind == Kind::Computer; }
  friend constexpr bool operator==(const Player&, const Player&) = default;
};

// Who plays each side: Seat(1) moves first. Two people, as the game always
// was, unless the player chooses otherwise.
struct Players {
  OneBased<Player, kPlayerCount> Seat;

  constexpr bool BothComputers() const { return Seat(1).IsComputer() && Seat(2).IsComputer(); }
  friend constexpr bool operator==(const Players&, const Players&) = default;
};

}  // namespace kolmaret
