// SPDX-License-Identifier: MIT
// The computer's turn: its level's limits handed to the search worker.
#include "ui/control/computer_player.h"

#include "ui/control/search_worker.h"

namespace kolmaret {

ComputerPlayer::ComputerPlayer(SearchWorker& worker, int level, int threads, QObject* parent)
    : PlayerAgent(parent), worker_(worker), level_(level), threads_(threads) {}

ComputerPlayer::~ComputerPlayer() { Cancel(); }

void ComputerPlayer::Ask(const Game& game) {
  // Set before the search starts and cleared before `moved`, so Cancel stops the worker only while
  // this player's own question is pending.
  asked_ = true;
  engine::Limits limits = engine::LevelLimits(level_);
  // Only the strongest level gets the configured threads; lower levels keep their own limits.
  if (level_ >= engine::kStrongestLevel) limits.threads = threads_;
  worker_.Think(game, limits, [this](const Suggestion& suggestion) {
    asked_ = false;
    emit moved(suggestion.move);
  });
}

void ComputerPlayer::Cancel() {
  // Without a pending question the worker is left alone, since the hint shares it.
  if (!asked_) return;
  asked_ = false;
  worker_.Stop();
}

}  // namespace kolmaret
