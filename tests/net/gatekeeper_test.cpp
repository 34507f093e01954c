// SPDX-License-Identifier: MIT
// The host's admissions: one guest at a time and the lockout, step by step.
#include "net/gatekeeper.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "net/printing.h"

namespace kolmaret::net {
namespace {

using Admission = Gatekeeper::Admission;

enum class Step { Admit, Fail, Leave };

// expected is checked only for Admit and ignored for Fail and Leave.
struct Visit {
  std::int64_t atMs;
  Step step;
  Admission expected = Admission::Welcome;  // for Admit
};

struct GateCase {
  const char* name;
  std::vector<Visit> visits;
  friend void PrintTo(const GateCase& c, std::ostream* os) { *os << testing::Shown(c.name); }
};

class Gate : public ::testing::TestWithParam<GateCase> {};

// Each case gets a fresh Gatekeeper and replays its visits in order, with times in milliseconds.
TEST_P(Gate, LetsInOneGuestAndLocksOutGuessers) {
  Gatekeeper gate;
  for (const Visit& visit : GetParam().visits) {
    switch (visit.step) {
      case Step::Admit:
        EXPECT_EQ(gate.Admit(visit.atMs), visit.expected) << GetParam().name << " at " << visit.atMs;
        break;
      case Step::Fail: gate.Failed(visit.atMs); break;
      case Step::Leave: gate.Left(); break;
    }
  }
}

// Five welcomed connections failing at the given times.
std::vector<Visit> Failures(std::initializer_list<std::int64_t> times) {
  std::vector<Visit> visits;
  for (const std::int64_t at : times) {
    visits.push_back({at, Step::Admit, Admission::Welcome});
    visits.push_back({at, Step::Fail});
  }
  return visits;
}

// Takes visits by value and returns the longer list, so several Then calls can be nested.
std::vector<Visit> Then(std::vector<Visit> visits, const std::vector<Visit>& more) {
  visits.insert(visits.end(), more.begin(), more.end());
  return visits;
}

// The lockout lasts from the fifth failure. Failures at 0 and 59,999 fall within a minute, so the
// lock runs to 59,999 + 60,000 = 119,999, with that end excluded. Failures at 0 and 60,000 are a
// full minute apart, so they do not count together. After a lock from 4 that lasts until 60,004,
// four new failures do not lock again.
INSTANTIATE_TEST_SUITE_P(
    Gatekeeper, Gate,
    ::testing::Values(
        GateCase{"one guest at a time",
                 {{0, Step::Admit, Admission::Welcome}, {1, Step::Admit, Admission::Busy},
                  {2, Step::Admit, Admission::Busy}, {3, Step::Leave}, {4, Step::Admit, Admission::Welcome}}},
        GateCase{"a failed guest frees the place", Then(Failures({0}), {{1, Step::Admit, Admission::Welcome}})},
        GateCase{"four failures are not enough", Then(Failures({0, 1, 2, 3}), {{4, Step::Admit, Admission::Welcome}})},
        GateCase{"five within a minute lock a minute from the fifth",
                 Then(Failures({0, 10'000, 20'000, 30'000, 59'999}),
                      {{60'000, Step::Admit, Admission::Locked},
                       {119'998, Step::Admit, Admission::Locked},
                       {119'999, Step::Admit, Admission::Welcome}})},
        GateCase{"failures a minute apart do not add up",
                 Then(Failures({0, 15'000, 30'000, 45'000, 60'000}), {{60'001, Step::Admit, Admission::Welcome}})},
        GateCase{"busy refusals are no failures",
                 {{0, Step::Admit, Admission::Welcome}, {1, Step::Admit, Admission::Busy},
                  {2, Step::Admit, Admission::Busy}, {3, Step::Admit, Admission::Busy},
                  {4, Step::Admit, Admission::Busy}, {5, Step::Admit, Admission::Busy}, {6, Step::Leave},
                  {7, Step::Admit, Admission::Welcome}}},
        GateCase{"after the lockout the count starts again",
                 Then(Failures({0, 1, 2, 3, 4}),
                      Then(Failures({60'004, 60'005, 60'006, 60'007}), {{60'008, Step::Admit, Admission::Welcome}}))}));

// Failures come at 0, 1,000, and so on, so the last one falls at 4,000 when the count is five. The
// lock runs from that last failure, and the gate is open again at exactly LockedUntil.
TEST(Gatekeeper, TellsTheWindowUntilWhen) {
  Gatekeeper gate;
  for (int i = 0; i < Gatekeeper::kFailuresBeforeLockout; ++i) {
    ASSERT_EQ(gate.Admit(1'000 * i), Admission::Welcome);
    gate.Failed(1'000 * i);
  }
  EXPECT_TRUE(gate.LockedOut(4'000));
  EXPECT_EQ(gate.LockedUntil(), 4'000 + Gatekeeper::kLockoutMs);
  EXPECT_FALSE(gate.LockedOut(gate.LockedUntil()));
}

}  // namespace
}  // namespace kolmaret::net
