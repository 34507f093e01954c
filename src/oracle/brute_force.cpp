// SPDX-License-Identifier: MIT
// The AND/OR search over the rules core's own moves: no shortcut of the
// engine's, so that it can judge the engine.
#include "oracle/brute_force.h"

#include <algorithm>
#include <vector>

#include "rules/play.h"

namespace kolmaret::oracle {

// A move wins only when it ends the game for the side that was to move in `before`; a move that
// completes only the opponent's five sets Winner to the opponent and counts as no win.
bool MoverWins(const GameState& before, const GameState& after) {
  return after.Winner != 0 && after.Winner == before.CurrentPlayer;
}

bool EveryReplyLoses(const GameState& state, const GameSetup& settings, int ownMoves) {
  return BruteForce(settings).EveryReplyLoses(state, ownMoves);
}

bool WinsWithin(const GameState& state, const GameSetup& settings, int ownMoves) {
  return BruteForce(settings).WinsWithin(state, ownMoves);
}

// Lengths outside 0 to kRemembered - 1 get no slot: the caller then searches with nothing tried
// first and stores nothing.
std::optional<Move>* BruteForce::Remembered(std::array<std::optional<Move>, kRemembered>& moves, int ownMoves) {
  return ownMoves >= 0 && ownMoves < kRemembered ? &moves[static_cast<std::size_t>(ownMoves)] : nullptr;
}

std::vector<Move> BruteForce::MovesFrom(const GameState& state, const std::optional<Move>& first) const {
  std::vector<Move> moves = LegalMoves(state, settings_);
  if (first) {
    if (const auto found = std::find(moves.begin(), moves.end(), *first); found != moves.end()) {
      // Rotating the one element to the front keeps the others in the rules core's order: [a, b,
      // c, d] with `c` first becomes [c, a, b, d].
      std::rotate(moves.begin(), found, found + 1);
    }
  }
  return moves;
}

bool BruteForce::EveryReplyLoses(const GameState& state, int ownMoves) {
  std::optional<Move>* held = Remembered(defences_, ownMoves);
  for (const Move reply : MovesFrom(state, held ? *held : std::nullopt)) {
    GameState next = state;
    Play(next, settings_, reply);
    ++played_;
    // A reply that ends the game escapes only when the replier made the five; otherwise the
    // attacker must still win from `next` within the same number of own moves.
    const bool escapes = next.Winner != 0 ? MoverWins(state, next) : !WinsWithin(next, ownMoves);
    if (escapes) {
      if (held) *held = reply;
      return false;
    }
  }
  return true;
}

// Two passes: every move is first tried for an immediate five, so a one-move win is found before
// any deeper line is searched.
bool BruteForce::WinsWithin(const GameState& state, int ownMoves) {
  std::optional<Move>* won = Remembered(attacks_, ownMoves);
  const std::vector<Move> moves = MovesFrom(state, won ? *won : std::nullopt);
  for (const Move move : moves) {
    GameState next = state;
    Play(next, settings_, move);
    ++played_;
    if (MoverWins(state, next)) {
      if (won) *won = move;
      return true;
    }
  }
  if (ownMoves == 1) return false;
  for (const Move move : moves) {
    GameState next = state;
    Play(next, settings_, move);
    ++played_;
    // Moves that ended the game were settled in the first pass, so only unfinished positions go on
    // to the defender's replies.
    if (next.Winner == 0 && EveryReplyLoses(next, ownMoves - 1)) {
      if (won) *won = move;
      return true;
    }
  }
  return false;
}

}  // namespace kolmaret::oracle
