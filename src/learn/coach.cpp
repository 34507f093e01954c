// SPDX-License-Identifier: MIT
// The coach of a game against the computer: what the learner's last move threw away.
#include "learn/coach.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/movegen.h"
#include "engine/review.h"
#include "engine/search.h"

namespace kolmaret::learn {

namespace {

// The table of the coach's searches: wins of three own moves store few positions.
constexpr int kCoachTableSizeLog2 = 16;

// A position as the review analyses it, so that its Judge applies; a game
// already won is `win 0` or `loss 0` for the side that would move next.
engine::PositionAnalysis Analyse(const engine::Position& position, int depth, std::span<const std::uint64_t> history,
                                 const std::atomic<bool>& stop) {
  engine::PositionAnalysis analysis;
  if (position.GameOver()) {
    analysis.sideToMove = 1 - position.SideToMove();
    analysis.score = {position.Winner() == analysis.sideToMove + 1 ? engine::Score::Kind::Win : engine::Score::Kind::Loss, 0};
    return analysis;
  }
  engine::TranspositionTable table(kCoachTableSizeLog2);
  const engine::SearchResult result = engine::Search(table, position, engine::Limits{.depth = depth}, stop, {}, history);
  analysis.sideToMove = position.SideToMove();
  analysis.score = result.score;
  analysis.best = result.best;
  analysis.depth = result.depth;
  return analysis;
}

std::optional<Move> CoreMove(engine::Move move) {
  if (move.IsNone()) return std::nullopt;
  return engine::ToCoreMove(move);
}

}  // namespace

std::optional<CoachRemark> Coach::Watch(Layout layout, Rotation rotation, std::span<const Move> moves,
                                        const std::atomic<bool>& stop) {
  if (moves.empty()) return std::nullopt;
  const engine::Replay replay = engine::ReplayMoves(layout, rotation, moves.first(moves.size() - 1));
  if (!replay.position || replay.position->GameOver() || replay.position->SideToMove() != learner_) return std::nullopt;
  const engine::Position& before = *replay.position;
  const std::optional<engine::Move> played = engine::FromCoreMove(moves.back());
  if (!played || !engine::IsLegal(before, *played)) return std::nullopt;
  if (said_.contains({before.Key(), played->Code()})) return std::nullopt;

  // The position after is searched one ply less, to the same horizon: a win
  // the search before proved is still seen after a move that keeps it.
  std::vector<std::uint64_t> history = replay.history;
  const engine::PositionAnalysis was = Analyse(before, depth_, history, stop);
  engine::Position after = before;
  after.Play(*played);
  history.push_back(before.Key());
  const engine::PositionAnalysis now = Analyse(after, std::max(depth_ - 1, 1), history, stop);
  if (stop.load()) return std::nullopt;

  const engine::MoveJudgement judgement = engine::Judge(was, now, *played);
  CoachRemark remark;
  remark.played = moves.back();
  remark.better = CoreMove(judgement.better);
  if (now.score.kind == engine::Score::Kind::Win && !after.GameOver()) remark.opponentWin = CoreMove(now.best);
  if (judgement.kind == engine::Judgement::MissedWin) {
    remark.kind = CoachRemark::Kind::ThrewAwayWin;
    remark.winIn = judgement.winIn;
  } else if (judgement.kind == engine::Judgement::LosingMove && judgement.lossIn <= 1) {
    remark.kind = CoachRemark::Kind::AllowsFive;
  } else {
    return std::nullopt;
  }
  said_.insert({before.Key(), played->Code()});
  return remark;
}

}  // namespace kolmaret::learn
