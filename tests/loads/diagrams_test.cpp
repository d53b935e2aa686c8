#include "loads/diagrams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/config.h"
#include "core/settings.h"
#include "loads/chart_options.h"
#include "platform/locale.h"

using platform::RecordingCanvas;
using platform::TPoint;

namespace {

// Answers for one beam, id 7, as the beam item would.
class FakeSource : public TChartSource {
public:
  float span = 6, lh = 0, rh = 0;
  std::function<float(float)> sf = [](float) { return 0.0f; };
  std::function<float(float)> bm = [](float) { return 0.0f; };
  std::vector<float> pl;
  bool found = true;
  TLoadDiagramData load;
  std::vector<float> sfAsked, bmAsked;
  bool printLoad = false, printBMSF = false;

  bool LoadDiagram(int Id, TLoadDiagramData& Data) override {
    if (!found || Id != 7) return false;
    Data = load;
    return true;
  }
  float ItemSpan(int) override { return span; }
  float LHCantLen(int) override { return lh; }
  float RHCantLen(int) override { return rh; }
  int PLCount(int) override { return static_cast<int>(pl.size()); }
  float PLPosition(int, int N) override { return pl.at(static_cast<std::size_t>(N - 1)); }
  float ChartSFat(int, float X) override {
    sfAsked.push_back(X);
    return sf(X);
  }
  float ChartBMat(int, float X) override {
    bmAsked.push_back(X);
    return bm(X);
  }
  bool PrintWithDiagram(int, bool L) override { return L ? printLoad : printBMSF; }
  void SetPrintWithDiagram(int, bool L, bool P) override { (L ? printLoad : printBMSF) = P; }
};

// A 6 m simply supported beam under 10 kN/m factored: V = w(L/2 - x), M = wx(L - x)/2.
FakeSource SimpleBeam(float L = 6, float w = 10) {
  FakeSource s;
  s.span = L;
  s.sf = [=](float x) { return x < 0 || x > L ? 0.0f : w * (L / 2 - x); };
  s.bm = [=](float x) { return x < 0 || x > L ? 0.0f : w * x * (L - x) / 2; };
  return s;
}

std::vector<std::string> Texts(const RecordingCanvas& c) {
  std::vector<std::string> out;
  for (const auto& k : c.Drawn())
    if (k.Op == "TextOut") out.push_back(k.Text);
  return out;
}

const RecordingCanvas::Call* FindText(const RecordingCanvas& c, const std::string& t) {
  for (const auto& k : c.Calls)
    if (k.Op == "TextOut" && k.Text == t) return &k;
  return nullptr;
}

class DiagramsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetSettings();
    InitChartOptions();
  }
  void TearDown() override {
    ResetSettings();
    ResetConfigValues();
  }
};

TEST(DiagramHelpers, NiceStepAndRounding) {
  const std::pair<int, int> steps[] = {{0, 1},  {1, 2},   {2, 5},   {3, 5},    {4, 5},     {5, 10},
                                       {9, 10}, {10, 20}, {20, 50}, {50, 100}, {150, 200}, {400, 500}};
  for (auto [s, want] : steps) EXPECT_EQ(NiceStep(s), want) << s;
  const std::pair<double, int> rounds[] = {{0.5, 0},   {1.5, 2},    {2.5, 2}, {-0.5, 0},
                                           {-1.5, -2}, {2.4999, 2}, {2.6, 3}};
  for (auto [x, want] : rounds) EXPECT_EQ(RoundHalfEven(x), want) << x;
}

TEST(DiagramHelpers, HatchLinesAreClippedToThePolygon) {
  const std::vector<TPoint> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  auto in = ClipSegmentToPolygon({-5, 5}, {15, 5}, square);
  ASSERT_EQ(in.size(), 1u);
  EXPECT_EQ(in[0].first, (TPoint{0, 5}));
  EXPECT_EQ(in[0].second, (TPoint{10, 5}));
  EXPECT_TRUE(ClipSegmentToPolygon({-5, 20}, {15, 20}, square).empty());
  // A U shape: the line through both arms comes out in two pieces.
  const std::vector<TPoint> u{{0, 0}, {3, 0}, {3, 7}, {7, 7}, {7, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_EQ(ClipSegmentToPolygon({-1, 3}, {11, 3}, u).size(), 2u);
}

TEST_F(DiagramsTest, SixMetreBeamShearSamplesAndAxisLabels) {
  FakeSource s = SimpleBeam();
  RecordingCanvas c;
  TBMSFDiag d(7, {0, 0, 800, 400}, &c, &s);
  const TChartList& sf = d.DataList[0];
  ASSERT_EQ(sf.Count(), 1 + 51 + 1 + 1);
  EXPECT_FLOAT_EQ(sf.Point(0).Dist, 0.0f);
  EXPECT_FLOAT_EQ(sf.Point(1).Dist, 0.001f);
  for (int i = 1; i <= 49; ++i) EXPECT_NEAR(sf.Point(i + 1).Dist, i * 0.12f, 1e-5) << i;
  EXPECT_FLOAT_EQ(sf.Point(51).Dist, 5.9999f);  // 5.88 comes before it, 6.0 after
  EXPECT_NEAR(sf.Point(52).Dist, 6.0f, 1e-6);
  EXPECT_NEAR(sf.Point(53).Dist, 6.0002f, 1e-6);
  EXPECT_FLOAT_EQ(sf.Point(53).Value, 0.0f);
  // Hand values: V(0) = 30 kN, M(3) = 10 x 3 x 3 / 2 = 45 kNm.
  EXPECT_FLOAT_EQ(sf.MaxV, 30.0f);
  EXPECT_FLOAT_EQ(sf.MinV, -30.0f);
  EXPECT_FLOAT_EQ(d.DataList[1].MaxV, 45.0f);
  EXPECT_EQ(d.DataList[1].Count(), 1 + 51 + 1);
  EXPECT_EQ(d.XStep, 1);
  EXPECT_EQ(d.MaxY, 50);
  EXPECT_EQ(d.MinY, -30);

  d.Draw();
  const auto texts = Texts(c);
  for (int m = 1; m <= 6; ++m)
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::to_string(m)), texts.end()) << m;
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "7"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), BMSFDiagramTitle), texts.end());
  // x labels hang below their ticks, centred on them (alignment 4).
  const auto* one = FindText(c, "1");
  ASSERT_NE(one, nullptr);
  const int x1m = d.OrigX + RoundHalfEven(d.PixX);
  EXPECT_EQ(one->Args[0], x1m - c.TextWidth("1") / 2);
  EXPECT_EQ(one->Args[1], d.OrigY + d.TextHtLegend / 2);
}

TEST_F(DiagramsTest, XLabelStepFollowsTheWholeLength) {
  const std::pair<float, int> cases[] = {{6, 1},  {10, 1}, {10.01f, 2}, {10.5f, 2},
                                         {15, 2}, {20, 2}, {20.5f, 5},  {25, 5}};
  for (auto [L, step] : cases) {
    FakeSource s = SimpleBeam(L);
    RecordingCanvas c;
    TBMSFDiag d(7, {0, 0, 800, 400}, &c, &s);
    EXPECT_EQ(d.XStep, step) << L;
  }
  // A 9 m span with a 2.5 m cantilever is 11.5 m long: every 2 m.
  FakeSource s = SimpleBeam(9);
  s.rh = 2.5f;
  RecordingCanvas c;
  TBMSFDiag d(7, {0, 0, 800, 400}, &c, &s);
  EXPECT_EQ(d.XStep, 2);
}

TEST_F(DiagramsTest, ValueRangeAndStepOfTheYAxis) {
  FakeSource s;
  s.span = 6;
  s.sf = [](float x) { return x < 3 ? -3.2f : 1.0f; };
  s.bm = [](float x) { return x > 2 && x < 4 ? 47.6f : 0.0f; };
  // Tall: the step of 10 already spans more than two text heights.
  RecordingCanvas c;
  TBMSFDiag tall(7, {0, 0, 800, 3000}, &c, &s);
  EXPECT_EQ(tall.MinY, -10);
  EXPECT_EQ(tall.MaxY, 50);
  EXPECT_EQ(tall.YStep, 10);
  // Short: the step grows until labelled lines are two text heights apart.
  RecordingCanvas c2;
  TBMSFDiag shortOne(7, {0, 0, 800, 140}, &c2, &s);
  EXPECT_EQ(shortOne.MinY, -10);
  EXPECT_EQ(shortOne.MaxY, 50);
  EXPECT_GT(shortOne.YStep, 10);
  EXPECT_GE(shortOne.YStep * shortOne.PixY, 2 * shortOne.TextHtLegend);
  // The step before it was too small: it is the first nice step that fits.
  int prev = 10;
  while (NiceStep(prev) != shortOne.YStep) prev = NiceStep(prev);
  EXPECT_LT(prev * shortOne.PixY, 2 * shortOne.TextHtLegend);
}

TEST_F(DiagramsTest, LegendPlacementAndEntries) {
  FakeSource s = SimpleBeam();
  s.load.Span = 6;
  s.load.Total = {{0, 5}, {6, 5}};
  s.load.Dead = {{0, 3}, {6, 3}};
  s.load.Live = {{0, 2}, {6, 2}};
  RecordingCanvas c;
  TLoadDiag d(7, {0, 0, 800, 400}, &c, &s);
  // Legend font of an 800 pixel chart: 10 points, so h = 15 and the digit 7 wide
  // on the recording canvas; "Total kN" is 53 wide.
  ASSERT_EQ(d.TextHtLegend, 15);
  ASSERT_EQ(d.TXW, 7);
  d.LegendLayout();
  EXPECT_EQ(d.CaptionCount, 3);
  EXPECT_EQ(d.MaxCaptionWidth, 53);
  EXPECT_EQ(d.LegendTL, (TPoint{800 - (53 + 165 / 4), 5}));           // (706, 5)
  EXPECT_EQ(d.LegendBR, (TPoint{800 - 7, 5 + 27 + 5 * 15 * 2 / 4}));  // (793, 69)
  EXPECT_EQ(d.CaptionTL, (TPoint{713, 11}));

  c.Calls.clear();
  d.Draw();
  bool box = false;
  for (const auto& k : c.Drawn())
    if (k.Op == "Rectangle" && k.Args == std::vector<int>{706, 5, 793, 69}) box = true;
  EXPECT_TRUE(box);
  // Entry e at y = 11 + 5he/4; its text's bottom at y + h (alignment 2).
  const int ys[] = {11, 11 + 75 / 4, 11 + 150 / 4};
  const char* caps[] = {"Total kN", "Dead", "Live"};
  for (int e = 0; e < 3; ++e) {
    const auto* t = FindText(c, caps[e]);
    ASSERT_NE(t, nullptr) << caps[e];
    EXPECT_EQ(t->Args[0], 713 + 22);
    EXPECT_EQ(t->Args[1], ys[e] + 7 + 7 - 15);  // moved down h div 2, bottom-aligned
  }
  // Lists without points have no entry.
  FakeSource s2 = s;
  s2.load.Live.clear();
  RecordingCanvas c2;
  TLoadDiag d2(7, {0, 0, 800, 400}, &c2, &s2);
  d2.LegendLayout();
  EXPECT_EQ(d2.CaptionCount, 2);
  EXPECT_EQ(d2.LegendBR.Y, 5 + 27 + 75 / 4);
}

TEST_F(DiagramsTest, TallLoadNearTheRightEndDropsThePlotBelowTheLegend) {
  FakeSource low = SimpleBeam();
  low.load.Span = 6;
  low.load.Total = {{0, 5}, {3, 5}, {4, 1}, {6, 1}};
  FakeSource tall = low;
  tall.load.Total = {{0, 5}, {3, 5}, {4, 1}, {5.9f, 20}, {6, 20}};
  RecordingCanvas c1, c2;
  TLoadDiag a(7, {0, 0, 800, 400}, &c1, &low);
  TLoadDiag b(7, {0, 0, 800, 400}, &c2, &tall);
  const int h = b.TextHtLegend;
  // The low load is clear of the legend: the plot keeps the top of its area.
  EXPECT_EQ(a.OrigY - RoundHalfEven(a.MaxY * static_cast<double>(a.PixY)), a.Peak);
  // The tall one: every total point right of the legend's left edge lies below it.
  b.DataList[0].ForEach([&](const TChartPoint& p) {
    const int x = b.OrigX + RoundHalfEven(p.Dist * static_cast<double>(b.PixX));
    const int y = b.OrigY - RoundHalfEven(p.Value * static_cast<double>(b.PixY));
    if (x > b.LegendTL.X) {
      EXPECT_GE(y, b.LegendBR.Y + h / 2);
    }
  });
  EXPECT_GT(b.OrigY - RoundHalfEven(b.MaxY * static_cast<double>(b.PixY)), b.Peak);
}

TEST_F(DiagramsTest, InvertedMomentsAndUnsignedLabelsBelowZero) {
  FakeSource s = SimpleBeam();
  SetSettingBool(cfgInvertBMDiagram, true);
  RecordingCanvas c;
  TBMSFDiag d(7, {0, 0, 800, 600}, &c, &s);
  EXPECT_FLOAT_EQ(d.DataList[1].MinV, -45.0f);
  EXPECT_FLOAT_EQ(d.DataList[1].MaxV, 0.0f);
  d.Draw();
  for (const auto& t : Texts(c)) EXPECT_NE(t.front(), '-') << t;
  EXPECT_LT(d.MinY, 0);
}

TEST_F(DiagramsTest, CantileverOnlyTitleAndNoSecondReaction) {
  FakeSource s;
  s.load.Span = 0;
  s.load.LHCantLen = 3;
  s.load.CantOnly = true;
  s.load.IsBeam = false;
  s.load.Total = {{-3, 4}, {0, 4}};
  s.load.Dead = {{-3, 4}, {0, 4}};
  s.load.R1Dead = 12;
  s.load.R2Dead = 99;
  RecordingCanvas c;
  TLoadDiag d(7, {0, 0, 800, 400}, &c, &s);
  d.Draw();
  EXPECT_EQ(d.GetTitle(), "Cantilever loading (unfactored)");
  const auto texts = Texts(c);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Cantilever loading (unfactored)"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "12.00 (D)"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "99.00 (D)"), texts.end());
  // Left cantilever: negative x labels.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "-3"), texts.end());
}

TEST_F(DiagramsTest, PointLoadLabelsAndArrowsUnderBothSeparators) {
  for (char dec : {'.', ','}) {
    platform::ScopedLocale loc(dec, dec == '.' ? ',' : '.');
    FakeSource s;
    s.load.Span = 6;
    s.load.Total = {{0, 2}, {6, 2}};
    TChartPLPoint down(2, 0), up(4, 0);
    down.PLDead = 10;
    down.PLLive = 5;
    down.PLTot = 15;
    down.DLTot = 2;
    up.PLDead = -3;
    up.PLLive = -1.5f;
    up.DLTot = 2;
    s.load.PointLoads = {down, up};
    RecordingCanvas c;
    TLoadDiag d(7, {0, 0, 800, 400}, &c, &s);
    c.Calls.clear();
    d.Draw();
    const std::string d2 = std::string("10") + dec + "00 (D)";
    const auto* tot = FindText(c, std::string("15") + dec + "00");
    const auto* live = FindText(c, std::string("5") + dec + "00 (L)");
    const auto* dead = FindText(c, d2);
    ASSERT_TRUE(tot && live && dead) << dec;
    // Downward arrow: labels stack upwards, one text height apart.
    EXPECT_EQ(live->Args[1], tot->Args[1] - d.TextHtLegend);
    EXPECT_EQ(dead->Args[1], live->Args[1] - d.TextHtLegend);
    const int a = d.ArrOffset;
    const int py = d.OrigY - RoundHalfEven(2 * static_cast<double>(d.PixY));
    EXPECT_EQ(tot->Args[1], py - 2 * a - d.TextHtLegend);
    // Both parts negative: upward arrow, labels stack downwards from below it.
    const auto* nl = FindText(c, std::string("-1") + dec + "50 (L)");
    const auto* nd = FindText(c, std::string("-3") + dec + "00 (D)");
    ASSERT_TRUE(nl && nd);
    EXPECT_EQ(nl->Args[1], py + 3 * a - d.TextHtLegend);
    EXPECT_EQ(nd->Args[1], nl->Args[1] + d.TextHtLegend);
  }
}

TEST_F(DiagramsTest, PointLoadSamplesAndMissingItem) {
  FakeSource s = SimpleBeam();
  s.pl = {2.0f};
  RecordingCanvas c;
  TBMSFDiag d(7, {0, 0, 800, 400}, &c, &s);
  EXPECT_EQ(d.DataList[0].Count(), 54 + 2);
  EXPECT_EQ(d.DataList[1].Count(), 53 + 3);  // 2.0 is no span sample (1.92, 2.04 are)
  EXPECT_NE(std::find(s.bmAsked.begin(), s.bmAsked.end(), 1.99f), s.bmAsked.end());
  EXPECT_NE(std::find(s.sfAsked.begin(), s.sfAsked.end(), 2.0001f), s.sfAsked.end());

  FakeSource gone;
  gone.found = false;
  RecordingCanvas c2;
  TLoadDiag l(7, {0, 0, 800, 400}, &c2, &gone);
  EXPECT_FALSE(l.Found);
  for (const auto& list : l.DataList) EXPECT_TRUE(list.Empty());
  l.Draw();  // draws an empty frame without failing
  TLoadDiag noCanvas(7, {0, 0, 800, 400}, nullptr, &s);
  noCanvas.Draw();
}

TEST_F(DiagramsTest, PrintFlagsGoToTheBeam) {
  FakeSource s = SimpleBeam();
  RecordingCanvas c;
  TLoadDiag l(7, {0, 0, 400, 300}, &c, &s);
  TBMSFDiag b(7, {0, 0, 400, 300}, &c, &s);
  l.SetPrintWithLoads(true);
  EXPECT_TRUE(s.printLoad);
  EXPECT_FALSE(s.printBMSF);
  EXPECT_TRUE(l.PrintWithLoads());
  b.SetPrintWithLoads(true);
  EXPECT_TRUE(b.PrintWithLoads());
}

}  // namespace

namespace {

TEST(DiagramWindows, PlacementInTheWorkArea) {
  struct Case {
    int l, t, w, h;
    platform::TRect want;
  };
  const Case cases[] = {
      {10, 10, 250, 150, platform::Bounds(10, 10, 300, 200)},       // minimum size
      {900, 20, 500, 300, platform::Bounds(670, 20, 500, 300)},     // moves left
      {50, 20, 1300, 300, platform::Bounds(50, 20, 1120, 300)},     // narrowed
      {-5, -9, 400, 300, platform::Bounds(0, 0, 400, 300)},         // off the top-left
      {1150, 20, 1300, 300, platform::Bounds(1150, 20, 200, 300)},  // never below 200 wide
      {20, 700, 400, 300, platform::Bounds(20, 470, 400, 300)},     // moves up
      {20, 10, 400, 900, platform::Bounds(20, 10, 400, 760)},       // made lower
      {20, 780, 400, 900, platform::Bounds(20, 780, 400, 120)},     // never below 120 high
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChartFormBounds(c.l, c.t, c.w, c.h, 1200, 800), c.want)
        << c.l << "," << c.t << "," << c.w << "," << c.h;
}

TEST(DiagramWindows, SuggestedJPEGName) {
  EXPECT_EQ(DiagramJPEGName(""), "noname.jpg");
  EXPECT_EQ(DiagramJPEGName("/home/a/jobs/Smith St.zvb"), "Smith St.jpg");
  EXPECT_EQ(DiagramJPEGName("job"), "job.jpg");
}

}  // namespace
