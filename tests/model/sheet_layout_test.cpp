#include "model/sheet_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/item_base.h"
#include "model/markup.h"
#include "model/page_headings.h"
#include "model_test_support.h"

namespace {

// A model device: every character is as wide as its font's size in points,
// lines step 20 pixels, blank lines 6, the first baseline 16 below the top,
// text reaches 4 below its baseline; the character-width unit is 8 pixels.
// An 800 x 600 sheet with 50-pixel margins gives a text area 700 wide; the
// heading rows stand at 66 and 86, the rule at 86 + 4 + 3 = 93 and the text
// area starts at 99, 600 - 50 - 99 = 451 high. A line fits while
// 16 + y + 4 <= 451, so 22 single lines (y = 0 ... 420) go on a page.
class SheetLayoutTest : public ::testing::Test {
protected:
  SheetLayoutTest() {
    m.LineStep = 20;
    m.BlankStep = 6;
    m.TopBaseline = 16;
    m.Descent = 4;
    m.CharWidPix = 8;
    page.Dpi = 96;
    page.PageWidth = 800;
    page.PageHeight = 600;
    page.MarginLeft = page.MarginTop = page.MarginRight = page.MarginBottom = 50;
    for (int i = 0; i < OutputFontCount; ++i) {
      fonts[i].Name = "Model";
      fonts[i].Size = 8 + i;
    }
    fonts[ofNormal].Size = 9;
    fonts[ofNote].Size = 8;
  }

  TSheetLayout Layout(const std::vector<std::string>& lines) {
    return LayoutSheet(lines, fonts, m, page, [](const platform::TFont& f, const std::string& s) {
      int chars = 0;
      for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++chars;
      return chars * f.Size;
    });
  }

  static std::vector<std::string> Numbered(int n, const std::string& prefix = "Line ") {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(prefix + std::to_string(i));
    return out;
  }

  // The source lines of a page's rows that draw something, in order.
  static std::vector<int> DrawnSources(const TSheetPage& p) {
    std::vector<int> out;
    for (const auto& r : p.Rows)
      if (r.Depth > 0) out.push_back(r.Source);
    return out;
  }

  static std::vector<int> Range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
  }

  TSheetMetrics m;
  TSheetPageFormat page;
  TOutputFontSet fonts;
};

}  // namespace

TEST_F(SheetLayoutTest, A4AtThreeHundredDotsPerInch) {
  // 210 x 297 mm at 300 dpi is the published 2480 x 3508 pixels.
  const TSheetPageFormat a4 = TSheetPageFormat::A4(300);
  EXPECT_EQ(a4.PageWidth, 2480);
  EXPECT_EQ(a4.PageHeight, 3508);
  EXPECT_EQ(a4.MarginLeft, 236);  // 20 mm = 236.2 px
  EXPECT_EQ(a4.MarginTop, 142);   // 12 mm = 141.7 px
  EXPECT_EQ(a4.MarginRight, 142);
  EXPECT_EQ(a4.MarginBottom, 142);
  EXPECT_EQ(TSheetPageFormat::A4(1200).PageWidth, 9921);  // 9921.26
}

TEST_F(SheetLayoutTest, HeadingGeometry) {
  const TSheetGeometry g = SheetGeometry(page, m);
  EXPECT_EQ(g.HeadLeft, 50);
  EXPECT_EQ(g.HeadRight, 750);
  EXPECT_EQ(g.HeadRow1, 66);
  EXPECT_EQ(g.HeadRow2, 86);
  EXPECT_EQ(g.RuleY, 93);
  EXPECT_EQ(g.BodyLeft, 50);
  EXPECT_EQ(g.BodyTop, 99);
  EXPECT_EQ(g.BodyWidth, 700);
  EXPECT_EQ(g.BodyHeight, 451);
}

// A template 200 units high with a 10-unit border at 10 units from every
// edge, on the model sheet with a wider left margin (80). The band lies
// between the margins, as the text does: 80 to 750, 670 wide, so a unit is
// 0.67 px (truncated) and the band is 134 high (50 to 184). The border stands
// at 80 + 6 = 86 left, 50 + 6 = 56 top, 80 + 663 = 743 right and 550 - 6 = 544
// at the bottom, its pen ceil(6.7) = 7 wide; the text keeps 7 + 20 / 2 = 17
// inside it: left max(80, 103) = 103, right min(750, 726) = 726, bottom
// min(550, 527) = 527. The item row stands at 184 + 16 = 200, the rule at
// 200 + 4 + 3 = 207, the text from 213.
TEST_F(SheetLayoutTest, TemplateHeadingGeometry) {
  page.MarginLeft = 80;
  TAdvHeading h;
  h.Height1000 = 200;
  h.Items.push_back(std::make_unique<THeadItem>(hiBorder));
  THeadData& b = h.Items.back()->Data;
  b.x1 = 10, b.y1 = 10, b.x2 = 990, b.y2 = 990, b.BorderThk = 10;
  TSheetGeometry g = SheetGeometry(page, m, &h);
  EXPECT_TRUE(g.Template);
  EXPECT_EQ(g.Band, (platform::TRect{80, 50, 750, 184}));
  EXPECT_EQ(g.PageBottom, 550);
  EXPECT_EQ(g.HeadLeft, 103);
  EXPECT_EQ(g.HeadRight, 726);
  EXPECT_EQ(g.HeadRow1, 200);
  EXPECT_EQ(g.RuleY, 207);
  EXPECT_EQ(g.BodyLeft, 103);
  EXPECT_EQ(g.BodyTop, 213);
  EXPECT_EQ(g.BodyWidth, 623);
  EXPECT_EQ(g.BodyHeight, 527 - 213);

  // Without a border the text keeps its margins: 80 to 750, down to 550.
  h.ZapItems();
  g = SheetGeometry(page, m, &h);
  EXPECT_EQ(g.BodyWidth, 670);
  EXPECT_EQ(g.BodyHeight, 550 - 213);
  // Rows are laid out in the smaller area: 16 + y + 4 <= 337 gives 16 lines.
  const TSheetLayout l = LayoutSheet(
      Numbered(40), fonts, m, page,
      [](const platform::TFont& f, const std::string& s) { return static_cast<int>(s.size()) * f.Size; }, &h);
  ASSERT_GE(l.Pages.size(), 2u);
  EXPECT_EQ(l.Pages[0].Rows.size(), 16u);
}

TEST_F(SheetLayoutTest, HeadingTexts) {
  EXPECT_EQ(SheetItemText({"Hall", 3, "Steel beam B1"}), "Item 3: Steel beam B1");
  EXPECT_EQ(SheetItemText({"Hall", 12, ""}), "Item 12");
  EXPECT_EQ(SheetItemText({"Hall", 0, "Project summary"}), "Project summary");
  EXPECT_EQ(SheetPageText(2, 5), "Page 2 of 5");
}

TEST_F(SheetLayoutTest, LinesFlowOntoPagesInOrder) {
  const TSheetLayout l = Layout(Numbered(50));
  ASSERT_EQ(l.Pages.size(), 3u);
  EXPECT_EQ(DrawnSources(l.Pages[0]), Range(0, 21));
  EXPECT_EQ(DrawnSources(l.Pages[1]), Range(22, 43));
  EXPECT_EQ(DrawnSources(l.Pages[2]), Range(44, 49));
  for (const auto& p : l.Pages) {
    for (std::size_t k = 0; k < p.Rows.size(); ++k) {
      EXPECT_EQ(p.Rows[k].Baseline, 16 + 20 * static_cast<int>(k));
      EXPECT_LE(p.Rows[k].Baseline + p.Rows[k].Depth, l.Geometry.BodyHeight);
    }
  }
  EXPECT_EQ(l.Pages[0].Rows[3].Text, "Line 3");
  EXPECT_EQ(l.LongestLine, 7);  // "Line 49"
}

TEST_F(SheetLayoutTest, EmptySheetIsOneEmptyPage) {
  const TSheetLayout l = Layout({});
  ASSERT_EQ(l.Pages.size(), 1u);
  EXPECT_TRUE(l.Pages[0].Rows.empty());
}

TEST_F(SheetLayoutTest, StepsFollowTheSpacingTable) {
  struct Case {
    std::string line;
    int step;
    bool drawn;
  };
  const Case cases[] = {
      {"", 6, false},             // blank step
      {"<\xC2\xBD>", 10, false},  // half a line step
      {"\x1F\x05", 6, false},     // keep-together hint alone
      {"!-19,31", 0, false},      // tab stops
      {"#", 0, false},            // tab reset
      {"\x15"
       "abc",
       0, false},  // directive
      {"\x18"
       "12",
       0, false},  // opening diagram
      {"\x0E"
       "7",
       0, false},  // OLE within margins
      {"abc\x16"
       "def",
       20, false},                     // a directive character inside: not drawn, room kept
      {"<e>Bending", 20, true},        // a line
      {"\x1F\x03<h>Shear", 20, true},  // hint before a heading
      {"<n><@>Short note", 20, true},  // a paragraph of one row
      {"<n><@>", 6, false},            // a paragraph with no text
  };
  for (const Case& c : cases) {
    const TSheetLayout l = Layout({c.line, "After"});
    ASSERT_EQ(l.Pages.size(), 1u);
    const auto& rows = l.Pages[0].Rows;
    ASSERT_EQ(rows.size(), 2u) << testing::PrintToString(c.line);
    EXPECT_EQ(rows[0].Step, c.step) << testing::PrintToString(c.line);
    EXPECT_EQ(rows[0].Depth > 0, c.drawn) << testing::PrintToString(c.line);
    EXPECT_EQ(rows[1].Baseline, 16 + c.step) << testing::PrintToString(c.line);
  }
}

TEST_F(SheetLayoutTest, DefinitionsAndDirectivesAreKeptInPlace) {
  const TSheetLayout l = Layout({"!-19,31", "a<!>b", "#",
                                 "\x18"
                                 "12",
                                 "\x0F"
                                 "7",
                                 "\x17"
                                 "x",
                                 "c"});
  ASSERT_EQ(l.Pages.size(), 1u);
  const auto& p = l.Pages[0];
  ASSERT_EQ(p.Rows.size(), 7u);
  EXPECT_TRUE(p.Rows[0].Definition);
  EXPECT_EQ(p.Rows[0].Text, "!-19,31");  // the painter applies it
  EXPECT_TRUE(p.Rows[2].Definition);
  for (int k : {3, 4, 5}) EXPECT_EQ(p.Rows[static_cast<std::size_t>(k)].Text, "") << k;
  ASSERT_EQ(p.Directives.size(), 3u);
  EXPECT_EQ(p.Directives[0].Class, mlHoleDiagram);
  EXPECT_EQ(p.Directives[0].ItemNo, 12);
  EXPECT_EQ(p.Directives[0].Source, 3);
  EXPECT_EQ(p.Directives[0].Baseline, 36);
  EXPECT_EQ(p.Directives[1].Class, mlOLEWholeSheet);
  EXPECT_EQ(p.Directives[1].ItemNo, 7);
  EXPECT_EQ(p.Directives[2].Class, mlDirective);
  EXPECT_EQ(p.Directives[2].Code, '\x17');
  EXPECT_EQ(p.Rows[6].Baseline, 36);
  EXPECT_EQ(l.LongestLine, 31);
}

// Pictures take their room across the text width (700 px), with a pad of
// half a blank step (3 px) above and below. Sizes: item 7's openings picture
// 350 x 100 px is drawn 700 x 200; item 9's picture 5 is 200 x 1000 px.
class SheetPictureTest : public SheetLayoutTest {
protected:
  TSheetLayout Layout(const std::vector<std::string>& lines) {
    return LayoutSheet(
        lines, fonts, m, page,
        [](const platform::TFont& f, const std::string& s) { return static_cast<int>(s.size()) * f.Size; },
        nullptr,
        [](int Item, int Picture) {
          if (Item == 7 && Picture == 4) return platform::TSize{350, 100};
          if (Item == 9 && Picture == 5) return platform::TSize{200, 1000};
          return platform::TSize{};
        });
  }
};

// Line 0 at baseline 16 steps 20; the picture's row then starts 20 below the
// top: baseline 36, picture top 20 + 3 = 23, 200 high, step 200 + 2 x 3 = 206;
// the next line's baseline is 36 + 206 = 242, its row starting at 226, clear
// of the picture's foot at 223.
TEST_F(SheetPictureTest, APictureTakesItsRoomAcrossTheTextWidth) {
  const TSheetLayout l = Layout({"Line 0",
                                 "\x18"
                                 "7",
                                 "Line 2"});
  ASSERT_EQ(l.Pages.size(), 1u);
  const auto& p = l.Pages[0];
  ASSERT_EQ(p.Directives.size(), 1u);
  const TSheetDirective& d = p.Directives[0];
  EXPECT_EQ(d.PictureNo, 4);
  EXPECT_EQ(d.ItemNo, 7);
  EXPECT_EQ(d.PictureLeft, 0);
  EXPECT_EQ(d.PictureTop, 23);
  EXPECT_EQ(d.PictureWidth, 700);
  EXPECT_EQ(d.PictureHeight, 200);
  ASSERT_EQ(p.Rows.size(), 3u);
  EXPECT_EQ(p.Rows[1].Step, 206);
  EXPECT_EQ(p.Rows[2].Baseline, 242);
}

// After 20 lines 400 px are used; the picture needs 400 + 3 + 200 = 603 >
// 451, so it opens page 2 at its top: baseline 16, picture top 3.
// A picture with no size takes no room; without sizes none does.
TEST_F(SheetPictureTest, APictureThatDoesNotFitOpensTheNextPage) {
  std::vector<std::string> lines = Numbered(20);
  lines.push_back(
      "\x15"
      "4 7");
  lines.push_back(
      "\x15"
      "4 8");
  lines.push_back("After");
  const TSheetLayout l = Layout(lines);
  ASSERT_EQ(l.Pages.size(), 2u);
  EXPECT_EQ(DrawnSources(l.Pages[0]), Range(0, 19));
  const auto& p = l.Pages[1];
  ASSERT_EQ(p.Directives.size(), 2u);
  EXPECT_EQ(p.Directives[0].PictureTop, 3);
  EXPECT_EQ(p.Directives[0].PictureHeight, 200);
  EXPECT_EQ(p.Directives[1].PictureHeight, 0);
  ASSERT_EQ(p.Rows.size(), 3u);
  EXPECT_EQ(p.Rows[1].Step, 0);
  EXPECT_EQ(p.Rows[2].Baseline, 16 + 206);

  const TSheetLayout none = SheetLayoutTest::Layout(lines);
  ASSERT_EQ(none.Pages.size(), 1u);
  EXPECT_EQ(none.Pages[0].Directives[0].PictureHeight, 0);
}

// 200 x 1000 px across 700 px would be 3500 high; a page holds 451 - 2 x 3 =
// 445, so it is drawn 445 high and round(200 x 445 / 1000) = round(89.0) = 89
// wide, centred: left (700 - 89) / 2 = 305 (integer division).
TEST_F(SheetPictureTest, APictureTallerThanAPageIsScaledToFitOne) {
  const TSheetLayout l =
      Layout({"\x15"
              "5 9"});
  ASSERT_EQ(l.Pages.size(), 1u);
  const TSheetDirective& d = l.Pages[0].Directives.at(0);
  EXPECT_EQ(d.PictureHeight, 445);
  EXPECT_EQ(d.PictureWidth, 89);
  EXPECT_EQ(d.PictureLeft, 305);
  EXPECT_EQ(d.PictureTop, 3);
}

// An A4 text width at 1200 dpi: 9921 - 945 - 567 = 8409 px; at 96 pixels an
// inch that is 8409 x 96 / 1200 = 672.7, so 673. At 96 dpi the width itself.
TEST(SheetPictures, RequestWidthIsTheTextWidthAtNinetySixPixelsAnInch) {
  EXPECT_EQ(SheetPictureRequestWidth(8409, 1200), 673);
  EXPECT_EQ(SheetPictureRequestWidth(700, 96), 700);
  EXPECT_EQ(SheetPictureRequestWidth(2480, 300), 794);  // 793.6
}

TEST_F(SheetLayoutTest, KeepTogetherHintBeforeAHeadingMovesItsBlock) {
  // Lines 20 to 23 belong together: 20 and 21 would fit on the first page, 22 and 23 not.
  std::vector<std::string> lines = Numbered(40);
  lines[20] = "\x1F\x04<h>Heading";
  const TSheetLayout l = Layout(lines);
  ASSERT_EQ(l.Pages.size(), 2u);
  EXPECT_EQ(DrawnSources(l.Pages[0]), Range(0, 19));
  EXPECT_EQ(DrawnSources(l.Pages[1]).front(), 20);
  EXPECT_EQ(l.Pages[1].Rows[0].Baseline, 16);
  EXPECT_EQ(l.Pages[1].Rows[0].Text, "\x1F\x04<h>Heading");  // the painter drops the hint

  // The same block that fits stays where it is.
  lines[20] = "Line 20";
  lines[18] = "\x1F\x04<h>Heading";
  EXPECT_EQ(DrawnSources(Layout(lines).Pages[0]), Range(0, 21));
}

TEST_F(SheetLayoutTest, KeepTogetherHintAloneKeepsTheLinesAfterIt) {
  // The hint on line 20 keeps lines 21 to 23 with it; 23 would be the first not to fit.
  std::vector<std::string> lines = Numbered(40);
  lines[20] = "\x1F\x03";
  const TSheetLayout l = Layout(lines);
  ASSERT_EQ(l.Pages.size(), 2u);
  EXPECT_EQ(DrawnSources(l.Pages[0]), Range(0, 19));
  const auto& top = l.Pages[1].Rows;
  EXPECT_EQ(top[0].Source, 20);
  EXPECT_TRUE(top[0].Dropped);  // its blank room is not kept at the top of the page
  EXPECT_EQ(top[0].Step, 0);
  EXPECT_EQ(top[1].Source, 21);
  EXPECT_EQ(top[1].Baseline, 16);
}

TEST_F(SheetLayoutTest, AGroupTallerThanAPageStartsAPageAndIsBrokenWhereItMust) {
  std::vector<std::string> lines = Numbered(60);
  lines[5] = std::string("\x1F") + static_cast<char>(40) + "Long table";  // lines 5 to 44
  const TSheetLayout l = Layout(lines);
  ASSERT_EQ(l.Pages.size(), 4u);
  EXPECT_EQ(DrawnSources(l.Pages[0]), Range(0, 4));
  EXPECT_EQ(DrawnSources(l.Pages[1]), Range(5, 26));
  EXPECT_EQ(DrawnSources(l.Pages[2]), Range(27, 48));
  EXPECT_EQ(DrawnSources(l.Pages[3]), Range(49, 59));
}

TEST_F(SheetLayoutTest, OverlappingGroupsMoveTogether) {
  std::vector<std::string> lines = Numbered(40);
  lines[17] =
      "\x1F\x03"
      "A";  // 17 to 19
  lines[19] =
      "\x1F\x04"
      "B";  // 19 to 22: the two make one block from 17
  const TSheetLayout l = Layout(lines);
  EXPECT_EQ(DrawnSources(l.Pages[0]), Range(0, 16));
  EXPECT_EQ(DrawnSources(l.Pages[1]).front(), 17);
}

TEST_F(SheetLayoutTest, PageHintStartsANewPage) {
  const TSheetLayout l =
      Layout({"\x0C"
              "x<h>First",
              "a", "b",
              "\x0C"
              "x<h>Second",
              "c",
              "\x0C"
              "x",
              "d"});
  ASSERT_EQ(l.Pages.size(), 3u);  // no empty page before the first
  EXPECT_EQ(DrawnSources(l.Pages[0]), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(l.Pages[0].Rows[0].Text, "<h>First");  // the hint is taken off
  EXPECT_EQ(DrawnSources(l.Pages[1]), (std::vector<int>{3, 4}));
  EXPECT_EQ(l.Pages[1].Rows[0].Text, "<h>Second");
  EXPECT_EQ(DrawnSources(l.Pages[2]), (std::vector<int>{6}));
  EXPECT_TRUE(l.Pages[2].Rows[0].Dropped);  // the hint alone takes no room there
  EXPECT_EQ(l.Pages[2].Rows[1].Baseline, 16);
}

TEST_F(SheetLayoutTest, BlankRoomIsDroppedOnlyAtTheTopOfContinuedPages) {
  std::vector<std::string> lines{"", "<\xC2\xBD>", "Title"};
  for (int i = 0; i < 21; ++i) lines.push_back("x");
  lines.insert(lines.end(), {"", "", "<\xC2\xBD>", "Next"});
  const TSheetLayout l = Layout(lines);
  ASSERT_EQ(l.Pages.size(), 2u);
  EXPECT_EQ(l.Pages[0].Rows[2].Baseline, 16 + 6 + 10);  // the first page keeps its opening room
  const auto& second = l.Pages[1].Rows;
  ASSERT_GE(second.size(), 2u);
  int k = 0;
  while (second[static_cast<std::size_t>(k)].Dropped) ++k;
  EXPECT_EQ(second[static_cast<std::size_t>(k)].Text, "x");
  EXPECT_EQ(second[static_cast<std::size_t>(k)].Baseline, 16);
  EXPECT_EQ(second.back().Text, "Next");
  EXPECT_EQ(second.back().Baseline, 16 + 20 + 6 + 6 + 10);  // blank room after text stays
}

TEST_F(SheetLayoutTest, RuleMarkedAtALineEndStaysWithTheLineThatDrawsIt) {
  std::vector<std::string> lines = Numbered(40);
  lines[21] = "Totals<!><!><!><O>";
  lines[22] = "<o><!>kN<!><O><e>";
  const TSheetLayout l = Layout(lines);
  EXPECT_EQ(DrawnSources(l.Pages[0]), Range(0, 20));
  EXPECT_EQ(DrawnSources(l.Pages[1]).front(), 21);
}

TEST_F(SheetLayoutTest, ParagraphsAreCutIntoTheirRows) {
  // Stop 1 at 10 character widths = 80 px; wrap width 700 - 80 = 620; the note
  // font is 8 px a character, so a row takes 11 words of 6 letters (11 x 7 - 1 = 76
  // characters = 608 px; 12 words would be 664 px): rows of 11, 11 and 8 words.
  std::vector<std::string> w;
  for (int i = 1; i <= 30; ++i) w.push_back("ww" + std::string(i < 10 ? "000" : "00") + std::to_string(i));
  auto join = [&](int from, int to) {
    std::string s;
    for (int i = from; i < to; ++i) s += (i > from ? " " : "") + w[static_cast<std::size_t>(i)];
    return s;
  };
  const TSheetLayout l = Layout({"!10", "<n><]><@>" + join(0, 30), "After"});
  const auto& rows = l.Pages[0].Rows;
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[1].Text, "<]><n>" + join(0, 11));
  EXPECT_EQ(rows[2].Text, "<]><n>" + join(11, 22));
  EXPECT_EQ(rows[3].Text, "<]><n>" + join(22, 30));
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(rows[static_cast<std::size_t>(k)].Source, 1);
    EXPECT_EQ(rows[static_cast<std::size_t>(k)].Baseline, 16 + 20 * (k - 1));
  }
  EXPECT_EQ(rows[4].Baseline, 16 + 60);
}

TEST_F(SheetLayoutTest, ParagraphRowsRunOnToTheNextPageWithoutLoneRows) {
  std::string words;
  for (int i = 0; i < 60; ++i) words += "abcdefghi ";  // 10 a word: 7 words (69 chars x 9 = 621 px) a row
  std::vector<std::string> lines = Numbered(18);
  lines.push_back("<@>" + words);  // 9 rows from y = 360: rows at 360 ... 420 fit (4 rows)
  lines.push_back("End");
  const TSheetLayout l = Layout(lines);
  ASSERT_EQ(l.Pages.size(), 2u);
  int first = 0, second = 0;
  for (const auto& r : l.Pages[0].Rows) first += r.Source == 18;
  for (const auto& r : l.Pages[1].Rows) second += r.Source == 18;
  EXPECT_EQ(first, 4);
  EXPECT_EQ(second, 5);

  // With one row of room left, the paragraph does not leave its first row behind.
  lines = Numbered(21);
  lines.push_back("<@>" + words);
  const TSheetLayout l2 = Layout(lines);
  for (const auto& r : l2.Pages[0].Rows) EXPECT_NE(r.Source, 21);
}

TEST_F(SheetLayoutTest, ParagraphRowsThatLookLikeLineClassesAreGuarded) {
  // The second row starts with "#": alone it would be a tab reset.
  std::string text = std::string(76, 'a') + " #3 bolts";
  const TSheetLayout l = Layout({"<@>" + text});
  const auto& rows = l.Pages[0].Rows;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Text, std::string(76, 'a'));
  EXPECT_EQ(rows[1].Text, "<->#3 bolts");
  EXPECT_FALSE(rows[1].Definition);
}

TEST_F(SheetLayoutTest, CentredParagraphRowsAreNotCentred) {
  const TSheetLayout l = Layout({"<c><e><@>" + std::string(80, 'a') + " tail"});
  const auto& rows = l.Pages[0].Rows;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Text, "<e>" + std::string(80, 'a'));
  EXPECT_EQ(rows[1].Text, "<e>tail");
}

TEST_F(SheetLayoutTest, ParagraphWithTagsInItsTextIsLeftWhole) {
  // The painter wraps it; its rows are counted in the emphasis font (10 px).
  const std::string line = "<e><@>" + std::string(69, 'b') + " f<\\>y</> is the yield strength";
  const TSheetLayout l = Layout({line, "After"});
  const auto& rows = l.Pages[0].Rows;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Text, line);
  EXPECT_EQ(rows[0].Step, 40);
  EXPECT_EQ(rows[0].Depth, 24);
  EXPECT_EQ(rows[1].Baseline, 56);
}

TEST_F(SheetLayoutTest, TwoHundredLinesWithGroupsKeepEveryGroupWhole) {
  // A sheet as items write it: headings with hints before blocks of 2 to 8 lines.
  std::vector<std::string> lines;
  std::vector<std::pair<int, int>> groups;
  unsigned seed = 12345;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  while (lines.size() < 200) {
    const int k = 2 + static_cast<int>(next() % 7);
    const int first = static_cast<int>(lines.size());
    if (next() % 2) {
      lines.push_back(std::string("\x1F") + static_cast<char>(k));
      groups.push_back({first, first + k});
    } else {
      lines.push_back(std::string("\x1F") + static_cast<char>(k) + "<h>Check " + std::to_string(first));
      groups.push_back({first, first + k - 1});
    }
    while (static_cast<int>(lines.size()) <= groups.back().second)
      lines.push_back(next() % 5 ? "Value " + std::to_string(lines.size()) : "");
    for (unsigned j = next() % 4; j > 0; --j) lines.push_back("Free " + std::to_string(lines.size()));
  }
  const TSheetLayout l = Layout(lines);
  EXPECT_GT(l.Pages.size(), 5u);

  std::map<int, int> pageOf;
  std::vector<int> order;
  for (std::size_t p = 0; p < l.Pages.size(); ++p)
    for (const auto& r : l.Pages[p].Rows) {
      if (!pageOf.count(r.Source)) order.push_back(r.Source);
      pageOf[r.Source] = static_cast<int>(p);
      EXPECT_LE(r.Baseline + r.Depth, l.Geometry.BodyHeight);
    }
  EXPECT_EQ(order, Range(0, static_cast<int>(lines.size()) - 1));
  for (const auto& [first, last] : groups) {
    const int lastLine = std::min(last, static_cast<int>(lines.size()) - 1);
    for (int s = first + 1; s <= lastLine; ++s) {
      EXPECT_EQ(pageOf[s], pageOf[first]) << "group " << first << " line " << s;
    }
  }
}

// ---------------------------------------------------------------- items

namespace {

class SheetItem : public TBaseItem {
public:
  SheetItem(int id, std::string name) : TBaseItem(whStlBeam, id, 100, woLoads), name_(std::move(name)) {}
  std::string ItemName() override { return name_; }
  std::unique_ptr<platform::TStringList> DefPrintLines() override { return Make({"<h>Default", "a"}); }
  std::unique_ptr<platform::TStringList> GetPrintLines(int PrintWhat) override {
    if (PrintWhat == 64) return nullptr;
    return Make({"Sheet " + std::to_string(PrintWhat)});
  }

private:
  static std::unique_ptr<platform::TStringList> Make(std::initializer_list<std::string> lines) {
    auto ts = std::make_unique<platform::TStringList>();
    for (const auto& s : lines) ts->Add(s);
    return ts;
  }
  std::string name_;
};

// An item with a single sheet, as text and script pages are: it answers only GetPrintLines.
class OneSheetItem : public TBaseItem {
public:
  OneSheetItem() : TBaseItem(whStlBeam, 5, 100, woLoads) {}
  std::unique_ptr<platform::TStringList> GetPrintLines(int /*PrintWhat*/) override {
    auto ts = std::make_unique<platform::TStringList>();
    ts->Add("Only sheet");
    return ts;
  }
};

class SheetItems : public modeltest::ModelTest {};

}  // namespace

TEST_F(SheetItems, LinesAndHeadingOfAnItem) {
  SheetItem beam(3, "3: Steel beam B1");
  EXPECT_EQ(ItemSheetLines(beam, 0), (std::vector<std::string>{"<h>Default", "a"}));
  EXPECT_EQ(ItemSheetLines(beam, 4), std::vector<std::string>{"Sheet 4"});
  EXPECT_TRUE(ItemSheetLines(beam, 64).empty());  // no list: no lines
  OneSheetItem page;
  EXPECT_EQ(ItemSheetLines(page, 0), std::vector<std::string>{"Only sheet"});

  const TSheetHeading h = ItemSheetHeading(beam, "Hall");
  EXPECT_EQ(h.ProjectName, "Hall");
  EXPECT_EQ(h.ItemNo, 3);
  EXPECT_EQ(h.ItemTitle, "Steel beam B1");

  struct Case {
    int id;
    const char* name;
    const char* title;
  };
  const Case cases[] = {{3, "Item 3", ""},
                        {12, "12:Post P1", "Post P1"},
                        {1, "12: Other", "12: Other"},
                        {5, "Roof beam", "Roof beam"}};
  for (const Case& c : cases) {
    SheetItem item(c.id, c.name);
    EXPECT_EQ(ItemSheetHeading(item, "P").ItemTitle, c.title) << c.name;
  }
}

TEST(SheetNames, ProjectNameAndPdfFileName) {
  EXPECT_EQ(ProjectNameFromPath("/home/ab/Projects/Hall.zvb"), "Hall");
  EXPECT_EQ(ProjectNameFromPath("Shop.v2.zvb"), "Shop.v2");
  EXPECT_EQ(ProjectNameFromPath(""), "Untitled");
  EXPECT_EQ(ProjectNameFromPath("/tmp/.zvb"), ".zvb");
  EXPECT_EQ(SheetPdfFileName({"Hall", 3, "Beam"}), "Hall - Item 3.pdf");
  EXPECT_EQ(SheetPdfFileName({"a/b:c*?\"<>|\\", 1, ""}), "a_b_c_______ - Item 1.pdf");
  EXPECT_EQ(SheetPdfFileName({"", 2, ""}), "Untitled - Item 2.pdf");
  EXPECT_EQ(SheetPdfFileName({"Hall", 0, "Project summary"}), "Hall - Project summary.pdf");
  EXPECT_EQ(SheetPdfFileName({"Hall", 0, ""}), "Hall - Sheet.pdf");
  EXPECT_EQ(SheetPdfFileName({"..", 2, ""}), "_.. - Item 2.pdf");
  // One sheet of an item saved on its own never takes the item's file.
  EXPECT_EQ(SheetPdfFileName({"Hall", 3, "Beam"}, "Splice(s)"), "Hall - Item 3 - Splice(s).pdf");
}

namespace {

// A row whose ink reaches the next row's (a low subscript over a barred
// letter) is given the room it needs after it; rows whose ink stays within
// the line step keep it. Line step 20, gap 2: "sub" reaches 9 below, "bar"
// 12 above, so 9 + 2 + 12 = 23 from "sub" to "bar"; "bar" reaches 4 below and
// "plain" 11 above, 4 + 2 + 11 = 17 <= 20, so one line step. A blank line
// between two rows counts towards their room.
TEST_F(SheetLayoutTest, RowsWhoseInkWouldMeetAreGivenRoom) {
  m.InkGap = 2;
  std::vector<std::string> asked;
  const TSheetLineInk ink = [&](const std::string& Row) {
    asked.push_back(Row);
    if (Row == "sub") return TSheetInk{11, 9, true};
    if (Row == "bar") return TSheetInk{12, 4, true};
    if (Row.empty() || Row[0] == '!') return TSheetInk{};
    return TSheetInk{11, 4, true};
  };
  const TSheetLayout l = LayoutSheet(
      {"!5", "plain", "sub", "bar", "plain", "sub", "", "bar"}, fonts, m, page,
      [](const platform::TFont&, const std::string& s) { return static_cast<int>(s.size()) * 8; }, nullptr,
      nullptr, ink);
  ASSERT_EQ(l.Pages.size(), 1u);
  const std::vector<TSheetRow>& r = l.Pages[0].Rows;
  ASSERT_EQ(r.size(), 8u);
  EXPECT_EQ(r[2].Baseline - r[1].Baseline, 20);
  EXPECT_EQ(r[3].Baseline - r[2].Baseline, 23);
  EXPECT_EQ(r[4].Baseline - r[3].Baseline, 20);
  EXPECT_EQ(r[5].Baseline - r[4].Baseline, 20);
  // "sub", a blank step of 6, then "bar": 20 + 6 = 26 >= 23.
  EXPECT_EQ(r[7].Baseline - r[5].Baseline, 26);
  // Every row is asked in order, the definition included, so that the
  // painter can follow its stops.
  EXPECT_EQ(asked.front(), "!5");
  EXPECT_EQ(asked.size(), 8u);
}

}  // namespace
