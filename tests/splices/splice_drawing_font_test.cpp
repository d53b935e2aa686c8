// The splice drawing's text is a 24th of the drawing's height tall, counted as
// a line of text (its leading included), as the other detail drawings count it.

#include <gtest/gtest.h>

#include "../steelbeam/steelbeam_test_support.h"
#include "fp_test_support.h"
#include "sections/steel_section.h"
#include "splices/fp_splice.h"
#include "splices/splice_data.h"
#include "splices/splice_drawing.h"

namespace {

class SpliceDrawingFont : public steeltest::SteelFixture {};

// 1000 x 600: lines of 600/24 = 25 pixels. At 96 pixels an inch that is 25 x
// 72/96/1.15 = 16.30, so 16 points, which the recording canvas sets as lines
// of round(16 x 96/72 x 1.15) = round(24.53) = 25 pixels.
TEST_F(SpliceDrawingFont, TextIsATwentyFourthOfTheHeightTall) {
  TStlSection* s = SectionByIndex(SteelSecIndexByName("457x191x67 UB"));
  ASSERT_NE(s, nullptr);
  TFPSpliceData d(nullptr, sptFlangePlate);
  SetFPSpliceDims(d, fptest::ReferenceDims(3));
  platform::RecordingCanvas cnv;
  int xm = -1, ym = -1;
  DrawFPSplice(cnv, platform::TRect{0, 0, 1000, 600}, d, *s, "", xm, ym);
  const platform::RecordingCanvas::Call* first = nullptr;
  for (const auto& k : cnv.Calls)
    if (k.Op == "TextOut" || k.Op == "TextExtent") {
      first = &k;
      break;
    }
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Font.Size, 16);
  platform::RecordingCanvas probe;
  probe.Font = first->Font;
  EXPECT_EQ(probe.TextMetricHeight(), 25);
}

}  // namespace
