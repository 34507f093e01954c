// SPDX-License-Identifier: MIT
// The board's colours: the background and each tier's wood, shared by board and panel.
#pragma once

#include <QColor>
#include <array>

#include "state/board.h"

namespace kolmaret {

// The design's colours, shared by the board and its panel: the dark green
// behind everything, and each tier's colour from the base up.
inline constexpr QColor kBoardBackground{0, 64, 0};
inline constexpr std::array<QColor, kTierCount> kTierColours{
    QColor{128, 64, 0}, QColor{192, 64, 0}, QColor{255, 128, 0}, QColor{255, 192, 128}, QColor{255, 224, 192}};

inline QColor TierColour(int tier) { return kTierColours[static_cast<std::size_t>(tier - 1)]; }

}  // namespace kolmaret
