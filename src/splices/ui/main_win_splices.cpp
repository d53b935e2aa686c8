#include "splices/ui/main_win_splices.h"

#include "core/ui/main_win.h"
#include "core/ui/main_win_registry.h"
#include "splices/splices_registration.h"

void RegisterSplicesWithMainWin() {
  RegisterSpliceItems();
  TMainWinPart part;
  part.Name = "Splices";
  part.Connect = [](TMainWin& Win) { RegisterSpliceQueries(Win.Target()); };
  RegisterMainWinPart(std::move(part));
}
