// SPDX-License-Identifier: MIT
// The board's geometry as fixed tables for the engine's bitboards.
#pragma once

#include <array>
#include <cstdint>

#include "engine/types.h"

namespace kolmaret::engine {

// Tier offsets packed in a byte: for tiers 2 to 5, bit 2(t-2) is the column
// offset and bit 2(t-2)+1 the row offset (0 or 1) on the tier below.
using TierLayout = std::uint8_t;
inline constexpr int kTierLayoutCount = 256;

constexpr int OffsetBit(int tier, bool row) { return 2 * (tier - kFirstMovableTier) + (row ? 1 : 0); }
constexpr int OffsetX(TierLayout layout, int tier) { return (layout >> OffsetBit(tier, false)) & 1; }
constexpr int OffsetY(TierLayout layout, int tier) { return (layout >> OffsetBit(tier, true)) & 1; }

constexpr int TierOriginX(TierLayout layout, int tier) {
  int x = 1;
  for (int t = kFirstMovableTier; t <= tier; ++t) x += OffsetX(layout, t);
  return x;
}
constexpr int TierOriginY(TierLayout layout, int tier) {
  int y = 1;
  for (int t = kFirstMovableTier; t <= tier; ++t) y += OffsetY(layout, t);
  return y;
}

struct RingCellPlace {
  std::uint8_t tier;
  std::uint8_t x;  // in the tier's own coordinates
  std::uint8_t y;
};

constexpr RingCellPlace RingCellAt(int cell) {
  int tier = 1;
  while (cell >= RingStart(tier + 1)) ++tier;
  const int n = TierSide(tier);
  const int i = cell - RingStart(tier);
  const int edge = n - 1;
  int x = 0;
  int y = 0;
  if (i < edge) {
    x = 1 + i, y = 1;
  } else if (i < 2 * edge) {
    x = n, y = 1 + i - edge;
  } else if (i < 3 * edge) {
    x = n - (i - 2 * edge), y = n;
  } else {
    x = 1, y = n - (i - 3 * edge);
  }
  return {static_cast<std::uint8_t>(tier), static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
}

// The ring cell at (x, y) of a tier, or -1 for an interior cell.
constexpr int RingCellOf(int tier, int x, int y) {
  for (int cell = RingStart(tier); cell < RingStart(tier + 1); ++cell) {
    const RingCellPlace place = RingCellAt(cell);
    if (place.x == x && place.y == y) return cell;
  }
  return -1;
}

inline constexpr int kNibbleCount = kRingCellCount / 4;

struct Tables {
  std::array<RingCellPlace, kRingCellCount> place{};
  std::array<std::uint8_t, kRingCellCount> localIndex{};  // surface index were the tier at (1, 1)
  std::array<std::array<std::uint8_t, kTierCount + 1>, kTierLayoutCount> originIndex{};
  std::array<Bitboard, kTierLayoutCount> visible{};  // ring cells in sight
  std::array<std::array<Bitboard, 16>, kNibbleCount> nibbleCells{};  // a nibble's cells, tier at (1, 1)
  std::array<std::uint8_t, kNibbleCount> nibbleTier{};
  std::array<std::array<std::int8_t, kSurfaceCellCount>, kTierLayoutCount> visibleCell{};  // ring cell over a base cell
  std::array<std::array<Bitboard, kSurfaceCellCount>, kTierCount + 1> footprint{};  // by tier and origin index
  std::array<Bitboard, 32> lines{};
  std::array<std::array<Bitboard, 2>, kRingCellCount> pieceKeys{};
  std::array<Bitboard, kTierLayoutCount> layoutKeys{};
  std::array<Bitboard, kTierCount + 1> blockedKeys{};
  Bitboard sideKey = 0;
};

constexpr std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

constexpr Tables MakeTables() {
  Tables t;
  for (int cell = 0; cell < kRingCellCount; ++cell) {
    t.place[cell] = RingCellAt(cell);
    t.localIndex[cell] = static_cast<std::uint8_t>(SurfaceIndex(t.place[cell].x, t.place[cell].y));
  }
  // ringAt[tier][y][x]: the ring cell at (x, y) of a tier, or -1.
  std::array<std::array<std::array<int, kBaseSide + 1>, kBaseSide + 1>, kTierCount + 1> ringAt{};
  for (auto& tier : ringAt) {
    for (auto& row : tier) row.fill(-1);
  }
  for (int cell = 0; cell < kRingCellCount; ++cell) ringAt[t.place[cell].tier][t.place[cell].y][t.place[cell].x] = cell;
  for (int layout = 0; layout < kTierLayoutCount; ++layout) {
    const auto l = static_cast<TierLayout>(layout);
    std::array<int, kTierCount + 1> originX{};
    std::array<int, kTierCount + 1> originY{};
    for (int tier = 1; tier <= kTierCount; ++tier) {
      originX[tier] = TierOriginX(l, tier);
      originY[tier] = TierOriginY(l, tier);
      t.originIndex[layout][tier] = static_cast<std::uint8_t>(SurfaceIndex(originX[tier], originY[tier]));
    }
    for (int column = 1; column <= kBaseSide; ++column) {
      for (int row = 1; row <= kBaseSide; ++row) {
        for (int tier = kTierCount; tier >= 1; --tier) {
          const int x = column - originX[tier] + 1;
          const int y = row - originY[tier] + 1;
          if (x >= 1 && x <= TierSide(tier) && y >= 1 && y <= TierSide(tier)) {
            const int cell = ringAt[tier][y][x];
            if (cell >= 0) t.visible[layout] |= Bitboard{1} << cell;
            t.visibleCell[layout][SurfaceIndex(column, row)] = static_cast<std::int8_t>(cell);
            break;
          }
        }
      }
    }
  }
  for (int tier = 1; tier <= kTierCount; ++tier) {
    for (int ox = 1; ox + TierSide(tier) - 1 <= kBaseSide; ++ox) {
      for (int oy = 1; oy + TierSide(tier) - 1 <= kBaseSide; ++oy) {
        for (int x = 0; x < TierSide(tier); ++x) {
          for (int y = 0; y < TierSide(tier); ++y) {
            t.footprint[tier][SurfaceIndex(ox, oy)] |= Bitboard{1} << SurfaceIndex(ox + x, oy + y);
          }
        }
      }
    }
  }
  for (int nibble = 0; nibble < kNibbleCount; ++nibble) {
    t.nibbleTier[nibble] = t.place[nibble * 4].tier;
    for (int bits = 0; bits < 16; ++bits) {
      for (int k = 0; k < 4; ++k) {
        if (bits & (1 << k)) t.nibbleCells[nibble][bits] |= Bitboard{1} << t.localIndex[nibble * 4 + k];
      }
    }
  }
  int n = 0;
  auto add = [&](int x0, int y0, int dx, int dy) {
    for (int i = 0; i < 5; ++i) t.lines[n] |= Bitboard{1} << SurfaceIndex(x0 + i * dx, y0 + i * dy);
    ++n;
  };
  for (int a = 1; a <= kBaseSide; ++a) {
    for (int b = 1; b <= 2; ++b) {
      add(a, b, 0, 1);
      add(b, a, 1, 0);
    }
  }
  for (int y0 = 1; y0 <= 2; ++y0) {
    for (int x0 = 1; x0 <= 2; ++x0) {
      add(x0, y0, 1, 1);
      add(x0 + 4, y0, -1, 1);
    }
  }
  std::uint64_t seed = 0x6B6F6C6D61726574ULL;
  for (auto& keys : t.pieceKeys) {
    for (auto& key : keys) key = SplitMix(seed);
  }
  for (auto& key : t.layoutKeys) key = SplitMix(seed);
  for (auto& key : t.blockedKeys) key = SplitMix(seed);
  t.blockedKeys[0] = 0;
  t.sideKey = SplitMix(seed);
  return t;
}

inline constexpr Tables kTables = MakeTables();

// The surface bits of one player's pieces (a ring board) under a layout.
// Every nibble is looked up, held or not, and each tier's cells are placed
// with one shift: a fixed run of steps costs less than a loop that branches.
inline Bitboard SurfaceOf(Bitboard ring, TierLayout layout) {
  const Bitboard visible = ring & kTables.visible[layout];
  const auto& origin = kTables.originIndex[layout];
  Bitboard surface = 0;
#pragma GCC unroll 5
  for (int tier = 1; tier <= kTierCount; ++tier) {
    Bitboard cells = 0;
#pragma GCC unroll 5
    for (int nibble = RingStart(tier) / 4; nibble < RingStart(tier + 1) / 4; ++nibble) {
      cells |= kTables.nibbleCells[static_cast<std::size_t>(nibble)][visible >> (4 * nibble) & 15];
    }
    surface |= cells << origin[static_cast<std::size_t>(tier)];
  }
  return surface;
}

// Counts bits without the library call that std::popcount becomes on the
// baseline x86-64 the packages are built for.
constexpr int BitCount(Bitboard x) {
  x = x - ((x >> 1) & 0x5555555555555555ULL);
  x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
}

// Bits of the base cells where a five may start in each direction.
inline constexpr Bitboard kStartColumns12 = 0b000011'000011'000011'000011'000011'000011ULL;
inline constexpr Bitboard kStartColumns56 = 0b110000'110000'110000'110000'110000'110000ULL;
inline constexpr Bitboard kStartRows12 = 0b111111'111111ULL;

// The starts of the runs of five bits `by` apart: pairs, then pairs of
// pairs, then the fifth.
constexpr Bitboard FiveStarts(Bitboard s, int by) {
  const Bitboard two = s & s >> by;
  return two & two >> (2 * by) & s >> (4 * by);
}

constexpr bool HasFive(Bitboard s) {
  // Every five but an upright one crosses all four middle columns: with one
  // of them empty, only a column can hold a five.
  Bitboard columns = s | s >> (3 * kBaseSide);
  columns |= columns >> kBaseSide | columns >> (2 * kBaseSide);
  constexpr Bitboard kMiddleColumns = 0b011110;
  if ((columns & kMiddleColumns) != kMiddleColumns) return (FiveStarts(s, kBaseSide) & kStartRows12) != 0;
  // Likewise every five but a level one crosses all four middle rows.
  Bitboard rows = s | s >> (kBaseSide / 2);
  rows |= rows >> 1 | rows >> 2;
  constexpr Bitboard kMiddleRows =
      Bitboard{1} << kBaseSide | Bitboard{1} << (2 * kBaseSide) | Bitboard{1} << (3 * kBaseSide) | Bitboard{1} << (4 * kBaseSide);
  if ((rows & kMiddleRows) != kMiddleRows) return (FiveStarts(s, 1) & kStartColumns12) != 0;
  return ((FiveStarts(s, 1) & kStartColumns12) | (FiveStarts(s, kBaseSide) & kStartRows12) |
          (FiveStarts(s, kBaseSide + 1) & kStartColumns12 & kStartRows12) |
          (FiveStarts(s, kBaseSide - 1) & kStartColumns56 & kStartRows12)) != 0;
}

}  // namespace kolmaret::engine
