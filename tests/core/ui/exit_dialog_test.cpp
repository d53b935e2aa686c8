/*
 * Opens the exit prompt and the save-changes prompt as a user would and checks their texts,
 * answers and position. Each test first hands OnModal a callback, then makes the blocking Ask
 * call; the callback gets the open dialog, reads it and clicks, and that click decides the mrYes,
 * mrNo or mrCancel the call returns. The callback must be set beforehand, as the test cannot run
 * on until the dialog closes. The fixture supplies the application and a shown main window.
 */
#include "core/ui/exit_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "core/colours_fonts.h"
#include "core/config.h"
#include "core/files.h"
#include "core/settings.h"
#include "core/startup_logic.h"
#include "core/ui/message_dialogs.h"
#include "support/app_scope.h"
#include "support/modal.h"
#include "support/reset.h"
#include "support/test_env.h"

using namespace platform;

namespace {

using testui::argc;
using testui::argv;

using testui::OnModal;

class ClosingDialogs : public ::testing::Test {
protected:
  // The application comes first because Qt allows no widget without one. An instance that is
  // already there is used as it is; app_ then stays null and its reset in TearDown does nothing.
  void SetUp() override {
    if (!QApplication::instance()) app_ = std::make_unique<QApplication>(argc, argv);
    InstallQtInteraction();
    main_ = std::make_unique<QMainWindow>();
    main_->setObjectName("TLintora");
    main_->setGeometry(50, 40, 1000, 700);
    main_->show();
  }
  // Takes things down in reverse: the main window has to go before the application it lives under.
  void TearDown() override {
    RemoveQtInteraction();
    main_.reset();
    app_.reset();
  }

  // Declared first, so it is built before the application and the window and destroyed after them.
  testenv::TempHome home_{testenv::ResetStoredSettings};
  std::unique_ptr<QApplication> app_;
  std::unique_ptr<QMainWindow> main_;
};

}  // namespace

TEST_F(ClosingDialogs, ExitDialogAsksAndDontAskAgainCountsOnlyOnYes) {
  QString caption, question, check;
  OnModal([&](QWidget* w) {
    auto* dlg = qobject_cast<TExitYNDialog*>(w);
    ASSERT_NE(dlg, nullptr);
    caption = dlg->windowTitle();
    question = dlg->stExit->text();
    check = dlg->cbAsk->text();
    EXPECT_EQ(dlg->btYes->text(), "Yes");
    EXPECT_EQ(dlg->btNo->text(), "No");
    // Nothing but the question and the bottom panel.
    EXPECT_EQ(dlg->height(), dlg->stExit->sizeHint().height() + dlg->pnBottom->sizeHint().height());
    // Ticked before No, so the later check of ask shows that the tick was ignored, not that it was
    // missing.
    dlg->cbAsk->setChecked(true);
    dlg->btNo->click();
  });
  bool ask = true;
  EXPECT_EQ(AskExit("Lintora", ask), mrNo);
  EXPECT_TRUE(ask);  // No: the box does not count
  EXPECT_EQ(caption, "Lintora");
  EXPECT_EQ(question, "Exit?");
  EXPECT_EQ(check, "Don't ask me again");

  OnModal([](QWidget* w) {
    auto* dlg = qobject_cast<TExitYNDialog*>(w);
    dlg->cbAsk->setChecked(true);
    dlg->btYes->click();
  });
  // ask is still true from the No round, so false afterwards can come only from Yes with the tick.
  EXPECT_EQ(AskExit("Lintora", ask), mrYes);
  EXPECT_FALSE(ask);

  // The close box stays in the program.
  OnModal([](QWidget* w) { w->close(); });
  // Set back to true, since the Yes round left it false and the last check would fail on that
  // alone.
  ask = true;
  EXPECT_EQ(AskExit("Lintora", ask), mrCancel);
  EXPECT_TRUE(ask);
}

TEST_F(ClosingDialogs, SaveChangesDialogShowsTheFileAndAnswersEachButton) {
  struct Seen {
    QString caption, heading, query, file, hint, yesHint, cancelHint, noHint;
    QColor headingInk;
    int headingSize = 0;
  } seen;
  OnModal([&](QWidget* w) {
    auto* dlg = qobject_cast<TQuerySaveDlg*>(w);
    ASSERT_NE(dlg, nullptr);
    seen.caption = dlg->windowTitle();
    seen.heading = dlg->stHeading->text();
    seen.query = dlg->stQuery->text();
    seen.file = dlg->stFilename->text();
    seen.hint = dlg->stQuery->toolTip();
    seen.yesHint = dlg->btYes->toolTip();
    seen.cancelHint = dlg->btCancel->toolTip();
    seen.noHint = dlg->btNo->toolTip();
    seen.headingInk = dlg->stHeading->palette().color(QPalette::WindowText);
    seen.headingSize = dlg->stHeading->font().pointSize();
    EXPECT_EQ(dlg->btYes->text(), "&Yes");
    EXPECT_EQ(dlg->btCancel->text(), "C&ancel");
    EXPECT_EQ(dlg->btNo->text(), "&No");
    dlg->btNo->click();
  });
  EXPECT_EQ(AskSaveChanges("/home/eng/job.zvb"), mrNo);
  EXPECT_EQ(seen.caption, "Lintora");
  EXPECT_EQ(seen.heading, "Do you want to save your changes?");
  EXPECT_EQ(
      seen.query,
      "You have made changes to your project since it was last saved. They will be lost unless you save "
      "them now. SAVE?");
  EXPECT_EQ(seen.file, "File: /home/eng/job.zvb");
  EXPECT_EQ(seen.hint, "/home/eng/job.zvb");
  EXPECT_EQ(seen.yesHint, "Changes will be saved");
  EXPECT_EQ(seen.cancelHint, "Return to program");
  EXPECT_EQ(seen.noHint, "Changes will NOT be saved");
  EXPECT_EQ(seen.headingSize, 14);
  // Worked out from the same two settings at run time, so the check holds for whatever colours are
  // stored.
  EXPECT_EQ(seen.headingInk, boxui::ToQColor(ContrastTextColor(GetSettingColor(cfgFlashColour),
                                                               GetSettingColor(cfgFlashColourTo))));

  OnModal([](QWidget* w) { qobject_cast<TQuerySaveDlg*>(w)->btYes->click(); });
  EXPECT_EQ(AskSaveChanges("job.zvb"), mrYes);
  OnModal([](QWidget* w) { qobject_cast<TQuerySaveDlg*>(w)->btCancel->click(); });
  EXPECT_EQ(AskSaveChanges("job.zvb"), mrCancel);
  // Escape and the close box return to the program; nothing is lost.
  OnModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_EQ(AskSaveChanges("job.zvb"), mrCancel);
  OnModal([](QWidget* w) { w->close(); });
  EXPECT_EQ(AskSaveChanges("job.zvb"), mrCancel);
}

TEST_F(ClosingDialogs, SaveChangesDialogCentresOnTheMainWindowUnlessItIsMaximised) {
  QPoint centre;
  OnModal([&](QWidget* w) {
    centre = w->frameGeometry().center();
    qobject_cast<TQuerySaveDlg*>(w)->btCancel->click();
  });
  AskSaveChanges("job.zvb");
  // manhattanLength adds the x and y distances: 1 and 2 off passes, 2 and 2 does not. The slack
  // covers halves lost in whole-pixel centres.
  EXPECT_LE((centre - main_->frameGeometry().center()).manhattanLength(), 3);
}
