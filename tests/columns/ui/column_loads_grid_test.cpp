// The column loads grid, alone and in a window: typing position and duration
// key by key, the add, copy, delete and bring-forward buttons (through the
// beam editor's picker), the cell colours, and more loads than the 25 rows
// it shows at first.

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "columns/column_test_support.h"
#include "columns/ui/column_loads_grid.h"
#include "model/ui/bf_load_picker.h"
#include "support/app_scope.h"
#include "support/loads_grid.h"
#include "support/modal.h"
#include "support/shown_text.h"

using coltest::ColRec;
using coltest::SetLoads;

namespace {

class ColumnLoadsGridTest : public coltest::ColumnFixture {
protected:
  testui::AppScope app;
  std::vector<std::string> Stored(TColLoadList& L) {
    std::vector<std::string> out;
    for (int i = 0; i < L.Count(); ++i) {
      const TColumnLoadRec& d = L.Items(i)->slData();
      out.push_back(std::string(1, d.ActsAt) + " " + LoadDurCodes[d.Dur] + " " + d.LdName + " " + d.LoadXP +
                    " " + d.OffsetXP);
    }
    return out;
  }
  static void TypeIn(TColLoadsGrid& G, int Row, int Col, const QString& Text) {
    G.SetCurrentCell(Row, Col);
    testui::TypeInCurrentGridCell(G.Grid1, Row, Col, Text);
  }
  void Keys(TColLoadsGrid& G, int Row, int Col, const char* K) {
    for (const char* k = K; *k; ++k) G.TypeKey(Row, Col, QChar(*k));
  }
};

TEST_F(ColumnLoadsGridTest, ScatterGroupsLoadsByPositionAndDropsEmptyRows) {
  TColLoadsGrid g(TColEditorKind::Stanchion);
  TColLoadList L;
  g.GridFromLoads(L);
  EXPECT_EQ(g.RowCount(), 25);
  const char* rows[][5] = {{"A", "G", "Roof", "10", "N/A"},
                           {"1", "QB", "Beam", "20", "100"},
                           {"A", "QA", "Floor", "5", "N/A"},
                           {"-", "G", "Ignored", "99", ""}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) g.SetCell(r + 1, clcPos + c, rows[r][c]);
  ASSERT_TRUE(g.GridToLoads(L));
  EXPECT_EQ(Stored(L), (std::vector<std::string>{"A G Roof 10 N/A", "A QA Floor 5 N/A", "1 QB Beam 20 100"}));
  g.GridFromLoads(L);
  EXPECT_EQ(g.Cell(2, clcDesc), "Floor");
  EXPECT_EQ(g.Cell(3, clcPos), "1");
  EXPECT_EQ(g.Cell(4, clcPos), "-");
  EXPECT_FALSE(g.Changed());
}

TEST_F(ColumnLoadsGridTest, KeysInPositionAndDurationCells) {
  TColLoadsGrid g(TColEditorKind::Post);
  TColLoadList L;
  g.GridFromLoads(L);
  Keys(g, 1, clcPos, "a");
  EXPECT_EQ(g.Cell(1, clcPos), "A");
  EXPECT_EQ(g.Cell(1, clcOffset), "N/A");
  EXPECT_TRUE(g.Changed());
  Keys(g, 2, clcPos, "x");
  EXPECT_EQ(g.Cell(2, clcPos), "-");
  Keys(g, 1, clcDur, "qb");
  EXPECT_EQ(g.Cell(1, clcDur), "QB");
  Keys(g, 1, clcDur, "qx");
  EXPECT_EQ(g.Cell(1, clcDur), "");
  Keys(g, 1, clcDur, "g");
  EXPECT_EQ(g.Cell(1, clcDur), "G");
  g.SetCell(1, clcDesc, "Kept");
  Keys(g, 1, clcPos, "-");
  EXPECT_EQ(g.Cell(1, clcPos), "-");
  EXPECT_EQ(g.Cell(1, clcDesc), "");
}

TEST_F(ColumnLoadsGridTest, AddedLoadsGoAfterTheLastLoadRow) {
  TColLoadsGrid g(TColEditorKind::Stanchion);
  TColLoadList L;
  g.GridFromLoads(L);
  g.SetCell(1, clcPos, "A");
  g.SetCell(5, clcPos, "2");
  EXPECT_EQ(g.FirstFreeRow(), 6);
  g.LoadPosClick('3');
  EXPECT_EQ(g.btAddDeadLoad->text(), " G [3]");
  EXPECT_EQ(g.btBFReact->text(), "B/F [3]");
  g.AddDeadLoad();
  EXPECT_EQ(g.Cell(6, clcPos), "3");
  EXPECT_EQ(g.Cell(6, clcDur), "G");
  g.AddLiveLoad();
  EXPECT_EQ(g.Cell(7, clcDur), "QA");
}

TEST_F(ColumnLoadsGridTest, CopyAndDeleteRows) {
  TColLoadsGrid g(TColEditorKind::Stanchion);
  TColLoadList L;
  for (int i = 0; i < 25; ++i) L.AddLoad()->SetslData(ColRec('A', duDead, "L" + std::to_string(i + 1), "1"));
  g.GridFromLoads(L);
  // 25 loads: a free row is added for them.
  EXPECT_EQ(g.RowCount(), 26);
  g.SetCurrentCell(1, clcPos);
  EXPECT_TRUE(g.SelectCell(clcPos, 1));
  g.CutLoad();
  EXPECT_EQ(g.Cell(1, clcDesc), "L2");
  ASSERT_TRUE(g.GridToLoads(L));
  EXPECT_EQ(L.Count(), 24);
  g.SetCurrentCell(3, clcPos);
  g.CopyLoad();
  EXPECT_EQ(g.Cell(25, clcDesc), "L4");
  // Copy is off on an empty row, delete on.
  g.SelectCell(clcPos, 26);
  EXPECT_FALSE(g.sbCopyLoad->isEnabled());
  EXPECT_TRUE(g.sbCutLoad->isEnabled());
  g.SelectCell(clcPos, 2);
  EXPECT_TRUE(g.sbCopyLoad->isEnabled());
}

TEST_F(ColumnLoadsGridTest, MoreThan25LoadsAreShownAndKept) {
  TColLoadList L;
  for (int i = 0; i < 30; ++i) L.AddLoad()->SetslData(ColRec('A', duDead, "L" + std::to_string(i + 1), "2"));
  TColLoadsGrid g(TColEditorKind::Post);
  g.GridFromLoads(L);
  EXPECT_EQ(g.RowCount(), 31);
  EXPECT_EQ(g.Cell(30, clcDesc), "L30");
  EXPECT_EQ(g.FirstFreeRow(), 31);
  g.AddDeadLoad();
  g.SetCell(31, clcLoad, "3");
  EXPECT_EQ(g.RowCount(), 32);  // grown to keep a free row
  ASSERT_TRUE(g.GridToLoads(L));
  ASSERT_EQ(L.Count(), 31);
  EXPECT_NEAR(L.GetTotLoad(eqNoFactor), 63, 1e-4);  // 30 x 2 + 3
}

TEST_F(ColumnLoadsGridTest, AListLongerThanTheGridCanHoldIsNotCutOnApply) {
  TColLoadList L;
  for (int i = 0; i < MaxColumnLoads + 5; ++i) L.AddLoad()->SetslData(ColRec('A', duDead, "L", "1"));
  TColLoadsGrid g(TColEditorKind::Stanchion);
  g.GridFromLoads(L);
  ui.boxes.clear();
  EXPECT_FALSE(g.GridToLoads(L));
  EXPECT_EQ(L.Count(), MaxColumnLoads + 5);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].Footer.find("not changed"), std::string::npos);
}

TEST_F(ColumnLoadsGridTest, CellsThatCannotBeEnteredAndTheirColours) {
  TColLoadsGrid g(TColEditorKind::Stanchion);
  TColLoadList L;
  SetLoads(L, {ColRec('A', duDead, "Roof", "10", "N/A"), ColRec('1', duQA, "Beam", "5", "")});
  g.GridFromLoads(L);
  g.PlaceBFLoad(4, 2, "");
  EXPECT_EQ(g.Cell(3, clcDur), "BF");
  EXPECT_EQ(g.Cell(3, clcLoad), "#4R2");
  EXPECT_EQ(g.Cell(3, clcDesc), "React B/F");
  EXPECT_EQ(g.Cell(3, clcOffset), "N/A");
  EXPECT_EQ(g.CellBackground(clcDur, 3), QColor(255, 255, 224));
  EXPECT_EQ(g.CellForeground(clcDur, 3), QColor(75, 0, 130));
  EXPECT_FALSE(g.SelectCell(clcDur, 3));
  EXPECT_FALSE(g.SelectCell(clcOffset, 1));
  EXPECT_TRUE(g.SelectCell(clcOffset, 2));
  EXPECT_EQ(g.CellBackground(clcOffset, 1), g.clCellNoEditOdd);
  // The empty offset of the face load is gold once the cursor is elsewhere.
  g.SetCurrentCell(1, clcPos);
  EXPECT_EQ(g.CellBackground(clcOffset, 2), QColor(255, 215, 0));
  g.SetCell(1, clcDesc, "Roof?");
  EXPECT_EQ(g.CellBackground(clcDesc, 1), QColor(255, 215, 0));
  // Hints.
  g.SelectCell(clcLoad, 1);
  EXPECT_EQ(g.MemoLoadHint->toPlainText(), "Load kN");
  g.SetCell(4, clcPos, "Y");
  EXPECT_EQ(g.CellHint(clcLoad, 4), "Moment kNm");
  EXPECT_EQ(g.CellHint(clcOffset, 2), "Offset from face of member mm.");
}

TEST_F(ColumnLoadsGridTest, ChoosingTheDefaultImposedDuration) {
  for (TColEditorKind kind : {TColEditorKind::Stanchion, TColEditorKind::Post}) {
    TColLoadsGrid g(kind);
    g.ChooseDefaultLiveDur("QS: Snow <=1000m");
    EXPECT_EQ(g.btAddLiveLoad->text(), "QS [A]");
    EXPECT_EQ(g.btAddLiveLoad->toolTip(),
              "Add live load QS (Snow - 1000m)\nRight-click to change default duration");
  }
  TColLoadsGrid later(TColEditorKind::Post);
  EXPECT_EQ(later.btAddLiveLoad->text(), "QS [A]");
}

// In a window: the beam (item 1, 6 m, 5 kN/m dead and 3 kN/m QA) brought
// forward through the picker, its reaction 2 onto face 1 of the column:
//   R2: dead 15, imposed 9 kN; with 10 kN dead typed: 34 kN unfactored,
//   6.10: 1.35 x 25 + 1.5 x 9 = 33.75 + 13.5 = 47.25 kN.
TEST_F(ColumnLoadsGridTest, InAWindowWithTheBeamEditorsPicker) {
  AddBeam(6, "Floor", {beamtest::Rec('U', duDead, "Slab", "5"), beamtest::Rec('U', duQA, "Floor", "3")});
  coltest::TLoadsOnlyColumn* c = AddColumn(3, "C1", {});
  QWidget w;
  auto* lay = new QVBoxLayout(&w);
  auto* g = new TColLoadsGrid(TColEditorKind::Stanchion, &w);
  lay->addWidget(g);
  g->SetItemId(c->Id());
  g->GridFromLoads(c->Loads);
  w.resize(600, 400);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 60000));

  g->LoadPosClick('1');
  testui::OnModal([](QWidget* d) {
    auto* p = qobject_cast<TBFBeamDialog*>(d);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->ListBox1->count(), 1);
    p->rbR2->setChecked(true);
    p->btOK->click();
  });
  g->btBFReact->click();
  EXPECT_EQ(g->Cell(1, clcPos), "1");
  EXPECT_EQ(g->Cell(1, clcDur), "BF");
  EXPECT_EQ(g->Cell(1, clcLoad), "#1R2");
  EXPECT_EQ(g->Cell(1, clcOffset), "100");

  // A dead axial load typed key by key and through the cell editor.
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 60000));
  g->Grid1->setFocus();
  g->SetCurrentCell(2, clcPos);
  // Each key moves the cursor on once it is handled, as posted.
  QTest::keyClick(g->Grid1, 'a');
  QApplication::processEvents();
  EXPECT_EQ(g->CurrentCol(), clcDur);
  QTest::keyClick(g->Grid1, 'g');
  QApplication::processEvents();
  EXPECT_EQ(g->CurrentCol(), clcDesc);
  EXPECT_EQ(g->Cell(2, clcPos), "A");
  EXPECT_EQ(g->Cell(2, clcDur), "G");
  // The name in the description's list, then the load in its cell editor.
  TypeIn(*g, 2, clcDesc, "Own weight");
  TypeIn(*g, 2, clcLoad, "2*5");
  EXPECT_EQ(g->Cell(2, clcLoad), "2*5");
  EXPECT_TRUE(g->Changed());

  ASSERT_TRUE(g->GridToLoads(c->Loads));
  c->SetEdited(true);
  EXPECT_NEAR(c->TotLoadUnf(), 34, 1e-3);
  EXPECT_NEAR(c->TotLoadFact(), 47.25, 1e-3);
  // The expression is the evaluator's: a wrong one goes to its correction.
  g->SetCell(2, clcLoad, "2*(5");
  ui.AnswerCorrection("2*6");
  ASSERT_TRUE(g->GridToLoads(c->Loads));
  EXPECT_NEAR(c->TotLoadUnf(), 36, 1e-3);
  ASSERT_EQ(ui.corrections.size(), 1u);
}

// A load or offset typed so that the evaluator passes over its letters
// ("l00" would read as 0) shows in the error colour with its reason.
TEST_F(ColumnLoadsGridTest, ALoadThatIsNotANumberShowsAsAnError) {
  TColLoadsGrid g(TColEditorKind::Stanchion);
  g.show();
  TColLoadList L;
  SetLoads(L, {ColRec('A', duDead, "Roof", "10", "N/A"), ColRec('1', duQA, "Beam", "5", "100")});
  g.GridFromLoads(L);
  EXPECT_EQ(g.ValueProblem(), "");
  TypeIn(g, 1, clcLoad, "l00");
  g.SetCurrentCell(2, clcPos);
  EXPECT_EQ(g.CellBackground(clcLoad, 1), g.clCellError);
  EXPECT_EQ(g.CellHint(clcLoad, 1), "Not a number: l00");
  EXPECT_EQ(g.ValueProblem(), "Row 1: load \"l00\" is not a number");
  TypeIn(g, 1, clcLoad, "100");
  TypeIn(g, 2, clcOffset, "abc");
  g.SetCurrentCell(1, clcPos);
  EXPECT_EQ(g.CellBackground(clcOffset, 2), g.clCellError);
  EXPECT_EQ(g.ValueProblem(), "Row 2: offset \"abc\" is not a number");
  TypeIn(g, 2, clcOffset, "100");
  EXPECT_EQ(g.ValueProblem(), "");
  EXPECT_NE(g.CellBackground(clcLoad, 1), g.clCellError);
}

// A cell's tip shows a received load as its characters: "Not a number: "
// and a picture's markup was rich text, and Qt opened the file it named
// (/dev/zero grew to gigabytes; a pipe held the program). Both kinds' grids.
TEST_F(ColumnLoadsGridTest, ACellsTipShowsItsTextAsItsCharacters) {
  for (TColEditorKind kind : {TColEditorKind::Stanchion, TColEditorKind::Post}) {
    TColLoadsGrid g(kind);
    g.show();
    // As a received file gives them: longer than a typed cell takes.
    for (const QString& text :
         {QString("<img src=\"/dev/zero\">"), QString("<b>12</b> kN"), QString("<img src=\"fifo.png\"> 5")}) {
      TColLoadList L;
      SetLoads(L, {ColRec('A', duDead, "<b>Roof</b>", text.toStdString(), "N/A")});
      g.GridFromLoads(L);
      g.SetCurrentCell(1, clcPos);
      emit g.Grid1->cellEntered(0, clcLoad);
      QTableWidgetItem* it = g.Grid1->item(0, clcLoad);
      ASSERT_NE(it, nullptr);
      EXPECT_TRUE(testui::TipAsShown(it->toolTip()).contains(text)) << it->toolTip().toStdString();
      emit g.Grid1->cellEntered(0, clcDesc);
      if (QTableWidgetItem* d = g.Grid1->item(0, clcDesc)) {
        EXPECT_FALSE(Qt::mightBeRichText(d->toolTip()) && d->toolTip().contains("<img"))
            << d->toolTip().toStdString();
      }
    }
  }
}

// A load is read as its quantity: a stanchion's axial or face load as a
// force, an applied moment as a moment. "20 kNm" or "20 mm" as an axial load
// and "5 kN" as a moment show in the error colour with what the load takes,
// and each form of the load's own quantity reads.
TEST_F(ColumnLoadsGridTest, ALoadOfAnotherQuantityShowsAsAnError) {
  TColLoadsGrid g(TColEditorKind::Stanchion);
  g.show();
  TColLoadList L;
  SetLoads(L, {ColRec('A', duDead, "Roof", "20", "N/A"), ColRec('1', duQA, "Beam", "5", "100"),
               ColRec('Y', duDead, "Moment", "5", "N/A")});
  g.GridFromLoads(L);
  EXPECT_EQ(g.ValueProblem(), "");
  const struct {
    int Row;
    const char* Text;
    const char* Problem;  // "" when it reads
  } cases[] = {
      {1, "20 kNm", "is a moment: a force takes kN"},
      {1, "20 mm", "is a length: a force takes kN"},
      {1, "20 kN/m", "is a line load: a force takes kN"},
      {1, "20 kN", ""},
      {1, "10 kN/m x 2 m", ""},
      {2, "5 kNm", "is a moment: a force takes kN"},
      {2, "5 m", "is a length: a force takes kN"},
      {2, "5kN", ""},
      {3, "5 kN", "is a force: a moment takes kNm"},
      {3, "5 kNm", ""},
      {3, "2.5 kN x 2 m", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    TypeIn(g, c.Row, clcLoad, c.Text);
    g.SetCurrentCell(c.Row == 1 ? 2 : 1, clcPos);
    const std::string problem = c.Problem;
    EXPECT_EQ(g.CellBackground(clcLoad, c.Row) == g.clCellError, !problem.empty());
    if (problem.empty()) {
      EXPECT_EQ(g.ValueProblem(), "");
    } else {
      EXPECT_EQ(g.CellHint(clcLoad, c.Row).toStdString(), "\"" + std::string(c.Text) + "\" " + problem);
      EXPECT_EQ(g.ValueProblem(),
                "Row " + std::to_string(c.Row) + ": load \"" + std::string(c.Text) + "\" " + problem);
    }
    TypeIn(g, c.Row, clcLoad, c.Row == 1 ? "20" : "5");
  }
}

}  // namespace
