// SPDX-License-Identifier: MIT
// The review's graph painted, clicked, stepped with keys and read to a screen reader.
#include "ui/dialogs/review_graph.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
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
// Drawn on the outermost pixels, clear of the points, only while focused.
constexpr double kFocusFrameWidth = 2.0;

// A chart to a screen reader, not a bare panel.
QAccessibleInterface* GraphAccessibility(const QString& className, QObject* object) {
  if (className == QLatin1String("kolmaret::ReviewGraph"))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Chart);
  return nullptr;
}

// The position after `played` moves, in words.
QString PositionWords(std::size_t played) {
  if (played == 0) return ReviewGraph::tr("開始局面");
  return ReviewGraph::tr("%1手目の後").arg(played);
}

// A verdict for the first player, in words; a win or loss in 0 is a five
// already on the board.
QString VerdictWords(const engine::Score& forFirstPlayer) {
  const int value = forFirstPlayer.value;
  switch (forFirstPlayer.kind) {
    case engine::Score::Kind::Win:
      if (value == 0) return ReviewGraph::tr("先手の勝ち");
      return ReviewGraph::tr("先手が%1手で勝ち").arg(value);
    case engine::Score::Kind::Loss:
      if (value == 0) return ReviewGraph::tr("後手の勝ち");
      return ReviewGraph::tr("後手が%1手で勝ち").arg(value);
    case engine::Score::Kind::Estimate:
      break;
  }
  if (value > 0) return ReviewGraph::tr("先手が有利（評価値 +%1）").arg(value);
  if (value < 0) return ReviewGraph::tr("後手が有利（評価値 %1）").arg(value);
  return ReviewGraph::tr("互角（評価値 0）");
}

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
  // Tab and a click reach it, so the arrows can walk the game.
  setFocusPolicy(Qt::StrongFocus);
  static const bool accessible = [] {
    QAccessible::installFactory(&GraphAccessibility);
    return true;
  }();
  (void)accessible;
}

void ReviewGraph::Show(const engine::Review& review, std::size_t current) {
  scores_.clear();
  heights_.clear();
  for (const engine::ReviewedPosition& position : review.positions) {
    scores_.push_back(position.analysis.ForFirstPlayer());
    heights_.push_back(GraphHeight(scores_.back()));
  }
  positions_ = review.moves.size() + 1;
  current_ = current;
  Describe();
  update();
}

QString ReviewGraph::Reading() const {
  const QString verdict = current_ < scores_.size() ? VerdictWords(scores_[current_]) : tr("まだ検討していません");
  return tr("%1：%2", "the position, then its verdict").arg(PositionWords(current_), verdict);
}

// Said again only when it changes, so a review's progress elsewhere in the
// game stays quiet.
void ReviewGraph::Describe() {
  const QString reading = Reading();
  if (reading == accessibleDescription()) return;
  setAccessibleDescription(reading);
  QAccessibleEvent event(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

void ReviewGraph::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Describe();
  QWidget::changeEvent(event);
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
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), kFocusFrameWidth));
    painter.setBrush(Qt::NoBrush);
    const double inset = kFocusFrameWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
  }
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

// As a click on the point before or after the marked one, or on the first
// or last analysed point; a position not analysed yet has no point to go to.
void ReviewGraph::keyPressEvent(QKeyEvent* event) {
  std::optional<std::size_t> target;
  if (!heights_.empty() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    const std::size_t last = heights_.size() - 1;
    switch (event->key()) {
      case Qt::Key_Left:
        if (current_ > 0) target = std::min(current_ - 1, last);
        break;
      case Qt::Key_Right:
        if (current_ < last) target = current_ + 1;
        break;
      case Qt::Key_Home:
        target = 0;
        break;
      case Qt::Key_End:
        target = last;
        break;
      default:
        break;
    }
  }
  if (!target) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  if (*target != current_) emit chosen(*target);
}

}  // namespace kolmaret
