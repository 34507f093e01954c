// SPDX-License-Identifier: MIT
// The host's admissions: one guest at a time, failures counted over a minute, the lockout.
#include "net/gatekeeper.h"

namespace kolmaret::net {

Gatekeeper::Admission Gatekeeper::Admit(std::int64_t nowMs) {
  if (LockedOut(nowMs)) return Admission::Locked;
  if (occupied_) return Admission::Busy;
  occupied_ = true;
  return Admission::Welcome;
}

void Gatekeeper::Failed(std::int64_t nowMs) {
  occupied_ = false;
  while (!failures_.empty() && nowMs - failures_.front() >= kWindowMs) failures_.pop_front();
  failures_.push_back(nowMs);
  if (failures_.size() >= static_cast<std::size_t>(kFailuresBeforeLockout)) {
    lockedUntil_ = nowMs + kLockoutMs;
    // Once the minute is served the count starts again from nothing.
    failures_.clear();
  }
}

void Gatekeeper::Left() { occupied_ = false; }

bool Gatekeeper::LockedOut(std::int64_t nowMs) const { return nowMs < lockedUntil_; }

}  // namespace kolmaret::net
