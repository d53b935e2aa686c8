#include "model/size_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a size sizes may be a text made for the call: a size kept holds its
// own copy, so its reason still names it once the text is gone; the value is
// kept whole as the file gives it, and a plain size keeps nothing.
TEST(UnreadSizes, AKeptSizeHoldsItsOwnTextsAndAPlainOneKeepsNone) {
  struct Case {
    const char* value;
    bool whole;          // read by ReadValue (a whole number), else ReadNumber
    const char* reason;  // the one reason given, or "" when nothing is kept
  };
  const Case cases[] = {
      {"12", true, ""},
      {" 40 ", true, ""},
      // Given as nothing is no size; only a size not given at all (null)
      // takes the default.
      {"", true, "bar 1 diameter \"\" gives no size"},
      {"\x01", true, "bar 1 diameter \" \" cannot be read as a whole number"},
      {nullptr, true, ""},
      {"7.5", false, ""},
      {"12abc", true, "bar 1 diameter \"12abc\" cannot be read as a whole number"},
      {" 1e9 ", true, "bar 1 diameter \" 1e9 \" cannot be read as a whole number"},
      {"120", true, "bar 1 diameter \"120\" is outside 0 to 99"},
      {"nan", false, "bar 1 diameter \"nan\" cannot be read as a number"},
      {"250", false, "bar 1 diameter \"250\" is above 100"},
  };
  for (const Case& c : cases) {
    TUnreadSizes sizes;
    {
      // Made and dropped around the read, as a caller's joined text is.
      const std::string what = std::string("bar ") + std::to_string(1) + " diameter";
      if (c.whole)
        sizes.ReadValue("Dia", c.value, 0, what, 0, 99);
      else
        sizes.ReadNumber("Dia", c.value, 0, what, 0, 100);
    }
    const std::vector<std::string> reasons = sizes.Reasons();
    const std::string shown = c.value ? c.value : "(none)";
    if (*c.reason == '\0') {
      EXPECT_TRUE(reasons.empty()) << shown;
      EXPECT_TRUE(sizes.Empty()) << shown;
    } else {
      ASSERT_EQ(reasons.size(), 1u) << shown;
      EXPECT_EQ(reasons[0], c.reason);
      EXPECT_TRUE(sizes.Holds("dia")) << shown;
    }
  }
  // A refusal keeps its texts the same way.
  TUnreadSizes refused;
  {
    const std::string what = "end restraint code at R" + std::to_string(2);
    refused.Refuse("EndRestraint2", what, "Q", "is none of A to G");
  }
  EXPECT_EQ(refused.Reasons(), std::vector<std::string>{"end restraint code at R2 \"Q\" is none of A to G"});
}

// A whole number reads as the number it is, the same whatever default is
// given; one that is no number or out of range gives the default.
TEST(UnreadSizes, AWholeNumberIsReadAsItIsAndAnythingElseGivesTheDefault) {
  struct Case {
    const char* value;
    int read;
  };
  const Case cases[] = {{"0", 0}, {"99", 99}, {"-3", -7}, {" 8 ", 8}, {"8.0", -7}, {"100", -7}, {"", -7}};
  for (const Case& c : cases) {
    TUnreadSizes sizes;
    EXPECT_EQ(sizes.ReadValue("N", c.value, -7, "count", 0, 99), c.read) << c.value;
  }
}

}  // namespace
