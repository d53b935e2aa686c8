#pragma once
// Every test program runs in a temporary home (support/hermetic_env.cpp).

#include <string>
#include <utility>
#include <vector>

namespace testenv {

// The variables set, each with its folder under the temporary root.
inline std::vector<std::pair<const char*, const char*>> HermeticFolders() {
  return {{"HOME", "home"},
          {"XDG_CONFIG_HOME", "home/.config"},
          {"XDG_DATA_HOME", "home/.local/share"},
          {"XDG_CACHE_HOME", "home/.cache"},
          {"XDG_STATE_HOME", "home/.local/state"},
          {"XDG_RUNTIME_DIR", "run"},
          {"XDG_CONFIG_DIRS", "etc/xdg"},
          {"XDG_DATA_DIRS", "usr/share"}};
}

// The temporary root of this test program.
const std::string& HermeticRoot();

}  // namespace testenv
