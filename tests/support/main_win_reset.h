#pragma once
// The state a main window keeps across the program, put back between tests.

#include "core/main_win_rules.h"
#include "core/project_actions.h"
#include "core/tiling.h"
#include "platform/message_carrier.h"
#include "support/reset.h"

namespace testenv {

// The stored settings and everything the core's main window leaves behind:
// project actions, tiling, its flags and queued messages.
inline void ResetShellState() {
  ResetStoredSettings();
  ResetProjectActionValues();
  ResetTileState();
  ResetMainWinFlags();
  platform::ClearMessageQueue();
}

}  // namespace testenv
