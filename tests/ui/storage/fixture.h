// SPDX-License-Identifier: MIT
// What the storage tests share: every setting, random games, and readable error messages.
#pragma once

#include <QString>
#include <QTest>
#include <optional>
#include <random>
#include <vector>

#include "game/game.h"
#include "rules/play.h"
#include "state/game_setup.h"
#include "ui/storage/file_error.h"

Q_DECLARE_METATYPE(kolmaret::GameSetup)

namespace kolmaret::testing {

// The four combinations of layout and rotation rule, each with another
// colour pair so that the colours travel too.
inline std::vector<GameSetup> EverySetting() {
  std::vector<GameSetup> all;
  int pair = 1;
  for (Layout layout : {Layout::FigA, Layout::FigB}) {
    for (Rotation rotation : {Rotation::Allowed, Rotation::NotAllowed}) {
      GameSetup settings;
      settings.StartLayout = layout;
      settings.RotationRule = rotation;
      settings.PlayerColour(1) = 2 * pair + 1;
      settings.PlayerColour(2) = 2 * pair;
      ++pair;
      all.push_back(settings);
    }
  }
  return all;
}

// One row for each of EverySetting(), in a column "settings".
inline void AddSettingRows() {
  QTest::addColumn<GameSetup>("settings");
  for (const GameSetup& settings : EverySetting()) {
    QTest::addRow("fig.%s, rotation %s", settings.StartLayout == Layout::FigA ? "A" : "B",
                  settings.RotationRule == Rotation::Allowed ? "allowed" : "not allowed")
        << settings;
  }
}

// A game of random legal moves from the start, played until it is won or
// `longest` moves long.
inline Game RandomGame(const GameSetup& settings, std::mt19937& random, std::size_t longest) {
  Game game;
  game.Start(settings);
  while (game.State().Winner == 0 && game.Played() < longest) {
    const std::vector<Move> legal = LegalMoves(game.State(), settings);
    game.Play(legal[random() % legal.size()]);
  }
  return game;
}

// The message of an error that may not be there, for QVERIFY2, which reads
// its message even when the check passes.
inline QByteArray MessageOf(const std::optional<FileError>& error) {
  return error ? error->message.toUtf8() : QByteArray();
}

}  // namespace kolmaret::testing
