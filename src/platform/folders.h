#pragma once
// Where things live on a Linux desktop and the raw file operations behind the
// program's shell routines: XDG locations, the executable's folder, the
// desktop trash, copy and move that keep a file whole, desktop-entry and MIME
// helpers, and the removable-device query. Paths use "/".

#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// ---- Simple file-system queries (follow symbolic links unless said otherwise)

bool FileExists(const std::string& path);       // a file that is not a folder
bool DirectoryExists(const std::string& path);  // a folder
bool PathExists(const std::string& path);       // anything, a dangling link included
// Creates the folder and every missing level; true when it exists afterwards.
bool ForceDirectories(const std::string& path);
// An absolute, lexically normalised path (relative paths are taken from the
// current folder; symbolic links are not resolved). Empty stays empty.
std::string ExpandFileName(const std::string& path);
// The folder part with its trailing "/" ("" when there is none), and the name part.
std::string ExtractFilePath(const std::string& path);
std::string ExtractFileName(const std::string& path);

// ---- Locations

// $HOME; empty when it is not set.
std::string HomeFolder();
// $XDG_DATA_HOME when absolute, else $HOME/.local/share; empty without a home.
std::string XdgDataHome();
// $XDG_CONFIG_HOME when absolute, else $HOME/.config; empty without a home.
std::string XdgConfigHome();
// The first absolute entry of $XDG_DATA_DIRS, else /usr/local/share.
std::string XdgDataDirsFirst();
// A user folder of $XDG_CONFIG_HOME/user-dirs.dirs (key such as
// "XDG_DOCUMENTS_DIR"), with $HOME expanded; else $HOME/<fallbackName>; empty
// without a home.
std::string XdgUserDir(const std::string& key, const std::string& fallbackName);

// The running executable's full path (from /proc/self/exe) and its folder
// without a trailing "/".
std::string ExecutablePath();
std::string ExecutableFolder();
// Makes ExecutablePath answer the given path (tests); empty restores the real one.
void SetExecutablePath(const std::string& path);

// ---- Raw file operations. Each returns 0 on success, else an errno value.

// Copies a regular file with its permission bits and modification time. The
// copy is written beside the destination and renamed into place, so a failed
// copy never leaves a half-written destination. Without overwrite an existing
// destination gives EEXIST.
int CopyFileRaw(const std::string& source, const std::string& dest, bool overwrite);
// Renames; across file systems a regular file is copied and the source removed.
int MoveFileRaw(const std::string& source, const std::string& dest, bool overwrite);

// Moves a file or folder to the user's trash ($XDG_DATA_HOME/Trash) with a
// .trashinfo record so that the file manager can restore it.
int MoveToTrash(const std::string& path);
// Percent-encodes a path for a .trashinfo or file URI ("/" and unreserved
// characters stay as they are).
std::string PercentEncodePath(const std::string& path);

// Writes a whole file through a temporary file in the same folder; mode is
// applied to the new file.
int WriteFileAtomic(const std::string& path, const std::string& content, unsigned mode = 0644);

// ---- Desktop entries

// One argument of an Exec key, quoted so that no character of it can change
// the command: the value as it is written into the .desktop file.
std::string DesktopExecArg(const std::string& arg);
// A string value of a .desktop file (backslash, newline, tab and return escaped).
std::string DesktopStringValue(const std::string& value);

// Runs a program found on PATH with the given arguments (no shell), its output
// discarded, and waits for it. Returns its exit status, or -1 when it is not
// found or could not be started.
int RunProgram(const std::string& program, const std::vector<std::string>& args);
// Replaces RunProgram's runner (tests record the calls); empty restores it.
using ProgramRunner = std::function<int(const std::string&, const std::vector<std::string>&)>;
void SetProgramRunner(ProgramRunner runner);

// ---- Mounts

// True when the path lies on a mount whose block device is removable
// (/sys/block/<dev>/removable is 1). The path need not exist. The two
// optional arguments replace /proc/self/mountinfo's text and the /sys root
// (tests).
bool IsOnRemovableDevice(const std::string& path, const std::string* mountInfo = nullptr,
                         const std::string& sysRoot = "/sys");

}  // namespace platform
