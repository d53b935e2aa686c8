/*
 * Registers the timber beam design, its editor page and a main window part. The connected part
 * adds the beam's queries and answers two messages by showing the active beam's details or
 * summary.
 */
#include "timberrc/ui/timber_main_win.h"

#include <optional>

#include "beam/beam.h"
#include "beam/ui/main_win_beam.h"
#include "core/messages.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "core/ui/main_win_registry.h"
#include "model/item_list.h"
#include "timberrc/timber_beam_part.h"
#include "timberrc/ui/timber_page.h"

void RegisterTimberBeamDesignWithMainWin() {
  RegisterTimberBeamDesign();
  RegisterTimberBeamPage();
  TMainWinPart part;
  part.Name = "Timber beam";
  part.Connect = [](TMainWin& Win) {
    RegisterTimberBeamQueries(Win.Target());
    TMainWin* w = &Win;
    for (auto [msg, op] :
         {std::pair{WM_APP_SHOWTIMDETAILS, doDetails}, std::pair{WM_APP_SHOWTIMSUMMARY, doSummary}})
      Win.Target().On(msg, [w, op](platform::WPARAM, platform::LPARAM) -> std::optional<platform::LRESULT> {
        // When the active item is no TBeam or has no timber, nothing is shown, yet the message
        // still gets its answer of 0.
        if (TBeam* b = dynamic_cast<TBeam*>(ActiveBeam(*w)); b && b->HasTimberKind()) b->TimDisp(op);
        return 0;
      });
  };
  RegisterMainWinPart(std::move(part));
}
