// SPDX-License-Identifier: MIT
// A file's moves replayed on a game, the first refused one named with its line.
#pragma once

#include <QStringView>
#include <optional>
#include <span>

#include "game/game.h"
#include "rules/move.h"
#include "ui/storage/file_error.h"

namespace kolmaret {

// Plays `moves` on `game` from where it stands; every one must be accepted.
// The first that is not gives the error: move n stands on line
// `lineOfFirstMove` + n - 1, or on no line when that is 0.
std::optional<FileError> ReplayFileMoves(Game& game, std::span<const Move> moves, const char* fileWord, int lineOfFirstMove);

}  // namespace kolmaret
