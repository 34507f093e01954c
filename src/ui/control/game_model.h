// SPDX-License-Identifier: MIT
// The game and the next game's settings, shared by the windows, saying when they change.
#pragma once

#include <QObject>

#include "game/game.h"
#include "game/players.h"

namespace kolmaret {

// The game as the windows share it: it owns the game with its history and the
// settings the next game will start with, and says "changed" after anything
// that changes what a view shows. Views ask it for the state; nothing here
// beeps, draws or plays a sound.
class GameModel : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  const Game& History() const { return game_; }
  const GameState& State() const { return game_.State(); }
  // Replacing the game would throw away moves of a game still under way.
  bool ReplacingLosesAGame() const;

  // The settings for the next start; the game under way keeps its own.
  const GameSetup& Settings() const { return settings_; }
  void SetSettings(const GameSetup& settings) { settings_ = settings; }

  // Who moves for each side, in this game and the next.
  const Players& GetPlayers() const { return players_; }
  void SetPlayers(const Players& players) { players_ = players; }

  void Start();
  Outcome Play(Move move);
  bool GoTo(std::size_t played);
  // Takes up a game read from a file or kept from an earlier run, with who
  // played it; the next game starts with its settings.
  void Load(Game game, const Players& players);

 signals:
  void changed();

 private:
  Game game_;
  GameSetup settings_;
  Players players_;
};

}  // namespace kolmaret
