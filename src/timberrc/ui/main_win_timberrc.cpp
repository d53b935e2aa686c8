#include "timberrc/ui/main_win_timberrc.h"

void RegisterTimberRCWithMainWin() {}
