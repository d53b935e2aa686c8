// The script editor of script notes: its output tabs, source explorer, edit
// commands, font, kept panel sizes and keys; and the file writes of the
// editor and the notes library's Export, which report a failure.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <QTreeWidget>

#include "../pages_test_support.h"
#include "core/colours_fonts.h"
#include "core/config.h"
#include "core/settings.h"
#include "model/ui/view_pane.h"
#include "pages/ui/note_edit_dlg.h"
#include "pages/ui/script_editor.h"
#include "pages/ui/script_ide_code.h"
#include "support/app_scope.h"
#include "support/modal.h"

using namespace pagestest;

namespace {

// Drives the real editor and notes dialog through their public widgets: a test fills an editor
// with Open, clicks or types, then reads back widget state, stored settings, recorded message
// boxes or files on disk. Answers for file dialogs and boxes have to be queued before the click
// that asks for them. Dialogs that block are worked from a handler registered with OnModal before
// the call that opens them. The font hook and the Enter/Escape flag outlive a single test, so
// TearDown puts them back.
class ScriptEditorUi : public PagesTest {
protected:
  void SetUp() override {
    PagesTest::SetUp();
    StdNotesFileName = Path("StdNotes.rfql");
  }
  void TearDown() override {
    // A failed ASSERT leaves the test body early but TearDown still runs, so resetting these here
    // keeps one test's hook or flag out of the next.
    TScriptEditor::PickFont = nullptr;
    DialogsUseEnterEsc = false;
    PagesTest::TearDown();
  }
  // An editor as EditScriptModal opens it, shown.
  void Open(TScriptEditor& e, const std::vector<std::string>& Lines, TItemTypes Kind = whStlBeam) {
    // The kind is set before anything is loaded or shown, as it decides which names the variables
    // tab lists: whStlBeam brings in MaxBMu, ScriptPage does not.
    e.fWhat = Kind;
    e.CoreCaption = "Editing Beam note";
    // Add appends, so Open expects an editor whose Buffer is still empty; the tests call it once
    // for each editor.
    for (const std::string& l : Lines) e.Buffer.Add(l);
    e.LoadBuffer();
    e.show();
    QApplication::processEvents();
  }
  static bool HasLine(const TKqViewPane* P, const std::string& Part) {
    // Matches a part of the raw line, markup included: "<e>ProductCode<n>" pins the tagged name,
    // while a bare "MaxBMu" is found in any surroundings.
    for (const std::string& l : P->TextLines().Lines())
      if (l.find(Part) != std::string::npos) return true;
    return false;
  }
  // Title and footer must both match exactly and in the same box; the box's main text is not
  // compared.
  bool BoxShown(const std::string& Title, const std::string& Footer) const {
    for (const auto& b : ui.boxes)
      if (b.Title == Title && b.Footer == Footer) return true;
    return false;
  }
  testui::AppScope app;
};

// The numbers at the right count from 1, while Qt's block numbers count from 0. One global
// variable and one function give the explorer two groups, and the last test relies on "end." being
// the final line.
const std::vector<std::string> kScript{"var Span: Single;",                      // 1
                                       "function Moment(w: Single): Single;",    // 2
                                       "begin",                                  // 3
                                       "  Result := w * Span * Span / 8;",       // 4
                                       "end;",                                   // 5
                                       "begin",                                  // 6
                                       "  Span := 4.5;",                         // 7
                                       "  Output.Add(FloatToStr(Moment(10)));",  // 8
                                       "end."};

TEST_F(ScriptEditorUi, OpensUnchangedWithItsFourTabsAndTheirTexts) {
  // The stored sizes, 16 and 20, are well above the 11 and 12 expected below, so the test fails if
  // the pane takes them unreduced.
  StoreFontSetting(cfgNoteFont, platform::TFont{"DejaVu Sans", 16});
  StoreFontSetting(cfgSubheadFont, platform::TFont{"DejaVu Sans", 20, true});
  TScriptEditor e;
  Open(e, kScript);
  EXPECT_FALSE(e.btOK->isEnabled());
  EXPECT_EQ(e.btClose->text(), "Close");
  EXPECT_EQ(e.windowTitle(), "Editing Beam note");
  ASSERT_EQ(e.pcOutput->count(), 4);
  EXPECT_EQ(e.pcOutput->tabText(0), "Script output");
  EXPECT_EQ(e.pcOutput->tabText(1), "Script variables");
  EXPECT_EQ(e.pcOutput->tabText(2), "Useful functions");
  EXPECT_EQ(e.pcOutput->tabText(3), "Library functions");
  EXPECT_EQ(e.pcOutput->currentWidget(), e.vpOutput);
  // A beam's note sees the beam figures; every note the product code.
  EXPECT_TRUE(HasLine(e.vpVars, "<e>MaxBMu<n>"));
  EXPECT_TRUE(HasLine(e.vpVars, "<e>ProductCode<n>"));
  EXPECT_TRUE(e.memCodeExamples->isReadOnly());
  // indexOf gives -1 for text that is absent, so this line requires the example and the next one
  // forbids the other.
  EXPECT_NE(e.memCodeExamples->toPlainText().indexOf("mtConfirmation + mbYesNo"), -1);
  EXPECT_EQ(e.memCodeExamples->toPlainText().indexOf("Using a form"), -1);
  EXPECT_TRUE(HasLine(e.vpLibFuncs, "FormatFloat"));
  // The output pane's fonts are the sheet's, no larger than the pane can take.
  EXPECT_EQ(e.vpOutput->GetNoteFont().Size, 11);
  EXPECT_EQ(e.vpOutput->GetHeadFont().Size, 12);

  TScriptEditor page;
  Open(page, kScript, ScriptPage);
  // Searched without the tags, so a mention of the name in any form would fail the check.
  EXPECT_FALSE(HasLine(page.vpVars, "MaxBMu"));
  EXPECT_TRUE(HasLine(page.vpVars, "<e>ProductCode<n>"));
}

TEST_F(ScriptEditorUi, TheExplorerListsTheDeclarationsFollowsEditsAndGoesToALine) {
  TScriptEditor e;
  Open(e, kScript);
  QTreeWidget* x = e.SourceExplorer;
  // A group with nothing in it has no node: the script has no constants, so Variables comes first
  // until one is added below.
  ASSERT_EQ(x->topLevelItemCount(), 2);
  EXPECT_EQ(x->topLevelItem(0)->text(0), "Variables");
  EXPECT_EQ(x->topLevelItem(0)->child(0)->text(0), "Span");
  EXPECT_EQ(x->topLevelItem(1)->text(0), "Functions");
  QTreeWidgetItem* moment = x->topLevelItem(1)->child(0);
  EXPECT_EQ(moment->text(0), "Moment");
  EXPECT_TRUE(x->topLevelItem(1)->isExpanded());
  emit x->itemActivated(moment, 0);
  EXPECT_EQ(e.ScriptMemo1->textCursor().blockNumber(), 1);
  EXPECT_EQ(e.lCursorPos->text(), "2:1");
  QTextCursor c = e.ScriptMemo1->textCursor();
  // Nine steps pass over "function " and stop before the M of Moment, so column 1 becomes column
  // 10. textCursor returns a copy, so the move has no effect on the memo until setTextCursor.
  c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 9);
  e.ScriptMemo1->setTextCursor(c);
  EXPECT_EQ(e.lCursorPos->text(), "2:10");

  e.ScriptMemo1->moveCursor(QTextCursor::Start);
  // The newline gives Gamma a line of its own above the script. The tree is read straight
  // afterwards without processing events, so the explorer has to be updated within the edit
  // itself.
  e.ScriptMemo1->insertPlainText("const Gamma = 1.35;\n");
  ASSERT_EQ(x->topLevelItemCount(), 3);
  EXPECT_EQ(x->topLevelItem(0)->text(0), "Constants");
  EXPECT_EQ(x->topLevelItem(0)->child(0)->text(0), "Gamma");
  EXPECT_TRUE(e.btOK->isEnabled());
}

TEST_F(ScriptEditorUi, EditCommandsMarkTheScriptChangedAndUndoRedoFollowTheMemo) {
  TScriptEditor e;
  Open(e, {"x := 1;", "y := x;"});
  // Loading the text must not leave an undo step behind, or the user could undo back to an empty
  // memo.
  EXPECT_FALSE(e.sbUndo->isEnabled());
  EXPECT_FALSE(e.sbRedo->isEnabled());
  // Select "x := 1;" and cut it.
  QTextCursor c(e.ScriptMemo1->document()->firstBlock());
  // EndOfBlock stops before the line break, so the cut empties the first line but does not remove
  // it. That is why the text checked after the paste begins with a newline.
  c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  e.ScriptMemo1->setTextCursor(c);
  QTest::mouseClick(e.sbCut, Qt::LeftButton);
  EXPECT_EQ(e.ScriptMemo1->document()->firstBlock().text(), "");
  EXPECT_TRUE(e.TextChanged());
  EXPECT_EQ(e.windowTitle(), "* Editing Beam note");
  EXPECT_TRUE(e.btOK->isEnabled());
  EXPECT_EQ(e.btClose->text(), "Cancel");
  EXPECT_TRUE(e.sbUndo->isEnabled());
  QTest::mouseClick(e.sbUndo, Qt::LeftButton);
  EXPECT_EQ(e.ScriptMemo1->document()->firstBlock().text(), "x := 1;");
  EXPECT_TRUE(e.sbRedo->isEnabled());
  QTest::mouseClick(e.sbRedo, Qt::LeftButton);
  EXPECT_EQ(e.ScriptMemo1->document()->firstBlock().text(), "");
  // Paste what was cut at the end.
  e.ScriptMemo1->moveCursor(QTextCursor::End);
  // Undo and redo leave the clipboard alone, so it still holds "x := 1;", which lands directly
  // after "y := x;".
  QTest::mouseClick(e.sbPaste, Qt::LeftButton);
  EXPECT_EQ(e.ScriptMemo1->toPlainText(), "\ny := x;x := 1;");
  // Copy leaves the text as it is.
  e.ScriptMemo1->selectAll();
  QTest::mouseClick(e.sbCopy, Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text(), "\ny := x;x := 1;");

  // Find and replace opens on the memo and its changes count as edits.
  TScriptEditor f;
  Open(f, {"a := b + b;"});
  QTest::mouseClick(f.sbFind, Qt::LeftButton);
  EXPECT_TRUE(f.FindDlg->isVisible());
  f.FindDlg->edFind->setText("b");
  f.FindDlg->edReplace->setText("c");
  // ReplaceAll returns the number of replacements; "a := b + b;" holds two.
  EXPECT_EQ(f.FindDlg->ReplaceAll(), 2);
  EXPECT_EQ(f.ScriptMemo1->toPlainText(), "a := c + c;");
  EXPECT_TRUE(f.TextChanged());
  f.FindDlg->close();
}

TEST_F(ScriptEditorUi, ChangeEditorFontSetsMemoAndGutterAndIsKept) {
  // The hook takes the place of the font dialog: it changes the font it is handed and returns true
  // for accepted, false for cancelled.
  TScriptEditor::PickFont = [](QFont& F) {
    F = QFont("DejaVu Sans Mono", 14);
    return true;
  };
  TScriptEditor e;
  Open(e, {"x := 1;"});
  QTest::mouseClick(e.btFont, Qt::LeftButton);
  EXPECT_EQ(e.ScriptMemo1->font().pointSize(), 14);
  EXPECT_EQ(e.btFont->toolTip().toStdString(),
            "Change font from " + FontDescription(platform::TFont{"DejaVu Sans Mono", 14}));
  EXPECT_EQ(e.sbFont->toolTip(), e.btFont->toolTip());
  // Cancelled: nothing changes.
  TScriptEditor::PickFont = [](QFont&) { return false; };
  QTest::mouseClick(e.sbFont, Qt::LeftButton);
  EXPECT_EQ(e.ScriptMemo1->font().pointSize(), 14);
  // The setting is read back only after the close, so the test holds whether the font is stored
  // when picked or when the editor closes.
  e.close();
  platform::TFont kept;
  ApplyFontSetting(cfgEditorFont, &kept);
  EXPECT_EQ(kept.Name, "DejaVu Sans Mono");
  EXPECT_EQ(kept.Size, 14);
}

TEST_F(ScriptEditorUi, OutputHeightAndExplorerWidthAreKeptAcrossRuns) {
  // The sizes are stored before the editor is constructed, so it can take them up while it is set
  // up and shown.
  SetSettingInt(cfgScriptEditorWidth, 900);
  SetSettingInt(cfgScriptEditorHeight, 700);
  SetSettingInt(cfgScriptEditorOutputHeight, 150);
  SetSettingInt(cfgScriptEditorLeftPanelWidth, 120);
  {
    TScriptEditor e;
    Open(e, kScript);
    EXPECT_EQ(e.pcOutput->height(), 150);
    EXPECT_EQ(e.SourceExplorer->width(), 120);
    // The output tabs are the second pane of OutputSplit and the explorer is the first of
    // EditSplit, so 220 and 180 are the figures that should be kept.
    e.OutputSplit->setSizes({400, 220});
    e.EditSplit->setSizes({180, 600});
    QApplication::processEvents();
    e.close();
  }
  EXPECT_EQ(GetSettingInt(cfgScriptEditorOutputHeight), 220);
  EXPECT_EQ(GetSettingInt(cfgScriptEditorLeftPanelWidth), 180);
  TScriptEditor again;
  Open(again, kScript);
  EXPECT_EQ(again.pcOutput->height(), 220);
  EXPECT_EQ(again.SourceExplorer->width(), 180);
}

TEST_F(ScriptEditorUi, OKIsTheDefaultButtonOnlyWhenDialogsAnswerEnter) {
  // The flag is set before each constructor runs, so the two editors differ only in its value when
  // they were built.
  DialogsUseEnterEsc = true;
  TScriptEditor with;
  EXPECT_TRUE(with.btOK->isDefault());
  DialogsUseEnterEsc = false;
  TScriptEditor without;
  EXPECT_FALSE(without.btOK->isDefault());

  // Escape closes as Close does: unchanged, nothing is asked.
  Open(with, {"x := 1;"});
  QTest::keyClick(&with, Qt::Key_Escape);
  EXPECT_FALSE(with.isVisible());
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ScriptEditorUi, AFailedSaveToDiskIsReportedAndTheEditorStays) {
  TScriptEditor e;
  Open(e, {"x := 1;"});
  // A missing folder makes the write fail whatever rights the user running the tests has, which a
  // read-only file would not do for root.
  const std::string target = Path("no such folder/wind.kqlpas");
  ui.AnswerFiles({target});
  QTest::mouseClick(e.sbSave, Qt::LeftButton);
  EXPECT_TRUE(BoxShown("File write error", "File: " + target));
  EXPECT_TRUE(e.isVisible());

  // A good name saves the text.
  const std::string good = Path("wind.kqlpas");
  ui.AnswerFiles({good});
  QTest::mouseClick(e.sbSave, Qt::LeftButton);
  // Each line is written with a CR LF ending, the last one included.
  EXPECT_EQ(testenv::ReadText(good), "x := 1;\r\n");
}

TEST_F(ScriptEditorUi, AFailedNoteExportIsReportedAndTheLibraryStaysOpen) {
  LoadNotesLibrary();
  StdNotesList().Add("Wind note");
  // Note(0) is the note just added only as long as the library was empty after loading.
  StdNotesList().Note(0).Lines.Add("Wind to BS EN 1991-1-4.");
  ASSERT_TRUE(SaveNotesLibrary());
  const std::string target = Path("no such folder/Wind note.txt");
  bool stayed = false;
  // EditNotesLibrary does not return until the dialog is closed, so the steps are registered
  // first. The handler must end by closing the dialog; stayed is captured by reference and
  // outlives that call.
  testui::OnModal([this, target, &stayed](QWidget* w) {
    auto* dlg = qobject_cast<TNoteEditDlg*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->ShowPage(1);
    dlg->lbStdNoteTitles->setCurrentRow(0);
    ui.AnswerFiles({target});
    QTest::mouseClick(dlg->btExport, Qt::LeftButton);
    // Taken before Close is clicked, as afterwards the dialog would be hidden either way.
    stayed = dlg->isVisible();
    QTest::mouseClick(dlg->btClose, Qt::LeftButton);
  });
  EditNotesLibrary();
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(BoxShown("File write error", "File: " + target));
  for (const auto& b : ui.boxes) EXPECT_NE(b.Title, "Export OK");
}

// A note exported over a read-only file the user agreed to replace is
// written and keeps the permissions it had (it was once left writable), and
// the name asked about is the name written: "Wind" is exported as Wind.txt,
// so the question is about Wind.txt.
TEST_F(ScriptEditorUi, ANoteExportedOverAReadOnlyFileKeepsItsPermissions) {
  LoadNotesLibrary();
  StdNotesList().Add("Wind note");
  StdNotesList().Note(0).Lines.Add("Wind to BS EN 1991-1-4.");
  ASSERT_TRUE(SaveNotesLibrary());
  const std::string target = Path("Wind.txt");
  testenv::WriteText(target, "older\n");
  // Done after WriteText, which needs to write the file; 0444 leaves read permission only, for
  // owner, group and others.
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  testui::OnModal([this](QWidget* w) {
    auto* dlg = qobject_cast<TNoteEditDlg*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->ShowPage(1);
    dlg->lbStdNoteTitles->setCurrentRow(0);
    // Both answers are queued before the click: first the name without its extension, then Yes to
    // the overwrite question.
    ui.AnswerFiles({Path("Wind")});
    ui.AnswerBox(platform::mrYes);
    QTest::mouseClick(dlg->btExport, Qt::LeftButton);
    QTest::mouseClick(dlg->btClose, Qt::LeftButton);
  });
  EditNotesLibrary();
  EXPECT_TRUE(std::any_of(ui.boxes.begin(), ui.boxes.end(), [&target](const platform::BoxRequest& b) {
    return b.Text.find(target) != std::string::npos && b.Text.find("OVERWRITE?") != std::string::npos;
  }));
  EXPECT_TRUE(BoxShown("Export OK", target));
  // rfind with position 0 tests how the file starts: 0 means it opens with the note's text, so
  // "older" is no longer at its head. What follows is not checked.
  EXPECT_EQ(testenv::ReadText(target).rfind("Wind to BS EN 1991-1-4.", 0), 0u);
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries, leaving the permission bits to
  // compare with 0444.
  EXPECT_EQ(st.st_mode & 07777, 0444u);
}

// Through the runner, as the beam editor opens it: unchanged it offers
// "Close" and no OK; the first keystroke enables OK, makes the button
// "Cancel" and marks the caption; coming back to the window from another
// rebuilds and opens out the explorer and keeps "Cancel" while edited.
TEST_F(ScriptEditorUi, OKAndTheRightHandButtonFollowTheFirstEditAndActivation) {
  platform::TStringList lines;
  for (const std::string& l : kScript) lines.Add(l);
  QWidget other;
  other.show();
  struct Seen {
    // The starting values are the opposite of what is expected below, and the strings start empty,
    // so a step the handler never reached shows up as a failure.
    bool okAtOpen = true, okAfterEdit = false, expandedAgain = false, expandedOnEntry = false;
    QString closeAtOpen, titleAtOpen, closeAfterEdit, titleAfterEdit, closeAfterReturn;
  } seen;
  // The window system activates windows in its own time, so this waits up to 60 seconds and
  // returns false if the window never becomes active.
  auto activate = [](QWidget* W) {
    W->activateWindow();
    return QTest::qWaitForWindowActive(W, 60000);
  };
  testui::OnModal([&](QWidget* w) {
    auto* e = qobject_cast<TScriptEditor*>(w);
    // An ASSERT here leaves only the handler, not the test, so the expectations after
    // EditScriptModal still run.
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(activate(e));
    seen.okAtOpen = e->btOK->isEnabled();
    seen.closeAtOpen = e->btClose->text();
    seen.titleAtOpen = e->windowTitle();
    e->ScriptMemo1->setFocus();
    e->ScriptMemo1->moveCursor(QTextCursor::End);
    // Sent as a key press, so it takes the path of real typing. The cursor is at the end, so the
    // last line becomes "end. " and the number of lines stays the same.
    QTest::keyClicks(e->ScriptMemo1, " ");
    seen.okAfterEdit = e->btOK->isEnabled();
    seen.closeAfterEdit = e->btClose->text();
    seen.titleAfterEdit = e->windowTitle();
    // Away to another window and back: the tree is whole and open again.
    e->SourceExplorer->collapseAll();
    ASSERT_TRUE(activate(&other));
    ASSERT_TRUE(activate(e));
    seen.expandedAgain = e->SourceExplorer->topLevelItemCount() == 2 &&
                         e->SourceExplorer->topLevelItem(0)->isExpanded() &&
                         e->SourceExplorer->topLevelItem(1)->isExpanded();
    seen.closeAfterReturn = e->btClose->text();
    // Entering the memo opens the tree out.
    e->SourceExplorer->setFocus();
    e->SourceExplorer->collapseAll();
    e->ScriptMemo1->setFocus();
    seen.expandedOnEntry = e->SourceExplorer->topLevelItem(1)->isExpanded();
    QTest::mouseClick(e->btOK, Qt::LeftButton);
  });
  // The edited text comes back in lines, so the checks at the end see the added space there.
  EXPECT_TRUE(EditScriptModal(nullptr, "Beam note", lines, whStlBeam, 0));
  EXPECT_FALSE(seen.okAtOpen);
  EXPECT_EQ(seen.closeAtOpen, "Close");
  EXPECT_EQ(seen.titleAtOpen, "Editing Beam note");
  EXPECT_TRUE(seen.okAfterEdit);
  EXPECT_EQ(seen.closeAfterEdit, "Cancel");
  EXPECT_EQ(seen.titleAfterEdit, "* Editing Beam note");
  EXPECT_TRUE(seen.expandedAgain);
  EXPECT_EQ(seen.closeAfterReturn, "Cancel");
  EXPECT_TRUE(seen.expandedOnEntry);
  ASSERT_EQ(lines.Count(), static_cast<int>(kScript.size()));
  EXPECT_EQ(lines[lines.Count() - 1], "end. ");
}

// An unchanged script activated again still offers "Close" and no OK.
TEST_F(ScriptEditorUi, AnUnchangedScriptKeepsCloseWhenActivatedAgain) {
  TScriptEditor e;
  Open(e, kScript);
  QWidget other;
  other.show();
  e.activateWindow();
  // Each switch is waited for before the next is asked for; otherwise the requests could run
  // together and the editor might never lose and regain activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&e, 60000));
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other, 60000));
  e.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&e, 60000));
  EXPECT_EQ(e.btClose->text(), "Close");
  EXPECT_FALSE(e.btOK->isEnabled());
  EXPECT_FALSE(e.TextChanged());
  EXPECT_EQ(e.windowTitle(), "Editing Beam note");
}

}  // namespace
