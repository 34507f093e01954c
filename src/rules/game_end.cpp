// SPDX-License-Identifier: MIT
#include "rules/game_end.h"

#include <cassert>

#include "state/tables.h"

namespace kolmaret {

std::string WinnerMessage(const GameState& state, const GameSetup& settings) {
  assert(state.Winner != 0);
  return std::string(ColourNames[static_cast<std::size_t>(settings.PlayerColour(state.Winner))]) + "の勝ち！";
}

std::string RecordFileText(std::span<const Move> moves) {
  constexpr std::string_view kLineEnd = "\r\n";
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

std::string MyPath(std::string_view programDirectory, char separator) {
  std::string path(programDirectory);
  if (path.empty() || path.back() != separator) path += separator;
  return path;
}

}  // namespace kolmaret
