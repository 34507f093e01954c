// SPDX-License-Identifier: MIT
// The transposition table: what a store replaces, and what a probe may read.
#include "engine/tt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "engine/evaluate.h"

namespace kolmaret::engine {
namespace {

// With 4 here, adding 1 << 4 = 16 to kKey below leaves its low four bits as they are, so the two
// keys differ only above them.
constexpr int kSizeLog2 = 4;
constexpr std::uint64_t kKey = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t kSameSlot = kKey + (std::uint64_t{1} << kSizeLog2);  // another position, the same slot

// Two distinct moves, so that a probe shows whether the move it returns is the old entry's or the
// new one's.
const Move kOldMove = Move::Placement(7);
const Move kNewMove = Move::Shift(3, ShiftDirection::Up);

// Fields are in Store's argument order: score, depth, bound, move.
struct Stored {
  int score;
  int depth;
  Bound bound;
  Move move;
};

struct ReplacementCase {
  const char* name;
  Stored old;
  std::uint64_t newKey;
  Stored stored;
  Stored expected;  // what a probe of newKey reads afterwards
  bool oldKept;     // whether kKey still reads as `old`
};

// Makes gtest name a failing case by its name rather than by its bytes.
void PrintTo(const ReplacementCase& c, std::ostream* out) { *out << c.name; }

class Replacement : public testing::TestWithParam<ReplacementCase> {};

// Stores `old` under kKey first, then `stored` under newKey, and reads newKey back.
TEST_P(Replacement, KeepsOnlyADeeperEntryOfTheSamePositionAgainstAnInexactOne) {
  const ReplacementCase& c = GetParam();
  TranspositionTable table(kSizeLog2);
  table.Store(kKey, c.old.score, c.old.depth, c.old.bound, c.old.move);
  table.Store(c.newKey, c.stored.score, c.stored.depth, c.stored.bound, c.stored.move);

  const std::optional<TableEntry> read = table.Probe(c.newKey);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->key, c.newKey);
  EXPECT_EQ(read->score, c.expected.score);
  EXPECT_EQ(read->depth, c.expected.depth);
  EXPECT_EQ(read->bound, c.expected.bound);
  EXPECT_EQ(read->move, c.expected.move);
  // When newKey is kKey, `expected` already says what became of `old`; only another position can
  // leave it readable.
  if (c.newKey != kKey) {
    EXPECT_EQ(table.Probe(kKey).has_value(), c.oldKept);
  }
}

// Depth 6, lower bound: a store of kKey at depth 5 or 3 that is not exact is dropped, while exact
// at depth 2 or any bound at depth 6 or 7 replaces it; kSameSlot replaces it even at depth 1.
const Stored kDeep{120, 6, Bound::Lower, kOldMove};

INSTANTIATE_TEST_SUITE_P(
    Cases, Replacement,
    testing::Values(
        ReplacementCase{"ShallowerLowerBoundKeepsTheDeeper", kDeep, kKey, {-40, 5, Bound::Lower, kNewMove}, kDeep, true},
        ReplacementCase{"ShallowerUpperBoundKeepsTheDeeper", kDeep, kKey, {-40, 3, Bound::Upper, kNewMove}, kDeep, true},
        ReplacementCase{"ShallowerExactReplaces", kDeep, kKey, {-40, 2, Bound::Exact, kNewMove}, {-40, 2, Bound::Exact, kNewMove}, false},
        ReplacementCase{"AsDeepReplaces", kDeep, kKey, {-40, 6, Bound::Upper, kNewMove}, {-40, 6, Bound::Upper, kNewMove}, false},
        ReplacementCase{"DeeperReplaces", kDeep, kKey, {-40, 7, Bound::Upper, kNewMove}, {-40, 7, Bound::Upper, kNewMove}, false},
        ReplacementCase{"WithoutAMoveKeepsTheOldMove", kDeep, kKey, {-40, 7, Bound::Upper, Move()}, {-40, 7, Bound::Upper, kOldMove}, false},
        ReplacementCase{"AnotherPositionReplacesEvenADeeperOne", kDeep, kSameSlot, {-40, 1, Bound::Upper, Move()},
                        {-40, 1, Bound::Upper, Move()}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TranspositionTable, ProvenScoresDepthsBoundsAndMovesComeBackAsStored) {
  TranspositionTable table(kSizeLog2);
  EXPECT_FALSE(table.Probe(kKey)) << "nothing stored yet";
  // Edge values: scores one and two short of mate, depth kMaxPly and 0, an empty move and the last
  // ring cell.
  const Stored cases[] = {
      {kMateScore - 1, 1, Bound::Exact, Move::Placement(0)},
      {-(kMateScore - 2), kMaxPly, Bound::Upper, Move::Rotation(5, RotateDirection::Right)},
      {0, 0, Bound::Lower, Move()},
      {-1, 2, Bound::Exact, Move::Placement(kRingCellCount - 1)},
  };
  for (const Stored& c : cases) {
    SCOPED_TRACE(testing::Message() << c.score << " at depth " << c.depth);
    // Without this, case three (depth 0, lower bound) would meet case two's depth-kMaxPly entry
    // and be dropped as shallower and inexact.
    table.Clear();
    table.Store(kKey, c.score, c.depth, c.bound, c.move);
    const std::optional<TableEntry> read = table.Probe(kKey);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->score, c.score);
    EXPECT_EQ(read->depth, c.depth);
    EXPECT_EQ(read->bound, c.bound);
    EXPECT_EQ(read->move, c.move);
    // The slot holds kKey's entry, so a probe of a key that shares the slot must still miss.
    EXPECT_FALSE(table.Probe(kSameSlot)) << "another position in the same slot";
  }
  table.Clear();
  EXPECT_FALSE(table.Probe(kKey));
}

// A slot written by two threads at once may hold one word of each write.
// Whichever way round, it reads as a miss, never as either entry or a mix.
TEST(TranspositionTable, ASlotHalfWrittenReadsAsAMiss) {
  const std::uint64_t first = PackEntry(250, 4, Bound::Lower, kOldMove);
  const std::uint64_t second = PackEntry(-31, 5, Bound::Upper, kNewMove);
  TableSlot slot;
  WriteSlot(slot, kKey, first);
  // A slot written for one key reads only for that key.
  ASSERT_TRUE(ReadSlot(slot, kKey));
  EXPECT_FALSE(ReadSlot(slot, kSameSlot));

  // Copies the slot, then swaps in the other write's data word to mimic an interleaved write.
  TableSlot torn = slot;
  torn.data = second;  // the second write's data, the first's check
  EXPECT_FALSE(ReadSlot(torn, kKey));
  EXPECT_FALSE(ReadSlot(torn, kSameSlot));

  // The second write, for the other key, goes over the first, so the next torn slot has
  // kSameSlot's check.
  WriteSlot(slot, kSameSlot, second);
  torn = slot;
  torn.data = first;  // the other way round, over another position
  EXPECT_FALSE(ReadSlot(torn, kKey));
  EXPECT_FALSE(ReadSlot(torn, kSameSlot));

  // A zeroed slot must not pass as an entry, even for a key of 0.
  EXPECT_FALSE(ReadSlot(TableSlot{}, 0)) << "an empty slot is no entry, even for key 0";
}

}  // namespace
}  // namespace kolmaret::engine
