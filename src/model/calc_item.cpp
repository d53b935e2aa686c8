/*
 * Gives calculation items their default reactions and failure texts, copies connection data, and
 * looks up data of other items. The look-ups send a message with the item number to the main form,
 * which answers with a number or an object. Reaction references such as "#12R1D" are taken apart
 * here and resolved by the same route.
 */
#include "model/calc_item.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "platform/errors.h"

// ---- TCalcItem

void TCalcItem::FillReacts(int /*ReactNo*/, TDurValueArray& TDV) {
  // Zeros are written for each duration, so a caller's old values do not survive in TDV.
  for (int d = duDead; d <= duTotal; ++d) {
    TDV.SetDurVal(static_cast<TLoadDur>(d), 0);
    TDV.SetLiftVal(static_cast<TLoadDur>(d), 0);
  }
}

// Joins the texts in enum order, turns the last comma into "and" and raises the first letter:
// "bending, shear, deflection" becomes "Bending, shear and deflection". The comma is sought in the
// finished text, so a mode's own text should hold none. An empty set gives "".
std::string FailModesText(TFailModes Modes) {
  std::string text;
  const bool told = Modes.Contains(fmIncomplete) || Modes.Contains(fmRefused);
  for (int m = 0; m < FailModeCount; ++m) {
    if (!Modes.Contains(static_cast<TFailMode>(m))) continue;
    // With an incomplete or refused calculation already told, the general "cannot handle" mode
    // adds nothing and is left out.
    if (told && m == fmCannotHandle) continue;
    if (!text.empty()) text += ", ";
    text += FailModeText[m];
  }
  const std::size_t comma = text.rfind(',');
  if (comma != std::string::npos) text = text.substr(0, comma) + " and" + text.substr(comma + 1);
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

std::string TCalcItem::FailMsg(int /*Op*/) {
  if (FailModes.Empty()) return "";
  return "Member fails: " + FailModesText(FailModes);
}

std::string TCalcItem::FlagMsg(int FlagPC) const {
  if (FlagModes.Empty()) return "";
  const std::string text = FailModesText(FlagModes);
  const std::string pc = std::to_string(FlagPC);
  // The joined text decides between singular and plural: " and " is there as soon as two modes are
  // listed.
  if (text.find(" and ") != std::string::npos) return text + " exceed " + pc + "% of allowable values";
  return text + " exceeds " + pc + "% of allowable value";
}

// ---- TConnData

void TConnData::Assign(const TConnData& Src) {
  // Without this test a self-assignment would lose its notes, as Notes.Clear below would empty the
  // source too.
  if (&Src == this) return;
  // Copied field by field, so a field added to TConnData needs a line here as well.
  What = Src.What;
  BeamNo = Src.BeamNo;
  SupportedSecName = Src.SupportedSecName;
  SupportedSecGrade = Src.SupportedSecGrade;
  SupportNo = Src.SupportNo;
  SupportSecName = Src.SupportSecName;
  SupportSecGrade = Src.SupportSecGrade;
  ReactNo = Src.ReactNo;
  ConnTo = Src.ConnTo;
  ConnLoad = Src.ConnLoad;
  ConnLoadUnread = Src.ConnLoadUnread;
  SupportedSecGradeUnread = Src.SupportedSecGradeUnread;
  SupportSecGradeUnread = Src.SupportSecGradeUnread;
  BoltGradeUnread = Src.BoltGradeUnread;
  Unread = Src.Unread;
  Location = Src.Location;
  Bolt = Src.Bolt;
  EndCl = Src.EndCl;
  TopCl = Src.TopCl;
  NL = Src.NL;
  NDT = Src.NDT;
  NDB = Src.NDB;
  PlateLen = Src.PlateLen;
  PlateWid = Src.PlateWid;
  PlateThk = Src.PlateThk;
  WeldSize = Src.WeldSize;
  Offset = Src.Offset;
  ShowDetails = Src.ShowDetails;
  ShowLocOnDwg = Src.ShowLocOnDwg;
  Notes.Clear();
  for (int i = 0; i < Src.Notes.Count(); ++i) Notes.Add(Src.Notes[i]);
  PrintOp = Src.PrintOp;
}

// ---- Look-ups

namespace {

void RequireNonNegative(int ItemId) {
  if (ItemId < 0) throw platform::ERangeError();
}

// T must be the type that Msg answers with, as the number is turned back into a pointer to it. A
// null answer shows a box only when Missing is given, and is still returned, so callers must test
// for it.
template <class T>
T* AskForObject(unsigned Msg, int ItemId, const char* Missing) {
  T* found = ParamToRef<T>(SendToMainForm(Msg, ItemId));
  if (!found && Missing) ShowErrorBox("Error", std::string(Missing) + std::to_string(ItemId));
  return found;
}

}  // namespace

TItemTypes GetItemType(int ItemId) {
  RequireNonNegative(ItemId);
  const auto kind = SendToMainForm(WM_APP_GETITEMKIND, ItemId);
  // An answer outside the enum's range becomes Nul instead of an invalid enum value.
  return (kind >= 0 && kind < ItemTypeCount) ? static_cast<TItemTypes>(kind) : Nul;
}

TBaseItem* GetItemObject(int ItemId) {
  RequireNonNegative(ItemId);
  return ParamToRef<TBaseItem>(SendToMainForm(WM_APP_GETITEM, ItemId));
}

float GetItemSpan(int ItemId) {
  RequireNonNegative(ItemId);
  return SendToMainFormGetFloat(WM_APP_GETSPAN, ItemId);
}

TBeamLoadList* GetItemBeamLoads(int ItemId) {
  return AskForObject<TBeamLoadList>(WM_APP_GETLOADLIST, ItemId, "Could not find beam load list for item ");
}

TBeamLoadList* FetchBeamLoads(int ItemId) {
  return AskForObject<TBeamLoadList>(WM_APP_GETLOADLIST, ItemId, "Could not find beam load list for item ");
}

TBeamSteelData* FetchBeamSteelData(int ItemId) {
  return AskForObject<TBeamSteelData>(WM_APP_GETSTEELDATA, ItemId,
                                      "Could not find beam steel data for item ");
}

TBeamTimberData* FetchTimberBeamData(int ItemId) {
  return AskForObject<TBeamTimberData>(WM_APP_GETTIMBERDATA, ItemId,
                                       "Could not find timber beam data for item ");
}

TBeamRCData* FetchRCData(int ItemId) {
  return AskForObject<TBeamRCData>(WM_APP_GETRCBEAMDATA, ItemId, "Could not find RC data for item ");
}

TBaseStlSection* FetchStlSection(int ItemId) {
  RequireNonNegative(ItemId);
  return AskForObject<TBaseStlSection>(WM_APP_GETSTEELSECTION, ItemId, nullptr);
}

// The caller cannot tell a real S275 from the fallback; FetchKnownStlGrade gives that difference
// in its result.
TStlGrade FetchStlGrade(int ItemId) {
  TStlGrade grade = S275;
  FetchKnownStlGrade(ItemId, grade);
  return grade;
}

bool FetchKnownStlGrade(int ItemId, TStlGrade& Grade) {
  const long answer = static_cast<long>(SendToMainForm(WM_APP_GETSTEELGRADE, ItemId));
  // 0 is S235, 2 is S355 and any other answer reads as S275. Grade is written even when the result
  // is false.
  Grade = answer == 0 ? S235 : answer == 2 ? S355 : S275;
  return answer != StlGradeKeptAnswer;
}

// A count of 0 is reported but still returned, so callers must cope with it.
int FetchNoOfSecs(int ItemId) {
  const int n = static_cast<int>(SendToMainForm(WM_APP_GETSTEELSECCOUNT, ItemId));
  if (n == 0)
    ShowErrorBox("Error", "Could not find number of steel secs data for item " + std::to_string(ItemId));
  return n;
}

// ---- Reaction references

namespace {

// The whole text must be a number. The range is tested because long may be wider than int; on
// failure value is left alone.
bool ReadInteger(const std::string& s, int& value) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || end == s.c_str() || v < INT32_MIN || v > INT32_MAX) return false;
  // strtol takes leading blanks; an item number does not.
  if (s[0] == ' ' || s[0] == '\t') return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

// Gives 12 for "#12R1" and 0 for text that is no reference. What follows the R is not examined.
int ReactionRefItem(const std::string& Text) {
  if (Text.size() < 3 || Text[0] != '#') return 0;
  long long n = 0;
  std::size_t i = 1;
  for (; i < Text.size() && Text[i] >= '0' && Text[i] <= '9'; ++i) {
    n = n * 10 + (Text[i] - '0');
    // Stops long digit strings before the sum can overflow and keeps the result within int.
    if (n > 1000000000) return 0;
  }
  if (i == 1 || i == Text.size() || (Text[i] != 'R' && Text[i] != 'r')) return 0;
  return static_cast<int>(n);
}

// Resolves a reference to the reaction's present value. "#12R1D" has its R at index 3, so the item
// is 12, the support 1 and the last letter D, which asks for the dead part. Malformed text gives 0
// and is marked in the caller's own string: "12R1" becomes "?12R1".
float ReactionRefValue(std::string& Ref) {
  bool malformed = Ref.empty() || Ref[0] != '#';
  std::size_t r = std::string::npos;
  if (!malformed) {
    r = Ref.find('R');
    // Position (1-based) below 3 means no digit between "#" and "R".
    malformed = r == std::string::npos || r + 1 < 3 || r + 1 == Ref.size();
  }
  char which = 0;
  int item = 0;
  if (!malformed) {
    which = Ref[r + 1];
    malformed = which != '1' && which != '2';
  }
  if (!malformed) malformed = !ReadInteger(Ref.substr(1, r - 1), item);
  if (malformed) {
    Ref = "?" + Ref;
    return 0;
  }
  // Without a suffix the last character is the support digit itself, so "#12R1" falls through to
  // the plain reaction.
  const char last = Ref.back();
  unsigned msg;
  if (last == 'D')
    msg = which == '1' ? WM_APP_GETR1DEAD : WM_APP_GETR2DEAD;
  else if (last == 'L')
    msg = which == '1' ? WM_APP_GETR1LIVE : WM_APP_GETR2LIVE;
  else if (last == 'P')  // the variable parts that press the support down
    msg = which == '1' ? WM_APP_GETR1LIVEDOWN : WM_APP_GETR2LIVEDOWN;
  else if (last == 'U')  // the variable parts that lift it
    msg = which == '1' ? WM_APP_GETR1LIVEUP : WM_APP_GETR2LIVEUP;
  else
    msg = which == '1' ? WM_APP_GETR1 : WM_APP_GETR2;
  return SendToMainFormGetFloat(msg, item);
}
