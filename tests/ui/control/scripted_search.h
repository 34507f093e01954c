// SPDX-License-Identifier: MIT
// A search the test drives: it answers when told to, and says when its thread has ended.
#pragma once

#include <QtTest>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "support/time_scale.h"
#include "ui/control/move_search.h"

namespace kolmaret::testing {

// What the scripted search's threads have done, shared with the test.
struct SearchProbe {
  std::mutex mutex;
  std::condition_variable changed;
  int started = 0;
  int ended = 0;  // thread functions that have returned
  std::vector<engine::Limits> limits;
  std::optional<Move> answer;  // what the running search answers with, once set
  bool stop = false;

  int Started() {
    const std::lock_guard lock(mutex);
    return started;
  }
  int Ended() {
    const std::lock_guard lock(mutex);
    return ended;
  }
  engine::Limits LastLimits() {
    const std::lock_guard lock(mutex);
    return limits.back();
  }
  void Answer(Move move) {
    const std::lock_guard lock(mutex);
    answer = move;
    changed.notify_all();
  }
  // Answers, and waits without running the event loop until the answer has
  // been handed over, if the search still runs, and its thread has ended:
  // whatever it answered is on its way.
  void AnswerAndWaitForTheThread(Move move) {
    std::unique_lock lock(mutex);
    answer = move;
    changed.notify_all();
    QVERIFY(changed.wait_for(lock, Scaled(std::chrono::seconds(10)), [this] { return ended == started; }));
  }
};

// A search whose thread waits until the test answers or the search is
// stopped, and reports when its thread function has returned.
class ScriptedSearch final : public MoveSearch {
 public:
  explicit ScriptedSearch(std::shared_ptr<SearchProbe> probe) : probe_(std::move(probe)) {}
  ~ScriptedSearch() override { Stop(); }

  void Start(const Game&, const engine::Limits& limits, Done done) override {
    Stop();
    {
      const std::lock_guard lock(probe_->mutex);
      ++probe_->started;
      probe_->limits.push_back(limits);
      probe_->stop = false;
      probe_->answer.reset();
    }
    worker_ = std::thread([probe = probe_, done = std::move(done)] {
      std::unique_lock lock(probe->mutex);
      probe->changed.wait(lock, [&] { return probe->stop || probe->answer.has_value(); });
      if (!probe->stop) {
        const Move move = *probe->answer;
        lock.unlock();
        done({move, {}});
        lock.lock();
      }
      ++probe->ended;
      probe->changed.notify_all();
    });
  }

  void Stop() override {
    {
      const std::lock_guard lock(probe_->mutex);
      probe_->stop = true;
      probe_->changed.notify_all();
    }
    if (worker_.joinable()) worker_.join();
  }

  bool Running() const override {
    const std::lock_guard lock(probe_->mutex);
    return probe_->started != probe_->ended;
  }

 private:
  std::shared_ptr<SearchProbe> probe_;
  std::thread worker_;
};

}  // namespace kolmaret::testing
