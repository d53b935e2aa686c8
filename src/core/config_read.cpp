// The read groups of the configuration. Every read takes the value in force as
// its default unless a literal default is given, so a key of the user file
// overrides the master's and a missing key changes nothing.

#include <algorithm>
#include <optional>

#include "core/colours_fonts.h"
#include "core/config.h"
#include "core/config_detail.h"
#include "core/dates_forms.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/printer_choice.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "platform/folders.h"
#include "platform/secret_store.h"
#include "platform/system.h"

using namespace cfgdetail;
using platform::FileExists;
using platform::TFont;

namespace {

// Handing in the current value lets the files be layered: with 10 in force and no key, 10 is
// stored again; a file read later that holds 15 makes it 15.
void ReadInt(const TNxaIniFile& Ini, int Id, const std::string& Key) {
  SetSettingInt(Id, Ini.ReadInteger(kProduct, Key, GetSettingInt(Id)));
}

// Unlike ReadInt, a missing key stores Default whatever was in force. With 600 from the master
// file, a Default of 400 and no key in the user file, the result is 400.
void ReadIntLiteral(const TNxaIniFile& Ini, int Id, const std::string& Key, int Default) {
  SetSettingInt(Id, Ini.ReadInteger(kProduct, Key, Default));
}

// Raises a value that is too small and sets no upper limit. It works on the stored setting, so it
// has to follow the read of the same Id.
void AtLeast(int Id, int Min) {
  if (GetSettingInt(Id) < Min) SetSettingInt(Id, Min);
}

void ReadBoolSetting(const TNxaIniFile& Ini, int Id, const std::string& Key) {
  SetSettingBool(Id, Ini.ReadBool(kProduct, Key, GetSettingBool(Id)));
}

void ReadStr(const TNxaIniFile& Ini, int Id, const std::string& Key) {
  SetSettingStr(Id, Ini.ReadString(kProduct, Key, GetSettingStr(Id)));
}

// Colours are kept in the ini file as plain integers.
void ReadColour(const TNxaIniFile& Ini, int Id, const std::string& Key) {
  SetSettingColor(Id, Ini.ReadInteger(kProduct, Key, GetSettingColor(Id)));
}

// A font specification applied to the font and then stored; nothing for an empty text.
void StoreSpec(TFont& Font, int Id, const std::string& Spec) {
  // Returning here leaves both the caller's font and the stored setting as they were, so a missing
  // key keeps the font in force.
  if (Spec.empty()) return;
  SpecToFont(Font, Spec);
  StoreFontSetting(Id, Font);
}

}  // namespace

// As in every group here, a std::exception ends the group at the failing read: settings stored
// before it stay changed, later ones keep their previous values, and the message is reported under
// the prefix.
void ReadChartData(TNxaIniFile& Ini) {
  Guarded("Config ReadChartData error: ", [&] {
    ReadBoolSetting(Ini, cfgInvertBMDiagram, "InvertBMDiag");
    ReadInt(Ini, cfgConnDwgBorder, "Conn dwg border");
  });
}

void ReadColours(TNxaIniFile& Ini) {
  Guarded("Config ReadColours error: ", [&] {
    // The older keys 1-19 first; the newer 21-39 win.
    for (int n = 1; n <= 19; ++n) ReadColour(Ini, cfgFirstWinColour + n - 1, "Colour " + Num(n));
    // The default is the value in the same slot, which may just have come from an older key, so an
    // old file still sets its colours when the newer key is missing. Number 20 belongs to neither
    // range.
    for (int n = 21; n <= 39; ++n) {
      int id = cfgFirstWinColour + n - cfgFirstWinColourNumber;
      SetSettingColor(id, ReadQRLInt(Ini, "Colour " + Num(n), GetSettingColor(id)));
    }
    // The Id is computed from the key's number: "ConnColour 1" goes to cfgDwgColourSupportSection
    // and "ConnColour 14" to the thirteenth Id after it. These Ids must therefore stay consecutive
    // and in this order, and the same holds for the tab colours below.
    for (int n = 1; n <= 14; ++n) ReadColour(Ini, cfgDwgColourSupportSection + n - 1, "ConnColour " + Num(n));
    for (int n = 0; n <= 7; ++n) ReadColour(Ini, cfgTabColour0 + n, "Tab colour " + Num(n));
    SetSettingBool(cfgTabsUseTheme, Ini.ReadBool(kProduct, "Tabs use theme", false));
    ReadColour(Ini, cfgFlashColour, "Flash colour");
    ReadColour(Ini, cfgFlashColourTo, "Flash colour to");
    FlashTimeMs = Ini.ReadInteger(kProduct, "Flash time", 1000);
    ReadIntLiteral(Ini, cfgColourPickerStyle, "ColourPicker", 0);
    // The theme is stored by name, so the index is first turned into a name to serve as the
    // default. The range is tested before the table is indexed; an index outside it gives an empty
    // default.
    std::string current = CurrentThemeIndex >= 0 && CurrentThemeIndex < static_cast<int>(ThemeNames.size())
                              ? ThemeNames[static_cast<std::size_t>(CurrentThemeIndex)]
                              : "";
    // A name that the table does not hold selects index 12.
    CurrentThemeIndex = ThemeIndexOfName(Ini.ReadString(kProduct, "Theme", current));
  });
}

void ReadDataLabels(TNxaIniFile& Ini) {
  Guarded("Config ReadDataLabels error: ", [&] {
    // The forty descriptions need consecutive Ids from cfgLoadDesc0 on, as the key's number is
    // added to that Id.
    for (int n = 0; n <= 39; ++n) ReadStr(Ini, cfgLoadDesc0 + n, "LoadDesc" + Num(n));
    for (int n = 1; n <= 4; ++n) {
      int id = cfgProjectFieldName1 + n - 1;
      SetSettingStr(id, ReadQRL(Ini, "Project Field " + Num(n), GetSettingStr(id)));
    }
    // Keys count from 1 and the array from 0, so "Doc1 title" fills UserDocuments[0]. Title and
    // file are read separately, so a user file may override one and keep the master's other.
    for (int n = 1; n <= 20; ++n) {
      TUserDocument& d = UserDocuments[static_cast<std::size_t>(n - 1)];
      d.Title = Ini.ReadString(kProduct, "Doc" + Num(n) + " title", d.Title);
      d.File = Ini.ReadString(kProduct, "Doc" + Num(n) + " file", d.File);
    }
    struct Sizes {
      int Id;
      const char* Key;
      const char* WhenEmpty;
    };
    static const Sizes sizes[] = {
        {cfgTimberWidths, "Tim widths", "?,38,47,50,63,75,100,2no 47,2no 50"},
        {cfgTimberDepths, "Tim depths",
         "?,72mm,97mm,100mm,122mm,125mm,147mm,150mm,170mm,175mm,195mm,200mm,220mm,225mm,300mm"},
        {cfgTimberPostWidths, "Tim post widths", "38,47,50,63,75,100"},
        {cfgTimberPostDepths, "Tim post depths",
         "72mm,97mm,100mm,122mm,125mm,147mm,150mm,170mm,175mm,195mm,200mm,220mm,225mm,300mm"},
    };
    // The test looks at the result of the read, so the built-in list steps in only when the
    // setting is still empty afterwards; a list already in force survives a missing key.
    for (const auto& s : sizes) {
      ReadStr(Ini, s.Id, s.Key);
      if (GetSettingStr(s.Id).empty()) SetSettingStr(s.Id, s.WhenEmpty);
    }
  });
}

// Reads the file names, tests them on disk and puts fallbacks in place. Despite its name it also
// writes to the ini file, clearing the CheckHelp and UpdateStdNotes flags once they have been
// acted on.
void ReadFileData(TNxaIniFile& Ini) {
  Guarded("Config ReadFileData error: ", [&] {
    bool checkHelp = Ini.ReadBool(kProduct, "CheckHelp", false);
    ApplicationHelpFile = Ini.ReadString(kProduct, "Help", ApplicationHelpFile);
    // The help file is tested on disk only when the flag asks for it. The flag is then written
    // back as false, so the next start takes the name as it stands.
    if (checkHelp) {
      if (!FileExists(ApplicationHelpFile)) ApplicationHelpFile = HelpFileName;
      Ini.WriteBool(kProduct, "CheckHelp", false);
    }

    std::string steel = Ini.ReadString(kProduct, SteelDataFileKey, GetSettingStr(cfgSteelDataFile));
    if (steel.empty() || !FileExists(steel)) {
      // In order of preference: the program's fallback file, then the standard name in the program
      // folder, then the same name in the common data folder.
      const std::string candidates[] = {DefaultSteelDataFileName,
                                        ProgramFolder() + "/" + StandardSteelDataName,
                                        CommonDataFolder() + "/Corvane/" + StandardSteelDataName};
      for (const auto& c : candidates) {
        // The first candidate that exists ends the search, so there is one warning at most. An
        // unset fallback name is skipped.
        if (c.empty() || !FileExists(c)) continue;
        PostToMainForm(WM_APP_DATAFILEMISSING);
        WarningDlg("Steel data file " + steel + " not found" + "\r" + c + " will be used instead");
        // Assigned only after the warning, which still needs the name that was not found.
        steel = c;
        break;
      }
    }
    SetSettingStr(cfgSteelDataFile, steel);

    std::string timber = Ini.ReadString(kProduct, "Timber Data", GetSettingStr(cfgTimberDataFile));
    // "DEFAULT" in any letter case stands for the built-in data and is not looked for on disk. An
    // empty name or a missing file is replaced by "DEFAULT" after a warning.
    if (timber.empty() || (UpperCase(timber) != "DEFAULT" && !FileExists(timber))) {
      PostToMainForm(WM_APP_DATAFILEMISSING);
      WarningDlg("Timber data file " + timber + " not found" + "\r" + "Default data will be used");
      timber = "DEFAULT";
    }
    SetSettingStr(cfgTimberDataFile, timber);

    StdNotesFileName = Ini.ReadString(kProduct, "Std Notes", "");
    // Falls back on a library named after the user: initials "AB" look for "StdNotes.AB" in the
    // program folder. The initials are those in force now, so the outcome depends on whether
    // ReadPrefs has already set them. If that file does not exist either, the name stays as read.
    if (StdNotesFileName.empty() || !FileExists(StdNotesFileName)) {
      std::string own = ProgramFolder() + "/StdNotes." + UserInitials;
      if (FileExists(own)) StdNotesFileName = own;
    }
    // The notes library updates itself once: the flag is written back cleared.
    UpdateStdNotes = Ini.ReadBool(kProduct, "UpdateStdNotes", false);
    if (UpdateStdNotes) Ini.SaveBool(kProduct, "UpdateStdNotes", false);
  });
}

// Settles the project, script and text folders, creating a default where the ini file names none.
// A folder setting gets its default only after ForceDirectories has succeeded.
void ReadFolderData(TNxaIniFile& Ini) {
  Guarded("Config ReadFolderData error: ", [&] {
    // The default is empty rather than the folder in force, so a file without this key leads to
    // the documents folder below.
    SetSettingStr(cfgProjectFolder, Ini.ReadString(kProduct, "PRJDir", ""));
    if (GetSettingStr(cfgProjectFolder).empty()) {
      std::string docs = DocumentsFolder();
      if (platform::ForceDirectories(docs))
        SetSettingStr(cfgProjectFolder, AddBackslash(docs));
      else
        ShowErrorBox("Error creating folder", "Could not create project file folder", "Folder: " + docs);
    }
    ProjectFileMask = GetSettingStr(cfgProjectFolder) + "*." + DefaultProjectExtension();
    ReadStr(Ini, cfgProjectExtensions, "PRJ extn");

    ScriptFolder = Ini.ReadString(kProduct, "ScriptDir", "");
    // If the default folder cannot be created, ScriptFolder stays empty and no message is shown.
    if (ScriptFolder.empty()) {
      std::string scripts = ProgramFolder() + "/Scripts";
      if (platform::ForceDirectories(scripts)) ScriptFolder = scripts;
    }

    SetSettingStr(cfgTextFolder, Ini.ReadString(kProduct, "TextDir", ""));
    std::string docs = SpecialFolderPath(CSIDL_PERSONAL);
    // Without a documents folder nothing is created; the path built below would otherwise begin at
    // the root, as "/Corvane/TextPages".
    if (GetSettingStr(cfgTextFolder).empty() && !docs.empty()) {
      // An existing "Nxa" folder keeps being used, so text pages stay where such a user has them;
      // otherwise the folder goes under "Corvane".
      std::string folder =
          platform::DirectoryExists(docs + "/Nxa") ? docs + "/Nxa/TextPages" : docs + "/Corvane/TextPages";
      // Each file read comes here: only a folder that is made is told.
      if (!platform::DirectoryExists(folder)) Flash("Creating text page folder", folder);
      if (platform::ForceDirectories(folder)) SetSettingStr(cfgTextFolder, folder);
    }

    // Only keys that hold text are applied, so the fallback folders chosen above survive an empty
    // or missing key. "PDFDir" is read nowhere else in this group, and without it the PDF folder
    // in force stays.
    for (const auto& [id, key] : {std::pair{cfgTextFolder, "TextDir"}, std::pair{cfgProjectFolder, "PRJDir"},
                                  std::pair{cfgPdfFolder, "PDFDir"}}) {
      std::string v = Ini.ReadString(kProduct, key, "");
      if (!v.empty()) SetSettingStr(id, v);
    }
  });
}

void ReadFontData(TNxaIniFile& Ini) {
  Guarded("Config ReadFontData error: ", [&] {
    // One font object serves all the reads in turn, so it still carries the previous font when the
    // next specification is applied.
    TFont font;
    for (const auto& [key, id] :
         {std::pair{"Normal font", cfgNormalFont}, std::pair{"Note font", cfgNoteFont},
          std::pair{"Emphasis font", cfgEmphasisFont}, std::pair{"Section font", cfgSectionFont}})
      StoreSpec(font, id, ReadQL(Ini, key, ""));
    // The literal default is not empty, so a missing key stores Arial 12 bold here, whereas the
    // fonts above are left alone.
    StoreSpec(font, cfgSubheadFont, ReadQL(Ini, "Subhead font", "Arial,12,B"));
    StoreSpec(font, cfgECRefFont, Ini.ReadString(kProduct, "EC ref font", ""));
    SpecToFont(font, ReadQRL(Ini, "Editor font", "Courier New,10,B"));
    StoreFontSetting(cfgEditorFont, font);

    // The stored font is loaded first so that the specification is applied to it and not to what
    // the editor font left in the shared object. The dialog font below needs the same step.
    ApplyFontSetting(cfgPrjMgrFont, &font);
    SpecToFont(font, Ini.ReadString(kProduct, "PrjMgr font", ""));
    StoreFontSetting(cfgPrjMgrFont, font);

    SpecToFont(font, Ini.ReadString(kProduct, "Conn dwg font", "Arial,8"));
    StoreFontSetting(cfgConnDwgFont, font);
    SpecToFont(font, Ini.ReadString(kProduct, "Toolbar font", "Arial,10"));
    StoreFontSetting(cfgToolbarFont, font);

    ApplyFontSetting(cfgDialogFont, &font);
    SpecToFont(font, Ini.ReadString(kProduct, "Dialog font", ""));
    StoreFontSetting(cfgDialogFont, font);
  });
}

// Reads the copy allocations and the page headings, converting the older layout of the ini file on
// the way. Allocations come first, then the named headings, and last the default heading, which
// may be one that was just migrated.
void ReadHeadingsAndAllocations(TNxaIniFile& Ini) {
  // One bad heading must not cost the groups read after it.
  Guarded("Config ReadHeadingsAndAllocations error: ", [&] {
    // Starts from an empty text, so the first allocation of an earlier file is not carried over.
    // In the migration branch this result is the default for "Copy 1".
    SetSettingStr(cfgCopyAllocation1, Ini.ReadString(kCopyAllocations, "Alloc 1", ""));
    std::string migratedDefault;
    // An old file is recognised by having "Headings" but no copy allocation section. The migration
    // writes that section itself, so it does not run again for the same file.
    if (Ini.SectionExists("Headings") && !Ini.SectionExists(kCopyAllocations)) {
      std::string name = Ini.ReadString(kProduct, "Heading", "");
      if (!name.empty()) {
        std::string folder = HeadingFolder.empty() ? HeadingsFolder() : HeadingFolder;
        // The old default heading is stored as a bare name; "Office" becomes "Office.svg" in the
        // heading folder. The name is kept for the "PageHeading" read further down.
        migratedDefault = AddFileExt(AddBackslash(folder) + name, "svg");
        for (int n = 1; n <= 8; ++n) {
          int id = cfgCopyAllocation1 + n - 1;
          // The old layout kept allocations with each heading: for "Office" they are "Copy 1" to
          // "Copy 8" in section "H_Office".
          SetSettingStr(id, Ini.ReadString("H_" + name, "Copy " + Num(n), GetSettingStr(id)));
        }
      }
      // Runs even when no old default heading was named, because the section written here is what
      // marks the file as migrated.
      for (int n = 1; n <= 8; ++n)
        Ini.SaveString(kCopyAllocations, "Alloc " + Num(n), GetSettingStr(cfgCopyAllocation1 + n - 1));
      ShowInfoBox("Please wait", "Existing page headings are being migrated to new SVG format");
      for (const std::string& key : Ini.ReadSection("Headings")) {
        if (key.empty()) continue;
        std::string file = HeadingsFolder() + "/" + SafeFileName(key) + ".svg";
        // A file that is already there is not converted again, so an SVG heading made earlier is
        // not overwritten.
        if (!FileExists(file) && ConfigHooks.MigrateHeading)
          ConfigHooks.MigrateHeading(Ini, "H_" + key, file);
        // Tested again because the hook may be empty or may have produced no file; only a heading
        // whose file exists is entered.
        if (FileExists(file)) {
          SetHeadingEntry(key, file);
          Flash("Heading " + key, "migrated to new format");
        }
      }
    } else {
      for (int n = 1; n <= 8; ++n) {
        int id = cfgCopyAllocation1 + n - 1;
        SetSettingStr(id, Ini.ReadString(kCopyAllocations, "Alloc " + Num(n), GetSettingStr(id)));
      }
    }

    for (const auto& [name, file] : Ini.ReadSectionValues(kSvgHeadings))
      if (!name.empty()) SetHeadingEntry(name, file);

    // A migrated heading is only the default of this read, so a "PageHeading" key still wins over
    // it.
    DefaultHeadingFile = ReadQRL(Ini, "PageHeading", migratedDefault.empty() ? "Default" : migratedDefault);
    // "Default" is a placeholder, not a path. It is exchanged for the sample heading when that
    // file exists and otherwise stays as it is.
    if (DefaultHeadingFile == "Default") {
      std::string sample = HeadingsFolder() + "/SampleHeading1.svg";
      if (FileExists(sample)) DefaultHeadingFile = sample;
    }
    // The heading folder follows the default heading: "/data/headings/Office.svg" gives
    // "/data/headings", trimmed because HeadingFolder is kept without a trailing delimiter. When
    // the file is missing, the folder and the heading already loaded are left alone.
    if (FileExists(DefaultHeadingFile)) {
      HeadingFolder = TrimRightChar('/', platform::ExtractFilePath(DefaultHeadingFile));
      if (ConfigHooks.ReadDefaultHeading) ConfigHooks.ReadDefaultHeading(DefaultHeadingFile);
    }
  });
}

void ReadMasterData(TNxaIniFile& Ini) {
  Guarded("Config ReadMasterData error: ", [&] {
    ReadStr(Ini, cfgSetupLog, "SetupLog");
    SetSettingBool(cfgShowUpdateOption, Ini.ReadBool(kProduct, "ShowUpdateOption", true));
  });
}

void ReadMiscData(TNxaIniFile& Ini) {
  Guarded("Config ReadMiscData error: ", [&] {
    std::string site = Ini.ReadString(kProduct, "Web site", GetSettingStr(cfgWebSiteAddress));
    // The address is lowered before the search, so the former domain is found in any letter case;
    // this relies on FormerWebDomain itself being lower case. Clearing the text lets the next line
    // treat it like a missing address.
    if (LowerCase(site).find(FormerWebDomain) != std::string::npos) site.clear();
    if (site.empty()) site = ProductWebSiteAddress;
    SetSettingStr(cfgWebSiteAddress, site);
    ReadStr(Ini, cfgWebSiteCaption, "Web site caption");
    if (GetSettingStr(cfgWebSiteCaption).empty()) SetSettingStr(cfgWebSiteCaption, "Lintora Web Site");
    ReadBoolSetting(Ini, cfgWebSiteAccess, "Web site access");
  });
}

// Reads the user's preferences. The order matters towards the end: the user status decides whether
// the initials are kept, and the initials then form the key of the project to reopen.
void ReadPrefs(TNxaIniFile& Ini) {
  Guarded("Config ReadPrefs error: ", [&] {
    ReadInt(Ini, cfgAutoSaveMinutes, "AutoSave");
    ReadBoolSetting(Ini, cfgExitPrompt, "Exit Prompt");
    SetSettingBool(cfgExpandItemWindows, Ini.ReadBool(kProduct, "PrjMgr Expand", false));
    PrjMgrButtonsShown = Ini.ReadBool(kProduct, "Show PrjMgr buttons", true);

    // Done before the read so that the default handed to ReadStr has its full form;
    // "20000_7.00_000" has 14 characters.
    if (GetSettingStr(cfgDefMasonry).size() < 11) SetSettingStr(cfgDefMasonry, "20000_7.00_000");
    ReadStr(Ini, cfgDefMasonry, "Def Masonry");

    ReadStr(Ini, cfgMultSectDesc, "MultSectDesc");
    if (GetSettingStr(cfgMultSectDesc).empty()) SetSettingStr(cfgMultSectDesc, "No");

    ReadIntLiteral(Ini, cfgPrjMgrDockWidth, "PrjMgr Dock width", 140);
    // A width below 100 is replaced by 3, not raised to 100: 99 becomes 3 and 100 stays.
    if (GetSettingInt(cfgPrjMgrDockWidth) < 100) SetSettingInt(cfgPrjMgrDockWidth, 3);

    ReadBoolSetting(Ini, cfgSummaryNotes, "Summary notes");
    SetSettingBool(cfgReloadLastProject, Ini.ReadBool(kProduct, "Reload", true));

    ReadInt(Ini, cfgBlankLinePercent, "Blank line");
    // A value out of range returns to the standard one instead of the nearest limit: 200 becomes
    // 30, not 150. The line spacing below works alike, where 40 becomes 100, not 50.
    if (!InRange(GetSettingInt(cfgBlankLinePercent), 0, 150)) SetSettingInt(cfgBlankLinePercent, 30);
    ReadInt(Ini, cfgLineSpacingPercent, "Line spacing");
    if (!InRange(GetSettingInt(cfgLineSpacingPercent), 50, 200)) SetSettingInt(cfgLineSpacingPercent, 100);

    ReadBoolSetting(Ini, cfgFullPathInTitle, "Full path");
    // This is the product-wide count; ReadHistory takes it as the default for the count in the
    // user's own section.
    ReadInt(Ini, cfgHistoryCount, "History");
    ReadBoolSetting(Ini, cfgShowAddItemsHint, "ShowNewPrjDlg");
    // The same key as for PrjMgrButtonsShown above, read with the same default so that the two
    // values agree. A change to one read has to be made to both.
    SetSettingBool(cfgShowPrjMgrButtons, Ini.ReadBool(kProduct, "Show PrjMgr buttons", true));
    ReadBoolSetting(Ini, cfgShowS235, "Show S235");
    ReadBoolSetting(Ini, cfgAltEuronormNames, "ShowAltEuronormDesc");

    std::string grade = Ini.ReadString(kProduct, "DefStlGrade", "");
    if (grade == "S275")
      DefaultSteelGrade = dsgS275;
    else if (grade == "S355")
      DefaultSteelGrade = dsgS355;
    // The grade is assigned directly above, not through SetDefaultSteelGrade, so the listeners
    // have to be run here. They run on each read, even when the grade did not change.
    NotifyDefaultGradeListeners();

    SetSettingBool(cfgShowStartupDialog, Ini.ReadBool(kProduct, "ShowStartupDlg", true));
    SetSettingBool(cfgShowToolbarCaptions, Ini.ReadBool(kProduct, "Toolbar captions", true));

    ReadStr(Ini, cfgSteelSectionTypes, "Steel secs");
    if (GetSettingStr(cfgSteelSectionTypes) == "0") SetSettingStr(cfgSteelSectionTypes, "BCPRST");

    ReadInt(Ini, cfgTileCount, "TileCount");
    SetSettingBool(cfgAdvanceDesignations, Ini.ReadBool(kProduct, "Advance", false));
    CalculatorSettings.VATRate = Ini.ReadString(kProduct, "Calc VAT Rate", "0.20");

    ReadInt(Ini, cfgUserStatus, "User status");
    // "Initials" wins; "User Initials" is read only to supply its default.
    UserInitials = Ini.ReadString(kProduct, "Initials", Ini.ReadString(kProduct, "User Initials", ""));
    DialogsUseEnterEsc = Ini.ReadBool(kProduct, "DialogsUseEnterEsc", false);
    // Has to follow both reads above and come before the "Reload_" key is built: with status 2 the
    // initials are emptied, and that key becomes just "Reload_".
    if (GetSettingInt(cfgUserStatus) == 2) UserInitials.clear();

    WebLogin.Remember = Ini.ReadBool(kProduct, "LwRemember", false);
    // With remembering off, the user name and password already in memory are left as they are.
    if (WebLogin.Remember) {
      std::string login = TrimRightChar(' ', DecodeWrapped(Ini.ReadString(kProduct, "LintoraWeb", "")));
      // The decoded text is the user name, the character with code 14 hex, then the password.
      // Without that character both parts come out empty, so the text is not mistaken for a user
      // name.
      std::size_t sep = login.find('\x14');
      WebLogin.UserName = sep == std::string::npos ? "" : login.substr(0, sep);
      std::string legacyPassword = sep == std::string::npos ? "" : login.substr(sep + 1);
      platform::SecretStore& secrets = platform::Secrets();
      if (!legacyPassword.empty()) {
        // An older file kept the password here; it moves to the secret store
        // when there is one, and the next save leaves it out of the file.
        WebLogin.Password = legacyPassword;
        // The user name is the key under which the secret is stored, so without one the password
        // is kept in memory only.
        if (!WebLogin.UserName.empty()) secrets.Store(WebLogin.UserName, legacyPassword);
      } else if (!WebLogin.UserName.empty()) {
        // No entry in the store gives an empty password.
        WebLogin.Password = secrets.Lookup(WebLogin.UserName).value_or("");
      }
    }

    if (GetSettingBool(cfgReloadLastProject)) {
      // The entry under the user's initials wins over the common "Reload file": for "AB" the key
      // is "Reload_AB". A project that no longer exists on disk is forgotten.
      std::string older = Ini.ReadString(kProduct, "Reload file", "");
      RememberedProject = Ini.ReadString(kProduct, "Reload_" + UserInitials, older);
      if (!FileExists(RememberedProject)) RememberedProject.clear();
      // Each remembered project is reopened once.
      Ini.DeleteKey(kProduct, "Reload file");
      // Blanked under the same initials it was read with, so the read of a remembered project also
      // changes the ini file.
      Ini.SaveString(kProduct, "Reload_" + UserInitials, "");
    } else {
      RememberedProject.clear();
    }
  });
}

void ReadPrinterData(TNxaIniFile& Ini) {
  // The chain starts from an empty text, so WantPrinter gets an empty name when none of the
  // sections names a printer.
  Guarded("Config ReadPrinterData error: ", [&] { WantPrinter(ReadQRL(Ini, "Printer", "")); });
}

// Reads the places and sizes of the windows. The main window comes first because the diagram
// windows and the calculator derive their default places from it. Minimum sizes are applied right
// after the read they belong to.
void ReadWindowSizePos(TNxaIniFile& Ini) {
  Guarded("Config ReadWindowSizePos error: ", [&] {
    ReadInt(Ini, cfgMainLeft, "Left");
    ReadInt(Ini, cfgMainTop, "Top");
    ReadInt(Ini, cfgMainWidth, "Width");
    ReadInt(Ini, cfgMainHeight, "Height");
    SetSettingBool(cfgMainMaximized, Ini.ReadBool(kProduct, "Maximized", false));
    // Taken after the main window's reads, so the offsets below start from the place just loaded.
    const int L = GetSettingInt(cfgMainLeft), T = GetSettingInt(cfgMainTop);

    ReadInt(Ini, cfgBeamEditHeight, "BeamEdit Height");
    ReadInt(Ini, cfgBeamEditLeft, "BeamEdit Left");
    ReadInt(Ini, cfgBeamEditTop, "BeamEdit Top");
    ReadInt(Ini, cfgBeamEditSplit, "BeamEdit Split");

    ReadInt(Ini, cfgStanchionEditHeight, "StanchionEdit Height");
    ReadInt(Ini, cfgStanchionEditLeft, "StanchionEdit Left");
    ReadInt(Ini, cfgStanchionEditTop, "StanchionEdit Top");

    ReadInt(Ini, cfgConnEditHeight, "ConnEdit Height");
    ReadInt(Ini, cfgConnEditLeft, "ConnEdit Left");
    ReadInt(Ini, cfgConnEditTop, "ConnEdit Top");

    ReadInt(Ini, cfgSpliceEditLeft, "SpliceEdit Left");
    ReadInt(Ini, cfgSpliceEditTop, "SpliceEdit Top");

    ReadInt(Ini, cfgPostEditHeight, "PostEdit Height");
    ReadInt(Ini, cfgPostEditLeft, "PostEdit Left");
    ReadInt(Ini, cfgPostEditTop, "PostEdit Top");

    // The width of this window is not read; a key for it is removed from the file.
    Ini.DeleteKey(kProduct, "StlChk Width");
    ReadInt(Ini, cfgStlChkHeight, "StlChk Height");
    ReadInt(Ini, cfgStlChkLeft, "StlChk Left");
    ReadInt(Ini, cfgStlChkTop, "StlChk Top");

    ReadIntLiteral(Ini, cfgEditorHeight, "Editor Height", 400);
    ReadInt(Ini, cfgEditorLeft, "Editor Left");
    ReadInt(Ini, cfgEditorTop, "Editor Top");
    ReadIntLiteral(Ini, cfgEditorWidth, "Editor Width", 500);

    ReadIntLiteral(Ini, cfgLoadDiagHeight, "LoadDiag Height", 400);
    AtLeast(cfgLoadDiagHeight, 50);
    // Without keys the window opens offset from the main one: a main window at left 100 and top 80
    // gives left 150 and top 140. The next diagram window uses 40 and 50 instead, so the two do
    // not cover each other exactly.
    ReadIntLiteral(Ini, cfgLoadDiagLeft, "LoadDiag Left", L + 50);
    ReadIntLiteral(Ini, cfgLoadDiagTop, "LoadDiag Top", T + 60);
    ReadIntLiteral(Ini, cfgLoadDiagWidth, "LoadDiag Width", 500);
    AtLeast(cfgLoadDiagWidth, 100);

    ReadIntLiteral(Ini, cfgBMSFDiagHeight, "BMSFDiag Height", 400);
    AtLeast(cfgBMSFDiagHeight, 50);
    ReadIntLiteral(Ini, cfgBMSFDiagLeft, "BMSFDiag Left", L + 40);
    ReadIntLiteral(Ini, cfgBMSFDiagTop, "BMSFDiag Top", T + 50);
    ReadIntLiteral(Ini, cfgBMSFDiagWidth, "BMSFDiag Width", 500);
    AtLeast(cfgBMSFDiagWidth, 100);

    // Default and minimum are both 520, so a stored 400 is raised to 520 while a larger height is
    // kept.
    ReadIntLiteral(Ini, cfgEPSpliceEditHeight, "EP Splice Edit Height", 520);
    AtLeast(cfgEPSpliceEditHeight, 520);
    ReadIntLiteral(Ini, cfgFPSpliceEditHeight, "FP Splice Edit Height", 520);
    AtLeast(cfgFPSpliceEditHeight, 520);

    TCalculatorSettings& c = CalculatorSettings;
    c.Left = Ini.ReadInteger(kProduct, "Calc Left", GetSettingInt(cfgMainLeft) + 50);
    c.Top = Ini.ReadInteger(kProduct, "Calc Top", GetSettingInt(cfgMainTop) + 50);
    c.Height = Ini.ReadInteger(kProduct, "Calc Height", 330);
    // Moves the calculator up when its lower edge would pass the main window's height: top 600 and
    // height 330 make 930, which with a main height of 800 gives top 470.
    if (GetSettingInt(cfgMainHeight) < c.Top + c.Height) c.Top = GetSettingInt(cfgMainHeight) - c.Height;
    c.DP = Ini.ReadInteger(kProduct, "Calc DP", 2);

    // The script windows read the value in force first and then apply the minimum, so even a
    // setting that was never stored ends up at 600 high and 700 wide or more.
    ReadInt(Ini, cfgScriptEditorHeight, "Script Editor Height");
    AtLeast(cfgScriptEditorHeight, 600);
    ReadInt(Ini, cfgScriptEditorLeft, "Script Editor Left");
    ReadIntLiteral(Ini, cfgScriptEditorOutputHeight, "Script Editor Output Height", 200);
    ReadIntLiteral(Ini, cfgScriptEditorLeftPanelWidth, "Script Editor Left Panel Width", 200);
    ReadInt(Ini, cfgScriptEditorTop, "Script Editor Top");
    ReadInt(Ini, cfgScriptEditorWidth, "Script Editor Width");
    AtLeast(cfgScriptEditorWidth, 700);

    ReadInt(Ini, cfgScriptPageEditorHeight, "Script Page Editor Height");
    AtLeast(cfgScriptPageEditorHeight, 600);
    ReadInt(Ini, cfgScriptPageEditorLeft, "Script Page Editor Left");
    ReadIntLiteral(Ini, cfgScriptPageEditorLeftPanelWidth, "Script Page Editor Left Panel Width", 200);
    ReadIntLiteral(Ini, cfgScriptPageEditorOutputHeight, "Script Page Editor Output Height", 200);
    ReadIntLiteral(Ini, cfgScriptPageEditorRightPanelWidth, "Script Page Editor Right Panel Width", 200);
    ReadInt(Ini, cfgScriptPageEditorTop, "Script Page Editor Top");
    ReadInt(Ini, cfgScriptPageEditorWidth, "Script Page Editor Width");
    AtLeast(cfgScriptPageEditorWidth, 700);

    ReadInt(Ini, cfgStlDataViewerHeight, "StlDataViewer Height");
    ReadInt(Ini, cfgStlDataViewerLeft, "StlDataViewer Left");
    ReadInt(Ini, cfgStlDataViewerTop, "StlDataViewer Top");
    ReadInt(Ini, cfgStlDataViewerWidth, "StlDataViewer Width");

    ReadInt(Ini, cfgPrjInfLeft, "PrjInf Left");
    ReadInt(Ini, cfgPrjInfTop, "PrjInf Top");

    ReadInt(Ini, cfgLibraryHeight, "Library Height");
    ReadInt(Ini, cfgLibraryLeft, "Library Left");
    ReadInt(Ini, cfgLibraryTop, "Library Top");
  });
}

// Rebuilds the recent files from the section of the current initials, so the initials must be
// known before this runs. The entries are added from the highest number down because AddToHistory
// puts each one on top: with a count of 3 the order is ZvFile3, ZvFile2, ZvFile1, which leaves
// ZvFile1 first. A count of 0 or less adds nothing, and a refused name is passed over.
void ReadHistory(TNxaIniFile& Ini) {
  Guarded("Config ReadHistory error: ", [&] {
    // Cleared before reading, so a user file read after the master file replaces the master's list
    // instead of adding to it.
    RecentFiles.Clear();
    // Without initials the list lives in "User_", where SaveHistory puts it.
    const std::string section = UserSection();
    SetSettingInt(cfgHistoryCount, Ini.ReadInteger(section, "History", GetSettingInt(cfgHistoryCount)));
    // A damaged count must not keep the start-up busy for ever; the list keeps 12.
    for (int n = std::min(GetSettingInt(cfgHistoryCount), 1000); n >= 1; --n)
      AddToHistory(Ini.ReadString(section, "ZvFile" + Num(n), ""));
  });
}
