// SPDX-License-Identifier: MIT
// The search's answer carried back to the window's thread through an eventfd.
#include "ui/control/search_worker.h"

#include <QSocketNotifier>
#include <sys/eventfd.h>
#include <unistd.h>

namespace kolmaret {

SearchWorker::SearchWorker(std::unique_ptr<MoveSearch> search, QObject* parent)
    : QObject(parent), search_(std::move(search)), wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  notifier_ = std::make_unique<QSocketNotifier>(wake_, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &SearchWorker::Collect);
}

SearchWorker::~SearchWorker() {
  Stop();
  notifier_.reset();
  if (wake_ >= 0) ::close(wake_);
}

void SearchWorker::Think(const Game& game, const engine::Limits& limits, Answer answer) {
  Stop();
  const unsigned request = ++request_;
  answer_ = std::move(answer);
  search_->Start(game, limits, [this, request](const Suggestion& suggestion) {
    {
      const std::lock_guard lock(mutex_);
      found_ = Found{request, suggestion};
    }
    [[maybe_unused]] const int written = eventfd_write(wake_, 1);
  });
}

void SearchWorker::Stop() {
  ++request_;
  answer_ = nullptr;
  search_->Stop();
  const std::lock_guard lock(mutex_);
  found_.reset();
}

void SearchWorker::Collect() {
  // eventfd's own call, not read(): a bare read() of a fixed size is one the
  // fortified C library has nothing to check, and Debian's hardening check
  // would take the program for one built without it.
  eventfd_t count = 0;
  [[maybe_unused]] const int read = eventfd_read(wake_, &count);
  std::optional<Found> found;
  {
    const std::lock_guard lock(mutex_);
    found.swap(found_);
  }
  if (!found || found->request != request_ || !answer_) return;
  search_->Stop();  // the thread has finished; let it go
  const Answer answer = std::move(answer_);
  answer_ = nullptr;
  ++request_;
  answer(found->suggestion);
}

}  // namespace kolmaret
