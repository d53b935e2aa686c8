/*
 * Finds the paths of the master and user ini files, keeps them for the run and changes them on
 * request. Locate searches for either file, steered by a Side record; ChangeIniFile uses the same
 * records to store a new path and carry the old file's keys over. The results lie in the one Kept
 * object behind K(), whose paths are empty until LocateIniFiles, SetIniPaths or a change fills
 * them.
 */
#include "core/ini_locations.h"

#include <vector>

#include "core/dates_forms.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "platform/folders.h"
#include "platform/user_store.h"

using platform::StoreKey;
using platform::StoreScope;

const char* const IniFileBaseName = "Nxa_Apps.ini";

namespace {

const char* const kMasterValue = "AppsMasterINIFile";
const char* const kUserValue = "AppsINIFile";
const char* const kMaker = "Corvane";
const char* const kFamily = "Nxa";

struct Kept {
  std::string master, user, masterFamily, userFamily;
  bool masterChosen = false;
};

// A static inside the function is built at first use, so callers do not depend on the order in
// which globals are set up.
Kept& K() {
  static Kept kept;
  return kept;
}

std::function<bool()>& AdminCheck() {
  static std::function<bool()> check;
  return check;
}

bool HasDelimiter(const std::string& s) { return s.find('/') != std::string::npos; }

// Holds what differs between machine and user, so that Locate and ChangeIniFile need only one body
// each.
struct Side {
  StoreScope scope;
  const char* valueName;
  std::string (*folder)();
  bool familyWhenKeyOpens;  // the machine's "Nxa" key names the family as soon as it opens
  bool writeBackBareName;   // a bare name in the machine's key is replaced by the full path
};

const Side kMasterSide{StoreScope::Machine, kMasterValue, &MakerCommonDataFolder, true, true};
const Side kUserSide{StoreScope::User, kUserValue, &MakerUserDataFolder, false, false};

std::string Locate(const Side& side, std::string& family) {
  std::string path = side.folder() + "/" + IniFileBaseName;
  bool found = false, writeBack = false;
  family.clear();

  // Returns whether the key opened, not whether it named a path: a maker key without a value still
  // keeps "Nxa" from being tried.
  auto tryKey = [&](const char* fam, bool familyOnOpen) {
    std::optional<StoreKey> key = StoreKey::Open(side.scope, fam);
    if (!key) return false;
    if (familyOnOpen) family = fam;
    std::string v = Trim(key->ReadString(side.valueName));
    if (!v.empty()) {
      found = true;
      family = fam;
      if (HasDelimiter(v)) {
        // A stored path is taken only when ForceDirectories succeeds for its folder. Otherwise the
        // default path stays, and since found is set, nothing is written back for it.
        if (platform::ForceDirectories(platform::ExtractFilePath(v))) path = v;
      } else if (side.writeBackBareName) {
        writeBack = true;
      }
    }
    return true;
  };
  if (!tryKey(kMaker, false)) tryKey(kFamily, side.familyWhenKeyOpens);

  if (!found && !platform::FileExists(path)) {
    std::string folder = side.folder();
    if (platform::ForceDirectories(folder)) {
      path = folder + "/" + IniFileBaseName;
      writeBack = true;
    }
  }

  if (writeBack && IniUserIsAdmin()) {
    // Written only when the maker key opens; a failure is shown and the path is still returned.
    if (std::optional<StoreKey> key = StoreKey::Open(side.scope, kMaker)) {
      try {
        key->WriteString(side.valueName, path);
      } catch (const std::exception&) {
        WarningDlg(std::string(side.scope == StoreScope::Machine ? "INI file name" : "User INI file name") +
                   " could not be changed to " + path + ": You need Administrator privileges to do this");
      }
    }
  }
  return path;
}

// Compares plain text, so another spelling of the default place counts as chosen.
bool IsDefaultMaster(const std::string& Path) {
  return Path == MakerCommonDataFolder() + "/" + IniFileBaseName;
}

void ChangeIniFile(bool master, const std::string& Name) {
  const Side& side = master ? kMasterSide : kUserSide;
  // A reference into Kept: assigning to it changes what MasterIniPath or UserIniPath returns.
  std::string& current = master ? K().master : K().user;
  std::string name = Trim(Name);
  if (name.empty())
    name = side.folder() + "/" + IniFileBaseName;
  else if (!HasDelimiter(name))
    name = side.folder() + "/" + name;

  if (UpperCase(name) == UpperCase(current)) return;

  std::string folder = platform::ExtractFilePath(name);
  if (!platform::ForceDirectories(folder)) {
    WarningDlg(master ? "Could not create directory " + folder + "Master INI file name has not been changed"
                      : "Could not create directory " + folder);
    return;
  }
  if (!IniUserIsAdmin()) {
    WarningDlg(master ? "Master INI file name could not be changed to " + name +
                            ": You need Administrator privileges to do this"
                      : "User INI file name could not be changed to " + name +
                            "\nYou need Administrator privileges to do this");
    return;
  }

  // A copy, because current is overwritten below while CopyIniValues still needs the former path.
  const std::string old = current;
  try {
    StoreKey key = StoreKey::OpenOrCreate(side.scope, kMaker);
    key.WriteString(side.valueName, name);
    current = name;
    if (master) K().masterChosen = !IsDefaultMaster(name);
  } catch (const std::exception&) {
    WarningDlg(master ? "INI file name could not be changed to " + name +
                            "\n: You need Administrator privileges to do this"
                      : "User INI file name could not be changed to " + name +
                            ": You need Administrator privileges to do this");
  }
  // Locate reads this key when the maker key does not open, so an existing one is given the new
  // path too.
  if (std::optional<StoreKey> nxa = StoreKey::Open(side.scope, kFamily)) {
    try {
      nxa->WriteString(side.valueName, name);
      current = name;
    } catch (const std::exception&) {
      WarningDlg(std::string(master ? "INI file name" : "User INI file name") + " could not be changed to " +
                 name + ": You need Administrator privileges to do this");
    }
  }

  // Values already in the new file win over the old ones. If the old file does not exist, nothing
  // is marked changed and Free writes nothing; a failed write raises to the caller.
  TNxaIniFile ini(current);
  ini.CopyIniValues(old);
  ini.Free();
}

}  // namespace

// AdminCheck() yields the stored function, and the second pair of parentheses runs it.
bool IniUserIsAdmin() { return AdminCheck() ? AdminCheck()() : IsUserAdmin(); }

void SetIniAdminCheck(std::function<bool()> Check) { AdminCheck() = std::move(Check); }

// Searches anew and refreshes the kept family, but leaves the kept path alone.
std::string MasterIniFileName() { return Locate(kMasterSide, K().masterFamily); }

std::string UserIniFileName() { return Locate(kUserSide, K().userFamily); }

void LocateIniFiles() {
  K().master = MasterIniFileName();
  K().user = UserIniFileName();
  // Worked out from the path, so it must follow the master's line; a stored key that names the
  // default place does not count as chosen.
  K().masterChosen = !IsDefaultMaster(K().master);
}

bool MasterIniChosen() { return K().masterChosen; }

const std::string& MasterIniPath() { return K().master; }
const std::string& UserIniPath() { return K().user; }
const std::string& MasterIniFamily() { return K().masterFamily; }
const std::string& UserIniFamily() { return K().userFamily; }

void SetMasterIniFile(const std::string& Name) { ChangeIniFile(true, Name); }
void SetUserIniFile(const std::string& Name) { ChangeIniFile(false, Name); }

void SetIniPaths(const std::string& Master, const std::string& User, bool MasterChosen) {
  K() = Kept{Master, User, "", "", MasterChosen};
}

int RemoveBlankKeyLines(const std::string& FileName) {
  std::vector<std::string> lines;
  bool crlf = false, bom = false;
  if (!inifile::ReadLines(FileName, lines, &crlf, &bom)) return 0;
  int removed = 0;
  // Runs from the end, so an erase shifts only lines already checked. The test comes before the
  // subtraction: three lines give 2, 1, 0, and an empty list gives no pass.
  for (std::size_t i = lines.size(); i-- > 0;) {
    if (FirstChar(TrimLeadingSpaces(lines[i])) == '=') {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      ++removed;
    }
  }
  if (removed > 0) inifile::WriteLines(FileName, lines, crlf, bom);
  return removed;
}
