// SPDX-License-Identifier: MIT
// The board's named numbers: tiers, sides, cell codes, players and the kinds of move.
#pragma once

namespace kolmaret {

inline constexpr int kTierCount = 5;
inline constexpr int kBaseSide = 6;
inline constexpr int kFirstMovableTier = 2;  // the base board never moves
inline constexpr int kPlayerCount = 2;

// Tier 1 is the 6 × 6 base board; each tier above is one cell smaller.
constexpr int TierSide(int tier) { return kBaseSide + 1 - tier; }
constexpr int TierCellCount(int tier) { return TierSide(tier) * TierSide(tier); }

constexpr bool IsRingCell(int tier, int x, int y) {
  const int side = TierSide(tier);
  return x == 1 || y == 1 || x == side || y == side;
}

// Cell codes. Pieces store their colour code, not the player's number.
inline constexpr int kInteriorCode = 0;
inline constexpr int kEmptyCode = 1;
inline constexpr int kFirstColourCode = 2;
inline constexpr int kLastColourCode = 11;
inline constexpr int kCodeCount = kLastColourCode + 1;

constexpr bool IsColourCode(int code) { return code >= kFirstColourCode && code <= kLastColourCode; }

constexpr int Opponent(int player) { return kPlayerCount + 1 - player; }

enum class Action { None = 0, Placement = 1, Shift = 2, Rotation = 3 };
enum class ShiftDirection { Up = 1, Left = 2, Right = 3, Down = 4 };
enum class RotateDirection { Left = 1, Right = 2 };  // counter-clockwise, clockwise on screen

}  // namespace kolmaret
