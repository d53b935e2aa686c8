/*
 * Calls each subsystem's registration function once, in a fixed order: items, sections and loads
 * go ahead of the beam, and the beam ahead of the steel, timber and RC designs, columns,
 * connections, splices and pages.
 */
#include "app/subsystems.h"

#include "beam/ui/main_win_beam.h"
#include "columns/ui/main_win_columns.h"
#include "connections/ui/main_win_connections.h"
#include "loads/ui/main_win_loads.h"
#include "model/ui/main_win_items.h"
#include "pages/ui/main_win_pages.h"
#include "sections/ui/main_win_sections.h"
#include "splices/ui/main_win_splices.h"
#include "steelbeam/ui/main_win_steelbeam.h"
#include "timberrc/ui/main_win_timberrc.h"

void RegisterSubsystems() {
  RegisterItemsWithMainWin();
  RegisterSectionsWithMainWin();
  RegisterLoadsWithMainWin();
  RegisterBeamWithMainWin();
  RegisterSteelBeamWithMainWin();
  RegisterTimberRCWithMainWin();
  RegisterColumnsWithMainWin();
  RegisterConnectionsWithMainWin();
  RegisterSplicesWithMainWin();
  RegisterPagesWithMainWin();
}
