/*
 * Checks how the output font family is chosen, how the standard font settings are filled and
 * resized, and what the printer, PDF and RTF font sets hold. A test first calls Faces to say which
 * faces are installed, then the functions under test. The family, font sets and settings are
 * global and kept between calls, so Faces and the destructor release them.
 */
#include "model/output_fonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/colours_fonts.h"
#include "core/settings.h"
#include "platform/system.h"

using platform::TFont;

namespace {

class OutputFontsTest : public ::testing::Test {
protected:
  OutputFontsTest() { Faces({}); }
  ~OutputFontsTest() override {
    FreeStdFonts();
    FreeHelperFonts();
    ResetSettings();
  }
  // A desktop with these faces installed, and nothing remembered from before.
  void Faces(std::vector<std::string> faces) {
    desktop.SetFontFaces(std::move(faces));
    FreeStdFonts();
    FreeHelperFonts();
    ResetSettings();
  }
  static TFont Setting(int id) {
    TFont f;
    ApplyFontSetting(id, &f);
    return f;
  }
  platform::ScopedDesktop desktop;
};

}  // namespace

TEST_F(OutputFontsTest, FamilyFollowsThePreferenceOrderThroughTheStandIns) {
  struct Case {
    std::vector<std::string> faces;
    const char* family;
  };
  const Case cases[] = {
      {{"Tahoma", "Trebuchet MS", "Arial"}, "Tahoma"},
      {{"trebuchet ms", "Arial"}, "Trebuchet MS"},  // names compare without case
      {{"Trebuchet MS", "Liberation Sans"}, "Trebuchet MS"},
      {{"Arial"}, "Arial"},
      {{}, "Arial"},                                            // nothing known: the last choice as it stands
      {{"Nimbus Sans", "Liberation Sans"}, "Liberation Sans"},  // clone order, not list order
      {{"Nimbus Sans", "Trebuchet MS"}, "Trebuchet MS"},        // Trebuchet MS outranks any Arial
      {{"DejaVu Sans", "Trebuchet MS", "Arial"}, "DejaVu Sans"},  // Tahoma's stand-in outranks both
      {{"Verdana", "DejaVu Sans"}, "Verdana"},
      {{"Noto Serif", "Courier New"}, "Arial"},
  };
  for (const Case& c : cases) {
    Faces(c.faces);
    EXPECT_EQ(OutputFontFamily(), c.family) << ::testing::PrintToString(c.faces);
  }
}

TEST_F(OutputFontsTest, FamilyIsKeptUntilFreed) {
  Faces({"Tahoma"});
  EXPECT_EQ(OutputFontFamily(), "Tahoma");
  // Set directly, since Faces would free the kept family and hide what is tested.
  desktop.SetFontFaces({"Arial"});
  EXPECT_EQ(OutputFontFamily(), "Tahoma");
  FreeStdFonts();
  EXPECT_EQ(OutputFontFamily(), "Arial");
}

TEST_F(OutputFontsTest, NearestFaceAndCandidates) {
  Faces({"Nimbus Sans", "Nimbus Mono PS", "Liberation Mono", "Standard Symbols PS"});
  EXPECT_EQ(FaceCandidates("Arial").front(), "Arial");
  EXPECT_EQ(FaceCandidates("Wingdings"), std::vector<std::string>{"Wingdings"});
  EXPECT_EQ(NearestInstalledFace("Arial"), "Nimbus Sans");
  // Liberation Mono wins over Nimbus Mono PS though it comes later in the installed list: the
  // candidates' order decides.
  EXPECT_EQ(NearestInstalledFace("Courier New"), "Liberation Mono");
  EXPECT_EQ(NearestInstalledFace("Symbol"), "Standard Symbols PS");
  // With nothing suitable installed, NearestInstalledFace returns an empty string, while
  // FaceOrNearest hands back the name asked for.
  EXPECT_EQ(NearestInstalledFace("Trebuchet MS"), "");
  EXPECT_EQ(FaceOrNearest("Trebuchet MS"), "Trebuchet MS");

  // Faces installed from two foundries carry the foundry's name.
  Faces({"Nimbus Sans [urw]", "Nimbus Sans [UKWN]", "Standard Symbols PS [URW ]"});
  EXPECT_EQ(NearestInstalledFace("Arial"), "Nimbus Sans");
  EXPECT_EQ(NearestInstalledFace("Symbol"), "Standard Symbols PS");
}

TEST_F(OutputFontsTest, InitStoresTheStandardFonts) {
  Faces({"Trebuchet MS", "QuickType II Condensed", "Liberation Mono"});
  InitStdFonts();
  struct Want {
    int id;
    const char* spec;
  };
  const Want wants[] = {
      {cfgNormalFont, "Trebuchet MS,10,,0"},
      {cfgNoteFont, "Trebuchet MS,9,I,0"},
      {cfgEmphasisFont, "Trebuchet MS,9,B,0"},
      {cfgSectionFont, "Trebuchet MS,10,B,0"},
      {cfgSubheadFont, "Trebuchet MS,11,B,0"},
      {cfgECRefFont, "Trebuchet MS,8,,0"},
      {cfgToolbarFont, "QuickType II Condensed,11,B,0"},
      {cfgPrjMgrFont, "QuickType II Condensed,10,,0"},
      {cfgEditorFont, "Liberation Mono,10,B,0"},
  };
  for (const Want& w : wants) EXPECT_EQ(GetSettingFontSpec(w.id), w.spec) << w.id;
  EXPECT_EQ(GetSettingFontSpec(cfgDialogFont), FontToSpec(DefaultUIFont()));
}

TEST_F(OutputFontsTest, WithoutTheToolbarFaceTheFamilyServes) {
  Faces({"DejaVu Sans"});
  InitStdFonts();
  EXPECT_EQ(GetSettingFontSpec(cfgToolbarFont), "DejaVu Sans,11,B,0");
  EXPECT_EQ(GetSettingFontSpec(cfgPrjMgrFont), "DejaVu Sans,10,,0");
  EXPECT_EQ(GetSettingFontSpec(cfgEditorFont), "Courier New,10,B,0");  // no stand-in installed
}

TEST_F(OutputFontsTest, PrinterPdfAndRtfSets) {
  Faces({"Liberation Sans"});
  InitStdFonts();
  struct Want {
    int size;
    bool bold, italic;
    TColor colour;
  };
  // These are not the settings' sizes: the normal font is stored as 10 but prints at 9, and the
  // note font is 9 there and 8 here.
  const Want printer[OutputFontCount] = {
      {9, false, false, platform::clBlack}, {8, false, true, platform::clBlack},
      {9, true, false, platform::clBlack},  {10, true, false, platform::clBlack},
      {11, true, false, platform::clBlack}, {7, false, false, platform::clGray}};
  for (int i = 0; i < OutputFontCount; ++i) {
    const TFont& p = PrinterFonts()[i];
    EXPECT_EQ(p.Name, "Liberation Sans") << i;
    EXPECT_EQ(p.Size, printer[i].size) << i;
    EXPECT_EQ(p.Bold, printer[i].bold) << i;
    EXPECT_EQ(p.Italic, printer[i].italic) << i;
    EXPECT_EQ(p.Color, printer[i].colour) << i;
    EXPECT_EQ(PdfFonts()[i], p) << i;
    // The whole font is compared, so RTF may differ from the printer in size alone: 9 becomes 8, 7
    // becomes 6.
    TFont r = p;
    r.Size -= 1;
    EXPECT_EQ(RtfFonts()[i], r) << i;
  }
}

TEST_F(OutputFontsTest, SetsAreEditedInPlaceAndStartAgainAfterFree) {
  Faces({"Arial"});
  PdfFonts()[ofNormal].Size = 14;
  EXPECT_EQ(PdfFonts()[ofNormal].Size, 14);
  EXPECT_EQ(PrinterFonts()[ofNormal].Size, 9);  // the sets are separate copies
  FreeStdFonts();
  // The first use after a free rebuilds the defaults without InitStdFonts being called.
  EXPECT_EQ(PdfFonts()[ofNormal].Size, 9);
  PrinterFonts()[ofNote].Size = 20;
  // Initialising also discards edits, so the note font returns from 20 to 8.
  InitStdFonts();
  EXPECT_EQ(PrinterFonts()[ofNote].Size, 8);
}

TEST_F(OutputFontsTest, ChangeSizesStepsTheFiveFontsAndStopsAtFivePoints) {
  Faces({"Tahoma"});
  InitStdFonts();
  const int five[] = {cfgNormalFont, cfgNoteFont, cfgEmphasisFont, cfgSectionFont, cfgSubheadFont};
  ChangeOutputFontSizes(0);
  EXPECT_EQ(Setting(cfgNormalFont).Size, 10);

  ChangeOutputFontSizes(+1);
  EXPECT_EQ(Setting(cfgNormalFont).Size, 11);
  EXPECT_EQ(Setting(cfgNoteFont).Size, 10);
  EXPECT_EQ(Setting(cfgSubheadFont).Size, 12);
  EXPECT_EQ(Setting(cfgECRefFont).Size, 8);
  EXPECT_TRUE(Setting(cfgNoteFont).Italic);  // only the size changes
  EXPECT_EQ(Setting(cfgSectionFont).Name, "Tahoma");

  // The limit holds for each font alone. The subhead font needs seven steps from 12 to 5; the
  // smaller ones get there sooner and stay while it goes on.
  for (int i = 0; i < 12; ++i) ChangeOutputFontSizes(-1);
  for (int id : five) EXPECT_EQ(Setting(id).Size, 5) << id;
  EXPECT_EQ(Setting(cfgECRefFont).Size, 8);

  // A large step that would go to 4 pt or below is not taken at all.
  ChangeOutputFontSizes(+3);
  EXPECT_EQ(Setting(cfgNormalFont).Size, 8);
  ChangeOutputFontSizes(-4);
  EXPECT_EQ(Setting(cfgNormalFont).Size, 8);
  // 8 - 3 = 5 is exactly the limit, so this step is taken, where 8 - 4 = 4 was refused rather than
  // cut to 5.
  ChangeOutputFontSizes(-3);
  EXPECT_EQ(Setting(cfgNormalFont).Size, 5);
  EXPECT_EQ(Setting(cfgECRefFont).Size, 8);
}

// Both lists have ten slots from construction, so they can be indexed without being sized first.
TEST_F(OutputFontsTest, PrintInfoStartsEmpty) {
  TPrintInfo fresh;
  EXPECT_EQ(fresh.PageNo, 0);
  EXPECT_FALSE(fresh.PrintCharts);
  EXPECT_EQ(fresh.PrintReport.size(), 10u);
  EXPECT_EQ(fresh.PrintCopy.size(), 10u);
  EXPECT_TRUE(fresh.HeadingName.empty() && fresh.Prefix.empty() && fresh.Suffix.empty());
}
