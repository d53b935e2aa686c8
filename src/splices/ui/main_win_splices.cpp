#include "splices/ui/main_win_splices.h"

#include "splices/splices_registration.h"

void RegisterSplicesWithMainWin() { RegisterSpliceItems(); }
