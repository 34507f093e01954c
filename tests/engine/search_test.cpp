// SPDX-License-Identifier: MIT
// The search: forced wins found and proven on the rules core, stopping, threads, info lines.
#include "engine/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "engine/evaluate.h"
#include "engine/movegen.h"
#include "engine_fixture.h"
#include "oracle/brute_force.h"
#include "support/time_scale.h"

namespace kolmaret::engine {
namespace {

using oracle::EveryReplyLoses;
using oracle::MoverWins;
using oracle::WinsWithin;

// Some move leaves the opponent without a win in one.
bool CanStopEveryWin(const GameState& state, const GameSetup& settings) {
  for (const kolmaret::Move move : LegalMoves(state, settings)) {
    GameState next = state;
    Play(next, settings, move);
    if (next.Winner == 0 && !WinsWithin(next, settings, 1)) return true;
    if (MoverWins(state, next)) return true;
  }
  return false;
}

SearchResult SearchDepth(const Position& position, int depth) {
  std::atomic<bool> stop{false};
  TranspositionTable table(16);
  return Search(table, position, Limits{.depth = depth}, stop);
}

GameState After(const TwinGame& game, Move move) {
  GameState next = game.state;
  Play(next, game.settings, ToCoreMove(move));
  return next;
}

class ForcedWin : public testing::TestWithParam<Tactic> {};

TEST_P(ForcedWin, FoundWithItsExactLengthAndPlayed) {
  const Tactic& t = GetParam();
  TwinGame game(t.layout, t.rotation);
  game.PlayRecord(t.record);
  ASSERT_FALSE(game.position.GameOver());
  ASSERT_TRUE(WinsWithin(game.state, game.settings, t.winIn));
  ASSERT_FALSE(WinsWithin(game.state, game.settings, t.winIn - 1));

  const SearchResult result = SearchDepth(game.position, 2 * t.winIn - 1);
  EXPECT_EQ(result.score, (Score{Score::Kind::Win, t.winIn})) << result.score.Text();
  const GameState next = After(game, result.best);
  EXPECT_TRUE(MoverWins(game.state, next) || EveryReplyLoses(next, game.settings, t.winIn - 1))
      << ToCoreMove(result.best).Notation();

  // Seen from the other side, the same line is a loss at the winner's next moves.
  Position reply = game.position;
  reply.Play(result.best);
  ASSERT_FALSE(reply.GameOver());
  EXPECT_EQ(SearchDepth(reply, 2 * (t.winIn - 1)).score, (Score{Score::Kind::Loss, t.winIn - 1}));
}

TEST(Score, CountsOwnMovesForWinsAndTheOpponentsForLosses) {
  const struct {
    int internal;
    const char* text;
  } cases[] = {
      {kMateScore - 1, "win 1"},   {kMateScore - 3, "win 2"},    {kMateScore - 5, "win 3"},
      {-(kMateScore - 2), "loss 1"}, {-(kMateScore - 4), "loss 2"}, {35, "cp 35"},
      {-120, "cp -120"},           {0, "cp 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Score::FromInternal(c.internal).Text(), c.text) << c.internal;
}

INSTANTIATE_TEST_SUITE_P(Positions, ForcedWin, testing::ValuesIn(ForcedWins()),
                         [](const auto& info) { return std::string(info.param.name); });

// Random positions where the rules core finds a win in one or a single
// threat of the opponent: every level takes the win, and every level from 2
// stops the threat when some move can. Levels 3 to 5 differ only in how
// deep they go, so level 3 stands for them.
TEST(Tactics, WinInOneTakenAndThreatBlocked) {
  std::mt19937 random(7);
  int wins = 0;
  int blocks = 0;
  for (const auto& [layout, rotation] : {std::pair{Layout::FigA, Rotation::NotAllowed}, {Layout::FigB, Rotation::Allowed}}) {
    for (int gameNumber = 0; gameNumber < 40; ++gameNumber) {
      TwinGame game(layout, rotation);
      while (!game.position.GameOver()) {
        const bool canWin = WinsWithin(game.state, game.settings, 1);
        GameState passed = game.state;  // the opponent to move in this one, to see their threats
        passed.CurrentPlayer = Opponent(passed.CurrentPlayer);
        passed.LastAction = Action::Placement;
        const bool threatened = !canWin && WinsWithin(passed, game.settings, 1) && CanStopEveryWin(game.state, game.settings);
        if (canWin || threatened) {
          for (int level = threatened ? 2 : kWeakestLevel; level <= 3; ++level) {
            const Limits limits = LevelLimits(level);
            std::atomic<bool> stop{false};
            TranspositionTable table(kShallowTableSizeLog2);
            const SearchResult result = Search(table, game.position, limits, stop);
            const GameState next = After(game, result.best);
            if (canWin) {
              ASSERT_TRUE(MoverWins(game.state, next)) << "level " << level;
            } else {
              ASSERT_TRUE(next.Winner == 0 && !WinsWithin(next, game.settings, 1))
                  << "level " << level << " let " << ToCoreMove(result.best).Notation() << " through";
            }
          }
          (canWin ? wins : blocks) += 1;
        }
        game.PlayBoth(RandomMove(game, random, RandomPick::AnyMove));
      }
    }
  }
  EXPECT_GT(wins, 50);
  EXPECT_GT(blocks, 20);
}

// Stopped from another thread as soon as depth 6 is done, the search leaves
// depth 7 (ten times the nodes of all before it) unfinished: it ends in the
// middle of the depth, not at its end, and answers with depth 6's move. Counted
// in depths and nodes, not in time, so a slow build or a busy machine does not
// change the verdict.
// With two threads the second one is stopped and joined as well before the
// search returns, and so with the threat search beside the full-width one
// (ThreadSanitizer runs this).
TEST(Search, StopFromAnotherThreadEndsItAtOnce) {
  constexpr int kStopAfter = 6;
  // Ample for depth 6 here, which takes a few milliseconds.
  constexpr std::chrono::seconds kReachWithin{60};
  const Position start = Position::Start(Layout::FigB, Rotation::Allowed);
  const std::uint64_t threatNodes = LevelLimits(kStrongestLevel).threatNodes;
  for (const auto& [threads, threats] : {std::pair{1, 0ULL}, {2, 0ULL}, {2, threatNodes}}) {
    SCOPED_TRACE(testing::Message() << threads << " threads, threat nodes " << threats);
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable reached;
    std::optional<SearchInfo> done;
    SearchResult result;
    std::thread worker([&] {
      result = Search(start, Limits{.threads = threads, .threatNodes = threats}, stop, [&](const SearchInfo& info) {
        if (info.depth != kStopAfter) return;
        std::lock_guard lock(mutex);
        done = info;
        reached.notify_all();
      });
    });
    bool reachedInTime = false;
    {
      std::unique_lock lock(mutex);
      reachedInTime = reached.wait_for(lock, Scaled(kReachWithin), [&] { return done.has_value(); });
    }
    stop = true;
    worker.join();
    ASSERT_TRUE(reachedInTime) << "depth " << kStopAfter << " not finished within "
                               << Scaled(kReachWithin).count() << " s";
    EXPECT_EQ(result.depth, kStopAfter);
    ASSERT_FALSE(done->pv.empty());
    EXPECT_EQ(result.best, done->pv.front());
    EXPECT_TRUE(IsLegal(start, result.best));
  }
}

// When the time or the nodes run out in the middle of a depth, a move that
// beat the last depth's best there, searched to the end, is played: each
// forced win, its search cut off at points through the depth that first
// sees it, is played and scored whenever the winning move was searched
// through before the cut, and the move is confirmed on the rules core.
TEST(Search, ABudgetEndingMidDepthKeepsAMoveThatBeatTheLastDepth) {
  int cutAfterTheWin = 0;
  for (const Tactic& t : ForcedWins()) {
    SCOPED_TRACE(t.name);
    TwinGame game(t.layout, t.rotation);
    game.PlayRecord(t.record);
    const std::atomic<bool> stop{false};
    std::vector<std::uint64_t> nodesAt;
    int winningDepth = 0;  // the first that sees the win
    {
      TranspositionTable table(16);
      Search(table, game.position, Limits{.depth = 2 * t.winIn - 1}, stop, [&](const SearchInfo& info) {
        nodesAt.push_back(info.nodes);
        if (winningDepth == 0 && info.score.kind == Score::Kind::Win) winningDepth = info.depth;
      });
    }
    ASSERT_NE(winningDepth, 0);
    if (winningDepth == 1) continue;
    const std::uint64_t from = nodesAt[static_cast<std::size_t>(winningDepth - 2)];
    const std::uint64_t to = nodesAt[static_cast<std::size_t>(winningDepth - 1)];
    for (std::uint64_t budget = from + (to - from) / 8; budget < to; budget += (to - from) / 8 + 1) {
      TranspositionTable table(16);
      const SearchResult result = Search(table, game.position, Limits{.nodes = budget}, stop);
      ASSERT_TRUE(IsLegal(game.position, result.best));
      if (result.depth != winningDepth - 1 || result.score.kind != Score::Kind::Win) continue;
      ++cutAfterTheWin;
      EXPECT_EQ(result.score.value, t.winIn);
      const GameState next = After(game, result.best);
      EXPECT_TRUE(MoverWins(game.state, next) || EveryReplyLoses(next, game.settings, t.winIn - 1))
          << ToCoreMove(result.best).Notation();
    }
  }
  EXPECT_GT(cutAfterTheWin, 3);
}

// Two threads through one table prove the same wins, just as long, and
// play a move that the rules core confirms.
TEST(Search, TwoThreadsProveTheForcedWinsAsOneDoes) {
  for (const Tactic& t : ForcedWins()) {
    SCOPED_TRACE(t.name);
    TwinGame game(t.layout, t.rotation);
    game.PlayRecord(t.record);
    TranspositionTable table(16);
    const std::atomic<bool> stop{false};
    const SearchResult result = Search(table, game.position, Limits{.depth = 2 * t.winIn - 1, .threads = 2}, stop);
    EXPECT_EQ(result.score, (Score{Score::Kind::Win, t.winIn})) << result.score.Text();
    const GameState next = After(game, result.best);
    EXPECT_TRUE(MoverWins(game.state, next) || EveryReplyLoses(next, game.settings, t.winIn - 1))
        << ToCoreMove(result.best).Notation();
  }
}

// The info lines count the nodes of every thread. One thread's are its own.
// With two, the first is held at its first depth until the second has
// finished depth 6 (the shared table shows it): the first thread's next
// line must count far more than one thread makes to depth 5, which only
// the second thread's nodes can give.
TEST(Search, InfoLinesCountEveryThreadsNodes) {
  constexpr int kHelperDepth = 6;
  const Position start = Position::Start(Layout::FigA, Rotation::NotAllowed);
  const std::atomic<bool> stop{false};
  std::vector<SearchInfo> alone;
  const SearchResult aloneResult = Search(start, Limits{.depth = kHelperDepth - 1, .threads = 1}, stop,
                                          [&](const SearchInfo& info) { alone.push_back(info); });
  ASSERT_FALSE(alone.empty());
  EXPECT_EQ(alone.back().nodes, aloneResult.nodes);

  TranspositionTable table(16);
  std::vector<SearchInfo> lines;
  bool helperDone = false;
  const SearchResult result = Search(table, start, Limits{.depth = 2, .threads = 2}, stop, [&](const SearchInfo& info) {
    lines.push_back(info);
    if (info.depth != 1) return;
    const auto until = std::chrono::steady_clock::now() + Scaled(std::chrono::seconds(60));
    for (;;) {
      const std::optional<TableEntry> root = table.Probe(start.Key());
      helperDone = root && root->depth >= kHelperDepth;
      if (helperDone || std::chrono::steady_clock::now() >= until) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  ASSERT_TRUE(helperDone) << "the second thread did not finish depth " << kHelperDepth << " in time";
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_GT(lines[1].nodes, aloneResult.nodes) << "one thread to depth " << kHelperDepth - 1 << ": " << aloneResult.nodes;
  EXPECT_LE(lines[1].nodes, result.nodes);
}

// The game has no rule of repetition, so a position met again on the line
// is only ever a draw to the search, never a win or a loss. Random games
// that often move back to a position met before come back again and again;
// every win or loss the search proves there, with the game's history, holds
// on the rules core, which knows nothing of repetitions.
TEST(Search, ProofsNeverRestOnARepetition) {
  std::mt19937 random(11);
  int repeats = 0;
  int proofsAfterRepeats = 0;
  for (const auto& [layout, rotation] :
       {std::pair{Layout::FigA, Rotation::NotAllowed}, {Layout::FigA, Rotation::Allowed},
        {Layout::FigB, Rotation::NotAllowed}, {Layout::FigB, Rotation::Allowed}}) {
    for (int gameNumber = 0; gameNumber < 4; ++gameNumber) {
      TwinGame game(layout, rotation);
      std::vector<std::uint64_t> history;
      bool repeated = false;
      for (int ply = 0; ply < 120 && !game.position.GameOver(); ++ply) {
        if (std::find(history.begin(), history.end(), game.position.Key()) != history.end()) {
          ++repeats;
          repeated = true;
        }
        TranspositionTable table(kShallowTableSizeLog2);
        const std::atomic<bool> stop{false};
        const SearchResult result = Search(table, game.position, Limits{.depth = 3}, stop, {}, history);
        if (result.score.kind != Score::Kind::Estimate && repeated) ++proofsAfterRepeats;
        if (result.score.kind == Score::Kind::Win) {
          ASSERT_TRUE(WinsWithin(game.state, game.settings, result.score.value)) << result.score.Text();
        } else if (result.score.kind == Score::Kind::Loss) {
          for (const kolmaret::Move move : LegalMoves(game.state, game.settings)) {
            GameState next = game.state;
            Play(next, game.settings, move);
            ASSERT_FALSE(MoverWins(game.state, next)) << move.Notation();
            ASSERT_TRUE(next.Winner != 0 || WinsWithin(next, game.settings, result.score.value)) << move.Notation();
          }
        }
        // First pieces on the board, then mostly shifts and turns, and half
        // the time a move back to a position already met, when there is one.
        MoveList list;
        GenerateMoves(game.position, list);
        std::vector<Move> moving;
        std::vector<Move> back;
        for (const Move move : list) {
          if (move.Kind() == Action::Placement) continue;
          moving.push_back(move);
          Position child = game.position;
          child.Play(move);
          if (std::find(history.begin(), history.end(), child.Key()) != history.end()) back.push_back(move);
        }
        const int roll = ply < 24 ? 9 : static_cast<int>(random() % 10);
        const Move move = !back.empty() && roll < 5      ? back[random() % back.size()]
                          : !moving.empty() && roll < 9 ? moving[random() % moving.size()]
                                                        : list.moves[random() % static_cast<unsigned>(list.size)];
        history.push_back(game.position.Key());
        Play(game.state, game.settings, ToCoreMove(move));
        game.position.Play(move);
      }
    }
  }
  EXPECT_GT(repeats, 50);
  EXPECT_GT(proofsAfterRepeats, 10);
}

TEST(Search, WonPositionHasNoMove) {
  TwinGame game(Layout::FigA, Rotation::NotAllowed);
  game.PlayRecord({"111", "162", "121", "163", "131", "164", "141", "165", "151"});
  EXPECT_TRUE(SearchDepth(game.position, 3).best.IsNone());
}

}  // namespace
}  // namespace kolmaret::engine
