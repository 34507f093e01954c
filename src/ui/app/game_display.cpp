// SPDX-License-Identifier: MIT
// The game drawn on the board and the panel from its state.
#include "ui/app/game_display.h"

#include <optional>
#include <utility>

#include "engine/position.h"
#include "rules/winning_lines.h"
#include "ui/board/board_view.h"
#include "ui/control/game_controller.h"
#include "ui/control/review_worker.h"
#include "ui/dialogs/move_list_window.h"
#include "ui/language/cell_names.h"
#include "ui/language/language.h"
#include "ui/panel/side_panel.h"
#include "ui/widgets/announcer.h"

namespace kolmaret {

// The controller is held by reference and the three widgets by pointer; `symbols` only seeds
// `symbols_`, which ShowSymbols changes later.
GameDisplay::GameDisplay(GameController& controller, BoardView* board, SidePanel* panel, Announcer* announcer,
                         bool symbols, QObject* parent)
    : QObject(parent), controller_(controller), board_(board), panel_(panel), announcer_(announcer), symbols_(symbols) {}

void GameDisplay::Show() {
  const GameState& state = controller_.State();
  // A review's better move is cleared on every full redraw; a hint's mark is not touched here.
  ClearBetterMove();
  DrawBoard();
  // With no game on, only the board is redrawn: the panel's turn buttons, move number, turn and
  // winner keep what they last showed.
  if (!state.GameOn) return;
  panel_->SetTurnButtonsVisible(controller_.Model().History().Settings().RotationRule == Rotation::Allowed);
  panel_->ShowMoveNumber(state.MoveCount);
  ShowTurn();
  ShowWinner();
}

void GameDisplay::ShowSymbols(bool shown) {
  symbols_ = shown;
  DrawBoard();
  ShowTurn();
}

// The board as the model's state has it, with the last move and any line of
// five marked. A move just played is animated from the board shown before it.
void GameDisplay::DrawBoard() {
  const GameState& state = controller_.State();
  const GameSetup& setup = controller_.Model().History().Settings();
  BoardMarks marks;
  const auto played = controller_.Model().History().PlayedMoves();
  // The last move is marked only during a game and after at least one move; a fresh start marks
  // none.
  if (state.GameOn && !played.empty()) marks.lastMove = played.back();
  // A Winner of 0 means nobody has won, so no lines or winner are marked.
  if (state.Winner != 0) {
    marks.lines = WinningLines(state, setup);
    marks.winner = state.Winner;
  }
  // With symbols on, the view gets the colours of players 1 and 2; nullopt draws the discs without
  // symbols.
  board_->SetSymbols(symbols_ ? std::optional(BoardView::SymbolColours{setup.PlayerColour(1), setup.PlayerColour(2)})
                              : std::nullopt);
  board_->Show(state, std::move(marks), controller_.Playing());
}

void GameDisplay::ShowTurn() {
  const GameState& state = controller_.State();
  const int colour = controller_.Model().History().Settings().PlayerColour(state.CurrentPlayer);
  // Passing 0 as the player shows the turn by colour alone, with no symbol.
  panel_->ShowTurn(colour, symbols_ ? state.CurrentPlayer : 0);
}

void GameDisplay::ShowWinner() {
  const GameState& state = controller_.State();
  // An empty string clears the winner line rather than leaving an old winner shown.
  if (state.Winner == 0) {
    panel_->ShowWinner(QString());
    return;
  }
  panel_->ShowWinner(WinnerText(controller_.Model().History().Settings().PlayerColour(state.Winner)));
}

// A placement is marked on its cell, a shift or a turn on the panel's button.
void GameDisplay::MarkHintMove(Move move) {
  switch (move.Kind()) {
    case Action::Placement:
      board_->SetHint(TierCell{move.Tier(), move.X(), move.Y()});
      break;
    case Action::Shift:
    case Action::Rotation:
      panel_->MarkHint(move);
      break;
    // A move of no kind marks nothing.
    case Action::None:
      break;
  }
}

void GameDisplay::ShowHint() {
  // The previous hint is cleared first, so it disappears even when the controller now has no hint.
  ClearHint();
  if (!controller_.Hint()) return;
  const Move move = controller_.Hint()->move;
  MarkHintMove(move);
  // The flag lets ClearHint and Retranslate know that a hint's mark and line are on screen.
  hintShown_ = true;
  ShowHintText();
  announcer_->Say(tr("ヒント: %1").arg(MoveWords(controller_.State(), move)));
}

void GameDisplay::ShowHintText() {
  const engine::Score score = controller_.Hint()->score;
  QString text;
  switch (score.kind) {
    case engine::Score::Kind::Win:
      // A win in 1 gets its own wording; a score value of 3 gives the counted form with 3 filled
      // in.
      text = score.value == 1 ? tr("この手で勝てます。") : tr("%1手で勝てます。").arg(score.value);
      break;
    case engine::Score::Kind::Loss:
      text = tr("負けはもう避けられません。");
      break;
    // An estimate leaves the text empty, which clears the hint line.
    case engine::Score::Kind::Estimate:
      break;
  }
  panel_->ShowHintLine(text);
}

void GameDisplay::ClearHint() {
  // Without a shown hint this returns at once, so it cannot remove a better move's mark.
  if (!hintShown_) return;
  hintShown_ = false;
  Unmark();
}

void GameDisplay::ShowBetterMove(std::size_t move) {
  const auto& review = controller_.Review().Result();
  // Without a review, or with `move` beyond either the positions or the moves, nothing happens.
  if (!review || move >= review->positions.size() || move >= review->moves.size()) return;
  const engine::MoveJudgement judgement = review->positions[move].move;
  if (!ShowsBetterMove(judgement)) return;
  const Move better = engine::ToCoreMove(judgement.better);
  // Show clears a better move's mark, so the mark is set only after GoTo has moved the position;
  // if GoTo did not land on `move`, nothing is marked.
  controller_.GoTo(move);
  if (controller_.Model().History().Played() != move) return;
  ClearHint();
  MarkHintMove(better);
  betterMoveShown_ = true;
  const QString text = BetterMoveText(judgement);
  panel_->ShowHintLine(text);
  announcer_->Say(text);
}

void GameDisplay::ClearBetterMove() {
  if (!betterMoveShown_) return;
  betterMoveShown_ = false;
  Unmark();
}

// The hint and the better move share these three places, so clearing either one clears all of
// them.
void GameDisplay::Unmark() {
  board_->SetHint(std::nullopt);
  panel_->MarkHint(std::nullopt);
  panel_->ShowHintLine(QString());
}

// Words only: the board, the turn and the marks do not depend on the language.
void GameDisplay::Retranslate() {
  if (hintShown_) ShowHintText();
  if (controller_.State().Winner != 0) ShowWinner();
}

}  // namespace kolmaret
