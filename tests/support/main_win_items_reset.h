#pragma once
// What a main window with the project model leaves behind: the shell's state
// and the item list.

#include "model/item_list.h"
#include "support/main_win_reset.h"

namespace testenv {

inline void ResetMainWindowState() {
  ResetShellState();
  ResetItemListState();
}

}  // namespace testenv
