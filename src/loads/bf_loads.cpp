// Brought-forward point loads: a value text "#nRx" applies reaction x of the
// earlier item n at the load's position, one child point load per category
// and direction (what pushes, what lifts), so that the combinations factor
// each as its own action.

#include <exception>
#include <string>

#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "loads/load_kinds.h"
#include "loads/load_list.h"

namespace {

constexpr int MaxReferenceLength = 20;

const char* const BFFormatHelp =
    "Enter brought forward loads using the format #nRx where n is the number of the item being referenced "
    "(which must appear in the item list before the current item) and x the reaction number, 1 or 2 (this is "
    "ignored if the referenced item is a column or timber post but 1 or 2 must be entered)";

void ShowInvalidReference(const std::string& Ld1XP) {
  ShowErrorBox("Error", "The B/F load expression below is invalid", "Load: " + Ld1XP,
               platform::Buttons(platform::mbOK), 0, BFFormatHelp);
}

}  // namespace

TCustomBeamLoadList* TCustomBeamLoad::EnsureChildList() {
  if (!fChildList && fOwnerList != nullptr) fChildList = fOwnerList->CreateChildList();
  return fChildList.get();
}

void TCustomBeamLoad::ValidateBFReference(bool SpanMember) {
  if (FirstChar(fData.Ld1XP) != '#') {
    fChildList.reset();
    return;
  }
  auto markInvalid = [this] {
    fData.Ld1XP = FirstChars("?" + fData.Ld1XP, MaxReferenceLength);
    fChildList.reset();
    SetEdited(true);
  };

  // A reference ending in "L" is no load reference; it is kept, marked like any
  // other invalid reference, so that the user's load is not lost unseen.
  if (LastChar(fData.Ld1XP) == 'L') {
    ShowInvalidReference(fData.Ld1XP);
    markInvalid();
    return;
  }

  // A reference whose item has gone ("#?R1", as a renumbering marks it) is
  // missing its source: the sheet says so and the beam is refused, without a
  // box each time the beam is worked out.
  if (fData.Ld1XP.compare(0, 2, "#?") == 0) {
    markInvalid();
    return;
  }

  // A trailing "D" (dead part only, for other items) does not apply to a load.
  const std::string ref = TrimRightChar('D', fData.Ld1XP);
  const auto r = ref.find('R');
  const std::size_t pos = r == std::string::npos ? 0 : r + 1;  // 1-based
  if (pos < 3 || pos > 5 || pos >= ref.size()) {
    markInvalid();
    return;
  }
  BFItemNo = StrToIntOrZero(ref.substr(1, r - 1));
  const char reactCh = ref[r + 1];
  BFReactNo = reactCh == '1' ? 1 : reactCh == '2' ? 2 : 0;

  const bool valid = BFItemNo > 0 && BFItemNo < OwnerId() && BFReactNo != 0;
  if (valid) {
    // Asked on a cantilever too: an item without loads would otherwise give a
    // silent zero load there.
    const auto columnLoads =
        SendToMainForm(WM_APP_GETCOLUMNLOADCOUNT, static_cast<platform::WPARAM>(BFItemNo));
    const auto beamLoads = SendToMainForm(WM_APP_GETLOADCOUNT, static_cast<platform::WPARAM>(BFItemNo));
    if (columnLoads == 0 && beamLoads == 0) {
      fData.Ld1XP = FirstChars("?" + fData.Ld1XP, MaxReferenceLength);
      ShowErrorBox("Error",
                   "The B/F load expression below refers to a beam with no loads or an item that is not a "
                   "beam or column",
                   "Load: " + fData.Ld1XP);
    }
  } else {
    ShowInvalidReference(fData.Ld1XP);
    fData.Ld1XP = FirstChars("?" + fData.Ld1XP, MaxReferenceLength);
  }
  SetEdited(true);

  if (FirstChar(fData.Ld1XP) != '#') {
    fChildList.reset();
    return;
  }
  fData.TypChr = 'P';
  fTyp = aPL;
  if (TCustomBeamLoadList* child = EnsureChildList()) {
    child->SetOwnerId(OwnerId());
    if (SpanMember) {
      SetDur(duBF);
      child->SetSpan(fSpan);
    }
  }
}

void TCustomBeamLoad::PopulateBFChildren(bool CantOnly) {
  // Not yet validated: there is no reference to ask.
  if (!fChildList && BFItemNo <= 0) return;
  TCustomBeamLoadList* child = EnsureChildList();
  if (child == nullptr) return;
  child->ZapLoads();
  child->SetOwnerId(OwnerId());
  if (!CantOnly) child->SetSpan(fSpan);

  TDurValueArray tdv;
  fBFRefusal.clear();
  fBFRefusalAsked = false;
  if (BFItemNo > 0) {
    SendToMainForm(BFReactNo == 1 ? WM_APP_GETREACTIONS1 : WM_APP_GETREACTIONS2,
                   static_cast<platform::WPARAM>(BFItemNo), RefToParam(&tdv));
    std::string why;
    if (SendToMainFormGetStr(WM_APP_GETREFUSEDLOADS, static_cast<platform::WPARAM>(BFItemNo), why) >= 0)
      fBFRefusal = why;
    fBFRefusalAsked = true;
  }
  // What pushes and what lifts in each category are point loads of their
  // own, so that each is factored as its own action.
  for (int i = 0; i < 2 * (duTotal - duDead + 1); ++i) {
    const auto dur = static_cast<TLoadDur>(duDead + i / 2);
    const float v = i % 2 == 0 ? tdv.GetPushVal(dur) : tdv.GetLiftVal(dur);
    if (v == 0) continue;
    TBeamLoadRec rec = BlankBeamLoadRec();
    rec.TypChr = 'P';
    rec.LdName = fData.LdName;
    // Two decimals, or more where the part needs them: the receiver takes
    // what the source worked out.
    rec.Ld1XP = FloatToStrWhole(2, v);
    rec.FromXP = fData.FromXP;
    rec.ThruXP.clear();
    rec.Dur = dur;
    if (TCustomBeamLoad* ld = child->AddLoad(rec)) {
      ld->SetEdited(true);
      if (CantOnly) ld->SetSpans(fSpan, fLHCantLen, fRHCantLen);
    }
  }
  if (CantOnly) child->RedoAll();
}

void TCustomBeamLoad::SetDurWithChildren(TLoadDur Value) {
  if (Value != fData.Dur) {
    fData.Dur = Value;
    SetEdited(true);
  }
  if (fChildList)
    for (int i = 0; i < fChildList->Count(); ++i) fChildList->GetLoad(i)->SetDur(Value);
}

void TCustomBeamLoad::SetFromXPWithChildren(const std::string& Value) {
  if (Value != fData.FromXP) {
    fData.FromXP = Value;
    SetEdited(true);
  }
  if (fChildList)
    for (int i = 0; i < fChildList->Count(); ++i) fChildList->GetLoad(i)->SetFromXP(Value);
}

// ---- The point load on a member with a span

void TBeamLoadPL::ValidateChildList() { ValidateBFReference(true); }

void TBeamLoadPL::PopulateChildList() { PopulateBFChildren(false); }

void TBeamLoadPL::CheckStatus() {
  CheckStatusBeforeRedo();
  if (HasChildList()) {
    PopulateChildList();
    for (int i = 0; fChildList && i < fChildList->Count(); ++i) fChildList->GetLoad(i)->Redo();
  }
}

void TBeamLoadPL::CheckStatusBeforeRedo() {
  ValidateChildList();
  if (HasChildList())
    SetDur(duBF);
  else if (fData.Dur == duBF)
    SetDur(duQA);
}
