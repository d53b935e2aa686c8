// Keeping a load list consistent: the own-weight load, renumbered items,
// references to other items, and cantilevers removed from the member.

#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "loads/action_envelope.h"
#include "loads/cant_loads.h"
#include "loads/load_kinds.h"
#include "loads/load_list.h"
#include "model/calc_item.h"

namespace {

bool StartsWith(const std::string& S, const std::string& Prefix) { return S.rfind(Prefix, 0) == 0; }

}  // namespace

// ---- One load

bool TCustomBeamLoad::Renumber(int OldId, int NewId) {
  if (OldId == NewId) return false;
  bool changed = false;
  try {
    if (FirstChar(fData.Ld1XP) == '#' || FirstChar(fData.Ld2XP) == '#') {
      const std::string oldRef = "#" + std::to_string(OldId) + "R";
      const std::string newRef = NewId < 1 ? std::string("#?R") : "#" + std::to_string(NewId) + "R";
      for (std::string* xp : {&fData.Ld1XP, &fData.Ld2XP}) {
        if (xp->find(oldRef) == std::string::npos) continue;
        *xp = ReplaceAll(oldRef, newRef, *xp);
        changed = true;
      }
      SetEdited(true);
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Beam load error",
                 "Error renumberinging beam load list data [Item " + std::to_string(OwnerId()) + ": " +
                     std::to_string(OldId) + "=" + std::to_string(NewId) + "]",
                 e.what());
  }
  return changed;
}

void TCustomBeamLoad::ListSources(std::vector<int>& Ids) const {
  // Only a text that starts with "#" refers to a reaction: the others are not
  // looked into, as an open asks it of every load.
  for (const std::string* t : {&fData.Ld1XP, &fData.Ld2XP})
    if (!t->empty() && t->front() == '#')
      if (const int n = ReactionRefItem(*t); n > 0) Ids.push_back(n);
}

bool TCustomBeamLoad::UsesId(int x) const {
  const std::string ref = "#" + std::to_string(x) + "R";
  return StartsWith(fData.Ld1XP, ref) || StartsWith(fData.Ld2XP, ref);
}

// ---- The list

TCustomBeamLoad* TCustomBeamLoadList::OWLoad(bool Create) {
  // A member of span 0 with a load beyond the root is a cantilever.
  const bool cant = fSpan == 0 && !(fRHCantLen <= 0);
  auto rightClass = [cant](TCustomBeamLoad* ld) {
    return cant ? dynamic_cast<TCantLoadOW*>(ld) != nullptr : dynamic_cast<TBeamLoadOW*>(ld) != nullptr;
  };

  TCustomBeamLoad* ow = nullptr;
  bool pending = Create;
  // In the local format: the text is saved and evaluated like a typed one.
  std::string remembered = FloatToStrMax3DP(0.1);
  for (int i = Count() - 1; i >= 0; --i) {
    TCustomBeamLoad* ld = fLoads[static_cast<std::size_t>(i)].get();
    if (rightClass(ld)) {
      ow = ld;  // the lowest index wins
      pending = false;
    } else if (ld->LdName() == "o.w.") {
      // Left from the member's other shape: its value carries over.
      remembered = ld->Ld1XP();
      fEnvelope.reset();
      fLoads.erase(fLoads.begin() + i);
      // One own weight is enough: another of the right class stands.
      pending = ow == nullptr;
    }
  }
  if (pending) {
    fEnvelope.reset();
    if (cant) {
      fLoads.insert(fLoads.begin(), std::make_unique<TCantLoadOW>(BlankBeamLoadRec(), this));
      ow = fLoads.front().get();
    } else {
      fLoads.push_back(std::make_unique<TBeamLoadOW>(BlankBeamLoadRec(), this));
      ow = fLoads.back().get();
    }
    ow->SetEdited(true);
  }
  if (ow == nullptr) return nullptr;

  ow->SetDur(duDead);
  ow->SetLdName("o.w.");
  if (ow->Ld1XP().empty()) ow->SetLd1XP(remembered);
  ow->SetLd2XP("");
  ow->SetFromXP(ow->LHCantLen() == 0 ? std::string("0") : FloatToStrMax3DP(fMinFrom));
  ow->SetThruXP(!(ow->RHCantLen() <= 0) ? FloatToStrMax3DP(fMaxThru) : std::string("L"));
  return ow;
}

float TCustomBeamLoadList::OWLoadkNm() {
  TCustomBeamLoad* ow = OWLoad(true);
  if (ow == nullptr) return 0;
  if (ow->Edited()) ow->Redo();
  return ow->Ld1Val();
}

namespace {

// kg/m to kN/m: the member's own weight, to 0.00001 kN/m (a hundredth of
// the catalogue's 0.1 kg/m). Not rounded up: the own weight holds a member
// down under uplift, where more of it than the member weighs is unsafe.
double OWkNm(float Ld) { return std::round(static_cast<double>(Ld) * 9.81 / 1000 * 1e5) / 1e5; }

// In the local format, as a typed value is kept.
std::string OWText(double W) {
  std::string s = FloatToStrTrim(5, false, W);
  if (s.find_first_of(".,") == std::string::npos) s += FloatToStrMax3DP(0.0).substr(1);
  return s;
}

}  // namespace

bool TCustomBeamLoadList::ResetOWkgm(float Ld) {
  TCustomBeamLoad* ow = OWLoad(true);
  if (ow == nullptr) return false;
  const std::string text = Ld > 0 ? OWText(OWkNm(Ld)) : FloatToStrMax3DP(0.1);
  if (ow->Ld1XP() == text) return false;
  ow->SetLd1XP(text);
  ow->Redo();
  return true;
}

bool TCustomBeamLoadList::SetOWkgm(float Ld) {
  const double w = OWkNm(Ld);
  const std::string text = OWText(w);
  TCustomBeamLoad* ow = OWLoad(true);
  if (ow == nullptr) return false;
  if (ow->Edited()) ow->Redo();
  if (ow->Ld1XP() == text || !(ow->Ld1Val() < static_cast<float>(w))) return false;
  ow->SetLd1XP(text);
  ow->Redo();
  return true;
}

bool TCustomBeamLoadList::RemoveCants() {
  int first = -1;
  for (int i = 0; i < Count(); ++i) {
    TCustomBeamLoad* ld = fLoads[static_cast<std::size_t>(i)].get();
    bool changed = false;
    // Both ends are brought onto the span, each to the nearer support: moving
    // only the end that lies off its own side would leave a load wholly on a
    // cantilever reversed (and swapped back onto it), and a point load, whose
    // one position is its start, where it stood. Both ends are read before
    // either text changes, as re-deriving a reversed load swaps its texts.
    const float thru = ld->Thru();
    const float from = GetLoadFrom(i);
    if (!(from >= 0)) {
      ld->SetFromXP("0 {! changed}");
      changed = true;
    } else if (from > ld->Span()) {
      ld->SetFromXP("L {! changed}");
      changed = true;
    }
    if (!(thru <= ld->Span())) {
      ld->SetThruXP("L {! changed}");
      changed = true;
    } else if (thru < 0) {
      ld->SetThruXP("0 {! changed}");
      changed = true;
    }
    if (changed && first < 0) first = i;
  }
  if (first < 0) return false;
  for (int i = first; i < Count(); ++i) fLoads[static_cast<std::size_t>(i)]->Redo();
  return true;
}

bool TCustomBeamLoadList::Renumber(int OldId, int NewId) {
  bool changed = false;
  try {
    for (auto& ld : fLoads) {
      if (ld->Renumber(OldId, NewId)) changed = true;
      if (ld->HasChildList())
        if (TCustomBeamLoadList* child = ld->ChildList())
          if (child->Renumber(OldId, NewId)) changed = true;
    }
    if (fOwnerId == OldId && OldId != NewId) {
      fOwnerId = NewId;
      changed = true;
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Beam " + std::to_string(fOwnerId) + ": Error",
                 std::string("Beam load list renumber error: ") + e.what());
  }
  return changed;
}

void TCustomBeamLoadList::ListSources(std::vector<int>& Ids) const {
  for (const auto& ld : fLoads) ld->ListSources(Ids);
}

bool TCustomBeamLoadList::UsesId(int x) {
  for (auto& ld : fLoads) {
    if (ld->UsesId(x)) {
      MarkAllChanged();
      return true;
    }
  }
  return false;
}

bool TCustomBeamLoadList::CheckHash(int ChId) const {
  const std::string ref = "#" + std::to_string(ChId);
  for (const auto& ld : fLoads)
    if (ld->Ld1XP().find(ref) != std::string::npos || ld->Ld2XP().find(ref) != std::string::npos) return true;
  return false;
}

bool TCustomBeamLoadList::HasPLBetween(float x1, float x2) {
  for (int i = std::max(0, fFirstPL); i <= fLastPL && i < Count(); ++i) {
    const float f = fLoads[static_cast<std::size_t>(i)]->From();
    if (x1 <= f && f <= x2) return true;
  }
  return false;
}

float TCustomBeamLoadList::PLpercent() {
  double total = 0, points = 0;
  for (auto& ld : fLoads) {
    const double w = std::fabs(ld->LdSpanLoadUnf());
    total += w;
    if (ld->Typ() == aPL) points += w;
  }
  if (total == 0) return 0;
  return static_cast<float>(std::fabs(100 * points / total));
}
