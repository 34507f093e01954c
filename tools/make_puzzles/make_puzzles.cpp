// SPDX-License-Identifier: MIT
// Makes a puzzle collection: the engine plays itself in all four settings,
// its search proposes positions with a forced win, the rules core proves each
// exact and unique, and a varied selection is written in the collection's
// format. The same seed gives the same file.
//   make_puzzles [--seed S] [--games G] [--count C] [--longest N] [--out FILE]
//   G: games played in each setting (default 150); C: puzzles kept (default
//   360); N: the longest win looked for, 1 to 5 (default 5).
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/movegen.h"
#include "engine/position.h"
#include "engine/search.h"
#include "engine/threats.h"
#include "engine/tt.h"
#include "learn/puzzle_file.h"
#include "oracle/puzzle_proof.h"
#include "rules/play.h"
#include "state/new_game.h"

namespace {

using namespace kolmaret;
using kolmaret::learn::Puzzle;

using Clock = std::chrono::steady_clock;

struct Options {
  unsigned seed = 1;
  int games = 150;
  int count = 360;
  int longest = learn::kMaxWinIn;
  std::string out = "puzzles.txt";
};

std::optional<Options> ParseOptions(int argc, char* argv[]) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    const char* value = argv[i + 1];
    if (name == "--seed") {
      options.seed = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
    } else if (name == "--games") {
      options.games = std::atoi(value);
    } else if (name == "--count") {
      options.count = std::atoi(value);
    } else if (name == "--longest") {
      options.longest = std::atoi(value);
    } else if (name == "--out") {
      options.out = value;
    } else {
      return std::nullopt;
    }
  }
  if (argc % 2 == 0 || options.games <= 0 || options.count <= 0 || options.longest < learn::kMinWinIn ||
      options.longest > learn::kMaxWinIn) {
    return std::nullopt;
  }
  return options;
}

// How much a first move looks worth to a quick search: one reply of the
// defender, then the evaluation. A proven result outranks any estimate.
int QuickScore(const engine::Position& position, engine::Move move) {
  constexpr int kProven = 1'000'000;
  engine::Position next = position;
  next.Play(move);
  if (next.GameOver()) return next.Winner() == position.SideToMove() + 1 ? kProven : -kProven;
  const std::atomic<bool> stop{false};
  engine::TranspositionTable table(10);
  const engine::Score score = engine::Search(table, next, engine::Limits{.depth = 1}, stop).score;
  switch (score.kind) {
    case engine::Score::Kind::Win: return -kProven + score.value;
    case engine::Score::Kind::Loss: return kProven - score.value;
    case engine::Score::Kind::Estimate: break;
  }
  return -score.value;
}

// The failing first moves a quick search scores at least as well as the
// answer, give or take the review's margin for an inaccuracy.
int CountTempting(const engine::Position& position, Move answer) {
  constexpr int kMargin = 60;
  const engine::Move answerMove = *engine::FromCoreMove(answer);
  const int answerScore = QuickScore(position, answerMove);
  engine::MoveList list;
  engine::GenerateMoves(position, list);
  int tempting = 0;
  for (const engine::Move move : list) {
    if (move != answerMove && QuickScore(position, move) >= answerScore - kMargin) ++tempting;
  }
  return std::min(tempting, learn::kMostTempting);
}

// A starting rating: longer wins and more tempting wrong ways are harder; a
// five made by a shift or a turn is harder to see than one placed.
int StartingRating(int winIn, int tempting, Move answer) {
  constexpr std::array<int, learn::kMaxWinIn + 1> kByLength{0, 900, 1250, 1500, 1750, 1950};
  int rating = kByLength[static_cast<std::size_t>(winIn)] + 20 * std::min(tempting, 20);
  if (answer.Kind() != Action::Placement) rating += winIn == 1 ? 250 : 50;
  return std::clamp(rating, learn::kLowestPuzzleRating, learn::kHighestPuzzleRating);
}

// The engine's claim of a forced win for the side to move: its length and first move.
struct Claim {
  int winIn = 0;
  Move first = Move::Placement(1, 1, 1);
};

// A full-width search finds the short wins; the threat search the longer
// ones it would take too long to see.
std::optional<Claim> EngineClaim(const engine::Position& position, int longest) {
  const std::atomic<bool> stop{false};
  engine::TranspositionTable table(16);
  const int shortDepth = 2 * std::min(longest, 3) - 1;
  const engine::SearchResult result = engine::Search(table, position, engine::Limits{.depth = shortDepth}, stop);
  if (result.score.kind == engine::Score::Kind::Win) return Claim{result.score.value, engine::ToCoreMove(result.best)};
  if (longest <= 3) return std::nullopt;
  const engine::ThreatResult threat =
      engine::FindThreatWin(position, engine::ThreatLimits{.ownMoves = longest, .nodes = 200'000}, stop);
  if (threat.win && threat.win->ownMoves > 3) return Claim{threat.win->ownMoves, engine::ToCoreMove(threat.win->first)};
  return std::nullopt;
}

struct Candidate {
  Puzzle puzzle;
  int game = 0;
  std::uint64_t played = 0;
};

std::string SettingTag(Layout layout, Rotation rotation) {
  return std::string(layout == Layout::FigA ? "a" : "b") + (rotation == Rotation::Allowed ? "r" : "n");
}

char KindLetter(Move move) {
  return move.Kind() == Action::Placement ? 'p' : move.Kind() == Action::Shift ? 's' : 't';
}

// A move of a level-L engine, or now and then a random one, so that the
// games spread; placements and stack moves alike, so stacks move.
engine::Move PlayerMove(const engine::Position& position, int level, std::mt19937& random) {
  engine::MoveList list;
  engine::GenerateMoves(position, list);
  if (random() % 100 < 15) return list.moves[random() % static_cast<unsigned>(list.size)];
  const std::atomic<bool> stop{false};
  engine::TranspositionTable table(14);
  return engine::Search(table, position, engine::LevelLimits(level), stop).best;
}

// The N = 1 puzzles worth keeping: a five from a shift or a turn; a placed
// one only now and then, as the easiest puzzles.
bool WorthKeeping(const Puzzle& puzzle, std::mt19937& random) {
  if (puzzle.winIn > 1) return true;
  return puzzle.answer.Kind() != Action::Placement || random() % 4 == 0;
}

// Plays the games of one setting and proves every candidate.
void Harvest(Layout layout, Rotation rotation, const Options& options, std::mt19937& random,
             std::vector<Candidate>& candidates, int& gameNumber) {
  GameSetup settings;
  settings.StartLayout = layout;
  settings.RotationRule = rotation;
  constexpr int kFirstCandidatePly = 8;
  constexpr int kLongestGame = 200;
  for (int g = 0; g < options.games; ++g, ++gameNumber) {
    const std::array<int, 2> levels{1 + static_cast<int>(random() % 3), 1 + static_cast<int>(random() % 3)};
    GameState state;
    StartGame(state, settings);
    engine::Position position = engine::Position::Start(layout, rotation);
    std::vector<Move> moves;
    std::array<bool, learn::kMaxWinIn + 1> taken{};
    while (!position.GameOver() && std::ssize(moves) < kLongestGame) {
      if (std::ssize(moves) >= kFirstCandidatePly) {
        if (const std::optional<Claim> claim = EngineClaim(position, options.longest);
            claim && claim->winIn <= options.longest && !taken[static_cast<std::size_t>(claim->winIn)]) {
          const Clock::time_point proving = Clock::now();
          const oracle::PuzzleProof proof = oracle::ProvePuzzle(settings, moves, claim->winIn, claim->first);
          const auto seconds = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - proving).count() / 1000.0;
          if (seconds >= 1) {
            std::cerr << "  N=" << claim->winIn << " " << static_cast<int>(proof.verdict) << " in " << seconds << " s, "
                      << proof.played << " positions\n";
          }
          if (proof.verdict == oracle::PuzzleVerdict::Proven) {
            Puzzle puzzle{.id = {}, .layout = layout, .rotation = rotation, .moves = moves, .winIn = claim->winIn,
                          .answer = claim->first};
            if (WorthKeeping(puzzle, random)) {
              puzzle.tempting = CountTempting(position, claim->first);
              puzzle.rating = StartingRating(puzzle.winIn, puzzle.tempting, puzzle.answer);
              taken[static_cast<std::size_t>(claim->winIn)] = true;
              candidates.push_back({puzzle, gameNumber, proof.played});
            }
          }
        }
      }
      const engine::Move move = PlayerMove(position, levels[static_cast<std::size_t>(position.SideToMove())], random);
      moves.push_back(engine::ToCoreMove(move));
      Play(state, settings, moves.back());
      position.Play(move);
    }
    std::cerr << SettingTag(layout, rotation) << " game " << g + 1 << "/" << options.games << ": " << candidates.size()
              << " candidates\n";
  }
}

// Picks `count` of the candidates for variety: each length its share, and
// within a length the settings and the kinds of answer in turn, shifts and
// turns before placements, so that they get a fair share.
std::vector<Puzzle> Select(const std::vector<Candidate>& candidates, int count) {
  constexpr std::array<int, learn::kMaxWinIn + 1> kSharePercent{0, 15, 30, 30, 17, 8};
  std::map<int, std::map<std::tuple<int, std::string>, std::vector<const Candidate*>>> groups;
  for (const Candidate& c : candidates) {
    const int kindOrder = c.puzzle.answer.Kind() == Action::Placement ? 1 : 0;
    groups[c.puzzle.winIn][{kindOrder, SettingTag(c.puzzle.layout, c.puzzle.rotation) + KindLetter(c.puzzle.answer)}]
        .push_back(&c);
  }
  std::vector<const Candidate*> chosen;
  int spare = 0;
  // Longest first, so that what a rare length lacks goes to the shorter ones.
  for (int n = learn::kMaxWinIn; n >= learn::kMinWinIn; --n) {
    const int want = count * kSharePercent[static_cast<std::size_t>(n)] / 100 + spare;
    int got = 0;
    auto& byGroup = groups[n];
    std::map<std::tuple<int, std::string>, std::size_t> next;
    for (bool progress = true; progress && got < want;) {
      progress = false;
      for (auto& [key, list] : byGroup) {
        std::size_t& at = next[key];
        if (at < list.size() && got < want) {
          chosen.push_back(list[at++]);
          ++got;
          progress = true;
        }
      }
    }
    spare = want - got;
  }
  std::vector<Puzzle> puzzles;
  std::map<std::string, int> numbers;
  std::sort(chosen.begin(), chosen.end(), [](const Candidate* a, const Candidate* b) {
    return std::tie(a->puzzle.winIn, a->puzzle.rating, a->game) < std::tie(b->puzzle.winIn, b->puzzle.rating, b->game);
  });
  for (const Candidate* c : chosen) {
    Puzzle puzzle = c->puzzle;
    const std::string tag = std::to_string(puzzle.winIn) + SettingTag(puzzle.layout, puzzle.rotation) + KindLetter(puzzle.answer);
    puzzle.id = tag + "-" + std::to_string(++numbers[tag]);
    puzzles.push_back(puzzle);
  }
  return puzzles;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::cerr << "usage: make_puzzles [--seed S] [--games G] [--count C] [--longest 1..5] [--out FILE]\n";
    return 2;
  }
  const Clock::time_point start = Clock::now();
  std::mt19937 random(options->seed);
  std::vector<Candidate> candidates;
  int gameNumber = 0;
  for (const Layout layout : {Layout::FigA, Layout::FigB}) {
    for (const Rotation rotation : {Rotation::NotAllowed, Rotation::Allowed}) {
      Harvest(layout, rotation, *options, random, candidates, gameNumber);
    }
  }
  const std::vector<Puzzle> puzzles = Select(candidates, options->count);

  std::ofstream out(options->out, std::ios::binary);
  out << learn::PuzzleFileText(puzzles);
  out.close();
  if (!out) {
    std::cerr << "cannot write " << options->out << "\n";
    return 1;
  }

  // What the collection holds, and what it cost, for the README.
  std::map<std::string, int> tally;
  std::uint64_t played = 0;
  for (const Candidate& c : candidates) played += c.played;
  for (const Puzzle& p : puzzles) {
    ++tally["N=" + std::to_string(p.winIn)];
    ++tally[std::string("layout ") + (p.layout == Layout::FigA ? "A" : "B")];
    ++tally[p.rotation == Rotation::Allowed ? "rotation" : "norotation"];
    ++tally[std::string("answer ") + KindLetter(p.answer)];
    ++tally["N=" + std::to_string(p.winIn) + " answer " + KindLetter(p.answer)];
  }
  std::cout << puzzles.size() << " puzzles of " << candidates.size() << " proven candidates from " << gameNumber
            << " games in " << std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count()
            << " s; the proofs played " << played << " positions\n";
  for (const auto& [name, number] : tally) std::cout << "  " << name << ": " << number << "\n";
  return puzzles.size() >= static_cast<std::size_t>(options->count) ? 0 : 1;
}
