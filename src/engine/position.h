// SPDX-License-Identifier: MIT
// The engine's position: pieces on ring cells, the surface, the Zobrist key.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/bitboard_tables.h"
#include "engine/types.h"
#include "rules/move.h"
#include "state/game_state.h"
#include "state/game_setup.h"

namespace kolmaret::engine {

// The game as the search sees it: each player's pieces on the 60 ring cells,
// the tier layout, and what the optional rule needs of the last move. The
// surface and the Zobrist key are kept up to date with every move.
class Position {
 public:
  static Position Start(Layout layout, Rotation rotation);

  // The position of a game under way in the rules core, or why there is none
  // (no game started, a colour that neither player has, a broken nesting).
  struct Converted;
  static Converted FromGameState(const GameState& state, const GameSetup& settings);

  // Makes a legal move for the side to move; afterwards Winner() may be set.
  void Play(Move move);

  // The other side to move with no tier blocked, as if this side let its turn
  // go: what the threat search asks of the attacker's next move. No game
  // reaches it, so it never goes into a search's table.
  Position Passed() const;

  int SideToMove() const { return side_; }  // 0 for player 1, 1 for player 2
  int Winner() const { return winner_; }    // 0, or the winning player 1 or 2
  bool GameOver() const { return winner_ != 0; }
  bool RotationAllowed() const { return rotation_ != 0; }
  Action LastAction() const { return static_cast<Action>(lastAction_); }
  int LastTier() const { return lastTier_; }
  // The tier the side to move may neither shift nor turn, or 0.
  int BlockedTier() const { return blockedTier_; }
  TierLayout Layout() const { return layout_; }
  int TierX(int tier) const { return TierOriginX(layout_, tier); }
  int TierY(int tier) const { return TierOriginY(layout_, tier); }
  Bitboard Ring(int side) const { return rings_[static_cast<std::size_t>(side)]; }
  Bitboard Surface(int side) const { return surfaces_[static_cast<std::size_t>(side)]; }
  Bitboard Empty() const { return kTables.visible[layout_] & ~(rings_[0] | rings_[1]); }
  std::uint64_t Key() const { return key_; }

  // The key computed from scratch, which the incremental one must equal.
  std::uint64_t ComputeKey() const;

  friend bool operator==(const Position&, const Position&) = default;

 private:
  void Recompose();

  std::array<Bitboard, 2> rings_{};
  std::array<Bitboard, 2> surfaces_{};
  std::uint64_t key_ = 0;
  TierLayout layout_ = 0;
  std::uint8_t side_ = 0;
  std::uint8_t winner_ = 0;
  std::uint8_t lastAction_ = 0;
  std::uint8_t lastTier_ = 0;
  std::uint8_t blockedTier_ = 0;
  std::uint8_t rotation_ = 0;
};

struct Position::Converted {
  std::optional<Position> position;
  std::string error;
};

static_assert(std::is_trivially_copyable_v<Position>);
static_assert(sizeof(Position) <= 64);

// The rules core's move for an engine move, and back (nothing for a
// placement on an interior cell, which no engine move stands for).
kolmaret::Move ToCoreMove(Move move);
std::optional<Move> FromCoreMove(kolmaret::Move move);

}  // namespace kolmaret::engine
