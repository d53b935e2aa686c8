#pragma once
// Test helpers for code that reads the environment and the file system:
// environment variables set for a scope, a temporary folder, and a home whose
// XDG locations all lie inside one.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "platform/folders.h"

namespace testenv {

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Writes the file, creating its folder first.
inline void WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Environment variables changed for a scope and put back afterwards.
class ScopedEnv {
public:
  ScopedEnv() = default;
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() { Restore(); }
  void Restore() {
    for (auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
    saved_.clear();
  }
  void Set(const std::string& name, const std::optional<std::string>& value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      ::setenv(name.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }

private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// A temporary folder removed with everything in it at the end of the scope.
class TempDir {
public:
  explicit TempDir(const std::string& prefix = "lintora-test",
                   const std::string& base = std::filesystem::temp_directory_path().string()) {
    std::string tmpl = base + "/" + prefix + "-XXXXXX";
    if (::mkdtemp(tmpl.data())) path_ = tmpl;
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
  std::string path_;
};

// HOME, every XDG location and the program folder inside one temporary folder.
// Reset runs after the change and again after the restore (for example to
// empty folder caches).
class TempHome {
public:
  explicit TempHome(std::function<void()> reset = {}) : dir_("lintora-home"), reset_(std::move(reset)) {
    root = dir_.path();
    env_.Set("HOME", root + "/home");
    env_.Set("XDG_CONFIG_HOME", root + "/home/.config");
    env_.Set("XDG_CONFIG_DIRS", root + "/etc/xdg");
    env_.Set("XDG_DATA_HOME", root + "/home/.local/share");
    env_.Set("XDG_DATA_DIRS", root + "/usr/share");
    env_.Set("XDG_CACHE_HOME", root + "/home/.cache");
    env_.Set("XDG_STATE_HOME", root + "/home/.local/state");
    std::filesystem::create_directories(root + "/run");
    std::filesystem::permissions(root + "/run", std::filesystem::perms::owner_all);
    env_.Set("XDG_RUNTIME_DIR", root + "/run");
    std::filesystem::create_directories(root + "/bin");
    platform::SetExecutablePath(root + "/bin/lintora");
    if (reset_) reset_();
  }
  ~TempHome() {
    platform::SetExecutablePath("");
    env_.Restore();
    if (reset_) reset_();
  }
  std::string root;

private:
  TempDir dir_;
  ScopedEnv env_;
  std::function<void()> reset_;
};

}  // namespace testenv
