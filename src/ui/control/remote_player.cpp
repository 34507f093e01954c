// SPDX-License-Identifier: MIT
#include "ui/control/remote_player.h"

#include "ui/control/network_match.h"

namespace kolmaret {

RemotePlayer::RemotePlayer(NetworkMatch& match, QObject* parent) : PlayerAgent(parent) {
  connect(&match, &NetworkMatch::peerMoved, this, [this](Move move) {
    if (!asked_) return;
    asked_ = false;
    emit moved(move);
  });
}

}  // namespace kolmaret
