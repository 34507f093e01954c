// SPDX-License-Identifier: MIT
// An engine program as a child process, spoken to over pipes with bounded lines.
#include "engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

// The process's own environment, handed to every engine unchanged through posix_spawnp.
extern char** environ;

namespace kolmaret::match {

namespace {

// Closes the descriptor when it is open and sets it to -1 either way, so a second call does
// nothing and the `< 0` checks elsewhere see the pipe as gone.
void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Turns a waitpid status into the text that EndedHow reports: a program that called exit(1) gives
// "exited with status 1", one ended by SIGKILL gives "killed by signal" and that signal's number.
std::string Describe(int status) {
  if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "ended";
}

}  // namespace

// Keeps at most `most` bytes and turns each byte outside 0x20 to 0x7e into '?', including any byte
// above 0x7f, whether char is signed or not; "ab\tcdef" with most 4 gives "ab?c...".
std::string Printable(std::string_view text, std::size_t most) {
  std::string out;
  for (const char c : text.substr(0, most)) {
    out += (c >= 0x20 && c < 0x7f) ? c : '?';
  }
  if (text.size() > most) out += "...";
  return out;
}

// With no LF yet, a buffer already past the bound is TooLong at once rather than waiting for a
// line end that may never come. The buffer is not emptied on TooLong, so later calls report
// TooLong again.
std::optional<LineRead> LineSplitter::Next() {
  const auto end = buffer_.find('\n');
  if (end == std::string::npos) {
    if (buffer_.size() > kMaxEngineLineLength) return LineRead{Read::TooLong, {}};
    return std::nullopt;
  }
  // A line of exactly kMaxEngineLineLength bytes before its LF passes; one byte more fails even
  // though the line has ended. A CR still counts here, since it is dropped only below.
  if (end > kMaxEngineLineLength) return LineRead{Read::TooLong, {}};
  std::string line = buffer_.substr(0, end);
  buffer_.erase(0, end + 1);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return LineRead{Read::Line, std::move(line)};
}

// A line starting "info " is passed over; any other line that does not start "bestmove " is a
// fault. The rest, after the 9 characters of "bestmove ", goes whole to ParseMove, so trailing
// words become part of the notation it judges.
MoveAnswer ReadMoveAnswer(std::string_view line) {
  using Kind = MoveAnswer::Kind;
  if (line.starts_with("info ")) return {Kind::Info, std::nullopt, {}};
  if (!line.starts_with("bestmove ")) return {Kind::Fault, std::nullopt, "answered '" + Printable(line) + "' in place of a move"};
  const std::string_view notation = line.substr(9);
  const ParsedMove parsed = ParseMove(notation);
  if (!parsed.move) return {Kind::Fault, std::nullopt, "answered a move in no notation: '" + Printable(notation) + "'"};
  return {Kind::Move, parsed.move, {}};
}

// Kills and reaps any running child, so no engine process or pipe outlives its object.
EngineProcess::~EngineProcess() { Kill(); }

// Kill first, so starting an object again reaps the earlier child; ended_ and leftover bytes from
// the earlier run are cleared too.
std::optional<std::string> EngineProcess::Start(const std::vector<std::string>& argv) {
  Kill();
  ended_.clear();
  lines_.Clear();
  if (argv.empty() || argv.front().empty()) return "no program given";
  int input[2];
  int output[2];
  // Close-on-exec, so that engines started for other games never hold these.
  if (::pipe2(input, O_CLOEXEC) != 0) return std::string("cannot make a pipe: ") + std::strerror(errno);
  // When the second pipe fails, both ends of the first are closed before returning.
  if (::pipe2(output, O_CLOEXEC) != 0) {
    ::close(input[0]);
    ::close(input[1]);
    return std::string("cannot make a pipe: ") + std::strerror(errno);
  }
  // The child's stdin is the read end of `input`, its stdout the write end of `output`; dup2
  // leaves the new descriptors without close-on-exec, so these two survive the exec while the
  // originals do not.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  // What an engine says on its error stream is not part of the protocol.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The match ignores SIGPIPE; the engine starts with the default again.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  // posix_spawnp takes non-const strings; the words of `argv` outlive the call.
  std::vector<char*> arguments;
  for (const std::string& word : argv) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawnp returns its error number rather than setting errno, so `failed` is what strerror
  // is given below.
  const int failed = ::posix_spawnp(&pid, arguments[0], &actions, &attributes, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(input[0]);
  ::close(output[1]);
  // The parent has already closed the child's ends, so with no other writer on the output pipe a
  // read sees end of file once the engine exits. On failure the parent's ends are closed as well,
  // and the object stays not running.
  if (failed != 0) {
    ::close(input[1]);
    ::close(output[0]);
    return "cannot start " + Printable(argv.front(), 200) + ": " + std::strerror(failed);
  }
  pid_ = pid;
  toEngine_ = input[1];
  fromEngine_ = output[0];
  return std::nullopt;
}

// Loops because a pipe write may take only part of the text; EINTR is retried. A write to an
// engine that closed its input fails rather than ending the tool, since RunMatch ignores SIGPIPE.
bool EngineProcess::Send(std::string_view line) {
  if (toEngine_ < 0) return false;
  std::string text(line);
  text += '\n';
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(toEngine_, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// Any line already buffered is returned before polling, so several lines from one read come out
// one call at a time. The time left is recomputed each round, so interrupted or partial waits
// never push past `deadline`.
EngineProcess::LineRead EngineProcess::ReadLine(Clock::time_point deadline) {
  for (;;) {
    if (auto read = lines_.Next()) return std::move(*read);
    if (fromEngine_ < 0) return {Read::Closed, {}};
    // Counted in whole milliseconds; less than one left counts as timed out.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return {Read::TimedOut, {}};
    pollfd wait{fromEngine_, POLLIN, 0};
    // Waits at most a second at a time; the loop then checks the buffer and the deadline again.
    const int ready = ::poll(&wait, 1, static_cast<int>(std::min<long long>(left, 1000)));
    if (ready < 0 && errno != EINTR) return {Read::Closed, {}};
    if (ready <= 0) continue;
    char chunk[4096];
    const ssize_t n = ::read(fromEngine_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    // End of file or a read error closes the read end; the next round still hands out whole
    // buffered lines, then reports Closed. A last line without its LF is not returned.
    if (n <= 0) {
      CloseFd(fromEngine_);
      continue;
    }
    lines_.Append({chunk, static_cast<std::size_t>(n)});
  }
}

// Polls without blocking up to 50 times, 10 ms apart, about half a second; if the child is still
// running, ended_ stays as Start cleared it, empty. Once reaped, both pipes are closed.
std::string EngineProcess::EndedHow() {
  if (pid_ > 0) {
    int status = 0;
    // A program that closed its output is usually a moment from its end.
    for (int tries = 0; tries < 50; ++tries) {
      const pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        ended_ = Describe(status);
        pid_ = -1;
        CloseAll();
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return ended_;
}

// Closing the engine's input after "quit" also gives an engine that ignores the command end of
// file. Polls every 5 ms until `grace` runs out, then kills.
void EngineProcess::Quit(std::chrono::milliseconds grace) {
  if (pid_ <= 0) return;
  Send("quit");
  CloseFd(toEngine_);
  const auto until = Clock::now() + grace;
  while (Clock::now() < until) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      ended_ = Describe(status);
      pid_ = -1;
      CloseAll();
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  Kill();
}

// The blocking waitpid after SIGKILL reaps the child, so no zombie is left; it is retried when a
// signal interrupts it. CloseAll runs even with no child.
void EngineProcess::Kill() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    ended_ = Describe(status);
    pid_ = -1;
  }
  CloseAll();
}

void EngineProcess::CloseAll() {
  CloseFd(toEngine_);
  CloseFd(fromEngine_);
}

}  // namespace kolmaret::match
