/*
 * Finds the user's and the program's folders, runs helper programs, copies, moves, trashes and
 * rewrites files, and tells whether a path lies on a removable device. The file operations return
 * 0 or an errno number. Copying and rewriting build the content in a temporary file beside its
 * destination, which a rename then puts in place. Trashing takes its location from the folder
 * lookups and does the move with the same rename and copy helpers. The executable path override
 * and the program runner are kept in function-local statics and apply to later calls once set.
 */
#include "platform/folders.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "platform/clock.h"
#include "platform/plain_file.h"

extern char** environ;

namespace platform {
namespace {

// An unset variable and an empty one both give an empty string, so callers test for one case;
// building a std::string from getenv's null would be undefined.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string StripTrailingSlashes(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// The folder must not be empty: "" and "bin" would give "/bin", so callers deal with an empty
// folder first. The root has its own branch to avoid a doubled slash.
std::string Join(const std::string& folder, const std::string& name) {
  std::string f = StripTrailingSlashes(folder);
  if (f == "/") return "/" + name;
  return f + "/" + name;
}

// write may take part of the data or be interrupted by a signal, so the loop moves past what was
// taken and goes on. Any other error ends it and is returned.
int WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

// A fresh temporary file beside `dest`; fd < 0 on failure.
int MakeTempBeside(const std::string& dest, std::string& tmpPath) {
  std::string folder = ExtractFilePath(dest);
  // The file has to lie in the destination's own folder, as rename cannot cross file systems. For
  // "/a/b.txt" the template is "/a/.b.txt.XXXXXX"; a bare name has an empty folder part and so
  // uses the current folder.
  tmpPath = folder + "." + ExtractFileName(dest) + ".XXXXXX";
  std::vector<char> buf(tmpPath.begin(), tmpPath.end());
  buf.push_back('\0');
  int fd = ::mkostemp(buf.data(), O_CLOEXEC);
  if (fd >= 0) tmpPath.assign(buf.data());
  return fd;
}

// Renames without replacing an existing destination.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  int err = errno;
  // These three can mean that the flag or the call is not supported. Another error, such as EEXIST
  // or EXDEV, is a real answer and goes back to the caller.
  if (err != EINVAL && err != ENOSYS && err != ENOTSUP) return err;
  // File systems without the flag: a hard link fails on an existing name.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  err = errno;
  if (err == EEXIST) return EEXIST;
  // link also fails for folders and where hard links are not supported. The name is looked up
  // first because a plain rename could replace what is there.
  if (PathExists(to)) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int RenameInto(const std::string& from, const std::string& to, bool overwrite) {
  if (!overwrite) return RenameNoReplace(from, to);
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// A folder that is already there counts as success, so MoveToTrash can call this every time. The
// folder check is needed because a plain file of that name gives EEXIST too.
int MakeDir(const std::string& path, mode_t mode) {
  if (::mkdir(path.c_str(), mode) == 0 || (errno == EEXIST && DirectoryExists(path))) return 0;
  return errno ? errno : ENOTDIR;
}

std::string& ExecutableOverride() {
  static std::string path;
  return path;
}

ProgramRunner& InstalledRunner() {
  static ProgramRunner runner;
  return runner;
}

std::string FindOnPath(const std::string& program) {
  auto usable = [](const std::string& p) {
    struct stat st {};
    // Folders can carry the execute bit as well, so access alone would not do.
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
  };
  if (program.empty()) return "";
  if (program.find('/') != std::string::npos) return usable(program) ? program : "";
  std::string path = Env("PATH");
  if (path.empty()) path = "/usr/local/bin:/usr/bin:/bin";
  std::stringstream ss(path);
  std::string dir;
  while (std::getline(ss, dir, ':')) {
    if (dir.empty() || dir[0] != '/') continue;  // relative entries would depend on the current folder
    std::string candidate = Join(dir, program);
    if (usable(candidate)) return candidate;
  }
  return "";
}

// Blocks until the child ends and gives its exit code, or -1 when the program is not found, cannot
// be started or is ended by a signal.
int SpawnAndWait(const std::string& program, const std::vector<std::string>& args) {
  std::string full = FindOnPath(program);
  if (full.empty()) return -1;
  std::vector<std::string> store;
  store.push_back(program);
  store.insert(store.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of store, so store must not change from here until the spawn. The
  // first argument is the name as given, not the full path that was found.
  for (auto& s : store) argv.push_back(s.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child gets empty input and its output is dropped, so it neither waits for the terminal nor
  // writes among the program's own messages.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, full.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  // Collects the child, which would otherwise stay behind as a zombie. A signal caught by this
  // process merely interrupts the wait, so it is resumed.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Nothing when it is not a plain file that reads: the settings folder's
// files may be anything.
std::string ReadSmallFile(const std::string& path) {
  std::string text;
  ReadPlainFile(path, text);
  return text;
}

// Mount points in /proc/self/mountinfo escape blanks and a few others as \ooo.
std::string UnescapeMountField(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7' && s[i + 2] >= '0' &&
        s[i + 2] <= '7' && s[i + 3] >= '0' && s[i + 3] <= '7') {
      // Three octal digits make one byte: "\040" is 0 * 64 + 4 * 8 + 0 = 32, a blank.
      out += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
      i += 3;
    } else {
      out += s[i];
    }
  }
  return out;
}

bool IsUnder(const std::string& path, const std::string& mountPoint) {
  if (mountPoint == "/") return true;
  if (path.compare(0, mountPoint.size(), mountPoint) != 0) return false;
  // The match must end at a path boundary: "/media/usb" holds "/media/usb/a" but not
  // "/media/usb2".
  return path.size() == mountPoint.size() || path[mountPoint.size()] == '/';
}

// The absolute path with symbolic links of its existing part resolved.
std::string ResolveExisting(const std::string& path) {
  std::string head = ExpandFileName(path);
  std::string tail;
  // Moves the last name from head to the front of tail until realpath succeeds. If "/a" is a link
  // to "/x" and holds no "b", "/a/b/c" ends with head "/a" and tail "b/c", which gives "/x/b/c".
  while (!head.empty()) {
    char buf[PATH_MAX];
    if (::realpath(head.c_str(), buf)) {
      std::string r = buf;
      if (!tail.empty()) r = Join(r, tail);
      return r;
    }
    if (head == "/") break;
    std::string stripped = StripTrailingSlashes(head);
    size_t slash = stripped.rfind('/');
    std::string name = stripped.substr(slash + 1);
    tail = tail.empty() ? name : name + "/" + tail;
    head = slash == 0 ? "/" : stripped.substr(0, slash);
  }
  return ExpandFileName(path);
}

bool ReadsOne(const std::string& file) {
  std::string s = ReadSmallFile(file);
  return !s.empty() && s[0] == '1';
}

// A block device folder under /sys: removable itself, its whole disk when it is
// a partition, or any device it is built on (device-mapper and md slaves).
bool SysBlockRemovable(const std::filesystem::path& dev, int depth) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Depths 0 to 4 are looked at, which bounds the walk through stacked devices.
  if (depth > 4) return false;
  if (fs::exists(dev / "removable", ec)) {
    // A device that does not report 1 is not settled yet: a disk it is built on may be removable,
    // so its slaves are looked at below.
    if (ReadsOne((dev / "removable").string())) return true;
  } else if (fs::exists(dev / "partition", ec) && ReadsOne((dev.parent_path() / "removable").string())) {
    return true;
  }
  fs::path slaves = dev / "slaves";
  if (fs::is_directory(slaves, ec)) {
    for (const auto& e : fs::directory_iterator(slaves, ec)) {
      fs::path target = fs::canonical(e.path(), ec);
      if (!ec && SysBlockRemovable(target, depth + 1)) return true;
    }
  }
  return false;
}

}  // namespace

// ---- Simple queries

bool FileExists(const std::string& path) {
  // stat follows symbolic links, so a dangling link does not exist here. Devices and pipes do
  // count, as anything but a folder passes.
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// lstat looks at the name itself, so a dangling link counts as present. RenameNoReplace and
// MoveToTrash need that to tell whether a name is taken.
bool PathExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

// Judged by looking for the folder afterwards and not by the error code, so a folder that was
// there before is a success.
bool ForceDirectories(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return DirectoryExists(path);
}

std::string ExpandFileName(const std::string& path) {
  if (path.empty()) return "";
  std::string abs = path;
  if (abs[0] != '/') {
    std::error_code ec;
    std::string cwd = std::filesystem::current_path(ec).string();
    abs = Join(cwd.empty() ? "/" : cwd, abs);
  }
  // This works on the text alone: "/a/../b" becomes "/b" even where "/a" is a link to somewhere
  // else.
  std::string normal = std::filesystem::path(abs).lexically_normal().string();
  return normal.empty() ? "/" : normal;
}

std::string ExtractFilePath(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string ExtractFileName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ---- Locations

std::string HomeFolder() { return Env("HOME"); }

std::string XdgDataHome() {
  std::string v = Env("XDG_DATA_HOME");
  // A relative value is ignored, as the XDG base directory rules ask, and the default under the
  // home folder is used.
  if (!v.empty() && v[0] == '/') return StripTrailingSlashes(v);
  std::string home = HomeFolder();
  return home.empty() ? "" : Join(home, ".local/share");
}

std::string XdgConfigHome() {
  std::string v = Env("XDG_CONFIG_HOME");
  if (!v.empty() && v[0] == '/') return StripTrailingSlashes(v);
  std::string home = HomeFolder();
  return home.empty() ? "" : Join(home, ".config");
}

std::string XdgDataDirsFirst() {
  std::stringstream ss(Env("XDG_DATA_DIRS"));
  std::string entry;
  while (std::getline(ss, entry, ':'))
    if (!entry.empty() && entry[0] == '/') return StripTrailingSlashes(entry);
  return "/usr/local/share";
}

// Looks the key up in user-dirs.dirs in the config folder. With home "/home/u", the line
// XDG_MUSIC_DIR="$HOME/Music" gives "/home/u/Music". Without a valid line, or without the file,
// the result is fallbackName in the home folder; without a home it is empty.
std::string XdgUserDir(const std::string& key, const std::string& fallbackName) {
  std::string home = HomeFolder();
  if (home.empty()) return "";
  std::string result;
  std::string config = XdgConfigHome();
  std::istringstream in(config.empty() ? "" : ReadSmallFile(Join(config, "user-dirs.dirs")));
  std::string line;
  while (std::getline(in, line)) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line.compare(i, key.size(), key) != 0) continue;
    i = line.find_first_not_of(" \t", i + key.size());
    // The compare above also accepts a longer name that begins with key; requiring "=" next rules
    // it out.
    if (i == std::string::npos || line[i] != '=') continue;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line[i] != '"') continue;
    ++i;
    std::string value;
    bool relative = false;
    if (line.compare(i, 5, "$HOME") == 0 && (line[i + 5] == '/' || line[i + 5] == '"')) {
      relative = true;
      i += 5;
    } else if (line[i] != '/') {
      continue;  // neither $HOME-relative nor absolute: not a valid entry
    }
    for (; i < line.size() && line[i] != '"'; ++i) {
      // The backslash is dropped and the next character taken as it is, so an escaped quote does
      // not end the value.
      if (line[i] == '\\' && i + 1 < line.size()) ++i;
      value += line[i];
    }
    std::string path = relative ? StripTrailingSlashes(home) + value : value;
    result = path.empty() ? "/" : StripTrailingSlashes(path);  // the last valid line wins
  }
  return result.empty() ? Join(home, fallbackName) : result;
}

std::string ExecutablePath() {
  if (!ExecutableOverride().empty()) return ExecutableOverride();
  char buf[PATH_MAX];
  // readlink adds no terminating null, so the string is built from the length it returns.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  return std::string(buf, static_cast<size_t>(n));
}

std::string ExecutableFolder() {
  std::string exe = ExecutablePath();
  size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "" : exe.substr(0, slash);
}

void SetExecutablePath(const std::string& path) { ExecutableOverride() = path; }

// ---- Raw file operations

int CopyFileRaw(const std::string& source, const std::string& dest, bool overwrite) {
  int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    int err = S_ISDIR(st.st_mode) ? EISDIR : (errno ? errno : EINVAL);
    ::close(in);
    return err;
  }
  struct stat dst {};
  if (::stat(dest.c_str(), &dst) == 0) {
    if (dst.st_dev == st.st_dev && dst.st_ino == st.st_ino) {  // the same file under another name
      ::close(in);
      return overwrite ? 0 : EEXIST;
    }
    if (!overwrite) {
      ::close(in);
      return EEXIST;
    }
  }

  // From here the copy grows under a temporary name, so a failure part-way leaves whatever is at
  // dest as it was.
  std::string tmp;
  int out = MakeTempBeside(dest, tmp);
  if (out < 0) {
    int err = errno;
    ::close(in);
    return err;
  }
  int err = 0;
  std::vector<char> buf(1 << 16);
  for (;;) {
    ssize_t n = ::read(in, buf.data(), buf.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    if (n == 0) break;
    if ((err = WriteAll(out, buf.data(), static_cast<size_t>(n))) != 0) break;
  }
  ::close(in);
  // mkostemp creates the file with mode 0600, so the source's permissions are put on it here. The
  // mask leaves out the set-user-ID, set-group-ID and sticky bits.
  if (!err && ::fchmod(out, st.st_mode & 0777) != 0) err = errno;
  if (!err) {
    // Set after the last write, since writing changes the modification time.
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::futimens(out, times) != 0) err = errno;
  }
  if (!err && ::fsync(out) != 0) err = errno;
  if (::close(out) != 0 && !err) err = errno;
  // Without overwrite this checks the name once more: a file that appeared at dest during the copy
  // gives EEXIST.
  if (!err) err = RenameInto(tmp, dest, overwrite);
  if (err) ::unlink(tmp.c_str());
  return err;
}

// A rename is tried first, and copying follows only when it reports another file system. That path
// is for regular files: a folder, or a symbolic link, which lstat does not follow, gets EXDEV
// back.
int MoveFileRaw(const std::string& source, const std::string& dest, bool overwrite) {
  struct stat st {};
  if (::lstat(source.c_str(), &st) != 0) return errno;
  int err = RenameInto(source, dest, overwrite);
  if (err != EXDEV) return err;
  if (!S_ISREG(st.st_mode)) return EXDEV;
  if ((err = CopyFileRaw(source, dest, overwrite)) != 0) return err;
  // Both copies stay when the source cannot be removed: nothing is lost.
  return ::unlink(source.c_str()) == 0 ? 0 : errno;
}

std::string PercentEncodePath(const std::string& path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    // Slashes stay, so the path keeps its structure. Other bytes outside this set become two hex
    // digits, a blank (0x20) turning into "%20".
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~' || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Moves an item into the XDG trash folder under the user's data folder: the item goes into
// "files", and a record of its old path and the date into "info", both under one name. lstat makes
// a symbolic link itself the item, not its target. When the move fails, the record is removed and
// the name is free again.
int MoveToTrash(const std::string& path) {
  std::string full = StripTrailingSlashes(ExpandFileName(path));
  struct stat st {};
  if (full.empty() || ::lstat(full.c_str(), &st) != 0) return full.empty() ? ENOENT : errno;
  std::string base = ExtractFileName(full);
  if (base.empty()) return EINVAL;  // the root folder

  std::string dataHome = XdgDataHome();
  if (dataHome.empty() || !ForceDirectories(dataHome)) return ENOENT;
  std::string trash = Join(dataHome, "Trash");
  std::string files = Join(trash, "files");
  std::string info = Join(trash, "info");
  int err = MakeDir(trash, 0700);
  if (!err) err = MakeDir(files, 0700);
  if (!err) err = MakeDir(info, 0700);
  if (err) return err;

  // "name.ext", then "name.2.ext", "name.3.ext", ...
  size_t dot = base.rfind('.');
  // The number goes before the last extension, and a leading dot starts no extension: "a.tar.gz"
  // becomes "a.tar.2.gz" and ".profile" becomes ".profile.2".
  std::string stem = dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
  std::string ext = dot == std::string::npos || dot == 0 ? "" : base.substr(dot);

  LocalTime t = NowLocal();
  char date[32];
  std::snprintf(date, sizeof date, "%04d-%02d-%02dT%02d:%02d:%02d", t.Year, t.Month, t.Day, t.Hour, t.Minute,
                t.Second);
  std::string record = "[Trash Info]\nPath=" + PercentEncodePath(full) + "\nDeletionDate=" + date + "\n";

  for (int n = 1; n < 100000; ++n) {
    std::string name = n == 1 ? base : stem + "." + std::to_string(n) + ext;
    std::string infoPath = Join(info, name + ".trashinfo");
    std::string target = Join(files, name);
    // The info file is created exclusively first: it claims the name.
    int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    if (PathExists(target)) {  // an orphan without its info file
      ::close(fd);
      ::unlink(infoPath.c_str());
      continue;
    }
    err = WriteAll(fd, record.data(), record.size());
    if (::close(fd) != 0 && !err) err = errno;
    if (!err) err = RenameNoReplace(full, target);
    // The trash is on another file system, so a regular file is copied and then removed. Folders
    // and links keep the EXDEV error.
    if (err == EXDEV && S_ISREG(st.st_mode)) {
      err = CopyFileRaw(full, target, false);
      if (!err && ::unlink(full.c_str()) != 0) {
        err = errno;
        ::unlink(target.c_str());  // the file stays where it was
      }
    }
    if (err) ::unlink(infoPath.c_str());
    return err;
  }
  return EEXIST;
}

// Readers of path find either the old content or the complete new one, because rename swaps the
// name in one step. The mode is set by fchmod, which the umask does not reduce, and a symbolic
// link at path is itself replaced.
int WriteFileAtomic(const std::string& path, const std::string& content, unsigned mode) {
  std::string tmp;
  int fd = MakeTempBeside(path, tmp);
  if (fd < 0) return errno;
  int err = WriteAll(fd, content.data(), content.size());
  if (!err && ::fchmod(fd, static_cast<mode_t>(mode)) != 0) err = errno;
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
  if (err) ::unlink(tmp.c_str());
  return err;
}

// ---- Desktop entries

std::string DesktopStringValue(const std::string& value) {
  std::string out;
  for (char c : value) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string DesktopExecArg(const std::string& arg) {
  // Inside double quotes only " ` $ \ need a backslash; "%" starts a field code.
  // The string-value escaping of the file is applied on top.
  std::string quoted = "\"";
  for (char c : arg) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  // This second layer doubles the backslashes just added: a$b is "a\$b" after quoting and "a\\$b"
  // in the file.
  return DesktopStringValue(quoted);
}

int RunProgram(const std::string& program, const std::vector<std::string>& args) {
  // An installed runner takes the call in place of a real process; setting an empty one brings
  // SpawnAndWait back.
  if (InstalledRunner()) return InstalledRunner()(program, args);
  return SpawnAndWait(program, args);
}

void SetProgramRunner(ProgramRunner runner) { InstalledRunner() = std::move(runner); }

// ---- Mounts

bool IsOnRemovableDevice(const std::string& path, const std::string* mountInfo, const std::string& sysRoot) {
  if (path.empty()) return false;
  // Mount points are real paths, so links in the given path have to be resolved before the two are
  // compared.
  std::string target = ResolveExisting(path);
  std::string text = mountInfo ? *mountInfo : ReadSmallFile("/proc/self/mountinfo");

  std::string bestMount, bestDevice, bestSource;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // id parent major:minor root mount-point options [optional...] - type source super-options
    std::istringstream fields(line);
    std::string id, parent, device, root, mountPoint;
    if (!(fields >> id >> parent >> device >> root >> mountPoint)) continue;
    mountPoint = UnescapeMountField(mountPoint);
    std::string f, source;
    while (fields >> f && f != "-") {
    }
    std::string type;
    fields >> type >> source;
    // Later lines are mounted on top of earlier ones at the same point.
    if (IsUnder(target, mountPoint) && mountPoint.size() >= bestMount.size()) {
      // The longest mount point above the path is the one that holds it: for "/media/usb/a",
      // "/media/usb" wins over "/".
      bestMount = mountPoint;
      bestDevice = device;
      bestSource = UnescapeMountField(source);
    }
  }
  if (bestDevice.empty()) return false;

  namespace fs = std::filesystem;
  std::error_code ec;
  // sysfs names a block device by its major:minor numbers here, such as "8:1". canonical follows
  // the link to the device's own folder, where SysBlockRemovable can reach the whole disk of a
  // partition through the parent folder.
  fs::path dev = fs::canonical(fs::path(sysRoot) / "dev/block" / bestDevice, ec);
  if (ec && bestSource.rfind("/dev/", 0) == 0) {
    // File systems with anonymous device numbers (btrfs): go by the source device.
    char buf[PATH_MAX];
    std::string real = ::realpath(bestSource.c_str(), buf) ? std::string(buf) : bestSource;
    ec.clear();
    dev = fs::canonical(fs::path(sysRoot) / "class/block" / ExtractFileName(real), ec);
  }
  // A device that is not found under sysRoot counts as not removable.
  return !ec && SysBlockRemovable(dev, 0);
}

}  // namespace platform
