#pragma once
// Reading the settings from the master and user ini files into the settings
// table (and the few program-wide values beside it), and writing them back.
//
// Both the read and the save are split into groups, each of which catches its
// own failures and reports them in a warning naming the group, so that a
// damaged entry costs at most its group and the other groups go on.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "platform/string_list.h"

class TNxaIniFile;

// ---------------------------------------------------------------- the configuration's own values

// The recent project files, most recent first, at most 12.
extern platform::TStringList RecentFiles;
// The project to reopen at start-up; the main window sets it before each save.
extern std::string RememberedProject;
// cfgProjectFolder + "*." + DefaultProjectExtension: the mask of the open dialogs.
extern std::string ProjectFileMask;
// The steel data file the program falls back on, and the built-in timber data name.
extern std::string DefaultSteelDataFileName;
extern std::string DefaultTimberDataName;

// The online service's login. Only the user name goes into the ini file; the
// password lives in the desktop's secret store when one is running, and is
// otherwise not remembered beyond the run.
struct TWebLogin {
  bool Remember = false;
  std::string UserName;
  std::string Password;
};
extern TWebLogin WebLogin;

// The ini key of cfgSteelDataFile, the file name of the steel data the program
// ships (FallbackSteelDataFile of the sections), and the catalogue's standard
// name searched for when the named file is missing.
extern const char* const SteelDataFileKey;
extern const char* const FallbackSteelDataName;
extern const char* const StandardSteelDataName;
// The maker's former web domain: a "Web site" that holds it is replaced.
extern const char* const FormerWebDomain;

// ---------------------------------------------------------------- values of other parts
// Each is owned and used by another part of the program; this is where they
// are loaded and saved.

extern std::string HelpFileName;         // the help file; a full path once InitConfig ran
extern std::string ApplicationHelpFile;  // the help file the application opens
extern int FlashTimeMs;                  // how long a flash notice stays, ms; 0 = none
extern std::string UserInitials;         // names the user's section "User_" + initials
extern bool DialogsUseEnterEsc;          // dialogs answer Enter and Esc
extern bool PrjMgrButtonsShown;          // the project manager's button bar
extern std::string StdNotesFileName;     // the standard notes library
extern bool UpdateStdNotes;              // the notes library updates itself once
extern std::string ScriptFolder;         // the script files' folder
extern std::string PrinterName;          // the printer chosen from "Printer"
// Program-wide flags of the main window.
extern bool QuitAtOnce;    // another copy runs: nothing is saved
extern bool SuppressSync;  // set while the settings are saved

// The default steel grade of new beams, columns and connections, as the
// ordinal of the steel grades S235, S275, S355 (S355 at start); kept in
// "DefStlGrade". The user setup shows and sets it.
constexpr int dsgS235 = 0, dsgS275 = 1, dsgS355 = 2;
extern int DefaultSteelGrade;
// Run after the default steel grade was read or set, in order of
// registration: the design subsystems reset their default design records here.
void AddDefaultGradeListener(std::function<void()> Listener);
// Sets the default steel grade and runs the listeners.
void SetDefaultSteelGrade(int Grade);

// Themes: the names kept in the ini file, index 0 to 24; 12 at start.
extern const std::array<const char*, 25> ThemeNames;
extern int CurrentThemeIndex;
// The index of the name (exact comparison); 12 when there is none.
int ThemeIndexOfName(const std::string& Name);

// The user's own documents of Help > Other Documents.
struct TUserDocument {
  std::string Title, File;
};
extern std::array<TUserDocument, 20> UserDocuments;

// The calculator's place and options.
struct TCalculatorSettings {
  int Left = 0, Top = 0, Height = 330, DP = 2;
  std::string VATRate = "0.20";
};
extern TCalculatorSettings CalculatorSettings;

// Page headings: name to file, the default heading's file and the heading folder.
struct THeadingEntry {
  std::string Name, File;
};
extern std::vector<THeadingEntry> HeadingDictionary;
void SetHeadingEntry(const std::string& Name, const std::string& File);
extern std::string DefaultHeadingFile;
extern std::string HeadingFolder;  // without a trailing delimiter

// A group of settings that a subsystem above the core keeps in the ini files.
// ReadConfig reads it from the master file and then the user file, and
// ConfigSave writes it to both, before the core's own groups; Reset puts its
// defaults back where the configuration's values are reset.
struct TSettingsGroup {
  std::string Name;
  std::function<void(TNxaIniFile& Ini)> Read;
  std::function<void(TNxaIniFile& Ini)> Save;
  std::function<void()> Reset;
};
// Adds a group, or replaces the group of the same name.
void RegisterSettingsGroup(TSettingsGroup Group);

// What the parts that are not built into this library answer; each may be
// left empty.
struct TConfigHooks {
  // The main window is maximized now (its bounds are then not saved).
  std::function<bool()> MainWindowMaximized;
  // The project's summary-notes option ("Summary notes" is written from it).
  std::function<bool()> ProjectSummaryNotes;
  // Reads the default page heading from its file.
  std::function<void(const std::string& File)> ReadDefaultHeading;
  // Converts an old heading section of the ini file into an SVG file.
  std::function<void(TNxaIniFile& Ini, const std::string& Section, const std::string& SvgFile)>
      MigrateHeading;
};
extern TConfigHooks ConfigHooks;

// ---------------------------------------------------------------- operations

// The start-up defaults that depend on the screen and the program folder.
void InitConfig();
// Loads everything from the master file and then from the user file.
void ReadConfig();
// Writes everything to the master file and, when it is another file, the user file.
void ConfigSave();
// Reads the recent files of the current initials again from the user file.
void ReloadUserHistory();
// Puts a project file on top of RecentFiles; False when the name is refused.
bool AddToHistory(const std::string& FileName);
// Takes a project file (any letter case) off RecentFiles; True when one was.
bool RemoveFromHistory(const std::string& FileName);
// The first extension of cfgProjectExtensions (set to "zvb" first when empty).
std::string DefaultProjectExtension();

// The start-up sequence of the settings: locate the ini files, the start-up
// default layers, then ReadConfig. The program calls it once its desktop
// providers are in place.
void LoadSettingsAtStartup();

// Read groups.
void ReadChartData(TNxaIniFile& Ini);
void ReadColours(TNxaIniFile& Ini);
void ReadDataLabels(TNxaIniFile& Ini);
void ReadFileData(TNxaIniFile& Ini);
void ReadFolderData(TNxaIniFile& Ini);
void ReadFontData(TNxaIniFile& Ini);
void ReadHeadingsAndAllocations(TNxaIniFile& Ini);
void ReadMasterData(TNxaIniFile& Ini);
void ReadMiscData(TNxaIniFile& Ini);
void ReadPrefs(TNxaIniFile& Ini);
void ReadPrinterData(TNxaIniFile& Ini);
void ReadWindowSizePos(TNxaIniFile& Ini);
void ReadHistory(TNxaIniFile& Ini);

// Save groups.
void SaveChartData(TNxaIniFile& Ini);
void SaveColours(TNxaIniFile& Ini);
void SaveDataLabels(TNxaIniFile& Ini);
void SaveFileData(TNxaIniFile& Ini);
void SaveFolderData(TNxaIniFile& Ini);
void SaveFontData(TNxaIniFile& Ini);
void SaveHeadingsAndAllocations(TNxaIniFile& Ini);
void SaveHistory(TNxaIniFile& Ini);
void SaveRunData(TNxaIniFile& Ini);
void SavePrefs(TNxaIniFile& Ini);
void SaveWindowSizePos(TNxaIniFile& Ini);

// How ReadConfig, ConfigSave and ReloadUserHistory open an ini file; tests
// put a failing file in the way. An empty function restores plain files.
using IniFileFactory = std::function<std::unique_ptr<TNxaIniFile>(const std::string& Path)>;
void SetIniFileFactory(IniFileFactory Factory);

// Every value of this header back to its start (tests).
void ResetConfigValues();
