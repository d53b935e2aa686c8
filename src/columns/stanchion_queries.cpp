#include "columns/stanchion_queries.h"

#include <optional>
#include <utility>

#include "columns/stanchion.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "model/item_list.h"

using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

namespace {

TJxStanchion* StanchionOf(WPARAM Id) {
  if (ProjectItemCount() == 0) return nullptr;
  return dynamic_cast<TJxStanchion*>(ItemId(static_cast<int>(Id)));
}

void OnStanchion(platform::MessageTarget& T, unsigned Msg, std::function<LRESULT(TJxStanchion&)> F) {
  platform::MessageHandler before = T.Handler(Msg);
  T.On(Msg, [F = std::move(F), before = std::move(before)](WPARAM w, LPARAM l) -> std::optional<LRESULT> {
    if (TJxStanchion* s = StanchionOf(w)) return F(*s);
    if (before) return before(w, l);
    return std::nullopt;
  });
}

}  // namespace

void RegisterStanchionQueries(platform::MessageTarget& T) {
  OnStanchion(T, WM_APP_GETCOLUMNDATA, [](TJxStanchion& s) { return RefToParam(&s.Data); });
  OnStanchion(T, WM_APP_GETSTEELSECTION,
              [](TJxStanchion& s) { return RefToParam(static_cast<TBaseStlSection*>(s.StlSection())); });
  OnStanchion(T, WM_APP_GETSTEELSECNAME, [](TJxStanchion& s) -> LRESULT {
    if (TStlSection* sec = s.StlSection()) PutMainFormStr(sec->Name());
    return 0;
  });
  OnStanchion(T, WM_APP_GETSTANCHSUMSTRESS,
              [](TJxStanchion& s) -> LRESULT { return platform::SingleToParam(s.R.SumStress); });
}
