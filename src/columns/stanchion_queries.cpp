/*
 * Ties four window messages to small readers of a stanchion, all through one adapter that finds
 * the item and drops the message's LPARAM. Pointers, a float or a side-channel string carry the
 * answers back.
 */
#include "columns/stanchion_queries.h"

#include <optional>
#include <utility>

#include "columns/item_answers.h"
#include "columns/stanchion.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "model/item_list.h"

using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

namespace {

void OnStanchion(platform::MessageTarget& T, unsigned Msg, std::function<LRESULT(TJxStanchion&)> F) {
  AnswerForItems(T, Msg, &ProjectItemOf<TJxStanchion>,
                 [F = std::move(F)](TJxStanchion& s, LPARAM) { return F(s); });
}

}  // namespace

void RegisterStanchionQueries(platform::MessageTarget& T) {
  OnStanchion(T, WM_APP_GETCOLUMNDATA, [](TJxStanchion& s) { return RefToParam(&s.Data); });
  // A section kept as the file named it stands in for none: answered to no one.
  OnStanchion(T, WM_APP_GETSTEELSECTION, [](TJxStanchion& s) -> LRESULT {
    if (s.Data.UnreadInputs.Holds("Section") || s.Data.UnreadInputs.Holds("CheckOrder")) return 0;
    // Converted to the base class before it becomes a plain number, since the receiver can only
    // cast back to the type that was sent.
    return RefToParam(static_cast<TBaseStlSection*>(s.StlSection()));
  });
  OnStanchion(T, WM_APP_GETSTEELSECNAME, [](TJxStanchion& s) -> LRESULT {
    // The text travels through the main form's string, so the result is 0 with or without a
    // section; without one, no string is put.
    if (TStlSection* sec = s.StlSection()) PutMainFormStr(sec->Name());
    return 0;
  });
  OnStanchion(T, WM_APP_GETSTANCHSUMSTRESS,
              [](TJxStanchion& s) -> LRESULT { return platform::SingleToParam(s.R.SumStress); });
}
