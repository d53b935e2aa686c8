// Page heading templates: every element kind through a save and a read, the
// caption's markup characters (an ampersand too) kept as valid XML, the
// sample heading, and the graphic items drawn on the canvas.

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>

#include "model/model_test_support.h"
#include "model/page_headings.h"
#include "platform/canvas.h"

namespace modeltest {
namespace {

using PageHeadings = ModelTest;

void Add(TAdvHeading& H, THeadItemType Kind, const THeadData& D) {
  H.Items.push_back(std::make_unique<THeadItem>(Kind));
  H.Items.back()->Data = D;
}

// One item of every kind, with values a reader could not guess.
TAdvHeading EveryKind() {
  TAdvHeading h;
  h.Height1000 = 217;
  THeadData text;
  text.x1 = 515, text.y1 = 48, text.HAlign = 6, text.VAlign = 6;
  text.Font.Name = "Verdana", text.Font.Size = 18, text.Font.Bold = true, text.Font.Italic = true;
  text.Font.Color = platform::RGB(10, 20, 30);
  text.Caption = "Smith & Sons <Ltd> 'A' \"B\"";
  text.Color = platform::RGB(192, 192, 192), text.BorderColor = platform::RGB(128, 128, 128);
  Add(h, hiText, text);
  THeadData line{};
  line.x1 = 25, line.y1 = 150, line.x2 = 970, line.y2 = 151, line.Color = platform::RGB(197, 228, 241);
  line.BorderThk = 2, line.BorderColor = platform::RGB(128, 128, 128);
  Add(h, hiLine, line);
  THeadData rect{};
  rect.x1 = 15, rect.y1 = 16, rect.x2 = 970, rect.y2 = 136, rect.BorderRad = 4;
  rect.Color = platform::RGB(249, 247, 235), rect.BorderColor = platform::RGB(1, 2, 3), rect.BorderThk = 1;
  Add(h, hiRect, rect);
  THeadData circle{};
  circle.x1 = 60, circle.y1 = 70, circle.x2 = 30, circle.Color = platform::RGB(4, 5, 6);
  circle.BorderColor = platform::RGB(7, 8, 9), circle.BorderThk = 3;
  Add(h, hiCircle, circle);
  THeadData ellipse = circle;
  ellipse.x1 = 82, ellipse.y1 = 40, ellipse.x2 = 52, ellipse.y2 = 20;
  Add(h, hiEllipse, ellipse);
  THeadData poly = circle;
  poly.x1 = poly.y1 = poly.x2 = 0;
  poly.Caption = "10,10,50,10,30,40";
  Add(h, hiPolygon, poly);
  THeadData image{};
  image.x1 = 900, image.y1 = 20, image.x2 = 80, image.y2 = 40, image.ImgSrc = "/pics/logo & co.png";
  image.ImgTransparent = true, image.Color = platform::RGB(192, 192, 192);
  image.BorderColor = platform::RGB(128, 128, 128);
  Add(h, hiImage, image);
  THeadData border{};
  border.x1 = 10, border.y1 = 10, border.x2 = 990, border.y2 = 990, border.BorderRad = 5;
  border.BorderColor = platform::RGB(197, 228, 241), border.BorderThk = 10;
  border.Color = platform::RGB(192, 192, 192);
  Add(h, hiBorder, border);
  return h;
}

TEST_F(PageHeadings, EveryKindSurvivesSaveAndRead) {
  TAdvHeading h = EveryKind();
  ASSERT_TRUE(h.SaveToSVGFile(Path("firm.svg")));
  TAdvHeading back;
  back.ReadFromSVGFile(Path("firm.svg"));
  EXPECT_EQ(back.Height1000, 217);
  EXPECT_EQ(back.Name(), "firm");
  ASSERT_EQ(back.Items.size(), h.Items.size());
  for (std::size_t i = 0; i < h.Items.size(); ++i) {
    EXPECT_EQ(back.Items[i]->ItemType(), h.Items[i]->ItemType()) << i;
    THeadData want = h.Items[i]->Data;
    // What the file does not hold keeps the new item's value.
    if (want.Caption.empty() && h.Items[i]->ItemType() != hiPolygon) want.Caption = "";
    if (h.Items[i]->ItemType() != hiText)
      want.Font = back.Items[i]->Data.Font, want.HAlign = 0, want.VAlign = 24;
    if (h.Items[i]->ItemType() == hiText) want.Color = back.Items[i]->Data.Color;
    if (h.Items[i]->ItemType() == hiImage || h.Items[i]->ItemType() == hiBorder)
      want.Color = back.Items[i]->Data.Color;
    if (h.Items[i]->ItemType() == hiImage) want.BorderColor = back.Items[i]->Data.BorderColor;
    if (h.Items[i]->ItemType() == hiLine) want.BorderColor = back.Items[i]->Data.BorderColor;
    EXPECT_TRUE(back.Items[i]->Data == want) << i << ": " << back.Items[i]->SVGLine();
  }
}

TEST_F(PageHeadings, AnAmpersandCaptionIsValidXml) {
  TAdvHeading h = EveryKind();
  ASSERT_TRUE(h.SaveToSVGFile(Path("amp.svg")));
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(Path("amp.svg").c_str()));
  const pugi::xml_node text = doc.child("svg").child("text");
  EXPECT_STREQ(text.child_value(), "Smith & Sons <Ltd> 'A' \"B\"");
  EXPECT_STREQ(doc.child("svg").child("image").attribute("xlink:href").value(), "/pics/logo & co.png");
  EXPECT_STREQ(doc.child("svg").attribute("height").value(), "217");
}

TEST_F(PageHeadings, AnOlderFileWithABareAmpersandStillReads) {
  platform::TStringList ts;
  ts.Add("<svg width=\"1000\" height=\"90\">");
  ts.Add(
      "<text x=\"5\" y=\"6\" font-family=\"Arial\" font-size=\"150pt\" font-weight=\"500\" "
      "fill=\"RGB(0,0,0)\" "
      "style=\"text-align:right;vertical-align:top;\">Smith & Sons &lt;Ltd&gt;</text>");
  ts.Add("<text x=\"5\" y=\"6\" font-size=\"2pt\">x</text>");
  ts.Add("<title>ignored</title>");
  ts.Add("</svg>");
  TAdvHeading h;
  h.ReadFromStringList(ts);
  EXPECT_EQ(h.Height1000, 90);
  ASSERT_EQ(h.Items.size(), 2u);
  EXPECT_EQ(h.Items[0]->Data.Caption, "Smith & Sons <Ltd>");
  EXPECT_EQ(h.Items[0]->Data.Font.Size, 120);
  EXPECT_EQ(h.Items[0]->Data.HAlign, 2);
  EXPECT_EQ(h.Items[0]->Data.VAlign, 0);
  EXPECT_EQ(h.Items[1]->Data.Font.Size, 4);
}

TEST_F(PageHeadings, TheSampleHeadingReadsAndSavesUnchanged) {
  TAdvHeading& h = DefaultHeading();
  EXPECT_EQ(h.Height1000, 183);
  EXPECT_EQ(h.Name(), "DEFAULT");
  ASSERT_EQ(h.Items.size(), 17u);
  EXPECT_EQ(h.Items[0]->ItemType(), hiBorder);
  EXPECT_EQ(h.Items[1]->ItemType(), hiRect);
  EXPECT_EQ(h.Items[2]->Data.Caption, "Substitute your name here");
  EXPECT_EQ(h.Items[16]->Data.Font.Name, "Times New Roman");
  platform::TStringList first = h.SVGLines();
  TAdvHeading again;
  again.ReadFromStringList(first);
  EXPECT_EQ(again.SVGLines().Lines(), first.Lines());
  FreeHeadings();
}

TEST_F(PageHeadings, GraphicItemsAreDrawnScaledIntoTheBand) {
  TAdvHeading h = EveryKind();
  platform::RecordingCanvas c;
  h.Render(c, platform::TRect{100, 50, 2100, 450});  // 2 pixels a unit
  const auto calls = c.Drawn();
  // The line: (25,150) to (970,151) from the band's corner.
  bool line = false, rect = false;
  for (const auto& k : calls) {
    if (k.Op == "MoveTo" && k.Args == std::vector<int>{150, 350}) line = true;
    if (k.Op == "Rectangle" && k.Args == std::vector<int>{130, 82, 2070, 354}) rect = true;
  }
  EXPECT_TRUE(line);
  EXPECT_TRUE(rect);
  for (const auto& k : calls) EXPECT_NE(k.Op, "TextOut");  // texts are the page printing's
}

TEST_F(PageHeadings, PlaceholdersAreFilledIn) {
  THeadingValues v;
  v.Initials = "RB", v.Page = "2 of 5", v.Allocation = "File copy", v.Date = "5 Mar 2026", v.Time = "14:07";
  v.File = "/jobs/Hall.zvb", v.Field = {"12 High St", "Hall & Annex", "Acme", "J-481"};
  const struct {
    const char* caption;
    const char* shown;
  } cases[] = {
      {"Made by: %I", "Made by: RB"},
      {"Page: %N", "Page: 2 of 5"},
      {"%A", "File copy"},
      {"Site address: %1", "Site address: 12 High St"},
      {"Job: %2", "Job: Hall & Annex"},
      {"Client: %3", "Client: Acme"},
      {"Job number: %4", "Job number: J-481"},
      {"Printed %D %T", "Printed 5 Mar 2026 14:07"},
      {"%F", "/jobs/Hall.zvb"},
      {"100%% sure", "100% sure"},  // a doubled sign is one sign
      {"%Q and %5 stay", "%Q and %5 stay"},
      {"ends in %", "ends in %"},
      {"%%1", "%1"},  // not a placeholder once the sign is doubled
  };
  for (const auto& c : cases) EXPECT_EQ(HeadingCaption(c.caption, v), c.shown) << c.caption;
}

// RecordingCanvas measures half an em a character and 1.15 em a line: 12 pt at
// 96 ppi is 16 px, so "Job: Hall" (9 characters) is 72 px wide and 18 px high
// (18.4 rounded).
TEST_F(PageHeadings, PrintDrawsTextsAlignedAndTheBorderRoundThePage) {
  TAdvHeading h;
  h.Height1000 = 200;
  auto text = [&](int HAlign, int VAlign) {
    THeadData d;
    d.x1 = 500, d.y1 = 100, d.HAlign = HAlign, d.VAlign = VAlign, d.Caption = "Job: %2";
    d.Font.Name = "Arial", d.Font.Size = 12;
    Add(h, hiText, d);
  };
  text(6, 24);  // centred on its baseline
  text(2, 0);   // right-aligned, hanging from its top
  text(0, 6);   // left-aligned, centred on its middle
  THeadData border{};
  border.x1 = 10, border.y1 = 10, border.x2 = 990, border.y2 = 990, border.BorderThk = 10;
  border.BorderColor = platform::RGB(197, 228, 241);
  Add(h, hiBorder, border);
  THeadingValues v;
  v.Field[1] = "Hall";
  platform::RecordingCanvas c;
  // One pixel a unit; the printable area ends at 1400.
  h.Print(c, platform::TRect{0, 0, 1000, 200}, 1400, v);
  std::vector<std::vector<int>> at;
  for (const auto& k : c.Drawn())
    if (k.Op == "TextOut") {
      EXPECT_EQ(k.Text, "Job: Hall");
      at.push_back(k.Args);
    }
  // Centre: 500 - 72 / 2; baseline: 100 less four fifths of 18 (14).
  // Right: 500 - 72, top 100. Middle: 100 - 18 / 2.
  EXPECT_EQ(at, (std::vector<std::vector<int>>{{464, 86}, {428, 100}, {500, 91}}));
  // The border: 10 units in from the band's sides and top, 1000 - 990 = 10
  // above the page's end, in a pen of 10 units.
  const auto drawn = c.Drawn();
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back().Op, "Rectangle");
  EXPECT_EQ(drawn.back().Args, (std::vector<int>{10, 10, 990, 1390}));
  EXPECT_EQ(drawn.back().Pen.Width, 10);
  EXPECT_EQ(drawn.back().Pen.Color, platform::RGB(197, 228, 241));
  EXPECT_EQ(drawn.back().Brush.Style, platform::bsClear);
  EXPECT_EQ(h.BandHeight(1000), 200);
  EXPECT_EQ(h.BandHeight(700), 140);
}

}  // namespace
}  // namespace modeltest
