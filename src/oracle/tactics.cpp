// SPDX-License-Identifier: MIT
// The tactics tables and how their lines are named and printed.
#include "oracle/tactics.h"

#include <cstddef>

namespace kolmaret::oracle {

// Built once, on the first call, from the included entries; the returned reference stays valid for
// the rest of the program.
const std::vector<Tactic>& ForcedWins() {
  static const std::vector<Tactic> wins{
#include "oracle/forced_wins.inc"
  };
  return wins;
}

const std::vector<Tactic>& ThreatWins() {
  static const std::vector<Tactic> wins{
#include "oracle/threat_wins.inc"
  };
  return wins;
}

// Any layout other than FigA is spelled FigB; FigA with rotation not allowed gives
// "FigANoRotation".
std::string SettingName(Layout layout, Rotation rotation) {
  return std::string(layout == Layout::FigA ? "FigA" : "FigB") + (rotation == Rotation::Allowed ? "Rotation" : "NoRotation");
}

void PrintTacticEntry(std::ostream& out, const char* prefix, int winIn, int number, Layout layout, Rotation rotation,
                      const std::vector<std::string>& record) {
  // Prefix "Forced", winIn 2, FigB, rotation allowed and number 3 give the name
  // "Forced2FigBRotation3".
  out << "{\"" << prefix << winIn << SettingName(layout, rotation) << number << "\", Layout::"
      << (layout == Layout::FigA ? "FigA" : "FigB") << ", Rotation::"
      << (rotation == Rotation::Allowed ? "Allowed" : "NotAllowed") << ", {";
  for (std::size_t i = 0; i < record.size(); ++i) out << (i ? ", " : "") << '"' << record[i] << '"';
  // Flushed at each entry, so every line printed so far is already written out.
  out << "}, " << winIn << "},\n" << std::flush;
}

}  // namespace kolmaret::oracle
