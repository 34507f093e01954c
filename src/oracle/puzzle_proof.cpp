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
bool FirstMoveWins(BruteForce& search, const GameState& state, const GameSetup& settings, Move first, int ownMoves) {
  GameState next = state;
  const Outcome outcome = Play(next, settings, first);
  if (outcome != Outcome::Played && outcome != Outcome::Won) return false;
  if (next.Winner != 0) return MoverWins(state, next);
  return ownMoves > 1 && search.EveryReplyLoses(next, ownMoves - 1);
}

}  // namespace

PuzzleProof ProvePuzzle(const GameSetup& settings, std::span<const Move> moves, int winIn, Move answer) {
  PuzzleProof proof;
  GameState state;
  StartGame(state, settings);
  for (const Move move : moves) {
    if (Play(state, settings, move) != Outcome::Played) return proof;
  }

  // One search for the three checks, so that a defence that held against
  // one first move is tried first against the next.
  BruteForce search(settings);
  std::uint64_t firstMoves = 0;
  const auto verdict = [&](PuzzleVerdict v) {
    proof.verdict = v;
    proof.played = search.Played() + firstMoves;
    return proof;
  };
  ++firstMoves;
  if (!FirstMoveWins(search, state, settings, answer, winIn)) return verdict(PuzzleVerdict::AnswerFails);
  if (winIn > 1 && search.WinsWithin(state, winIn - 1)) return verdict(PuzzleVerdict::ShorterWin);
  for (const Move move : LegalMoves(state, settings)) {
    if (move == answer) continue;
    ++firstMoves;
    if (FirstMoveWins(search, state, settings, move, winIn)) {
      proof.otherWin = move;
      return verdict(PuzzleVerdict::AnotherMoveWins);
    }
  }
  return verdict(PuzzleVerdict::Proven);
}

}  // namespace kolmaret::oracle
