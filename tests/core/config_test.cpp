/*
 * Checks how settings are read from a master and a user ini file, corrected, converted from older
 * keys and written back. A typical test writes both texts with Files, loads them with StartUp and
 * asks the getters; a saving test goes on to ConfigSave and then either opens the file afresh with
 * TMemIniFile or calls Restart. Settings live in program-wide variables, so a test that loads
 * several configurations calls ResetSettings and ResetConfigValues in between. Hooks, the ini file
 * factory and the scripted services must be set before the load or save they are meant to affect.
 */
#include "core/config.h"
#include "core/printer_choice.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "core/colours_fonts.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/ini_locations.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/message_carrier.h"
#include "platform/secret_store.h"
#include "platform/system.h"
#include "platform/user_interaction.h"
#include "support/config_files.h"
#include "support/failing_ini.h"
#include "support/test_env.h"

namespace fs = std::filesystem;
using platform::BoxKind;

namespace {

using testenv::ReadText;
using testenv::WriteText;

std::string Fixture(const std::string& name) {
  return std::string(LINTORA_TEST_FIXTURES) + "/config/" + name;
}

using testenv::FailingIni;

class ConfigTest : public testenv::ConfigFilesTest {
protected:
  // Hands over the texts and not the paths, so a later save rewrites the test's own files and
  // leaves the fixtures as they are.
  void FixtureFiles(const std::string& master, const std::string& user) {
    Files(ReadText(Fixture(master)), ReadText(Fixture(user)));
  }
};

// Every value the settings store reads and writes, as text lines.
std::vector<std::string> Snapshot() {
  // One text line per value lets two states be compared as plain vectors, and a mismatch shows the
  // id beside the value. The loops run over inclusive id ranges, so a new id inside a range is
  // covered without a change here.
  std::vector<std::string> s;
  for (int id = cfgFirstBool; id <= cfgLastBool; ++id)
    s.push_back(std::to_string(id) + "=" + (GetSettingBool(id) ? "1" : "0"));
  for (int id = cfgFirstColor; id <= cfgLastColor; ++id)
    s.push_back(std::to_string(id) + "=" + std::to_string(GetSettingColor(id)));
  for (int id = cfgFirstFont; id <= cfgLastFont; ++id)
    s.push_back(std::to_string(id) + "=" + GetSettingFontSpec(id));
  for (int id = cfgFirstInt; id <= cfgLastInt; ++id)
    s.push_back(std::to_string(id) + "=" + std::to_string(GetSettingInt(id)));
  for (int id = cfgFirstStr; id <= cfgLastStr; ++id)
    s.push_back(std::to_string(id) + "=" + GetSettingStr(id));
  // From here on the values live outside the settings table. A new one has to be added by hand, or
  // the round trip test cannot notice that it gets lost.
  for (const auto& p : MultSectPrefix) s.push_back("prefix=" + p);
  for (const auto& f : RecentFiles.Lines()) s.push_back("recent=" + f);
  for (const auto& d : UserDocuments) s.push_back("doc=" + d.Title + "|" + d.File);
  for (const auto& h : HeadingDictionary) s.push_back("heading=" + h.Name + "|" + h.File);
  const TCalculatorSettings& c = CalculatorSettings;
  s.push_back("calc=" + std::to_string(c.Left) + "," + std::to_string(c.Top) + "," +
              std::to_string(c.Height) + "," + std::to_string(c.DP) + "," + c.VATRate);
  s.push_back("initials=" + UserInitials);
  s.push_back("remembered=" + RememberedProject);
  s.push_back("flash=" + std::to_string(FlashTimeMs));
  s.push_back("theme=" + std::to_string(CurrentThemeIndex));
  s.push_back("grade=" + std::to_string(DefaultSteelGrade));
  s.push_back("enteresc=" + std::to_string(DialogsUseEnterEsc));
  s.push_back("prjmgrbuttons=" + std::to_string(PrjMgrButtonsShown));
  s.push_back("help=" + ApplicationHelpFile);
  s.push_back("notes=" + StdNotesFileName);
  s.push_back("scripts=" + ScriptFolder);
  s.push_back("heading=" + DefaultHeadingFile + "|" + HeadingFolder);
  s.push_back("login=" + std::to_string(WebLogin.Remember) + "|" + WebLogin.UserName + "|" +
              WebLogin.Password);
  return s;
}

}  // namespace

// ---------------------------------------------------------------- reading

TEST_F(ConfigTest, SeparateFilesFillTheTableUserKeysOverMasterKeys) {
  int gradeResets = 0;
  // Counts the announcements: the grade must be reported once for the whole start-up, not once for
  // each of the two files.
  AddDefaultGradeListener([&] { ++gradeResets; });
  FixtureFiles("master.ini", "user.ini");
  StartUp();
  EXPECT_EQ(Warnings(), std::vector<std::string>{});

  // Master file only.
  EXPECT_EQ(GetSettingStr(cfgSetupLog), "/opt/lintora/setup.log");
  EXPECT_FALSE(GetSettingBool(cfgShowUpdateOption));
  EXPECT_EQ(GetSettingColor(cfgWinColourSteelBeams), 15658734);  // "Colour 22"
  EXPECT_EQ(GetSettingColor(cfgTabColour3), 255);
  EXPECT_EQ(GetSettingColor(cfgDwgColourWeld), 8421504);  // "ConnColour 9"
  EXPECT_EQ(GetSettingStr(cfgLoadDesc0 + 15), "Snow|U|QS|0.6");
  EXPECT_EQ(GetSettingStr(cfgTimberWidths), "?,44,47");
  EXPECT_EQ(GetSettingStr(cfgProjectFieldName1), "Site");  // from "Rafterly 7"
  ASSERT_EQ(HeadingDictionary.size(), 1u);                 // the entry without a name is left out
  EXPECT_EQ(HeadingDictionary[0].File, "/srv/headings/office.svg");
  EXPECT_EQ(GetSettingStr(cfgCopyAllocation2), "Client copy");

  // A literal default of the user file's read replaces the master's value.
  EXPECT_EQ(GetSettingStr(cfgCopyAllocation1), "");
  EXPECT_EQ(GetSettingFontSpec(cfgSubheadFont), "Arial,12,B,0");
  EXPECT_EQ(GetSettingFontSpec(cfgEditorFont), "Courier New,10,B,0");
  EXPECT_EQ(GetSettingFontSpec(cfgConnDwgFont), "Arial,8,,0");
  EXPECT_EQ(GetSettingFontSpec(cfgToolbarFont), "Arial,10,,0");

  // The older key of window colour 25 (number 5) stands in for the newer one;
  // when both are there (26 and 6) the newer wins.
  EXPECT_EQ(GetSettingColor(cfgWinColourTimberAnalysis), 11189196);
  EXPECT_EQ(GetSettingColor(cfgWinColourBeamSplices), 13421772);
  EXPECT_EQ(GetSettingFontSpec(cfgNormalFont), "Calibri,11,,0");

  // Preferences come from the user file alone.
  EXPECT_EQ(GetSettingInt(cfgAutoSaveMinutes), 15);
  EXPECT_FALSE(GetSettingBool(cfgExitPrompt));
  EXPECT_TRUE(GetSettingBool(cfgShowS235));
  EXPECT_EQ(UserInitials, "JS");  // the older key "User Initials"
  EXPECT_TRUE(DialogsUseEnterEsc);
  EXPECT_EQ(DefaultSteelGrade, dsgS275);
  EXPECT_EQ(gradeResets, 1);
  EXPECT_EQ(CurrentThemeIndex, 17);  // "Sky"
  EXPECT_EQ(FlashTimeMs, 700);
  EXPECT_TRUE(GetSettingBool(cfgShowStartupDialog));                    // literal True
  EXPECT_TRUE(GetSettingBool(cfgReloadLastProject));                    // literal True
  EXPECT_EQ(GetSettingStr(cfgTimberPostWidths), "38,47,50,63,75,100");  // empty after reading
  EXPECT_EQ(UserDocuments[0].Title, "Site rules");
  EXPECT_EQ(UserDocuments[0].File, "/home/js/rules.pdf");

  // Window places: keys, limits and defaults relative to the main window.
  EXPECT_EQ(GetSettingInt(cfgMainLeft), 12);
  EXPECT_EQ(GetSettingInt(cfgMainTop), -5);
  EXPECT_TRUE(GetSettingBool(cfgMainMaximized));
  EXPECT_EQ(GetSettingInt(cfgScriptEditorWidth), 700);
  EXPECT_EQ(GetSettingInt(cfgEPSpliceEditHeight), 520);
  EXPECT_EQ(GetSettingInt(cfgFPSpliceEditHeight), 520);
  // With no place of its own a dialog is offset from the main window, here at (12, -5), so it
  // follows the values read just above.
  EXPECT_EQ(GetSettingInt(cfgLoadDiagLeft), 12 + 50);
  EXPECT_EQ(GetSettingInt(cfgLoadDiagTop), -5 + 60);
  EXPECT_EQ(GetSettingInt(cfgBMSFDiagLeft), 12 + 40);
  EXPECT_EQ(GetSettingInt(cfgBMSFDiagTop), -5 + 50);
  EXPECT_EQ(GetSettingInt(cfgLoadDiagWidth), 500);
  EXPECT_EQ(CalculatorSettings.Left, 62);
  // The limit is the main window's height less 330, which gives 470 here.
  EXPECT_EQ(CalculatorSettings.Top, 800 - 330);  // kept inside the main window's height
  EXPECT_EQ(CalculatorSettings.DP, 2);

  // Recent files of "User_JS", entry 1 on top; the empty and backup entries are refused.
  EXPECT_EQ(RecentFiles.Lines(),
            (std::vector<std::string>{"/home/js/projects/third.zvb", "/home/js/projects/second.zvb",
                                      "/home/js/projects/first.zvb"}));

  // Values found before the ini files.
  EXPECT_EQ(GetSettingStr(cfgProjectExtensions), "zvb");
  EXPECT_EQ(GetSettingInt(cfgBeamEditHeight), 475);
  EXPECT_EQ(GetSettingStr(cfgWebSiteAddress), ProductWebSiteAddress);  // the former domain is dropped
  EXPECT_EQ(GetSettingStr(cfgWebSiteCaption), "Lintora Web Site");
  EXPECT_EQ(DefaultHeadingFile, "");
}

TEST_F(ConfigTest, OneFileForBothIsReadOnceWithItsPreferences) {
  WriteText(masterPath, ReadText(Fixture("master.ini")));
  // The same path in both roles: the file then also supplies the preferences that would otherwise
  // come from the user file.
  SetIniPaths(masterPath, masterPath);
  StartUp();
  EXPECT_EQ(GetSettingInt(cfgAutoSaveMinutes), 99);
  EXPECT_EQ(UserInitials, "XX");
  EXPECT_EQ(GetSettingStr(cfgSetupLog), "/opt/lintora/setup.log");
  // This value survives because no second read follows. With separate files the user file's read
  // puts its own default, an empty text, over it.
  EXPECT_EQ(GetSettingStr(cfgCopyAllocation1), "Office copy");
  EXPECT_EQ(GetSettingFontSpec(cfgSubheadFont), "Georgia,13,B,0");
  EXPECT_EQ(GetSettingFontSpec(cfgEditorFont), "Lucida Console,9,,0");  // "Quillet 7"
  EXPECT_EQ(GetSettingFontSpec(cfgNormalFont), "Verdana,10,,0");        // "Quillet 7"
  EXPECT_EQ(GetSettingColor(cfgWinColourTimberAnalysis), 2236962);      // "Rafterly 7" after "Quillet 7"

  // The save writes the colours too, or they could never be kept.
  SetSettingColor(cfgTabColour1, 0x010203);
  ConfigSave();
  // Opened afresh from disk, so the check sees what was written and not what is in memory.
  EXPECT_EQ(TMemIniFile(masterPath).ReadInteger("Lintora", "Tab colour 1", 0), 0x010203);
  EXPECT_FALSE(fs::exists(userPath));
}

TEST_F(ConfigTest, ChainsLetTheProductSectionWin) {
  Files("",
        "[Quillet 7]\nNote font=Q,9,,0\nSection font=Q,9,,0\nProject Field 2=q\n"
        "[Rafterly 7]\nProject Field 2=r\nProject Field 3=r\n[Lintora]\nSection font=L,9,,0\n"
        "Project Field 3=l\n");
  StartUp();
  // Sections are tried in the order Quillet 7, Rafterly 7, Lintora, and the last one holding the
  // key wins: field 2 goes from q to r, field 3 from r to l. Field 4 is in none of them and gets
  // the default.
  EXPECT_EQ(GetSettingFontSpec(cfgNoteFont), "Q,9,,0");
  EXPECT_EQ(GetSettingFontSpec(cfgSectionFont), "L,9,,0");
  EXPECT_EQ(GetSettingStr(cfgProjectFieldName2), "r");
  EXPECT_EQ(GetSettingStr(cfgProjectFieldName3), "l");
  EXPECT_EQ(GetSettingStr(cfgProjectFieldName4), "Job number");
}

TEST_F(ConfigTest, LoadRulesCorrectValuesOutsideTheirLimits) {
  struct Case {
    const char* line;
    // A function and not a value, because it has to be evaluated after StartUp has read the row's
    // file, not while the table is being built.
    std::function<std::string()> value;
    const char* expected;
  };
  // Several rows sit on either side of a limit: a dock width of 99 becomes 3 while 100 stays, and
  // a blank line of 0 is valid while 151 falls back to 30. Theme names are case-sensitive, so
  // "sky" ends at the same index as an unknown name. A main window height of 300 gives the
  // calculator a top of 300 - 330 = -30, which the read lets stand. MultSectPrefix[1] is the
  // prefix for two members, hence "2No ".
  const Case cases[] = {
      {"Steel secs=0", [] { return GetSettingStr(cfgSteelSectionTypes); }, "BCPRST"},
      {"Steel secs=BC", [] { return GetSettingStr(cfgSteelSectionTypes); }, "BC"},
      {"MultSectDesc=", [] { return GetSettingStr(cfgMultSectDesc) + "|" + MultSectPrefix[1]; }, "No|2No "},
      {"MultSectDesc=x", [] { return GetSettingStr(cfgMultSectDesc) + "|" + MultSectPrefix[2]; }, "x|3x "},
      {"PrjMgr Dock width=99", [] { return std::to_string(GetSettingInt(cfgPrjMgrDockWidth)); }, "3"},
      {"PrjMgr Dock width=100", [] { return std::to_string(GetSettingInt(cfgPrjMgrDockWidth)); }, "100"},
      {"Other=1", [] { return std::to_string(GetSettingInt(cfgPrjMgrDockWidth)); }, "140"},
      {"Blank line=151", [] { return std::to_string(GetSettingInt(cfgBlankLinePercent)); }, "30"},
      {"Blank line=0", [] { return std::to_string(GetSettingInt(cfgBlankLinePercent)); }, "0"},
      {"Line spacing=49", [] { return std::to_string(GetSettingInt(cfgLineSpacingPercent)); }, "100"},
      {"Line spacing=200", [] { return std::to_string(GetSettingInt(cfgLineSpacingPercent)); }, "200"},
      {"Def Masonry=abc", [] { return GetSettingStr(cfgDefMasonry); }, "abc"},
      {"Other=1", [] { return GetSettingStr(cfgDefMasonry); }, "20000_7.00_000"},
      {"Web site caption=", [] { return GetSettingStr(cfgWebSiteCaption); }, "Lintora Web Site"},
      {"Web site=https://WWW.NXASOFTWARE.CO.UK/x", [] { return GetSettingStr(cfgWebSiteAddress); },
       ProductWebSiteAddress},
      {"Theme=Nonesuch", [] { return std::to_string(CurrentThemeIndex); }, "12"},
      {"Theme=sky", [] { return std::to_string(CurrentThemeIndex); }, "12"},
      {"Calc Height=100", [] { return std::to_string(CalculatorSettings.Top); }, "90"},
      {"Height=300", [] { return std::to_string(CalculatorSettings.Top); }, "-30"},
  };
  for (const Case& c : cases) {
    // Without both resets a value loaded for the previous row could pass for the result of this
    // one.
    ResetSettings();
    ResetConfigValues();
    Files("", std::string("[Lintora]\n") + c.line + "\n");
    StartUp();
    EXPECT_EQ(c.value(), c.expected) << c.line;
  }
}

TEST_F(ConfigTest, UserStatusTwoForgetsTheInitialsSoNoHistoryIsRead) {
  Files("", "[Lintora]\nUser status=2\nInitials=JS\n[User_JS]\nZvFile1=/p/a.zvb\n");
  StartUp();
  // The file does name initials, but the status of 2 discards them. The history section is found
  // through the initials, so it goes unread as well.
  EXPECT_EQ(UserInitials, "");
  EXPECT_TRUE(RecentFiles.Empty());

  // Once the initials are known the history follows.
  UserInitials = "JS";
  // Builds the section name from UserInitials, so they must be set before the call.
  ReloadUserHistory();
  EXPECT_EQ(RecentFiles.Lines(), std::vector<std::string>{"/p/a.zvb"});
}

// ---------------------------------------------------------------- migrations

TEST_F(ConfigTest, OlderKeysAreConvertedOnReading) {
  const std::string project = home.root + "/projects/house.zvb";
  WriteText(project, "<?xml");
  Files("",
        "[Lintora]\nStlChk Width=300\nReload=1\nInitials=JS\n"
        "Reload file=" +
            project + "\n");
  StartUp();
  EXPECT_EQ(RememberedProject, project);

  // The read rewrote the file because it saved the emptied reload key; the
  // keys it deleted went with it.
  TMemIniFile after(userPath);
  EXPECT_FALSE(after.ValueExists("Lintora", "Reload file"));
  EXPECT_TRUE(after.ValueExists("Lintora", "Reload_JS"));
  // The fallback "x" tells an empty value from a missing key: only a key that is there can return
  // an empty text.
  EXPECT_EQ(after.ReadString("Lintora", "Reload_JS", "x"), "");
  EXPECT_FALSE(after.ValueExists("Lintora", "StlChk Width"));

  // Reopened once only: the next start finds nothing to reload.
  Restart();
  EXPECT_EQ(RememberedProject, "");
}

TEST_F(ConfigTest, OldHeadingSectionsMigrateToSvgFilesOnce) {
  std::vector<std::string> migrated, readHeadings;
  // The hook takes the place of the real conversion: it notes the section and leaves a small file
  // at the path it was given. It has to be set before StartUp, since the migration runs during the
  // read.
  ConfigHooks.MigrateHeading = [&](TNxaIniFile&, const std::string& section, const std::string& file) {
    migrated.push_back(section);
    WriteText(file, "<svg/>");
  };
  ConfigHooks.ReadDefaultHeading = [&](const std::string& file) { readHeadings.push_back(file); };
  Files("", ReadText(Fixture("old_headings.ini")));
  StartUp();

  EXPECT_EQ(GetSettingStr(cfgCopyAllocation1), "File copy (office)");
  EXPECT_EQ(GetSettingStr(cfgCopyAllocation3), "Building control");
  EXPECT_EQ(GetSettingStr(cfgCopyAllocation4), "");
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes[0].Title, "Please wait");
  EXPECT_EQ(ui.boxes[0].Text, "Existing page headings are being migrated to new SVG format");
  // The prefix "H_" marks a heading section. What follows it becomes both the entry's name and the
  // file name, so "H_Site board" ends up as "Site board.svg".
  EXPECT_EQ(migrated, (std::vector<std::string>{"H_Office", "H_Site board"}));
  const std::string headings = home.root + "/usr/share/Corvane/Headings";
  ASSERT_EQ(HeadingDictionary.size(), 2u);
  EXPECT_EQ(HeadingDictionary[1].Name, "Site board");
  EXPECT_EQ(HeadingDictionary[1].File, headings + "/Site board.svg");
  ASSERT_FALSE(ui.flashes.empty());
  EXPECT_EQ(ui.flashes.back().Line1, "Heading Site board");
  EXPECT_EQ(ui.flashes.back().Line2, "migrated to new format");
  EXPECT_EQ(DefaultHeadingFile, headings + "/Office.svg");
  EXPECT_EQ(HeadingFolder, headings);
  EXPECT_FALSE(readHeadings.empty());

  // The allocations were saved, so the next start does not migrate again.
  EXPECT_EQ(TMemIniFile(userPath).ReadString("Copy allocations", "Alloc 2", ""), "Engineer");
  // The hooks stay in place over the restart, so emptying the records first means that a second
  // migration would show up in them.
  migrated.clear();
  ui.boxes.clear();
  Restart();
  EXPECT_TRUE(migrated.empty());
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ConfigTest, AnOldScrambledPasswordMovesToTheSecretStoreAndLeavesTheFile) {
  // The old value holds name and password in one text, parted by the character 0x14. A hex escape
  // takes in as many hex digits as follow it, so it ends here only because "s" is not one; a
  // password starting with a digit or a letter from a to f would need the literal split in two.
  Files("", "[Lintora]\nLwRemember=1\nLintoraWeb=" + EncodeWrapped("bob\x14s3cret!") + "\n");
  StartUp();
  EXPECT_TRUE(WebLogin.Remember);
  EXPECT_EQ(WebLogin.UserName, "bob");
  EXPECT_EQ(WebLogin.Password, "s3cret!");
  // The store is keyed by user name, so the name has to stay in the ini file for the password to
  // be found again.
  EXPECT_EQ(secrets.secrets["bob"], "s3cret!");

  ConfigSave();
  const std::string stored = TMemIniFile(userPath).ReadString("Lintora", "LintoraWeb", "");
  // Name and separator are left and the password is gone. Trailing spaces are cut first, as the
  // decoded text may carry them.
  EXPECT_EQ(TrimRightChar(' ', DecodeWrapped(stored)), "bob\x14");

  // The next start takes the password from the secret store.
  Restart();
  EXPECT_EQ(WebLogin.UserName, "bob");
  EXPECT_EQ(WebLogin.Password, "s3cret!");

  // Not remembered any more: the name goes from the file and the password from the store.
  WebLogin.Remember = false;
  ConfigSave();
  EXPECT_EQ(TMemIniFile(userPath).ReadString("Lintora", "LintoraWeb", "x"), "");
  // Giving up the login removes the store's entry too, not just the name in the file.
  EXPECT_EQ(secrets.secrets.count("bob"), 0u);
}

TEST_F(ConfigTest, WithoutASecretServiceThePasswordIsNotRemembered) {
  secrets.available = false;
  Files("", "[Lintora]\nLwRemember=1\nLintoraWeb=" + EncodeWrapped("ann\x14pw") + "\n");
  StartUp();
  EXPECT_EQ(WebLogin.Password, "pw");  // for this run only
  // With no store to take it, the save drops the password instead of leaving it in the file. The
  // next start therefore knows the name but has no password.
  ConfigSave();
  const std::string text = DecodeWrapped(TMemIniFile(userPath).ReadString("Lintora", "LintoraWeb", ""));
  EXPECT_EQ(text.find("pw"), std::string::npos);
  Restart();
  EXPECT_EQ(WebLogin.UserName, "ann");
  EXPECT_EQ(WebLogin.Password, "");
}

// ---------------------------------------------------------------- failures

TEST_F(ConfigTest, AFailingGroupIsReportedAndTheOthersStillLoad) {
  FixtureFiles("master.ini", "user.ini");
  // Only the user file is opened through the failing class, so the master file still reads
  // normally and a single warning is expected.
  SetIniFileFactory([this](const std::string& path) -> std::unique_ptr<TNxaIniFile> {
    if (path == userPath) return std::make_unique<FailingIni>(path, "InvertBMDiag");
    return std::make_unique<TNxaIniFile>(path);
  });
  StartUp();
  // The warning names the group that broke off. The three checks after it each look at a value
  // from another group, to show that the error did not spread.
  EXPECT_EQ(Warnings(), std::vector<std::string>{"Config ReadChartData error: unreadable value"});
  EXPECT_EQ(GetSettingInt(cfgAutoSaveMinutes), 15);               // ReadPrefs
  EXPECT_EQ(GetSettingColor(cfgWinColourBeamSplices), 13421772);  // ReadColours
  EXPECT_EQ(RecentFiles.Count(), 3);                              // ReadHistory

  // A group that fails in both files is reported for each.
  ResetSettings();
  // Clears what the first load left behind. Otherwise the colour and the minutes checked below
  // could be left over from it and prove nothing about this one.
  ResetConfigValues();
  ui.boxes.clear();
  SetIniFileFactory([](const std::string& path) { return std::make_unique<FailingIni>(path, "Theme"); });
  StartUp();
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"Config ReadColours error: unreadable value",
                                                  "Config ReadColours error: unreadable value"}));
  // A group that fails keeps what it had read up to that point; nothing is rolled back.
  EXPECT_EQ(GetSettingColor(cfgWinColourBeamSplices), 13421772);  // before "Theme"
  EXPECT_EQ(GetSettingInt(cfgAutoSaveMinutes), 15);
}

TEST_F(ConfigTest, AFileThatCannotBeWrittenIsReportedAndTheOtherIsStillSaved) {
  FixtureFiles("master.ini", "user.ini");
  StartUp();
  // The folder "gone" does not exist, so creating the file fails.
  const std::string unwritable = home.root + "/gone/user.ini";
  // Installed after StartUp, so the read still uses the real user file. UserIniPath itself stays
  // the same; only the file behind it is exchanged.
  SetIniFileFactory([&](const std::string& path) {
    return std::make_unique<TNxaIniFile>(path == userPath ? unwritable : path);
  });
  SetSettingInt(cfgConnDwgBorder, 4);
  ConfigSave();
  std::vector<std::string> warnings = Warnings();
  ASSERT_EQ(warnings.size(), 1u);
  // Finding the text at position 0 means that the warning starts with it. The remainder is not
  // compared.
  EXPECT_EQ(warnings[0].rfind("ConfigSave error 2: Cannot create file", 0), 0u) << warnings[0];
  EXPECT_EQ(TMemIniFile(masterPath).ReadInteger("Lintora", "Conn dwg border", 0), 4);
  // A failed file must not leave this flag set once the save is over.
  EXPECT_FALSE(SuppressSync);
  EXPECT_GE(ui.killCount, 1);
}

TEST_F(ConfigTest, MissingDataFilesAreReplacedWithAWarning) {
  int posted = 0;
  platform::MessageTarget mainForm;
  mainForm.On(WM_APP_DATAFILEMISSING, [&](platform::WPARAM, platform::LPARAM) {
    ++posted;
    return std::optional<platform::LRESULT>(0);
  });
  // mainForm is a local variable, so the last line of the test has to unregister it. Use EXPECT
  // and not ASSERT in between: an early return would leave the program holding a pointer to a dead
  // object.
  SetMainForm(&mainForm);
  const std::string standard = home.root + "/bin/" + StandardSteelDataName;
  WriteText(standard, ">sections");
  Files("", "[Lintora]\nSteel data=/nowhere/sections.sdf\nTimber Data=/nowhere/grades.dta\n");
  StartUp();
  // Posted messages reach the handler only when the queue is worked off, so the count is not valid
  // before this call.
  platform::ProcessMessages();
  EXPECT_EQ(GetSettingStr(cfgSteelDataFile), standard);
  EXPECT_EQ(GetSettingStr(cfgTimberDataFile), "DEFAULT");
  // The program's own file is missing too, so the master file's read warns first.
  EXPECT_EQ(Warnings(),
            (std::vector<std::string>{
                "Steel data file " + home.root + "/bin/" + FallbackSteelDataName + " not found\r" + standard +
                    " will be used instead",
                "Steel data file /nowhere/sections.sdf not found\r" + standard + " will be used instead",
                "Timber data file /nowhere/grades.dta not found\rDefault data will be used"}));
  // One message for each of the three warnings above.
  EXPECT_EQ(posted, 3);

  // "default" in any letters is the built-in table; nothing to search when nothing is found.
  fs::remove(standard);
  ui.boxes.clear();
  Files("", "[Lintora]\nSteel data=/nowhere/sections.sdf\nTimber Data=default\n");
  // Neither the named file nor the standard one exists now, so the setting keeps the path from the
  // file and no replacement is announced.
  Restart();
  EXPECT_EQ(GetSettingStr(cfgSteelDataFile), "/nowhere/sections.sdf");
  EXPECT_EQ(GetSettingStr(cfgTimberDataFile), "default");
  EXPECT_TRUE(Warnings().empty());
  SetMainForm(nullptr);
}

TEST_F(ConfigTest, EmptyFoldersAreMadeInTheUsersDocuments) {
  Files("", "");
  StartUp();
  const std::string docs = home.root + "/home/Documents";
  EXPECT_EQ(GetSettingStr(cfgProjectFolder), docs + "/Corvane/");
  // The mask is the folder plus "*.zvb", which works because the project folder ends in a slash.
  // The text folder below is kept without one.
  EXPECT_EQ(ProjectFileMask, docs + "/Corvane/*.zvb");
  EXPECT_EQ(GetSettingStr(cfgTextFolder), docs + "/Corvane/TextPages");
  EXPECT_TRUE(fs::is_directory(docs + "/Corvane/TextPages"));
  EXPECT_EQ(ScriptFolder, home.root + "/bin/Scripts");
  // Told once, though both files are read: the second read finds it made.
  ASSERT_EQ(ui.flashes.size(), 1u);
  EXPECT_EQ(ui.flashes[0].Line1, "Creating text page folder");
  EXPECT_EQ(ui.flashes[0].Line2, docs + "/Corvane/TextPages");
  // A later start finds the folder there and says nothing of it.
  ui.flashes.clear();
  Restart();
  EXPECT_EQ(GetSettingStr(cfgTextFolder), docs + "/Corvane/TextPages");
  EXPECT_TRUE(ui.flashes.empty());

  // Named folders are taken as they are.
  Files("",
        "[Lintora]\nPRJDir=/work/jobs/\nTextDir=/work/text\nPDFDir=/work/pdf\nScriptDir=/work/scripts\n"
        "PRJ extn=nxpl;zvb\n");
  Restart();
  EXPECT_EQ(GetSettingStr(cfgProjectFolder), "/work/jobs/");
  EXPECT_EQ(GetSettingStr(cfgPdfFolder), "/work/pdf");
  EXPECT_EQ(ScriptFolder, "/work/scripts");
  // A list may hold several extensions separated by semicolons; the first is the default.
  EXPECT_EQ(DefaultProjectExtension(), "nxpl");
}

TEST_F(ConfigTest, HelpNotesAndUpdateFlags) {
  const std::string help = home.root + "/bin/Lintora.chm";
  // The initials serve as the file's extension, which is how the notes are matched to the user.
  const std::string ownNotes = home.root + "/bin/StdNotes.JS";
  WriteText(ownNotes, "notes");
  Files("", "[Lintora]\nInitials=JS\nCheckHelp=1\nHelp=/missing/help.chm\nUpdateStdNotes=1\n");
  // The notes file of the initials read by an earlier file (here: the master) is taken.
  UserInitials = "JS";
  StartUp();
  EXPECT_EQ(ApplicationHelpFile, help);  // a missing help file checked falls back to the program's
  EXPECT_EQ(HelpFileName, help);
  EXPECT_EQ(StdNotesFileName, ownNotes);
  EXPECT_TRUE(UpdateStdNotes);
  TMemIniFile after(userPath);
  // Both requests are set back to 0 in the file during the read itself, with no ConfigSave
  // involved, so each is carried out once and not again at the next start.
  EXPECT_EQ(after.ReadString("Lintora", "UpdateStdNotes", ""), "0");
  EXPECT_EQ(after.ReadString("Lintora", "CheckHelp", ""), "0");
}

TEST_F(ConfigTest, PrinterByNameElseTheFirst) {
  desktop.SetPrinters(platform::PrinterList{{"Plotter", "Laser"}, 0});
  Files("", "[Lintora]\nPrinter=Laser\n");
  StartUp();
  // The start-up reads the name only: the print system is loaded when a
  // printer is first wanted.
  int asked = 0;
  // Counts how often the printer list is asked for: not at all by the restart, once by the first
  // ChosenPrinter, and not again by the second, which uses the printer already found.
  platform::SetPrintersProvider([&asked]() -> std::optional<platform::PrinterList> {
    ++asked;
    return platform::PrinterList{{"Plotter", "Laser"}, 0};
  });
  Restart();
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(ChosenPrinter(), "Laser");
  EXPECT_EQ(ChosenPrinter(), "Laser");
  EXPECT_EQ(asked, 1);
  desktop.SetPrinters(platform::PrinterList{{"Plotter", "Laser"}, 0});
  // A printer chosen in the printer setup stands until the next read.
  PrinterName = "Plotter";
  EXPECT_EQ(ChosenPrinter(), "Plotter");
  // Nothing was saved in between, so the read brings back the name in the file and the choice of
  // Plotter is lost.
  Restart();
  EXPECT_EQ(ChosenPrinter(), "Laser");
  Files("", "[Rafterly 7]\nPrinter=Gone\n");
  Restart();
  // The file's printer is not in the list, so the first one is taken.
  EXPECT_EQ(ChosenPrinter(), "Plotter");
}

// ---------------------------------------------------------------- history

TEST_F(ConfigTest, HistoryKeepsTwelveMostRecentFirst) {
  EXPECT_FALSE(AddToHistory(""));
  EXPECT_FALSE(AddToHistory("   "));
  EXPECT_FALSE(AddToHistory("/p/job.~vb"));
  EXPECT_TRUE(AddToHistory("//server/share/job.zvb"));
  // Spaces around the name are cut before it is stored, as the next check shows.
  EXPECT_TRUE(AddToHistory(" /p/a.zvb "));
  EXPECT_EQ(RecentFiles[0], "/p/a.zvb");
  // Two entries plus eleven make thirteen, one over the limit of twelve, so the entry added first
  // drops off the end.
  for (int n = 1; n <= 11; ++n) AddToHistory("/p/n" + std::to_string(n) + ".zvb");
  EXPECT_EQ(RecentFiles.Count(), 12);
  EXPECT_EQ(RecentFiles.IndexOf("//server/share/job.zvb"), -1);  // the oldest went
  EXPECT_TRUE(AddToHistory("/P/A.ZVB"));  // in other letters: moved to the top, not doubled
  EXPECT_EQ(RecentFiles[0], "/P/A.ZVB");
  EXPECT_EQ(RecentFiles.Count(), 12);
  EXPECT_TRUE(RemoveFromHistory("/p/n3.ZVB"));
  // The call before it removed the entry despite the different case, so there is nothing left to
  // remove and the result is false.
  EXPECT_FALSE(RemoveFromHistory("/p/n3.zvb"));
  EXPECT_FALSE(RemoveFromHistory(""));
  EXPECT_EQ(RecentFiles.Count(), 11);
}

TEST_F(ConfigTest, SavedHistoryFillsTheNumbersUpToThirteen) {
  // The clock is fixed because the save writes dates: 14:07:09 has to come out as 2:07:09 p.m. in
  // the "Last update" text.
  platform::ScopedClock clock({2026, 3, 5, 14, 7, 9, 0});
  Files("", "[Lintora]\nInitials=JS\n");
  StartUp();
  // Counts down because each new entry goes on top: f1 is added last and so becomes number 1 in
  // the file.
  for (int n = 12; n >= 1; --n) AddToHistory("/p/f" + std::to_string(n) + ".zvb");
  ConfigSave();
  TMemIniFile ini(userPath);
  EXPECT_EQ(ini.ReadString("User_JS", "ZvFile1", ""), "/p/f1.zvb");
  EXPECT_EQ(ini.ReadString("User_JS", "ZvFile12", ""), "/p/f12.zvb");
  // The list holds twelve names, yet a thirteenth key is written with an empty value. The fallback
  // "x" in the next check proves that it is empty and not absent.
  EXPECT_TRUE(ini.ValueExists("User_JS", "ZvFile13"));
  EXPECT_EQ(ini.ReadString("User_JS", "ZvFile13", "x"), "");
  EXPECT_FALSE(ini.ValueExists("User_JS", "ZvFile14"));
  EXPECT_EQ(ini.ReadInteger("User_JS", "History", 0), 10);
  EXPECT_EQ(ini.ReadString("Users", "JS", ""), "05/03/2026");
  EXPECT_EQ(ini.ReadString("Nxa", "Last update", ""), "5 Mar 2026  2:07:09 p.m.");
  EXPECT_EQ(ini.ReadString("Nxa", "Lintora updates", ""), "05/03/2026");
  EXPECT_EQ(ini.ReadString("Nxa", "ZVBDIR", ""), home.root + "/bin");
}

TEST_F(ConfigTest, RecentFilesComeBackAfterEachRestartWithOrWithoutInitials) {
  const std::vector<std::string> recent{"/p/b.zvb", "/p/a.zvb"};
  // Without initials the section is called just "User_", and the history has to come back from
  // there as well.
  for (const std::string initials : {"", "JS"}) {
    ResetSettings();
    ResetConfigValues();
    Files("", initials.empty() ? "" : "[Lintora]\nInitials=" + initials + "\n");
    StartUp();
    AddToHistory("/p/a.zvb");
    AddToHistory("/p/b.zvb");
    ConfigSave();
    // Entries go in at the top, so loading them in file order would turn the list round. Comparing
    // after each of two starts, with a save in between, shows that the order holds.
    for (int start = 1; start <= 2; ++start) {
      Restart();
      EXPECT_EQ(RecentFiles.Lines(), recent) << "initials '" << initials << "', start " << start;
      // The exit of each run writes the list back.
      ConfigSave();
    }
    EXPECT_EQ(TMemIniFile(userPath).ReadString("User_" + initials, "ZvFile1", ""), "/p/b.zvb") << initials;
  }
}

TEST_F(ConfigTest, DefaultProjectExtensionIsTheFirstOfTheList) {
  // An empty list is replaced by "zvb", and the call stores that in the setting too, so asking for
  // the default can change a setting.
  SetSettingStr(cfgProjectExtensions, "");
  EXPECT_EQ(DefaultProjectExtension(), "zvb");
  EXPECT_EQ(GetSettingStr(cfgProjectExtensions), "zvb");
  SetSettingStr(cfgProjectExtensions, "nxpl;zvb");
  EXPECT_EQ(DefaultProjectExtension(), "nxpl");
}

// ---------------------------------------------------------------- saving

class ConfigRoundTrip : public ConfigTest, public ::testing::WithParamInterface<char> {};

TEST_P(ConfigRoundTrip, ASaveFollowedByAFreshReadGivesTheSameValues) {
  const char decimal = GetParam();
  // The thousands separator is the opposite character, so a number written or read by locale rules
  // would come back changed in one of the two runs.
  platform::ScopedLocale locale(decimal, decimal == '.' ? ',' : '.');
  const std::string project = home.root + "/jobs/house.zvb";
  WriteText(project, "<?xml");
  FixtureFiles("master.ini", "user.ini");
  StartUp();

  // Change something of every kind.
  SetSettingColor(cfgTabColour5, 0x00C0FFEE);
  // A system colour and not a plain RGB value: the file has to keep the reference itself, not the
  // colour it currently stands for.
  SetSettingColor(cfgWinColourRCBeams, platform::clBtnFace);
  SetSettingInt(cfgAutoSaveMinutes, 25);
  // Long enough for a thousands separator to appear if the save grouped digits; the last check
  // looks at the raw text for this.
  SetSettingInt(cfgMainTop, 1234567);
  SetSettingInt(cfgMainLeft, 40);
  SetSettingStr(cfgLoadDesc0 + 3, "");
  SetSettingStr(cfgLoadDesc0 + 20, "Wind|U|W|1.0");
  SetSettingStr(cfgCopyAllocation8, "Archive");
  SetSettingStr(cfgProjectFolder, home.root + "/jobs/");
  SetSettingBool(cfgShowS235, false);
  SetSettingBool(cfgSummaryNotes, true);
  platform::TFont f;
  f.Name = "DejaVu Sans";
  f.Size = 11;
  f.Underline = true;
  f.Color = 0x336699;
  StoreFontSetting(cfgNoteFont, f);
  StoreFontSetting(cfgDialogFont, f);
  UserDocuments[1] = {"Code", "/docs/ec3.pdf"};
  AddToHistory("/p/new.zvb");
  RememberedProject = project;
  CurrentThemeIndex = 4;
  DefaultSteelGrade = dsgS355;
  // Zero is a valid time here and must come back as zero, not as a default.
  FlashTimeMs = 0;
  CalculatorSettings.VATRate = "0.175";
  WebLogin = {true, "carol", "pw"};
  SetHeadingEntry("Site", "/srv/headings/site.svg");

  ConfigSave();
  // Taken after the save, because ConfigSave may itself correct a setting, as it does with an
  // empty timber data file. A snapshot from before would differ for that reason alone.
  const std::vector<std::string> saved = Snapshot();
  Restart();
  EXPECT_EQ(Snapshot(), saved);
  EXPECT_TRUE(Warnings().empty());
  // What the program does not know survives the save.
  const std::string text = ReadText(userPath);
  // The save has to work on the existing text: comments and unknown sections in either file must
  // still be there afterwards.
  EXPECT_NE(text.find("; the user's own file"), std::string::npos);
  EXPECT_NE(text.find("[Unknown section]\nKey=kept as it is"), std::string::npos);
  EXPECT_NE(ReadText(masterPath).find("[Shared tools]\nColour=green"), std::string::npos);
  EXPECT_EQ(TMemIniFile(userPath).ReadString("Lintora", "Top", ""), "1234567");  // no grouping
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, ConfigRoundTrip, ::testing::Values('.', ','));

TEST_F(ConfigTest, SaveRulesWriteInsteadOfValuesOutsideTheirLimits) {
  Files("", "");
  StartUp();
  SetSettingInt(cfgMainLeft, -8);
  SetSettingInt(cfgBeamEditLeft, 0);
  SetSettingInt(cfgConnEditHeight, 300);
  SetSettingInt(cfgStanchionEditHeight, 10);
  SetSettingInt(cfgPostEditTop, -1);
  SetSettingInt(cfgLoadDiagLeft, -100);
  SetSettingInt(cfgScriptEditorTop, 0);
  CalculatorSettings.Top = -30;
  SetSettingStr(cfgLoadDesc0 + 16, "");
  SetSettingStr(cfgLoadDesc0 + 17, "Extra|U");
  SetSettingStr(cfgTimberDataFile, "");
  // Entries 2 and 7 are each half filled. An entry counts if it has a title or a file, and the
  // save closes the gaps, so they are written as Doc1 and Doc2 with no Doc3.
  UserDocuments[2] = {"Only a title", ""};
  UserDocuments[7] = {"", "/only/a/file.pdf"};
  ConfigSave();
  TMemIniFile ini(userPath);
  // The fallbacks passed to these reads differ from the expected numbers, so a missing key cannot
  // pass as a corrected one. -8 is written as 0, but BeamEdit Left has a lower limit of 1.
  EXPECT_EQ(ini.ReadInteger("Lintora", "Left", 99), 0);
  EXPECT_EQ(ini.ReadInteger("Lintora", "BeamEdit Left", 99), 1);
  // A height that is too small is replaced by a fixed one and not raised to the limit: 300 becomes
  // 508 here, and 10 becomes 400 for the next window.
  EXPECT_EQ(ini.ReadInteger("Lintora", "ConnEdit Height", 0), 508);
  EXPECT_EQ(ini.ReadInteger("Lintora", "StanchionEdit Height", 0), 400);
  EXPECT_EQ(ini.ReadInteger("Lintora", "PostEdit Top", 99), 0);
  EXPECT_EQ(ini.ReadInteger("Lintora", "LoadDiag Left", 99), 0);
  EXPECT_EQ(ini.ReadInteger("Lintora", "Script Editor Top", 99), 0);
  EXPECT_EQ(ini.ReadInteger("Lintora", "Calc Top", 99), 0);
  EXPECT_EQ(GetSettingInt(cfgConnEditHeight), 300);  // the setting itself keeps its value
  EXPECT_TRUE(ini.ValueExists("Lintora", "LoadDesc15"));
  // The emptied entry 16 gets no key at all, while entry 17, which has a text, is written under
  // its own number. Numbers are not closed up as they are for the documents.
  EXPECT_FALSE(ini.ValueExists("Lintora", "LoadDesc16"));
  EXPECT_EQ(ini.ReadString("Lintora", "LoadDesc17", ""), "Extra|U");
  EXPECT_EQ(ini.ReadString("Lintora", "Timber Data", ""), "DEFAULT");
  // Unlike the window heights, this correction goes into the setting as well as the file.
  EXPECT_EQ(GetSettingStr(cfgTimberDataFile), "DEFAULT");
  EXPECT_EQ(ini.ReadString("Lintora", "Doc1 title", ""), "Only a title");
  EXPECT_EQ(ini.ReadString("Lintora", "Doc2 file", ""), "/only/a/file.pdf");
  EXPECT_FALSE(ini.ValueExists("Lintora", "Doc3 title"));
  EXPECT_EQ(ini.ReadString("Lintora", "Print copies", "x"), "");
  EXPECT_FALSE(ini.ValueExists("Lintora", "Colour 1"));  // older colour keys are not written
  EXPECT_TRUE(ini.ValueExists("Lintora", "Colour 39"));

  // The master file gets no preferences, window places or colours of its own.
  TMemIniFile master(masterPath);
  EXPECT_FALSE(master.ValueExists("Lintora", "AutoSave"));
  EXPECT_FALSE(master.ValueExists("Lintora", "Left"));
  EXPECT_FALSE(master.ValueExists("Lintora", "Colour 21"));
  EXPECT_TRUE(master.ValueExists("Lintora", "Normal font"));
}

TEST_F(ConfigTest, AMaximizedMainWindowKeepsItsSavedBounds) {
  Files("", "[Lintora]\nLeft=30\nTop=20\nWidth=900\nHeight=700\n");
  StartUp();
  SetSettingInt(cfgMainWidth, 1920);
  SetSettingBool(cfgMainMaximized, true);
  // The save asks this hook for the window's state. While it says maximized, the width of 1920 is
  // not written and the file keeps 900, so the window can return to its former size; the Maximized
  // flag is still stored.
  ConfigHooks.MainWindowMaximized = [] { return true; };
  ConfigSave();
  TMemIniFile ini(userPath);
  EXPECT_EQ(ini.ReadInteger("Lintora", "Width", 0), 900);
  EXPECT_TRUE(ini.ReadBool("Lintora", "Maximized", false));
}

TEST_F(ConfigTest, ASecondCopySavesNothing) {
  SetIniPaths(masterPath, userPath);
  // Makes ConfigSave return before it creates a file or shows its message.
  QuitAtOnce = true;
  ConfigSave();
  EXPECT_FALSE(fs::exists(masterPath));
  EXPECT_FALSE(fs::exists(userPath));
  EXPECT_TRUE(ui.flashes.empty());
}

TEST_F(ConfigTest, TheFirstExitCreatesTheUserFileAndTheNextStartReadsIt) {
  // Goes through the program's own search for the two files instead of taking paths set by the
  // test, so the next two checks also confirm where it looks.
  LoadSettingsAtStartup();
  EXPECT_EQ(UserIniPath(), userPath);
  EXPECT_EQ(MasterIniPath(), masterPath);
  SetSettingInt(cfgAutoSaveMinutes, 7);
  SetSettingStr(cfgMultSectDesc, "Nr");
  ConfigSave();
  ASSERT_TRUE(fs::exists(userPath));
  // The common data folder is the administrator's: no master file is made there.
  ASSERT_FALSE(fs::exists(masterPath));
  ASSERT_EQ(ui.flashes.size() > 0, true);
  EXPECT_EQ(ui.flashes.back().Line1, "Saving settings");

  ResetSettings();
  ResetConfigValues();
  LoadSettingsAtStartup();
  EXPECT_EQ(GetSettingInt(cfgAutoSaveMinutes), 7);
  // The description is stored and the prefixes are derived from it on reading: "Nr" gives "2Nr "
  // at index 1.
  EXPECT_EQ(MultSectPrefix[1], "2Nr ");
}

TEST_F(ConfigTest, TheMasterFileInTheCommonDataFolderIsReadAndNeverWritten) {
  // Both passes expect the same outcome: being an administrator is not enough to have the master
  // file written.
  for (const bool admin : {false, true}) {
    SetIniAdminCheck([admin] { return admin; });
    // The pass before saved its own PDFDir in the user file. Left in place, that would override
    // the master's value and the check for "/office/pdfs" would fail.
    fs::remove(userPath);
    WriteText(masterPath, "[Lintora]\nPDFDir=/office/pdfs\n");
    const std::string before = ReadText(masterPath);
    ResetSettings();
    ResetConfigValues();
    LoadSettingsAtStartup();
    ASSERT_EQ(MasterIniPath(), masterPath);
    // This is what separates the test from the next one: a master file that was merely found is
    // read, while one that was chosen is also saved.
    EXPECT_FALSE(MasterIniChosen());
    EXPECT_EQ(GetSettingStr(cfgPdfFolder), "/office/pdfs") << "admin " << admin;

    SetSettingStr(cfgPdfFolder, home.root + "/home/my pdfs");
    ConfigSave();
    EXPECT_EQ(ReadText(masterPath), before) << "admin " << admin;
    TMemIniFile user(userPath);
    EXPECT_EQ(user.ReadString("Lintora", "PDFDir", ""), home.root + "/home/my pdfs") << "admin " << admin;

    // The user's file is read after the master: nothing is lost.
    ResetSettings();
    ResetConfigValues();
    LoadSettingsAtStartup();
    EXPECT_EQ(GetSettingStr(cfgPdfFolder), home.root + "/home/my pdfs") << "admin " << admin;
    EXPECT_TRUE(Warnings().empty()) << "admin " << admin;
  }
}

TEST_F(ConfigTest, AMasterFileChosenInTheSetupIsSavedAsBefore) {
  SetIniAdminCheck([] { return true; });
  LoadSettingsAtStartup();
  const std::string office = home.root + "/srv/office/Nxa_Apps.ini";
  SetMasterIniFile(office);
  ASSERT_EQ(MasterIniPath(), office);
  // Now the file counts as chosen, so the PDF folder set below is written to it.
  EXPECT_TRUE(MasterIniChosen());
  SetSettingStr(cfgPdfFolder, "/office/pdfs");
  ConfigSave();
  EXPECT_EQ(TMemIniFile(office).ReadString("Lintora", "PDFDir", ""), "/office/pdfs");

  // Found again through the stored choice at the next start.
  ResetSettings();
  ResetConfigValues();
  LoadSettingsAtStartup();
  EXPECT_EQ(MasterIniPath(), office);
  EXPECT_TRUE(MasterIniChosen());
}
