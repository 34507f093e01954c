// SPDX-License-Identifier: MIT
// What a move came to, so the window knows whether to beep.
#pragma once

namespace kolmaret {

// What a click on the board came to. A refused move is answered with the
// system beep; an ignored one (no game running, or the game won) with nothing.
enum class Outcome { Ignored, Refused, Played, Won };

}  // namespace kolmaret
