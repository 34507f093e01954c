// SPDX-License-Identifier: MIT
#include "rules/game_end.h"

#include <cassert>

#include "state/tables.h"

namespace kolmaret {

std::string RecordFileText(std::span<const Move> moves) {
  constexpr std::string_view kLineEnd = "\r\n";
  // The count line comes first, then one quoted line per move: two moves give 2, then "136" and
  // "3Um", each line ended by CR LF.
  std::string text = std::to_string(moves.size());
  text += kLineEnd;
  for (const Move move : moves) {
    text += '"';
    text += move.Notation();
    text += '"';
    text += kLineEnd;
  }
  return text;
}

}  // namespace kolmaret
