// SPDX-License-Identifier: MIT
#include "ui/control/computer_player.h"

#include <QMetaObject>

#include "engine/background_search.h"
#include "engine/movegen.h"

namespace kolmaret {

ComputerPlayer::ComputerPlayer(QObject* parent) : QObject(parent) {}

ComputerPlayer::~ComputerPlayer() { Stop(); }

void ComputerPlayer::Think(const Game& game, const engine::Limits& limits) {
  Stop();
  const engine::Replay replay =
      engine::ReplayMoves(game.Settings().StartLayout, game.Settings().RotationRule, game.PlayedMoves());
  if (!replay.position || replay.position->GameOver()) return;
  if (!search_) search_ = std::make_unique<engine::BackgroundSearch>();
  const unsigned request = ++request_;
  thinking_ = true;
  // The worker never outlives this object (Stop joins it), and a queued call
  // to an object that is gone is dropped by Qt.
  search_->Start({*replay.position, replay.history}, limits, [this, request](const engine::SearchResult& result) {
    const Suggestion suggestion{engine::ToCoreMove(result.best), result.score};
    QMetaObject::invokeMethod(this, [this, request, suggestion] { Deliver(request, suggestion); }, Qt::QueuedConnection);
  });
}

void ComputerPlayer::Stop() {
  ++request_;
  thinking_ = false;
  if (search_) search_->Stop();
}

bool ComputerPlayer::Searching() const { return search_ && search_->Running(); }

void ComputerPlayer::Deliver(unsigned request, const Suggestion& suggestion) {
  if (request != request_) return;
  if (search_) search_->Stop();  // the thread has finished; let it go
  thinking_ = false;
  emit found(suggestion);
}

}  // namespace kolmaret
