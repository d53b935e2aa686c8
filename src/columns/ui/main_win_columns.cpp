#include "columns/ui/main_win_columns.h"

#include "columns/columns_registration.h"

void RegisterColumnsWithMainWin() { RegisterColumnItems(); }
