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
  // A wild analysis value still gives a defined pixel.
  EXPECT_EQ(RoundHalfEven(1e30), 1000000000);
  EXPECT_EQ(RoundHalfEven(-1e30), -1000000000);
  EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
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

TEST_F(DiagramsTest, ALengthBeyondAnyMemberDrawsAtMostAHundredStepsEachSide) {
  // Steps by hand: 1, 2 or 5 m up to 500 m, then 10, 20, 50 ... until the
  // length is at most 100 steps, never beyond 10000000 m.
  const struct {
    float span, lh, rh;
    int step;
  } cases[] = {
      {6, 0, 0, 1},           {500, 0, 0, 5},         {600, 0, 0, 10},         {6, 0, 994, 10},
      {6, 1e9f, 0, 10000000}, {1e9f, 0, 0, 10000000}, {1e30f, 0, 0, 10000000},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.span + k.lh + k.rh);
    FakeSource s = SimpleBeam(k.span);
    s.lh = k.lh;
    s.rh = k.rh;
    RecordingCanvas c;
    TBMSFDiag d(7, {0, 0, 800, 400}, &c, &s);
    d.Draw();
    EXPECT_EQ(d.XStep, k.step);
    // Grid lines and labels of at most 101 steps each side, not one per metre.
    EXPECT_LT(c.Calls.size(), 5000u);
  }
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

namespace {

bool Has(const std::vector<float>& xs, float x) { return std::find(xs.begin(), xs.end(), x) != xs.end(); }

TEST_F(DiagramsTest, CantileverSampleSetsOfShearAndMoment) {
  // 6 m span, 1.5 m left and 2 m right cantilevers.
  FakeSource s = SimpleBeam();
  s.lh = 1.5f;
  s.rh = 2.0f;
  RecordingCanvas c;
  TBMSFDiag d(7, {0, 0, 800, 400}, &c, &s);
  EXPECT_FLOAT_EQ(d.TSpan, 9.5f);
  // Shear: 53 on the span, 25 + 1 more on each cantilever (their first point is
  // a support already sampled), and the closing zero.
  const TChartList& sf = d.DataList[0];
  EXPECT_EQ(sf.Count(), 53 + 26 + 26 + 1);
  EXPECT_FLOAT_EQ(sf.Point(0).Dist, -1.5f);
  EXPECT_NEAR(sf.Point(1).Dist, -1.44f, 1e-6);  // steps of 1.5 / 25
  EXPECT_FLOAT_EQ(sf.Point(25).Dist, -0.0001f);
  EXPECT_NEAR(sf.Point(sf.Count() - 2).Dist, 8.0f, 1e-6);
  EXPECT_NEAR(sf.Point(sf.Count() - 1).Dist, 8.0002f, 1e-6);
  EXPECT_FLOAT_EQ(sf.Point(sf.Count() - 1).Value, 0.0f);
  for (float x : {0.001f, 5.9999f, -0.0001f, 6.0001f, 6.08f}) EXPECT_TRUE(Has(s.sfAsked, x)) << x;
  EXPECT_FALSE(Has(s.sfAsked, 8.0002f));  // the closing point is no query
  // Moment: the same with 0.001 beside the supports and no closing point.
  const TChartList& bm = d.DataList[1];
  EXPECT_EQ(bm.Count(), 53 + 26 + 26);
  for (float x : {0.001f, 5.999f, -0.001f, 6.001f}) EXPECT_TRUE(Has(s.bmAsked, x)) << x;
  for (float x : {-0.0001f, 6.0001f, 5.9999f}) EXPECT_FALSE(Has(s.bmAsked, x)) << x;
  EXPECT_NEAR(bm.Point(bm.Count() - 1).Dist, 8.0f, 1e-6);
  // A right cantilever draws its support line: grey, line width div 3 + 1.
  CurrentChartOptions.LineWidth = 3;
  c.Calls.clear();
  d.Draw();
  int greyLines = 0;
  for (const auto& k : c.Drawn())
    if (k.Op == "LineTo" && k.Pen.Color == platform::clGray && k.Pen.Width == 2 && k.Args[0] == d.R2X)
      ++greyLines;
  EXPECT_EQ(greyLines, 1);

  // An item that is no beam answers -1 for its cantilevers: none are sampled.
  FakeSource other = SimpleBeam();
  other.lh = other.rh = -1;
  RecordingCanvas c2;
  TBMSFDiag none(7, {0, 0, 800, 400}, &c2, &other);
  EXPECT_EQ(none.DataList[0].Count(), 54);
  EXPECT_FLOAT_EQ(none.TSpan, 6.0f);
}

TEST_F(DiagramsTest, CantileverOnlyMemberSamplesFromTheFixedEnd) {
  // 3 m cantilever under 4 kN/m factored: V = -4(3 - x), M = -2(3 - x)^2.
  FakeSource s;
  s.span = 0;
  s.rh = 3;
  s.sf = [](float x) { return x < 0 || x > 3 ? 0.0f : -4 * (3 - x); };
  s.bm = [](float x) { return x < 0 || x > 3 ? 0.0f : -2 * (3 - x) * (3 - x); };
  RecordingCanvas c;
  TBMSFDiag d(7, {0, 0, 800, 400}, &c, &s);
  EXPECT_EQ(d.DataList[0].Count(), 26 + 1 + 1);  // 0 to 3 m, 0.0001, the closing 3.0002
  EXPECT_EQ(d.DataList[1].Count(), 26 + 1);
  // Hand values at the fixed end: V = -12 kN, M = -18 kNm (to 1e-4).
  EXPECT_NEAR(d.DataList[0].MinV, -12.0f, 1e-4);
  EXPECT_NEAR(d.DataList[1].MinV, -18.0f, 1e-4);
  EXPECT_EQ(d.R1X, d.R2X);
  EXPECT_EQ(d.RightMarg, 3);  // only the loading diagram widens it
}

TEST_F(DiagramsTest, LoadPolygonsAndReactionLabels) {
  FakeSource s = SimpleBeam();
  s.load.Span = 6;
  s.load.Total = {{0, 5}, {2, 8}, {6, 8}};
  s.load.Dead = {{0, 3}, {6, 3}};
  s.load.Live = {{0, 2}, {2, 5}, {6, 5}};
  s.load.R1Dead = 9;
  s.load.R1Live = 12.345f;
  s.load.R2Dead = 9;
  s.load.R2Live = 15.5f;
  RecordingCanvas c;
  TLoadDiag d(7, {0, 0, 800, 400}, &c, &s);
  auto px = [&](float x, float v) {
    return TPoint{d.OrigX + RoundHalfEven(d.PixX * static_cast<double>(x)),
                  d.OrigY - RoundHalfEven(d.PixY * static_cast<double>(v))};
  };
  ASSERT_EQ(d.TLPoints.size(), 3u);
  EXPECT_EQ(d.TLPoints[1], px(2, 8));
  ASSERT_EQ(d.DLPoints.size(), 2u);
  // The live band: the total outline, then the dead outline backwards.
  const std::vector<TPoint> band{px(0, 5), px(2, 8), px(6, 8), px(6, 3), px(0, 3)};
  EXPECT_EQ(d.LLPoints, band);
  EXPECT_EQ(d.Base(), 400 - 4 * d.TextHtLegend);

  c.Calls.clear();
  d.Draw();
  const int h = d.TextHtLegend, a = d.ArrOffset;
  const int shift = c.TextWidth(".99 (D)");
  // R1: labels bottom-right of the arrow's foot moved right, dead above live.
  const auto* r1d = FindText(c, "9.00 (D)");
  const auto* r1l = FindText(c, "12.35 (L)");
  ASSERT_TRUE(r1d && r1l);
  EXPECT_EQ(r1d->Args[0], d.R1X + shift - c.TextWidth("9.00 (D)"));
  EXPECT_EQ(r1d->Args[1], d.OrigY + 3 * a + h / 2 - h);
  EXPECT_EQ(r1l->Args[1], r1d->Args[1] + h);
  // R2 sits at the right end: its labels are moved left in 5 pixel steps until
  // they end at least the width of "x" inside the chart, top-right aligned.
  const auto* r2l = FindText(c, "15.50 (L)");
  ASSERT_NE(r2l, nullptr);
  int lx = d.R2X + shift;
  while (lx > 800 - c.TextWidth("x")) lx -= 5;
  EXPECT_EQ(r2l->Args[0], lx - c.TextWidth("15.50 (L)"));
  EXPECT_EQ(r2l->Args[1], d.OrigY + 3 * a + h);
  EXPECT_LE(r2l->Args[0] + c.TextWidth("15.50 (L)"), 800 - c.TextWidth("x"));
}

TEST_F(DiagramsTest, HatchingDirectionSpacingAndClipping) {
  FakeSource s = SimpleBeam();
  s.load.Span = 6;
  // As the beam item samples them: zero just outside each load's ends.
  s.load.Total = {{-0.001f, 0}, {0.001f, 10}, {5.999f, 10}, {6.001f, 0}};
  s.load.Dead = {{-0.001f, 0}, {0.001f, 4}, {5.999f, 4}, {6.001f, 0}};
  s.load.Live = {{-0.001f, 0}, {0.001f, 6}, {5.999f, 6}, {6.001f, 0}};
  CurrentChartOptions.LineWidth = 2;
  RecordingCanvas c;
  TLoadDiag d(7, {0, 0, 800, 400}, &c, &s);
  c.Calls.clear();
  d.Draw();
  const auto calls = c.Drawn();
  const int top = d.OrigY - RoundHalfEven(10 * static_cast<double>(d.PixY));
  const int mid = d.OrigY - RoundHalfEven(4 * static_cast<double>(d.PixY));
  int dead = 0, live = 0;
  std::vector<int> deadStarts;
  for (std::size_t i = 1; i < calls.size(); ++i) {
    const auto& k = calls[i];
    if (k.Op != "LineTo" || k.Pen.Style != platform::psSolid || k.Pen.Width != 2) continue;
    const auto& from = calls[i - 1];
    ASSERT_EQ(from.Op, "MoveTo");
    if (from.Args[0] >= d.LegendTL.X && k.Args[1] <= d.LegendBR.Y) continue;  // legend symbols
    const int dx = k.Args[0] - from.Args[0], dy = k.Args[1] - from.Args[1];
    if (k.Pen.Color == CurrentChartOptions.DeadHatchColour) {
      ++dead;
      EXPECT_NEAR(dx, dy, 1);  // "\": down to the right
      EXPECT_GE(std::min(from.Args[1], k.Args[1]), mid - 1);
      EXPECT_LE(std::max(from.Args[1], k.Args[1]), d.OrigY + 1);
      // Lines that start on the top edge of the band are 10 x the pen width apart.
      if (std::abs(from.Args[1] - mid) <= 1) deadStarts.push_back(from.Args[0]);
    } else if (k.Pen.Color == CurrentChartOptions.LiveHatchColour) {
      ++live;
      EXPECT_NEAR(dx, -dy, 1);  // "/": up to the right
      EXPECT_GE(std::min(from.Args[1], k.Args[1]), top - 1);
      EXPECT_LE(std::max(from.Args[1], k.Args[1]), mid + 1);
    }
  }
  EXPECT_GT(dead, 10);
  EXPECT_GT(live, 10);
  ASSERT_GT(deadStarts.size(), 2u);
  for (std::size_t i = 1; i < deadStarts.size(); ++i) EXPECT_NEAR(deadStarts[i] - deadStarts[i - 1], 20, 1);
  // Outlines are dotted with a clear brush.
  bool dottedDead = false;
  for (const auto& k : calls)
    if (k.Op == "Polygon" && k.Pen.Style == platform::psDot &&
        k.Pen.Color == CurrentChartOptions.DeadHatchColour && k.Brush.Style == platform::bsClear)
      dottedDead = true;
  EXPECT_TRUE(dottedDead);
}

TEST_F(DiagramsTest, LegendSymbolsGridAxesAndBorder) {
  FakeSource s = SimpleBeam();
  s.load.Span = 6;
  s.load.Total = {{0, 5}, {6, 5}};
  s.load.Dead = {{0, 3}, {6, 3}};
  CurrentChartOptions.BorderWidth = 3;
  RecordingCanvas c;
  TLoadDiag d(7, {0, 0, 800, 400}, &c, &s);
  c.Calls.clear();
  d.Draw();
  const auto calls = c.Drawn();
  const int h = d.TextHtLegend, dd = h / 6;
  const int x = d.CaptionTL.X, y0 = d.CaptionTL.Y, y1e = y0 + 5 * h / 4;
  auto hasLine = [&](int ax, int ay, int bx, int by, platform::TColor col) {
    for (std::size_t i = 1; i < calls.size(); ++i)
      if (calls[i].Op == "LineTo" && calls[i - 1].Op == "MoveTo" && calls[i].Pen.Color == col &&
          calls[i - 1].Args == std::vector<int>{ax, ay} && calls[i].Args == std::vector<int>{bx, by})
        return true;
    return false;
  };
  // Total: a filled square; dead (backward hatch): five lines and an outlined square.
  bool filled = false, outlined = false;
  for (const auto& k : calls) {
    if (k.Op == "Rectangle" && k.Args == std::vector<int>{x, y0, x + h, y0 + h} &&
        k.Brush.Color == CurrentChartOptions.TotalFillColour && k.Brush.Style == platform::bsSolid)
      filled = true;
    if (k.Op == "Rectangle" && k.Args == std::vector<int>{x, y1e, x + h, y1e + h} &&
        k.Brush.Style == platform::bsClear)
      outlined = true;
  }
  EXPECT_TRUE(filled);
  EXPECT_TRUE(outlined);
  const auto dc = CurrentChartOptions.DeadHatchColour;
  EXPECT_TRUE(hasLine(x, y1e, x + 6 * dd, y1e + 6 * dd, dc));
  EXPECT_TRUE(hasLine(x, y1e + 2 * dd, x + 4 * dd, y1e + 6 * dd, dc));
  EXPECT_TRUE(hasLine(x + 2 * dd, y1e, x + 6 * dd, y1e + 4 * dd, dc));
  EXPECT_FALSE(hasLine(x, y1e + 2 * dd, x + 2 * dd, y1e, dc));  // that one is the forward hatch's

  // Grid: dotted aqua verticals at 1 to 6 m; y labels every YStep from 0.
  int verticals = 0;
  for (const auto& k : calls)
    if (k.Op == "LineTo" && k.Pen.Color == platform::clAqua && k.Pen.Style == platform::psDot &&
        k.Args[1] == d.OrigY - RoundHalfEven(d.MinY * static_cast<double>(d.PixY)))
      ++verticals;
  EXPECT_EQ(verticals, 2 * 6);  // drawn again over the load areas
  const auto texts = Texts(c);
  for (int v = 0; v <= d.MaxY; v += d.YStep)
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::to_string(v)), texts.end()) << v;
  // LeftMarg from the widest y label: (TXW div 2 + width) div TXW + 2.
  const int widest = std::max(c.TextWidth(std::to_string(d.MaxY)), c.TextWidth(std::to_string(d.MinY)));
  EXPECT_EQ(d.LeftMarg, (d.TXW / 2 + widest) / d.TXW + 2);
  EXPECT_EQ(d.StartX, d.TXW * d.LeftMarg);
  // No right cantilever: no grey support line, but the grey border comes last.
  ASSERT_FALSE(calls.empty());
  const auto& last = calls.back();
  EXPECT_EQ(last.Op, "Rectangle");
  EXPECT_EQ(last.Args, (std::vector<int>{0, 0, 800, 400}));
  EXPECT_EQ(last.Pen.Color, platform::clGray);
  EXPECT_EQ(last.Pen.Width, 3);
  EXPECT_EQ(last.Brush.Style, platform::bsClear);
  // The background comes first.
  EXPECT_EQ(calls.front().Op, "Rectangle");
  EXPECT_EQ(calls.front().Brush.Color, CurrentChartOptions.LoadBackColour);

  CurrentChartOptions.BorderWidth = 0;
  c.Calls.clear();
  d.Draw();
  EXPECT_NE(c.Drawn().back().Pen.Color, platform::clGray);
}

TEST_F(DiagramsTest, ShearLegendEntryAndTitleFont) {
  FakeSource s = SimpleBeam();
  RecordingCanvas c;
  TBMSFDiag d(7, {0, 0, 800, 400}, &c, &s);
  EXPECT_EQ(d.Base(), 400 - 2 * d.TextHtTitle);
  c.Calls.clear();
  d.Draw();
  // A line series writes its caption in its line colour.
  const auto* sf = FindText(c, "S.F. kN");
  const auto* bm = FindText(c, "B.M. kNm");
  ASSERT_TRUE(sf && bm);
  EXPECT_EQ(sf->Font.Color, CurrentChartOptions.SFLineColour);
  EXPECT_EQ(bm->Font.Color, CurrentChartOptions.BMLineColour);
  // Title: 16 points for 800 pixels, made smaller until the 67-character title
  // fits two thirds of the width (533 pixels): 11 points (491 pixels).
  const auto* t = FindText(c, BMSFDiagramTitle);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Font.Size, 11);
  EXPECT_EQ(t->Font.Name, CurrentChartOptions.TitleFont.Name);
  EXPECT_EQ(t->Args[0], 400 - 491 / 2);
  // Legend font: 10 points at 800 pixels; at 400 pixels it shrinks until the
  // average character is at most 400 div 80 = 5 pixels wide.
  EXPECT_EQ(sf->Font.Size, 10);
  RecordingCanvas c2;
  TBMSFDiag narrow(7, {0, 0, 400, 300}, &c2, &s);
  c2.Calls.clear();
  narrow.Draw();
  const auto* n = FindText(c2, "S.F. kN");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Font.Size, 8);

  // Giving the chart the id it has already asks the beam nothing.
  const auto asked = s.sfAsked.size();
  d.SetId(7);
  EXPECT_EQ(s.sfAsked.size(), asked);
}

TEST_F(DiagramsTest, InvertedLabelsInTheLoadingDiagramToo) {
  FakeSource s = SimpleBeam();
  s.load.Span = 6;
  s.load.Total = {{0, -12}, {6, 5}};
  s.load.Dead = {{0, -12}, {6, 5}};
  SetSettingBool(cfgInvertBMDiagram, true);
  RecordingCanvas c;
  TLoadDiag d(7, {0, 0, 800, 600}, &c, &s);
  EXPECT_LT(d.MinY, -10);
  // The loads themselves keep their sign.
  EXPECT_FLOAT_EQ(d.DataList[0].MinV, -12.0f);
  d.Draw();
  const auto texts = Texts(c);
  EXPECT_NE(std::find(texts.begin(), texts.end(), std::to_string(-d.MinY)), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), std::to_string(d.MinY)), texts.end());
}

}  // namespace

namespace {

TEST_F(DiagramsTest, WildAnalysisValuesKeepTheChartDrawable) {
  FakeSource s = SimpleBeam();
  s.bm = [](float) { return 1e20f; };
  s.sf = [](float x) { return x > 3 ? std::nanf("") : 1.0f; };
  RecordingCanvas c;
  TBMSFDiag d(7, {0, 0, 800, 400}, &c, &s);
  EXPECT_EQ(d.MaxY, 100000000);  // the axis range stays representable
  for (const auto& p : d.BMPoints) EXPECT_GE(p.Y, -1000000000);
  d.Draw();
  EXPECT_FALSE(c.Drawn().empty());
}

}  // namespace
