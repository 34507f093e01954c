// SPDX-License-Identifier: MIT
// The review of a game: every position searched and every move judged.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/search.h"
#include "rules/move.h"
#include "state/game_setup.h"

namespace kolmaret::engine {

// Search time per position when the caller names none.
inline constexpr std::int64_t kDefaultReviewMovetimeMs = 300;
// Hundredths of evaluation a move may lose before it counts as an
// inaccuracy (疑問手) or a mistake (悪手). A line free of the opponent is
// worth 30 with three own pieces and 150 with four, so an inaccuracy gives
// away about two such threes and a mistake more than a four.
inline constexpr int kInaccuracyDrop = 60;
inline constexpr int kMistakeDrop = 150;
// Two searches of neighbouring positions end on different depths; a move
// that loses no more than this is as good as the engine's own choice.
inline constexpr int kEqualValueMargin = 10;

// What a move did, seen by the player who made it. The proven kinds come
// from proven scores only, never from the evaluation.
enum class Judgement {
  None,        // not judged: the last position, or the next one is not analysed yet
  Ordinary,    // nothing to say
  Best,        // the engine's choice, or one of equal value (最善)
  Inaccuracy,  // lost more than kInaccuracyDrop (疑問手)
  Mistake,     // lost more than kMistakeDrop (悪手)
  LosingMove,  // not proven lost before, proven lost after (敗着)
  MissedWin,   // proven win before, none after (勝ちを逃した)
};
std::string_view JudgementWord(Judgement judgement);  // the protocol's word: "best", "missedwin", ...

struct PositionAnalysis {
  // For the side to move. Once the game is over: `loss 0` for the side that
  // would move next when the other made the five, `win 0` in the rare game
  // where a move made the opponent's five.
  Score score;
  Move best;  // none once the game is over
  int depth = 0;
  int sideToMove = 0;  // 0 for the first player

  bool Proven() const { return score.kind != Score::Kind::Estimate; }
  // The same verdict for the first player, for a graph: a win becomes a loss
  // in the same number of the winner's moves, an estimate changes sign.
  Score ForFirstPlayer() const;
};

struct MoveJudgement {
  Judgement kind = Judgement::None;
  Move played;
  Move better;     // the engine's choice before the move, when the move was not best
  int winIn = 0;   // missed win: own moves `better` wins in (「ここで 2Um で3手勝ちでした」)
  int lossIn = 0;  // losing move: the opponent wins with its Nth move after it
  int drop = 0;    // hundredths lost by the evaluation (inaccuracy and mistake)
};

// Position k follows moves[0, k); its `move` judges moves[k].
struct ReviewedPosition {
  PositionAnalysis analysis;
  MoveJudgement move;
};

struct Review {
  Layout layout = Layout::FigA;
  Rotation rotation = Rotation::NotAllowed;
  std::vector<kolmaret::Move> moves;
  // The positions analysed so far, from the start: at most moves.size() + 1.
  std::vector<ReviewedPosition> positions;

  bool Complete() const { return positions.size() == moves.size() + 1; }
};

// How many leading positions of `review` a game of these settings and moves
// shares: position k stays valid exactly when moves[0, k) are the same.
std::size_t ValidPositions(const Review& review, Layout layout, Rotation rotation,
                           std::span<const kolmaret::Move> moves);

// Turns `review` into one of the new game, keeping the analyses of the
// positions it shares (undo and a new move cost only the positions that
// changed). The last kept position loses its judgement if its move changed.
void FollowGame(Review& review, Layout layout, Rotation rotation, std::span<const kolmaret::Move> moves);

// How a position is judged from its own analysis and the next one's.
MoveJudgement Judge(const PositionAnalysis& before, const PositionAnalysis& after, Move played);

struct ReviewOptions {
  std::int64_t movetimeMs = kDefaultReviewMovetimeMs;  // 0 for no time bound
  int depth = 0;                                       // plies; 0 for no bound
  EvalWeights weights{};
};

enum class ReviewOutcome { Done, Stopped, IllegalMove };

// Called on the reviewing thread after each position is analysed and the
// move into it judged; `review` may be read during the call, not after.
using ReviewProgress = std::function<void(std::size_t index, const Review& review)>;

// Analyses the positions of review.moves not analysed yet, in order, and
// judges each move once the position after it is known. Returns Stopped as
// soon as `stop` turns true (from any thread), keeping what was finished;
// IllegalMove, with nothing changed, when a move cannot be played. A missed
// win or a losing move is confirmed by a search deep enough to settle it
// before it is reported. Thread-safe for distinct reviews.
ReviewOutcome RunReview(Review& review, const ReviewOptions& options, const std::atomic<bool>& stop,
                        const ReviewProgress& progress = {});

}  // namespace kolmaret::engine
