// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "rules/move.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace kolmaret {

inline constexpr std::string_view kVictorySoundCommand = "play SYOSYA.wav";
inline constexpr std::string_view kRecordFileName = "DATA.txt";

// "赤の勝ち！" and the like: the winner's colour name and "の勝ち！".
std::string WinnerMessage(const GameState& state, const GameSetup& settings);

// The bytes of DATA.txt: the number of moves, then each move's record in
// double quotes, every line ended by CR LF.
std::string RecordFileText(std::span<const Move> moves);

// The program directory with `separator` appended unless it already ends in
// one, ready for a file name.
std::string MyPath(std::string_view programDirectory, char separator);

}  // namespace kolmaret
