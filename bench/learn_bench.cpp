// SPDX-License-Identifier: MIT
// The puzzles' cost at the screen: opening one (its moves replayed and its
// win proven) and answering a move (the defender's reply, or the refutation),
// over the tactics tables' wins in two and three and the threat search's
// wins in five. Measured, never asserted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "engine/movegen.h"
#include "engine/search.h"
#include "learn/puzzle_solving.h"
#include "oracle/tactics.h"
#include "rules/move.h"

namespace kolmaret::learn {
namespace {

// The tables' positions as puzzles of one length, with the proof's answer; a
// threat win may also have a shorter win, which the proof refuses, so only
// those that prove are kept.
std::vector<Puzzle> Puzzles(int winIn) {
  std::vector<Puzzle> puzzles;
  for (const auto* table : {&oracle::ForcedWins(), &oracle::ThreatWins()}) {
    for (const oracle::Tactic& tactic : *table) {
      if (tactic.winIn != winIn) continue;
      Puzzle puzzle;
      puzzle.id = tactic.name;
      puzzle.layout = tactic.layout;
      puzzle.rotation = tactic.rotation;
      for (const std::string_view notation : tactic.record) puzzle.moves.push_back(*ParseMove(notation).move);
      puzzle.winIn = winIn;
      const engine::Replay replay = engine::ReplayMoves(puzzle.layout, puzzle.rotation, puzzle.moves);
      engine::TranspositionTable table(kSolvingTableSizeLog2);
      const std::atomic<bool> stop{false};
      const engine::SearchResult proof = engine::Search(table, *replay.position, {.depth = 2 * winIn - 1}, stop);
      if (proof.score != engine::Score{engine::Score::Kind::Win, winIn}) continue;
      puzzle.answer = engine::ToCoreMove(proof.best);
      puzzles.push_back(puzzle);
    }
  }
  return puzzles;
}

// Opening as the window does (range(1) = 0: the moves replayed, the answer
// checked) and with the win proven again (range(1) = 1).
void BM_OpenPuzzle(benchmark::State& state) {
  const std::vector<Puzzle> puzzles = Puzzles(static_cast<int>(state.range(0)));
  if (puzzles.empty()) return state.SkipWithError("no puzzle of this length opens");
  const auto check = state.range(1) != 0 ? PuzzleAttempt::Check::Prove : PuzzleAttempt::Check::Replay;
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PuzzleAttempt::Open(puzzles[next], check));
    next = (next + 1) % puzzles.size();
  }
  state.counters["puzzles"] = static_cast<double>(puzzles.size());
}
BENCHMARK(BM_OpenPuzzle)->ArgsProduct({{2, 3, 5}, {0, 1}})->Unit(benchmark::kMillisecond);

// The first move answered: the winning one (range(1) = 1), which the
// defender answers with its longest reply, or the first legal move that
// does not win, which is refuted.
void BM_AnswerMove(benchmark::State& state) {
  const bool winning = state.range(1) != 0;
  std::vector<std::pair<PuzzleAttempt, Move>> attempts;
  for (const Puzzle& puzzle : Puzzles(static_cast<int>(state.range(0)))) {
    PuzzleAttempt attempt = *PuzzleAttempt::Open(puzzle).attempt;
    attempt.TakeHint();
    const Move answer = *attempt.TakeHint()->move;
    std::optional<Move> move = winning ? std::optional(answer) : std::nullopt;
    const engine::Replay replay = engine::ReplayMoves(puzzle.layout, puzzle.rotation, puzzle.moves);
    engine::MoveList list;
    engine::GenerateMoves(*replay.position, list);
    for (const engine::Move candidate : list) {
      if (move) break;
      PuzzleAttempt trial = attempt;
      if (trial.Play(engine::ToCoreMove(candidate)).verdict == MoveVerdict::Refused) move = engine::ToCoreMove(candidate);
    }
    if (move) attempts.emplace_back(attempt, *move);
  }
  if (attempts.empty()) return state.SkipWithError("no puzzle of this length opens");
  std::size_t next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PuzzleAttempt attempt = attempts[next].first;
    state.ResumeTiming();
    benchmark::DoNotOptimize(attempt.Play(attempts[next].second));
    next = (next + 1) % attempts.size();
  }
}
BENCHMARK(BM_AnswerMove)->ArgsProduct({{2, 3, 5}, {1, 0}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kolmaret::learn

BENCHMARK_MAIN();
