// SPDX-License-Identifier: MIT
// The review of a game: every position searched and every move judged.
#include "engine/review.h"

#include <algorithm>
#include <optional>

#include "engine/evaluate.h"
#include "engine/movegen.h"

namespace kolmaret::engine {

namespace {

// Above every estimate, so that any proven result orders beyond them.
constexpr int kProvenValue = 1'000'000;

// The position after a move, seen by the player who made it. The side to
// move alternates, so the verdict flips: the opponent's `win M` is the
// mover's `loss M` (lost at the opponent's Mth move); the opponent's `loss M`
// (lost at the mover's Mth move from there) is the mover's `win M + 1`,
// counting the move just made.
Score MoverView(const Score& after) {
  switch (after.kind) {
    case Score::Kind::Win: return {Score::Kind::Loss, after.value};
    case Score::Kind::Loss: return {Score::Kind::Win, after.value + 1};
    case Score::Kind::Estimate: break;
  }
  return {Score::Kind::Estimate, -after.value};
}

// One scale for all scores: a faster win is worth more, a slower loss less bad.
int Value(const Score& score) {
  switch (score.kind) {
    case Score::Kind::Win: return kProvenValue - score.value;
    case Score::Kind::Loss: return -kProvenValue + score.value;
    case Score::Kind::Estimate: break;
  }
  return score.value;
}

std::optional<Move> EngineMove(kolmaret::Move move) { return FromCoreMove(move); }

PositionAnalysis Analyse(TranspositionTable& table, const Position& position, std::span<const std::uint64_t> history,
                         const Limits& limits, const std::atomic<bool>& stop) {
  PositionAnalysis analysis;
  if (position.GameOver()) {
    // Play leaves the side as it was on a winning move; the next to move is the other.
    analysis.sideToMove = 1 - position.SideToMove();
    analysis.score = {position.Winner() == analysis.sideToMove + 1 ? Score::Kind::Win : Score::Kind::Loss, 0};
    return analysis;
  }
  const SearchResult result = Search(table, position, limits, stop, {}, history);
  analysis.sideToMove = position.SideToMove();
  analysis.score = result.score;
  analysis.best = result.best;
  analysis.depth = result.depth;
  return analysis;
}

}  // namespace

std::string_view JudgementWord(Judgement judgement) {
  switch (judgement) {
    case Judgement::None: return "none";
    case Judgement::Ordinary: return "ordinary";
    case Judgement::Best: return "best";
    case Judgement::Inaccuracy: return "inaccuracy";
    case Judgement::Mistake: return "mistake";
    case Judgement::LosingMove: return "losing";
    case Judgement::MissedWin: return "missedwin";
  }
  return "none";
}

Score PositionAnalysis::ForFirstPlayer() const {
  if (sideToMove == 0) return score;
  switch (score.kind) {
    case Score::Kind::Win: return {Score::Kind::Loss, score.value};
    case Score::Kind::Loss: return {Score::Kind::Win, score.value};
    case Score::Kind::Estimate: break;
  }
  return {Score::Kind::Estimate, -score.value};
}

MoveJudgement Judge(const PositionAnalysis& before, const PositionAnalysis& after, Move played) {
  MoveJudgement judgement;
  judgement.played = played;
  const Score& was = before.score;
  const Score now = MoverView(after.score);
  const bool enginesChoice = played == before.best;
  const bool equalValue = Value(now) >= Value(was) - kEqualValueMargin;
  if (!enginesChoice) judgement.better = before.best;

  if (was.kind == Score::Kind::Win) {
    if (now.kind != Score::Kind::Win) {
      judgement.kind = Judgement::MissedWin;
      judgement.better = before.best;
      judgement.winIn = was.value;
    } else {
      // Still a proven win: best if no slower than the engine's.
      judgement.kind = enginesChoice || now.value <= was.value ? Judgement::Best : Judgement::Ordinary;
    }
  } else if (now.kind == Score::Kind::Loss) {
    if (was.kind != Score::Kind::Loss) {
      judgement.kind = Judgement::LosingMove;
      judgement.better = before.best;
      judgement.lossIn = now.value;
    } else {
      // Lost either way: best if the loss comes no sooner than with the engine's move.
      judgement.kind = enginesChoice || now.value >= was.value ? Judgement::Best : Judgement::Ordinary;
    }
  } else if (now.kind == Score::Kind::Win || was.kind == Score::Kind::Loss) {
    judgement.kind = Judgement::Best;  // a win the engine had not seen, or a loss that went away
  } else {
    judgement.drop = std::max(0, Value(was) - Value(now));
    judgement.kind = enginesChoice || equalValue           ? Judgement::Best
                     : judgement.drop > kMistakeDrop       ? Judgement::Mistake
                     : judgement.drop > kInaccuracyDrop    ? Judgement::Inaccuracy
                                                           : Judgement::Ordinary;
  }
  if (judgement.kind == Judgement::Best) judgement.better = Move();
  return judgement;
}

std::size_t ValidPositions(const Review& review, Layout layout, Rotation rotation,
                           std::span<const kolmaret::Move> moves) {
  if (review.layout != layout || review.rotation != rotation) return 0;
  const std::size_t limit = std::min(review.positions.size(), moves.size() + 1);
  std::size_t valid = 0;
  while (valid < limit && (valid == 0 || (valid - 1 < review.moves.size() && review.moves[valid - 1] == moves[valid - 1]))) {
    ++valid;
  }
  return valid;
}

void FollowGame(Review& review, Layout layout, Rotation rotation, std::span<const kolmaret::Move> moves) {
  const std::size_t valid = ValidPositions(review, layout, rotation, moves);
  review.positions.resize(valid);
  // Its move went, or the position after it is not analysed: judged again later.
  if (!review.positions.empty()) review.positions.back().move = MoveJudgement{};
  review.layout = layout;
  review.rotation = rotation;
  review.moves.assign(moves.begin(), moves.end());
}

ReviewOutcome RunReview(Review& review, const ReviewOptions& options, const std::atomic<bool>& stop,
                        const ReviewProgress& progress) {
  // Every move is checked before anything changes.
  std::vector<Move> moves;
  {
    const Replay replay = ReplayMoves(review.layout, review.rotation, review.moves);
    if (!replay.position) return ReviewOutcome::IllegalMove;
    for (const kolmaret::Move move : review.moves) moves.push_back(*EngineMove(move));
  }
  if (review.positions.size() > moves.size() + 1) review.positions.resize(moves.size() + 1);

  const Limits limits{.depth = options.depth, .movetimeMs = options.movetimeMs, .weights = options.weights};
  // A settling search may take longer than a position's share, but not for ever.
  const auto settling = [&options](int depth) {
    return Limits{.depth = std::clamp(depth, 1, kMaxPly - 2), .movetimeMs = options.movetimeMs * 4, .weights = options.weights};
  };
  TranspositionTable table;
  std::vector<std::uint64_t> keys;  // keys[k]: position k's
  Position position = Position::Start(review.layout, review.rotation);
  Position previous = position;
  for (std::size_t k = 0; k <= moves.size(); ++k) {
    if (k > 0) {
      previous = position;
      position.Play(moves[k - 1]);
    }
    keys.push_back(position.Key());
    if (k < review.positions.size()) continue;

    const std::span<const std::uint64_t> history(keys.data(), k);
    PositionAnalysis analysis = Analyse(table, position, history, limits, stop);
    if (stop.load()) return ReviewOutcome::Stopped;

    if (k > 0) {
      PositionAnalysis& before = review.positions[k - 1].analysis;
      MoveJudgement judgement = Judge(before, analysis, moves[k - 1]);
      // The proven judgements rest on what a short search did not see: a
      // missed win needs the position after searched deep enough to hold the
      // win that was proven; a losing move needs the position before searched
      // deep enough to hold the loss that is proven now.
      if (judgement.kind == Judgement::MissedWin && !position.GameOver() &&
          analysis.depth < 2 * (judgement.winIn - 1)) {
        const PositionAnalysis deeper =
            Analyse(table, position, history, settling(2 * (judgement.winIn - 1)), stop);
        if (stop.load()) return ReviewOutcome::Stopped;
        if (deeper.depth >= analysis.depth) analysis = deeper;
        judgement = Judge(before, analysis, moves[k - 1]);
      } else if (judgement.kind == Judgement::LosingMove && before.depth < 2 * judgement.lossIn) {
        const PositionAnalysis deeper = Analyse(table, previous, std::span<const std::uint64_t>(keys.data(), k - 1),
                                                settling(2 * judgement.lossIn), stop);
        if (stop.load()) return ReviewOutcome::Stopped;
        if (deeper.score.kind == Score::Kind::Loss) judgement = Judge(deeper, analysis, moves[k - 1]);
      }
      // A search that ends on the opponent's move sees less for the mover than
      // one that ends on the mover's: a drop is measured again with the
      // position after searched to the horizon of the one before.
      if ((judgement.kind == Judgement::Mistake || judgement.kind == Judgement::Inaccuracy) && before.depth > 1 &&
          analysis.depth != before.depth - 1) {
        const PositionAnalysis level = Analyse(table, position, history, settling(before.depth - 1), stop);
        if (stop.load()) return ReviewOutcome::Stopped;
        if (level.depth == before.depth - 1 && !level.Proven()) judgement = Judge(before, level, moves[k - 1]);
      }
      review.positions[k - 1].move = judgement;
    }
    review.positions.push_back(ReviewedPosition{analysis, {}});
    if (progress) progress(k, review);
  }
  return ReviewOutcome::Done;
}

}  // namespace kolmaret::engine
