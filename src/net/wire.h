// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kolmaret::net {

// The longest line either side sends or accepts, its line feed included.
inline constexpr std::size_t kMaxLineBytes = 4096;

bool IsUtf8(std::string_view bytes);

// A peer's free text as it may be shown: control characters made spaces,
// cut to `maxCharacters` code points. `text` must be UTF-8.
std::string PlainText(std::string_view text, std::size_t maxCharacters);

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
