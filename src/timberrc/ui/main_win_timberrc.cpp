#include "timberrc/ui/main_win_timberrc.h"

#include "timberrc/ui/timber_main_win.h"

void RegisterTimberRCWithMainWin() { RegisterTimberBeamDesignWithMainWin(); }
