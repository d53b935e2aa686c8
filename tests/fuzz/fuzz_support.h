#pragma once
// What every fuzz harness shares: a user who answers nothing and prints
// nothing, a home folder of its own (HOME and every XDG folder in one
// temporary folder, removed at exit), and a scratch file for the parsers that
// read only from a path.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/folders.h"
#include "platform/user_interaction.h"

namespace fuzzsupport {

// Boxes are answered with nothing and corrections are cancelled, so every
// input runs straight through; nothing is written to the terminal.
class QuietUser : public platform::UserInteraction {
public:
  int ShowBox(const platform::BoxRequest&) override { return platform::mrNone; }
  void ShowFlash(const std::string&, const std::string&, int) override {}
  std::vector<std::string> FileDialog(const platform::FileDialogRequest&) override { return {}; }
};

class Scratch {
public:
  Scratch() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "lintora-fuzz-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) root_ = tmpl;
    ::setenv("HOME", (root_ + "/home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root_ + "/home/.config").c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", (root_ + "/etc/xdg").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root_ + "/home/.local/share").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (root_ + "/usr/share").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (root_ + "/home/.cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root_ + "/run").c_str(), 1);
    std::filesystem::create_directories(root_ + "/bin");
    std::filesystem::create_directories(root_ + "/run");
    platform::SetExecutablePath(root_ + "/bin/lintora");
    platform::InstallInteraction(&user_);
  }
  ~Scratch() {
    platform::InstallInteraction(nullptr);
    std::error_code ec;
    if (!root_.empty()) std::filesystem::remove_all(root_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  // Writes the bytes to a file of this name in the scratch folder; answers its path.
  std::string File(const std::string& Name, const uint8_t* Data, std::size_t Size) const {
    const std::string path = root_ + "/" + Name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
    return path;
  }
  const std::string& Root() const { return root_; }

private:
  std::string root_;
  QuietUser user_;
};

// One per process, made on first use and removed at exit.
inline Scratch& Env() {
  static Scratch scratch;
  return scratch;
}

inline std::string Text(const uint8_t* Data, std::size_t Size) {
  return std::string(reinterpret_cast<const char*>(Data), Size);
}

// Stops a harness on a broken promise: the fuzzer records the input.
inline void Require(bool Condition) {
  if (!Condition) std::abort();
}

}  // namespace fuzzsupport
