// SPDX-License-Identifier: MIT
// The game's fixed tables: the record's direction letters and the tiers' start places.
#pragma once

#include <array>

#include "state/board.h"
#include "state/game_setup.h"

namespace kolmaret {

// Record letters: entries 1 to 4 are the shift directions, 5 and 6 the
// rotation directions (RotateDir + 4).
inline constexpr std::array<char, 7> DirLetters{'\0', 'U', 'L', 'R', 'D', 'L', 'R'};

constexpr char DirLetter(ShiftDirection direction) { return DirLetters[static_cast<int>(direction)]; }
constexpr char DirLetter(RotateDirection direction) { return DirLetters[static_cast<int>(direction) + 4]; }

struct Origin {
  int x;
  int y;
  friend constexpr bool operator==(Origin, Origin) = default;
};

// Start origins of tiers 1 to 5. Fig. A stacks every tier against the left
// and bottom edges; fig. B alternates lower-right and upper-left corners.
inline constexpr std::array<Origin, kTierCount> kStartFigA{{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}};
inline constexpr std::array<Origin, kTierCount> kStartFigB{{{1, 1}, {2, 2}, {2, 2}, {3, 3}, {3, 3}}};

constexpr Origin StartOrigin(Layout layout, int tier) {
  return (layout == Layout::FigA ? kStartFigA : kStartFigB)[static_cast<std::size_t>(tier - 1)];
}
constexpr int StartX(Layout layout, int tier) { return StartOrigin(layout, tier).x; }
constexpr int StartY(Layout layout, int tier) { return StartOrigin(layout, tier).y; }

}  // namespace kolmaret
