// SPDX-License-Identifier: MIT
// A puzzle: a game from the start whose side to move wins in exactly N.
#pragma once

#include <string>
#include <vector>

#include "rules/move.h"
#include "state/game_setup.h"

namespace kolmaret::learn {

// The fewest and most own moves a puzzle's win may take.
inline constexpr int kMinWinIn = 1;
inline constexpr int kMaxWinIn = 5;

// A position reached by `moves` from the start of a game of `layout` and
// `rotation`: the side to move forces a five within `winIn` own moves against
// every defence and not within fewer, and `answer` is the one first move that
// does. Nothing here is trusted until checked: a collection read from disk is
// outside data.
struct Puzzle {
  std::string id;  // unique in its collection: letters, digits, '-' and '_'
  Layout layout = Layout::FigA;
  Rotation rotation = Rotation::NotAllowed;
  std::vector<Move> moves;
  int winIn = 1;  // own moves, kMinWinIn to kMaxWinIn
  Move answer = Move::Placement(1, 1, 1);
  // How many first moves look as good as the answer to a quick search and
  // fail: a measure of how tempting the wrong ways in are.
  int tempting = 0;
  // The puzzle's starting rating, from winIn and `tempting`, before any
  // player has tried it.
  int rating = 1500;

  friend bool operator==(const Puzzle&, const Puzzle&) = default;
};

}  // namespace kolmaret::learn
