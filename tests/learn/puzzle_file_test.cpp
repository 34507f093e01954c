// SPDX-License-Identifier: MIT
// The puzzle collection file: written and read back equal; every damage named with its line.
#include "learn/puzzle_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kolmaret::learn {
namespace {

using Kind = PuzzleFileError::Kind;

// A game of fig. A where the side to move, after 341 and a reply, can finish.
constexpr std::string_view kMoves =
    "164 3Rm 215 512 211 161 511 321 166 251 331 212 141 4Um 163 3Um 4Rm 3Lm 131 162 411 252 334 521 255 431 4Lm";

// Splits on a fixed stride of four, so `text` must hold three-character moves separated by exactly
// one space. Each piece must parse, because `.move` is dereferenced unchecked.
std::vector<Move> Moves(std::string_view text) {
  std::vector<Move> moves;
  for (std::size_t at = 0; at < text.size(); at += 4) moves.push_back(*ParseMove(text.substr(at, 3)).move);
  return moves;
}

// The second puzzle continues the first's game with its answer 341 and a reply 111, and then asks
// for 421 as a win in one. Ids "a-2_x" and "Z9" show that hyphens, underscores, digits and
// capitals must round-trip.
std::vector<Puzzle> TwoPuzzles() {
  Puzzle inTwo{.id = "a-2_x", .layout = Layout::FigA, .rotation = Rotation::NotAllowed, .moves = Moves(kMoves),
               .winIn = 2, .answer = Move::Placement(3, 4, 1), .tempting = 3, .rating = 1725};
  Puzzle inOne = inTwo;
  inOne.id = "Z9";
  inOne.moves.push_back(Move::Placement(3, 4, 1));
  inOne.moves.push_back(Move::Placement(1, 1, 1));
  inOne.winIn = 1;
  inOne.answer = Move::Placement(4, 2, 1);
  inOne.tempting = 0;
  inOne.rating = 100;
  return {inTwo, inOne};
}

TEST(PuzzleFile, WrittenCollectionReadsBackEqual) {
  const std::vector<Puzzle> puzzles = TwoPuzzles();
  const PuzzleFileRead read = ReadPuzzleFile(PuzzleFileText(puzzles));
  ASSERT_FALSE(read.error) << Describe(*read.error);
  EXPECT_EQ(read.puzzles, puzzles);

  // Even a collection with no puzzles writes a file that reads back without error.
  const PuzzleFileRead empty = ReadPuzzleFile(PuzzleFileText({}));
  EXPECT_FALSE(empty.error);
  EXPECT_TRUE(empty.puzzles.empty());
}

TEST(PuzzleFile, ReadsWhatAnotherProgramMightWrite) {
  // Line ends of either kind, tabs and runs of spaces, comments and empty
  // lines, and no end to the last line.
  const std::string text = "KOLMARET-PUZZLES 1\r\n\r\n  # made by hand\r\nq1\tb  rotation 2 3Lr 0 1500 2Lr\n# end";
  const PuzzleFileRead read = ReadPuzzleFile(text);
  ASSERT_FALSE(read.error) << Describe(*read.error);
  // Fields are taken in order: id q1, layout b (FigB), rotation (Allowed), win in 2, answer 3Lr,
  // tempting 0, rating 1500, then the game's moves (just 2Lr).
  const Puzzle expected{.id = "q1", .layout = Layout::FigB, .rotation = Rotation::Allowed,
                        .moves = {Move::Rotation(2, RotateDirection::Left)}, .winIn = 2,
                        .answer = Move::Rotation(3, RotateDirection::Left), .tempting = 0, .rating = 1500};
  EXPECT_EQ(read.puzzles, std::vector<Puzzle>{expected});
}

// One refused file with the exact error expected; `name` also becomes the test's name.
struct Damage {
  const char* name;
  std::string text;  // the whole file
  Kind kind;
  // 0 when the error concerns the file as a whole, as with TooLarge.
  int line;
  std::string detail;
};

// Swaps the third line of a written two-puzzle file for `third`, keeping its line break. Start is
// just past the second '\n' and end is the next '\n', so the third line must exist and end with a
// break.
std::string WithLine3(const std::string& third) {
  std::string text = PuzzleFileText(TwoPuzzles());
  const std::size_t start = text.find('\n', text.find('\n') + 1) + 1;
  const std::size_t end = text.find('\n', start);
  return text.replace(start, end - start, third);
}

const std::string kLine3 = "a-2_x a norotation 2 341 3 1725 " + std::string(kMoves);

std::vector<Damage> Damages() {
  // `rest` appends the 27 game moves of kMoves, so only the field under test differs from the
  // first puzzle's line.
  const std::string rest = " " + std::string(kMoves);
  return {
      {"Empty", "", Kind::NotPuzzleFile, 1, ""},
      {"OtherFile", "1\n\"136\"\n", Kind::NotPuzzleFile, 1, ""},
      {"NewerVersion", "KOLMARET-PUZZLES 2\n", Kind::NewerVersion, 1, "2"},
      {"Binary", "KOLMARET-PUZZLES 1\nx\x01y\n", Kind::NotText, 2, ""},
      {"TooLarge", std::string(kLargestPuzzleFile + 1, '#'), Kind::TooLarge, 0, std::to_string(kLargestPuzzleFile + 1)},
      {"LongLine", "KOLMARET-PUZZLES 1\n#" + std::string(kLongestPuzzleLine, 'x') + "\n", Kind::LineTooLong, 2,
       std::to_string(kLongestPuzzleLine + 1)},
      {"MissingFields", WithLine3("p a norotation 2 341 3"), Kind::MissingFields, 3, "6"},
      {"BadId", WithLine3("p.1 a norotation 2 341 3 1725" + rest), Kind::BadId, 3, "p.1"},
      {"LongId", WithLine3(std::string(41, 'p') + " a norotation 2 341 3 1725" + rest), Kind::BadId, 3, std::string(41, 'p')},
      {"DuplicateId", WithLine3("Z9 a norotation 2 341 3 1725" + rest), Kind::DuplicateId, 4, "Z9"},
      {"BadLayout", WithLine3("p A norotation 2 341 3 1725" + rest), Kind::BadLayout, 3, "A"},
      {"BadRotation", WithLine3("p a rotate 2 341 3 1725" + rest), Kind::BadRotation, 3, "rotate"},
      {"WinInZero", WithLine3("p a norotation 0 341 3 1725" + rest), Kind::BadWinIn, 3, "0"},
      {"WinInSix", WithLine3("p a norotation 6 341 3 1725" + rest), Kind::BadWinIn, 3, "6"},
      {"WinInSigned", WithLine3("p a norotation +2 341 3 1725" + rest), Kind::BadWinIn, 3, "+2"},
      {"BadAnswer", WithLine3("p a norotation 2 17 3 1725" + rest), Kind::BadAnswer, 3,
       "17: a move has three characters, not 2"},
      {"TemptingLeadingZero", WithLine3("p a norotation 2 341 03 1725" + rest), Kind::BadTempting, 3, "03"},
      {"TemptingTooMany", WithLine3("p a norotation 2 341 100 1725" + rest), Kind::BadTempting, 3, "100"},
      {"RatingTooHigh", WithLine3("p a norotation 2 341 3 3501" + rest), Kind::BadRating, 3, "3501"},
      {"RatingHuge", WithLine3("p a norotation 2 341 3 99999999999" + rest), Kind::BadRating, 3, "99999999999"},
      {"BadMove", WithLine3("p a norotation 2 341 3 1725 164 3Xm"), Kind::BadMove, 3,
       "2 3Xm: 'X' is no shift direction (U, L, R or D)"},
      {"IllegalMove", WithLine3("p a norotation 2 341 3 1725 164 164"), Kind::IllegalMove, 3, "2 164"},
      {"TurnWithoutRotation", WithLine3("p a norotation 2 341 3 1725 2Lr"), Kind::IllegalMove, 3, "1 2Lr"},
      {"GameWonBefore", WithLine3("p a norotation 1 111 0 1500" + rest + " 341 111 421 136"), Kind::GameOver, 3, "30"},
      {"GameWonAfter", WithLine3("p a norotation 1 111 0 1500" + rest + " 341 111 421"), Kind::GameOver, 3, "30"},
      {"IllegalAnswer", WithLine3("p a norotation 2 164 3 1725" + rest), Kind::IllegalAnswer, 3, "164"},
      {"AnswerWinsAtOnce", WithLine3("p a norotation 2 421 0 1500" + rest + " 341 111"), Kind::AnswerWinsAtOnce, 3, "421"},
      {"AnswerDoesNotWin", WithLine3("p a norotation 1 341 0 1500" + rest), Kind::AnswerDoesNotWin, 3, "341"},
  };
}

class DamagedPuzzleFile : public testing::TestWithParam<Damage> {};

// The whole file is refused: not even the puzzles before the bad line are kept.
TEST_P(DamagedPuzzleFile, RefusedWithItsKindLineAndDetail) {
  const Damage& damage = GetParam();
  const PuzzleFileRead read = ReadPuzzleFile(damage.text);
  ASSERT_TRUE(read.error);
  EXPECT_TRUE(read.puzzles.empty());
  EXPECT_EQ(*read.error, (PuzzleFileError{damage.kind, damage.line, damage.detail})) << Describe(*read.error);
  const std::string sentence = Describe(*read.error);
  if (damage.line > 0) {
    EXPECT_TRUE(sentence.starts_with("line " + std::to_string(damage.line) + ": ")) << sentence;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedPuzzleFile, testing::ValuesIn(Damages()),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(PuzzleFile, RefusesMoreThanItsMostPuzzles) {
  std::string text = "KOLMARET-PUZZLES 1\n";
  for (int i = 0; i <= kMostPuzzlesInAFile; ++i) {
    text += 'p';
    text += std::to_string(i);
    text += " a norotation 2 111 0 1500\n";
  }
  const PuzzleFileRead read = ReadPuzzleFile(text);
  ASSERT_TRUE(read.error);
  EXPECT_EQ(read.error->kind, Kind::TooManyPuzzles);
  EXPECT_EQ(read.error->line, kMostPuzzlesInAFile + 2);
}

}  // namespace
}  // namespace kolmaret::learn
