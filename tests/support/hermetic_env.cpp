// Built into every test program: before any test runs, HOME and every XDG
// folder point into one temporary folder, removed when the program ends. A
// test that forgets its own temporary home then still writes nothing into
// the user's or the machine's folders.

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/hermetic_env.h"

namespace {

struct HermeticEnv {
  std::string root;

  HermeticEnv() {
    std::string tmpl = std::filesystem::temp_directory_path().string() + "/lintora-tests-XXXXXX";
    if (!::mkdtemp(tmpl.data())) return;
    root = tmpl;
    for (const auto& [name, sub] : testenv::HermeticFolders()) {
      const std::string path = root + "/" + sub;
      std::filesystem::create_directories(path);
      ::setenv(name, path.c_str(), 1);
    }
    ::chmod((root + "/run").c_str(), 0700);  // a runtime folder is the user's alone
  }
  ~HermeticEnv() {
    std::error_code ec;
    if (!root.empty()) std::filesystem::remove_all(root, ec);
  }
};

const HermeticEnv hermetic;

}  // namespace

const std::string& testenv::HermeticRoot() { return hermetic.root; }
