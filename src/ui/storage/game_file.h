// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

#include "game/game.h"
#include "game/players.h"
#include "state/board.h"
#include "state/one_based.h"
#include "ui/storage/file_error.h"

namespace kolmaret {

// The game file format this program writes; it reads this one and older.
inline constexpr int kGameFileVersion = 1;

struct SavedGame {
  Game game;
  Players players;
};

// Exactly one of the two is set.
struct GameFileRead {
  std::optional<SavedGame> saved;
  std::optional<FileError> error;
};

// The game file for a game: its settings, colours and players, every move
// of its history including those that can be redone, and how many of them
// are played. Readable JSON, ASCII only.
QByteArray SaveGameText(const Game& game, const Players& players);

// Reads a game file's bytes. The game is replayed move by move through the
// rules; a file with any fault gives an error and no game.
GameFileRead ReadGameText(QByteArrayView text);

// The same from a file, refused before reading when it is too large.
GameFileRead ReadGameFile(const QString& path);

// Writes the game file whole, through a temporary file, or not at all.
std::optional<FileError> WriteGameFile(const QString& path, const Game& game, const Players& players);

}  // namespace kolmaret
