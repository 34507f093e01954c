// SPDX-License-Identifier: MIT
// The peer's moves taken from the match when this side has asked for one.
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
