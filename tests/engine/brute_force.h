// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "rules/play.h"
#include "state/game_state.h"
#include "state/game_setup.h"

// Brute force on the rules core: the oracle for the engine's tactics, shared
// by the search tests and tools/find_forced_wins.
namespace kolmaret::brute_force {

inline bool MoverWins(const GameState& before, const GameState& after) {
  return after.Winner != 0 && after.Winner == before.CurrentPlayer;
}

inline bool WinsWithin(const GameState& state, const GameSetup& settings, int ownMoves);

// Every reply of the opponent leaves the side that just moved a win within `ownMoves`.
inline bool EveryReplyLoses(const GameState& state, const GameSetup& settings, int ownMoves) {
  for (const Move reply : LegalMoves(state, settings)) {
    GameState next = state;
    Play(next, settings, reply);
    if (next.Winner != 0) {
      if (MoverWins(state, next)) return false;
      continue;
    }
    if (!WinsWithin(next, settings, ownMoves)) return false;
  }
  return true;
}

// The side to move wins within `ownMoves` of its own moves, whatever the opponent does.
inline bool WinsWithin(const GameState& state, const GameSetup& settings, int ownMoves) {
  const std::vector<Move> moves = LegalMoves(state, settings);
  for (const Move move : moves) {
    GameState next = state;
    Play(next, settings, move);
    if (MoverWins(state, next)) return true;
  }
  if (ownMoves == 1) return false;
  for (const Move move : moves) {
    GameState next = state;
    Play(next, settings, move);
    if (next.Winner == 0 && EveryReplyLoses(next, settings, ownMoves - 1)) return true;
  }
  return false;
}

}  // namespace kolmaret::brute_force
