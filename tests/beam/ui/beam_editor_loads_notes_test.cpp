// The loads page's notes and grid handling: the notes' "Output" tab (a script
// run with the beam's values, plain notes merged), the editor the "Format"
// chooses, the cell messages of the editor, per-cell hints, moving rows, the
// span spinner, the splitter kept between runs, the column widths and the
// colours of the tabs by page.

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "beam/ui/beam_editor_notes.h"
#include "beam_editor_test_support.h"
#include "core/settings.h"
#include "core/ui/coloured_tabs.h"
#include "model/ui/view_pane.h"
#include "platform/message_carrier.h"
#include "support/loads_grid.h"

namespace {

using editortest::EditorFixture;

struct TRun {
  std::string Source;
  int Id = 0;
  bool Own = false;
};

class loads_notes : public EditorFixture {
protected:
  void TearDown() override {
    InstallBeamEditorScripts({});
    InstallBeamEditorNotes({});
    EditorFixture::TearDown();
  }
  // A script runner that records its runs and writes two lines; a received
  // script is refused unless Trusted.
  void InstallRunner(bool Trusted = true, const std::string& Error = "") {
    TBeamEditorScripts s;
    s.RunScript = [this, Trusted, Error](const std::string& Source, int Id, bool Own,
                                         std::vector<std::string>& Output, std::string& Err) {
      runs.push_back({Source, Id, Own});
      Output.clear();
      Err.clear();
      if (!Own && !Trusted) return false;
      Output = {"Span from the beam", "second line"};
      Err = Error;
      return Error.empty();
    };
    s.EditScript = [this](QWidget*, const std::string& What, std::string& Text, int Kind, int Id) {
      scriptEdits.push_back(What + " kind " + std::to_string(Kind) + " id " + std::to_string(Id));
      Text = "// edited\nOutput.Add('x');";
      return true;
    };
    InstallBeamEditorScripts(s);
  }
  TBeamLoadsPage* Open(TBeam* B) { return OpenLoadsPage(B); }
  static TBeam* WithNotes(TBeam* B, std::initializer_list<const char*> Lines) {
    for (const char* l : Lines) B->Loads().Notes().Add(l);
    return B;
  }
  static std::vector<std::string> Shown(TBeamLoadsPage* P) {
    return P->vpLoadNoteOutput->TextLines().Lines();
  }
  std::vector<TRun> runs;
  std::vector<std::string> scriptEdits;
};

TEST_F(loads_notes, TheOutputTabRunsAScriptWithTheBeamsValuesAndAsksAboutAReceivedOne) {
  InstallRunner(/*Trusted=*/true);
  TBeam* b = WithNotes(AddBeam(6, "B1", {}), {"// own weight of the lintel", "Output.Add('x');"});
  TBeamLoadsPage* p = Open(b);
  EXPECT_EQ(p->acoBeamNoteFormat->currentText(), "Pascal script");
  EXPECT_EQ(p->pcLoadNotes->tabText(0), "Source");
  EXPECT_EQ(p->pcLoadNotes->tabText(1), "Output");
  p->pcLoadNotes->setCurrentIndex(1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].Source, "// own weight of the lintel\nOutput.Add('x');");
  EXPECT_EQ(runs[0].Id, b->Id());
  // Read with the beam, not written here: it goes through the trust question.
  EXPECT_FALSE(runs[0].Own);
  EXPECT_EQ(Shown(p), (std::vector<std::string>{"Span from the beam", "second line"}));

  // Changed by the user, it is the user's own script from then on, even after Apply.
  p->pcLoadNotes->setCurrentIndex(0);
  p->memLoadNotes->appendPlainText("Output.Add('y');");
  p->pcLoadNotes->setCurrentIndex(1);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[1].Own);
  dlg->Apply();
  p->pcLoadNotes->setCurrentIndex(0);
  p->pcLoadNotes->setCurrentIndex(1);
  EXPECT_TRUE(runs.back().Own);
  // Each run shows its own output, not the last run's with it.
  EXPECT_EQ(Shown(p).size(), 2u);
}

TEST_F(loads_notes, ARefusedOrFailedScriptSaysSoAndPlainNotesAreMerged) {
  InstallRunner(/*Trusted=*/false);
  TBeam* b = WithNotes(AddBeam(6, "B1", {}), {"x := 1;"});
  TBeamLoadsPage* p = Open(b);
  p->pcLoadNotes->setCurrentIndex(1);
  EXPECT_EQ(Shown(p), std::vector<std::string>{"The script was not run."});
  EXPECT_TRUE(ui.boxes.empty());

  InstallRunner(true, "Unit1 (1:3): Unknown identifier 'y'");
  p->pcLoadNotes->setCurrentIndex(0);
  p->pcLoadNotes->setCurrentIndex(1);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().Title, "Script error");
  EXPECT_EQ(ui.boxes.back().Text, "LoadEdit NotesChanged error: Unit1 (1:3): Unknown identifier 'y'");
  // What it wrote before failing is still shown.
  EXPECT_EQ(Shown(p).front(), "Span from the beam");

  TBeam* plain = WithNotes(AddBeam(5, "B2", {}), {"Lintel over the door", "bearing 150"});
  const std::size_t before = runs.size();
  ASSERT_TRUE(dlg->SetItemId(plain->Id()));
  EXPECT_EQ(p->acoBeamNoteFormat->currentText(), "Text");
  p->pcLoadNotes->setCurrentIndex(0);
  p->pcLoadNotes->setCurrentIndex(1);
  EXPECT_EQ(runs.size(), before);  // text is never run
  // Merged as a sheet merges notes: the lines run on as one paragraph.
  ASSERT_EQ(Shown(p).size(), 1u);
  EXPECT_NE(Shown(p)[0].find("Lintel over the door bearing 150"), std::string::npos);
}

TEST_F(loads_notes, TheFormatChoosesTheEditorAndFollowsWhatTheEditorGaveBack) {
  InstallRunner();
  std::string textWhat;
  TBeamEditorNotes n;
  n.EditText = [&textWhat](QWidget*, const std::string& What, std::string& Text) {
    textWhat = What;
    Text = "plain words";
    return true;
  };
  InstallBeamEditorNotes(n);
  TBeam* b = AddBeam(6, "B1", {}, whTimBeam);
  TBeamLoadsPage* p = Open(b);
  QToolButton* editor = p->findChild<QToolButton*>("sbFullEdit");
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->isEnabled());

  p->acoBeamNoteFormat->setCurrentIndex(1);  // "Pascal script"
  editor->click();
  ASSERT_EQ(scriptEdits.size(), 1u);
  EXPECT_EQ(scriptEdits[0], "Item 1 kind 3 id 1");
  EXPECT_EQ(p->memLoadNotes->toPlainText(), "// edited\nOutput.Add('x');");
  EXPECT_TRUE(p->Changed());

  // The text editor for text; the format then follows the notes it gave.
  p->acoBeamNoteFormat->setCurrentIndex(0);
  editor->click();
  EXPECT_EQ(textWhat, "Item 1 beam load notes");
  EXPECT_EQ(p->acoBeamNoteFormat->currentText(), "Text");
  p->acoBeamNoteFormat->setCurrentIndex(1);
  p->pcLoadNotes->setCurrentIndex(1);
  EXPECT_TRUE(runs.empty());  // plain words are merged, not run, whatever the combo says
  p->acoBeamNoteFormat->setCurrentIndex(1);
  editor->click();
  EXPECT_EQ(p->acoBeamNoteFormat->currentText(), "Pascal script");
  // The Output tab shown is refreshed with the new script.
  EXPECT_EQ(runs.size(), 1u);
}

class loads_grid : public EditorFixture {
protected:
  TBeamLoadsPage* Open(TBeam* B) { return OpenLoadsPage(B); }
  static QLineEdit* OpenEditorLine(TBeamLoadsPage* P) {
    for (QLineEdit* e : P->Grid1->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) return e;
    return nullptr;
  }
};

TEST_F(loads_grid, TheCellMessagesSelectAndEditCellsAndTypedKeysStartEditing) {
  TBeam* b = AddBeam(6, "B1", {testenv::Rec('U', duDead, "Screed", "1.2", "0", "", "L")});
  TBeamLoadsPage* p = Open(b);
  platform::ProcessMessages();

  // Column 5, row 1: selected only.
  dlg->Target.Send(WM_APP_SETGRIDCELL, lcFrom, 1);
  EXPECT_EQ(p->CurrentRow(), 1);
  EXPECT_EQ(p->Grid1->currentColumn(), lcFrom);
  EXPECT_EQ(OpenEditorLine(p), nullptr);
  // Column 0 and row 0 keep both.
  dlg->Target.Send(WM_APP_SETGRIDCELL, 0, 0);
  EXPECT_EQ(p->CurrentRow(), 1);
  EXPECT_EQ(p->Grid1->currentColumn(), lcFrom);

  // The load column opens its editor, with a standard load's "!" selected.
  p->SetCell(1, lcW1, "!*0.05");
  dlg->Target.Send(WM_APP_SETGRIDCELL, lcW1, 1);
  platform::ProcessMessages();
  EXPECT_NE(OpenEditorLine(p), nullptr);
  QLineEdit* ed = OpenEditorLine(p);
  ASSERT_NE(ed, nullptr);
  EXPECT_EQ(ed->selectedText(), "!");
  QTest::keyClicks(ed, "24");
  EXPECT_EQ(ed->text(), "24*0.05");
  emit p->Grid1->itemDelegate()->commitData(ed);
  emit p->Grid1->itemDelegate()->closeEditor(ed, QAbstractItemDelegate::SubmitModelCache);

  // Loads take 24 characters, positions 14.
  for (auto [Col, Max] : {std::pair{lcW2, 24}, std::pair{lcThru, 14}, std::pair{lcFrom, 14}}) {
    p->EditCell(Col, 3);
    QLineEdit* e = OpenEditorLine(p);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->maxLength(), Max) << "column " << Col;
    emit p->Grid1->itemDelegate()->closeEditor(e, QAbstractItemDelegate::RevertModelCache);
  }

  // A type key then a duration key, typed into the grid that has the
  // keyboard: the description's editor opens once the key is handled.
  dlg->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get(), 60000));
  auto settle = [] {
    QCoreApplication::processEvents();
    platform::ProcessMessages();
  };
  p->SetCurrentCell(2, lcType);
  QTest::keyClick(p->Grid1, 'p');
  settle();
  EXPECT_EQ(p->Grid1->currentColumn(), lcDur);
  QTest::keyClick(p->Grid1, 'q');
  QTest::keyClick(p->Grid1, 'b');
  settle();
  EXPECT_EQ(p->Cell(2, lcDur), "QB");
  EXPECT_EQ(p->Grid1->currentColumn(), lcDesc);
  EXPECT_NE(OpenEditorLine(p), nullptr);

  // A cell outside the grid is reported.
  dlg->Target.Send(WM_APP_SETGRIDCELL, 9, 3);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().Text, "Beam edit error trying to set active cell to 9/3");
}

TEST_F(loads_grid, EachCellsHintFollowsItsRowsType) {
  TBeam* b = AddBeam(
      6, "B1",
      {testenv::Rec('U', duDead, "Screed", "1.2", "0", "", "L"),
       testenv::Rec('R', duDead, "Wall", "2", "1", "", "3"),
       testenv::Rec('V', duDead, "Soil", "1", "0", "3", "2"), testenv::Rec('P', duDead, "Post", "5", "2")});
  TBeamLoadsPage* p = Open(b);
  ASSERT_EQ(p->Cell(1, lcType), "U");
  ASSERT_EQ(p->Cell(4, lcType), "P");
  struct TCase {
    int Row, Col;
    const char* Hint;
  };
  const TCase cases[] = {
      {1, lcW1, "Load kN/m"},
      {2, lcW1, "Start load kN/m"},
      {3, lcW1, "Start load kN/m"},
      {4, lcW1, "Load kN"},
      {1, lcFrom, "Load start position"},
      {4, lcFrom, "Load position"},
      {3, lcW2, "End load kN/m"},
      {1, lcW2, ""},
      {4, lcW2, ""},
      {1, lcThru, "Load end position"},
      {2, lcThru, "Load end position"},
      {4, lcThru, ""},
      {6, lcW1, ""},
      {6, lcDesc, "Load desc"},
      {1, lcNo, ""},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(p->CellHint(c.Row, c.Col), c.Hint) << "row " << c.Row << " column " << c.Col;
    if (c.Col != lcNo) {
      EXPECT_EQ(p->Grid1->item(c.Row - 1, c.Col)->toolTip(), c.Hint);
    }
  }
  EXPECT_TRUE(p->CellHint(1, lcType).startsWith("Load type: U:UDL; R:Part UDL"));
  EXPECT_TRUE(p->CellHint(1, lcDur).startsWith("Duration: G:Dead; QA:Residential"));
}

TEST_F(loads_grid, RowsMovedKeepTheirNumbersInOrderAndTheirLoadsOrderWithinAType) {
  TBeam* b =
      AddBeam(6, "B1",
              {testenv::Rec('P', duDead, "First", "1", "1"), testenv::Rec('P', duDead, "Second", "2", "2"),
               testenv::Rec('P', duDead, "Third", "3", "3")});
  TBeamLoadsPage* p = Open(b);
  p->MoveRow(3, 1);
  EXPECT_EQ(p->Cell(1, lcDesc), "Third");
  EXPECT_EQ(p->Cell(2, lcDesc), "First");
  EXPECT_EQ(p->Cell(3, lcDesc), "Second");
  for (int r = 1; r <= 50; ++r) ASSERT_EQ(p->Cell(r, lcNo), QString::number(r));
  EXPECT_EQ(p->CurrentRow(), 1);
  EXPECT_TRUE(p->Changed());

  // Ctrl+Down moves the current row down one.
  p->SetCurrentCell(1, lcDesc);
  QTest::keyClick(p->Grid1, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(p->Cell(2, lcDesc), "Third");
  EXPECT_EQ(p->CurrentRow(), 2);

  // Dragging a row's number onto another row.
  QWidget* vp = p->Grid1->viewport();
  const QRect from = p->Grid1->visualRect(p->Grid1->model()->index(2, lcNo));
  const QRect to = p->Grid1->visualRect(p->Grid1->model()->index(0, lcNo));
  QTest::mousePress(vp, Qt::LeftButton, {}, from.center());
  QTest::mouseRelease(vp, Qt::LeftButton, {}, to.center());
  EXPECT_EQ(p->Cell(1, lcDesc), "Second");
  EXPECT_EQ(p->Cell(2, lcDesc), "First");
  EXPECT_EQ(p->Cell(3, lcDesc), "Third");

  dlg->Apply();
  ASSERT_EQ(b->Loads().Count(), 3);
  EXPECT_EQ(b->Loads().Load(0)->Data().LdName, "Second");
  EXPECT_EQ(b->Loads().Load(1)->Data().LdName, "First");
  EXPECT_EQ(b->Loads().Load(2)->Data().LdName, "Third");
}

TEST_F(loads_grid, TheSpinnerStepsTheRoundedSpanByATenthAndNeverBelowNothing) {
  TBeam* b = AddBeam(6, "B1", {});
  TBeamLoadsPage* p = Open(b);
  struct TCase {
    const char* Typed;
    QToolButton* TBeamLoadsPage::*Button;
    const char* Shown;
  };
  // 6.04 rounds to 6.0, up 6.1; 12.345 rounds to 12.3, up 12.4; 6.06 rounds
  // to 6.1, down 6.0; 0.04 rounds to 0.0, down is held at 0.
  const TCase cases[] = {{"6.04", &TBeamLoadsPage::udSpanUp, "6.1"},
                         {"12.345", &TBeamLoadsPage::udSpanUp, "12.4"},
                         {"6.06", &TBeamLoadsPage::udSpanDown, "6.0"},
                         {"0.04", &TBeamLoadsPage::udSpanDown, "0.0"},
                         // In the unit typed with it, which it keeps.
                         {"3500 mm", &TBeamLoadsPage::udSpanUp, "3600 mm"},
                         {"0.04", &TBeamLoadsPage::udSpanDown, "0.0"}};
  for (const TCase& c : cases) {
    p->edSpan->setText(c.Typed);
    (p->*c.Button)->click();
    EXPECT_EQ(p->edSpan->text(), c.Shown) << c.Typed;
  }
  EXPECT_TRUE(p->Changed());
  dlg->Apply();
  EXPECT_FLOAT_EQ(b->Loads().Span(), 0.0f);
}

TEST_F(loads_grid, TheSplitterIsKeptBetweenRunsAndNeitherPartIsSqueezedAway) {
  SetSettingInt(cfgBeamEditHeight, 700);
  SetSettingInt(cfgBeamEditSplit, 320);
  TBeam* b = AddBeam(6, "B1", {});
  TBeamLoadsPage* p = Open(b);
  QCoreApplication::processEvents();
  EXPECT_NEAR(p->SplitTop(), 320, 2);
  p->splLoads->setSizes({360, p->splLoads->sizes()[0] + p->splLoads->sizes()[1] - 360});
  dlg->close();
  EXPECT_NEAR(GetSettingInt(cfgBeamEditSplit), 360, 2);

  MakeEditor();
  ASSERT_TRUE(dlg->SetItemId(b->Id()));
  dlg->show();
  QCoreApplication::processEvents();
  EXPECT_NEAR(dlg->LoadsPage()->SplitTop(), 360, 2);
  // Dragged all the way down, the notes keep room for their bar and a line.
  QSplitter* s = dlg->LoadsPage()->splLoads;
  s->setSizes({10000, 0});
  EXPECT_GT(s->sizes()[1], 0);
  s->setSizes({0, 10000});
  EXPECT_GT(s->sizes()[0], 0);
}

TEST_F(loads_grid, ColumnsShareTheSpareSpaceAndALongDescriptionGivesWayWhenNarrow) {
  TBeam* b = AddBeam(6, "B1", {testenv::Rec('U', duDead, "Screed", "1.2", "0", "", "L")});
  TBeamLoadsPage* p = Open(b);
  const int q = p->Grid1->fontMetrics().horizontalAdvance('Q');
  p->Grid1->setFixedWidth(60 * q);
  QCoreApplication::processEvents();
  p->ResizeGrid();
  QCoreApplication::processEvents();
  EXPECT_EQ(p->Grid1->columnWidth(lcType), 2 * q);
  // The duration column holds its widest code whole ("QW"), with the cell's
  // margins either side: three Q's were too narrow for it.
  int widest = 0;
  for (const char* d : LoadDurCode) widest = std::max(widest, p->Grid1->fontMetrics().horizontalAdvance(d));
  EXPECT_EQ(p->Grid1->columnWidth(lcDur), std::max(3 * q, widest + 8));
  // Wide: the four value columns are as wide as each other here (their
  // widest texts are narrower than "Start/Pos" only by the header), and
  // every column 3 to 7 got more than its text needs.
  const QFontMetrics fm(p->Grid1->font());
  EXPECT_GE(p->Grid1->columnWidth(lcFrom), fm.horizontalAdvance("Start/Pos"));
  EXPECT_GT(p->Grid1->columnWidth(lcW1), 3 * q);
  int sum = 0;
  for (int c = lcNo; c < LoadColCount; ++c) sum += p->Grid1->columnWidth(c);
  EXPECT_NEAR(sum, p->Grid1->viewport()->width(), 5);

  // Narrow, with a long description: the description gives way to at most
  // 12 Q's and the values stay in view.
  p->SetCell(1, lcDesc, "Blockwork wall over the full height of the ground floor");
  p->SetCell(1, lcW1, "2.4*3.1+0.5");
  p->Grid1->setFixedWidth(40 * q);
  QCoreApplication::processEvents();
  p->ResizeGrid();
  QCoreApplication::processEvents();
  EXPECT_LE(p->Grid1->columnWidth(lcDesc), 12 * q + 1);
  EXPECT_GT(p->Grid1->columnWidth(lcW1), p->Grid1->columnWidth(lcW2));
}

TEST_F(loads_grid, EachTabIsColouredAsThePageItStandsFor) {
  SetSettingBool(cfgTabsUseTheme, false);
  struct TCase {
    TItemTypes Kind;
    std::vector<int> Colours;
  };
  const TCase cases[] = {{whLdOnlyBeam, {0}},
                         {whStlBeam, {0, 1, 2, 3, 4}},
                         {whTimBeam, {0, 5, 6}},
                         {whStlTimBeam, {0, 1, 2, 3, 4, 5, 6}},
                         {whRCBeam, {0, 7}}};
  MakeEditor();
  for (const TCase& c : cases) {
    TBeam* b = AddBeam(6, "B", {}, c.Kind);
    ASSERT_TRUE(dlg->SetItemId(b->Id()));
    ASSERT_EQ(dlg->Tabs()->count(), static_cast<int>(c.Colours.size()));
    for (int t = 0; t < dlg->Tabs()->count(); ++t)
      EXPECT_EQ(ColouredTabColour(dlg->Tabs(), t), c.Colours[static_cast<std::size_t>(t)])
          << "kind " << c.Kind << " tab " << t;
  }
}

}  // namespace
