// SPDX-License-Identifier: MIT
// The protocol's lines: UTF-8 checked, words split, numbers read, free text made plain.
#include "net/wire.h"

#include <algorithm>
#include <cstdint>

namespace kolmaret::net {

namespace {

// The code point starting at `bytes[at]` and its length in bytes, or nothing
// when the bytes there are no shortest-form UTF-8 of a scalar value.
struct Decoded {
  char32_t point;
  std::size_t length;
};

std::optional<Decoded> DecodeAt(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) return Decoded{lead, 1};
  std::size_t length = 0;
  char32_t point = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, point = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, point = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, point = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (bytes.size() - at < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const std::uint8_t next = byte(at + i);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    point = (point << 6) | (next & 0x3F);
  }
  if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
  return Decoded{point, length};
}

// C0 and C1 controls, and the invisible marks that reorder or break shown
// text, which a peer could use to make its words look like ours.
bool ShownAsSpace(char32_t point) {
  return point < 0x20 || (point >= 0x7F && point <= 0x9F) || point == 0x2028 || point == 0x2029 ||
         (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069) || point == 0x200E ||
         point == 0x200F;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::optional<Decoded> decoded = DecodeAt(bytes, at);
    if (!decoded) return false;
    at += decoded->length;
  }
  return true;
}

std::string PlainText(std::string_view text, std::size_t maxCharacters) {
  std::string shown;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size() && characters < maxCharacters; ++characters) {
    const std::optional<Decoded> decoded = DecodeAt(text, at);
    if (!decoded) {
      shown += '?';  // not UTF-8 after all: never pass a broken byte on
      ++at;
    } else if (ShownAsSpace(decoded->point)) {
      shown += ' ';
      at += decoded->length;
    } else {
      shown.append(text.substr(at, decoded->length));
      at += decoded->length;
    }
  }
  return shown;
}

std::pair<std::string_view, std::string_view> Keyword(std::string_view line) {
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return {line, {}};
  return {line.substr(0, space), line.substr(space + 1)};
}

std::optional<std::vector<std::string_view>> Words(std::string_view line) {
  std::vector<std::string_view> words;
  for (;;) {
    const std::size_t space = line.find(' ');
    const std::string_view word = line.substr(0, space);
    if (word.empty()) return std::nullopt;
    words.push_back(word);
    if (space == std::string_view::npos) return words;
    line.remove_prefix(space + 1);
  }
}

std::optional<std::size_t> ReadNumber(std::string_view text, std::size_t longest) {
  if (text.empty() || text.size() > longest || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  std::size_t number = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return std::nullopt;
    number = number * 10 + static_cast<std::size_t>(digit - '0');
  }
  return number;
}

bool IsLowerHex(std::string_view text, std::size_t digits) {
  return text.size() == digits &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::optional<std::string> LineReader::Next() {
  if (fault_ != Fault::None) return std::nullopt;
  const std::size_t end = pending_.find('\n', scanned_);
  if (end == std::string::npos || end + 1 > kMaxLineBytes) {
    scanned_ = pending_.size();
    // No line feed within the longest line's bytes: it can only be too long.
    if (pending_.size() >= kMaxLineBytes) {
      fault_ = Fault::TooLong;
      pending_.clear();
      scanned_ = 0;
    }
    return std::nullopt;
  }
  std::string line = pending_.substr(0, end);
  pending_.erase(0, end + 1);
  scanned_ = 0;
  if (!IsUtf8(line)) {
    fault_ = Fault::NotUtf8;
    pending_.clear();
    return std::nullopt;
  }
  return line;
}

}  // namespace kolmaret::net
