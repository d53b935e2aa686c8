#pragma once
// The program's message boxes, task dialogs and flash notices, shown through
// the platform's user-interaction seam. Each box returns the modal result of
// the button that closed it (mrNone when no box could be shown); callers treat
// mrNone like any answer other than the one they test for.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/user_interaction.h"

using platform::TMsgDlgButtons;

// The task dialog's common buttons under the names the callers use.
constexpr platform::TMsgDlgBtn tcbOk = platform::mbOK;
constexpr platform::TMsgDlgBtn tcbYes = platform::mbYes;
constexpr platform::TMsgDlgBtn tcbNo = platform::mbNo;
constexpr platform::TMsgDlgBtn tcbCancel = platform::mbCancel;
constexpr platform::TMsgDlgBtn tcbRetry = platform::mbRetry;
constexpr platform::TMsgDlgBtn tcbClose = platform::mbClose;

// The caption of every task box: the product name and its major version.
extern std::string ProgramTitle;
// True from the moment a flash notice is shown until it has closed or was killed.
// Code that waits for a notice tests this flag, never the window.
extern bool FlashShowing;

// ---------------------------------------------------------------- task dialogs

// Ticks of a task box's countdown: five a second. Each tick moves the progress
// bar; when the ticks run out the default button is pressed as if by Enter.
struct TTaskCountdown {
  static constexpr int TickMs = 200;
  static constexpr int TicksPerSecond = 5;
  explicit TTaskCountdown(int Seconds) : TTL(Seconds * TicksPerSecond), Max(Seconds * TicksPerSecond) {}
  int TTL;
  int Max;
  int Position() const { return Max - TTL; }
  // True when the default button is to be pressed now.
  bool Tick() {
    --TTL;
    return TTL <= 0;
  }
};

// The program's task dialog: a bold title, a text, a footer, common and custom
// buttons, a collapsed text, a verification box and a countdown. Escape and
// the close box dismiss it only when it has a Cancel button or allows it.
class TNxaTaskDialog {
public:
  TNxaTaskDialog();

  std::string Caption;  // ProgramTitle unless changed
  std::string Title;
  std::string Text;  // shown as plain text unless TextLinks
  // <a href="...">..</a> links in Text and ExpandedText open with OpenURL;
  // only for the program's own texts, never received ones.
  bool TextLinks = false;
  std::string Footer;
  std::string ExpandedText;
  std::string ExpandButtonCaption = "More";
  std::string VerificationText;
  int MainIcon = platform::tdiQuestion;
  TMsgDlgButtons CommonButtons = 0;
  std::vector<platform::TaskButton> Buttons;
  bool CommandLinks = false;
  int DefaultButton = platform::mrNone;  // mrNone: the first button
  int HelpContext = 0;
  int CountdownSec = 0;
  bool AllowDialogCancellation = false;
  // The window that shows it when it is not the plain task dialog.
  std::string Form;

  // The verification box's state: set before Execute, read after it.
  bool VerificationChecked = false;
  // The pressed button's result once Execute ran.
  int ModalResult = platform::mrNone;

  void AddButton(const std::string& ButtonCaption, int Result, const std::string& Hint = "");
  // Shows it modally; False when it could not be shown.
  bool Execute();
};

// MainIcon: 0 the program's question icon, 1 warning, 2 error, 3 information.
int ShowTaskBox(const std::string& Title, const std::string& Text, const std::string& Footer,
                TMsgDlgButtons Buttons, int MainIcon, int HelpCtx = 0, const std::string& ExpandedText = "",
                int CountdownSec = 0);
int ShowErrorBox(const std::string& Title, const std::string& Text, const std::string& Footer = "",
                 TMsgDlgButtons Buttons = platform::Buttons(platform::mbOK), int HelpCtx = 0,
                 const std::string& ExpandedText = "", int CountdownSec = 0);
int ShowInfoBox(const std::string& Title, const std::string& Text, const std::string& Footer = "",
                TMsgDlgButtons Buttons = platform::Buttons(platform::mbOK), int HelpCtx = 0,
                const std::string& ExpandedText = "", int CountdownSec = 0);
int ShowQuestionBox(const std::string& Title, const std::string& Text, const std::string& Footer = "",
                    TMsgDlgButtons Buttons = platform::Buttons(platform::mbYes, platform::mbNo),
                    int HelpCtx = 0, const std::string& ExpandedText = "", int CountdownSec = 0);

// An error box about what a file holds that was nevertheless read whole (a
// loop of references, a value kept but not designed on): the reader of a
// project does not take it for a part left unread.
int ShowReadWholeErrorBox(const std::string& Title, const std::string& Text, const std::string& Footer = "");

// While a file is read, a fault met again and again (every page of one
// missing side file, the counts of a thousand pages, every picture of a
// heading) is told in one box for each kind when the outermost scope ends;
// the box says how many times and where. Scopes nest: an inner one joins the
// outer.
class TReadFaultScope {
public:
  TReadFaultScope();
  ~TReadFaultScope();
  TReadFaultScope(const TReadFaultScope&) = delete;
  TReadFaultScope& operator=(const TReadFaultScope&) = delete;
};
struct TReadFaultBox {
  std::string Title, Text, Footer;
  TMsgDlgButtons Buttons = platform::Buttons(platform::mbOK);
  bool ReadWhole = false;  // as ShowReadWholeErrorBox
};
// Within a scope the fault is gathered under Kind (the first of a kind gives
// the box's words; Where, such as "item 5", names each place it was met);
// outside any scope its box is shown at once.
void ShowReadFault(const std::string& Kind, const std::string& Where, const TReadFaultBox& Box);

// "An edit dialog is open" with a 2-second countdown; True when it ended with OK.
bool EditDialogOpenBox();

// ---------------------------------------------------------------- message dialogs

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The standard message dialog, centred on the main window. Flash notices are
// closed first; the Help button is dropped when HelpCtx is 0.
int MessageDlgCentred(const std::string& Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx);
// The three typed forms add the Help button when HelpCtx is not 0.
int WarningDlg(const std::string& Text, TMsgDlgButtons Buttons = platform::Buttons(platform::mbOK),
               int HelpCtx = 0);
int ConfirmDlg(const std::string& Text,
               TMsgDlgButtons Buttons = platform::Buttons(platform::mbYes, platform::mbNo), int HelpCtx = 0);
int InfoDlg(const std::string& Text, TMsgDlgButtons Buttons = platform::Buttons(platform::mbOK),
            int HelpCtx = 0);

// The modal result a message dialog button gives (mrNone for Help, which
// leaves the dialog open).
int ModalResultOfButton(platform::TMsgDlgBtn Button);
// Enter presses OK, else Yes, else Retry; Escape presses Cancel, else No, else OK.
platform::TMsgDlgBtn MessageDefaultButton(TMsgDlgButtons Buttons);
platform::TMsgDlgBtn MessageCancelButton(TMsgDlgButtons Buttons);
// The top-left corner that centres a Width x Height window on Rect.
platform::TPoint CentredOn(const platform::TRect& Rect, int Width, int Height);

// Before unsaved changes of an editor would be lost: "&Apply changes" (mrYes),
// "Abandon changes" (mrNo) or "Cancel" (mrCancel, also Escape and the close box).
int ConfirmChanges(const std::string& Caption, const std::string& Text, int HelpCtx = 0);
// The owner is taken for the callers' sake; the dialog centres on the main window.
int ConfirmChanges(const void* Owner, const std::string& Caption, const std::string& Text, int HelpCtx = 0);

// ---------------------------------------------------------------- help and shell

// The help topic of a box or dialog (F1 or its Help button). The program
// installs the handler; without one nothing happens.
void SetHelpContextHandler(std::function<void(int HelpCtx)> Handler);
void ShowHelpContext(int HelpCtx);

// Opens a web address or a document with the desktop's default application
// and returns the shell's code (above 32 on success); a failing code is left
// to the caller. A failure on the way shows "Internet access error" and is
// raised again as "Website access error <message>: <address>".
int OpenURL(const std::string& Address);

// ---------------------------------------------------------------- flash notices

// A transient two-line notice over the main window (the active window when
// there is none). TimeMs 0 or less takes FlashTimeMs, which is first cut to
// 5000; with FlashTimeMs 0 no notice is shown at all.
void ShowFlashMessage(const std::string& Line1, const std::string& Line2 = "", int TimeMs = -1);
// Closes every flash window at once; True when there was one.
bool KillFlashMessages();
// Returns when no flash notice is showing.
void WaitFlashMessage();

// A notice stays up at least this long, however short its time.
constexpr int FlashMinimumCs = 100;
// Timer ticks (tenths of a second) of a notice of TimeMs (0 or less: FlashTimeMs).
int FlashTicks(int TimeMs);
// Hundredths of a second from Start to Now on the time-of-day counter, across midnight.
int FlashElapsedCs(std::uint32_t StartCs, std::uint32_t NowCs);

// The flash window's size and left edge. XWidth: width of "X" in its font;
// Chars1, Chars2: characters of the two lines; Line1Height, Line2Height: the
// lines' heights (Line2 counts only when it has text).
struct TFlashLayout {
  static constexpr int TopBarHeight = 6, BottomBarHeight = 4;
  static constexpr int PanelPaddingTop = 2, PanelPaddingBottom = 3;
  static constexpr int Line1MarginTop = 3, Line1MarginBottom = 4, Line2MarginTop = 0, SideMargin = 3;
  int Width = 0;
  int ClientHeight = 0;
  int Left = 0;
};
TFlashLayout ArrangeFlashLayout(int XWidth, int Chars1, int Chars2, int Line1Height, int Line2Height,
                                bool HasLine2, int WorkCentreX);
// Top edge of a notice of that height: just above where the splash screen
// stood (SplashTopY), or would stand before it was shown (SplashTopY 0: 9/20
// of the main window's height).
int FlashTop(int SplashTopY, int MainHeight, int Height);
