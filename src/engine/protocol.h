// SPDX-License-Identifier: MIT
// The engine program's text protocol, one command a line.
#pragma once

#include <atomic>
#include <cstdint>
#include <istream>
#include <mutex>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/evaluate.h"
#include "engine/position.h"
#include "rules/move.h"
#include "engine/search.h"
#include "engine/tt.h"

namespace kolmaret::engine {

// The engine's text protocol, one command a line. A `go` or an `analyse`
// searches on a thread of its own, so `stop` and `isready` are answered
// while it runs. Every search evaluates with `weights`.
class Session {
 public:
  explicit Session(std::ostream& out, const EvalWeights& weights = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Answers one line (without its line end); false once it was `quit`.
  bool Handle(std::string_view line);
  // Answers `error reason`.
  void Error(std::string_view reason);
  // Stops a running search and waits until it has answered.
  void StopSearch();
  // Waits until a running search reaches its limit and has answered.
  void WaitForSearch();

 private:
  void Answer(std::string_view text);
  void SetPosition(const std::vector<std::string_view>& words);
  void Legal();
  void RunPerft(const std::vector<std::string_view>& words);
  void SetThreads(const std::vector<std::string_view>& words);
  void Go(const std::vector<std::string_view>& words);
  void Analyse(const std::vector<std::string_view>& words);
  bool Searching();

  std::ostream& out_;
  std::mutex outMutex_;
  Position position_ = Position::Start(Layout::FigA, Rotation::NotAllowed);
  std::vector<std::uint64_t> history_;  // keys of the positions before this one
  // The game that led to the position, for `analyse`.
  Layout layout_ = Layout::FigA;
  Rotation rotation_ = Rotation::NotAllowed;
  std::vector<kolmaret::Move> moves_;
  TranspositionTable table_;
  int threads_ = DefaultThreads();  // for go; `threads N` sets it
  EvalWeights weights_;
  std::thread search_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> searching_{false};
};

// Longest line read; the rest of a longer one is skipped and answered with an error.
inline constexpr std::size_t kMaxLineLength = 4096;

// Reads commands until `quit` or the end of input, which also stops a search.
void RunProtocol(std::istream& in, std::ostream& out, const EvalWeights& weights = {});

// Weights written as seven whole numbers separated by commas: the worths of
// an open line holding 1 to 4 pieces, the double threat, the shift to five
// and the tempo, each from 0 to its largest; nothing else is accepted.
std::optional<EvalWeights> ParseWeights(std::string_view text);
// The engine program's arguments (without its name): nothing, or
// `--weights` and the weights. Nothing when they are anything else.
std::optional<EvalWeights> WeightsFromArguments(std::span<const std::string_view> arguments);
inline constexpr std::string_view kUsage =
    "usage: kolmaret-engine [--weights w1,w2,w3,w4,double-threat,shift-to-five,tempo]";

}  // namespace kolmaret::engine
