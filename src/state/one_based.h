// SPDX-License-Identifier: MIT
// Tables counted from 1, as the game counts tiers, players and cells.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace kolmaret {

// A fixed table addressed from 1, the way the game counts tiers and players.
template <typename T, int N>
class OneBased {
 public:
  constexpr T& operator()(int i) { return items_[Slot(i)]; }
  constexpr const T& operator()(int i) const { return items_[Slot(i)]; }

  friend constexpr bool operator==(const OneBased&, const OneBased&) = default;

 private:
  static constexpr std::size_t Slot(int i) {
    assert(i >= 1 && i <= N);
    return static_cast<std::size_t>(i - 1);
  }

  std::array<T, N> items_{};
};

// A square of Side × Side values addressed by 1-based column x and row y.
template <typename T, int Side>
class OneBasedGrid {
 public:
  constexpr T& operator()(int x, int y) { return items_[Slot(x, y)]; }
  constexpr const T& operator()(int x, int y) const { return items_[Slot(x, y)]; }

  friend constexpr bool operator==(const OneBasedGrid&, const OneBasedGrid&) = default;

 private:
  static constexpr std::size_t Slot(int x, int y) {
    assert(x >= 1 && x <= Side && y >= 1 && y <= Side);
    return static_cast<std::size_t>((y - 1) * Side + (x - 1));
  }

  std::array<T, Side * Side> items_{};
};

}  // namespace kolmaret
