// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "rules/move.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace kolmaret {

inline constexpr std::string_view kRecordFileName = "DATA.txt";

// The bytes of DATA.txt: the number of moves, then each move's record in
// double quotes, every line ended by CR LF.
std::string RecordFileText(std::span<const Move> moves);

}  // namespace kolmaret
