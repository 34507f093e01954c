// SPDX-License-Identifier: MIT
// The three checks of a puzzle, cheapest first, each on the brute force over the rules core.
#include "oracle/puzzle_proof.h"

#include <vector>

#include "oracle/brute_force.h"
#include "rules/play.h"
#include "state/new_game.h"

namespace kolmaret::oracle {

namespace {

// `first` played from `state` wins within `ownMoves` against every defence.
bool FirstMoveWins(const GameState& state, const GameSetup& settings, Move first, int ownMoves, std::uint64_t& played) {
  GameState next = state;
  const Outcome outcome = Play(next, settings, first);
  ++played;
  if (outcome != Outcome::Played && outcome != Outcome::Won) return false;
  if (next.Winner != 0) return MoverWins(state, next);
  return ownMoves > 1 && EveryReplyLoses(next, settings, ownMoves - 1, played);
}

}  // namespace

PuzzleProof ProvePuzzle(const GameSetup& settings, std::span<const Move> moves, int winIn, Move answer) {
  PuzzleProof proof;
  GameState state;
  StartGame(state, settings);
  for (const Move move : moves) {
    if (Play(state, settings, move) != Outcome::Played) return proof;
  }

  if (!FirstMoveWins(state, settings, answer, winIn, proof.played)) {
    proof.verdict = PuzzleVerdict::AnswerFails;
    return proof;
  }
  if (winIn > 1 && WinsWithin(state, settings, winIn - 1, proof.played)) {
    proof.verdict = PuzzleVerdict::ShorterWin;
    return proof;
  }
  for (const Move move : LegalMoves(state, settings)) {
    if (move != answer && FirstMoveWins(state, settings, move, winIn, proof.played)) {
      proof.verdict = PuzzleVerdict::AnotherMoveWins;
      proof.otherWin = move;
      return proof;
    }
  }
  proof.verdict = PuzzleVerdict::Proven;
  return proof;
}

}  // namespace kolmaret::oracle
