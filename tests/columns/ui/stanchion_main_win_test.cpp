// The steel stanchion in the running main window: the toolbar's Column makes
// one and opens its editor; the section, grade, length and base plate changed
// in the editor and applied change the sheet; the editor alone keeps its
// changed flag and asks before its edits are lost; the sheet prints to PDF
// with its governing utilisation.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <cstdlib>
#include <memory>

#include "../column_test_support.h"
#include "beam/ui/main_win_beam.h"
#include "columns/stanchion.h"
#include "columns/ui/column_loads_grid.h"
#include "columns/ui/main_win_columns.h"
#include "columns/ui/stanchion_editor.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_registry.h"
#include "loads/ui/main_win_loads.h"
#include "model/item_list.h"
#include "model/ui/main_win_items.h"
#include "model/ui/sheet_printer.h"
#include "model/ui/viewer.h"
#include "platform/user_interaction.h"
#include "sections/steel_catalogue.h"
#include "sections/ui/main_win_sections.h"
#include "support/app_scope.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/pdf_pictures.h"
#include "support/test_env.h"

namespace {

bool Holds(const platform::TStringList& Lines, const std::string& Text) {
  for (const std::string& l : Lines.Lines())
    if (l.find(Text) != std::string::npos) return true;
  return false;
}

class StanchionMainWinTest : public ::testing::Test {
protected:
  void SetUp() override {
    ClearMainWinParts();
    RegisterItemsWithMainWin();
    RegisterSectionsWithMainWin();
    RegisterLoadsWithMainWin();
    RegisterBeamWithMainWin();
    RegisterColumnsWithMainWin();
    win = testenv::StartMainWindow(home.root);
    ASSERT_TRUE(win->FirstActivationDone());
    ASSERT_GT(SteelSectionCount(), 100);
  }
  void TearDown() override {
    if (TJxStanchEditDlg* ed = OpenStanchionEditor()) {
      ed->SetChanged(false);
      ed->close();
    }
    TJxStanchEditDlg::PickSection = pick;
    win.reset();
    UnregisterStanchionItem();
    ClearMainWinParts();
  }
  static void Settle() { testenv::SettleEvents(); }

  // A new column from the toolbar's command, with 500 kN dead at its head.
  TJxStanchion* NewColumn() {
    win->Action("acProjectAddStanch")->trigger();
    Settle();
    EXPECT_EQ(ItemListInstance().Count(), 1);
    auto* c = dynamic_cast<TJxStanchion*>(ItemListInstance().Items(0));
    if (c) c->Loads.AddLoad()->SetslData(coltest::ColRec('A', duDead, "Roof", "500"));
    // The editor's grid shows the load as if it had been typed.
    if (TJxStanchEditDlg* ed = OpenStanchionEditor()) ed->Gather();
    return c;
  }
  // A new column entered as EnterColumn enters it and applied; its editor in Ed.
  TJxStanchion* EnteredColumn(TJxStanchEditDlg*& Ed) {
    TJxStanchion* c = NewColumn();
    Ed = OpenStanchionEditor();
    if (!c || !Ed) return nullptr;
    EnterColumn(Ed);
    Ed->btApply->click();
    Settle();
    return c;
  }
  // The editor set to check 203x203x46 UC in S275, 4.0 m, with a base on C25/30.
  void EnterColumn(TJxStanchEditDlg* ed) {
    ed->edLocation->setText("Grid C3");
    ed->aseLength->setValue(4.0);
    ed->rbStlCheck->click();
    ed->btStlCheck->setText("203x203x46 UC");
    for (QRadioButton* r : ed->GradeItems)
      if (r->text() == "S275") r->click();
    ed->rbBaseYes->click();
    ed->acoConcfck->setCurrentText("C25/30");
  }

  testenv::TempHome home{testenv::ResetMainWindowState};
  platform::ScriptedInteraction ui;
  testui::AppScope app;
  std::unique_ptr<TMainWin> win;
  std::string (*pick)(const std::string&) = TJxStanchEditDlg::PickSection;
};

// 203x203x46 UC S275, 4.0 m: N_Ed = 1.35 x 500 = 675 kN; N_b,z,Rd = 970.0 kN
// (chi_z = 0.6009, curve c): buckling governs at 675/970.0 = 69.6 %. The base
// on C25/30 (f_jd = 14.17 N/mm2): A_req = 675000/14.17 = 47647 mm2, c = 31.43 mm
// (q = 1206.4, k = 5783.8 - 47647), plate 203.6 + 62.85 = 266.5 -> 267 by 266.1 ->
// 267, rounded up to 300 x 300; t_min = 31.43 x sqrt(3 x 14.17/275) = 12.35 ->
// 13 mm, 15 mm standard.
TEST_F(StanchionMainWinTest, TheEditorChangesTheSheetOnApply) {
  TJxStanchion* c = NewColumn();
  ASSERT_NE(c, nullptr);
  TJxStanchEditDlg* ed = OpenStanchionEditor();
  ASSERT_NE(ed, nullptr) << "a new column opens its editor";
  EXPECT_TRUE(ed->isVisible());
  EXPECT_EQ(ed->ItemId(), c->Id());
  EXPECT_EQ(ed->windowTitle(), "ITEM 1: COLUMN LOADING");
  EXPECT_FALSE(ed->btApply->isEnabled());

  EnterColumn(ed);
  EXPECT_TRUE(ed->Changed());
  EXPECT_EQ(ed->GetCanClose(), 0);
  ed->btApply->click();
  Settle();
  EXPECT_FALSE(ed->Changed());
  EXPECT_EQ(c->Location(), "Grid C3");
  EXPECT_EQ(c->Data.StlGrade(), S275);
  EXPECT_EQ(c->GetStlSecName(), "203 x 203 x 46 UC");
  EXPECT_TRUE(c->Data.Base());
  EXPECT_EQ(c->Data.Basefck(), 25);
  TViewer* sheet = testenv::ItemViewer(c->WinNo());
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(Holds(sheet->TextLines(), "Governing utilisation = 69.6% (buckling)"));
  EXPECT_TRUE(Holds(sheet->TextLines(), "Use <e>300 x 300 x 15mm<-> S275 base plate"));
  // The editor shows what the check found.
  EXPECT_EQ(ed->lMinBaseT->text(), "(13.0)");
  EXPECT_TRUE(ed->pnSumStress->text().contains("0.696"));

  // Another section through the check button's picker changes the sheet again.
  TJxStanchEditDlg::PickSection = [](const std::string&) { return std::string("254x254x73 UC"); };
  ed->TabControl1->setCurrentIndex(1);
  EXPECT_EQ(ed->windowTitle(), "ITEM 1: COLUMN DETAILS");
  ed->btStlCheck->click();
  EXPECT_TRUE(ed->Changed());
  ed->btApply->click();
  Settle();
  EXPECT_EQ(c->GetStlSecName(), "254 x 254 x 73 UC");
  EXPECT_TRUE(Holds(sheet->TextLines(), "254 x 254 x 73"));
}

TEST_F(StanchionMainWinTest, UnappliedEditsAreAskedAboutAndUndoPutsThemBack) {
  TJxStanchion* c = NewColumn();
  ASSERT_NE(c, nullptr);
  TJxStanchEditDlg* ed = OpenStanchionEditor();
  ASSERT_NE(ed, nullptr);
  ed->edLocation->setText("Typed");
  emit ed->edLocation->textEdited("Typed");
  EXPECT_TRUE(ed->Changed());
  ed->btUndo->click();
  EXPECT_FALSE(ed->Changed());
  EXPECT_NE(ed->edLocation->text(), "Typed");
  // Blank effective lengths are stored as 1.0L.
  ed->coLexXP->setEditText("");
  ed->coLeyXP->setEditText(" ");
  EXPECT_TRUE(ed->Changed());
  // Close with edits: Cancel keeps the editor open with its edits.
  ui.AnswerBox(platform::mrCancel);
  ed->close();
  Settle();
  ASSERT_EQ(OpenStanchionEditor(), ed);
  EXPECT_TRUE(ed->isVisible());
  // Apply changes on close.
  ui.AnswerBox(platform::mrYes);
  ed->close();
  Settle();
  EXPECT_EQ(OpenStanchionEditor(), nullptr);
  EXPECT_EQ(c->EffLenXPMajor(), "1.0L");
  EXPECT_EQ(c->EffLenXPMinor(), "1.0L");
}

TEST_F(StanchionMainWinTest, CheckButtonStoresNoSectionTypes) {
  TJxStanchion* c = NewColumn();
  ASSERT_NE(c, nullptr);
  TJxStanchEditDlg* ed = OpenStanchionEditor();
  ASSERT_NE(ed, nullptr);
  ed->rbMinWeight->click();
  for (QRadioButton* r : ed->GradeItems)
    if (r->text() == "S275") r->click();
  bool cfDisabled = false;
  for (QCheckBox* b : ed->cbStlUse)
    if (b->text().startsWith("CF")) cfDisabled = !b->isEnabled();
  EXPECT_TRUE(cfDisabled) << "cold-formed sections only in S355";
  ed->rbStlCheck->click();
  for (QCheckBox* b : ed->cbStlUse) EXPECT_FALSE(b->isEnabled());
  ed->btApply->click();
  Settle();
  EXPECT_EQ(c->Data.UseWhat(), "");
  EXPECT_EQ(c->Data.StlSort(), soCheck);
}

using pdftest::HavePdfToText;

TEST_F(StanchionMainWinTest, TheSheetPrintsToPdfWithTheGoverningUtilisation) {
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  TJxStanchEditDlg* ed = nullptr;
  TJxStanchion* c = EnteredColumn(ed);
  ASSERT_NE(c, nullptr);
  const std::string pdf = home.root + "/column.pdf";
  ASSERT_TRUE(WriteSheetPdf(ItemSheetJob(*c, 0, "Test project", smPdf), pdf));
  const std::string text = pdftest::PdfText(pdf, true);
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.find("Governing utilisation = 69.6% (buckling)"), std::string::npos) << text;
  EXPECT_NE(text.find("Grid C3"), std::string::npos) << text;
}

// The output window's hint: location, the section and the plate to use, why
// the column fails, and the project manager's line as the long hint.
TEST_F(StanchionMainWinTest, TheOutputWindowHintSaysWhatToUse) {
  TJxStanchEditDlg* ed = nullptr;
  TJxStanchion* c = EnteredColumn(ed);
  ASSERT_NE(c, nullptr);
  TViewer* sheet = testenv::ItemViewer(c->WinNo());
  ASSERT_NE(sheet, nullptr);
  const QString hint = sheet->toolTip();
  EXPECT_TRUE(hint.startsWith("Grid C3\nUse 203 x 203 x 46 UC")) << hint.toStdString();
  EXPECT_TRUE(hint.endsWith("\non 300 x 300 x 15mm base plate")) << hint.toStdString();
  EXPECT_EQ(sheet->statusTip(), "  1: Column: Grid C3 [4.0 m.] 203 x 203 x 46 UC");
  // 2,000 kN: N_Ed = 2,700 kN > N_b,z,Rd = 970.0 kN: the hint says it fails.
  ed->Grid->SetCell(1, clcLoad, "2000");
  ed->SetChanged(true);
  ed->btApply->click();
  Settle();
  EXPECT_TRUE(sheet->toolTip().contains("\nMember fails")) << sheet->toolTip().toStdString();
  EXPECT_TRUE(sheet->statusTip().startsWith("!!! ")) << sheet->statusTip().toStdString();
}

}  // namespace
