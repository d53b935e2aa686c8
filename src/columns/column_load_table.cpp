// The table of a column's loads at the head of its calculation sheet, and
// the legend of the durations in it.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "columns/column_loads.h"
#include "core/evaluator.h"
#include "core/str_utils.h"
#include "model/markup.h"

namespace {

bool TableIn610ab() { return ProjectInfo.UseEq == ueq610ab; }

int TableDecimals(float A) {
  const float a = std::fabs(A);
  if (a > 100.0f) return 0;
  if (a > 25.0f) return 1;
  if (a > 0.1f) return 2;
  return 3;
}

// Banker's rounding of a half, as the sheet's gap has always been taken.
int RoundHalfEven(double X) { return static_cast<int>(std::nearbyint(X)); }

// The rows a load shows: its child loads when it brings loads forward.
std::vector<TBaseColLoad*> ShownLoads(const TColLoadList& L) {
  // Only one level is opened: a child with a child list of its own is pushed as it stands. An
  // entry whose child list is empty gives no row.
  std::vector<TBaseColLoad*> out;
  for (int i = 0; i < L.Count(); ++i) {
    TBaseColLoad* l = L.Items(i);
    if (l->HasChildList())
      for (int j = 0; j < l->ChildList()->Count(); ++j) out.push_back(l->ChildList()->Items(j));
    else
      out.push_back(l);
  }
  return out;
}

std::string Governing(const std::string& V) { return "<e><O>" + V + "<o><->"; }
std::string Other(const std::string& V) { return "<O>" + V + "<o>"; }

}  // namespace

// Cells 1 to 4 say what the load is, 5 and 6 hold its factored value, 7 the offset, 8 and 9 the
// major moments, 10 and 11 the minor. With 6.10a and 6.10b both cells of a pair are used; with
// 6.10 alone only 5, 9 and 11 are. ColWid is set last, so AddLoadLines calls this before it
// measures the columns.
void TBaseColLoad::RedoColText(int dpl, int dpbm, bool BroughtForward) {
  const bool ab = TableIn610ab();
  const char c = ActsAt();
  const bool yz = c == 'Y' || c == 'Z';
  const bool face = c >= '1' && c <= '4';
  // Cells 1 to 4 are written on every path, the rest only for some places: a load moved off a face
  // would otherwise keep its old moments.
  for (int i = 5; i <= ColTextCells; ++i) ColText[static_cast<std::size_t>(i)].clear();
  ColText[1] = std::string(1, c == '\0' ? '-' : c);
  ColText[2] = DurStr();
  ColText[3] = LdName();
  const float unf = GetLoadkN(eqNoFactor);
  // A reaction brought forward reads as its source prints it: two decimals.
  if (FirstChar(LoadXP()) == '#')
    ColText[4] = "[B/F] " + FloatToStrDP(2, true, unf);
  else
    ColText[4] = ExprEqualsPrefix(LoadXP()) + FloatToStrDP(BroughtForward ? 2 : dpl, true, unf);
  auto load = [&](TEquation Eq) { return FloatToStrDP(dpl, true, GetLoadkN(Eq)); };
  // An applied variable moment against the rest is left off: it reads 0.
  auto mom = [&](float M) { return FloatToStrDP(dpbm, false, M); };
  // The owner is asked only about a variable applied moment about its own axis. A face load, a
  // load of no imposed duration or one without an owner shows its moment as worked out.
  auto momOf = [&](bool Major, TEquation Eq) {
    const float m = Major ? GetMomMaj(Eq) : GetMomMin(Eq);
    const bool taken = !yz || !TColLoadList::IsImposedDur(Dur()) || Owner == nullptr || (c == 'Y') != Major ||
                       Owner->TakesAppliedMoment(Major, Eq, m);
    return mom(taken ? m : 0.0f);
  };
  if (ab) {
    ColText[5] = load(eq610a);
    ColText[6] = load(eq610b);
    // A load at Y or Z holds a moment, so its factored kN cells stay blank.
    if (yz) ColText[5].clear(), ColText[6].clear();
    if (yz || face) {
      ColText[8] = momOf(true, eq610a);
      ColText[9] = momOf(true, eq610b);
      ColText[10] = momOf(false, eq610a);
      ColText[11] = momOf(false, eq610b);
    }
  } else {
    ColText[5] = yz ? std::string() : load(eq610);
    if (yz || face) {
      ColText[9] = momOf(true, eq610);
      ColText[11] = momOf(false, eq610);
    }
  }
  ColText[7] = face ? OffsetXP() : std::string();
  if (yz) ColText[7] = "       ";
  for (int i = 1; i <= ColTextCells; ++i)
    ColWid[static_cast<std::size_t>(i)] = static_cast<int>(ColText[static_cast<std::size_t>(i)].size());
}

void TColLoadList::AddLoadLines(platform::TStringList& ts) {
  // Leaving here also keeps the division by Count() below from a zero.
  if (Count() == 0) {
    ts.Add("");
    ts.Add("<e>No loads entered");
    return;
  }
  const bool ab = TableIn610ab();
  // The average load sets the decimals of the whole table: 300 kN over 4 loads is 75, so one
  // decimal. A reaction brought forward counts once, however many rows it shows.
  const int dpl = TableDecimals(DesTotLoad() / static_cast<float>(Count()));
  // Magnitudes are added so that opposite moments do not cancel: 30 and -30 average 30 and show
  // one decimal, not the three of a zero.
  const int dpbm = TableDecimals((std::fabs(DesTotMomentMaj()) + std::fabs(DesTotMomentMin())) / 2.0f);
  const std::vector<TBaseColLoad*> shown = ShownLoads(*this);
  for (int i = 0; i < Count(); ++i) {
    TBaseColLoad* l = Items(i);
    if (!l->HasChildList()) l->RedoColText(dpl, dpbm, false);
    // The parts of a reaction brought forward read as their source prints them.
    else
      for (int j = 0; j < l->ChildList()->Count(); ++j)
        l->ChildList()->Items(j)->RedoColText(dpl, dpbm, true);
  }

  std::array<int, ColTextCells + 1> w{0, 3, 3, 6, 6, 7, 7, 7, 7, 7, 7, 7};
  for (TBaseColLoad* l : shown)
    for (int i = 1; i <= ColTextCells; ++i)
      w[static_cast<std::size_t>(i)] =
          std::max(w[static_cast<std::size_t>(i)], l->ColWid[static_cast<std::size_t>(i)]);
  w[5] += 2;
  int sum = 0;
  for (int i = 1; i <= ColTextCells; ++i) sum += w[static_cast<std::size_t>(i)];
  // At the least widths the sum is 69, and 21 / 10 rounds to a gap of 2; from a sum of 76 on it is
  // 1. Cells 1 and 2 are not widened by it.
  const int gap = std::clamp(RoundHalfEven((90.0 - sum) / 10.0), 1, 5);
  for (int i = 3; i <= ColTextCells; ++i) w[static_cast<std::size_t>(i)] += gap;

  fReacts = ReactLoads();
  std::string stops = "10";
  // With the least widths and a gap of 2, x runs 26, 37, 46, and the stops begin 10,-26,-37,-46.
  int x = 10 + w[3] + w[4];
  stops += "," + std::to_string(-x);
  for (int i = 5; i <= ColTextCells; ++i) {
    x += w[static_cast<std::size_t>(i)];
    stops += "," + std::to_string(-x);
  }
  stops += "," + std::to_string(-(x + (fReacts ? 20 : 5)));

  const bool moments = HasMoments();
  ts.Add("!1002,1006," + stops);
  ts.Add("<½>");
  // The cell marks of the headings must keep step with the rows: here 6.10 lands on cells 5, 9 and
  // 11, the ones RedoColText fills for it.
  if (!ab && moments) {
    ts.Add("<!>Pos<!>Dur<!>Load<!>kN  <!>Fact<!><!>Offset<!><!><\\>yy</>M<!><!><\\>zz</>M");
    ts.Add("<!><!><!><!><!>6.10<!><!><!><!>6.10<!><!>6.10<!>");
  } else if (!ab) {
    ts.Add("<!>Pos<!>Dur<!>Load<!>kN  <!>Fact<!>");
    ts.Add("<!><!><!><!><!>6.10");
  } else if (moments) {
    ts.Add("<!>Pos<!>Dur<!>Load<!>kN<!><!>Factored load<!>Offset<!><!>Moment y-y  <!><!>Moment z-z  ");
    ts.Add("<!><!><!><!><!>6.10a<!>6.10b<!><!>6.10a<!>6.10b<!>6.10a<!>6.10b");
  } else {
    ts.Add("<!>Pos<!>Dur<!>Load<!>kN<!><!>Factored load");
    ts.Add("<!><!><!><!><!>6.10a<!>6.10b<!>");
  }
  ts.Add("");
  for (TBaseColLoad* l : shown) {
    std::string row = "<!>";
    // The texts of a load are its own: a name or an expression shows as typed.
    for (int i = 1; i <= ColTextCells; ++i) row += SheetText(l->ColText[static_cast<std::size_t>(i)]) + "<!>";
    ts.Add(row);
  }
  ts.Add("!" + stops);

  const std::string t0 = Other(FloatToStrDP(dpl, false, GetTotLoad(eqNoFactor)));
  auto load = [&](float V) { return FloatToStrDP(dpl, true, V); };
  auto mom = [&](float V) { return FloatToStrDP(dpbm, true, V); };
  std::string total = "<e>Total load kN<-><!><!>" + t0 + "<!>";
  if (!ab) {
    total += Governing(load(GetTotLoad(eq610))) + "<!><!>";
    if (moments)
      total += "<!><!>" + Governing(mom(DesignMomentTotal(true, eq610))) + "<!><!>" +
               Governing(mom(DesignMomentTotal(false, eq610)));
  } else {
    // Loads are compared with their signs, and a tie marks 6.10a.
    const float a = GetTotLoad(eq610a), b = GetTotLoad(eq610b);
    total += (a >= b ? Governing(load(a)) : Other(load(a))) + "<!>" +
             (a >= b ? Other(load(b)) : Governing(load(b)));
    if (moments) {
      auto pair = [&](float Ma, float Mb) {
        // Moments are compared by magnitude, so -40 governs over 30. Each axis chooses for itself:
        // 6.10a may be marked for one and 6.10b for the other.
        const bool first = std::fabs(Ma) >= std::fabs(Mb);
        return (first ? Governing(mom(Ma)) : Other(mom(Ma))) + "<!>" +
               (first ? Other(mom(Mb)) : Governing(mom(Mb)));
      };
      total += "<!><!>" + pair(DesignMomentTotal(true, eq610a), DesignMomentTotal(true, eq610b)) + "<!>" +
               pair(DesignMomentTotal(false, eq610a), DesignMomentTotal(false, eq610b));
    }
  }
  ts.Add(total);
  ts.Add("");
  if (HasRelief())
    ts.Add(
        "<n><c>A variable load that relieves the column is taken as 0 (favourable variable action, partial "
        "factor 0)");
  if (std::any_of(shown.begin(), shown.end(),
                  [](TBaseColLoad* l) { return l->LiftingPermanentPart(l->GetLoadkN(eqNoFactor)); }))
    ts.Add(
        "<n><c>A permanent part of a reaction brought forward that lifts is taken at "
        "<*>g<-><\\>G,inf</> = 1.0 (favourable), as its source takes it");
  if (fReacts) {
    ts.Add("");
    ts.Add("<n><c>Load offsets are measured in mm. from faces of member; moments in kNm");
  }
}

// A reaction brought forward counts by the durations of its parts, not its own. The order of the
// legend is fixed, whatever the order of the loads.
std::string TColLoadList::DurStr() {
  TLoadDurs present;
  for (TBaseColLoad* l : ShownLoads(*this)) present.Include(l->Dur());
  if (present.Empty()) return "";
  std::string s = "Load durations: ";
  if (present.Contains(duDead)) s += "G: Dead; ";
  // Whatever is not dead brings in the Qx entry, so snow alone gives both Qx and QS/QT.
  TLoadDurs others = present;
  others.Exclude(duDead);
  if (!others.Empty()) s += "Qx: Imposed; ";
  static const std::pair<TLoadDur, const char*> names[] = {
      {duQA, "QA: Residential; "}, {duQB, "QB: Office; "},  {duQC, "QC: Assembly; "}, {duQD, "QD: Retail; "},
      {duQE, "QE: Storage; "},     {duQF, "QF: Traffic; "}, {duQG, "QG: Traffic; "},  {duQH, "QH: Roof; "}};
  for (const auto& [d, text] : names)
    if (present.Contains(d)) s += text;
  if (present.Contains(duQS) || present.Contains(duQT)) s += "QS/QT: Snow; ";
  // The blank must go first, as it stands after the last semicolon: the text then ends at "G:
  // Dead".
  return TrimRightChar(';', Trim(s));
}
