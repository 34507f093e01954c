// SPDX-License-Identifier: MIT
#include "engine/tt.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <type_traits>

namespace kolmaret::engine {

namespace {

// Score, depth, bound and move in one word; an all-zero word is an empty slot.
std::uint64_t Pack(int score, int depth, Bound bound, Move move) {
  return std::uint64_t{static_cast<std::uint16_t>(score)} | std::uint64_t{static_cast<std::uint8_t>(depth)} << 16 |
         std::uint64_t{static_cast<std::uint8_t>(bound)} << 24 | std::uint64_t{move.Code()} << 32;
}

TableEntry Unpack(std::uint64_t key, std::uint64_t data) {
  return {key, static_cast<std::int16_t>(static_cast<std::uint16_t>(data)), static_cast<std::uint8_t>(data >> 16),
          static_cast<Bound>(static_cast<std::uint8_t>(data >> 24)), Move::FromCode(static_cast<std::uint8_t>(data >> 32))};
}

// Each word is read and written whole; other threads may touch it at the same time.
std::uint64_t Load(const std::uint64_t& word) {
  return std::atomic_ref<std::uint64_t>(const_cast<std::uint64_t&>(word)).load(std::memory_order_relaxed);
}
void Save(std::uint64_t& word, std::uint64_t value) {
  std::atomic_ref<std::uint64_t>(word).store(value, std::memory_order_relaxed);
}

}  // namespace

std::optional<TableEntry> TranspositionTable::Probe(std::uint64_t key) const {
  if (!slots_) return std::nullopt;
  const Slot& slot = slots_.get()[key & Mask()];
  const std::uint64_t data = Load(slot.data);
  if ((Load(slot.check) ^ data) != key) return std::nullopt;
  const TableEntry entry = Unpack(key, data);
  if (entry.bound == Bound::None) return std::nullopt;
  return entry;
}

void TranspositionTable::Allocate() {
  if (slots_) return;
  // Zeroed pages from the system: an empty slot is all zero bytes.
  static_assert(std::is_trivially_copyable_v<Slot> && static_cast<int>(Bound::None) == 0);
  auto* slots = static_cast<Slot*>(std::calloc(std::size_t{1} << sizeLog2_, sizeof(Slot)));
  if (slots == nullptr) throw std::bad_alloc();
  slots_.reset(slots);
}

void TranspositionTable::Store(std::uint64_t key, int score, int depth, Bound bound, Move move) {
  if (!slots_) Allocate();
  Slot& slot = slots_.get()[key & Mask()];
  const std::uint64_t oldData = Load(slot.data);
  if ((Load(slot.check) ^ oldData) == key) {
    const TableEntry old = Unpack(key, oldData);
    // Keep a deeper result for the same position unless this one is exact.
    if (old.depth > depth && bound != Bound::Exact) return;
    if (move.IsNone()) move = old.move;
  }
  const std::uint64_t data = Pack(score, depth, bound, move);
  Save(slot.data, data);
  Save(slot.check, key ^ data);
}

void TranspositionTable::Free::operator()(Slot* slots) const { std::free(slots); }

void TranspositionTable::Clear() {
  if (slots_) std::fill_n(slots_.get(), std::size_t{1} << sizeLog2_, Slot{0, 0});
}

}  // namespace kolmaret::engine
