// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "state/game_setup.h"

namespace kolmaret::engine {

// "FigANoRotation", "FigBRotation", …: a setting as the tables' names spell it.
inline std::string SettingName(Layout layout, Rotation rotation) {
  return std::string(layout == Layout::FigA ? "FigA" : "FigB") + (rotation == Rotation::Allowed ? "Rotation" : "NoRotation");
}

// One line of a tactics table (forced_wins.inc, threat_wins.inc), as the
// harvesting tools print it: {"<prefix><N><Setting><number>", Layout::…,
// Rotation::…, {"move", …}, N},
inline void PrintTacticEntry(std::ostream& out, const char* prefix, int winIn, int number, Layout layout,
                             Rotation rotation, const std::vector<std::string>& record) {
  out << "{\"" << prefix << winIn << SettingName(layout, rotation) << number << "\", Layout::"
      << (layout == Layout::FigA ? "FigA" : "FigB") << ", Rotation::"
      << (rotation == Rotation::Allowed ? "Allowed" : "NotAllowed") << ", {";
  for (std::size_t i = 0; i < record.size(); ++i) out << (i ? ", " : "") << '"' << record[i] << '"';
  out << "}, " << winIn << "},\n" << std::flush;
}

}  // namespace kolmaret::engine
