/*
 * Checks what message boxes, task dialogs and flash notices ask for, not how they are drawn. A
 * ScriptedInteraction takes the user's place: a test queues answers, calls the functions and then
 * reads the requests recorded in boxes, taskDialogs and flashes. Answers are used in the order
 * they were queued and must be there before the call that needs them; with none queued, a box
 * gives its default. Flash notices also depend on two program-wide variables, which the FlashState
 * fixture resets around its tests. Countdown, layout and timing rules are checked as plain
 * arithmetic.
 */
#include "core/message_boxes.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/config.h"
#include "platform/errors.h"

using namespace platform;

namespace {

// FlashTimeMs and FlashShowing are program-wide: every case starts from the defaults.
class FlashState : public ::testing::Test {
protected:
  void SetUp() override {
    // Kept so that TearDown can put it back; tests here set the time to 0 or 9000, which would
    // otherwise reach tests outside the fixture.
    savedFlashTime_ = FlashTimeMs;
    FlashTimeMs = 1000;
    FlashShowing = false;
  }
  void TearDown() override {
    FlashTimeMs = savedFlashTime_;
    FlashShowing = false;
  }

private:
  int savedFlashTime_ = 1000;
};

}  // namespace

TEST(MessageBoxes, EachBoxReachesTheSeamWithItsKindAndWords) {
  ScriptedInteraction ui;
  // One answer for six boxes: the question takes it and the others fall back on their defaults.
  ui.AnswerBox(mrYes);
  EXPECT_EQ(ShowQuestionBox("Replace existing file?", "CONTINUE?", "File: a"), mrYes);
  EXPECT_EQ(ShowErrorBox("Error", "Save error: disk full"), mrOk);  // default answer
  ShowInfoBox("Info", "Done");
  WarningDlg("Careful");
  ConfirmDlg("Sure?");
  InfoDlg("Note");

  // ASSERT, because the lines below index the list and would read past its end if a box were
  // missing.
  ASSERT_EQ(ui.boxes.size(), 6u);
  const BoxKind kinds[] = {BoxKind::Question, BoxKind::Error,   BoxKind::Info,
                           BoxKind::Warning,  BoxKind::Confirm, BoxKind::Information};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(ui.boxes[i].Kind, kinds[i]) << i;
  EXPECT_EQ(ui.boxes[0].Footer, "File: a");
  EXPECT_TRUE(HasButton(ui.boxes[0].ButtonSet, mbYes) && HasButton(ui.boxes[0].ButtonSet, mbNo));
  EXPECT_EQ(ui.boxes[1].ButtonSet, Buttons(mbOK));
  // Flash notices are closed before every modal box.
  EXPECT_EQ(ui.killCount, 6);
}

TEST(MessageBoxes, TaskBoxIconPicksTheBoxAndEverythingElsePassesUnchanged) {
  ScriptedInteraction ui;
  // The warning icon leads to BoxKind::Error, not to BoxKind::Warning, which is the kind
  // WarningDlg uses.
  EXPECT_EQ(ShowTaskBox("T1", "X1", "F1", Buttons(tcbOk), tdiWarning, 100058, "more", 3), mrOk);
  ShowTaskBox("T3", "X3", "", Buttons(tcbClose), tdiInformation);
  ShowTaskBox("T0", "X0", "", Buttons(tcbYes, tcbNo), tdiQuestion);
  ASSERT_EQ(ui.boxes.size(), 3u);
  EXPECT_EQ(ui.boxes[0].Kind, BoxKind::Error);
  EXPECT_EQ(ui.boxes[1].Kind, BoxKind::Info);
  EXPECT_EQ(ui.boxes[2].Kind, BoxKind::Question);
  const BoxRequest& b = ui.boxes[0];
  EXPECT_EQ(b.Title, "T1");
  EXPECT_EQ(b.Text, "X1");
  EXPECT_EQ(b.Footer, "F1");
  EXPECT_EQ(b.HelpCtx, 100058);
  EXPECT_EQ(b.ExpandedText, "more");
  EXPECT_EQ(b.CountdownSec, 3);
  // The task dialog button tcbClose arrives as its message box counterpart mbClose, so recorded
  // requests are compared with mb values.
  EXPECT_EQ(ui.boxes[1].ButtonSet, Buttons(mbClose));

  // Any other icon goes out as a task dialog of its own, captioned with the program title.
  ui.AnswerBox(mrRetry);
  EXPECT_EQ(ShowTaskBox("Disk", "Not ready", "", Buttons(tcbRetry, tcbCancel), tdiError, 0, "", -4), mrRetry);
  ASSERT_EQ(ui.taskDialogs.size(), 1u);
  EXPECT_EQ(ui.taskDialogs[0].Caption, ProgramTitle);
  EXPECT_EQ(ui.taskDialogs[0].MainIcon, tdiError);
  EXPECT_EQ(ui.taskDialogs[0].CountdownSec, 0);  // a negative countdown is none
  // Offering a Cancel button does not set AllowCancel: the two are separate, and the flag stays
  // false here although tcbCancel is in the set.
  EXPECT_FALSE(ui.taskDialogs[0].AllowCancel);
}

TEST(MessageBoxes, ErrorBoxOfTheCommonShapeReturnsOkAndTheTitleIsTheProgramsName) {
  ScriptedInteraction ui;
  EXPECT_EQ(ShowErrorBox("Error", "Something failed", "", Buttons(tcbOk), 0, "", 0), mrOk);
  EXPECT_EQ(ProgramTitle, "Lintora");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].CountdownSec, 0);
  EXPECT_TRUE(ui.boxes[0].Footer.empty());
}

TEST(MessageBoxes, EditDialogOpenBoxCountsDownTwoSecondsAndIsTrueOnlyForOk) {
  ScriptedInteraction ui;
  ui.AnswerBox(mrOk);
  // mrNone must count as false, so that a box nobody saw is not taken for the user's consent.
  ui.AnswerBox(mrNone);  // could not be shown
  EXPECT_TRUE(EditDialogOpenBox());
  EXPECT_FALSE(EditDialogOpenBox());
  ASSERT_EQ(ui.boxes.size(), 2u);
  const BoxRequest& b = ui.boxes[0];
  EXPECT_EQ(b.Kind, BoxKind::Error);
  EXPECT_EQ(b.Title, "An edit dialog is open");
  EXPECT_EQ(b.Text, "Please save or discard your changes before proceeding");
  EXPECT_EQ(b.Footer, "");
  EXPECT_EQ(b.ButtonSet, Buttons(mbOK));
  EXPECT_EQ(b.HelpCtx, 0);
  EXPECT_EQ(b.CountdownSec, 2);
}

TEST(MessageBoxes, MessageDialogsCarryHelpOnlyWithAHelpTopic) {
  ScriptedInteraction ui;
  // Topic 0 leaves the buttons alone, while the next call, with a topic, gets a Help button it did
  // not ask for. Callers need not add mbHelp themselves.
  WarningDlg("Careful", Buttons(mbOK), 0);
  WarningDlg("Careful", Buttons(mbOK), 100058);
  // The base routine drops a Help button that has no topic behind it.
  MessageDlgCentred("Plain", mtError, Buttons(mbOK, mbHelp), 0);
  MessageDlgCentred("Plain", mtCustom, Buttons(mbOK, mbHelp), 7);
  ConfirmDlg("Sure?", Buttons(mbYes, mbNo, mbCancel), 12);
  InfoDlg("Note", Buttons(mbOK), 13);
  ASSERT_EQ(ui.boxes.size(), 6u);
  EXPECT_EQ(ui.boxes[0].ButtonSet, Buttons(mbOK));
  EXPECT_EQ(ui.boxes[0].HelpCtx, 0);
  EXPECT_EQ(ui.boxes[1].ButtonSet, Buttons(mbOK, mbHelp));
  EXPECT_EQ(ui.boxes[1].HelpCtx, 100058);
  EXPECT_EQ(ui.boxes[2].Kind, BoxKind::MessageError);
  EXPECT_EQ(ui.boxes[2].ButtonSet, Buttons(mbOK));
  EXPECT_EQ(ui.boxes[3].Kind, BoxKind::MessageCustom);
  EXPECT_EQ(ui.boxes[3].ButtonSet, Buttons(mbOK, mbHelp));
  // Help joins the caller's buttons and does not replace any of them.
  EXPECT_EQ(ui.boxes[4].ButtonSet, Buttons(mbYes, mbNo, mbCancel) | Buttons(mbHelp));
  EXPECT_EQ(ui.boxes[5].Kind, BoxKind::Information);
  EXPECT_TRUE(HasButton(ui.boxes[5].ButtonSet, mbHelp));
}

TEST(MessageBoxes, MessageButtonsGiveTheirResultsAndEnterAndEscapeFollowTheUsualOrder) {
  // mbHelp gives mrNone, the one button in this table without an answer of its own.
  const std::pair<TMsgDlgBtn, int> results[] = {
      {mbYes, mrYes},           {mbNo, mrNo},       {mbOK, mrOk},
      {mbCancel, mrCancel},     {mbAbort, mrAbort}, {mbRetry, mrRetry},
      {mbIgnore, mrIgnore},     {mbAll, mrAll},     {mbNoToAll, mrNoToAll},
      {mbYesToAll, mrYesToAll}, {mbHelp, mrNone},   {mbClose, mrClose}};
  for (const auto& [button, result] : results) EXPECT_EQ(ModalResultOfButton(button), result) << button;

  // Default is the button for Enter and Cancel the one for Escape. Escape prefers Cancel, then No,
  // and otherwise gives mbOK even if the set lacks it, as with Abort, Retry and Ignore, so the
  // result need not be a button of the dialog.
  struct Case {
    TMsgDlgButtons Set;
    TMsgDlgBtn Default, Cancel;
  };
  const Case cases[] = {
      {Buttons(mbOK), mbOK, mbOK},
      {Buttons(mbYes, mbNo), mbYes, mbNo},
      {Buttons(mbYes, mbNo, mbCancel), mbYes, mbCancel},
      {Buttons(mbOK, mbCancel), mbOK, mbCancel},
      {Buttons(mbAbort, mbRetry, mbIgnore), mbRetry, mbOK},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageDefaultButton(c.Set), c.Default) << c.Set;
    EXPECT_EQ(MessageCancelButton(c.Set), c.Cancel) << c.Set;
  }
}

// The position is not pulled back when it turns negative: the second case gives 0 + 100 - 200 =
// -100 across and 0 + 50 - 150 = -100 down.
TEST(MessageBoxes, DialogsCentreOnTheMainWindowWithWholePixelHalves) {
  // Main window at 100, 50, 801 x 601; dialog 300 x 201:
  // left = 100 + 400 - 150 = 350, top = 50 + 300 - 100 = 250.
  EXPECT_EQ(CentredOn(Bounds(100, 50, 801, 601), 300, 201), (TPoint{350, 250}));
  // A dialog larger than the window sits above and left of it.
  EXPECT_EQ(CentredOn(Bounds(0, 0, 200, 100), 400, 300), (TPoint{-100, -100}));
}

TEST(MessageBoxes, CountdownOfTwoSecondsPressesAfterTenTicksWithTheBarRunningToTen) {
  // Two seconds become 10 ticks, five to a second, so a tick lasts 200 ms.
  TTaskCountdown c(2);
  EXPECT_EQ(c.Max, 10);
  EXPECT_EQ(c.Position(), 0);
  for (int tick = 1; tick <= 9; ++tick) {
    EXPECT_FALSE(c.Tick()) << tick;
    EXPECT_EQ(c.Position(), tick);
  }
  // The tenth tick fills the bar and returns true in the same call; the nine before it return
  // false.
  EXPECT_TRUE(c.Tick());
  EXPECT_EQ(c.Position(), 10);
  // Ties the ticks to real time: a change to TickMs without a matching change in Max would make
  // the countdown run for the wrong length.
  EXPECT_EQ(TTaskCountdown::TickMs * c.Max, 2000);
}

TEST(MessageBoxes, ConfirmChangesOffersApplyAbandonCancelAndEscapeCancels) {
  ScriptedInteraction ui;
  ui.AnswerBox(mrNo);
  ui.AnswerBox(mrCancel);
  ui.AnswerBox(mrYes);
  // Any address will do as the owner, so a plain int serves.
  int owner = 0;
  EXPECT_EQ(ConfirmChanges("Item 4", "Column data has changed", 100033), mrNo);
  EXPECT_EQ(ConfirmChanges(&owner, "Item 4", "Column data has changed"), mrCancel);
  EXPECT_EQ(ConfirmChanges("Item 4", "Column data has changed"), mrYes);
  ASSERT_EQ(ui.taskDialogs.size(), 3u);
  const TaskDialogRequest& r = ui.taskDialogs[0];
  EXPECT_EQ(r.Form, "ConfirmDlg");
  EXPECT_EQ(r.Caption, "Item 4");
  EXPECT_EQ(r.Text, "Column data has changed");
  EXPECT_EQ(r.HelpCtx, 100033);
  ASSERT_EQ(r.CustomButtons.size(), 3u);
  EXPECT_EQ(r.CustomButtons[0].Caption, "&Apply changes");
  // Callers see the choice as an ordinary answer: mrYes to apply, mrNo to abandon, mrCancel to go
  // back.
  EXPECT_EQ(r.CustomButtons[0].ModalResult, mrYes);
  EXPECT_EQ(r.CustomButtons[1].Caption, "Abandon changes");
  EXPECT_EQ(r.CustomButtons[1].ModalResult, mrNo);
  EXPECT_EQ(r.CustomButtons[2].Caption, "Cancel");
  EXPECT_EQ(r.CustomButtons[2].ModalResult, mrCancel);
  EXPECT_TRUE(r.AllowCancel);
}

TEST(MessageBoxes, TaskDialogExecuteReportsWhetherItRanAndTheVerificationBox) {
  {
    // The headless stand-in shows nothing: Execute fails and the box keeps its state.
    TNxaTaskDialog dlg;
    // This block must come before the ScriptedInteraction below, as it needs the default
    // interaction. The box starts out checked, so a failed Execute that cleared it would be
    // noticed.
    dlg.VerificationText = "Don't show this again";
    dlg.VerificationChecked = true;
    dlg.AddButton("Go", 100);
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(dlg.ModalResult, mrNone);
    EXPECT_TRUE(dlg.VerificationChecked);
  }
  ScriptedInteraction ui;
  TNxaTaskDialog dlg;
  EXPECT_EQ(dlg.Caption, ProgramTitle);
  dlg.VerificationText = "Don't show this again";
  // The number given with a button is what ModalResult holds after it is chosen.
  dlg.AddButton("First", 100, "the first");
  dlg.AddButton("Second", 101);
  ui.AnswerBox(101);
  ui.AnswerVerification(true);
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.ModalResult, 101);
  EXPECT_TRUE(dlg.VerificationChecked);
  EXPECT_EQ(ui.taskDialogs[0].CustomButtons[0].Hint, "the first");
  // An answer the dialog has no button for gives its default (first) button.
  ui.AnswerBox(mrYes);
  // The dialog is used a second time, and its result changes from 101 to 100, so nothing is left
  // over from the first run.
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.ModalResult, 100);
  // Both runs that reached the scripted interaction closed the flash notices first, as the message
  // boxes do.
  EXPECT_EQ(ui.killCount, 2);
}

TEST(MessageBoxes, HelpTopicsGoToTheInstalledHandler) {
  std::vector<int> shown;
  // The handler holds a reference to a local variable, so it has to be removed before the test
  // ends; the nullptr below does that and also sets up the next check.
  SetHelpContextHandler([&](int ctx) { shown.push_back(ctx); });
  ShowHelpContext(100070);
  ShowHelpContext(0);  // no topic, nothing to show
  SetHelpContextHandler(nullptr);
  // Without a handler the call does nothing, which is why 5 is missing from the list.
  ShowHelpContext(5);
  EXPECT_EQ(shown, std::vector<int>{100070});
}

namespace {

// Overrides the shell call alone. Boxes are still recorded, so the test can look at the error box
// after the exception.
class ThrowingShell : public ScriptedInteraction {
public:
  int ShellOpen(const std::string&) override { throw std::runtime_error("no browser"); }
};

}  // namespace

TEST(MessageBoxes, OpenUrlReturnsTheShellCodeAndReportsAFailureOnTheWay) {
  {
    ScriptedInteraction ui;
    ui.shellResult = 2;
    EXPECT_EQ(OpenURL("/tmp/missing.pdf"), 2);  // a code is the caller's business
    EXPECT_EQ(ui.openedDocuments, std::vector<std::string>{"/tmp/missing.pdf"});
    EXPECT_TRUE(ui.boxes.empty());
  }
  ThrowingShell ui;
  // The fault starts as a std::runtime_error and must arrive as a platform::Exception with the old
  // message and the address in its text. try and catch are used to read that text; the original
  // exception would not match this handler.
  try {
    OpenURL("https://example.org/help");
    FAIL() << "the failure must reach the caller";
  } catch (const platform::Exception& e) {
    EXPECT_STREQ(e.what(), "Website access error no browser: https://example.org/help");
  }
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Kind, BoxKind::Error);
  EXPECT_EQ(ui.boxes[0].Title, "Internet access error");
  EXPECT_EQ(ui.boxes[0].Text, "Web site https://example.org/help could not be accessed");
  EXPECT_EQ(ui.boxes[0].Footer, "Error 0");
}

// ---------------------------------------------------------------- flash notices

TEST_F(FlashState, FlashTakesTheFlashTimeWhenNoneIsGivenAndTrimsItsLines) {
  ScriptedInteraction ui;
  ShowFlashMessage("  Reading project file ", " /tmp/a.zvb  ");
  EXPECT_TRUE(FlashShowing);
  ShowFlashMessage("Text copied to clipboard", "", 200);
  // A time of 0 counts as none given and takes FlashTimeMs, so a single notice cannot be switched
  // off this way.
  ShowFlashMessage("Please wait", "", 0);
  ASSERT_EQ(ui.flashes.size(), 3u);
  EXPECT_EQ(ui.flashes[0].Line1, "Reading project file");
  EXPECT_EQ(ui.flashes[0].Line2, "/tmp/a.zvb");
  EXPECT_EQ(ui.flashes[0].TimeMs, 1000);
  EXPECT_EQ(ui.flashes[1].TimeMs, 200);
  EXPECT_EQ(ui.flashes[2].TimeMs, 1000);
}

TEST_F(FlashState, FlashTimeZeroSwitchesNoticesOffAndALongOneIsCutToFiveSeconds) {
  ScriptedInteraction ui;
  FlashTimeMs = 0;
  ShowFlashMessage("Hidden", "", 200);  // even with a time of its own
  EXPECT_TRUE(ui.flashes.empty());
  EXPECT_FALSE(FlashShowing);

  FlashTimeMs = 9000;
  ShowFlashMessage("Long");
  // The limit is written back to FlashTimeMs itself, so it holds for later notices too, not just
  // for this one.
  EXPECT_EQ(FlashTimeMs, 5000);
  ASSERT_EQ(ui.flashes.size(), 1u);
  EXPECT_EQ(ui.flashes[0].TimeMs, 5000);
}

TEST_F(FlashState, KillingWithoutAFlashWindowIsFalseAndTheFlagStaysClear) {
  ScriptedInteraction ui;
  // False because there is no flash window to close, yet the call is still recorded; with the
  // second one below it makes the killCount of 2.
  EXPECT_FALSE(KillFlashMessages());
  EXPECT_FALSE(FlashShowing);
  ShowFlashMessage("Shown");
  // The flag is set by the request to show a notice, even though nothing is drawn here.
  EXPECT_TRUE(FlashShowing);
  KillFlashMessages();
  EXPECT_FALSE(FlashShowing);
  EXPECT_EQ(ui.killCount, 2);
  // Waiting returns at once when nothing can show a notice.
  ShowFlashMessage("Shown");
  WaitFlashMessage();
  EXPECT_FALSE(FlashShowing);
}

// A tick is 100 ms and the remainder is dropped: 1500 / 100 = 15, but 99 / 100 = 0. Zero and
// negative times use FlashTimeMs instead, 1000 / 100 = 10.
TEST_F(FlashState, FlashTicksAreTenthsOfItsTime) {
  EXPECT_EQ(FlashTicks(200), 2);
  EXPECT_EQ(FlashTicks(1500), 15);
  EXPECT_EQ(FlashTicks(-1), 10);  // FlashTimeMs 1000
  EXPECT_EQ(FlashTicks(0), 10);
  EXPECT_EQ(FlashTicks(99), 0);
}

// Times are hundredths of a second since midnight, and a day has 8640000 of them. A later time
// that is smaller has passed midnight: 50 - 8639950 + 8640000 = 100.
TEST(FlashTiming, ElapsedTimeRunsAcrossMidnight) {
  EXPECT_EQ(FlashElapsedCs(1000, 1100), 100);
  EXPECT_EQ(FlashElapsedCs(1000, 1000), 0);
  // Shown at 23:59:59.50, checked at 00:00:00.50: one second.
  EXPECT_EQ(FlashElapsedCs(8639950, 50), 100);
  // 99 - 8639999 + 8640000 = 100 reaches the minimum, while the next line, with 1 hundredth
  // elapsed, does not.
  EXPECT_GE(FlashElapsedCs(8639999, 99), FlashMinimumCs);
  EXPECT_LT(FlashElapsedCs(8639999, 0), FlashMinimumCs);
}

TEST(FlashTiming, LayoutFollowsTheWiderLineAndGrowsByTheSecondLine) {
  // "X" 8 px wide, lines of 20 and 10 characters, 13 px high, work centre 500:
  // width = MulDiv(160, 21, 20) + 4 = 172; one line 6 + 3 + 13 + 4 + 2 + 3 + 4 = 35 high.
  const TFlashLayout one = ArrangeFlashLayout(8, 20, 0, 13, 1, false, 500);
  EXPECT_EQ(one.Width, 172);
  EXPECT_EQ(one.ClientHeight, 35);
  EXPECT_EQ(one.Left, 500 - 86);
  // The longer line sets the width wherever it stands: 20 characters as the second line give the
  // same 172 as they did as the first.
  const TFlashLayout two = ArrangeFlashLayout(8, 10, 20, 13, 13, true, 500);
  EXPECT_EQ(two.Width, 172);
  EXPECT_EQ(two.ClientHeight, 35 + 0 + 13);
  // MulDiv rounds: 7 x 3 = 21 -> 21 x 21 / 20 = 22.05 -> 22.
  EXPECT_EQ(ArrangeFlashLayout(7, 3, 1, 13, 1, false, 0).Width, 26);
}

// A splash top of 0 means that there is no splash yet. The main window's height matters just in
// that case; with a real top, the result is simply 400 - 58 = 342.
TEST(FlashTiming, NoticeSitsJustAboveTheSplashScreen) {
  // 48 px high: MulDiv(48, 6, 5) = 57.6 -> 58 above the splash's top edge.
  EXPECT_EQ(FlashTop(400, 1000, 48), 342);
  // Before the splash stood: where it would stand, 9/20 of the main window's height.
  EXPECT_EQ(FlashTop(0, 1000, 48), 450 - 58);
}

// ---------------------------------------------------------------- the scripted seam

TEST(ScriptedTaskDialog, AnswersOnlyWithTheDialogsOwnButtons) {
  // From here on Interaction() returns this object, so a request can be run directly, without a
  // dialog class around it.
  ScriptedInteraction ui;
  TaskDialogRequest r;
  r.CommonButtons = Buttons(mbYes, mbNo);
  ui.AnswerBox(mrNo);
  ui.AnswerBox(mrCancel);  // no Cancel button and no cancelling: the default
  EXPECT_EQ(Interaction().RunTaskDialog(r).ModalResult, mrNo);
  // The queued mrCancel is used up but not accepted, so the first button, Yes, gives the result.
  EXPECT_EQ(Interaction().RunTaskDialog(r).ModalResult, mrYes);
  // With AllowCancel the same answer is accepted, although the dialog still has no Cancel button.
  r.AllowCancel = true;
  ui.AnswerBox(mrCancel);
  EXPECT_EQ(Interaction().RunTaskDialog(r).ModalResult, mrCancel);
  // Task dialogs are recorded in boxes as well: three were run here and no message box was shown.
  EXPECT_EQ(ui.boxes.size(), 3u);

  TaskDialogRequest none;  // no buttons at all: OK
  EXPECT_EQ(TaskDialogResults(none), std::vector<int>{mrOk});
  TaskDialogRequest order;
  // The buttons are named out of order on purpose: the results must come in a fixed order, with
  // custom buttons first, whatever order the caller used.
  order.CommonButtons = Buttons(mbClose, mbOK) | Buttons(mbRetry, mbCancel) | Buttons(mbNo, mbYes);
  order.CustomButtons = {{200, "Own", ""}};
  EXPECT_EQ(TaskDialogResults(order), (std::vector<int>{200, mrOk, mrYes, mrNo, mrCancel, mrRetry, mrClose}));
  // Named explicitly, the default replaces the first result, which would be 200.
  order.DefaultButton = mrNo;
  EXPECT_EQ(TaskDialogDefaultResult(order), mrNo);
}

// Within a read, each kind of fault is one box when the outermost scope ends,
// with how many times and where; outside one, a fault's box comes at once.
TEST(MessageBoxes, AFaultMetManyTimesInARead) {
  ScriptedInteraction ui;
  // The first argument is the kind that faults are grouped by, the second is where it was met, and
  // the third is the box to show.
  ShowReadFault("count", "item 1", {"Read error", "The count disagrees", "Item 1"});
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "The count disagrees");
  ui.boxes.clear();
  {
    // The report is made when this object is destroyed, so the block around it marks the end of
    // the read.
    const TReadFaultScope read;
    for (int i = 1; i <= 8; ++i)
      ShowReadFault("count", "item " + std::to_string(i),
                    {"Read error", "The count disagrees", "Item " + std::to_string(i)});
    {
      // A scope inside the read joins it.
      const TReadFaultScope inner;
      ShowReadFault("picture", "a.png",
                    {"Picture not found", "The picture could not be found", "a.png", Buttons(mbClose), true});
    }
    // Comes after the inner scope has ended and still adds to the same count, 8 + 1 = 9. Had the
    // inner scope reported at its end, the check for no boxes below would fail.
    ShowReadFault("count", "item 9", {"Read error", "The count disagrees", "Item 9"});
    EXPECT_TRUE(ui.boxes.empty());
  }
  // One box for each kind, in the order in which the kinds were first met.
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].Title, "Read error");
  // The first six places are named and the rest only counted, 9 - 6 = 3. Title and footer come
  // from the first report of the kind.
  EXPECT_EQ(ui.boxes[0].Text,
            "The count disagrees\n\nThe same was found 9 times in this file: item 1, item 2, item 3, item 4, "
            "item 5, "
            "item 6 and 3 more.");
  EXPECT_EQ(ui.boxes[0].Footer, "Item 1");
  EXPECT_FALSE(ui.boxes[0].ReadWhole);
  // Met once: its own words alone, its buttons, and what it says of the read.
  EXPECT_EQ(ui.boxes[1].Text, "The picture could not be found");
  EXPECT_EQ(ui.boxes[1].ButtonSet, Buttons(mbClose));
  EXPECT_TRUE(ui.boxes[1].ReadWhole);
  // The next read starts afresh.
  ui.boxes.clear();
  {
    // If the count were kept from the read before, this single fault would be reported as met many
    // times.
    const TReadFaultScope read;
    ShowReadFault("count", "item 1", {"Read error", "The count disagrees", "Item 1"});
  }
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "The count disagrees");
}
