// SPDX-License-Identifier: MIT
// A move as a value, and its three-character record notation both ways.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/board.h"

namespace kolmaret {

// One move as the record writes it: a placement on a tier's cell (in the
// tier's own coordinates), a shift of a tier, or a quarter turn of a tier.
// It says nothing about whether the move is legal in some position.
class Move {
 public:
  static constexpr Move Placement(int tier, int x, int y) { return Move(Action::Placement, tier, x, y); }
  static constexpr Move Shift(int tier, ShiftDirection direction) {
    return Move(Action::Shift, tier, static_cast<int>(direction), 0);
  }
  static constexpr Move Rotation(int tier, RotateDirection direction) {
    return Move(Action::Rotation, tier, static_cast<int>(direction), 0);
  }

  constexpr Action Kind() const { return kind_; }
  constexpr int Tier() const { return tier_; }
  constexpr int X() const { return a_; }  // placements only
  constexpr int Y() const { return b_; }
  constexpr ShiftDirection ShiftDir() const { return static_cast<ShiftDirection>(a_); }
  constexpr RotateDirection RotateDir() const { return static_cast<RotateDirection>(a_); }

  // "136" (placement on tier 1, column 3, row 6), "3Um" (shift), "2Lr" (turn).
  std::string Notation() const;

  friend constexpr bool operator==(Move, Move) = default;

 private:
  constexpr Move(Action kind, int tier, int a, int b) : kind_(kind), tier_(tier), a_(a), b_(b) {}

  Action kind_;
  int tier_;
  int a_;  // column, or the direction
  int b_;  // row
};

// The move a record's three characters stand for, or why they stand for none.
struct ParsedMove {
  std::optional<Move> move;
  std::string error;
};
ParsedMove ParseMove(std::string_view notation);

}  // namespace kolmaret
