// The questions that guard a read, an open, a run or a replacement, asked in
// the program under a real window manager and answered as a user answers
// them: Return or Escape pressed in the window the window manager gave the
// keyboard to, or the box closed through the window manager as its close
// button and Alt+F4 close it. Each answers No, and nothing is read, opened,
// run or replaced.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/subsystems.h"
#include "app/wm/wm_session.h"
#include "app/wm/wm_user.h"
#include "core/files.h"
#include "core/ui/main_win.h"
#include "core/ui/message_dialogs.h"
#include "model/item_list.h"
#include "pages/page_links.h"
#include "pages/script_trust.h"
#include "pages/text_page.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/test_env.h"

namespace {

using wmtest::WaitPlaced;

wmtest::WmSession* const Wm = wmtest::Wm();

enum class TAnswer { Return, Escape, Close };

const char* NameOf(TAnswer A) {
  return A == TAnswer::Return ? "Return" : A == TAnswer::Escape ? "Escape" : "close";
}

// Answers the next modal box once it is shown and the window manager has
// given it the keyboard: a key goes where the window manager sends the
// user's keys, a close through the window manager. A box that never gets
// the keyboard, or stays open, fails the test and is closed after a minute.
class TAnswerer {
public:
  explicit TAnswerer(TAnswer How) : how_(How) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
    QTimer::singleShot(std::chrono::milliseconds(testx::HangGuard).count(), &timer_, [this] {
      if (acted) return;
      ADD_FAILURE() << "no box got the keyboard";
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->done(0);
    });
  }

  bool acted = false;
  std::string box;  // what the box answered said

private:
  void Look() {
    if (acted) return;
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible() || !w->windowHandle() || !w->windowHandle()->isExposed()) return;
    if (Wm->session.InputFocus() != static_cast<unsigned long>(w->winId())) return;
    acted = true;
    timer_.stop();
    box = wmtest::BoxTexts(w);
    switch (how_) {
      case TAnswer::Return:
        EXPECT_TRUE(Wm->session.KeyToFocus(0xff0d));
        break;
      case TAnswer::Escape:
        EXPECT_TRUE(Wm->session.KeyToFocus(0xff1b));
        break;
      case TAnswer::Close:
        Wm->session.CloseAsUser(static_cast<unsigned long>(w->winId()));
        break;
    }
    QPointer<QWidget> open(w);
    QTimer::singleShot(std::chrono::milliseconds(testx::HangGuard).count(), [open, how = how_] {
      if (!open || !open->isVisible()) return;
      ADD_FAILURE() << NameOf(how) << " left the box open: " << wmtest::BoxTexts(open);
      if (auto* d = qobject_cast<QDialog*>(open.data())) d->done(0);
    });
  }

  TAnswer how_;
  QTimer timer_;
};

class GuardingQuestionsUnderWindowManager : public ::testing::Test {
protected:
  GuardingQuestionsUnderWindowManager() { RegisterSubsystems(); }
  void SetUp() override {
    if (!Wm->ready) GTEST_SKIP() << "no window manager to test under: " << Wm->why;
    InstallQtInteraction();
    win = testenv::StartMainWindow(home.root);
    ASSERT_TRUE(win->FirstActivationDone());
    win->setGeometry(0, 0, 1200, 700);
    WaitPlaced(win.get());
    SetShellOpener([this](const QUrl& Url) {
      opened.push_back(Url.toString().toStdString());
      return true;
    });
  }
  void TearDown() override {
    if (!Wm->ready) return;
    SetShellOpener(nullptr);
    ResetItemListState();
    testenv::SettleEvents();
    win.reset();
    RemoveQtInteraction();
  }

  testenv::TempHome home{testenv::ResetMainWindowState};
  std::unique_ptr<TMainWin> win;
  std::vector<std::string> opened;
};

}  // namespace

TEST_F(GuardingQuestionsUnderWindowManager, ReturnEscapeAndCloseEachAnswerNo) {
  namespace fs = std::filesystem;
  const std::string folder = home.root + "/received/";
  fs::create_directories(folder);
  const std::string secret = home.root + "/private.txt";
  std::ofstream(secret) << "password line\n";
  // A project naming a file outside its folder for a user text page.
  const std::string project = folder + "job.zvb";
  std::ofstream(project) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LINTORA>\n<PROJECT Count=\"1\"/>\n"
                         << "<ITEM_1 ItemType=\"User text page\" UniqueID=\"701\" SourceFile=\"" << secret
                         << "\"/>\n</LINTORA>\n";
  // A read-only file and a plain one that a save would replace.
  const std::string readOnly = folder + "kept.zvb", plain = folder + "plain.zvb";
  std::ofstream(readOnly) << "kept";
  std::ofstream(plain) << "plain";
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);

  struct TQuestion {
    const char* title;
    // Asks, and answers whether what it guards was done.
    std::function<bool()> ask;
  };
  const TQuestion questions[] = {
      {"Open link?", [] { return FollowPageLink("file:///etc/passwd"); }},
      {"Open link?", [] { return FollowPageLink("mailto:ab@example.org?subject=hi&attach=/etc/passwd"); }},
      {"OVERWRITE?", [&] { return ConfirmOverwrite(readOnly); }},
      {"Replace existing file?", [&] { return ConfirmOverwrite(plain); }},
      {"Read a file outside the project's folder?",
       [&] {
         ResetItemListState();
         ResetTextFileAnswers();
         win->Project().OpenFile(project);
         testenv::SettleEvents();
         auto* page = dynamic_cast<TTextPage*>(ItemId(1));
         return page == nullptr || !page->FileNotRead;
       }},
      {"Run this script?",
       [] {
         // A No is remembered for the project: forgotten, so that it is asked again.
         ResetScriptTrust();
         std::filesystem::remove(ScriptTrustFileName());
         return ScriptTextMayRun("ShowMessage('x');", "a load note");
       }},
  };
  for (const TQuestion& q : questions) {
    for (const TAnswer how : {TAnswer::Return, TAnswer::Escape, TAnswer::Close}) {
      SCOPED_TRACE(std::string(q.title) + " answered by " + NameOf(how));
      TAnswerer answer(how);
      EXPECT_FALSE(q.ask());
      EXPECT_TRUE(answer.acted);
      EXPECT_NE(answer.box.find(q.title), std::string::npos) << answer.box;
      testenv::SettleEvents();
    }
  }
  EXPECT_TRUE(opened.empty()) << opened.front();
  // The read-only file was left as it was, and read-only.
  struct stat st {};
  ASSERT_EQ(::stat(readOnly.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  EXPECT_EQ(testenv::ReadText(readOnly), "kept");
}
