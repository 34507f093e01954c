// SPDX-License-Identifier: MIT
// Keeps the game under way between runs, and offers the one an earlier run left.
#include "ui/control/game_keeper.h"

#include <QCoreApplication>
#include <QEvent>
#include <utility>

#include "ui/control/game_model.h"
#include "ui/control/review_worker.h"
#include "ui/platform/platform.h"

namespace kolmaret {

namespace {

// Posted at low priority, as Qt posts a repaint, so it is handled after the
// repaint a move asked for: keeping the game never delays the board.
const QEvent::Type kKeepEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

GameKeeper::GameKeeper(GameStore& store, const GameModel& model, const ReviewWorker& review, QObject* parent)
    : QObject(parent), store_(store), model_(model), review_(review) {
  // A review that has finished or stopped is kept with the game. While an
  // earlier run's game is still on offer, this run's has not taken its
  // place, and a review alone does not make it.
  connect(&review_, &ReviewWorker::progressed, this, [this] {
    if (!review_.Running() && !offered_) Schedule();
  });
}

void GameKeeper::Load() {
  const KeptGame kept = store_.Load();
  QString error = kept.error;
  if (kept.bytes) {
    GameFileRead read = ReadGameText(*kept.bytes);
    if (read.saved) {
      if (InProgress(read.saved->game.State())) offered_ = std::move(read.saved);
      emit offerChanged();
      return;
    }
    error = read.error->message;
  } else if (error.isEmpty()) {
    return;
  }
  const QString aside = store_.SetAside();
  emit unreadable(error, kept.path, aside);
}

std::optional<SavedGame> GameKeeper::Take() { return std::exchange(offered_, std::nullopt); }

void GameKeeper::Schedule() {
  if (pending_) return;
  pending_ = true;
  QCoreApplication::postEvent(this, new QEvent(kKeepEvent), Qt::LowEventPriority);
}

void GameKeeper::Flush() {
  if (pending_) Keep();
}

void GameKeeper::customEvent(QEvent* event) {
  if (event->type() == kKeepEvent) {
    Flush();
    return;
  }
  QObject::customEvent(event);
}

// This run's game takes the place of any game an earlier run left. A won
// game is over and nothing is left to take up.
void GameKeeper::Keep() {
  pending_ = false;
  const GameState& state = model_.State();
  if (!state.GameOn) return;
  offered_.reset();
  emit offerChanged();
  if (state.Winner != 0) {
    store_.Forget();
    return;
  }
  const auto& review = review_.Result();
  const QString failure =
      store_.Keep(SaveGameText(model_.History(), model_.GetPlayers(), review ? &*review : nullptr));
  if (failure.isEmpty() || failureReported_) return;
  failureReported_ = true;
  emit keepFailed(failure);
}

}  // namespace kolmaret
