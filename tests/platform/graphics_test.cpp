#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/canvas.h"
#include "platform/system.h"

using namespace platform;

TEST(Graphics, ColoursKeepRedInTheLowByte) {
  EXPECT_EQ(RGB(255, 165, 0), 0x00A5FF);
  EXPECT_EQ(RGB(75, 0, 130), 0x82004B);
  const TColor c = 0x123456;
  EXPECT_EQ(GetRValue(c), 0x56);
  EXPECT_EQ(GetGValue(c), 0x34);
  EXPECT_EQ(GetBValue(c), 0x12);
  // Named colours that the program's texts rely on.
  EXPECT_EQ(clRed, 0x0000FF);
  EXPECT_EQ(clGreen, 0x008000);
  EXPECT_EQ(clBlue, 0xFF0000);
  EXPECT_EQ(clNavy, 0x800000);
  EXPECT_EQ(clYellow, 0x00FFFF);
}

TEST(Graphics, SystemColoursAreNegativeAndResolveFromTheTable) {
  // Stored in font specifications as signed decimals.
  EXPECT_EQ(clWindowText, -16777208);
  EXPECT_EQ(clBtnFace, static_cast<TColor>(0xFF00000F));
  EXPECT_TRUE(IsSystemColor(clHighlight));
  EXPECT_FALSE(IsSystemColor(clNone));

  ResetSysColors();
  EXPECT_EQ(ColorToRGB(clWindow), clWhite);
  EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(240, 240, 240));
  EXPECT_EQ(ColorToRGB(0x123456), 0x123456);  // plain colours pass through
  EXPECT_EQ(ColorToRGB(clNone), clNone);
  EXPECT_EQ(ColorToRGB(SysColorId(200)), 0);  // no such system colour

  SetSysColor(15, RGB(32, 32, 32));  // a dark theme's button face
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(32, 32, 32));
  ResetSysColors();
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(240, 240, 240));
}

namespace {
class DarkStyle : public DefaultLightStyle {
public:
  std::string Name() const override { return "Dark"; }
  TColor Color(TStyleColor) const override { return RGB(40, 40, 40); }
  TColor FontColor(TStyleFont) const override { return clWhite; }
  TColor SystemColor(TColor c) const override { return c == clBtnFace ? RGB(40, 40, 40) : c; }
};
}  // namespace

TEST(Graphics, TheStyleIsLightUntilAnotherIsInstalled) {
  InstallStyle(nullptr);
  EXPECT_EQ(ActiveStyle().Name(), "Windows");
  EXPECT_EQ(StyleColor(scButtonFocused), clBtnFace);
  EXPECT_EQ(StyleFontColor(sfWindowTextNormal), clWindowText);
  EXPECT_EQ(StyleButtonFace(), clBtnFace);

  InstallStyle(std::make_unique<DarkStyle>());
  EXPECT_EQ(ActiveStyle().Name(), "Dark");
  EXPECT_EQ(StyleColor(scButtonFocused), RGB(40, 40, 40));
  EXPECT_EQ(StyleFontColor(sfWindowTextNormal), clWhite);
  EXPECT_EQ(StyleButtonFace(), RGB(40, 40, 40));
  InstallStyle(nullptr);
  EXPECT_EQ(StyleColor(scButtonFocused), clBtnFace);
}

TEST(Canvas, RecordsEachCallWithThePenBrushAndFontInForce) {
  RecordingCanvas c;
  c.Pen.Color = clRed;
  c.Pen.Width = 3;
  c.MoveTo(1, 2);
  c.LineTo(10, 20);
  c.Brush.Color = clYellow;
  c.Rectangle(Bounds(5, 6, 10, 20));
  c.Polygon({{0, 0}, {4, 0}, {2, 3}});
  c.Font.Name = "Arial";
  c.TextOut(7, 8, "Span");
  EXPECT_EQ(c.PenPos(), (TPoint{10, 20}));

  const auto drawn = c.Drawn();
  ASSERT_EQ(drawn.size(), 5u);
  EXPECT_EQ(drawn[0].Op, "MoveTo");
  EXPECT_EQ(drawn[1].Args, (std::vector<int>{10, 20}));
  EXPECT_EQ(drawn[1].Pen, (TPen{clRed, 3, psSolid}));
  EXPECT_EQ(drawn[1].Brush.Color, clWhite);  // brush set after the line
  EXPECT_EQ(drawn[2].Args, (std::vector<int>{5, 6, 15, 26}));
  EXPECT_EQ(drawn[2].Brush.Color, clYellow);
  EXPECT_EQ(drawn[3].Args, (std::vector<int>{0, 0, 4, 0, 2, 3}));
  EXPECT_EQ(drawn[4].Text, "Span");
  EXPECT_EQ(drawn[4].Font.Name, "Arial");
}

TEST(Canvas, MeasuresTextWithAFixedModel) {
  // Height = points x ppi / 72 x 1.15 and width = half an em per character, halves up.
  struct Case {
    int ppi, points, height;
  } cases[] = {
      {96, 12, 18},    // 18.4
      {96, 8, 12},     // 12.27
      {300, 12, 58},   // 57.5, half up
      {600, 12, 115},  // 115.0
  };
  for (const auto& k : cases) {
    RecordingCanvas c(k.ppi);
    c.Font.Size = k.points;
    EXPECT_EQ(c.PixelsPerInch(), k.ppi);
    EXPECT_EQ(c.TextMetricHeight(), k.height) << k.ppi << " " << k.points;
    EXPECT_EQ(c.TextHeight("x"), k.height);
  }
  RecordingCanvas c(72);
  c.Font.Size = 10;                         // an em of 10 pixels
  EXPECT_EQ(c.TextWidth("abcd"), 20);       // 4 x 5
  EXPECT_EQ(c.TextWidth("m\xC2\xB2"), 10);  // "m²": two characters, three bytes
  EXPECT_TRUE(c.Drawn().empty());           // measuring draws nothing
}

TEST(System, MulDivRoundsHalvesAwayFromZero) {
  EXPECT_EQ(MulDiv(18, 15, 10), 27);
  EXPECT_EQ(MulDiv(15, 1, 10), 2);    // 1.5
  EXPECT_EQ(MulDiv(14, 1, 10), 1);    // 1.4
  EXPECT_EQ(MulDiv(-15, 1, 10), -2);  // -1.5
  EXPECT_EQ(MulDiv(15, 1, -10), -2);
  EXPECT_EQ(MulDiv(2000000000, 3, 4), 1500000000);  // no overflow on the way
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
  EXPECT_EQ(MulDiv(2000000000, 2000000000, 1), -1);  // result out of range
}

TEST(System, ProvidersAnswerAndScopedDesktopRestores) {
  // Without providers: one full-HD monitor, no main window, no printer object, no faces.
  ASSERT_EQ(Monitors().size(), 1u);
  EXPECT_EQ(Monitors()[0].Bounds, (TRect{0, 0, 1920, 1080}));
  EXPECT_FALSE(MainWindowRect());
  EXPECT_FALSE(Printers());
  EXPECT_TRUE(InstalledFontFaces().empty());
  {
    ScopedDesktop desk;
    desk.SetMonitors(
        {{{0, 0, 1280, 1024}, {0, 0, 1280, 984}}, {{1280, 0, 2560, 1024}, {1280, 0, 2560, 1024}}});
    desk.SetMainWindow(TRect{10, 10, 810, 610});
    desk.SetPrinters(PrinterList{{"A", "B"}, 1});
    desk.SetFontFaces({"Segoe UI", "Arial"});
    EXPECT_EQ(Monitors().size(), 2u);
    EXPECT_EQ(MainWindowRect()->Width(), 800);
    EXPECT_EQ(Printers()->Selected, 1);
    EXPECT_TRUE(FontFaceInstalled("segoe ui"));  // face names ignore case
    EXPECT_FALSE(FontFaceInstalled("Segoe"));
  }
  EXPECT_EQ(Monitors().size(), 1u);
  EXPECT_FALSE(MainWindowRect());
  EXPECT_FALSE(Printers());
  EXPECT_FALSE(FontFaceInstalled("Arial"));
}

// A face is asked for by name: with a one-face provider the list of every
// face is never made. A face installed from two foundries is listed as
// "Name [foundry]" and is installed as "Name".
TEST(System, AFontFaceIsAskedForByName) {
  ScopedDesktop desk;
  int listed = 0;
  std::vector<std::string> asked;
  SetFontFacesProvider([&listed] {
    ++listed;
    return std::vector<std::string>{"Nimbus Sans [urw]", "Nimbus Sans [UKWN]", "DejaVu Sans"};
  });
  EXPECT_TRUE(FontFaceInstalled("nimbus sans"));
  EXPECT_TRUE(FontFaceInstalled("DejaVu Sans"));
  EXPECT_FALSE(FontFaceInstalled("Nimbus Sans [urw"));
  EXPECT_EQ(listed, 3);
  SetFontFaceProvider([&asked](const std::string& Name) {
    asked.push_back(Name);
    return Name == "Tahoma";
  });
  EXPECT_TRUE(FontFaceInstalled("Tahoma"));
  EXPECT_FALSE(FontFaceInstalled("Segoe UI"));
  EXPECT_EQ(asked, (std::vector<std::string>{"Tahoma", "Segoe UI"}));
  EXPECT_EQ(listed, 3);
  // Faces set for a scope answer for themselves again.
  desk.SetFontFaces({"Segoe UI"});
  EXPECT_TRUE(FontFaceInstalled("Segoe UI"));
  EXPECT_FALSE(FontFaceInstalled("Tahoma"));
}

TEST(System, AdministratorMeansEffectiveRoot) { EXPECT_EQ(IsUserAdmin(), geteuid() == 0); }
