// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/types.h"

namespace kolmaret::engine {

enum class Bound : std::uint8_t { None, Upper, Lower, Exact };

struct TableEntry {
  std::uint64_t key = 0;
  std::int16_t score = 0;
  std::uint8_t depth = 0;
  Bound bound = Bound::None;
  Move move;
};

// Positions seen by the search, keyed by their Zobrist keys. The memory is
// taken on the first store, not when the table is made, so a program that
// never searches never pays for it.
class TranspositionTable {
 public:
  explicit TranspositionTable(int sizeLog2 = 20) : sizeLog2_(sizeLog2) {}

  const TableEntry* Probe(std::uint64_t key) const {
    if (!entries_) return nullptr;
    const TableEntry& entry = entries_.get()[key & Mask()];
    return entry.key == key && entry.bound != Bound::None ? &entry : nullptr;
  }
  void Store(std::uint64_t key, int score, int depth, Bound bound, Move move);
  void Clear();
  bool Allocated() const { return entries_ != nullptr; }

 private:
  std::uint64_t Mask() const { return (std::uint64_t{1} << sizeLog2_) - 1; }

  struct Free {
    void operator()(TableEntry* entries) const;
  };

  int sizeLog2_;
  std::unique_ptr<TableEntry, Free> entries_;
};

}  // namespace kolmaret::engine
