// SPDX-License-Identifier: MIT
// The AND/OR search over the rules core's own moves: no shortcut of the
// engine's, so that it can judge the engine.
#include "oracle/brute_force.h"

#include <vector>

#include "rules/play.h"

namespace kolmaret::oracle {

bool MoverWins(const GameState& before, const GameState& after) {
  return after.Winner != 0 && after.Winner == before.CurrentPlayer;
}

bool EveryReplyLoses(const GameState& state, const GameSetup& settings, int ownMoves) {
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

bool WinsWithin(const GameState& state, const GameSetup& settings, int ownMoves) {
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

}  // namespace kolmaret::oracle
