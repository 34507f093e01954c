// SPDX-License-Identifier: MIT
#include "ui/control/search_worker.h"

#include <QSocketNotifier>
#include <cstdint>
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
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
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
  std::uint64_t count = 0;
  [[maybe_unused]] const ssize_t read = ::read(wake_, &count, sizeof count);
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
