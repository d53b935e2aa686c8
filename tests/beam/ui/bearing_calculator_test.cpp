// The masonry strength calculator as the user drives it: the design strength
// shown follows the unit and mortar chosen.
//
// Hand working (EN 1996-1-1 eq. (3.1), UK NA Tables NA.1 and NA.4; shape
// factors of BS EN 772-1 Table A.1); the result shows 3 decimals, so the
// tolerance is half a unit of the last: 0.0005 N/mm2.
//   7 N/mm2 solid clay brick, M2, cat II, class 2: fb = 0.85 x 7 = 5.95;
//     5.95^0.7 = 3.4847, 2^0.3 = 1.2311; fk = 0.5 x 3.4847 x 1.2311 = 2.1450;
//     fd = 2.1450/3.0 = 0.715.
//   20 N/mm2 solid clay brick, M4: fb = 17.0; fk = 0.5 x 7.2663 x 1.5157 =
//     5.5068; fd = 5.5068/3.0 = 1.836.
//   20 N/mm2 solid aggregate block 100 mm, M4: fb = 1.38 x 20 = 27.6;
//     27.6^0.7 = 10.2008; fk = 0.75 x 10.2008 x 1.5157 = 11.596; fd = 3.865;
//     with category I units (class 2 execution): gM = 2.7, fd = 4.295.

#include "beam/ui/masonry_strength_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <string>
#include <utility>
#include <vector>

#include "platform/user_interaction.h"
#include "support/app_scope.h"
#include "support/modal.h"
#include "support/test_env.h"

namespace {

class bearingCalculatorUi : public ::testing::Test {
protected:
  testui::AppScope app;
  testenv::TempHome home;
  platform::ScriptedInteraction ui;

  static double Shown(TBrickDialog* d) { return d->lResult->text().toDouble(); }
};

TEST_F(bearingCalculatorUi, StrengthFollowsUnitAndMortar) {
  TMasonryDataRec rec;  // never calculated: no unit type, no strength
  std::vector<double> seen;
  bool opened = false;
  testui::OnModal([&](QWidget* w) {
    auto* d = qobject_cast<TBrickDialog*>(w);
    ASSERT_NE(d, nullptr);
    opened = true;
    EXPECT_EQ(d->windowTitle(), "Masonry Strength Calculator");
    EXPECT_EQ(d->acoUnitType->currentText(), "Solid clay brick");
    EXPECT_EQ(d->coUnitStrength->currentText(), "7");
    EXPECT_TRUE(d->rbMortarM2->isChecked());
    seen.push_back(Shown(d));  // 0.715
    d->coUnitStrength->setEditText("20");
    d->rbMortarM4->setChecked(true);
    seen.push_back(Shown(d));            // 1.836
    d->acoUnitType->setCurrentIndex(4);  // solid aggregate block
    EXPECT_EQ(d->coUnitStrength->currentText(), "20");
    EXPECT_TRUE(d->coBlockThk->isEnabled());
    d->coBlockThk->setEditText("100");
    seen.push_back(Shown(d));  // 3.865
    d->rbCategoryI->setChecked(true);
    seen.push_back(Shown(d));  // 4.295
    d->btOK->click();
  });
  EXPECT_EQ(ShowMasonryStrengthDialog(rec), QDialog::Accepted);
  ASSERT_TRUE(opened);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_NEAR(seen[0], 0.715, 0.0005);
  EXPECT_NEAR(seen[1], 1.836, 0.0005);
  EXPECT_NEAR(seen[2], 3.865, 0.0005);
  EXPECT_NEAR(seen[3], 4.295, 0.0005);
  EXPECT_EQ(rec.UnitType, utBlock);
  EXPECT_FLOAT_EQ(rec.CompStress, 20);
  EXPECT_EQ(rec.BlockThk, 100);
  EXPECT_EQ(rec.MortarType, mtM4);
  EXPECT_EQ(rec.MfrCategory, mcSpecial);
  EXPECT_EQ(rec.SiteControl, scNormal);
}

// The unit strength is read as a stress: "7 N/mm2", "7N/mm²", "7 MPa" and
// "7000 kN/m2" are 7 N/mm2 (fd = 0.715, worked above). A text that is no
// stress ("abc" was 0, "1e999" 1, "7 kN" and "7 mm" 7 N/mm2) shows no
// strength but the reason, and OK refuses it with that reason, the dialog
// kept open and the record as it was.
TEST_F(bearingCalculatorUi, TheUnitStrengthIsReadAsAStressOrRefused) {
  TMasonryDataRec rec;
  rec.UnitType = utClayBrick;
  rec.CompStress = 10;
  std::vector<std::string> refusedBoxes;
  testui::OnModal([&](QWidget* w) {
    auto* d = qobject_cast<TBrickDialog*>(w);
    ASSERT_NE(d, nullptr);
    for (const char* t : {"7 N/mm2", "7N/mm\xC2\xB2", "7 MPa", "7000 kN/m2", "7"}) {
      d->coUnitStrength->setEditText(t);
      EXPECT_NEAR(Shown(d), 0.715, 0.0005) << t;
      EXPECT_TRUE(d->lStrengthWhy->text().isEmpty()) << t;
    }
    for (const char* t : {"abc", "1e999", "7 kN", "7 mm", "7,5abc", ""}) {
      d->coUnitStrength->setEditText(t);
      EXPECT_EQ(d->lResult->text().toStdString(), "-") << t;
      EXPECT_EQ(d->lStrengthWhy->text().toStdString().rfind("Unit strength not read: ", 0), 0u) << t;
      ui.boxes.clear();
      d->btOK->click();
      EXPECT_TRUE(d->isVisible()) << t;
      ASSERT_EQ(ui.boxes.size(), 1u) << t;
      refusedBoxes.push_back(ui.boxes[0].Text);
    }
    // A unit of another kind stays as typed when the unit type changes.
    d->coUnitStrength->setEditText("7 kN");
    d->acoUnitType->setCurrentIndex(4);
    EXPECT_EQ(d->coUnitStrength->currentText().toStdString(), "7 kN");
    // The block thickness is a length in mm: "0.14 m" is 140 mm (it was 0,
    // and refused); "140 kN" is none.
    d->coUnitStrength->setEditText("7");
    for (const auto& [typed, mm] : {std::pair{"0.14 m", 140}, std::pair{"140 mm", 140}, std::pair{"140", 140},
                                    std::pair{"140 kN", 0}, std::pair{"abc", 0}}) {
      d->coBlockThk->setEditText(typed);
      EXPECT_EQ(d->Data.BlockThk, mm) << typed;
    }
    d->btCancel->click();
  });
  EXPECT_EQ(ShowMasonryStrengthDialog(rec), QDialog::Rejected);
  EXPECT_FLOAT_EQ(rec.CompStress, 10);
  ASSERT_EQ(refusedBoxes.size(), 6u);
  EXPECT_EQ(refusedBoxes[0], "Invalid unit strength entered: \"abc\" is not a number: a stress takes N/mm2");
  EXPECT_NE(refusedBoxes[2].find("7 kN is a force: a stress takes N/mm2"), std::string::npos)
      << refusedBoxes[2];
  EXPECT_NE(refusedBoxes[3].find("7 mm is a length: a stress takes N/mm2"), std::string::npos)
      << refusedBoxes[3];
}

TEST_F(bearingCalculatorUi, CancelLeavesTheRecord) {
  TMasonryDataRec rec;
  rec.UnitType = utCSBrick;
  rec.CompStress = 15;
  rec.MortarType = mtM6;
  const TMasonryDataRec before = rec;
  testui::OnModal([](QWidget* w) {
    auto* d = qobject_cast<TBrickDialog*>(w);
    d->acoUnitType->setCurrentIndex(0);
    d->rbMortarM12->setChecked(true);
    d->btCancel->click();
  });
  EXPECT_EQ(ShowMasonryStrengthDialog(rec), QDialog::Rejected);
  EXPECT_TRUE(rec == before);
}

TEST_F(bearingCalculatorUi, BlockThicknessOutOfRangeKeepsTheDialogOpen) {
  TMasonryDataRec rec;
  rec.UnitType = utBlock;
  rec.CompStress = 3.6f;
  rec.BlockThk = 40;
  int okClicks = 0;
  testui::OnModal([&](QWidget* w) {
    auto* d = qobject_cast<TBrickDialog*>(w);
    // Outside the shape factor table (50 to 300 mm), or no thickness: no
    // strength shown, and OK refuses it with the reason, the text kept.
    const std::pair<const char*, const char*> refused[] = {
        {"40", "is 40 mm, outside the shape factor table, 50 to 300 mm"},
        {"0", "is not a thickness in mm: the shape factor table takes 50 to 300 mm"},
        {"301", "is 301 mm, outside the shape factor table, 50 to 300 mm"},
        {"49.4", "is 49 mm, outside the shape factor table, 50 to 300 mm"},
        {"abc", "is not a thickness in mm: the shape factor table takes 50 to 300 mm"}};
    for (const auto& [typed, why] : refused) {
      d->coBlockThk->setEditText(typed);
      EXPECT_EQ(d->lResult->text().toStdString(), "-") << typed;
      EXPECT_EQ(d->lStrengthWhy->text().toStdString(), std::string("Block thickness ") + why) << typed;
      ui.boxes.clear();
      d->btOK->click();
      ++okClicks;
      EXPECT_TRUE(d->isVisible()) << typed;
      EXPECT_EQ(d->coBlockThk->currentText().toStdString(), typed);
      ASSERT_EQ(ui.boxes.size(), 1u) << typed;
      EXPECT_EQ(ui.boxes[0].Text, std::string("Invalid block thickness entered: the thickness ") + why);
    }
    // Each end of the table is taken.
    for (const char* typed : {"50", "300"}) {
      d->coBlockThk->setEditText(typed);
      EXPECT_NE(d->lResult->text().toStdString(), "-") << typed;
    }
    // A block laid flat takes no thickness: any value passes.
    d->acoUnitType->setCurrentIndex(5);
    EXPECT_FALSE(d->coBlockThk->isEnabled());
    d->coBlockThk->setEditText("40");
    ui.boxes.clear();
    d->btOK->click();
    EXPECT_TRUE(ui.boxes.empty());
  });
  EXPECT_EQ(ShowMasonryStrengthDialog(rec), QDialog::Accepted);
  EXPECT_EQ(okClicks, 5);
  EXPECT_EQ(rec.UnitType, utBlockFlat);
}

TEST_F(bearingCalculatorUi, PerforatedUnitsTakeNoEnhancement) {
  TMasonryDataRec rec;
  rec.UnitType = utClayBrick;
  rec.CompStress = 10;
  rec.Enhanced = true;
  rec.EndDist = 500;
  rec.USHeight = 1;
  testui::OnModal([](QWidget* w) {
    auto* d = qobject_cast<TBrickDialog*>(w);
    EXPECT_TRUE(d->gbEnhancement->isEnabled());
    EXPECT_TRUE(d->cbEnhance->isChecked());
    d->acoUnitType->setCurrentIndex(1);  // perforated clay brick
    EXPECT_FALSE(d->gbEnhancement->isEnabled());
    d->btOK->click();
  });
  ShowMasonryStrengthDialog(rec);
  EXPECT_EQ(rec.UnitType, utClayPerfBrick);
  EXPECT_FALSE(rec.Enhanced);
}

}  // namespace

namespace {

// The calculator on a 10 N/mm2 solid clay brick wall in M6, category II
// units, class 1 execution, the load 500 mm from the end of the wall 1.0 m
// below it: fd = 3.828/2.6 x 1.4 = 2.061 N/mm2 (worked in the masonry tests).
TEST_F(bearingCalculatorUi, EnhancedBrickWall) {
  TMasonryDataRec rec;
  rec.UnitType = utClayBrick;
  rec.CompStress = 10;
  rec.MortarType = mtM6;
  rec.MfrCategory = mcNormal;
  rec.SiteControl = scSpecial;
  rec.Enhanced = true;
  rec.EndDist = 500;
  rec.USHeight = 1.0f;
  QString shown;
  testui::OnModal([&](QWidget* w) {
    auto* d = qobject_cast<TBrickDialog*>(w);
    ASSERT_NE(d, nullptr);
    shown = d->lResult->text();
    d->btOK->click();
  });
  ShowMasonryStrengthDialog(rec);
  EXPECT_NEAR(shown.toDouble(), 2.061, 0.0005);
}

}  // namespace

// A unit strength of 0, below 0 or text is refused at OK: it would give a
// design strength of 0 (fb = 0, so fk = K x 0^0.7 x fm^0.3 = 0).
TEST_F(bearingCalculatorUi, UnitStrengthMustBeAboveZero) {
  TMasonryDataRec rec;
  rec.UnitType = utClayBrick;
  rec.CompStress = 10;
  int refused = 0;
  testui::OnModal([&](QWidget* w) {
    auto* d = qobject_cast<TBrickDialog*>(w);
    for (const char* bad : {"0", "-5", "strong"}) {
      d->coUnitStrength->setEditText(bad);
      d->btOK->click();
      EXPECT_TRUE(d->isVisible()) << bad;
      if (d->isVisible()) ++refused;
    }
    ASSERT_EQ(ui.boxes.size(), 3u);
    EXPECT_EQ(ui.boxes[0].Text, "Invalid unit strength entered: enter a strength greater than 0 N/mm2");
    d->coUnitStrength->setEditText("15");
    d->btOK->click();
  });
  EXPECT_EQ(ShowMasonryStrengthDialog(rec), QDialog::Accepted);
  EXPECT_EQ(refused, 3);
  EXPECT_FLOAT_EQ(rec.CompStress, 15);
}
