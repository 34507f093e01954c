// SPDX-License-Identifier: MIT
// The board's places and moves in words, in Japanese or English.
#include "ui/language/cell_names.h"

#include <QCoreApplication>
#include <QStringList>

#include "rules/move_record.h"
#include "rules/shift_tier.h"
#include "ui/language/language.h"

namespace kolmaret {

namespace {

// The module's one translation context.
struct CellNameTexts {
  // The helper gives this file a static tr() in the kolmaret::CellNames context, so every text
  // here is translated there.
  Q_DECLARE_TR_FUNCTIONS(kolmaret::CellNames)
};

// The comment "shift" keeps these words apart from TurnWord's 左 and 右, so a translation can word a
// shift and a turn differently.
QString ShiftWord(ShiftDirection direction) {
  switch (direction) {
    case ShiftDirection::Up: return CellNameTexts::tr("上", "shift");
    case ShiftDirection::Left: return CellNameTexts::tr("左", "shift");
    case ShiftDirection::Right: return CellNameTexts::tr("右", "shift");
    case ShiftDirection::Down: return CellNameTexts::tr("下", "shift");
  }
  // Reached only for a value outside the four directions; the caller then gets an empty word.
  return {};
}

// Any direction other than Left reads as right.
QString TurnWord(RotateDirection direction) {
  return direction == RotateDirection::Left ? CellNameTexts::tr("左", "turn")
                                            : CellNameTexts::tr("右", "turn");
}

// Tier coordinates run from 1 to the tier's side: for a side of 4, (4, 1) is inside and (5, 1) is
// not.
bool Inside(int tier, int x, int y) {
  const int side = TierSide(tier);
  return x >= 1 && x <= side && y >= 1 && y <= side;
}

}  // namespace

// The translation of "1" says whether the language names the columns by
// number or by letter.
QString ColumnName(int column) {
  // The translation of "1" picks the naming: "A" switches every column to letters, anything else
  // keeps numbers; it is read on each call, so it follows a change of language.
  const bool letters =
      CellNameTexts::tr("1", "columns named by number (1) or by letter (A)") ==
      QStringLiteral("A");
  // Column 3 gives 'A' + 3 - 1 = 'C' in letters, or "3" in numbers.
  return letters ? QString(QChar(u'A' + column - 1)) : QString::number(column);
}

QString SquareName(BaseCell cell) {
  return CellNameTexts::tr("%1-%2", "square: column, row")
      .arg(ColumnName(cell.column))
      .arg(cell.row);
}

QString PlaceName(BaseCell cell, int tier) {
  return CellNameTexts::tr("%1 第%2段", "place: square, tier")
      .arg(SquareName(cell))
      .arg(tier);
}

QString BoardName() { return CellNameTexts::tr("盤面"); }

// A colour code reads as its lower-cased colour name; of the other codes, kEmptyCode reads as
// empty and anything else as covered.
QString CodeName(int code) {
  if (IsColourCode(code)) return ColourName(code).toLower();
  return code == kEmptyCode ? CellNameTexts::tr("空き")
                            : CellNameTexts::tr("内側");
}

// VisibleCell gives the tier in sight over the base cell and that tier's own x and y: the place
// names the base square with that tier, and the code is read at the tier's coordinates.
QString CellName(const GameState& state, BaseCell cell) {
  const TierCell seen = VisibleCell(state, cell);
  return CellNameTexts::tr("%1 %2", "cell: place, what lies there")
      .arg(PlaceName(cell, seen.tier), CodeName(state.Cells(seen.tier, seen.x, seen.y)));
}

// Only a placement needs `before`: the tier's offset in that position maps the tier's own x and y
// back to a square of the surface.
QString MoveWords(const GameState& before, Move move) {
  switch (move.Kind()) {
    case Action::Placement:
      return CellNameTexts::tr("%1 第%2段 に置く", "placement: square, tier")
          .arg(SquareName(BaseCellOf(before, {move.Tier(), move.X(), move.Y()})))
          .arg(move.Tier());
    // A shift or rotation is named by tier and direction alone.
    case Action::Shift:
      return CellNameTexts::tr("第%1段を%2へ移動", "shift done")
          .arg(move.Tier())
          .arg(ShiftWord(move.ShiftDir()));
    case Action::Rotation:
      return CellNameTexts::tr("第%1段を%2へ回転", "turn done")
          .arg(move.Tier())
          .arg(TurnWord(move.RotateDir()));
    case Action::None: break;
  }
  // Action::None, or a kind outside the switch, yields an empty string.
  return {};
}

// The Japanese is the same as MoveWords', but the separate comments let a translation word a
// button as a command and a done move as past tense.
QString ButtonName(Move move) {
  switch (move.Kind()) {
    case Action::Shift:
      return CellNameTexts::tr("第%1段を%2へ移動", "shift button")
          .arg(move.Tier())
          .arg(ShiftWord(move.ShiftDir()));
    case Action::Rotation:
      return CellNameTexts::tr("第%1段を%2へ回転", "turn button")
          .arg(move.Tier())
          .arg(TurnWord(move.RotateDir()));
    case Action::Placement:
    case Action::None: break;
  }
  // A placement or no move has no button, so it is named by an empty string.
  return {};
}

QString MoveAnnouncement(int colourCode, const GameState& before, Move move) {
  return CellNameTexts::tr("%1: %2", "announcement: colour, move")
      .arg(ColourName(colourCode), MoveWords(before, move));
}

// Only the line's two end cells are read, so `line.cells` must not be empty: the same y means a
// row, the same x a column, and anything else a diagonal named by its end squares; cells (1, 1) to
// (5, 1) read as row 1, columns 1 to 5.
QString WinAnnouncement(int colourCode, const WinningLine& line) {
  const LineCell first = line.cells.front();
  const LineCell last = line.cells.back();
  QString where;
  if (first.y == last.y) {
    where = CellNameTexts::tr("%1行目 %2列から%3列", "row line")
                .arg(first.y)
                .arg(ColumnName(first.x), ColumnName(last.x));
  } else if (first.x == last.x) {
    where = CellNameTexts::tr("%1列目 %2行から%3行", "column line")
                .arg(ColumnName(first.x))
                .arg(first.y)
                .arg(last.y);
  } else {
    where = CellNameTexts::tr("%1 から %2", "diagonal line")
                .arg(SquareName({first.x, first.y}), SquareName({last.x, last.y}));
  }
  return CellNameTexts::tr("%1の勝ち: %2", "win: colour, line")
      .arg(ColourName(colourCode), where);
}

// A reason is given only for the cases checked below; anything else, an out-of-range tier or cell
// included, gets the bare refusal.
QString RefusalAnnouncement(const GameState& before, const GameSetup& settings, Move move) {
  QString reason;
  switch (move.Kind()) {
    case Action::Placement: {
      const TierCell cell{move.Tier(), move.X(), move.Y()};
      // The range is checked first, because BaseCellOf and Cells both read the tier and its cell.
      if (move.Tier() < 1 || move.Tier() > kTierCount || !Inside(cell.tier, cell.x, cell.y)) break;
      const BaseCell square = BaseCellOf(before, cell);
      const int code = before.Cells(cell.tier, cell.x, cell.y);
      // A cell out of sight, or one holding the covered code, counts as hidden; an empty cell in
      // sight gets no reason.
      if (!IsVisible(before, cell) || code == kInteriorCode) {
        reason = CellNameTexts::tr("%1 は上の段に隠れている")
                     .arg(PlaceName(square, cell.tier));
      } else if (IsColourCode(code)) {
        reason = CellNameTexts::tr("%1 には%2が置いてある")
                     .arg(PlaceName(square, cell.tier), CodeName(code));
      }
      break;
    }
    case Action::Shift:
    case Action::Rotation:
      // Tiers below kFirstMovableTier never move, so a shift or turn of one gets the bare refusal.
      if (move.Tier() < kFirstMovableTier || move.Tier() > kTierCount) break;
      // The checks run in this order: the setting that forbids rotation, then the tier the
      // opponent just moved, then whether the shift fits; a rotation that passes the first two
      // gets no reason.
      if (move.Kind() == Action::Rotation && settings.RotationRule != Rotation::Allowed) {
        reason = CellNameTexts::tr("回転はできない設定");
      } else if (OpponentJustMovedTier(before, move.Tier())) {
        // The opponent's last action picks the wording, shifted or rotated.
        reason = before.LastAction == Action::Shift
                     ? CellNameTexts::tr("第%1段は移動したばかり").arg(move.Tier())
                     : CellNameTexts::tr("第%1段は回転したばかり").arg(move.Tier());
      } else if (move.Kind() == Action::Shift && !TestShift(before, move.Tier(), move.ShiftDir())) {
        reason = CellNameTexts::tr("第%1段は%2へ動かせない")
                     .arg(move.Tier())
                     .arg(ShiftWord(move.ShiftDir()));
      }
      break;
    case Action::None: break;
  }
  // An empty reason leaves the bare refusal, with no trailing colon.
  return reason.isEmpty() ? CellNameTexts::tr("その手は打てない")
                          : CellNameTexts::tr("その手は打てない: %1").arg(reason);
}

QString TierPosition(const GameState& state, int tier) {
  // TierX and TierY count from 1, so subtracting 1 gives steps from the top left: 2 and 1 read as
  // 1 right, 0 down.
  const int right = state.TierX(tier) - 1;
  const int down = state.TierY(tier) - 1;
  // A tier at the top left gets the short form instead of "0 right, 0 down".
  if (right == 0 && down == 0) return CellNameTexts::tr("第%1段: 左上").arg(tier);
  return CellNameTexts::tr("第%1段: 左上から右へ%2、下へ%3")
      .arg(tier)
      .arg(right)
      .arg(down);
}

QString StackReading(const GameState& state, BaseCell cell) {
  const TierCell seen = VisibleCell(state, cell);
  QStringList tiers;
  for (int tier = 1; tier <= kTierCount; ++tier) {
    // The base square is turned into the tier's own coordinates: column 4 on a tier with TierX 2
    // gives x = 4 - 2 + 1 = 3.
    const int x = cell.column - state.TierX(tier) + 1;
    const int y = cell.row - state.TierY(tier) + 1;
    // Tiers that do not reach over this square are left out, so the list holds only those stacked
    // on it.
    if (!Inside(tier, x, y)) continue;
    const QString what = CellNameTexts::tr("第%1段 %2", "stack: tier, what lies there")
                             .arg(tier)
                             .arg(CodeName(state.Cells(tier, x, y)));
    // The tier in sight is the one VisibleCell chose, and it alone carries the in-sight note.
    tiers << (tier == seen.tier
                  ? CellNameTexts::tr("%1（見えている）", "stack: the tier in sight")
                        .arg(what)
                  : what);
  }
  QStringList positions;
  // Positions start at kFirstMovableTier, since the tiers below it never move.
  for (int tier = kFirstMovableTier; tier <= kTierCount; ++tier) positions << TierPosition(state, tier);
  return CellNameTexts::tr("%1 下から: %2。%3", "stack: square, tiers, positions")
      .arg(SquareName(cell), tiers.join(CellNameTexts::tr("、", "list")),
           positions.join(CellNameTexts::tr("、", "list")));
}

}  // namespace kolmaret
