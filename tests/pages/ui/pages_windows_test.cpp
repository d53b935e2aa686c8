#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "../pages_test_support.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/message_dialogs.h"
#include "model/ui/view_pane.h"
#include "model/ui/viewer.h"
#include "pages/script_page.h"
#include "pages/script_trust.h"
#include "pages/ui/confirm_dlg.h"
#include "pages/ui/html_page_viewer.h"
#include "pages/ui/note_edit_dlg.h"
#include "pages/ui/ole_item_form.h"
#include "pages/ui/prj_field_dlg.h"
#include "pages/ui/script_editor.h"
#include "pages/ui/script_forms.h"
#include "pages/ui/text_editor.h"
#include "pages/ui/text_page_windows.h"
#include "platform/compound_file.h"
#include "support/app_scope.h"
#include "support/modal.h"

using namespace pagestest;

namespace {

// The main window as far as the text editor reaches it.
class PagesUi : public PagesTest {
protected:
  void SetUp() override {
    PagesTest::SetUp();
    auto on = [this](unsigned m, std::function<platform::LRESULT(platform::WPARAM, platform::LPARAM)> f) {
      form.On(m, [f](platform::WPARAM w, platform::LPARAM l) -> std::optional<platform::LRESULT> {
        return f(w, l);
      });
    };
    on(WM_APP_GETTEXTPAGELINES, [](platform::WPARAM w, platform::LPARAM) -> platform::LRESULT {
      auto* p = dynamic_cast<TTextPage*>(ItemId(static_cast<int>(w)));
      return p ? RefToParam(&p->CoreText) : 0;
    });
    on(WM_APP_GETLINKLINES, [](platform::WPARAM w, platform::LPARAM) -> platform::LRESULT {
      auto* p = dynamic_cast<TTextPage*>(ItemId(static_cast<int>(w)));
      return p && p->LinkLines ? 1 : 0;
    });
    on(WM_APP_SETLINKLINES, [](platform::WPARAM w, platform::LPARAM l) -> platform::LRESULT {
      if (auto* p = dynamic_cast<TTextPage*>(ItemId(static_cast<int>(w)))) p->LinkLines = l == 1;
      return 0;
    });
    on(WM_APP_SAVETEXTPAGE, [this](platform::WPARAM w, platform::LPARAM) -> platform::LRESULT {
      saved.push_back(static_cast<int>(w));
      return 0;
    });
    StdNotesFileName = Path("StdNotes.rfql");
  }
  testui::AppScope app;
  std::vector<int> saved;
};

QPushButton* Button(QWidget* w, const QString& text) {
  for (QPushButton* b : w->findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

// ---- Text editor

TEST_F(PagesUi, TextEditorStoresIntoThePageAndTrimsTrailingBlanks) {
  auto* page = dynamic_cast<TTextPage*>(ItemListInstance().CreateItem(PTP));
  page->CoreText.Add("old");
  TTextEditor ed;
  ed.SetItemId(page->Id());
  EXPECT_EQ(ed.Memo1->toPlainText(), "old");
  EXPECT_FALSE(ed.btApply->isEnabled());
  ed.Memo1->setPlainText("first   \nsecond\n  \n\n");
  EXPECT_TRUE(ed.btApply->isEnabled());
  EXPECT_EQ(ed.GetCanClose(), 0);
  QTest::mouseClick(ed.cbMergeLines, Qt::LeftButton);
  QTest::mouseClick(ed.btApply, Qt::LeftButton);
  EXPECT_EQ(page->CoreText.Lines(), (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(page->LinkLines);
  EXPECT_EQ(saved, std::vector<int>{page->Id()});
  EXPECT_FALSE(ed.btApply->isEnabled());
  EXPECT_EQ(ed.GetCanClose(), 1);
  // Undo goes back to the stored text.
  ed.Memo1->setPlainText("scratch");
  QTest::mouseClick(ed.btUndo, Qt::LeftButton);
  EXPECT_EQ(ed.Memo1->toPlainText(), "first\nsecond");
}

// After a cancelled close the editor stays open while Cut renumbers or frees
// its page: it finds the page again by its unique id, and closes when the
// page is gone rather than write into it.
TEST_F(PagesUi, TextEditorFollowsItsPageThroughRenumberingAndClosesWhenItGoes) {
  auto& list = ItemListInstance();
  auto* a = dynamic_cast<TTextPage*>(list.CreateItem(PTP));
  auto* b = dynamic_cast<TTextPage*>(list.CreateItem(PTP));
  auto* c = dynamic_cast<TTextPage*>(list.CreateItem(PTP));
  b->CoreText.Add("page b");
  c->CoreText.Add("page c");
  TTextEditor ed;
  ed.SetItemId(b->Id());
  ed.show();
  ed.Memo1->setPlainText("edited b");
  // Page a goes and the rest are numbered again: c may now have b's old number.
  list.FreeAndDelete(list.IndexOf(a));
  list.Renumber();
  QTest::mouseClick(ed.btApply, Qt::LeftButton);
  EXPECT_EQ(b->CoreText.Lines(), std::vector<std::string>{"edited b"});
  EXPECT_EQ(c->CoreText.Lines(), std::vector<std::string>{"page c"});
  EXPECT_EQ(ed.ItemId(), b->Id());
  // Page b goes too: Apply writes nowhere and the editor closes.
  ed.Memo1->setPlainText("edited again");
  list.FreeAndDelete(list.IndexOf(b));
  list.Renumber();
  QTest::mouseClick(ed.btApply, Qt::LeftButton);
  EXPECT_EQ(c->CoreText.Lines(), std::vector<std::string>{"page c"});
  EXPECT_FALSE(ed.isVisible());
  EXPECT_FALSE(ui.boxes.empty());
}

TEST_F(PagesUi, ModalTextEditorHandsBackTheTextOnlyWhenApplied) {
  struct Case {
    const char* name;
    int answer;  // the CONFIRM box's answer on closing with changes; 0: OK pressed
    bool applied;
  };
  for (const Case c : {Case{"OK", 0, true}, Case{"apply on close", platform::mrYes, true},
                       Case{"abandon on close", platform::mrNo, false}}) {
    std::string text = "line one\nline two";
    testui::OnModal([c](QWidget* w) {
      auto* ed = qobject_cast<TTextEditor*>(w);
      ASSERT_NE(ed, nullptr);
      EXPECT_TRUE(ed->cbMergeLines->isChecked());
      EXPECT_FALSE(ed->cbMergeLines->isEnabled());
      EXPECT_EQ(ed->btApply->text(), "OK");
      ed->Memo1->setPlainText("edited");
      if (c.answer == 0)
        QTest::mouseClick(ed->btApply, Qt::LeftButton);
      else
        QTest::mouseClick(ed->btClose, Qt::LeftButton);
    });
    if (c.answer) ui.AnswerBox(c.answer);
    const bool ok = EditTextModal(nullptr, "Standard note", text);
    EXPECT_EQ(ok, c.applied) << c.name;
    EXPECT_EQ(text, c.applied ? "edited" : "line one\nline two") << c.name;
  }
}

TEST_F(PagesUi, CancelInTheConfirmBoxKeepsTheEditorOpen) {
  TTextEditor ed;
  ed.tsTextPtr = nullptr;
  ed.show();
  ed.Memo1->setPlainText("unsaved");
  ui.AnswerBox(platform::mrCancel);
  ed.close();
  EXPECT_TRUE(ed.isVisible());
  ASSERT_EQ(ui.taskDialogs.size(), 1u);
  EXPECT_EQ(ui.taskDialogs[0].Text, "Text has changed");
  ui.AnswerBox(platform::mrNo);
  ed.close();
  EXPECT_FALSE(ed.isVisible());
}

// ---- CONFIRM box

TEST_F(PagesUi, ConfirmBoxAnswersWithItsThreeButtons) {
  InstallQtInteraction();
  InstallConfirmDlg();
  struct Case {
    const char* button;
    int result;
  };
  for (const Case c : {Case{"&Apply changes", platform::mrYes}, Case{"Abandon changes", platform::mrNo},
                       Case{"Cancel", platform::mrCancel}, Case{nullptr, platform::mrCancel}}) {
    testui::OnModal([c](QWidget* w) {
      auto* dlg = qobject_cast<TConfirmDlg*>(w);
      ASSERT_NE(dlg, nullptr);
      EXPECT_EQ(dlg->windowTitle(), "Beam editor");
      EXPECT_EQ(dlg->pnBody->text(), "Data has changed");
      // The buttons share the row by what their captions need.
      EXPECT_GT(dlg->btAbandon->width(), dlg->btCancel->width());
      EXPECT_EQ(dlg->btApply->width() + dlg->btAbandon->width() + dlg->btCancel->width(),
                dlg->btApply->parentWidget()->width());
      if (c.button)
        QTest::mouseClick(Button(dlg, c.button), Qt::LeftButton);
      else
        QTest::keyClick(dlg, Qt::Key_Escape);
    });
    EXPECT_EQ(ConfirmChanges("Beam editor", "Data has changed"), c.result)
        << (c.button ? c.button : "Escape");
  }
  RemoveConfirmDlg();
  RemoveQtInteraction();
  platform::InstallInteraction(&ui);
}

// ---- HTML page

TEST_F(PagesUi, HtmlPageShowsFormattedTextAndAsksBeforeAFileLink) {
  auto* page = dynamic_cast<TTextPage*>(ItemListInstance().CreateItem(PTP));
  page->CoreText.Add(
      "<HTML><body><h1>Site notes</h1><p>See <b>bold</b> <a href=\"https://example.org/x\">web</a>");
  page->CoreText.Add("and <a href=\"file:///etc/passwd\">local file</a>.</p></body></html>");
  THTMLPageViewer* h = ShowHTMLPage(*page, true);
  ASSERT_NE(h, nullptr);
  h->Frame()->resize(500, 300);
  h->Frame()->show();
  QTextBrowser* b = h->HTMLViewer1;
  EXPECT_TRUE(b->toPlainText().contains("Site notes"));
  EXPECT_FALSE(b->toPlainText().contains("<b>"));
  QTextCursor bold = b->document()->find("bold");
  EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);

  auto click = [b](const QString& text) {
    QTextCursor c = b->document()->find(text);
    ASSERT_FALSE(c.isNull());
    c.setPosition(c.selectionStart() + 1);
    const QPoint p = b->cursorRect(c).center();
    QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, p);
  };
  click("web");
  EXPECT_EQ(ui.openedDocuments, std::vector<std::string>{"https://example.org/x"});
  EXPECT_TRUE(ui.boxes.empty());

  ui.AnswerBox(platform::mrNo);
  click("local file");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Footer, "Target: file:///etc/passwd");
  EXPECT_EQ(ui.openedDocuments.size(), 1u);  // nothing more was opened
  EXPECT_EQ(b->source(), QUrl());            // and the page stayed where it was

  const int size = h->DefFontSize();
  for (int i = 0; i < 20; ++i) h->ChangeDefFontSize(true);
  EXPECT_EQ(h->DefFontSize(), 18);
  for (int i = 0; i < 20; ++i) h->ChangeDefFontSize(false);
  EXPECT_EQ(h->DefFontSize(), 8);
  (void)size;
  delete h->Frame();
}

// Every picture and style sheet of a page is answered by the page's own
// loader: a path it refuses (outside the project's folder, absolute, a link
// out of it) is never opened by the document itself.
TEST_F(PagesUi, HtmlPageResourcesTheLoaderRefusesAreNeverOpened) {
  namespace fs = std::filesystem;
  fs::create_directories(Path("proj"));
  fs::create_directories(Path("elsewhere"));
  const std::string outside = Path("elsewhere/outside.png"), css = Path("elsewhere/outside.css");
  ASSERT_TRUE(QImage(37, 23, QImage::Format_RGB32).save(QString::fromStdString(outside)));
  ASSERT_TRUE(QImage(5, 7, QImage::Format_RGB32).save(QString::fromStdString(Path("proj/inside.png"))));
  fs::create_symlink(outside, Path("proj/z.png"));
  std::ofstream(css) << "p { color: red }";
  form.projectPath = Path("proj/job.zvb");
  const std::string absolute = outside, fileUrl = "file://" + outside;
  auto* page = dynamic_cast<TTextPage*>(ItemListInstance().CreateItem(PTP));
  page->CoreText.Add("<HTML><head><link rel=\"stylesheet\" type=\"text/css\" href=\"" + css +
                     "\"></head><body><p>Plan</p>");
  page->CoreText.Add("<img src=\"" + absolute + "\"><img src=\"" + fileUrl +
                     "\"><img src=\"z.png\"><img src=\"inside.png\"></body></html>");
  THTMLPageViewer* h = ShowHTMLPage(*page, true);
  ASSERT_NE(h, nullptr);
  h->Frame()->resize(500, 300);
  h->Frame()->show();
  QTextDocument* doc = h->HTMLViewer1->document();
  auto imageSize = [doc](const std::string& Src) {
    return doc->resource(QTextDocument::ImageResource, QUrl(QString::fromStdString(Src)))
        .value<QImage>()
        .size();
  };
  // Refused: the 16 x 16 placeholder, never the 37 x 23 picture outside.
  for (const std::string& src : {absolute, fileUrl, std::string("z.png")})
    EXPECT_EQ(imageSize(src), QSize(16, 16)) << src;
  EXPECT_EQ(imageSize("inside.png"), QSize(5, 7));
  const QVariant sheet = doc->resource(QTextDocument::StyleSheetResource, QUrl(QString::fromStdString(css)));
  EXPECT_FALSE(sheet.toString().contains("color")) << sheet.toString().toStdString();
  delete h->Frame();
}

// One picture asked for under 24 addresses (pic.png?0 ... ?23) was decoded
// again for each: the page's loader decodes each file once, and hands the
// layout that one picture for every address.
TEST_F(PagesUi, HtmlPagePicturesAreDecodedOnceForEachFile) {
  namespace fs = std::filesystem;
  fs::create_directories(Path("proj"));
  ASSERT_TRUE(QImage(300, 200, QImage::Format_RGB32).save(QString::fromStdString(Path("proj/pic.png"))));
  ASSERT_TRUE(QImage(30, 20, QImage::Format_RGB32).save(QString::fromStdString(Path("proj/two.png"))));
  form.projectPath = Path("proj/job.zvb");
  std::string imgs;
  for (int k = 0; k < 24; ++k) imgs += "<img src=\"pic.png?" + std::to_string(k) + "\">";
  auto* page = dynamic_cast<TTextPage*>(ItemListInstance().CreateItem(PTP));
  page->CoreText.Add("<HTML><body><p>Plan</p>" + imgs + "<img src=\"two.png#a\"><img src=\"two.png\">");
  page->CoreText.Add("<table background=\"pic.png?bg\"><tr><td>x</td></tr></table></body></html>");
  THTMLPageViewer* h = ShowHTMLPage(*page, true);
  ASSERT_NE(h, nullptr);
  h->Frame()->resize(500, 300);
  h->Frame()->show();
  QTextDocument* doc = h->HTMLViewer1->document();
  EXPECT_GT(doc->size().height(), 0);
  QApplication::processEvents();
  EXPECT_EQ(h->PicturesDecoded(), 2);
  auto picture = [doc](const std::string& Src) {
    return doc->resource(QTextDocument::ImageResource, QUrl(QString::fromStdString(Src))).value<QPixmap>();
  };
  const QPixmap first = picture("pic.png?0");
  EXPECT_EQ(first.size(), QSize(300, 200));
  for (int k = 1; k < 24; ++k)
    EXPECT_EQ(picture("pic.png?" + std::to_string(k)).cacheKey(), first.cacheKey()) << k;
  EXPECT_EQ(picture("two.png#a").cacheKey(), picture("two.png").cacheKey());
  EXPECT_EQ(h->PicturesDecoded(), 2);
  delete h->Frame();
}

// A received page of tables nested 3,000 deep (it crashed the layout) and
// one of a 2,000 x 100 table (35 s to lay out): each opens held to bounds,
// and says at its top what was cut. So do pages the desktop's reader took
// otherwise than the bounds counted them: tag names written with character
// references (3,300 levels crashed the layout), tables in an xmp (crashed)
// or a title (busy for minutes), and deep style rules (71 s).
TEST_F(PagesUi, HtmlPagesThatWouldHangTheLayoutOpenWithWhatWasCutSaid) {
  auto repeat = [](const std::string& S, int N) {
    std::string r;
    for (int i = 0; i < N; ++i) r += S;
    return r;
  };
  struct TCase {
    const char* name;
    std::string html;
    const char* said;
  };
  const TCase cases[] = {
      {"3,000 tables deep",
       "<HTML><body>" + repeat("<table border=1><tr><td>x", 3000) + repeat("</td></tr></table>", 3000) +
           "</body></html>",
       "tables nested more than 6 deep are shown flat"},
      {"2,000 x 100 table",
       "<HTML><body><table>" + repeat("<tr>" + repeat("<td>1</td>", 100) + "</tr>", 2000) +
           "</table></body></html>",
       "the page is shown up to its first 2,000 table cells"},
      {"3,300 tables named with references",
       "<HTML><body>" + repeat("<t&#97;ble><tr><t&#100;>x", 3300) + "</body></html>",
       "tables nested more than 6 deep are shown flat"},
      {"20 tables named with references",
       "<HTML><body>" + repeat("<t&#97;ble border=1><tr><t&#100;>x", 20) + "</body></html>",
       "tables nested more than 6 deep are shown flat"},
      // What the xmp holds is one word of 52,800 characters.
      {"3,300 tables in an xmp", "<HTML><xmp>" + repeat("<table><tr><td>x", 3300) + "</xmp>",
       "words longer than 200 characters are broken"},
      {"17,000 tables in a title",
       "<HTML><head><title>" + repeat("<table><tr><td>x", 17000) + "</title></head><body>page</body></html>",
       "the page is shown up to its first 256 KB"},
      {"200 deep style rules",
       "<HTML><head><style>" + repeat(repeat("div ", 40) + "p { color: #102030; margin: 1px }\n", 200) +
           "</style></head><body>" + repeat("<div>", 60) + "<p>x</p>" + repeat("</div>", 60) +
           "</body></html>",
       "style rules of selectors more than 4 deep are left out"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* page = dynamic_cast<TTextPage*>(ItemListInstance().CreateItem(PTP));
    page->CoreText.Add(c.html);
    THTMLPageViewer* h = ShowHTMLPage(*page, true);
    ASSERT_NE(h, nullptr);
    h->Frame()->resize(500, 300);
    h->Frame()->show();
    QTextDocument* doc = h->HTMLViewer1->document();
    EXPECT_GT(doc->size().height(), 0);
    const QString text = doc->toPlainText();
    if (c.said)
      EXPECT_TRUE(text.startsWith("Part of this page is not shown as it was written: " + QString(c.said)))
          << text.left(200).toStdString();
    else
      EXPECT_FALSE(text.contains("Part of this page")) << text.left(200).toStdString();
    // No table of the document lies more than 6 tables deep.
    int deepest = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
      int depth = 0;
      for (QTextFrame* f = QTextCursor(b).currentFrame(); f; f = f->parentFrame())
        depth += qobject_cast<QTextTable*>(f) != nullptr;
      deepest = std::max(deepest, depth);
    }
    EXPECT_LE(deepest, 6);
    // The page itself is kept as it was written.
    EXPECT_EQ(h->SrcText(), c.html);
    delete h->Frame();
  }
}

// What a project names goes into the text of a box as it stands: a linked
// file of an OLE page named with a link and tags was shown as rich text, the
// link live. The real box shows the characters.
TEST_F(PagesUi, ABoxNamingWhatAProjectHoldsShowsItsCharacters) {
  const std::string name = "<a href=\"file:///etc/passwd\">link</a> <b>bold</b>.doc";
  const std::string fn = Path("received.zvb");
  testenv::WriteText(fn,
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LINTORA><PROJECT Count=\"1\"/>\n"
                     "<ITEM_1 ItemType=\"OLE page\" ObjectDesc=\"&lt;b&gt;Sheet&lt;/b&gt;\" Data=\"Linked\" "
                     "LinkedFile=\"&lt;a href=&quot;file:///etc/passwd&quot;&gt;link&lt;/a&gt; "
                     "&lt;b&gt;bold&lt;/b&gt;.doc\"/>\n</LINTORA>\n");
  ui.boxes.clear();
  ASSERT_TRUE(ItemListInstance().ReadProjectFile(fn));
  ASSERT_EQ(ui.boxes.size(), 1u);
  ASSERT_EQ(ui.boxes[0].Text, "Could not find linked file: " + name);
  TTaskBox box(TTaskBox::FromBox(ui.boxes[0]));
  box.show();
  QApplication::processEvents();
  auto* text = box.findChild<QLabel*>("lText");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text().toStdString(), "Could not find linked file: " + name);
  EXPECT_EQ(text->textFormat(), Qt::PlainText);
  EXPECT_FALSE(text->textInteractionFlags().testFlag(Qt::LinksAccessibleByMouse));
}

// The question before received scripts run defaults to No and stays within
// the screen with 60 pages: it lists a few and says how many more.
TEST_F(PagesUi, TheTrustQuestionKeepsItsButtonsOnTheScreen) {
  for (int i = 1; i <= 60; ++i) {
    auto* p = dynamic_cast<TScriptPage*>(ItemListInstance().CreateItem(ScriptPage));
    p->IsNew = false;
    p->FromFile = true;
    p->PageDesc = "A received page with a description of some length, number " + std::to_string(i);
  }
  EXPECT_FALSE(ScriptPageMayRun(*dynamic_cast<TScriptPage*>(ItemListInstance().Items(0))));
  ASSERT_EQ(ui.taskDialogs.size(), 1u);
  TTaskBox box(TTaskBox::FromTask(ui.taskDialogs[0]));
  box.show();
  QApplication::processEvents();
  const QRect screen = box.screen()->availableGeometry();
  EXPECT_LE(box.frameGeometry().height(), screen.height());
  QAbstractButton* no = box.ButtonFor(platform::mrNo);
  ASSERT_NE(no, nullptr);
  EXPECT_TRUE(qobject_cast<QPushButton*>(no)->isDefault());
  // Escape answers No as well.
  QTest::keyClick(&box, Qt::Key_Escape);
  EXPECT_EQ(box.result(), platform::mrCancel);
}

// ---- Notes library dialog

// The descriptions in the question came with the project: eight of 120
// lines, a link in each, made the box 14,701 px tall and the links live.
// Each is listed as one short line in the footer, shown as typed.
TEST_F(PagesUi, TheTrustQuestionShowsReceivedDescriptionsAsShortPlainLines) {
  std::string desc = "<a href=\"file:///etc/passwd\">Click here</a>";
  for (int l = 0; l < 120; ++l) desc += "\nline " + std::to_string(l) + " of a long description";
  for (int i = 1; i <= 8; ++i) {
    auto* p = dynamic_cast<TScriptPage*>(ItemListInstance().CreateItem(ScriptPage));
    p->IsNew = false;
    p->FromFile = true;
    p->PageDesc = desc;
  }
  EXPECT_FALSE(ScriptPageMayRun(*dynamic_cast<TScriptPage*>(ItemListInstance().Items(0))));
  ASSERT_EQ(ui.taskDialogs.size(), 1u);
  const platform::TaskDialogRequest& q = ui.taskDialogs[0];
  EXPECT_EQ(q.Text.find("Click here"), std::string::npos) << q.Text;
  // "Item 1: " and 79 characters of the description (the 80th would be a
  // blank), cut.
  const std::string line =
      "Item 1: <a href=\"file:///etc/passwd\">Click here</a> line 0 of a long description line 1...";
  EXPECT_NE(q.Footer.find("\n  " + line + "\n"), std::string::npos) << q.Footer;
  TTaskBox box(TTaskBox::FromTask(q));
  box.show();
  QApplication::processEvents();
  EXPECT_LE(box.frameGeometry().height(), box.screen()->availableGeometry().height());
  for (QLabel* l : box.findChildren<QLabel*>()) {
    EXPECT_FALSE(l->text().contains("<a ") && l->textFormat() != Qt::PlainText)
        << l->objectName().toStdString();
    if (l->objectName() == "lFooter") {
      EXPECT_EQ(l->textFormat(), Qt::PlainText);
      EXPECT_TRUE(l->text().contains(QString::fromStdString(line)));
    }
  }
}

TEST_F(PagesUi, NotesLibraryDialogEditsNotesAndLoadNames) {
  for (int j = 0; j < 40; ++j) SetSettingStr(cfgLoadDesc0 + j, "");
  SetSettingStr(cfgLoadDesc0, "Floor finish|U|G|1.5");
  SetSettingStr(cfgLoadDesc0 + 1, "Scratch");
  SetSettingStr(cfgLoadDesc0 + 2, "Roof|p|qa");
  LoadNotesLibrary();
  StdNotesList().Add("First");
  StdNotesList().Note(0).Lines.Add("first text");
  StdNotesList().Add("Second");
  StdNotesList().Note(1).Lines.Add("second text");
  ASSERT_TRUE(SaveNotesLibrary());

  testui::OnModal([](QWidget* w) {
    auto* dlg = qobject_cast<TNoteEditDlg*>(w);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), "LIBRARY");
    EXPECT_EQ(dlg->Grid1->item(0, 1)->text(), "Floor finish");
    EXPECT_EQ(dlg->Grid1->item(2, 2)->text(), "P");
    EXPECT_EQ(dlg->Grid1->item(2, 3)->text(), "QA");
    dlg->Grid1->item(1, 1)->setText("  ");  // dropped on closing
    dlg->Grid1->item(0, 2)->setText("x");   // not a load type
    dlg->Grid1->item(0, 3)->setText("w");   // not a duration
    dlg->Grid1->item(3, 1)->setText("Wall");
    dlg->Grid1->item(3, 3)->setText("g");
    EXPECT_EQ(dlg->Grid1->item(0, 2)->text(), "");
    EXPECT_EQ(dlg->Grid1->item(3, 3)->text(), "G");

    dlg->ShowPage(1);
    ASSERT_EQ(dlg->lbStdNoteTitles->count(), 2);
    dlg->lbStdNoteTitles->setCurrentRow(1);
    EXPECT_EQ(dlg->memNoteText->toPlainText(), "second text");
    EXPECT_FALSE(dlg->btSaveChanges->isEnabled());
    dlg->memNoteText->setPlainText("changed  text");
    EXPECT_TRUE(dlg->btSaveChanges->isEnabled());
    QTest::mouseClick(dlg->btSaveChanges, Qt::LeftButton);
    dlg->edNoteTitle->setText("Third");
    dlg->memNoteText->setPlainText("x := 1;");
    QTest::mouseClick(dlg->btAddNew, Qt::LeftButton);
    EXPECT_EQ(dlg->lbStdNoteTitles->currentRow(), 2);
    EXPECT_FALSE(dlg->btMoveDown->isEnabled());
    QTest::mouseClick(dlg->btMoveUp, Qt::LeftButton);
    EXPECT_EQ(dlg->lbStdNoteTitles->item(1)->text(), "Third");
    dlg->lbStdNoteTitles->setCurrentRow(0);
    QTest::mouseClick(dlg->btDelete, Qt::LeftButton);  // answered Yes below
    QTest::mouseClick(dlg->btClose, Qt::LeftButton);
  });
  ui.AnswerBox(platform::mrYes);  // DELETE "First" from library
  EditNotesLibrary();

  EXPECT_EQ(GetSettingStr(cfgLoadDesc0), "Floor finish|||1.5");
  EXPECT_EQ(GetSettingStr(cfgLoadDesc0 + 1), "Roof|P|QA");
  EXPECT_EQ(GetSettingStr(cfgLoadDesc0 + 2), "Wall||G");
  EXPECT_EQ(GetSettingStr(cfgLoadDesc0 + 3), "");
  EXPECT_EQ(LibraryLastPage, 1);
  // The library on disk.
  ResetNotesLibraryState();
  LoadNotesLibrary();
  ASSERT_EQ(StdNotesList().Count(), 2);
  EXPECT_EQ(StdNotesList().Title(0), "Third");
  EXPECT_EQ(StdNotesList().Note(0).Lines.Lines(), std::vector<std::string>{"x := 1;"});
  EXPECT_EQ(StdNotesList().Title(1), "Second");
  EXPECT_EQ(StdNotesList().Note(1).Lines.Lines(), std::vector<std::string>{"changed text"});
}

TEST_F(PagesUi, NotesLibraryDialogRefusesALibraryItCannotRead) {
  testenv::WriteText(StdNotesFileName, "not a library");
  EditNotesLibrary();  // no dialog: the test would hang otherwise
  bool refused = false;
  for (const auto& b : ui.boxes) refused = refused || b.Title == "Editing Standard Notes not possible";
  EXPECT_TRUE(refused);
  EXPECT_EQ(testenv::ReadText(StdNotesFileName), "not a library");
}

// ---- Project field names

TEST_F(PagesUi, ProjectFieldNamesAreStoredOnlyAfterOK) {
  SetSettingStr(cfgProjectFieldName1, "Site address");
  testui::OnModal([](QWidget* w) {
    auto* dlg = qobject_cast<TPRJFieldDlg*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->edField[0]->setText("Changed");
    QTest::keyClick(dlg->edField[0], Qt::Key_Return);  // without the Enter option: stays open
    EXPECT_TRUE(dlg->isVisible());
    QTest::mouseClick(Button(dlg, "Ca&ncel"), Qt::LeftButton);
  });
  EXPECT_EQ(EditProjectFieldNames(), platform::mrCancel);
  EXPECT_EQ(GetSettingStr(cfgProjectFieldName1), "Site address");
  testui::OnModal([](QWidget* w) {
    auto* dlg = qobject_cast<TPRJFieldDlg*>(w);
    dlg->edField[0]->clear();
    dlg->edField[3]->setText("Job no.");
    QTest::mouseClick(Button(dlg, "&OK"), Qt::LeftButton);
  });
  EXPECT_EQ(EditProjectFieldNames(), platform::mrOk);
  EXPECT_EQ(GetSettingStr(cfgProjectFieldName1), "");
  EXPECT_EQ(GetSettingStr(cfgProjectFieldName4), "Job no.");
}

// ---- OLE page window

TEST_F(PagesUi, OLEWindowOffersOnlyWhatWorksWithoutOLE) {
  InstallOLEWindows();
  auto* page = dynamic_cast<TOLEItem*>(ItemListInstance().CreateOLEItem());
  page->SetObjDesc("Worksheet");
  page->SetObjectData("bytes");
  page->Disp(true);
  TOleItemForm* f = TOleItemForm::Of(*page);
  ASSERT_NE(f, nullptr);
  for (const char* c : {"Insert Object", "Paste", "Paste Special...", "Object Properties", "Copy Object"}) {
    ASSERT_NE(f->Entry(c), nullptr) << c;
    EXPECT_FALSE(f->Entry(c)->isEnabled()) << c;
    EXPECT_FALSE(f->Entry(c)->toolTip().isEmpty()) << c;
  }
  EXPECT_TRUE(f->Entry("Delete Object")->isEnabled());
  f->Entry("Scale")->trigger();
  EXPECT_EQ(page->DispSzMode(), smScale);
  ui.AnswerBox(platform::mrOk);
  f->Entry("Delete Object")->trigger();
  EXPECT_FALSE(page->HasObject());
  EXPECT_EQ(page->OLEId, -1);
  EXPECT_FALSE(f->Entry("Delete Object")->isEnabled());
  QPointer<TOleItemForm> window(f);
  ResetItemListState();  // the page closes its window as it goes
  EXPECT_TRUE(window.isNull());
}

// ---- Script editor

// "Test script" runs the memo's script and shows what it wrote; a failure is
// reported and the cursor goes to where it happened.
TEST_F(PagesUi, ScriptEditorTestRunsTheScriptAndPointsAtAnError) {
  ScriptStepBudget = 100000;
  TScriptEditor e;
  e.CoreCaption = "Editing Item 1";
  e.show();
  e.ScriptMemo1->setPlainText(
      "var n: Integer;\n"
      "begin\n"
      "  Output.Add('<h>Trial');\n"
      "  n := 0;\n"
      "  Output.Add(IntToStr(10 div n));\n"
      "end.");
  QTest::mouseClick(e.btTest, Qt::LeftButton);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Script error");
  EXPECT_EQ(ui.boxes[0].Text.rfind("Editor run error: ", 0), 0u) << ui.boxes[0].Text;
  EXPECT_EQ(e.ScriptMemo1->textCursor().blockNumber(), 4);  // line 5
  // What was written before the failure is shown.
  EXPECT_EQ(e.vpOutput->TextLines().Lines(), std::vector<std::string>{"<h>Trial"});

  e.ScriptMemo1->setPlainText(
      "begin\n"
      "  Output.Add('<h>Trial');\n"
      "  Output.Add('Span = ' + FloatToStr(4.5) + ' m');\n"
      "end.");
  QTest::mouseClick(e.btTest, Qt::LeftButton);
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(e.vpOutput->TextLines().Lines(), (std::vector<std::string>{"<h>Trial", "Span = 4.5 m"}));
  ScriptStepBudget = 50000000;
}

// A note's script as it came (not changed by the user) may be from elsewhere:
// Test asks before it runs it, and the answer is kept for that text.
TEST_F(PagesUi, ScriptEditorTestAsksBeforeRunningAReceivedScript) {
  TScriptEditor e;
  e.show();
  e.ScriptMemo1->setPlainText("begin\n  Output.Add('received');\nend.");
  e.SetTextChanged(false);  // as loaded from the note
  ui.AnswerBox(platform::mrNo);
  QTest::mouseClick(e.btTest, Qt::LeftButton);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Run this script?");
  EXPECT_TRUE(e.vpOutput->TextLines().Lines().empty());
  QTest::mouseClick(e.btTest, Qt::LeftButton);
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_TRUE(e.vpOutput->TextLines().Lines().empty());
  // Changed by the user, it is theirs and runs without asking.
  e.ScriptMemo1->setPlainText("begin\n  Output.Add('mine');\nend.");
  e.SetTextChanged(true);
  QTest::mouseClick(e.btTest, Qt::LeftButton);
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(e.vpOutput->TextLines().Lines(), std::vector<std::string>{"mine"});
}

// ---- Script page menu and dialogs

TEST_F(PagesUi, ScriptPageMenuOffersEveryCommandAndEditDataOnlyWithItsProcedure) {
  InstallScriptWindows();
  auto* p = dynamic_cast<TScriptPage*>(ItemListInstance().CreateItem(ScriptPage));
  p->IsNew = false;
  auto entries = [&] {
    TViewer* v = nullptr;
    for (QWidget* w : QApplication::allWidgets())
      if (auto* t = qobject_cast<TViewer*>(w); t && t->AssocObj() == p) v = t;
    std::vector<std::string> out;
    if (!v) {
      ADD_FAILURE() << "no window";
      return out;
    }
    for (const auto& e : v->Menus().Main)
      out.push_back(e.Caption + "|" + e.ShortCut + "|" + std::to_string(e.Tag) + "|" +
                    std::to_string(e.ImageIndex));
    return out;
  };
  auto entry = [](const char* cap, const char* sc, unsigned tag, int img) {
    return std::string(cap) + "|" + sc + "|" + std::to_string(tag) + "|" + std::to_string(img);
  };
  // A page without an edit procedure: no "Edit data".
  PageWindows().ShowScript(*p, false);
  std::vector<std::string> m = entries();
  ASSERT_FALSE(m.empty());
  EXPECT_NE(std::find(m.begin(), m.end(), entry("Edit script ...", "Alt+E", WM_APP_EDITSCRIPT, 15)), m.end());
  EXPECT_EQ(
      std::find_if(m.begin(), m.end(), [](const std::string& e) { return e.rfind("Edit data", 0) == 0; }),
      m.end());
  for (const std::string& want :
       {entry("Edit script as text ...", "", WM_APP_EDITSCRIPTASTEXT, -1),
        entry("Properties ...", "", WM_APP_EDITSCRIPTVARS, -1),
        entry("Import ...", "", WM_APP_IMPORTSCRIPTPAGE, -1),
        entry("Export ...", "", WM_APP_EXPORTSCRIPTPAGE, -1), entry("Refresh", "F5", WM_APP_REFRESHITEM, -1)})
    EXPECT_NE(std::find(m.begin(), m.end(), want), m.end()) << want;

  // With the form template's EditContent, run by Edit: "Edit data" takes the
  // key and the picture. (No main window here to find the open window again.)
  for (QWidget* w : QApplication::allWidgets())
    if (auto* v = qobject_cast<TViewer*>(w)) v->deleteLater();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  p->MakeFormTemplate();
  p->ScrEditOp = seoContent;
  PageWindows().ShowScript(*p, false);
  m = entries();
  EXPECT_NE(std::find(m.begin(), m.end(), entry("Edit data ...", "Alt+E", WM_APP_EDITSCRIPTDATA, 15)),
            m.end());
  EXPECT_NE(std::find(m.begin(), m.end(), entry("Edit script ...", "", WM_APP_EDITSCRIPT, -1)), m.end());
  for (QWidget* w : QApplication::allWidgets())
    if (auto* v = qobject_cast<TViewer*>(w)) v->deleteLater();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
