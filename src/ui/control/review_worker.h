// SPDX-License-Identifier: MIT
// The review of a game on a thread of its own, following the game as it changes.
#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/review.h"

class QSocketNotifier;

namespace kolmaret {

class GameModel;

// Reviews the model's game on a thread of its own, so the window stays
// responsive, and hands each analysed position back on the thread that
// asked. The review follows the game: a move or an undo that changes the
// moves keeps the analyses of the positions before the change, and a review
// under way carries on from there. Once Stop returns, the thread has ended
// and nothing it found after that arrives.
class ReviewWorker : public QObject {
  Q_OBJECT

 public:
  explicit ReviewWorker(const GameModel& model, QObject* parent = nullptr);
  ~ReviewWorker() override;

  // Reviews every move of the game, those that can be redone too, keeping
  // what an earlier review of the same moves found.
  void Start(const engine::ReviewOptions& options);
  void Stop();
  bool Running() const { return thread_.joinable(); }
  // The review of the game so far, if one was ever started or taken up.
  const std::optional<engine::Review>& Result() const { return review_; }
  // A review kept with the game, as a file brought it; it follows the game.
  void Take(std::optional<engine::Review> review);

 signals:
  void progressed();  // Result() or Running() changed

 private:
  struct Found {
    unsigned request = 0;
    std::optional<engine::Review> review;  // the latest progress, if not yet collected
    bool finished = false;
  };
  void Launch();
  void Collect();
  void Follow();
  void Join();

  const GameModel& model_;
  engine::ReviewOptions options_;
  std::optional<engine::Review> review_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  // The thread leaves what it found here and wakes this thread through an
  // eventfd, as SearchWorker does, so that ThreadSanitizer sees the handover.
  std::mutex mutex_;
  Found found_;  // guarded by mutex_
  int wake_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  unsigned request_ = 0;
};

}  // namespace kolmaret
