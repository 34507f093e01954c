// SPDX-License-Identifier: MIT
// Who the host lets in: one guest at a time, and the lockout after failed handshakes.
#pragma once

#include <cstdint>
#include <deque>

namespace kolmaret::net {

// Who the host lets in: one guest at a time, and nobody for a minute after
// five failed handshakes within a minute, so guessing the code takes
// centuries. Times are milliseconds of a steady clock.
class Gatekeeper {
 public:
  static constexpr int kFailuresBeforeLockout = 5;
  static constexpr std::int64_t kWindowMs = 60'000;
  static constexpr std::int64_t kLockoutMs = 60'000;

  enum class Admission { Welcome, Busy, Locked };

  // A connection arrives; Welcome means it may try the handshake, and it
  // counts as the guest until Failed or Left.
  Admission Admit(std::int64_t nowMs);
  // The connection that was welcomed failed its handshake.
  void Failed(std::int64_t nowMs);
  // The welcomed connection (authenticated or not) closed without failing.
  void Left();
  bool LockedOut(std::int64_t nowMs) const;
  // When a lockout in force ends, for the window to show.
  std::int64_t LockedUntil() const { return lockedUntil_; }

 private:
  std::deque<std::int64_t> failures_;  // times of failures within the window
  std::int64_t lockedUntil_ = 0;
  bool occupied_ = false;
};

}  // namespace kolmaret::net
