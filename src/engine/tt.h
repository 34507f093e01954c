// SPDX-License-Identifier: MIT
// The transposition table, shared by the threads of one search without a lock.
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

// One slot of the table: the entry packed in one word and the key mixed
// with that word in another. Each word is read and written whole, but a
// reader may meet one word of a write and the other of an earlier one; the
// key then no longer comes out of the mix, and the slot reads as a miss,
// never as another position's entry. An all-zero slot is empty.
struct TableSlot {
  std::uint64_t check = 0;  // the key mixed with `data`
  std::uint64_t data = 0;   // the entry without its key; see PackEntry
};

// The entry's fields in the data word: score, depth and bound fill the
// lower 32 bits, the move the next 8, and the rest stays zero.
std::uint64_t PackEntry(int score, int depth, Bound bound, Move move);
TableEntry UnpackEntry(std::uint64_t key, std::uint64_t data);

// The slot's entry when it holds one for `key`; other threads may be
// writing the slot meanwhile.
std::optional<TableEntry> ReadSlot(const TableSlot& slot, std::uint64_t key);
void WriteSlot(TableSlot& slot, std::uint64_t key, std::uint64_t data);

// Positions seen by the search, keyed by their Zobrist keys, one slot each
// (see TableSlot). The memory is taken on the first store, not when the
// table is made, so a program that never searches never pays for it.
class TranspositionTable {
 public:
  explicit TranspositionTable(int sizeLog2 = 20) : sizeLog2_(sizeLog2) {}

  std::optional<TableEntry> Probe(std::uint64_t key) const;
  // Replaces what the slot holds, except a deeper entry for the same
  // position, which only an exact score replaces; a store without a move
  // keeps the move that position had.
  void Store(std::uint64_t key, int score, int depth, Bound bound, Move move);
  // Takes the memory now, as the first store would; before threads share the table.
  void Allocate();
  // Not while a search uses the table.
  void Clear();
  bool Allocated() const { return slots_ != nullptr; }

 private:
  struct Free {
    void operator()(TableSlot* slots) const;
  };

  TableSlot& SlotOf(std::uint64_t key) const { return slots_.get()[key & Mask()]; }
  std::uint64_t Mask() const { return (std::uint64_t{1} << sizeLog2_) - 1; }

  int sizeLog2_;
  std::unique_ptr<TableSlot, Free> slots_;
};

}  // namespace kolmaret::engine
