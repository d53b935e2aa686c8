#include "columns/ui/main_win_stanchion.h"

#include "columns/stanchion.h"
#include "columns/stanchion_queries.h"
#include "columns/ui/stanchion_editor.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "core/ui/main_win_registry.h"
#include "model/item_list.h"
#include "sections/ui/section_picker.h"

namespace {

// The stanchion the active output window shows.
TJxStanchion* ActiveStanchion(TMainWin& Win) {
  QWidget* c = Win.ActiveChild();
  if (!c || ProjectItemCount() == 0) return nullptr;
  return dynamic_cast<TJxStanchion*>(ItemListInstance().ItemWithWinNo(FormTag(c)));
}

}  // namespace

void RegisterStanchionWithMainWin() {
  TJxStanchion::ShowEditor = [](int ItemId) { ShowStanchionEditor(ItemId); };
  TMainWinPart part;
  part.Name = "Steel stanchion";
  // After the column base's answers, which these hand other items on to.
  part.Connect = [](TMainWin& Win) {
    RegisterStanchionQueries(Win.Target());
    TMainWin* w = &Win;
    Win.OnAction("acItemSteelCheck", [w] {
      TJxStanchion* s = ActiveStanchion(*w);
      if (!s) return;
      // The user picks a section (one member); the column then checks it.
      TStlSection* sec = s->StlSection();
      std::string name = sec ? sec->Name() : "";
      int count = -1;
      if (SelectSteelSection(name, count) != 1) return;
      s->SetVal(1002, name);
      s->SetVal(1001, true);
      s->SetEdited(true);
      // Refreshes the stanchion and the items that take its reactions.
      SendToMainForm(WM_APP_ITEMCHANGED, static_cast<platform::WPARAM>(s->Id()), 0);
    });
  };
  part.Close = [](TMainWin&) {
    if (TJxStanchEditDlg* ed = OpenStanchionEditor()) delete ed;
    TJxStanchion::ShowEditor = nullptr;
  };
  RegisterMainWinPart(std::move(part));
}
