// SPDX-License-Identifier: MIT
// The review's thread, woken back onto the window's thread through an eventfd.
#include "ui/control/review_worker.h"

#include <QSocketNotifier>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "ui/control/game_model.h"

namespace kolmaret {

ReviewWorker::ReviewWorker(const GameModel& model, QObject* parent)
    : QObject(parent), model_(model), wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  notifier_ = std::make_unique<QSocketNotifier>(wake_, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &ReviewWorker::Collect);
  connect(&model_, &GameModel::changed, this, &ReviewWorker::Follow);
}

ReviewWorker::~ReviewWorker() {
  Join();
  notifier_.reset();
  if (wake_ >= 0) ::close(wake_);
}

void ReviewWorker::Start(const engine::ReviewOptions& options) {
  Join();
  options_ = options;
  const Game& game = model_.History();
  if (!review_) review_.emplace();
  engine::FollowGame(*review_, game.Settings().StartLayout, game.Settings().RotationRule, game.Moves());
  Launch();
  emit progressed();
}

void ReviewWorker::Stop() {
  const bool was = Running();
  Join();
  if (was) emit progressed();
}

void ReviewWorker::Take(std::optional<engine::Review> review) {
  Join();
  review_ = std::move(review);
  if (review_) {
    const Game& game = model_.History();
    engine::FollowGame(*review_, game.Settings().StartLayout, game.Settings().RotationRule, game.Moves());
  }
  emit progressed();
}

// The thread works on its own copy; each step is handed over whole, so this
// side never reads what the thread is writing.
void ReviewWorker::Launch() {
  stop_ = false;
  const unsigned request = ++request_;
  thread_ = std::thread([this, request, work = *review_, options = options_]() mutable {
    const auto hand = [this, request](const engine::Review& review, bool finished) {
      {
        const std::lock_guard lock(mutex_);
        found_.request = request;
        found_.review = review;
        found_.finished = found_.finished || finished;
      }
      [[maybe_unused]] const int written = eventfd_write(wake_, 1);
    };
    engine::RunReview(work, options, stop_, [&hand](std::size_t, const engine::Review& review) { hand(review, false); });
    hand(work, true);
  });
}

// Ends the thread and forgets anything it left that was not collected.
void ReviewWorker::Join() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  ++request_;
  const std::lock_guard lock(mutex_);
  found_ = Found{};
}

void ReviewWorker::Collect() {
  eventfd_t count = 0;
  [[maybe_unused]] const int read = eventfd_read(wake_, &count);
  Found found;
  {
    const std::lock_guard lock(mutex_);
    std::swap(found, found_);
  }
  if (found.request != request_ || !found.review) return;
  review_ = std::move(found.review);
  if (found.finished) {
    // The thread has handed over its last; let it go.
    thread_.join();
  }
  emit progressed();
}

// A change of the moves keeps the positions before it; a review under way
// goes on from there.
void ReviewWorker::Follow() {
  if (!review_) return;
  const Game& game = model_.History();
  const auto moves = game.Moves();
  const bool same = review_->layout == game.Settings().StartLayout && review_->rotation == game.Settings().RotationRule &&
                    std::equal(review_->moves.begin(), review_->moves.end(), moves.begin(), moves.end());
  if (same) return;
  const bool running = Running();
  Join();
  engine::FollowGame(*review_, game.Settings().StartLayout, game.Settings().RotationRule, moves);
  if (running) Launch();
  emit progressed();
}

}  // namespace kolmaret
