// SPDX-License-Identifier: MIT
// DATA.txt byte for byte, every error of a broken record, and the layouts a record fits.
#include "record/record_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <regex>

#include "rules/game_fixture.h"

namespace kolmaret {

inline void PrintTo(const RecordError& error, std::ostream* os) {
  *os << "{kind " << static_cast<int>(error.kind) << ", line " << error.line << ", move " << error.move << ", text \""
      << error.text << "\", count " << error.count << '}';
}

namespace {

using testing::Placing;
using testing::RulesGame;
using testing::Shifting;
using Dir = ShiftDirection;
using Kind = RecordError::Kind;

std::string RecordOf(const std::vector<const char*>& notations) {
  std::vector<Move> moves;
  for (const char* notation : notations) moves.push_back(*ParseMove(notation).move);
  return RecordFileText(moves);
}

// "A", "B" or "AB": the layouts that fit, in their order.
std::string LayoutsOf(const Record& record) {
  std::string layouts;
  for (const RecordFit& fit : record.fits) layouts += fit.settings.StartLayout == Layout::FigA ? 'A' : 'B';
  return layouts;
}

// Red lays the base's top row, seen in both layouts; blue answers on tier 5,
// which lies on top wherever it starts.
const std::vector<const char*> kFitsBoth{"111", "511", "121", "521", "131", "512", "141", "522", "151"};
// Blue answers down the base's left column, which only fig. B leaves open.
const std::vector<const char*> kFitsFigB{"111", "112", "121", "113", "131", "114", "141", "115", "151"};
// Blue answers down the right column, which only fig. A leaves open.
const std::vector<const char*> kFitsFigA{"111", "162", "121", "163", "131", "164", "141", "165", "151"};

struct RecordCase {
  const char* name;
  std::vector<Move> moves;
  const char* bytes;
};

class WrittenRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(WrittenRecord, HoldsTheMoveCountThenEveryRecordQuotedWithCrLf) {
  RulesGame game;
  for (const auto& move : GetParam().moves) game.Play(move);
  ASSERT_NE(game.state.Winner, 0);
  EXPECT_EQ(RecordFileText(game.moves), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    WonGames, WrittenRecord,
    ::testing::Values(RecordCase{"NineMovesTenLines", testing::RedWinsOnTheTopRow(),
                                 "9\r\n\"111\"\r\n\"162\"\r\n\"121\"\r\n\"163\"\r\n\"131\"\r\n\"164\"\r\n\"141\"\r\n"
                                 "\"165\"\r\n\"151\"\r\n"},
                      RecordCase{"EndsWithTheShiftThatLostIt", testing::BlueWinsByRedsShift(),
                                 "11\r\n\"111\"\r\n\"511\"\r\n\"121\"\r\n\"521\"\r\n\"131\"\r\n\"431\"\r\n\"141\"\r\n"
                                 "\"342\"\r\n\"162\"\r\n\"253\"\r\n\"5Um\"\r\n"}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(WrittenRecord, ASecondShorterGameLeavesNothingOfTheFirst) {
  RulesGame game;
  // An abandoned game, longer than the next one and ending on a shift.
  ASSERT_TRUE(game.PlayAll({Placing(1, 6, 6), Placing(2, 1, 1), Placing(1, 6, 5), Placing(2, 2, 1), Placing(1, 6, 4),
                            Placing(2, 3, 1), Placing(1, 6, 3), Placing(3, 1, 1), Placing(2, 5, 5), Placing(3, 2, 1),
                            Shifting(5, ShiftDirection::Right)}));
  StartGame(game.state, game.settings);
  game.moves.clear();
  for (const auto& move : testing::RedWinsOnTheTopRow()) game.Play(move);
  ASSERT_EQ(game.state.Winner, 1);
  EXPECT_EQ(RecordFileText(game.moves),
            "9\r\n\"111\"\r\n\"162\"\r\n\"121\"\r\n\"163\"\r\n\"131\"\r\n\"164\"\r\n\"141\"\r\n\"165\"\r\n\"151\"\r\n");
}

TEST(WrittenRecord, AGameBeyondFiveHundredMovesIsWrittenWhole) {
  RulesGame game;
  std::vector<std::string> expected;
  // Red rocks tier 5 up and down, blue tier 4: neither blocks the other and
  // no line can form.
  const char* rocking[] = {"5Um", "4Um", "5Dm", "4Dm"};
  for (int n = 0; n < 520; ++n) {
    const int tier = n % 2 == 0 ? 5 : 4;
    const Dir direction = n % 4 < 2 ? Dir::Up : Dir::Down;
    ASSERT_EQ(game.Play(Shifting(tier, direction)), Outcome::Played) << "move " << n + 1;
    expected.emplace_back(rocking[n % 4]);
  }
  for (int i = 1; i <= 4; ++i) {
    ASSERT_EQ(game.Play(Placing(1, i, 1)), Outcome::Played);
    ASSERT_EQ(game.Play(Placing(1, 6, i + 1)), Outcome::Played);
    expected.push_back(std::to_string(101 + 10 * i));  // tier 1, column i, row 1
    expected.push_back(std::to_string(161 + i));       // tier 1, column 6, row i + 1
  }
  ASSERT_EQ(game.Play(Placing(1, 5, 1)), Outcome::Won);
  expected.emplace_back("151");

  EXPECT_EQ(game.state.MoveCount, 529);
  std::string file = "529\r\n";
  for (const auto& record : expected) file += "\"" + record + "\"\r\n";
  EXPECT_EQ(RecordFileText(game.moves), file);
}

struct ErrorCase {
  const char* name;
  std::string bytes;
  RecordError error;
};

class RecordErrors : public ::testing::TestWithParam<ErrorCase> {};

// Each bad record gives no game and one error that says what is wrong and
// where: the same bytes the window's messages are made from.
TEST_P(RecordErrors, NameTheKindTheLineAndTheMove) {
  const RecordRead read = ReadRecord(GetParam().bytes);
  EXPECT_FALSE(read.record);
  ASSERT_TRUE(read.error);
  EXPECT_EQ(*read.error, GetParam().error);
}

std::string Repeated(std::string_view text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    BadRecords, RecordErrors,
    ::testing::Values(
        ErrorCase{"PlainText", "hello\r\n", {Kind::NotOurFile}},
        ErrorCase{"AGameFile", "{\n \"format\": \"KOLMARET game\",\n \"moves\": [\"111\"]\n}\n", {Kind::NotOurFile}},
        ErrorCase{"Empty", "", {Kind::NotOurFile}},
        ErrorCase{"CountWithASign", "+1\r\n\"111\"\r\n", {Kind::NotOurFile}},
        ErrorCase{"CountWithALeadingZero", "01\r\n\"111\"\r\n", {Kind::NotOurFile}},
        ErrorCase{"CutShort", "9\r\n\"111\"\r\n\"16", {Kind::CutShort, 3}},
        ErrorCase{"LastLineEndCutOff", "1\r\n\"111\"", {Kind::CutShort, 2}},
        ErrorCase{"FewerMovesThanCounted", "3\r\n\"111\"\r\n\"112\"\r\n", {Kind::CountMismatch, 1, 0, "3", 2}},
        ErrorCase{"MoreMovesThanCounted", "1\r\n\"111\"\r\n\"112\"\r\n", {Kind::CountMismatch, 1, 0, "1", 2}},
        // Fig. A refuses move 2 already, fig. B only move 3: fig. B came further.
        ErrorCase{"IllegalMove", "3\r\n\"111\"\r\n\"112\"\r\n\"111\"\r\n", {Kind::IllegalMove, 4, 3, "111"}},
        // Only fig. A comes this far; fig. B refuses move 2.
        ErrorCase{"AMoveAfterTheWin",
                  "10\r\n\"111\"\r\n\"162\"\r\n\"121\"\r\n\"163\"\r\n\"131\"\r\n\"164\"\r\n\"141\"\r\n\"165\"\r\n\"151\"\r\n"
                  "\"166\"\r\n",
                  {Kind::MoveAfterTheWin, 11, 10, "166"}},
        ErrorCase{"UnquotedMove", "2\r\n\"111\"\r\n112\r\n", {Kind::BadLine, 3}},
        ErrorCase{"TwoEmptyLinesAtTheEnd", "1\r\n\"111\"\r\n\r\n\r\n", {Kind::BadLine, 3}},
        ErrorCase{"ALoneCr", "1\r\n\"111\"\r\"112\"\r\n", {Kind::BadLine, 2}},
        ErrorCase{"NoSuchMove", "2\r\n\"111\"\r\n\"9Um\"\r\n", {Kind::BadMove, 3, 2, "9Um"}},
        ErrorCase{"NotWon", "2\r\n\"111\"\r\n\"121\"\r\n", {Kind::NotWon}},
        ErrorCase{"TooManyMoves", "20001\r\n" + Repeated("\"111\"\r\n", kMostMovesInAFile + 1),
                  {Kind::TooManyMoves, 0, 0, {}, kMostMovesInAFile + 1}},
        ErrorCase{"TooLarge", std::string(kLargestReadableFile + 1, '1'), {Kind::TooLarge, 0, 0, {}, kLargestReadableFile + 1}},
        ErrorCase{"Binary", "1\r\n\"1\x01" "1\"\r\n", {Kind::Binary, 2}},
        ErrorCase{"BrokenUtf8", "1\r\n\r\n\"\xe3\x81\"", {Kind::Binary, 3}}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

struct LayoutCase {
  const char* name;
  std::vector<const char*> moves;
  const char* layouts;
};

class RecordLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RecordLayouts, AreThoseUnderWhichEveryMoveIsLegalAndTheLastWins) {
  const RecordRead read = ReadRecord(RecordOf(GetParam().moves));
  ASSERT_FALSE(read.error) << ::testing::PrintToString(*read.error);
  ASSERT_TRUE(read.record);
  EXPECT_EQ(LayoutsOf(*read.record), GetParam().layouts);
  for (const RecordFit& fit : read.record->fits) {
    EXPECT_EQ(fit.end.Winner, 1);
    EXPECT_EQ(fit.settings.RotationRule, Rotation::NotAllowed);
    EXPECT_EQ(fit.settings.PlayerColour, GameSetup::DefaultColours());
  }
}

INSTANTIATE_TEST_SUITE_P(WonGames, RecordLayouts,
                         ::testing::Values(LayoutCase{"FigAOnly", kFitsFigA, "A"}, LayoutCase{"FigBOnly", kFitsFigB, "B"},
                                           LayoutCase{"BothToChooseFrom", kFitsBoth, "AB"}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// A turn in the record is what tells that turns were allowed.
TEST(ReadRecord, ATurnInTheRecordAllowsTurns) {
  const RecordRead read = ReadRecord(RecordOf({"5Lr", "111", "511", "121", "521", "131", "512", "141", "522", "151"}));
  ASSERT_TRUE(read.record);
  EXPECT_FALSE(read.record->fits.empty());
  for (const RecordFit& fit : read.record->fits) EXPECT_EQ(fit.settings.RotationRule, Rotation::Allowed);
}

class RecordRoundTrip : public ::testing::TestWithParam<GameSetup> {};

// Every DATA.txt the game writes reads back to its moves and its final
// position under the layout it was played in, also with LF line ends and
// with an empty line after the last move.
TEST_P(RecordRoundTrip, EveryRecordTheGameWritesReadsBack) {
  const GameSetup settings = GetParam();
  std::mt19937 random(1414);
  int read = 0;
  while (read < 25) {
    RulesGame game(settings.StartLayout, settings.RotationRule);
    while (game.state.Winner == 0 && game.moves.size() < 400) {
      const std::vector<Move> legal = LegalMoves(game.state, game.settings);
      game.Play(legal[random() % legal.size()]);
    }
    if (game.state.Winner == 0) continue;
    const bool turns =
        std::any_of(game.moves.begin(), game.moves.end(), [](Move move) { return move.Kind() == Action::Rotation; });
    const std::string record = RecordFileText(game.moves);
    const std::string lineFeeds = std::regex_replace(record, std::regex("\r\n"), "\n");
    for (const std::string& text : {record, lineFeeds, record + "\r\n", lineFeeds + "\n"}) {
      const RecordRead result = ReadRecord(text);
      ASSERT_FALSE(result.error) << ::testing::PrintToString(*result.error);
      EXPECT_EQ(result.record->moves, game.moves);
      const auto same = std::find_if(result.record->fits.begin(), result.record->fits.end(), [&](const RecordFit& fit) {
        return fit.settings.StartLayout == settings.StartLayout;
      });
      ASSERT_NE(same, result.record->fits.end());
      EXPECT_EQ(same->end, game.state);
      EXPECT_EQ(same->settings.RotationRule, turns ? Rotation::Allowed : Rotation::NotAllowed);
    }
    ++read;
  }
}

INSTANTIATE_TEST_SUITE_P(EverySetting, RecordRoundTrip, ::testing::ValuesIn(testing::AllSettings()));

}  // namespace
}  // namespace kolmaret
