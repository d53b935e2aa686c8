#include "timberrc/ui/timber_main_win.h"

#include "beam/beam.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_registry.h"
#include "timberrc/timber_beam_part.h"
#include "timberrc/ui/timber_page.h"

void RegisterTimberBeamDesignWithMainWin() {
  RegisterTimberBeamDesign();
  RegisterTimberBeamPage();
  TMainWinPart part;
  part.Name = "Timber beam";
  part.Connect = [](TMainWin& Win) { RegisterTimberBeamQueries(Win.Target()); };
  RegisterMainWinPart(std::move(part));
}
