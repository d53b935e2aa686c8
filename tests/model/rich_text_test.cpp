/*
 * Feeds small sheets to SheetLinesToRtf and searches the returned string for the expected RTF
 * fragments, so the header between them stays unchecked.
 */
#include "model/rich_text.h"

#include <gtest/gtest.h>

namespace {

TEST(SheetRtf, LinesBecomeEscapedParagraphs) {
  platform::TStringList lines;
  lines.Add("!10,40");                // tab stops only: left out
  lines.Add("Span {L} = 6 m\\x");     // braces and backslash escaped
  lines.Add("f\xE2\x82\x98 = 1.35");  // U+2098: \u8344
  lines.Add("a\tb");
  const std::string rtf = SheetLinesToRtf(lines);
  // With position 0, rfind can match only at the very start, making this a prefix test.
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << rtf;
  EXPECT_EQ(rtf.back(), '}');
  EXPECT_EQ(rtf.find("10,40"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("Span \\{L\\} = 6 m\\\\x\\par"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("f\\u8344? = 1.35\\par"), std::string::npos) << rtf;
  // The space after \tab ends the control word; without it, RTF would read \tabb.
  EXPECT_NE(rtf.find("a\\tab b\\par"), std::string::npos) << rtf;
}

TEST(SheetRtf, CharactersBeyond16BitsAreSurrogatePairs) {
  platform::TStringList lines;
  lines.Add("\xF0\x9F\x98\x80");  // U+1F600: D83D DE00, as signed 16-bit -10179 -8704
  const std::string rtf = SheetLinesToRtf(lines);
  EXPECT_NE(rtf.find("\\u-10179?\\u-8704?\\par"), std::string::npos) << rtf;
}

}  // namespace
