#include "platform/ui/plain_tip.h"

#include <gtest/gtest.h>

#include "support/shown_text.h"

namespace {

// A tip from a project shows its characters however much they look like
// markup, and a plain one is left as it was.
TEST(PlainTip, AReceivedTipShowsItsCharacters) {
  const QString cases[] = {
      "Grid C3\nUse 203 x 203 x 46 UC",
      "<b>Grid C3</b>",
      "<img src=\"pic.png\"> Ridge",
      "Floor <img src=\"/tmp/pic.png\">\nsecond line",
      "  <table><tr><td>x</td></tr></table>",
      "a &lt; b & c > d",
      "<!DOCTYPE html><p>p</p>",
      "spaces   kept\tand tab",
  };
  for (const QString& c : cases) {
    SCOPED_TRACE(c.toStdString());
    EXPECT_EQ(testui::TipAsShown(platform::PlainTip(c)), c);
  }
  EXPECT_EQ(platform::PlainTip("Adds a copy of 'Beam' to project"), "Adds a copy of 'Beam' to project");
  EXPECT_EQ(platform::PlainTip(""), "");
}

}  // namespace
