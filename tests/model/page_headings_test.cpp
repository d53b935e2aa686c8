// Page heading templates: every element kind through a save and a read, the
// caption's markup characters (an ampersand too) kept as valid XML, the
// sample heading, and the graphic items drawn on the canvas.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <string>

#include "core/config.h"
#include "core/ini_file.h"
#include "core/setup_logic.h"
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
    // The rectangle's corners are rounded (radius 4 units, 8 pixels): its
    // outline spans (130,82) to (2070,354) and starts where the top-right
    // arc begins, 8 pixels short of the corner.
    if (k.Op == "Polygon" && k.Args.size() >= 2 && k.Args[0] == 2062 && k.Args[1] == 82) {
      int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
      for (std::size_t i = 0; i + 1 < k.Args.size(); i += 2) {
        l = std::min(l, k.Args[i]), r = std::max(r, k.Args[i]);
        t = std::min(t, k.Args[i + 1]), b = std::max(b, k.Args[i + 1]);
      }
      rect = std::vector<int>{l, t, r, b} == std::vector<int>{130, 82, 2070, 354};
    }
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

// Old ini headings. The four fonts give line heights h = ceil(size x 1.79):
// 10 pt 18, 8 pt 15 (14.32), 12 pt 22 (21.48), 9 pt 17 (16.11). A row of
// font-1 texts is max(min h, 18) = 18 high: its text line at
// round(top + 19.8), the next row at round(top + 21.6), so rows start at 0,
// 22, 44, 66. The default columns 70, 5, 20, 5 end at 700, 750, 950, 1000.
class OldHeadings : public PageHeadings {
protected:
  TAdvHeading Import(const std::string& Cells) {
    const std::string file = dir + "/old.ini";
    std::ofstream(file) << "[H_Old]\nFont 1=Arial,10,B,0\nFont 2=Arial,8,,0\nFont 3=Arial,12,I,255\n"
                           "Font 4=Arial,9,BI,0\n"
                        << Cells;
    TNxaIniFile ini(file);
    TAdvHeading h;
    h.ImportINI(ini, "H_Old");
    return h;
  }
  // The lines of a heading as x1,y1,x2,y2, sorted.
  static std::vector<std::vector<int>> Lines(const TAdvHeading& h) {
    std::vector<std::vector<int>> out;
    for (const auto& i : h.Items)
      if (i->ItemType() == hiLine) {
        out.push_back({i->Data.x1, i->Data.y1, i->Data.x2, i->Data.y2});
        EXPECT_EQ(i->Data.BorderThk, 2);
      }
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(OldHeadings, OneLeftAlignedCell) {
  const TAdvHeading h = Import("A1=0,Smith Associates\n");
  ASSERT_EQ(h.Items.size(), 1u);
  const THeadData& d = h.Items[0]->Data;
  EXPECT_EQ(h.Items[0]->ItemType(), hiText);
  EXPECT_EQ(d.Caption, "Smith Associates");
  EXPECT_EQ(d.x1, 20);  // column A's left edge 0 + 20
  EXPECT_EQ(d.y1, 20);  // round(0 + 18 x 1.1 = 19.8)
  EXPECT_EQ(d.HAlign, 0);
  EXPECT_EQ(d.VAlign, 24);
  EXPECT_EQ(d.Font.Name, "Arial");
  EXPECT_EQ(d.Font.Size, 10);
  EXPECT_TRUE(d.Font.Bold);
  EXPECT_FALSE(d.Font.Italic);
  // The bottom of row 1 (22) + (18 + 17) div 3 = 22 + 11.
  EXPECT_EQ(h.Height1000, 33);
}

TEST_F(OldHeadings, AlignmentsInTheirColumns) {
  // Codes: 0x21 centred in column C in font 2; 0x40 right in D; 0x80 centred
  // on the page; 0x02 left in B in font 3.
  const TAdvHeading h = Import("C1=33,Centre\nD1=64,Right\nA2=128,Page\nB2=2,Left\nA3=0\n");
  ASSERT_EQ(h.Items.size(), 4u);
  std::map<std::string, std::vector<int>> at;
  for (const auto& i : h.Items)
    at[i->Data.Caption] = {i->Data.x1, i->Data.y1, i->Data.HAlign, i->Data.Font.Size};
  // Row 1 holds font-2 (15) and font-1 (18) texts: 18 high, its line at 20,
  // row 2 from 22. Row 2 holds a font-3 text: 22 high, its line at
  // round(22 + 24.2) = 46.
  EXPECT_EQ(at["Centre"], (std::vector<int>{850, 20, 6, 8}));  // (750 + 950) div 2
  EXPECT_EQ(at["Right"], (std::vector<int>{980, 20, 2, 10}));  // 1000 - 20
  EXPECT_EQ(at["Page"], (std::vector<int>{500, 46, 6, 10}));
  EXPECT_EQ(at["Left"], (std::vector<int>{720, 46, 0, 12}));  // 700 + 20
  // A3 has no comma, so it is no cell. Bottom of row 2: round(22 + 26.4) = 48;
  // height 48 + 11.
  EXPECT_EQ(h.Height1000, 59);
}

TEST_F(OldHeadings, RulesOnAllFourSidesOfAMiddleCell) {
  // B2 with all four rule bits (0xF00 = 3840) between two rows of texts.
  const TAdvHeading h = Import("A1=0,Top\nB2=3840,Middle\nA3=0,End\n");
  EXPECT_EQ(Lines(h), (std::vector<std::vector<int>>{
                          {700, 22, 700, 44},  // left of B, kept
                          {700, 22, 750, 22},  // above
                          {700, 44, 750, 44},  // below, as the rule above B3
                          {750, 22, 750, 44},  // right, as the rule left of C2
                      }));
  EXPECT_EQ(h.Height1000, 66 + 11);
}

TEST_F(OldHeadings, APageCentredRuleSpansTheWidth) {
  // A1 centred on the page (0x80) with a rule below (0x200): 640.
  const TAdvHeading h = Import("A1=640,Title\nA2=0,Subtitle\n");
  EXPECT_EQ(Lines(h), (std::vector<std::vector<int>>{{0, 22, 1000, 22}}));
}

TEST_F(OldHeadings, RunsOfRulesJoinAndTheLastRowClosesBelow) {
  // Rows 1 and 2 of column A ruled at the left (0x400), row 2 of D at the
  // right (0x800), and row 2 ruled below in A and B (0x200).
  const TAdvHeading h = Import("A1=1024,One\nA2=1536,Two\nB2=512,\nD2=2048,\n");
  EXPECT_EQ(Lines(h), (std::vector<std::vector<int>>{
                          {0, 0, 0, 44},         // one line for the run of two rows
                          {0, 44, 750, 44},      // below the last row, A and B joined
                          {1000, 22, 1000, 44},  // right of D in row 2
                      }));
}

// The settings' migration reaches the conversion through the installed
// hooks: the old section becomes a template file that reads back, and the
// default heading reads the file the settings name.
TEST_F(OldHeadings, TheSettingsMigrateThroughTheHooks) {
  Import("A1=32,Smith & Partners\n");  // writes old.ini
  InstallHeadingHooks();
  ASSERT_TRUE(ConfigHooks.MigrateHeading && ConfigHooks.ReadDefaultHeading && SetupHooks.SaveDefaultHeading);
  TNxaIniFile ini(dir + "/old.ini");
  const std::string svg = dir + "/Smith.svg";
  ConfigHooks.MigrateHeading(ini, "H_Old", svg);
  ConfigHooks.ReadDefaultHeading(svg);
  ASSERT_EQ(DefaultHeading().Items.size(), 1u);
  EXPECT_EQ(DefaultHeading().Items[0]->Data.Caption, "Smith & Partners");
  EXPECT_EQ(DefaultHeading().Items[0]->Data.x1, 350);  // centred in column A: (0 + 700) div 2
  EXPECT_EQ(DefaultHeading().FileName, svg);
  SetupHooks.SaveDefaultHeading(dir + "/Copy.svg");
  TAdvHeading copy;
  copy.ReadFromSVGFile(dir + "/Copy.svg");
  ASSERT_EQ(copy.Items.size(), 1u);
  EXPECT_EQ(copy.Items[0]->Data, DefaultHeading().Items[0]->Data);
  RemoveHeadingHooks();
  EXPECT_FALSE(ConfigHooks.MigrateHeading);
  FreeHeadings();
  HeadingDictionary.clear();
  HeadingFolder.clear();
  DefaultHeadingFile.clear();
}

TEST_F(OldHeadings, AMissingSectionLeavesTheHeadingEmpty) {
  TAdvHeading h = Import("A1=0,Kept\n");
  const std::string file = dir + "/old.ini";
  TNxaIniFile ini(file);
  h.ImportINI(ini, "H_Missing");
  EXPECT_TRUE(h.Items.empty());
}

TEST_F(PageHeadings, ReadingAndSavingRegisterTheHeadingAndTheFolderFollows) {
  HeadingDictionary.clear();
  TAdvHeading h;
  platform::TStringList ts;
  DefaultHeadingLines(ts);
  h.ReadFromStringList(ts);
  ASSERT_TRUE(h.SaveToSVGFile(dir + "/Office=Main.svg"));
  ASSERT_TRUE(h.SaveToSVGFile(dir + "/Branch.svg"));
  TAdvHeading again;
  again.ReadFromSVGFile(dir + "/Branch.svg");
  const platform::TStringList names = ListHeadingNames();
  EXPECT_EQ(names.Lines(), (std::vector<std::string>{"Branch", "OfficeMain"}));

  HeadingFolder = dir;
  SetHeadingFolder(dir + "/sub/Any.svg");
  EXPECT_EQ(HeadingFolder, dir + "/sub");
  SetHeadingFolder(dir + "/other/");
  EXPECT_EQ(HeadingFolder, dir + "/other");
  // Within the home folder (the test's dir) a folder is taken without asking.
  ChangeHeadingFolder(dir + "/mine/H.svg");
  EXPECT_EQ(HeadingFolder, dir + "/mine");
  EXPECT_TRUE(ui.boxes.empty());
  // Elsewhere the user is asked, and No keeps the folder.
  ui.AnswerBox(platform::mrNo);
  ui.AnswerBox(platform::mrYes);
  ChangeHeadingFolder("/srv/office/headings/H.svg");
  EXPECT_EQ(HeadingFolder, dir + "/mine");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Change Page Heading Folder?");
  EXPECT_EQ(ui.boxes[0].Text, "Change page heading folder to /srv/office/headings");
  EXPECT_EQ(ui.boxes[0].Footer, "Current: " + dir + "/mine");
  ChangeHeadingFolder("/srv/office/headings/H.svg");
  EXPECT_EQ(HeadingFolder, "/srv/office/headings");
  ChangeHeadingFolder("/SRV/office/headings/x.svg");  // the same folder but for case: nothing asked
  ChangeHeadingFolder("");
  EXPECT_EQ(ui.boxes.size(), 2u);
  HeadingDictionary.clear();
  HeadingFolder.clear();
}

// Picture files of heading images: the size read from each format's header,
// the image's width following the picture's aspect, and the user told about
// a missing or mislabelled file.
TEST_F(PageHeadings, HeadingPicturesOfEachFormat) {
  FreeHeadings();
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    return dir + "/" + name;
  };
  using namespace std::string_literals;
  // PNG: signature, IHDR length and name, width 200 and height 50 big-endian.
  const std::string png = write("logo.png", "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\xc8\0\0\0\x32\x08\x02"s);
  // GIF: width 30 and height 60 little-endian after "GIF89a".
  const std::string gif = write("logo.gif", "GIF89a\x1e\0\x3c\0"s);
  // BMP: width 64 at byte 18 and height -16 (top-down) at byte 22.
  std::string bmp = "BM"s + std::string(16, '\0') + "\x40\0\0\0\xf0\xff\xff\xff"s;
  const std::string bmpPath = write("logo.bmp", bmp);
  // JPEG: SOI, an APP0 segment of 16 bytes, then SOF0 with height 120 and width 90.
  const std::string jpg =
      write("logo.jpg", "\xff\xd8\xff\xe0\0\x10"s + std::string(14, 'J') + "\xff\xc0\0\x11\x08\0\x78\0\x5a"s);
  const struct {
    std::string path;
    int w, h;
  } good[] = {{png, 200, 50}, {gif, 30, 60}, {bmpPath, 64, 16}, {jpg, 90, 120}};
  for (const auto& g : good) {
    const THeadingPicture* pic = HeadingImage(g.path);
    ASSERT_NE(pic, nullptr) << g.path;
    EXPECT_EQ(pic->Width, g.w) << g.path;
    EXPECT_EQ(pic->Height, g.h) << g.path;
  }
  EXPECT_TRUE(ui.boxes.empty());

  // An image 40 high of a 200 x 50 picture is 160 wide, whatever the file says.
  TAdvHeading h;
  platform::TStringList ts;
  ts.Add("<image xlink:href=\"" + png +
         "\" x=\"900\" y=\"20\" width=\"7\" height=\"40\" fill-opacity=\"1.0\" />");
  h.ReadFromStringList(ts);
  ASSERT_EQ(h.Items.size(), 1u);
  EXPECT_EQ(h.Items[0]->Data.x2, 160);
  EXPECT_FLOAT_EQ(h.Items[0]->Data.ImgAspectRatio, 4.0f);
  EXPECT_EQ(h.Items[0]->ImageRect({0, 0, 500, 100}), (platform::TRect{450, 10, 530, 30}));

  const std::string fake = write("fake.png", "GIF89a not a png");
  const struct {
    std::string path, title, text;
  } bad[] = {
      {dir + "/gone.png", "Heading image not found",
       "The image file below could not be found. Select Configuration, Page Heading Designer and delete this "
       "image or update the file location"},
      {fake, "File format error", "This file does not appear to be a valid PNG file"},
      {write("fake.jpg", "JFIF"), "File format error", "This file does not appear to be a valid JPEG"},
      {write("fake.gif", "PNG"), "File format error", "This file does not appear to be a valid GIF file"},
      {write("fake.bmp", "MB"), "File format error", "This file does not appear to be a valid BMP file"},
  };
  for (const auto& b : bad) {
    ui.boxes.clear();
    EXPECT_EQ(HeadingImage(b.path), nullptr) << b.path;
    ASSERT_EQ(ui.boxes.size(), 1u) << b.path;
    EXPECT_EQ(ui.boxes[0].Title, b.title);
    EXPECT_EQ(ui.boxes[0].Text, b.text);
  }
  ui.boxes.clear();
  EXPECT_EQ(HeadingImage(write("logo.tif", "II*")), nullptr);  // not a picture kind: nothing said
  EXPECT_TRUE(ui.boxes.empty());
  FreeHeadings();
}

// A picture is decoded to be drawn only when its header's size decodes to
// 128 MB at most (four bytes a pixel): a small file from elsewhere may say it
// is 100,000 pixels square.
TEST_F(PageHeadings, APictureIsDecodedOnlyWithinItsBound) {
  FreeHeadings();
  using namespace std::string_literals;
  auto be32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  auto le32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  auto png = [&](std::uint32_t w, std::uint32_t h) {
    return "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR"s + be32(w) + be32(h) + "\x08\x02"s;
  };
  auto bmp = [&](std::uint32_t w, std::uint32_t h) {
    return "BM"s + std::string(16, '\0') + le32(w) + le32(h);
  };
  const struct {
    const char* name;
    std::string bytes;
    bool loadable;
  } cases[] = {
      {"logo.png", png(200, 50), true},
      {"edge.png", png(8192, 4096), true},  // 4 x 8192 x 4096 = 128 MB
      {"over.png", png(8192, 4097), false},
      {"square.png", png(100000, 100000), false},
      {"sign.png", png(0x80000000u, 10), false},  // past an int: no size at all
      {"zero.png", png(0, 50), false},
      {"logo.bmp", bmp(64, 16), true},
      {"huge.bmp", bmp(30000, 30000), false},
      {"huge.gif", "GIF89a\xff\xff\xff\xff"s, false},  // 65,535 square
      {"huge.jpg", "\xff\xd8\xff\xc0\0\x11\x08\xff\xff\xff\xff"s, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/" + c.name;
    std::ofstream(path, std::ios::binary) << c.bytes;
    EXPECT_EQ(HeadingPictureLoadable(path), c.loadable);
  }
  FreeHeadings();
}

// A template with 2,000 pictures that are not here: one box for its read,
// saying how many and naming the first few, rather than 2,000 boxes.
TEST_F(PageHeadings, PicturesMissingFromATemplateAreToldOnce) {
  platform::TStringList ts;
  for (int i = 1; i <= 2000; ++i)
    ts.Add("<image xlink:href=\"/nowhere/logo" + std::to_string(i) +
           ".png\" x=\"10\" y=\"20\" width=\"70\" height=\"40\" fill-opacity=\"1.0\" />");
  TAdvHeading h;
  h.ReadFromStringList(ts);
  EXPECT_EQ(h.Items.size(), 2000u);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Heading image not found");
  EXPECT_EQ(ui.boxes[0].Footer, "/nowhere/logo1.png");
  EXPECT_EQ(ui.boxes[0].ButtonSet, platform::Buttons(platform::mbClose));
  EXPECT_NE(
      ui.boxes[0].Text.find("The same was found 2000 times in this file: /nowhere/logo1.png, "
                            "/nowhere/logo2.png, /nowhere/logo3.png, /nowhere/logo4.png, /nowhere/logo5.png, "
                            "/nowhere/logo6.png and 1994 more."),
      std::string::npos)
      << ui.boxes[0].Text;
  FreeHeadings();
}

// An attribute is found by its whole name outside quoted values and before
// the tag's end: not inside another name, another value or the caption.
TEST_F(PageHeadings, AttributesAreFoundByWholeNameOutsideValues) {
  const struct {
    const char *key, *line, *value;
  } cases[] = {
      {"width", "stroke-width=\"3\" width=\"7\"", "7"},
      {"font-size", "font-family=\"A font-size=\" font-size=\"9pt\"", "9pt"},
      {" style", "font-style=\"normal\" style=\"text-align:left;\"", "text-align:left;"},
      {"x", "y=\"1\">x=\"5\"</text>", ""},
      {"height", "<svg width=\"1000\" height=\"183\">", "183"},
  };
  for (const auto& c : cases) EXPECT_EQ(SVGAttr(c.key, c.line), c.value) << c.line;
}

// Values a hand-edited or damaged template may hold: each too big for its
// field (or for the band) is limited, the user is told once for the whole
// file, and drawing goes on. The limits: coordinates within +-10000 heading
// units, sizes 0 to 10000, corner radii to 5000, pens to 1000, the band's
// height to 1000, font sizes 4 to 120 pt.
TEST_F(PageHeadings, ValuesOutOfRangeAreLimitedAndToldOnce) {
  platform::TStringList ts;
  ts.Add("<svg width=\"1000\" height=\"5000\" viewBox=\"0 0 1000 5000\" name=\"Big\">");
  ts.Add(
      "<rect x=\"99999999999\" y=\"5\" width=\"-20\" height=\"3000000\" rx=\"9999999\" ry=\"0\" "
      "fill=\"RGB(99999999999,0,0)\" stroke=\"RGB(1,2,3)\" stroke-width=\"5000\" />");
  ts.Add(
      "<text x=\"-99999999999\" y=\"10\" font-family=\"Arial\" font-size=\"99999999999999pt\" "
      "font-weight=\"500\" font-style=\"normal\" fill=\"RGB(0,0,0)\" "
      "style=\"text-align:left;vertical-align:baseline;\">Firm</text>");
  ts.Add(
      "<circle cx=\"10\" cy=\"10\" r=\"2147483648\" fill=\"RGB(1,1,1)\" stroke=\"RGB(2,2,2)\" "
      "stroke-width=\"1\" />");
  ts.Add(
      "<polygon points=\"0,0,99999999999,5,10,10\" fill=\"RGB(1,1,1)\" stroke=\"RGB(2,2,2)\" "
      "stroke-width=\"1\" />");
  TAdvHeading h;
  ASSERT_NO_THROW(h.ReadFromStringList(ts));
  ASSERT_EQ(h.Items.size(), 4u);
  EXPECT_EQ(h.Height1000, 1000);
  const THeadData& rect = h.Items[0]->Data;
  EXPECT_EQ((std::vector<int>{rect.x1, rect.y1, rect.x2, rect.y2, rect.BorderRad, rect.BorderThk}),
            (std::vector<int>{10000, 5, 0, 10000, 5000, 1000}));
  EXPECT_EQ(rect.Color, platform::clBlack);
  EXPECT_EQ(h.Items[1]->Data.x1, -10000);
  EXPECT_EQ(h.Items[1]->Data.Font.Size, 120);
  EXPECT_EQ(h.Items[1]->Data.Caption, "Firm");
  EXPECT_EQ(h.Items[2]->Data.x2, 10000);
  EXPECT_EQ(h.Items[3]->Data.Caption, "0,0,99999999999,5,10,10");  // the text is kept as written
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Heading error");
  EXPECT_EQ(ui.boxes[0].Text,
            "Values out of range were limited: height=\"5000\", x=\"99999999999\", width=\"-20\" and 8 more");
  EXPECT_EQ(ui.boxes[0].Footer, "Heading: DEFAULT");

  // Drawn at the limits: one pixel a unit, so the polygon's far point is at
  // 10000 and the rest where they were written.
  platform::RecordingCanvas c;
  THeadingValues v;
  ASSERT_NO_THROW(h.Print(c, platform::TRect{0, 0, 1000, 1000}, 1400, v));
  bool polygon = false;
  for (const auto& k : c.Drawn())
    if (k.Op == "Polygon" && k.Args == std::vector<int>{0, 0, 10000, 5, 10, 10}) polygon = true;
  EXPECT_TRUE(polygon);
  EXPECT_EQ(ui.boxes.size(), 1u);  // drawing tells nothing more
}

// A template or picture path that names a device is not read whole.
TEST_F(PageHeadings, ADeviceIsNeitherATemplateNorAPicture) {
  FreeHeadings();
  TAdvHeading h;
  h.ReadFromSVGFile("/dev/zero");
  EXPECT_TRUE(h.Items.empty());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Heading error");
  ui.boxes.clear();
  std::filesystem::create_symlink("/dev/zero", dir + "/logo.png");
  EXPECT_EQ(HeadingImage(dir + "/logo.png"), nullptr);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "This file does not appear to be a valid PNG file");
  FreeHeadings();
  HeadingDictionary.clear();
}

// Rounded corners: a rectangle 400 x 200 at (100,100) with a radius of 50 on
// a band 1000 pixels wide. The top-right arc starts at (500 - 50, 100); half
// way round it lies at (450 + 50 cos 45, 150 - 50 sin 45) = (485.4, 114.6),
// drawn at (485, 115); the square corner (500, 100) is not on the outline.
TEST_F(PageHeadings, RoundedCornersAreDrawn) {
  TAdvHeading h;
  THeadData rect{};
  rect.x1 = 100, rect.y1 = 100, rect.x2 = 400, rect.y2 = 200, rect.BorderRad = 50, rect.BorderThk = 1;
  Add(h, hiRect, rect);
  THeadData border{};
  border.x1 = 10, border.y1 = 10, border.x2 = 990, border.y2 = 990, border.BorderRad = 20,
  border.BorderThk = 2;
  Add(h, hiBorder, border);
  platform::RecordingCanvas c;
  h.Print(c, platform::TRect{0, 0, 1000, 200}, 1400, THeadingValues{});
  const auto drawn = c.Drawn();
  ASSERT_EQ(drawn.size(), 2u);
  auto points = [](const std::vector<int>& a) {
    std::vector<std::pair<int, int>> p;
    for (std::size_t i = 0; i + 1 < a.size(); i += 2) p.push_back({a[i], a[i + 1]});
    return p;
  };
  ASSERT_EQ(drawn[0].Op, "Polygon");
  const auto r = points(drawn[0].Args);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r.front(), (std::pair<int, int>{450, 100}));
  EXPECT_NE(std::find(r.begin(), r.end(), std::pair<int, int>{485, 115}), r.end());
  EXPECT_EQ(std::find(r.begin(), r.end(), std::pair<int, int>{500, 100}), r.end());
  for (const auto& [x, y] : r) {
    EXPECT_TRUE(x >= 100 && x <= 500 && y >= 100 && y <= 300) << x << "," << y;
  }
  // The page border (10, 10) to (990, 1390) with corners of radius 20, unfilled.
  ASSERT_EQ(drawn[1].Op, "Polygon");
  EXPECT_EQ(drawn[1].Brush.Style, platform::bsClear);
  const auto b = points(drawn[1].Args);
  EXPECT_EQ(b.front(), (std::pair<int, int>{970, 10}));
  EXPECT_EQ(std::find(b.begin(), b.end(), std::pair<int, int>{990, 10}), b.end());
}

// Old ini headings with numbers too big for their fields: converted with
// the values limited (font sizes 4 to 120 pt, column widths 0 to 1000, cell
// codes to 16 bits), told once, and not as a failed conversion.
TEST_F(OldHeadings, NumbersTooBigAreLimitedNotFatal) {
  const TAdvHeading h = Import("A=99999999999\nB=0\nC=0\nD=0\nA1=99999999999,Firm\n");  // Font 1 stays 10 pt
  // Code 0xFFFF: font 4 (9 pt), alignment 15 (centred on the page), rules
  // on all four sides after the text.
  ASSERT_EQ(h.Items.size(), 5u);
  EXPECT_EQ(h.Items[0]->Data.Caption, "Firm");
  EXPECT_EQ(h.Items[0]->Data.x1, 500);
  EXPECT_EQ(h.Items[0]->Data.Font.Size, 9);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Heading error");
  EXPECT_EQ(ui.boxes[0].Footer, "Heading: H_Old");

  ui.boxes.clear();
  const std::string file = dir + "/big.ini";
  std::ofstream(file) << "[H_Big]\nFont 1=Arial,2147483647,B,99999999999\nA=0\nB=0\nC=0\nD=0\nB1=64,Right\n";
  TNxaIniFile ini(file);
  TAdvHeading big;
  ASSERT_NO_THROW(big.ImportINI(ini, "H_Big"));
  ASSERT_EQ(big.Items.size(), 1u);
  EXPECT_EQ(big.Items[0]->Data.Font.Size, 120);
  // No widths at all: the default columns, so B's right edge is 750.
  EXPECT_EQ(big.Items[0]->Data.x1, 730);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Heading error");
}

// Saving the heading in use: its file becomes the printing's heading file
// and the heading folder follows it.
class HeadingSaves : public PageHeadings {
protected:
  void SetUp() override {
    PageHeadings::SetUp();
    FreeHeadings();
    HeadingDictionary.clear();
    folder = dir + "/headings";
    std::filesystem::create_directories(folder);
    HeadingFolder = folder;
    DefaultHeadingFile.clear();
  }
  void TearDown() override {
    SetHeadingPathProbe(nullptr);
    FreeHeadings();
    HeadingDictionary.clear();
    HeadingFolder.clear();
    DefaultHeadingFile.clear();
    std::error_code ec;
    if (!elsewhere.empty()) std::filesystem::remove_all(elsewhere, ec);
    PageHeadings::TearDown();
  }
  std::string folder, elsewhere;
};

TEST_F(HeadingSaves, OnAFixedDiskTheFolderFollows) {
  SetHeadingPathProbe([](const std::string&) { return true; });
  // In the heading folder: nothing asked.
  ASSERT_TRUE(DefaultHeading().SaveToSVGFile(folder + "/Firm.svg"));
  EXPECT_EQ(DefaultHeadingFile, folder + "/Firm.svg");
  // Elsewhere in the home folder: taken without asking.
  std::filesystem::create_directories(dir + "/office");
  ASSERT_TRUE(DefaultHeading().SaveToSVGFile(dir + "/office/Firm.svg"));
  EXPECT_EQ(HeadingFolder, dir + "/office");
  EXPECT_EQ(DefaultHeadingFile, dir + "/office/Firm.svg");
  EXPECT_TRUE(ui.boxes.empty());
  // Outside it: asked, and Yes moves the folder.
  elsewhere = MakeTempDir();
  ui.AnswerBox(platform::mrYes);
  ASSERT_TRUE(DefaultHeading().SaveToSVGFile(elsewhere + "/Shared.svg"));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Change Page Heading Folder?");
  EXPECT_EQ(HeadingFolder, elsewhere);
  EXPECT_EQ(DefaultHeadingFile, elsewhere + "/Shared.svg");
  EXPECT_EQ(DefaultHeading().FileName, elsewhere + "/Shared.svg");

  // A heading that is not the one in use moves nothing.
  TAdvHeading aside;
  ASSERT_TRUE(aside.SaveToSVGFile(dir + "/Aside.svg"));
  EXPECT_EQ(HeadingFolder, elsewhere);
  EXPECT_EQ(DefaultHeadingFile, elsewhere + "/Shared.svg");
}

TEST_F(HeadingSaves, OnARemovableDriveACopyIsOffered) {
  SetHeadingPathProbe([](const std::string&) { return false; });
  const std::string usb = dir + "/usb";
  std::filesystem::create_directories(usb);
  const std::string question =
      "Do you want to save a copy in your default page heading folder (" + folder + ")?";

  ui.AnswerBox(platform::mrNo);
  ASSERT_TRUE(DefaultHeading().SaveToSVGFile(usb + "/Firm.svg"));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Heading saved to removable drive");
  EXPECT_EQ(ui.boxes[0].Text, question);
  EXPECT_EQ(ui.boxes[0].Footer, "File: " + usb + "/Firm.svg");
  EXPECT_FALSE(std::filesystem::exists(folder + "/Firm.svg"));
  EXPECT_EQ(HeadingFolder, folder);

  // Yes copies it into the heading folder, which the printing then uses; an
  // older copy is kept as its backup.
  // The file system's clock is coarse: the copy is dated an hour earlier.
  auto older = [&] {
    std::filesystem::last_write_time(
        folder + "/Firm.svg", std::filesystem::last_write_time(usb + "/Firm.svg") - std::chrono::hours(1));
  };
  WriteFile(folder + "/Firm.svg", "older");
  older();
  ui.boxes.clear();
  ui.AnswerBox(platform::mrYes);
  ASSERT_TRUE(DefaultHeading().SaveToSVGFile(usb + "/Firm.svg"));
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ReadFile(folder + "/Firm.svg"), ReadFile(usb + "/Firm.svg"));
  EXPECT_EQ(ReadFile(folder + "/Firm.~vg"), "older");
  EXPECT_EQ(DefaultHeadingFile, folder + "/Firm.svg");
  EXPECT_EQ(HeadingFolder, folder);

  // A copy that cannot be moved out of the way (read-only, and the user
  // keeps it) cancels the copy.
  std::filesystem::permissions(folder + "/Firm.svg", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::group_read |
                                                         std::filesystem::perms::others_read);
  older();
  ui.boxes.clear();
  ui.AnswerBox(platform::mrYes);
  ui.AnswerBox(platform::mrNo);
  ASSERT_TRUE(DefaultHeading().SaveToSVGFile(usb + "/Firm.svg"));
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().Title, "Save cancelled");
  EXPECT_EQ(ui.boxes.back().Text, "Could not create back");
  EXPECT_EQ(ui.boxes.back().Footer, "File: " + usb + "/Firm.svg");
}

TEST_F(HeadingSaves, AFileThatCannotBeWrittenSaysSo) {
  EXPECT_FALSE(DefaultHeading().SaveToSVGFile(dir + "/no such folder/Firm.svg"));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Save failed");
  EXPECT_EQ(ui.boxes[0].Text, "Could not save file");
  EXPECT_EQ(ui.boxes[0].Footer, "File: " + dir + "/no such folder/Firm.svg");
  EXPECT_TRUE(DefaultHeadingFile.empty());
}

}  // namespace
}  // namespace modeltest
