// SPDX-License-Identifier: MIT
// The move list window: the moves in words, the review's judgements and its graph.
#include "ui/dialogs/move_list_window.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "engine/position.h"
#include "rules/play.h"
#include "ui/control/game_model.h"
#include "ui/control/review_worker.h"
#include "ui/dialogs/review_graph.h"
#include "ui/storage/kept_settings.h"
#include "ui/language/cell_names.h"
#include "ui/language/language.h"
#include "ui/design/window_icon.h"

namespace kolmaret {

namespace {

// The judgement comes last, so that the list of a game never reviewed is
// the list it always was: a hidden last column leaves the description to
// stretch.
enum Column { kNumber, kColour, kNotation, kDescription, kJudgement, kColumnCount };

// A gap between the two windows' frames, so they read as two.
constexpr int kGap = 8;

const QString kReviewMovetimeKey = QStringLiteral("review/movetime");
// The times a player can choose; the setting may hold another (the tests').
constexpr std::array<std::int64_t, 3> kMovetimeChoices{engine::kDefaultReviewMovetimeMs, 1000, 3000};
constexpr std::int64_t kLeastMovetimeMs = 1;
constexpr std::int64_t kMostMovetimeMs = 60000;

}  // namespace

static_assert(kJudgement == MoveListWindow::kJudgementColumn);

std::int64_t ReviewMovetime() {
  const std::int64_t stored = GameSettings().value(kReviewMovetimeKey, qint64{engine::kDefaultReviewMovetimeMs}).toLongLong();
  return std::clamp(stored, kLeastMovetimeMs, kMostMovetimeMs);
}

QString JudgementText(engine::Judgement judgement) {
  switch (judgement) {
    case engine::Judgement::MissedWin:
      return MoveListWindow::tr("?? 勝ちを逃した");
    case engine::Judgement::LosingMove:
      return MoveListWindow::tr("?? 敗着");
    case engine::Judgement::Mistake:
      return MoveListWindow::tr("? 悪手");
    case engine::Judgement::Inaccuracy:
      return MoveListWindow::tr("?! 疑問手");
    case engine::Judgement::Best:
      return MoveListWindow::tr("! 最善");
    case engine::Judgement::Ordinary:
    case engine::Judgement::None:
      break;
  }
  return {};
}

bool ShowsBetterMove(const engine::MoveJudgement& judgement) {
  switch (judgement.kind) {
    case engine::Judgement::MissedWin:
    case engine::Judgement::LosingMove:
    case engine::Judgement::Mistake:
    case engine::Judgement::Inaccuracy:
      return !judgement.better.IsNone();
    case engine::Judgement::Best:
    case engine::Judgement::Ordinary:
    case engine::Judgement::None:
      break;
  }
  return false;
}

QString BetterMoveText(const engine::MoveJudgement& judgement) {
  const QString better = QString::fromStdString(engine::ToCoreMove(judgement.better).Notation());
  if (judgement.kind == engine::Judgement::MissedWin && judgement.winIn > 0) {
    return MoveListWindow::tr("ここで %1 で%2手勝ちでした").arg(better).arg(judgement.winIn);
  }
  return MoveListWindow::tr("ここでは %1 が最善でした").arg(better);
}

// A placement as the board's cells name it; a shift or turn as its button does.
QString MoveDescription(const GameState& before, Move move) {
  return move.Kind() == Action::Placement ? MoveWords(before, move) : ButtonName(move);
}

void MoveTable::keyPressEvent(QKeyEvent* event) {
  const QModelIndex before = currentIndex();
  QTableWidget::keyPressEvent(event);
  if (currentIndex() != before && currentIndex().isValid()) emit cursorKeyed(currentRow(), currentColumn());
}

MoveListWindow::MoveListWindow(const GameModel& model, ReviewWorker& review, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model), review_(review) {
  setObjectName(QStringLiteral("棋譜"));
  setWindowIcon(WindowIcon());
  table_ = new MoveTable(0, kColumnCount, this);
  table_->setObjectName(QStringLiteral("棋譜一覧"));
  Retranslate();
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Until the game is reviewed the list looks as it always did.
  table_->setColumnHidden(kJudgement, true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(table_);
  graph_ = new ReviewGraph(this);
  graph_->hide();
  layout->addWidget(graph_);
  CreateReviewBar();
  layout->addWidget(reviewBar_);
  resize(340, 480);

  connect(table_, &QTableWidget::cellClicked, this, &MoveListWindow::Choose);
  // The arrows only move through the rows; a judgement with a better move
  // is shown as soon as they reach it, so a player hears it without Enter.
  connect(table_, &MoveTable::cursorKeyed, this, [this](int row, int column) {
    if (OffersBetterMove(row, column)) ChooseByKey(row, column);
  });
  connect(graph_, &ReviewGraph::chosen, this, &MoveListWindow::chosen);
  connect(&review_, &ReviewWorker::progressed, this, [this] {
    if (isVisible()) ShowReview();
  });
  table_->installEventFilter(this);
  // The keys reach the rows as soon as the list opens.
  setFocusProxy(table_);
  table_->setFocus();
  connect(&model_, &GameModel::changed, this, [this] {
    if (isVisible()) Follow();
  });
}

bool MoveListWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != table_ || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (table_->currentRow() >= 0) ChooseByKey(table_->currentRow(), table_->currentColumn());
      return true;
    case Qt::Key_Escape:
      close();
      return true;
    default:
      return false;
  }
}

bool MoveListWindow::OffersBetterMove(int row, int column) const {
  const auto& review = review_.Result();
  const auto move = static_cast<std::size_t>(row);
  return column == kJudgement && row >= 0 && review && move < review->positions.size() &&
         ShowsBetterMove(review->positions[move].move);
}

// A judgement's own cell shows the better move at the position before it;
// any other cell goes to the position after its move.
void MoveListWindow::Choose(int row, int column) {
  const auto move = static_cast<std::size_t>(row);
  if (OffersBetterMove(row, column)) {
    emit betterAsked(move);
    return;
  }
  emit chosen(move + 1);
}

// The keys go on from the cell they reached, though the row selected now is
// the one of the position shown.
void MoveListWindow::ChooseByKey(int row, int column) {
  Choose(row, column);
  const QModelIndex cursor = table_->model()->index(row, column);
  if (cursor.isValid() && table_->currentIndex() != cursor) {
    table_->selectionModel()->setCurrentIndex(cursor, QItemSelectionModel::NoUpdate);
  }
}

// A column is as wide as its heading needs, and never narrower than its
// numbers, colours and notations need.
void MoveListWindow::Retranslate() {
  static constexpr std::array<int, kDescription> kLeastWidths{40, 50, 60};
  setWindowTitle(tr("棋譜 - KOLMARET"));
  table_->setHorizontalHeaderLabels({tr("手"), tr("手番"), tr("棋譜"), tr("説明"), tr("検討")});
  if (cancel_ != nullptr) {
    cancel_->setText(tr("中止"));
    movetimeLabel_->setText(tr("1局面の時間(&T):"));
    movetime_->setItemText(0, tr("0.3秒"));
    movetime_->setItemText(1, tr("1秒"));
    movetime_->setItemText(2, tr("3秒"));
    progress_->setAccessibleName(tr("検討の進み具合"));
    graph_->setAccessibleName(tr("評価グラフ"));
  }
  for (int column = 0; column < kDescription; ++column) {
    table_->setColumnWidth(column, std::max(kLeastWidths[static_cast<std::size_t>(column)],
                                            table_->horizontalHeader()->sectionSizeHint(column)));
  }
}

// Every row is written again: its colour and description are words.
void MoveListWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    Retranslate();
    shown_.clear();
    if (isVisible()) Follow();
  }
  QWidget::changeEvent(event);
}

void MoveListWindow::showEvent(QShowEvent* event) {
  Follow();
  QWidget::showEvent(event);
}

void MoveListWindow::PlaceBeside(const QWidget* mainWindow) {
  const QRect main = mainWindow->frameGeometry();
  const QScreen* screen = mainWindow->screen();
  const QRect available = screen ? screen->availableGeometry() : QRect();
  // The frame this window will have: its size plus what the decorations add.
  const QSize frame = frameGeometry().size() - geometry().size() + size();
  int left = main.right() + 1 + kGap;
  if (available.isValid() && left + frame.width() > available.right() + 1) left = main.left() - kGap - frame.width();
  move(left, main.top());
}

// Rows are kept for the moves the list already shows, so that following a
// long game move by move stays cheap.
void MoveListWindow::Follow() {
  const Game& game = model_.History();
  const auto moves = game.Moves();
  // Another game's rows may name other colours for the same moves.
  if (!(game.Settings() == shownSettings_)) shown_.clear();
  shownSettings_ = game.Settings();
  const auto same = std::mismatch(shown_.begin(), shown_.end(), moves.begin(), moves.end());
  const auto kept = static_cast<int>(same.first - shown_.begin());
  table_->setRowCount(static_cast<int>(moves.size()));
  const int first = game.StartPosition().CurrentPlayer;
  // A placement is named by the surface cell it lands on, which depends on
  // where its tier lay: the positions are played through again.
  GameState before = game.StartPosition();
  for (int row = 0; row < static_cast<int>(moves.size()); ++row) {
    const Move move = moves[static_cast<std::size_t>(row)];
    if (row >= kept) {
      const int mover = row % 2 == 0 ? first : Opponent(first);
      const int colour = game.Settings().PlayerColour(mover);
      const QStringList texts{QString::number(row + 1), ColourName(colour), QString::fromStdString(move.Notation()),
                              MoveDescription(before, move), QString()};
      for (int column = 0; column < kColumnCount; ++column) table_->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
    Play(before, game.Settings(), move);
  }
  shown_.assign(moves.begin(), moves.end());

  const int played = static_cast<int>(game.Played());
  const QColor redoable = palette().color(QPalette::Disabled, QPalette::Text);
  const QColor normal = palette().color(QPalette::Active, QPalette::Text);
  for (int row = 0; row < table_->rowCount(); ++row) {
    for (int column = 0; column < kColumnCount; ++column) {
      QTableWidgetItem* item = table_->item(row, column);
      const QColor wanted = row < played ? normal : redoable;
      if (item->foreground().color() != wanted) item->setForeground(wanted);
    }
  }
  if (played == 0) {
    table_->clearSelection();
  } else {
    table_->selectRow(played - 1);
    table_->scrollToItem(table_->item(played - 1, 0));
  }
  ShowReview();
}

// The bar under the list: how far the review has got, Cancel, and the time
// it gives each position. Hidden until the game is reviewed.
void MoveListWindow::CreateReviewBar() {
  reviewBar_ = new QWidget(this);
  reviewBar_->setObjectName(QStringLiteral("検討"));
  progress_ = new QProgressBar(reviewBar_);
  progress_->setObjectName(QStringLiteral("検討の進み具合"));
  cancel_ = new QPushButton(reviewBar_);
  cancel_->setObjectName(QStringLiteral("検討中止"));
  movetimeLabel_ = new QLabel(reviewBar_);
  movetime_ = new QComboBox(reviewBar_);
  movetime_->setObjectName(QStringLiteral("検討時間"));
  movetimeLabel_->setBuddy(movetime_);
  for (std::size_t choice = 0; choice < kMovetimeChoices.size(); ++choice) movetime_->addItem(QString());
  const auto chosen = std::find(kMovetimeChoices.begin(), kMovetimeChoices.end(), ReviewMovetime());
  if (chosen != kMovetimeChoices.end()) movetime_->setCurrentIndex(static_cast<int>(chosen - kMovetimeChoices.begin()));
  auto* layout = new QHBoxLayout(reviewBar_);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(progress_, 1);
  layout->addWidget(cancel_);
  layout->addWidget(movetimeLabel_);
  layout->addWidget(movetime_);
  reviewBar_->hide();
  Retranslate();
  connect(cancel_, &QPushButton::clicked, &review_, &ReviewWorker::Stop);
  connect(movetime_, &QComboBox::activated, this, &MoveListWindow::ChooseMovetime);
}

// Another time reviews the game again from its first position.
void MoveListWindow::ChooseMovetime(int index) {
  const std::int64_t movetime = kMovetimeChoices[static_cast<std::size_t>(index)];
  GameSettings().setValue(kReviewMovetimeKey, qint64{movetime});
  if (!review_.Result()) return;
  review_.Take(std::nullopt);
  review_.Start(engine::ReviewOptions{.movetimeMs = movetime});
}

void MoveListWindow::ShowReview() {
  const auto& review = review_.Result();
  if (table_->isColumnHidden(kJudgement) == review.has_value()) {
    table_->setColumnHidden(kJudgement, !review);
    // Beside the judgements the description no longer stretches, and Tab
    // leaves the rows for the graph and the review's controls.
    if (review) table_->resizeColumnToContents(kDescription);
    table_->setTabKeyNavigation(!review);
  }
  reviewBar_->setVisible(review.has_value());
  graph_->setVisible(review.has_value());
  if (!review) return;
  graph_->Show(*review, model_.History().Played());
  const bool running = review_.Running();
  progress_->setVisible(running);
  cancel_->setVisible(running);
  progress_->setRange(0, static_cast<int>(review->moves.size() + 1));
  progress_->setValue(static_cast<int>(review->positions.size()));
  for (int row = 0; row < table_->rowCount(); ++row) {
    const auto move = static_cast<std::size_t>(row);
    const bool judged = move < review->positions.size() && move < review->moves.size() &&
                        move < shown_.size() && review->moves[move] == shown_[move];
    const QString text = judged ? JudgementText(review->positions[move].move.kind) : QString();
    QTableWidgetItem* item = table_->item(row, kJudgement);
    if (item->text() != text) item->setText(text);
  }
}

}  // namespace kolmaret
