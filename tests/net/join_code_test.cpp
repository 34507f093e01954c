// SPDX-License-Identifier: MIT
// Join codes made and read back as players type them.
#include "net/join_code.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <set>

#include "net/printing.h"

namespace kolmaret::net {
namespace {

using Bytes = std::array<std::uint8_t, kCodeRandomBytes>;

// One row: five random bytes and the eight-character code they must spell.
struct SpellCase {
  Bytes random;
  std::string code;
  friend void PrintTo(const SpellCase& c, std::ostream* os) { *os << c.code; }
};

class Spell : public ::testing::TestWithParam<SpellCase> {};

// Five bytes are 40 bits, read from the top as eight groups of five; each group picks one alphabet
// character.
TEST_P(Spell, FiveBitsMakeACharacterFirstBitsFirst) { EXPECT_EQ(JoinCodeFrom(GetParam().random), GetParam().code); }

// {0,0,0,0,1} sets only the lowest bit, so only the last character changes. 0x08 in the first byte
// is the low bit of the first group, so only the first character changes.
INSTANTIATE_TEST_SUITE_P(JoinCode, Spell,
                         ::testing::Values(SpellCase{{0, 0, 0, 0, 0}, "22222222"},
                                           SpellCase{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "ZZZZZZZZ"},
                                           SpellCase{{0, 0, 0, 0, 1}, "22222223"},
                                           SpellCase{{0x08, 0, 0, 0, 0}, "32222222"},
                                           SpellCase{{0x84, 0x21, 0x08, 0x42, 0x10}, "JJJJJJJJ"},  // 16 each
                                           SpellCase{{0x00, 0x44, 0x32, 0x14, 0xC7}, "23456789"}));

// Thirty-two distinct characters give each five-bit value its own character, which is what lets a
// spelled code be read back.
TEST(JoinCode, AlphabetHasThirtyTwoCharactersNoneEasilyMisread) {
  EXPECT_EQ(std::set<char>(kCodeAlphabet.begin(), kCodeAlphabet.end()).size(), 32U);
  for (const char misread : {'0', 'O', '1', 'I'}) EXPECT_EQ(kCodeAlphabet.find(misread), std::string_view::npos);
}

TEST(JoinCode, EverySpelledCodeReadsBack) {
  // A fixed seed, so the same 200 codes are tried on every run.
  std::mt19937 random(4);
  for (int i = 0; i < 200; ++i) {
    Bytes bytes;
    // Each 32-bit draw is cut to its low byte.
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
    const std::string code = JoinCodeFrom(bytes);
    EXPECT_EQ(ReadJoinCode(code), code);
  }
}

// code is the join code as it must be read, or nothing when the typed text must be refused.
struct TypedCase {
  std::string typed;
  std::optional<std::string> code;
  friend void PrintTo(const TypedCase& c, std::ostream* os) { *os << testing::Shown(c.typed); }
};

class Typed : public ::testing::TestWithParam<TypedCase> {};

TEST_P(Typed, ReadsUpperCasedWithoutSpacesAndHyphens) { EXPECT_EQ(ReadJoinCode(GetParam().typed), GetParam().code); }

// Letter case, spaces and hyphens anywhere are forgiven. A wrong length, any misread character, an
// underscore, a tab, a full-width letter or a NUL byte inside the string each refuse the code.
INSTANTIATE_TEST_SUITE_P(
    JoinCode, Typed,
    ::testing::Values(TypedCase{"ABCD2345", "ABCD2345"}, TypedCase{"abcd-2345", "ABCD2345"},
                      TypedCase{" ab cd - 23 45 ", "ABCD2345"}, TypedCase{"aBcD2345", "ABCD2345"},
                      TypedCase{"", std::nullopt}, TypedCase{"ABCD234", std::nullopt},
                      TypedCase{"ABCD23456", std::nullopt}, TypedCase{"ABCD2340", std::nullopt},
                      TypedCase{"ABCD234O", std::nullopt}, TypedCase{"ABCD2341", std::nullopt},
                      TypedCase{"ABCD234I", std::nullopt}, TypedCase{"ABCD_2345", std::nullopt},
                      TypedCase{"ABCD\t2345", std::nullopt}, TypedCase{"ＡBCD2345", std::nullopt},
                      TypedCase{std::string("ABCD2345\0", 9), std::nullopt}));

}  // namespace
}  // namespace kolmaret::net
