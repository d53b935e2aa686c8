/*
 * Keeps named text values in one ini file per family, read whole into memory when a key object is
 * built and written back whole on each change. Open and OpenOrCreate turn scope and family into a
 * path and build the object. Lookups then work on the lines held in memory, so a later change to
 * the file by another process is not seen by an existing object. WriteString edits a copy of those
 * lines, passes the joined text to ReplaceFileContent and adopts the copy only when that returns
 * without throwing.
 */
#include "platform/user_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/plain_file.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string ConfigRoot(StoreScope scope) {
  if (scope == StoreScope::User) return XdgConfigHome();
  // Only the first entry counts, and only when it is absolute: "/a:/b" gives "/a", while an unset
  // variable or a relative first entry gives /etc/xdg.
  std::string dirs = Env("XDG_CONFIG_DIRS");
  std::string first = dirs.substr(0, dirs.find(':'));
  if (!first.empty() && first.front() == '/') return first;
  return "/etc/xdg";
}

std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string TrimBlanks(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

// The index of the line that holds the value, or -1.
int FindValue(const std::vector<std::string>& lines, const std::string& name) {
  const std::string want = LowerAscii(TrimBlanks(name));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::size_t eq = lines[i].find('=');
    if (eq == std::string::npos) continue;
    // The first match wins, so of two lines with the same name the later one is neither read nor
    // replaced. "Size = 4" is found by "size".
    if (LowerAscii(TrimBlanks(lines[i].substr(0, eq))) == want) return static_cast<int>(i);
  }
  return -1;
}

std::string ErrnoText(int err) { return std::generic_category().message(err); }

}  // namespace

std::string StoreKey::KeyFile(StoreScope scope, const std::string& family) {
  std::string root = ConfigRoot(scope);
  // An empty root travels on as an empty path, which Exists reports as missing and OpenOrCreate
  // turns into an error.
  if (root.empty()) return std::string();
  return root + "/" + family + "/registry.ini";
}

bool StoreKey::Exists(StoreScope scope, const std::string& family) {
  std::string f = KeyFile(scope, family);
  // With an error code passed in, a failed lookup counts as "not there" instead of throwing.
  std::error_code ec;
  return !f.empty() && fs::is_regular_file(f, ec);
}

StoreKey::StoreKey(std::string path) : path_(std::move(path)) { Load(); }

void StoreKey::Load() {
  lines_.clear();
  // Under the settings folder, yet a pipe or a device there is not read.
  std::string text;
  ReadPlainFile(path_, text);
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // getline removes only the line feed, so a file with CRLF endings would otherwise keep a
    // carriage return in each line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(line);
  }
}

std::optional<StoreKey> StoreKey::Open(StoreScope scope, const std::string& family) {
  if (!Exists(scope, family)) return std::nullopt;
  return StoreKey(KeyFile(scope, family));
}

StoreKey StoreKey::OpenOrCreate(StoreScope scope, const std::string& family) {
  std::string f = KeyFile(scope, family);
  if (f.empty()) throw EOSError("No configuration folder for " + family);
  if (!Exists(scope, family)) {
    std::string folder = fs::path(f).parent_path().string();
    if (!ForceDirectories(folder)) throw EOSError("Could not create " + folder);
    ReplaceFileContent(f, "");
  }
  return StoreKey(f);
}

std::string StoreKey::ReadString(const std::string& name) const {
  int i = FindValue(lines_, name);
  if (i < 0) return std::string();
  const std::string& l = lines_[static_cast<std::size_t>(i)];
  // The split is at the first '=', so a value may hold more of them: "a=b=c" reads as "b=c".
  // Blanks around the value are dropped.
  return TrimBlanks(l.substr(l.find('=') + 1));
}

bool StoreKey::ValueExists(const std::string& name) const { return FindValue(lines_, name) >= 0; }

void StoreKey::WriteString(const std::string& name, const std::string& value) {
  // A line break would split the value in two when the file is next loaded.
  if (value.find('\n') != std::string::npos || value.find('\r') != std::string::npos)
    throw EOSError("A stored value cannot hold a line break");
  // Work on a copy, so that a failed write leaves the object matching the file as it was.
  std::vector<std::string> lines = lines_;
  int i = FindValue(lines, name);
  std::string line = TrimBlanks(name) + "=" + value;
  if (i >= 0)
    lines[static_cast<std::size_t>(i)] = line;
  else
    lines.push_back(line);
  std::string content;
  for (const auto& l : lines) content += l + "\n";
  try {
    ReplaceFileContent(path_, content);
  } catch (const Exception& e) {
    throw EOSError(e.what());
  }
  lines_ = std::move(lines);
}

void ReplaceFileContent(const std::string& path, const std::string& content) {
  if (path.empty()) throw EFileError("Cannot create file \"\": no file name");
  std::error_code ec;
  fs::path target(path);
  if (fs::is_symlink(target, ec)) {
    // Without this the rename would put a plain file in place of the link. If the link cannot be
    // resolved, the path is used as given.
    fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) target = resolved;
  }
  struct stat old {};
  bool existed = ::stat(target.c_str(), &old) == 0;
  // The folder would let us rename a new file over a read-only one; the
  // read-only file is meant to stay as it is.
  if (existed && ::access(target.c_str(), W_OK) != 0)
    throw EFileError("Cannot create file \"" + path + "\". " + ErrnoText(errno));
  unsigned mode;
  if (existed) {
    mode = old.st_mode & 07777;
  } else {
    // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives a
    // new file 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  int err = WriteFileAtomic(target.string(), content, mode);
  if (err != 0) throw EFileError("Cannot create file \"" + path + "\". " + ErrnoText(err));
  // An administrator writing someone else's file leaves it theirs; should that
  // fail, the file is still better saved than not.
  if (existed && ::geteuid() == 0 && ::chown(target.c_str(), old.st_uid, old.st_gid) != 0) {
  }
  // The rename reaches the disk with the folder's entry.
  fs::path folder = target.parent_path();
  // A bare file name has no parent path, which means the current folder.
  int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

}  // namespace platform
