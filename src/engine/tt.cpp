// SPDX-License-Identifier: MIT
// The transposition table: its packed slots and the rule that replaces them.
#include "engine/tt.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdlib>
#include <limits>
#include <new>
#include <type_traits>

#include "engine/evaluate.h"

namespace kolmaret::engine {

namespace {

// The data word, from its lowest bit:
//   bits  0-15  score, 16-bit two's complement (proven wins and losses
//               counted from the stored position, not the root)
//   bits 16-23  depth, in plies
//   bits 24-31  bound; Bound::None (0) only in an empty slot
//   bits 32-39  move code; 255 for none
//   bits 40-63  zero
constexpr int kScoreShift = 0;
constexpr int kDepthShift = 16;
constexpr int kBoundShift = 24;
constexpr int kMoveShift = 32;
constexpr std::uint64_t kFieldMask = 0xFF;
constexpr std::uint64_t kScoreMask = 0xFFFF;
static_assert(kMateScore <= std::numeric_limits<std::int16_t>::max(), "a score fits its 16 bits");
static_assert(kMaxPly <= static_cast<int>(kFieldMask), "a depth fits its 8 bits");
static_assert(Move::kCodeCount <= static_cast<int>(kFieldMask), "a move code fits its 8 bits");

// Each word is read and written whole; other threads may touch it at the same time.
std::uint64_t Load(const std::uint64_t& word) {
  return std::atomic_ref<std::uint64_t>(const_cast<std::uint64_t&>(word)).load(std::memory_order_relaxed);
}
void Save(std::uint64_t& word, std::uint64_t value) {
  std::atomic_ref<std::uint64_t>(word).store(value, std::memory_order_relaxed);
}

}  // namespace

std::uint64_t PackEntry(int score, int depth, Bound bound, Move move) {
  assert(score >= std::numeric_limits<std::int16_t>::min() && score <= std::numeric_limits<std::int16_t>::max());
  assert(depth >= 0 && static_cast<std::uint64_t>(depth) <= kFieldMask);
  assert(bound != Bound::None);
  assert(move.IsNone() || move.Code() < Move::kCodeCount);
  return std::uint64_t{static_cast<std::uint16_t>(score)} << kScoreShift |
         std::uint64_t{static_cast<std::uint8_t>(depth)} << kDepthShift |
         std::uint64_t{static_cast<std::uint8_t>(bound)} << kBoundShift | std::uint64_t{move.Code()} << kMoveShift;
}

TableEntry UnpackEntry(std::uint64_t key, std::uint64_t data) {
  return {key, static_cast<std::int16_t>(static_cast<std::uint16_t>(data >> kScoreShift & kScoreMask)),
          static_cast<std::uint8_t>(data >> kDepthShift & kFieldMask),
          static_cast<Bound>(data >> kBoundShift & kFieldMask),
          Move::FromCode(static_cast<std::uint8_t>(data >> kMoveShift & kFieldMask))};
}

std::optional<TableEntry> ReadSlot(const TableSlot& slot, std::uint64_t key) {
  const std::uint64_t data = Load(slot.data);
  if ((Load(slot.check) ^ data) != key) return std::nullopt;
  const TableEntry entry = UnpackEntry(key, data);
  if (entry.bound == Bound::None) return std::nullopt;
  return entry;
}

void WriteSlot(TableSlot& slot, std::uint64_t key, std::uint64_t data) {
  Save(slot.data, data);
  Save(slot.check, key ^ data);
}

std::optional<TableEntry> TranspositionTable::Probe(std::uint64_t key) const {
  if (!slots_) return std::nullopt;
  return ReadSlot(SlotOf(key), key);
}

void TranspositionTable::Allocate() {
  if (slots_) return;
  // Zeroed pages from the system: an empty slot is all zero bytes.
  static_assert(std::is_trivially_copyable_v<TableSlot> && static_cast<int>(Bound::None) == 0);
  auto* slots = static_cast<TableSlot*>(std::calloc(std::size_t{1} << sizeLog2_, sizeof(TableSlot)));
  if (slots == nullptr) throw std::bad_alloc();
  slots_.reset(slots);
}

void TranspositionTable::Store(std::uint64_t key, int score, int depth, Bound bound, Move move) {
  if (!slots_) Allocate();
  TableSlot& slot = SlotOf(key);
  if (const std::optional<TableEntry> old = ReadSlot(slot, key)) {
    if (old->depth > depth && bound != Bound::Exact) return;
    if (move.IsNone()) move = old->move;
  }
  WriteSlot(slot, key, PackEntry(score, depth, bound, move));
}

void TranspositionTable::Free::operator()(TableSlot* slots) const { std::free(slots); }

void TranspositionTable::Clear() {
  if (slots_) std::fill_n(slots_.get(), std::size_t{1} << sizeLog2_, TableSlot{});
}

}  // namespace kolmaret::engine
