// SPDX-License-Identifier: MIT
#include "ui/dialogs/move_list_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScreen>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "rules/play.h"
#include "ui/control/game_model.h"
#include "ui/widgets/cell_names.h"
#include "ui/widgets/language.h"
#include "ui/widgets/window_icon.h"

namespace kolmaret {

namespace {

enum Column { kNumber, kColour, kNotation, kDescription, kColumnCount };

// A gap between the two windows' frames, so they read as two.
constexpr int kGap = 8;

}  // namespace

// A placement as the board's cells name it; a shift or turn as its button does.
QString MoveDescription(const GameState& before, Move move) {
  return move.Kind() == Action::Placement ? MoveWords(before, move) : ButtonName(move);
}

MoveListWindow::MoveListWindow(const GameModel& model, QWidget* parent) : QWidget(parent, Qt::Window), model_(model) {
  setObjectName(QStringLiteral("棋譜"));
  setWindowIcon(WindowIcon());
  table_ = new QTableWidget(0, kColumnCount, this);
  table_->setObjectName(QStringLiteral("棋譜一覧"));
  Retranslate();
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(table_);
  resize(340, 480);

  connect(table_, &QTableWidget::cellClicked, this, [this](int row, int) { emit chosen(static_cast<std::size_t>(row) + 1); });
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
      if (table_->currentRow() >= 0) emit chosen(static_cast<std::size_t>(table_->currentRow()) + 1);
      return true;
    case Qt::Key_Escape:
      close();
      return true;
    default:
      return false;
  }
}

// A column is as wide as its heading needs, and never narrower than its
// numbers, colours and notations need.
void MoveListWindow::Retranslate() {
  static constexpr std::array<int, kColumnCount - 1> kLeastWidths{40, 50, 60};
  setWindowTitle(tr("棋譜 - KOLMARET"));
  table_->setHorizontalHeaderLabels({tr("手"), tr("手番"), tr("棋譜"), tr("説明")});
  for (int column = 0; column < kColumnCount - 1; ++column) {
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
      const QStringList texts{QString::number(row + 1),
                              ColourName(colour),
                              QString::fromStdString(move.Notation()), MoveDescription(before, move)};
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
}

}  // namespace kolmaret
