#include "timberrc/ui/main_win_timberrc.h"

#include "timberrc/ui/rc_main_win.h"

void RegisterTimberRCWithMainWin() { RegisterRCBeamDesignWithMainWin(); }
