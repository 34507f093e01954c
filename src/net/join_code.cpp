// SPDX-License-Identifier: MIT
// Join codes made from random bytes and read back as players type them.
#include "net/join_code.h"

namespace kolmaret::net {

namespace {
constexpr int kBitsPerCharacter = 5;
constexpr std::uint64_t kCharacterMask = (1U << kBitsPerCharacter) - 1;
static_assert(kCodeAlphabet.size() == std::size_t{1} << kBitsPerCharacter);
static_assert(kCodeLength * kBitsPerCharacter == kCodeRandomBytes * 8);
}  // namespace

std::string JoinCodeFrom(const std::array<std::uint8_t, kCodeRandomBytes>& random) {
  std::uint64_t bits = 0;
  // The five bytes fill the low 40 bits, with the first byte most significant.
  for (const std::uint8_t byte : random) bits = (bits << 8) | byte;
  std::string code(kCodeLength, ' ');
  for (std::size_t i = 0; i < kCodeLength; ++i) {
    // The first character takes the top five bits (shift 35), and the eighth takes the lowest five
    // (shift 0).
    const std::size_t shift = (kCodeLength - 1 - i) * kBitsPerCharacter;
    code[i] = kCodeAlphabet[(bits >> shift) & kCharacterMask];
  }
  return code;
}

std::optional<std::string> ReadJoinCode(std::string_view typed) {
  std::string code;
  for (char c : typed) {
    // Spaces and hyphens may appear anywhere, and lower case is accepted, so "abcd-efgh" reads as
    // "ABCDEFGH".
    if (c == ' ' || c == '-') continue;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // A ninth valid character is refused at once, before it is appended.
    if (kCodeAlphabet.find(c) == std::string_view::npos || code.size() == kCodeLength) return std::nullopt;
    code += c;
  }
  if (code.size() != kCodeLength) return std::nullopt;
  return code;
}

}  // namespace kolmaret::net
