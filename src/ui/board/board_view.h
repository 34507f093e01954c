// SPDX-License-Identifier: MIT
// The board as one painted view: it shows the game's state and reports clicks.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <optional>
#include <vector>

#include "rules/move.h"
#include "rules/visibility.h"
#include "rules/winning_lines.h"
#include "state/game_state.h"
#include "ui/board/board_keyboard.h"
#include "ui/board/disc_cache.h"
#include "ui/design/design_mapping.h"

namespace kolmaret {

class BoardAnimation;

// Told of each paint of a board view, as the tests and benchmarks that count
// paints are; a view with none attached pays nothing for it.
class PaintObserver {
 public:
  // `progress`: how far through the running animation the board was drawn,
  // 1 when none runs.
  virtual void Painted(double progress) = 0;

 protected:
  ~PaintObserver() = default;
};

// What the board shows over the pieces: the last move and, once a game is
// won, every line of five or more.
struct BoardMarks {
  std::optional<Move> lastMove;
  std::vector<WinningLine> lines;
  int winner = 0;
};

// The board as one painted view. Every tier is drawn from the game's state
// through the design mapping, so the board is sharp at any device pixel
// ratio and scales with the window; a click is routed to the cell the core
// says is in sight.
class BoardView : public QWidget {
  Q_OBJECT

 public:
  explicit BoardView(QWidget* parent);
  ~BoardView() override;

  static QSize DesignSize();    // 1016 × 714: the design's client area
  static QSize SmallestSize();  // three quarters of it

  QSize sizeHint() const override { return DesignSize(); }

  // Shows `state`. When `played` is the move that led to it from the state
  // shown so far and animation is on, the move is animated.
  void Show(const GameState& state, BoardMarks marks, std::optional<Move> played = std::nullopt);

  // Where a tier's cell and frame are drawn, in widget coordinates, whether
  // or not they are in sight.
  QRectF CellRect(TierCell cell) const;
  QRectF FrameRect(int tier) const;
  // The cell a click at `point` reaches: the one in sight there, if any.
  std::optional<TierCell> CellAt(QPointF point) const;
  // The move a click on `cell` stands for; or on cell `index` of a tier,
  // counted row by row, where an index no cell has stands for a placement
  // on no cell, which the game ignores.
  static constexpr Move CellMove(TierCell cell) { return Move::Placement(cell.tier, cell.x, cell.y); }
  static constexpr Move CellMove(int tier, int index) {
    if (tier < 1 || tier > kTierCount || index < 0) return Move::Placement(tier, 0, 0);
    return Move::Placement(tier, index % TierSide(tier) + 1, index / TierSide(tier) + 1);
  }
  // The code drawn for a cell: the state the view was last given.
  int CodeShown(TierCell cell) const;
  const BoardMarks& Marks() const { return marks_; }

  // A ring round a cell's disc, as the hint shows its move.
  void SetHint(std::optional<TierCell> cell);
  std::optional<TierCell> Hint() const { return hint_; }

  void SetAnimated(bool animated);
  bool Animated() const { return animated_; }
  void SetMarksShown(bool shown);
  bool MarksShown() const { return marksShown_; }
  // Each player's symbol on the discs of their colour: the colour codes of
  // the first and the second player, or none.
  struct SymbolColours {
    int first;
    int second;
    friend constexpr bool operator==(SymbolColours, SymbolColours) = default;
  };
  void SetSymbols(std::optional<SymbolColours> colours);
  std::optional<SymbolColours> Symbols() const { return symbols_; }
  bool Animating() const;
  void FinishAnimation();
  // The one observer told of each paint from now on, or none.
  void SetPaintObserver(PaintObserver* observer) { paintObserver_ = observer; }
  // Draws the board as it stands `progress` (0 to 1) through the running
  // animation, for the benchmarks: the whole board, or only what a frame of
  // the animation repaints.
  void PaintAt(QPainter& painter, double progress, bool frameOnly);

  double Scale() const { return mapping_.Scale(); }

  // The keyboard's cursor: a cell of the 6 × 6 surface, drawn only while
  // the board shows the keyboard's focus.
  BaseCell Cursor() const;
  // The tier keys 2 to 5 chose for shifting and turning, or 0.
  int SelectedTier() const;
  // The state the view was last given, as the screen reader's table reads it.
  const GameState& ShownState() const { return state_; }
  // The cursor and the chosen tier are drawn: the board has the focus and
  // the keyboard was used since the last click on it (see BoardKeyboard).
  bool FocusShown() const;

 signals:
  void cellClicked(TierCell cell);
  void cursorMoved(BaseCell cell);
  // The I key: the player asks what is stacked under the cursor.
  void stackAsked(BaseCell cell);
  // A shift or turn of the chosen tier asked from the keyboard: what the
  // panel's button for it would do.
  void moveKeyed(Move move);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // The mapping at the screen's ratio now.
  DesignMapping Map() const;
  QRegion AnimationArea() const;
  QRect SquareArea() const;  // BoardAnimation::Area of the running move
  QRegion MarksArea(const BoardMarks& marks) const;
  QRegion HintArea() const;
  QRegion MovingOrderArea(int firstMoving) const;
  // What every part of one paint shares: the mapping, the screen's ratio,
  // the discs' size, and the part being painted, a pixel to spare for a
  // smoothed edge, where the widget's own coordinates are.
  struct Pass {
    DesignMapping map;
    double ratio;
    int discPixels;
    QRectF clip;
  };
  void PaintArea(QPainter& painter, const QRegion& area, double progress);
  void PaintBoard(QPainter& painter, double progress, const Pass& pass);  // all but the marks
  enum class Part { Frame, Discs, Both };
  // `nextOver`: the next tier is painted right after this one, upright, and
  // hides what lies under its frame.
  void PaintTier(QPainter& painter, const Pass& pass, int tier, Part part, std::optional<TierCell> fading,
                 double opacity, bool nextOver = false);
  void PaintMarks(QPainter& painter);
  void PaintLastMove(QPainter& painter, Move move);
  void PaintLines(QPainter& painter);
  int DiscPixels() const;

  GameState state_;
  BoardMarks marks_;
  std::optional<TierCell> hint_;
  bool animated_ = true;
  bool marksShown_ = true;
  std::optional<SymbolColours> symbols_;
  BoardAnimation* animation_;
  QRegion animationArea_;  // what the running animation's frames repaint
  QRegion lastFrameArea_;  // what its last frame repaints besides
  PaintObserver* paintObserver_ = nullptr;

  DesignMapping mapping_;  // at the ratio of the last resize
  DiscCache discs_;
  BoardKeyboard keyboard_{*this, state_, mapping_};

  std::optional<TierCell> pressed_;
};

}  // namespace kolmaret
