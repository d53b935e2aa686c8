// The script page's plain text editor and its properties dialog, driven
// offscreen as a user drives them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "../pages_test_support.h"
#include "core/message_boxes.h"
#include "pages/script_page.h"
#include "pages/ui/script_ide_code.h"
#include "pages/ui/script_page_dialogs.h"
#include "support/app_scope.h"
#include "support/modal.h"

using namespace pagestest;

namespace {

// Expected in lWarning for the .ssproj and .sfm files; for a .psc unit the label is expected to be
// empty.
const char* const kWarning = "- WARNING: Do not change this file unless you have a good reason to -";

// Each test hands its steps to OnModal before the call that opens the dialog, because that call
// returns after the dialog has closed. The steps therefore end with a click on OK or Cancel, and
// what was stored is checked after the call. An ASSERT that fails inside such a handler leaves the
// handler, not the test around it.
class script_ui_dialogs : public PagesTest {
protected:
  // The open cell editor of the grid; a closed one stays hidden until it goes.
  static QLineEdit* CellEditor(QTableWidget* G) {
    // Stays null when no cell is open for editing; the tests rely on that to show that a cell
    // refuses an editor.
    QLineEdit* ed = nullptr;
    for (QLineEdit* e : G->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) ed = e;
    return ed;
  }

  // Types Text into a cell as a user would, ending with Enter; what the cell
  // then holds comes back.
  static std::string Type(QTableWidget* G, int R, int C, const QString& Text) {
    G->setCurrentCell(R, C);
    G->editItem(G->item(R, C));
    QLineEdit* ed = CellEditor(G);
    if (!ed) {
      // ADD_FAILURE and not ASSERT_NE: the ASSERT macros return without a value, so they do not
      // compile in a function that returns a string.
      ADD_FAILURE() << "no editor in row " << R << " column " << C;
      return "";
    }
    // The old content is selected so that the first key typed replaces it; otherwise the text
    // would be mixed with what the cell held.
    ed->selectAll();
    // Keys go in one at a time, so a character the cell refuses is lost alone and those after it
    // still arrive: "12.5" in a whole number cell ends as "125".
    QTest::keyClicks(ed, Text);
    QTest::keyClick(ed, Qt::Key_Return);
    // Qt's standard item delegate queues the commit on Enter until events are processed. Without
    // this the cell could still hold its old text when it is read below.
    QApplication::processEvents();
    return G->item(R, C)->text().toStdString();
  }

  // Searches the whole tree of children and compares exactly, so leading spaces count, as in "
  // within script main unit".
  static bool HasLabel(QWidget* W, const QString& Text) {
    for (QLabel* l : W->findChildren<QLabel*>())
      if (l->text() == Text) return true;
    return false;
  }

  // The cast is there to call GetSubList on a const list; the lines are read and nothing is
  // changed.
  static std::vector<std::string> Lines(const TStringListx2& B, int I) {
    return const_cast<TStringListx2&>(B).GetSubList(I)->Lines();
  }

  // A file is an entry with its name and a sub list with its text. Add returns the index of the
  // new entry, and that index finds the sub list to fill.
  static void AddFile(TStringListx2& B, const std::string& Name, const std::vector<std::string>& Lines) {
    platform::TStringList* l = B.GetSubList(B.Add(Name));
    for (const std::string& s : Lines) l->Add(s);
  }

  testui::AppScope app;
};

// ---------------------------------------------------------------- properties

TEST_F(script_ui_dialogs, PropertiesShowTheEntriesInNumberedRowsUnderTheirHeadings) {
  // These four go in by reference and hold what the dialog shows: seoContent must check "Call
  // Procedure", and the second entry has a comma inside its value to test the splitting.
  std::string desc = "Lintels", proc = "EditContent";
  TScrEditOp op = seoContent;
  platform::TStringList vars;
  for (const char* v : {"Span,F,2.5", "Note,S,one, two", "Loads,L,"}) vars.Add(v);
  testui::OnModal([&](QWidget* w) {
    auto* d = qobject_cast<TScriptVarEditor*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->aeDesc->text().toStdString(), "Lintels");
    EXPECT_TRUE(d->rbCallScriptProc->isChecked());
    EXPECT_EQ(d->aeScriptEditProc->text().toStdString(), "EditContent");
    EXPECT_TRUE(HasLabel(d, "Page description:"));
    EXPECT_TRUE(HasLabel(d, " within script main unit"));
    EXPECT_TRUE(HasLabel(d, "Persistent variables (names and values are saved with project)"));
    ASSERT_EQ(d->findChildren<QGroupBox*>().size(), 1);
    EXPECT_EQ(d->findChildren<QGroupBox*>()[0]->title().toStdString(), "When edit button pressed ...");
    EXPECT_EQ(d->rbEditScript->text().toStdString(), "Edit script");
    EXPECT_EQ(d->rbCallScriptProc->text().toStdString(), "Call Procedure");

    QTableWidget* g = d->Grid1;
    ASSERT_EQ(g->columnCount(), 4);
    ASSERT_EQ(g->rowCount(), 20);
    const char* heads[] = {"#", "Name", "Type", "Cur value"};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(g->horizontalHeaderItem(c)->text().toStdString(), heads[c]);
    // The first row, the first with two digits and the last: "1 ", "10 " and "20 ", right-aligned
    // and read-only.
    for (int r : {0, 9, 19}) {
      EXPECT_EQ(g->item(r, 0)->text().toStdString(), std::to_string(r + 1) + " ");
      EXPECT_TRUE(g->item(r, 0)->textAlignment() & Qt::AlignRight);
      EXPECT_FALSE(g->item(r, 0)->flags() & Qt::ItemIsEditable);
    }
    // Name, the first letter of the type, and the rest as the value (commas and all).
    const std::vector<std::vector<std::string>> want = {
        {"Span", "F", "2.5"}, {"Note", "S", "one, two"}, {"Loads", "L", ""}, {"", "", ""}};
    // Column 0 is the row number, which the table above leaves out, hence c - 1. Row 3 is the
    // first one past the three entries and must be blank.
    for (int r = 0; r < 4; ++r)
      for (int c = 1; c < 4; ++c) EXPECT_EQ(g->item(r, c)->text().toStdString(), want[r][c - 1]) << r << c;
    int help = 0;
    SetHelpContextHandler([&help](int H) { help = H; });
    QTest::mouseClick(d->findChild<QPushButton*>("btHelp"), Qt::LeftButton);
    // The handler refers to the local variable help, so it is taken out before that variable goes
    // out of scope.
    SetHelpContextHandler(nullptr);
    EXPECT_EQ(help, 100078);
    QTest::mouseClick(d->btCancel, Qt::LeftButton);
  });
  // Cancel leaves the list with its three entries and reports no change to the form.
  EXPECT_EQ(EditScriptPageProperties(desc, op, proc, vars), QDialog::Rejected);
  EXPECT_EQ(vars.Count(), 3);
  EXPECT_EQ(form.changed, 0);
}

TEST_F(script_ui_dialogs, EachColumnTakesOnlyWhatItsKindAllows) {
  // The list starts with one entry, so row 0 is a string list and rows 1 to 3 are blank rows to
  // type into.
  std::string desc, proc;
  TScrEditOp op = seoScript;
  platform::TStringList vars;
  vars.Add("Items,L,");
  testui::OnModal([&](QWidget* w) {
    auto* d = qobject_cast<TScriptVarEditor*>(w);
    ASSERT_NE(d, nullptr);
    QTableWidget* g = d->Grid1;
    // Names: letters (Q and q too), digits and the underscore, 24 at most.
    EXPECT_EQ(Type(g, 1, 1, "Bear ing!"), "Bearing");
    EXPECT_EQ(d->pnInfo->text().toStdString(), "Case immaterial, duplicate entries will be deleted");
    EXPECT_EQ(Type(g, 2, 1, "Qq_9.x"), "Qq_9x");
    // Thirty letters are typed and the last six are refused.
    EXPECT_EQ(Type(g, 3, 1, QString(30, 'a')), std::string(24, 'a'));
    // Types: one letter of F, I, L, S or "-", upper-cased as typed.
    EXPECT_EQ(Type(g, 1, 2, "i"), "I");
    EXPECT_EQ(d->pnInfo->text().toStdString(),
              "F:Float; I:Integer; L:StringList; S:String; - Delete when OK pressed");
    // The x is refused, the f becomes F, and the s finds the cell already full with its one
    // letter.
    EXPECT_EQ(Type(g, 2, 2, "xfs"), "F");
    EXPECT_EQ(Type(g, 3, 2, "s"), "S");
    // Values: a whole number for I, a number for F, any text for S.
    EXPECT_EQ(Type(g, 1, 3, "12.5"), "125");
    EXPECT_EQ(d->pnInfo->text().toStdString(), "Optional");
    // Row 2 is F: the letter a is dropped, while the point, the exponent and its minus sign are
    // accepted.
    EXPECT_EQ(Type(g, 2, 3, "1a.5e-3"), "1.5e-3");
    EXPECT_EQ(Type(g, 3, 3, "one, two!"), "one, two!");
    // A list has no value to type: no editor opens, and no hint.
    g->setCurrentCell(0, 3);
    g->editItem(g->item(0, 3));
    EXPECT_EQ(CellEditor(g), nullptr);
    EXPECT_EQ(d->pnInfo->text().toStdString(), "");
    // Nor has the number column.
    g->setCurrentCell(4, 0);
    g->editItem(g->item(4, 0));
    EXPECT_EQ(CellEditor(g), nullptr);
    QTest::mouseClick(d->btOK, Qt::LeftButton);
  });
  EXPECT_EQ(EditScriptPageProperties(desc, op, proc, vars), QDialog::Accepted);
  // In name order whatever the letter case.
  EXPECT_EQ(vars.Lines(), (std::vector<std::string>{std::string(24, 'a') + ",S,one, two!", "Bearing,I,125",
                                                    "Items,L,", "Qq_9x,F,1.5e-3"}));
}

TEST_F(script_ui_dialogs, OKDropsDeletedAndUntypedRowsMergesDuplicatesAndTakesTheRest) {
  auto* p = dynamic_cast<TScriptPage*>(ItemListInstance().CreateItem(ScriptPage));
  p->IsNew = false;
  p->PageDesc = "Lintels";
  for (const char* v : {"Span,F,2.5", "Old,S,gone", "Depth,I,225"}) p->tsVarNames.Add(v);
  // The dialog is opened here through the page's own EditProperties, so the dialogs are installed
  // first; the tests above call the dialog's function directly.
  InstallScriptPageDialogs();
  testui::OnModal([&](QWidget* w) {
    auto* d = qobject_cast<TScriptVarEditor*>(w);
    ASSERT_NE(d, nullptr);
    QTableWidget* g = d->Grid1;
    QTest::keyClicks(d->aeDesc, " and padstones");
    QTest::mouseClick(d->rbCallScriptProc, Qt::LeftButton);
    QTest::keyClicks(d->aeScriptEditProc, "EditContent");
    Type(g, 1, 2, "-");  // Old is to go
    // The same entry again in other letters: one is kept.
    Type(g, 3, 1, "SPAN");
    Type(g, 3, 2, "f");
    Type(g, 3, 3, "2.5");
    Type(g, 4, 1, "Untyped");  // a name without a type is not kept
    Type(g, 5, 2, "S");        // nor a type without a name
    Type(g, 6, 1, "Cover");
    Type(g, 6, 2, "i");
    QTest::mouseClick(d->btOK, Qt::LeftButton);
  });
  p->EditProperties();
  EXPECT_EQ(p->PageDesc, "Lintels and padstones");
  EXPECT_EQ(p->ScrEditOp, seoContent);
  EXPECT_EQ(p->ScriptEditProc, "EditContent");
  // Of the rows filled, Old is deleted, SPAN merges into Span with the first row's spelling, and
  // the two incomplete rows are dropped. Cover stays although its value is empty: a name and a
  // type are enough.
  EXPECT_EQ(p->tsVarNames.Lines(), (std::vector<std::string>{"Cover,I,", "Depth,I,225", "Span,F,2.5"}));
  // At least one report of a change is required; the exact number is left open.
  EXPECT_GE(form.changed, 1);
}

TEST_F(script_ui_dialogs, APageWithMoreVariablesThanRowsKeepsThemAll) {
  std::string desc, proc;
  TScrEditOp op = seoScript;
  platform::TStringList vars;
  std::vector<std::string> want;
  // Runs from 10 to 34, which gives 25 entries, five more than the 20 rows a short list gets. With
  // two digits throughout, name order equals number order, so the sorted result can be compared
  // with the list as built.
  for (int i = 10; i < 35; ++i) {
    const std::string e = "V" + std::to_string(i) + ",I," + std::to_string(i);
    vars.Add(e);
    want.push_back(e);
  }
  testui::OnModal([&](QWidget* w) {
    auto* d = qobject_cast<TScriptVarEditor*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Grid1->rowCount(), 25);
    EXPECT_EQ(d->Grid1->item(24, 0)->text().toStdString(), "25 ");
    QTest::mouseClick(d->btOK, Qt::LeftButton);
  });
  EXPECT_EQ(EditScriptPageProperties(desc, op, proc, vars), QDialog::Accepted);
  EXPECT_EQ(vars.Lines(), want);
}

// ---------------------------------------------------------------- text editor

TEST_F(script_ui_dialogs, TheTextEditorListsTheFilesByNameAndOpensAtTheFileAndPlaceAsked) {
  // The files are added out of name order, so the sorted list in the window can be told from the
  // order in the buffer.
  TStringListx2 b;
  AddFile(b, "Unit1.psc", {"uses Classes, fmMain;", "begin", "  Output.Add('x');", "end."});
  AddFile(b, "Project1.ssproj", {"[Files]", "Unit1.psc"});
  AddFile(b, "fmMain.sfm", {"object Main: TScriptForm", "end"});
  // x is the column and y the line asked for, while the cursor label shows line first: x = 3, y =
  // 2 gives " 2:3 ".
  struct Case {
    std::string desc, file;
    int x, y;
    std::string title, shown, cursor;
  };
  // The first case finds its file in spite of the letter case. A missing or empty file name falls
  // back to the first file in name order, a zero line or column becomes 1, and an empty
  // description leaves the colon out of the title.
  const Case cases[] = {
      {"Lintels", "unit1.PSC", 3, 2, "SCRIPT PAGE TEXT EDITOR ITEM 7: Lintels", "Unit1.psc", " 2:3 "},
      {"", "Missing.psc", 0, 0, "SCRIPT PAGE TEXT EDITOR ITEM 7", "fmMain.sfm", " 1:1 "},
      {"", "", 0, 2, "SCRIPT PAGE TEXT EDITOR ITEM 7", "fmMain.sfm", " 2:1 "},
  };
  for (const Case& c : cases) {
    testui::OnModal([&](QWidget* w) {
      auto* d = qobject_cast<TScriptPageTextEditor*>(w);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->windowTitle().toStdString(), c.title);
      // In name order whatever the letter case.
      ASSERT_EQ(d->lbFiles->count(), 3);
      EXPECT_EQ(d->lbFiles->item(0)->text().toStdString(), "fmMain.sfm");
      EXPECT_EQ(d->lbFiles->item(1)->text().toStdString(), "Project1.ssproj");
      EXPECT_EQ(d->lbFiles->item(2)->text().toStdString(), "Unit1.psc");
      EXPECT_EQ(d->lbFiles->currentItem()->text().toStdString(), c.shown);
      EXPECT_EQ(d->lCursorPos->text().toStdString(), c.cursor);
      EXPECT_FALSE(d->fDataChanged);
      // Purple goes with unchanged text; the label turns red after an edit, as the next test
      // checks.
      EXPECT_TRUE(d->lCursorPos->styleSheet().contains("purple"));
      QTest::mouseClick(d->btCancel, Qt::LeftButton);  // unchanged: no question
    });
    EXPECT_EQ(EditScriptPageText(7, c.desc, b, c.x, c.y, c.file), QDialog::Rejected) << c.shown;
  }
  EXPECT_TRUE(ui.boxes.empty());
  // Nothing is sorted or lost by a cancelled edit.
  EXPECT_EQ(b.Strings(0), "Unit1.psc");
}

TEST_F(script_ui_dialogs, TheTextEditorWarnsOnTheProjectAndFormFilesAndOKStoresEveryEdit) {
  auto* p = dynamic_cast<TScriptPage*>(ItemListInstance().CreateItem(ScriptPage));
  p->IsNew = false;
  // A new page already has a project file and a main unit, so this makes three. The capitals in
  // the extension check that the warning does not depend on letter case.
  AddFile(p->CodeBuffer, "FORM2.SFM", {"object Form2: TScriptForm", "end"});
  InstallScriptPageDialogs();
  testui::OnModal([&](QWidget* w) {
    auto* d = qobject_cast<TScriptPageTextEditor*>(w);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->lbFiles->count(), 3);
    // The plain unit is visited between the two warned files, so the label has to be cleared and
    // then set again.
    const std::pair<int, const char*> warned[] = {{0, kWarning}, {2, ""}, {1, kWarning}};
    for (const auto& [row, text] : warned) {
      d->lbFiles->setCurrentRow(row);
      EXPECT_EQ(d->lWarning->text().toStdString(), text) << row;
    }
    d->lbFiles->setCurrentRow(2);
    EXPECT_EQ(d->lbFiles->currentItem()->text().toStdString(), "Unit1.psc");
    d->Memo1->selectAll();
    QTest::keyClicks(d->Memo1, "begin");
    QTest::keyClick(d->Memo1, Qt::Key_Return);
    QTest::keyClicks(d->Memo1, "Output.Add('typed');");
    QTest::keyClick(d->Memo1, Qt::Key_Return);
    QTest::keyClicks(d->Memo1, "end.");
    EXPECT_TRUE(d->fDataChanged);
    EXPECT_TRUE(d->lCursorPos->styleSheet().contains("red"));
    // The third line holds the four characters of "end.", so the cursor stands in column 5.
    EXPECT_EQ(d->lCursorPos->text().toStdString(), " 3:5 ");
    d->lbFiles->setCurrentRow(0);  // the typed text is kept while another file shows
    // No cursor move comes first: the text lands before "object", which shows that a file newly
    // selected opens with the cursor at its start.
    QTest::keyClicks(d->Memo1, "{ edited }");
    QTest::mouseClick(d->btOK, Qt::LeftButton);
  });
  p->EditScriptAsText();
  ASSERT_EQ(p->CodeBuffer.Count(), 3);
  EXPECT_EQ(p->CodeBuffer.Strings(0), "FORM2.SFM");
  EXPECT_EQ(Lines(p->CodeBuffer, 0),
            (std::vector<std::string>{"{ edited }object Form2: TScriptForm", "end"}));
  EXPECT_EQ(p->CodeBuffer.Strings(2), "Unit1.psc");
  // This file was not on show when OK was clicked, yet its edit is stored as well, without a
  // trailing empty line.
  EXPECT_EQ(Lines(p->CodeBuffer, 2), (std::vector<std::string>{"begin", "Output.Add('typed');", "end."}));
}

TEST_F(script_ui_dialogs, CancellingTheTextEditorAfterAChangeAsksFirst) {
  TStringListx2 b;
  AddFile(b, "Unit1.psc", {"begin", "end."});
  // The answers are queued in the order of the clicks: the first Cancel gets No, the second Yes.
  ui.AnswerBox(platform::mrNo);
  ui.AnswerBox(platform::mrYes);
  testui::OnModal([&](QWidget* w) {
    auto* d = qobject_cast<TScriptPageTextEditor*>(w);
    ASSERT_NE(d, nullptr);
    QTest::keyClicks(d->Memo1, "x");
    QTest::mouseClick(d->btCancel, Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());  // No keeps the window
    QTest::mouseClick(d->btCancel, Qt::LeftButton);
  });
  EXPECT_EQ(EditScriptPageText(3, "", b), QDialog::Rejected);
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].Text, "Lose any changes");
  // The typed x never reached the caller's list, which keeps its old text after a cancelled edit.
  EXPECT_EQ(Lines(b, 0), (std::vector<std::string>{"begin", "end."}));

  // An empty page has nothing to edit: no window.
  TStringListx2 none;
  // No handler is registered for this call, as it must return at once without opening a dialog.
  EXPECT_EQ(EditScriptPageText(3, "", none), QDialog::Rejected);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
