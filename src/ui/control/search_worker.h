// SPDX-License-Identifier: MIT
// One search at a time off the window's thread; only the latest request is answered.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "ui/control/move_search.h"

class QSocketNotifier;

namespace kolmaret {

// Runs one search at a time, so the window stays responsive, and hands the
// answer back on the thread that asked. Only the latest request is ever
// answered: Stop, or a new request, makes any earlier one as if it never
// was. The computer's players and the hint share one worker, and with it the
// engine's table; the controller asks for one search at a time.
class SearchWorker : public QObject {
  Q_OBJECT

 public:
  using Answer = std::function<void(const Suggestion&)>;

  explicit SearchWorker(std::unique_ptr<MoveSearch> search, QObject* parent = nullptr);
  ~SearchWorker() override;

  // Starts a search of `game`'s position with `limits`; `answer` is called
  // later on this object's thread, unless Stop comes first.
  void Think(const Game& game, const engine::Limits& limits, Answer answer);
  // Once it returns, the search's thread has ended and no answer will come.
  void Stop();
  bool Thinking() const { return static_cast<bool>(answer_); }
  // The search's thread is still at work, whether or not its answer is
  // still wanted.
  bool Searching() const { return search_->Running(); }

 private:
  struct Found {
    unsigned request;
    Suggestion suggestion;
  };
  void Collect();

  std::unique_ptr<MoveSearch> search_;
  // The search's thread leaves what it found here and wakes this thread
  // through an eventfd: a lock and a file that ThreadSanitizer follows,
  // where Qt's own event queue is hidden from it.
  std::mutex mutex_;
  std::optional<Found> found_;  // guarded by mutex_
  int wake_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  unsigned request_ = 0;
  Answer answer_;
};

}  // namespace kolmaret
