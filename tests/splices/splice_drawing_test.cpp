// The splice drawings measured on a recording canvas: every bolt row drawn
// where the scale puts it, for a small and a large flange bolt group, and the
// counts in the captions.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../steelbeam/steelbeam_test_support.h"
#include "core/settings.h"
#include "fp_test_support.h"
#include "sections/steel_section.h"
#include "splices/fp_splice.h"
#include "splices/splice_data.h"
#include "splices/splice_drawing.h"

namespace {

class SpliceDrawing : public steeltest::SteelFixture {
protected:
  TStlSection* Section(const char* Name) { return SectionByIndex(SteelSecIndexByName(Name)); }

  // Centre x of every upright bolt shank drawn, with how often.
  static std::map<int, int> ShankCentres(const platform::RecordingCanvas& c) {
    std::map<int, int> xs;
    const platform::TColor shank = GetSettingColor(cfgDwgColourBoltSection);
    for (const auto& call : c.Calls)
      if (call.Op == "Rectangle" && call.Brush.Color == shank &&
          call.Pen.Color == platform::RGB(216, 216, 216) &&
          std::abs(call.Args[3] - call.Args[1]) > std::abs(call.Args[2] - call.Args[0]))
        ++xs[(call.Args[0] + call.Args[2]) / 2];
    return xs;
  }
  static int TextCount(const platform::RecordingCanvas& c, const std::string& Text) {
    return static_cast<int>(std::count_if(c.Calls.begin(), c.Calls.end(), [&](const auto& call) {
      return call.Op == "TextOut" && call.Text.find(Text) != std::string::npos;
    }));
  }

  static void Flange(TFPSpliceData& d, int n) { SetFPSpliceDims(d, fptest::ReferenceDims(n)); }
  // Plate 165 x 15, M20 at 90 cross centres, the top row 60 down, the second
  // Bolt2Down, the rest 50 apart and the bottom row 60 above the plate bottom.
  static void EndPlate(TEPSpliceData& d, int Rows, int Bolt2Down) {
    d.EPPlateHt = Bolt2Down + (Rows - 2) * 50 + 60;
    d.EPPlateWid = 165;
    d.EPPlateThk = 15;
    d.EPBoltDiam = 20;
    d.EPBoltHPitch = 90;
    d.EPBoltVPitch = 50;
    d.EPBolt1Down = 60;
    d.EPBolt2Down = Bolt2Down;
    d.EPBoltPairs = Rows;
  }

  // Every pair of texts written across each other: each text's box as the
  // canvas measures it in the font it was written in.
  static std::vector<std::string> TextsOverText(const platform::RecordingCanvas& c) {
    struct TBox {
      platform::TRect R;
      std::string Text;
    };
    std::vector<TBox> boxes;
    platform::RecordingCanvas measure;
    for (const auto& call : c.Calls)
      if (call.Op == "TextOut") {
        measure.Font = call.Font;
        const platform::TSize e = measure.TextExtent(call.Text);
        boxes.push_back({{call.Args[0], call.Args[1], call.Args[0] + e.cx, call.Args[1] + e.cy}, call.Text});
      }
    std::vector<std::string> crossing;
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const platform::TRect& a = boxes[i].R;
        const platform::TRect& b = boxes[j].R;
        if (a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom)
          crossing.push_back("\"" + boxes[i].Text + "\" and \"" + boxes[j].Text + "\"");
      }
    return crossing;
  }
};

// 457x191x67 UB (D 453.4, B 189.9) in 1000 x 600.
// Three pairs, plate 460: Wmm = max(906.8, 552) + 2.25 x 189.9 = 1334.08,
// Hmm = round(544.08 + 30 + 120) = 694; s = min(1000/1334.08, 600/694) = 0.7496;
// X0 = round(491.38 x 0.7496) = 368; rows at 50, 120, 190 mm from the joint:
// 37, 90, 142 px; end view X1 = round(1144.18 x 0.7496) = 858, bolts +-55 mm = +-41 px.
// Twenty-five pairs, plate 3540: Wmm = 4248 + 427.28 = 4675.28, s = 0.21389;
// X0 = round(2161.98 x 0.21389) = 462, outermost rows at 1730 mm = 370 px: 92 and 832;
// X1 = round(4675.28 - 189.9 x 1 ...) = 959, bolts at 947 and 971.
TEST_F(SpliceDrawing, FlangeBoltRowsSmallAndLargeGroups) {
  TStlSection* s = Section("457x191x67 UB");
  ASSERT_NE(s, nullptr);
  struct Case {
    int n;
    std::vector<int> Elevation;  // a few expected shank centres
    int EndLeft, EndRight;
  };
  const Case cases[] = {{3, {226, 278, 331, 405, 458, 510}, 817, 899},
                        {25, {92, 107, 122, 802, 817, 832}, 947, 971}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    TFPSpliceData d(nullptr, sptFlangePlate);
    Flange(d, c.n);
    platform::RecordingCanvas cnv;
    int xm = -1, ym = -1;
    DrawFPSplice(cnv, platform::TRect{0, 0, 1000, 600}, d, *s, "", xm, ym);
    EXPECT_EQ(xm, 0);
    const std::map<int, int> xs = ShankCentres(cnv);
    // Each row and each end-view column has a shank through each flange.
    EXPECT_EQ(static_cast<int>(xs.size()), 2 * c.n + 2);
    for (const auto& [x, count] : xs) EXPECT_EQ(count, 2) << x;
    for (int x : c.Elevation) EXPECT_EQ(xs.count(x), 1u) << x;
    EXPECT_EQ(xs.count(c.EndLeft), 1u);
    EXPECT_EQ(xs.count(c.EndRight), 1u);
    // Pitches of the further rows: 2 (n - 1) dimensions reading 70 on the
    // flange line, 2 more for the web rows.
    EXPECT_EQ(TextCount(cnv, "70"), 2 * (c.n - 1) + 2);
    // 8 bolts a pair in the caption (two flanges, both sides, two across).
    EXPECT_EQ(TextCount(cnv, "bolts (" + std::to_string(8 * c.n) + ")"), 1);
  }
}

TEST_F(SpliceDrawing, EdgeDistancesAndLocationLines) {
  TStlSection* s = Section("457x191x67 UB");
  ASSERT_NE(s, nullptr);
  TFPSpliceData d(nullptr, sptFlangePlate);
  Flange(d, 3);
  d.FPPlateWid = 255;  // (255 - 110)/2 = 72.5
  d.FPBoltHPitch = 110;
  d.ShowLocOnDwg = true;
  d.Location = "Grid C";
  platform::RecordingCanvas cnv;
  int xm = 0, ym = 0;
  DrawFPSplice(cnv, platform::TRect{0, 0, 1000, 600}, d, *s, "", xm, ym);
  EXPECT_EQ(TextCount(cnv, "72.5"), 2);
  EXPECT_EQ(TextCount(cnv, "Flange plate splice: Grid C"), 1);
  // Web edge distances (290 - 2 x 70)/2 = 75, equal above and below.
  EXPECT_EQ(TextCount(cnv, "75"), 2);
  // A record of the other kind draws nothing.
  platform::RecordingCanvas none;
  TFPSpliceData other(nullptr, sptBeamEndPlate);
  DrawFPSplice(none, platform::TRect{0, 0, 1000, 600}, other, *s, "", xm, ym);
  EXPECT_TRUE(none.Drawn().empty());
}

TEST_F(SpliceDrawing, EndPlateRowsFromTheCount) {
  TStlSection* s = Section("305x165x40 UB");
  ASSERT_NE(s, nullptr);
  for (int n : {2, 12}) {
    SCOPED_TRACE(n);
    TEPSpliceData d(nullptr, sptEndPlate);
    EndPlate(d, n, 250);
    platform::RecordingCanvas cnv;
    int xm = 0, ym = 0;
    DrawEPSplice(cnv, platform::TRect{0, 0, 800, 500}, d, *s, "", xm, ym);
    // Every row's pitch is dimensioned: n - 2 chains of 50 beyond the second row.
    EXPECT_EQ(TextCount(cnv, "50"), n - 2);
    EXPECT_EQ(TextCount(cnv, "bolts (" + std::to_string(2 * n) + ")"), 1);
  }
}

// No text of a splice drawing is written across another, whatever the
// rectangle's shape and however small the scale makes the dimensions: the
// new flange plate item's detail (4 pairs of M16 at 40 mm pitch, 80 across
// the joint) on its 305x165x40 UB, the same detail on a 610x229x125 UB, whose
// depth shrinks the 40 mm pitches to about 20 px, the 25-pair reference, the
// new end plate item's detail and a 12-row end plate; each in a wide, a
// tall, a small and a large rectangle.
TEST_F(SpliceDrawing, NoTextIsWrittenAcrossAnother) {
  struct Case {
    const char* Name;
    const char* Section;
    TSpliceType Type;
    std::function<void(TFPSpliceData&)> Flange;  // for a flange plate splice
    std::function<void(TEPSpliceData&)> End;     // for an end plate splice
  };
  auto newFlangeDetail = [](TFPSpliceData& d) {
    SetFPSpliceDims(d, TFPSpliceDims{400, 160, 15, 4, 16, 80, 80, 40, 220, 220, 5, 2, 16, 110, 110});
  };
  const Case cases[] = {
      {"flange plate item", "305x165x40 UB", sptFlangePlate, newFlangeDetail, {}},
      {"flange plate on a deep beam",
       "610x229x125 UB",
       sptFlangePlate,
       [&](TFPSpliceData& d) {
         newFlangeDetail(d);
         d.Location = "Grid 4, level 2";
       },
       {}},
      {"25 flange pairs", "457x191x67 UB", sptBeamFlangePlate, [](TFPSpliceData& d) { Flange(d, 25); }, {}},
      {"end plate item",
       "305x165x40 UB",
       sptEndPlate,
       {},
       [](TEPSpliceData& d) {
         EndPlate(d, 3, 200);
         d.Location = "Grid A";
       }},
      {"12 end plate rows",
       "305x165x40 UB",
       sptBeamEndPlate,
       {},
       [](TEPSpliceData& d) { EndPlate(d, 12, 200); }},
  };
  const platform::TRect rects[] = {{0, 0, 1000, 600}, {0, 0, 600, 500}, {0, 0, 400, 300}, {0, 0, 1600, 900}};
  for (const Case& c : cases) {
    TStlSection* s = Section(c.Section);
    ASSERT_NE(s, nullptr) << c.Section;
    for (const platform::TRect& r : rects) {
      SCOPED_TRACE(std::string(c.Name) + " in " + std::to_string(r.Right) + " x " + std::to_string(r.Bottom));
      platform::RecordingCanvas cnv;
      int xm = 0, ym = 0;
      if (c.Flange) {
        TFPSpliceData d(nullptr, c.Type);
        c.Flange(d);
        d.ShowLocOnDwg = true;
        d.xPos1 = 2.5f;
        DrawFPSplice(cnv, r, d, *s, "Roof beam B4", xm, ym);
      } else {
        TEPSpliceData d(nullptr, c.Type);
        c.End(d);
        d.ShowLocOnDwg = true;
        d.xPos1 = 1.5f;
        d.xPos2 = 4.5f;
        DrawEPSplice(cnv, r, d, *s, "Beam B1", xm, ym);
      }
      for (const std::string& pair : TextsOverText(cnv)) ADD_FAILURE() << pair;
    }
  }
}

}  // namespace
