// SPDX-License-Identifier: MIT
// time_scale.h: how much longer than a plain build a test may take here.
#pragma once

#include <chrono>
#include <cstdlib>
#include <string>

namespace kolmaret {

// A test that bounds a wait by the machine's speed stretches the bound by
// this factor: KOLMARET_TIME_SCALE from the environment, which the sanitizer
// builds raise for every test (tests/CMakeLists.txt), or 1 when it is unset
// or not a number of at least 1.
inline double TimeScale() {
  const char* text = std::getenv("KOLMARET_TIME_SCALE");
  if (text == nullptr) return 1.0;
  try {
    std::size_t used = 0;
    const double scale = std::stod(text, &used);
    return used == std::string(text).size() && scale >= 1.0 && scale <= 1000.0 ? scale : 1.0;
  } catch (...) {
    return 1.0;
  }
}

// `bound` stretched by TimeScale(), in the same unit.
template <class Rep, class Period>
std::chrono::duration<Rep, Period> Scaled(std::chrono::duration<Rep, Period> bound) {
  return std::chrono::duration<Rep, Period>(static_cast<Rep>(static_cast<double>(bound.count()) * TimeScale()));
}

}  // namespace kolmaret
