#pragma once
// Where the two ini files lie: the master file for the machine (or the
// office, on a shared drive) and the user's own file, both "Nxa_Apps.ini".
// Their paths are worked out once at start-up and kept for the run.
//
// The per-user store of the platform layer (platform::StoreKey) stands in for
// the registry: "AppsMasterINIFile" in the machine's key and "AppsINIFile" in
// the user's key, under the family "Corvane", else "Nxa", name other paths.

#include <functional>
#include <string>

extern const char* const IniFileBaseName;  // "Nxa_Apps.ini"

// Works out and keeps both paths (first thing of the main window's creation).
void LocateIniFiles();
// The kept paths; the two may be one file.
const std::string& MasterIniPath();
const std::string& UserIniPath();
// The master file was chosen (in the user setup or a stored key) rather than
// found at its default place in the common data folder. That folder is the
// administrator's: a master file there is read but never written.
bool MasterIniChosen();
// "Corvane" or "Nxa": the family whose key gave the path; empty when none did.
const std::string& MasterIniFamily();
const std::string& UserIniFamily();

// The paths as found now.
std::string MasterIniFileName();
std::string UserIniFileName();

// Change the kept path on request of the user setup: an empty name means the
// default place, a bare name is put in the maker's folder. The new file takes
// every key of the old one it lacks. Refusals are shown to the user.
void SetMasterIniFile(const std::string& Name);
void SetUserIniFile(const std::string& Name);

// Deletes every line that begins (after blanks) with "=", an entry without a
// key; returns how many. The file is rewritten only when one was deleted.
int RemoveBlankKeyLines(const std::string& FileName);

// Whether the user may change machine-wide things (IsUserAdmin). Tests
// replace the answer; an empty function restores it.
bool IniUserIsAdmin();
void SetIniAdminCheck(std::function<bool()> Check);

// Sets the kept paths directly and forgets the families (tests); the master
// counts as chosen unless told otherwise.
void SetIniPaths(const std::string& Master, const std::string& User, bool MasterChosen = true);
