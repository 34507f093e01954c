// SPDX-License-Identifier: MIT
// The shared game: each change that a view would show announced once.
#include "ui/control/game_model.h"

#include <utility>

#include "state/game_state.h"

namespace kolmaret {

bool GameModel::ReplacingLosesAGame() const { return InProgress(State()) && !game_.Moves().empty(); }

void GameModel::Start() {
  game_.Start(settings_);
  emit changed();
}

Outcome GameModel::Play(Move move) {
  const Outcome outcome = game_.Play(move);
  if (outcome == Outcome::Played || outcome == Outcome::Won) emit changed();
  return outcome;
}

bool GameModel::GoTo(std::size_t played) {
  if (!game_.GoTo(played)) return false;
  emit changed();
  return true;
}

void GameModel::Load(Game game, const Players& players) {
  game_ = std::move(game);
  settings_ = game_.Settings();
  players_ = players;
  emit changed();
}

}  // namespace kolmaret
