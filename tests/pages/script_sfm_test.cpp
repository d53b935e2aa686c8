// Form descriptions from a page that may come from anywhere: malformed or
// hostile text is a read error with its place, never a crash.

#include <gtest/gtest.h>

#include <string>

#include "pages/script_sfm.h"
#include "pages/script_value.h"

namespace {

// An accepted text gives "", and no expected error in the table is empty, so a case that parses
// without error fails its search instead of passing unseen.
std::string ParseError(const std::string& Text) {
  try {
    script::ParseSfm(Text, "Form2.sfm");
  } catch (const script::ScriptError& e) {
    return e.what();
  }
  return "";
}

TEST(script_sfm, HostileDescriptionsAreReadErrors) {
  std::string deep;
  // No object here is ever closed, so the text would also fail for its missing 'end'. Expecting
  // the depth error shows that the parser gives up on the way down.
  for (int k = 0; k < 30000; ++k) deep += "object A" + std::to_string(k) + ": TPanel\n";
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  };
  for (const Case& c : {
           Case{"list ends after a plus", "object F: TForm\nX = ('a' +", "expected"},
           Case{"list joins a number to a string", "object F: TForm\nX = ('a' + 1)\nend\n",
                "String expected"},
           Case{"set runs to the end", "object F: TForm\nX = [a, b", "Name expected"},
           Case{"collection runs to the end", "object F: TForm\nX = <item", "expected"},
           Case{"object without end", "object F: TForm\nobject B: TButton\n", "'end' expected"},
           Case{"objects nested 30,000 deep", deep, "nested too deeply"},
           Case{"smallest integer", "object F: TForm\nLeft = -9223372036854775808\nend\n", "out of range"},
           Case{"empty text", "", "'object' expected"},
       }) {
    const std::string e = ParseError(c.text);
    EXPECT_NE(e.find(c.error), std::string::npos) << c.name << ": " << e;
  }
}

TEST(script_sfm, AFormWithinTheLimitsReads) {
  std::string nested = "object F: TForm\n";
  for (int k = 0; k < 20; ++k) nested += "object P" + std::to_string(k) + ": TPanel\n";
  nested += "Left = -12\nCaption = 'a' + 'b'\nItems.Strings = (\n'x' + 'y'\n'z')\n";
  // The form and its 20 panels make 21 objects, hence 21 closing lines. The properties were added
  // before the first of them, so they belong to P19, the innermost.
  for (int k = 0; k <= 20; ++k) nested += "end\n";
  const script::SfmObject f = script::ParseSfm(nested, "Form2.sfm");
  const script::SfmObject* inner = &f;
  for (int k = 0; k < 20; ++k) {
    // Stops the test before children[0] is taken from an empty list.
    ASSERT_EQ(inner->children.size(), 1u);
    inner = &inner->children[0];
  }
  ASSERT_NE(inner->Prop("Left"), nullptr);
  EXPECT_EQ(inner->Prop("Left")->i, -12);
  EXPECT_EQ(inner->Prop("Caption")->s, "ab");
  // A plus joins strings into one item and a new line starts the next: three literals give two
  // items.
  EXPECT_EQ(inner->Prop("Items.Strings")->items, (std::vector<std::string>{"xy", "z"}));
}

}  // namespace
