// SPDX-License-Identifier: MIT
// Harvests positions for src/oracle/forced_wins.inc: random games from the
// start of two settings, where the engine's search proposes a forced win in
// 2 or 3 and the rules core's brute force decides. Prints one table entry a
// line, three of each length and setting at most.
//   find_forced_wins [GAMES]   GAMES: games tried for each setting (default 400)
#include <atomic>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/movegen.h"
#include "engine/position.h"
#include "engine/search.h"
#include "engine/tt.h"
#include "oracle/brute_force.h"
#include "oracle/tactics.h"
#include "rules/play.h"
#include "state/new_game.h"

namespace {

using namespace kolmaret;
using namespace kolmaret::engine;

constexpr int kWantedOfEach = 3;

SearchResult SearchDepth(const Position& position, int depth) {
  std::atomic<bool> stop{false};
  TranspositionTable table(16);
  return Search(table, position, Limits{.depth = depth}, stop);
}

}  // namespace

int main(int argc, char* argv[]) {
  const int games = argc > 1 ? std::atoi(argv[1]) : 400;
  if (argc > 2 || games <= 0) {
    std::cerr << "usage: find_forced_wins [GAMES]\n";
    return 2;
  }
  std::mt19937 random(11);
  for (const auto& [layout, rotation] : {std::pair{Layout::FigA, Rotation::NotAllowed}, {Layout::FigB, Rotation::Allowed}}) {
    int found2 = 0;
    int found3 = 0;
    for (int gameNumber = 0; gameNumber < games && (found2 < kWantedOfEach || found3 < kWantedOfEach); ++gameNumber) {
      GameSetup settings;
      settings.StartLayout = layout;
      settings.RotationRule = rotation;
      GameState state;
      StartGame(state, settings);
      Position position = Position::Start(layout, rotation);
      std::vector<std::string> record;
      while (!position.GameOver()) {
        const SearchResult result = SearchDepth(position, 5);
        if (result.score.kind == Score::Kind::Win && result.score.value >= 2) {
          const int n = result.score.value;
          int& found = n == 2 ? found2 : found3;
          if (found < kWantedOfEach && oracle::WinsWithin(state, settings, n) &&
              !oracle::WinsWithin(state, settings, n - 1)) {
            ++found;
            oracle::PrintTacticEntry(std::cout, "Win", n, found, layout, rotation, record);
          }
          break;
        }
        MoveList list;
        GenerateMoves(position, list);
        const engine::Move move = list.moves[random() % static_cast<unsigned>(list.size)];
        record.push_back(ToCoreMove(move).Notation());
        Play(state, settings, ToCoreMove(move));
        position.Play(move);
      }
    }
  }
  return 0;
}
