// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "rules/move.h"
#include "rules/visibility.h"
#include "rules/winning_lines.h"
#include "state/game_state.h"

class QTimer;

namespace kolmaret {

// The design's colours, shared by the board and its panel.
inline constexpr QColor kBoardBackground{0, 64, 0};
QColor TierColour(int tier);

// What the board shows over the pieces: the last move and, once a game is
// won, every line of five or more.
struct BoardMarks {
  std::optional<Move> lastMove;
  std::vector<WinningLine> lines;
  int winner = 0;
};

// The board and its panel as one painted view. Every tier is drawn from the
// game's state through one mapping from the design's twips to device pixels,
// so the board is sharp at any device pixel ratio and scales with the
// window; a click is routed to the cell the core says is in sight. The
// panel's controls are children placed through the same mapping.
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
  bool Animating() const { return animation_.has_value(); }
  void FinishAnimation();
  // For tests and benchmarks: paints so far, and paints caught part-way
  // through an animation.
  int Paints() const { return paints_; }
  int InBetweenFrames() const { return inBetweenFrames_; }
  // Draws the board as it stands `progress` (0 to 1) through the running
  // animation, for the benchmarks: the whole board, or only what a frame of
  // the animation repaints.
  void PaintAt(QPainter& painter, double progress, bool frameOnly);

  // A panel control, kept at its place of the design (given in twips) and
  // its font scaled with the board.
  void AddPanelControl(QWidget* control, QRect twips);
  double Scale() const { return scale_; }

 signals:
  void cellClicked(TierCell cell);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Animation {
    Move move;
    GameState from;
    int durationMs;
    QElapsedTimer clock;
  };
  struct PanelControl {
    QWidget* control;
    QRect twips;
    QFont font;
  };

  // The mapping: twips to logical pixels snapped to whole device pixels.
  double DeviceRatio() const;
  double SnapX(double twips) const;
  double SnapY(double twips) const;
  double Length(double twips) const;
  QRectF Place(int left, int top, int width, int height) const;
  QRect PanelRect(QRect twips) const;
  void Relayout();

  double Progress() const;
  QRect AnimationArea() const;
  QRegion MarksArea(const BoardMarks& marks) const;
  void PaintBoard(QPainter& painter, double progress);
  enum class Part { Frame, Discs, Both };
  void PaintTier(QPainter& painter, int tier, Part part, std::optional<TierCell> fading, double opacity);
  void PaintMarks(QPainter& painter);
  void PaintLastMove(QPainter& painter, Move move);
  void PaintLines(QPainter& painter);
  const QPixmap& Disc(int code, int devicePixels);

  GameState state_;
  BoardMarks marks_;
  std::optional<TierCell> hint_;
  bool animated_ = true;
  bool marksShown_ = true;
  std::optional<Animation> animation_;
  QTimer* frameTimer_ = nullptr;
  int paints_ = 0;
  int inBetweenFrames_ = 0;

  double scale_ = 1.0;  // logical pixels per design pixel
  QPoint origin_;       // where the design's top left lies, in logical pixels
  std::vector<PanelControl> panel_;
  std::map<std::pair<int, int>, QPixmap> discs_;  // by code and size in device pixels

  std::optional<TierCell> pressed_;
};

}  // namespace kolmaret
