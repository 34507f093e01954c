// SPDX-License-Identifier: MIT
#pragma once

#include <array>

namespace kolmaret {

inline constexpr int kWeakestLevel = 1;    // 弱い
inline constexpr int kStrongestLevel = 5;  // 強い

// Who moves for each side: a person at the mouse, or the computer at a level.
struct Player {
  enum class Kind { Human, Computer };
  Kind kind = Kind::Human;
  int level = 3;

  bool IsComputer() const { return kind == Kind::Computer; }
  friend constexpr bool operator==(const Player&, const Player&) = default;
};

// 先手 (player 1) and 後手 (player 2); people on both sides, as the game
// always was, unless the player chooses otherwise.
using Players = std::array<Player, 2>;

constexpr const Player& PlayerOf(const Players& players, int player) {
  return players[static_cast<std::size_t>(player - 1)];
}

}  // namespace kolmaret
