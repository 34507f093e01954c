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
  std::uint64_t played = 0;
  return EveryReplyLoses(state, settings, ownMoves, played);
}

bool WinsWithin(const GameState& state, const GameSetup& settings, int ownMoves) {
  std::uint64_t played = 0;
  return WinsWithin(state, settings, ownMoves, played);
}

bool EveryReplyLoses(const GameState& state, const GameSetup& settings, int ownMoves, std::uint64_t& played) {
  for (const Move reply : LegalMoves(state, settings)) {
    GameState next = state;
    Play(next, settings, reply);
    ++played;
    if (next.Winner != 0) {
      if (MoverWins(state, next)) return false;
      continue;
    }
    if (!WinsWithin(next, settings, ownMoves, played)) return false;
  }
  return true;
}

bool WinsWithin(const GameState& state, const GameSetup& settings, int ownMoves, std::uint64_t& played) {
  const std::vector<Move> moves = LegalMoves(state, settings);
  for (const Move move : moves) {
    GameState next = state;
    Play(next, settings, move);
    ++played;
    if (MoverWins(state, next)) return true;
  }
  if (ownMoves == 1) return false;
  for (const Move move : moves) {
    GameState next = state;
    Play(next, settings, move);
    ++played;
    if (next.Winner == 0 && EveryReplyLoses(next, settings, ownMoves - 1, played)) return true;
  }
  return false;
}

}  // namespace kolmaret::oracle
