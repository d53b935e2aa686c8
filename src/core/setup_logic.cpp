/*
 * Text and name rules for the configuration dialogs, and the actions that follow once file names
 * have been changed there. The rules near the top depend on their arguments alone. The rest is a
 * sequence of two steps: TakeSetupSnapshot records the names before the dialog runs, then
 * FollowUpSetupChanges compares them with the current ones and loads, saves, moves or copies files
 * to match. Both steps work on the settings table and the global file names, so the snapshot has
 * to be taken before anything is edited.
 */
#include "core/setup_logic.h"

#include <memory>
#include <string>
#include <string_view>

#include "core/files.h"
#include "core/guard_questions.h"
#include "core/ini_file.h"
#include "core/ini_locations.h"
#include "core/message_boxes.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "platform/folders.h"
#include "platform/plain_file.h"

// Each hook is tested before it is called below, because calling an empty std::function throws.
TSetupHooks SetupHooks;

// ---------------------------------------------------------------- user setup

std::string ExtensionHint(const std::string& Extensions) {
  if (Extensions.find(';') == std::string::npos) return "Associate " + Extensions + " extension with Lintora";
  // Blanks go first so that each separator ends up as one comma and one space: "zvb; lwz6;x"
  // becomes "zvb, lwz6, x". The early return above guarantees that rfind has a comma to find.
  std::string list = ReplaceAll(";", ", ", RemoveChar(' ', Extensions));
  const std::size_t last = list.rfind(',');
  list = list.substr(0, last) + " and" + list.substr(last + 1);
  return "Associate " + list + " extensions with Lintora";
}

std::string BackupExtensions(const std::string& Extensions) {
  std::string rest = Extensions, out;
  while (!rest.empty()) {
    std::string e = Trim(CutField(rest, ';'));
    // Skipping empty fields, as in "zvb;;x", keeps e[0] valid. "zvb; lwz6" gives "~vb;~wz6".
    if (e.empty()) continue;
    e[0] = '~';
    out += (out.empty() ? "" : ";") + e;
  }
  return out;
}

std::string NormaliseTimberDataName(const std::string& Name) {
  return Name.empty() || SameText(Name, "DEFAULT") ? "DEFAULT" : Name;
}

std::string IniFileNameWithExt(const std::string& Name) {
  if (Name.empty()) return Name;
  // Only the name part is searched, so a dot in a folder does not count: "my.cfg/user" becomes
  // "my.cfg/user.ini".
  return platform::ExtractFileName(Name).find('.') == std::string::npos ? Name + ".ini" : Name;
}

std::string CheckedSecTypes(const std::string& Letters, const std::vector<bool>& Checked) {
  std::string out;
  for (std::size_t i = 0; i < Letters.size() && i < Checked.size(); ++i)
    if (Checked[i]) out += Letters[i];
  return out;
}

const std::vector<int>& TileCountChoices() {
  // Each count is a square or the product of two neighbouring numbers, such as 3 x 3 = 9 and 3 x 4
  // = 12, up to 7 x 7 = 49.
  static const std::vector<int> counts{1, 2, 4, 6, 9, 12, 16, 20, 25, 30, 36, 42, 49};
  return counts;
}

std::string FolderOfFile(const std::string& File) {
  std::string folder = platform::ExtractFilePath(File);
  // A lone "/" stays, since removing it would turn the root folder into an empty path.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string CopyFileProposal(const std::string& Description, const std::string& Today,
                             const std::string& Ext) {
  // A date's "/" cannot stand in a file name.
  return "Corvane " + Description + " " + ReplaceChar('/', '-', Today) + "." + Ext;
}

// ---------------------------------------------------------------- initials and documents

std::string FilterInitials(const std::string& Text) {
  std::string s = Text;
  // Works from left to right in place, so the test for "M" sees a letter that is already raised:
  // "mcd" becomes "McD", while a leading "c" becomes "C".
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= 'a' && c <= 'z' && !(c == 'c' && i > 0 && s[i - 1] == 'M'))
      s[i] = static_cast<char>(c - 'a' + 'A');
  }
  std::string out;
  for (char c : s)
    if ((c >= 'A' && c <= 'Z') || c == 'c' || c == '-' || c == '+') out += c;
  return out;
}

// The "?" goes before the cut, so "A?BCDE" gives "ABCD" and not "ABC".
std::string OfferedInitials(const std::string& Initials) { return RemoveChar('?', Initials).substr(0, 4); }

std::array<TUserDocument, 20> CompactUserDocuments(const std::vector<TUserDocument>& Rows) {
  std::array<TUserDocument, 20> out{};
  std::size_t j = 0;
  for (const TUserDocument& r : Rows)
    if (!r.Title.empty() && j < out.size()) out[j++] = r;
  return out;
}

// ---------------------------------------------------------------- after the user setup

TSetupSnapshot TakeSetupSnapshot() {
  TSetupSnapshot s;
  s.HeadingFile = DefaultHeadingFile;
  s.SteelDataFile = GetSettingStr(cfgSteelDataFile);
  s.NotesFile = StdNotesFileName;
  s.FullPathInTitle = GetSettingBool(cfgFullPathInTitle);
  // The normalised name is written back before it is recorded, so that FollowTimber, which
  // normalises again, can compare the two exactly.
  SetSettingStr(cfgTimberDataFile, NormaliseTimberDataName(GetSettingStr(cfgTimberDataFile)));
  s.TimberDataFile = GetSettingStr(cfgTimberDataFile);
  s.MasterIni = MasterIniPath();
  s.UserIni = UserIniPath();
  return s;
}

namespace {

bool IsStructuredStorage(const std::string& Path) {
  std::string sig;
  platform::ReadPlainFileHead(Path, sig, 8);
  // The length is part of the comparison, so a file shorter than 8 bytes cannot match.
  return sig == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
}

// Names that differ only in case count as unchanged. An existing file is read, a name without a
// file gets the heading saved to it, and a cleared name is replaced by the old one. The heading
// folder is set last so that it follows whichever name was kept.
void FollowHeading(const TSetupSnapshot& Before) {
  if (UpperCase(DefaultHeadingFile) == UpperCase(Before.HeadingFile)) return;
  if (platform::FileExists(DefaultHeadingFile)) {
    if (ConfigHooks.ReadDefaultHeading) ConfigHooks.ReadDefaultHeading(DefaultHeadingFile);
  } else if (!DefaultHeadingFile.empty()) {
    if (SetupHooks.SaveDefaultHeading) SetupHooks.SaveDefaultHeading(DefaultHeadingFile);
  } else {
    DefaultHeadingFile = Before.HeadingFile;
  }
  if (!DefaultHeadingFile.empty()) HeadingFolder = FolderOfFile(DefaultHeadingFile);
}

// StdNotesFileName already holds the new name on entry, so the branches that refuse the new file
// must put the old one back.
void FollowNotes(const TSetupSnapshot& Before) {
  const std::string now = StdNotesFileName;
  if (now == Before.NotesFile || now.empty()) return;
  if (platform::FileExists(now)) {
    if (AskBeforeActing("", "Overwrite " + now)) {
      // The notes in memory go to the new file; one that is not a library is
      // kept as it is, and the old file stays in use.
      if (!SetupHooks.SaveNotesLibraryAs || !SetupHooks.SaveNotesLibraryAs(now)) {
        StdNotesFileName = Before.NotesFile;
        InfoDlg(Before.NotesFile + " will continue to be used");
      }
    } else if (IsStructuredStorage(now)) {
      InfoDlg("Replacing standard notes with contents of\r" + now);
      // The hook takes no file name: it loads from the file named now, so StdNotesFileName must
      // still hold the new name here.
      if (SetupHooks.LoadNotesLibrary) SetupHooks.LoadNotesLibrary();
    } else {
      StdNotesFileName = Before.NotesFile;
      InfoDlg(Before.NotesFile + " will continue to be used");
    }
  } else if (!Before.NotesFile.empty() && platform::FileExists(Before.NotesFile)) {
    CopyFileIfMissing("Standard notes", Before.NotesFile, now);
  }
}

// With sections already loaded, the user is only told that the new file applies from the next
// start; with none loaded it is read at once. If the new name has no file, the old file is moved
// there, unlike the notes file, which is copied.
void FollowSteel(const TSetupSnapshot& Before) {
  const std::string now = GetSettingStr(cfgSteelDataFile);
  if (UpperCase(now) == UpperCase(Before.SteelDataFile)) return;
  if (platform::FileExists(now)) {
    const int loaded = SetupHooks.SteelSectionCount ? SetupHooks.SteelSectionCount() : 0;
    if (loaded > 0) {
      ShowInfoBox("Steel data file name changed",
                  "Steel data will be read from the file below next time this program is started",
                  "File: " + now, platform::Buttons(platform::mbOK), 100058);
    } else if (SetupHooks.LoadSteelData) {
      SetupHooks.LoadSteelData(now);
      if (SetupHooks.EnableForSteelData) SetupHooks.EnableForSteelData();
    }
  } else if (platform::FileExists(Before.SteelDataFile)) {
    ShellFileMove(Before.SteelDataFile, now);
  }
}

void FollowTimber(const TSetupSnapshot& Before) {
  const std::string now = NormaliseTimberDataName(GetSettingStr(cfgTimberDataFile));
  SetSettingStr(cfgTimberDataFile, now);
  if (now == Before.TimberDataFile) return;
  if (now == "DEFAULT") {
    InfoDlg("Default timber data will be used\rnext time this program is started");
  } else if (platform::FileExists(now)) {
    ShowInfoBox("Timber data file name changed",
                "Timber data will be read from the file below next time this program is started",
                "File: " + now, platform::Buttons(platform::mbOK), 100058);
  } else {
    ShowInfoBox("Creating timber data file", "Timber data is being saved to " + now, "Press OK to continue");
    if (SetupHooks.SaveTimberGrades) SetupHooks.SaveTimberGrades(now);
  }
}

void CopyIni(const std::string& From, const std::string& To) {
  if (From == To || To.empty()) return;
  ShowFlashMessage("Copying settings from " + From, "to " + To);
  TNxaIniFile ini(To);
  ini.CopyIniValues(From);
  ini.UpdateFile();
}

}  // namespace

// CopyIni does nothing when the two names are equal, so the user ini needs no test of its own. A
// change of the user ini alone returns False.
bool FollowUpSetupChanges(const TSetupSnapshot& Before) {
  FollowHeading(Before);
  FollowNotes(Before);
  FollowSteel(Before);
  FollowTimber(Before);
  const bool masterChanged = MasterIniPath() != Before.MasterIni;
  if (masterChanged) CopyIni(Before.MasterIni, MasterIniPath());
  CopyIni(Before.UserIni, UserIniPath());
  return masterChanged;
}
