// SPDX-License-Identifier: MIT
// The board's cells as a table for screen readers, and the changes announced on it.
#include "ui/board/board_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <array>

#include "ui/board/board_view.h"
#include "ui/language/cell_names.h"

namespace kolmaret {

namespace {

class BoardAccessible;

// One square of the surface. It belongs to the board's interface, which
// registers it so that a client can hold on to it by id.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  CellAccessible(BoardView* board, BaseCell cell) : board_(board), cell_(cell) {}

  // Stays valid only while the board lives, because the QPointer clears itself when the board is
  // destroyed.
  bool isValid() const override { return !board_.isNull(); }
  // A cell has no QObject of its own, so everything it reports comes from the board.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return board_ ? board_->window()->windowHandle() : nullptr; }
  // The parent is the board's table interface, looked up through Qt's cache of the one the factory
  // created.
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(board_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  // Only the Name carries text, taken from the state the board shows now, so it follows every move
  // without being stored.
  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name || !board_) return {};
    return CellName(board_->ShownState(), cell_);
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!board_) return {};
    // `cell_` is a square of the surface; VisibleCell finds the cell that is seen there, and its
    // widget rectangle is moved to screen coordinates, which accessibility clients expect.
    const QRect local = board_->CellRect(VisibleCell(board_->ShownState(), cell_)).toAlignedRect();
    return QRect(board_->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  // A cell is selected whenever the cursor is on it, but focused only when the board also has
  // keyboard focus.
  QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    state.selectable = true;
    if (board_ && board_->hasFocus() && board_->Cursor() == cell_) state.focused = true;
    if (board_ && board_->Cursor() == cell_) state.selected = true;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  bool isSelected() const override { return board_ && board_->Cursor() == cell_; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  // BaseCell counts from 1 and the table from 0: column 3, row 1 reports column index 2 and row
  // index 0.
  int columnIndex() const override { return cell_.column - 1; }
  int rowIndex() const override { return cell_.row - 1; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  QPointer<BoardView> board_;
  BaseCell cell_;
};

class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  static constexpr int kCells = kBaseSide * kBaseSide;

  explicit BoardAccessible(BoardView* board) : QAccessibleWidget(board, QAccessible::Table) {}
  // Deletes each cell interface that Cell registered; an id of 0 was never created.
  ~BoardAccessible() override {
    for (QAccessible::Id id : ids_) {
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }
  }

  BoardView* Board() const { return static_cast<BoardView*>(widget()); }

  // When the widget has no accessible name of its own, BoardName stands in.
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
      return BoardName();
    return QAccessibleWidget::text(kind);
  }
  // The 36 cells, then the widgets over the board (the side panel), which
  // would otherwise be out of a reader's reach.
  int childCount() const override { return kCells + QAccessibleWidget::childCount(); }
  // Indices below kCells are cells in row-major order: with a side of 6, index 8 is row 1, column
  // 2 (0-based), the square {3, 2}. Higher indices are the widget's own children, shifted down by
  // kCells.
  QAccessibleInterface* child(int index) const override {
    if (index < 0) return nullptr;
    if (index >= kCells) return QAccessibleWidget::child(index - kCells);
    return Cell(index / kBaseSide, index % kBaseSide);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // tableCellInterface is not const, hence the cast; only cells of this table map back to row *
    // side + column.
    if (const auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface()) {
      if (cell->table() == this) return cell->rowIndex() * kBaseSide + cell->columnIndex();
    }
    const int index = QAccessibleWidget::indexOfChild(child);
    // A child widget's index is shifted past the cells; -1 for an unknown child passes through
    // unchanged.
    return index < 0 ? index : kCells + index;
  }
  // The point arrives in screen coordinates; a point on no visible cell falls through to the child
  // widgets, and a hit is turned back into its surface square.
  QAccessibleInterface* childAt(int x, int y) const override {
    const auto cell = Board()->CellAt(QPointF(Board()->mapFromGlobal(QPoint(x, y))));
    if (!cell) return QAccessibleWidget::childAt(x, y);
    const BaseCell square = BaseCellOf(Board()->ShownState(), *cell);
    return Cell(square.row - 1, square.column - 1);
  }
  // The cursor's cell is the focus child only while the board itself has focus.
  QAccessibleInterface* focusChild() const override {
    if (!Board()->hasFocus()) return nullptr;
    return Cell(Board()->Cursor().row - 1, Board()->Cursor().column - 1);
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override { return Cell(row, column); }
  // Exactly one cell, the cursor's, always counts as selected.
  int selectedCellCount() const override { return 1; }
  QList<QAccessibleInterface*> selectedCells() const override {
    return {Cell(Board()->Cursor().row - 1, Board()->Cursor().column - 1)};
  }
  QString columnDescription(int column) const override { return ColumnName(column + 1); }
  QString rowDescription(int row) const override { return QString::number(row + 1); }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return kBaseSide; }
  int rowCount() const override { return kBaseSide; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

  // Out-of-range indices give nullptr. Each cell's interface is created and registered on first
  // request and its id kept, so later calls return the same interface. Note that BaseCell takes
  // the column first.
  QAccessibleInterface* Cell(int row, int column) const {
    if (row < 0 || row >= kBaseSide || column < 0 || column >= kBaseSide) return nullptr;
    QAccessible::Id& id = ids_[static_cast<std::size_t>(row * kBaseSide + column)];
    if (id == 0) id = QAccessible::registerAccessibleInterface(new CellAccessible(Board(), {column + 1, row + 1}));
    return QAccessible::accessibleInterface(id);
  }

 private:
  // Mutable because cells are created lazily from const accessors; 0 marks a cell not yet
  // registered.
  mutable std::array<QAccessible::Id, kCells> ids_{};
};

// Only the board's class name gets an interface; nullptr lets Qt try its other factories.
QAccessibleInterface* BoardFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("kolmaret::BoardView")) return new BoardAccessible(static_cast<BoardView*>(object));
  return nullptr;
}

// The cast holds because the factory built this widget's interface as a BoardAccessible.
BoardAccessible* Interface(BoardView* board) {
  return static_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(board));
}

}  // namespace

void InstallBoardAccessibility() {
  // The static's initializer runs once, so repeated calls install the factory only once.
  static const bool installed = [] {
    QAccessible::installFactory(&BoardFactory);
    return true;
  }();
  (void)installed;
}

void NotifyCursorFocus(BoardView* board) {
  // Does nothing when no assistive client is active, so no interfaces are created needlessly.
  if (!QAccessible::isActive()) return;
  BoardAccessible* table = Interface(board);
  if (!table) return;
  const BaseCell cursor = board->Cursor();
  QAccessibleInterface* cell = table->Cell(cursor.row - 1, cursor.column - 1);
  // Selection is sent every time; Focus is added only when the board has keyboard focus.
  QAccessibleEvent selection(cell, QAccessible::Selection);
  QAccessible::updateAccessibility(&selection);
  if (board->hasFocus()) {
    QAccessibleEvent focus(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
}

// Compares the name of each square in `before` with the shown state, and sends NameChanged only
// for the squares whose names differ.
void NotifyCellsChanged(BoardView* board, const GameState& before) {
  if (!QAccessible::isActive()) return;
  BoardAccessible* table = Interface(board);
  if (!table) return;
  for (int row = 1; row <= kBaseSide; ++row) {
    for (int column = 1; column <= kBaseSide; ++column) {
      if (CellName(before, {column, row}) == CellName(board->ShownState(), {column, row})) continue;
      QAccessibleEvent event(table->Cell(row - 1, column - 1), QAccessible::NameChanged);
      QAccessible::updateAccessibility(&event);
    }
  }
}

}  // namespace kolmaret
