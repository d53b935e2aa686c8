// Splice drawing layout: the scale and origins worked by hand, and bolt rows
// for small and large groups.

#include <gtest/gtest.h>

#include "splices/splice_drawing_layout.h"

TEST(SpliceDrawingLayout, EndPlateFrameWorkedByHand) {
  // 305x165x40 UB (D 303.4, B 165) in 800 x 500, frame 1: Wmm = 2 x 303.4 +
  // 2.25 x 165 = 978.05, Hmm = 1.3 x 303.4 = 394.42; s = 800/978.05 = 0.818
  // (500/394.42 = 1.268 is larger), y margin (500 - round(322.6))/2 = 88;
  // X0 = round(0.818 x 336.4) = 275, X1 = round(0.818 x 813.05) = 665,
  // Y0 = 500 - 88 - 1 - round(0.818 x 191.14) = 255; font a 24th of the
  // drawing's own height, round(0.818 x 394.42) = 323 px: 13.
  TEPDwgInput in;
  in.D = 303.4f;
  in.B = 165;
  const TSpliceDwgFrame f = EPDwgFrame(in, 0, 0, 800, 500, 1);
  EXPECT_NEAR(f.Scale, 0.818, 0.001);
  EXPECT_EQ(f.XMargin, 0);
  EXPECT_EQ(f.YMargin, 88);
  EXPECT_EQ(f.X0, 275);
  EXPECT_EQ(f.X1, 665);
  EXPECT_EQ(f.Y0, 255);
  EXPECT_EQ(f.FontHeight, 13);
  // A rectangle relatively wider than the drawing: margins left and right only.
  const TSpliceDwgFrame wide = EPDwgFrame(in, 0, 0, 2000, 500, 1);
  EXPECT_EQ(wide.YMargin, 0);
  // s = 500/394.42 = 1.2677; (2000 - round(978.05 x 1.2677 = 1239.9))/2 = 380.
  EXPECT_EQ(wide.XMargin, 380);
  // Here the drawing is the rectangle's full height: font 500/24 = 20.
  EXPECT_EQ(wide.FontHeight, 20);
  // The location lines make a stand-alone drawing 0.05 D taller and one in a
  // beam 0.15 D taller: 500/(394.42 + 45.51) = 1.1365.
  in.ShowLoc = true;
  in.InBeam = true;
  EXPECT_NEAR(EPDwgFrame(in, 0, 0, 2000, 500, 1).Scale, 1.1365, 0.0005);
}

TEST(SpliceDrawingLayout, EndPlateRowsFromTheCount) {
  TEPDwgInput in;
  in.D = 303.4f;
  in.B = 165;
  in.Ht = 400;
  in.b1 = 40;
  in.b2 = 110;
  in.VP = 70;
  const TSpliceDwgFrame f = EPDwgFrame(in, 0, 0, 800, 500, 1);
  for (int n : {1, 2, 12, 99}) {
    in.n = n;
    const std::vector<int> r = EPBoltRows(in, f);
    ASSERT_EQ(static_cast<int>(r.size()), n);
    // First row 160 mm above the centre line: 255 - round(0.818 x 160) = 124.
    EXPECT_EQ(r[0], 255 - 131);
    if (n >= 3) {
      // Row i is (i - 2) pitches below row 2: row 12 is 10 x 70 x 0.818 = 572.6 -> 573 px below.
      EXPECT_EQ(r[11] - r[1], 573);
    }
    for (int i = 1; i < n; ++i) EXPECT_GT(r[i], r[i - 1]);
  }
}

TEST(SpliceDrawingLayout, FlangePlateRowsSmallAndLargeGroups) {
  TFPDwgInput in;
  in.D = 453.4f;
  in.B = 189.9f;
  in.Len = 460;
  in.Tp = 15;
  in.d = 20;
  in.P1 = 100;
  in.LP = 70;
  in.WVP = 70;
  // Wmm = max(906.8, 552) + 2.25 x 189.9 = 1334.08; Hmm = round(544.08 + 30 + 120) = 694;
  // in 1000 x 600: s = min(0.7496, 0.8646) = 0.7496; X0 = px(453.4 + 37.98) = 368.
  const TSpliceDwgFrame f = FPDwgFrame(in, 0, 0, 1000, 600, 0);
  EXPECT_NEAR(f.Scale, 0.7496, 0.0001);
  EXPECT_EQ(f.X0, 368);
  for (int n : {1, 3, 25, 99}) {
    in.n = n;
    in.nw = n;
    const std::vector<int> right = FPFlangeBoltRows(in, f, true);
    const std::vector<int> left = FPFlangeBoltRows(in, f, false);
    const std::vector<int> web = FPWebBoltRows(in, f);
    ASSERT_EQ(static_cast<int>(right.size()), n);
    ASSERT_EQ(static_cast<int>(left.size()), n);
    ASSERT_EQ(static_cast<int>(web.size()), n);
    // Innermost rows 50 mm either side of the joint: round(37.48) = 37 px.
    EXPECT_EQ(right[0], 368 + 37);
    EXPECT_EQ(left[0], 368 - 37);
    // Every row drawn, outwards at the pitch (70 x 0.7496 = 52.5 px).
    for (int i = 1; i < n; ++i) {
      EXPECT_NEAR(right[i] - right[i - 1], 52.5, 1.0);
      EXPECT_NEAR(left[i - 1] - left[i], 52.5, 1.0);
    }
    // The web group is centred on the beam axis within a pixel.
    EXPECT_NEAR((web.front() + web.back()) / 2.0, f.Y0, 1.0);
  }
  // No rows for a count of 0 or below.
  in.n = 0;
  in.nw = -3;
  EXPECT_TRUE(FPFlangeBoltRows(in, f, true).empty());
  EXPECT_TRUE(FPWebBoltRows(in, f).empty());
}
