// The search for the smallest standard width or depth with which the beam
// passes, and the check of the standard size lists.

#include "core/evaluator.h"
#include "core/message_boxes.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "timberrc/timber_beam.h"
#include "timberrc/timber_format.h"

namespace {

float ValueOf(std::string Text, int MaxLen) {
  return static_cast<float>(EvaluateLength(Text, TLengthUnit::Millimetres, MaxLen));
}

// The plate depth for the timber depth text Depth; a corrected text is kept and reported.
float PlateDepth(TFlitchBeam& T, const std::string& Depth) {
  std::string t = ReplaceAll("d", Depth, ReplaceAll("D", Depth, T.Data.fdXP));
  const std::string before = t;
  const float v = static_cast<float>(EvaluateLength(t, TLengthUnit::Millimetres, static_cast<int>(t.size())));
  if (t != before) {
    ShowErrorBox("Item " + std::to_string(T.Id()),
                 "Please check flitch plate depth as it has been changed to " + t, "Was: " + T.Data.fdXP);
    T.Data.fdXP = t;
  }
  return v;
}

}  // namespace

// For the length of a size search, the classes' actions are worked out for
// its first candidate and kept for the others: the loads are the same.
class TClassActionsHold {
public:
  explicit TClassActionsHold(TFlitchBeam& B) : beam_(B) {
    beam_.holdClasses_ = true;
    beam_.classKey_.reset();
  }
  ~TClassActionsHold() { beam_.holdClasses_ = false; }
  TClassActionsHold(const TClassActionsHold&) = delete;
  TClassActionsHold& operator=(const TClassActionsHold&) = delete;

private:
  TFlitchBeam& beam_;
};

void TFlitchBeam::AutoWidth() {
  const TClassActionsHold hold(*this);
  if (IsFlitched) Plate.D = PlateDepth(*this, Data.dXP);
  B = 50;
  std::string list = GetSettingStr(cfgTimberWidths);
  // The last entry taken from the list; past the list the width steps on.
  std::string entry;
  for (;;) {
    if (!list.empty()) {
      entry = Trim(CutField(list, ','));
      if (entry == "?") entry = Trim(CutField(list, ','));
      if (!entry.empty()) {
        Data.bXP = entry;
        const float v = ValueOf(entry, 7);
        if (v > 0) B = v;
        if (!(v > 0) && !list.empty()) continue;
      }
    } else {
      B += 5;
      Data.bXP = TimWhole(B);
    }
    if (!(B > 0)) {
      B = 50;
      Data.bXP = "50";
    }
    if (B >= 500 || entry.empty()) break;
    if (Calc(false)) break;
    // Nothing the width can mend: stop at once.
    if (FailModes.Contains(fmCannotHandle)) break;
  }
  Calc(true);
  Data.bXP = "? " + Data.bXP;
  if (Data.bXP.size() > 7) Data.bXP = RemoveChar(' ', Data.bXP);
}

void TFlitchBeam::AutoDepth() {
  const TClassActionsHold hold(*this);
  std::string list = GetSettingStr(cfgTimberDepths);
  Data.bXP = Trim(TrimLeftChar('?', Trim(Data.bXP)));
  if (Data.bXP.empty()) Data.bXP = IsFlitched ? "2No 47" : "47";
  B = ValueOf(Data.bXP, 7);
  if (IsFlitched) {
    std::string t = Data.fbXP;
    Plate.B = static_cast<float>(EvaluateLength(t, TLengthUnit::Millimetres, 0));
    Data.fbXP = t;
  }
  for (;;) {
    std::string entry = Trim(CutField(list, ','));
    if (entry == "?") entry = Trim(CutField(list, ','));
    if (entry.empty()) break;
    Data.dXP = entry;
    D = ValueOf(entry, 7);
    if (!(D > 0)) D = 50;
    if (IsFlitched) Plate.D = PlateDepth(*this, TimWhole(D));
    // The last entry is checked by the full calculation below.
    if (list.empty()) break;
    if (Calc(false)) break;
    // A flitch beam's plate, bolt holes and bolt edge distances fit only a
    // timber deep enough: a refusal there is no end to the search.
    if (FailModes.Contains(fmCannotHandle) && !IsFlitched) break;
  }
  Calc(true);
  Data.dXP = "? " + TimWhole(D);
}

bool ValidDimList(const std::string& List, std::string& Bad) {
  std::string rest = List;
  while (!rest.empty()) {
    const std::string entry = Trim(CutField(rest, ','));
    Bad = entry;
    if (entry.empty()) return false;
    if (entry[0] == '?') continue;
    int n = 0;
    std::size_t i = 0;
    while (i < entry.size() && entry[i] >= '0' && entry[i] <= '9' && n < 100000)
      n = n * 10 + (entry[i++] - '0');
    if (n <= 0) return false;
  }
  return true;
}
