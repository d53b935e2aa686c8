#include "splices/ui/main_win_splices.h"

#include "beam/beam.h"
#include "beam/ui/main_win_beam.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_registry.h"
#include "splices/splice_part.h"
#include "splices/splices_registration.h"

void RegisterSplicesWithMainWin() {
  RegisterSpliceItems();
  TMainWinPart part;
  part.Name = "Splices";
  part.Connect = [](TMainWin& Win) {
    RegisterSpliceQueries(Win.Target());
    TMainWin* w = &Win;
    // A steel beam's splice shows in its own output window.
    Win.OnAction("acItemSplice", [w] {
      auto* b = dynamic_cast<TBeam*>(ActiveBeam(*w));
      TSplicePart* p = b && b->HasSteelKind() ? SplicePartOf(b) : nullptr;
      if (p && p->Splice()) p->Splice()->Disp(true);
    });
  };
  RegisterMainWinPart(std::move(part));
}
