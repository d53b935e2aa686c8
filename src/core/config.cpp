/*
 * Holds the program's configuration values and moves them between memory and a master and a user
 * ini file, which may be one and the same. LoadSettingsAtStartup finds the files, sets defaults
 * and then lets ReadConfig read the master file before the user file; ConfigSave writes the groups
 * back. Other modules join in through RegisterSettingsGroup, whose callbacks run with the built-in
 * groups on reading, saving and resetting. The values are globals, so ResetConfigValues has to
 * restore each of them by hand. The recent-files list and the printer choice are kept here too.
 */
#include "core/config.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

#include "core/config_detail.h"
#include "core/dates_forms.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/ini_locations.h"
#include "core/message_boxes.h"
#include "core/printer_choice.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/system.h"
#include "platform/user_interaction.h"

// ---------------------------------------------------------------- values

platform::TStringList RecentFiles;
std::string RememberedProject;
std::string ProjectFileMask;
std::string DefaultSteelDataFileName;
std::string DefaultTimberDataName = "DEFAULT";
TWebLogin WebLogin;

const char* const SteelDataFileKey = "Steel data";
const char* const FallbackSteelDataName = "steel_sections.sdf";
const char* const StandardSteelDataName = "StdSteelSections.sdf";
const char* const FormerWebDomain = "nxasoftware.co.uk";

std::string HelpFileName = "Lintora.chm";
std::string ApplicationHelpFile;
int FlashTimeMs = 1000;
std::string UserInitials;
bool DialogsUseEnterEsc = false;
bool PrjMgrButtonsShown = true;
std::string StdNotesFileName;
bool UpdateStdNotes = false;
std::string ScriptFolder;
std::string PrinterName;

namespace {
std::string wantedPrinter;
// True at the start, so ChosenPrinter does not query the printers until WantPrinter has been
// called.
bool printerAsked = true;
}  // namespace

// Only notes the wish. The printer list is fetched when ChosenPrinter is next called, so
// PrinterName keeps its old value until then.
void WantPrinter(const std::string& Name) {
  wantedPrinter = Name;
  printerAsked = false;
}

const std::string& ChosenPrinter() {
  if (!printerAsked) {
    // Set before the query, so that an empty list or a failure is not asked for again on every
    // call.
    printerAsked = true;
    const std::optional<platform::PrinterList> printers = platform::Printers();
    if (printers && !printers->Names.empty()) {
      // The first printer is the fallback, replaced when the wanted name is in the list. With
      // printers A and B, wanting B gives B and wanting C gives A. Without printers PrinterName
      // stays as it was.
      PrinterName = printers->Names.front();
      for (const auto& n : printers->Names)
        if (!wantedPrinter.empty() && n == wantedPrinter) PrinterName = n;
    }
  }
  return PrinterName;
}
// While this is set, ConfigSave returns without writing anything.
bool QuitAtOnce = false;
// True while ConfigSave is writing the files.
bool SuppressSync = false;

int DefaultSteelGrade = dsgS355;

// CurrentThemeIndex is a position in this list, so the order matters. Index 12, "Luna", is the
// default and appears as a bare number in ThemeIndexOfName and ResetConfigValues as well; a name
// inserted before it shifts all of them.
const std::array<const char*, 25> ThemeNames = {"Amakrits",
                                                "Amethyst",
                                                "Aqua Light Slate",
                                                "Auric",
                                                "Cobalt",
                                                "Cyan Dusk",
                                                "Cyan Night",
                                                "Diamond",
                                                "Emerald Light Slate",
                                                "Glow",
                                                "Iceberg",
                                                "Lavender",
                                                "Luna",
                                                "Obsidian",
                                                "Sapphire",
                                                "Silver",
                                                "Stellar Blue",
                                                "Sky",
                                                "Slate",
                                                "Smokey Quartz",
                                                "Sterling",
                                                "Tablet Light",
                                                "Tablet Dark",
                                                "Windows Grey",
                                                "?"};
int CurrentThemeIndex = 12;

std::array<TUserDocument, 20> UserDocuments;
TCalculatorSettings CalculatorSettings;
std::vector<THeadingEntry> HeadingDictionary;
std::string DefaultHeadingFile;
std::string HeadingFolder;
TConfigHooks ConfigHooks;

namespace {

// Being local to a function, the list exists as soon as it is first used, so static initialisers
// of other modules can register too.
std::vector<std::function<void()>>& GradeListeners() {
  static std::vector<std::function<void()>> listeners;
  return listeners;
}

std::vector<TSettingsGroup>& SettingsGroups() {
  static std::vector<TSettingsGroup> groups;
  return groups;
}

// Groups run in the order of their registration, and one without a Read callback is skipped. A
// callback must not register a new group, because growing the vector would invalidate this loop.
void ReadSettingsGroups(TNxaIniFile& Ini) {
  for (const TSettingsGroup& g : SettingsGroups())
    if (g.Read) g.Read(Ini);
}

void SaveSettingsGroups(TNxaIniFile& Ini) {
  for (const TSettingsGroup& g : SettingsGroups())
    if (g.Save) g.Save(Ini);
}

IniFileFactory& Factory() {
  static IniFileFactory factory;
  return factory;
}

std::unique_ptr<TNxaIniFile> OpenIni(const std::string& Path) {
  // An installed factory replaces the ordinary ini file for all reading and saving here; without
  // one the file at Path is opened directly.
  if (Factory()) return Factory()(Path);
  return std::make_unique<TNxaIniFile>(Path);
}

}  // namespace

// Registering a name again replaces the earlier group at its old position, so no group runs twice.
// Names are compared exactly, including case.
void RegisterSettingsGroup(TSettingsGroup Group) {
  auto& groups = SettingsGroups();
  for (TSettingsGroup& g : groups)
    if (g.Name == Group.Name) {
      g = std::move(Group);
      return;
    }
  groups.push_back(std::move(Group));
}

// There is no way to remove a single listener; all stay until ResetConfigValues. Whatever a
// listener captures must live that long.
void AddDefaultGradeListener(std::function<void()> Listener) {
  GradeListeners().push_back(std::move(Listener));
}

void cfgdetail::NotifyDefaultGradeListeners() {
  // A listener must not add another one from inside its call, since that could move the vector
  // under this loop. An exception from one keeps the later ones from being called.
  for (const auto& l : GradeListeners()) l();
}

void SetDefaultSteelGrade(int Grade) {
  // Stored before the listeners run, so that they already read the new grade. They are called even
  // when the grade has not changed.
  DefaultSteelGrade = Grade;
  cfgdetail::NotifyDefaultGradeListeners();
}

// The match is exact, including case. An unknown name gives 12, the default theme, while "?" is an
// entry of its own and gives 24.
int ThemeIndexOfName(const std::string& Name) {
  for (std::size_t i = 0; i < ThemeNames.size(); ++i)
    if (Name == ThemeNames[i]) return static_cast<int>(i);
  return 12;
}

// An existing entry keeps its position and the spelling of its name; only the file changes.
void SetHeadingEntry(const std::string& Name, const std::string& File) {
  for (auto& e : HeadingDictionary)
    if (SameText(e.Name, Name)) {
      e.File = File;
      return;
    }
  HeadingDictionary.push_back({Name, File});
}

void SetIniFileFactory(IniFileFactory F) { Factory() = std::move(F); }

// Every start value given at the definitions above is repeated here, so a new global or a changed
// default needs its line in this function as well.
void ResetConfigValues() {
  RecentFiles.Clear();
  RememberedProject.clear();
  ProjectFileMask.clear();
  DefaultSteelDataFileName.clear();
  DefaultTimberDataName = "DEFAULT";
  WebLogin = TWebLogin{};
  HelpFileName = "Lintora.chm";
  ApplicationHelpFile.clear();
  FlashTimeMs = 1000;
  UserInitials.clear();
  DialogsUseEnterEsc = false;
  PrjMgrButtonsShown = true;
  StdNotesFileName.clear();
  UpdateStdNotes = false;
  ScriptFolder.clear();
  PrinterName.clear();
  wantedPrinter.clear();
  printerAsked = true;
  QuitAtOnce = false;
  SuppressSync = false;
  // Set directly and not through SetDefaultSteelGrade, so no listener is called during a reset.
  DefaultSteelGrade = dsgS355;
  CurrentThemeIndex = 12;
  UserDocuments = {};
  CalculatorSettings = TCalculatorSettings{};
  HeadingDictionary.clear();
  DefaultHeadingFile.clear();
  HeadingFolder.clear();
  // The groups stay registered and only reset their own values, whereas hooks, grade listeners and
  // the ini factory are dropped below.
  for (const TSettingsGroup& g : SettingsGroups())
    if (g.Reset) g.Reset();
  ConfigHooks = TConfigHooks{};
  GradeListeners().clear();
  Factory() = nullptr;
}

// ---------------------------------------------------------------- shared helpers

namespace cfgdetail {

const char* const kProduct = "Lintora";
const char* const kQuillet = "Quillet 7";
const char* const kRafterly = "Rafterly 7";
const char* const kFamily = "Nxa";
const char* const kCopyAllocations = "Copy allocations";
const char* const kSvgHeadings = "SVG headings";
const char* const kUsers = "Users";

// Depends on the current UserInitials, so it must be asked for after they are set: "AB" gives
// "User_AB".
std::string UserSection() { return "User_" + UserInitials; }

// The result of the first read is the default of the second, so a key under kProduct wins over one
// under kQuillet, and Default counts only when both lack it.
std::string ReadQL(const TNxaIniFile& Ini, const std::string& Key, const std::string& Default) {
  std::string v = Ini.ReadString(kQuillet, Key, Default);
  return Ini.ReadString(kProduct, Key, v);
}

// Same chain with kRafterly in between: the later a section is read, the higher its priority.
std::string ReadQRL(const TNxaIniFile& Ini, const std::string& Key, const std::string& Default) {
  std::string v = Ini.ReadString(kQuillet, Key, Default);
  v = Ini.ReadString(kRafterly, Key, v);
  return Ini.ReadString(kProduct, Key, v);
}

// With 3 under kQuillet, 5 under kRafterly and no key under kProduct, the result is 5.
int ReadQRLInt(const TNxaIniFile& Ini, const std::string& Key, int Default) {
  int v = Ini.ReadInteger(kQuillet, Key, Default);
  v = Ini.ReadInteger(kRafterly, Key, v);
  return Ini.ReadInteger(kProduct, Key, v);
}

void ReportGroupFailure(const char* Prefix, const std::exception& E) {
  WarningDlg(Prefix + std::string(E.what()));
}

void Flash(const std::string& Line1, const std::string& Line2, int TimeMs) {
  // The limit is written back to the global setting, not just applied to this notice.
  if (FlashTimeMs > 5000) FlashTimeMs = 5000;
  // A setting of 0 turns off every notice sent through here, including those that pass their own
  // TimeMs. A positive TimeMs otherwise takes precedence and is not limited to 5000.
  if (FlashTimeMs == 0) return;
  platform::Interaction().ShowFlash(Line1, Line2, TimeMs > 0 ? TimeMs : FlashTimeMs);
}

std::string ShortDateText() {
  platform::LocalTime t = platform::NowLocal();
  char buf[16];
  // The remainders hold day and month to two digits and the year to four, so the ten characters
  // and the closing zero fit the buffer.
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", t.Day % 100, t.Month % 100, t.Year % 10000);
  return buf;
}

}  // namespace cfgdetail

// ---------------------------------------------------------------- start-up

void InitConfig() {
  cfgdetail::Guarded("InitConfig error: ", [] {
    platform::TSize screen = PrimaryScreenSize();
    SetSettingInt(cfgMainLeft, 50);
    // With the left edge at 50 this leaves 50 pixels free on each side: a 1920 wide screen gives
    // 1820.
    SetSettingInt(cfgMainWidth, screen.cx - 100);
    SetSettingInt(cfgMainTop, 40);
    SetSettingInt(cfgMainHeight, screen.cy - 100);
    // Centres a width of 476: on a 1920 wide screen the left edge is 722.
    SetSettingInt(cfgPrjInfLeft, (screen.cx - 476) / 2);
    SetSettingInt(cfgPrjInfTop, 200);
    DefaultSteelDataFileName = ProgramFolder() + "/" + FallbackSteelDataName;
    DefaultTimberDataName = "DEFAULT";
    SetSettingStr(cfgProjectExtensions, "zvb");
    SetSettingStr(cfgWebSiteCaption, "Visit the Lintora Web Site");
    SetSettingStr(cfgSteelDataFile, DefaultSteelDataFileName);
    SetSettingStr(cfgTimberDataFile, "DEFAULT");
    StdNotesFileName.clear();
    // The bare help file name becomes a full path in the program folder, once.
    if (HelpFileName.find('/') == std::string::npos) HelpFileName = ProgramFolder() + "/" + HelpFileName;
    // Must follow the line above, so that it takes the full path and not the bare name.
    ApplicationHelpFile = HelpFileName;
  });
}

// The order matters: ReadConfig needs the paths that LocateIniFiles settles, and the defaults have
// to be in place before it so that values from the files can replace them.
void LoadSettingsAtStartup() {
  LocateIniFiles();
  QuitAtOnce = false;
  InitConfig();
  ApplyWindowColourDefaults();
  ApplyStdFontDefaults();
  ReadConfig();
}

// ---------------------------------------------------------------- read and save

void ReadConfig() {
  using cfgdetail::Guarded;
  // Both data file settings go back to their defaults before each read, so a repeated ReadConfig
  // does not start from the previous choice.
  SetSettingStr(cfgSteelDataFile, DefaultSteelDataFileName);
  SetSettingStr(cfgTimberDataFile, DefaultTimberDataName);

  const bool single = MasterIniPath() == UserIniPath();
  Guarded("Config read error: ", [&] {
    std::unique_ptr<TNxaIniFile> ini = OpenIni(MasterIniPath());
    ReadSettingsGroups(*ini);
    ReadChartData(*ini);
    ReadColours(*ini);
    ReadDataLabels(*ini);
    ReadFileData(*ini);
    ReadFolderData(*ini);
    ReadFontData(*ini);
    // Cleared only before the master file. The user file is read without clearing, so its headings
    // join those of the master file.
    HeadingDictionary.clear();
    ReadHeadingsAndAllocations(*ini);
    ReadMasterData(*ini);
    ReadMiscData(*ini);
    ReadPrinterData(*ini);
    // Preferences, window positions and history belong to the user file and are taken from here
    // only when both paths are the same.
    if (single) {
      ReadPrefs(*ini);
      ReadWindowSizePos(*ini);
      ReadHistory(*ini);
    }
    ini->Free();
  });
  if (!single) {
    Guarded("Config read error: ", [&] {
      // Read after the master file, so that the user's values are applied last. ReadMasterData is
      // left out, as that data comes from the master file alone.
      std::unique_ptr<TNxaIniFile> ini = OpenIni(UserIniPath());
      ReadSettingsGroups(*ini);
      ReadChartData(*ini);
      ReadColours(*ini);
      ReadDataLabels(*ini);
      ReadFileData(*ini);
      ReadFolderData(*ini);
      ReadFontData(*ini);
      ReadHeadingsAndAllocations(*ini);
      ReadMiscData(*ini);
      ReadPrefs(*ini);
      ReadPrinterData(*ini);
      ReadWindowSizePos(*ini);
      ReadHistory(*ini);
      ini->Free();
    });
  }
  // Comes after both files, since the heading file name is only final then. A name whose file does
  // not exist is cleared; otherwise the hook, if one is set, loads it.
  Guarded("Config read error: ", [] {
    if (platform::FileExists(DefaultHeadingFile)) {
      if (ConfigHooks.ReadDefaultHeading) ConfigHooks.ReadDefaultHeading(DefaultHeadingFile);
    } else {
      DefaultHeadingFile.clear();
    }
  });
}

void ConfigSave() {
  using cfgdetail::Guarded;
  if (QuitAtOnce) return;
  cfgdetail::Flash("Saving settings", "Please wait", 200);
  SuppressSync = true;
  const bool single = MasterIniPath() == UserIniPath();
  // A master file at its default place belongs to the administrator: its
  // groups go to the user's file only, which is read after it.
  const bool writeMaster = single || MasterIniChosen();
  // With two files and a master at its default place this block is skipped and only the user file
  // is written.
  if (writeMaster)
    Guarded("ConfigSave error 1: ", [&] {
      std::unique_ptr<TNxaIniFile> ini = OpenIni(MasterIniPath());
      SaveSettingsGroups(*ini);
      SaveChartData(*ini);
      SaveDataLabels(*ini);
      SaveFileData(*ini);
      SaveFolderData(*ini);
      SaveFontData(*ini);
      SaveHeadingsAndAllocations(*ini);
      SaveRunData(*ini);
      if (single) {
        // One file for both: the colours would otherwise never be kept.
        SaveColours(*ini);
        SavePrefs(*ini);
        SaveWindowSizePos(*ini);
        SaveHistory(*ini);
      }
      ini->Free();
    });
  if (!single) {
    Guarded("ConfigSave error 2: ", [&] {
      // Holds all the groups the master file gets and adds colours, history, preferences and
      // window positions, so the user file is complete by itself.
      std::unique_ptr<TNxaIniFile> ini = OpenIni(UserIniPath());
      SaveSettingsGroups(*ini);
      SaveChartData(*ini);
      SaveColours(*ini);
      SaveDataLabels(*ini);
      SaveFileData(*ini);
      SaveFolderData(*ini);
      SaveFontData(*ini);
      SaveHeadingsAndAllocations(*ini);
      SaveHistory(*ini);
      SaveRunData(*ini);
      SavePrefs(*ini);
      SaveWindowSizePos(*ini);
      ini->Free();
    });
  }
  SuppressSync = false;
  // Takes down the "Saving settings" notice once writing is over.
  platform::Interaction().KillFlashes();
}

// Reads the history alone from the user file and leaves the other settings in memory as they are.
void ReloadUserHistory() {
  cfgdetail::Guarded("Config ReadHistory error: ", [] {
    std::unique_ptr<TNxaIniFile> ini = OpenIni(UserIniPath());
    ReadHistory(*ini);
    ini->Free();
  });
}

// ---------------------------------------------------------------- history

bool AddToHistory(const std::string& FileName) {
  std::string name = Trim(FileName);
  try {
    // Backup files ("job.~vb") are never offered again.
    if (name.empty() || name.find('~') != std::string::npos) return false;
    // Removing the name first keeps it from appearing twice and moves a file opened again to the
    // top. After the insertion the list is cut back to 12 names from its old end.
    RemoveFromHistory(name);
    RecentFiles.Insert(0, name);
    while (RecentFiles.Count() > 12) RecentFiles.Delete(RecentFiles.Count() - 1);
    return true;
  } catch (const std::exception& e) {
    ShowErrorBox("History insert error", std::string("Error: ") + e.what(), "Item: " + name);
    return false;
  }
}

// Returns true only when something was deleted. The name is not trimmed here, unlike in
// AddToHistory.
bool RemoveFromHistory(const std::string& FileName) {
  if (FileName.empty()) return false;
  try {
    bool removed = false;
    // Runs backwards so that a deletion does not shift the entries still to be checked; all
    // matches go, not just the first.
    for (int i = RecentFiles.Count() - 1; i >= 0; --i)
      if (SameText(RecentFiles[i], FileName)) {
        RecentFiles.Delete(i);
        removed = true;
      }
    return removed;
  } catch (const std::exception& e) {
    ShowErrorBox("History delete error", std::string("Error: ") + e.what(), "Item: " + FileName);
    return false;
  }
}

std::string DefaultProjectExtension() {
  // An empty setting is filled in for good, not just for this call, so later readers see "zvb"
  // too.
  if (GetSettingStr(cfgProjectExtensions).empty()) SetSettingStr(cfgProjectExtensions, "zvb");
  std::string exts = GetSettingStr(cfgProjectExtensions);
  std::size_t semi = exts.find(';');
  // The first extension of the list is the default: "zvb;abc" gives "zvb".
  return semi == std::string::npos ? exts : exts.substr(0, semi);
}
