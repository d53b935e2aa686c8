// The steel page of the beam editor alone, offscreen: a steel beam is
// gathered, its controls changed as a user would, scattered, and its record
// and calculation sheet checked.

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <string>

#include "../steelbeam_test_support.h"
#include "core/settings.h"
#include "model/item_list.h"
#include "model/kq_xml.h"
#include "sections/ui/main_win_sections.h"
#include "sections/ui/section_picker.h"
#include "steelbeam/ui/steel_page.h"
#include "support/app_scope.h"
#include "support/modal.h"
#include "support/project_files.h"
#include "support/user_input.h"

namespace {

using steeltest::Rec;

class editor_steel_page : public steeltest::SteelFixture {
protected:
  TBeam* Beam(TStlGrade Grade = S275) {
    return SteelBeam(
        6, {Rec('U', duDead, "Slab", "10", "0", "", "L"), Rec('U', duQA, "Floor", "15", "0", "", "L")},
        "457x191x67 UB", Grade);
  }
  testui::AppScope app;
};

// The picker lists the family of Family and selects the entry Caption.
static void Pick(TStlCheckDlg* D, const std::string& Family, const QString& Caption) {
  for (int i = 0; i < D->lbSecTypes->count(); ++i)
    if (D->lbSecTypes->item(i)->text().trimmed().toStdString() == Family) D->lbSecTypes->setCurrentRow(i);
  const QList<QTreeWidgetItem*> found = D->lvSections->findItems(Caption, Qt::MatchExactly, 0);
  ASSERT_EQ(found.size(), 1) << Caption.toStdString();
  D->lvSections->setCurrentItem(found.front());
}

TEST_F(editor_steel_page, TheSectionButtonPicksTheSectionThatIsThenChecked) {
  RegisterSectionQueries(main);
  TBeam* b = Beam();
  TStlBeam* d = Design(b);
  TSteelPage page;
  page.Gather(*b);
  EXPECT_TRUE(page.rbStlCheck->isChecked());
  EXPECT_EQ(page.btStlCheck->text(), "457x191x67 UB");
  EXPECT_FALSE(page.Changed());

  // The picker opens on the section shown; Cancel changes nothing.
  std::string opened;
  testui::OnModal([&](QWidget* w) {
    auto* dlg = qobject_cast<TStlCheckDlg*>(w);
    opened = dlg->lvSections->currentItem()->text(0).toStdString();
    dlg->btClose->click();
  });
  page.btStlCheck->click();
  EXPECT_EQ(opened, "457 x 191 x 67 UB");
  EXPECT_EQ(page.btStlCheck->text(), "457x191x67 UB");
  EXPECT_FALSE(page.Changed());

  // Another section, two side by side.
  testui::OnModal([&](QWidget* w) {
    auto* dlg = qobject_cast<TStlCheckDlg*>(w);
    Pick(dlg, "UB", "533 x 210 x 82 UB");
    dlg->btx[1]->click();
  });
  page.btStlCheck->click();
  EXPECT_EQ(page.StlSecName, "533x210x82 UB");
  EXPECT_TRUE(page.rbMembers[1]->isChecked());
  EXPECT_EQ(page.btStlCheck->text().toStdString(), MultSectPrefix[1] + "533x210x82 UB");
  EXPECT_TRUE(page.Changed());

  page.ChooseGrade(S355);
  page.Scatter(*b);
  EXPECT_FALSE(page.Changed());
  EXPECT_EQ(d->Data.StlSecIdx(), SteelSecIndexByName("533x210x82 UB"));
  EXPECT_EQ(d->Data.Multi, 1);
  EXPECT_EQ(d->Data.SSort, soCheck);
  EXPECT_EQ(d->Data.StlGrade, S355);
  // The check follows the chosen section: it is the one the sheet names.
  Recalc(b);
  EXPECT_EQ(d->ThisStl()->Name(), "533x210x82 UB");
  EXPECT_EQ(d->NoOfSecs(), 2);
  // The record is the default for the next steel beam.
  EXPECT_EQ(DefaultBeamSteelData().StlGrade, S355);
}

// A design by weight turns into a check of the section picked, and the page
// counts that as a change even when the picker returns the same section.
TEST_F(editor_steel_page, PickingTheSameSectionTurnsADesignIntoACheck) {
  RegisterSectionQueries(main);
  TBeam* b = Beam();
  TStlBeam* d = Design(b);
  d->Data.SSort = soWeight;
  TSteelPage page;
  page.Gather(*b);
  EXPECT_TRUE(page.rbStlByWeight->isChecked());
  testui::OnModal([&](QWidget* w) { qobject_cast<TStlCheckDlg*>(w)->btx[0]->click(); });
  page.btStlCheck->click();
  EXPECT_TRUE(page.rbStlCheck->isChecked());
  EXPECT_TRUE(page.Changed());
  page.Scatter(*b);
  EXPECT_EQ(d->Data.SSort, soCheck);
}

TEST_F(editor_steel_page, EmptyLimitsTakeTheUsualValuesAndRestraintsKeepOnlyThoseChosen) {
  TBeam* b = Beam();
  TStlBeam* d = Design(b);
  TSteelPage page;
  page.Gather(*b);
  page.coStlMaxDefSpan->setCurrentText("");
  page.coStlMaxDefCantR1->setCurrentText("");
  page.coStlMaxDefCantR2->setCurrentText("");
  page.aeStlCantR1EffL->setText("");
  page.aeStlCantR2EffL->setText("");
  page.enStlMinW->setValue(200);
  page.enStlMaxW->setValue(150);
  page.ChooseRestraint(4);  // "3 restraints"
  const char* positions[] = {"1.5", "3", "4.5", "5", "5.5"};
  for (int k = 0; k < 5; ++k) page.esStlRestPos[k]->setText(positions[k]);
  page.memStlSupR1->setCurrentIndex(2);  // C
  page.Scatter(*b);
  EXPECT_EQ(d->Data.SpanMaxDefXP, "L/360");
  EXPECT_EQ(d->Data.CantR1MaxDefXP, "L/180");
  EXPECT_EQ(d->Data.CantR2MaxDefXP, "L/180");
  EXPECT_EQ(d->Data.CantR1EffLXP, "2.5L");
  EXPECT_EQ(d->Data.CantR2EffLXP, "2.5L");
  EXPECT_EQ(d->Data.MinW, 200);
  EXPECT_EQ(d->Data.MaxW, 200);
  EXPECT_EQ(d->Data.RestCond, srcSome);
  EXPECT_EQ(d->Data.RestXP[1], "1.5");
  EXPECT_EQ(d->Data.RestXP[2], "3");
  EXPECT_EQ(d->Data.RestXP[3], "4.5");
  EXPECT_EQ(d->Data.RestXP[4], "");
  EXPECT_EQ(d->Data.RestXP[5], "");
  EXPECT_EQ(d->Data.RSup[1], 3);

  // Gathered again, three restraints show as "3 restraints".
  page.Gather(*b);
  EXPECT_EQ(page.acoStlRestraint->currentIndex(), 4);
  EXPECT_FALSE(page.esStlRestPos[3]->isEnabled());

  // Fully restrained: both ends take code 5.
  page.ChooseRestraint(0);
  page.Scatter(*b);
  EXPECT_EQ(d->Data.RestCond, srcFull);
  EXPECT_EQ(d->Data.RSup[1], 5);
  EXPECT_EQ(d->Data.RSup[2], 5);
}

TEST_F(editor_steel_page, ACantileverAloneTakesItsR1LimitForR2) {
  TBeam* b = SteelBeam(0, {Rec('P', duDead, "End", "5", "1.5")}, "203x133x25 UB", S275);
  TSteelPage page;
  page.Gather(*b);
  EXPECT_FALSE(page.coStlMaxDefSpan->isEnabled());
  EXPECT_FALSE(page.coStlMaxDefCantR2->isEnabled());
  page.coStlMaxDefCantR1->setCurrentText("L/100");
  page.Scatter(*b);
  EXPECT_EQ(Design(b)->Data.CantR1MaxDefXP, "L/100");
  EXPECT_EQ(Design(b)->Data.CantR2MaxDefXP, "L/100");
}

// A beam stored as S235 used to show, and be stored again, as S275 while
// S235 was hidden from the grade list.
TEST_F(editor_steel_page, AStoredGradeIsShownAndKeptWhateverTheListOffers) {
  struct Case {
    bool ShowS235;
    TStlGrade Stored;
    QList<TStlGrade> Shown;
  };
  const Case cases[] = {
      {false, S235, {S235, S275, S355}},
      {false, S275, {S275, S355}},
      {false, S355, {S275, S355}},
      {true, S275, {S235, S275, S355}},
  };
  for (const Case& c : cases) {
    SetSettingBool(cfgShowS235, c.ShowS235);
    TBeam* b = Beam(c.Stored);
    TSteelPage page;
    page.Gather(*b);
    EXPECT_EQ(page.GradesShown(), c.Shown) << c.Stored;
    page.Scatter(*b);
    EXPECT_EQ(Design(b)->Data.StlGrade, c.Stored);
  }
  // The user may still move the S235 beam to another grade.
  SetSettingBool(cfgShowS235, false);
  TBeam* b = Beam(S235);
  TSteelPage page;
  page.Gather(*b);
  page.ChooseGrade(S275);
  page.Scatter(*b);
  EXPECT_EQ(Design(b)->Data.StlGrade, S275);
  page.Gather(*b);
  EXPECT_EQ(page.GradesShown(), (QList<TStlGrade>{S275, S355}));
}

// A user's effective length is shown, kept and can be entered (the page once
// turned every one into "unrestrained" on opening, so one Apply lost it).
// 6 m span, Le = 0.9 x 6 = 5.4 m on the sheet.
TEST_F(editor_steel_page, AUserEffectiveLengthIsShownKeptAndEditable) {
  TBeam* b = Beam();
  TStlBeam* d = Design(b);
  d->Data.RestCond = srcUser;
  d->Data.UserEffLXP = "0.9L";
  TSteelPage page;
  ui.boxes.clear();
  page.Gather(*b);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(page.acoStlRestraint->currentIndex(), TSteelPage::UserEffLIndex);
  EXPECT_EQ(page.acoStlRestraint->currentText(), "User effective length");
  EXPECT_EQ(page.aeStlUserEffL->text(), "0.9L");
  EXPECT_TRUE(page.aeStlUserEffL->isEnabled());
  page.Scatter(*b);
  EXPECT_EQ(d->Data.RestCond, srcUser);
  EXPECT_EQ(d->Data.UserEffLXP, "0.9L");
  // Entered on a beam that had none.
  d->Data.RestCond = srcNone;
  d->Data.UserEffLXP.clear();
  page.Gather(*b);
  EXPECT_FALSE(page.aeStlUserEffL->isEnabled());
  page.ChooseRestraint(TSteelPage::UserEffLIndex);
  page.aeStlUserEffL->setText("0.9L");
  page.Scatter(*b);
  EXPECT_EQ(d->Data.RestCond, srcUser);
  EXPECT_EQ(d->Data.UserEffLXP, "0.9L");
  Recalc(b);
  EXPECT_TRUE(PrintHolds(d, "User-entered effective length = 0.9L"));
  EXPECT_NEAR(d->Segments[0].Le, 5.4, 1e-4);
}

TEST_F(editor_steel_page, UserEffectiveLengthsAndC1ValuesAreMadeSound) {
  TBeam* b = Beam();
  TStlBeam* d = Design(b);
  // A user's condition with no length has nothing to keep.
  d->Data.RestCond = srcUser;
  d->Data.UserEffLXP.clear();
  d->Data.C1Source = c1Auto;
  d->Data.C1Value = {0.5f, 1.2f, 1, 1, 1, 1};
  TSteelPage page;
  ui.boxes.clear();
  page.Gather(*b);
  EXPECT_EQ(d->Data.RestCond, srcNone);
  EXPECT_EQ(page.acoStlRestraint->currentIndex(), 1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Data changed");
  EXPECT_EQ(ui.boxes[0].Text, "Effective length changed from user-defined to unrestrained");

  page.ChooseRestraint(3);  // "2 restraints": C1 values 0 to 2
  page.acoC1->setCurrentIndex(c1User);
  EXPECT_DOUBLE_EQ(page.aeC1Value[0]->value(), 1.0);
  EXPECT_DOUBLE_EQ(page.aeC1Value[1]->value(), 1.2);
  EXPECT_TRUE(page.aeC1Value[2]->isEnabled());
  EXPECT_FALSE(page.aeC1Value[3]->isEnabled());
  page.acoC1->setCurrentIndex(c1TakeAs1);
  EXPECT_DOUBLE_EQ(page.aeC1Value[1]->value(), 1.0);
  EXPECT_FALSE(page.aeC1Value[0]->isEnabled());
}

TEST_F(editor_steel_page, DesigningByWeightKeepsTheTickedSectionTypes) {
  TBeam* b = Beam();
  TStlBeam* d = Design(b);
  TSteelPage page;
  page.Gather(*b);
  ASSERT_FALSE(page.SecTypeBoxes.isEmpty());
  // Checking a chosen section: no family to choose from.
  for (QCheckBox* box : page.SecTypeBoxes) EXPECT_FALSE(box->isEnabled());
  page.rbStlByWeight->click();
  for (QCheckBox* box : page.SecTypeBoxes) box->setChecked(false);
  page.SecTypeBoxes[0]->setChecked(true);
  page.ChooseGrade(S355);
  page.Scatter(*b);
  EXPECT_EQ(d->Data.SSort, soWeight);
  EXPECT_EQ(d->Data.UseWhat, page.SecTypeLetters.substr(0, 1));
}

// A width, C1, source of C1, end restraint code, stiff bearing length,
// number of sections, grade, brittle fracture exposure, web check or
// destabilising choice the file gave that cannot be taken is kept as given
// and refuses the beam. Its field can only show a stand-in (0, 999, 1.000,
// E, S275, omit, on, off): storing the page after another edit keeps the
// file's text; only an edit of that field by the user, the value shown
// typed or chosen again included, gives the user's value.
TEST_F(editor_steel_page, AKeptTextStaysUntilItsOwnFieldIsEdited) {
  using TEdit = std::function<void(TSteelPage&)>;
  const TEdit none;
  auto type = [](auto* Box, const char* Text) { testui::TypeOver(Box, Text); };
  auto choose = [](QComboBox* Box, int Index) { testui::Choose(Box, Index); };
  struct Case {
    const char* attr;
    const char* text;
    TEdit edit;
    const char* stored;  // as saved after the page is stored; null: not the file's
    bool kept;
  };
  const Case cases[] = {
      {"MinW", "abc", none, "abc", true},
      {"MinW", "abc", [](TSteelPage& p) { p.enStlMinW->setValue(150); }, "150", false},
      {"MaxW", "-1", none, "-1", true},
      // 999 shown: typed again, it is the user's.
      {"MaxW", "-1", [&](TSteelPage& p) { type(p.enStlMaxW, "999"); }, "999", false},
      {"Sections", "4", none, "4", true},
      {"Sections", "4", [](TSteelPage& p) { p.rbMembers[1]->click(); }, "2", false},
      {"SBLR1", "-50", none, "-50", true},
      {"SBLR2", "nan", [](TSteelPage& p) { p.aseStlR2SBL->setValue(100); }, "100", false},
      {"C1", "xyz", none, "xyz", true},
      {"C1", "xyz", [&](TSteelPage& p) { choose(p.acoC1, c1Auto); }, "Auto", false},
      // A new design's Auto shown for the refused source: chosen as it stands.
      {"C1", "xyz", [&](TSteelPage& p) { choose(p.acoC1, p.acoC1->currentIndex()); }, "Auto", false},
      {"C1Value0", "3abc", none, "3abc", true},
      {"C1Value0", "3abc", [](TSteelPage& p) { p.aeC1Value[0]->setValue(1.5); }, "1.500", false},
      {"C1Value0", "nan", [&](TSteelPage& p) { type(p.aeC1Value[0], "1.000"); }, "1.000", false},
      // Under Auto the design reads no factor of the user's: it writes its own.
      {"C1Value0", "nan", [&](TSteelPage& p) { choose(p.acoC1, c1Auto); }, nullptr, false},
      {"EndRestraint1", "Z", none, "Z", true},
      {"EndRestraint1", "Z", [&](TSteelPage& p) { choose(p.memStlSupR1, 5); }, "F", false},
      {"EndRestraint2", "Z", [&](TSteelPage& p) { choose(p.memStlSupR2, 4); }, "E", false},
      // Full restraint asks no support condition.
      {"EndRestraint2", "Z", [&](TSteelPage& p) { choose(p.acoStlRestraint, 0); }, "E", false},
      {"Grade", "S460", none, "S460", true},
      {"Grade", "S460", [](TSteelPage& p) { p.ChooseGrade(S355); }, "S355", false},
      // The S275 shown for "s355", chosen as it stands.
      {"Grade", "s355", [](TSteelPage& p) { p.ChooseGrade(S275); }, "S275", false},
      {"Exposure", "B:Other", none, "B:Other", true},
      {"Exposure", "B:Other", [&](TSteelPage& p) { choose(p.acoStlBrittle, BFIntWeldedMod); }, "3:IntWelded",
       false},
      // The omission shown, chosen as it stands.
      {"Exposure", "XC1", [&](TSteelPage& p) { choose(p.acoStlBrittle, BFOmit); }, "0:Omit", false},
      {"WebCheckR1", "0", none, "0", true},
      // The check shown on, clicked off.
      {"WebCheckR1", "0", [](TSteelPage& p) { p.cbStlCheckWebR1->click(); }, "N", false},
      {"Destabilising", "1", none, "1", true},
      {"Destabilising", "1", [](TSteelPage& p) { p.cbStlDestab->click(); }, "Y", false},
  };
  TBeam* a = Beam();
  Design(a)->Data.RestCond = srcNone;
  Design(a)->Data.C1Source = c1User;
  Recalc(a);
  TItemList& list = ItemListInstance();
  const std::string fn = home.root + "/kept.zvb";
  ASSERT_TRUE(list.SaveFileAsXML(fn));
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.attr) + " " + k.text + (k.edit ? " edited" : ""));
    TKqXML doc;
    ASSERT_TRUE(doc.LoadFromFile(fn));
    doc.Root().NodeByName("ITEM_1").NodeByName("STEEL").SetAttribute(k.attr, k.text);
    const std::string bad = home.root + "/bad.zvb";
    ASSERT_TRUE(doc.SaveToFile(bad));
    testenv::ReadProjectBack(bad);
    ASSERT_EQ(list.Count(), 1);
    auto* b = dynamic_cast<TBeam*>(list.Items(0));
    TStlBeam* d = Design(b);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->Data.Unread.Holds(k.attr));
    TSteelPage page;
    page.show();
    page.Gather(*b);
    page.enStlFlag->setValue(50);  // another edit
    if (k.edit) k.edit(page);
    page.Scatter(*b);
    EXPECT_EQ(d->Data.FlagIf, 50);
    EXPECT_EQ(d->Data.Unread.Holds(k.attr), k.kept);
    Recalc(b);
    EXPECT_EQ(d->FailModes.Contains(fmCannotHandle), k.kept);
    const std::string again = home.root + "/again.zvb";
    ASSERT_TRUE(list.SaveFileAsXML(again));
    TKqXML out;
    ASSERT_TRUE(out.LoadFromFile(again));
    const std::string written =
        out.Root().NodeByName("ITEM_1").NodeByName("STEEL").ReadAttributeString(k.attr);
    if (k.stored)
      EXPECT_EQ(written, k.stored);
    else
      EXPECT_NE(written, k.text);
  }
}

}  // namespace

// The bottom flange's length under uplift is shown, kept and entered; blank
// stays blank (restrained as the top flange).
TEST_F(editor_steel_page, TheBottomFlangeLengthIsShownKeptAndEntered) {
  TBeam* b =
      SteelBeam(6, {Rec('U', duDead, "Roof", "1"), Rec('U', duQW, "Wind", "-3")}, "254x146x31 UB", S275);
  TStlBeam* d = Design(b);
  TSteelPage page;
  page.Gather(*b);
  EXPECT_EQ(page.aeStlLeffBottom->text(), "");
  page.Scatter(*b);
  EXPECT_EQ(d->Data.LTBLengthBottomXP, "");
  page.aeStlLeffBottom->setText(" 6 ");
  page.Scatter(*b);
  EXPECT_EQ(d->Data.LTBLengthBottomXP, "6");
  Recalc(b);
  // 6 m, C1 = 1.0: M_b,Rd = 49.39 kNm (worked in the steel beam clause tests).
  ASSERT_EQ(d->BottomFlangeSegments.size(), 1u);
  EXPECT_NEAR(d->BottomFlangeSegments[0].MbRd, 49.39, 0.02);
  page.Gather(*b);
  EXPECT_EQ(page.aeStlLeffBottom->text(), "6");
}
