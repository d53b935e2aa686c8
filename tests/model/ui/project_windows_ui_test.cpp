// The project windows driven as a user would: the import form (choose a
// file, tick items, add them), the project details dialog (type, tick, OK or
// Cancel) and the catalogue page (a link click goes to the program; the view
// follows nothing).

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolButton>
#include <fstream>
#include <string>
#include <vector>

#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "model/catalogue.h"
#include "model/item_list.h"
#include "model/model_test_support.h"
#include "model/ui/catalogue_window.h"
#include "model/ui/import_form.h"
#include "model/ui/project_details_dialog.h"
#include "support/app_scope.h"
#include "support/modal.h"

namespace modeltest {
namespace {

// Simulated key presses and mouse clicks drive the windows, and the results are read back from the
// item list, from the caller's own variables and from the messages that reach the main form.
// Project files are written first, under the paths the fixture gives, and then opened by the code
// under test. The answer to a file chooser or a modal dialog has to be set up before the click or
// call that opens it. Events are pumped before messages are counted, so that queued ones have
// arrived.
class ProjectWindowsUi : public ModelTest {
protected:
  // The stream is a temporary, closed at the end of the statement, so the whole text is on disk
  // before a window opens the file.
  void Write(const std::string& Name, const std::string& Text) { std::ofstream(Path(Name)) << Text; }
  // Space acts on the current row, hence the row is set first. It toggles: a second call on the
  // same row takes the tick off again.
  static void Tick(QListWidget* List, int Row) {
    List->setCurrentRow(Row);
    QTest::keyClick(List, Qt::Key_Space);
  }
  // As a member it is built before the test body runs and outlives the windows, which are locals
  // of that body.
  testui::AppScope app;
};

TEST_F(ProjectWindowsUi, ImportFormAddsTheTickedItemsWithTheirLink) {
  Write("other.zvb", ChainProject());
  // Takes number 1 in the list, so that imported items cannot keep the numbers they had in their
  // file.
  AddBeam(whLdOnlyBeam, "Existing");
  TImportForm f;
  f.show();
  EXPECT_FALSE(f.btAdd->isEnabled());
  // Queued before the click, because the click handler runs at once and asks for the file.
  ui.AnswerFiles({Path("other.zvb")});
  QTest::mouseClick(f.btOpen, Qt::LeftButton);
  ASSERT_EQ(f.AdvListBox1->count(), 3);
  EXPECT_GT(f.ListBox1->count(), 0);
  EXPECT_TRUE(f.lNowSelect->isEnabled());
  EXPECT_EQ(f.windowTitle().toStdString(), "Project: " + Path("other.zvb"));
  // An open file is not enough; the button waits for a tick.
  EXPECT_FALSE(f.btAdd->isEnabled());

  Tick(f.AdvListBox1, 0);
  Tick(f.AdvListBox1, 1);
  EXPECT_EQ(f.AdvListBox1->item(1)->checkState(), Qt::Checked);
  ASSERT_TRUE(f.btAdd->isEnabled());
  QTest::mouseClick(f.btAdd, Qt::LeftButton);

  // Items 2 and 3 now; the second still brings forward from the first, by
  // its new number.
  ASSERT_EQ(ItemListInstance().Count(), 3);
  // Items counts from 0 while item numbers count from 1: index 0 is "Existing", and index 1 is
  // item 2.
  auto* b1 = dynamic_cast<TTestBeam*>(ItemListInstance().Items(1));
  auto* b2 = dynamic_cast<TTestBeam*>(ItemListInstance().Items(2));
  ASSERT_TRUE(b1 && b2);
  EXPECT_EQ(b1->Desc, "B1");
  EXPECT_EQ(b2->Desc, "B2");
  // B1 was number 1 in its file and is number 2 here, so the link of B2 must have moved from 1 to
  // 2.
  EXPECT_EQ(b2->BFFrom, 2);
  EXPECT_EQ(ui.flashes.size(), 2u);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_FALSE(f.btAdd->isEnabled());
  platform::ProcessMessages();
  EXPECT_GE(form.Count(WM_APP_PROJECTCHANGED), 1);
  EXPECT_GE(form.Count(WM_APP_PRJMGRUPDATE), 1);

  // B3 alone: its source stayed behind, and the user is told.
  Tick(f.AdvListBox1, 0);
  // Rows 0 and 1 are still ticked from the first add, so these presses clear them and only row 2
  // goes in. That is why the count rises from 3 to 4 and not to 6.
  Tick(f.AdvListBox1, 1);
  Tick(f.AdvListBox1, 2);
  QTest::mouseClick(f.btAdd, Qt::LeftButton);
  ASSERT_EQ(ItemListInstance().Count(), 4);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Imported items");
  EXPECT_NE(ui.boxes[0].Text.find("not imported"), std::string::npos);
}

TEST_F(ProjectWindowsUi, ImportFormRefusesAFileThatIsNoProject) {
  // The extension is right and the file can be read, so only its content can get it refused.
  Write("notes.zvb", "PRJ 1990\n");
  TImportForm f;
  f.show();
  ui.AnswerFiles({Path("notes.zvb")});
  QTest::mouseClick(f.btOpen, Qt::LeftButton);
  EXPECT_EQ(f.AdvListBox1->count(), 0);
  EXPECT_FALSE(f.btAdd->isEnabled());
  EXPECT_EQ(ItemListInstance().Count(), 0);
}

TEST_F(ProjectWindowsUi, DetailsOfANewProjectTypedTickedAndTaken) {
  SetSettingStr(cfgProjectFolder, Path("jobs"));
  TPRJInfo info;
  info.Field[0] = "4 Mill Lane";
  platform::TStringList notes;
  std::string file;
  // Set up first, because ShowProjectDetails returns only once the dialog has closed. An ASSERT
  // that fails in here leaves this callback, not the test.
  testui::OnModal([](QWidget* w) {
    auto* d = qobject_cast<TPRJDetailsDlg*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->IsNew);
    EXPECT_EQ(d->edField[0]->text().toStdString(), "4 Mill Lane");
    EXPECT_EQ(d->edStarted->text().toStdString(), "28 Sep 2021 by AB");  // the fixture's clock and user
    EXPECT_TRUE(d->aeFileName->isVisible());
    QTest::keyClicks(d->edField[1], "Mill Barn");
    // Clicked after the typing, since the name comes from what the field holds: "Mill Barn"
    // becomes jobs/Mill Barn plus the default extension.
    QTest::mouseClick(d->edFieldButton[1], Qt::LeftButton);  // the field names the file
    QTest::mouseClick(d->cbAutoOW, Qt::LeftButton);
    QTest::mouseClick(d->rgEquation[1], Qt::LeftButton);
    QTest::keyClicks(d->memNotes, "Check roof");
    QTest::mouseClick(d->btOK, Qt::LeftButton);
  });
  ShowProjectDetails(info, notes, file);
  EXPECT_EQ(info.Field[0], "4 Mill Lane");
  EXPECT_EQ(info.Field[1], "Mill Barn");
  EXPECT_EQ(info.Started, "28 Sep 2021 by AB");
  EXPECT_TRUE(info.NewBeamAutoOW);
  EXPECT_EQ(info.UseEq, ueq610ab);
  EXPECT_EQ(notes.Lines(), std::vector<std::string>{"Check roof"});
  EXPECT_EQ(file, Path("jobs") + "/Mill Barn." + DefaultProjectExtension());
  platform::ProcessMessages();
  EXPECT_EQ(form.Count(WM_APP_PROJECTCHANGED), 1);
}

TEST_F(ProjectWindowsUi, DetailsOfASavedProjectCancelledChangeNothing) {
  TPRJInfo info;
  info.Field[2] = "Acme";
  info.Started = "1 Mar 2024 by CD";
  platform::TStringList notes;
  std::string file = Path("hall.zvb");
  testui::OnModal([this](QWidget* w) {
    auto* d = qobject_cast<TPRJDetailsDlg*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->IsNew);
    EXPECT_FALSE(d->aeFileName->isVisible());
    EXPECT_EQ(d->stFileName->text().toStdString(), Path("hall.zvb"));
    // Gives Cancel an edit to discard; without it the check on "Acme" would pass even if Cancel
    // stored the fields.
    QTest::keyClicks(d->edField[2], " Ltd");
    QTest::mouseClick(d->btCancel, Qt::LeftButton);
  });
  ShowProjectDetails(info, notes, file);
  EXPECT_EQ(info.Field[2], "Acme");
  EXPECT_EQ(file, Path("hall.zvb"));
  // Pumped even though no message is expected: one still in the queue would leave the count at 0
  // and hide the error.
  platform::ProcessMessages();
  EXPECT_EQ(form.Count(WM_APP_PROJECTCHANGED), 0);
}

TEST_F(ProjectWindowsUi, CatalogueLinkGoesToTheProgramAndTheViewStays) {
  // Escaped once for the project file, so the value read is <b>Bold</b> & Co. The page has to
  // escape it again, or the view would show bold text without the tags.
  Write("hall.zvb", ChainProject(" Field3=\"&lt;b&gt;Bold&lt;/b&gt; &amp; Co\" FieldDesc3=\"Client\""));
  Write("barn.zvb", ChainProject());
  std::vector<std::string> links;
  // The handler ignores both message parameters; the link text is fetched separately with
  // TakeMainFormStr.
  form.On(WM_APP_CATALOGUELINK, [&](platform::WPARAM, platform::LPARAM) {
    links.push_back(TakeMainFormStr());
    return platform::LRESULT{0};
  });
  std::string page;
  for (const std::string& l : BuildCataloguePage(Path("*.zvb"), "", "28 Sep 2021")) page += l + "\n";
  TCatViewer v;
  // Size and show come before any position is asked for, as the place of the link depends on the
  // laid out width.
  v.resize(900, 700);
  v.show();
  v.LoadHTML(page);
  QApplication::processEvents();
  const QString before = v.HTMLViewer1->toPlainText();
  // Markup from a file shows as its text.
  EXPECT_TRUE(before.contains("Client: <b>Bold</b> & Co")) << before.toStdString();

  // Click the middle of the link that names hall.zvb.
  QTextDocument* doc = v.HTMLViewer1->document();
  const QTextCursor found = doc->find("hall.zvb");
  ASSERT_FALSE(found.isNull());
  // charFormat describes the character before the cursor, here the last one of the match, so this
  // proves that the name lies inside a link.
  ASSERT_TRUE(found.charFormat().isAnchor());
  QTextCursor mid(doc);
  // The name has 8 characters: a match from 100 to 108 gives 104, well inside the link at either
  // side.
  mid.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
  const QRect r = v.HTMLViewer1->cursorRect(mid);
  // cursorRect answers in viewport coordinates, so the click goes to the viewport and not to the
  // browser widget around it.
  QTest::mouseClick(v.HTMLViewer1->viewport(), Qt::LeftButton, {}, r.center());
  QApplication::processEvents();

  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0], "file://" + Path("hall.zvb"));
  EXPECT_EQ(CatalogueLinkPath(links[0]), Path("hall.zvb"));
  // The page was loaded as text and has no source; following the link would have set one.
  EXPECT_TRUE(v.HTMLViewer1->source().isEmpty());
  EXPECT_EQ(v.HTMLViewer1->toPlainText(), before);
}

}  // namespace
}  // namespace modeltest
