#pragma once
// Where the program's files live, and how existing files are protected,
// copied, moved, deleted and associated with the program. Paths use "/";
// the routine names are the program's own.

#include <string>

#include "platform/clock.h"

namespace platform {
class TStringList;
}

// ---- Folders

// Special folders, found on the XDG locations.
enum TCsidl {
  CSIDL_DESKTOP,
  CSIDL_PERSONAL,        // the user's documents folder
  CSIDL_APPDATA,         // roaming application data
  CSIDL_LOCAL_APPDATA,   // local application data
  CSIDL_COMMON_APPDATA,  // all users' application data
  CSIDL_WINDOWS,
  CSIDL_SYSTEM,
};

// The path of a special folder; an empty text when it is not known.
std::string SpecialFolderPath(TCsidl Csidl);

// The executable's folder without a trailing "/".
std::string ProgramFolder();
// No Windows or system folder exists here: both are empty texts.
std::string WindowsFolder();
std::string SystemFolder();

// Each found on first use and cached; see files.cpp for the order of choice.
std::string CommonDataFolder();
std::string MakerCommonDataFolder();  // master ini file, heading templates
std::string MakerUserDataFolder();    // user ini file, standard notes library
std::string DocumentsFolder();        // may end in "/": put AddBackslash in front of names
std::string HeadingsFolder();
// Forgets every cached folder (tests, and after the environment changed).
void ResetFolderCaches();

// ---- Paths and files

// True when the path lies on a removable device; False for an empty text and a
// network path ("//server/...").
bool IsRemovablePath(const std::string& Path);
// True for a network path and for any path not on a removable device; False
// for an empty text.
bool IsFixedPath(const std::string& Path);

std::string AddBackslash(const std::string& Folder);  // appends "/"
std::string AddFileExt(const std::string& FileName, const std::string& Ext);
std::string FileNameNoExt(const std::string& Path);
// Modification time in local time; 0 when it cannot be read.
platform::TDateTime FileDateTime(const std::string& Path);
// Clears Strings and fills it, sorted, with the files (not folders) in Folder
// whose names match the shell pattern Mask (letter case ignored); full paths
// when WithPath is 1, else bare names.
void ListFiles(const std::string& Folder, const std::string& Mask, platform::TStringList& Strings,
               int WithPath);
// The first N bytes of the file, byte for byte (shorter files give their whole
// content); a read failure is shown in an error box.
std::string ReadFileHead(const std::string& Path, int N);

// ---- Protection of existing files

// The name BackupFile renames a file to: the first character of the extension
// replaced by "~" ("job.zvb" gives "job.~vb").
std::string BackupFileName(const std::string& FullPath);
// True when the file is out of the way (missing, or renamed to its backup name).
// A read-only file is asked about first (OVERWRITE?), unless Agreed says the
// user has already answered Yes (AskToReplaceReadOnly); the backup keeps the
// permissions the file had.
bool BackupFile(const std::string& Path, bool Agreed = false);
// The same for a file that could not be read again: it goes to the desktop
// trash and the backup stays as it is, since such a file in its place would
// leave no backup that reads.
bool TrashKeepingBackup(const std::string& Path, bool Agreed = false);
// For a writer that asks before it writes anything: True, with Agreed set,
// when the file is read-only and the user answers Yes to OVERWRITE?; True
// with nothing asked when it is missing or writable; False for No.
bool AskToReplaceReadOnly(const std::string& Path, bool& Agreed);
// True when the caller may write the file.
bool ConfirmOverwrite(const std::string& Path);
// True when the file is missing or was moved to the desktop trash.
bool DeleteToRecycleBin(const std::string& Path);

// ---- Copy and move

// Flags of ShellFileCopy's ExtraFlags.
enum : unsigned {
  FOF_NOCONFIRMATION = 1u << 0,     // replace an existing destination without asking
  FOF_RENAMEONCOLLISION = 1u << 1,  // keep an existing destination; give the new file a free name
  FOF_SIMPLEPROGRESS = 1u << 2,
  FOF_FILESONLY = 1u << 3,
  FOF_NOCONFIRMMKDIR = 1u << 4,  // create missing destination folders
  FOF_ALLOWUNDO = 1u << 5,
};

// Owner is the window that owns any question (none: the main window).
bool ShellFileCopy(const std::string& Source, const std::string& Dest, const std::string& ProgressTitle,
                   void* Owner = nullptr, unsigned ExtraFlags = 0);
bool ShellFileMove(const std::string& Source, const std::string& Dest);
bool CopyFileIfMissing(const std::string& Title, const std::string& Source, const std::string& Dest);

// ---- File types (shared-mime-info package and desktop entry in the user's data folder)

// True when the extension's MIME package exists.
bool OpenFileTypeKey(const std::string& Ext);
// False when the extension is not a plain name or a file could not be written.
bool RegisterFileType(const std::string& Ext, const std::string& Description);
void UnregisterFileType(const std::string& Ext);
// Exts separated by ";" or ","; without Force an extension already registered is left alone.
void RegisterFileTypes(const std::string& Exts, const std::string& Description, bool Force);

// ---- Dialogs and shortcut

std::string OpenFileDlg(const std::string& Title, const std::string& Folder, const std::string& FileName,
                        const std::string& DefaultExt, const std::string& Filter, bool MustExist,
                        bool MultiSelect);
std::string SaveFileDlg(const std::string& Title, const std::string& Folder, const std::string& FileName,
                        const std::string& DefaultExt, const std::string& Filter);
// A launcher on the desktop; returns its path, or an empty text when it could not be written.
std::string CreateDesktopShortcut(const std::string& Name, const std::string& Target);
