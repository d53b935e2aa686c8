#include "columns/column_queries.h"

#include <optional>
#include <string>
#include <utility>

#include "columns/base_column.h"
#include "columns/item_answers.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "model/item_list.h"

using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

namespace {

// The sum of the variable axial loads that push (Down) or pull, those
// brought forward included, as the live total takes them.
double VariablePart(TColLoadList& L, bool Down) {
  double sum = 0;
  for (int i = 0; i < L.Count(); ++i) {
    TBaseColLoad& l = *L.Items(i);
    if (l.HasChildList()) {
      sum += VariablePart(*l.ChildList(), Down);
      continue;
    }
    if (!l.IsAxialLoad() || !TColLoadList::IsImposedDur(l.Dur())) continue;
    const double p = l.GetLoadkN(eqNoFactor);
    if (Down ? p > 0 : p < 0) sum += p;
  }
  return sum;
}

void OnColumn(platform::MessageTarget& T, unsigned Msg, std::function<LRESULT(TBaseColumn&, LPARAM)> F) {
  AnswerForItems(T, Msg, &ProjectItemOf<TBaseColumn>, std::move(F));
}

}  // namespace

void RegisterColumnQueries(platform::MessageTarget& T) {
  auto real = [](float x) -> LRESULT { return platform::SingleToParam(x); };
  // Both supports of a column give its unfactored totals, as its last
  // work-out left them: asking again works nothing out.
  for (unsigned msg : {WM_APP_GETR1, WM_APP_GETR2})
    OnColumn(T, msg, [real](TBaseColumn& c, LPARAM) { return real(c.Loads.Reactions().Total); });
  for (unsigned msg : {WM_APP_GETR1DEAD, WM_APP_GETR2DEAD})
    OnColumn(T, msg, [real](TBaseColumn& c, LPARAM) { return real(c.Loads.Reactions().Dead); });
  for (unsigned msg : {WM_APP_GETR1LIVE, WM_APP_GETR2LIVE})
    OnColumn(T, msg, [real](TBaseColumn& c, LPARAM) { return real(c.Loads.Reactions().Live); });
  // The variable reaction in its two parts, never netted: a variable load
  // that pulls (wind suction on the roof above) must not lessen what presses
  // down, nor one that presses the uplift. Together they are the live total.
  auto variablePart = [real](TBaseColumn& c, bool Down) {
    return real(static_cast<float>(VariablePart(c.Loads, Down)));
  };
  for (unsigned msg : {WM_APP_GETR1LIVEDOWN, WM_APP_GETR2LIVEDOWN})
    OnColumn(T, msg, [variablePart](TBaseColumn& c, LPARAM) { return variablePart(c, true); });
  for (unsigned msg : {WM_APP_GETR1LIVEUP, WM_APP_GETR2LIVEUP})
    OnColumn(T, msg, [variablePart](TBaseColumn& c, LPARAM) { return variablePart(c, false); });
  // Split by duration: either reaction of a column is the same split.
  for (int support : {1, 2})
    OnColumn(T, support == 1 ? WM_APP_GETREACTIONS1 : WM_APP_GETREACTIONS2,
             [support](TBaseColumn& c, LPARAM l) -> LRESULT {
               auto* a = ParamToRef<TDurValueArray>(l);
               if (!a) return 0;
               for (int d = duDead; d <= duTotal; ++d) {
                 a->SetDurVal(static_cast<TLoadDur>(d), 0);
                 a->SetLiftVal(static_cast<TLoadDur>(d), 0);
               }
               c.FillReacts(support, *a);
               return 0;
             });
  // A column that takes a refused item's reaction, or has a load of no
  // value, is refused, and so is an item that takes the column's.
  OnColumn(T, WM_APP_GETREFUSEDLOADS, [](TBaseColumn& c, LPARAM) -> LRESULT {
    if (const std::string r = c.Loads.RefusedForUsers(); !r.empty()) PutMainFormStr(r);
    return 0;
  });
  OnColumn(T, WM_APP_GETCOLUMNDATA, [](TBaseColumn& c, LPARAM) { return RefToParam(c.ColumnData()); });
  OnColumn(T, WM_APP_GETCOLUMNLOADS, [](TBaseColumn& c, LPARAM) { return RefToParam(&c.Loads); });
  OnColumn(T, WM_APP_GETCOLUMNLOADCOUNT, [](TBaseColumn& c, LPARAM) -> LRESULT { return c.Loads.Count(); });
}
