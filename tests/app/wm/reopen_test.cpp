// File > Reopen as a new user meets it under a window manager: a project
// started with File > New, named in its details, saved, closed and chosen
// again from the menu, and the same after Save As.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <filesystem>
#include <memory>
#include <string>

#include "app/subsystems.h"
#include "app/wm/wm_session.h"
#include "app/wm/wm_user.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "core/ui/message_dialogs.h"
#include "model/item_list.h"
#include "model/ui/project_details_dialog.h"
#include "platform/user_interaction.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/test_env.h"

namespace {

namespace fs = std::filesystem;
using wmtest::Answers;
using wmtest::ChooseFile;
using wmtest::Click;
using wmtest::PumpUntil;
using wmtest::TypeInto;
using wmtest::WaitPlaced;

wmtest::WmSession* const Wm = wmtest::Wm();

class ReopenUnderWindowManager : public ::testing::Test {
protected:
  ReopenUnderWindowManager() { RegisterSubsystems(); }
  void SetUp() override {
    if (!Wm->ready) GTEST_SKIP() << "no window manager to test under: " << Wm->why;
    InstallQtInteraction();
    answers = std::make_unique<Answers>();
    win = testenv::StartMainWindow(home.root);
    ASSERT_TRUE(win->FirstActivationDone());
    SetSettingBool(cfgExitPrompt, false);
    SetSettingBool(cfgShowAddItemsHint, false);
    win->setGeometry(0, 0, 1300, 700);
    WaitPlaced(win.get());
    fs::create_directories(folder);
  }
  void TearDown() override {
    if (!Wm->ready || !win) return;
    answers->Forget();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != win.get() && w->isVisible()) w->hide();
    testenv::SettleEvents();
    ResetItemListState();
    win.reset();
    answers.reset();
    RemoveQtInteraction();
  }

  void Trigger(const char* Action) {
    QAction* a = win->Action(Action);
    ASSERT_NE(a, nullptr) << Action;
    ASSERT_TRUE(a->isEnabled()) << Action;
    a->trigger();
    testenv::SettleEvents();
  }
  void ExpectAnswered(const char* Step) {
    PumpUntil([this] { return answers->Waiting().empty(); });
    EXPECT_TRUE(answers->Waiting().empty()) << Step << ": no window for " << answers->Waiting().front();
    answers->Forget();
  }

  // File > New: the details typed (a job title and, unless DetailsName is
  // empty, the file's name in the folder of the test's own). A name given
  // there is the file's; with the proposed name kept, the save asks for one.
  void NewProject(const QString& Title, const QString& DetailsName, const fs::path& SavedAs) {
    answers->Expect("PRJDetailsDlg", [this, Title, DetailsName](QWidget* W) {
      auto* d = qobject_cast<TPRJDetailsDlg*>(W);
      ASSERT_NE(d, nullptr);
      TypeInto(d->findChild<QLineEdit*>("edField1"), Title);
      TypeInto(d->findChild<QLineEdit*>("adeFolder"), QString::fromStdString(folder.string()));
      if (!DetailsName.isEmpty()) TypeInto(d->findChild<QLineEdit*>("aeFileName"), DetailsName);
      Click(d->btOK);
    });
    if (DetailsName.isEmpty())
      answers->Expect("TFileDialog", [SavedAs](QWidget* D) { ChooseFile(D, SavedAs.string()); });
    Trigger("acFileNew");
    ExpectAnswered("new project");
  }

  // An item added to the project, which changes it.
  void AddItem() {
    ItemListInstance().CreateItem(whLdOnlyBeam);
    testenv::SettleEvents();
    ASSERT_TRUE(win->Project().Modified()) << "adding an item left the project unchanged";
  }

  // The entries of File > Reopen, by the file each opens; none while the menu is greyed.
  QStringList ReopenFiles() const {
    QMenu* reopen = win->Menu("mnfReopen");
    QStringList files;
    if (!reopen || !reopen->menuAction()->isEnabled()) return files;
    for (QAction* a : reopen->actions()) files << a->toolTip();
    return files;
  }

  // The entry of File > Reopen for Path chosen.
  void Reopen(const fs::path& Path) {
    QMenu* reopen = win->Menu("mnfReopen");
    ASSERT_NE(reopen, nullptr);
    ASSERT_TRUE(reopen->menuAction()->isEnabled()) << "File > Reopen is greyed";
    for (QAction* a : reopen->actions())
      if (a->toolTip().toStdString() == Path.string()) {
        a->trigger();
        testenv::SettleEvents();
        return;
      }
    ADD_FAILURE() << "no entry for " << Path << " in " << ReopenFiles().join(", ").toStdString();
  }

  // Every entry of File > Reopen names a file there is.
  void ExpectEveryEntryAFile(const char* Step) {
    for (const QString& f : ReopenFiles())
      EXPECT_TRUE(fs::exists(f.toStdString())) << Step << ": Reopen offers " << f.toStdString();
  }

  testenv::TempHome home{testenv::ResetMainWindowState};
  const fs::path folder = fs::path(home.root) / "projects";
  std::unique_ptr<Answers> answers;
  std::unique_ptr<TMainWin> win;
};

}  // namespace

// New, named in the details and saved as proposed; an item added and saved;
// closed; reopened from the menu with its item. Then Save As under another
// name, closed and reopened again.
TEST_F(ReopenUnderWindowManager, ANewProjectSavedAndClosedIsReopenedFromTheMenuWithItsItems) {
  const fs::path house = folder / "house.zvb";
  NewProject("House at Harrow Lane", "house", house);
  ASSERT_TRUE(fs::exists(house)) << "File > New saved no file";
  EXPECT_EQ(win->Project().ProjectPath(), house.string());
  EXPECT_TRUE(ReopenFiles().contains(QString::fromStdString(house.string())))
      << "after New: " << ReopenFiles().join(", ").toStdString();
  ExpectEveryEntryAFile("after New");

  AddItem();
  Trigger("acFileSave");
  EXPECT_FALSE(win->Project().Modified()) << "not saved";
  EXPECT_TRUE(ReopenFiles().contains(QString::fromStdString(house.string())))
      << "after Save: " << ReopenFiles().join(", ").toStdString();

  Trigger("acFileCloseProject");
  ASSERT_EQ(ItemListInstance().Count(), 0);
  EXPECT_TRUE(ReopenFiles().contains(QString::fromStdString(house.string())))
      << "after Close: " << ReopenFiles().join(", ").toStdString();
  Reopen(house);
  EXPECT_EQ(win->Project().ProjectPath(), house.string());
  EXPECT_EQ(ItemListInstance().Count(), 1);

  // Save As under another name, the project renamed to it.
  const fs::path copy = folder / "house two.zvb";
  answers->Expect("TFileDialog", [copy](QWidget* D) { ChooseFile(D, copy.string()); });
  answers->Expect("TNxaTaskDialog", [](QWidget* W) { Click(W->findChild<QPushButton*>("bt6")); });
  Trigger("acFileSaveAs");
  ExpectAnswered("save as");
  ASSERT_TRUE(fs::exists(copy));
  EXPECT_EQ(win->Project().ProjectPath(), copy.string());
  for (const fs::path& p : {house, copy})
    EXPECT_TRUE(ReopenFiles().contains(QString::fromStdString(p.string())))
        << "after Save As: " << ReopenFiles().join(", ").toStdString();
  Trigger("acFileCloseProject");
  ASSERT_EQ(ItemListInstance().Count(), 0);
  Reopen(copy);
  EXPECT_EQ(win->Project().ProjectPath(), copy.string());
  EXPECT_EQ(ItemListInstance().Count(), 1);
  ExpectEveryEntryAFile("at the end");
}

// A new project saved under another name than its details proposed (the
// "NoName-..." kept there, a name chosen in Save As): Reopen offers the file
// saved, never the name that was not written, and opens it.
TEST_F(ReopenUnderWindowManager, ANewProjectSavedUnderAnotherNameIsOfferedByTheNameSaved) {
  const fs::path saved = folder / "extension.zvb";
  NewProject("Extension", "", saved);
  ASSERT_TRUE(fs::exists(saved)) << "File > New saved no file";
  EXPECT_EQ(win->Project().ProjectPath(), saved.string());
  ExpectEveryEntryAFile("after New");
  AddItem();
  Trigger("acFileSave");
  Trigger("acFileCloseProject");
  ExpectEveryEntryAFile("after Close");
  ASSERT_FALSE(ReopenFiles().isEmpty()) << "File > Reopen is greyed";
  Reopen(saved);
  EXPECT_EQ(win->Project().ProjectPath(), saved.string());
  EXPECT_EQ(ItemListInstance().Count(), 1);
}
