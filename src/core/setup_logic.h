#pragma once
// What the configuration dialogs decide without a window: the texts and
// rules of the user setup, the initials and user documents dialogs, and what
// the main window does with the file names after the user setup closed.
//
// The data the core does not own (steel sections, timber grades, headings,
// the output font sets) comes through
// SetupHooks, which the subsystems that own it fill in at start-up; an empty
// hook means the data is not there.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "config.h"

struct TSetupHooks {
  // The family letters of the loaded steel data, in catalogue order.
  std::function<std::string()> LoadedSecTypes;
  // Forgets the cached section names (new designations take effect).
  std::function<void()> ZapSectionNames;
  std::function<int()> SteelSectionCount;
  std::function<void(const std::string& File)> LoadSteelData;
  std::function<void()> EnableForSteelData;
  std::function<int()> TimberGradeCount;
  std::function<void(const std::string& File)> SaveTimberGrades;
  // The default page heading written to a new file.
  std::function<void(const std::string& File)> SaveDefaultHeading;
  // Extra lines of the configuration report: the printer, PDF and RTF fonts.
  std::function<std::vector<std::string>()> OutputFontReportLines;
  // The list of script files the notes library has processed.
  std::function<std::string()> HandledScriptsFile;
  // Writes the notes library to a new file (False when it did not, the user
  // told why), and loads the library from the file named now.
  std::function<bool(const std::string& File)> SaveNotesLibraryAs;
  std::function<void()> LoadNotesLibrary;
};
extern TSetupHooks SetupHooks;

// ---------------------------------------------------------------- user setup

// The hint of "Register extension(s)": "Associate zvb extension with Lintora",
// or for "zvb; lwz6;x" "Associate zvb, lwz6 and x extensions with Lintora".
std::string ExtensionHint(const std::string& Extensions);
// The backup extensions: the first character of each replaced by "~".
std::string BackupExtensions(const std::string& Extensions);
// Empty becomes "DEFAULT", and "default" in any case exactly "DEFAULT".
std::string NormaliseTimberDataName(const std::string& Name);
// A settings file name: ".ini" added when the name part has no extension.
std::string IniFileNameWithExt(const std::string& Name);
// The letters of Letters whose box is checked, in the order of Letters.
std::string CheckedSecTypes(const std::string& Letters, const std::vector<bool>& Checked);
// The tile count entries offered by the user setup.
const std::vector<int>& TileCountChoices();
// The heading folder that follows a heading file: its folder.
std::string FolderOfFile(const std::string& File);
// "Corvane user settings 05/03/2026.ini": the proposed name of a copy.
std::string CopyFileProposal(const std::string& Description, const std::string& Today,
                             const std::string& Ext);

// ---------------------------------------------------------------- initials and documents

// The initials field after a change: lower-case letters become capitals
// except a "c" right after an "M"; then anything but A-Z, "c", "-" and "+"
// goes.
std::string FilterInitials(const std::string& Text);
// The first 4 characters of the initials without "?".
std::string OfferedInitials(const std::string& Initials);

// The documents list on OK: the rows with a title, in order, at the front;
// the rest empty.
std::array<TUserDocument, 20> CompactUserDocuments(const std::vector<TUserDocument>& Rows);

// ---------------------------------------------------------------- after the user setup

// The names the main window remembers before the user setup runs.
struct TSetupSnapshot {
  std::string HeadingFile, SteelDataFile, NotesFile, TimberDataFile, MasterIni, UserIni;
  bool FullPathInTitle = false;
};
TSetupSnapshot TakeSetupSnapshot();

// Follows up the changed names (heading file, notes library, steel and
// timber data files, the two ini files); returns True when the master ini
// file changed (the settings are then read again).
bool FollowUpSetupChanges(const TSetupSnapshot& Before);
