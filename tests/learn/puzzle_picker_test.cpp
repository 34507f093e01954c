// SPDX-License-Identifier: MIT
// Picking the next puzzle near the player's rating, and the player's record kept as text.
#include "learn/puzzle_picker.h"

#include <gtest/gtest.h>

#include <set>

namespace kolmaret::learn {
namespace {

// "q7": appended, as GCC 12 warns wrongly about "q" + std::to_string(7).
std::string NumberedId(std::string id, int number) {
  id += std::to_string(number);
  return id;
}

// Only id and rating are set; the rest stays default, which is enough for picking and rating.
Puzzle Rated(std::string id, int rating) {
  Puzzle puzzle;
  puzzle.id = std::move(id);
  puzzle.rating = rating;
  return puzzle;
}

// Eight puzzles 100 apart from 1100; the player sits at 1500 ("e").
std::vector<Puzzle> Ladder() {
  std::vector<Puzzle> puzzles;
  // a = 1100 through h = 1800, so e is at 1500.
  for (int i = 0; i < 8; ++i) puzzles.push_back(Rated(std::string(1, static_cast<char>('a' + i)), 1100 + 100 * i));
  return puzzles;
}

// The ids a pick can give over many seeds.
std::set<std::string> Picks(const std::vector<Puzzle>& puzzles, const PuzzleRecord& record, std::string_view last) {
  // Seeds 0 to 199; the set of ids over them stands for the pool a pick draws from, and "none"
  // marks a seed with no pick.
  std::set<std::string> ids;
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    const auto pick = PickPuzzle(puzzles, record, last, seed);
    ids.insert(pick ? puzzles[*pick].id : "none");
  }
  return ids;
}

TEST(PickPuzzle, NearTheRatingUntriedFirstNeverTheLastUnlessAlone) {
  // Every case has the player at 1500; only the solved and failed sets vary.
  const auto record = [](std::set<std::string, std::less<>> solved, std::set<std::string, std::less<>> failed) {
    PuzzleRecord r;
    r.player.rating = 1500;
    r.solved = std::move(solved);
    r.failed = std::move(failed);
    return r;
  };
  const struct {
    const char* what;
    PuzzleRecord record;
    const char* last;
    std::set<std::string> picks;
  } cases[] = {
      {"the five nearest 1500", record({}, {}), "", {"c", "d", "e", "f", "g"}},
      {"not the one just shown", record({}, {}), "e", {"c", "d", "f", "g", "b"}},
      {"solved ones never", record({"d", "e", "f"}, {}), "", {"a", "b", "c", "g", "h"}},
      {"untried before failed", record({}, {"c", "d", "e", "f", "g"}), "", {"a", "b", "h"}},
      {"failed once all are tried", record({"a", "b", "c"}, {"d", "e", "f", "g", "h"}), "", {"d", "e", "f", "g", "h"}},
      {"the last shown when it is the only one left", record({"a", "b", "c", "d", "e", "f", "g"}, {"h"}), "h", {"h"}},
      {"nothing once all are solved", record({"a", "b", "c", "d", "e", "f", "g", "h"}, {}), "", {"none"}},
  };
  // Distances from 1500 are e 0, d and f 100, c and g 200, b and h 300. Without e, b and h tie at
  // 300 and the case expects b. With d, e and f solved, exactly five puzzles remain, so all five
  // are in the pool. Untried a, b and h are picked before failed puzzles that are nearer.
  for (const auto& c : cases) EXPECT_EQ(Picks(Ladder(), c.record, c.last), c.picks) << c.what;

  PuzzleRecord strong = record({}, {});
  // At 2000, h is 200 away and d 600, so the five nearest are d to h.
  strong.player.rating = 2000;
  EXPECT_EQ(Picks(Ladder(), strong, ""), (std::set<std::string>{"d", "e", "f", "g", "h"}));
  // The same seed, the same pick.
  EXPECT_EQ(PickPuzzle(Ladder(), strong, "", 42), PickPuzzle(Ladder(), strong, "", 42));
}

// A failure rates the puzzle up and keeps it for later; a later solve moves
// it to the solved ones; a solved puzzle is not rated again.
TEST(RecordAttempt, RatesBothSidesOnceSolvedAndKeepsTheHistory) {
  PuzzleRecord record;
  const Puzzle puzzle = Rated("p1", 1500);
  // The failure lowers the player below 1500 and raises the record's rating of the puzzle, read
  // through PuzzleRating, above its listed 1500.
  RecordAttempt(record, puzzle, false);
  EXPECT_TRUE(record.failed.contains("p1"));
  EXPECT_LT(record.player.rating, 1500);
  EXPECT_GT(PuzzleRating(record, puzzle).rating, 1500);

  RecordAttempt(record, puzzle, true);
  EXPECT_FALSE(record.failed.contains("p1"));
  EXPECT_TRUE(record.solved.contains("p1"));
  // Two entries, one for each rated attempt, the newest equal to the player's current rating.
  ASSERT_EQ(record.history.size(), 2U);
  EXPECT_EQ(record.history.back(), record.player.rating);

  const PuzzleRecord before = record;
  // A puzzle already solved changes nothing: neither ratings, sets nor history.
  RecordAttempt(record, puzzle, false);
  EXPECT_EQ(record, before);

  // Five more rated attempts than the cap; the history keeps only kMostRatingHistory entries, and
  // the newest stays last.
  for (int i = 0; i < static_cast<int>(kMostRatingHistory) + 5; ++i) RecordAttempt(record, Rated(NumberedId("q", i), 1500), i % 2 == 0);
  EXPECT_EQ(record.history.size(), kMostRatingHistory);
  EXPECT_EQ(record.history.back(), record.player.rating);
}

PuzzleRecord Played() {
  PuzzleRecord record;
  // Six puzzles p-0 to p-5, rated 1300 to 1700 in steps of 80. i % 3 != 0 fails p-0 and p-3 and
  // solves the rest, so both sets and the history are filled.
  for (int i = 0; i < 6; ++i) RecordAttempt(record, Rated(NumberedId("p-", i), 1300 + 80 * i), i % 3 != 0);
  return record;
}

TEST(PuzzleRecordText, ReadsBackWhatItWrote) {
  const PuzzleRecord record = Played();
  const PuzzleRecordRead read = ReadPuzzleRecord(WritePuzzleRecord(record));
  ASSERT_TRUE(read.record) << read.error;
  EXPECT_EQ(*read.record, record);
  const PuzzleRecordRead fresh = ReadPuzzleRecord(WritePuzzleRecord({}));
  ASSERT_TRUE(fresh.record) << fresh.error;
  EXPECT_EQ(*fresh.record, PuzzleRecord{});
}

// A damaged record is refused as a whole, naming its first bad line.
TEST(PuzzleRecordText, RefusesADamagedRecordNamingTheLine) {
  // The smallest record that reads: the version line and one player line.
  const std::string head = "KOLMARET puzzle record 1\nplayer 1500.000 350.000 0.060000\n";
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {"", "the record does not end with a line break"},
      {head + "solved a", "the record does not end with a line break"},
      {"KOLMARET puzzle record 2\n", "line 1: not a puzzle record of this version"},
      {"KOLMARET puzzle record 1\nsolved a\n", "line 2: the player's rating must come first"},
      {"KOLMARET puzzle record 1\n", "the record has no player rating"},
      {head + "player 1500.000 350.000 0.060000\n", "line 3: a second player rating"},
      {head + "solved a\nfailed a\n", "line 4: a puzzle named twice"},
      {head + "solved a/b\n", "line 3: not a puzzle id"},
      {head + "solved " + std::string(65, 'x') + "\n", "line 3: not a puzzle id"},
      {head + "solved  a\n", "line 3: not a puzzle id"},
      {head + "history 1500.0\n", "line 3: not a rating"},
      {head + "history -1.000\n", "line 3: not a rating"},
      {head + "history 9000.000\n", "line 3: not a rating"},
      {head + "history nan\n", "line 3: not a rating"},
      {head + "puzzle a 1500.000 0.000 0.060000\n", "line 3: not a rating"},
      {head + "puzzle a 1500.000 351.000 0.060000\n", "line 3: not a rating"},
      {head + "puzzle a 1500.000 35.000\n", "line 3: a puzzle's rating is its id and three numbers"},
      {head + "puzzle a 1.000 1.000 0.100000\npuzzle a 1.000 1.000 0.100000\n", "line 4: a puzzle rated twice"},
      {head + "solved a\r\n", "line 3: not a puzzle id"},
      {head + "\n", "line 3: not a line of a puzzle record"},
      {head + "rating 1500\n", "line 3: not a line of a puzzle record"},
      {head + "solved " + std::string(300, 'x') + "\n", "line 3: too long"},
  };
  for (const auto& c : cases) {
    const PuzzleRecordRead read = ReadPuzzleRecord(c.text);
    EXPECT_FALSE(read.record) << c.text;
    EXPECT_EQ(read.error, c.error) << c.text;
  }
}

// Every piece of a real record cut short reads as a whole record or not at all.
TEST(PuzzleRecordText, ACutRecordIsWholeOrRefused) {
  // Each prefix from 0 bytes up to one byte short of the whole. Size 0 is refused for lacking a
  // line break, so text[size - 1] is read only for longer prefixes.
  const std::string text = WritePuzzleRecord(Played());
  for (std::size_t size = 0; size < text.size(); ++size) {
    const PuzzleRecordRead read = ReadPuzzleRecord(std::string_view(text).substr(0, size));
    if (read.record) {
      EXPECT_EQ(text[size - 1], '\n');
      // A prefix that reads must end on a line break and write back byte for byte, so a record is
      // never silently shortened mid-line.
      EXPECT_EQ(WritePuzzleRecord(*read.record), text.substr(0, size));
    } else {
      EXPECT_FALSE(read.error.empty());
    }
  }
}

}  // namespace
}  // namespace kolmaret::learn
