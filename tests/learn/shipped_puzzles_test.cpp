// SPDX-License-Identifier: MIT
// The shipped puzzle collection: read strictly, varied, and every puzzle's claim proven again on the rules core.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "learn/puzzle_file.h"
#include "oracle/puzzle_proof.h"

namespace kolmaret::learn {
namespace {

// Set by the registrations labelled puzzles_full, which between them prove
// every puzzle: "K/N" proves the Kth of every N longer wins in file order,
// so that N processes share the work.
constexpr const char* kFullVariable = "KOLMARET_PUZZLES_FULL";
// The longest wins proven in full by every run; longer ones by a sample.
constexpr int kLongestAlwaysProven = 3;
// The sample: every 16th from the 9th in file order, five puzzles that take
// 25 s together (the five from the 1st take nearly two minutes, which the
// full run spends).
constexpr std::size_t kSampleEvery = 16;
constexpr std::size_t kSampleFrom = 8;

const std::vector<Puzzle>& Shipped() {
  static const std::vector<Puzzle> puzzles = [] {
    std::ifstream in(KOLMARET_PUZZLE_COLLECTION, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    PuzzleFileRead read = ReadPuzzleFile(text.str());
    if (read.error) ADD_FAILURE() << Describe(*read.error);
    return read.puzzles;
  }();
  return puzzles;
}

void ExpectProven(const Puzzle& puzzle) {
  GameSetup settings;
  settings.StartLayout = puzzle.layout;
  settings.RotationRule = puzzle.rotation;
  const oracle::PuzzleProof proof = oracle::ProvePuzzle(settings, puzzle.moves, puzzle.winIn, puzzle.answer);
  EXPECT_EQ(proof.verdict, oracle::PuzzleVerdict::Proven)
      << puzzle.id << ": verdict " << static_cast<int>(proof.verdict)
      << (proof.otherWin ? ", another winning move " + proof.otherWin->Notation() : std::string());
}

// The reader has replayed every puzzle from the start: legal moves, a game
// still on, a legal answer that wins at once exactly when N is 1.
TEST(ShippedPuzzles, ReadStrictlyAndVaried) {
  const std::vector<Puzzle>& puzzles = Shipped();
  EXPECT_GE(puzzles.size(), 300u);
  std::set<Layout> layouts;
  std::set<Rotation> rules;
  std::set<Action> kinds;
  std::set<int> lengths;
  for (const Puzzle& p : puzzles) {
    layouts.insert(p.layout);
    rules.insert(p.rotation);
    kinds.insert(p.answer.Kind());
    lengths.insert(p.winIn);
  }
  EXPECT_EQ(layouts.size(), 2u);
  EXPECT_EQ(rules.size(), 2u);
  EXPECT_EQ(kinds, (std::set<Action>{Action::Placement, Action::Shift, Action::Rotation}));
  EXPECT_TRUE(lengths.contains(1) && lengths.contains(2) && lengths.contains(3) && lengths.contains(4));
}

class ShortWins : public testing::TestWithParam<int> {};

TEST_P(ShortWins, EveryOneProvenExactAndUnique) {
  for (const Puzzle& puzzle : Shipped()) {
    if (puzzle.winIn == GetParam()) ExpectProven(puzzle);
  }
}

INSTANTIATE_TEST_SUITE_P(WinIn, ShortWins, testing::Range(kMinWinIn, kLongestAlwaysProven + 1));

TEST(ShippedPuzzles, LongerWinsProvenByAFixedSample) {
  std::size_t seen = 0;
  int proven = 0;
  for (const Puzzle& puzzle : Shipped()) {
    if (puzzle.winIn > kLongestAlwaysProven && seen++ % kSampleEvery == kSampleFrom) {
      ExpectProven(puzzle);
      ++proven;
    }
  }
  EXPECT_GT(proven, 0) << "no longer win in the sample";
}

// Registered only under the label puzzles_full (tests/CMakeLists.txt), never
// among the suite's own cases.
TEST(ShippedPuzzles, LongerWinsAllProvenInTheFullRun) {
  const char* share = std::getenv(kFullVariable);
  unsigned part = 0;
  unsigned parts = 0;
  ASSERT_TRUE(share != nullptr && std::sscanf(share, "%u/%u", &part, &parts) == 2 && part >= 1 && part <= parts)
      << kFullVariable << " must say which share of the collection to prove, as 1/2";
  std::size_t seen = 0;
  int proven = 0;
  for (const Puzzle& puzzle : Shipped()) {
    if (puzzle.winIn > kLongestAlwaysProven && seen++ % parts == part - 1) {
      ExpectProven(puzzle);
      ++proven;
    }
  }
  EXPECT_GT(proven, 0) << "no longer win in this share";
}

}  // namespace
}  // namespace kolmaret::learn
