// SPDX-License-Identifier: MIT
// Lines cut from bytes, UTF-8 checked, and a peer's text made plain.
#include "net/wire.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "net/printing.h"

namespace kolmaret::net {
namespace {

// Each case pairs raw bytes with whether IsUtf8 should accept them. PrintTo makes gtest label a
// case with testing::Shown of its bytes rather than the bytes as they are.
struct Utf8Case {
  std::string bytes;
  bool valid;
  friend void PrintTo(const Utf8Case& c, std::ostream* os) { *os << testing::Shown(c.bytes); }
};

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, OnlyShortestFormsOfScalarValuesPass) { EXPECT_EQ(IsUtf8(GetParam().bytes), GetParam().valid); }

// The accepted cases cover the empty string, ASCII, multibyte text and the marked bounds. The
// rejected ones include overlong forms, surrogates, values past the last scalar and truncated
// sequences. The literal "\xE2\x82" "a" is split because a hex escape would otherwise take the 'a'
// as one more digit.
INSTANTIATE_TEST_SUITE_P(
    Wire, Utf8,
    ::testing::Values(Utf8Case{"", true}, Utf8Case{"MOVE 136", true}, Utf8Case{"駒の色", true},
                      Utf8Case{"\xF0\x9F\x8E\xB2", true},           // U+1F3B2
                      Utf8Case{"\xF4\x8F\xBF\xBF", true},           // U+10FFFF, the last
                      Utf8Case{"\xED\x9F\xBF", true},               // U+D7FF, just below the surrogates
                      Utf8Case{"\xC0\xAF", false},                  // '/' in two bytes
                      Utf8Case{"\xE0\x80\xAF", false},              // and in three
                      Utf8Case{"\xF0\x80\x80\xAF", false},          // and in four
                      Utf8Case{"\xC1\xBF", false}, Utf8Case{"\xED\xA0\x80", false},  // a surrogate
                      Utf8Case{"\xED\xBF\xBF", false}, Utf8Case{"\xF4\x90\x80\x80", false},  // past U+10FFFF
                      Utf8Case{"\xF8\x88\x80\x80\x80", false}, Utf8Case{"\x80", false},
                      Utf8Case{"a\xE2\x82", false},                 // cut short at the end
                      Utf8Case{"\xE2\x82" "a", false}, Utf8Case{"\xFF", false}, Utf8Case{"\xFE", false}));

struct PlainCase {
  std::string text;
  std::size_t limit;
  std::string shown;
  // The limit is printed after the text, so cases with the same text still get different labels.
  friend void PrintTo(const PlainCase& c, std::ostream* os) { *os << testing::Shown(c.text) << '_' << c.limit; }
};

class Plain : public ::testing::TestWithParam<PlainCase> {};

TEST_P(Plain, ControlsBecomeSpacesAndTheCutCountsCharacters) {
  EXPECT_EQ(PlainText(GetParam().text, GetParam().limit), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Wire, Plain,
    ::testing::Values(PlainCase{"Hana", 20, "Hana"}, PlainCase{"<b>Hana</b>", 20, "<b>Hana</b>"},
                      PlainCase{"a\tb\nc\rd\x1b[0m", 20, "a b c d [0m"}, PlainCase{"a\x7f" "b", 20, "a b"},
                      PlainCase{"a\xC2\x85" "b", 20, "a b"},                  // U+0085, a C1 control
                      PlainCase{"a\xE2\x80\xAE" "b\xE2\x80\xA8", 20, "a b "},  // reordering and line breaking
                      PlainCase{"駒の色を選ぶ", 3, "駒の色"}, PlainCase{"abcdef", 0, ""},
                      PlainCase{std::string(30, 'x'), 20, std::string(20, 'x')},
                      PlainCase{"a\xC0\xAF", 20, "a??"}));

// Next returns an empty optional once no complete line is buffered. Drain therefore stops there,
// and any partial line stays in the reader for the next Append.
std::vector<std::string> Drain(LineReader& reader) {
  std::vector<std::string> lines;
  while (std::optional<std::string> line = reader.Next()) lines.push_back(*line);
  return lines;
}

// "PI" alone yields nothing. "NG\nMOVE 1" yields PING and keeps "MOVE 1". The next chunk completes
// MOVE 136 and yields an empty line for the bare newline. Each returned line has its newline
// dropped.
TEST(LineReader, JoinsLinesSplitAnywhere) {
  LineReader reader;
  reader.Append("PI");
  EXPECT_TRUE(Drain(reader).empty());
  reader.Append("NG\nMOVE 1");
  EXPECT_EQ(Drain(reader), std::vector<std::string>{"PING"});
  // The trailing lead byte must not be judged broken UTF-8 while its line is still open.
  reader.Append("36\n\nNAME 駒\xE3");
  EXPECT_EQ(Drain(reader), (std::vector<std::string>{"MOVE 136", ""}));
  reader.Append("\x81\xAE\n");  // a character split between two reads
  EXPECT_EQ(Drain(reader), std::vector<std::string>{"NAME 駒の"});
  EXPECT_EQ(reader.Failed(), LineReader::Fault::None);
}

TEST(LineReader, TheLongestLineFitsAndOneByteMoreDoesNot) {
  LineReader fits;
  // A line of kMaxLineBytes - 1 bytes plus its newline is exactly kMaxLineBytes bytes and is
  // accepted. One more byte before the newline sets TooLong.
  fits.Append(std::string(kMaxLineBytes - 1, 'x') + "\n");
  EXPECT_EQ(Drain(fits).size(), 1U);
  EXPECT_EQ(fits.Failed(), LineReader::Fault::None);

  LineReader over;
  over.Append(std::string(kMaxLineBytes, 'x') + "\nPING\n");
  // The PING after the long line is never returned, even though it arrived in the same Append.
  EXPECT_TRUE(Drain(over).empty());
  EXPECT_EQ(over.Failed(), LineReader::Fault::TooLong);
  over.Append("PING\n");
  EXPECT_TRUE(Drain(over).empty());  // for good
}

TEST(LineReader, ALineNeverEndedFailsOnceItCannotFit) {
  LineReader reader;
  // Up to kMaxLineBytes - 1 unterminated bytes, a newline could still fit. The next byte makes
  // that impossible, so TooLong is set before any newline arrives.
  for (std::size_t sent = 0; sent + 1 < kMaxLineBytes; ++sent) {
    reader.Append("x");
    ASSERT_FALSE(reader.Next());
    // Streaming sent labels a failure with how many bytes had gone before.
    ASSERT_EQ(reader.Failed(), LineReader::Fault::None) << sent;
  }
  reader.Append("x");
  EXPECT_FALSE(reader.Next());
  EXPECT_EQ(reader.Failed(), LineReader::Fault::TooLong);
}

TEST(LineReader, ALineOfBrokenUtf8FailsForGood) {
  LineReader reader;
  // Lines before the bad one are still delivered. Neither the bad line nor the PING after it is
  // returned.
  reader.Append("PING\nNAME \xC0\xAF\nPING\n");
  EXPECT_EQ(Drain(reader), std::vector<std::string>{"PING"});
  EXPECT_EQ(reader.Failed(), LineReader::Fault::NotUtf8);
}

}  // namespace
}  // namespace kolmaret::net
