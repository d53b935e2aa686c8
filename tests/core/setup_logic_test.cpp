/*
 * Checks the rules behind the setup: how typed texts are brought into their stored form, how
 * colour defaults depend on each other, what follows a changed data file name, and which lines the
 * configuration report holds. The text and colour tests call functions directly, while the other
 * two groups start from prepared configuration and use settings. Steel and timber data are reached
 * through the global SetupHooks, which tests fill with lambdas and the fixtures clear. For the
 * follow-up, a snapshot is taken before the settings change and compared afterwards, so that order
 * is essential.
 */
#include "core/setup_logic.h"

#include <gtest/gtest.h>

#include "core/colour_choices.h"
#include "core/colours_fonts.h"
#include "core/config_info.h"
#include "core/settings.h"
#include "platform/errors.h"
#include "support/config_files.h"

namespace {

// The number of entries decides the wording: one gives the singular, two are joined by "and", and
// from three a comma separates all but the last pair. Blanks after the semicolon are dropped.
TEST(SetupTexts, ExtensionHintNamesOneOrSeveralExtensions) {
  struct Case {
    const char* text;
    const char* hint;
  };
  const Case cases[] = {
      {"zvb", "Associate zvb extension with Lintora"},
      {"zvb; lwz6", "Associate zvb and lwz6 extensions with Lintora"},
      {"zvb;lwz6;abc", "Associate zvb, lwz6 and abc extensions with Lintora"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtensionHint(c.text), c.hint) << c.text;
}

// The tilde replaces the first letter rather than being put before it, so the length stays: lwz6
// becomes ~wz6. An empty list stays empty and does not become a lone tilde.
TEST(SetupTexts, BackupExtensionsStartWithATilde) {
  EXPECT_EQ(BackupExtensions("zvb;lwz6"), "~vb;~wz6");
  EXPECT_EQ(BackupExtensions(" zvb ; lwz6 "), "~vb;~wz6");
  EXPECT_EQ(BackupExtensions(""), "");
}

TEST(SetupTexts, NamesAndLettersAsTheyAreStored) {
  EXPECT_EQ(NormaliseTimberDataName(""), "DEFAULT");
  EXPECT_EQ(NormaliseTimberDataName("Default"), "DEFAULT");
  EXPECT_EQ(NormaliseTimberDataName("/d/timber.dta"), "/d/timber.dta");
  EXPECT_EQ(IniFileNameWithExt("/home/me/mine"), "/home/me/mine.ini");
  EXPECT_EQ(IniFileNameWithExt("/home/me.d/mine"),
            "/home/me.d/mine.ini");  // a dot in a folder is not an extension
  EXPECT_EQ(IniFileNameWithExt("/home/me/mine.cfg"), "/home/me/mine.cfg");
  // Each flag belongs to the letter at the same position: U and B are checked, C and A are not,
  // which leaves "UB".
  EXPECT_EQ(CheckedSecTypes("UCAB", {true, false, false, true}), "UB");
  EXPECT_EQ(CheckedSecTypes("UCAB", {false, false, false, false}), "");
  // The slashes of the date become hyphens, since a slash in a file name would be taken as a
  // folder separator.
  EXPECT_EQ(CopyFileProposal("user settings", "05/03/2026", "ini"), "Corvane user settings 05-03-2026.ini");
}

// Letters are raised to capitals, except a small c typed after M: "mcd" gives M, c, D. A capital C
// typed there stays, so "MCc" gives "MCC". Plus and minus are kept, while the dot and the digit
// are dropped.
TEST(SetupTexts, InitialsKeepCapitalsMcAndSigns) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {{"mcd", "McD"}, {"j.s", "JS"}, {"ab-1", "AB-"}, {"c", "C"},
                        {"q", "Q"},     {"Mc", "Mc"},  {"a+b", "A+B"},  {"MCc", "MCC"}};
  for (const Case& c : cases) EXPECT_EQ(FilterInitials(c.typed), c.kept) << c.typed;
  EXPECT_EQ(OfferedInitials("?AB?"), "AB");
  // Offered initials are cut to four characters.
  EXPECT_EQ(OfferedInitials("ABCDEF"), "ABCD");
}

// The title alone decides: the first entry has a file and is still dropped. The others keep their
// order, and the places freed at the end are blank in both title and file.
TEST(SetupTexts, DocumentsWithoutTitleAreDroppedAndTheRestMoveUp) {
  const auto docs = CompactUserDocuments({{"", "/a.pdf"}, {"B", "/b.pdf"}, {"", ""}, {"C", "https://c"}});
  EXPECT_EQ(docs[0].Title, "B");
  EXPECT_EQ(docs[1].File, "https://c");
  EXPECT_EQ(docs[2].Title, "");
  EXPECT_EQ(docs[2].File, "");
}

// ---------------------------------------------------------------- colours

TEST(ColourChoices, ColourDefaultsFollowSelectorTenAfterItIsResetFirst) {
  // Filled with a colour that is no default, so a shade worked out from the old selector ten, not
  // the reset one, would differ from the expected value.
  std::array<TColor, 14> now{};
  now.fill(0x112233);
  const auto d = DrawingColourDefaults(now);
  EXPECT_EQ(d[9], 0x303080);
  // Bolt end: $303080 darkened 3 tenths, each channel x 7/10: $21, $21, $59.
  EXPECT_EQ(d[10], DarkenColor(0x303080, 3));
  EXPECT_EQ(d[12], LightenColor(0x303080, 5));
  EXPECT_EQ(d, DefaultDrawingColours());
  // A selector's own default works from the others as they stand.
  now[0] = 0x0A0A0A;
  // The selector number counts from 1 while the array counts from 0: selector 2 is shaded from
  // now[0], and 10 x 0.9 gives 9 in each channel.
  EXPECT_EQ(DrawingColourDefault(2, now), DarkenColor(0x0A0A0A, 1));
}

TEST(ColourChoices, DarkenedBoltEndWorkedByHand) {
  // $303080: red $80 = 128, green and blue $30 = 48 (TColor is $BBGGRR); 70 % of
  // each to the nearest: 89.6 -> 90, 33.6 -> 34.
  const TColor c = DarkenColor(0x303080, 3);
  // Red is the lowest byte of a TColor, so it needs no shift; green and blue follow at 8 and 16
  // bits.
  EXPECT_EQ(c & 0xFF, 90);
  EXPECT_EQ((c >> 8) & 0xFF, 34);
  EXPECT_EQ((c >> 16) & 0xFF, 34);
}

TEST(ColourChoices, MonoAndDarkKindsAndTabDefaults) {
  EXPECT_EQ(MonoDrawingColours()[0], 0x606060);
  EXPECT_EQ(MonoDrawingColours()[13], 0xA0A0A0);
  EXPECT_EQ(WindowKinds[0].Caption, std::string("Beam loads"));
  EXPECT_EQ(WindowKinds[7].Setting, cfgWinColourRCBeams);
  EXPECT_EQ(WindowKinds[7].Dark, 0x003D1B);
  EXPECT_EQ(TabColourDefault(7), 0xC0C0C0);
  EXPECT_EQ(TabColourDefault(0), 0x2020FF);
  // Tab indexes run from 0 to 7; the next one throws and does not wrap round to the first colour.
  EXPECT_THROW(TabColourDefault(8), platform::ERangeError);
}

// Compares rows with each other instead of with fixed colours. Row 0 is the header, and with the
// second argument false an ordinary row takes that same colour.
TEST(ColourChoices, GridRowsBandOddAndEvenAndTheHeaderDiffers) {
  EXPECT_NE(GridRowColor(1, true), GridRowColor(2, true));
  EXPECT_EQ(GridRowColor(3, true), GridRowColor(1, true));
  EXPECT_EQ(GridRowColor(0, true), GridRowColor(5, false));
  EXPECT_NE(GridRowColor(0, true), GridRowColor(1, true));
  EXPECT_EQ(GridRowColor(1, true), GridBandColor1());
}

// ---------------------------------------------------------------- after the user setup

class SetupFollowUpTest : public testenv::ConfigFilesTest {
protected:
  SetupFollowUpTest() {
    Files("", "");
    StartUp();
  }
  // The hooks are global and hold references to locals of the test that set them. Those locals are
  // gone once the body ends, so the hooks must be emptied before another test can call them.
  ~SetupFollowUpTest() override { SetupHooks = TSetupHooks{}; }
};

TEST_F(SetupFollowUpTest, UnchangedNamesDoNothing) {
  const TSetupSnapshot before = TakeSetupSnapshot();
  EXPECT_FALSE(FollowUpSetupChanges(before));
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(SetupFollowUpTest, AMissingTimberFileIsCreatedFromTheCurrentGrades) {
  std::vector<std::string> saved;
  SetupHooks.SaveTimberGrades = [&saved](const std::string& f) { saved.push_back(f); };
  // Stored in small letters, yet the snapshot reads "DEFAULT": it holds the normalised name, so
  // spelling alone does not make two names differ.
  SetSettingStr(cfgTimberDataFile, "default");
  const TSetupSnapshot before = TakeSetupSnapshot();
  EXPECT_EQ(before.TimberDataFile, "DEFAULT");
  // No such file has been written, and that is what leads to the save hook being called, once,
  // with the new name.
  const std::string file = home.root + "/timber.dta";
  SetSettingStr(cfgTimberDataFile, file);
  FollowUpSetupChanges(before);
  EXPECT_EQ(saved, std::vector<std::string>{file});
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Creating timber data file");
}

TEST_F(SetupFollowUpTest, ANewSteelFileLoadsNowOnlyWhenNoSectionsAreLoaded) {
  const std::string file = home.root + "/steel.dta";
  // The file is written first, so this is a change to an existing file, unlike the timber case
  // above.
  testenv::WriteText(file, "x\n");
  for (int loaded : {0, 250}) {
    // The recorded boxes belong to the fixture and outlast a pass, so they are cleared to count
    // only those of this one.
    ui.boxes.clear();
    std::vector<std::string> loads;
    SetupHooks.SteelSectionCount = [loaded] { return loaded; };
    SetupHooks.LoadSteelData = [&loads](const std::string& f) { loads.push_back(f); };
    // Puts a different name back before the snapshot; the first pass leaves the new name stored,
    // and the second would otherwise see no change.
    SetSettingStr(cfgSteelDataFile, "/old/steel.dta");
    const TSetupSnapshot before = TakeSetupSnapshot();
    SetSettingStr(cfgSteelDataFile, file);
    FollowUpSetupChanges(before);
    if (loaded == 0) {
      EXPECT_EQ(loads, std::vector<std::string>{file});
      EXPECT_TRUE(ui.boxes.empty());
    } else {
      // With 250 sections already loaded the file is not read; the user gets a message instead.
      EXPECT_TRUE(loads.empty());
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].Title, "Steel data file name changed");
    }
  }
}

// ---------------------------------------------------------------- configuration report

class ConfigInfoTest : public testenv::ConfigFilesTest {
protected:
  ConfigInfoTest() {
    Files("", "");
    StartUp();
  }
  ~ConfigInfoTest() override { SetupHooks = TSetupHooks{}; }
  // Places the monitors side by side, so the second starts at x = 1920. MainMaximized is not set
  // here, and the report for one monitor expects the window size because of that.
  TConfigInfoFacts Facts(int monitors) {
    TConfigInfoFacts f;
    for (int i = 0; i < monitors; ++i) f.Monitors.push_back({i * 1920, 0, 1920, 1080, 96});
    f.MainWidth = 1200;
    f.MainHeight = 800;
    f.ExecutablePath = "/opt/lintora/bin/lintora";
    f.ExecutableDate = "01/02/2026";
    return f;
  }
  // Compares whole lines, so blanks count, including the one after "dpi" at the end of a monitor
  // line.
  static bool Has(const std::vector<std::string>& L, const std::string& s) {
    return std::find(L.begin(), L.end(), s) != L.end();
  }
};

// A second monitor changes the wording from screen to current monitor, and a maximised window is
// reported by that word in place of its size.
TEST_F(ConfigInfoTest, OneMonitorOrSeveral) {
  auto one = ConfigInfoLines(Facts(1));
  EXPECT_TRUE(Has(one, "Screen resolution: 1920x1080 96 dpi   Application window: 1200 x 800"));
  EXPECT_TRUE(Has(one, "Monitor 1: 1920 x 1080, x/y: 0/0   96 dpi "));
  auto f = Facts(2);
  f.MainMaximized = true;
  auto two = ConfigInfoLines(f);
  EXPECT_TRUE(Has(two, "Current monitor resolution: 1920x1080 96 dpi   Application window:  Maximized"));
  EXPECT_TRUE(Has(two, "Monitor 2: 1920 x 1080, x/y: 1920/0   96 dpi "));
}

// The counts come from the hooks, not from reading the files, so the paths need not exist. The
// name DEFAULT is reported as internal data instead of as a path.
TEST_F(ConfigInfoTest, FilesAndFoldersWithTheirCounts) {
  SetupHooks.SteelSectionCount = [] { return 412; };
  SetupHooks.TimberGradeCount = [] { return 25; };
  SetSettingStr(cfgTimberDataFile, "DEFAULT");
  SetSettingStr(cfgSteelDataFile, "/opt/lintora/steel.dta");
  SetSettingStr(cfgProjectFolder, "/home/me/Projects");
  auto L = ConfigInfoLines(Facts(1));
  EXPECT_TRUE(Has(L, "<!>Program file:<!>/opt/lintora/bin/lintora"));
  EXPECT_TRUE(Has(L, "<!>Steel section data file:<!>/opt/lintora/steel.dta: 412 sections"));
  EXPECT_TRUE(Has(L, "<!>Timber data file:<!> Program internal default data: 25 species"));
  EXPECT_TRUE(Has(L, "<!>Project file folder:<!>/home/me/Projects"));
  EXPECT_TRUE(Has(L, "<!>  Shared settings:<!>" + MasterIniPath()));
  EXPECT_TRUE(Has(L, "<!>  Current user settings:<!>" + UserIniPath()));
  EXPECT_TRUE(Has(L, "!-32,33"));
  EXPECT_TRUE(Has(L, "Lintora release 3.21 (01/02/2026)"));
}

// The help is built into the program: the report names no help file.
TEST_F(ConfigInfoTest, TheHelpIsReportedAsBuiltIn) {
  // Set on purpose, so the search below proves that the report ignores this name even when there
  // is one.
  ApplicationHelpFile = "/opt/lintora/bin/Lintora.chm";
  auto L = ConfigInfoLines(Facts(1));
  EXPECT_TRUE(Has(L, "<!>Help file:<!>Built into the program"));
  for (const std::string& s : L) EXPECT_EQ(s.find(".chm"), std::string::npos) << s;
}

TEST_F(ConfigInfoTest, TheInstallLogLinesOnlyWithALog) {
  SetSettingStr(cfgSetupLog, "");
  auto without = ConfigInfoLines(Facts(1));
  for (const std::string& s : without) EXPECT_EQ(s.find("Last install log file"), std::string::npos);
  SetSettingStr(cfgSetupLog, "/var/log/lintora-setup.log");
  EXPECT_TRUE(Has(ConfigInfoLines(Facts(1)), "<!>Last install log file:<!>/var/log/lintora-setup.log"));
}

// The headings are entered with Zed first and expected in alphabetical order. The star goes to the
// entry whose file equals DefaultHeadingFile, not to one chosen by its title.
TEST_F(ConfigInfoTest, TheCurrentHeadingIsStarred) {
  HeadingDictionary = {{"Zed", "/h/z.svg"}, {"Alpha", "/h/a.svg"}};
  DefaultHeadingFile = "/h/z.svg";
  auto L = ConfigInfoLines(Facts(1));
  const auto a = std::find(L.begin(), L.end(), "<!>Alpha:<!>/h/a.svg");
  const auto z = std::find(L.begin(), L.end(), "<!>Zed:<!>/h/z.svg *");
  // These two checks must stop the test, because comparing positions means nothing if either line
  // was not found.
  ASSERT_NE(a, L.end());
  ASSERT_NE(z, L.end());
  EXPECT_LT(a, z);
}

}  // namespace
