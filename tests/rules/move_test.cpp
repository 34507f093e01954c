// SPDX-License-Identifier: MIT
// Move notation written and read back, and every malformed notation refused with its reason.
#include "rules/move.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game_fixture.h"

namespace kolmaret {
namespace {

// One notation text. When `move` is set, the text must parse to it and be exactly what its
// Notation() writes; when it is empty, parsing must refuse with `reason` in the error.
struct NotationCase {
  const char* text;
  std::optional<Move> move;  // none: not a move of this game
  const char* reason = "";   // a word the refusal must contain
};

// Holds no state; each case only parses its text.
class Notation : public ::testing::TestWithParam<NotationCase> {};

TEST_P(Notation, ReadsBackWhatItWritesAndRefusesTheRestWithAReason) {
  const auto& c = GetParam();
  const ParsedMove parsed = ParseMove(c.text);
  // Compares the optionals, so a refusal must leave `move` empty and an accepted text must give
  // exactly the expected move.
  EXPECT_EQ(parsed.move, c.move);
  if (c.move) {
    // The round trip: writing the move back gives the very text that was read.
    EXPECT_EQ(c.move->Notation(), c.text);
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
  } else {
    // The reason only has to appear somewhere in the error text, so the message may say more
    // around it.
    EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << parsed.error;
  }
}

using Dir = ShiftDirection;
using Turn = RotateDirection;

// The refusals cover a column past the tier's side ("266", where tier 2 has five columns), a zero
// cell number, tiers outside 1 to 5, tier 1 shifts and turns, U or D as a turn, a lowercase
// direction, and wrong lengths. Length is checked first, so the five-character quoted "136" fails
// on "three".
INSTANTIATE_TEST_SUITE_P(
    Records, Notation,
    ::testing::Values(NotationCase{"136", Move::Placement(1, 3, 6)}, NotationCase{"111", Move::Placement(1, 1, 1)},
                      NotationCase{"166", Move::Placement(1, 6, 6)}, NotationCase{"255", Move::Placement(2, 5, 5)},
                      NotationCase{"344", Move::Placement(3, 4, 4)}, NotationCase{"433", Move::Placement(4, 3, 3)},
                      NotationCase{"522", Move::Placement(5, 2, 2)}, NotationCase{"2Um", Move::Shift(2, Dir::Up)},
                      NotationCase{"3Lm", Move::Shift(3, Dir::Left)}, NotationCase{"4Rm", Move::Shift(4, Dir::Right)},
                      NotationCase{"5Dm", Move::Shift(5, Dir::Down)}, NotationCase{"2Lr", Move::Rotation(2, Turn::Left)},
                      NotationCase{"5Rr", Move::Rotation(5, Turn::Right)},
                      NotationCase{"266", std::nullopt, "no cell"}, NotationCase{"533", std::nullopt, "no cell"},
                      NotationCase{"160", std::nullopt, "cell number"}, NotationCase{"601", std::nullopt, "tier"},
                      NotationCase{"011", std::nullopt, "tier"}, NotationCase{"1Um", std::nullopt, "tier 1"},
                      NotationCase{"1Lr", std::nullopt, "tier 1"}, NotationCase{"3Xm", std::nullopt, "shift"},
                      NotationCase{"3Ur", std::nullopt, "turn"}, NotationCase{"3Dr", std::nullopt, "turn"},
                      NotationCase{"3Lx", std::nullopt, "cell number"}, NotationCase{"2um", std::nullopt, "shift"},
                      NotationCase{"", std::nullopt, "three"}, NotationCase{"13", std::nullopt, "three"},
                      NotationCase{"1366", std::nullopt, "three"}, NotationCase{"\"136\"", std::nullopt, "three"},
                      NotationCase{"1\xff" "6", std::nullopt, "cell number"}),
    [](const ::testing::TestParamInfo<NotationCase>& info) {
      // Names are built from the index, because many texts (empty, quoted, a raw byte) could not
      // serve as test names.
      std::string name = "Case" + std::to_string(info.index);
      // Only accepted moves add their notation, which holds nothing but digits and letters.
      if (info.param.move) name += "_" + info.param.move->Notation();
      return name;
    });

// A move of no tier, or of no cell, has no notation: the record never holds one.
TEST(MoveNotation, AMoveOfNoTierOrNoCellHasNone) {
  // Each move has tier 0, a tier past kTierCount, or cell (0, 0).
  for (const Move nothing : {Move::Shift(0, Dir::Up), Move::Shift(kTierCount + 1, Dir::Up),
                             Move::Rotation(0, Turn::Left), Move::Rotation(kTierCount + 1, Turn::Left),
                             Move::Placement(0, 0, 0), Move::Placement(kTierCount + 1, 0, 0),
                             Move::Placement(1, 0, 0)}) {
    // This only requires that whatever Notation() writes for such a move is never read back as a
    // move.
    EXPECT_FALSE(ParseMove(nothing.Notation()).move) << nothing.Notation();
  }
}

}  // namespace
}  // namespace kolmaret
