// SPDX-License-Identifier: MIT
// The engine's small types: bitboards, ring cells, moves and move lists.
#pragma once

#include <array>
#include <cstdint>

#include "state/board.h"

namespace kolmaret::engine {

using Bitboard = std::uint64_t;

// Ring cells: each tier's ring is numbered clockwise from its upper-left
// corner, tier 1 first. A quarter turn is then a cyclic shift of the tier's
// segment, and every segment starts on a nibble boundary.
inline constexpr int kRingCellCount = 60;
inline constexpr std::array<int, kTierCount + 1> kRingStart{0, 20, 36, 48, 56, 60};

constexpr int RingLength(int tier) { return 4 * (TierSide(tier) - 1); }
constexpr int RingStart(int tier) { return kRingStart[static_cast<std::size_t>(tier - 1)]; }
constexpr Bitboard RingMask(int tier) { return ((Bitboard{1} << RingLength(tier)) - 1) << RingStart(tier); }
// Every ring cell of `tier` and of the tiers above it.
constexpr Bitboard StackMask(int tier) { return ((Bitboard{1} << kRingCellCount) - 1) & ~((Bitboard{1} << RingStart(tier)) - 1); }

// The surface: base cell (column, row) is bit (row - 1) * 6 + column - 1.
inline constexpr int kSurfaceCellCount = kBaseSide * kBaseSide;
constexpr int SurfaceIndex(int column, int row) { return (row - 1) * kBaseSide + column - 1; }

// A move in one byte: a placement is its ring cell; shifts and turns follow.
class Move {
 public:
  constexpr Move() = default;
  static constexpr Move Placement(int ringCell) { return Move(static_cast<std::uint8_t>(ringCell)); }
  static constexpr Move Shift(int tier, ShiftDirection direction) {
    return Move(static_cast<std::uint8_t>(kShiftBase + (tier - kFirstMovableTier) * 4 + static_cast<int>(direction) - 1));
  }
  static constexpr Move Rotation(int tier, RotateDirection direction) {
    return Move(static_cast<std::uint8_t>(kRotationBase + (tier - kFirstMovableTier) * 2 + static_cast<int>(direction) - 1));
  }
  static constexpr Move FromCode(std::uint8_t code) { return Move(code); }

  constexpr bool IsNone() const { return code_ == kNone; }
  constexpr Action Kind() const {
    return code_ < kShiftBase ? Action::Placement : code_ < kRotationBase ? Action::Shift
                                                    : code_ < kEnd       ? Action::Rotation
                                                                         : Action::None;
  }
  constexpr int RingCell() const { return code_; }
  constexpr int Tier() const {
    return Kind() == Action::Shift ? (code_ - kShiftBase) / 4 + kFirstMovableTier
                                   : (code_ - kRotationBase) / 2 + kFirstMovableTier;
  }
  constexpr ShiftDirection ShiftDir() const { return static_cast<ShiftDirection>((code_ - kShiftBase) % 4 + 1); }
  constexpr RotateDirection RotateDir() const { return static_cast<RotateDirection>((code_ - kRotationBase) % 2 + 1); }
  constexpr std::uint8_t Code() const { return code_; }

  friend constexpr bool operator==(Move, Move) = default;

  static constexpr int kCodeCount = 88;

 private:
  static constexpr std::uint8_t kShiftBase = 64;
  static constexpr std::uint8_t kRotationBase = 80;
  static constexpr std::uint8_t kEnd = 88;
  static constexpr std::uint8_t kNone = 255;

  constexpr explicit Move(std::uint8_t code) : code_(code) {}
  std::uint8_t code_ = kNone;
};

// At most 36 visible cells, 4 × 4 shifts (two at most per tier in fact) and 8 turns.
inline constexpr int kMaxMoves = 64;

struct MoveList {
  std::array<Move, kMaxMoves> moves;
  int size = 0;
  void Add(Move move) { moves[static_cast<std::size_t>(size++)] = move; }
  const Move* begin() const { return moves.data(); }
  const Move* end() const { return moves.data() + size; }
};

}  // namespace kolmaret::engine
