/*
 * Registers both beam designs through one call, timber before reinforced concrete.
 */
#include "timberrc/ui/main_win_timberrc.h"

#include "timberrc/ui/rc_main_win.h"
#include "timberrc/ui/timber_main_win.h"

void RegisterTimberRCWithMainWin() {
  RegisterTimberBeamDesignWithMainWin();
  RegisterRCBeamDesignWithMainWin();
}
