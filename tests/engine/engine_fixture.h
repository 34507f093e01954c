// SPDX-License-Identifier: MIT
// What the engine tests share: a game played on the rules core and the engine at once.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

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
};

using oracle::ForcedWins;
using oracle::SettingName;
using oracle::Tactic;
using oracle::ThreatWins;

}  // namespace kolmaret::engine
