#include "core/ui/message_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCommandLinkButton>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

#include "core/colours_fonts.h"
#include "core/config.h"
#include "core/evaluator.h"
#include "core/files.h"
#include "core/guard_questions.h"
#include "core/settings.h"
#include "core/startup_logic.h"
#include "core/ui/main_win.h"
#include "platform/clock.h"
#include "platform/system.h"
#include "support/app_scope.h"
#include "support/modal.h"
#include "support/paint_count.h"
#include "support/reset.h"
#include "support/test_env.h"

using namespace platform;

namespace {

using testui::argc;
using testui::argv;

using testui::OnModal;

// A QApplication for the test when none exists, the real dialogs installed,
// a temporary home and a main window to centre on.
class QtDialogs : public ::testing::Test {
protected:
  void SetUp() override {
    if (!QApplication::instance()) app_ = std::make_unique<QApplication>(argc, argv);
    InstallQtInteraction();
    main_ = std::make_unique<QMainWindow>();
    main_->setObjectName("TLintora");
    main_->setGeometry(100, 80, 900, 640);
    main_->show();
    FlashTimeMs = 1000;
    FlashShowing = false;
    SplashTop = 0;
  }
  void TearDown() override {
    RemoveQtInteraction();
    SetShellOpener(nullptr);
    SetHelpContextHandler(nullptr);
    main_.reset();
    FlashShowing = false;
    app_.reset();
  }

  testenv::TempHome home_{testenv::ResetStoredSettings};
  std::unique_ptr<QApplication> app_;
  std::unique_ptr<QMainWindow> main_;
};

QString LabelText(QWidget* w, const char* name) {
  auto* l = w->findChild<QLabel*>(name);
  return l ? l->text() : QStringLiteral("<none>");
}

QAbstractButton* ButtonOf(QWidget* w, int result) {
  auto* box = qobject_cast<TTaskBox*>(w);
  return box ? box->ButtonFor(result) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- pure helpers

TEST(MessageDialogText, TaskTextShowsEveryCharacterButLinks) {
  EXPECT_EQ(boxui::TaskTextToHtml("a < b & c > d"), "a &lt; b &amp; c &gt; d");
  EXPECT_EQ(boxui::TaskTextToHtml("line 1\nline 2"), "line 1<br>line 2");
  EXPECT_EQ(boxui::TaskTextToHtml("See <a href=\"https://x.org/?a=1&b=2\">the site</a>."),
            "See <a href=\"https://x.org/?a=1&amp;b=2\">the site</a>.");
  // Tags other than a link, and a link left open, show as typed.
  EXPECT_EQ(boxui::TaskTextToHtml("<b>bold</b>"), "&lt;b&gt;bold&lt;/b&gt;");
  EXPECT_EQ(boxui::TaskTextToHtml("<a href=\"x\">open"), "&lt;a href=&quot;x&quot;&gt;open");
}

TEST(MessageDialogText, CorrectionMessageMakesOnlyTheMarkedCharacterBold) {
  const std::string message = "Invalid character found (2<B>A</B>3 <i>&)";
  const QString html = boxui::CorrectionMessageToHtml(message, message.find("<B>"));
  EXPECT_TRUE(html.contains("2<b>A</b>3 &lt;i&gt;&amp;)")) << html.toStdString();
  EXPECT_FALSE(html.contains("<i>"));
  EXPECT_FALSE(boxui::CorrectionMessageToHtml("<b>x</b>", 0).contains("<b>x"));
  // A "<B>" the user typed shows as typed; only the mark at its place is bold.
  const std::string typed = "Invalid character found (<B>x</B>2<B>A</B>3)";
  const QString both = boxui::CorrectionMessageToHtml(typed, typed.rfind("<B>"));
  EXPECT_TRUE(both.contains("(&lt;B&gt;x&lt;/B&gt;2<b>A</b>3)")) << both.toStdString();
  const QString none = boxui::CorrectionMessageToHtml(typed, std::string::npos);
  EXPECT_FALSE(none.contains("<b>")) << none.toStdString();
}

TEST(MessageDialogText, FileFiltersBecomeNameFilters) {
  const QStringList f =
      boxui::FileDialogFilters("Project files,*.zvb;*.zvx,Backup files,*.~vb,All files,*.*");
  EXPECT_EQ(f, (QStringList{"Project files (*.zvb *.zvx)", "Backup files (*.~vb)", "All files (*)"}));
  // A name that already shows its masks does not show them twice.
  EXPECT_EQ(boxui::FileDialogFilters("Project files (*.zvb),*.zvb"), QStringList{"Project files (*.zvb)"});
  EXPECT_TRUE(boxui::FileDialogFilters("").isEmpty());
  EXPECT_TRUE(boxui::FileDialogFilters("Lonely name").isEmpty());
}

// ---------------------------------------------------------------- task boxes

TEST_F(QtDialogs, ErrorBoxShowsItsWordsUnderTheProgramTitleAndReturnsOk) {
  QString title, text, footer, caption;
  bool hasIcon = false;
  OnModal([&](QWidget* w) {
    caption = w->windowTitle();
    title = LabelText(w, "lTitle");
    text = LabelText(w, "lText");
    footer = LabelText(w, "lFooter");
    hasIcon = w->findChild<QLabel*>("lIcon") != nullptr;
    ASSERT_NE(ButtonOf(w, mrOk), nullptr);
    EXPECT_EQ(ButtonOf(w, mrOk)->text(), "OK");
    EXPECT_EQ(w->findChild<QToolButton*>("btExpand"), nullptr);
    ButtonOf(w, mrOk)->click();
  });
  EXPECT_EQ(ShowErrorBox("Error", "Save error: <disk> full", "File: a.zvb", Buttons(tcbOk), 0, "", 0), mrOk);
  EXPECT_EQ(caption, "Lintora");
  EXPECT_EQ(title, "Error");
  EXPECT_EQ(text, "Save error: <disk> full");
  EXPECT_EQ(footer, "File: a.zvb");
  EXPECT_TRUE(hasIcon);
}

TEST_F(QtDialogs, YesNoBoxCannotBeDismissedWithEscapeOrItsCloseBox) {
  bool stillOpen = false;
  OnModal([&](QWidget* w) {
    QTest::keyClick(w, Qt::Key_Escape);
    w->close();
    QApplication::processEvents();
    stillOpen = w->isVisible();
    ButtonOf(w, mrNo)->click();
  });
  EXPECT_EQ(ShowQuestionBox("Replace existing file?", "CONTINUE?"), mrNo);
  EXPECT_TRUE(stillOpen);

  // With a Cancel button both dismiss it as Cancel.
  OnModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_EQ(ShowQuestionBox("Q", "?", "", Buttons(tcbYes, tcbNo, tcbCancel)), mrCancel);
}

// A question whose Yes reads, opens, runs or replaces something: Enter on
// the button that has the focus, Escape and the close box each answer No,
// asked with the question icon or the warning one. Only a Yes chosen says Yes.
TEST_F(QtDialogs, AQuestionBeforeActingAnswersNoToEnterEscapeAndItsCloseBox) {
  struct TWay {
    const char* name;
    std::function<void(QWidget*)> act;
  };
  const TWay ways[] = {
      {"Enter",
       [](QWidget* w) {
         QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Return);
       }},
      {"Escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
      {"close box", [](QWidget* w) { w->close(); }},
  };
  for (const TWay& way : ways) {
    SCOPED_TRACE(way.name);
    bool noFocused = false, closable = false;
    OnModal([&](QWidget* w) {
      noFocused = w->focusWidget() == ButtonOf(w, mrNo);
      closable = w->windowFlags().testFlag(Qt::WindowCloseButtonHint);
      way.act(w);
    });
    EXPECT_FALSE(
        AskBeforeActing("Open link?", "Open it only if you trust the page it came from.", "Target: x"));
    EXPECT_TRUE(noFocused);
    EXPECT_TRUE(closable);
    OnModal([&](QWidget* w) {
      noFocused = w->focusWidget() == ButtonOf(w, mrNo);
      way.act(w);
    });
    EXPECT_FALSE(
        AskBeforeActing("", "File x exists\nand is marked as read-only\n OVERWRITE?", "", tdiWarning));
    EXPECT_TRUE(noFocused);
  }
  OnModal([](QWidget* w) { ButtonOf(w, mrYes)->click(); });
  EXPECT_TRUE(AskBeforeActing("Open link?", "?"));
  OnModal([](QWidget* w) { ButtonOf(w, mrYes)->click(); });
  EXPECT_TRUE(AskBeforeActing("", "OVERWRITE?", "", tdiWarning));
}

TEST_F(QtDialogs, EnterPressesTheFirstButton) {
  OnModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
  EXPECT_EQ(ShowQuestionBox("Q", "?"), mrYes);
}

// The countdown is judged by its ticks and their order, not by how long the
// machine took: the bar steps 1 to 5 with the box open, and only after the
// fifth tick is the default button pressed.
TEST_F(QtDialogs, CountdownPressesTheDefaultButtonAfterItsTimeWithTheBarFull) {
  int barMax = -1;
  std::vector<int> steps;
  std::vector<bool> openAtStep;
  QProgressBar* bar = nullptr;
  OnModal([&](QWidget* w) {
    bar = w->findChild<QProgressBar*>("ProgressBar");
    ASSERT_NE(bar, nullptr);
    barMax = bar->maximum();
    QObject::connect(bar, &QProgressBar::valueChanged, [&steps, &openAtStep, w](int v) {
      steps.push_back(v);
      openAtStep.push_back(w->isVisible());
    });
  });
  EXPECT_EQ(ShowInfoBox("Saved", "Project saved", "", Buttons(tcbYes, tcbNo), 0, "", 1), mrYes);
  EXPECT_EQ(barMax, 5);  // 1 s = 5 ticks of 200 ms
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(openAtStep, (std::vector<bool>(5, true)));
}

TEST_F(QtDialogs, MoreOpensTheCollapsedTextInTheBody) {
  bool hiddenFirst = false, shownAfter = false;
  QString caption, expanded;
  OnModal([&](QWidget* w) {
    auto* more = w->findChild<QToolButton*>("btExpand");
    auto* lExpanded = w->findChild<QLabel*>("lExpanded");
    ASSERT_TRUE(more && lExpanded);
    caption = more->text();
    expanded = lExpanded->text();
    hiddenFirst = !lExpanded->isVisible();
    more->click();
    shownAfter = lExpanded->isVisible();
    ButtonOf(w, mrOk)->click();
  });
  ShowErrorBox("Error", "Short", "", Buttons(tcbOk), 0, "Long details\nsecond line");
  EXPECT_EQ(caption, "More");
  EXPECT_EQ(expanded, "Long details\nsecond line");
  EXPECT_TRUE(hiddenFirst);
  EXPECT_TRUE(shownAfter);
}

TEST_F(QtDialogs, HelpTopicOpensWithF1AndTheBoxStays) {
  std::vector<int> topics;
  SetHelpContextHandler([&](int ctx) { topics.push_back(ctx); });
  OnModal([&](QWidget* w) {
    QTest::keyClick(w, Qt::Key_F1);
    EXPECT_TRUE(w->isVisible());
    ButtonOf(w, mrOk)->click();
  });
  ShowInfoBox("Info", "Text", "", Buttons(tcbOk), 100123);
  EXPECT_EQ(topics, std::vector<int>{100123});
}

// Links work only in a text the program marks as its own (TextLinks).
TEST_F(QtDialogs, LinksInTheTextOpenWithTheShell) {
  std::vector<QUrl> opened;
  SetShellOpener([&](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  QString shown;
  OnModal([&](QWidget* w) {
    auto* text = w->findChild<QLabel*>("lText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->textFormat(), Qt::RichText);
    shown = text->text();
    emit text->linkActivated("https://example.org/guide");
    ButtonOf(w, mrOk)->click();
  });
  TNxaTaskDialog dlg;
  dlg.Title = "Info";
  dlg.Text = "Read <a href=\"https://example.org/guide\">the guide</a>";
  dlg.TextLinks = true;
  dlg.CommonButtons = Buttons(tcbOk);
  ASSERT_TRUE(dlg.Execute());
  EXPECT_EQ(shown, "Read <a href=\"https://example.org/guide\">the guide</a>");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].toString(), "https://example.org/guide");
}

// A box's text may hold what a project gave: a name, a description, a load
// text, a file name or a message. It was rich text, where a link from the
// file was live and tags took effect; every box shows it as its characters.
TEST_F(QtDialogs, EveryBoxShowsItsTextAsTheCharactersGiven) {
  const std::string received = "Beam <a href=\"file:///etc/passwd\">link</a> <b>bold</b> &amp; <i>x";
  struct Shown {
    QString text, expanded;
    Qt::TextFormat format = Qt::AutoText, expandedFormat = Qt::AutoText;
    bool linksLive = true;
  };
  const std::vector<std::pair<const char*, std::function<void()>>> boxes = {
      {"error box", [&] { ShowErrorBox("Error", received, "", Buttons(tcbOk), 0, received); }},
      {"question box", [&] { ShowQuestionBox("Question", received, "", Buttons(tcbOk), 0, received); }},
      {"information box", [&] { ShowInfoBox("Information", received, "", Buttons(tcbOk), 0, received); }},
      {"read-whole error box", [&] { ShowReadWholeErrorBox("Error", received); }},
      {"warning dialog", [&] { WarningDlg(received); }},
      {"confirmation dialog", [&] { ConfirmDlg(received, Buttons(tcbOk)); }},
      {"information dialog", [&] { InfoDlg(received); }},
      {"task dialog",
       [&] {
         TNxaTaskDialog dlg;
         dlg.Text = received;
         dlg.ExpandedText = received;
         dlg.CommonButtons = Buttons(tcbOk);
         dlg.Execute();
       }},
  };
  for (const auto& [name, show] : boxes) {
    SCOPED_TRACE(name);
    Shown got;
    OnModal([&](QWidget* w) {
      if (auto* l = w->findChild<QLabel*>("lText")) {
        got.text = l->text();
        got.format = l->textFormat();
        got.linksLive = l->textInteractionFlags().testFlag(Qt::LinksAccessibleByMouse);
      }
      if (auto* l = w->findChild<QLabel*>("lExpanded")) {
        got.expanded = l->text();
        got.expandedFormat = l->textFormat();
      }
      ButtonOf(w, mrOk)->click();
    });
    show();
    EXPECT_EQ(got.text.toStdString(), received);
    EXPECT_EQ(got.format, Qt::PlainText);
    EXPECT_FALSE(got.linksLive);
    if (!got.expanded.isEmpty()) {
      EXPECT_EQ(got.expanded.toStdString(), received);
      EXPECT_EQ(got.expandedFormat, Qt::PlainText);
    }
  }
}

TEST_F(QtDialogs, StartHereShowsCommandLinksAndStoresTheVerificationBox) {
  SetSettingBool(cfgShowStartupDialog, true);
  QStringList links;
  QString expandCaption;
  OnModal([&](QWidget* w) {
    for (auto* b : w->findChildren<QCommandLinkButton*>()) links << b->text();
    if (auto* more = w->findChild<QToolButton*>("btExpand")) expandCaption = more->text();
    EXPECT_EQ(ButtonOf(w, mrOk), nullptr);  // command links only
    w->findChild<QCheckBox*>("cbVerification")->setChecked(true);
    ButtonOf(w, srNewProject)->click();
  });
  EXPECT_EQ(StartHereDialog("job.zvb"), srNewProject);
  EXPECT_EQ(links, (QStringList{"Open a saved project", "Start a new project", "Reload job.zvb",
                                "Close this dialog"}));
  EXPECT_EQ(expandCaption, "More information");
  EXPECT_FALSE(GetSettingBool(cfgShowStartupDialog));
}

// ---------------------------------------------------------------- message dialogs

TEST_F(QtDialogs, WarningDialogHasHelpOnlyWithATopicAndTheHelpButtonLeavesItOpen) {
  std::vector<int> topics;
  SetHelpContextHandler([&](int ctx) { topics.push_back(ctx); });
  QString caption;
  bool helpWithout = true;
  OnModal([&](QWidget* w) {
    caption = w->windowTitle();
    helpWithout = ButtonOf(w, mrNone) != nullptr;
    ButtonOf(w, mrOk)->click();
  });
  EXPECT_EQ(WarningDlg("Careful", Buttons(mbOK), 0), mrOk);
  EXPECT_EQ(caption, "Warning");
  EXPECT_FALSE(helpWithout);

  bool stayed = false;
  OnModal([&](QWidget* w) {
    QAbstractButton* help = ButtonOf(w, mrNone);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text(), "&Help");
    help->click();
    stayed = w->isVisible();
    ButtonOf(w, mrOk)->click();
  });
  EXPECT_EQ(WarningDlg("Careful", Buttons(mbOK), 100058), mrOk);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(topics, std::vector<int>{100058});
}

TEST_F(QtDialogs, MessageDialogCentresOnTheMainWindowAndEscapePressesNo) {
  QPoint boxCentre;
  QString caption;
  OnModal([&](QWidget* w) {
    caption = w->windowTitle();
    boxCentre = w->frameGeometry().center();
    QTest::keyClick(w, Qt::Key_Escape);
  });
  EXPECT_EQ(ConfirmDlg("Delete item?", Buttons(mbYes, mbNo)), mrNo);
  EXPECT_EQ(caption, "Confirm");
  const QPoint mainCentre = main_->frameGeometry().center();
  EXPECT_LE(std::abs(boxCentre.x() - mainCentre.x()), 2);
  EXPECT_LE(std::abs(boxCentre.y() - mainCentre.y()), 2);
}

// A box raised from an editor belongs to the editor, so that closing it brings
// back the editor and not the main window over it.
TEST_F(QtDialogs, ABoxRaisedFromAnEditorBelongsToTheEditor) {
  QDialog editor(main_.get());
  editor.setObjectName("JxBeamEditDlg");
  editor.show();
  editor.activateWindow();
  for (int i = 0; i < 50 && QApplication::activeWindow() != &editor; ++i) QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &editor);
  QWidget* owner = nullptr;
  OnModal([&](QWidget* w) {
    owner = w->parentWidget();
    ButtonOf(w, mrOk)->click();
  });
  ShowErrorBox("Beam span", "The span must be greater than zero");
  EXPECT_EQ(owner, &editor);
  // With no other window active, the main window owns it.
  editor.hide();
  main_->activateWindow();
  for (int i = 0; i < 50 && QApplication::activeWindow() != main_.get(); ++i) QApplication::processEvents();
  OnModal([&](QWidget* w) {
    owner = w->parentWidget();
    ButtonOf(w, mrOk)->click();
  });
  ShowErrorBox("Error", "Disk full");
  EXPECT_EQ(owner, main_.get());
}

TEST_F(QtDialogs, ConfirmChangesEscapeKeepsTheEditorOpen) {
  QStringList captions;
  OnModal([&](QWidget* w) {
    for (int r : {mrYes, mrNo, mrCancel}) captions << ButtonOf(w, r)->text();
    QTest::keyClick(w, Qt::Key_Escape);
  });
  EXPECT_EQ(ConfirmChanges("Item 3", "Post/stud design data has changed"), mrCancel);
  EXPECT_EQ(captions, (QStringList{"&Apply changes", "Abandon changes", "Cancel"}));
}

// ---------------------------------------------------------------- flash notices

TEST_F(QtDialogs, FlashAppearsOverTheMainWindowAndGoesAfterASecond) {
  LocalTime now;
  now.Year = 2026;
  now.Month = 3;
  now.Day = 2;
  now.Hour = 10;
  SetClock([&now] { return now; });
  struct RestoreClock {
    ~RestoreClock() { SetClock({}); }
  } restore;
  ShowFlashMessage("Reading project file", "/tmp/job.zvb", 200);
  TFlashMessage* flash = TFlashMessage::Current();
  ASSERT_NE(flash, nullptr);
  EXPECT_TRUE(flash->isVisible());
  EXPECT_TRUE(FlashShowing);
  EXPECT_EQ(flash->Line1()->text(), "Reading project file");
  EXPECT_EQ(flash->Line2()->text(), "/tmp/job.zvb");
  // Text in the contrasting colour of the two flash colours (orange to yellow: black).
  const TColor ink = ContrastTextColor(GetSettingColor(cfgFlashColour), GetSettingColor(cfgFlashColourTo));
  EXPECT_EQ(flash->Line1()->palette().color(QPalette::WindowText), boxui::ToQColor(ink));
  EXPECT_EQ(ink, clBlack);

  // Its own time is 200 ms (2 ticks), but a notice stays up for a second of
  // the program's clock: with that clock held, the ticks run out and the
  // notice stays; a second on, it goes. (A hang guard of a minute.)
  EXPECT_TRUE(QTest::qWaitFor([&] { return flash->TTLSec10() <= -2; }, 60000));
  EXPECT_LE(flash->TTLSec10(), -2);
  EXPECT_TRUE(flash->isVisible());
  now.Millisecond = 900;
  const int ttl = flash->TTLSec10();
  EXPECT_TRUE(QTest::qWaitFor([&] { return flash->TTLSec10() <= ttl - 2; }, 60000));
  EXPECT_TRUE(flash->isVisible());
  EXPECT_TRUE(FlashShowing);
  now.Second += 1;
  now.Millisecond = 0;
  EXPECT_TRUE(QTest::qWaitFor([&] { return !flash->isVisible(); }, 60000));
  EXPECT_FALSE(FlashShowing);
  EXPECT_FALSE(flash->isVisible());
  EXPECT_EQ(TFlashMessage::Current(), flash);  // hidden, kept for the next notice
}

// The notice's letters are the face the desktop gives for Tahoma, bold at
// 11 pixels, though it is asked for by the program's own stand-in where
// Tahoma is not installed (DejaVu Sans, which dev.sh installs).
TEST_F(QtDialogs, FlashLettersAreTheFaceTheDesktopGivesForTahoma) {
  platform::ScopedDesktop desk;
  InstallDesktopProviders();
  KillFlashMessages();
  ShowFlashMessage("Creating folder", "/tmp/x", 300);
  TFlashMessage* flash = TFlashMessage::Current();
  ASSERT_NE(flash, nullptr);
  QFont tahoma(QStringLiteral("Tahoma"));
  tahoma.setPixelSize(11);
  tahoma.setBold(true);
  const QFontInfo shown(flash->Line1()->font()), asked(tahoma);
  EXPECT_EQ(shown.family(), asked.family());
  EXPECT_EQ(shown.pixelSize(), 11);
  EXPECT_TRUE(shown.bold());
  if (!platform::FontFaceInstalled("Tahoma")) {
    EXPECT_EQ(flash->font().family(), QStringLiteral("DejaVu Sans"));
  }
  EXPECT_TRUE(KillFlashMessages());
}

TEST_F(QtDialogs, SecondFlashReusesTheWindowWithNewTextsAndTime) {
  ShowFlashMessage("First", "", 300);
  TFlashMessage* flash = TFlashMessage::Current();
  const int oneLine = flash->height();
  ShowFlashMessage("Second notice", "with a second line", 1500);
  EXPECT_EQ(TFlashMessage::Current(), flash);
  EXPECT_EQ(flash->Line1()->text(), "Second notice");
  EXPECT_EQ(flash->TTLSec10(), 15);
  // The second line adds its height and its (zero) top margin.
  EXPECT_EQ(flash->height() - oneLine, QFontMetrics(flash->font()).height());
  EXPECT_TRUE(KillFlashMessages());
  EXPECT_FALSE(FlashShowing);
  EXPECT_EQ(TFlashMessage::Current(), nullptr);
  EXPECT_FALSE(KillFlashMessages());
}

// A notice killed is hidden and put away; the next notice shows the same
// window with its own lines, as a new one would.
TEST_F(QtDialogs, FlashAfterAKillShowsTheSameWindowAgain) {
  ShowFlashMessage("Reading project file", "/tmp/job.zvb", 1500);
  const QPointer<TFlashMessage> first = TFlashMessage::Current();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(KillFlashMessages());
  EXPECT_EQ(TFlashMessage::Current(), nullptr);
  EXPECT_FALSE(FlashShowing);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->isVisible());
  ShowFlashMessage("Tiling item windows", "Please wait", 1500);
  EXPECT_EQ(TFlashMessage::Current(), first.data());
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(FlashShowing);
  EXPECT_EQ(first->Line1()->text(), "Tiling item windows");
  EXPECT_EQ(first->Line2()->text(), "Please wait");
  EXPECT_EQ(first->TTLSec10(), 15);
  EXPECT_EQ(first->font(), boxui::NoticeFont());
  KillFlashMessages();
}

// A notice shown paints once: the theme changing the desktop's palette while
// it shows (as at start-up) neither paints it again nor changes its ink.
TEST_F(QtDialogs, FlashShownPaintsOnceThoughThePaletteChanges) {
  testui::TPaintCount count;
  ShowFlashMessage("Creating text page folder", "/tmp/home/Text", 1500);
  TFlashMessage* flash = TFlashMessage::Current();
  ASSERT_NE(flash, nullptr);
  QCoreApplication::processEvents();
  for (QWidget* w : std::initializer_list<QWidget*>{flash, flash->Line1(), flash->Line2()})
    w->installEventFilter(&count);
  const QColor ink = flash->Line1()->palette().color(QPalette::WindowText);
  const QPalette before = QApplication::palette();
  QPalette dark = before;
  dark.setColor(QPalette::Window, QColor(30, 30, 30));
  dark.setColor(QPalette::WindowText, QColor(240, 240, 240));
  QApplication::setPalette(dark);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(count.Paints, 0);
  EXPECT_EQ(flash->Line1()->palette().color(QPalette::WindowText), ink);
  // Each notice after it paints once: the window and its two lines.
  ShowFlashMessage("Steel data loaded", "", 1500);
  QCoreApplication::processEvents();
  EXPECT_EQ(count.Paints, 3);
  QApplication::setPalette(before);
  KillFlashMessages();
}

// A notice paints before the caller's work goes on, but runs no timer: a
// tick due then (the clock's, which repaints the status bar) waits until the
// caller is back in the loop.
TEST_F(QtDialogs, FlashPaintsBeforeTheWorkGoesOnButRunsNoTimer) {
  testui::TPaintCount count;
  ShowFlashMessage("Loading project: Please wait", "", 1500);
  TFlashMessage* flash = TFlashMessage::Current();
  ASSERT_NE(flash, nullptr);
  KillFlashMessages();
  QCoreApplication::processEvents();
  flash->installEventFilter(&count);
  int ticks = 0;
  QTimer due;
  due.setSingleShot(true);
  QObject::connect(&due, &QTimer::timeout, [&ticks] { ++ticks; });
  due.start(0);
  for (const char* line1 : {"Reading project file", "Creating project items"}) {
    const int before = count.Paints;
    ShowFlashMessage(line1, "Please wait", 1500);
    EXPECT_EQ(TFlashMessage::Current(), flash);
    EXPECT_GT(count.Paints, before) << line1;
    EXPECT_EQ(ticks, 0) << line1;
  }
  EXPECT_TRUE(QTest::qWaitFor([&ticks] { return ticks == 1; }, 60000));
  flash->removeEventFilter(&count);
  KillFlashMessages();
}

TEST_F(QtDialogs, FlashSitsAboveTheSplashCentredOnTheWorkArea) {
  SplashTop = 500;
  ShowFlashMessage("Text copied to clipboard");
  TFlashMessage* flash = TFlashMessage::Current();
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->y(), FlashTop(500, 0, flash->height()));
  // No main window answers the work-area message here: the owner's middle.
  EXPECT_LE(std::abs(flash->geometry().center().x() - main_->frameGeometry().center().x()), 1);
  KillFlashMessages();
}

TEST_F(QtDialogs, NoFlashWithFlashTimeZeroOrWithoutAWindowToShowItOver) {
  FlashTimeMs = 0;
  ShowFlashMessage("Hidden", "", 500);
  EXPECT_EQ(TFlashMessage::Current(), nullptr);
  EXPECT_FALSE(FlashShowing);

  FlashTimeMs = 1000;
  main_.reset();
  ShowFlashMessage("Nowhere");
  EXPECT_EQ(TFlashMessage::Current(), nullptr);
  EXPECT_FALSE(FlashShowing);
}

TEST_F(QtDialogs, ModalBoxClosesAFlashFirst) {
  ShowFlashMessage("Please wait");
  ASSERT_NE(TFlashMessage::Current(), nullptr);
  bool flashGone = false;
  OnModal([&](QWidget* w) {
    flashGone = TFlashMessage::Current() == nullptr;
    ButtonOf(w, mrOk)->click();
  });
  ShowErrorBox("Error", "Stop");
  EXPECT_TRUE(flashGone);
}

// ---------------------------------------------------------------- correction dialog

TEST_F(QtDialogs, CorrectionDialogShowsTheMarkLimitsTheEditAndAnswers) {
  QString caption, info;
  int maxLen = -1;
  OnModal([&](QWidget* w) {
    auto* dlg = qobject_cast<TEvalErrDlg*>(w);
    ASSERT_NE(dlg, nullptr);
    caption = dlg->windowTitle();
    info = dlg->lErrInfo->text();
    maxLen = dlg->ExprLine->maxLength();
    EXPECT_EQ(dlg->btHelp->text(), "&Help");
    EXPECT_EQ(dlg->btOK->text(), "&OK");
    dlg->ExprLine->setText("2*3");
    dlg->btOK->click();
  });
  std::string expr = "2A3";
  EXPECT_DOUBLE_EQ(EvaluateExpression(expr, 10), 6.0);  // 2 x 3, by hand
  EXPECT_EQ(expr, "2*3");
  EXPECT_EQ(caption, "Please correct error in expression");
  EXPECT_TRUE(info.contains("<b>A</b>")) << info.toStdString();
  EXPECT_EQ(maxLen, 10);

  OnModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  expr = "2A3";
  EXPECT_DOUBLE_EQ(EvaluateExpression(expr, 10), 0.0);
  EXPECT_TRUE(LastExpressionCancelled());
  EXPECT_EQ(expr, "2A3");
}

TEST_F(QtDialogs, CorrectionDialogShowsAReceivedTextsMarkupAsTyped) {
  // A load text from a received file: its tags are characters, not bold.
  for (const std::string typed : {"2A3<B>4</B>", "<B>5</B>kN x", "<b>9</b>2A3"}) {
    QString info;
    OnModal([&](QWidget* w) {
      auto* dlg = qobject_cast<TEvalErrDlg*>(w);
      ASSERT_NE(dlg, nullptr);
      info = dlg->lErrInfo->text();
      QTest::keyClick(w, Qt::Key_Escape);
    });
    std::string expr = typed;
    EXPECT_DOUBLE_EQ(EvaluateLoadText(expr, 0), 0.0) << typed;
    EXPECT_TRUE(LastExpressionCancelled()) << typed;
    // One mark, on what the reader could not take; the typed tags as characters.
    EXPECT_EQ(info.count("<b>"), 1) << info.toStdString();
    EXPECT_EQ(info.count("</b>"), 1) << info.toStdString();
    EXPECT_TRUE(info.contains("&lt;")) << info.toStdString();
  }
}

TEST_F(QtDialogs, CorrectionDialogCutsTheTextToItsLimit) {
  ExpressionCorrectionRequest r;
  r.Caption = "Please correct error in expression";
  r.Message = "Division by zero";
  r.Text = "123456789";
  r.MaxLen = 4;
  OnModal([](QWidget* w) { qobject_cast<TEvalErrDlg*>(w)->btOK->click(); });
  const ExpressionCorrectionAnswer a = Interaction().CorrectExpression(r);
  EXPECT_TRUE(a.Ok);
  EXPECT_EQ(a.Text, "1234");
}

// ---------------------------------------------------------------- file dialogs and shell

TEST_F(QtDialogs, FileDialogReturnsTheChosenFileWithTheDefaultExtension) {
  const std::string folder = home_.root + "/projects";
  testenv::WriteText(folder + "/old.zvb", "x");
  QStringList filters;
  QString title;
  OnModal([&](QWidget* w) {
    auto* dlg = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dlg, nullptr);
    filters = dlg->nameFilters();
    title = dlg->windowTitle();
    dlg->selectFile("new");
    QMetaObject::invokeMethod(dlg, "accept");
  });
  const std::string chosen =
      SaveFileDlg("SAVE PROJECT AS", folder, "old.zvb", "zvb", "Project files (*.zvb),*.zvb,All files,*.*");
  EXPECT_EQ(chosen, folder + "/new.zvb");
  EXPECT_EQ(title, "SAVE PROJECT AS");
  EXPECT_EQ(filters, (QStringList{"Project files (*.zvb)", "All files (*)"}));

  OnModal([](QWidget* w) { qobject_cast<QFileDialog*>(w)->reject(); });
  EXPECT_EQ(OpenFileDlg("Open Project File", folder, "", "zvb", "Project files,*.zvb", true, false), "");
}

// The Open dialog's list shows each column whole, the date a file was
// changed as the list writes it: in the user's own short format.
TEST_F(QtDialogs, TheOpenDialogShowsTheDateModifiedWhole) {
  const std::string folder = home_.root + "/projects";
  const std::string path = folder + "/Two storey house, timber frame and steel.zvb";
  testenv::WriteText(path, "x");
  const QString date = QLocale::system().toString(QFileInfo(QString::fromStdString(path)).lastModified(),
                                                  QLocale::ShortFormat);
  int right = 0, width = 0, room = 0, need = 0;
  OnModal([&](QWidget* w) {
    auto* dlg = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dlg, nullptr);
    auto* tree = dlg->findChild<QTreeView*>("treeView");
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->isVisible());
    QHeaderView* head = tree->header();
    // The dialog widened once it is shown.
    const bool fits = QTest::qWaitFor(
        [&] { return head->sectionViewportPosition(3) + head->sectionSize(3) <= tree->viewport()->width(); },
        5000);
    EXPECT_TRUE(fits);
    right = head->sectionViewportPosition(3) + head->sectionSize(3);
    room = tree->viewport()->width();
    width = head->sectionSize(3);
    const int margins = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
    need = tree->fontMetrics().horizontalAdvance(date) + margins;
    dlg->reject();
  });
  EXPECT_EQ(OpenFileDlg("Open Project File", folder, "", "zvb", "Project files,*.zvb", true, false), "");
  EXPECT_GE(width, need) << date.toStdString();
  EXPECT_LE(right, room) << date.toStdString();
}

TEST_F(QtDialogs, ShellOpensExistingDocumentsAndAddressesOnly) {
  std::vector<QUrl> opened;
  bool answer = true;
  SetShellOpener([&](const QUrl& url) {
    opened.push_back(url);
    return answer;
  });
  const std::string doc = home_.root + "/README.md";
  testenv::WriteText(doc, "read me");
  EXPECT_GT(OpenURL(doc), 32);
  EXPECT_EQ(OpenURL(home_.root + "/missing.pdf"), 2);
  EXPECT_GT(OpenURL("https://example.org"), 32);
  answer = false;
  EXPECT_EQ(OpenURL("https://example.org"), 31);
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(QString::fromStdString(doc)));
  EXPECT_EQ(opened[1].toString(), "https://example.org");
}
