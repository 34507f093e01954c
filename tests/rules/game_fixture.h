// SPDX-License-Identifier: MIT
// What the rules tests share: moves by kind, a game driven like the window, printing.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "rules/move.h"
#include "rules/move_record.h"
#include "rules/outcome.h"
#include "rules/play.h"
#include "state/game_state.h"
#include "state/new_game.h"
#include "state/game_setup.h"
#include "state/tables.h"

namespace kolmaret {

inline void PrintTo(Outcome outcome, std::ostream* os) {
  constexpr std::array<const char*, 4> kNames{"Ignored", "Refused", "Played", "Won"};
  *os << kNames[static_cast<std::size_t>(outcome)];
}

inline void PrintTo(Move move, std::ostream* os) { *os << move.Notation(); }

inline void PrintTo(Origin origin, std::ostream* os) { *os << '(' << origin.x << ", " << origin.y << ')'; }

}  // namespace kolmaret

namespace kolmaret::testing {

inline constexpr int kRed = 2;   // player 1's colour unless a test picks another pair
inline constexpr int kBlue = 3;  // player 2's

using Origins = std::array<Origin, kTierCount>;

inline constexpr Origins kFigA{{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}};
inline constexpr Origins kFigB{{{1, 1}, {2, 2}, {2, 2}, {3, 3}, {3, 3}}};

inline constexpr Move Placing(int tier, int x, int y) { return Move::Placement(tier, x, y); }
inline constexpr Move Shifting(int tier, ShiftDirection direction) { return Move::Shift(tier, direction); }
inline constexpr Move Rotating(int tier, RotateDirection direction) { return Move::Rotation(tier, direction); }
// Cell `index` of a tier, counted row by row.
inline constexpr Move PlacingAt(int tier, int index) {
  return Move::Placement(tier, index % TierSide(tier) + 1, index / TierSide(tier) + 1);
}

// Every shift and every turn there is, tier by tier from tier 2: up, left,
// right and down; left and right.
inline std::vector<Move> AllShifts() {
  std::vector<Move> moves;
  for (int tier = kFirstMovableTier; tier <= kTierCount; ++tier) {
    for (ShiftDirection direction :
         {ShiftDirection::Up, ShiftDirection::Left, ShiftDirection::Right, ShiftDirection::Down}) {
      moves.push_back(Move::Shift(tier, direction));
    }
  }
  return moves;
}
inline std::vector<Move> AllTurns() {
  std::vector<Move> moves;
  for (int tier = kFirstMovableTier; tier <= kTierCount; ++tier) {
    for (RotateDirection direction : {RotateDirection::Left, RotateDirection::Right}) {
      moves.push_back(Move::Rotation(tier, direction));
    }
  }
  return moves;
}

// A game under way, driven through the same handlers as the window's clicks.
struct RulesGame {
  explicit RulesGame(Layout layout = Layout::FigA, Rotation rotation = Rotation::Allowed) {
    settings.StartLayout = layout;
    settings.RotationRule = rotation;
    StartGame(state, settings);
  }

  // Plays through the rules and keeps the accepted moves, as the game does.
  Outcome Play(Move move) {
    const Outcome outcome = kolmaret::Play(state, settings, move);
    if (outcome == Outcome::Played || outcome == Outcome::Won) moves.push_back(move);
    return outcome;
  }

  std::vector<std::string> Record() const { return MoveRecordOf(moves); }

  // Plays every move; fails at the first that is not an ordinary accepted move.
  ::testing::AssertionResult PlayAll(const std::vector<Move>& moves) {
    for (std::size_t i = 0; i < moves.size(); ++i) {
      if (const Outcome outcome = Play(moves[i]); outcome != Outcome::Played) {
        return ::testing::AssertionFailure()
               << "move " << i + 1 << " of the set-up came to " << ::testing::PrintToString(outcome);
      }
    }
    return ::testing::AssertionSuccess();
  }

  Origins TierOrigins() const {
    Origins origins{};
    for (int tier = 1; tier <= kTierCount; ++tier) origins[tier - 1] = {state.TierX(tier), state.TierY(tier)};
    return origins;
  }

  void SetOrigins(const Origins& origins) {
    for (int tier = 1; tier <= kTierCount; ++tier) {
      state.TierX(tier) = origins[tier - 1].x;
      state.TierY(tier) = origins[tier - 1].y;
    }
  }

  GameSetup settings;
  GameState state;
  std::vector<Move> moves;
};

// The four combinations of layout and rotation rule.
inline std::vector<GameSetup> AllSettings() {
  std::vector<GameSetup> all;
  for (Layout layout : {Layout::FigA, Layout::FigB}) {
    for (Rotation rotation : {Rotation::Allowed, Rotation::NotAllowed}) {
      GameSetup settings;
      settings.StartLayout = layout;
      settings.RotationRule = rotation;
      all.push_back(settings);
    }
  }
  return all;
}

// Plays one of the legal moves, chosen at random, and returns it.
template <typename Random>
Move PlayRandomly(GameState& state, const GameSetup& settings, Random& random) {
  const std::vector<Move> moves = LegalMoves(state, settings);
  const Move move = moves.at(static_cast<std::size_t>(random() % moves.size()));
  Play(state, settings, move);
  return move;
}

// Fig. A: red fills the base's top row while blue answers down its right-hand
// column; the last move is red's fifth piece.
inline std::vector<Move> RedWinsOnTheTopRow() {
  return {Placing(1, 1, 1), Placing(1, 6, 2), Placing(1, 2, 1), Placing(1, 6, 3), Placing(1, 3, 1),
          Placing(1, 6, 4), Placing(1, 4, 1), Placing(1, 6, 5), Placing(1, 5, 1)};
}

// Fig. A: blue lays three pieces on base row 4 and two on tier 5's top row,
// which lies on row 5; red's last move shifts tier 5 up onto row 4 and so
// completes blue's line, not red's.
inline std::vector<Move> BlueWinsByRedsShift() {
  return {Placing(1, 1, 1), Placing(5, 1, 1), Placing(1, 2, 1), Placing(5, 2, 1), Placing(1, 3, 1),
          Placing(4, 3, 1), Placing(1, 4, 1), Placing(3, 4, 2), Placing(1, 6, 2), Placing(2, 5, 3),
          Shifting(5, ShiftDirection::Up)};
}

// The two games in which no click may do anything: one never started and one
// already won.
inline std::vector<RulesGame> GamesThatIgnoreClicks() {
  RulesGame notStarted;
  notStarted.state = GameState{};
  notStarted.moves.clear();
  RulesGame won;
  for (const auto& move : RedWinsOnTheTopRow()) won.Play(move);
  EXPECT_EQ(won.state.Winner, 1);
  return {notStarted, won};
}

}  // namespace kolmaret::testing
