// SPDX-License-Identifier: MIT
// What the engine tests share: a game played on the rules core and the engine at once.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/movegen.h"
#include "engine/position.h"
#include "oracle/tactics.h"
#include "rules/play.h"
#include "state/new_game.h"

namespace kolmaret::engine {

// One game on both sides: the rules core's state and the engine's position.
struct TwinGame {
  GameSetup settings;
  GameState state;
  Position position;

  TwinGame(Layout layout, Rotation rotation) {
    settings.StartLayout = layout;
    settings.RotationRule = rotation;
    StartGame(state, settings);
    position = Position::Start(layout, rotation);
  }

  // Plays record moves on both; fails the test on a move either refuses.
  void PlayRecord(const std::vector<std::string_view>& record) {
    for (const std::string_view notation : record) {
      const ParsedMove parsed = ParseMove(notation);
      ASSERT_TRUE(parsed.move) << notation;
      const Outcome outcome = Play(state, settings, *parsed.move);
      ASSERT_TRUE(outcome == Outcome::Played || outcome == Outcome::Won) << notation;
      position.Play(*FromCoreMove(*parsed.move));
    }
  }

  // Plays a legal move on both.
  void PlayBoth(kolmaret::Move move) {
    Play(state, settings, move);
    position.Play(*FromCoreMove(move));
  }
};

// The table for a test's shallow searches (to depth 3 at most, which store
// a few dozen positions): ample for them, and cheap to make afresh for each
// of thousands of searches, where zeroing the engine's own size would cost
// more than the searches.
inline constexpr int kShallowTableSizeLog2 = 10;

// How a random playout picks its moves: every legal move alike, or a
// placement and a shift or turn with an even chance, so that the stacks move
// and uncover pieces before placements fill the board.
enum class RandomPick { AnyMove, KindsAlike };

// A random legal move of a game still under way.
inline kolmaret::Move RandomMove(const TwinGame& game, std::mt19937& random, RandomPick pick) {
  if (pick == RandomPick::AnyMove) {
    MoveList list;
    GenerateMoves(game.position, list);
    return ToCoreMove(list.moves[random() % static_cast<unsigned>(list.size)]);
  }
  const std::vector<kolmaret::Move> legal = LegalMoves(game.state, game.settings);
  const auto firstMover = std::ranges::find_if(legal, [](kolmaret::Move m) { return m.Kind() != Action::Placement; });
  const bool placing = firstMover != legal.begin() && (firstMover == legal.end() || random() % 2 == 0);
  const auto from = placing ? legal.begin() : firstMover;
  const auto options = placing ? firstMover - legal.begin() : legal.end() - firstMover;
  return *(from + static_cast<std::ptrdiff_t>(random() % static_cast<unsigned>(options)));
}

using oracle::ForcedWins;
using oracle::SettingName;
using oracle::Tactic;
using oracle::ThreatWins;

}  // namespace kolmaret::engine
