#include "beam/bearings.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <tuple>

#include "beam/padstone_limits.h"
#include "core/evaluator.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "loads/action_envelope.h"
#include "loads/beam_load.h"
#include "loads/load_list.h"
#include "model/calc_format.h"
#include "model/calc_item.h"
#include "model/en1990_combinations.h"
#include "model/item_base.h"
#include "model/item_refusal.h"
#include "model/markup.h"
#include "model/note_lines.h"
#include "platform/errors.h"
#include "sections/steel_section.h"
#include "sections/steel_tables.h"

TBearingData DefaultSteelBearingData;
TBearingData DefaultTimberBearingData;

void TBearingData::CopyFrom(const TBearingData& Src) {
  for (int n : {1, 2}) {
    const auto i = static_cast<std::size_t>(n);
    AddLoadDead[i] = Src.AddLoadDead[i];
    AddLoadDeadXP[i] = Src.AddLoadDeadXP[i];
    AddLoadDesc[i] = Src.AddLoadDesc[i];
    AddLoadLive[i] = Src.AddLoadLive[i];
    AddLoadLiveXP[i] = Src.AddLoadLiveXP[i];
    BearHt[i] = Src.BearHt[i];
    BearLen[i] = Src.BearLen[i];
    BearWid[i] = Src.BearWid[i];
    BTyp[i] = Src.BTyp[i];
    FactReact[i] = Src.FactReact[i];
    IncAddLoad[i] = Src.IncAddLoad[i];
    MasonryStress[i] = Src.MasonryStress[i];
    ReqdLen[i] = Src.ReqdLen[i];
    ReqdThk[i] = Src.ReqdThk[i];
    SummaryLine[i] = Src.SummaryLine[i];
    TimStressAct[i] = Src.TimStressAct[i];
    UFReact[i] = Src.UFReact[i];
    UnreinfPS[i] = Src.UnreinfPS[i];
    MasData[i] = Src.MasData[i];
    if (&Details[i] != &Src.Details[i]) {
      Details[i].Clear();
      for (const std::string& l : Src.Details[i].Lines()) Details[i].Add(l);
    }
  }
  Factor = Src.Factor;
  MinLen = Src.MinLen;
  BeamType = Src.BeamType;
  Secs = Src.Secs;
  SecWid = Src.SecWid;
  SameStress = Src.SameStress;
}

namespace {

// The choices that shape what a bearing's element holds.
bool StructureRefused(const TUnreadSizes& Kept) {
  for (const char* name : {"Type", "AddLoad", "UnreinfPadstone", "MortarClass", "ThinJoint", "UnitType",
                           "SpecialMfr", "SpecialConst", "Enhance"})
    if (Kept.Holds(name)) return true;
  return false;
}

// Larger than any bearing (mm): a size beyond it, or no number, is not sized,
// since it could neither be built nor held as a whole number of millimetres.
constexpr double MaxBearingSize = 1e6;

TBearingData FreshDefault(TBeamType BT) {
  TBearingData d;
  d.BeamType = BT;
  for (int n : {1, 2}) {
    const auto i = static_cast<std::size_t>(n);
    d.MasonryStress[i] = 0.7f;
    d.BearWid[i] = 100;
    d.MasData[i].MfrCategory = mcNormal;
    d.MasData[i].SiteControl = scNormal;
  }
  return d;
}

struct TDefaultsInit {
  TDefaultsInit() { ResetDefaultBearings(); }
} defaultsInit;

std::string Keep(int Lines) { return std::string{lpKeepLines, static_cast<char>(Lines)}; }

float Msg(unsigned M, int Id, platform::LPARAM L = 0) {
  const float v = SendToMainFormGetFloat(M, static_cast<platform::WPARAM>(Id), L);
  return std::isnan(v) ? 0.0f : v;
}

bool SizedType(unsigned char t) { return t == btypPadstone || t == btypPlate; }

const char* TypeName(unsigned char t) {
  switch (t) {
    case btypUser:
      return "User-defined";
    case btypPadstone:
      return "Padstone";
    case btypPlate:
      return "Bearing plate";
    default:
      return "None";
  }
}

std::string N(int n) { return std::to_string(n); }

std::string JoinedDetails(const platform::TStringList& L) {
  std::string s;
  for (const std::string& l : L.Lines()) s += l + "\n";
  return s;
}

// The attributes of a "BEARING_R<n>" element, in the order written.
constexpr auto BearingAttributes =
    XmlAttributeTable("Type", "AddLoad", "AddLoadDesc", "AddLoadDead", "AddLoadLive", "CalcMasonryStrength",
                      "MortarClass", "ThinJoint", "UnitType", "UnitThk", "UnitStrength", "SpecialConst",
                      "SpecialMfr", "MasonryStrength", "Enhance", "BearEndDist", "BearUSHeight", "Width",
                      "Length", "UnreinfPadstone", "PadstoneHt", "PlateThk", "NoteLines");

// The worst load on a bearing either way over some combinations, kN, each
// with its equation.
struct TBearingTotal {
  double Hi = 0, Lo = 0;
  TEquation EqHi = eq610, EqLo = eq610;
  double Worse() const { return Lo < 0 && -Lo > std::fabs(Hi) ? Lo : Hi; }
};

// A partial factor as the sheet shows it: two decimals, more where it has them.
std::string FactorText(double F) {
  const double hundredths = F * 100;
  return std::fabs(hundredths - std::round(hundredths)) < 1e-9 ? Fixed(2, F) : Trimmed(5, F);
}

TLoadDurs EveryCategory() {
  TLoadDurs all;
  for (int d = 0; d < LoadDurCount; ++d) all.Include(static_cast<TLoadDur>(d));
  return all;
}

// The project's equations, each a combination of its own.
struct TBearingEquations {
  std::array<TEquation, 2> E{eq610, eq610};
  int N = 1;
};

TBearingEquations BearingEquations() {
  if (ProjectEquation() == eq610a) return {{eq610a, eq610b}, 2};
  return {};
}

}  // namespace

void ResetDefaultBearings() {
  DefaultSteelBearingData = FreshDefault(btSteel);
  DefaultTimberBearingData = FreshDefault(btTimber);
}

void FreeDefaultBearings() {
  for (TBearingData* d : {&DefaultSteelBearingData, &DefaultTimberBearingData})
    for (auto& l : d->Details) l.Clear();
}

// ---------------------------------------------------------------- TBearings

TBearings::TBearings(TBeamType BT, int xId) : Id(xId) {
  Data.CopyFrom(BT == btSteel ? DefaultSteelBearingData : DefaultTimberBearingData);
  Data.BeamType = BT;
  // A new beam inherits the last sizes of its kind but starts without bearings.
  for (int n : {1, 2}) {
    const auto i = static_cast<std::size_t>(n);
    Data.BTyp[i] = btypNone;
    Data.BearLen[i] = 0;
    Data.Details[i].Clear();
  }
}

void TBearings::Assign(const TBearings& s) {
  Id = 0;
  Data.CopyFrom(s.Data);
  Data.Unread = s.Data.Unread;
  Data.KeptElement = s.Data.KeptElement;
}

bool TBearings::AreTheSame() const {
  const TBearingData& d = Data;
  bool same = d.BTyp[1] == d.BTyp[2] && ReactLoad[1] == ReactLoad[2] && MinReact[1] == MinReact[2] &&
              d.BearWid[1] == d.BearWid[2] && d.BearLen[1] == d.BearLen[2] && d.BearHt[1] == d.BearHt[2] &&
              JoinedDetails(d.Details[1]) == JoinedDetails(d.Details[2]) &&
              d.AddLoadDesc[1] == d.AddLoadDesc[2] && d.AddLoadDeadXP[1] == d.AddLoadDeadXP[2] &&
              d.AddLoadLiveXP[1] == d.AddLoadLiveXP[2] && d.UnreinfPS[1] == d.UnreinfPS[2] && d.SameStress &&
              d.Unread[1].Empty() && d.Unread[2].Empty();
  if (IsTimBeam()) same = same && TimStrength[1] == TimStrength[2];
  return same;
}

bool TBearings::Uses2012NA() const {
  for (int n : {1, 2}) {
    const auto i = static_cast<std::size_t>(n);
    const TUnitType u = Data.MasData[i].UnitType;
    if (SizedType(Data.BTyp[i]) && (u == utBlockFlat || u == utAACBlock || u == utArtStone)) return true;
  }
  return false;
}

void TBearings::BothLinesBlankAdd(const std::string& q) {
  DispLines.Add("");
  DispLines.Add(q);
  PrintLinesBlankAdd(q);
}

void TBearings::PrintLinesBlankAdd(const std::string& q) {
  PrintLines.Add("");
  PrintLines.Add(q);
}

bool TBearings::ValidReactionRef(std::string& Text) const {
  std::string t = UpperCase(Text);
  while (!t.empty() && t.back() == 'D') t.pop_back();
  while (!t.empty() && t.back() == 'L') t.pop_back();
  Text = t;
  // Marked missing whole: an item number of any length is kept, so the
  // reference still names its item after a save.
  auto mark = [&Text] { Text = "?" + Text; };
  const std::size_t r = t.find('R');
  if (r == std::string::npos || r < 2) {
    mark();
    return false;
  }
  const int item = StrToIntOrZero(RemoveChar(' ', t.substr(1, r - 1)));
  if (item >= 1 && item < Id) return true;
  ShowErrorBox("Error", "Invalid load expression " + Text);
  mark();
  return false;
}

void TBearings::ReadAddLoads(int n) {
  const auto i = static_cast<std::size_t>(n);
  TBearingData& d = Data;
  fAddUnread[i].clear();
  fAddLiveDown[i] = fAddLiveUp[i] = 0;
  fAddDeadDown[i] = fAddDeadUp[i] = 0;
  fAddSource[i] = nullptr;
  fAddSourceSupport[i] = fAddSourceItem[i] = 0;
  // A load that cannot be read is never a nought: the bearing is refused on it.
  auto read = [&](std::string& XP, const char* What) {
    const double v = EvaluateQuantity(XP, TQuantity::Force, 8);
    if (LastExpressionCancelled() || !(std::fabs(v) <= MaxLoadValue)) {
      if (fAddUnread[i].empty()) {
        // A text of another quantity says which, and what the load takes.
        const std::string why = QuantityProblem(XP, TQuantity::Force);
        fAddUnread[i] = std::string(What) + " \"" + SheetText(Trim(XP)) + "\" cannot be read" +
                        (why.empty() || why == "is not a number" ? "" : ": it " + why);
      }
      return 0.0f;
    }
    return static_cast<float>(v);
  };
  if (FirstChar(d.AddLoadDeadXP[i]) == '#') d.AddLoadLiveXP[i] = "N/A";
  if (!d.IncAddLoad[i]) {
    d.AddLoadDesc[i].clear();
    d.AddLoadDeadXP[i] = d.AddLoadLiveXP[i] = "0";
    d.AddLoadDead[i] = d.AddLoadLive[i] = 0;
    return;
  }
  if (d.AddLoadDeadXP[i].empty()) d.AddLoadDeadXP[i] = "0";
  if (d.AddLoadLiveXP[i].empty()) d.AddLoadLiveXP[i] = "0";
  // A reaction whose item is gone, comes later or gives no such reaction is
  // missing: the bearing is refused on it, never checked on a value fetched
  // before.
  auto missing = [&] {
    d.AddLoadLiveXP[i] = "N/A";
    d.AddLoadDead[i] = d.AddLoadLive[i] = 0;
    fAddDeadDown[i] = fAddDeadUp[i] = 0;
    fAddUnread[i] = "brought-forward load " + SheetText(d.AddLoadDeadXP[i]) + " is missing its source";
  };
  if (FirstChar(d.AddLoadDeadXP[i]) == '?' && d.AddLoadDeadXP[i].find('#') != std::string::npos) {
    missing();
  } else if (FirstChar(d.AddLoadDeadXP[i]) == '#') {
    if (ValidReactionRef(d.AddLoadDeadXP[i])) {
      d.AddLoadLiveXP[i] = "N/A";
      std::string dead = d.AddLoadDeadXP[i] + "D", live = d.AddLoadDeadXP[i] + "L";
      const float dv = ReactionRefValue(dead), lv = ReactionRefValue(live);
      d.AddLoadDead[i] = dv;
      d.AddLoadLive[i] = lv;
      // A beam's variable reaction comes in its parts: an imposed load on its
      // far cantilever lifts this end and must not lessen what presses down.
      std::string down = d.AddLoadDeadXP[i] + "P", up = d.AddLoadDeadXP[i] + "U";
      const float pv = ReactionRefValue(down), uv = ReactionRefValue(up);
      if (!std::isnan(pv) && !std::isnan(uv)) {
        fAddLiveDown[i] = std::max(0.0f, pv);
        fAddLiveUp[i] = std::min(0.0f, uv);
      } else {
        fAddLiveDown[i] = std::max(0.0f, lv);
        fAddLiveUp[i] = std::min(0.0f, lv);
      }
      // The permanent reaction too: a load on the far cantilever lifts this
      // end, and its source takes that part at gamma_G,inf, the rest at
      // gamma_G,sup.
      fAddDeadDown[i] = std::max(0.0f, dv);
      fAddDeadUp[i] = std::min(0.0f, dv);
      if (const int item = ReactionRefItem(UpperCase(d.AddLoadDeadXP[i])); item > 0 && !std::isnan(dv)) {
        TDurValueArray tdv;
        const auto r = d.AddLoadDeadXP[i].find('R');
        const bool second =
            r != std::string::npos && r + 1 < d.AddLoadDeadXP[i].size() && d.AddLoadDeadXP[i][r + 1] == '2';
        SendToMainForm(second ? WM_APP_GETREACTIONS2 : WM_APP_GETREACTIONS1,
                       static_cast<platform::WPARAM>(item), RefToParam(&tdv));
        const double push = tdv.GetPushVal(duDead), lift = tdv.GetLiftVal(duDead);
        // Only parts that make up the dead reaction stand for it.
        if (lift < 0 && push >= 0 && std::fabs(push + lift - dv) <= 5e-4 * (1 + std::fabs(dv))) {
          fAddDeadDown[i] = static_cast<float>(push);
          fAddDeadUp[i] = static_cast<float>(lift);
        }
      }
      if (std::isnan(dv) || std::isnan(lv) || FirstChar(dead) == '?') {
        d.AddLoadDeadXP[i] = "?" + d.AddLoadDeadXP[i];
        missing();
      } else if (const int item = ReactionRefItem(UpperCase(d.AddLoadDeadXP[i])); item > 0) {
        // An item refused for its own loads gives reactions worked out
        // without them: the bearing is refused with it.
        if (const std::string why = ItemRefusal(item); !why.empty())
          fAddUnread[i] =
              RefusedSourceText("brought-forward load " + SheetText(d.AddLoadDeadXP[i]), item, why);
        // A beam's reaction is taken from its own envelope, as it prints it.
        const auto r = d.AddLoadDeadXP[i].find('R');
        const bool second =
            r != std::string::npos && r + 1 < d.AddLoadDeadXP[i].size() && d.AddLoadDeadXP[i][r + 1] == '2';
        if (auto* src = ParamToRef<TCustomBeamLoadList>(
                SendToMainForm(WM_APP_GETLOADLIST, static_cast<platform::WPARAM>(item)))) {
          fAddSource[i] = src;
          fAddSourceSupport[i] = second ? 2 : 1;
          fAddSourceItem[i] = item;
        }
      }
    } else {
      missing();
    }
  } else {
    d.AddLoadDead[i] = read(d.AddLoadDeadXP[i], "Dead");
    fAddDeadDown[i] = std::max(0.0f, d.AddLoadDead[i]);
    fAddDeadUp[i] = std::min(0.0f, d.AddLoadDead[i]);
  }
  if (FirstChar(d.AddLoadLiveXP[i]) != '#' && d.AddLoadLiveXP[i] != "N/A") {
    d.AddLoadLive[i] = read(d.AddLoadLiveXP[i], "Live");
    fAddLiveDown[i] = std::max(0.0f, d.AddLoadLive[i]);
    fAddLiveUp[i] = std::min(0.0f, d.AddLoadLive[i]);
  }
}

void TBearings::AddMasonryBlock(int n, bool WithNotes, bool NotesAbove) {
  TMasonryDataRec& m = Data.MasData[static_cast<std::size_t>(n)];
  PrintLinesBlankAdd("Masonry: <>>" + m.UnitDesc() + ", " + m.ShapeFactorInf());
  for (const std::string& l : {m.fbLine(), m.MortarDesc(), m.fkFactorsLine(), m.fkLine(), m.GammaLine()})
    PrintLines.Add("<!>" + l);
  const std::string joint = "A wall with a mortar joint parallel to its face takes 0.8K";
  PrintLines.Add("<!>" + joint + " (not checked by Lintora)  <r>[EC6-1-1 3.6.1.2]");
  if (m.Enhances()) {
    PrintLines.Add("<!>" + m.fEnhLine());
    const float f = m.SimpleEnhFactor();
    if (f > 1.2f && f < 1.5f) PrintLines.Add("<!>" + TMasonryDataRec::fEnhLineNote());
    for (const std::string& l : m.fEnh610Lines()) PrintLines.Add("<!>" + l);
  } else if (const std::string why = m.NoEnhLine(); !why.empty()) {
    PrintLines.Add("<!>" + why);
  }
  if (WithNotes)
    for (const char* l : EnhancementNotes) PrintLines.Add(std::string("<!>") + l);
  if (NotesAbove) PrintLines.Add("<!>Enhancement factor requirements (not checked by Lintora): see above");
  PrintLines.Add("<!>" + m.fdLine());
}

// The rules of the wall under a bearing that the bearing's size does not
// settle, said so for the engineer to check.
void TBearings::AddWallNotChecked() {
  const std::string no = " (not checked by Lintora)";
  PrintLines.Add("Eccentricity of the load on the wall at most t/4" + no + "  <r>[EC6-1-1 6.1.3(4)]");
  PrintLines.Add("The wall at mid-height below, the load spread at 60\xC2\xBA with the other loads on it" +
                 no + "  <r>[EC6-1-1 6.1.3(5)]");
}

void TBearings::Redo() {
  TBearingData& d = Data;
  PrintLines.Clear();
  DispLines.Clear();
  d.SummaryLine[1].clear();
  d.SummaryLine[2].clear();
  fOK = true;
  GreatestLoad = LeastLoad = {};
  if (Id == 0) return;

  // ---- The beam's reactions
  // From the envelope of the beam's loads; from the beam's answers where its
  // loads cannot be had.
  auto* beamLoads = ParamToRef<TCustomBeamLoadList>(SendToMainForm(WM_APP_GETLOADLIST, Id));
  // Asked afresh each time: a message to the beam may work it out again.
  auto own = [beamLoads]() -> TActionEnvelope& { return beamLoads->Envelope(); };
  for (int n : {1, 2}) {
    const auto i = static_cast<std::size_t>(n);
    if (beamLoads) {
      const TEnvRange r = own().Reaction(n);
      ReactLoad[i] = static_cast<float>(r.Greatest.Value);
      MinReact[i] = static_cast<float>(r.Least.Value);
    } else {
      ReactLoad[i] = Msg(n == 1 ? WM_APP_GETR1 : WM_APP_GETR2, Id);
      MinReact[i] = Msg(n == 1 ? WM_APP_GETR1FACTMIN : WM_APP_GETR2FACTMIN, Id);
    }
  }
  float span = Msg(WM_APP_GETSPAN, Id);
  if (span == 0) {
    // A cantilever has no bearing at its tip, and its root is a fixing.
    if (SizedType(d.BTyp[1])) d.BTyp[1] = btypNone;
    d.BTyp[2] = btypNone;
  }
  float fc90d = 0;
  Kc90 = {};
  TimStrength = {};
  TBearPair<float> fc90dAt{};
  if (IsTimBeam()) {
    fc90d = Msg(WM_APP_GETFC90D, Id);
    fc90dAt = {fc90d, fc90d, fc90d};
    for (int n : {1, 2}) {
      const auto i = static_cast<std::size_t>(n);
      Kc90[i] = Msg(WM_APP_GETKC90, Id, n);
      TimStrength[i] = Kc90[i] * fc90d;
    }
  }

  // ---- Additional loads
  // A bearing's load under a combination is the beam's reaction and its
  // additional load under that same combination, one equation for both:
  // each part of either at its unfavourable factor where it acts with the
  // load of that way, at its favourable one (gamma_G,inf, nought) where it
  // acts against it. The worse way is checked on its magnitude. A design
  // whose strength depends on how long its actions last takes each class's
  // combinations on their own (Classes).
  TBearPair<double> factAdd{}, total{}, mag{}, reaction{}, gDead{}, gLive{}, least{}, liveUsed{};
  TBearPair<double> deadDownUsed{}, deadUpUsed{};
  TBearPair<bool> upwardAt{};
  // The least reaction under EQU, with the additional load; NaN when the
  // beam's loads cannot be had.
  TBearPair<double> equ{};
  // The combination used, and a beam's reaction taken whole: the parts of
  // its source's design reaction under it.
  TBearPair<TEquation> eqUsed{};
  TBearPair<double> srcPerm{}, srcVar{};
  TBearPair<std::vector<TBearingTotal>> byClass{};
  GoverningClass = {-1, -1, -1};
  GoverningLoad = {};
  const TLoadDurs every = EveryCategory();
  const TBearingEquations eqs = BearingEquations();
  // The categories of the beam's own actions, for a class that holds them all.
  TLoadDurs ownPresent;
  if (beamLoads)
    for (const TEnvReactionPart& p : own().ReactionParts(1)) ownPresent.Include(p.Dur);
  for (int n : {1, 2}) {
    const auto i = static_cast<std::size_t>(n);
    ReadAddLoads(n);
    if (!fAddUnread[i].empty()) fOK = false;
    const double G = d.AddLoadDead[i], Q = d.AddLoadLive[i], QDown = fAddLiveDown[i], QUp = fAddLiveUp[i];
    const double GDown = fAddDeadDown[i], GUp = fAddDeadUp[i];
    TCustomBeamLoadList* source = beamLoads && fAddUnread[i].empty() ? fAddSource[i] : nullptr;
    const int m = fAddSourceSupport[i];
    TLoadDurs srcPresent;
    if (source)
      for (const TEnvReactionPart& p : source->Envelope().ReactionParts(m)) srcPresent.Include(p.Dur);
    // The worst load either way over the combinations of the categories
    // Cats: the beam's reaction from Own (its answers where its loads
    // cannot be had) and the additional load's parts, or its source's
    // reaction from Src.
    auto worst = [&](TLoadDurs Cats, TActionEnvelope* Own, TActionEnvelope* Src) {
      TBearingTotal t;
      bool first = true;
      for (int k = 0; k < eqs.N; ++k) {
        const TEquation e = eqs.E[static_cast<std::size_t>(k)];
        double hi = std::max(ReactLoad[i], MinReact[i]), lo = std::min(ReactLoad[i], MinReact[i]);
        if (Own) {
          const TEnvRange r = Own->Reaction(n, e);
          hi = r.Greatest.Value;
          lo = r.Least.Value;
        }
        if (Src) {
          const TEnvRange r = Src->Reaction(m, e);
          hi += r.Greatest.Value;
          lo += r.Least.Value;
        } else {
          const double gSup = en1990::UnfavourableFactor<double>(e, true, duDead),
                       gInf = en1990::FavourableFactor<double>(e, true, duDead),
                       gQ = en1990::UnfavourableFactor<double>(e, false, AdditionalLiveDur);
          // A part that lifts never lessens the load downward, one that
          // presses never lessens the uplift.
          if (Cats.Contains(duDead)) {
            hi += gSup * GDown + gInf * GUp;
            lo += gInf * GDown + gSup * GUp;
          }
          if (Cats.Contains(AdditionalLiveDur)) {
            hi += gQ * QDown;
            lo += gQ * QUp;
          }
        }
        if (first || hi > t.Hi) {
          t.Hi = hi;
          t.EqHi = e;
        }
        if (first || lo < t.Lo) {
          t.Lo = lo;
          t.EqLo = e;
        }
        first = false;
      }
      return t;
    };
    // The envelope of the categories Cats of a list whose own are Present:
    // the list's own where it holds no other.
    auto envOf = [](TCustomBeamLoadList& L, TLoadDurs Cats, TLoadDurs Present,
                    std::unique_ptr<TActionEnvelope>& Hold) -> TActionEnvelope* {
      if ((Present.Bits() & ~Cats.Bits()) == 0) return &L.Envelope();
      Hold = TActionEnvelope::Of(L, Cats);
      return Hold.get();
    };
    const TBearingTotal all =
        worst(every, beamLoads ? &own() : nullptr, source ? &source->Envelope() : nullptr);
    for (const TBearingClass& c : Classes) {
      std::unique_ptr<TActionEnvelope> o, sc;
      byClass[i].push_back(worst(c.Categories,
                                 beamLoads ? envOf(*beamLoads, c.Categories, ownPresent, o) : nullptr,
                                 source ? envOf(*source, c.Categories, srcPresent, sc) : nullptr));
    }
    GreatestLoad[i] = all.Hi;
    LeastLoad[i] = least[i] = all.Lo;
    const bool upward = all.Lo < 0 && -all.Lo > std::fabs(all.Hi);
    const TEquation e = upward ? all.EqLo : all.EqHi;
    upwardAt[i] = upward;
    eqUsed[i] = e;
    total[i] = upward ? all.Lo : all.Hi;
    if (beamLoads) {
      const TEnvRange r = own().Reaction(n, e);
      reaction[i] = upward ? r.Least.Value : r.Greatest.Value;
    } else {
      reaction[i] = upward ? std::min(ReactLoad[i], MinReact[i]) : std::max(ReactLoad[i], MinReact[i]);
    }
    // The typed parts as the combination took them, for the sheet.
    const double gSup = en1990::UnfavourableFactor<double>(e, true, duDead),
                 gInf = en1990::FavourableFactor<double>(e, true, duDead),
                 gQ = en1990::UnfavourableFactor<double>(e, false, AdditionalLiveDur);
    gDead[i] = upward ? (G <= 0 ? gSup : gInf) : (G >= 0 ? gSup : gInf);
    deadDownUsed[i] = upward ? gInf * GDown : gSup * GDown;
    deadUpUsed[i] = upward ? gSup * GUp : gInf * GUp;
    // The part used prints at gamma_Q; with none, the live load prints as
    // typed at its factor (nought when favourable).
    const double used = upward ? QUp : QDown;
    const bool usesPart = used != 0 || (QDown > 0 && QUp < 0);
    gLive[i] = usesPart ? gQ : upward ? (Q <= 0 ? gQ : 0) : (Q >= 0 ? gQ : 0);
    liveUsed[i] = usesPart ? used : Q;
    factAdd[i] = deadDownUsed[i] + deadUpUsed[i] + gQ * used;
    equ[i] = beamLoads ? own().LeastReactionEQU(n) + en1990::FavourableFactorEQU<double>(true) * GDown +
                             en1990::UnfavourableFactorEQU<double>(true) * GUp +
                             en1990::UnfavourableFactorEQU<double>(false) * QUp
                       : std::nan("");
    if (source) {
      // Both beams' reactions under the same equation: the bearing takes
      // what its source prints, never less.
      TActionEnvelope& src = source->Envelope();
      const TEnvRange p = src.ReactionOf(m, e, true), v = src.ReactionOf(m, e, false);
      srcPerm[i] = upward ? p.Least.Value : p.Greatest.Value;
      srcVar[i] = upward ? v.Least.Value : v.Greatest.Value;
      factAdd[i] = total[i] - reaction[i];
      equ[i] = own().LeastReactionEQU(n) + src.LeastReactionEQU(m);
    } else {
      total[i] = reaction[i] + factAdd[i];
    }
    mag[i] = std::fabs(total[i]);
  }
  // The timber bears each class's combinations with that class's strength:
  // the largest load over strength governs.
  TBearPair<std::string> fc90dLines{};
  if (IsTimBeam() && !Classes.empty())
    for (int n : {1, 2}) {
      const auto i = static_cast<std::size_t>(n);
      int g = 0;
      double worst = -1;
      for (std::size_t c = 0; c < Classes.size() && c < byClass[i].size(); ++c) {
        const double r = Classes[c].Fc90d > 0 ? std::fabs(byClass[i][c].Worse()) / Classes[c].Fc90d
                                              : std::numeric_limits<double>::infinity();
        if (r > worst * (1 + 1e-9)) {
          worst = r;
          g = static_cast<int>(c);
        }
      }
      const TBearingClass& c = Classes[static_cast<std::size_t>(g)];
      GoverningClass[i] = g;
      GoverningLoad[i] = byClass[i][static_cast<std::size_t>(g)].Worse();
      fc90dAt[i] = c.Fc90d;
      fc90dLines[i] = c.Fc90dLine;
      TimStrength[i] = Kc90[i] * c.Fc90d;
    }
  span = Msg(WM_APP_GETSPAN, Id);
  const float lhCant = Msg(WM_APP_GETLHCANTLEN, Id), rhCant = Msg(WM_APP_GETRHCANTLEN, Id);
  // A support that lifts must be held down, whether or not its bearing is
  // checked: a load on the far cantilever, or a load that acts upward.
  // An additional load that lifts can lift a bearing the beam alone holds down.
  auto lifts = [&](int n) {
    const auto i = static_cast<std::size_t>(n);
    return MinReact[i] < 0 || least[i] < 0;
  };
  auto upliftLine = [&](int n) {
    const auto i = static_cast<std::size_t>(n);
    const std::string no = " (not checked by Lintora)";
    if (MinReact[i] >= 0)
      return "*** <n>N.B. Uplift at R" + N(n) +
             ": the least design load on the bearing with the additional load is " + Fixed(2, least[i]) +
             " kN - holding down needed" + no;
    if ((n == 1 ? rhCant : lhCant) > 0)
      return std::string("*** <n>N.B. LL acting on ") + (n == 1 ? "RH" : "LH") +
             " cant only + DLs gives an uplift of " + Fixed(2, MinReact[i]) + " kN - stability check needed" +
             no;
    const std::string held = " (loads that lift factored, the rest at <*>g<-><\\>G,inf</> = 1.0 or 0)";
    return "*** <n>N.B. Uplift at R" + N(n) + ": the least design reaction is " + Fixed(2, MinReact[i]) +
           " kN" + held + " - holding down needed" + no;
  };
  // Static equilibrium lifts a support the design reactions hold down, or
  // lifts it more: the holding down is said for it too.
  auto equLifts = [&](int n) {
    const auto i = static_cast<std::size_t>(n);
    return span > 0 && equ[i] < 0 && equ[i] < std::min<double>(MinReact[i], least[i]) - 0.005;
  };
  auto equLine = [&](int n) {
    const auto i = static_cast<std::size_t>(n);
    return "*** <n>N.B. Static equilibrium (EQU) at R" + N(n) + ": the least reaction is " +
           Fixed(2, equ[i]) +
           " kN (what lifts at <*>g<-><\\>G,sup</> = 1.10 or <*>g<-><\\>Q</> = 1.5, what holds down at "
           "<*>g<-><\\>G,inf</> = 0.90 or 0) - holding down needed (not checked by Lintora)  <r>[EN 1990 "
           "6.4.1, Table NA.A1.2(A)]";
  };
  if (d.BTyp[1] == btypNone && d.BTyp[2] == btypNone) {
    for (int n : {1, 2}) {
      if (span > 0 && lifts(n)) {
        PrintLines.Add("");
        PrintLines.Add(upliftLine(n));
        DispLines.Add("");
        DispLines.Add(upliftLine(n));
      }
      if (equLifts(n)) {
        PrintLines.Add("");
        PrintLines.Add(equLine(n));
        DispLines.Add("");
        DispLines.Add(equLine(n));
      }
    }
    return;
  }

  // ---- Widths and headings
  int secs = 1;
  double W = 0;
  if (IsStlBeam()) {
    secs = static_cast<int>(SendToMainForm(WM_APP_GETSTEELSECCOUNT, static_cast<platform::WPARAM>(Id)));
    if (secs < 1) secs = 1;
    W = secs * static_cast<double>(Msg(WM_APP_GETSTEELWIDTH, Id));
  } else {
    W = Msg(WM_APP_GETTIMBERNETWIDTH, Id);
  }
  d.MinLen = static_cast<int>(std::ceil(W - 1e-6));
  const int loadDec = AutoDecimals(static_cast<float>((mag[1] + mag[2]) / 2));
  auto ld = [loadDec](double x) { return FloatToStrDP(loadDec, false, x); };

  DispLines.Add("");
  PrintLines.Add("<\xC2\xBD>");
  const std::string heading =
      std::string(IsStlBeam() && span > 0 && (lhCant > 0 || rhCant > 0) ? "<c>" : "") + "<h>Bearings";
  DispLines.Add(heading);
  PrintLines.Add(Keep(5) + heading);
  if (d.BTyp[1] == btypPlate || d.BTyp[2] == btypPlate) PrintLinesBlankAdd("Bearing plate sizing is to EC3");

  // ---- Common lines
  const bool anySized = SizedType(d.BTyp[1]) || SizedType(d.BTyp[2]);
  double b1 = 0;
  if (anySized && IsTimBeam()) {
    if (Classes.empty()) {
      std::string line;
      SendToMainFormGetStr(WM_APP_GETFC90DLINE, static_cast<platform::WPARAM>(Id), line);
      fc90dLines = {line, line, line};
    }
    if (TimStrength[1] == TimStrength[2] && Kc90[1] == Kc90[2] && fc90dLines[1] == fc90dLines[2]) {
      std::string kc;
      SendToMainFormGetStr(WM_APP_GETKC90LINE, static_cast<platform::WPARAM>(Id), kc, 1);
      PrintLinesBlankAdd("Timber: <>>" + fc90dLines[1]);
      PrintLines.Add("<!>" + kc);
      PrintLines.Add("<!>Design bearing strength = " + FormatPropertyValue(fc90dAt[1]) + " x " +
                     FormatPropertyValue(Kc90[1]) + " = " + FormatPropertyValue(TimStrength[1]) + " N/mm<2>");
    }
  } else if (anySized && IsStlBeam()) {
    auto* s = ParamToRef<TBaseStlSection>(
        SendToMainForm(WM_APP_GETSTEELSECTION, static_cast<platform::WPARAM>(Id)));
    if (s) {
      const double sbl = s->GetSBL();
      std::string line = s->LongName();
      if (s->IsHFRHS())
        line += " stiff bearing length across the beam, b<\\>1</> taken as B - 3t = ";
      else if (s->IsCFRHS())
        line += " stiff bearing length across the beam, b<\\>1</> taken as B - 5t = ";
      else if (s->IsChannel())
        line += " stiff bearing length across the beam, b<\\>1</> = t + 0.8r + T = ";
      else
        line += " stiff bearing length across the beam, b<\\>1</> = t + 1.6r + 2T = ";
      line += Trimmed(1, sbl) + " mm";
      b1 = sbl;
      if (secs > 1) {
        b1 = s->IsChannel() ? secs * sbl : sbl + (secs - 1) * static_cast<double>(s->Width);
        line += "; O/A b<\\>1</> taken as " + Trimmed(1, b1) + " mm";
      }
      PrintLinesBlankAdd(line);
      // Two lengths of one name: b1 sizes the bearing across the beam, while
      // the web takes its reaction over a length along it.
      PrintLines.Add(
          "(b<\\>1</> lies across the beam, under the web; the web's stiff bearing length S<\\>s</> lies "
          "along it)");
    }
  }

  // ---- Masonry strength and lengths
  // A calculated strength below the least usable one is reported, never
  // replaced: the bearing cannot be sized on it. An enhanced strength depends
  // on the length through eq. (6.10), so the length is sized here, before the
  // strength is printed, on the factor it is checked with.
  TBearPair<bool> tooWeak{}, beyond{}, badThk{};
  for (int n : {1, 2}) {
    const auto i = static_cast<std::size_t>(n);
    d.ReqdLen[i] = 0;
    if (!SizedType(d.BTyp[i]) || !d.Unread[i].Empty()) continue;
    TMasonryDataRec& m = d.MasData[i];
    const bool calc = m.UnitType != utNone;
    // A block thickness outside the shape factor's table (none given, or a
    // slip) is refused, never taken as the nearest end of the table.
    if (calc && !BlockThkInRange(m)) {
      badThk[i] = true;
      fOK = false;
      d.MasonryStress[i] = 0;
      continue;
    }
    const bool wide = d.BearWid[i] > 0;
    if (wide && d.BearLen[i] < d.MinLen) d.BearLen[i] = d.MinLen;
    auto strengthAt = [&](int Len) {
      m.LoadLen = wide ? Len : 0;
      m.LoadWid = wide ? d.BearWid[i] : 0;
      return calc ? m.fdDesStrength() : d.MasonryStress[i];
    };
    // The simplified factor alone is the most any length gets.
    if (!(strengthAt(0) >= 0.05f)) {
      tooWeak[i] = true;
      fOK = false;
    }
    if (wide && !tooWeak[i]) {
      auto needAt = [&](float Strength) {
        return mag[i] * 1000 / (static_cast<double>(d.BearWid[i]) * Strength);
      };
      // The reactions are single precision: 5.4 kN over 75 mm at 1.0 N/mm2
      // needs 72 mm, not the 73 that the float's last bit would give.
      auto lengthOf = [](double Need) { return Need > 0 ? static_cast<int>(std::ceil(Need - 1e-4)) : 0; };
      double need = needAt(strengthAt(0));
      // A longer bearing takes a lower factor but still carries more, so the
      // length rises to the least one that holds at its own factor.
      for (int guard = 0; guard < 1000 && need < MaxBearingSize && calc && m.Enhances(); ++guard) {
        const double next = needAt(strengthAt(std::max(lengthOf(need), 1)));
        if (lengthOf(next) <= lengthOf(need)) break;
        need = next;
      }
      if (!(need < MaxBearingSize)) {
        beyond[i] = true;
      } else {
        d.ReqdLen[i] = lengthOf(need);
        // A padstone is never made longer than one can be.
        const bool past = d.BTyp[i] == btypPadstone && d.ReqdLen[i] > MaxPadstoneLength;
        if (d.ReqdLen[i] > d.BearLen[i] && !past) d.BearLen[i] = RoundUpSize(d.ReqdLen[i]);
      }
    }
    d.MasonryStress[i] = strengthAt(d.BearLen[i]);
    if (!tooWeak[i] && !(d.MasonryStress[i] >= 0.05f)) {
      tooWeak[i] = true;
      fOK = false;
    }
  }
  if (SizedType(d.BTyp[1]) && SizedType(d.BTyp[2]) && !badThk[1] && !badThk[2] && d.Unread[1].Empty() &&
      d.Unread[2].Empty() && d.MasonryStress[1] == d.MasonryStress[2]) {
    d.SameStress = true;
    PrintLines.Add("");
    if (d.MasData[1].UnitType != utNone) {
      AddMasonryBlock(1, d.MasData[1].Enhances(), false);
    } else {
      PrintLines.Add("Design masonry strength = " + FormatPropertyValue(d.MasonryStress[1]) +
                     " N/mm<2> (User-entered value)");
    }
  } else {
    d.SameStress = false;
  }

  // ---- Sizes
  TBearPair<double> projection{}, stress{}, M{}, fb{};
  TBearPair<int> fy{};
  TBearPair<std::string> text{}, heightNote{}, refused{};
  for (int n : {1, 2}) {
    const auto i = static_cast<std::size_t>(n);
    // A bearing whose type or masonry was refused as read stands as none:
    // it keeps all it was given, and is refused.
    const bool keptWhole = StructureRefused(d.Unread[i]);
    if (d.BTyp[i] == btypNone && !keptWhole) d.Details[i].Clear();
    if (d.BTyp[i] == btypUser && d.Details[i].Count() == 0) d.BTyp[i] = btypNone;
    // A size the file gave that is none is never sized in its place.
    if ((d.BTyp[i] != btypNone || keptWhole) && !d.Unread[i].Empty()) {
      fOK = false;
      for (const std::string& why : d.Unread[i].Reasons())
        refused[i] += (refused[i].empty() ? "its " : "; its ") + SheetText(why);
      refused[i] += ": bearing not checked";
      text[i] = "not checked";
      continue;
    }
    // The width is the user's: one not entered is refused, never taken as another.
    if (SizedType(d.BTyp[i]) && !(d.BearWid[i] > 0)) {
      fOK = false;
      refused[i] = "its width (A) is not entered: bearing not sized";
      text[i] = "not checked";
      continue;
    }
    if (SizedType(d.BTyp[i]) && badThk[i]) {
      fOK = false;
      refused[i] = "its block thickness, " + N(d.MasData[i].BlockThk) + " mm, is outside " + N(MinBlockThk) +
                   " to " + N(MaxBlockThk) + " mm: bearing not sized";
      text[i] = "not checked";
      continue;
    }
    if (SizedType(d.BTyp[i])) {
      if (tooWeak[i]) {
        BothLinesBlankAdd("Bearing R" + N(n) + ": " +
                          (d.MasData[i].UnitType != utNone ? "calculated masonry design strength "
                                                           : "masonry design strength ") +
                          FormatPropertyValue(d.MasonryStress[i]) +
                          " N/mm<2> is below 0.05 N/mm<2>: bearing not sized" + PassFailSuffix(false));
      } else if (beyond[i]) {
        fOK = false;
        BothLinesBlankAdd("Bearing R" + N(n) +
                          ": the length needed is beyond any bearing that could be built" +
                          ": bearing not sized" + PassFailSuffix(false));
      }
    }
    // A length no padstone has (a slip of the keys, or a load no padstone
    // can spread) is refused, as the other sizes beyond their range are.
    if (d.BTyp[i] == btypPadstone && (d.BearLen[i] > MaxPadstoneLength || d.ReqdLen[i] > MaxPadstoneLength)) {
      fOK = false;
      const std::string most = " (at most " + N(MaxPadstoneLength) + " mm)";
      refused[i] = d.ReqdLen[i] > MaxPadstoneLength
                       ? "the padstone needed would be " + N(d.ReqdLen[i]) +
                             " mm long, longer than any padstone" + most + ": bearing not sized"
                       : "a padstone " + N(d.BearLen[i]) + " mm long is longer than any padstone" + most +
                             ": bearing not checked";
      text[i] = "not checked";
      continue;
    }
    projection[i] = (d.BearLen[i] - b1) / 2;
    if (projection[i] < 0) {
      d.BearLen[i] = static_cast<int>(std::ceil(W - 1e-6));
      projection[i] = (d.BearLen[i] - b1) / 2;
    }
    const double area = static_cast<double>(d.BearLen[i]) * d.BearWid[i];
    switch (d.BTyp[i]) {
      case btypNone:
        text[i] = "None";
        break;
      case btypUser:
        text[i] = "User-entered";
        break;
      case btypPadstone: {
        stress[i] = area > 0 ? mag[i] * 1000 / area : 0;
        d.ReqdThk[i] = static_cast<float>(projection[i]);
        if (projection[i] > d.BearHt[i]) {
          if (d.UnreinfPS[i])
            d.BearHt[i] = 25 * static_cast<int>(std::ceil(projection[i] / 25 - 1e-9));
          else
            heightNote[i] = "<n>Padstone height is less than projection (" + Fixed(0, projection[i]) +
                            "mm): reinforcement required - not checked";
        }
        text[i] = N(d.BearLen[i]) + " x " + N(d.BearWid[i]) +
                  (d.BearHt[i] > 0 ? " x " + N(d.BearHt[i]) + "h" : std::string()) + " mm padstone";
        break;
      }
      case btypPlate: {
        double s = area > 0 ? mag[i] * 1000 / area : 0;
        if (!(s > 0)) s = 0;
        stress[i] = s;
        double m = s * projection[i] * projection[i] / 2;
        if (!(m > 0)) m = 0;
        if (!(std::sqrt(6 * m / SteelFy(S275, 0)) < MaxBearingSize)) {
          fOK = false;
          BothLinesBlankAdd("Bearing R" + N(n) +
                            ": the plate thickness needed is beyond any plate that could be made" +
                            ": bearing not sized" + PassFailSuffix(false));
          m = 0;
        }
        M[i] = m;
        int newFy = SteelFy(S275, 0);
        int cur = newFy;
        for (int guard = 0; guard < 100; ++guard) {
          cur = newFy;
          d.ReqdThk[i] = static_cast<float>(std::sqrt(6 * m / cur));
          if (std::ceil(d.ReqdThk[i]) > d.BearHt[i] || d.BearHt[i] < 5)
            d.BearHt[i] = NextPlateThickness(d.ReqdThk[i]);
          newFy = SteelFy(S275, static_cast<float>(d.BearHt[i]));
          const double fbUp = std::ceil(6 * m / (static_cast<double>(d.BearHt[i]) * d.BearHt[i]));
          if (newFy == cur && fbUp <= cur) break;
        }
        fy[i] = newFy;
        fb[i] = 6 * m / (static_cast<double>(d.BearHt[i]) * d.BearHt[i]);
        d.SummaryLine[i] = N(d.BearHt[i]) + " mm S275 bearing plate, size " + N(d.BearLen[i]) + " x " +
                           N(d.BearWid[i]) + " mm";
        text[i] =
            N(d.BearLen[i]) + " x " + N(d.BearWid[i]) + " x " + N(d.BearHt[i]) + " mm S275 bearing plate";
        break;
      }
      default:
        break;
    }
  }

  // ---- Output
  for (int n : {1, 2}) {
    const auto i = static_cast<std::size_t>(n);
    if (n == 2 && AreTheSame()) {
      PrintLinesBlankAdd("<e>R2 as R1");
      DispLines.Add("<e>R2 as R1");
      d.SummaryLine[2] = "as R1";
      return;
    }
    if (!fAddUnread[i].empty()) text[i] = "not checked";
    if (span > 0)
      BothLinesBlankAdd(Keep(4) + "<e>R" + N(n) + " (" + ld(mag[i]) + " kN" +
                        (total[i] < 0 ? " upward" : "") + ") : " + text[i]);
    if (d.BTyp[i] == btypNone && refused[i].empty()) continue;
    if (d.IncAddLoad[i]) {
      if (!fAddUnread[i].empty()) {
        BothLinesBlankAdd("<e>Additional load on bearing R" + N(n) + ": " + fAddUnread[i] +
                          ": bearing not checked" + PassFailSuffix(false));
        d.SummaryLine[i] = "not checked: " + fAddUnread[i];
        continue;
      }
      // The parts print when they are not the netted live load's (within a
      // rounding of the sums).
      const double tol = 5e-4 * (1 + std::fabs(d.AddLoadLive[i]));
      const bool parts = std::fabs(fAddLiveDown[i] - std::max(0.0f, d.AddLoadLive[i])) > tol ||
                         std::fabs(fAddLiveUp[i] - std::min(0.0f, d.AddLoadLive[i])) > tol;
      const bool deadParts = fAddDeadDown[i] > 0 && fAddDeadUp[i] < 0;
      const std::string deadText =
          deadParts ? ld(fAddDeadDown[i]) + " kN pressing down, " + ld(fAddDeadUp[i]) + " kN lifting"
                    : ld(d.AddLoadDead[i]) + " kN";
      if (FirstChar(d.AddLoadDeadXP[i]) == '#' && (parts || deadParts))
        BothLinesBlankAdd(
            "Additional load on bearing: " + SheetText(d.AddLoadDesc[i]) + " :  Dead: " + deadText +
            ";  Live: " +
            (parts ? ld(fAddLiveDown[i]) + " kN pressing down, " + ld(fAddLiveUp[i]) + " kN lifting"
                   : ld(d.AddLoadLive[i]) + " kN") +
            " (each taken alone)");
      else if (FirstChar(d.AddLoadDeadXP[i]) == '#')
        BothLinesBlankAdd("Additional load on bearing: " + SheetText(d.AddLoadDesc[i]) + " :  Dead: " +
                          ld(d.AddLoadDead[i]) + " kN;  Live: " + ld(d.AddLoadLive[i]) + " kN");
      else
        BothLinesBlankAdd("Additional load on bearing: " + SheetText(d.AddLoadDesc[i]) + " :  Dead: " +
                          SheetText(ExprEqualsPrefix(d.AddLoadDeadXP[i])) + ld(d.AddLoadDead[i]) + " kN" +
                          "   Live: " + SheetText(ExprEqualsPrefix(d.AddLoadLiveXP[i])) +
                          ld(d.AddLoadLive[i]) + " kN (unf)");
      const bool upward = upwardAt[i];
      const double gInf = en1990::FavourableFactor<double>(eqUsed[i], true, duDead),
                   gSup = en1990::UnfavourableFactor<double>(eqUsed[i], true, duDead);
      const std::string deadFactored =
          deadParts ? ld(fAddDeadDown[i]) + " x " + FactorText(upward ? gInf : gSup) + " - " +
                          ld(-fAddDeadUp[i]) + " x " + FactorText(upward ? gSup : gInf)
                    : ld(d.AddLoadDead[i]) + " x " + FactorText(gDead[i]);
      // Under 6.10a/b the sheet says which of them the total is.
      const std::string which =
          eqs.N > 1 ? std::string(" (") + EquationNames[eqUsed[i]] + ")" : std::string();
      const std::string f = fAddSource[i] && beamLoads
                                ? "Factored additional load = " + ld(srcPerm[i]) + " + " + ld(srcVar[i]) +
                                      " = " + ld(factAdd[i]) + " kN (item " + N(fAddSourceItem[i]) + "'s " +
                                      (upwardAt[i] ? "least" : "greatest") + " design reaction at R" +
                                      N(fAddSourceSupport[i]) + ", permanent + variable, " +
                                      EquationNames[eqUsed[i]] + ")"
                                : "Factored additional load = " + deadFactored + " + " + ld(liveUsed[i]) +
                                      " x " + FactorText(gLive[i]) + " = " + ld(factAdd[i]) + " kN" + which;
      DispLines.Add(f);
      PrintLines.Add(f);
      BothLinesBlankAdd("Total load on bearing = " + ld(reaction[i]) + " + " + ld(factAdd[i]) + " = " +
                        ld(total[i]) + " kN");
    }
    if (!refused[i].empty()) {
      BothLinesBlankAdd("<e>Bearing R" + N(n) + ": " + refused[i] + PassFailSuffix(false));
      d.SummaryLine[i] = "not checked: " + refused[i];
      continue;
    }
    if (IsTimBeam() && SizedType(d.BTyp[i])) {
      PrintLines.Add(Keep(5));
      PrintLines.Add("");
      if (TimStrength[1] != TimStrength[2] || Kc90[1] != Kc90[2] || fc90dLines[1] != fc90dLines[2]) {
        std::string kc;
        SendToMainFormGetStr(WM_APP_GETKC90LINE, static_cast<platform::WPARAM>(Id), kc, n);
        PrintLines.Add("Timber: <>>" + fc90dLines[i]);
        PrintLines.Add("<!>" + kc);
        PrintLines.Add("<!>Design bearing strength = " + FormatPropertyValue(fc90dAt[i]) + " x " +
                       FormatPropertyValue(Kc90[i]) + " = " + FormatPropertyValue(TimStrength[i]) +
                       " N/mm<2>");
      }
      const float cant = n == 1 ? lhCant : rhCant;
      const bool twoEnds = cant > 0.3f;
      // 6.1.5(1): 30 mm beyond each side the timber runs on, but no more than l.
      const int ext = std::min(30, std::max(d.BearWid[i], 0));
      const int contact = d.BearWid[i] + (twoEnds ? 2 * ext : ext);
      // The load of the class that governs: its combinations with its strength.
      const int g = GoverningClass[i];
      const double load = g >= 0 ? std::fabs(GoverningLoad[i]) : mag[i];
      TimStressAct = W > 0 && d.BearWid[i] > 0 ? static_cast<float>(load * 1000 / (contact * W)) : 0.0f;
      d.TimStressAct[i] = TimStressAct;
      const bool ok = TimStrength[i] >= TimStressAct;
      if (g >= 0)
        PrintLines.Add("<!>Governing: " + Classes[static_cast<std::size_t>(g)].Name +
                       ", k<\\>mod</> = " + Fixed(2, Classes[static_cast<std::size_t>(g)].Kmod) +
                       ": load on the bearing " + ld(load) + " kN" + (GoverningLoad[i] < 0 ? " upward" : "") +
                       " (largest load/strength)  <r>[EC5 3.1.3(2)]");
      PrintLines.Add(std::string("<!>Timber/") + (d.BTyp[i] == btypPadstone ? "padstone" : "plate") +
                     " bearing contact length taken as " + N(d.BearWid[i]) + " + " +
                     (twoEnds ? "2 x " + N(ext) : N(ext)) + " = " + N(contact) + " mm <r>[6.1.5(1)]");
      PrintLines.Add("<!>Bearing stress on underside of timber = " + ld(load) + " x 1000/(" + Trimmed(1, W) +
                     " x " + N(contact) + ") = " + FormatPropertyValue(TimStressAct) + " N/mm<2>" +
                     (ok ? " <= " : " >") + FormatPropertyValue(TimStrength[i]) + " N/mm<2>" +
                     PassFailSuffix(ok));
      if (!ok) {
        if (auto* item = dynamic_cast<TCalcItem*>(
                ParamToRef<TBaseItem>(SendToMainForm(WM_APP_GETITEM, static_cast<platform::WPARAM>(Id)))))
          item->AddFailMode(fmTimBearing);
        fOK = false;
      }
    }
    const bool enh1 = d.MasData[1].Enhances();
    const bool enhThis = d.MasData[i].Enhances();
    auto masonry = [&](bool blankFirst, const std::string& userText) {
      if (d.SameStress) return;
      if (d.MasData[i].UnitType != utNone) {
        if (blankFirst) PrintLines.Add("");
        AddMasonryBlock(n, (n == 1 && enhThis) || (n == 2 && !enh1 && enhThis), n == 2 && enh1);
      } else if (blankFirst) {
        PrintLines.Add("");
        PrintLines.Add(userText);
      } else {
        PrintLinesBlankAdd(userText);
      }
    };
    switch (d.BTyp[i]) {
      case btypUser: {
        platform::TStringList merged;
        MergeNotes(&d.Details[i], &merged, 0, false);
        for (const std::string& l : merged.Lines()) PrintLines.Add(l);
        DispLines.Add("");
        for (const std::string& l : merged.Lines()) DispLines.Add(l);
        d.SummaryLine[i] =
            d.Details[i].Count() > 0 && !ProjectInfo.SummaryNotes ? d.Details[i][0] : std::string(" ");
        break;
      }
      case btypPadstone: {
        d.SummaryLine[i] = text[i];
        masonry(true, "Masonry design strength = " + Fixed(2, d.MasonryStress[i]) +
                          " N/mm<2> (User-entered value)");
        DispLines.Add("Stress under padstone = " + Fixed(2, stress[i]) + " N/mm<2>");
        PrintLinesBlankAdd("Stress under padstone = " + ld(mag[i]) + " x 1000/(" + N(d.BearLen[i]) + " x " +
                           N(d.BearWid[i]) + ") = " + Fixed(2, stress[i]) + " N/mm<2>" +
                           PassFailSuffix(d.MasonryStress[i] >= stress[i]));
        if (!heightNote[i].empty()) BothLinesBlankAdd(heightNote[i]);
        PrintLines.Add("Padstone concrete in bearing under the beam (not checked by Lintora)  <r>[EC2 6.7]");
        AddWallNotChecked();
        platform::TStringList merged;
        MergeNotes(&d.Details[i], &merged, 0, false);
        PrintLines.Add("");
        for (const std::string& l : merged.Lines()) PrintLines.Add(l);
        for (const std::string& l : merged.Lines()) DispLines.Add(l);
        break;
      }
      case btypPlate: {
        if (IsTimBeam()) PrintLinesBlankAdd(Keep(3) + d.SummaryLine[i]);
        DispLines.Add("");
        DispLines.Add(d.SummaryLine[i]);
        masonry(false, "Local design strength of masonry (factored) = " +
                           FormatPropertyValue(d.MasonryStress[i]) + " N/mm<2> (User-entered value)");
        if (IsTimBeam())
          PrintLinesBlankAdd("Bearing plate projection = " + N(d.BearLen[i]) +
                             "/2 = " + FormatPropertyValue(projection[i]) + "mm");
        else
          PrintLinesBlankAdd("Bearing plate projection beyond stiff bearing length = (" + N(d.BearLen[i]) +
                             "-" + Trimmed(1, b1) + ")/2 = " + FormatPropertyValue(projection[i]) + "mm");
        DispLines.Add("Factored stress under plate = " + Fixed(2, stress[i]) + " N/mm<2>");
        PrintLinesBlankAdd("Factored stress under plate = " + ld(mag[i]) + " x 1000/(" + N(d.BearLen[i]) +
                           " x " + N(d.BearWid[i]) + ") = " + Fixed(2, stress[i]) + " N/mm<2>");
        std::string req = std::string("Required plate thickness = ") + tagRoot + "(3 x " +
                          Fixed(2, stress[i]) + " x " + FormatPropertyValue(projection[i]) + " x " +
                          FormatPropertyValue(projection[i]) + "/" + Fixed(0, fy[i]) +
                          ") = " + FormatPropertyValue(d.ReqdThk[i]) + " mm";
        if (d.ReqdThk[i] != static_cast<float>(d.BearHt[i])) req += ": use " + N(d.BearHt[i]) + "mm";
        PrintLines.Add(req);
        const std::string bend = "Factored bending stress in plate = " + Fixed(2, stress[i]) + " x " +
                                 FormatPropertyValue(projection[i]) + " x (" +
                                 FormatPropertyValue(projection[i]) + "/2)/(" + N(d.BearHt[i]) + " x " +
                                 N(d.BearHt[i]) +
                                 "/6) = " + Fixed(AutoDecimals(static_cast<float>(fb[i])), fb[i]) +
                                 " N/mm<2> (f<\\>y</>=" + Fixed(0, fy[i]) + " N/mm<2>)";
        DispLines.Add(bend);
        PrintLines.Add(bend);
        AddWallNotChecked();
        platform::TStringList merged;
        if (d.Details[i].Count() > 0) PrintLines.Add("");
        MergeNotes(&d.Details[i], &merged, 0, false);
        for (const std::string& l : merged.Lines()) {
          PrintLines.Add(l);
          DispLines.Add(l);
        }
        break;
      }
      default:
        break;
    }
    if (lifts(n)) {
      PrintLines.Add("");
      PrintLines.Add(upliftLine(n));
    }
    if (equLifts(n)) {
      PrintLines.Add("");
      PrintLines.Add(equLine(n));
    }
  }
}

// ---------------------------------------------------------------- Reports

void TBearings::AddQA(platform::TStringList& ts, const std::string& qKey) const {
  // QA values are file data: "." and no grouping, whatever the user's locale.
  for (int n : {1, 2}) {
    const auto i = static_cast<std::size_t>(n);
    const std::string k = qKey + "R" + N(n);
    const std::string size = N(Data.BearLen[i]) + " x " + N(Data.BearWid[i]);
    switch (Data.BTyp[i]) {
      case btypUser:
        ts.Add(k + "type,User-defined");
        break;
      case btypPadstone:
        ts.Add(k + " type,Padstone " + size);
        ts.Add(k + " minlen," + N(Data.ReqdLen[i]));
        break;
      case btypPlate:
        ts.Add(k + " type,Bearing plate " + size);
        ts.Add(k + " minlen," + N(Data.ReqdLen[i]));
        ts.Add(k + " minthk," + FloatToDotStrDP(2, false, Data.ReqdThk[i]));
        break;
      default:
        ts.Add(k + " type,None");
        break;
    }
  }
}

void TBearings::AddSummaryLines(platform::TStringList& ts) {
  for (int n : {1, 2}) {
    const auto i = static_cast<std::size_t>(n);
    if (Data.SummaryLine[i].empty()) continue;
    ts.Add("<!>Bearing R" + N(n) + ": " + Data.SummaryLine[i]);
    if (ProjectInfo.SummaryNotes && !(n == 2 && Data.SummaryLine[2] == "as R1"))
      MergeNotes(&Data.Details[i], &ts, 2, false);
  }
}

bool TBearings::Renumber(int OldId, int NewId) {
  if (OldId == NewId) return false;
  bool changed = false;
  if (Id == OldId) {
    Id = NewId;
    changed = true;
  }
  const std::string from = "#" + N(OldId) + "R", to = "#" + N(NewId) + "R";
  bool refers = false;
  for (int n : {1, 2}) {
    const auto i = static_cast<std::size_t>(n);
    refers = refers || Data.AddLoadDeadXP[i].rfind(from, 0) == 0 || Data.AddLoadLiveXP[i].rfind(from, 0) == 0;
  }
  if (refers) {
    for (int n : {1, 2}) {
      const auto i = static_cast<std::size_t>(n);
      // An item that is gone leaves the reference marked missing ("?"),
      // never naming another item.
      for (std::string* xp : {&Data.AddLoadDeadXP[i], &Data.AddLoadLiveXP[i]})
        if (xp->rfind(from, 0) == 0) *xp = NewId < 1 ? "?" + *xp : to + xp->substr(from.size());
    }
    changed = true;
  }
  return changed;
}

void TBearings::ListSources(std::vector<int>& Ids) const {
  for (int n : {1, 2}) {
    const auto i = static_cast<std::size_t>(n);
    if (!Data.IncAddLoad[i]) continue;
    if (const int m = ReactionRefItem(UpperCase(Data.AddLoadDeadXP[i])); m > 0) Ids.push_back(m);
  }
}

bool TBearings::UsesId(int xId) const {
  const std::string ref = "#" + N(xId) + "R";
  for (int n : {1, 2}) {
    const auto i = static_cast<std::size_t>(n);
    if (Data.IncAddLoad[i] && UpperCase(Data.AddLoadDeadXP[i]).find(ref) == 0) return true;
  }
  return false;
}

// ---------------------------------------------------------------- File

void TBearings::XMLSaveToNode(const TXmlNode& Node) const {
  auto num = [](double x) { return FloatToDotStrDP(3, false, x); };
  try {
    for (int n : {1, 2}) {
      const auto i = static_cast<std::size_t>(n);
      const TBearingData& d = Data;
      const TXmlNode b = Node.NodeNew("BEARING_R" + N(n));
      // A bearing kept whole as read goes back whole while its choice is refused.
      if (d.KeptElement[i] && StructureRefused(d.Unread[i])) {
        b.CopyFrom(TXmlNode(d.KeptElement[i]->document_element()));
        continue;
      }
      const unsigned char t = d.BTyp[i];
      b.AttributeAdd("Type", TypeName(t));
      if (t != btypUser && t != btypPadstone && t != btypPlate) continue;
      b.AttributeAdd("AddLoad", YesNoText[d.IncAddLoad[i] ? 1 : 0]);
      if (d.IncAddLoad[i]) {
        b.AttributeAdd("AddLoadDesc", d.AddLoadDesc[i]);
        d.Unread[i].Write(b, "AddLoadDead", DotSeparatedExpr(d.AddLoadDeadXP[i]));
        d.Unread[i].Write(b, "AddLoadLive", DotSeparatedExpr(d.AddLoadLiveXP[i]));
      }
      if (SizedType(t)) {
        const TMasonryDataRec& m = d.MasData[i];
        // A record out of range would be written as a different masonry.
        if (m.UnitType < utNone || m.UnitType > utArtStone || m.MortarType < mtM2 || m.MortarType > mtM12)
          throw platform::ERangeError("Bearing R" + N(n) + " masonry data out of range");
        const bool calc = m.UnitType != utNone;
        b.AttributeAdd("CalcMasonryStrength", YesNoText[calc ? 1 : 0]);
        if (calc) {
          b.AttributeAdd("MortarClass", MortarNames[m.MortarType]);
          b.AttributeAdd("ThinJoint", YesNoText[m.ThinJoint ? 1 : 0]);
          b.AttributeAdd("UnitType", UnitTypeNames[m.UnitType]);
          d.Unread[i].Write(b, "UnitThk", m.BlockThk);
          d.Unread[i].Write(b, "UnitStrength", num(m.CompStress));
          b.AttributeAdd("SpecialConst", YesNoText[m.SiteControl == scSpecial ? 1 : 0]);
          b.AttributeAdd("SpecialMfr", YesNoText[m.MfrCategory == mcSpecial ? 1 : 0]);
          b.AttributeAdd("MasonryStrength", num(d.MasonryStress[i]));
          b.AttributeAdd("Enhance", YesNoText[m.Enhanced ? 1 : 0]);
          d.Unread[i].Write(b, "BearEndDist", m.EndDist);
          d.Unread[i].Write(b, "BearUSHeight", num(m.USHeight));
        } else {
          d.Unread[i].Write(b, "MasonryStrength", num(d.MasonryStress[i]));
        }
        d.Unread[i].Write(b, "Width", d.BearWid[i]);
        d.Unread[i].Write(b, "Length", d.BearLen[i]);
        b.AttributeAdd("UnreinfPadstone", YesNoText[d.UnreinfPS[i] ? 1 : 0]);
        d.Unread[i].Write(b, t == btypPadstone ? "PadstoneHt" : "PlateThk", d.BearHt[i]);
      }
      b.AttributeAdd("NoteLines", d.Details[i].Count());
      if (d.Details[i].Count() > 0) {
        const TXmlNode notes = b.NodeNew("NOTES");
        for (int k = 0; k < d.Details[i].Count(); ++k)
          notes.AttributeAdd("Line_" + N(k + 1), d.Details[i][k]);
      }
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Error saving bearing data\n") + e.what());
    throw;
  }
}

void TBearings::XMLReadNode(const TXmlNode& Node) {
  static constexpr auto A = BearingAttributes;
  for (int n : {1, 2}) {
    const auto i = static_cast<std::size_t>(n);
    try {
      TBearingData& d = Data;
      TMasonryDataRec& m = d.MasData[i];
      // A missing element reads as an empty one; the attributes of a present
      // one are found in one pass, not searched for by name at each read.
      const TXmlNode b = Node.NodeByName(n == 1 ? "BEARING_R1" : "BEARING_R2");
      const TXmlAttributeValues v(b, A);
      // A number as the file writes it, with a dot for the decimals. One that
      // is not ("abc", "7.3abc", "1e999"), or is beyond what can be built, is
      // kept as given and refuses a bearing it sizes, never read as 0 or as
      // the number it starts with. What the bearing does not use is neither
      // kept nor written back.
      TUnreadSizes& unread = d.Unread[i];
      unread.Clear();
      d.KeptElement[i].reset();
      // A choice is Y or N, or none given (N); any other text is kept and
      // refuses the bearing, never read by its first letter.
      auto yes = [&](std::size_t At, const char* Name, const char* What) {
        if (!v.Has(At)) return false;
        const std::string_view t = v.Value(At);
        if (t == "Y" || t == "Yes") return true;
        if (t != "N" && t != "No") unread.Refuse(Name, What, std::string(t), "is none of Y and N");
        return false;
      };
      {
        // The type by its name (older files gave its first letter); none given is none.
        const std::string_view type = v.Value(A["Type"], "None");
        d.BTyp[i] = btypNone;
        if (type == "User-defined" || type == "U")
          d.BTyp[i] = btypUser;
        else if (type == "Padstone" || type == "P")
          d.BTyp[i] = btypPadstone;
        else if (type == "Bearing plate" || type == "B")
          d.BTyp[i] = btypPlate;
        else if (type != "None" && type != "N")
          unread.Refuse("Type", "bearing type", std::string(type),
                        "is none of None, User-defined, Padstone and Bearing plate");
      }
      TUnreadSizes unused;
      const bool sized = SizedType(d.BTyp[i]);
      // Strengths in N/mm2 and the height in m: none is a thousand.
      auto num = [&](bool Used, std::size_t At, const char* Name, const char* What, double Most = 1000) {
        return static_cast<float>(
            (Used ? unread : unused).ReadNumber(Name, v.Value(At, nullptr), 0, What, 0, Most));
      };
      // 0 is a size not given, which the check refuses with its own words.
      auto size = [&](std::size_t At, const char* Name, const char* What) {
        return (sized ? unread : unused)
            .ReadValue(Name, v.Value(At, nullptr), 0, What, 0, static_cast<int>(MaxBearingSize) - 1);
      };
      d.BearWid[i] = size(A["Width"], "Width", "width (A)");
      d.BearLen[i] = size(A["Length"], "Length", "length (B)");
      d.UnreinfPS[i] = yes(A["UnreinfPadstone"], "UnreinfPadstone", "unreinforced padstone choice");
      if (d.BTyp[i] == btypPadstone) d.BearHt[i] = size(A["PadstoneHt"], "PadstoneHt", "padstone height");
      if (d.BTyp[i] == btypPlate) d.BearHt[i] = size(A["PlateThk"], "PlateThk", "plate thickness");
      d.IncAddLoad[i] = yes(A["AddLoad"], "AddLoad", "additional load choice");
      // Cut as it is read, as a beam load's description is.
      // Mostly none is given: an empty text is taken without a string made.
      if (const char* desc = v.Value(A["AddLoadDesc"]); *desc != '\0')
        d.AddLoadDesc[i] = LoadNameText(desc, Id);
      else
        d.AddLoadDesc[i].clear();
      SysSeparatedExprInto(v.Value(A["AddLoadDead"]), d.AddLoadDeadXP[i]);
      SysSeparatedExprInto(v.Value(A["AddLoadLive"]), d.AddLoadLiveXP[i]);
      // An additional load given as nothing is none, never 0.
      if (d.IncAddLoad[i])
        for (const auto& [at, name, what] :
             {std::tuple{A["AddLoadDead"], "AddLoadDead", "additional permanent load"},
              std::tuple{A["AddLoadLive"], "AddLoadLive", "additional variable load"}})
          if (v.Has(at) && Trim(v.String(at)).empty())
            unread.Refuse(name, what, v.String(at), "gives no load");
      const std::string_view mortar = v.Value(A["MortarClass"], "M2");
      m.MortarType = mortar == "M12" ? mtM12 : mortar == "M6" ? mtM6 : mortar == "M4" ? mtM4 : mtM2;
      if (mortar != "M12" && mortar != "M6" && mortar != "M4" && mortar != "M2")
        unread.Refuse("MortarClass", "mortar class", std::string(mortar), "is none of M2, M4, M6 and M12");
      // Older files hold no flag: general-purpose mortar.
      m.ThinJoint = yes(A["ThinJoint"], "ThinJoint", "thin joint choice");
      const std::string_view unit = v.Value(A["UnitType"], "None");
      m.UnitType = utNone;
      bool unitKnown = unit == "None" || unit == "Hollow block";
      // Only a name of the same first letter is compared in full.
      for (int u = 0; u < UnitTypeCount; ++u)
        if (!unit.empty() && *UnitTypeNames[u] == unit.front() && unit == UnitTypeNames[u]) {
          m.UnitType = static_cast<TUnitType>(u);
          unitKnown = true;
        }
      if (unit == "Hollow block") m.UnitType = utPerfBlock;
      if (!unitKnown)
        unread.Refuse("UnitType", "masonry unit type", std::string(unit), "is none of the unit types");
      const bool calc = m.UnitType != utNone;
      // Outside the shape factor's table it is refused by the check, as typed.
      m.BlockThk = (sized && calc ? unread : unused)
                       .ReadValue("UnitThk", v.Value(A["UnitThk"], nullptr), 0, "unit thickness");
      m.CompStress = num(sized && calc, A["UnitStrength"], "UnitStrength", "unit strength");
      m.MfrCategory =
          yes(A["SpecialMfr"], "SpecialMfr", "special manufacturing control choice") ? mcSpecial : mcNormal;
      m.SiteControl =
          yes(A["SpecialConst"], "SpecialConst", "special site control choice") ? scSpecial : scNormal;
      m.Enhanced = yes(A["Enhance"], "Enhance", "enhancement choice");
      m.EndDist = static_cast<int>(
          num(sized && calc, A["BearEndDist"], "BearEndDist", "end distance", MaxBearingSize - 1));
      m.USHeight = num(sized && calc, A["BearUSHeight"], "BearUSHeight", "height to the load");
      // Worked out again where the masonry is; the user's where it is not.
      d.MasonryStress[i] = num(sized && !calc, A["MasonryStrength"], "MasonryStrength", "masonry strength");
      // A choice that shapes what the element holds is kept with it whole.
      if (StructureRefused(unread) && !b.IsNull()) {
        auto kept = std::make_shared<pugi::xml_document>();
        kept->append_copy(b.Raw());
        d.KeptElement[i] = kept;
      }
      std::string told;
      for (const std::string& why : unread.Reasons()) told += (told.empty() ? "the " : "; the ") + why;
      // Kept as given and saved back: the bearing is refused, the file read whole.
      if (!told.empty())
        ShowReadWholeErrorBox("Error", "Error reading bearing data",
                              "Bearing R" + N(n) + ": " + told + ": the bearing is not checked");
      const std::string wrong =
          ReadNoteLines(b.NodeByName("NOTES"), v.Integer(A["NoteLines"], 0), d.Details[i]);
      if (!wrong.empty())
        ShowErrorBox("Error", "Error reading bearing data", "Bearing R" + N(i) + ": " + wrong);
    } catch (const std::exception& e) {
      ShowErrorBox("Error", "Error reading bearing data", e.what());
    }
  }
}
