// SPDX-License-Identifier: MIT
// The board a network match plays on: the controller's game as the match sees it.
#include "ui/control/network_board.h"

#include <utility>

#include "ui/control/game_model.h"

namespace kolmaret {

NetworkBoard::NetworkBoard(const GameModel& model, TakeGameFunction take, QObject* parent)
    : QObject(parent), model_(model), take_(std::move(take)) {}

const Game& NetworkBoard::BoardGame() const { return model_.History(); }

const GameSetup& NetworkBoard::NextGameSetup() const { return model_.Settings(); }

bool NetworkBoard::BoardGameUnderWay() const { return model_.ReplacingLosesAGame(); }

void NetworkBoard::SetMatch(NetworkMatch* match) {
  match_ = match;
  seat_ = 0;
  if (match) connect(match, &QObject::destroyed, this, &NetworkBoard::matchGone);
}

bool NetworkBoard::Reseat() {
  if (!match_ || seat_ == match_->LocalSeat()) return false;
  seat_ = match_->LocalSeat();
  return true;
}

}  // namespace kolmaret
