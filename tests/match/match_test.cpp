// SPDX-License-Identifier: MIT
// The match tool: real engines, faulty stand-ins, openings, threads and its command line.
#include "match.h"

#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/time_scale.h"
#include "ui/storage/game_file.h"

namespace kolmaret::match {
namespace {

std::vector<std::string> StandIn(const char* mode) { return {KOLMARET_STAND_IN_PROGRAM, mode}; }

// Both sides get a movetime of 10 ms per move. Every other field keeps its default, so each test
// sets only what it checks, such as the timeout, the folder, the thread counts or the SPRT.
MatchOptions Options(std::vector<std::string> a, std::vector<std::string> b, int games) {
  MatchOptions options;
  options.a = {std::move(a), ThinkingLimit{ThinkingLimit::Kind::Movetime, 10}};
  options.b = {std::move(b), ThinkingLimit{ThinkingLimit::Kind::Movetime, 10}};
  options.games = games;
  return options;
}

// A fresh folder under the build's temporary folder.
std::string OutFolder(const std::string& name) {
  // Anything left there by an earlier run is removed first, so any file checked afterwards can
  // only have come from this run.
  const auto folder = std::filesystem::path(testing::TempDir()) / ("kolmaret_match_" + name);
  std::filesystem::remove_all(folder);
  return folder.string();
}

// The game file the tool wrote for `report` is read by the window's own
// reader into the very same game.
void ExpectFileHoldsGame(const GameReport& report) {
  // An empty path means no file was written; the assertion stops before the reader is handed an
  // empty name.
  ASSERT_FALSE(report.file.empty());
  const GameFileRead read = ReadGameFile(QString::fromStdString(report.file));
  // The error is streamed only when the assertion fails, and only then is it dereferenced, so a
  // successful read never touches it.
  ASSERT_TRUE(read.saved) << read.error->message.toStdString();
  EXPECT_EQ(read.saved->game.Settings(), report.game.Settings());
  EXPECT_TRUE(std::ranges::equal(read.saved->game.Moves(), report.game.Moves()));
  EXPECT_EQ(read.saved->game.State(), report.game.State());
  // Two programs played, yet the saved players must not be marked as both computers.
  EXPECT_FALSE(read.saved->players.BothComputers());
}

// Games 0 and 1 use layout FigA without rotation, and games 2 and 3 use FigB with rotation. Within
// each pair, A moves first in the even-numbered game and second in the odd one. With a concurrency
// of 2, two games run at once.
TEST(MatchTest, TwoRealEnginesPlayAShortMatchTwoGamesAtOnceAndEveryGameOpensInTheWindow) {
  MatchOptions options = Options({KOLMARET_ENGINE_PROGRAM}, {KOLMARET_ENGINE_PROGRAM}, 4);
  options.outDir = OutFolder("real");
  options.concurrency = 2;
  // A loaded machine must not turn a slow answer into a forfeit here.
  options.timeout = Scaled(std::chrono::milliseconds(10'000));
  std::ostringstream log;
  const MatchResult result = RunMatch(options, log);
  ASSERT_EQ(result.error, "");
  ASSERT_EQ(result.games.size(), 4u);
  EXPECT_EQ(result.tally.Games(), 4);
  for (const GameReport& report : result.games) {
    SCOPED_TRACE(report.index);
    EXPECT_NE(report.end, GameEnd::Fault) << report.reason;
    const bool figB = report.index >= 2;
    EXPECT_EQ(report.game.Settings().StartLayout, figB ? Layout::FigB : Layout::FigA);
    EXPECT_EQ(report.game.Settings().RotationRule, figB ? Rotation::Allowed : Rotation::NotAllowed);
    EXPECT_EQ(report.aFirst, report.index % 2 == 0);
    ExpectFileHoldsGame(report);
  }
  // The log counts games from 1 ("game 4 of 4"), while report.index counts from 0.
  EXPECT_NE(log.str().find("game 4 of 4"), std::string::npos) << log.str();
  EXPECT_NE(log.str().find("95 % interval"), std::string::npos) << log.str();
}

// PlanGame only sets up a game without starting any program, so the names "a" and "b" never run.
// Each planned game already has four opening moves played and is still in progress. Both games of
// a pair get the same moves, and setting the seed to 2 gives game 0 a different opening.
TEST(MatchTest, BothGamesOfAPairShareTheirOpeningAndTheSeedChangesIt) {
  MatchOptions options = Options({"a"}, {"b"}, 4);
  const auto opening = [&](int index) {
    const GameReport plan = PlanGame(options, index);
    EXPECT_EQ(plan.game.Played(), 4u);
    EXPECT_TRUE(InProgress(plan.game.State()));
    return std::vector<Move>(plan.game.Moves().begin(), plan.game.Moves().end());
  };
  EXPECT_EQ(opening(0), opening(1));
  EXPECT_EQ(opening(2), opening(3));
  const auto first = opening(0);
  options.seed = 2;
  EXPECT_NE(opening(0), first);
}

// Each case pairs a mode with text that the failure reason must contain.
struct FaultCase {
  const char* mode;
  const char* reason;
  bool namesDeadline = false;  // the reason goes on with the deadline, "N ms"
};

// Prints the mode alone, so a failing case is named by its mode.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.mode; }

class FaultTest : public testing::TestWithParam<FaultCase> {};

// The faulty side loses both games, whether it moves first or second, and
// the match goes on with a fresh program for the next game.
TEST_P(FaultTest, FaultySideLosesEachGameWithItsReasonLogged) {
  // A plays at random and B misbehaves. Over two games B faults once moving first and once moving
  // second, so A should win both, and every reason should begin with "B ".
  MatchOptions options = Options(StandIn("random"), StandIn(GetParam().mode), 2);
  // Short for the one that hangs, long enough for the one that answers at once.
  options.timeout = Scaled(std::chrono::milliseconds(2000));
  // The one that hangs is told by the deadline it missed.
  const std::string reason = std::string(GetParam().reason) +
                             (GetParam().namesDeadline ? " " + std::to_string(options.timeout->count()) + " ms" : "");
  // Each mode gets its own folder, so the games of one case never overwrite another's.
  options.outDir = OutFolder(GetParam().mode);
  std::ostringstream log;
  const MatchResult result = RunMatch(options, log);
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.tally.wins, 2) << log.str();
  ASSERT_EQ(result.games.size(), 2u);
  for (const GameReport& report : result.games) {
    EXPECT_EQ(report.end, GameEnd::Fault);
    EXPECT_TRUE(report.reason.starts_with("B ")) << report.reason;
    EXPECT_NE(report.reason.find(reason), std::string::npos) << report.reason;
    ExpectFileHoldsGame(report);
  }
  EXPECT_NE(log.str().find(reason), std::string::npos) << log.str();
}

INSTANTIATE_TEST_SUITE_P(StandIns, FaultTest,
                         testing::Values(FaultCase{"crash", "crashed (killed by signal 6)"},
                                         FaultCase{"hang", "gave no answer within", true},
                                         FaultCase{"illegal", "answered an illegal move"},
                                         FaultCase{"long", "wrote a line longer than 4096 bytes"},
                                         FaultCase{"chatter", "answered 'hello there' in place of a move"}),
                         [](const auto& info) { return std::string(info.param.mode); });

// Each program is told its side's thread count before every game, one
// unless the command line says otherwise, and the log names both counts.
// The stand-ins answer with what they were told, which loses the game of
// the side that moves first.
TEST(MatchTest, EachSideIsToldItsThreadsBeforeEveryGame) {
  const struct {
    std::optional<int> a;
    std::optional<int> b;
    int toldA;
    int toldB;
  } cases[] = {{std::nullopt, std::nullopt, 1, 1}, {2, 5, 2, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "told " << c.toldA << " and " << c.toldB);
    MatchOptions options = Options(StandIn("threads"), StandIn("threads"), 2);
    if (c.a) options.a.threads = *c.a;
    if (c.b) options.b.threads = *c.b;
    std::ostringstream log;
    const MatchResult result = RunMatch(options, log);
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.games.size(), 2u);
    for (const GameReport& report : result.games) {
      const std::string expected = report.aFirst ? "A answered 'threads " + std::to_string(c.toldA) + "'"
                                                 : "B answered 'threads " + std::to_string(c.toldB) + "'";
      EXPECT_TRUE(report.reason.starts_with(expected)) << report.reason;
    }
    // The log gives A's limit and threads on the line just before B's entry, and B's line just
    // before the first game line.
    EXPECT_NE(log.str().find("go movetime 10, threads " + std::to_string(c.toldA) + "\nB: "), std::string::npos)
        << log.str();
    EXPECT_NE(log.str().find("go movetime 10, threads " + std::to_string(c.toldB) + "\ngame "), std::string::npos)
        << log.str();
  }
}

// With no opening plies and a limit of 3, each random game stops after six plies, three per side.
// It ends as MoveLimit and is counted as a draw.
TEST(MatchTest, GameStillOnAfterTheMoveLimitIsADraw) {
  MatchOptions options = Options(StandIn("random"), StandIn("random"), 2);
  options.openingPlies = 0;
  options.maxMoves = 3;
  std::ostringstream log;
  const MatchResult result = RunMatch(options, log);
  EXPECT_EQ(result.tally.draws, 2) << log.str();
  for (const GameReport& report : result.games) {
    EXPECT_EQ(report.end, GameEnd::MoveLimit);
    EXPECT_EQ(report.game.Played(), 6u);
  }
}

// B answers an illegal move in every game, so A wins each one. The elo_test cases put 12 straight
// wins under these bounds at a ratio of about 2.9635. That passes the upper bound log(0.95/0.05) ≈
// 2.9444, so none of the remaining 88 planned games is started.
TEST(MatchTest, DecidedSprtStartsNoFurtherGames) {
  MatchOptions options = Options(StandIn("random"), StandIn("illegal"), 100);
  options.sprt = SprtBounds{0, 100, 0.05, 0.05};
  std::ostringstream log;
  const MatchResult result = RunMatch(options, log);
  // Eleven straight wins leave the ratio below its bound, the twelfth passes it.
  EXPECT_EQ(result.tally.wins, 12) << log.str();
  EXPECT_EQ(result.decision, SprtDecision::AcceptH1);
  EXPECT_NE(log.str().find("H1 accepted"), std::string::npos) << log.str();
}

// A program that cannot start ends the match with an error naming it, and no game report is made.
TEST(MatchTest, ProgramThatCannotStartEndsTheMatchBeforeAnyGame) {
  const MatchOptions options = Options({"/nonexistent/engine"}, StandIn("random"), 2);
  std::ostringstream log;
  const MatchResult result = RunMatch(options, log);
  EXPECT_NE(result.error.find("cannot start /nonexistent/engine"), std::string::npos) << result.error;
  EXPECT_TRUE(result.games.empty());
}

// The words are passed as the tool's arguments after the program name.
struct ArgumentsCase {
  std::vector<std::string_view> words;
  const char* error;  // empty when the words are accepted
};

void PrintTo(const ArgumentsCase& c, std::ostream* out) {
  for (const std::string_view word : c.words) *out << word << ' ';
}

class ArgumentsTest : public testing::TestWithParam<ArgumentsCase> {};

// Options exist exactly when the error is empty, so a rejected line never gives partial options.
TEST_P(ArgumentsTest, AcceptsOnlyACompleteCommandLine) {
  const ParsedArguments parsed = ParseArguments(GetParam().words);
  EXPECT_EQ(parsed.error, GetParam().error);
  EXPECT_EQ(parsed.options.has_value(), std::string_view(GetParam().error).empty());
}

// The rules checked are these. Exactly two engines are needed. --games must be 1 to 100000 with no
// trailing letters. Each side needs a movetime or a level, and sides may mix kinds. A level is 1
// to 5, threads 1 to 8. --sprt needs all four numbers with ELO0 below ELO1. A repeated limit or
// thread count is refused, as is an unknown option or an engine of only spaces.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ArgumentsTest,
    testing::Values(
        ArgumentsCase{{"e1", "e2", "--games", "10", "--movetime", "100"}, ""},
        ArgumentsCase{{"e1", "e2", "--games", "10", "--level-a", "5", "--movetime-b", "500"}, ""},
        ArgumentsCase{{"e1", "e2", "--games", "10", "--level", "3", "--sprt", "0", "5", "0.05", "0.05"}, ""},
        ArgumentsCase{{"e1", "e2", "--games", "10"}, "give --movetime or --level (for both sides, or for each)"},
        ArgumentsCase{{"e1", "e2", "--games", "10", "--level-a", "2"},
                      "give --movetime or --level (for both sides, or for each)"},
        ArgumentsCase{{"e1", "--games", "10", "--level", "2"},
                      "give exactly two engine programs, ENGINE_A and ENGINE_B"},
        ArgumentsCase{{"e1", "e2", "--level", "2"}, "--games is missing"},
        ArgumentsCase{{"e1", "e2", "--games", "0", "--level", "2"}, "--games takes a number from 1 to 100000"},
        ArgumentsCase{{"e1", "e2", "--games", "1x", "--level", "2"}, "--games takes a number from 1 to 100000"},
        ArgumentsCase{{"e1", "e2", "--games", "4", "--level", "6"}, "--level takes a level from 1 to 5"},
        ArgumentsCase{{"e1", "e2", "--games", "4", "--level", "2", "--level", "3"}, "a side's limit is given twice"},
        ArgumentsCase{{"e1", "e2", "--games", "4", "--level", "2", "--sprt", "5", "0", "0.05", "0.05"},
                      "--sprt takes ELO0 < ELO1 and ALPHA, BETA between 0 and 0.5"},
        ArgumentsCase{{"e1", "e2", "--games", "4", "--level", "2", "--sprt", "0", "5", "0.05"},
                      "--sprt takes ELO0 < ELO1 and ALPHA, BETA between 0 and 0.5"},
        ArgumentsCase{{"e1", "e2", "--games", "4", "--level", "2", "--ponder"}, "unknown option --ponder"},
        ArgumentsCase{{"  ", "e2", "--games", "4", "--level", "2"}, "an engine program is empty"},
        ArgumentsCase{{"e1", "e2", "--games", "4", "--level", "5", "--threads", "0"}, "--threads takes a count from 1 to 8"},
        ArgumentsCase{{"e1", "e2", "--games", "4", "--level", "5", "--threads-b", "9"},
                      "--threads-b takes a count from 1 to 8"},
        ArgumentsCase{{"e1", "e2", "--games", "4", "--level", "5", "--threads-a", "2", "--threads-a", "1"},
                      "a side's threads are given twice"}));

// A side's own count wins over --threads whatever their order: "--threads-a 3 --threads 2" gives A
// 3 and B 2.
TEST(ArgumentsTest, ThreadsAreOneForEachSideUnlessGiven) {
  const struct {
    std::vector<std::string_view> extra;
    int a;
    int b;
  } cases[] = {
      {{}, 1, 1},
      {{"--threads", "2"}, 2, 2},
      {{"--threads-b", "4"}, 1, 4},
      {{"--threads-a", "3", "--threads", "2"}, 3, 2},
  };
  for (const auto& c : cases) {
    std::vector<std::string_view> words{"e1", "e2", "--games", "2", "--level", "5"};
    words.insert(words.end(), c.extra.begin(), c.extra.end());
    const ParsedArguments parsed = ParseArguments(words);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->a.threads, c.a) << testing::PrintToString(c.extra);
    EXPECT_EQ(parsed.options->b.threads, c.b) << testing::PrintToString(c.extra);
  }
}

// Splitting happens only at spaces. Runs of spaces and spaces at either end are dropped. Quotes
// are kept as ordinary characters, so "'a b'" becomes "'a" and "b'", and $HOME is not expanded.
// Level 1 becomes the command "go level 1".
TEST(ArgumentsTest, EngineCommandIsSplitAtSpacesWithoutAShell) {
  const std::vector<std::string_view> words{
      "./engine --hash 16", " ./other  'a b' $HOME ", "--games", "2", "--level", "1"};
  const ParsedArguments parsed = ParseArguments(words);
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->a.argv, (std::vector<std::string>{"./engine", "--hash", "16"}));
  EXPECT_EQ(parsed.options->b.argv, (std::vector<std::string>{"./other", "'a", "b'", "$HOME"}));
  EXPECT_EQ(parsed.options->a.limit->GoCommand(), "go level 1");
}

}  // namespace
}  // namespace kolmaret::match
