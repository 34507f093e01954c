// SPDX-License-Identifier: MIT
// The settings a game starts from: layout, rotation rule and the players' colours.
#pragma once

#include "state/one_based.h"

namespace kolmaret {

enum class Layout { FigA = 1, FigB = 2 };
enum class Rotation { Allowed = 1, NotAllowed = 2 };

// The three settings the dialogs write and the next game start reads. They
// live only as long as the program: nothing is saved between runs.
struct GameSetup {
  Layout StartLayout = Layout::FigA;
  Rotation RotationRule = Rotation::NotAllowed;
  OneBased<int, 2> PlayerColour = DefaultColours();

  friend constexpr bool operator==(const GameSetup&, const GameSetup&) = default;

  static constexpr OneBased<int, 2> DefaultColours() {
    OneBased<int, 2> colours;
    colours(1) = 2;  // red
    colours(2) = 3;  // blue
    return colours;
  }
};

}  // namespace kolmaret
