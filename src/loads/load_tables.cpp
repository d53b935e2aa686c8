// The load list's texts for the calculation sheet: the table lines, the two
// legends under the table, and the notes' format.

#include <algorithm>
#include <array>
#include <string>

#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "loads/keep_values.h"
#include "loads/load_list.h"
#include "model/item_refusal.h"
#include "model/markup.h"

namespace {

int CharCount(const std::string& S) {
  int n = 0;
  for (char c : S)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// A relieving load's line with its reactions as it lifts: the analysis
// takes its negative part as nought, but the supports feel it. Field 8 and 9
// (from 1) are the reactions at R1 and R2 (on a cantilever alone, field 8 is
// its total).
std::string LiftingLine(TCustomBeamLoad& Ld, const std::array<double, 3>& R1, const std::array<double, 3>& R2,
                        bool CantOnly) {
  if (Ld.Edited()) Ld.Redo();
  std::array<std::string, 11> t = Ld.TableTexts();
  auto sum = [](const std::array<double, 3>& a) { return a[0] + a[1] + a[2]; };
  if (CantOnly) {
    t[8] = FloatToStrDP(2, false, static_cast<double>(Ld.LdRHCantLoadUnf()) - sum(R1));
  } else {
    t[8] = FloatToStrDP(2, false, static_cast<double>(Ld.LdR1UnfTotLoad()) - sum(R1));
    t[9] = FloatToStrDP(2, false, static_cast<double>(Ld.LdR2UnfTotLoad()) - sum(R2));
  }
  std::string s = t[1];
  for (int i = 2; i <= 10; ++i) s += "<!>" + t[i];
  return s;
}

}  // namespace

void TCustomBeamLoadList::AddTableLines(platform::TStringList& ts) {
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      if (TCustomBeamLoadList* child = ld->ChildList()) child->AddTableLines(ts);
    } else if (ld->Relieves()) {
      ts.Add(LiftingLine(*ld, LiftedParts(*ld, 1), LiftedParts(*ld, 2), false));
    } else {
      ts.Add(ld->TableLine());
    }
  }
}

bool TCustomBeamLoadList::HasRelievingLoad() {
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      if (TCustomBeamLoadList* child = ld->ChildList(); child != nullptr && child->HasRelievingLoad())
        return true;
    } else {
      if (ld->Edited()) ld->Redo();
      if (ld->Relieves()) return true;
    }
  }
  return false;
}

// Brought-forward loads that lost their source are refused with the rest.
std::string TCustomBeamLoadList::NoSpanReason() const {
  return SpanRefused() ? SheetText(fSpanUnreadWhy) : "The span is nought";
}

std::vector<std::string> TCustomBeamLoadList::UnreadReasons() {
  std::vector<std::string> reasons;
  if (!fSpanUnreadWhy.empty()) reasons.push_back(SheetText(fSpanUnreadWhy));
  for (const TKeptLoadElement& k : fKeptElements) reasons.push_back(SheetText(k.Why));
  for (auto& ld : fLoads) {
    if (ld->Edited()) ld->Redo();
    if (!ld->ValueUnread().empty())
      reasons.push_back(SheetText("Load \"" + ld->Data().LdName + "\": " + ld->ValueUnread()));
    if (ld->HasChildList()) {
      if (TCustomBeamLoadList* child = ld->ChildList())
        for (const std::string& r : child->UnreadReasons()) reasons.push_back(r);
      // A source refused for its own loads gives reactions worked out with
      // nought: the load is refused with it.
      std::string why;
      if (ld->BFItemNo > 0 && ld->BFRefusalAsked())
        why = ld->BFRefusal();
      else if (ld->BFItemNo > 0 && SendToMainFormGetStr(WM_APP_GETREFUSEDLOADS, ld->BFItemNo, why) < 0)
        why.clear();
      if (!why.empty())
        reasons.push_back(SheetText(
            "Load \"" + ld->Data().LdName +
            "\": " + RefusedSourceText("brought-forward load " + ld->Data().Ld1XP, ld->BFItemNo, why)));
    } else if (ld->PositionUnread()) {
      reasons.push_back(SheetText("Load \"" + ld->Data().LdName + "\": a position cannot be read"));
    }
    // A brought-forward load marked "?" has lost its source (or never had
    // one): it is no load of nought.
    if (ld->LostItsSource())
      reasons.push_back(SheetText("Load \"" + ld->Data().LdName + "\": brought-forward load " +
                                  ld->Data().Ld1XP + " is missing its source"));
  }
  return reasons;
}

void TCustomBeamLoadList::AddCantLines(platform::TStringList& ts) {
  for (auto& ld : fLoads) {
    if (ld->HasChildList()) {
      if (TCustomBeamLoadList* child = ld->ChildList()) child->AddCantLines(ts);
    } else if (ld->Relieves()) {
      ts.Add(LiftingLine(*ld, LiftedParts(*ld, 1), {0, 0, 0}, true));
    } else {
      ts.Add(ld->CantLine());
    }
  }
}

std::string TCustomBeamLoadList::LoadTypesLine() const {
  // The letters the table's type column shows, so that every one is explained.
  bool has[128] = {};
  // A load not derived yet has no kind: its record's letter stands in.
  for (const auto& ld : fLoads) {
    const char c = ld->TypChar() == '-' ? ld->Data().TypChr : ld->TypChar();
    has[static_cast<unsigned char>(c) & 0x7F] = true;
  }
  std::string s = fLoads.empty() ? "" : "Load types: ";
  if (has['O']) s += "O:Beam o.w.; ";
  if (has['U']) s += "U:UDL; ";
  if (has['R']) s += "R:Part UDL; ";
  if (has['V']) s += "V:Variable load; ";
  if (has['P']) s += "P:Point load; ";
  return s + "  Load positions: m. from R1";
}

std::string TCustomBeamLoadList::LoadDurationsLine() const {
  bool has[LoadDurCount] = {};
  bool other = false;
  for (const auto& ld : fLoads) {
    has[ld->Dur()] = true;
    other = other || ld->Dur() != duDead;
  }
  std::string s = fLoads.empty() ? "" : "Load durations: ";
  if (has[duDead]) s += "G: Dead; ";
  if (other) s += "Qx: Imposed: ";
  static const struct {
    TLoadDur Dur;
    const char* Text;
  } entries[] = {{duQA, "QA: Residential; "}, {duQB, "QB: Office; "},  {duQC, "QC: Assembly; "},
                 {duQD, "QD: Retail; "},      {duQE, "QE: Storage; "}, {duQF, "QF: Traffic; "},
                 {duQG, "QG: Traffic; "},     {duQH, "QH: Roof; "}};
  for (const auto& e : entries)
    if (has[e.Dur]) s += e.Text;
  if (has[duQS] || has[duQT]) s += "QS/QT: Snow; ";
  s = Trim(s);
  while (!s.empty() && s.back() == ';') s.pop_back();
  return s;
}

int TCustomBeamLoadList::LoadNameMaxLength() const {
  int n = 9;
  for (const auto& ld : fLoads) {
    if (ld->HasChildList()) {
      if (TCustomBeamLoadList* child = ld->ChildList()) n = std::max(n, child->LoadNameMaxLength());
    }
    n = std::max(n, CharCount(ld->LdName()));
  }
  return n;
}

TNoteFormat TCustomBeamLoadList::NoteFormat() const { return IsScriptText(fNotes.get()) ? nfPascal : nfText; }
