// SPDX-License-Identifier: MIT
#include "ui/control/computer_player.h"

#include "ui/control/search_worker.h"

namespace kolmaret {

ComputerPlayer::ComputerPlayer(SearchWorker& worker, int level, QObject* parent)
    : PlayerAgent(parent), worker_(worker), level_(level) {}

ComputerPlayer::~ComputerPlayer() { Cancel(); }

void ComputerPlayer::Ask(const Game& game) {
  asked_ = true;
  worker_.Think(game, engine::LevelLimits(level_), [this](const Suggestion& suggestion) {
    asked_ = false;
    emit moved(suggestion.move);
  });
}

void ComputerPlayer::Cancel() {
  if (!asked_) return;
  asked_ = false;
  worker_.Stop();
}

}  // namespace kolmaret
