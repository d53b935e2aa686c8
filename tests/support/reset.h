#pragma once
// What tests put back between cases: the stored settings.

#include "core/config.h"
#include "core/files.h"
#include "core/settings.h"

namespace testenv {

// Folders found, the settings table and the configuration values.
inline void ResetStoredSettings() {
  ResetFolderCaches();
  ResetSettings();
  ResetConfigValues();
}

}  // namespace testenv
