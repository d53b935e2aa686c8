// A received project whose pages crashed or froze the program on Open,
// opened in the program under a real window manager: every page window
// comes up, laid out, within a hang guard. The HTML pages are shapes the
// desktop's reader took otherwise than the bounds counted them; the OLE
// side file holds 25,000 storages each in the one before.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QTextBrowser>
#include <QTextDocument>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "app/subsystems.h"
#include "app/wm/wm_session.h"
#include "core/ui/main_win.h"
#include "model/item_list.h"
#include "pages/ole_item.h"
#include "pages/text_page.h"
#include "pages/ui/html_page_viewer.h"
#include "support/compound_bytes.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/test_env.h"
#include "support/x_session.h"

namespace {

using wmtest::PumpUntil;
using wmtest::WaitPlaced;

wmtest::WmSession* const Wm = wmtest::Wm();

// Ends the test program when the work it guards has not finished within a
// minute: a page that freezes the window blocks the event loop, so no wait
// of the test itself could end it.
class HangGuard {
public:
  explicit HangGuard(std::string What) : what_(std::move(What)) {
    thread_ = std::thread([this] {
      std::unique_lock<std::mutex> lock(m_);
      if (!cv_.wait_for(lock, testx::HangGuard, [this] { return done_; })) {
        std::fprintf(stderr, "Hung: %s\n", what_.c_str());
        std::_Exit(3);
      }
    });
  }
  ~HangGuard() {
    {
      std::lock_guard<std::mutex> lock(m_);
      done_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

private:
  std::string what_;
  std::mutex m_;
  std::condition_variable cv_;
  bool done_ = false;
  std::thread thread_;
};

std::string Repeat(const std::string& S, int N) {
  std::string r;
  r.reserve(S.size() * static_cast<std::size_t>(N));
  for (int i = 0; i < N; ++i) r += S;
  return r;
}

std::string XmlEscaped(const std::string& S) {
  std::string r;
  for (char c : S) {
    if (c == '&')
      r += "&amp;";
    else if (c == '<')
      r += "&lt;";
    else if (c == '"')
      r += "&quot;";
    else
      r += c;
  }
  return r;
}

class ReceivedPagesUnderWindowManager : public ::testing::Test {
protected:
  ReceivedPagesUnderWindowManager() { RegisterSubsystems(); }
  void SetUp() override {
    if (!Wm->ready) GTEST_SKIP() << "no window manager to test under: " << Wm->why;
    win = testenv::StartMainWindow(home.root);
    ASSERT_TRUE(win->FirstActivationDone());
    win->setGeometry(0, 0, 1300, 700);
    WaitPlaced(win.get());
  }
  void TearDown() override {
    if (!Wm->ready) return;
    ResetItemListState();
    testenv::SettleEvents();
    win.reset();
  }

  testenv::TempHome home{testenv::ResetMainWindowState};
  std::unique_ptr<TMainWin> win;
};

}  // namespace

TEST_F(ReceivedPagesUnderWindowManager, PagesThatCrashedOrFrozeOpenHeldToBounds) {
  const std::string pages[] = {
      // Tag names with character references: 3,300 levels crashed the
      // layout, 20 held the window 49 s.
      Repeat("<t&#97;ble><tr><t&#100;>x", 3300),
      Repeat("<t&#97;ble border=1><tr><t&#100;>x", 20),
      // Tables written in an xmp (crashed) and in a title (busy for minutes).
      "<xmp>" + Repeat("<table><tr><td>x", 3300) + "</xmp>",
      "<head><title>" + Repeat("<table><tr><td>x", 17000) + "</title></head><body>page</body>",
      // 200 deep style rules in 65 KB (71 s).
      "<head><style>" + Repeat(Repeat("div ", 40) + "p { color: #102030; margin: 1px }\n", 200) +
          "</style></head><body>" + Repeat("<div>", 60) + "<p>x</p>" + Repeat("</div>", 60) + "</body>",
  };
  const std::string folder = home.root + "/received/";
  std::filesystem::create_directories(folder);
  const std::string project = folder + "job.zvb";
  {
    std::ofstream f(project, std::ios::binary);
    f << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LINTORA>\n<PROJECT Count=\"6\"/>\n";
    int n = 0;
    for (const std::string& p : pages) {
      ++n;
      f << "<ITEM_" << n << " ItemType=\"Project text\" UniqueID=\"" << 900 + n << "\" Lines=\"2\" "
        << "Line_1=\"&lt;HTML&gt;\" Line_2=\"" << XmlEscaped(p) << "\"/>\n";
    }
    f << "<ITEM_6 ItemType=\"OLE page\" UniqueID=\"906\" ObjectDesc=\"Sheet\" Data=\"OLE File\" "
         "ObjectID=\"1\"/>\n"
      << "</LINTORA>\n";
  }
  testcfb::Write(project + ".OLEData", testcfb::NestedStorages(25000));

  {
    HangGuard guard("opening the received project");
    win->Project().OpenFile(project);
    testenv::SettleEvents();
  }
  ASSERT_EQ(ProjectItemCount(), 6);
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    auto* page = dynamic_cast<TTextPage*>(ItemId(i));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsHTML());
    THTMLPageViewer* viewer = nullptr;
    {
      HangGuard guard("showing page " + std::to_string(i));
      page->Disp(true);
      testenv::SettleEvents();
      for (QWidget* w : win->findChildren<THTMLPageViewer*>())
        if (w->property("AssocItem").value<quintptr>() == reinterpret_cast<quintptr>(page))
          viewer = qobject_cast<THTMLPageViewer*>(w);
      ASSERT_NE(viewer, nullptr);
      ASSERT_TRUE(PumpUntil(
          [viewer] { return viewer->isVisible() && viewer->HTMLViewer1->document()->size().height() > 0; }));
    }
    EXPECT_NE(viewer->HTMLViewer1->document()->toPlainText().size(), 0);
    delete viewer->Frame();
    testenv::SettleEvents();
  }
  {
    HangGuard guard("showing the OLE page");
    ItemId(6)->Disp(true);
    testenv::SettleEvents();
  }
  EXPECT_NE(dynamic_cast<TOLEItem*>(ItemId(6)), nullptr);
}
