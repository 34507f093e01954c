// SPDX-License-Identifier: MIT
// A match between two engine programs: its options, its games and its summary.
#pragma once

#include <chrono>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "elo.h"
#include "game/game.h"

namespace kolmaret::match {

// How long one side thinks a move: `go movetime MS` or `go level L`.
struct ThinkingLimit {
  enum class Kind { Movetime, Level };
  Kind kind = Kind::Movetime;
  int value = 0;

  std::string GoCommand() const;
  // How long a move may take before the side loses on time: twice what the
  // limit means to take, and a second more for starting and answering.
  std::chrono::milliseconds Deadline() const;
};

struct EngineSide {
  std::vector<std::string> argv;  // the program and its arguments
  std::optional<ThinkingLimit> limit;
  int threads = 1;  // sent as `threads N` before each game
};

struct MatchOptions {
  EngineSide a;
  EngineSide b;
  int games = 0;
  unsigned seed = 1;
  int openingPlies = 4;
  int maxMoves = 300;                                // each side's; a game still on after them is a draw
  std::optional<std::chrono::milliseconds> timeout;  // a move's deadline, in place of each limit's own
  std::optional<SprtBounds> sprt;
  std::string outDir;  // empty for no game files
  int concurrency = 1;
};

// A command line of a program and its arguments, split at spaces. No quoting
// and no shell: each word reaches the program as it is written.
std::vector<std::string> SplitCommand(std::string_view command);

struct ParsedArguments {
  std::optional<MatchOptions> options;
  std::string error;  // why there are none, unless help was asked for
  bool help = false;
};
// Reads the words after the program's name.
ParsedArguments ParseArguments(std::span<const std::string_view> words);
extern const char* const kUsage;

enum class GameEnd { Five, MoveLimit, Fault };

struct GameReport {
  int index = 0;  // 0-based
  bool aFirst = true;
  Layout layout = Layout::FigA;
  Rotation rotation = Rotation::NotAllowed;
  int aPoints2 = 1;  // ENGINE_A's points doubled: 2 a win, 1 a draw, 0 a loss
  GameEnd end = GameEnd::Five;
  std::string reason;  // why it ended, for the log
  Game game;
  std::string file;  // the game file written, or empty
};

// The layout, rule, first side and opening of game `index`: a pair of games
// (0 and 1, 2 and 3, ...) shares its opening, ENGINE_A first in the first;
// pairs take turns at fig. A without rotation and fig. B with it.
GameReport PlanGame(const MatchOptions& options, int index);

// Plays game `index` to its end, starting both programs for it and ending them
// after; a side that fails (no start, a crash, no move in time, a line it
// should not send, an illegal move) loses the game.
GameReport PlayGame(const MatchOptions& options, int index);

struct MatchResult {
  Tally tally;  // from ENGINE_A's side
  std::optional<double> llr;
  SprtDecision decision = SprtDecision::Continue;
  std::vector<GameReport> games;  // in the order they ended
  std::string error;              // set when the match could not begin
};

// Checks that both programs start and answer, plays the games on
// `options.concurrency` threads, writes a progress line to `log` as each ends
// and the result at the end. A decided SPRT starts no further games. SIGPIPE
// is ignored from then on, so that writing to a program that died fails
// instead of ending this one.
MatchResult RunMatch(const MatchOptions& options, std::ostream& log);

// The summary lines: the tally, the score, the Elo with its interval, the SPRT.
void WriteSummary(const MatchOptions& options, const MatchResult& result, std::ostream& log);

}  // namespace kolmaret::match
