/*
 * Turns calls for modal boxes, flash notices and shell opening into requests to the object that
 * Interaction() returns, and works out button choices and window positions as plain arithmetic. A
 * modal box takes one of two paths, the Box helper with a BoxRequest or TNxaTaskDialog::Execute
 * with a TaskDialogRequest, and both kill flash notices first. Faults met during a read collect in
 * one shared list while a TReadFaultScope is alive, and turn into boxes when the outermost scope
 * is destroyed. FlashShowing and the help handler are the other shared state here, and nothing in
 * this code locks any of it.
 */
#include "core/message_boxes.h"

#include "core/guard_questions.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>

#include "core/config.h"
#include "core/str_utils.h"
#include "platform/errors.h"
#include "platform/system.h"

using namespace platform;

// The product name alone, as the main window's title has it.
std::string ProgramTitle = "Lintora";
bool FlashShowing = false;

namespace {

// The handler lives in a function-local static, so it is constructed on first use and can be
// installed even from another file's static initialiser.
std::function<void(int)>& HelpHandler() {
  static std::function<void(int)> handler;
  return handler;
}

// The BoxRequest path, shared by the ShowXxxBox functions, the message dialogs and the read
// faults. Only readWhole has a default, since just two callers pass it.
int Box(BoxKind kind, const std::string& title, const std::string& text, const std::string& footer,
        TMsgDlgButtons buttons, int helpCtx, const std::string& expanded, int countdown,
        bool readWhole = false) {
  KillFlashMessages();  // a flash notice never covers a modal box
  BoxRequest r;
  r.ReadWhole = readWhole;
  r.Kind = kind;
  r.Title = title;
  r.Text = text;
  r.Footer = footer;
  r.ButtonSet = buttons;
  r.HelpCtx = helpCtx;
  r.ExpandedText = expanded;
  r.CountdownSec = countdown;
  return Interaction().ShowBox(r);
}

}  // namespace

// ---------------------------------------------------------------- task dialogs

TNxaTaskDialog::TNxaTaskDialog() : Caption(ProgramTitle) {}

// The braces follow TaskButton's order, result before caption, which differs from the parameter
// order here.
void TNxaTaskDialog::AddButton(const std::string& ButtonCaption, int Result, const std::string& Hint) {
  Buttons.push_back({Result, ButtonCaption, Hint});
}

// Copies the fields into a request, so changes made to the dialog after this point do not reach
// the box. A negative countdown is sent as 0.
bool TNxaTaskDialog::Execute() {
  KillFlashMessages();
  TaskDialogRequest r;
  r.Form = Form;
  r.Caption = Caption;
  r.Title = Title;
  r.Text = Text;
  r.Footer = Footer;
  r.TextLinks = TextLinks;
  r.MainIcon = MainIcon;
  r.CommonButtons = CommonButtons;
  r.CustomButtons = Buttons;
  r.CommandLinks = CommandLinks;
  r.DefaultButton = DefaultButton;
  r.HelpCtx = HelpContext;
  r.ExpandedText = ExpandedText;
  r.ExpandButtonCaption = ExpandButtonCaption;
  r.VerificationText = VerificationText;
  r.VerificationChecked = VerificationChecked;
  r.CountdownSec = std::max(CountdownSec, 0);
  r.AllowCancel = AllowDialogCancellation;
  const TaskDialogAnswer answer = Interaction().RunTaskDialog(r);
  ModalResult = answer.ModalResult;
  // On mrNone the caller's VerificationChecked stays as it was set, because there is no answer to
  // take it from.
  if (ModalResult == mrNone) return false;
  VerificationChecked = answer.VerificationChecked;
  return true;
}

// Chooses the path by icon: tdiWarning, tdiInformation and tdiQuestion go through Box as Error,
// Info and Question. Any other icon value builds a TNxaTaskDialog, which brings its own caption
// from ProgramTitle.
int ShowTaskBox(const std::string& Title, const std::string& Text, const std::string& Footer,
                TMsgDlgButtons Buttons, int MainIcon, int HelpCtx, const std::string& ExpandedText,
                int CountdownSec) {
  CountdownSec = std::max(CountdownSec, 0);
  switch (MainIcon) {
    case tdiWarning:
      return Box(BoxKind::Error, Title, Text, Footer, Buttons, HelpCtx, ExpandedText, CountdownSec);
    case tdiInformation:
      return Box(BoxKind::Info, Title, Text, Footer, Buttons, HelpCtx, ExpandedText, CountdownSec);
    case tdiQuestion:
      return Box(BoxKind::Question, Title, Text, Footer, Buttons, HelpCtx, ExpandedText, CountdownSec);
    default:
      break;
  }
  TNxaTaskDialog dlg;
  dlg.Title = Title;
  dlg.Text = Text;
  dlg.Footer = Footer;
  dlg.CommonButtons = Buttons;
  dlg.MainIcon = MainIcon;
  dlg.HelpContext = HelpCtx;
  dlg.ExpandedText = ExpandedText;
  dlg.CountdownSec = CountdownSec;
  return dlg.Execute() ? dlg.ModalResult : mrNone;
}

int ShowErrorBox(const std::string& Title, const std::string& Text, const std::string& Footer,
                 TMsgDlgButtons Buttons, int HelpCtx, const std::string& ExpandedText, int CountdownSec) {
  return ShowTaskBox(Title, Text, Footer, Buttons, tdiWarning, HelpCtx, ExpandedText, CountdownSec);
}

int ShowInfoBox(const std::string& Title, const std::string& Text, const std::string& Footer,
                TMsgDlgButtons Buttons, int HelpCtx, const std::string& ExpandedText, int CountdownSec) {
  return ShowTaskBox(Title, Text, Footer, Buttons, tdiInformation, HelpCtx, ExpandedText, CountdownSec);
}

int ShowQuestionBox(const std::string& Title, const std::string& Text, const std::string& Footer,
                    TMsgDlgButtons Buttons, int HelpCtx, const std::string& ExpandedText, int CountdownSec) {
  return ShowTaskBox(Title, Text, Footer, Buttons, tdiQuestion, HelpCtx, ExpandedText, CountdownSec);
}

// Calls Box directly because ShowTaskBox has no parameter that would carry the read-whole mark.
int ShowReadWholeErrorBox(const std::string& Title, const std::string& Text, const std::string& Footer) {
  return Box(BoxKind::Error, Title, Text, Footer, platform::Buttons(platform::mbOK), 0, "", 0, true);
}

namespace {

// One kind of fault gathered within a scope. Count goes up at each report, while Where stops
// growing at kNamedPlaces and skips empty places, so Count can exceed the size of Where.
struct TReadFault {
  std::string Kind;
  TReadFaultBox Box;
  std::vector<std::string> Where;  // the first few places
  long Count = 0;
};

// The places a gathered fault's box names; the rest are counted.
constexpr std::size_t kNamedPlaces = 6;

// Depth is the number of live scopes; ShowReadFault gathers only while it is above 0.
struct TReadFaults {
  int Depth = 0;
  std::vector<TReadFault> Faults;  // in the order first met
};

TReadFaults& ReadFaults() {
  static TReadFaults f;
  return f;
}

void ShowFaultBox(const TReadFaultBox& B) {
  Box(BoxKind::Error, B.Title, B.Text, B.Footer, B.Buttons, 0, "", 0, B.ReadWhole);
}

}  // namespace

TReadFaultScope::TReadFaultScope() { ++ReadFaults().Depth; }

// Only the scope that brings Depth back to 0 shows the boxes, one for each kind. A fault met once
// keeps its text unchanged, and its place is not added.
TReadFaultScope::~TReadFaultScope() {
  TReadFaults& f = ReadFaults();
  if (--f.Depth > 0) return;
  // The list is taken out before any box appears, so a scope opened while a box is up starts with
  // an empty one. The clear() is needed because a moved-from vector has no guaranteed content.
  std::vector<TReadFault> faults = std::move(f.Faults);
  f.Faults.clear();
  // A destructor is noexcept by default, so an exception leaving it would end the program. After a
  // failure the remaining boxes are dropped.
  try {
    for (TReadFault& r : faults) {
      if (r.Count > 1) {
        std::string places;
        for (std::size_t k = 0; k < r.Where.size(); ++k) places += (k ? ", " : "") + r.Where[k];
        // With 9 faults that each gave a place, 6 are named and the text ends "and 3 more".
        const long more = r.Count - static_cast<long>(r.Where.size());
        if (more > 0 && !places.empty()) places += " and " + std::to_string(more) + " more";
        r.Box.Text += "\n\nThe same was found " + std::to_string(r.Count) + " times in this file";
        r.Box.Text += places.empty() ? std::string(".") : ": " + places + ".";
      }
      ShowFaultBox(r.Box);
    }
  } catch (const std::exception&) {
    // A box that could not be shown must not end the read's caller.
  }
}

// Later reports of a known Kind add to the count and places, but their Box is ignored. A place
// reported twice is listed twice.
void ShowReadFault(const std::string& Kind, const std::string& Where, const TReadFaultBox& Box) {
  TReadFaults& f = ReadFaults();
  if (f.Depth == 0) {
    ShowFaultBox(Box);
    return;
  }
  auto it =
      std::find_if(f.Faults.begin(), f.Faults.end(), [&](const TReadFault& r) { return r.Kind == Kind; });
  if (it == f.Faults.end()) {
    f.Faults.push_back({Kind, Box, {}, 0});
    // push_back may move the vector's storage, so the iterator is taken afresh.
    it = std::prev(f.Faults.end());
  }
  ++it->Count;
  if (!Where.empty() && it->Where.size() < kNamedPlaces) it->Where.push_back(Where);
}

bool EditDialogOpenBox() {
  return ShowErrorBox("An edit dialog is open", "Please save or discard your changes before proceeding", "",
                      platform::Buttons(tcbOk), 0, "", 2) == mrOk;
}

// ---------------------------------------------------------------- message dialogs

int MessageDlgCentred(const std::string& Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx) {
  // The parameter Buttons hides the platform function of that name, hence the qualified call.
  if (HelpCtx == 0) Buttons &= ~platform::Buttons(mbHelp);
  BoxKind kind = BoxKind::MessageCustom;
  switch (DlgType) {
    case mtWarning:
      kind = BoxKind::Warning;
      break;
    case mtError:
      kind = BoxKind::MessageError;
      break;
    case mtInformation:
      kind = BoxKind::Information;
      break;
    case mtConfirmation:
      kind = BoxKind::Confirm;
      break;
    case mtCustom:
      break;
  }
  return Box(kind, "", Text, "", Buttons, HelpCtx, "", 0);
}

namespace {

TMsgDlgButtons WithHelp(TMsgDlgButtons Buttons, int HelpCtx) {
  return HelpCtx != 0 ? Buttons | platform::Buttons(mbHelp) : Buttons;
}

}  // namespace

int WarningDlg(const std::string& Text, TMsgDlgButtons Buttons, int HelpCtx) {
  return MessageDlgCentred(Text, mtWarning, WithHelp(Buttons, HelpCtx), HelpCtx);
}

int ConfirmDlg(const std::string& Text, TMsgDlgButtons Buttons, int HelpCtx) {
  return MessageDlgCentred(Text, mtConfirmation, WithHelp(Buttons, HelpCtx), HelpCtx);
}

int InfoDlg(const std::string& Text, TMsgDlgButtons Buttons, int HelpCtx) {
  return MessageDlgCentred(Text, mtInformation, WithHelp(Buttons, HelpCtx), HelpCtx);
}

// The switch has no default label, so a compiler can warn when an enumerator is left out; the last
// return catches values outside the enum.
int ModalResultOfButton(TMsgDlgBtn Button) {
  switch (Button) {
    case mbYes:
      return mrYes;
    case mbNo:
      return mrNo;
    case mbOK:
      return mrOk;
    case mbCancel:
      return mrCancel;
    case mbAbort:
      return mrAbort;
    case mbRetry:
      return mrRetry;
    case mbIgnore:
      return mrIgnore;
    case mbAll:
      return mrAll;
    case mbNoToAll:
      return mrNoToAll;
    case mbYesToAll:
      return mrYesToAll;
    case mbHelp:
      return mrNone;
    case mbClose:
      return mrClose;
  }
  return mrNone;
}

// Retry is returned without a test, so an empty set gives mbRetry too. Abort, Retry and Ignore
// together also give Retry.
TMsgDlgBtn MessageDefaultButton(TMsgDlgButtons Buttons) {
  if (HasButton(Buttons, mbOK)) return mbOK;
  if (HasButton(Buttons, mbYes)) return mbYes;
  return mbRetry;
}

TMsgDlgBtn MessageCancelButton(TMsgDlgButtons Buttons) {
  if (HasButton(Buttons, mbCancel)) return mbCancel;
  if (HasButton(Buttons, mbNo)) return mbNo;
  return mbOK;
}

// Halving each size separately matters for odd values: a width of 51 on a Rect 100 wide starts at
// 50 - 25 = 25, where halving the difference would give 24. A window larger than Rect starts left
// of or above it.
TPoint CentredOn(const TRect& Rect, int Width, int Height) {
  // div on both halves, as the dialogs have always been placed
  return {Rect.Left + Rect.Width() / 2 - Width / 2, Rect.Top + Rect.Height() / 2 - Height / 2};
}

int ConfirmChanges(const std::string& Caption, const std::string& Text, int HelpCtx) {
  TNxaTaskDialog dlg;
  dlg.Form = "ConfirmDlg";
  dlg.Caption = Caption;
  dlg.Text = Text;
  dlg.HelpContext = HelpCtx;
  dlg.AddButton("&Apply changes", mrYes);
  dlg.AddButton("Abandon changes", mrNo);
  dlg.AddButton("Cancel", mrCancel);
  // Escape keeps the editor open: abandoning changes takes a deliberate click.
  dlg.AllowDialogCancellation = true;
  return dlg.Execute() ? dlg.ModalResult : mrNone;
}

int ConfirmChanges(const void* /*Owner*/, const std::string& Caption, const std::string& Text, int HelpCtx) {
  return ConfirmChanges(Caption, Text, HelpCtx);
}

// True only for a pressed Yes. No is the default button, and Escape or a box that could not be
// shown also gives false, so the action never goes ahead by accident.
bool AskBeforeActing(const std::string& Title, const std::string& Text, const std::string& Footer,
                     int MainIcon) {
  TNxaTaskDialog d;
  d.Title = Title;
  d.Text = Text;
  d.Footer = Footer;
  d.MainIcon = MainIcon;
  d.CommonButtons = platform::Buttons(mbYes, mbNo);
  d.DefaultButton = mrNo;
  d.AllowDialogCancellation = true;
  return d.Execute() && d.ModalResult == mrYes;
}

// ---------------------------------------------------------------- help and shell

void SetHelpContextHandler(std::function<void(int HelpCtx)> Handler) { HelpHandler() = std::move(Handler); }

void ShowHelpContext(int HelpCtx) {
  // Calling an empty std::function throws, so the handler is tested first.
  if (HelpCtx != 0 && HelpHandler()) HelpHandler()(HelpCtx);
}

int OpenURL(const std::string& Address) {
  int code = 0;
  try {
    code = Interaction().ShellOpen(Address);
  } catch (const std::exception& e) {
    ShowErrorBox("Internet access error", "Web site " + Address + " could not be accessed",
                 "Error " + std::to_string(code), platform::Buttons(tcbOk));
    throw platform::Exception("Website access error " + std::string(e.what()) + ": " + Address);
  }
  return code;
}

// ---------------------------------------------------------------- flash notices

void ShowFlashMessage(const std::string& Line1, const std::string& Line2, int TimeMs) {
  // The cut is written back to FlashTimeMs itself, so it lasts beyond this call. An explicit
  // TimeMs is not cut, yet it too shows nothing when FlashTimeMs is 0 or less.
  if (FlashTimeMs > 5000) FlashTimeMs = 5000;
  // A negative flash time is as good as none: it would close at once.
  if (FlashTimeMs <= 0) return;
  // Set before the call, so the flag is already true while ShowFlash runs.
  FlashShowing = true;
  Interaction().ShowFlash(Trim(Line1), Trim(Line2), TimeMs > 0 ? TimeMs : FlashTimeMs);
}

bool KillFlashMessages() {
  FlashShowing = false;
  // Must be read before KillFlashes, which would otherwise leave nothing to count. It asks for the
  // real windows rather than trusting the flag.
  const bool had = Interaction().FlashWindowCount() > 0;
  Interaction().KillFlashes();
  return had;
}

void WaitFlashMessage() {
  if (FlashShowing) Interaction().WaitFlashes();
  // Nothing shows any more once the wait is over (and a stand-in shows nothing).
  FlashShowing = false;
}

// Whole ticks only: 1250 ms gives 12, and anything under 100 ms gives 0.
int FlashTicks(int TimeMs) { return (TimeMs > 0 ? TimeMs : FlashTimeMs) / 100; }

int FlashElapsedCs(std::uint32_t StartCs, std::uint32_t NowCs) {
  // A day in hundredths of a second, 24 * 60 * 60 * 100. Adding it before subtracting keeps the
  // unsigned sum from going below zero: from 8639900 to 100 gives 200, two seconds. A full day
  // counts as 0.
  constexpr std::uint32_t day = 8640000;
  // A notice shown just before midnight is still timed from its start.
  return static_cast<int>((NowCs + day - StartCs % day) % day);
}

// The width takes the longer line at XWidth a character, plus a twentieth and 4 pixels: XWidth 8
// with 20 and 30 characters gives 240, then 252, then 256. With WorkCentreX 960 the left edge is
// 832. The height is Line1Height plus 22, and a second line adds its own height.
TFlashLayout ArrangeFlashLayout(int XWidth, int Chars1, int Chars2, int Line1Height, int Line2Height,
                                bool HasLine2, int WorkCentreX) {
  TFlashLayout l;
  l.Width = MulDiv(std::max(XWidth * Chars1, XWidth * Chars2), 21, 20) + 4;
  l.ClientHeight = TFlashLayout::TopBarHeight + TFlashLayout::Line1MarginTop + Line1Height +
                   TFlashLayout::BottomBarHeight + TFlashLayout::PanelPaddingTop +
                   TFlashLayout::PanelPaddingBottom + 4;
  if (HasLine2) l.ClientHeight += TFlashLayout::Line2MarginTop + Line2Height;
  l.Left = WorkCentreX - l.Width / 2;
  return l;
}

// Going up by 6/5 of the height leaves a gap of a fifth below the notice. With SplashTopY 0,
// MainHeight 1000 and Height 50 the top is 450 - 60 = 390, so the notice ends 10 pixels above 450.
// The result can be negative when the splash position is small.
int FlashTop(int SplashTopY, int MainHeight, int Height) {
  const int splash = SplashTopY > 0 ? SplashTopY : MulDiv(MainHeight, 9, 20);
  return splash - MulDiv(Height, 6, 5);
}
