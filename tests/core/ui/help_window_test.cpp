// The engineers' help: every topic a window asks for is there, every link
// between the pages leads somewhere, and the help window and F1 open the
// page and heading of the window they are asked from.

#include "core/ui/help_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "core/help_topics.h"
#include "core/message_boxes.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_registry.h"
#include "core/ui/message_dialogs.h"
#include "support/app_scope.h"
#include "support/main_win_reset.h"
#include "support/test_env.h"

namespace {

QString PageText(const QString& Page) {
  QFile f(":/help/" + Page);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

QStringList Pages() { return QDir(":/help").entryList({"*.html"}, QDir::Files, QDir::Name); }

bool HasAnchor(const QString& Page, const QString& Anchor) {
  return PageText(Page).contains("name=\"" + Anchor + "\"");
}

// A menu caption as the help writes it: no mnemonic, no trailing dots.
QString PlainCaption(QString Caption) {
  Caption.remove('&');
  while (Caption.endsWith('.')) Caption.chop(1);
  return Caption.trimmed();
}

// Every entry of the menu bar as "Menu > Entry > ...".
void CollectMenuPaths(const QMenu* Menu, const QString& Path, std::set<QString>& Out) {
  for (const QAction* a : Menu->actions()) {
    if (a->isSeparator()) continue;
    const QString p = Path + " > " + PlainCaption(a->text());
    Out.insert(p);
    if (a->menu()) CollectMenuPaths(a->menu(), p, Out);
  }
}

class HelpWindowTest : public ::testing::Test {
protected:
  void TearDown() override {
    delete HelpWindow();
    SetHelpContextHandler(nullptr);
  }
  testui::AppScope app;
};

}  // namespace

TEST(HelpTopics, EveryTopicNamesAPageAndAHeadingThatExist) {
  testui::AppScope app;
  ASSERT_FALSE(Pages().isEmpty());
  EXPECT_TRUE(Pages().contains(HelpContentsPage));
  std::set<int> seen;
  for (const THelpTopic& t : HelpTopics()) {
    EXPECT_TRUE(seen.insert(t.Context).second) << t.Context << " twice";
    EXPECT_TRUE(Pages().contains(t.Page)) << t.Context << ": " << t.Page;
    EXPECT_TRUE(HasAnchor(t.Page, t.Anchor)) << t.Context << ": " << t.Page << "#" << t.Anchor;
  }
  EXPECT_EQ(HelpTopicPath(100018), "loads.html#loads-page");
  EXPECT_EQ(HelpTopicPath(0), "index.html");
  EXPECT_EQ(HelpTopicPath(99), "index.html");
}

// Every help number written in the program's windows (six digits from 100001)
// has its topic: a window's Help never lands on the contents by mistake.
TEST(HelpTopics, EveryContextTheWindowsAskForHasATopic) {
  const std::filesystem::path src = std::filesystem::path(LINTORA_TEST_FIXTURES) / ".." / ".." / "src";
  ASSERT_TRUE(std::filesystem::is_directory(src));
  const std::regex number(R"((^|[^0-9.])(1000[0-9][0-9])([^0-9]|$))");
  std::map<int, std::string> asked;
  for (const auto& e : std::filesystem::recursive_directory_iterator(src)) {
    const std::string ext = e.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    if (e.path().filename() == "help_topics.cpp") continue;
    std::ifstream in(e.path());
    std::string line;
    while (std::getline(in, line)) {
      // Help numbers sit beside a help word or in the editors' page tables.
      for (std::sregex_iterator m(line.begin(), line.end(), number), end; m != end; ++m) {
        const int n = std::stoi((*m)[2].str());
        if (n > 100000) asked.emplace(n, e.path().filename().string() + ": " + line);
      }
    }
  }
  ASSERT_GE(asked.size(), 20u);
  for (const auto& [n, where] : asked) EXPECT_NE(FindHelpTopic(n), nullptr) << n << " asked in " << where;
}

// Links are relative ("page.html#heading"); each leads to a page and heading.
TEST(HelpTopics, EveryLinkResolves) {
  testui::AppScope app;
  const QRegularExpression href("href=\"([^\"]*)\"");
  int links = 0;
  for (const QString& page : Pages()) {
    const QString text = PageText(page);
    for (auto it = href.globalMatch(text); it.hasNext();) {
      const QString target = it.next().captured(1);
      ++links;
      ASSERT_FALSE(target.contains("://"))
          << page.toStdString() << " links outside: " << target.toStdString();
      const QString file = target.section('#', 0, 0), anchor = target.section('#', 1);
      const QString linked = file.isEmpty() ? page : file;
      EXPECT_TRUE(Pages().contains(linked)) << page.toStdString() << " -> " << target.toStdString();
      if (!anchor.isEmpty()) {
        EXPECT_TRUE(HasAnchor(linked, anchor)) << page.toStdString() << " -> " << target.toStdString();
      }
    }
  }
  EXPECT_GT(links, 20);
  // Every page is reached from the contents.
  const QString contents = PageText(HelpContentsPage);
  for (const QString& page : Pages()) {
    if (page != HelpContentsPage) {
      EXPECT_TRUE(contents.contains("href=\"" + page)) << page.toStdString() << " not in the contents";
    }
  }
}

TEST_F(HelpWindowTest, OpensAtTheTopicAndMovesAbout) {
  ShowHelpTopic(100029);
  QWidget* w = HelpWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(HelpWindowPage(), "timber_beams.html#timber-page");
  auto* text = w->findChild<QTextBrowser*>("HelpText");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->toPlainText().contains("The timber page"));
  // The same window again, at the next topic; an unknown one is the contents.
  ShowHelpTopic(100024);
  EXPECT_EQ(HelpWindow(), w);
  EXPECT_EQ(HelpWindowPage(), "bearings.html#bearings-page");
  ShowHelpTopic(4);
  EXPECT_EQ(HelpWindowPage(), "index.html");
  // Back returns to the page before.
  w->findChild<QPushButton*>("btHelpBack")->click();
  EXPECT_EQ(HelpWindowPage(), "bearings.html#bearings-page");
  // A phrase on another page is found there.
  ShowHelpSearch();
  auto* find = w->findChild<QLineEdit*>("edHelpFind");
  ASSERT_NE(find, nullptr);
  find->setText("Vierendeel bending");
  QTest::keyClick(find, Qt::Key_Return);
  EXPECT_EQ(HelpWindowPage(), "web_openings.html");
  EXPECT_TRUE(text->textCursor().hasSelection());
  find->setText("no such words in any page");
  QTest::keyClick(find, Qt::Key_Return);
  EXPECT_NE(w->findChild<QLabel*>("stHelpStatus")->text().indexOf("is not in the help"), -1);
}

// F1 in a window: its "HelpContext" property when it has one, else its Help
// button; a window with neither keeps the key.
TEST_F(HelpWindowTest, F1OpensTheHelpOfTheWindowItIsPressedIn) {
  QWidget owner;
  InstallHelpKey(&owner);
  SetHelpContextHandler([](int Ctx) { ShowHelpTopic(Ctx); });

  QDialog withTopic;
  withTopic.setProperty("HelpContext", 100084);
  auto* edit = new QLineEdit(&withTopic);
  (new QVBoxLayout(&withTopic))->addWidget(edit);
  withTopic.show();
  QApplication::setActiveWindow(&withTopic);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_F1);
  EXPECT_EQ(HelpWindowPage(), "rc_beams.html#rc-page");

  QDialog withButton;
  auto* lay = new QVBoxLayout(&withButton);
  auto* edit2 = new QLineEdit(&withButton);
  auto* help = new QPushButton("&Help", &withButton);
  lay->addWidget(edit2);
  lay->addWidget(help);
  int clicked = 0;
  QObject::connect(help, &QPushButton::clicked, [&clicked] {
    ++clicked;
    ShowHelpContext(100042);
  });
  withButton.show();
  QApplication::setActiveWindow(&withButton);
  edit2->setFocus();
  QTest::keyClick(edit2, Qt::Key_F1);
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(HelpWindowPage(), "columns.html#timber-post");

  QDialog plain;
  auto* edit3 = new QLineEdit(&plain);
  (new QVBoxLayout(&plain))->addWidget(edit3);
  plain.show();
  ShowHelpTopic(0);
  QTest::keyClick(edit3, Qt::Key_F1);
  EXPECT_EQ(HelpWindowPage(), "index.html");
  EXPECT_EQ(clicked, 1);
}

// F1 in a question box that has no help of its own opens the help of the
// window that asked, as the box belongs to it.
TEST_F(HelpWindowTest, F1InABoxWithoutHelpOpensTheHelpOfTheWindowThatAsked) {
  QWidget owner;
  InstallHelpKey(&owner);
  SetHelpContextHandler([](int Ctx) { ShowHelpTopic(Ctx); });
  QDialog editor;
  editor.setProperty("HelpContext", 100042);
  editor.show();
  TTaskBox::Layout question;
  question.Caption = "Item 1";
  question.Title = "Post/stud design data has changed";
  for (const auto& [result, caption] :
       {std::pair{platform::mrYes, "&Apply changes"}, std::pair{platform::mrNo, "Abandon changes"},
        std::pair{platform::mrCancel, "Cancel"}}) {
    TTaskBox::Button b;
    b.ModalResult = result;
    b.Caption = caption;
    question.Buttons.push_back(b);
  }
  question.CancelResult = platform::mrCancel;
  TTaskBox box(question, &editor);
  box.show();
  QApplication::setActiveWindow(&box);
  QWidget* focus = QApplication::focusWidget();
  ASSERT_TRUE(focus && focus->window() == &box);
  QTest::keyClick(focus, Qt::Key_F1);
  EXPECT_EQ(HelpWindowPage(), "columns.html#timber-post");
  EXPECT_TRUE(box.isVisible());
}

// Help asked for from a modal dialog is not blocked by it: a click on its
// Contents button goes through as the window system delivers it.
TEST_F(HelpWindowTest, HelpFromAModalDialogCanBeUsedWhileTheDialogIsOpen) {
  ShowHelpTopic(100029);  // already open from elsewhere
  QDialog setup;
  setup.setProperty("HelpContext", 100057);
  setup.resize(300, 200);
  setup.setModal(true);
  setup.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &setup);
  ShowHelpTopic(100057);
  QWidget* w = HelpWindow();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w, 60000));
  EXPECT_EQ(HelpWindowPage(), "settings.html#user-setup");
  auto* contents = w->findChild<QPushButton*>("btHelpContents");
  ASSERT_NE(contents, nullptr);
  const QPoint at = contents->mapTo(w, contents->rect().center());
  QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
  EXPECT_EQ(HelpWindowPage(), "index.html");
  // It stays above the dialog: the dialog is what it belongs to.
  EXPECT_EQ(w->windowHandle()->transientParent(), setup.windowHandle());
  setup.hide();
}

// The help names a command by its menus ("<b>File &gt; Print</b>"): each such
// command is on the main window's menus as named. (The help once sent the user
// to a File > Print that was not there.)
TEST(HelpTopics, EveryMenuCommandTheHelpNamesIsOnTheMenus) {
  testenv::TempHome home{testenv::ResetShellState};
  testui::AppScope app;
  ClearMainWinParts();
  auto win = std::make_unique<TMainWin>();
  SetSettingBool(cfgExitPrompt, false);
  std::set<QString> titles, paths;
  for (QAction* a : win->menuBar()->actions())
    if (a->menu()) {
      const QString title = PlainCaption(a->text());
      titles.insert(title);
      CollectMenuPaths(a->menu(), title, paths);
    }
  ASSERT_TRUE(titles.count("File") && titles.count("Help"));
  const QRegularExpression bold("<b>([^<]*&gt;[^<]*)</b>");
  int named = 0;
  for (const QString& page : Pages())
    for (auto it = bold.globalMatch(PageText(page)); it.hasNext();) {
      QStringList parts = it.next().captured(1).split("&gt;");
      for (QString& part : parts) part = PlainCaption(part);
      // Only what starts at a menu of the menu bar names a command.
      if (parts.size() < 2 || !titles.count(parts.front())) continue;
      ++named;
      const QString path = parts.join(" > ");
      EXPECT_TRUE(paths.count(path)) << page.toStdString() << ": " << path.toStdString();
    }
  EXPECT_GE(named, 10);
  win->close();
  win.reset();
  ClearMainWinParts();
}

// A splice item has no moment or shear of its own to check against: the help
// says it is worked out for its capacities, not that they are typed in.
TEST(HelpTopics, TheSplicesPageSaysASpliceItemGivesItsCapacities) {
  testui::AppScope app;
  const QString text = PageText("splices.html").simplified();
  ASSERT_FALSE(text.isEmpty());
  EXPECT_FALSE(text.contains("moment and shear typed in")) << text.toStdString();
  EXPECT_TRUE(text.contains("A splice item has no design moment or shear")) << text.toStdString();
}

// The sheets page says how each kind of sheet ends, as the kept sheet texts of
// the shipped projects show them: only the steel beam's and the stanchion's
// close with a governing utilisation; a beam's summary line has no
// utilisation.
TEST(HelpTopics, TheSheetsPageSaysWhichSheetsCloseWithAGoverningUtilisation) {
  testui::AppScope app;
  const struct {
    const char* Kept;
    bool Governing;
  } kinds[] = {{"docs_screenshots_steel_beams.zvb.txt", true},
               {"docs_screenshots_stanchion.zvb.txt", true},
               {"docs_screenshots_timber.zvb.txt", false},
               {"docs_screenshots_rc_beams.zvb.txt", false},
               {"docs_screenshots_timber_posts.zvb.txt", false}};
  for (const auto& k : kinds) {
    std::ifstream in(std::string(LINTORA_TEST_FIXTURES "/sheets/") + k.Kept);
    ASSERT_TRUE(in) << k.Kept;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text.find("Governing utilisation") != std::string::npos, k.Governing) << k.Kept;
    // No summary of a beam states a utilisation.
    for (std::size_t at = text.find("--- summary"); at != std::string::npos;
         at = text.find("--- summary", at + 1)) {
      const std::string summary = text.substr(at, text.find("--- qa", at) - at);
      EXPECT_EQ(summary.find("tilisation"), std::string::npos) << k.Kept;
    }
  }
  const QString page = PageText("sheets.html").simplified();
  ASSERT_FALSE(page.isEmpty());
  EXPECT_FALSE(page.contains("The sheet ends with the governing utilisation")) << page.toStdString();
  EXPECT_TRUE(page.contains("a steel beam's and a stanchion's sheet with the governing utilisation"));
  EXPECT_FALSE(page.contains("its utilisation and bearings"));
}
