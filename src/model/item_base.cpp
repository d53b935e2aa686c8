#include "model/item_base.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/project_actions.h"
#include "model/markup.h"
#include "model/size_fields.h"
#include "platform/errors.h"

namespace {

int Checked(std::int64_t v) {
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    throw platform::EIntOverflow();
  return static_cast<int>(v);
}

// Caller tag of the close-windows message; the main window does not read it.
constexpr platform::WPARAM kDeleteAllWindowsTag = 973;

struct TWorkArea {
  int Held = 0;  // scopes open
  bool Known = false;
  int W = 0, H = 0;
};

TWorkArea& HeldArea() {
  static TWorkArea area;
  return area;
}

}  // namespace

TWorkAreaHeld::TWorkAreaHeld() { ++HeldArea().Held; }

TWorkAreaHeld::~TWorkAreaHeld() {
  TWorkArea& a = HeldArea();
  if (--a.Held == 0) a.Known = false;
}

platform::TRect DefaultItemWinRect(int xId, int W, int H) {
  const std::int64_t left = std::int64_t{W / 20} * (xId % 8) + W / 25;
  const std::int64_t top = std::int64_t{H / 20} * ((std::int64_t{xId} - 1) % 4) + H / 25;
  const std::int64_t width = W / 2;
  // H x 3 is whole-number arithmetic, then divided and rounded to nearest, halves to even.
  const int h3 = Checked(std::int64_t{H} * 3);
  const std::int64_t height = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(h3) / 4.0));
  return platform::TRect{Checked(left), Checked(top), Checked(left + width), Checked(top + height)};
}

TBaseItem::TBaseItem(TItemTypes Wht, int xId, int wn, TWinOps wco)
    : WinCloseOp(wco), fWhat(Wht), fId(xId), fWinNo(wn) {
  TWorkArea& a = HeldArea();
  if (a.Held == 0 || !a.Known) {
    a.W = static_cast<int>(SendToMainForm(WM_APP_GETWORKWIDTH));
    a.H = static_cast<int>(SendToMainForm(WM_APP_GETWORKHEIGHT));
    a.Known = a.Held > 0;
  }
  fWinRect = DefaultItemWinRect(xId, a.W, a.H);
}

void TBaseItem::CreateDone() {
  SetId(fId);
  SetWinNo(fWinNo);
  SetWinRect(fWinRect);
  PrtPrjOps = DefPrint();
}

TBaseItem::~TBaseItem() {
  try {
    TBaseItem::DeleteAllWindows();
  } catch (...) {
    // A window that cannot be closed must not stop the item being freed.
  }
}

int TBaseItem::GetUniqueId() {
  if (fUniqueId == 0) fUniqueId = NewUniqueId();
  return fUniqueId;
}

void TBaseItem::SetUniqueId(int Value) {
  if (Value > MaxUniqueId) Value = 0;
  fUniqueId = Value;
  if (UniqueIdCounter < Value) UniqueIdCounter = Value;
}

void TBaseItem::UpdateCaption() {
  if (ItemWindowOpen(fWinNo)) ItemWindows().SetWindowCaption(fWinNo, GetCaption());
}

void TBaseItem::SetScripterVars(TScripter& Scripter) {
  Scripter.AddConstant("ProductCode", ProductCode);
  Scripter.AddConstant("pi", 3.1415926535897932385);
  Scripter.AddConstant("mrOK", 1);
  Scripter.AddConstant("mrCancel", 2);
  Scripter.AddConstant("mrYes", 6);
  Scripter.AddConstant("mrNo", 7);
  // The box kinds and buttons are the desktop message box's flags, so that a
  // script's "mtConfirmation + mbYesNo" asks a question that can answer Yes.
  Scripter.AddConstant("mtWarning", 0x30);
  Scripter.AddConstant("mtError", 0x10);
  Scripter.AddConstant("mtInformation", 0x40);
  Scripter.AddConstant("mtConfirmation", 0x20);
  // A box cannot offer Yes without No: either asks both, and their sum too.
  Scripter.AddConstant("mbYes", 4);
  Scripter.AddConstant("mbNo", 0);
  Scripter.AddConstant("mbOK", 0);
  Scripter.AddConstant("mbCancel", 1);
  Scripter.AddConstant("mbYesNo", 4);
  Scripter.AddVariable("WindowTitle", ScriptCaption);
  Scripter.AddVariable("PrjMgrLine", ScriptPrjMgrLine);
}

void TBaseItem::ReadPrintOptions(const char* Value, int Missing, int Valid) {
  fPrintOpsHeld = false;
  fPrintOpsKept.clear();
  if (Value == nullptr) {
    PrtPrjOps = Missing;
    return;
  }
  int ops = 0;
  if (XmlIntegerOf(Value, ops)) {
    PrtPrjOps = ops & Valid;
    return;
  }
  // Read as none, the item would drop out of the printed project unseen.
  PrtPrjOps = fPrintOpsStandIn = DefPrint();
  fPrintOpsHeld = true;
  fPrintOpsKept = Value;
  TReadFaultBox box{"File read error",
                    "The print options \"" + UnreadSizeShown(Value) +
                        "\" are not a whole number: the item's usual sheets are marked for printing with the "
                        "project until its sheets are chosen, and the text is kept and saved back as it is",
                    "Item " + std::to_string(fId)};
  box.ReadWhole = true;
  ShowReadFault("print options not a number", "item " + std::to_string(fId), box);
}

void TBaseItem::WritePrintOptions(const TXmlNode& Node, const std::string& Name) const {
  if (fPrintOpsHeld && PrtPrjOps == fPrintOpsStandIn)
    Node.AttributeAdd(Name, fPrintOpsKept);
  else
    Node.AttributeAdd(Name, PrtPrjOps);
}

std::unique_ptr<TBaseItem> TBaseItem::CreateCopy() { return MakeItem<TBaseItem>(fWhat, 0, 0, woUnknown); }

// Items with one sheet answer only GetPrintLines: their default sheet is that one.
std::unique_ptr<platform::TStringList> TBaseItem::DefPrintLines() { return GetPrintLines(DefPrint()); }

std::unique_ptr<platform::TStringList> TBaseItem::GetPrintLines(int /*PrintWhat*/) {
  auto ts = std::make_unique<platform::TStringList>();
  ts->Add("TBaseItem.GetPrintLines called");
  return ts;
}

std::unique_ptr<TJPEG> TBaseItem::JPEG(int /*ImageNo*/, TBMPRect /*Sz*/) { return std::make_unique<TJPEG>(); }

bool TBaseItem::Renumber(int OldId, int NewId) {
  if (OldId == NewId) return false;
  if (OldId != fId) return false;
  SetEdited(true);
  SetId(NewId);
  return true;
}

void TBaseItem::Clear() {
  DispLines.Clear();
  PrintLines.Clear();
}

int TBaseItem::WindowsToBlockEnd() const {
  const int n = std::abs(fWinNo);
  return n < FirstItemWinNo ? 0 : ItemWinBlock - n % ItemWinBlock;
}

void TBaseItem::DeleteAllWindows() {
  for (int i = 0, n = WindowsToBlockEnd(); i < n; ++i)
    SendToMainForm(WM_APP_CLOSEWINDOWS, kDeleteAllWindowsTag, fWinNo + i);
}

void TBaseItem::Refresh(int /*DebugTrack*/) {
  if (ItemWindowOpen(fWinNo)) Disp(false);
}

bool TBaseItem::AnyWindowOpen() const { return ItemWindows().AnyOpen(fWinNo, WindowsToBlockEnd()); }

void TBaseItem::RetagWin(int NewTag) {
  if (std::abs(NewTag) == fWinNo) return;
  if (NewTag > 0) {
    // Every window of the item's block (its sheet, designs and drawings) moves
    // with it, the openings and splice drawing windows as much as its sheets:
    // left behind, they would outlive the item with its old number.
    for (int k = 0, n = WindowsToBlockEnd(); k < n; ++k)
      if (ItemWindows().AnyNumbered(fWinNo + k)) ItemWindows().RetagWindow(fWinNo + k, NewTag + k);
  } else if (ItemWindowOpen(fWinNo)) {
    ItemWindows().RetagWindow(fWinNo, NewTag);
  }
  SetWinNo(NewTag);
}

void TBaseItem::SetViewerPos() {
  NextViewerRect = {fWinRect.Left, fWinRect.Top, fWinRect.Width(), fWinRect.Height()};
}

void TBaseItem::AddToBoth(const std::string& Line) {
  DispLines.Add(Line);
  PrintLines.Add(Line);
}

void TBaseItem::AddParaToBoth(const std::string& Line) {
  DispLines.Add("");
  DispLines.Add(Line);
  PrintLines.Add("");
  PrintLines.Add(Line);
}

void TBaseItem::AddPrintPara(const std::string& Line) {
  PrintLines.Add("");
  PrintLines.Add(Line);
}

namespace {

// The texts alone: no object, nor a view told of the copy's changes.
platform::TStringList TextsOf(const platform::TStringList& Lines) {
  platform::TStringList r;
  for (int i = 0; i < Lines.Count(); ++i) r.Add(Lines[i]);
  return r;
}

}  // namespace

void TBaseItem::AddNotesToBoth(platform::TStringList* Notes) {
  if (!Notes) return;
  // The sheet shows the notes trimmed; the item keeps them as given.
  platform::TStringList shown = TextsOf(*Notes);
  TrimNotes(&shown);
  if (shown.Count() == 0) return;
  DispLines.Add("");
  PrintLines.Add("");
  MergeNotes(&shown, &DispLines, 0, true);
  MergeNotes(&shown, &PrintLines, 0, true);
}

// ---- Notes

namespace {

// Every occurrence, scanning from the left.
std::string Replace(const std::string& s, const std::string& find, const std::string& repl) {
  std::string out;
  std::size_t start = 0;
  for (std::size_t p = s.find(find); p != std::string::npos; p = s.find(find, start)) {
    out.append(s, start, p - start);
    out += repl;
    start = p + find.size();
  }
  out.append(s, start, std::string::npos);
  return out;
}

std::string RightTrim(const std::string& s) {
  std::size_t n = s.size();
  while (n > 0 && static_cast<unsigned char>(s[n - 1]) <= ' ') --n;
  return s.substr(0, n);
}

}  // namespace

void TrimNotes(platform::TStringList* Notes) {
  if (!Notes) return;
  try {
    for (int i = Notes->Count() - 1; i >= 0; --i) {
      const std::string t = RightTrim((*Notes)[i]);
      if (!t.empty()) {
        if (t != (*Notes)[i]) (*Notes)[i] = t;
        break;
      }
      Notes->Delete(i);
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Error trimming notes: ") + e.what());
  }
}

void MergeNotes(platform::TStringList* Given, platform::TStringList* Dest, int Indent, bool BlankFirst) {
  if (!Given || !Dest) return;
  // Trimmed for the sheet only: the item's own lines are saved as given.
  platform::TStringList trimmed = TextsOf(*Given);
  platform::TStringList* Notes = &trimmed;
  TrimNotes(Notes);
  if (Notes->Count() == 0) return;
  if (LinesHaveMarkupTags(Notes)) {
    try {
      for (int i = 0; i < Notes->Count(); ++i) Dest->Add((*Notes)[i]);
    } catch (const std::exception& e) {
      ShowErrorBox("Error", std::string("Error merging tagged notes: ") + e.what());
    }
    return;
  }
  try {
    const std::string crlf = "\r\n";
    const std::string mark(1, '\x0E');  // paragraph mark
    std::string text;
    for (int i = 0; i < Notes->Count(); ++i) text += (*Notes)[i] + crlf;
    text = Replace(text, "\n \r", "\n ");
    text = Replace(text, crlf + crlf + crlf, mark + mark);
    text = Replace(text, crlf + crlf, mark);
    text = Replace(text, " " + crlf + " ", " ");
    text = Replace(text, " " + crlf, " ");
    text = Replace(text, crlf + " ", " ");
    text = Replace(text, crlf, " ");
    if (BlankFirst) Dest->Add("");
    std::string prefix = Indent == 1 ? tagIndent1 : Indent == 2 ? tagIndent2 : "";
    prefix += std::string(tagNote) + tagParagraph;
    std::size_t start = 0;
    for (std::size_t p = text.find('\x0E'); p != std::string::npos; p = text.find('\x0E', start)) {
      const std::string piece = text.substr(start, p - start);
      Dest->Add(piece.empty() ? "" : prefix + piece);
      start = p + 1;
    }
    if (start < text.size()) Dest->Add(prefix + text.substr(start));
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Error merging untagged notes: ") + e.what());
  }
}
