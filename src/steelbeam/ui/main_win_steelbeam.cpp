#include "steelbeam/ui/main_win_steelbeam.h"

#include "beam/beam.h"
#include "beam/ui/main_win_beam.h"
#include "core/config.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "core/ui/main_win_registry.h"
#include "model/item_list.h"
#include "sections/ui/section_picker.h"
#include "steelbeam/steel_beam_data.h"
#include "steelbeam/steel_beam_part.h"
#include "steelbeam/steel_beam_queries.h"
#include "steelbeam/ui/steel_page.h"
#include "steelbeam/ui/web_opening_window.h"

void RegisterSteelBeamWithMainWin() {
  RegisterSteelBeamDesign();
  RegisterSteelPage();
  AddDefaultGradeListener([] { ResetDefaultBeamSteelData(); });
  TMainWinPart part;
  part.Name = "Steel beam";
  // A new or closed project starts new steel beams from the defaults again.
  part.Create = [](TMainWin& Win) { Win.DefaultDesignResets.push_back([] { ResetDefaultBeamSteelData(); }); };
  part.Connect = [](TMainWin& Win) {
    RegisterSteelBeamQueries(Win.Target());
    TMainWin* w = &Win;
    Win.OnAction("acItemSteelCheck", [w] {
      TBeam* b = dynamic_cast<TBeam*>(ActiveBeam(*w));
      if (!b || !b->HasSteelKind()) return;
      TStlBeam* d = SteelDesignOf(b->StlBeam());
      if (!d) return;
      // The user picks the section and the members side by side; the design
      // then checks that choice.
      TStlSection* s = d->ThisStl();
      std::string name = s ? s->Name() : "";
      int count = d->NoOfSecs();
      if (SelectSteelSection(name, count) != 1 || !d->SetStlSecName(name)) return;
      d->SetNoOfSecs(count);
      // The members picked are the user's: a count the file gave that could
      // not be taken is no longer kept.
      d->Data.Unread.Forget("Sections");
      d->Data.SSort = soCheck;
      b->SetEdited(true);
      // The items that take this beam's section or results follow it.
      SendToMainForm(WM_APP_ITEMCHANGED, static_cast<platform::WPARAM>(b->Id()), 0);
      b->StlDisp(doDefault);
    });
  };
  RegisterMainWinPart(std::move(part));
  RegisterWebOpeningsWithMainWin();
}
