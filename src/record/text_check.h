// SPDX-License-Identifier: MIT
// Whether a file's bytes are text at all, before any reader looks at its lines.
#pragma once

#include <cstddef>
#include <string_view>

namespace kolmaret {

// The offset of the first byte no text file holds: a control character other
// than tab, CR or LF, or a byte that breaks UTF-8 (overlong forms and
// surrogates included). std::string_view::npos when every byte is text.
std::size_t FirstNonTextByte(std::string_view text);

// The 1-based line of the byte at `offset`; past the end, the last line.
int LineAt(std::string_view text, std::size_t offset);

}  // namespace kolmaret
