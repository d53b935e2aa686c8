/*
 * Finds the folders the program works in, guards existing files before they are replaced, copies
 * and moves files, and ties file extensions to the program on the desktop. Folder answers are
 * worked out once and kept until ResetFolderCaches, with the program's own folder as the usual
 * fallback. Before a save, the old file is moved aside or the user agrees to replace it; the
 * permissions of a read-only one are kept in a table shared by both ways, until GiveBackFileMode
 * returns them. File types are registered as a MIME package plus a desktop entry under the user's
 * data folder.
 */
#include "core/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <vector>

#include <pugixml.hpp>

#include "core/file_modes.h"
#include "core/guard_questions.h"
#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/plain_file.h"
#include "platform/string_list.h"

using namespace platform;

namespace {

// These two begin with "/" because they are appended to folders without a trailing one; the
// product name is joined with its own "/".
const char kFamilyFolder[] = "/Nxa";
const char kMakerFolder[] = "/Corvane";
const char kProductFolder[] = "Lintora";

// An empty string means "not known yet", so a folder that could not be found is never remembered
// as missing.
struct FolderCaches {
  std::string program, commonData, makerCommon, makerUser, documents, headings;
};

// A static inside the function is built at first use, so the folder functions also work while
// other statics are still being set up.
FolderCaches& Caches() {
  static FolderCaches caches;
  return caches;
}

// Fills an empty cache; a result that is still empty is worked out again next time.
template <typename F>
const std::string& Cached(std::string& cache, F find) {
  if (cache.empty()) cache = find();
  return cache;
}

std::string OsMessage(int err) { return std::strerror(err); }

// Only the owner's write bit counts: 0444 is read-only, 0644 is not, whatever the group and others
// may do.
bool OwnerReadOnly(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

// Both names lead to one file: the same text, or (for names that differ only
// in letter case, which are different files here unless the file system folds
// case) the same existing file.
bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  if (!SameText(a, b)) return false;
  struct stat sa {
  }, sb{};
  // Device and inode together identify a file. If either name cannot be looked up, the two count
  // as different.
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// "name (2).ext", "name (3).ext", ... beside the given path.
std::string NumberedName(const std::string& path, int n) {
  std::string folder = ExtractFilePath(path);
  std::string name = ExtractFileName(path);
  size_t dot = name.rfind('.');
  // A leading dot marks a hidden file, not an extension, so ".beam" becomes ".beam (2)" while
  // "beam.tar.gz" becomes "beam.tar (2).gz".
  if (dot == std::string::npos || dot == 0) return folder + name + " (" + std::to_string(n) + ")";
  return folder + name.substr(0, dot) + " (" + std::to_string(n) + ")" + name.substr(dot);
}

// A copy or move goes into an existing folder named as its destination.
std::string DestinationFile(const std::string& source, const std::string& dest) {
  if (DirectoryExists(dest)) return AddBackslash(dest) + ExtractFileName(source);
  return dest;
}

void EnsureFolderOf(const std::string& path) {
  std::string folder = ExtractFilePath(path);
  // Nothing is reported from here: the callers go by the code of the copy or move that follows.
  if (!folder.empty() && !DirectoryExists(folder)) ForceDirectories(folder);
}

// Keeps the first 20 and the last 26 characters of a text longer than 54,
// counting UTF-8 characters, not bytes.
std::string ShortenFooter(const std::string& s) {
  std::vector<size_t> starts;
  // UTF-8 continuation bytes have the form 10xxxxxx. Every other byte starts a character, so
  // starts holds the byte offset of each one.
  for (size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
  if (starts.size() <= 54) return s;
  // With 60 characters, numbers 0 to 19 and 34 to 59 stay, 49 with the dots. Cutting at recorded
  // starts never splits a character.
  return s.substr(0, starts[20]) + "..." + s.substr(starts[starts.size() - 26]);
}

std::string ReadOnlyQuestion(const std::string& name) {
  return "File " + name + " exists" + "\n" + "and is marked as read-only" + "\n" + " OVERWRITE?";
}

// Extensions become file names and MIME type names: only plain names are taken.
bool ValidExt(const std::string& ext) {
  // No dot, slash or wildcard gets through, so an extension cannot lead the paths built from it
  // out of their folders or widen the "*." pattern.
  if (ext.empty() || ext.size() > 64) return false;
  for (char c : ext) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '+';
    if (!ok) return false;
  }
  return true;
}

// The MIME package and the desktop entry must carry the same type name, or the desktop would not
// connect them; both take it from here. Lower case makes "ABC" and "abc" one type.
std::string MimeType(const std::string& ext) { return "application/x-lintora-" + LowerCase(ext); }

// Empty when there is no user data folder; callers must test for that before writing.
std::string MimePackagePath(const std::string& ext) {
  std::string data = XdgDataHome();
  return data.empty() ? "" : data + "/mime/packages/lintora-" + LowerCase(ext) + ".xml";
}

std::string DesktopEntryPath(const std::string& ext) {
  std::string data = XdgDataHome();
  return data.empty() ? "" : data + "/applications/lintora-" + LowerCase(ext) + ".desktop";
}

// Lets the desktop pick up changed associations; the tools are optional.
void NotifyAssociationsChanged() {
  std::string data = XdgDataHome();
  if (data.empty()) return;
  // Each tool rebuilds its index from the files in the folder, so this has to run after they are
  // written or removed.
  if (DirectoryExists(data + "/mime")) RunProgram("update-mime-database", {data + "/mime"});
  if (DirectoryExists(data + "/applications"))
    RunProgram("update-desktop-database", {data + "/applications"});
}

// Built as a document rather than joined text, so that "&" or "<" in the description is escaped.
std::string MimePackageXml(const std::string& ext, const std::string& description) {
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  auto info = doc.append_child("mime-info");
  info.append_attribute("xmlns") = "http://www.freedesktop.org/standards/shared-mime-info";
  auto type = info.append_child("mime-type");
  type.append_attribute("type") = MimeType(ext).c_str();
  type.append_child("comment").text() = description.c_str();
  type.append_child("glob").append_attribute("pattern") = ("*." + LowerCase(ext)).c_str();
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

}  // namespace

// ---- Folders

std::string SpecialFolderPath(TCsidl Csidl) {
  switch (Csidl) {
    case CSIDL_DESKTOP:
      return XdgUserDir("XDG_DESKTOP_DIR", "Desktop");
    case CSIDL_PERSONAL:
      return XdgUserDir("XDG_DOCUMENTS_DIR", "Documents");
    // Both application data ids lead to the same folder here.
    case CSIDL_APPDATA:
    case CSIDL_LOCAL_APPDATA:
      return XdgDataHome();
    case CSIDL_COMMON_APPDATA:
      return XdgDataDirsFirst();
    case CSIDL_WINDOWS:
    case CSIDL_SYSTEM:
      return "";  // nothing here corresponds to them
  }
  return "";
}

std::string ProgramFolder() {
  return Cached(Caches().program, [] { return ExecutableFolder(); });
}

std::string WindowsFolder() { return SpecialFolderPath(CSIDL_WINDOWS); }
std::string SystemFolder() { return SpecialFolderPath(CSIDL_SYSTEM); }

std::string CommonDataFolder() {
  // The shared folder is often not writable for a plain user, but it is taken whenever
  // ForceDirectories succeeds on it; otherwise the program's folder serves.
  return Cached(Caches().commonData, [] {
    std::string d = SpecialFolderPath(CSIDL_COMMON_APPDATA);
    return !d.empty() && ForceDirectories(d) ? d : ProgramFolder();
  });
}

std::string MakerCommonDataFolder() {
  return Cached(Caches().makerCommon, [] {
    std::string common = CommonDataFolder();
    // An existing family folder wins over the maker folder, but is never created here; only the
    // maker folder is.
    if (DirectoryExists(common + kFamilyFolder)) return common + kFamilyFolder;
    if (!common.empty() && ForceDirectories(common + kMakerFolder)) return common + kMakerFolder;
    return ProgramFolder();
  });
}

std::string MakerUserDataFolder() {
  return Cached(Caches().makerUser, [] {
    auto under = [](const std::string& base) -> std::string {
      if (DirectoryExists(base + kFamilyFolder)) return base + kFamilyFolder;
      if (ForceDirectories(base + kMakerFolder)) return base + kMakerFolder;
      return "";
    };
    // Local application data first, as on the NT family.
    std::string local = SpecialFolderPath(CSIDL_LOCAL_APPDATA);
    // Once there is a local folder it alone decides. If neither subfolder can be had in it, the
    // result is empty, and Cached tries again at the next call.
    if (!local.empty()) return under(local);
    std::string roaming = SpecialFolderPath(CSIDL_APPDATA);
    if (!roaming.empty()) return under(roaming);
    return ProgramFolder();
  });
}

std::string DocumentsFolder() {
  return Cached(Caches().documents, [] {
    std::string d = SpecialFolderPath(CSIDL_PERSONAL);
    if (d.empty()) return ProgramFolder();
    // The family or maker folder itself keeps its trailing "/"; callers add one anyway.
    std::string maker = DirectoryExists(d + kFamilyFolder) ? d + kFamilyFolder : d + kMakerFolder;
    // The product folder is used only if it is already there. Otherwise the parent is taken: with
    // neither "/Nxa" nor a product folder under Documents, the result is "Documents/Corvane/".
    std::string product = maker + "/" + kProductFolder;
    std::string chosen = DirectoryExists(product) ? product : maker + "/";
    return ForceDirectories(chosen) ? chosen : ProgramFolder();
  });
}

std::string HeadingsFolder() {
  return Cached(Caches().headings, [] {
    std::string h = MakerCommonDataFolder() + "/Headings";
    // There is no fallback here: callers get an empty text when the folder cannot be made, and the
    // next call tries again.
    return ForceDirectories(h) ? h : std::string();
  });
}

// The folder functions return copies, so texts that callers already hold stay valid, though they
// may name the old folders.
void ResetFolderCaches() { Caches() = FolderCaches{}; }

// ---- Paths and files

bool IsRemovablePath(const std::string& Path) {
  // A path starting with "//" is taken as a network share, and no device is looked up for it.
  if (Path.empty() || Path.rfind("//", 0) == 0) return false;
  return IsOnRemovableDevice(Path);
}

// Not simply the opposite of IsRemovablePath: an empty path is neither fixed nor removable.
bool IsFixedPath(const std::string& Path) {
  if (Path.empty()) return false;
  if (Path.rfind("//", 0) == 0) return true;
  return !IsRemovablePath(Path);
}

std::string AddBackslash(const std::string& Folder) {
  // An empty folder stays empty; adding "/" would turn a relative name into one at the root.
  if (Folder.empty() || Folder.back() == '/') return Folder;
  return Folder + "/";
}

std::string AddFileExt(const std::string& FileName, const std::string& Ext) {
  // Any dot in the name counts as an extension, so "beam.v2" is left alone. Dots in the folder do
  // not: "/a.b/beam" with "dat" gives "/a.b/beam.dat".
  if (ExtractFileName(FileName).find('.') != std::string::npos) return FileName;
  return FileName + "." + Ext;
}

std::string FileNameNoExt(const std::string& Path) {
  std::string name = ExtractFileName(Path);
  size_t dot = name.rfind('.');
  // Only the last extension goes: "beam.tar.gz" gives "beam.tar", and ".beam" stays whole.
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

TDateTime FileDateTime(const std::string& Path) {
  struct stat st {};
  if (Path.empty() || ::stat(Path.c_str(), &st) != 0) return 0;
  // The value counts in days, so nanoseconds are divided down to seconds and then by the 86400
  // seconds of a day; half a second adds about 0.0000058. A missing file gives 0.
  return UnixToDateTime(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec / 1e9 / 86400.0;
}

void ListFiles(const std::string& Folder, const std::string& Mask, TStringList& Strings, int WithPath) {
  // Ends the update on every way out, so an exception while listing cannot leave the list stuck in
  // its updating state.
  struct UpdateGuard {
    TStringList& s;
    ~UpdateGuard() { s.EndUpdate(); }
  };
  Strings.BeginUpdate();
  UpdateGuard guard{Strings};
  Strings.Clear();

  // An empty Folder lists the root. A folder that cannot be opened leaves the list empty, without
  // a message.
  std::string folder = Folder.empty() ? "/" : AddBackslash(Folder);
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (dirent* e = ::readdir(dir)) {
      std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      // FNM_PERIOD keeps hidden files out unless the mask itself starts with a dot; FNM_CASEFOLD
      // lets "*.dat" find "BEAM.DAT".
      if (::fnmatch(Mask.c_str(), name.c_str(), FNM_PERIOD | FNM_CASEFOLD) != 0) continue;
      if (!FileExists(folder + name)) continue;  // folders and dangling links
      names.push_back(name);
    }
    ::closedir(dir);
  }
  // readdir gives no fixed order. Names are compared without case first, and names equal that way
  // by their exact bytes, so the order is the same at each call.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string la = LowerCase(a), lb = LowerCase(b);
    return la != lb ? la < lb : a < b;
  });
  for (const auto& name : names) Strings.Add(WithPath == 1 ? folder + name : name);
}

std::string ReadFileHead(const std::string& Path, int N) {
  std::string head;
  if (N <= 0) return head;
  try {
    // A pipe or a device is refused unread, as a folder is.
    const platform::TPlainRead read = platform::ReadPlainFileHead(Path, head, static_cast<std::size_t>(N));
    // The two kinds of exception differ in the class name, which becomes the title of the box
    // below. The error goes no further: the caller gets whatever head holds.
    if (read.Fault == platform::TPlainFault::CannotOpen || read.Fault == platform::TPlainFault::NotAFile)
      throw EFileError("Cannot open file \"" + Path + "\". " + read.Why);
    if (!read) throw EOSError(read.Why);
  } catch (const Exception& e) {
    ShowErrorBox(e.ClassName(), e.what());
  }
  return head;
}

// ---- Protection of existing files

namespace {

// Keyed by the expanded name, so that a relative and a full spelling of one path find the same
// entry.
std::map<std::string, unsigned>& KeptModes() {
  static std::map<std::string, unsigned> modes;
  return modes;
}

// The first mode seen stands: the file was made writable after it.
void KeepFileMode(const std::string& Path, unsigned Mode) { KeptModes().emplace(ExpandFileName(Path), Mode); }

}  // namespace

bool KeptFileMode(const std::string& Path, unsigned& Mode) {
  const auto k = KeptModes().find(ExpandFileName(Path));
  // Mode is left untouched when nothing was kept.
  if (k == KeptModes().end()) return false;
  Mode = k->second;
  return true;
}

void ForgetFileMode(const std::string& Path) { KeptModes().erase(ExpandFileName(Path)); }

void GiveBackFileMode(const std::string& Path) {
  unsigned kept = 0;
  if (Path.empty() || !KeptFileMode(Path, kept)) return;
  // Forgotten before the attempt, so a failure is reported once and the old permissions cannot
  // land on a later file of the same name.
  ForgetFileMode(Path);
  // ENOENT means that no file was written in the end, so there is nothing to restore or report.
  if (::chmod(Path.c_str(), static_cast<mode_t>(kept)) == 0 || errno == ENOENT) return;
  // Saved at once, because the calls below may change errno.
  const int err = errno;
  char octal[8];
  std::snprintf(octal, sizeof octal, "%04o", kept);
  // This also runs from the destructor of TGiveBackFileMode, where an escaping exception would end
  // the program.
  try {
    ShowErrorBox(
        "File permissions not kept",
        std::string(
            "The file below could not be given back the permissions it had before it was replaced (") +
            octal + "), and is left writable: " + OsMessage(err),
        "File: " + Path);
  } catch (...) {
    // Called as a writer unwinds: the file is written whatever the box did.
  }
}

// The "~" takes the place of the extension's first letter: "beam.dat" gives "beam.~at", and both
// "beam" and "beam." give "beam.~".
std::string BackupFileName(const std::string& FullPath) {
  size_t dot = FullPath.rfind('.');
  size_t slash = FullPath.rfind('/');
  std::string result;
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    result = FullPath + ".~";  // the last "." belongs to a folder
  else if (dot + 1 == FullPath.size())
    result = FullPath + "~";
  else
    result = FullPath.substr(0, dot + 1) + "~" + FullPath.substr(dot + 2);
  // "beam.~at" would map to itself, and the save would then rename the file onto itself; it
  // becomes "beam.~at~".
  if (result == FullPath) result += "~";  // the extension already started with "~"
  return result;
}

// False means that the user refused. True with Agreed false means there was nothing to ask; true
// with Agreed true can be handed on to BackupFile, which then does not ask again. The file itself
// is not changed here.
bool AskToReplaceReadOnly(const std::string& Path, bool& Agreed) {
  Agreed = false;
  struct stat st {};
  if (!FileExists(Path) || ::stat(ExpandFileName(Path).c_str(), &st) != 0 || !OwnerReadOnly(st)) return true;
  if (!AskBeforeActing("", ReadOnlyQuestion(ExpandFileName(Path)), "", platform::tdiWarning)) return false;
  Agreed = true;
  return true;
}

namespace {

// The file at Path out of the way of a save: renamed to its backup name, or
// moved to the desktop trash with the backup left as it is.
bool MoveAsideForSave(const std::string& Path, bool Agreed, bool ToTrash) {
  try {
    // With no file there, the name is already free and the save may go on.
    if (!FileExists(Path)) return true;
    std::string full = ExpandFileName(Path);
    struct stat st {};
    if (::stat(full.c_str(), &st) != 0) throw EOSError(OsMessage(errno));
    // A name starting with "." is this platform's hidden file; renaming it
    // would change nothing about its visibility, so it keeps its name.
    const bool readOnly = OwnerReadOnly(st);
    if (readOnly) {
      if (!Agreed && !AskBeforeActing("", ReadOnlyQuestion(full), "", platform::tdiWarning)) return false;
      // The mask drops the file type bits and keeps the permissions: 0100444 is kept as 0444. The
      // mode comes from before the chmod below, which adds the write bit.
      KeepFileMode(full, st.st_mode & 07777);
      if (::chmod(full.c_str(), st.st_mode | S_IWUSR) != 0) throw EOSError(OsMessage(errno));
    }
    if (ToTrash) {
      if (!DeleteToRecycleBin(full)) throw EOSError("the file could not be moved to the trash");
      return true;
    }
    std::string backup = BackupFileName(full);
    // rename would silently replace an older backup, so that one goes to the trash first. With no
    // older backup this succeeds at once.
    if (!DeleteToRecycleBin(backup))
      throw EOSError("the older backup " + backup + " could not be moved to the trash");
    // The backup name lies in the same folder, so this stays within one file system and no
    // contents are copied.
    if (::rename(full.c_str(), backup.c_str()) != 0) throw EOSError(OsMessage(errno));
    // The backup is the old file: it stays as read-only as it was.
    if (readOnly) ::chmod(backup.c_str(), st.st_mode & 07777);
    return true;
  } catch (const std::exception& e) {
    ShowErrorBox("Delete file error", std::string("An attempt to back up the file below failed: ") + e.what(),
                 Path);
    // Every failure ends here as false, after the user was told; the caller must then not write
    // the new file.
    return false;
  }
}

}  // namespace

bool BackupFile(const std::string& Path, bool Agreed) { return MoveAsideForSave(Path, Agreed, false); }

bool TrashKeepingBackup(const std::string& Path, bool Agreed) { return MoveAsideForSave(Path, Agreed, true); }

bool ConfirmOverwrite(const std::string& Path) {
  if (!FileExists(Path)) return true;

  // Another program holding the file shows as a lock we cannot take. A
  // read-only file of our own cannot be opened for writing, so its lock is
  // tested through a read handle and the read-only question below is asked.
  struct stat st {};
  // Only a read-only file of the user's own may be tested through a read handle below; one of
  // another owner is refused as not accessible.
  bool ownReadOnly = ::stat(Path.c_str(), &st) == 0 && OwnerReadOnly(st) && st.st_uid == ::geteuid();
  // Without O_TRUNC the contents stay as they are. O_NONBLOCK keeps the open from waiting on a
  // pipe with no reader.
  int fd = ::open(Path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0 && errno == EACCES && ownReadOnly) fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  // LOCK_NB answers at once instead of waiting for the holder. flock is advisory, so it shows only
  // programs that take such a lock themselves.
  bool usable = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (fd >= 0) ::close(fd);  // also releases the lock
  if (!usable) {
    ShowErrorBox("File access denied", "This file is currently being used by another application/user",
                 "File: " + Trim(Path));
    return false;
  }

  // A read-only file gets this question in place of the general one below, so the user is asked
  // only once.
  if (::stat(Path.c_str(), &st) == 0 && OwnerReadOnly(st)) {
    if (!AskBeforeActing("", ReadOnlyQuestion(Trim(Path)), "", platform::tdiWarning)) return false;
    // Kept only once it is writable, for the writer to give back.
    if (::chmod(Path.c_str(), st.st_mode | S_IWUSR) != 0) return false;
    KeepFileMode(Path, st.st_mode & 07777);
    return true;
  }

  return AskBeforeActing("Replace existing file?", "You are about to overwrite an existing file. CONTINUE?",
                         ShortenFooter("File: " + Path));
}

bool DeleteToRecycleBin(const std::string& Path) {
  std::string full = ExpandFileName(Path);
  // Nothing there counts as success, which lets callers clear a name without testing for it first.
  if (!PathExists(full)) return true;
  return MoveToTrash(full) == 0;
}

// ---- Copy and move

bool ShellFileCopy(const std::string& Source, const std::string& Dest, const std::string& ProgressTitle,
                   void* Owner, unsigned ExtraFlags) {
  (void)ProgressTitle;  // one file copies at once: no progress window
  (void)Owner;
  if (Source.empty() || Dest.empty() || !FileExists(Source)) return false;
  // Tested here and again on the full target, since a Dest that is a folder shows only then
  // whether it already holds the source itself.
  if (SameFile(Source, Dest)) return true;
  int code = 0;
  try {
    unsigned flags = FOF_SIMPLEPROGRESS | FOF_FILESONLY | ExtraFlags;
    std::string target = DestinationFile(Source, Dest);
    if (SameFile(Source, target)) return true;
    EnsureFolderOf(target);
    if ((flags & FOF_RENAMEONCOLLISION) != 0) {
      // Overwriting is off here, so a taken name answers EEXIST and the next number is tried:
      // "beam.dat", "beam (2).dat", up to "beam (9999).dat". After that EEXIST is reported like
      // any other error.
      code = CopyFileRaw(Source, target, false);
      for (int n = 2; code == EEXIST && n < 10000; ++n)
        code = CopyFileRaw(Source, NumberedName(target, n), false);
    } else {
      if (PathExists(target) && (flags & FOF_NOCONFIRMATION) == 0) {
        if (!AskBeforeActing("Replace existing file?",
                             "The file " + target + " already exists. Do you want to replace it?"))
          return false;  // the user cancelled: nothing to report
      }
      code = CopyFileRaw(Source, target, true);
    }
    if (code != 0) throw EOSError(OsMessage(code));
    return true;
  } catch (const std::exception&) {
    // The code shown is 0 when the exception came from a step before the copy, such as making the
    // folder.
    ShowErrorBox("ShellFileCopy error", "Error copying " + Source + " to " + Dest,
                 "Error " + std::to_string(code));
    return false;
  }
}

bool ShellFileMove(const std::string& Source, const std::string& Dest) {
  if (SameFile(Source, Dest)) return true;
  // Unlike ShellFileCopy this takes folders too and shows no box: the result is all the caller
  // learns.
  if (Source.empty() || Dest.empty() || !PathExists(Source)) return false;
  std::string target = DestinationFile(Source, Dest);
  if (SameFile(Source, target)) return true;
  EnsureFolderOf(target);
  // An existing destination is kept; the moved file takes a free name.
  int code = MoveFileRaw(Source, target, false);
  for (int n = 2; code == EEXIST && n < 10000; ++n)
    code = MoveFileRaw(Source, NumberedName(target, n), false);
  return code == 0;
}

bool CopyFileIfMissing(const std::string& Title, const std::string& Source, const std::string& Dest) {
  // False covers both "nothing to do" and a failed copy; true means that the copy was made or the
  // user was not needed to decide anything.
  if (SameFile(Source, Dest) || !FileExists(Source) || PathExists(Dest)) return false;
  return ShellFileCopy(Source, Dest, "Copying " + Title, nullptr, 0);
}

// ---- File types

bool OpenFileTypeKey(const std::string& Ext) { return ValidExt(Ext) && FileExists(MimePackagePath(Ext)); }

bool RegisterFileType(const std::string& Ext, const std::string& Description) {
  if (!ValidExt(Ext)) return false;
  std::string mimeFile = MimePackagePath(Ext);
  std::string desktopFile = DesktopEntryPath(Ext);
  std::string exe = ExecutablePath();
  if (mimeFile.empty() || exe.empty()) return false;

  // The type is defined before the desktop entry that refers to it; if this write fails, no entry
  // is written.
  bool ok = ForceDirectories(ExtractFilePath(mimeFile)) &&
            WriteFileAtomic(mimeFile, MimePackageXml(Ext, Description)) == 0;
  if (ok) {
    std::string entry = std::string("[Desktop Entry]\n") + "Type=Application\n" + "Name=Lintora\n" +
                        "Exec=" + DesktopExecArg(exe) + " %f\n" + "MimeType=" + MimeType(Ext) + ";\n" +
                        "NoDisplay=true\n";
    ok = ForceDirectories(ExtractFilePath(desktopFile)) && WriteFileAtomic(desktopFile, entry) == 0;
  }
  // Runs even after a failure, because the MIME package may already be in place when the desktop
  // entry could not be written.
  NotifyAssociationsChanged();
  return ok;
}

void UnregisterFileType(const std::string& Ext) {
  // The check also limits what the unlinks below can reach, as the extension becomes part of both
  // paths.
  if (!ValidExt(Ext)) return;
  std::string mimeFile = MimePackagePath(Ext);
  // Both paths hang on the same data folder, so testing one is enough. Files that are already gone
  // are no error.
  if (mimeFile.empty()) return;
  ::unlink(mimeFile.c_str());
  ::unlink(DesktopEntryPath(Ext).c_str());
  NotifyAssociationsChanged();
}

void RegisterFileTypes(const std::string& Exts, const std::string& Description, bool Force) {
  // Both separators are accepted: "abc;def, ghi" is read as three extensions, and empty fields are
  // skipped.
  std::string rest = ReplaceChar(';', ',', Exts);
  while (!rest.empty()) {
    std::string ext = Trim(CutField(rest, ','));
    if (ext.empty()) continue;
    bool registered = OpenFileTypeKey(ext);
    // Without Force an extension already registered keeps its entry and description; with it, the
    // old files are removed first.
    if (Force || !registered) {
      if (registered) UnregisterFileType(ext);
      RegisterFileType(ext, Description);
    }
  }
}

// ---- Dialogs and shortcut

std::string OpenFileDlg(const std::string& Title, const std::string& Folder, const std::string& FileName,
                        const std::string& DefaultExt, const std::string& Filter, bool MustExist,
                        bool MultiSelect) {
  FileDialogRequest r;
  r.Save = false;
  r.Title = Title;
  r.Folder = Folder;
  r.FileName = FileName;
  r.DefaultExt = DefaultExt;
  r.Filter = Filter;
  r.MustExist = MustExist;
  r.MultiSelect = MultiSelect;
  std::vector<std::string> chosen = Interaction().FileDialog(r);
  // An empty text tells the caller that nothing was chosen.
  if (chosen.empty()) return "";
  if (!MultiSelect) return chosen.front();
  // Every name is followed by a comma, the last one too: two files come back as "a,b,", and even a
  // single one as "a,".
  std::string result;
  for (const auto& name : chosen) result += name + ",";
  return result;
}

std::string SaveFileDlg(const std::string& Title, const std::string& Folder, const std::string& FileName,
                        const std::string& DefaultExt, const std::string& Filter) {
  // MustExist and MultiSelect are not set and keep the defaults of the request.
  FileDialogRequest r;
  r.Save = true;
  r.Title = Title;
  r.Folder = Folder;
  r.FileName = FileName;
  r.DefaultExt = DefaultExt;
  r.Filter = Filter;
  std::vector<std::string> chosen = Interaction().FileDialog(r);
  return chosen.empty() ? "" : chosen.front();
}

std::string CreateDesktopShortcut(const std::string& Name, const std::string& Target) {
  std::string desktop = SpecialFolderPath(CSIDL_DESKTOP);
  // The name is used in two forms: cleaned for the file name, and escaped as a desktop string
  // inside the entry.
  std::string fileName = SafeFileName(Name);
  std::string target = ExpandFileName(Target.empty() ? ExecutablePath() : Target);
  if (desktop.empty() || fileName.empty() || target.empty() || !ForceDirectories(desktop)) return "";
  std::string folder = ExtractFilePath(target);
  // Drops the trailing "/" of the folder, but leaves the root as it is: "/opt/x/" becomes
  // "/opt/x", "/" stays.
  if (folder.size() > 1) folder.pop_back();
  std::string entry = std::string("[Desktop Entry]\n") + "Type=Application\n" +
                      "Name=" + DesktopStringValue(Name) + "\n" + "Exec=" + DesktopExecArg(target) + "\n" +
                      "Path=" + DesktopStringValue(folder) + "\n" + "Terminal=false\n";
  std::string path = AddBackslash(desktop) + fileName + ".desktop";
  // Written with the execute bit, which many desktops ask for before they start a shortcut. The
  // result is the path written, or empty on failure.
  return WriteFileAtomic(path, entry, 0755) == 0 ? path : "";
}
