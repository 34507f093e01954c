// SPDX-License-Identifier: MIT
// A file's moves replayed one by one until one is refused.
#include "ui/storage/replay.h"

namespace kolmaret {

std::optional<FileError> ReplayFileMoves(Game& game, std::span<const Move> moves, const char* fileWord, int lineOfFirstMove) {
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const bool afterTheWin = game.State().Winner != 0;
    const Outcome outcome = game.Play(moves[i]);
    if (outcome == Outcome::Played || outcome == Outcome::Won) continue;
    const int number = static_cast<int>(i) + 1;
    const int line = lineOfFirstMove > 0 ? lineOfFirstMove + number - 1 : 0;
    return IllegalMoveError(fileWord, number, line, QString::fromStdString(moves[i].Notation()), afterTheWin);
  }
  return std::nullopt;
}

}  // namespace kolmaret
