// SPDX-License-Identifier: MIT
// Harvests positions for src/oracle/threat_wins.inc: games of two settings
// played by the weak level 2 with a random move now and then, where the
// threat search finds a win of 5 or 6 own moves (its shortest) that the
// full-width search at depth 7 does not see, and the rules core's walk of
// the win confirms it. Prints one table entry a line, four of each length
// and setting at most.
//   find_threat_wins [GAMES]   GAMES: games tried for each setting (default 200)
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/movegen.h"
#include "engine/position.h"
#include "engine/search.h"
#include "engine/threats.h"
#include "engine/tt.h"
#include "oracle/tactics.h"
#include "oracle/threat_proof.h"
#include "rules/play.h"
#include "state/new_game.h"

namespace {

using namespace kolmaret;
using namespace kolmaret::engine;

constexpr int kWantedOfEach = 4;
constexpr int kShortest = 5;
constexpr int kLongest = 6;
constexpr std::uint64_t kHarvestNodes = 4'000'000;

}  // namespace

int main(int argc, char* argv[]) {
  const int games = argc > 1 ? std::atoi(argv[1]) : 200;
  if (argc > 2 || games <= 0) {
    std::cerr << "usage: find_threat_wins [GAMES]\n";
    return 2;
  }
  std::mt19937 random(23);
  const std::atomic<bool> stop{false};
  for (const auto& [layout, rotation] : {std::pair{Layout::FigA, Rotation::NotAllowed}, {Layout::FigB, Rotation::Allowed}}) {
    std::array<int, kLongest + 1> found{};
    const auto wanted = [&] { return found[kShortest] < kWantedOfEach || found[kLongest] < kWantedOfEach; };
    for (int gameNumber = 0; gameNumber < games && wanted(); ++gameNumber) {
      GameSetup settings;
      settings.StartLayout = layout;
      settings.RotationRule = rotation;
      GameState state;
      StartGame(state, settings);
      Position position = Position::Start(layout, rotation);
      std::vector<std::string> record;
      TranspositionTable table(16);
      while (!position.GameOver()) {
        const ThreatResult threat = FindThreatWin(position, {.ownMoves = kLongest, .nodes = kHarvestNodes}, stop);
        if (threat.win && threat.win->ownMoves >= kShortest && found[threat.win->ownMoves] < kWantedOfEach) {
          const SearchResult full = Search(table, position, Limits{.depth = 7}, stop);
          if (full.score.kind != Score::Kind::Win && oracle::ThreatWinHolds(state, settings, position, threat.win->ownMoves)) {
            oracle::PrintTacticEntry(std::cout, "Threat", threat.win->ownMoves, ++found[threat.win->ownMoves], layout, rotation, record);
            break;
          }
        }
        // Level 2 keeps the game tense; a random move now and then keeps
        // the games apart.
        engine::Move move;
        if (random() % 4 == 0) {
          MoveList list;
          GenerateMoves(position, list);
          move = list.moves[random() % static_cast<unsigned>(list.size)];
        } else {
          move = Search(table, position, LevelLimits(2), stop).best;
        }
        record.push_back(ToCoreMove(move).Notation());
        Play(state, settings, ToCoreMove(move));
        position.Play(move);
      }
      std::cerr << oracle::SettingName(layout, rotation) << " game " << gameNumber + 1 << ": " << record.size() << " moves\n";
    }
  }
  return 0;
}
