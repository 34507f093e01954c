// SPDX-License-Identifier: MIT
#include "engine/tt.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace kolmaret::engine {

void TranspositionTable::Store(std::uint64_t key, int score, int depth, Bound bound, Move move) {
  if (!entries_) {
    // Zeroed pages from the system: a cleared entry is all zero bytes.
    static_assert(std::is_trivially_copyable_v<TableEntry> && static_cast<int>(Bound::None) == 0);
    auto* entries = static_cast<TableEntry*>(std::calloc(std::size_t{1} << sizeLog2_, sizeof(TableEntry)));
    if (entries == nullptr) throw std::bad_alloc();
    entries_.reset(entries);
  }
  TableEntry& entry = entries_.get()[key & Mask()];
  // Keep a deeper result for the same position unless this one is exact.
  if (entry.key == key && entry.depth > depth && bound != Bound::Exact) return;
  if (move.IsNone() && entry.key == key) move = entry.move;
  entry = {key, static_cast<std::int16_t>(score), static_cast<std::uint8_t>(depth), bound, move};
}

void TranspositionTable::Free::operator()(TableEntry* entries) const { std::free(entries); }

void TranspositionTable::Clear() {
  if (entries_) std::fill_n(entries_.get(), std::size_t{1} << sizeLog2_, TableEntry{});
}

}  // namespace kolmaret::engine
