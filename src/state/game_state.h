// SPDX-License-Identifier: MIT
// A position of the game: the tiers' cells and places, the surface, whose turn, the winner.
#pragma once

#include <optional>
#include <string>

#include "state/board.h"
#include "state/one_based.h"

namespace kolmaret {

// Cells(tier, x, y): the code of cell (x, y) of a tier in that tier's own
// coordinates. Every tier has a full 6 × 6 slab; slots beyond its side hold 0.
class TierCells {
 public:
  constexpr int& operator()(int tier, int x, int y) { return tiers_(tier)(x, y); }
  constexpr int operator()(int tier, int x, int y) const { return tiers_(tier)(x, y); }

  friend constexpr bool operator==(const TierCells&, const TierCells&) = default;

 private:
  OneBased<OneBasedGrid<int, kBaseSide>, kTierCount> tiers_;
};

// A position of the game: everything the rules read, and nothing else, so two
// states compare equal exactly when the games stand the same. The moves that
// led here are the game's history, kept by the game (src/game), not here.
struct GameState {
  TierCells Cells;
  OneBasedGrid<int, kBaseSide> Surface;  // Surface(x, y): topmost code over base cell (x, y)
  OneBased<int, kTierCount> TierX;       // base column of the tier's upper-left cell
  OneBased<int, kTierCount> TierY;       // base row of the tier's upper-left cell

  int CurrentPlayer = 1;
  int MoveCount = 0;    // number of the move about to be made; 1 at a game start
  bool GameOn = false;  // stays true once the first game has started
  int Winner = 0;       // the winning player once a five in a row is found; 0 while none has

  // What the last move did, which is all the optional rule needs to know of it.
  Action LastAction = Action::None;
  int LastTier = 0;

  friend bool operator==(const GameState&, const GameState&) = default;
};

// A game has started and nobody has won it yet: moves are still played.
constexpr bool InProgress(const GameState& state) { return state.GameOn && state.Winner == 0; }

// Reports the first broken rule of a set-up board: each tier nested in the
// one below at offset 0 or 1, ring cells empty or a colour, interior cells 0,
// nothing outside a tier. A state before the first game has no board yet and
// passes.
std::optional<std::string> CheckInvariants(const GameState& state);

}  // namespace kolmaret
