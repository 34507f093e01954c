// SPDX-License-Identifier: MIT
// The tactics tables: positions with a proven forced win and its length.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "state/game_setup.h"

namespace kolmaret::oracle {

// A position, reached by `record` from the start, whose side to move wins in
// exactly `winIn` of its own moves.
struct Tactic {
  const char* name;
  Layout layout;
  Rotation rotation;
  std::vector<std::string_view> record;
  int winIn;  // own moves

  friend void PrintTo(const Tactic& t, std::ostream* out) { *out << t.name; }
};

// Wins of two and three own moves, their length exact by brute force
// (forced_wins.inc).
const std::vector<Tactic>& ForcedWins();

// Positions where the threat search wins in `winIn` own moves and no fewer,
// too deep for the full-width search at depth 7: a win at most that long
// (threat_wins.inc). A shorter win need not be made of threats:
// Threat6FigBRotation3 also has one of five own moves, which a longer
// full-width search proves and the rules core confirms.
const std::vector<Tactic>& ThreatWins();

// "FigANoRotation", "FigBRotation", …: a setting as the tables' names spell it.
std::string SettingName(Layout layout, Rotation rotation);

// One line of a tactics table, as the harvesting tools print it:
// {"<prefix><N><Setting><number>", Layout::…, Rotation::…, {"move", …}, N},
void PrintTacticEntry(std::ostream& out, const char* prefix, int winIn, int number, Layout layout, Rotation rotation,
                      const std::vector<std::string>& record);

}  // namespace kolmaret::oracle
