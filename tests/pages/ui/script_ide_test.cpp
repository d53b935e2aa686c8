// The script IDE driven offscreen as a user drives it: a page's main unit is
// edited, a form unit added and designed, a handler bound, the script tried,
// a compile error shown where it is, and OK or Cancel; then the designed form
// opens at run time from the reopened project.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <fstream>
#include <sstream>

#include "../pages_test_support.h"
#include "model/item_windows.h"
#include "model/ui/view_pane.h"
#include "pages/script_page.h"
#include "pages/script_sfm.h"
#include "pages/script_trial.h"
#include "pages/script_trust.h"
#include "pages/ui/script_ide.h"
#include "pages/ui/script_ide_code.h"
#include "pages/ui/script_ide_designer.h"
#include "support/app_scope.h"
#include "support/modal.h"

using namespace pagestest;

namespace {

const char* const kMain =
    "uses Classes, Forms, Unit2;\n"
    "var F: TForm2;\n"
    "\n"
    "procedure EditContent;\n"
    "begin\n"
    "  F := TForm2.Create(Application);\n"
    "  F.ShowModal;\n"
    "  Output.Add('Edit ' + F.Edit1.Text);\n"
    "  F.Release;\n"
    "end;\n"
    "\n"
    "begin\n"
    "  Output.Add('Span ' + FloatToStr(Span));\n"
    "end.";

class script_ui_ide : public PagesTest {
protected:
  void SetUp() override {
    PagesTest::SetUp();
    ResetScriptTrust();
    ClearScriptVars();
    ScriptStepBudget = 1000000;
    form.projectPath = Path("job.zvb");
    // The main window's answer, as the pages' part gives it.
    form.On(WM_APP_SETSCRIPTERVARS, [this](platform::WPARAM w, platform::LPARAM l) {
      varsAskedFor.push_back(static_cast<int>(w));
      SetScripterVarsOf(static_cast<int>(w), ParamToRef<TScripter>(l));
      return platform::LRESULT{0};
    });
    form.On(WM_APP_GETSCRIPTVARNAMES, [](platform::WPARAM w, platform::LPARAM l) {
      if (auto* p = dynamic_cast<TScriptPage*>(ItemId(static_cast<int>(w))))
        p->GetScripterVarNames(*ParamToRef<platform::TStringList>(l));
      return platform::LRESULT{0};
    });
  }
  void TearDown() override {
    ResetScriptTrust();
    ScriptStepBudget = 50000000;
    PagesTest::TearDown();
  }

  TScriptPage* Add() {
    auto* p = dynamic_cast<TScriptPage*>(ItemListInstance().CreateItem(ScriptPage));
    p->IsNew = false;
    return p;
  }

  // Opens the IDE on the page and lets Act work in it.
  int Edit(TScriptPage* P, std::function<void(TScriptPageEditor&)> Act) {
    testui::OnModal([Act](QWidget* w) {
      auto* ed = qobject_cast<TScriptPageEditor*>(w);
      ASSERT_NE(ed, nullptr);
      Act(*ed);
    });
    return EditScriptPageInIDE(nullptr, "Item " + std::to_string(P->Id()), P->CodeBuffer, P->Id());
  }

  static void Type(TScriptPageEditor& Ed, const std::string& Text) {
    Ed.IDEMemo->selectAll();
    Ed.IDEMemo->insertPlainText(QString::fromStdString(Text));
  }

  static void Click(QWidget* W, QPoint At) { QTest::mouseClick(W, Qt::LeftButton, {}, At); }

  // A press, a move with the button held and a release: a drag.
  static void Drag(QWidget* W, QPoint From, QPoint To) {
    QTest::mousePress(W, Qt::LeftButton, {}, From);
    QMouseEvent move(QEvent::MouseMove, QPointF(To), W->mapToGlobal(QPointF(To)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(W, &move);
    QTest::mouseRelease(W, Qt::LeftButton, {}, To);
  }

  // Types Text into the inspector's row Name, as in its grid.
  static void SetInInspector(TScriptPageEditor& Ed, const std::string& Name, const std::string& Text) {
    QTableWidget* g = Ed.FInspector->grid;
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->item(r, 0)->text().toStdString() == Name) {
        g->item(r, 1)->setText(QString::fromStdString(Text));
        QApplication::processEvents();
        return;
      }
    ADD_FAILURE() << "no row " << Name;
  }

  static std::vector<std::string> Names(const TStringListx2& B) {
    std::vector<std::string> n;
    for (int i = 0; i < B.Count(); ++i) n.push_back(B.Strings(i));
    return n;
  }

  static std::string Joined(const std::vector<std::string>& L) {
    std::string s;
    for (const std::string& l : L) s += l + "\n";
    return s;
  }

  std::string Last(const std::string& What) const {
    if (ui.boxes.empty()) return "";
    const platform::BoxRequest& b = ui.boxes.back();
    return What == "title" ? b.Title : What == "text" ? b.Text : b.Footer;
  }

  // The whole design session: main unit, form unit with a button and an
  // edit, properties, a bound handler, a trial run, a compile error, OK.
  void DesignPage(TScriptPage* P) {
    P->tsVarNames.Add("Span,F,2.5");
    P->ScriptEditProc = "EditContent";
    const int r = Edit(P, [this](TScriptPageEditor& ed) {
      ASSERT_EQ(ed.FileCount(), 1);
      EXPECT_EQ(ed.windowTitle().toStdString(), "ITEM 1: Unit1");
      EXPECT_FALSE(ed.TextChanged());
      Type(ed, kMain);
      EXPECT_TRUE(ed.TextChanged());

      ed.ToolButton("New Form")->click();
      ASSERT_EQ(ed.FileCount(), 2);
      EXPECT_EQ(ed.FileName(1), "Unit2.psc");
      EXPECT_TRUE(ed.DesignView());
      EXPECT_EQ(ed.windowTitle().toStdString(), "ITEM 1: Unit2 Form");
      EXPECT_TRUE(ed.FInspector->isEnabled());

      ed.PaletteButton("TButton")->click();
      Click(ed.Designer, {16, 16});
      ed.PaletteButton("TEdit")->click();
      Click(ed.Designer, {16, 56});
      ASSERT_NE(ed.Designer->PreviewOf("Button1"), nullptr);
      ASSERT_NE(ed.Designer->PreviewOf("Edit1"), nullptr);
      EXPECT_EQ(ed.Designer->RectOf("Edit1"), QRect(16, 56, 121, 24));

      // The button, picked with the mouse, in the inspector.
      Click(ed.Designer, {20, 20});
      EXPECT_EQ(ed.FInspector->ValueOf("Name"), "Button1");
      SetInInspector(ed, "Caption", "Fill");
      SetInInspector(ed, "Left", "24");
      SetInInspector(ed, "Width", "wide");  // not a number: refused
      EXPECT_EQ(qobject_cast<QPushButton*>(ed.Designer->PreviewOf("Button1"))->text().toStdString(), "Fill");
      EXPECT_EQ(ed.Designer->RectOf("Button1"), QRect(24, 16, 75, 25));
      EXPECT_EQ(ed.FInspector->ValueOf("Width"), "75");

      ed.FInspector->tabs->setCurrentIndex(1);
      SetInInspector(ed, "OnClick", "Button1Click");
      const std::string unit2 = ed.FileText(1);
      const std::string stub = "procedure Button1Click(Sender: TObject);\nbegin\n\nend;";
      ASSERT_NE(unit2.find(stub), std::string::npos) << unit2;

      // The handler's body, written in the unit's code.
      ed.ViewTabs->setCurrentIndex(0);
      EXPECT_FALSE(ed.DesignView());
      EXPECT_FALSE(ed.FInspector->isEnabled());
      std::string code = unit2;
      code.replace(code.find(stub), stub.size(),
                   "procedure Button1Click(Sender: TObject);\nbegin\n  Edit1.Text := 'filled';\nend;");
      Type(ed, code);

      // A trial run: the main unit's output in the pane; the page keeps its own.
      ed.btRun->click();
      EXPECT_EQ(ed.OutputPane->TextLines().Lines(), std::vector<std::string>{"Span 2.5"});
      EXPECT_EQ(ed.BottomTabs->currentWidget(), ed.OutputPane);
      EXPECT_EQ(ed.FileName(ed.ActiveFile()), "Unit1.psc");

      // A compile error: its box, the window stays, the cursor at the fault.
      const std::string good = ed.FileText(0);
      std::string bad = good;
      bad.replace(bad.find("  Output.Add('Span '"), 0, "  Spam := 1;\n");
      Type(ed, bad);
      const std::size_t boxes = ui.boxes.size();
      ed.btRun->click();
      ASSERT_EQ(ui.boxes.size(), boxes + 1);
      EXPECT_EQ(Last("title"), "Compile error");
      EXPECT_EQ(Last("text").rfind("Error: ", 0), 0u) << Last("text");
      // "Spam" starts line 13 of the main unit, in its third column.
      EXPECT_EQ(Last("footer"), "Line 13 Col 3");
      EXPECT_TRUE(ed.isVisible());
      EXPECT_EQ(ed.lbCursor->text().toStdString(), " 13:3 ");
      ed.ToolButton("Undo")->click();
      EXPECT_EQ(ed.FileText(0), good);

      ed.btOK->click();
    });
    EXPECT_EQ(r, QDialog::Accepted);
  }

  testui::AppScope app;
  std::vector<int> varsAskedFor;
};

TEST_F(script_ui_ide, AUserDesignsAFormBindsAHandlerRunsTheScriptAndOKStoresTheFilesInOrder) {
  TScriptPage* p = Add();
  DesignPage(p);
  EXPECT_EQ(Names(p->CodeBuffer),
            (std::vector<std::string>{"Unit1.psc", "Unit2.psc", "Unit2.sfm", "Project1.ssproj"}));
  EXPECT_EQ(p->CodeBuffer.GetSubList(3)->Lines(),
            (std::vector<std::string>{"[Files]", "File1=Unit1.psc", "Language1=0", "File2=Unit2.psc",
                                      "Language2=0", "FileCount=2", "MainUnit=Unit1"}));
  EXPECT_EQ(p->CodeBuffer.GetSubList(0)->Lines()[12], "  Output.Add('Span ' + FloatToStr(Span));");
  const script::SfmObject f = script::ParseSfm(Joined(p->CodeBuffer.GetSubList(2)->Lines()), "Unit2.sfm");
  EXPECT_EQ(f.name, "Form2");
  ASSERT_EQ(f.children.size(), 2u);
  EXPECT_EQ(f.children[0].name, "Button1");
  EXPECT_EQ(f.children[0].Prop("Caption")->s, "Fill");
  EXPECT_EQ(f.children[0].Prop("Left")->i, 24);
  EXPECT_EQ(f.children[0].Prop("OnClick")->s, "Button1Click");
  EXPECT_EQ(f.children[1].name, "Edit1");
  // The trial run left the page's variable alone.
  EXPECT_EQ(p->tsVarNames[0], "Span,F,2.5");
}

TEST_F(script_ui_ide, AFormDesignedInTheIDEOpensAtRunTimeFromTheReopenedProject) {
  TScriptPage* p = Add();
  DesignPage(p);
  ui.boxes.clear();  // the compile error of the session
  ASSERT_TRUE(ItemListInstance().SaveFile(Path("job.zvb")));
  ResetItemListState();
  ItemListInstance().ReadProjectFile(Path("job.zvb"));
  auto* q = dynamic_cast<TScriptPage*>(ItemListInstance().Items(0));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->ScriptEditProc, "EditContent");
  TQtScriptHost host;  // forms at run time, as the program installs them
  script::ProgramEngine().SetHost(&host);
  bool seen = false;
  testui::OnModal([&seen](QWidget* w) {
    seen = true;
    EXPECT_EQ(w->objectName().toStdString(), "Form2");
    auto* b = w->findChild<QPushButton*>("Button1");
    auto* e = w->findChild<QLineEdit*>("Edit1");
    ASSERT_NE(b, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(b->text().toStdString(), "Fill");
    EXPECT_EQ(b->geometry(), QRect(24, 16, 75, 25));
    EXPECT_EQ(e->geometry(), QRect(16, 56, 121, 24));
    EXPECT_EQ(e->text().toStdString(), "Edit1");
    b->click();  // the handler bound in the IDE fills the edit
    EXPECT_EQ(e->text().toStdString(), "filled");
    qobject_cast<QDialog*>(w)->reject();
  });
  q->CallUserEditProc();
  script::ProgramEngine().SetHost(nullptr);
  EXPECT_TRUE(seen);
  for (const platform::BoxRequest& b : ui.boxes) ADD_FAILURE() << b.Title << ": " << b.Text;
  EXPECT_EQ(q->PrintLines.Lines(), std::vector<std::string>{"Edit filled"});
}

TEST_F(script_ui_ide, CancelWithChangesAsksAndWithoutChangesCloses) {
  TScriptPage* p = Add();
  const std::vector<std::string> before = p->CodeBuffer.GetSubList(1)->Lines();
  // Without changes: no question.
  EXPECT_EQ(Edit(p, [](TScriptPageEditor& ed) { ed.btCancel->click(); }), QDialog::Rejected);
  EXPECT_TRUE(ui.boxes.empty());

  // With changes: "No" keeps the window, "Yes" closes it and drops them.
  ui.AnswerBox(platform::mrNo);
  ui.AnswerBox(platform::mrYes);
  bool stayed = false;
  EXPECT_EQ(Edit(p,
                 [&](TScriptPageEditor& ed) {
                   Type(ed, "begin\n  Output.Add('changed');\nend.");
                   ed.btCancel->click();
                   stayed = ed.isVisible();
                   ed.btCancel->click();
                 }),
            QDialog::Rejected);
  EXPECT_TRUE(stayed);
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].Text, "Lose any changes");
  EXPECT_EQ(p->CodeBuffer.GetSubList(1)->Lines(), before);
  EXPECT_EQ(Names(p->CodeBuffer), (std::vector<std::string>{"Project1.ssproj", "Unit1.psc"}));
}

TEST_F(script_ui_ide, TheDesignerAlignsSizesMovesDeletesCopiesPastesAndUndoes) {
  TScriptPage* p = Add();
  Edit(p, [&](TScriptPageEditor& ed) {
    ed.ToolButton("New Form")->click();
    TScriptFormDesigner* d = ed.Designer;
    for (QPoint at : {QPoint(10, 10), QPoint(40, 50), QPoint(70, 100)}) {
      ed.PaletteButton("TButton")->click();
      Click(d, at);
    }
    // Button1 first, then the others with Shift.
    Click(d, {12, 12});
    QTest::mouseClick(d, Qt::LeftButton, Qt::ShiftModifier, {45, 55});
    QTest::mouseClick(d, Qt::LeftButton, Qt::ShiftModifier, {75, 105});
    EXPECT_EQ(d->Selection(), (std::vector<std::string>{"Button1", "Button2", "Button3"}));
    d->AlignSelection(TScriptFormDesigner::alLefts);
    EXPECT_EQ(d->RectOf("Button3").left(), 10);
    SetInInspector(ed, "Width", "100");  // Button1, the first selected
    d->SizeSelection(TScriptFormDesigner::szWidth);
    EXPECT_EQ(d->RectOf("Button2").width(), 100);
    EXPECT_EQ(d->RectOf("Button2").height(), 25);

    // Dragging Button2 by 30 right and 5 down.
    Click(d, {45, 55});
    Drag(d, {45, 55}, {75, 60});
    EXPECT_EQ(d->RectOf("Button2"), QRect(40, 55, 100, 25));
    ed.ToolButton("Undo")->click();
    EXPECT_EQ(d->RectOf("Button2"), QRect(10, 50, 100, 25));
    // Its bottom right handle (109, 74) pulled 20 right and 10 down.
    Click(d, {45, 55});
    Drag(d, {109, 74}, {129, 84});
    EXPECT_EQ(d->RectOf("Button2"), QRect(10, 50, 120, 35));
    ed.ToolButton("Undo")->click();

    // Copy and paste: a renamed copy 8 pixels down and right.
    Click(d, {45, 55});
    ed.ToolButton("Copy")->click();
    ed.ToolButton("Paste")->click();
    EXPECT_EQ(d->Selection(), std::vector<std::string>{"Button4"});
    EXPECT_EQ(d->RectOf("Button4"), QRect(18, 58, 100, 25));
    ed.ToolButton("Cut")->click();
    EXPECT_EQ(d->PreviewOf("Button4"), nullptr);
    QTest::keyClick(d, Qt::Key_Delete);  // nothing selected now but the form
    EXPECT_NE(d->PreviewOf("Button1"), nullptr);
    Click(d, {12, 12});
    QTest::keyClick(d, Qt::Key_Delete);
    EXPECT_EQ(d->PreviewOf("Button1"), nullptr);
    ed.ToolButton("Undo")->click();
    EXPECT_NE(d->PreviewOf("Button1"), nullptr);

    // Tab order: Button3 moved to the top.
    testui::OnModal([](QWidget* w) {
      auto* t = qobject_cast<TTabOrderDialog*>(w);
      ASSERT_NE(t, nullptr);
      t->List->setCurrentRow(2);
      for (QPushButton* b : t->findChildren<QPushButton*>())
        if (b->text() == "Up") {
          b->click();
          b->click();
        }
      t->accept();
    });
    ed.ToolButton("Tab Order")->click();
    ASSERT_EQ(d->Form()->children.size(), 3u);
    EXPECT_EQ(d->Form()->children[0].name, "Button3");
    EXPECT_EQ(d->Form()->children[1].name, "Button1");
    ed.btOK->click();
  });
}

TEST_F(script_ui_ide, FindAndReplaceWorkInTheCodeAndReplaceAllIsOneUndo) {
  TScriptPage* p = Add();
  Edit(p, [&](TScriptPageEditor& ed) {
    Type(ed, "begin\n  Output.Add('load');\n  Output.Add('Load');\nend.");
    ed.IDEMemo->moveCursor(QTextCursor::Start);
    ed.ToolButton("Find")->click();
    TScriptFindDialog* f = ed.FindDlg;
    EXPECT_FALSE(f->edReplace->isVisible());
    f->edFind->setText("load");
    f->cbCase->setChecked(true);
    EXPECT_TRUE(f->FindNext());
    EXPECT_EQ(ed.lbCursor->text().toStdString(), " 2:19 ");  // after "load" on line 2
    f->edFind->setText("Missing");
    EXPECT_FALSE(f->FindNext());
    EXPECT_EQ(f->lbInfo->text().toStdString(), "\"Missing\" not found");

    ed.ToolButton("Replace")->click();
    EXPECT_TRUE(f->edReplace->isVisible());
    f->edFind->setText("load");
    f->cbCase->setChecked(false);
    f->edReplace->setText("shear");
    EXPECT_EQ(f->ReplaceAll(), 2);
    EXPECT_EQ(ed.FileText(0), "begin\n  Output.Add('shear');\n  Output.Add('shear');\nend.");
    ed.ToolButton("Undo")->click();
    EXPECT_EQ(ed.FileText(0), "begin\n  Output.Add('load');\n  Output.Add('Load');\nend.");
    f->hide();
    ed.btOK->click();
  });
}

// The trial run takes the page's values from the main window, as the note
// editors' runs do: unanswered, the script does not know them.
TEST_F(script_ui_ide, ATrialRunAsksTheMainWindowForThePagesValues) {
  TScriptPage* p = Add();
  p->tsVarNames.Add("Span,F,2.5");
  p->tsVarNames.Add("Mark,S,L1");
  const std::string code = "begin\n  Output.Add(Mark + ' ' + FloatToStr(Span) + ' ' + ProductCode);\nend.";
  Edit(p, [&](TScriptPageEditor& ed) {
    Type(ed, code);
    ed.btRun->click();
    EXPECT_EQ(ed.OutputPane->TextLines().Lines(), std::vector<std::string>{"L1 2.5 Jx"});
    ui.AnswerBox(platform::mrYes);
    ed.btCancel->click();
  });
  EXPECT_EQ(varsAskedFor, std::vector<int>{p->Id()});
  // The page itself is not changed by a trial run.
  EXPECT_EQ(p->tsVarNames.Lines(), (std::vector<std::string>{"Span,F,2.5", "Mark,S,L1"}));

  form.On(WM_APP_SETSCRIPTERVARS, [](platform::WPARAM, platform::LPARAM) { return platform::LRESULT{0}; });
  Edit(p, [&](TScriptPageEditor& ed) {
    Type(ed, code);
    const std::size_t boxes = ui.boxes.size();
    ed.btRun->click();
    ASSERT_EQ(ui.boxes.size(), boxes + 1);
    EXPECT_EQ(Last("title"), "Compile error");
    ui.AnswerBox(platform::mrYes);
    ed.btCancel->click();
  });
}

// The variables tab shows the page's own list, grouped by type and in name
// order whatever the letter case; an entry of no known type is left out.
TEST_F(script_ui_ide, TheVariablesTabShowsThePagesListGroupedByType) {
  TScriptPage* p = Add();
  for (const char* e : {"Span,F,2.5", "Count,I,7", "Title,S,x", "Rows,L,", "area,F,1", "Other,X,kept"})
    p->tsVarNames.Add(e);
  Edit(p, [&](TScriptPageEditor& ed) {
    EXPECT_EQ(ed.VarsPane->TextLines().Lines(),
              (std::vector<std::string>{"!25", "", "Integer(s):<!>Count", "", "Float(s):<!>area", "<!>Span",
                                        "", "String(s):<!>Title", "", "String List(s):<!>Rows"}));
    ed.btCancel->click();
  });
}

TEST_F(script_ui_ide, ARunTimeErrorIsShownWithItsLineAndTheWindowStays) {
  TScriptPage* p = Add();
  Edit(p, [&](TScriptPageEditor& ed) {
    Type(ed, "var x: integer;\nbegin\n  x := 0;\n  Output.Add('before');\n  x := 10 div x;\nend.");
    ed.btRun->click();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(Last("title"), "Runtime error");
    EXPECT_EQ(Last("text").rfind("Error: ", 0), 0u) << Last("text");
    EXPECT_EQ(Last("footer").rfind("Line 5 Col ", 0), 0u) << Last("footer");
    EXPECT_TRUE(ed.isVisible());
    EXPECT_EQ(ed.OutputPane->TextLines().Lines(), std::vector<std::string>{"before"});
    ui.AnswerBox(platform::mrYes);
    ed.btCancel->click();
  });
}

TEST_F(script_ui_ide, AUnitWithItsFormIsOpenedFromDiskAndSavedBack) {
  const std::string unit = "{$FORM TCalcForm, Calc.sfm}\nuses Classes;\nbegin\nend;";
  std::ofstream(Path("Calc.psc")) << unit;
  std::ofstream(Path("Calc.sfm")) << "object CalcForm: TScriptForm\nCaption = 'Calc'\nobject Label1: "
                                     "TLabel\nLeft = 8\nTop = 8\nWidth = 40\n"
                                     "Height = 17\nCaption = 'Span'\nend\nend\n";
  fs::create_directory(Path("out"));
  TScriptPage* p = Add();
  Edit(p, [&](TScriptPageEditor& ed) {
    ui.AnswerFiles({Path("Calc.psc")});
    ed.ToolButton("Open")->click();
    ASSERT_EQ(ed.FileCount(), 2);
    EXPECT_EQ(ed.FileName(1), "Calc.psc");
    ASSERT_TRUE(ed.IsForm(1));
    EXPECT_EQ(ed.FileText(1), unit);
    ed.ViewTabs->setCurrentIndex(1);
    EXPECT_EQ(ed.Designer->RectOf("Label1"), QRect(8, 8, 40, 17));
    EXPECT_TRUE(ed.TextChanged());
    // The same unit twice: refused.
    ui.AnswerFiles({Path("Calc.psc")});
    ed.ToolButton("Open")->click();
    EXPECT_EQ(ed.FileCount(), 2);
    EXPECT_EQ(Last("text"), "The project already has a file Calc");
    ui.AnswerFiles({Path("out/Calc.psc")});
    ed.ToolButton("Save")->click();
    ed.btOK->click();
  });
  auto read = [](const std::string& f) {
    std::ifstream in(f);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  EXPECT_EQ(read(Path("out/Calc.psc")), unit);
  const script::SfmObject f = script::ParseSfm(read(Path("out/Calc.sfm")), "Calc.sfm");
  ASSERT_EQ(f.children.size(), 1u);
  EXPECT_EQ(f.children[0].Prop("Caption")->s, "Span");
  EXPECT_EQ(Names(p->CodeBuffer),
            (std::vector<std::string>{"Unit1.psc", "Calc.psc", "Calc.sfm", "Project1.ssproj"}));
}

TEST_F(script_ui_ide, UnitsAreAddedAndRemovedButTheMainUnitStays) {
  TScriptPage* p = Add();
  p->tsVarNames.Add("Count,I,7");
  Edit(p, [&](TScriptPageEditor& ed) {
    EXPECT_EQ(ed.VarsPane->TextLines().Lines(), (std::vector<std::string>{"!25", "", "Integer(s):<!>Count"}));
    EXPECT_NE(ed.UsefulMemo->toPlainText().toStdString().find("function Str2DP(x: single): string;"),
              std::string::npos);
    ed.ToolButton("New Unit")->click();
    EXPECT_EQ(ed.FileName(1), "Unit2.psc");
    EXPECT_EQ(ed.ViewTabs->count(), 1);  // no design tab for a plain unit
    ed.ToolButton("New Form")->click();
    EXPECT_EQ(ed.FileName(2), "Unit3.psc");
    EXPECT_EQ(ed.ViewTabs->count(), 2);
    ed.ToolButton("Toggle")->click();
    EXPECT_FALSE(ed.DesignView());
    ed.FileTabs->setCurrentIndex(1);
    ui.AnswerBox(platform::mrYes);
    ed.ToolButton("Remove")->click();
    EXPECT_EQ(ed.FileCount(), 2);
    ed.FileTabs->setCurrentIndex(0);
    ed.ToolButton("Remove")->click();
    EXPECT_EQ(ed.FileCount(), 2);
    EXPECT_EQ(Last("text"), "The main unit cannot be removed from the project");
    ed.btOK->click();
  });
  EXPECT_EQ(Names(p->CodeBuffer),
            (std::vector<std::string>{"Unit1.psc", "Unit3.psc", "Unit3.sfm", "Project1.ssproj"}));
  EXPECT_EQ(p->CodeBuffer.GetSubList(1)->Lines()[0], "{$FORM TForm3, Unit3.sfm}");
}

}  // namespace

namespace {

// The screenshots' project: a lintel page with a form, read as any project.
TEST_F(script_ui_ide, AStoredPageWithAFormOpensInBothViewsAndItsTrialRunGivesTheSheet) {
  ItemListInstance().ReadProjectFile(std::string(LINTORA_DATA_DIR) +
                                     "/../docs/screenshots/script_ide_fixture.zvb");
  auto* p = dynamic_cast<TScriptPage*>(ItemListInstance().Items(0));
  ASSERT_NE(p, nullptr);
  ui.AnswerBox(platform::mrYes);  // run the scripts of this project
  Edit(p, [&](TScriptPageEditor& ed) {
    ASSERT_EQ(ed.FileCount(), 2);
    ASSERT_TRUE(ed.IsForm(1));
    EXPECT_GT(ed.FileTabs->height(), 0);  // filled before the window showed
    ed.FileTabs->setCurrentIndex(1);
    EXPECT_FALSE(ed.DesignView());  // a new file tab shows its code first
    ed.ViewTabs->setCurrentIndex(1);
    EXPECT_EQ(ed.Designer->RectOf("edLoad"), QRect(160, 56, 121, 24));
    EXPECT_EQ(ed.FInspector->cbComponents->count(), 7);  // the form and its six controls
    ed.btRun->click();
    // w = 12.5 kN/m, L = 2.4 m: M = w L^2 / 8 = 12.5 x 5.76 / 8 = 9.00 kNm;
    // V = w L / 2 = 12.5 x 2.4 / 2 = 15.00 kN.
    EXPECT_EQ(ed.OutputPane->TextLines().Lines(),
              (std::vector<std::string>{"!26", "<h>Lintel L1 over the kitchen opening",
                                        "Clear span<!>L = 2.40 m", "Design load (ULS)<!>w = 12.50 kN/m",
                                        "Bending moment<!>M = w L^2 / 8 = 9.00 kNm",
                                        "Shear<!>V = w L / 2 = 15.00 kN"}));
    EXPECT_FALSE(ed.TextChanged());
    ed.btCancel->click();
  });
  EXPECT_EQ(ui.boxes.size(), 1u);  // only the question
}

TEST_F(script_ui_ide, PascalIsHighlighted) {
  QTextDocument doc;
  auto* h = new TPascalHighlighter(&doc);
  doc.setPlainText("begin // note\n  s := 'end';\n{ two\nlines } end.");
  h->rehighlight();
  auto formatAt = [&doc](int Block, int Pos) {
    const QTextBlock b = doc.findBlockByNumber(Block);
    for (const QTextLayout::FormatRange& r : b.layout()->formats())
      if (Pos >= r.start && Pos < r.start + r.length) return r.format;
    return QTextCharFormat();
  };
  EXPECT_EQ(formatAt(0, 0).fontWeight(), QFont::Bold);  // begin
  EXPECT_TRUE(formatAt(0, 8).fontItalic());             // the comment
  EXPECT_NE(formatAt(1, 8).fontWeight(), QFont::Bold);  // end inside a string
  EXPECT_TRUE(formatAt(3, 2).fontItalic());             // the comment's second line
  EXPECT_EQ(formatAt(3, 9).fontWeight(), QFont::Bold);  // end after it
}

}  // namespace
