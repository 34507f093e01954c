// SPDX-License-Identifier: MIT
#include "ui/dialogs/review_graph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace kolmaret {

namespace {

// An estimate of this many hundredths sits half way to the edge; the edges
// themselves are kept for proven results.
constexpr double kHalfWayHundredths = 300.0;
constexpr double kEstimateLimit = 0.9;
constexpr double kMargin = 6.0;
constexpr double kPointRadius = 2.5;
constexpr double kCurrentRadius = 4.5;

}  // namespace

double GraphHeight(const engine::Score& forFirstPlayer) {
  switch (forFirstPlayer.kind) {
    case engine::Score::Kind::Win:
      return 1.0;
    case engine::Score::Kind::Loss:
      return -1.0;
    case engine::Score::Kind::Estimate:
      break;
  }
  const double value = forFirstPlayer.value;
  return kEstimateLimit * value / (std::abs(value) + kHalfWayHundredths);
}

QPointF GraphPoint(const QRectF& area, std::size_t index, std::size_t count, double height) {
  const double x = count <= 1 ? area.center().x()
                              : area.left() + area.width() * static_cast<double>(index) / static_cast<double>(count - 1);
  return {x, area.center().y() - height * area.height() / 2.0};
}

std::optional<std::size_t> GraphIndexAt(const QRectF& area, std::size_t count, double x) {
  if (count == 0) return std::nullopt;
  if (count == 1) return 0;
  const double step = area.width() / static_cast<double>(count - 1);
  const double nearest = std::round((x - area.left()) / step);
  return static_cast<std::size_t>(std::clamp(nearest, 0.0, static_cast<double>(count - 1)));
}

ReviewGraph::ReviewGraph(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("評価グラフ"));
  setMinimumHeight(80);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ReviewGraph::Show(const engine::Review& review, std::size_t current) {
  heights_.clear();
  for (const engine::ReviewedPosition& position : review.positions) {
    heights_.push_back(GraphHeight(position.analysis.ForFirstPlayer()));
  }
  positions_ = review.moves.size() + 1;
  current_ = current;
  update();
}

QRectF ReviewGraph::Area() const { return QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin); }

QPoint ReviewGraph::PointAt(std::size_t index) const {
  return GraphPoint(Area(), index, positions_, heights_.at(index)).toPoint();
}

void ReviewGraph::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = Area();
  painter.fillRect(rect(), palette().color(QPalette::Base));
  const QColor text = palette().color(QPalette::Text);
  // The even line and the two edges, where proven results sit.
  painter.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DashLine));
  painter.drawLine(QPointF(area.left(), area.center().y()), QPointF(area.right(), area.center().y()));
  painter.drawLine(area.topLeft(), area.topRight());
  painter.drawLine(area.bottomLeft(), area.bottomRight());
  if (current_ < positions_) {
    const double x = GraphPoint(area, current_, positions_, 0).x();
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
    painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
  }
  if (heights_.empty()) return;
  QPainterPath line;
  line.moveTo(GraphPoint(area, 0, positions_, heights_[0]));
  for (std::size_t k = 1; k < heights_.size(); ++k) line.lineTo(GraphPoint(area, k, positions_, heights_[k]));
  painter.setPen(QPen(text, 1.5));
  painter.drawPath(line);
  painter.setBrush(text);
  painter.setPen(Qt::NoPen);
  for (std::size_t k = 0; k < heights_.size(); ++k) {
    painter.drawEllipse(GraphPoint(area, k, positions_, heights_[k]), kPointRadius, kPointRadius);
  }
  if (current_ < heights_.size()) {
    painter.setBrush(palette().color(QPalette::Highlight));
    painter.drawEllipse(GraphPoint(area, current_, positions_, heights_[current_]), kCurrentRadius, kCurrentRadius);
  }
}

// Only analysed positions answer a click: the rest have no point yet.
void ReviewGraph::mousePressEvent(QMouseEvent* event) {
  const std::optional<std::size_t> index = GraphIndexAt(Area(), positions_, event->position().x());
  if (event->button() == Qt::LeftButton && index && *index < heights_.size()) emit chosen(*index);
}

}  // namespace kolmaret
