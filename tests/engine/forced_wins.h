// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

#include "state/game_setup.h"

namespace kolmaret::engine {

// A position, reached by `record` from the start, whose side to move wins in
// exactly `winIn` of its own moves: the search tests' tactics table and the
// level-5 benchmark's positions.
struct Tactic {
  const char* name;
  Layout layout;
  Rotation rotation;
  std::vector<std::string_view> record;
  int winIn;  // own moves

  friend void PrintTo(const Tactic& t, std::ostream* out) { *out << t.name; }
};

inline const std::vector<Tactic>& ForcedWins() {
  static const std::vector<Tactic> wins{
#include "forced_wins.inc"
  };
  return wins;
}

// Positions where the threat search wins in `winIn` own moves and no fewer,
// too deep for the full-width search at depth 7: a win at most that long.
// A shorter win need not be made of threats: Threat6FigBRotation3 also has
// one of five own moves, which a longer full-width search proves and the
// rules core confirms.
inline const std::vector<Tactic>& ThreatWins() {
  static const std::vector<Tactic> wins{
#include "threat_wins.inc"
  };
  return wins;
}

}  // namespace kolmaret::engine
