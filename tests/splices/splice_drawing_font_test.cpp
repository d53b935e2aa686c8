// The splice drawing's text is a 24th of the drawing's height tall, counted as
// a line of text (its leading included), as the other detail drawings count it.

#include <gtest/gtest.h>

#include "../steelbeam/steelbeam_test_support.h"
#include "sections/steel_section.h"
#include "splices/ep_splice.h"
#include "splices/splice_data.h"
#include "splices/splice_drawing.h"

namespace {

class SpliceDrawingFont : public steeltest::SteelFixture {};

// A 305x165x40 UB end plate splice in 2000 x 500: the drawing takes the full
// height (it is relatively narrower than the rectangle), so lines of
// 500/24 = 20 pixels. At 96 pixels an inch that is 20 x 72/96/1.15 = 13.04,
// so 13 points, which the recording canvas sets as lines of
// round(13 x 96/72 x 1.15) = round(19.93) = 20 pixels.
TEST_F(SpliceDrawingFont, TextIsATwentyFourthOfTheHeightTall) {
  TStlSection* s = SectionByIndex(SteelSecIndexByName("305x165x40 UB"));
  ASSERT_NE(s, nullptr);
  TEPSpliceData d(nullptr, sptEndPlate);
  d.EPPlateHt = 330;
  d.EPPlateWid = 170;
  d.EPPlateThk = 15;
  d.EPBoltDiam = 20;
  d.EPBoltPairs = 2;
  d.EPBoltHPitch = 100;
  d.EPBolt1Down = 50;
  d.EPBolt2Down = 230;
  platform::RecordingCanvas cnv;
  int xm = -1, ym = -1;
  DrawEPSplice(cnv, platform::TRect{0, 0, 2000, 500}, d, *s, "", xm, ym);
  const platform::RecordingCanvas::Call* first = nullptr;
  for (const auto& k : cnv.Calls)
    if (k.Op == "TextOut" || k.Op == "TextExtent") {
      first = &k;
      break;
    }
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Font.Size, 13);
  platform::RecordingCanvas probe;
  probe.Font = first->Font;
  EXPECT_EQ(probe.TextMetricHeight(), 20);
}

}  // namespace
