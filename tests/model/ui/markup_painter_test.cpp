#include "model/ui/markup_painter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "core/settings.h"
#include "platform/string_list.h"
#include "platform/system.h"
#include "platform/user_interaction.h"
#include "support/app_scope.h"

namespace {

using testui::argc;
using testui::argv;

constexpr int kWidth = 640;

// The output fonts at their default sizes and styles, on a face every Debian
// machine with Qt has.
TOutputFontSet TestFonts() {
  TOutputFontSet f;
  const int sizes[6] = {10, 9, 9, 10, 11, 8};
  for (int i = 0; i < 6; ++i) {
    f[static_cast<std::size_t>(i)].Name = "DejaVu Sans";
    f[static_cast<std::size_t>(i)].Size = sizes[i];
    f[static_cast<std::size_t>(i)].Color = platform::clBlack;
  }
  f[ofNote].Italic = true;
  f[ofEmphasis].Bold = f[ofSection].Bold = f[ofSubhead].Bold = true;
  f[ofCodeRef].Color = platform::clGray;
  return f;
}

// A sheet that uses every tag and every line class.
const std::vector<std::string> kSampleSheet = {
    "<h>Sample calculation sheet",
    "!12,-34,1046",
    "<e>Section<-><!>UB 305x165x40<!>40.3<!>kg/m",
    "<n><@>A note paragraph long enough to wrap over more than one row at the width of the sheet, so that "
    "the rows and their spacing show.",
    "<]><n><@>An indented paragraph: it starts at the first stop and wraps at the width less that stop's "
    "position.",
    "<}>Indented to the second stop",
    "M<\\>Ed</> = 125.4 kNm <r>[EC3 (6.57)]",
    "W<\\>pl,y</> = 623 cm<3>   I<\\>y</> = 8503 cm<4>   x<1> x<2> x<5> x<6> x<7> x<8> x<9>",
    "<*>g<-><\\>M0</> = 1.00,  <$>l<-> = 0.85,  <*>s<-> <*>\xC2\xA3<-> f<\\>y</>,  e<*>e<->",
    "a</>2<\\> + b</>n<\\>",
    "<`>(a<2> + b<2>)<'> = c,  <\xC2\xAC>2<'> = 1.414",
    "<B>Boxed<b>,  <U>underlined<u>,  <O>over-lined<o>",
    "<I>Italic<i> and <s>UKB 406x178x54<-> section",
    "<c><e>Centred heading",
    "Left<<>abc<>>def",
    "<!>R1<!>L2",
    "<\xC2\xA8>",
    "<\xC2\xBD>",
    "<\xC2\xBD>Lowered by half a line less a blank step",
    "<\xE2\x80\x93>Rule tag acts as normal<g> and so does g",
    "!8,20,-40,60",
    "<!>a<!><!>b<#>Right",
    "Totals<!><!><!><O>",
    "<o><!>kN<!><O><e>",
    "\x1F\x03<h>Kept heading",
    "\x1F\x04",
    "#",
    "\x15"
    "directive (not drawn)",
    "Text<~> joined, <P> and x <= 5 stay",
    "",
    "Last line",
};

class MarkupPainterTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!QApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
    painter.Fonts = TestFonts();
    painter.LineSpacingPercent = 100;
    painter.BlankLinePercent = 30;
    painter.PageColour = platform::clWhite;
    image = QImage(kWidth, 900, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);  // 96 dpi
    image.setDotsPerMeterY(3780);
    ASSERT_TRUE(painter.Measure(&image));
    area.Left = 0;
    area.Width = kWidth;
    area.LeftMargin = 5;
  }

  // Lays the lines out and paints them all, recording runs and shapes.
  TMarkupLayout Render(const std::vector<std::string>& Lines) {
    TMarkupLayout L = painter.Layout(Lines, area);
    runs.clear();
    shapes.clear();
    painter.RunTrace = &runs;
    painter.ShapeTrace = &shapes;
    image.fill(Qt::white);
    QPainter p(&image);
    painter.PaintView(p, Lines, L, area, 0, image.height());
    return L;
  }

  const TDrawnRun* Run(const std::string& Text) const {
    for (const TDrawnRun& r : runs)
      if (r.Text == Text) return &r;
    return nullptr;
  }

  int FontHeight(const platform::TFont& F) { return QFontMetrics(painter.QtFont(F), &image).height(); }
  int Width(const platform::TFont& F, const std::string& S) {
    return QFontMetrics(painter.QtFont(F), &image).horizontalAdvance(QString::fromStdString(S));
  }

  std::unique_ptr<QApplication> app;
  TMarkupPainter painter;
  QImage image;
  TMarkupArea area;
  std::vector<TDrawnRun> runs;
  std::vector<TDrawnShape> shapes;
};

TEST_F(MarkupPainterTest, StepsAreTheFontHeightTimesTheSpacingPercentages) {
  QFontMetrics fm(painter.QtFont(painter.Fonts[ofNormal]), &image);
  const int base = fm.height() + std::max(0, fm.leading());
  for (const auto& [line, blank] : {std::pair{100, 30}, {150, 50}, {85, 0}}) {
    painter.LineSpacingPercent = line;
    painter.BlankLinePercent = blank;
    painter.Measure(&image);
    EXPECT_EQ(painter.Metrics().LineSpacePix, platform::MulDiv(base, line, 100));
    EXPECT_EQ(painter.Metrics().BlankLinePix, platform::MulDiv(base, blank, 100));
    EXPECT_EQ(painter.Metrics().TopBaseline, fm.height() + 2);
  }
  EXPECT_NEAR(painter.Metrics().CharWidPix, fm.horizontalAdvance("1234567890eettaaooiinshrl") / 25.0, 1e-9);
}

TEST_F(MarkupPainterTest, ScreenSettingsGiveTheFontsAndSpacing) {
  ResetSettings();
  platform::TFont f;
  f.Name = "DejaVu Serif";
  f.Size = 12;
  f.Bold = true;
  StoreFontSetting(cfgSubheadFont, f);
  f.Size = 7;
  f.Bold = false;
  f.Color = platform::clGray;
  StoreFontSetting(cfgECRefFont, f);
  SetSettingInt(cfgLineSpacingPercent, 120);
  SetSettingInt(cfgBlankLinePercent, 40);
  painter.UseScreenSettings();
  EXPECT_EQ(painter.Fonts[ofSubhead].Name, "DejaVu Serif");
  EXPECT_EQ(painter.Fonts[ofSubhead].Size, 12);
  EXPECT_TRUE(painter.Fonts[ofSubhead].Bold);
  EXPECT_EQ(painter.Fonts[ofCodeRef].Size, 7);
  EXPECT_EQ(painter.Fonts[ofCodeRef].Color, platform::clGray);
  EXPECT_EQ(painter.LineSpacingPercent, 120);
  EXPECT_EQ(painter.BlankLinePercent, 40);
  ResetSettings();
}

TEST_F(MarkupPainterTest, BaselinesFollowTheSpacingTable) {
  const std::vector<std::string> lines = {"First", "",         "<\xC2\xBD>",      "!10,20",     "#",
                                          "\x15",  "\x1F\x03", "\x1F\x03<h>Kept", "<\xC2\xBD>", "Last"};
  const TMarkupLayout L = Render(lines);
  const int ls = painter.Metrics().LineSpacePix, bs = painter.Metrics().BlankLinePix;
  ASSERT_GT(bs, 0);
  const std::vector<int> steps = {ls, bs, ls / 2, 0, 0, 0, bs, ls, ls / 2, ls};
  int y = painter.Metrics().TopBaseline;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(L.Baselines[i], y) << "line " << i;
    EXPECT_EQ(L.Steps[i], steps[i]) << "line " << i;
    y += steps[i];
  }
  EXPECT_EQ(L.Bottom, y);
  // Only the two text lines are drawn, at their baselines.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(Run("First")->Y, L.Baselines[0]);
  EXPECT_EQ(Run("Kept")->Y, L.Baselines[7]);
  EXPECT_EQ(Run("Last")->Y, L.Baselines[9]);
}

TEST_F(MarkupPainterTest, ParagraphRowsAndIndent) {
  // Twelve words of the same width: the rows hold as many as fit the width
  // less the margin (and less stop 1 for "<]>").
  std::string words;
  for (int i = 0; i < 12; ++i) words += (i ? " " : "") + std::string("wxyz");
  const platform::TFont note = painter.Fonts[ofNote];
  const int w1 = Width(note, "wxyz"), wsp = Width(note, "wxyz wxyz") - 2 * w1;
  area.Width = 5 + 4 * w1 + 3 * wsp + 2;  // four words fit, five do not
  const std::vector<std::string> lines = {"!10", "<n><@>" + words, "<]><n><@>" + words, "After"};
  const TMarkupLayout L = Render(lines);
  const int ls = painter.Metrics().LineSpacePix;
  EXPECT_EQ(L.Steps[1], 3 * ls);
  const int stop1 = static_cast<int>(std::nearbyint(10 * painter.Metrics().CharWidPix));
  const int perRow = (area.Width - 5 - stop1 + wsp) / (w1 + wsp);
  const int rows = (12 + perRow - 1) / perRow;
  EXPECT_EQ(L.Steps[2], rows * ls);
  // Every row of the indented paragraph starts at stop 1.
  int seen = 0;
  for (const TDrawnRun& r : runs) {
    if (r.Y < L.Baselines[2] || r.Y >= L.Baselines[3]) continue;
    EXPECT_EQ(r.X, 5 + stop1);
    EXPECT_EQ(r.Y, L.Baselines[2] + seen * ls);
    ++seen;
  }
  EXPECT_EQ(seen, rows);
  // A paragraph whose plain text is empty takes a blank step.
  EXPECT_EQ(painter.LineStep("<n><@>", area), painter.Metrics().BlankLinePix);
}

TEST_F(MarkupPainterTest, TabsLandAtTheirStops) {
  const double cw = painter.Metrics().CharWidPix;
  auto px = [cw](int n) { return static_cast<int>(std::nearbyint(n * cw)); };
  Render({"!12,-34,1046", "A<!>Left<!>Right<!>Mid", "<!>p<#>RT<!>q", "Left<<>abc<>>def", "<!>R1<!>L2"});
  const platform::TFont& n = painter.Fonts[ofNormal];
  EXPECT_EQ(Run("Left")->X, 5 + px(12));
  EXPECT_EQ(Run("Left")->Align, TabLeft);
  EXPECT_EQ(Run("Right")->X + Run("Right")->Width, 5 + px(34));
  EXPECT_EQ(Run("Right")->Align, TabRight);
  EXPECT_EQ(Run("Mid")->X, 5 + px(46) - Width(n, "Mid") / 2);
  // "<#>": right-aligned at the current stop less eight character widths,
  // without advancing the stop counter.
  EXPECT_EQ(Run("RT")->X + Run("RT")->Width, 5 + px(34) - px(8));
  EXPECT_EQ(Run("q")->X + Run("q")->Width, 5 + px(34));
  // Stops defined on a line hold the x where their tag stood.
  EXPECT_EQ(Run("R1")->X + Run("R1")->Width, 5 + Width(n, "Left"));
  EXPECT_EQ(Run("L2")->X, 5 + Width(n, "Left") + Width(n, "abc"));
}

// The 22nd "<!>" goes to stop 21 too; as the 21st text stands there, the
// 22nd follows it after a blank instead of printing over it.
TEST_F(MarkupPainterTest, TwentyTwoTabsUseStop21ForTheLastTwo) {
  std::string def = "!", line;
  for (int i = 1; i <= 21; ++i) def += std::to_string(5 * i) + (i < 21 ? "," : "");
  for (int i = 1; i <= 22; ++i) line += "<!>t" + std::to_string(i);
  Render({def, line});
  const int stop21 = 5 + static_cast<int>(std::nearbyint(105 * painter.Metrics().CharWidPix));
  const int stop20 = 5 + static_cast<int>(std::nearbyint(100 * painter.Metrics().CharWidPix));
  EXPECT_EQ(Run("t20")->X, stop20);
  EXPECT_EQ(Run("t21")->X, stop21);
  const int gap = static_cast<int>(std::nearbyint(painter.Metrics().CharWidPix));
  EXPECT_EQ(Run("t22")->X, stop21 + Width(painter.Fonts[ofNormal], "t21") + gap);
}

// Text set against a stop that the line has run past follows it after a
// blank; a right-aligned group written from its right end (" = min", the
// subscript "y", then "l") moves as one and keeps its order.
TEST_F(MarkupPainterTest, TextPastAStopFollowsItAndAGroupMovesWhole) {
  Render({"!-20,22", "A long label here<!> = min<\\>y</>l<!>S", "Short<!> = min<\\>y</>l<!>S"});
  const platform::TFont& n = painter.Fonts[ofNormal];
  const int gap = static_cast<int>(std::nearbyint(painter.Metrics().CharWidPix));
  std::vector<const TDrawnRun*> first, second;
  for (const TDrawnRun& r : runs) (r.Y < runs.back().Y - 3 ? first : second).push_back(&r);
  ASSERT_EQ(first.size(), 5u);
  ASSERT_EQ(second.size(), 5u);
  // Unmoved: " = min" ends at stop 1, "y" and "l" go on leftwards from it.
  const int stop1 = 5 + static_cast<int>(std::nearbyint(20 * painter.Metrics().CharWidPix));
  EXPECT_EQ(second[1]->X + second[1]->Width, stop1);
  EXPECT_LT(second[2]->X, second[1]->X);
  EXPECT_LT(second[3]->X, second[2]->X);
  // Moved: the group's left end, "l", a blank after the label, and the
  // group in its order after it; "S" after the group.
  const int labelEnd = 5 + Width(n, "A long label here");
  EXPECT_EQ(first[3]->Text, "l");
  EXPECT_EQ(first[3]->X, labelEnd + gap);
  EXPECT_LT(first[3]->X + first[3]->Width, first[2]->X + 1);
  EXPECT_LT(first[2]->X + first[2]->Width, first[1]->X + 1);
  EXPECT_GE(first[4]->X, first[1]->X + first[1]->Width + gap);
}

TEST_F(MarkupPainterTest, TwentySecondStopDefinitionIsReportedOnceAndPaintingGoesOn) {
  std::vector<std::string> errors;
  painter.OnError = [&](const std::string& T, const std::string& X, const std::string& M) {
    errors.push_back(T + "|" + X + "|" + M);
  };
  std::string line;
  for (int i = 0; i < 22; ++i) line += "x<>>";
  line += "end";
  const std::vector<std::string> lines = {line};
  const TMarkupLayout L = Render(lines);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "ViewerPaint error|HandleTag > error|Range check error");
  ASSERT_NE(Run("end"), nullptr);
  // A second paint does not repeat the box; a new layout may.
  QPainter p(&image);
  painter.PaintView(p, lines, L, area, 0, image.height());
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(MarkupPainterTest, TooManyStopValuesIsALayoutErrorAndTheFirst21Stand) {
  platform::ScriptedInteraction ui;
  std::string def = "!";
  for (int i = 1; i <= 22; ++i) def += std::to_string(i) + (i < 22 ? "," : "");
  Render({def, "x"});
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Error");
  EXPECT_EQ(ui.boxes[0].Text, "Error calculating scroll bar range: Range check error");
  EXPECT_EQ(painter.Tabs[20].TabX, static_cast<int>(std::nearbyint(21 * painter.Metrics().CharWidPix)));
}

TEST_F(MarkupPainterTest, SubscriptsSuperscriptsAndPowersSitWhereTheyBelong) {
  const TMarkupLayout L = Render({"M<\\>Ed</>=a</>2<\\>b", "cm<4>x", "y<1>z"});
  const platform::TFont& n = painter.Fonts[ofNormal];
  const int h = FontHeight(n), y0 = L.Baselines[0];
  // Subscript: one pixel right, baseline down by H div 6, size 2/3.
  EXPECT_EQ(Run("Ed")->X, 5 + Width(n, "M") + 1);
  EXPECT_EQ(Run("Ed")->Y, y0 + h / 6);
  EXPECT_EQ(Run("Ed")->PointSize, platform::MulDiv(10, 2, 3));
  // Closing restores the baseline and moves one more pixel right.
  platform::TFont small = n;
  small.Size = platform::MulDiv(10, 2, 3);
  EXPECT_EQ(Run("=a")->X, Run("Ed")->X + Width(small, "Ed") + 1);
  EXPECT_EQ(Run("=a")->Y, y0);
  // Superscript: baseline up by H div 3, no pixel before it.
  EXPECT_EQ(Run("2")->Y, y0 - h / 3);
  EXPECT_EQ(Run("2")->X, Run("=a")->X + Width(n, "=a"));
  EXPECT_EQ(Run("b")->Y, y0);
  EXPECT_EQ(Run("b")->X, Run("2")->X + Width(small, "2") + 1);
  // Powers: raised by 3/10 H at 6/10 size; x moves on by the full-size digit.
  const TDrawnRun* four = Run("4");
  ASSERT_NE(four, nullptr);
  EXPECT_EQ(four->Y, L.Baselines[1] - platform::MulDiv(h, 3, 10));
  EXPECT_EQ(four->PointSize, 6);
  EXPECT_EQ(Run("x")->X, 5 + Width(n, "cm") + Width(n, "4"));
  EXPECT_EQ(Run("1")->Y, L.Baselines[2] - platform::MulDiv(h, 3, 10));
}

TEST_F(MarkupPainterTest, SymbolRunsShowGreekUntilTheNextFontTag) {
  Render({"<*>g<-><\\>M0</> <I><*>s<i>x<e>l"});
  const TDrawnRun* gamma = Run("\xCE\xB3");
  ASSERT_NE(gamma, nullptr);
  EXPECT_TRUE(gamma->Symbol);
  EXPECT_EQ(Run("M0")->PointSize, platform::MulDiv(10, 2, 3));
  const TDrawnRun* sigma = Run("\xCF\x83");  // italic keeps the Symbol run
  ASSERT_NE(sigma, nullptr);
  EXPECT_TRUE(sigma->Italic);
  EXPECT_NE(Run("\xCE\xBE"), nullptr);  // "<i>" keeps it too: "x" is xi
  ASSERT_NE(Run("l"), nullptr);         // a font tag ends it
  EXPECT_TRUE(Run("l")->Bold);
}

TEST_F(MarkupPainterTest, RootSignAndItsBar) {
  const TMarkupLayout L = Render({"<`>(ab)<'>"});
  const int h = FontHeight(painter.Fonts[ofNormal]), y = L.Baselines[0];
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0].Type, TDrawnShape::Root);
  EXPECT_EQ(shapes[0].X2, 5 + 5 * h / 8);
  EXPECT_EQ(shapes[0].Y2, y - 3 * h / 4);
  EXPECT_EQ(Run("(ab)")->X, 5 + 5 * h / 9);
  // The bar runs from the sign's top to the end of the bracket.
  EXPECT_EQ(shapes[1].X1, 5 + 5 * h / 8);
  EXPECT_EQ(shapes[1].Y1, y - 3 * h / 4);
  EXPECT_EQ(shapes[1].X2, Run("(ab)")->X + Run("(ab)")->Width);
  EXPECT_EQ(shapes[1].Y2, y - 3 * h / 4);
}

TEST_F(MarkupPainterTest, BoxesAndLinesAcrossLines) {
  const TMarkupLayout L = Render({"<B>Box<b>", "Totals<O>", "<o>kN", "<U>under<u>"});
  const platform::TFont& n = painter.Fonts[ofNormal];
  const QFontMetrics fm(painter.QtFont(n), &image);
  const int h = FontHeight(n), blank = Width(n, " ");
  const int under = h / 5;
  // An over-line's default place: clear above the tallest letters ("Xbdfhkl",
  // "Totals"), within its own line's cell (the font's ascent above the
  // baseline), so that it never reads as an under-line of the line above.
  const int tall = -fm.tightBoundingRect("Xbdfhkl").top();
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[0].Type, TDrawnShape::Box);
  EXPECT_EQ(shapes[0].X1, 5 - blank);
  EXPECT_LT(shapes[0].Y1, L.Baselines[0] - tall);
  EXPECT_GE(shapes[0].Y1, L.Baselines[0] - fm.ascent());
  EXPECT_EQ(shapes[0].X2, 5 + Width(n, "Box") + blank - 1);
  EXPECT_EQ(shapes[0].Y2, L.Baselines[0] + under);
  // "<O>" at the end of one line, "<o>" at the start of the next: a rule
  // above the first line's text from the next line's start to the mark.
  EXPECT_EQ(shapes[1].X1, 5);
  EXPECT_EQ(shapes[1].X2, 5 + Width(n, "Totals"));
  EXPECT_LT(shapes[1].Y1, L.Baselines[1] - tall);
  EXPECT_GE(shapes[1].Y1, L.Baselines[1] - fm.ascent());
  // An under-line with no descender or subscript over it: H div 5 down.
  EXPECT_EQ(shapes[2].Y1, L.Baselines[3] + under);
  EXPECT_EQ(shapes[2].X1 - shapes[2].X2, Width(n, "under"));

  // Nothing marked since the paint began: along the top edge to the left edge.
  Render({"abc<o>"});
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].Y1, 0);
  EXPECT_EQ(shapes[0].X2, 0);
  EXPECT_EQ(shapes[0].X1, 5 + Width(n, "abc"));
}

// Bars stand clear of the raised and lowered text they bar, and the layout
// keeps each line's ink clear of the next: a lambda-bar under a line whose
// subscript hangs low reads as its bar, not as an under-line of that line.
TEST_F(MarkupPainterTest, BarsClearTheirTextAndTheLinesAround) {
  const std::vector<std::string> lines = {"<U>pattern, L<\\>eff,cp</><u>", "M<\\>y,p</> = 1",
                                          "<$>l<-><\\>LT</> = 0.4", "<O>0.619<o>"};
  const TMarkupLayout L = Render(lines);
  ASSERT_EQ(shapes.size(), 3u);
  auto ink = [&](const std::string& Text) {
    const TDrawnRun* r = Run(Text);
    EXPECT_NE(r, nullptr) << Text;
    platform::TFont f = painter.Fonts[ofNormal];
    f.Size = r->PointSize;
    const QRect b = QFontMetrics(painter.QtFont(f), &image).tightBoundingRect(QString::fromStdString(Text));
    return std::make_pair(r->Y + b.top(), r->Y + b.bottom());
  };
  const std::string lambda = "\xCE\xBB";
  // The under-line passes below the lowered "eff,cp" and the "p" of pattern.
  EXPECT_GT(shapes[0].Y1, ink("eff,cp").second);
  EXPECT_GT(shapes[0].Y1, ink("pattern, L").second);
  // The lambda-bar: over the lambda, below the lowest ink of the line above.
  EXPECT_LT(shapes[1].Y1, ink(lambda).first);
  EXPECT_GT(shapes[1].Y1, ink("y,p").second);
  // A total's rule over its figures, below the subscript of the line above.
  EXPECT_LT(shapes[2].Y1, ink("0.619").first);
  EXPECT_GT(shapes[2].Y1, ink("LT").second);
  EXPECT_EQ(L.Count(), 4);
}

// A line's ink found from its runs' heights alone is the ink of its runs set
// out at their widths, so the layout is the same either way (a paragraph's
// rows included); a bar, which draws nothing where it has no length, is
// measured with its widths.
TEST_F(MarkupPainterTest, InkFromHeightsAloneLaysTheLinesOutAsTheirWidthsDo) {
  std::vector<std::string> lines = kSampleSheet;
  for (const char* extra :
       {"<O><o>x", "<U><u>x<\\>y</>", "<O><\\>k</><o>", "<$><->x", "<'>x<\\>1</>", "<B><b>",
        "<B>x<b><\\>2</>", "<`><'>", "Total<!><O>", "<o>", "M<\\>Ed,max</> = 96.1 kNm<!>V<\\>Ed</> = 64.0 kN",
        "<e>f<\\>y</><->/<*>g<-><\\>M0</> = 355/1.00", "x<4>y<9>z", "<s>UKB 457x191x67<!><r>[6.2.5]",
        "<n><@>A paragraph whose last words wrap onto a second row of the sheet at this width, as notes do."})
    lines.emplace_back(extra);
  for (const double dotsPerMetre : {3780.0, 5669.0}) {
    SCOPED_TRACE(dotsPerMetre);
    image.setDotsPerMeterX(static_cast<int>(dotsPerMetre));
    image.setDotsPerMeterY(static_cast<int>(dotsPerMetre));
    TMarkupPainter placed;
    placed.Fonts = painter.Fonts;
    placed.InkWithoutWidths = false;
    ASSERT_TRUE(painter.Measure(&image));
    ASSERT_TRUE(placed.Measure(&image));
    for (const int width : {kWidth, 150}) {
      area.Width = width;
      painter.Tabs = placed.Tabs = TArrayTabs{};
      for (const std::string& line : lines) {
        const TMarkupPainter::TLineInk a = painter.LineInk(line, area), b = placed.LineInk(line, area);
        EXPECT_EQ(a.Drawn, b.Drawn) << line;
        EXPECT_EQ(a.Above, b.Above) << line;
        EXPECT_EQ(a.Below, b.Below) << line;
        EXPECT_EQ(painter.LineStep(line, area), placed.LineStep(line, area)) << line;
      }
      const TMarkupLayout a = painter.Layout(lines, area), b = placed.Layout(lines, area);
      EXPECT_EQ(a.Baselines, b.Baselines);
      EXPECT_EQ(a.Steps, b.Steps);
      EXPECT_EQ(a.Bottom, b.Bottom);
    }
  }
}

// Laying a sheet out shapes none of its texts for their widths when no line
// needs them: a sheet window shapes only the runs it paints.
TEST_F(MarkupPainterTest, LayingASheetOutMeasuresNoWidthsUnlessALineNeedsThem) {
  static int sheets = 0;
  auto sheet = [](bool Barred) {
    // Texts no sheet before has measured.
    const std::string n = std::to_string(++sheets) + ".";
    std::vector<std::string> lines = {"<h>Beam B" + n + "1",
                                      "!10,20,-34,46",
                                      "Slab " + n + "<!>0<!>6.0" + n + "<!>12.5" + n + "<!>kN/m",
                                      "M<\\>Ed</> = 12" + n + "4 kNm <r>[EC3 (6.57)]",
                                      "<*>c<-><\\>LT</> = 0.8" + n,
                                      "<c><e>Beam " + n + " is adequate"};
    if (Barred) lines.push_back("Total<!><O>4" + n + "0<o>");
    return lines;
  };
  const long before = TMarkupPainter::TextsMeasured();
  painter.Layout(sheet(false), area);
  EXPECT_EQ(TMarkupPainter::TextsMeasured(), before);
  // A line with a bar is measured with its widths...
  painter.Layout(sheet(true), area);
  EXPECT_GT(TMarkupPainter::TextsMeasured(), before);
  // ...as every line is without heights alone.
  painter.InkWithoutWidths = false;
  const long placed = TMarkupPainter::TextsMeasured();
  painter.Layout(sheet(false), area);
  EXPECT_GE(TMarkupPainter::TextsMeasured(), placed + 8);
}

TEST_F(MarkupPainterTest, CentringRulesAndHalfLines) {
  const TMarkupLayout L =
      Render({"A line forty characters long, more or le", "<c>Title", "<\xC2\xA8>", "<\xC2\xBD>Lower"});
  const platform::TFont& n = painter.Fonts[ofNormal];
  const int centreWidth =
      std::min(kWidth, static_cast<int>(std::nearbyint(40 * painter.Metrics().CharWidPix)));
  EXPECT_EQ(painter.LongestLine, 40);
  EXPECT_EQ(Run("Title")->X, 5 + (centreWidth - Width(n, "Title")) / 2);
  const int h = FontHeight(n);
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0].Y1, L.Baselines[2] - h / 3);
  EXPECT_EQ(shapes[1].Y1, L.Baselines[2] - h / 3 + 1);
  EXPECT_EQ(shapes[0].X1, 0);
  EXPECT_EQ(shapes[0].X2, kWidth);
  const TMarkupMetrics& m = painter.Metrics();
  EXPECT_EQ(Run("Lower")->Y, L.Baselines[3] + m.LineSpacePix / 2 - m.BlankLinePix);
}

TEST_F(MarkupPainterTest, ScrolledPaintAppliesTheStopsDefinedAboveIt) {
  std::vector<std::string> lines = {"!30"};
  for (int i = 0; i < 60; ++i) lines.push_back("row" + std::to_string(i) + "<!>v" + std::to_string(i));
  TMarkupLayout L = painter.Layout(lines, area);
  painter.Tabs = TArrayTabs{};       // whatever the last paint left
  const int vpos = L.Baselines[41];  // the line of "v40"
  runs.clear();
  painter.RunTrace = &runs;
  QPainter p(&image);
  painter.PaintView(p, lines, L, area, vpos, 200);
  ASSERT_NE(Run("v40"), nullptr);
  EXPECT_EQ(Run("v40")->X, 5 + static_cast<int>(std::nearbyint(30 * painter.Metrics().CharWidPix)));
  EXPECT_EQ(Run("v40")->Y, 0);
  EXPECT_EQ(Run("v20"), nullptr);  // above the view: not drawn
  EXPECT_EQ(Run("v59"), nullptr);  // below it: not drawn
}

TEST_F(MarkupPainterTest, PaneDialectDifferences) {
  painter.Dialect = mdPane;
  painter.BlankLinePercent = 20;
  painter.Measure(&image);
  area.LeftMargin = 10;
  area.RightMargin = 10;
  const platform::TFont& n = painter.Fonts[ofNormal];
  const TMarkupLayout L = Render({"<$>l<1>", "<\xE2\x80\x93>after", "#", "\x14hidden", "x<>>", "<!>y"});
  EXPECT_EQ(L.Baselines[0], FontHeight(n));  // H("X") from the top, no 2 pixels
  EXPECT_NE(Run("<$>l<1>"), nullptr);        // not tags in the pane
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].Type, TDrawnShape::Rule);
  EXPECT_EQ(shapes[0].Y1, L.Baselines[1]);
  EXPECT_EQ(Run("after")->Y, L.Baselines[1] + painter.Metrics().BlankLinePix);
  EXPECT_EQ(L.Steps[2], painter.Metrics().LineSpacePix);  // "#" keeps a line step
  EXPECT_EQ(L.Steps[3], painter.Metrics().LineSpacePix);  // and so does a hidden directive
  EXPECT_EQ(Run("\x14hidden"), nullptr);
  // Stops defined with "<>>" hold the absolute x, and "<!>" adds the margin.
  EXPECT_EQ(Run("y")->X, 10 + 10 + Width(n, "x"));
}

// Widths kept from an earlier sheet give the same layout, runs and pixels as
// texts measured afresh, and a sheet painted again measures nothing: on both
// dialects, in every font (underlined too), with symbols, indices,
// paragraphs, centring and text of both directions, on a plain and on a
// scaled painter, and at another resolution.
TEST_F(MarkupPainterTest, KeptWidthsPaintTheSamePixelsAsFreshOnes) {
  struct Case {
    const char* Name;
    TMarkupDialect Dialect;
    bool BeamSheet;
    bool Underline;
    double Scale;
    int DotsPerMetre;
  };
  const std::vector<std::string> beamSheet = {
      "<h>Beam 12<-> Floor beam at grid C",
      "!10,20,-34,46",
      "<e>Load name<!>Start x1<!>End x2<!>Loading w1<!>Loading w2",
      "Slab<!>0<!>6.000<!>12.50<!>12.50<!>kN/m",
      "Ceiling<!>0.500<!>3.300<!>0.75<!>0.75<!>kN/m",
      "R1comp<!>G<!>L<!>U<!>0",
      "M<\\>Ed</> = 125.4 kNm <r>[EC3 (6.57)]",
      "<*>c<-><\\>LT</> = 0.873  <$>l<-><\\>LT</> = 0.62",
      "<n><@>Deflections are worked out under the characteristic imposed load and checked against span / 360 "
      "for the floor, as the architect asks.",
      "<c><e>Beam 12 is adequate",
      "Span \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 6.0 m<!>\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 2"};
  // 3780 dots a metre is 96 dpi; the later cases meet a table that already
  // holds the texts at 96 dpi.
  const std::vector<Case> cases = {{"viewer, sample sheet", mdViewer, false, false, 1.0, 3780},
                                   {"viewer, beam sheet", mdViewer, true, false, 1.0, 3780},
                                   {"pane, sample sheet", mdPane, false, false, 1.0, 3780},
                                   {"underlined fonts", mdViewer, true, true, 1.0, 3780},
                                   {"scaled painter", mdViewer, false, false, 2.0, 3780},
                                   {"144 dpi", mdViewer, true, false, 1.0, 5669},
                                   {"144 dpi pane", mdPane, false, false, 1.0, 5669}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<std::string>& lines = c.BeamSheet ? beamSheet : kSampleSheet;
    painter.Dialect = c.Dialect;
    for (auto& f : painter.Fonts) f.Underline = c.Underline;
    image.setDotsPerMeterX(c.DotsPerMetre);
    image.setDotsPerMeterY(c.DotsPerMetre);
    auto paint = [&](bool Keep, std::vector<TDrawnRun>& Runs) {
      painter.KeepWidths = Keep;
      painter.Measure(&image);
      const TMarkupLayout L = painter.Layout(lines, area);
      painter.RunTrace = &Runs;
      image.fill(Qt::white);
      QPainter p(&image);
      p.scale(c.Scale, c.Scale);
      painter.PaintView(p, lines, L, area, 0, image.height());
      painter.RunTrace = nullptr;
      return std::pair{L, image.copy()};
    };
    std::vector<TDrawnRun> freshRuns, firstRuns, againRuns;
    const auto [freshLayout, fresh] = paint(false, freshRuns);
    const auto [firstLayout, first] = paint(true, firstRuns);  // widths kept here
    const long measured = TMarkupPainter::TextsMeasured();
    const auto [againLayout, again] = paint(true, againRuns);  // and taken from the table
    ASSERT_FALSE(freshRuns.empty());
    EXPECT_EQ(TMarkupPainter::TextsMeasured(), measured);
    EXPECT_TRUE(first == fresh);
    EXPECT_TRUE(again == fresh);
    for (const TMarkupLayout* L : {&firstLayout, &againLayout}) {
      EXPECT_EQ(L->Baselines, freshLayout.Baselines);
      EXPECT_EQ(L->Steps, freshLayout.Steps);
      EXPECT_EQ(L->LongestLine, freshLayout.LongestLine);
    }
    for (const std::vector<TDrawnRun>* runs : {&firstRuns, &againRuns}) {
      ASSERT_EQ(runs->size(), freshRuns.size());
      for (std::size_t i = 0; i < runs->size(); ++i) {
        EXPECT_EQ((*runs)[i].Text, freshRuns[i].Text);
        EXPECT_EQ((*runs)[i].X, freshRuns[i].X) << freshRuns[i].Text;
        EXPECT_EQ((*runs)[i].Y, freshRuns[i].Y) << freshRuns[i].Text;
        EXPECT_EQ((*runs)[i].Width, freshRuns[i].Width) << freshRuns[i].Text;
      }
    }
  }
}

// A kept width answers only for its own text, font and device: a text, a font
// or a device changed between two asks (with or without a new Measure) is
// measured for what it now is, and so is every text after the table is dropped.
TEST_F(MarkupPainterTest, AKeptWidthFollowsItsTextFontAndDevice) {
  const std::string a = "Span 6.0 m", b = "Span 16.0 m  W";
  auto expectFresh = [&](const std::string& S, int Font, const char* Step) {
    const platform::TFont& f = painter.Fonts[static_cast<std::size_t>(Font)];
    EXPECT_EQ(painter.TextWidth(S, Font), Width(f, S)) << Step << ": " << S;
  };
  painter.KeepWidths = true;
  expectFresh(a, ofNormal, "first");
  expectFresh(b, ofNormal, "another text");
  expectFresh(a, ofSubhead, "another font of the set");
  expectFresh(a, ofNormal, "back");
  // The font edited in place, no new Measure.
  painter.Fonts[ofNormal].Size = 20;
  expectFresh(a, ofNormal, "larger");
  painter.Fonts[ofNormal].Bold = !painter.Fonts[ofNormal].Bold;
  expectFresh(a, ofNormal, "bold changed");
  painter.Fonts[ofNormal].Name =
      painter.Fonts[ofNormal].Name == "DejaVu Serif" ? "DejaVu Sans" : "DejaVu Serif";
  expectFresh(a, ofNormal, "face changed");
  // Another resolution.
  QImage fine(kWidth, 200, QImage::Format_RGB32);
  fine.setDotsPerMeterX(5669);  // 144 dpi
  fine.setDotsPerMeterY(5669);
  ASSERT_TRUE(painter.Measure(&fine));
  const int fineWidth = QFontMetrics(painter.QtFont(painter.Fonts[ofNormal]), &fine)
                            .horizontalAdvance(QString::fromStdString(a));
  EXPECT_EQ(painter.TextWidth(a, ofNormal), fineWidth);
  ASSERT_TRUE(painter.Measure(&image));
  expectFresh(a, ofNormal, "96 dpi again");
  // More texts than the tables hold: they are dropped on the way.
  for (int i = 0; i < 4100; ++i) painter.TextWidth("x" + std::to_string(i), i % 2 ? ofNormal : ofNote);
  expectFresh(a, ofNormal, "after the drop");
  expectFresh(b, ofNote, "after the drop, another font");
  painter.Fonts[ofNormal].Size = 7;
  expectFresh(b, ofNormal, "after the drop, smaller");
}

// A font's metrics are found again for the font as it now is and on the
// device last measured: a font edited in place or another device is never
// answered with the metrics of the font or device asked for before.
TEST_F(MarkupPainterTest, AFontsMetricsFollowItsFontAndDevice) {
  const std::string a = "Span 6.0 m";
  painter.KeepWidths = false;
  auto expectFresh = [&](const char* Step, const QImage& Device) {
    const platform::TFont& f = painter.Fonts[ofNormal];
    const QFontMetrics fresh(painter.QtFont(f), &Device);
    EXPECT_EQ(painter.TextWidth(a, ofNormal), fresh.horizontalAdvance(QString::fromStdString(a))) << Step;
  };
  expectFresh("first", image);
  for (int i = 0; i < 8; ++i) painter.TextWidth(a, i % OutputFontCount);  // every font of the set asked
  painter.Fonts[ofNormal].Size += 6;
  expectFresh("larger", image);
  painter.Fonts[ofNormal].Italic = !painter.Fonts[ofNormal].Italic;
  expectFresh("italic changed", image);
  QImage fine(kWidth, 200, QImage::Format_RGB32);
  fine.setDotsPerMeterX(5669);  // 144 dpi
  fine.setDotsPerMeterY(5669);
  ASSERT_TRUE(painter.Measure(&fine));
  expectFresh("144 dpi", fine);
  EXPECT_EQ(painter.Metrics().FontHeight,
            QFontMetrics(painter.QtFont(painter.Fonts[ofNormal]), &fine).height());
  ASSERT_TRUE(painter.Measure(&image));
  expectFresh("96 dpi again", image);
}

// ---- the reference sheet

// Ink pixels (darker than mid-grey) of one image that have no ink within one
// pixel in the other, counted both ways. Anti-aliasing and hinting move glyph
// edges by a pixel at most and are not counted; a word added, lost or moved
// by two pixels or more leaves dozens of pixels unmatched.
int UnmatchedInk(const QImage& A, const QImage& B) {
  const QImage a = A.convertToFormat(QImage::Format_Grayscale8);
  const QImage b = B.convertToFormat(QImage::Format_Grayscale8);
  auto ink = [](const QImage& I, int x, int y) {
    return x >= 0 && y >= 0 && x < I.width() && y < I.height() && I.constScanLine(y)[x] < 128;
  };
  auto near = [&](const QImage& I, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (ink(I, x + dx, y + dy)) return true;
    return false;
  };
  int misses = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (ink(a, x, y) && !near(b, x, y)) ++misses;
      if (ink(b, x, y) && !near(a, x, y)) ++misses;
    }
  return misses;
}

constexpr int kInkTolerance = 12;

TEST_F(MarkupPainterTest, SampleSheetMatchesTheReferenceImage) {
  const TMarkupLayout L = Render(kSampleSheet);
  const QImage sheet = image.copy(0, 0, kWidth, L.Bottom + 4);
  const QString ref = QString(LINTORA_TEST_FIXTURES) + "/markup/sample_sheet.png";
  if (std::getenv("LINTORA_UPDATE_REFERENCE")) {
    ASSERT_TRUE(sheet.save(ref));
    GTEST_SKIP() << "reference image written";
  }
  const QImage expected(ref);
  ASSERT_FALSE(expected.isNull()) << "missing " << ref.toStdString();
  ASSERT_EQ(expected.size(), sheet.size());
  EXPECT_LE(UnmatchedInk(sheet, expected), kInkTolerance);
}

TEST_F(MarkupPainterTest, ReferenceComparisonSeesAChangeButNotAPixelShift) {
  const TMarkupLayout L = Render(kSampleSheet);
  const QImage sheet = image.copy(0, 0, kWidth, L.Bottom + 4);

  QImage shifted(sheet.size(), sheet.format());
  shifted.fill(Qt::white);
  {
    QPainter p(&shifted);
    p.drawImage(1, 1, sheet);
  }
  EXPECT_LE(UnmatchedInk(sheet, shifted), kInkTolerance);

  std::vector<std::string> changed = kSampleSheet;
  changed[6] = "M<\\>Ed = 125.4 kNm <r>[EC3 (6.57)]";  // a subscript left open
  Render(changed);
  EXPECT_GT(UnmatchedInk(sheet, image.copy(0, 0, kWidth, L.Bottom + 4)), 5 * kInkTolerance);

  changed = kSampleSheet;
  changed[1] = "!13,-34,1046";  // the first stop one character width further
  Render(changed);
  EXPECT_GT(UnmatchedInk(sheet, image.copy(0, 0, kWidth, L.Bottom + 4)), 5 * kInkTolerance);
}

}  // namespace

namespace {

// A run's ink as Qt's shaping of the whole run gives it.
std::pair<int, int> ShapedInk(const QRect& Box) {
  return Box.isEmpty() ? std::make_pair(0, 0) : std::make_pair(Box.top(), Box.bottom());
}

}  // namespace

// A run of plain letters takes its ink from its letters' own; it must be the
// ink the shaping of the whole run gives, in a face that draws each letter
// alike (DejaVu) and in one that joins "fi" and "fl" (C059, or whatever the
// machine gives for it), for every pair of printable letters and for texts
// with blanks, rules below the baseline and letters past ASCII.
TEST_F(MarkupPainterTest, ARunsInkIsTheInkOfTheWholeRunShaped) {
  std::vector<std::string> texts = {"flange",
                                    "Defl.",
                                    "fi",
                                    "   ",
                                    "_",
                                    "a _",
                                    ", ,",
                                    "- Beam flange, N",
                                    "3001,Beam span DL deflection,1067",
                                    "M = 125.4 kNm",
                                    "\xCE\xBB"
                                    "fl",
                                    "f\xC3\xA9",
                                    "x",
                                    "www.x",
                                    "1/2",
                                    "~`'\""};
  for (char a = ' '; a <= '~'; ++a)
    for (char b = ' '; b <= '~'; b = static_cast<char>(b + 3))
      if (a != '<' && a != '>' && b != '<' && b != '>') texts.push_back(std::string{a, b});
  for (const char* family : {"DejaVu Sans", "C059"})
    for (const int size : {10, 6})
      for (const bool bold : {false, true}) {
        for (auto& f : painter.Fonts) {
          f.Name = family;
          f.Size = size;
          f.Bold = bold;
          f.Italic = false;
        }
        painter.TraceInk = true;
        std::size_t traced = 0;
        // A page's worth of lines at a time: the paint draws what the image holds.
        for (std::size_t from = 0; from < texts.size(); from += 40) {
          std::vector<std::string> lines;
          for (std::size_t k = from; k < std::min(texts.size(), from + 40); ++k)
            lines.push_back("<n>" + texts[k]);
          Render(lines);
          traced += runs.size();
          for (const TDrawnRun& r : runs) {
            platform::TFont f = painter.Fonts[ofNote];
            f.Size = r.PointSize;
            f.Bold = r.Bold;
            f.Italic = r.Italic;
            const auto [top, bottom] = ShapedInk(
                QFontMetrics(painter.QtFont(f), &image).tightBoundingRect(QString::fromStdString(r.Text)));
            EXPECT_EQ(r.Top - r.Y, top)
                << family << " " << size << (bold ? " bold" : "") << " [" << r.Text << "]";
            EXPECT_EQ(r.Bottom - r.Y, bottom)
                << family << " " << size << (bold ? " bold" : "") << " [" << r.Text << "]";
          }
        }
        EXPECT_GT(traced, texts.size() * 9 / 10) << family;
        // And on a PDF page at a printer's resolution, where the faces are
        // set up afresh.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(600);
        ASSERT_TRUE(painter.Measure(&pdf));
        std::vector<std::string> lines;
        for (std::size_t k = 0; k < texts.size(); k += 7) lines.push_back("<n>" + texts[k]);
        const TMarkupLayout L = painter.Layout(lines, area);
        runs.clear();
        painter.RunTrace = &runs;
        {
          QPainter p(&pdf);
          painter.PaintView(p, lines, L, area, 0, L.Bottom + 100);
        }
        EXPECT_GT(runs.size(), lines.size() * 9 / 10) << family;
        for (const TDrawnRun& r : runs) {
          platform::TFont f = painter.Fonts[ofNote];
          f.Size = r.PointSize;
          f.Bold = r.Bold;
          const auto [top, bottom] = ShapedInk(
              QFontMetrics(painter.QtFont(f), &pdf).tightBoundingRect(QString::fromStdString(r.Text)));
          EXPECT_EQ(r.Top - r.Y, top) << family << " " << size << " on PDF [" << r.Text << "]";
          EXPECT_EQ(r.Bottom - r.Y, bottom) << family << " " << size << " on PDF [" << r.Text << "]";
        }
        ASSERT_TRUE(painter.Measure(&image));
      }
}
