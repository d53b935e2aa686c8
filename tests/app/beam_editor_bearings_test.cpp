// The bearings of a steel beam edited in the running program: the editor
// opened on the beam, its Bearings tab, a padstone changed and applied, the
// masonry calculator opened from the page, and the steel sheet following.
//
// The beam: 5 m span, no own weight, G 10 + QA 8 kN/m, 305x165x40 UB S275,
// fully restrained. Factored reactions (6.10): (1.35 x 10 + 1.5 x 8) x 5/2 =
// 63.75 kN, shown "63.8"; b1 = t + 1.6r + 2T = 6.0 + 14.24 + 20.4 = 40.64 mm
// (published dimensions); overall width 165 mm.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/subsystems.h"
#include "beam/beam.h"
#include "beam/ui/beam_editor.h"
#include "beam/ui/bearing_page.h"
#include "beam/ui/masonry_strength_dialog.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_registry.h"
#include "model/item_list.h"
#include "model/ui/viewer.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"
#include "sections/steel_catalogue.h"
#include "sections/ui/section_picker.h"
#include "steelbeam/steel_beam.h"
#include "steelbeam/steel_beam_part.h"
#include "steelbeam/ui/steel_page.h"
#include "support/app_scope.h"
#include "support/design_defaults.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/modal.h"
#include "support/test_env.h"

namespace {

class beamEditorBearings : public ::testing::Test {
protected:
  beamEditorBearings() { RegisterSubsystems(); }
  void SetUp() override {
    testenv::ResetDesignDefaults();
    win = testenv::StartMainWindow(home.root);
    ASSERT_TRUE(win->FirstActivationDone());
    ASSERT_GT(SteelSectionCount(), 100);
  }
  void TearDown() override {
    if (TJxBeamEditDlg* ed = OpenBeamEditor()) {
      for (int p = 0; p < BeamEditorPageCount; ++p)
        if (ed->Page(p)) ed->Page(p)->SetChanged(false);
      ed->close();
    }
    Settle();
    win.reset();
  }
  static void Settle() { testenv::SettleEvents(); }
  static TViewer* Viewer(int WinNo) { return testenv::ItemViewer(WinNo); }
  static bool Holds(const platform::TStringList& Lines, const std::string& Text) {
    for (const std::string& l : Lines.Lines())
      if (l.find(Text) != std::string::npos) return true;
    return false;
  }

  // The open beam editor turned to its steel bearings page; nullptr when it is not there.
  static TBearingPage* SteelBearingsShown() {
    TJxBeamEditDlg* ed = OpenBeamEditor();
    if (!ed) return nullptr;
    ed->ChooseTab(2);
    Settle();
    return qobject_cast<TBearingPage*>(ed->Page(bepSteelBearings));
  }

  // The beam above, of Kind, its bearings R1 a 100 wide padstone and R2 a
  // 150 wide plate, both on 0.7 N/mm2 masonry typed by the user; shown, then
  // opened in the editor.
  TBeam* BeamInEditor(TItemTypes Kind) {
    auto* b = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(Kind));
    EXPECT_NE(b, nullptr);
    b->SetLocation("First floor B4");
    b->SetAutoOW(false);
    b->Loads().SetSpan(5);
    b->Loads().AddLoad({'U', duDead, "Slab", "10", "", "", ""});
    b->Loads().AddLoad({'U', duQA, "Floor", "8", "", "", ""});
    TStlBeam* steel = SteelDesignOf(b->StlBeam());
    EXPECT_NE(steel, nullptr);
    steel->Data.SSort = soCheck;
    steel->Data.StlGrade = S275;
    steel->Data.SetNoOfSecs(1);
    steel->Data.RestCond = srcFull;
    steel->Data.Exposure = BFOmit;
    steel->Data.FlagIf = 0;
    EXPECT_TRUE(steel->SetStlSecName("305x165x40 UB"));
    TBearingData& d = steel->Bearings.Data;
    d.BTyp[1] = btypPadstone;
    d.BearWid[1] = 100;
    d.MasonryStress[1] = 0.7f;
    d.MasData[1].UnitType = utNone;
    d.BTyp[2] = btypPlate;
    d.BearWid[2] = 150;
    d.MasonryStress[2] = 0.7f;
    d.MasData[2].UnitType = utNone;
    b->SetEdited(true);
    b->StlDisp(doDefault);
    Settle();
    b->Edit();
    Settle();
    return b;
  }

  testenv::TempHome home{testenv::ResetMainWindowState};
  platform::ScriptedInteraction ui;
  testui::AppScope app;
  std::unique_ptr<TMainWin> win;
};

// Tab 2 of a steel beam is its bearings. R1 made 215 wide and recalculated:
// length needed 63750/(215 x 0.7) = 423.6 -> 424 mm, rounded up to the next
// 50 above 230 mm: 450 mm; no height given, so none is shown.
TEST_F(beamEditorBearings, APadstoneChangedInTheEditorReachesTheSheet) {
  TBeam* b = BeamInEditor(whStlBeam);
  TJxBeamEditDlg* ed = OpenBeamEditor();
  ASSERT_NE(ed, nullptr);
  ASSERT_EQ(ed->CurItemId(), b->Id());
  ASSERT_EQ(ed->TabCaptions(), (QStringList{"Loads", "Steel", "Bearings", "Openings", "Splices"}));
  ed->ChooseTab(2);
  Settle();
  ASSERT_EQ(ed->PageShown(), bepSteelBearings);
  auto* page = qobject_cast<TBearingPage*>(ed->Page(bepSteelBearings));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->ReactStr->text(),
            QString("Factored reactions:\u00A0\u00A0R1: 63.8 kN\u00A0\u00A0\u00A0R2: 63.8 kN"));
  // 63750/(100 x 0.7) = 910.7 -> 911 -> 950.
  EXPECT_EQ(page->Bear[1].Len->value(), 950);
  TViewer* sheet = Viewer(b->WinNo() + 1);
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(Holds(sheet->TextLines(), "950 x 100 mm padstone"));

  // The user widens the padstone and recalculates: Recalc applies the page at
  // once and keeps the 950 mm entered, which is more than the 424 needed
  // (63750/(215 x 0.7) = 423.6). (It used to start again from the least
  // length and throw the entered size away.)
  page->Bear[1].Wid->setValue(215);
  page->Bear[1].Thk->setValue(150);
  EXPECT_TRUE(ed->ApplyButton()->isEnabled());
  ui.boxes.clear();
  page->Bear[1].Recalc->click();
  Settle();
  TBearingData& d = b->StlBeam()->Bearings()->Data;
  EXPECT_EQ(d.BearWid[1], 215);
  EXPECT_EQ(d.BearLen[1], 950);
  EXPECT_EQ(d.BearHt[1], 150);
  EXPECT_EQ(d.ReqdLen[1], 424);
  EXPECT_FALSE(page->Changed());
  EXPECT_EQ(page->Bear[1].Len->value(), 950);
  EXPECT_EQ(page->Bear[1].Thk->value(), 150);
  EXPECT_EQ(page->Bear[1].MinLen->text(), "(424)");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].Text.find("nothing was changed"), std::string::npos) << ui.boxes[0].Text;

  // 300 mm is too small: raised to 424 -> the next 50 above 230 mm, 450 mm;
  // the 150 mm height stays and the user is told of the length alone.
  page->Bear[1].Len->setValue(300);
  ui.boxes.clear();
  page->Bear[1].Recalc->click();
  Settle();
  EXPECT_EQ(d.BearLen[1], 450);
  EXPECT_EQ(d.BearHt[1], 150);
  EXPECT_EQ(page->Bear[1].Len->value(), 450);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].Text.find("length changed from 300 to 450 mm"), std::string::npos)
      << ui.boxes[0].Text;
  EXPECT_EQ(ui.boxes[0].Text.find("height"), std::string::npos) << ui.boxes[0].Text;
  sheet = Viewer(b->WinNo() + 1);
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(Holds(sheet->TextLines(), "450 x 215 x 150h mm padstone"));
  EXPECT_FALSE(Holds(sheet->TextLines(), "950 x 100 mm padstone"));

  // The padstone made a plate with Apply: plate length from the same 424 mm
  // (450), a thickness worked by the check.
  page->Bear[1].TypeButtons[3]->click();
  ed->ApplyButton()->click();
  Settle();
  EXPECT_EQ(d.BTyp[1], btypPlate);
  EXPECT_TRUE(Holds(Viewer(b->WinNo() + 1)->TextLines(), "450 x 215 x"));
}

// A padstone left at height 0 beside its required "(205)": Recalc gives it the
// height that needs no reinforcement and says so. 450 x 215 on 0.7 N/mm2
// needs 63750/(215 x 0.7) = 423.6 -> 424 mm, so the 450 entered stays;
// projection (450 - 40.64)/2 = 204.68 mm -> the next 25 mm, 225 mm.
TEST_F(beamEditorBearings, RecalcGivesAPadstoneWithNoHeightItsHeight) {
  TBeam* b = BeamInEditor(whStlBeam);
  TBearingPage* page = SteelBearingsShown();
  ASSERT_NE(page, nullptr);
  page->Bear[1].Wid->setValue(215);
  page->Bear[1].Len->setValue(450);
  page->Bear[1].Thk->setValue(0);
  ui.boxes.clear();
  page->Bear[1].Recalc->click();
  Settle();
  TBearingData& d = b->StlBeam()->Bearings()->Data;
  EXPECT_EQ(d.BearLen[1], 450);
  EXPECT_NEAR(d.ReqdThk[1], 204.68f, 0.01f);
  EXPECT_EQ(d.BearHt[1], 225);
  EXPECT_EQ(page->Bear[1].Thk->value(), 225);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].Text.find("height changed from 0 to 225 mm"), std::string::npos) << ui.boxes[0].Text;
  EXPECT_EQ(ui.boxes[0].Text.find("length"), std::string::npos) << ui.boxes[0].Text;
  EXPECT_TRUE(Holds(Viewer(b->WinNo() + 1)->TextLines(), "450 x 215 x 225h mm padstone"));

  // A height the user gives stays, though less than the projection.
  page->Bear[1].Thk->setValue(150);
  ui.boxes.clear();
  page->Bear[1].Recalc->click();
  Settle();
  EXPECT_EQ(d.BearHt[1], 150);
}

// The calculator opened from R2's "..." on the bearings page: 20 N/mm2 solid
// clay brick in M6, unit category II, execution class 2 (EN 1996-1-1 eq.
// (3.1), UK NA): fb = 0.85 x 20 = 17.0 (shape factor of a 65 mm brick on
// 102.5 mm); fk = K fb^0.7 fm^0.3 = 0.5 x 17^0.7 x 6^0.3 = 0.5 x 7.2663 x
// 1.7118 = 6.2191 N/mm2; gM = 3.0; fd = 6.2191/3.0 = 2.073 N/mm2 (shown with 3
// decimals: tolerance 0.0005). Applied, R2's plate length needed becomes
// 63750/(150 x 2.073) = 205.0 -> 206 mm; the 650 mm plate sized on 0.7 N/mm2
// (63750/(150 x 0.7) = 607.1 -> 650) is more than that and Recalc keeps it
// (it used to start again from the least length, which threw the user's
// size away).
TEST_F(beamEditorBearings, TheMasonryCalculatorFromTheBearingsPage) {
  TBeam* b = BeamInEditor(whStlBeam);
  TBearingPage* page = SteelBearingsShown();
  ASSERT_NE(page, nullptr);
  double shown = 0;
  testui::OnModal([&](QWidget* w) {
    auto* d = qobject_cast<TBrickDialog*>(w);
    ASSERT_NE(d, nullptr);
    d->acoUnitType->setCurrentIndex(0);  // "Solid clay brick"
    d->coUnitStrength->setEditText("20");
    d->rbMortarM6->click();
    EXPECT_TRUE(d->rbCategoryII->isChecked());
    EXPECT_TRUE(d->rbExecClass2->isChecked());
    shown = d->lResult->text().toDouble();
    d->btOK->click();
  });
  page->Bear[2].MasonryWizard->click();
  Settle();
  EXPECT_NEAR(shown, 2.073, 0.0005);
  EXPECT_NEAR(page->Bear[2].Masonry->value(), 2.073, 0.0005);
  EXPECT_TRUE(page->Bear[2].Masonry->styleSheet().contains("#C0DCC0"));
  EXPECT_TRUE(page->Changed());
  EXPECT_TRUE(OpenBeamEditor()->ApplyButton()->isEnabled());
  page->Bear[2].Recalc->click();
  Settle();
  TBearingData& d = b->StlBeam()->Bearings()->Data;
  EXPECT_NEAR(d.MasonryStress[2], 2.073, 0.0005);
  EXPECT_EQ(d.MasData[2].UnitType, utClayBrick);
  EXPECT_EQ(d.MasData[2].MortarType, mtM6);
  EXPECT_EQ(d.ReqdLen[2], 206);
  EXPECT_EQ(d.BearLen[2], 650);
  // Gathered again after Apply: still the calculator's strength.
  EXPECT_NEAR(page->Bear[2].Masonry->value(), 2.073, 0.0005);
  EXPECT_TRUE(page->Bear[2].Masonry->styleSheet().contains("#C0DCC0"));
  EXPECT_TRUE(Holds(Viewer(b->WinNo() + 1)->TextLines(), "650 x 150"));
}

// The section picked on the Steel tab names the bearings page's section at
// once, and after Apply the beam is checked in it: the new section's
// flange, b1 = t + 1.6r + 2T = 10.1 + 1.6 x 12.7 + 2 x 15.6 = 61.62 mm
// (published dimensions of 533x210x92 UB), gives the padstone's projection
// (950 - 61.62)/2 = 444.2 mm, shown "(444)" as its least unreinforced height.
TEST_F(beamEditorBearings, TheSectionPickedOnTheSteelTabIsTheBearingsSection) {
  TBeam* b = BeamInEditor(whStlBeam);
  TJxBeamEditDlg* ed = OpenBeamEditor();
  ASSERT_NE(ed, nullptr);
  ed->ChooseTab(1);
  Settle();
  auto* steel = qobject_cast<TSteelPage*>(ed->Page(bepSteel));
  ASSERT_NE(steel, nullptr);
  testui::OnModal([](QWidget* w) {
    auto* d = qobject_cast<TStlCheckDlg*>(w);
    ASSERT_NE(d, nullptr);
    for (int i = 0; i < d->lbSecTypes->count(); ++i)
      if (d->lbSecTypes->item(i)->text().trimmed() == "UB") d->lbSecTypes->setCurrentRow(i);
    const QList<QTreeWidgetItem*> found = d->lvSections->findItems("533 x 210 x 92 UB", Qt::MatchExactly, 0);
    ASSERT_EQ(found.size(), 1);
    d->lvSections->setCurrentItem(found.front());
    d->btx[0]->click();
  });
  steel->btStlCheck->click();
  Settle();
  auto* bearings = qobject_cast<TBearingPage*>(ed->Page(bepSteelBearings));
  ASSERT_NE(bearings, nullptr);
  EXPECT_EQ(bearings->SecName->text(), "Section: 533x210x92 UB");
  ed->ApplyButton()->click();
  Settle();
  EXPECT_EQ(SteelDesignOf(b->StlBeam())->ThisStl()->Name(), "533x210x92 UB");
  EXPECT_TRUE(Holds(Viewer(b->WinNo() + 1)->TextLines(), "533 x 210 x 92 UB"));
  ed->ChooseTab(2);
  Settle();
  EXPECT_EQ(bearings->Bear[1].MinThk->text(), "(444)");
}

// A steel/timber beam has a Bearings tab for each design; the timber one
// edits the timber design's bearings where that design keeps them, and
// otherwise says that there is nothing to edit.
TEST_F(beamEditorBearings, ASteelTimberBeamShowsBothBearingsTabs) {
  TBeam* b = BeamInEditor(whStlTimBeam);
  TJxBeamEditDlg* ed = OpenBeamEditor();
  ASSERT_NE(ed, nullptr);
  ASSERT_EQ(ed->TabCaptions(),
            (QStringList{"Loads", "Steel", "Bearings", "Openings", "Splices", "Timber", "Bearings"}));
  ed->ChooseTab(2);
  Settle();
  EXPECT_EQ(ed->PageShown(), bepSteelBearings);
  ed->ChooseTab(6);
  Settle();
  ASSERT_EQ(ed->PageShown(), bepTimberBearings);
  auto* page = qobject_cast<TBearingPage*>(ed->Page(bepTimberBearings));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->IsTimber());
  TBeamPart* timber = b->TimBeam();
  ASSERT_NE(timber, nullptr);
  if (TBearings* tb = timber->Bearings()) {
    EXPECT_FALSE(page->NotAvailable->isVisible());
    EXPECT_NE(tb, b->StlBeam()->Bearings());
    EXPECT_TRUE(page->Bear[1].TypeButtons[std::min<std::size_t>(tb->Data.BTyp[1], 3)]->isChecked());
    page->Bear[1].TypeButtons[3]->click();
    ed->ApplyButton()->click();
    Settle();
    EXPECT_EQ(tb->Data.BTyp[1], btypPlate);
    // The steel design's bearings are the first tab's, untouched.
    EXPECT_EQ(b->StlBeam()->Bearings()->Data.BTyp[1], btypPadstone);
  } else {
    EXPECT_TRUE(page->NotAvailable->isVisible());
    EXPECT_EQ(page->NotAvailable->text(), "The timber design of this beam has no bearings to edit.");
    EXPECT_FALSE(page->Bear[1].TypeButtons[0]->isEnabled());
    EXPECT_FALSE(page->Changed());
  }
}

}  // namespace
