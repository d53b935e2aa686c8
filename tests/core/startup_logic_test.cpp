/*
 * Runs the start-up, hint, exit and save questions without a screen, then checks the splash
 * arithmetic against numbers worked by hand. A dialog test scripts its answers through ui_, calls
 * the function, and compares the returned value with the request that ui_ recorded. Commands
 * travel further: the dialog posts a message to main_, the registered main form, whose handler
 * copies it into posted_ once Drain has run the queue. Answers have to be scripted before the call
 * that uses them. The headless test stands outside the fixture and so has no ScriptedInteraction.
 */
#include "core/startup_logic.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "platform/message_carrier.h"

using namespace platform;

namespace {

// A main window that records what is posted to it.
class StartupDialogs : public ::testing::Test {
protected:
  // Settings and the message queue are shared beyond one test, so both are reset before the
  // handlers are attached and main_ becomes the main form.
  void SetUp() override {
    ResetSettings();
    ClearMessageQueue();
    // Just these two messages are recorded. The handler keeps its own copy of msg, because it runs
    // long after the loop variable is gone.
    for (unsigned msg : {WM_APP_OPENRECENT, WM_APP_NEWPROJECT})
      main_.On(msg, [this, msg](WPARAM w, LPARAM l) -> std::optional<LRESULT> {
        posted_.push_back({msg, w, l});
        return 0;
      });
    SetMainForm(&main_);
  }
  // The main form is withdrawn here, while main_ still exists, so that no pointer to a destroyed
  // member stays registered.
  void TearDown() override {
    SetMainForm(nullptr);
    ClearMessageQueue();
    ResetSettings();
  }

  struct Posted {
    unsigned Msg;
    WPARAM W;
    LPARAM L;
    bool operator==(const Posted&) const = default;
  };
  // A posted message waits in the queue until ProcessMessages runs it. The exchange then hands the
  // record over and leaves it empty, so the next case starts from nothing.
  std::vector<Posted> Drain() {
    ProcessMessages();
    return std::exchange(posted_, {});
  }

  ScriptedInteraction ui_;
  MessageTarget main_;
  std::vector<Posted> posted_;
};

// Pairs of result and caption let one comparison check the buttons' number, order and text. Hints
// are not included.
std::vector<std::pair<int, std::string>> ButtonsOf(const TaskDialogRequest& r) {
  std::vector<std::pair<int, std::string>> out;
  for (const TaskButton& b : r.CustomButtons) out.push_back({b.ModalResult, b.Caption});
  return out;
}

}  // namespace

TEST_F(StartupDialogs, StartHereOffersReloadOnlyWithAFileName) {
  ui_.AnswerBox(srCloseDialog);
  ui_.AnswerBox(srCloseDialog);
  EXPECT_EQ(StartHereDialog(""), srCloseDialog);
  EXPECT_EQ(StartHereDialog("job.zvb"), srCloseDialog);
  // An assertion that stops the test, because the indexing below needs both requests.
  ASSERT_EQ(ui_.taskDialogs.size(), 2u);
  using B = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(ButtonsOf(ui_.taskDialogs[0]),
            (B{{100, "Open a saved project"}, {101, "Start a new project"}, {103, "Close this dialog"}}));
  EXPECT_EQ(ButtonsOf(ui_.taskDialogs[1]), (B{{100, "Open a saved project"},
                                              {101, "Start a new project"},
                                              {102, "Reload job.zvb"},
                                              {103, "Close this dialog"}}));
  const TaskDialogRequest& r = ui_.taskDialogs[0];
  EXPECT_EQ(r.Caption, "Lintora");
  EXPECT_EQ(r.Title, "Start here");
  EXPECT_EQ(r.Text, "Please choose an option");
  EXPECT_EQ(r.MainIcon, tdiInformation);
  EXPECT_EQ(r.CommonButtons, 0u);
  EXPECT_TRUE(r.CommandLinks);
  EXPECT_EQ(r.ExpandButtonCaption, "More information");
  // With a start of 0, rfind can match at the very beginning only, so this is a test for a prefix.
  EXPECT_EQ(r.ExpandedText.rfind("If starting a new project, enter the project details", 0), 0u);
  EXPECT_EQ(r.VerificationText, "Don't show this again");
  EXPECT_TRUE(Drain().empty());  // closing the dialog asks for nothing
}

TEST_F(StartupDialogs, StartHerePostsTheChosenCommandToTheMainWindow) {
  struct Case {
    int Answer;
    std::string File;
    std::vector<Posted> Expected;
  };
  // Opening and reloading share one message: the first parameter is 0 to open and 1 to reload.
  const Case cases[] = {
      {srOpenProject, "", {{WM_APP_OPENRECENT, 0, 0}}},
      {srNewProject, "job.zvb", {{WM_APP_NEWPROJECT, 0, 0}}},
      {srReloadProject, "job.zvb", {{WM_APP_OPENRECENT, 1, 0}}},
      {srCloseDialog, "job.zvb", {}},
  };
  for (const Case& c : cases) {
    ui_.AnswerBox(c.Answer);
    EXPECT_EQ(StartHereDialog(c.File), c.Answer);
    EXPECT_EQ(Drain(), c.Expected) << c.Answer;
  }
}

// The setting is the opposite of the box: a tick stores false, and no tick stores true again, even
// when the dialog is merely closed.
TEST_F(StartupDialogs, DontShowThisAgainSwitchesTheStartDialogOffWhateverIsPressed) {
  SetSettingBool(cfgShowStartupDialog, true);
  ui_.AnswerBox(srNewProject);
  ui_.AnswerVerification(true);
  StartHereDialog("");
  EXPECT_FALSE(GetSettingBool(cfgShowStartupDialog));
  ui_.AnswerBox(srCloseDialog);
  ui_.AnswerVerification(false);
  StartHereDialog("");
  EXPECT_TRUE(GetSettingBool(cfgShowStartupDialog));
  // The first dialog posted a new-project command, which is run here before the fixture is taken
  // down.
  Drain();
}

TEST_F(StartupDialogs, AddItemsHintStoresItsVerificationBox) {
  SetSettingBool(cfgShowAddItemsHint, true);
  ui_.AnswerVerification(true);
  AddItemsHintDialog();
  EXPECT_FALSE(GetSettingBool(cfgShowAddItemsHint));
  ASSERT_EQ(ui_.taskDialogs.size(), 1u);
  const TaskDialogRequest& r = ui_.taskDialogs[0];
  EXPECT_EQ(r.Title, "Start here");
  EXPECT_EQ(r.CommonButtons, Buttons(tcbOk));
  EXPECT_EQ(r.MainIcon, tdiInformation);
  EXPECT_EQ(
      r.Text,
      "To add beams, columns or other items to your project, close this message box then use the toolbar "
      "'Add ...' buttons or menu options");
  EXPECT_EQ(r.VerificationText, "Don't show this again");
}

TEST_F(StartupDialogs, DontAskMeAgainCountsOnlyWhenTheAnswerIsYes) {
  struct Case {
    int Answer;
    bool Ticked;
    bool AskBefore, AskAfter;
  };
  // With Yes, ask becomes the opposite of the tick, so an unticked box turns false back into true.
  // With No or Cancel it keeps its earlier value.
  const Case cases[] = {
      {mrYes, true, true, false},  {mrYes, false, true, true},   {mrNo, true, true, true},
      {mrNo, false, false, false}, {mrCancel, true, true, true}, {mrYes, false, false, true},
  };
  for (const Case& c : cases) {
    bool ask = c.AskBefore;
    ui_.AnswerBox(c.Answer);
    ui_.AnswerVerification(c.Ticked);
    EXPECT_EQ(AskExit("Lintora", ask), c.Answer);
    EXPECT_EQ(ask, c.AskAfter) << c.Answer << " " << c.Ticked << " " << c.AskBefore;
  }
  const TaskDialogRequest& r = ui_.taskDialogs[0];
  EXPECT_EQ(r.Form, "ExitYNDialog");
  EXPECT_EQ(r.Caption, "Lintora");
  EXPECT_EQ(r.Text, "Exit?");
  EXPECT_EQ(r.VerificationText, "Don't ask me again");
  EXPECT_EQ(ButtonsOf(r), (std::vector<std::pair<int, std::string>>{{mrYes, "Yes"}, {mrNo, "No"}}));
}

TEST_F(StartupDialogs, SaveChangesAnswersYesNoOrCancelAndCancelsWhenItCannotAsk) {
  for (int answer : {mrYes, mrNo, mrCancel}) {
    ui_.AnswerBox(answer);
    EXPECT_EQ(AskSaveChanges("/home/eng/job.zvb"), answer);
  }
  const TaskDialogRequest& r = ui_.taskDialogs[0];
  EXPECT_EQ(r.Form, "QuerySaveDlg");
  EXPECT_EQ(r.Caption, "Lintora");
  EXPECT_EQ(r.Title, "Do you want to save your changes?");
  EXPECT_EQ(
      r.Text,
      "You have made changes to your project since it was last saved. They will be lost unless you save "
      "them now. SAVE?");
  EXPECT_EQ(r.Footer, "File: /home/eng/job.zvb");
  ASSERT_EQ(r.CustomButtons.size(), 3u);
  EXPECT_EQ(r.CustomButtons[0].Caption, "&Yes");
  EXPECT_EQ(r.CustomButtons[0].Hint, "Changes will be saved");
  EXPECT_EQ(r.CustomButtons[1].Caption, "C&ancel");
  EXPECT_EQ(r.CustomButtons[1].ModalResult, mrCancel);
  EXPECT_EQ(r.CustomButtons[1].Hint, "Return to program");
  EXPECT_EQ(r.CustomButtons[2].Caption, "&No");
  EXPECT_EQ(r.CustomButtons[2].Hint, "Changes will NOT be saved");
}

TEST(StartupDialogsHeadless, UnaskedSaveQuestionKeepsTheChanges) {
  // No dialog can be shown: nothing may be thrown away.
  EXPECT_EQ(AskSaveChanges("job.zvb"), mrCancel);
  // Starts true so that a change made without an answer would show.
  bool ask = true;
  EXPECT_NE(AskExit("Lintora", ask), mrYes);
  EXPECT_TRUE(ask);
}

TEST(SplashArithmetic, ReleaseLabelBrightensFromBlueToNearWhite) {
  struct Case {
    int Tick, R, G, B;
  };
  // RGB((6n + 10) mod 256, (4n + 90) mod 256, (3n + 130) mod 256)
  const Case cases[] = {{1, 16, 94, 133}, {20, 130, 170, 190}, {40, 250, 250, 250}, {50, 54, 34, 24}};
  for (const Case& c : cases) EXPECT_EQ(SplashReleaseColour(c.Tick), RGB(c.R, c.G, c.B)) << c.Tick;
  // The tick count and the interval are tied by this product, so a change to one needs a change to
  // the other.
  EXPECT_EQ(SplashLastTick * SplashTickMs, 4000);
}

TEST(SplashArithmetic, SplashSitsAtNineTwentiethsOfTheMainWindowCentredOnTheWorkArea) {
  // Picture 460 x 250 with a 5 px border: 470 x 260; main window 1000 high; centre 960.
  EXPECT_EQ(SplashBounds(460, 250, 1000, 960), Bounds(960 - 235, 450, 470, 260));
  // MulDiv rounds half away from zero: 9 x 333 / 20 = 149.85 -> 150; 471 div 2 = 235.
  EXPECT_EQ(SplashBounds(461, 0, 333, 0), Bounds(-235, 150, 471, 10));
}
