/*
 * Holds what two kinds of column item share: a base class whose one load list supplies the totals,
 * reactions and references, and free functions that read and save column data as XML attributes.
 * Edits, id changes and copies pass through the base item and then the load list, so that cached
 * totals and the owner id keep step with the item. AutoSelect is the derived class's
 * recalculation, run before print lines are handed out from an edited column and after a copy. The
 * readers don't stop at a bad value: they report it under the item's number, and a refused size is
 * also recorded in the caller's TUnreadSizes.
 */
#include "columns/base_column.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <map>

#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "model/note_lines.h"
#include "model/qa_file.h"
#include "model/size_fields.h"

TBaseColumn::TBaseColumn(TItemTypes Wht, int xId, int wn, TWinOps wco) : TCalcItem(Wht, xId, wn, wco) {
  Loads.SetOwnerId(xId);
  IsNew = true;
}

TBaseColumn::~TBaseColumn() = default;

// Clearing the flag leaves the list's cached totals alone; only setting it forces them to be
// worked out again.
void TBaseColumn::SetEdited(bool Value) {
  TCalcItem::SetEdited(Value);
  if (Value) Loads.MarkAllChanged();
}

// The list's owner id must follow the item's id, since ReadColumnEffLengths reports its problems
// under Loads.OwnerId().
void TBaseColumn::SetId(int Value) {
  TCalcItem::SetId(Value);
  Loads.SetOwnerId(Value);
}

// The caller owns the copy and must allow for nullptr, which is what an exception in AutoSelect
// also gives.
std::unique_ptr<platform::TStringList> TBaseColumn::GetPrintLines(int /*PrintWhat*/) {
  try {
    if (Edited()) AutoSelect();
    auto ts = std::make_unique<platform::TStringList>();
    for (int i = 0; i < PrintLines.Count(); ++i) ts->Add(PrintLines[i]);
    return ts;
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "Error encountered while getting column print lines", e.what());
    return nullptr;
  }
}

// The result is true when either the base item or the loads changed. If the loads throw after the
// base has changed, it stays true.
bool TBaseColumn::Renumber(int OldId, int NewId) {
  if (OldId == NewId) return false;
  bool result = false;
  try {
    result = TCalcItem::Renumber(OldId, NewId);
    if (Loads.Renumber(OldId, NewId)) result = true;
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("TBaseColumn.Renumber error: ") + e.what());
  }
  return result;
}

// Not a plain query: a column whose loads use xId is marked edited, which also drops its cached
// totals.
bool TBaseColumn::UsesId(int xId) {
  const bool uses = Loads.UsesId(xId);
  if (uses) SetEdited(true);
  return uses;
}

void TBaseColumn::CopyFrom(TBaseItem* p) {
  TCalcItem::CopyFrom(p);
  if (auto* c = dynamic_cast<TBaseColumn*>(p); c != nullptr && c != this) {
    Loads.Assign(c->Loads);
    // Set after Assign so that the list ends up owned by this column, not by the one copied.
    Loads.SetOwnerId(Id());
    Loads.SetOffDim12(c->Loads.OffDim12());
    Loads.SetOffDim3(c->Loads.OffDim3());
    Loads.SetOffDim4(c->Loads.OffDim4());
    Loads.MarkAllChanged();
  }
  // Runs even when p is no column or is this one.
  AutoSelect();
}

void TBaseColumn::FillReacts(int ReactNo, TDurValueArray& TDV) { Loads.FillReacts(ReactNo, TDV); }

void TBaseColumn::SetNoLoadsMessage() {
  DispLines.Clear();
  PrintLines.Clear();
  AddToBoth("NO LOAD ENTERED");
}

namespace {

// Each total takes its own worse equation, so the totals need not belong together. If 610a gives
// 135 dead and 240 in all, and 610b gives 125 and 275, the results are 135 and 275.
float Factored(TColLoadList& L, float (TColLoadList::*Tot)(TEquation)) {
  if (ProjectInfo.UseEq == ueq610ab) return std::max((L.*Tot)(eq610a), (L.*Tot)(eq610b));
  return (L.*Tot)(eq610);
}

}  // namespace

float TBaseColumn::TotDeadFact() { return Factored(Loads, &TColLoadList::GetTotDead); }
float TBaseColumn::TotLiveFact() { return Factored(Loads, &TColLoadList::GetTotLive); }
float TBaseColumn::TotLoadFact() { return Factored(Loads, &TColLoadList::GetTotLoad); }

int TBaseColumn::AddAxialLoadSummary(platform::TStringList& ts) {
  // A total that is no number prints as 0.00.
  auto kN = [](float x) { return FloatToStrDP(2, false, std::isnan(x) ? 0.0f : x); };
  ts.Add("<!>Axial load (unfactored/factored):  " + kN(TotLoadUnf()) + "/" + kN(TotLoadFact()) + " kN");
  // Starting from 0 means only a pull is picked up: axial loads of 120, -15 and -40 give -40,
  // while 120 and 30 leave 0 and add no uplift line.
  float least = 0;
  for (const TColLoadArrangement& a : Loads.Arrangements()) least = std::min(least, a.NEd);
  if (!(least < 0)) return 1;
  ts.Add("<!>Uplift (least factored axial load):  " + kN(least) + " kN");
  return 2;
}

// ---- Shared element parts

void ReadColumnEffLengths(const TXmlNode& Node, TColLoadList& Loads, TUnreadSizes& Unread) {
  // A missing text is the default length, never "restrained". A blank one
  // names no length: the list would take it as the default, so it is kept
  // apart as given and refuses the item.
  auto read = [&](const char* Name) -> std::string {
    if (!Node.HasAttribute(Name)) return DefaultEffLenText();
    return SysSeparatedExpr(Node.ReadAttributeString(Name, ""));
  };
  // Both texts go into the list before either is judged, so a faulty one is still there to be
  // corrected.
  Loads.SetEffLenXPMajor(read("LeMajor"));
  Loads.SetEffLenXPMinor(read("LeMinor"));
  for (const auto& [name, what] : {std::pair{"LeMajor", "major"}, std::pair{"LeMinor", "minor"}}) {
    if (Node.HasAttribute(name) && Trim(Node.ReadAttributeString(name)).empty()) {
      Unread.Refuse(name, std::string(what) + " axis effective length", Node.ReadAttributeString(name),
                    "gives no length");
      ReportColumnValue(Loads.OwnerId(),
                        std::string(what) + " axis effective length \"" +
                            UnreadSizeShown(Node.ReadAttributeString(name)) +
                            "\" gives no length: the column is not checked until it is given");
      continue;
    }
    // The text is judged against the list's column length, so that length must be set before this
    // function is called.
    const std::string problem = EffLenTextProblem(read(name), Loads.Lengthm());
    if (!problem.empty())
      ReportColumnValue(Loads.OwnerId(), std::string(what) + " axis effective length \"" +
                                             UnreadSizeShown(Node.ReadAttributeString(name)) + "\" " +
                                             problem + ": the column is not checked until it is corrected");
  }
}

// The count is written even when it is 0, but the NOTES child only when there are lines.
void SaveColumnNotes(const TXmlNode& Node, const platform::TStringList& Notes) {
  Node.AttributeAdd("NoteLines", Notes.Count());
  if (Notes.Count() == 0) return;
  const TXmlNode el = Node.NodeNew("NOTES");
  for (int i = 0; i < Notes.Count(); ++i) el.AttributeAdd("Line_" + std::to_string(i + 1), Notes[i]);
}

void ReadColumnNotes(const TXmlNode& Node, platform::TStringList& Notes, int OwnerId) {
  Notes.Clear();
  const int claimed = Node.ReadAttributeInteger("NoteLines", 0);
  const TXmlNode el = Node.NodeByName("NOTES");
  // The lines held, by number, in one pass; a gap reads as an empty line.
  std::map<int, std::string> held;
  bool beyond = false;
  if (!el.IsNull())
    for (int a = 0; a < el.AttributeCount(); ++a) {
      const std::string name = el.AttributeName(a);
      if (name.size() <= 5 || !SameText(name.substr(0, 5), "Line_")) continue;
      const std::string digits = name.substr(5);
      // Six digits at most keep the number well within an int; a longer one is skipped.
      if (!IsDigitsOnly(digits) || digits.size() > 6) continue;
      const int j = StrToIntOrZero(digits);
      if (j < 1) continue;
      if (j > MaxColumnNoteLines) {
        beyond = true;
        continue;
      }
      // The first attribute for a number wins: after "Line_1", a "Line_01" is ignored.
      held.emplace(j, el.AttributeValue(a));
    }
  // Every line held is read, whatever the count says.
  const int upTo = TakeProjectLines(held.empty() ? 0 : held.rbegin()->first);
  // With only Line_1 and Line_4 held, four lines are added, the second and third empty.
  for (int j = 1; j <= upTo; ++j) {
    const auto it = held.find(j);
    Notes.Add(it == held.end() ? std::string() : it->second);
  }
  // The count is compared with the highest line number, not with how many lines are present, so a
  // gap alone is not reported.
  const int lastHeld = held.empty() ? 0 : held.rbegin()->first;
  if (beyond || claimed != lastHeld)
    ShowErrorBox("File read error",
                 "The column notes give " + std::to_string(claimed) + " lines but hold " +
                     (beyond ? "more than " + std::to_string(MaxColumnNoteLines) : std::to_string(lastHeld)) +
                     ": " + std::to_string(Notes.Count()) + " lines were read",
                 "Item " + std::to_string(OwnerId));
}

namespace {

// An optional "-", digits and at most one ".", with a digit somewhere.
bool IsFileNumber(const std::string& Text) {
  // "-.5" and "1." pass; "+2", "1e3", "1,5" and "-" do not.
  bool digit = false, point = false;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else if (!(c == '-' && i == 0)) {
      return false;
    }
  }
  return digit;
}

}  // namespace

bool ReadColumnNumber(const TXmlNode& Node, const char* Name, double Default, double Min, double Max,
                      double& Value) {
  if (!Node.HasAttribute(Name)) {
    // The default is not tested against Min and Max.
    Value = Default;
    return true;
  }
  const std::string text = Trim(Node.ReadAttributeString(Name));
  if (!IsFileNumber(text)) {
    Value = std::numeric_limits<double>::quiet_NaN();
    return false;
  }
  Value = DotStrToFloat(text);
  // An out-of-range number stays in Value, so a caller must not use it after false.
  return std::isfinite(Value) && Value >= Min && Value <= Max;
}

void ReportColumnValue(int Item, const std::string& Problem) {
  // The text is kept as given and saved back: the column is refused, the file read whole.
  ShowReadWholeErrorBox("File read error", "Item " + std::to_string(Item) + ": " + Problem,
                        "Check it in the column's editor.");
}

float ReadColumnLength(const TXmlNode& Node, const char* Name, int Item, const std::string& What,
                       TUnreadSizes& Unread) {
  double v = 0;
  // A missing attribute takes the default 0, which is in range, and so returns 0 with no report.
  if (ReadColumnNumber(Node, Name, 0, 0, MaxColumnLengthm, v)) return static_cast<float>(v);
  const std::string text = Node.ReadAttributeString(Name);
  const std::string why =
      "is not a length from 0 to " + FloatToStrDP(0, false, static_cast<float>(MaxColumnLengthm)) + " m";
  Unread.Refuse(Name, What, text, why);
  ReportColumnValue(Item, What + " \"" + UnreadSizeShown(text) + "\" " + why +
                              ": the column is not checked until it is given");
  // v may be NaN or out of range here, so a plain 0 is returned instead.
  return 0;
}

// Only Value goes through QAField; Key is written as it is, so it must contain no comma.
std::string ColumnQALine(int UniqueId, const std::string& Key, const std::string& Value) {
  return std::to_string(UniqueId) + "," + Key + "," + QAField(Value);
}
