// The beam editor's timber page alone: filled from a timber beam, changed as
// a user would, and written back; the record and the calculation sheet follow.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <stdexcept>
#include <string>

#include "core/app_state.h"
#include "model/kq_xml.h"

#include "../timber_test_support.h"
#include "support/app_scope.h"
#include "support/user_input.h"
#include "timberrc/ui/timber_page.h"

using namespace timbertest;

namespace {

class TimberPage : public TimberFixture {
protected:
  testui::AppScope app;
  template <class T>
  static T* Find(QWidget& W, const char* Name) {
    T* t = W.findChild<T*>(Name);
    EXPECT_NE(t, nullptr) << Name;
    return t;
  }
  static void Type(QComboBox* c, const QString& Text) {
    c->lineEdit()->selectAll();
    QTest::keyClicks(c->lineEdit(), Text);
  }
  // A flitch beam of a 10 mm plate D-25 deep on M12 bolts 50 mm off centre.
  static void MakeFlitched(TBeamTimberData& t) {
    t.Flitched = true;
    t.fbXP = "10";
    t.fdXP = "D-25";
    t.fBoltDiam = 12;
    t.fBoltOffset = 50;
  }
  // The design's element saved into Doc with its attribute Attr set to Text,
  // and read back, as a file that gives that text reads.
  static void ReadWith(TFlitchBeam* d, TKqXML& Doc, const char* Attr, const std::string& Text) {
    const TXmlNode given = Doc.Root().NodeNew("TIMBER");
    d->XMLSaveToNode(given);
    given.SetAttribute(Attr, Text);
    d->XMLReadFromNode(given);
  }
};

TEST_F(TimberPage, RegisteredAsTheTimberPage) {
  RegisterTimberBeamPage();
  std::unique_ptr<TBeamEditorPage> p(MakeBeamEditorPage(bepTimber, nullptr));
  EXPECT_NE(dynamic_cast<TTimberPage*>(p.get()), nullptr);
  UnregisterBeamEditorPage(bepTimber);
}

TEST_F(TimberPage, GatherShowsTheRecordAndScatterWritesTheUsersChanges) {
  // An imposed load: a permanent load alone would take k_mod,perm.
  TBeam* b = TimberBeam(2.0f, {Rec('U', duQA, "Floor", "1.35")}, "47", "120", "C24");
  TFlitchBeam* d = Design(b);
  const std::string sheetBefore = d->Name();
  TTimberPage page;
  page.Gather(*b);
  EXPECT_FALSE(page.Changed());
  EXPECT_EQ(Find<QComboBox>(page, "coTimWidth")->currentText(), "47");
  EXPECT_EQ(Find<QComboBox>(page, "coTimDepth")->currentText(), "120");
  auto* species = Find<QListWidget>(page, "lbTimSpecies");
  ASSERT_NE(species->currentItem(), nullptr);
  EXPECT_EQ(species->currentItem()->text(), "C24");
  EXPECT_FALSE(Find<QWidget>(page, "gbTimFlitch")->isEnabled());

  // The user picks 75 x 200 C16, load sharing, short term, service class 2.
  Type(Find<QComboBox>(page, "coTimWidth"), "75");
  EXPECT_TRUE(page.Changed());
  Type(Find<QComboBox>(page, "coTimDepth"), "200");
  species->setCurrentItem(species->findItems("C16", Qt::MatchExactly).first());
  QTest::mouseClick(Find<QCheckBox>(page, "cbTimLoadSharing"), Qt::LeftButton);
  for (QRadioButton* r : page.findChildren<QRadioButton*>()) {
    if (r->text() == "Short term" || r->text() == "2 (dry, unheated)") QTest::mouseClick(r, Qt::LeftButton);
  }
  Find<QPlainTextEdit>(page, "memTimNotes")->setPlainText("Joists at 400 c/s");
  page.Scatter(*b);
  EXPECT_FALSE(page.Changed());
  EXPECT_EQ(d->Data.bXP, "75");
  EXPECT_EQ(d->Data.dXP, "200");
  EXPECT_EQ(d->Data.GradeName(), "C16");
  EXPECT_TRUE(d->Data.LoadSharing);
  EXPECT_EQ(d->Data.LiveLoadDur, tldShort);
  EXPECT_EQ(d->Data.Wet, TimSC2);
  ASSERT_EQ(d->Data.Notes.Count(), 1);

  // The sheet follows: C16 f_m,k = 16, k_mod (SC2 short term) = 0.9, k_sys = 1.1,
  // k_h = 1 (h = 200): f_m,y,d = 1.1 x 16 x 0.9/1.3 = 12.1846 N/mm2.
  b->RecalcAndRefresh();
  EXPECT_NE(d->Name(), sheetBefore);
  EXPECT_EQ(d->Name(), "75 x 200 C16");
  EXPECT_NEAR(d->Fmyd, 12.1846, 1e-3);
  EXPECT_TRUE(PrintHolds(d, "<e>Use <s>75 x 200 C16"));
  EXPECT_TRUE(PrintHolds(d, "Joists at 400 c/s"));
}

TEST_F(TimberPage, FlitchAndGlulamAsTheUserSwitchesThem) {
  TBeam* b = TimberBeam(4.5f, {Rec('U', duDead, "Dead", "2.0"), Rec('U', duQA, "Imposed", "2.5")}, "2No 47",
                        "225", "C24");
  TFlitchBeam* d = Design(b);
  TTimberPage page;
  page.Gather(*b);
  auto* flitch = Find<QCheckBox>(page, "cbTimFlitch");
  QTest::mouseClick(flitch, Qt::LeftButton);
  EXPECT_TRUE(Find<QWidget>(page, "gbTimFlitch")->isEnabled());
  EXPECT_EQ(Find<QLineEdit>(page, "aeTimFlitchThick")->text(), "10");
  EXPECT_EQ(Find<QLineEdit>(page, "aeTimFlitchHeight")->text(), "D-25");
  Find<QComboBox>(page, "acoFlitchBolts")->setCurrentText("12");
  Find<QSpinBox>(page, "aseTimFlitchOffset")->setValue(50);
  page.Scatter(*b);
  EXPECT_TRUE(d->Data.Flitched);
  EXPECT_EQ(d->Data.fdXP, "D-25");
  EXPECT_EQ(d->Data.fBoltDiam, 12);
  b->RecalcAndRefresh();
  // Plate 10 x (225 - 25) = 10 x 200.
  EXPECT_EQ(d->Name(), "2No 47 x 225 C24 + 10 x 200 flitch plate");
  EXPECT_TRUE(PrintHolds(d, "<e>Bolting:"));

  // Glulam switches the flitch off and sizes the member from its laminations.
  page.Gather(*b);
  Find<QTabWidget>(page, "pcTimGrade")->setCurrentIndex(1);
  EXPECT_FALSE(flitch->isChecked());
  EXPECT_FALSE(flitch->isEnabled());
  Find<QSpinBox>(page, "aseTimGlulamlLams")->setValue(8);
  Type(Find<QComboBox>(page, "acoTimGlulamWidth"), "90");
  page.Scatter(*b);
  EXPECT_TRUE(d->Data.IsGlulam);
  EXPECT_FALSE(d->Data.Flitched);
  EXPECT_EQ(d->Data.dXP, "360");  // 8 x 45
  EXPECT_EQ(d->Data.bXP, "90");
  b->RecalcAndRefresh();
  EXPECT_NE(d->Name().find("90 x 360 GL"), std::string::npos) << d->Name();

  // A glulam size typed with its unit is that length: 0.115 m wide and 40 mm
  // laminations, 8 x 40 = 320 deep (they read as 0 and became 65 and 33). A
  // size that is no length is refused before anything is taken.
  Type(Find<QComboBox>(page, "acoTimGlulamWidth"), "0.115 m");
  Type(Find<QComboBox>(page, "acoTimGlulamLamThk"), "40 mm");
  page.Scatter(*b);
  EXPECT_EQ(d->Data.bXP, "115");
  EXPECT_EQ(d->Data.GlulamLamThk, 40);
  EXPECT_EQ(d->Data.dXP, "320");
  for (const char* bad : {"abc", "115 kN", "115abc"}) {
    Type(Find<QComboBox>(page, "acoTimGlulamWidth"), bad);
    EXPECT_THROW(page.Scatter(*b), std::runtime_error) << bad;
    EXPECT_EQ(d->Data.bXP, "115") << bad;
  }
}

// A flitch beam's width box holds the timbers; beside it the overall width,
// timbers and plate together: 110 + 10 = 120 mm (it used to show 110 as the
// O/A width). "2No 55" reads as 2 x 55 = 110 as the design reads it.
TEST_F(TimberPage, FlitchBeamShowsItsOverallWidth) {
  TBeam* b = TimberBeam(4.5f, {Rec('U', duDead, "Dead", "2.0")}, "2No 55", "225", "C24");
  TFlitchBeam* d = Design(b);
  d->Data.Flitched = true;
  d->Data.fbXP = "10";
  d->Data.fdXP = "D-25";
  TTimberPage page;
  page.Gather(*b);
  auto* label = Find<QLabel>(page, "lbTimWidth");
  auto* oa = Find<QLabel>(page, "stTimOAWidth");
  EXPECT_EQ(label->text(), "Timber width:");
  EXPECT_EQ(oa->text(), "O/A width: 120 mm");
  // A 12 mm plate typed in: 110 + 12 = 122 mm.
  auto* plate = Find<QLineEdit>(page, "aeTimFlitchThick");
  plate->selectAll();
  QTest::keyClicks(plate, "12");
  EXPECT_EQ(oa->text(), "O/A width: 122 mm");
  // Not a flitch beam: the width is the overall width and nothing stands beside it.
  QTest::mouseClick(Find<QCheckBox>(page, "cbTimFlitch"), Qt::LeftButton);
  EXPECT_EQ(label->text(), "O/A Width:");
  EXPECT_EQ(oa->text(), "");
}

// The page on the flitch beam of the screenshot project.
TEST_F(TimberPage, ShowsTheFlitchBeamOfTheScreenshotProject) {
  TItemList& list = ItemListInstance();
  ProjectLoading = true;
  ASSERT_TRUE(list.ReadProjectFile(LINTORA_TEST_FIXTURES "/../../docs/screenshots/timber.zvb"));
  ProjectLoading = false;
  auto* b = dynamic_cast<TBeam*>(list.Items(1));
  ASSERT_NE(b, nullptr);
  b->RecalcAndRefresh();
  TTimberPage page;
  page.resize(760, 900);
  page.Gather(*b);
  EXPECT_TRUE(Find<QCheckBox>(page, "cbTimFlitch")->isChecked());
  EXPECT_EQ(Find<QLineEdit>(page, "aeTimFlitchHeight")->text(), "D-25");
  EXPECT_EQ(Find<QComboBox>(page, "coTimWidth")->currentText(), "2No 47");
}

}  // namespace

// Opening the page on a flitch beam in service class 3 leaves the class alone:
// only the design refuses it.
TEST_F(TimberPage, FlitchRecordKeepsItsServiceClass) {
  TBeam* b = TimberBeam(4.5f, {Rec('U', duQA, "Floor", "2")}, "2No 47", "225", "C24", [](TBeamTimberData& t) {
    t.Flitched = true;
    t.fbXP = "10";
    t.fdXP = "200";
    t.fBoltDiam = 12;
    t.fBoltOffset = 50;
    t.Wet = TimSC3;
  });
  TTimberPage page;
  page.Gather(*b);
  page.Scatter(*b);
  EXPECT_EQ(Design(b)->Data.Wet, TimSC3);
}

// The bottom edge's lateral buckling length (in compression under uplift) is
// shown and written back beside the top edge's.
TEST_F(TimberPage, BottomEdgeBucklingLengthIsShownAndWrittenBack) {
  TBeam* b = TimberBeam(4.0f, {Rec('U', duDead, "Roof", "0.4"), Rec('U', duQW, "Wind", "-1.5")}, "47", "200",
                        "C24", [](TBeamTimberData& t) { t.LTBLengthBottomXP = "2"; });
  TFlitchBeam* d = Design(b);
  TTimberPage page;
  page.Gather(*b);
  auto* bottom = Find<QLineEdit>(page, "edTimLTBLengthBottom");
  EXPECT_EQ(bottom->text(), "2");
  bottom->clear();
  QTest::keyClicks(bottom, "4");
  EXPECT_TRUE(page.Changed());
  page.Scatter(*b);
  EXPECT_EQ(d->Data.LTBLengthBottomXP, "4");
  EXPECT_EQ(d->Data.LTBLengthXP, "");
}

// A lamination count or thickness, a flitch bolt's diameter or offset, or a
// grade or service class, that the file gave and that cannot be taken is kept
// as given and refuses the beam.
// Its field can only show a stand-in: storing the page after another edit
// keeps the file's text; only an edit of that field by the user, the value
// shown typed or chosen again included, gives the user's value. A glulam's
// or a flitch beam's sizes go with it when the user makes the beam another.
TEST_F(TimberPage, AKeptTextStaysUntilItsOwnFieldIsEdited) {
  using TEdit = std::function<void(TTimberPage&)>;
  const TEdit none;
  auto choose = [](QComboBox* Box, const QString& Text) { testui::Choose(Box, Text); };
  auto typeSpin = [](QSpinBox* Box, const char* Text) { testui::TypeOver(Box, Text); };
  struct Case {
    bool glulam;  // else a flitch beam
    const char* attr;
    const char* text;
    TEdit edit;
    const char* stored;  // as saved after the page is stored; "" not saved
    bool kept;
  };
  const Case cases[] = {
      {true, "Laminations", "abc", none, "abc", true},
      {true, "Laminations", "0", none, "0", true},
      {true, "Laminations", "abc",
       [](TTimberPage& p) { Find<QSpinBox>(p, "aseTimGlulamlLams")->setValue(8); }, "8", false},
      // 7 shown (315 / 45): typed again, it is the user's.
      {true, "Laminations", "abc",
       [&](TTimberPage& p) { typeSpin(Find<QSpinBox>(p, "aseTimGlulamlLams"), "7"); }, "7", false},
      {true, "LaminationThk", "4.5e1", none, "4.5e1", true},
      {true, "LaminationThk", "4.5e1",
       [](TTimberPage& p) { Type(Find<QComboBox>(p, "acoTimGlulamLamThk"), "45"); }, "45", false},
      // Made a solid beam: no lamination is read.
      {true, "Laminations", "abc",
       [](TTimberPage& p) { Find<QTabWidget>(p, "pcTimGrade")->setCurrentIndex(0); }, "", false},
      {false, "FlitchBoltDiam", "nan", none, "nan", true},
      // M12 shown: chosen again, it is the user's.
      {false, "FlitchBoltDiam", "nan",
       [&](TTimberPage& p) { choose(Find<QComboBox>(p, "acoFlitchBolts"), "12"); }, "12", false},
      {false, "FlitchBoltOffset", "1e9", none, "1e9", true},
      {false, "FlitchBoltOffset", "1e9",
       [](TTimberPage& p) { Find<QSpinBox>(p, "aseTimFlitchOffset")->setValue(60); }, "60", false},
      // No longer flitched: no bolt is read.
      {false, "FlitchBoltOffset", "1e9", [](TTimberPage& p) { Find<QCheckBox>(p, "cbTimFlitch")->click(); },
       "", false},
      // A grade or service class the program does not know: the list shows
      // none, or a stand-in, until one is chosen.
      {false, "Grade", "C99", none, "C99", true},
      // C16 shown (the table's first): clicked, it is the user's.
      {false, "Grade", "C99",
       [](TTimberPage& p) {
         auto* list = Find<QListWidget>(p, "lbTimSpecies");
         QListWidgetItem* c16 = list->findItems("C16", Qt::MatchExactly).value(0);
         ASSERT_NE(c16, nullptr);
         list->scrollToItem(c16);
         QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(c16).center());
       },
       "C16", false},
      {true, "Grade", "GL99h", none, "GL99h", true},
      {true, "Grade", "GL99h",
       [&](TTimberPage& p) { choose(Find<QComboBox>(p, "acoTimGlulamGrade"), "GL28h"); }, "GL28h", false},
      {true, "ServiceClass", "4", none, "4", true},
      {true, "ServiceClass", "4",
       [](TTimberPage& p) {
         for (auto* r : p.findChildren<QRadioButton*>())
           if (r->text() == "2 (dry, unheated)") r->click();
       },
       "2", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.attr) + " " + k.text + (k.edit ? " edited" : ""));
    TBeam* b = TimberBeam(4.5f, {Rec('U', duDead, "Dead", "2.0"), Rec('U', duQA, "Imposed", "2.5")},
                          k.glulam ? "90" : "2No 47", k.glulam ? "315" : "225", k.glulam ? "GL24h" : "C24",
                          [&](TBeamTimberData& t) {
                            if (k.glulam) {
                              t.IsGlulam = true;
                              t.SetGrade("GL24h");
                              t.GlulamLamCt = 7;
                              t.GlulamLamThk = 45;
                            } else {
                              MakeFlitched(t);
                            }
                          });
    TFlitchBeam* d = Design(b);
    TKqXML doc("T");
    ReadWith(d, doc, k.attr, k.text);
    ASSERT_TRUE(d->Data.Unread.Holds(k.attr));
    TTimberPage page;
    page.show();
    page.Gather(*b);
    Find<QSpinBox>(page, "enTimFlag")->setValue(50);  // another edit
    if (k.edit) k.edit(page);
    page.Scatter(*b);
    EXPECT_EQ(d->Data.FlagIf, 50);
    EXPECT_EQ(d->Data.Unread.Holds(k.attr), k.kept);
    Recalc(b);
    EXPECT_EQ(d->FailModes.Contains(fmCannotHandle), k.kept);
    const TXmlNode saved = doc.Root().NodeNew("SAVED");
    d->XMLSaveToNode(saved);
    EXPECT_EQ(saved.ReadAttributeString(k.attr), k.stored);
  }
}

// A size, limit or buckling length kept from a file is shown and stored as
// the file gives it, whatever its length: the boxes took 7 characters, so
// "2 No 47 mm" was shown and stored as "2 No 47" by an Apply that touched it
// not. One longer than any field holds (32767 characters) is shown as far as
// it goes and kept whole until the user types in its field.
TEST_F(TimberPage, ATextKeptFromAFileIsShownAndStoredWhole) {
  const std::string huge(40000, '4');
  struct Case {
    const char* attr;
    std::string text;
    const char* field;
    bool typed;  // the user types "75" in its field
    std::string stored;
  };
  const Case cases[] = {
      {"Width", "2 No 47 mm", "coTimWidth", false, "2 No 47 mm"},
      {"Depth", "225.0 mm", "coTimDepth", false, "225.0 mm"},
      {"FlitchPlateWidth", "0.0100 m", "aeTimFlitchThick", false, "0.0100 m"},
      {"FlitchPlateDepth", "D - 25 mm", "aeTimFlitchHeight", false, "D - 25 mm"},
      {"MaxDefSpan", "L/333.33", "coTimMaxDefSpan", false, "L/333.33"},
      {"MaxDefCantR1", "L/166.667", "coTimMaxDefCantR1", false, "L/166.667"},
      {"MaxDefCantR2", "0.0060 x L", "coTimMaxDefCantR2", false, "0.0060 x L"},
      {"LTBLength", "2500.0 mm", "edTimLTBLength", false, "2500.0 mm"},
      {"Width", huge, "coTimWidth", false, huge},
      {"LTBLengthBottom", huge, "edTimLTBLengthBottom", false, huge},
      {"Width", huge, "coTimWidth", true, "75"},
      {"Depth", "225.0 mm", "coTimDepth", true, "75"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.attr) + " " + k.text.substr(0, 20) + (k.typed ? " typed over" : ""));
    TBeam* b = TimberBeam(4.5f, {Rec('U', duDead, "Dead", "2.0"), Rec('U', duQA, "Imposed", "2.5")}, "2No 47",
                          "225", "C24", MakeFlitched);
    TFlitchBeam* d = Design(b);
    TKqXML doc("T");
    ReadWith(d, doc, k.attr, k.text);
    TTimberPage page;
    page.show();
    page.Gather(*b);
    auto* combo = page.findChild<QComboBox*>(k.field);
    QLineEdit* edit = combo ? combo->lineEdit() : page.findChild<QLineEdit*>(k.field);
    ASSERT_NE(edit, nullptr);
    const std::size_t shown = std::min<std::size_t>(k.text.size(), 32767);
    EXPECT_EQ(edit->text().toStdString(), k.text.substr(0, shown));
    Find<QSpinBox>(page, "enTimFlag")->setValue(50);  // another edit
    if (k.typed) testui::TypeOver(edit, "75");
    page.Scatter(*b);
    EXPECT_EQ(d->Data.FlagIf, 50);
    // Saved and read again, it is what the file gave, or what the user typed.
    const TXmlNode saved = doc.Root().NodeNew("SAVED");
    d->XMLSaveToNode(saved);
    EXPECT_EQ(saved.ReadAttributeString(k.attr), k.stored);
    d->XMLReadFromNode(saved);
    const TXmlNode again = doc.Root().NodeNew("AGAIN");
    d->XMLSaveToNode(again);
    EXPECT_EQ(again.ReadAttributeString(k.attr), k.stored);
  }
}
