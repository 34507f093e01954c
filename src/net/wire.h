// SPDX-License-Identifier: MIT
// The protocol's lines: cutting bytes into them, their words and numbers, and a peer's text made plain.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kolmaret::net {

// The longest line either side sends or accepts, its line feed included.
inline constexpr std::size_t kMaxLineBytes = 4096;

bool IsUtf8(std::string_view bytes);

// A peer's free text as it may be shown: control characters made spaces,
// cut to `maxCharacters` code points. `text` must be UTF-8.
std::string PlainText(std::string_view text, std::size_t maxCharacters);

// The line's first word and what follows its space (empty when none).
std::pair<std::string_view, std::string_view> Keyword(std::string_view line);

// The words of a line split at single spaces; nothing when two spaces meet
// or the line starts or ends with one.
std::optional<std::vector<std::string_view>> Words(std::string_view line);

// A decimal number as the protocol writes it: digits only, no leading zero,
// at most `longest` of them.
std::optional<std::size_t> ReadNumber(std::string_view text, std::size_t longest);

// Exactly `digits` lower-case hexadecimal digits.
bool IsLowerHex(std::string_view text, std::size_t digits);

// Splits the bytes a peer sends into lines. It holds at most one unfinished
// line, so a peer that never ends one costs no more than kMaxLineBytes.
class LineReader {
 public:
  enum class Fault { None, TooLong, NotUtf8 };

  void Append(std::string_view bytes) { pending_.append(bytes); }
  // The next whole line without its line feed; nothing when no whole line
  // is there yet or a fault was found (then Fault() says which, for good).
  std::optional<std::string> Next();
  Fault Failed() const { return fault_; }

 private:
  std::string pending_;
  std::size_t scanned_ = 0;  // bytes of pending_ already known to hold no line feed
  Fault fault_ = Fault::None;
};

}  // namespace kolmaret::net
