// SPDX-License-Identifier: MIT
// The join code: its alphabet, a new one from random bytes, and a typed one read back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kolmaret::net {

// Eight characters, five bits each: 40 random bits, with no 0/O or 1/I for a
// friend to misread over the phone.
inline constexpr std::string_view kCodeAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
inline constexpr std::size_t kCodeLength = 8;
inline constexpr std::size_t kCodeRandomBytes = 5;

// The code the five random bytes spell.
std::string JoinCodeFrom(const std::array<std::uint8_t, kCodeRandomBytes>& random);

// The code as typed, upper-cased, with spaces and hyphens dropped; nothing
// when what is left is not eight characters of the alphabet.
std::optional<std::string> ReadJoinCode(std::string_view typed);

}  // namespace kolmaret::net
