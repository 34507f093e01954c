// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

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

// Positions seen by the search, keyed by their Zobrist keys, and shared by
// the threads of one search without a lock: each slot holds its entry packed
// in one word and the key mixed with that word in another, so a slot half
// written by one thread while another reads it reads as a miss, never as
// another position's entry. The memory is taken on the first store, not when
// the table is made, so a program that never searches never pays for it.
class TranspositionTable {
 public:
  explicit TranspositionTable(int sizeLog2 = 20) : sizeLog2_(sizeLog2) {}

  std::optional<TableEntry> Probe(std::uint64_t key) const;
  void Store(std::uint64_t key, int score, int depth, Bound bound, Move move);
  // Takes the memory now, as the first store would; before threads share the table.
  void Allocate();
  // Not while a search uses the table.
  void Clear();
  bool Allocated() const { return slots_ != nullptr; }

 private:
  struct Slot {
    std::uint64_t check;  // the key mixed with `data`
    std::uint64_t data;   // the entry without its key
  };
  struct Free {
    void operator()(Slot* slots) const;
  };

  std::uint64_t Mask() const { return (std::uint64_t{1} << sizeLog2_) - 1; }

  int sizeLog2_;
  std::unique_ptr<Slot, Free> slots_;
};

}  // namespace kolmaret::engine
