// SPDX-License-Identifier: MIT
// One attempt at a puzzle, move by move, judged by the engine's proven scores.
#include "learn/puzzle_solving.h"

#include <algorithm>
#include <atomic>

#include "engine/movegen.h"
#include "engine/search.h"

namespace kolmaret::learn {

namespace {

// A full-width search of `depth` plies: exact for every win or loss within
// it, and the same answer every time.
engine::SearchResult Prove(const engine::Position& position, int depth) {
  engine::TranspositionTable table(kSolvingTableSizeLog2);
  const std::atomic<bool> stop{false};
  return engine::Search(table, position, engine::Limits{.depth = depth}, stop);
}

}  // namespace

PuzzleAttempt::Opened PuzzleAttempt::Open(const Puzzle& puzzle, Check check) {
  if (puzzle.winIn < kMinWinIn || puzzle.winIn > kMaxWinIn) return {std::nullopt, "the number of moves is out of range"};
  const engine::Replay replay = engine::ReplayMoves(puzzle.layout, puzzle.rotation, puzzle.moves);
  if (!replay.position) {
    return {std::nullopt, "move " + std::to_string(replay.badMove) + " cannot be played: " + replay.error};
  }
  if (replay.position->GameOver()) return {std::nullopt, "the game is already won"};
  const std::optional<engine::Move> answer = engine::FromCoreMove(puzzle.answer);
  if (!answer || !engine::IsLegal(*replay.position, *answer)) return {std::nullopt, "the answer is not a move here"};
  if (check == Check::Replay) return {PuzzleAttempt(puzzle, *replay.position, *answer), {}};
  const engine::SearchResult proof = Prove(*replay.position, 2 * puzzle.winIn - 1);
  if (proof.score != engine::Score{engine::Score::Kind::Win, puzzle.winIn}) {
    return {std::nullopt, "the side to move has no win in exactly " + std::to_string(puzzle.winIn)};
  }
  return {PuzzleAttempt(puzzle, *replay.position, proof.best), {}};
}

PuzzleAttempt::PuzzleAttempt(const Puzzle& puzzle, const engine::Position& start, engine::Move startWin)
    : puzzle_(puzzle), start_(start), startWin_(startWin), position_(start), movesLeft_(puzzle.winIn) {}

void PuzzleAttempt::Advance(engine::Move move) {
  position_.Play(move);
  line_.push_back(engine::ToCoreMove(move));
  hintStage_ = 0;
}

MoveAnswer PuzzleAttempt::Play(kolmaret::Move move) {
  MoveAnswer answer;
  const std::optional<engine::Move> own = engine::FromCoreMove(move);
  if (status_ != Status::Solving || !own || !engine::IsLegal(position_, *own)) return answer;
  const int attacker = position_.SideToMove();
  const auto attackerWon = [&] { return position_.GameOver() && position_.Winner() == attacker + 1; };
  Advance(*own);
  if (position_.GameOver()) {
    if (attackerWon()) {
      status_ = Status::Solved;
      answer.verdict = MoveVerdict::Solved;
    } else {
      status_ = Status::Refuted;
      answer.verdict = MoveVerdict::Refused;
      answer.refutation.movesLeft = movesLeft_ - 1;
    }
    return answer;
  }

  // The defender's best within the moves left: a proven loss there means the
  // move still wins, and its best move is then the one that holds out longest;
  // otherwise that move is the refutation. With no own move left after this
  // one, one ply shows whether the defender wins at once.
  const int left = movesLeft_ - 1;
  const engine::SearchResult defence = Prove(position_, left > 0 ? 2 * left : 1);
  const bool stillWins = left > 0 && defence.score.kind == engine::Score::Kind::Loss && defence.score.value <= left;
  Advance(defence.best);
  movesLeft_ = left;
  // A reply may complete the player's line when the defender had nothing better.
  if (attackerWon()) {
    status_ = Status::Solved;
    answer.verdict = MoveVerdict::Solved;
    answer.reply = engine::ToCoreMove(defence.best);
    return answer;
  }
  if (stillWins) {
    answer.verdict = MoveVerdict::Accepted;
    answer.reply = engine::ToCoreMove(defence.best);
    return answer;
  }
  status_ = Status::Refuted;
  answer.verdict = MoveVerdict::Refused;
  answer.refutation = {engine::ToCoreMove(defence.best), position_.GameOver(), left};
  return answer;
}

void PuzzleAttempt::Retry() {
  position_ = start_;
  status_ = Status::Solving;
  movesLeft_ = puzzle_.winIn;
  line_.clear();
  hintStage_ = 0;
}

std::optional<Hint> PuzzleAttempt::TakeHint() {
  if (status_ != Status::Solving) return std::nullopt;
  engine::Move win = startWin_;
  if (!line_.empty()) {
    // Proven by the answer to the last move; searched again, never assumed.
    const engine::SearchResult proof = Prove(position_, 2 * movesLeft_ - 1);
    if (proof.score.kind != engine::Score::Kind::Win || proof.score.value > movesLeft_) return std::nullopt;
    win = proof.best;
  }
  Hint hint;
  hint.stage = hintStage_ == 0 ? Hint::Stage::Kind : Hint::Stage::Move;
  const kolmaret::Move move = engine::ToCoreMove(win);
  hint.kind = move.Kind();
  hint.tier = move.Tier();
  if (hint.stage == Hint::Stage::Move) hint.move = move;
  hintStage_ = std::min(hintStage_ + 1, 1);
  ++hintsTaken_;
  return hint;
}

std::vector<kolmaret::Move> PuzzleAttempt::GameMoves() const {
  std::vector<kolmaret::Move> moves = puzzle_.moves;
  moves.insert(moves.end(), line_.begin(), line_.end());
  return moves;
}

}  // namespace kolmaret::learn
