// SPDX-License-Identifier: MIT
// The check that a file is text: control bytes and every way UTF-8 can break.
#include "record/text_check.h"

#include <gtest/gtest.h>

#include <string>

namespace kolmaret {
namespace {

// The value expected when every byte counts as text; the cases below compare the result against
// it, so an all-text input must give npos rather than the input's length.
constexpr std::size_t kAllText = std::string_view::npos;

struct TextCase {
  const char* name;
  std::string bytes;
  // Offset of the lead byte where a broken sequence starts, not of the byte where the break shows:
  // in CutAtTheEnd the input stops after one continuation, yet 2, the lead's offset, is expected,
  // and CutByAnotherLead expects 0.
  std::size_t firstNonText;
};

class FirstNonText : public ::testing::TestWithParam<TextCase> {};

// Tab, CR and LF pass as text, while NUL, escape and delete fail at their own offset.
TEST_P(FirstNonText, IsTheFirstControlOrBrokenUtf8Byte) {
  EXPECT_EQ(FirstNonTextByte(GetParam().bytes), GetParam().firstNonText);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, FirstNonText,
    ::testing::Values(TextCase{"Empty", "", kAllText}, TextCase{"TabCrLf", "a\tb\r\nc\n", kAllText},
                      TextCase{"Japanese", "赤の勝ち！", kAllText},
                      TextCase{"FourByteForm", "x\xf0\x9f\x8e\xb2", kAllText},
                      TextCase{"Nul", std::string("ab\0c", 4), 2}, TextCase{"Escape", "a\x1b", 1},
                      TextCase{"Delete", "ab\x7f", 2}, TextCase{"LoneContinuation", "a\x80", 1},
                      TextCase{"OverlongSlash", "a\xc0\xaf", 1}, TextCase{"Surrogate", "\xed\xa0\x80", 0},
                      TextCase{"BeyondUnicode", "\xf4\x90\x80\x80", 0}, TextCase{"CutAtTheEnd", "ab\xe3\x81", 2},
                      TextCase{"CutByAnotherLead", "\xe3\x81\xe3\x81\x82", 0}, TextCase{"FiveByteLead", "\xf8\x88\x80\x80\x80", 0}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(LineAt, CountsTheLineFeedsBefore) {
  const std::string_view text = "one\ntwo\r\nthree";
  EXPECT_EQ(LineAt(text, 0), 1);
  EXPECT_EQ(LineAt(text, 3), 1);  // the line feed ends its own line
  EXPECT_EQ(LineAt(text, 4), 2);
  EXPECT_EQ(LineAt(text, 9), 3);
  // An offset past the end is not refused; it counts every line feed in the text and so names the
  // last line.
  EXPECT_EQ(LineAt(text, 1000), 3);
}

}  // namespace
}  // namespace kolmaret
