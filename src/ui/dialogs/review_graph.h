// SPDX-License-Identifier: MIT
// The review of a game as a graph of each position's verdict, and its one mapping.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/review.h"

namespace kolmaret {

// Where a position's verdict for the first player sits on the graph's
// height: 1 at the top for a proven win, -1 at the bottom for a proven
// loss, an estimate strictly between.
double GraphHeight(const engine::Score& forFirstPlayer);
// The graph's one mapping: point `index` of `count` positions, at `height`,
// in `area`; and back, the position whose column holds `x`.
QPointF GraphPoint(const QRectF& area, std::size_t index, std::size_t count, double height);
std::optional<std::size_t> GraphIndexAt(const QRectF& area, std::size_t count, double x);

// The review as a line: one point per analysed position, from the first
// player's side, the position on the board marked. A click on a point, or
// Left, Right, Home and End from the marked one, asks to go to that
// position. A screen reader hears the marked position and its verdict as
// the graph's description. Drawn with QPainter, so the window loads no
// charting library.
class ReviewGraph : public QWidget {
  Q_OBJECT

 public:
  explicit ReviewGraph(QWidget* parent = nullptr);

  void Show(const engine::Review& review, std::size_t current);
  std::size_t PointCount() const { return heights_.size(); }
  // Where point `index` is drawn, in this widget's pixels.
  QPoint PointAt(std::size_t index) const;
  QSize sizeHint() const override { return {300, 110}; }
  // The marked position and its verdict in words: 「5手目の後：先手が3手で勝ち」.
  QString Reading() const;

 signals:
  void chosen(std::size_t played);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QRectF Area() const;
  void Describe();

  std::vector<engine::Score> scores_;  // for the first player, per analysed position
  std::vector<double> heights_;
  std::size_t positions_ = 0;  // in the game, analysed or not
  std::size_t current_ = 0;
};

}  // namespace kolmaret
