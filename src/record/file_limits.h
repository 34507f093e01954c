// SPDX-License-Identifier: MIT
// The limits every reader of a file puts on it, so no file can ask for unbounded memory.
#pragma once

#include <cstdint>

namespace kolmaret {

// The largest file a reader takes.
inline constexpr std::int64_t kLargestReadableFile = 10 * 1024 * 1024;
// The longest game a file may hold. A game keeps every position it passed
// through (about 1 KB each), so the size limit alone would let a file of
// legal shifts ask for 2 GB; real games end within a few hundred moves.
inline constexpr std::int64_t kMostMovesInAFile = 20000;

}  // namespace kolmaret
