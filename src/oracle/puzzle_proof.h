// SPDX-License-Identifier: MIT
// A puzzle's claim proved on the rules core: its win is forced, exact in length and unique.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "rules/move.h"
#include "state/game_setup.h"

namespace kolmaret::oracle {

// What the proof found, the first failure in the order the checks run.
enum class PuzzleVerdict {
  Proven,           // all three hold
  Unplayable,       // a move from the start is refused, or the game is over after them
  AnswerFails,      // the answer does not win within N against every defence
  ShorterWin,       // the side to move wins within N - 1
  AnotherMoveWins,  // a first move other than the answer wins within N too
};

struct PuzzleProof {
  PuzzleVerdict verdict = PuzzleVerdict::Unplayable;
  std::optional<Move> otherWin;  // with AnotherMoveWins: the first such move in LegalMoves order
  std::uint64_t played = 0;      // positions the rules core made for the proof: its cost
};

// Replays `moves` from the start of `settings`, then establishes on the rules
// core alone, by the brute force's AND/OR search (brute_force.h), that (a)
// `answer` wins within `winIn` own moves against every defence, (b) no move
// wins within `winIn` - 1, and (c) no other first move wins within `winIn`.
// No engine is asked: each "no" is every attacker move met by a defence the
// search shows holds, each "yes" every defence met by a win it plays out.
PuzzleProof ProvePuzzle(const GameSetup& settings, std::span<const Move> moves, int winIn, Move answer);

}  // namespace kolmaret::oracle
