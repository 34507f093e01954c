// SPDX-License-Identifier: MIT
// The byte-level check that a file is UTF-8 text, and the line a bad byte stands on.
#include "record/text_check.h"

#include <algorithm>

namespace kolmaret {

std::size_t FirstNonTextByte(std::string_view text) {
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size;) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      // DEL counts as a control character; tab, LF and CR are the only ones below 0x20 let
      // through.
      const bool control = (lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r') || lead == 0x7f;
      if (control) return i;
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t smallest = 0;  // anything below it is an overlong form
    // The lead byte's high bits give the sequence length; a continuation byte (10xxxxxx) or a byte
    // from 0xf8 up cannot lead a sequence.
    if ((lead & 0xe0) == 0xc0) {
      length = 2;
      smallest = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
      length = 3;
      smallest = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
      length = 4;
      smallest = 0x10000;
    } else {
      return i;
    }
    // A sequence cut off by the end of the text is reported at its lead byte.
    if (i + length > size) return i;
    // The mask keeps only the lead byte's payload bits: 0x1f for two bytes, 0x0f for three, 0x07
    // for four.
    char32_t point = lead & (0x7f >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) return i;
      point = (point << 6) | (next & 0x3f);
    }
    // C0 80 decodes to 0, below 0x80, so this overlong form is rejected at its lead byte.
    if (point < smallest || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) return i;
    i += length;
  }
  return std::string_view::npos;
}

int LineAt(std::string_view text, std::size_t offset) {
  // The offset is clamped to the size, so any offset past the end counts every LF: for "a\nb" and
  // offset 10 the result is 2.
  const std::string_view before = text.substr(0, std::min(offset, text.size()));
  return static_cast<int>(std::count(before.begin(), before.end(), '\n')) + 1;
}

}  // namespace kolmaret
