// The save groups of the configuration. Every value goes through SaveBool,
// SaveInteger or SaveString, so a file opened for saving is always rewritten.

#include <algorithm>

#include "core/colours_fonts.h"
#include "core/config.h"
#include "core/config_detail.h"
#include "core/dates_forms.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/ini_locations.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "platform/folders.h"
#include "platform/secret_store.h"

using namespace cfgdetail;

namespace {

// The setting goes out unchanged, negative numbers included. SaveIntPositive and SaveIntAtLeast
// serve the values that need a lower limit.
void SaveInt(TNxaIniFile& Ini, int Id, const std::string& Key) {
  Ini.SaveInteger(kProduct, Key, GetSettingInt(Id));
}

// Raises anything below zero to 0 and passes the rest through: -8 gives 0, 120 stays 120.
int NotNegative(int v) { return v > 0 ? v : 0; }

// In spite of the name, 0 can be written too. The limit applies to the file alone; the setting in
// memory keeps its value.
void SaveIntPositive(TNxaIniFile& Ini, int Id, const std::string& Key) {
  Ini.SaveInteger(kProduct, Key, NotNegative(GetSettingInt(Id)));
}

// Min is the lowest number that can reach the file: with a Min of 400, a setting of 350 is written
// as 400 and one of 620 as 620. The setting itself is not changed, so file and memory may differ
// after a save.
void SaveIntAtLeast(TNxaIniFile& Ini, int Id, const std::string& Key, int Min) {
  Ini.SaveInteger(kProduct, Key, std::max(GetSettingInt(Id), Min));
}

void SaveBoolSetting(TNxaIniFile& Ini, int Id, const std::string& Key) {
  Ini.SaveBool(kProduct, Key, GetSettingBool(Id));
}

void SaveStr(TNxaIniFile& Ini, int Id, const std::string& Key) {
  Ini.SaveString(kProduct, Key, GetSettingStr(Id));
}

// Colours are stored as plain integers, not as names or hex text.
void SaveColour(TNxaIniFile& Ini, int Id, const std::string& Key) {
  Ini.SaveInteger(kProduct, Key, GetSettingColor(Id));
}

// Joins the date and the 12-hour time with one space, as in "5 Mar 2026 9:05:03 a.m.". Time12h
// pads single-digit afternoon hours itself, so " 3:05:03 p.m." leaves two spaces after the year.
std::string LastUpdateText() { return TodayText() + " " + Time12h(); }

}  // namespace

// Screen and PDF charts have separate option sets, read straight from their globals; just the last
// two values come from the settings table.
void SaveChartData(TNxaIniFile& Ini) {
  Guarded("SaveChartData error: ", [&] {
    const TChartOptions& s = ScreenChartOptions;
    // Keys count from 1 but ChartColour counts from 0, so "Chart colour 1" holds index 0 and
    // "Chart colour 7" index 6. The PDF loop below shifts in the same way over five colours.
    for (int n = 1; n <= 7; ++n) Ini.SaveInteger(kProduct, "Chart colour " + Num(n), ChartColour(s, n - 1));
    Ini.SaveInteger(kProduct, "Chart line width", s.LineWidth);
    Ini.SaveString(kProduct, "Chart heading", FontToSpec(s.TitleFont));
    Ini.SaveString(kProduct, "Chart legend", FontToSpec(s.LegendFont));
    const TChartOptions& p = PdfChartOptions;
    for (int n = 1; n <= 5; ++n)
      Ini.SaveInteger(kProduct, "Chart PDF colour " + Num(n), ChartColour(p, n - 1));
    // The PDF set has two line widths to save: key 1 takes LineWidth and key 2 takes BMLineWidth.
    Ini.SaveInteger(kProduct, "Chart PDF line 1", p.LineWidth);
    Ini.SaveInteger(kProduct, "Chart PDF line 2", p.BMLineWidth);
    Ini.SaveString(kProduct, "Chart PDF heading", FontToSpec(p.TitleFont));
    Ini.SaveString(kProduct, "Chart PDF legend", FontToSpec(p.LegendFont));
    Ini.SaveInteger(kProduct, "Chart PDF width mm", p.WidthMm);
    Ini.SaveInteger(kProduct, "Chart PDF height mm", p.HeightMm);
    // The key names of the border width and the tile flag do not mention PDF, but both values come
    // from the PDF options.
    Ini.SaveInteger(kProduct, "Chart border width", p.BorderWidth);
    Ini.SaveBool(kProduct, "Chart tile", p.SideBySide);
    SaveBoolSetting(Ini, cfgInvertBMDiagram, "InvertBMDiag");
    SaveInt(Ini, cfgConnDwgBorder, "Conn dwg border");
  });
}

void SaveColours(TNxaIniFile& Ini) {
  Guarded("SaveColours error: ", [&] {
    // The key carries n itself, while the setting id is an offset from cfgFirstWinColour: the key
    // numbered cfgFirstWinColourNumber holds the first id, the next number the next id. The ids
    // must therefore stay consecutive and in this order.
    for (int n = 21; n <= 39; ++n)
      SaveColour(Ini, cfgFirstWinColour + n - cfgFirstWinColourNumber, "Colour " + Num(n));
    // Fourteen consecutive ids starting at cfgDwgColourSupportSection: "ConnColour 1" is that id
    // itself and "ConnColour 14" the one 13 places on. An id inserted among them would move the
    // later colours to other keys.
    for (int n = 1; n <= 14; ++n) SaveColour(Ini, cfgDwgColourSupportSection + n - 1, "ConnColour " + Num(n));
    SaveColour(Ini, cfgFlashColour, "Flash colour");
    SaveColour(Ini, cfgFlashColourTo, "Flash colour to");
    Ini.SaveInteger(kProduct, "Flash time", FlashTimeMs);
    // Tab colours count from 0 in both the key and the id, so no shift by one is needed here.
    for (int n = 0; n <= 7; ++n) SaveColour(Ini, cfgTabColour0 + n, "Tab colour " + Num(n));
    SaveBoolSetting(Ini, cfgTabsUseTheme, "Tabs use theme");
    SaveInt(Ini, cfgColourPickerStyle, "ColourPicker");
    // The theme is saved by name, not by index. An index outside the list, such as -1, falls back
    // to entry 12, so ThemeNames must hold at least 13 names.
    std::string theme = CurrentThemeIndex >= 0 && CurrentThemeIndex < static_cast<int>(ThemeNames.size())
                            ? ThemeNames[static_cast<std::size_t>(CurrentThemeIndex)]
                            : ThemeNames[12];
    Ini.SaveString(kProduct, "Theme", theme);
  });
}

void SaveDataLabels(TNxaIniFile& Ini) {
  Guarded("SaveDataLabels error: ", [&] {
    for (int n = 1; n <= 4; ++n) SaveStr(Ini, cfgProjectFieldName1 + n - 1, "Project Field " + Num(n));
    // Descriptions 0 to 15 are written even when blank. From 16 on a blank one has its key deleted
    // instead, so an earlier text does not linger in the file and the file is not filled with
    // empty entries.
    for (int n = 0; n <= 39; ++n) {
      const std::string key = "LoadDesc" + Num(n);
      if (n <= 15 || !GetSettingStr(cfgLoadDesc0 + n).empty())
        SaveStr(Ini, cfgLoadDesc0 + n, key);
      else
        Ini.DeleteKey(kProduct, key);
    }
    // j counts the documents written, not their place in the list, so the saved numbers have no
    // gaps. With entries 1 and 3 filled and 2 blank, the third is saved as Doc2.
    int j = 0;
    for (const TUserDocument& d : UserDocuments) {
      // An entry is dropped only when both parts are blank; a title without a file, or a file
      // without a title, still takes a number.
      if (d.Title.empty() && d.File.empty()) continue;
      ++j;
      Ini.SaveString(kProduct, "Doc" + Num(j) + " title", d.Title);
      Ini.SaveString(kProduct, "Doc" + Num(j) + " file", d.File);
    }
    // Removes what a longer list left behind: after two documents are written, the keys of Doc3 to
    // Doc20 go. Without this, documents already taken off the list would remain in the file.
    for (int n = j + 1; n <= 20; ++n) {
      Ini.DeleteKey(kProduct, "Doc" + Num(n) + " title");
      Ini.DeleteKey(kProduct, "Doc" + Num(n) + " file");
    }
    SaveStr(Ini, cfgTimberWidths, "Tim widths");
    SaveStr(Ini, cfgTimberDepths, "Tim depths");
    SaveStr(Ini, cfgTimberPostWidths, "Tim post widths");
    SaveStr(Ini, cfgTimberPostDepths, "Tim post depths");
  });
}

void SaveFileData(TNxaIniFile& Ini) {
  Guarded("SaveFileData error: ", [&] {
    // A blank steel file name is not written, so the value already in the file stays.
    if (!GetSettingStr(cfgSteelDataFile).empty()) SaveStr(Ini, cfgSteelDataFile, SteelDataFileKey);
    // This changes the live setting as well as the file: after a save, a blank timber data file
    // reads as "DEFAULT" in memory too.
    if (GetSettingStr(cfgTimberDataFile).empty()) SetSettingStr(cfgTimberDataFile, "DEFAULT");
    SaveStr(Ini, cfgTimberDataFile, "Timber Data");
    Ini.SaveString(kProduct, "Help", ApplicationHelpFile);
  });
}

void SaveFolderData(TNxaIniFile& Ini) {
  Guarded("SaveFolderData error: ", [&] {
    // Blank PDF, heading, text and script folders are skipped, which leaves the existing keys as
    // they are rather than emptying them.
    if (!GetSettingStr(cfgPdfFolder).empty()) SaveStr(Ini, cfgPdfFolder, "PDFDir");
    // Trailing slashes are cut before the test for blank. The heading folder goes to the family
    // section, the other folders to the product section.
    std::string headings = TrimRightChar('/', HeadingFolder);
    if (!headings.empty()) Ini.SaveString(kFamily, "HeadingDir", headings);
    if (!GetSettingStr(cfgTextFolder).empty()) SaveStr(Ini, cfgTextFolder, "TextDir");
    if (!ScriptFolder.empty()) Ini.SaveString(kProduct, "ScriptDir", ScriptFolder);
    // The folder of the remembered project takes precedence over the project folder setting, which
    // is used only when no project is remembered. Unlike the folders above, the result is written
    // even if it is blank.
    std::string projects = RememberedProject.empty() ? GetSettingStr(cfgProjectFolder)
                                                     : platform::ExtractFilePath(RememberedProject);
    Ini.SaveString(kProduct, "PRJDir", projects);
    SaveStr(Ini, cfgProjectExtensions, "PRJ Extn");
  });
}

void SaveFontData(TNxaIniFile& Ini) {
  Guarded("SaveFontData error: ", [&] {
    Ini.SaveString(kProduct, "Std Notes", StdNotesFileName);
    // Pairs each key with its setting id. A further font needs just one more row, since the loop
    // below saves every row as a font spec text.
    static const std::pair<const char*, int> fonts[] = {
        {"Normal font", cfgNormalFont},     {"Note font", cfgNoteFont},
        {"Emphasis font", cfgEmphasisFont}, {"Section font", cfgSectionFont},
        {"Subhead font", cfgSubheadFont},   {"EC ref font", cfgECRefFont},
        {"Editor font", cfgEditorFont},     {"PrjMgr font", cfgPrjMgrFont},
        {"Conn dwg font", cfgConnDwgFont},  {"Toolbar font", cfgToolbarFont},
        {"Dialog font", cfgDialogFont}};
    for (const auto& [key, id] : fonts) Ini.SaveString(kProduct, key, GetSettingFontSpec(id));
  });
}

void SaveHeadingsAndAllocations(TNxaIniFile& Ini) {
  Guarded("SaveHeadingsAndAllocations error: ", [&] {
    // Only headings whose file passes IsFixedPath are recorded, under their own name as key; the
    // others are passed over and their keys left alone.
    for (const THeadingEntry& e : HeadingDictionary)
      if (IsFixedPath(e.File)) Ini.SaveString(kSvgHeadings, e.Name, e.File);
    Ini.SaveString(kProduct, "PageHeading", DefaultHeadingFile);
    // Keys run from 1 to 8 over consecutive ids, so "Alloc 1" is cfgCopyAllocation1 and "Alloc 8"
    // the id seven places on.
    for (int n = 1; n <= 8; ++n)
      Ini.SaveString(kCopyAllocations, "Alloc " + Num(n), GetSettingStr(cfgCopyAllocation1 + n - 1));
  });
}

void SaveHistory(TNxaIniFile& Ini) {
  Guarded("SaveHistory error: ", [&] {
    const std::string section = UserSection();
    // Without initials there is no key to file the user under, so neither the date of use nor the
    // history length is written. The recent files below are saved in either case.
    if (!UserInitials.empty()) {
      Ini.SaveString(kUsers, UserInitials, ShortDateText());
      Ini.SaveInteger(section, "History", GetSettingInt(cfgHistoryCount));
    }
    // The list counts from 0 and the keys from 1: RecentFiles[0] becomes ZvFile1.
    for (int i = 0; i < RecentFiles.Count(); ++i)
      Ini.SaveString(section, "ZvFile" + Num(i + 1), RecentFiles[i]);
    // Unused slots up to 13 are blanked, not deleted. With four recent files, ZvFile5 to ZvFile13
    // become empty, so names from a longer list do not come back.
    for (int n = RecentFiles.Count() + 1; n <= 13; ++n) Ini.SaveString(section, "ZvFile" + Num(n), "");
  });
}

void SaveRunData(TNxaIniFile& Ini) {
  Guarded("SaveRunData error: ", [&] {
    // Taken once and written twice, so the family and product sections carry exactly the same
    // text.
    const std::string lastUpdate = LastUpdateText();
    Ini.SaveString(kFamily, "Last update", lastUpdate);
    Ini.SaveString(kFamily, "Last app", platform::ExecutablePath());
    Ini.SaveString(kProduct, "Last update", lastUpdate);
    SaveBoolSetting(Ini, cfgWebSiteAccess, "Web site access");
    Ini.SaveString(kFamily, "Lintora updates", ShortDateText());
    // The address and the caption are written only where the file has none, so a value already in
    // the file wins over the setting. Each is tested by itself, so one may be filled in while the
    // other is kept.
    if (Ini.ReadString(kProduct, "Web site", "").empty()) SaveStr(Ini, cfgWebSiteAddress, "Web site");
    if (Ini.ReadString(kProduct, "Web site caption", "").empty())
      SaveStr(Ini, cfgWebSiteCaption, "Web site caption");
    if (!UserInitials.empty()) Ini.SaveString(kUsers, UserInitials, ShortDateText());
    Ini.SaveString(kFamily, "ZVBDIR", ProgramFolder());
    // Registering only what is not registered yet makes this cheap enough to
    // run with every save.
    if (IniUserIsAdmin()) {
      RegisterFileTypes(GetSettingStr(cfgProjectExtensions), "Lintora project file", false);
      RegisterFileTypes("zvbnet", "Lintora online project file", false);
    }
  });
}

void SavePrefs(TNxaIniFile& Ini) {
  Guarded("SavePrefs error: ", [&] {
    Ini.SaveString(kProduct, "Last update", LastUpdateText());
    // Both spacing values go to the family section and to the product section, so the two copies
    // agree after each save.
    for (const char* section : {kFamily, kProduct}) {
      Ini.SaveInteger(section, "Line spacing", GetSettingInt(cfgLineSpacingPercent));
      Ini.SaveInteger(section, "Blank line", GetSettingInt(cfgBlankLinePercent));
    }
    SaveBoolSetting(Ini, cfgShowToolbarCaptions, "Toolbar captions");
    // When the hook is set, its answer is saved in place of the stored setting; the setting serves
    // when no hook is installed.
    Ini.SaveBool(kProduct, "Summary notes",
                 ConfigHooks.ProjectSummaryNotes ? ConfigHooks.ProjectSummaryNotes()
                                                 : GetSettingBool(cfgSummaryNotes));
    SaveBoolSetting(Ini, cfgReloadLastProject, "Reload");
    // The project to reload is kept per user, with the initials as part of the key. When reloading
    // is off, this key is not touched.
    if (GetSettingBool(cfgReloadLastProject))
      Ini.SaveString(kProduct, "Reload_" + UserInitials, RememberedProject);
    SaveBoolSetting(Ini, cfgFullPathInTitle, "Full path");
    SaveBoolSetting(Ini, cfgExitPrompt, "Exit Prompt");
    SaveBoolSetting(Ini, cfgShowS235, "Show S235");
    SaveBoolSetting(Ini, cfgAltEuronormNames, "ShowAltEuronormDesc");
    // Any grade other than dsgS355 is saved as "S275".
    Ini.SaveString(kProduct, "DefStlGrade", DefaultSteelGrade == dsgS355 ? "S355" : "S275");
    SaveInt(Ini, cfgHistoryCount, "History");
    SaveInt(Ini, cfgAutoSaveMinutes, "AutoSave");
    SaveBoolSetting(Ini, cfgAdvanceDesignations, "Advance");
    SaveBoolSetting(Ini, cfgShowStartupDialog, "ShowStartupDlg");
    SaveBoolSetting(Ini, cfgShowAddItemsHint, "ShowNewPrjDlg");
    SaveStr(Ini, cfgSteelSectionTypes, "Steel secs");
    Ini.SaveBool(kProduct, "Show PrjMgr buttons", PrjMgrButtonsShown);
    SaveInt(Ini, cfgTileCount, "TileCount");
    SaveStr(Ini, cfgDefMasonry, "Def Masonry");
    SaveStr(Ini, cfgMultSectDesc, "MultSectDesc");
    // Written blank on every save, whatever was there before.
    Ini.SaveString(kProduct, "Print copies", "");
    SaveInt(Ini, cfgUserStatus, "User status");
    Ini.SaveString(kProduct, "Initials", UserInitials);
    Ini.SaveBool(kProduct, "LwRemember", WebLogin.Remember);
    // The user name only, in the old layout (name, character 20, password)
    // with the password left out; the password goes to the secret store.
    platform::SecretStore& secrets = platform::Secrets();
    if (WebLogin.Remember) {
      // The separator is kept even with nothing after it, so the text still has the form of a
      // name, character 20 and an empty password.
      Ini.SaveString(kProduct, "LintoraWeb", EncodeWrapped(WebLogin.UserName + '\x14'));
      // With a blank name or password nothing is stored, so a blank password does not replace an
      // entry made earlier under that name.
      if (!WebLogin.UserName.empty() && !WebLogin.Password.empty())
        secrets.Store(WebLogin.UserName, WebLogin.Password);
    } else {
      Ini.SaveString(kProduct, "LintoraWeb", "");
      // Turning the option off also removes the stored entry. The entry is found by user name, so
      // without a name there is nothing to clear.
      if (!WebLogin.UserName.empty()) secrets.Clear(WebLogin.UserName);
    }
  });
}

void SaveWindowSizePos(TNxaIniFile& Ini) {
  Guarded("SaveWindowSizePos error: ", [&] {
    // Without a hook the main window counts as not maximized, and its bounds are saved.
    bool maximized = ConfigHooks.MainWindowMaximized ? ConfigHooks.MainWindowMaximized() : false;
    // While the window is maximized, its four bounds are not written, so the file keeps those from
    // the last save in the normal state.
    if (!maximized) {
      SaveIntPositive(Ini, cfgMainLeft, "Left");
      SaveIntPositive(Ini, cfgMainTop, "Top");
      SaveInt(Ini, cfgMainWidth, "Width");
      SaveInt(Ini, cfgMainHeight, "Height");
    }
    // The flag comes from the setting, not from the hook's answer above.
    SaveBoolSetting(Ini, cfgMainMaximized, "Maximized");
    const TCalculatorSettings& c = CalculatorSettings;
    Ini.SaveInteger(kProduct, "Calc Left", c.Left);
    // Only the top of the calculator is limited to 0 or more; its left is written as it stands and
    // may be negative.
    Ini.SaveInteger(kProduct, "Calc Top", NotNegative(c.Top));
    Ini.SaveInteger(kProduct, "Calc Height", c.Height);
    Ini.SaveInteger(kProduct, "Calc DP", c.DP);
    Ini.SaveString(kProduct, "Calc VAT Rate", c.VATRate);
    Ini.SaveBool(kProduct, "DialogsUseEnterEsc", DialogsUseEnterEsc);
    SaveInt(Ini, cfgPrjMgrDockWidth, "PrjMgr Dock Width");
    SaveBoolSetting(Ini, cfgExpandItemWindows, "PrjMgr Expand");

    // The lowest position saved here is 1, not 0: a left of -20 or 0 is written as 1.
    SaveIntAtLeast(Ini, cfgBeamEditLeft, "BeamEdit Left", 1);
    SaveIntAtLeast(Ini, cfgBeamEditTop, "BeamEdit Top", 1);
    SaveInt(Ini, cfgBeamEditHeight, "BeamEdit Height");
    SaveInt(Ini, cfgBeamEditSplit, "BeamEdit Split");

    // A saved height never drops below 400 here, nor below 508 for ConnEdit further down, so a
    // height of 450 is kept for the first and raised to 508 for the second.
    SaveIntAtLeast(Ini, cfgStanchionEditHeight, "StanchionEdit Height", 400);
    SaveInt(Ini, cfgStanchionEditLeft, "StanchionEdit Left");
    SaveInt(Ini, cfgStanchionEditTop, "StanchionEdit Top");

    SaveIntAtLeast(Ini, cfgConnEditHeight, "ConnEdit Height", 508);
    SaveInt(Ini, cfgConnEditLeft, "ConnEdit Left");
    SaveInt(Ini, cfgConnEditTop, "ConnEdit Top");

    SaveInt(Ini, cfgSpliceEditLeft, "SpliceEdit Left");
    SaveInt(Ini, cfgSpliceEditTop, "SpliceEdit Top");
    SaveInt(Ini, cfgEPSpliceEditHeight, "EP Splice Edit Height");
    SaveInt(Ini, cfgFPSpliceEditHeight, "FP Splice Edit Height");

    // All three values are limited to 0 or more, the height included.
    SaveIntPositive(Ini, cfgPostEditHeight, "PostEdit Height");
    SaveIntPositive(Ini, cfgPostEditLeft, "PostEdit Left");
    SaveIntPositive(Ini, cfgPostEditTop, "PostEdit Top");

    SaveInt(Ini, cfgStlChkTop, "StlChk Top");
    SaveInt(Ini, cfgStlChkLeft, "StlChk Left");
    SaveInt(Ini, cfgStlChkHeight, "StlChk Height");

    SaveInt(Ini, cfgEditorHeight, "Editor Height");
    SaveInt(Ini, cfgEditorLeft, "Editor Left");
    SaveInt(Ini, cfgEditorTop, "Editor Top");
    SaveInt(Ini, cfgEditorWidth, "Editor Width");

    SaveInt(Ini, cfgPrjInfLeft, "PrjInf Left");
    SaveInt(Ini, cfgPrjInfTop, "PrjInf Top");

    SaveInt(Ini, cfgScriptEditorHeight, "Script Editor Height");
    // In this group and the next, left and top are raised to at least 0, while sizes and panel
    // widths are written unchanged.
    SaveIntPositive(Ini, cfgScriptEditorLeft, "Script Editor Left");
    SaveInt(Ini, cfgScriptEditorOutputHeight, "Script Editor Output Height");
    SaveInt(Ini, cfgScriptEditorLeftPanelWidth, "Script Editor Left Panel Width");
    SaveIntPositive(Ini, cfgScriptEditorTop, "Script Editor Top");
    SaveInt(Ini, cfgScriptEditorWidth, "Script Editor Width");

    SaveInt(Ini, cfgScriptPageEditorHeight, "Script Page Editor Height");
    SaveIntPositive(Ini, cfgScriptPageEditorLeft, "Script Page Editor Left");
    SaveInt(Ini, cfgScriptPageEditorLeftPanelWidth, "Script Page Editor Left Panel Width");
    SaveInt(Ini, cfgScriptPageEditorOutputHeight, "Script Page Editor Output Height");
    SaveInt(Ini, cfgScriptPageEditorRightPanelWidth, "Script Page Editor Right Panel Width");
    SaveIntPositive(Ini, cfgScriptPageEditorTop, "Script Page Editor Top");
    SaveInt(Ini, cfgScriptPageEditorWidth, "Script Page Editor Width");

    SaveInt(Ini, cfgStlDataViewerHeight, "StlDataViewer Height");
    SaveInt(Ini, cfgStlDataViewerLeft, "StlDataViewer Left");
    SaveInt(Ini, cfgStlDataViewerTop, "StlDataViewer Top");
    SaveInt(Ini, cfgStlDataViewerWidth, "StlDataViewer Width");

    SaveInt(Ini, cfgLibraryHeight, "Library Height");
    SaveInt(Ini, cfgLibraryLeft, "Library Left");
    SaveInt(Ini, cfgLibraryTop, "Library Top");

    SaveInt(Ini, cfgLoadDiagHeight, "LoadDiag Height");
    // The two diagram windows follow the same pattern: positions are limited to 0 or more, heights
    // and widths are not.
    SaveIntPositive(Ini, cfgLoadDiagLeft, "LoadDiag Left");
    SaveIntPositive(Ini, cfgLoadDiagTop, "LoadDiag Top");
    SaveInt(Ini, cfgLoadDiagWidth, "LoadDiag Width");

    SaveInt(Ini, cfgBMSFDiagHeight, "BMSFDiag Height");
    SaveIntPositive(Ini, cfgBMSFDiagLeft, "BMSFDiag Left");
    SaveIntPositive(Ini, cfgBMSFDiagTop, "BMSFDiag Top");
    SaveInt(Ini, cfgBMSFDiagWidth, "BMSFDiag Width");
  });
}
