// The steel bearings page of the beam editor, alone and offscreen: gathered
// from a steel beam, changed as a user would, scattered back, and the beam's
// sheet checked.
//
// The beam: 5 m span, 10 kN/m dead + 8 kN/m imposed, 305x165x40 UB:
// reactions (1.35 x 10 + 1.5 x 8) x 5/2 = 63.75 kN; b1 = t + 1.6r + 2T =
// 6.0 + 14.24 + 20.4 = 40.64 mm (published dimensions); overall width 165 mm.

#include "beam/ui/bearing_page.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "beam/ui/beam_editor_notes.h"
#include "beam/ui/dimension_arrow.h"
#include "beam/ui/masonry_strength_dialog.h"
#include "model/item_list.h"
#include "model/kq_xml.h"
#include "model/ui/bf_load_picker.h"
#include "steelbeam/steelbeam_test_support.h"
#include "support/app_scope.h"
#include "support/modal.h"
#include "support/project_files.h"
#include "support/user_input.h"

using namespace steeltest;

namespace {

class bearingPageUi : public SteelFixture {
protected:
  testui::AppScope app;
  void SetUp() override {
    SteelFixture::SetUp();
    ResetDefaultBearings();
    RegisterBearingPages();
  }
  void TearDown() override {
    UnregisterBeamEditorPage(bepSteelBearings);
    UnregisterBeamEditorPage(bepTimberBearings);
    ResetDefaultBearings();
    SteelFixture::TearDown();
  }

  // R1: 950 x 100 padstone on user-entered 0.7 N/mm2 (sized by the check);
  // R2: 150 wide plate on 20 N/mm2 clay brick in M4 (fd = 1.836 N/mm2).
  TBeam* BeamOnBearings() {
    TBeam* b =
        SteelBeam(5, {Rec('U', duDead, "Slab", "10"), Rec('U', duQA, "Floor", "8")}, "305x165x40 UB", S275);
    TBearingData& d = Design(b)->Bearings.Data;
    d.BTyp[1] = btypPadstone;
    d.BearWid[1] = 100;
    d.MasonryStress[1] = 0.7f;
    d.MasData[1].UnitType = utNone;
    d.BTyp[2] = btypPlate;
    d.BearWid[2] = 150;
    d.MasData[2].UnitType = utClayBrick;
    d.MasData[2].CompStress = 20;
    d.MasData[2].MortarType = mtM4;
    Recalc(b);
    return b;
  }
};

TEST_F(bearingPageUi, GatherChangeScatterAndTheSheet) {
  TBeam* b = BeamOnBearings();
  std::unique_ptr<TBeamEditorPage> made(MakeBeamEditorPage(bepSteelBearings, nullptr));
  auto* page = dynamic_cast<TBearingPage*>(made.get());
  ASSERT_NE(page, nullptr);
  page->Gather(*b);
  EXPECT_FALSE(page->Changed());
  // 63.75 kN: by magnitude, one decimal.
  EXPECT_EQ(page->ReactStr->text(),
            QString("Factored reactions:\u00A0\u00A0R1: 63.8 kN\u00A0\u00A0\u00A0R2: 63.8 kN"));
  auto& r1 = page->Bear[1];
  auto& r2 = page->Bear[2];
  EXPECT_TRUE(r1.TypeButtons[2]->isChecked());
  EXPECT_EQ(r1.Len->value(), 950);  // 63750/(100 x 0.7) = 911 -> 950
  EXPECT_EQ(r1.Len->minimum(), 165);
  EXPECT_EQ(r1.ThkLabel->text(), "Padstone height");
  EXPECT_EQ(r1.MinLen->text(), "(911)");
  EXPECT_TRUE(r2.TypeButtons[3]->isChecked());
  EXPECT_EQ(r2.Thk->value(), 15);
  EXPECT_NEAR(r2.Masonry->value(), 1.836, 0.0005);
  // The calculated strength is marked, the typed one is not.
  EXPECT_TRUE(r2.Masonry->styleSheet().contains("#C0DCC0"));
  EXPECT_FALSE(r1.Masonry->styleSheet().contains("#C0DCC0"));
  EXPECT_EQ(r2.Masonry->toolTip(), QString("20N/mm\u00B2 brick"));

  // The user: R1 becomes a plate on 1.5 N/mm2 masonry, its length and
  // thickness put back to their least (Recalc keeps sizes that are enough, so
  // the user clears them to have it sized again from zero); R2 is omitted.
  r1.TypeButtons[3]->click();
  EXPECT_EQ(r1.ThkLabel->text(), "Plate thickness");
  r1.Masonry->setValue(1.5);
  r1.Len->setValue(r1.Len->minimum());
  r1.Thk->setValue(0);
  r1.Recalc->click();
  r2.TypeButtons[0]->click();
  EXPECT_FALSE(r2.Wid->isEnabled());
  EXPECT_TRUE(page->Changed());
  page->Scatter(*b);
  EXPECT_FALSE(page->Changed());
  TBearings& br = Design(b)->Bearings;
  EXPECT_EQ(br.Data.BTyp[1], btypPlate);
  EXPECT_FLOAT_EQ(br.Data.MasonryStress[1], 1.5f);
  EXPECT_EQ(br.Data.BTyp[2], btypNone);
  EXPECT_EQ(br.Data.BearWid[2], 0);
  EXPECT_EQ(br.Data.MasData[2].UnitType, utClayBrick);  // an omitted bearing keeps its masonry
  Recalc(b);
  // 63750/(100 x 1.5) = 425 mm (a multiple of 25: kept); projection
  // (425 - 40.64)/2 = 192.18; stress 63750/42500 = 1.50; M = 1.50 x 192.18^2/2
  // = 27700 Nmm/mm; t = sqrt(6 x 27700/275) = 24.6 -> 25 mm; fy(25) = 265:
  // t = sqrt(6 x 27700/265) = 25.04 > 25 -> 30 mm; fy(30) = 265.
  EXPECT_EQ(br.Data.BearLen[1], 425);
  EXPECT_EQ(br.Data.BearHt[1], 30);
  EXPECT_NEAR(br.Data.ReqdThk[1], 25.04, 0.01);
  EXPECT_TRUE(PrintHolds(Design(b), "<e>R1 (63.8 kN) : 425 x 100 x 30 mm S275 bearing plate"));
  EXPECT_TRUE(PrintHolds(Design(b), "<e>R2 (63.8 kN) : None"));
  page->Gather(*b);
  EXPECT_EQ(r1.Thk->value(), 30);
  EXPECT_TRUE(r2.TypeButtons[0]->isChecked());
}

TEST_F(bearingPageUi, ControlsFollowTheBearingType) {
  TBeam* b = BeamOnBearings();
  TBearingPage page(false);
  page.Gather(*b);
  auto& c = page.Bear[1];
  c.Thk->setValue(60);  // a padstone height
  c.TypeButtons[3]->click();
  EXPECT_EQ(c.Thk->value(), 0);
  EXPECT_EQ(c.Thk->maximum(), 50);
  c.TypeButtons[2]->click();
  EXPECT_EQ(c.Thk->maximum(), 999);
  EXPECT_TRUE(c.Unreinf->isEnabled());
  c.TypeButtons[1]->click();
  EXPECT_FALSE(c.Masonry->isEnabled());
  EXPECT_TRUE(c.Details->isEnabled());
  EXPECT_FALSE(c.Unreinf->isEnabled());
  // Reactions by magnitude of their mean.
  EXPECT_EQ(TBearingPage::ByMagnitude(0.2, 0.25), "0.200");
  EXPECT_EQ(TBearingPage::ByMagnitude(12, 13), "12.00");
  EXPECT_EQ(TBearingPage::ByMagnitude(150, 155), "150");
}

TEST_F(bearingPageUi, MasonryCalculatorFromThePage) {
  TBeam* b = BeamOnBearings();
  TBearingPage page(false);
  page.Gather(*b);
  auto& c = page.Bear[1];
  // 10 N/mm2 solid clay brick, M6, cat II, class 2: fb = 8.5; fk = 0.5 x
  // 8.5^0.7 x 6^0.3 = 0.5 x 4.4729 x 1.7118 = 3.828; fd = 3.828/3.0 = 1.276.
  testui::OnModal([](QWidget* w) {
    auto* d = qobject_cast<TBrickDialog*>(w);
    ASSERT_NE(d, nullptr);
    d->acoUnitType->setCurrentIndex(0);
    d->coUnitStrength->setEditText("10");
    d->rbMortarM6->setChecked(true);
    d->btOK->click();
  });
  c.MasonryWizard->click();
  EXPECT_NEAR(c.Masonry->value(), 1.276, 0.0005);
  EXPECT_TRUE(c.Masonry->styleSheet().contains("#C0DCC0"));
  EXPECT_TRUE(page.Changed());
  // Typed over by hand: the strength is the user's again.
  c.Masonry->setValue(1.1);
  EXPECT_FALSE(c.Masonry->styleSheet().contains("#C0DCC0"));
  EXPECT_EQ(page.Masonry[1].UnitType, utNone);
  // Copy to R2: type, strength, width.
  c.Masonry->setValue(1.25);
  page.CopyToR2->click();
  EXPECT_TRUE(page.Bear[2].TypeButtons[2]->isChecked());
  EXPECT_DOUBLE_EQ(page.Bear[2].Masonry->value(), 1.25);
  EXPECT_EQ(page.Bear[2].Wid->value(), 100);
}

}  // namespace

namespace {

class bearingPageNotes : public bearingPageUi {
protected:
  void SetUp() override {
    bearingPageUi::SetUp();
    InstallBeamEditorNotes(
        {[](platform::TStringList& Titles, int) {
           Titles.AddObject("Padstone bedding", reinterpret_cast<void*>(3));
         },
         [](int Index, platform::TStringList& Lines) { Lines.Add("Library note " + std::to_string(Index)); },
         [this](QWidget*, const std::string& What, std::string& Text) {
           edited.push_back(What);
           Text = editorText;
           return true;
         }});
  }
  void TearDown() override {
    InstallBeamEditorNotes({});
    bearingPageUi::TearDown();
  }
  std::vector<std::string> edited;
  std::string editorText;
};

}  // namespace

// The notes library and the large editor fill a bearing's details; an
// omitted bearing given details in the editor becomes user defined.
TEST_F(bearingPageNotes, NotesAndTheLargeEditorFillTheDetails) {
  TBeam* b = BeamOnBearings();
  TBearingPage page(false);
  page.Gather(*b);
  auto& r1 = page.Bear[1];
  auto& r2 = page.Bear[2];
  ASSERT_NE(r1.Notes, nullptr);
  EXPECT_EQ(r1.Notes->count(), 1);
  EXPECT_TRUE(r1.NoteUse->isEnabled());
  r1.NoteUse->click();
  EXPECT_EQ(r1.Details->toPlainText(), "Library note 3");
  r1.NoteAdd->click();
  EXPECT_EQ(r1.Details->toPlainText(), "Library note 3\nLibrary note 3");
  EXPECT_TRUE(page.Changed());

  // An omitted bearing offers no library notes, but its large editor works.
  r2.TypeButtons[0]->click();
  EXPECT_FALSE(r2.NoteUse->isEnabled());
  EXPECT_FALSE(r2.NoteAdd->isEnabled());
  EXPECT_FALSE(r2.Details->isEnabled());
  editorText = "Bears on existing steel trimmer";
  r2.NoteEditor->click();
  ASSERT_EQ(edited.size(), 1u);
  EXPECT_EQ(edited[0], "Item " + std::to_string(b->Id()) + " steel bearing R2 notes");
  EXPECT_TRUE(r2.TypeButtons[1]->isChecked());
  EXPECT_TRUE(r2.Details->isEnabled());
  EXPECT_TRUE(r2.NoteUse->isEnabled());

  // A double click on R1's details opens the large editor on them.
  editorText = "Padstone on 3 courses of engineering brick";
  QTest::mouseDClick(r1.Details->viewport(), Qt::LeftButton);
  ASSERT_EQ(edited.size(), 2u);
  EXPECT_EQ(edited[1], "Item " + std::to_string(b->Id()) + " steel bearing R1 notes");
  EXPECT_EQ(r1.Details->toPlainText().toStdString(), editorText);

  page.Scatter(*b);
  TBearingData& d = Design(b)->Bearings.Data;
  EXPECT_EQ(d.BTyp[2], btypUser);
  ASSERT_EQ(d.Details[2].Count(), 1);
  EXPECT_EQ(d.Details[2][0], "Bears on existing steel trimmer");
  ASSERT_EQ(d.Details[1].Count(), 1);
  EXPECT_EQ(d.Details[1][0], "Padstone on 3 courses of engineering brick");
}

// Without a notes library the note controls stay off; an empty edit of an
// omitted bearing leaves it omitted.
TEST_F(bearingPageNotes, AnEmptyEditLeavesAnOmittedBearingOmitted) {
  TBeam* b = BeamOnBearings();
  TBearingPage page(false);
  page.Gather(*b);
  auto& r2 = page.Bear[2];
  r2.TypeButtons[0]->click();
  editorText = "";
  r2.NoteEditor->click();
  EXPECT_TRUE(r2.TypeButtons[0]->isChecked());
  InstallBeamEditorNotes({});
  TBearingPage bare(false);
  bare.Gather(*b);
  EXPECT_FALSE(bare.Bear[1].Notes->isEnabled());
  EXPECT_FALSE(bare.Bear[1].NoteUse->isEnabled());
}

// "B/F load" takes an earlier beam's reaction as the additional load.
// Lintel: 4 m, 5 kN/m dead, no own weight: R1 = 5 x 4 / 2 = 10 kN
// unfactored dead, no live; the bearing reads it through the reaction
// reference.
TEST_F(bearingPageUi, BroughtForwardLoadOnABearing) {
  TBeam* lintel = AddBeam(4, "Lintel", {Rec('U', duDead, "Wall", "5", "0", "", "L")});
  lintel->SetAutoOW(false);
  Recalc(lintel);
  TBeam* b = BeamOnBearings();
  TBearingPage page(false);
  page.Gather(*b);
  auto& r1 = page.Bear[1];
  EXPECT_FALSE(r1.BF->isEnabled());
  r1.Add->click();
  EXPECT_TRUE(r1.BF->isEnabled());
  int offered = -1;
  bool positionShown = true;
  testui::OnModal([&](QWidget* w) {
    auto* d = qobject_cast<TBFBeamDialog*>(w);
    ASSERT_NE(d, nullptr);
    offered = d->ListBox1->count();
    positionShown = d->aeFrom->isVisibleTo(d);
    d->rbR1->setChecked(true);
    d->btOK->click();
  });
  r1.BF->click();
  EXPECT_EQ(offered, 1);  // only the beam before this one
  EXPECT_FALSE(positionShown);
  EXPECT_EQ(r1.AddDesc->text(), "Beam: Lintel : R1");
  EXPECT_EQ(r1.AddDead->text(), QString("#%1R1").arg(lintel->Id()));
  EXPECT_EQ(r1.AddLive->text(), "N/A");
  // Cancel leaves the texts as they are.
  testui::OnModal([](QWidget* w) { qobject_cast<TBFBeamDialog*>(w)->btCancel->click(); });
  r1.BF->click();
  EXPECT_EQ(r1.AddLive->text(), "N/A");
  page.Scatter(*b);
  TBearings& br = Design(b)->Bearings;
  EXPECT_TRUE(br.Data.IncAddLoad[1]);
  EXPECT_EQ(br.Data.AddLoadDeadXP[1], "#" + std::to_string(lintel->Id()) + "R1");
  Recalc(b);
  EXPECT_NEAR(br.Data.AddLoadDead[1], 10, 10 * 1e-5);
  EXPECT_NEAR(br.Data.AddLoadLive[1], 0, 1e-6);
}

// Double clicks put the length back to the beam's width and the thickness to
// zero; the sketch's arrow dimensions the block and follows its type.
TEST_F(bearingPageUi, DoubleClickResetsAndTheSketchArrow) {
  TBeam* b = BeamOnBearings();
  TBearingPage page(false);
  page.resize(900, 600);
  page.Gather(*b);
  auto& r1 = page.Bear[1];
  auto& r2 = page.Bear[2];
  r1.Len->setValue(1200);
  r1.Thk->setValue(215);
  QTest::mouseDClick(r1.Len->findChild<QLineEdit*>(), Qt::LeftButton);
  EXPECT_EQ(r1.Len->value(), 165);  // overall width of 305x165x40 UB
  QTest::mouseDClick(r1.Thk->findChild<QLineEdit*>(), Qt::LeftButton);
  EXPECT_EQ(r1.Thk->value(), 0);
  EXPECT_TRUE(page.Changed());

  // Padstone and plate: a vertical arrow, window text on yellow, captioned
  // with the height; the plate's is the shorter.
  r1.Thk->setValue(215);
  TKqArrow* a1 = r1.Arrow;
  TKqArrow* a2 = r2.Arrow;
  EXPECT_TRUE(a1->isVisibleTo(&page));
  EXPECT_EQ(a1->Angle(), 90);
  EXPECT_EQ(a1->TextBackground(), QColor(Qt::yellow));
  EXPECT_EQ(a1->Caption(), "215");
  EXPECT_EQ(a2->Caption(), "15");
  EXPECT_GT(a1->height(), a2->height());
  // The arrow runs from the top to the bottom of its rectangle.
  EXPECT_EQ(a1->y1, a1->height() / 2 + a1->height() / 2);
  EXPECT_EQ(a1->y2, 0);
  r2.TypeButtons[0]->click();
  EXPECT_FALSE(a2->isVisibleTo(&page));
  r2.TypeButtons[2]->click();
  EXPECT_TRUE(a2->isVisibleTo(&page));
}

// A bearing's size or masonry figure the file gave that cannot be taken is
// kept as given and refuses the bearing. Its field can only show a stand-in:
// storing the page after another edit keeps the file's text; only an edit of
// that field by the user, the value shown typed again included, a copy from
// R1 or the calculator gives the user's value. What the bearing no longer
// uses (an omitted bearing's sizes, the masonry's unit once a strength is
// typed) is not read, so not kept.
TEST_F(bearingPageUi, AKeptTextStaysUntilItsOwnFieldIsEdited) {
  using TEdit = std::function<void(TBearingPage&)>;
  const TEdit none;
  auto type = [](QAbstractSpinBox* Box, const char* Text) { testui::TypeOver(Box, Text); };
  struct Case {
    int n;  // the bearing
    const char* attr;
    const char* text;
    TEdit edit;
    const char* stored;  // as saved after the page is stored; "" not saved
    bool kept;
  };
  const Case cases[] = {
      {1, "Width", "abc", none, "abc", true},
      {1, "Width", "abc", [](TBearingPage& p) { p.Bear[1].Wid->setValue(120); }, "120", false},
      // 0 shown: typed again, it is the user's (and refused as not entered).
      {1, "Width", "abc", [&](TBearingPage& p) { type(p.Bear[1].Wid, "0"); }, "0", false},
      // Omitted: its sizes are not read.
      {1, "Width", "abc", [](TBearingPage& p) { p.Bear[1].TypeButtons[0]->click(); }, "", false},
      {1, "Length", "1e9", none, "1e9", true},
      {1, "Length", "1e9", [](TBearingPage& p) { p.Bear[1].Len->setValue(1000); }, "1000", false},
      {1, "PadstoneHt", "x", none, "x", true},
      {1, "PadstoneHt", "x", [](TBearingPage& p) { p.Bear[1].Thk->setValue(150); }, "150", false},
      {1, "MasonryStrength", "weak", none, "weak", true},
      {1, "MasonryStrength", "weak", [](TBearingPage& p) { p.Bear[1].Masonry->setValue(1.0); }, "1.000",
       false},
      {2, "UnitStrength", "nan", none, "nan", true},
      // A strength typed by hand: the unit is no longer read.
      {2, "UnitStrength", "nan", [](TBearingPage& p) { p.Bear[2].Masonry->setValue(2.5); }, "", false},
      {2, "Width", "abc", none, "abc", true},
      {2, "Width", "abc", [](TBearingPage& p) { p.CopyToR2->click(); }, "100", false},
  };
  TBeam* a = BeamOnBearings();
  TItemList& list = ItemListInstance();
  const std::string fn = home.root + "/kept.zvb";
  ASSERT_TRUE(list.SaveFileAsXML(fn));
  for (const Case& k : cases) {
    SCOPED_TRACE("R" + std::to_string(k.n) + " " + k.attr + " " + k.text + (k.edit ? " edited" : ""));
    const std::string bearing = "BEARING_R" + std::to_string(k.n);
    TKqXML doc;
    ASSERT_TRUE(doc.LoadFromFile(fn));
    doc.Root().NodeByName("ITEM_1").NodeByName("STEEL").NodeByName(bearing).SetAttribute(k.attr, k.text);
    const std::string bad = home.root + "/bad.zvb";
    ASSERT_TRUE(doc.SaveToFile(bad));
    testenv::ReadProjectBack(bad);
    ASSERT_EQ(list.Count(), 1);
    auto* b = dynamic_cast<TBeam*>(list.Items(0));
    TBearingData& d = Design(b)->Bearings.Data;
    const auto i = static_cast<std::size_t>(k.n);
    ASSERT_TRUE(d.Unread[i].Holds(k.attr));
    std::unique_ptr<TBeamEditorPage> made(MakeBeamEditorPage(bepSteelBearings, nullptr));
    auto* page = dynamic_cast<TBearingPage*>(made.get());
    ASSERT_NE(page, nullptr);
    page->show();
    page->Gather(*b);
    page->Bear[k.n].Details->setPlainText("Checked on site");  // another edit
    if (k.edit) k.edit(*page);
    page->Scatter(*b);
    EXPECT_EQ(d.Details[i].Count(), d.BTyp[i] == btypNone ? 0 : 1);
    EXPECT_EQ(d.Unread[i].Holds(k.attr), k.kept);
    Recalc(b);
    EXPECT_EQ(PrintHolds(Design(b), "bearing not checked"), k.kept);
    ASSERT_TRUE(list.SaveFileAsXML(home.root + "/again.zvb"));
    TKqXML out;
    ASSERT_TRUE(out.LoadFromFile(home.root + "/again.zvb"));
    EXPECT_EQ(
        out.Root().NodeByName("ITEM_1").NodeByName("STEEL").NodeByName(bearing).ReadAttributeString(k.attr),
        k.stored);
  }
  (void)a;
}
