// SPDX-License-Identifier: MIT
// An engine program as a child process, spoken to over pipes with bounded lines.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/move.h"

namespace kolmaret::match {

// Longest line read from an engine, as the engine itself bounds its input.
inline constexpr std::size_t kMaxEngineLineLength = 4096;

enum class Read { Line, Closed, TimedOut, TooLong };
struct LineRead {
  Read status;
  std::string line;  // without its line end; only for Read::Line
};

// Cuts what an engine writes into lines, each bounded by
// kMaxEngineLineLength; apart from the pipes, so that any bytes can be fed
// to it.
class LineSplitter {
 public:
  void Append(std::string_view bytes) { buffer_.append(bytes); }
  // The next whole line (a CR before its LF dropped), TooLong once a line
  // passes the bound whether or not it has ended, nothing until more comes.
  std::optional<LineRead> Next();
  void Clear() { buffer_.clear(); }

 private:
  std::string buffer_;
};

// What a line written in answer to `go` says: an `info` line to pass over,
// the move chosen, or the fault of anything else (its text printable).
struct MoveAnswer {
  enum class Kind { Info, Move, Fault } kind;
  std::optional<kolmaret::Move> move;
  std::string fault;
};
MoveAnswer ReadMoveAnswer(std::string_view line);

// One engine program run as a child process, spoken to over pipes. The
// program is started from an argument vector, never through a shell, and
// nothing it writes is trusted: lines are bounded and read against a deadline.
class EngineProcess {
 public:
  using Clock = std::chrono::steady_clock;

  EngineProcess() = default;
  ~EngineProcess();
  EngineProcess(const EngineProcess&) = delete;
  EngineProcess& operator=(const EngineProcess&) = delete;

  // Starts `argv[0]` (looked up on PATH when it has no slash); an error text
  // when it could not be started.
  std::optional<std::string> Start(const std::vector<std::string>& argv);
  bool Running() const { return pid_ > 0; }

  // Writes `line` and a line feed; false when the program no longer reads.
  bool Send(std::string_view line);

  using Read = match::Read;
  using LineRead = match::LineRead;
  // The next line, waiting no later than `deadline`.
  LineRead ReadLine(Clock::time_point deadline);

  // Asks the program to quit, waits up to `grace` and kills it after that.
  void Quit(std::chrono::milliseconds grace);
  // Kills the program at once and reaps it.
  void Kill();
  // How the program ended ("exited with status 1", "killed by signal 11"),
  // reaping it when it has ended; empty while it runs.
  std::string EndedHow();

 private:
  void CloseAll();

  pid_t pid_ = -1;
  int toEngine_ = -1;
  int fromEngine_ = -1;
  LineSplitter lines_;
  std::string ended_;
};

// A printable, shortened copy of untrusted text for a log line.
std::string Printable(std::string_view text, std::size_t most = 60);

}  // namespace kolmaret::match
