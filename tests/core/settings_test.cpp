/*
 * Checks the table of numbered settings: which ids each typed accessor accepts, which values the
 * table starts with, and what is derived from it, namely shades, font specifications, section
 * prefixes and the small dialog fonts. The table is global state, so the fixture fixes the screen
 * and the font faces, resets the table before each test and resets it again afterwards. A test
 * that changes the screen or the faces must rerun the reset or the default function before it
 * expects new defaults. Expected numbers are written out, with the arithmetic beside those that
 * are derived.
 */
#include "core/settings.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/colours_fonts.h"
#include "core/str_utils.h"
#include "platform/errors.h"
#include "platform/system.h"

using platform::TFont;

namespace {

// A 1600 x 900 primary screen and no known font faces, with the table's
// start-up defaults worked out for it.
class SettingsTest : public ::testing::Test {
protected:
  // The screen comes before ResetSettings because the position defaults are worked out from it.
  // The two rectangles differ in height on purpose: a top of 180 is 900 div 5, whereas the 860 of
  // the second would give 172.
  SettingsTest() {
    desktop.SetMonitors({{{0, 0, 1600, 900}, {0, 0, 1600, 860}}});
    desktop.SetFontFaces({});
    // Follows the change of faces, the same order the font test uses, so that no helper font made
    // under an earlier list is carried into this test.
    FreeHelperFonts();
    ResetSettings();
  }
  // A destructor body runs before the members are destroyed, so the fixed screen is still in place
  // here and the table is left with the defaults of the 1600 x 900 screen, not with a test's
  // values.
  ~SettingsTest() override {
    FreeHelperFonts();
    ResetSettings();
  }
  platform::ScopedDesktop desktop;
};

}  // namespace

// The five ranges meet without a gap, so an id just outside one range is usually valid in the
// next: 4079 is refused as a colour although it is the first font id. The accessors must therefore
// check their own range, not only that of the whole table.
TEST_F(SettingsTest, EachAccessorRefusesIdsOutsideItsOwnRange) {
  struct Access {
    const char* name;
    // Reduces getters and setters of different signatures to a call that takes the id alone; the
    // values read are dropped, since only the exception matters here.
    std::function<void(int)> call;
    // Both ends are inclusive.
    int first, last;
  };
  // Captured by reference in the StoreFontSetting entry, so it has to be declared before the array
  // and outlive it.
  TFont font;
  const Access accessors[] = {
      {"GetSettingBool", [](int id) { GetSettingBool(id); }, 4000, 4023},
      {"SetSettingBool", [](int id) { SetSettingBool(id, true); }, 4000, 4023},
      {"GetSettingColor", [](int id) { GetSettingColor(id); }, 4024, 4078},
      {"SetSettingColor", [](int id) { SetSettingColor(id, 1); }, 4024, 4078},
      {"GetSettingFontSpec", [](int id) { GetSettingFontSpec(id); }, 4079, 4094},
      {"ApplyFontSetting", [](int id) { ApplyFontSetting(id, nullptr); }, 4079, 4094},
      {"StoreFontSetting", [&font](int id) { StoreFontSetting(id, font); }, 4079, 4094},
      {"GetSettingInt", [](int id) { GetSettingInt(id); }, 4095, 4184},
      {"SetSettingInt", [](int id) { SetSettingInt(id, 1); }, 4095, 4184},
      {"GetSettingStr", [](int id) { GetSettingStr(id); }, 4185, 4293},
      {"SetSettingStr", [](int id) { SetSettingStr(id, "x"); }, 4185, 4293},
  };
  for (const Access& a : accessors) {
    for (int id : {a.first, a.last}) EXPECT_NO_THROW(a.call(id)) << a.name << " " << id;
    // -4000 is the first valid id with its sign turned, so a check that ignored the sign would let
    // it through.
    for (int id : {0, 3999, a.first - 1, a.last + 1, 4294, -4000})
      EXPECT_THROW(a.call(id), platform::ERangeError) << a.name << " " << id;
  }
  // The cases named for the table.
  EXPECT_THROW(GetSettingInt(4094), platform::ERangeError);
  EXPECT_NO_THROW(GetSettingColor(4078));
  EXPECT_NO_THROW(GetSettingInt(4184));
}

// Covers both ways to be refused: 4079 is one past the last colour, and cfgTabColour7 is a valid
// id but of another type. The reads come after both exceptions, so a setter that wrote first and
// checked later would fail here.
TEST_F(SettingsTest, ARefusedSetterStoresNothing) {
  SetSettingColor(cfgTabColour7, 0x123456);
  EXPECT_THROW(SetSettingColor(4079, 0x654321), platform::ERangeError);
  EXPECT_THROW(SetSettingInt(cfgTabColour7, 7), platform::ERangeError);
  EXPECT_EQ(GetSettingColor(cfgTabColour7), 0x123456);
  EXPECT_EQ(GetSettingFontSpec(4079), "");
}

// The table neither clamps nor interprets: a percentage above 150, a negative width and an empty
// text come back as given, and clBtnFace comes back as the same constant. Any limit has to be
// applied by the caller.
TEST_F(SettingsTest, SettersStoreValuesUnchangedWithoutLimits) {
  SetSettingInt(cfgBlankLinePercent, 151);
  SetSettingInt(cfgPrjMgrDockWidth, -20);
  SetSettingStr(cfgSteelSectionTypes, "0");
  SetSettingStr(cfgMultSectDesc, "");
  SetSettingColor(cfgFlashColour, platform::clBtnFace);
  EXPECT_EQ(GetSettingInt(cfgBlankLinePercent), 151);
  EXPECT_EQ(GetSettingInt(cfgPrjMgrDockWidth), -20);
  EXPECT_EQ(GetSettingStr(cfgSteelSectionTypes), "0");
  EXPECT_EQ(GetSettingStr(cfgMultSectDesc), "");
  EXPECT_EQ(GetSettingColor(cfgFlashColour), platform::clBtnFace);
}

TEST_F(SettingsTest, TableAndUnitDefaultsFollowThePrimaryScreen) {
  // W = 1600, H = 900: W x 2 div 5 = 640, H div 5 = 180.
  struct Case {
    int id, expected;
  };
  // Centred or offset positions also truncate: cfgLibraryLeft is (1600 - 520) div 2 = 540, and
  // cfgStlDataViewerTop is (900 - 400) div 3 = 166, from 166.67.
  const Case cases[] = {
      {cfgBeamEditLeft, 640},        {cfgBeamEditTop, 180},
      {cfgConnEditLeft, 640},        {cfgStlChkTop, 180},
      {cfgEditorLeft, 640},          {cfgLoadDiagTop, 180},
      {cfgLibraryLeft, 540},         {cfgSpliceEditLeft, 535},
      {cfgStlDataViewerLeft, 500},   {cfgStlDataViewerTop, 166},
      {cfgStlDataViewerWidth, 750},  {cfgBeamEditHeight, 475},
      {cfgBMSFDiagLeft, 140},        {cfgAutoSaveMinutes, 0},
      {cfgHistoryCount, 10},         {cfgTileCount, 12},
      {cfgConnDwgBorder, 1},         {cfgLineSpacingPercent, 100},
      {cfgScriptEditorTop, 110},     {cfgScriptPageEditorWidth, 800},
      {cfgPrjMgrDockWidth, 0},       {cfgPdfBlankLinePercent, 30},
      {cfgStanchionEditHeight, 550}, {cfgSpliceEditTop, 200},
  };
  for (const Case& c : cases) EXPECT_EQ(GetSettingInt(c.id), c.expected) << c.id;

  // A screen narrower than the dialogs: integer division truncates toward zero.
  desktop.SetMonitors({{{0, 0, 400, 300}, {0, 0, 400, 300}}});
  // Without this reset the table would still hold the positions for 1600 x 900. Negative results
  // are kept, not raised to 0, and -33.3 becomes -33 where rounding down would give -34.
  ResetSettings();
  EXPECT_EQ(GetSettingInt(cfgLibraryLeft), -60);       // (400 - 520) div 2
  EXPECT_EQ(GetSettingInt(cfgStlDataViewerTop), -33);  // (300 - 400) div 3
  EXPECT_EQ(GetSettingInt(cfgEditorTop), 60);
}

// Ids given as bare numbers here stand for entries with no name in this test; they must still read
// as false, empty or 0, not throw.
TEST_F(SettingsTest, BooleanStringAndFontDefaults) {
  for (int id : {cfgExitPrompt, cfgShowPrjMgrButtons, cfgShowUpdateOption, cfgWebSiteAccess})
    EXPECT_TRUE(GetSettingBool(id)) << id;
  for (int id : {cfgStartupDone, cfgReloadLastProject, cfgShowStartupDialog, cfgTabsUseTheme, 4000, 4021})
    EXPECT_FALSE(GetSettingBool(id)) << id;

  EXPECT_EQ(GetSettingStr(cfgDefaultLiveLoadDur), "QA");
  EXPECT_EQ(GetSettingStr(cfgCopyAllocation1), "File copy");
  EXPECT_EQ(GetSettingStr(cfgCopyAllocation3), "L.A. copy");
  EXPECT_EQ(GetSettingStr(cfgCopyAllocation4), "");
  EXPECT_EQ(GetSettingStr(cfgLoadDesc0), "o.w.|U|G|0.5");
  // The load descriptions occupy consecutive ids from cfgLoadDesc0, so inserting a setting among
  // them would shift these offsets.
  EXPECT_EQ(GetSettingStr(cfgLoadDesc0 + 4), "Floor live|U|QA|1.5x!/2");
  EXPECT_EQ(GetSettingStr(cfgLoadDesc0 + 14), "CONFIG, LIBRARY");
  EXPECT_EQ(GetSettingStr(cfgLoadDesc0 + 15), "");
  EXPECT_EQ(GetSettingStr(cfgProjectFieldName4), "Job number");
  EXPECT_EQ(GetSettingStr(cfgSteelSectionTypes), "BCPRSTUVWYZ");
  EXPECT_EQ(GetSettingStr(cfgTimberDataFile), "DEFAULT");
  EXPECT_EQ(GetSettingStr(cfgTimberPostDepths), GetSettingStr(cfgTimberDepths));
  EXPECT_EQ(GetSettingStr(cfgWebSiteAddress), ProductWebSiteAddress);
  EXPECT_EQ(GetSettingStr(cfgDefMasonry), "");
  EXPECT_EQ(GetSettingStr(4185), "");  // reserved
  // A specification has four fields: name, size, style letters and colour. Here the last two are
  // empty, but their commas remain.
  EXPECT_EQ(GetSettingFontSpec(cfgConnDwgFont), "Arial,12,,");
  EXPECT_EQ(GetSettingInt(4104), 0);  // reserved
}

// Guards the joins between the entries: with one comma missing, two widths would run together and
// the count would fall from 10 to 9. CommaField counts from 1, so field 10 is the last.
TEST_F(SettingsTest, TimberPostWidthsDefaultSeparatesEveryEntryWithAComma) {
  const std::string widths = GetSettingStr(cfgTimberPostWidths);
  EXPECT_EQ(widths, "?,38,45,47,50,63,75,100,2no 47,3no 47");
  EXPECT_EQ(CommaFieldCount(widths), 10);
  EXPECT_EQ(CommaField(widths, 9), "2no 47");
  EXPECT_EQ(CommaField(widths, 10), "3no 47");
}

TEST_F(SettingsTest, TabFlashAndDrawingColourDefaults) {
  const TColor tabs[8] = {0x2020FF, 0xFFFF60, 0x80FF00, 0x00FFFF, 0xFC89E2, 0x3399FF, 0xFF0000, 0xC0C0C0};
  // Relies on the eight tab ids being consecutive, as the drawing colours below are.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(GetSettingColor(cfgTabColour0 + i), tabs[i]) << i;
  EXPECT_EQ(GetSettingColor(cfgFlashColour), 0x00A5FF);
  EXPECT_EQ(GetSettingColor(cfgFlashColourTo), 0x00FFFF);

  // Base colours as given; shades by hand: channel x 0.9 (darken 1),
  // c + (255 - c) x 0.3 (lighten 3), rounded to the nearest.
  EXPECT_EQ(GetSettingColor(cfgDwgColourSupportSection), 0xC09070);
  // The base is written as $BBGGRR, so 0xC09070 has red 112, green 144 and blue 192, the reverse
  // of the order RGB takes. The products 100.8, 129.6 and 172.8 round to the values expected.
  EXPECT_EQ(GetSettingColor(cfgDwgColourSupportEdge), platform::RGB(101, 130, 173));  // 112, 144, 192 x 0.9
  EXPECT_EQ(GetSettingColor(cfgDwgColourBeamSection), 0xC08090);
  EXPECT_EQ(GetSettingColor(cfgDwgColourConnectorEdge), 0x32C8FA);
  // 250 + 5 x 0.3 = 251.5, 200 + 55 x 0.3 = 216.5, 50 + 205 x 0.3 = 111.5, with 0.3
  // held a little above 0.3 in single precision: 252, 217, 112.
  EXPECT_EQ(GetSettingColor(cfgDwgColourConnectorFace), platform::RGB(252, 217, 112));
  EXPECT_EQ(GetSettingColor(cfgDwgColourWeld), 0xD870D8);
  EXPECT_EQ(GetSettingColor(cfgDwgColourBoltSection), 0x303080);
  EXPECT_EQ(GetSettingColor(cfgDwgColourBoltEnd), platform::RGB(90, 34, 34));  // 128, 48, 48 x 0.7
  EXPECT_EQ(GetSettingColor(cfgDwgColourNutFacet2), LightenColor(0x303080, 4));
  const auto dwg = DefaultDrawingColours();
  // Ties the order of the 14 drawing ids to the order of the array; moving an entry in only one of
  // them breaks the match.
  for (int i = 0; i < 14; ++i) EXPECT_EQ(GetSettingColor(cfgDwgColourSupportSection + i), dwg[i]) << i;
  EXPECT_EQ(GetSettingColor(4024), 0);  // reserved
}

// A reset leaves the window colours at 0 until ApplyWindowColourDefaults runs. A colour numbered n
// is stored at cfgFirstWinColour + n - cfgFirstWinColourNumber, which the numbers at the line ends
// follow.
TEST_F(SettingsTest, WindowColourDefaultsCarryTheirNumbers) {
  EXPECT_EQ(GetSettingColor(cfgWinColourBeamLoads), 0);  // not before the viewer's defaults
  ApplyWindowColourDefaults();
  EXPECT_EQ(GetSettingColor(cfgWinColourBeamLoads), 0xF9E7F9);                             // 21
  EXPECT_EQ(GetSettingColor(cfgFirstWinColour + 25 - cfgFirstWinColourNumber), 0xFFFFE1);  // 25
  EXPECT_EQ(GetSettingColor(cfgWinColourWebOpenings), 0xEAEEF4);                           // 27
  EXPECT_EQ(GetSettingColor(cfgWinColourFlashTo), 0xFEB4C2);                               // 34
  EXPECT_EQ(GetSettingColor(cfgHintColourFrom), 0xC0C0C0);                                 // 37
  EXPECT_EQ(GetSettingColor(cfgWinColourRCBeams), 0xFFFFFF);                               // 39
}

TEST_F(SettingsTest, StandardFontDefaultsTakeTheFirstInstalledFace) {
  // With no face installed, the fallback names are stored rather than an empty name.
  ApplyStdFontDefaults();
  EXPECT_EQ(GetSettingFontSpec(cfgNormalFont), "Arial,10,,0");
  EXPECT_EQ(GetSettingFontSpec(cfgToolbarFont), "Arial,11,B,0");
  EXPECT_EQ(GetSettingFontSpec(cfgEditorFont), "Courier New,10,B,0");

  // Trebuchet MS stands first in the list but is not chosen for any font checked here, so the
  // order of installation does not decide. The lower-case "tahoma" shows that faces match in any
  // case, while the specification keeps the spelling "Tahoma".
  desktop.SetFontFaces({"Trebuchet MS", "tahoma", "QuickType II Condensed", "Segoe UI"});
  FreeHelperFonts();
  ApplyStdFontDefaults();
  EXPECT_EQ(GetSettingFontSpec(cfgNormalFont), "Tahoma,10,,0");
  EXPECT_EQ(GetSettingFontSpec(cfgNoteFont), "Tahoma,9,I,0");
  EXPECT_EQ(GetSettingFontSpec(cfgEmphasisFont), "Tahoma,9,B,0");
  EXPECT_EQ(GetSettingFontSpec(cfgSectionFont), "Tahoma,10,B,0");
  EXPECT_EQ(GetSettingFontSpec(cfgSubheadFont), "Tahoma,11,B,0");
  EXPECT_EQ(GetSettingFontSpec(cfgECRefFont), "Tahoma,8,,0");
  EXPECT_EQ(GetSettingFontSpec(cfgToolbarFont), "QuickType II Condensed,11,B,0");
  EXPECT_EQ(GetSettingFontSpec(cfgPrjMgrFont), "QuickType II Condensed,10,,0");
  TFont dialog;
  ApplyFontSetting(cfgDialogFont, &dialog);
  EXPECT_EQ(dialog.Name, "Segoe UI");
  EXPECT_EQ(dialog.Size, 9);
}

// A font stored and applied to another object must come back equal in every part compared. Bold
// and italic become "BI", and clBlack becomes 0.
TEST_F(SettingsTest, FontSettingsGoThroughFontObjects) {
  TFont f;
  f.Name = "Arial";
  f.Size = 12;
  f.Bold = f.Italic = true;
  f.Color = platform::clBlack;
  StoreFontSetting(cfgSectionFont, f);
  EXPECT_EQ(GetSettingFontSpec(cfgSectionFont), "Arial,12,BI,0");

  ApplyFontSetting(cfgSectionFont, nullptr);  // no font: nothing happens

  TFont g;
  // Name and size differ from those of f, so both a wrongly applied empty specification and a
  // missing copy would show.
  g.Name = "Verdana";
  g.Size = 7;
  const TFont before = g;
  ApplyFontSetting(4079, &g);  // empty specification: the font stays
  EXPECT_EQ(g, before);
  ApplyFontSetting(cfgSectionFont, &g);
  EXPECT_EQ(g, f);
}

// The prefix is indexed by the number of members less one, and a single member has none. It is
// refreshed by setting cfgMultSectDesc, not by reading it: after a reset the stored word is empty
// and so are the prefixes, yet storing that same empty word gives "2 " and "3 ".
TEST_F(SettingsTest, MultSectPrefixFollowsTheWordForSeveralMembers) {
  EXPECT_EQ(MultSectPrefix, (std::array<std::string, 3>{"", "", ""}));
  SetSettingStr(cfgMultSectDesc, "");
  EXPECT_EQ(MultSectPrefix, (std::array<std::string, 3>{"", "2 ", "3 "}));
  SetSettingStr(cfgMultSectDesc, "No");
  EXPECT_EQ(MultSectPrefix, (std::array<std::string, 3>{"", "2No ", "3No "}));
  EXPECT_EQ(MultSectPrefix[1] + "203x133x25 UB", "2No 203x133x25 UB");
  SetSettingStr(cfgMultSectDesc + 1, "other");  // another setting leaves them
  EXPECT_EQ(MultSectPrefix[2], "3No ");
}

TEST_F(SettingsTest, ResetPutsTheStartUpDefaultsBack) {
  SetSettingBool(cfgExitPrompt, false);
  SetSettingInt(cfgBeamEditHeight, 1);
  SetSettingStr(cfgMultSectDesc, "No");
  SetSettingColor(cfgTabColour0, 0);
  ResetSettings();
  EXPECT_TRUE(GetSettingBool(cfgExitPrompt));
  EXPECT_EQ(GetSettingInt(cfgBeamEditHeight), 475);
  EXPECT_EQ(GetSettingStr(cfgMultSectDesc), "");
  // The prefixes live outside the table, so the reset has to clear them as well; otherwise "2No "
  // would outlast the word it came from.
  EXPECT_EQ(MultSectPrefix[1], "");
  EXPECT_EQ(GetSettingColor(cfgTabColour0), 0x2020FF);
}

// The bold font is built from the small one, which is built from the dialog font, so the calls
// must go in that order. The fixture frees the helper fonts, which is why the first call here
// throws.
TEST_F(SettingsTest, SmallDialogFontsFollowTheDialogFontAndTheStyle) {
  EXPECT_THROW(SmallBoldDialogFont(), platform::EConvertError);  // asked before the small font

  TFont dialog;
  dialog.Name = "Segoe UI";
  dialog.Size = 9;
  StoreFontSetting(cfgDialogFont, dialog);
  const TFont& small = SmallDialogFont();
  EXPECT_EQ(small.Name, "Segoe UI");
  EXPECT_EQ(small.Size, 8);
  EXPECT_EQ(small.Color, platform::StyleFontColor(platform::sfWindowTextNormal));
  EXPECT_EQ(SmallDialogFont().Size, 8);  // rebuilt, not shrunk again

  const TFont& bold = SmallBoldDialogFont();
  EXPECT_EQ(bold.Size, 8);  // not above 8: not made smaller
  EXPECT_TRUE(bold.Bold);
  // The colour follows the brightness of the button face, so the expectation is computed the same
  // way and holds under a light or a dark style.
  EXPECT_EQ(bold.Color, IsLightColor(platform::StyleButtonFace()) ? platform::clNavy : platform::clYellow);

  dialog.Size = 12;
  StoreFontSetting(cfgDialogFont, dialog);
  // Called for its effect alone: it rebuilds the small font from the 12 point dialog font, and the
  // bold one below is then derived from that. From 12 the bold font ends at 10, while from 9 it
  // stopped at 8.
  SmallDialogFont();
  EXPECT_EQ(SmallBoldDialogFont().Size, 10);
}
