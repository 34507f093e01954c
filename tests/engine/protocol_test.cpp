// SPDX-License-Identifier: MIT
// The engine protocol, in-process and through the real engine program.
#include "engine/protocol.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace kolmaret::engine {
namespace {

// The answer to legal at the start of layout a without rotation. The session's first legal, sent
// before any position command, and the legal after "position a norotation" must both print exactly
// this list. It holds 44 moves, which is the count that the later "perft 1" expects.
constexpr const char* kStartLegalFigA =
    "legal 111 121 131 141 151 161 162 163 164 165 166 211 221 231 241 251 252 253 254 255 2Rm 2Um 311 321 331 341 "
    "342 343 344 3Rm 3Um 411 421 431 432 433 4Rm 4Um 511 512 521 522 5Rm 5Um";
// The first player places 111, 121, 131, 141 and 151 while the second answers 162 to 165, so the
// last move completes a line. The table reuses this record for a finished game, and again with 152
// appended to show that no move is taken after the win.
constexpr const char* kWonRecord = "position a norotation moves 111 162 121 163 131 164 141 165 151";

struct Exchange {
  std::string command;
  // The pattern is passed to std::regex_match, so it must cover the whole output. An empty pattern
  // means the command prints nothing at all.
  std::string answer;  // a regular expression for the whole answer, line ends included
};

// One session, command after command: each answer depends on the ones before.
const std::vector<Exchange>& Exchanges() {
  // The order matters because position commands change what later commands see. After "position a
  // norotation", nine position commands are refused, and "perft 1" still answers 44, the length of
  // kStartLegalFigA. That shows a refused command leaves the last accepted position in place. The
  // earlier "perft 1 47" is counted after "position b rotation moves 111 3Rm".
  static const std::vector<Exchange> exchanges{
      {"isready", "readyok\n"},
      {"legal", std::string(kStartLegalFigA) + "\n"},
      {"perft 0", "perft 0 1\n"},
      {"perft 2", "perft 2 1884\n"},
      {"position b rotation moves 111 3Rm", ""},
      {"perft 1", "perft 1 47\n"},
      {"position a norotation", ""},
      {" \tlegal  ", std::string(kStartLegalFigA) + "\n"},
      // Refused commands leave the position as it was.
      {"position a norotation moves 111 999", "error move 2 '999': there is no tier '9'\n"},
      {"position a norotation moves 111 116", "error move 2 '116': not a legal move here\n"},
      {"position a norotation moves 222", "error move 1 '222': not a legal move here\n"},
      {"position a norotation moves 222 9x", "error move 1 '222': not a legal move here\n"},
      {"position a norotation moves 111 9x 222", "error move 2 '9x': a move has three characters, not 2\n"},
      {"position a norotation moves 1Ur", "error move 1 '1Ur': tier 1 never moves\n"},
      {"position b rotation moves 3Rm 3Lm", "error move 2 '3Lm': not a legal move here\n"},
      {"position a rotation 111", "error expected 'moves' after the rule, not '111'\n"},
      {"position c rotation", "error layout 'c' is neither a nor b\n"},
      {"position a spin", "error rule 'spin' is neither rotation nor norotation\n"},
      {"position a", "error position needs .*\n"},
      {"perft 1", "perft 1 44\n"},
      {"perft", "error perft takes one depth from 0 to 6\n"},
      {"perft 7", "error perft takes .*\n"},
      {"perft -1", "error perft takes .*\n"},
      {"perft 1x", "error perft takes .*\n"},
      {"perft 99999999999999999999999", "error perft takes .*\n"},
      {"perft 1 2", "error perft takes .*\n"},
      {"position b rotation", ""},
      {"analyse movetime 20", "analysis 0 score cp -?[0-9]+ depth [0-9]+ bestmove [0-9A-Za-z]{3} played none judgement none\n"
                              "analysed 1\n"},
      {"analyse movetime 0", "error analyse takes nothing, movetime 1-86400000 or depth 1-126\n"},
      {"analyse depth 127", "error analyse takes .*\n"},
      {"analyse 5", "error analyse takes .*\n"},
      {"analyse depth 2 3", "error analyse takes .*\n"},
      {"go", "error go takes .*\n"},
      {"go depth 0", "error go takes .*\n"},
      {"go depth x", "error go takes .*\n"},
      {"go level 6", "error go takes .*\n"},
      {"go level 0", "error go takes .*\n"},
      {"go movetime -5", "error go takes .*\n"},
      {"go fast 3", "error go takes .*\n"},
      {"threads", "error threads takes a count from 1 to 8\n"},
      {"threads 0", "error threads takes .*\n"},
      {"threads 9", "error threads takes .*\n"},
      {"threads two", "error threads takes .*\n"},
      {"threads 2 3", "error threads takes .*\n"},
      // Two threads answer as one does.
      {"threads 2", ""},
      {"go depth 2", "(info depth [12] score cp -?[0-9]+ nodes [0-9]+ nps [0-9]+ pv( [1-5][1-6LRUD][1-6mr])+\n){2}"
                     "bestmove [1-5][1-6LRUD][1-6mr]\n"},
      {"go level 1", "info depth 1 score cp -?[0-9]+ nodes [0-9]+ nps [0-9]+ pv [0-9A-Za-z]{3}\nbestmove [0-9A-Za-z]{3}\n"},
      {"position a norotation moves 111 162 121 163 131 164 141 165", ""},
      {"go depth 3", "info depth 1 score win 1 nodes [0-9]+ nps [0-9]+ pv 151\nbestmove 151\n"},
      // One line a position; a move is judged on its position's line.
      {"analyse depth 3",
       "(analysis [0-6] score cp -?[0-9]+ depth 3 bestmove [0-9A-Za-z]{3} played [0-9A-Za-z]{3} judgement "
       "(best|ordinary|inaccuracy|mistake)\n){7}"
       "analysis 7 score cp -?[0-9]+ depth 3 bestmove [0-9A-Za-z]{3} played 165 judgement losing\n"
       "analysis 8 score win 1 depth 1 bestmove 151 played none judgement none\nanalysed 9\n"},
      {kWonRecord, ""},
      {"analyse depth 2",
       "(analysis [0-7] score cp -?[0-9]+ depth 2 bestmove [0-9A-Za-z]{3} played [0-9A-Za-z]{3} judgement [a-z]+\n){8}"
       "analysis 8 score win 1 depth 1 bestmove 151 played 151 judgement best\n"
       "analysis 9 score loss 0 depth 0 bestmove none played none judgement none\nanalysed 10\n"},
      {"legal", "legal\n"},
      {"perft 1", "perft 1 0\n"},
      {"go depth 1", "error game over\n"},
      {std::string(kWonRecord) + " 152", "error move 10 '152': the game is already won\n"},
      {"", "error empty line\n"},
      {" \t ", "error empty line\n"},
      {"hello", "error unknown command 'hello'\n"},
      {"LEGAL", "error unknown command 'LEGAL'\n"},
      {"isready now", "error isready takes nothing more\n"},
      {"legal\x01", "error the line holds a byte that is not text\n"},
      {"\xE5\xBC\xB1", "error the line holds a byte that is not text\n"},
      {"stop", ""},
  };
  return exchanges;
}

TEST(Protocol, AnswersEveryCommandInTurn) {
  std::ostringstream out;
  Session session(out);
  for (const Exchange& exchange : Exchanges()) {
    // The stream is emptied before each command so that each answer is matched on its own.
    out.str("");
    // Every command in the table, refused ones included, makes Handle return true. Only quit makes
    // it return false.
    ASSERT_TRUE(session.Handle(exchange.command)) << exchange.command;
    // go and analyse answer from the search's thread. Waiting here keeps the match from reading an
    // answer that is still being written.
    session.WaitForSearch();
    EXPECT_TRUE(std::regex_match(out.str(), std::regex(exchange.answer)))
        << "command: " << exchange.command << "\nanswer: " << out.str();
  }
  EXPECT_FALSE(session.Handle("quit"));
}

// Runs the whole protocol loop over the input as one stream and returns everything it wrote. The
// loop returns at the end of input or at quit.
std::string Converse(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  RunProtocol(in, out);
  return out.str();
}

TEST(Protocol, LongLinesAndTheEndOfInput) {
  // A 100,000-character line gets one error. The rest of that line is dropped, and the next line
  // is still read and answered.
  EXPECT_EQ(Converse(std::string(100'000, 'x') + "\nisready\n"), "error the line is longer than 4096 characters\nreadyok\n");
  EXPECT_EQ(Converse("isready"), "readyok\n");  // a last line without its line end
  // A carriage return before the line end is dropped, so lines ended with "\r\n" answer like plain
  // ones.
  EXPECT_EQ(Converse("isready\r\nperft 0\r\n"), "readyok\nperft 0 1\n");
  // Nothing after quit is read, so the isready that follows gets no answer.
  EXPECT_EQ(Converse("quit\nisready\n"), "");
  EXPECT_EQ(Converse(""), "");
  // The end of input stops a long search, which still answers.
  EXPECT_TRUE(std::regex_match(Converse("go movetime 600000\n"), std::regex("(info .*\n)*bestmove [0-9A-Za-z]{3}\n")));
}

// The stream is read only once the search has ended: before that its thread
// may be writing. A readyok before the bestmove was answered during the search.
TEST(Protocol, StopEndsARunningSearchWhichAnswers) {
  std::ostringstream out;
  Session session(out);
  session.Handle("position b rotation");
  // A 600000 ms bound keeps the search running until the stop below.
  session.Handle("go movetime 600000");
  // The reply to isready can come while the search still runs, so the pattern allows info lines on
  // either side of it.
  session.Handle("isready");
  // A second go and an analyse are refused while the search runs, and the running search is not
  // disturbed.
  session.Handle("go depth 1");
  session.Handle("analyse depth 1");
  // Stopping makes the search print its bestmove. That line must be the last one in the output.
  session.Handle("stop");
  EXPECT_TRUE(std::regex_match(out.str(), std::regex("(info .*\n)*readyok\n(info .*\n)*"
                                                     "error a search is running; stop it first\n(info .*\n)*"
                                                     "error a search is running; stop it first\n(info .*\n)*"
                                                     "bestmove [0-9A-Za-z]{3}\n")))
      << out.str();
}

// An analysis runs on the search's thread: stopped, it answers with what it
// finished, and a go waits for its end.
TEST(Protocol, StopEndsARunningAnalysis) {
  std::ostringstream out;
  Session session(out);
  session.Handle("position a norotation moves 111 162");
  session.Handle("analyse movetime 600000");
  session.Handle("isready");
  session.Handle("go depth 1");
  session.Handle("stop");
  // "analysed 0" with no analysis line before it: no position had finished when the stop came, and
  // the go in between was refused.
  EXPECT_EQ(out.str(), "readyok\nerror a search is running; stop it first\nanalysed 0\n");
}

// The real program through a pipe, as another program drives it.
TEST(Protocol, ProgramAnswersThroughAPipe) {
  const std::string input = testing::TempDir() + "engine_input.txt";
  // The program reads its commands from this file, so its input ends after "go depth 2". That end
  // of input finishes the run.
  std::ofstream(input) << "isready\nposition b rotation moves 111\nperft 1\nbogus\ngo depth 2\n";
  // The program path and the input file are wrapped in single quotes so that the shell keeps paths
  // with spaces whole.
  FILE* pipe = popen((std::string("'") + KOLMARET_ENGINE_PROGRAM + "' < '" + input + "'").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  // fread returns 0 at the end of the pipe, which ends the loop with the whole output collected.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  // pclose returns the program's exit status, and 0 means the program ended normally once its
  // input ran out.
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_TRUE(std::regex_match(output, std::regex("readyok\nperft 1 [0-9]+\nerror unknown command 'bogus'\n"
                                                  "(info .*\n)*bestmove [0-9A-Za-z]{3}\n")))
      << output;
}

struct WeightsCase {
  std::vector<std::string_view> arguments;
  std::optional<EvalWeights> weights;  // nothing when refused
  // Lets gtest name a failing case by its arguments instead of by its bytes.
  friend void PrintTo(const WeightsCase& c, std::ostream* out) {
    *out << "arguments";
    for (const std::string_view argument : c.arguments) *out << " '" << argument << "'";
  }
};

// Builds weights from the same fields that --weights fills. In the table, "2,7,31,151,2501,1251,9"
// gives lineWorth {0, 2, 7, 31, 151}: the first four numbers fill entries 1 to 4, and entry 0
// stays 0. The last three numbers become doubleThreat 2501, shiftToFive 1251 and tempo 9.
EvalWeights Weights(std::array<int, kLineLength> lineWorth, int doubleThreat, int shiftToFive, int tempo) {
  return {.lineWorth = lineWorth, .doubleThreat = doubleThreat, .shiftToFive = shiftToFive, .tempo = tempo};
}

class WeightsArguments : public testing::TestWithParam<WeightsCase> {};

TEST_P(WeightsArguments, TakenExactlyOrRefused) {
  // Compares the whole optional, so a refused case must give nullopt and an accepted one must give
  // exactly the listed weights.
  EXPECT_EQ(WeightsFromArguments(GetParam().arguments), GetParam().weights);
}

// With no arguments, or with "1,6,30,150,2500,1250,8", the weights are the defaults. The limits
// are 400 for each line worth, 5000 for doubleThreat and shiftToFive, and 100 for tempo, with 0
// allowed; one past any limit is refused. Leading zeros are read as decimal, so 007 gives 7.
// Signs, spaces, fractions, hex, overflow, the "=" form, a repeated flag, a bare value and --help
// are all refused.
INSTANTIATE_TEST_SUITE_P(
    Table, WeightsArguments,
    testing::Values(WeightsCase{{}, EvalWeights{}},
                    WeightsCase{{"--weights", "1,6,30,150,2500,1250,8"}, EvalWeights{}},
                    WeightsCase{{"--weights", "2,7,31,151,2501,1251,9"}, Weights({0, 2, 7, 31, 151}, 2501, 1251, 9)},
                    WeightsCase{{"--weights", "0,0,0,0,0,0,0"}, Weights({}, 0, 0, 0)},
                    WeightsCase{{"--weights", "400,400,400,400,5000,5000,100"},
                                Weights({0, 400, 400, 400, 400}, 5000, 5000, 100)},
                    WeightsCase{{"--weights", "007,6,30,150,2500,1250,8"}, Weights({0, 7, 6, 30, 150}, 2500, 1250, 8)},
                    WeightsCase{{"--weights"}, std::nullopt},
                    WeightsCase{{"--weights", ""}, std::nullopt},
                    WeightsCase{{"--weights", "1,6,30,150,2500,1250"}, std::nullopt},
                    WeightsCase{{"--weights", "1,6,30,150,2500,1250,8,1"}, std::nullopt},
                    WeightsCase{{"--weights", "1,6,30,150,2500,1250,8,"}, std::nullopt},
                    WeightsCase{{"--weights", "1,,30,150,2500,1250,8"}, std::nullopt},
                    WeightsCase{{"--weights", "1,6,30,401,2500,1250,8"}, std::nullopt},
                    WeightsCase{{"--weights", "1,6,30,150,5001,1250,8"}, std::nullopt},
                    WeightsCase{{"--weights", "1,6,30,150,2500,5001,8"}, std::nullopt},
                    WeightsCase{{"--weights", "1,6,30,150,2500,1250,101"}, std::nullopt},
                    WeightsCase{{"--weights", "1,6,30,150,2500,1250,-8"}, std::nullopt},
                    WeightsCase{{"--weights", "+1,6,30,150,2500,1250,8"}, std::nullopt},
                    WeightsCase{{"--weights", "1, 6,30,150,2500,1250,8"}, std::nullopt},
                    WeightsCase{{"--weights", "1,6,30,150,2500,1250,8.5"}, std::nullopt},
                    WeightsCase{{"--weights", "0x1,6,30,150,2500,1250,8"}, std::nullopt},
                    WeightsCase{{"--weights", "1,6,30,150,99999999999999999999,1250,8"}, std::nullopt},
                    WeightsCase{{"--weights=1,6,30,150,2500,1250,8"}, std::nullopt},
                    WeightsCase{{"--weights", "1,6,30,150,2500,1250,8", "--weights", "1,6,30,150,2500,1250,8"},
                                std::nullopt},
                    WeightsCase{{"1,6,30,150,2500,1250,8"}, std::nullopt},
                    WeightsCase{{"--help"}, std::nullopt}));

// The score of `command` in `session`'s first answer line that has one.
int ScoreOf(const EvalWeights& weights, std::string_view command) {
  std::ostringstream out;
  {
    // The block ends the session before its output is read.
    Session session(out, weights);
    session.Handle("threads 1");
    // Every call scores the same position, so the only difference between two calls is the weights
    // and the command.
    session.Handle("position b rotation moves 111 3Rm 162");
    session.Handle(command);
    session.WaitForSearch();
  }
  std::smatch found;
  const std::string text = out.str();
  // Takes the first "score cp" on any line, which is the first info line for go and the first
  // analysis line for analyse.
  if (!std::regex_search(text, found, std::regex("score cp (-?[0-9]+)"))) ADD_FAILURE() << text;
  return std::stoi(found[1]);
}

// A depth-1 search scores every reply with the opponent's tempo against the
// side to move, so the tempo moves both answers by exactly its change.
TEST(Protocol, GoAndAnalyseSearchWithTheSessionsWeights) {
  EvalWeights slower;
  // The default tempo of 8 becomes 58 here, while every other weight is unchanged.
  slower.tempo += 50;
  for (const std::string_view command : {"go depth 1", "analyse depth 1"}) {
    // With tempo 8 against 58, each reply is charged 50 more against the side to move, so both
    // commands must report exactly 50 less.
    EXPECT_EQ(ScoreOf(slower, command), ScoreOf(EvalWeights{}, command) - 50) << command;
  }
}

// Refused arguments: one line on the error output, nothing else, exit code 2.
TEST(Protocol, ProgramRefusesArgumentsItDoesNotTake) {
  const std::string output = testing::TempDir() + "engine_output.txt";
  const std::string program = std::string("'") + KOLMARET_ENGINE_PROGRAM + "'";
  const int status =
      std::system((program + " --weights 1,6,30,150,2500,1250 </dev/null >'" + output + "' 2>&1").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  // Six numbers instead of seven are refused with exit code 2.
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::stringstream text;
  text << std::ifstream(output).rdbuf();
  // The whole file must be the usage text plus one line end.
  EXPECT_EQ(text.str(), std::string(kUsage) + "\n");
  // With all seven numbers and an empty input, the program starts, reads nothing and exits with 0.
  EXPECT_EQ(std::system((program + " --weights 1,6,30,150,2500,1250,8 </dev/null").c_str()), 0);
}

}  // namespace
}  // namespace kolmaret::engine
