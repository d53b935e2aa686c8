#pragma once
// A small store of named text values in place of the registry keys
// "Software\<family>" of the current user and of the machine.
//
// Each key is a text file "registry.ini" of "Name=Value" lines:
//   user:    $XDG_CONFIG_HOME/<family>/registry.ini   (default ~/.config)
//   machine: <first of $XDG_CONFIG_DIRS>/<family>/registry.ini   (default /etc/xdg)
// Names match without regard to case; lines that are not values are kept.

#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class StoreScope { Machine, User };

class StoreKey {
public:
  // The key when it exists; nothing when it does not (it is not created).
  static std::optional<StoreKey> Open(StoreScope scope, const std::string& family);
  // The key, created when missing. Throws EOSError when it cannot be created.
  static StoreKey OpenOrCreate(StoreScope scope, const std::string& family);
  static bool Exists(StoreScope scope, const std::string& family);
  // The file that holds the key.
  static std::string KeyFile(StoreScope scope, const std::string& family);

  // "" when the value is absent.
  std::string ReadString(const std::string& name) const;
  bool ValueExists(const std::string& name) const;
  // Writes the key's file at once; throws EOSError when it cannot be written.
  void WriteString(const std::string& name, const std::string& value);

  const std::string& Path() const { return path_; }

private:
  explicit StoreKey(std::string path);
  void Load();
  std::string path_;
  std::vector<std::string> lines_;
};

// Replaces a file's content with WriteFileAtomic (temporary file beside it,
// synced, renamed over the old one), keeping the old file's permissions. A
// symbolic link is followed, so the file it points at is the one replaced, and
// a file the user may not write is refused rather than replaced. Throws
// EFileError with the reason when the file cannot be written.
void ReplaceFileContent(const std::string& path, const std::string& content);

}  // namespace platform
