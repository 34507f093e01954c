// SPDX-License-Identifier: MIT
// A saved game with its players and review: the file's versions, writing and reading it.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

#include "engine/review.h"
#include "game/game.h"
#include "game/players.h"
#include "state/board.h"
#include "state/one_based.h"
#include "ui/storage/file_error.h"

namespace kolmaret {

// The newest game file format, which this program reads with every older
// one. A game is written in version 2 only when a review goes with it; one
// without is written in version 1 as before, so any earlier program reads it.
inline constexpr int kGameFileVersion = 2;
inline constexpr int kReviewlessGameFileVersion = 1;

struct SavedGame {
  Game game;
  Players players;
  std::optional<engine::Review> review;  // of this game's moves, from the first position
};

// Exactly one of the two is set.
struct GameFileRead {
  std::optional<SavedGame> saved;
  std::optional<FileError> error;
};

// The game file for a game: its settings, colours and players, every move
// of its history including those that can be redone, and how many of them
// are played, and the review of its positions if one is given and has any.
// Readable JSON, ASCII only.
QByteArray SaveGameText(const Game& game, const Players& players, const engine::Review* review = nullptr);

// Reads a game file's bytes. The game is replayed move by move through the
// rules; a file with any fault gives an error and no game.
GameFileRead ReadGameText(QByteArrayView text);

// The same from a file, refused before reading when it is too large.
GameFileRead ReadGameFile(const QString& path);

// Writes the game file whole, through a temporary file, or not at all.
std::optional<FileError> WriteGameFile(const QString& path, const Game& game, const Players& players,
                                       const engine::Review* review = nullptr);

}  // namespace kolmaret
