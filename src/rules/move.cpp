// SPDX-License-Identifier: MIT
// Moves written as their three-character record, and such records read back strictly.
#include "rules/move.h"

#include "state/tables.h"

namespace kolmaret {

namespace {

// Only the numbers 0 to 9 map onto a digit character.
char Digit(int number) { return static_cast<char>('0' + number); }

// Reverses DirLetter by trying each shift direction in turn; a letter that matches none, lower
// case included, gives nullopt.
std::optional<ShiftDirection> ShiftFromLetter(char letter) {
  for (auto direction : {ShiftDirection::Up, ShiftDirection::Left, ShiftDirection::Right, ShiftDirection::Down}) {
    if (DirLetter(direction) == letter) return direction;
  }
  return std::nullopt;
}

// L and R stand for both shifts and turns; ParseMove picks this table or the shift table by the
// third character, so the letters never clash.
std::optional<RotateDirection> RotateFromLetter(char letter) {
  for (auto direction : {RotateDirection::Left, RotateDirection::Right}) {
    if (DirLetter(direction) == letter) return direction;
  }
  return std::nullopt;
}

ParsedMove Error(std::string reason) { return {std::nullopt, std::move(reason)}; }

}  // namespace

std::string Move::Notation() const {
  switch (kind_) {
    // A placement writes tier, column and row as digits; a shift or turn puts the direction letter
    // in the middle and m or r last, so tier 2 turned right is "2Rr".
    case Action::Placement: return {Digit(tier_), Digit(a_), Digit(b_)};
    case Action::Shift: return {Digit(tier_), DirLetter(ShiftDir()), 'm'};
    case Action::Rotation: return {Digit(tier_), DirLetter(RotateDir()), 'r'};
    case Action::None: break;
  }
  return {};
}

ParsedMove ParseMove(std::string_view notation) {
  if (notation.size() != 3) return Error("a move has three characters, not " + std::to_string(notation.size()));
  const char first = notation[0];
  if (first < '1' || first > Digit(kTierCount)) return Error("there is no tier '" + std::string(1, first) + "'");
  const int tier = first - '0';
  const char second = notation[1];
  const char third = notation[2];

  // The third character fixes the kind before the second is read: "4Dm" is a shift of tier 4 down,
  // and "1Lr" is refused because it names tier 1.
  if (third == 'm' || third == 'r') {
    if (tier < kFirstMovableTier) return Error("tier 1 never moves");
    if (third == 'm') {
      if (auto direction = ShiftFromLetter(second)) return {Move::Shift(tier, *direction), {}};
      return Error("'" + std::string(1, second) + "' is no shift direction (U, L, R or D)");
    }
    if (auto direction = RotateFromLetter(second)) return {Move::Rotation(tier, *direction), {}};
    return Error("'" + std::string(1, second) + "' is no turn direction (L or R)");
  }

  // Each coordinate must be a digit from 1 to the tier's side: tier 4 has side 3, so "434" fails
  // on its '4', and "402" fails on its '0'.
  const char last = Digit(TierSide(tier));
  for (const char coordinate : {second, third}) {
    if (coordinate >= '1' && coordinate <= '9') {
      if (coordinate > last) {
        return Error("tier " + std::to_string(tier) + " has no cell " + std::string{second, third});
      }
    } else {
      return Error("'" + std::string(1, coordinate) + "' is neither a cell number nor m or r");
    }
  }
  return {Move::Placement(tier, second - '0', third - '0'), {}};
}

}  // namespace kolmaret
