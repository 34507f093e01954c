// SPDX-License-Identifier: MIT
// The game's changes said to a screen reader.
#include "ui/app/game_narrator.h"

#include <vector>

#include "game/game.h"
#include "rules/winning_lines.h"
#include "ui/board/board_view.h"
#include "ui/control/game_controller.h"
#include "ui/language/cell_names.h"
#include "ui/widgets/announcer.h"

namespace kolmaret {

// `board` is not stored; the lambda captures it, so the view must live as long as this connection.
GameNarrator::GameNarrator(GameController& controller, BoardView* board, Announcer* announcer, QObject* parent)
    : QObject(parent), controller_(controller), announcer_(announcer) {
  connect(&controller_, &GameController::moveMade, this, &GameNarrator::SayMove);
  connect(board, &BoardView::stackAsked, this,
          [this, board](BaseCell cell) { announcer_->Say(StackReading(board->ShownState(), cell)); });
}

void GameNarrator::SayMove(Move move, Outcome outcome, const GameState& before) {
  const GameSetup& settings = controller_.Model().History().Settings();
  // A refused move is explained from the position before it, and nothing else is said.
  if (outcome == Outcome::Refused) {
    announcer_->Say(RefusalAnnouncement(before, settings, move));
    return;
  }
  // The mover's colour comes from `before`, since after the move the turn has passed on.
  QString text = MoveAnnouncement(settings.PlayerColour(before.CurrentPlayer), before, move);
  const GameState& after = controller_.State();
  // The win is added only when the outcome is Won, there is a winner and at least one line exists;
  // only the first line is said.
  if (outcome == Outcome::Won && after.Winner != 0) {
    const std::vector<WinningLine> lines = WinningLines(after, settings);
    if (!lines.empty()) {
      text = tr("%1。%2", "move, then the win").arg(text, WinAnnouncement(settings.PlayerColour(after.Winner), lines.front()));
    }
  }
  announcer_->Say(text);
}

// A step back or forward changes the board as a move does, so it is said too.
void GameNarrator::Undo() {
  const Game& game = controller_.Model().History();
  const std::size_t played = game.Played();
  controller_.Undo();
  // Nothing is said when Undo left the count unchanged.
  if (game.Played() >= played) return;
  // After the undo, Played() indexes the undone move: with 5 played, the count drops to 4 and
  // Moves()[4] is said from the position before it.
  announcer_->Say(tr("元に戻した: %1").arg(MoveWords(game.State(), game.Moves()[game.Played()])));
}

void GameNarrator::Redo() {
  const Game& game = controller_.Model().History();
  const std::size_t played = game.Played();
  // The position is copied before Redo, because the move is worded from the position it was played
  // in.
  const GameState before = game.State();
  controller_.Redo();
  if (game.Played() <= played) return;
  announcer_->Say(tr("やり直した: %1").arg(MoveWords(before, game.Moves()[played])));
}

void GameNarrator::GoTo(std::size_t played) {
  const Game& game = controller_.Model().History();
  const std::size_t before = game.Played();
  controller_.GoTo(played);
  // Silent if nothing changed, or if the controller ended somewhere other than `played`.
  if (game.Played() == before || game.Played() != played) return;
  if (played == 0) {
    announcer_->Say(tr("開始局面に移動"));
    return;
  }
  // A copy stepped back one move gives the position before the last move: for `played` 3 it goes
  // to 2 and says Moves()[2] as the third move.
  Game previous = game;
  previous.GoTo(played - 1);
  announcer_->Say(tr("%1手目に移動: %2").arg(played).arg(MoveWords(previous.State(), previous.Moves()[played - 1])));
}

}  // namespace kolmaret
