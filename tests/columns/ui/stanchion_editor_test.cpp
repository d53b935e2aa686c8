// The stanchion editor alone, on the main window's queries: it keeps to its
// stanchion when the items are renumbered, takes another when told, closes
// when its stanchion went, gathers again on a section refresh, and moves the
// focus through the message it posts to itself.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "../column_test_support.h"
#include "../stanchion_test_support.h"
#include "beam/ui/beam_editor_notes.h"
#include "column_grid_keys.h"
#include "columns/ui/column_loads_grid.h"
#include "columns/ui/stanchion_editor.h"
#include "columns/ui/steel_cross_section.h"
#include "core/app_state.h"
#include "core/config.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/coloured_tabs.h"
#include "model/item_list.h"
#include "model/kq_xml.h"
#include "platform/user_interaction.h"
#include "support/app_scope.h"
#include "support/shown_text.h"

namespace {

class StanchionEditor : public coltest::StanchionFixture {
protected:
  void SetUp() override {
    StanchionFixture::SetUp();
    // As the main window does: the item is marked edited and worked out again.
    main.On(WM_APP_ITEMCHANGED, [](platform::WPARAM w, platform::LPARAM) -> std::optional<platform::LRESULT> {
      if (auto* c = dynamic_cast<TJxStanchion*>(ItemId(static_cast<int>(w)))) {
        c->SetEdited(true);
        c->AutoSelect();
      }
      return 0;
    });
  }
  void TearDown() override {
    dlg.reset();
    StanchionFixture::TearDown();
  }
  // Columns "Grid A" and "Grid B"; the editor on Edited, shown.
  void Setup(int Edited) {
    const TColumnLoadRec roof = coltest::ColRec('A', duDead, "Roof", "500");
    a = Column("203x203x46 UC", S275, 4.0f, {roof}, "Grid A");
    b = Column("254x254x73 UC", S275, 4.0f, {roof}, "Grid B");
    // Made once the catalogue is loaded: its section-type boxes come from it.
    dlg = std::make_unique<TJxStanchEditDlg>();
    dlg->show();
    dlg->SetItemId(Edited);
  }
  void Type(const QString& Location) {
    dlg->edLocation->setText(Location);
    emit dlg->edLocation->textEdited(Location);
  }
  // The two columns change places, as Move does, without the main window's notice.
  static void Swap() {
    ItemListInstance().Exchange(0, 1);
    ItemListInstance().Renumber();
  }
  int Notify(int NewId) {
    int out = -1;
    dlg->Target.Send(WM_APP_ITEMIDCHANGED, static_cast<platform::WPARAM>(NewId),
                     reinterpret_cast<platform::LPARAM>(&out));
    return out;
  }
  bool Activate() {
    dlg->activateWindow();
    return QTest::qWaitForWindowActive(dlg.get(), 60000);
  }

  testui::AppScope app;
  platform::ScriptedInteraction ui;
  TJxStanchion* a = nullptr;
  TJxStanchion* b = nullptr;
  std::unique_ptr<TJxStanchEditDlg> dlg;
};

// Told its stanchion's new number (or nothing), it follows it by its unique
// id: nothing is asked and the edits stay, to be applied to that stanchion.
TEST_F(StanchionEditor, FollowsItsStanchionToItsNewNumberKeepingItsEdits) {
  Setup(2);
  Type("Grid B, level 2");
  Swap();
  ASSERT_EQ(b->Id(), 1);
  EXPECT_EQ(Notify(1), 1);
  EXPECT_EQ(dlg->ItemId(), 1);
  EXPECT_TRUE(dlg->windowTitle().startsWith("ITEM 1:"));
  EXPECT_TRUE(dlg->Changed());
  EXPECT_EQ(dlg->edLocation->text(), "Grid B, level 2");
  EXPECT_TRUE(ui.boxes.empty());
  // Back again, told nothing but that numbers changed.
  Swap();
  EXPECT_EQ(Notify(0), 2);
  EXPECT_TRUE(dlg->Changed());
  dlg->btApply->click();
  EXPECT_EQ(b->Location(), "Grid B, level 2");
  EXPECT_EQ(a->Location(), "Grid A");
  EXPECT_TRUE(ui.boxes.empty());
}

// Told another stanchion's number, it moves there, asking first about its
// edits; Yes applies them to the stanchion being left.
TEST_F(StanchionEditor, TakesAnotherStanchionWhenToldAskingAboutItsEdits) {
  Setup(1);
  Type("Grid A, level 2");
  ui.AnswerBox(platform::mrYes);
  EXPECT_EQ(Notify(2), 2);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "Item 1 has changed: commit changes?");
  EXPECT_EQ(a->Location(), "Grid A, level 2");
  EXPECT_EQ(dlg->ItemId(), 2);
  EXPECT_EQ(dlg->edLocation->text(), "Grid B");
  EXPECT_FALSE(dlg->Changed());
}

// Its stanchion cut: the editor closes, asking nothing, and takes no other
// item, whatever number it is told.
TEST_F(StanchionEditor, ClosesWhenItsStanchionWent) {
  Setup(2);
  Type("pending");
  ItemListInstance().FreeAndDelete(1);
  EXPECT_EQ(Notify(1), 0);
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(dlg->GetCanClose(), 1);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(a->Location(), "Grid A");
}

// A section refresh gathers from its own stanchion found by its unique id,
// even before it was told of a new number.
TEST_F(StanchionEditor, SectionRefreshGathersFromItsOwnStanchion) {
  Setup(2);
  EXPECT_EQ(dlg->btStlCheck->text(), "254x254x73 UC");
  ASSERT_TRUE(b->SetStlSecName("305x305x97 UC"));
  b->AutoSelect();
  Swap();  // "Grid A" now holds number 2
  dlg->Target.Send(WM_APP_REFRESHSECTION);
  EXPECT_EQ(dlg->ItemId(), 1);
  EXPECT_EQ(dlg->edLocation->text(), "Grid B");
  EXPECT_EQ(dlg->btStlCheck->text(), "305x305x97 UC");
  EXPECT_EQ(dlg->lCopyOfSectionName->text(), "SECTION SIZE: 305x305x97 UC");
  EXPECT_FALSE(dlg->Changed());
}

// The focus request focuses a control of the editor and nothing else.
TEST_F(StanchionEditor, FocusRequestTakesOnlyItsOwnControls) {
  Setup(1);
  QLineEdit stranger;
  stranger.show();
  ASSERT_TRUE(Activate());
  dlg->Target.Send(WM_APP_FOCUSCONTROL, 0, reinterpret_cast<platform::LPARAM>(dlg->btHelp));
  EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(dlg->btHelp));
  dlg->Target.Send(WM_APP_FOCUSCONTROL, 0, reinterpret_cast<platform::LPARAM>(&stranger));
  EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(dlg->btHelp));
  // From another window, with no control: the editor takes the focus back.
  stranger.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&stranger, 60000));
  dlg->Target.Send(WM_APP_FOCUSCONTROL, 0, 0);
  EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get(), 60000));
  EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(dlg->btHelp));
}

// Each page starts on its own control, through a focus request the editor
// posts to itself, and sets its help topic and caption.
TEST_F(StanchionEditor, EachPageStartsOnItsControlThroughAPostedRequest) {
  Setup(1);
  ASSERT_TRUE(Activate());
  dlg->rbMinWeight->click();
  dlg->rbBaseYes->click();
  platform::ProcessMessages();
  struct Case {
    int tab;
    QWidget* focus;
    int help;
    const char* caption;
  };
  QCheckBox* firstType = dlg->cbStlUse.empty() ? nullptr : dlg->cbStlUse[0];
  ASSERT_NE(firstType, nullptr);
  ASSERT_TRUE(firstType->isEnabled());
  const Case cases[] = {
      {1, firstType, 100034, "ITEM 1: COLUMN DETAILS"},
      {2, dlg->rbBaseYes, 100035, "ITEM 1: COLUMN BASEPLATE DETAILS"},
      {0, dlg->edLocation, 100033, "ITEM 1: COLUMN LOADING"},
  };
  for (const Case& k : cases) {
    dlg->TabControl1->setCurrentIndex(k.tab);
    EXPECT_GE(platform::PendingMessages(), 1u) << k.tab;
    platform::ProcessMessages();
    EXPECT_EQ(QApplication::focusWidget(), k.focus) << k.tab;
    EXPECT_EQ(dlg->property("HelpContext").toInt(), k.help) << k.tab;
    EXPECT_EQ(dlg->windowTitle(), k.caption);
  }
  // Checking a given section leaves no section type to start on: the group.
  dlg->rbStlCheck->click();
  dlg->TabControl1->setCurrentIndex(1);
  platform::ProcessMessages();
  EXPECT_EQ(dlg->focusWidget(), static_cast<QWidget*>(dlg->gbSections));
}

// "Loads", "Section" and "Base" are drawn in the tab colours unless the theme draws tabs.
TEST_F(StanchionEditor, TabsAreColouredUnlessThemed) {
  SetSettingBool(cfgTabsUseTheme, false);
  {
    TJxStanchEditDlg ed;
    ASSERT_EQ(ed.TabControl1->count(), 3);
    EXPECT_TRUE(TabsColoured(ed.TabControl1));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ColouredTabColour(ed.TabControl1, i), i);
  }
  SetSettingBool(cfgTabsUseTheme, true);
  TJxStanchEditDlg themed;
  EXPECT_FALSE(TabsColoured(themed.TabControl1));
}

// The base page draws the plate as a light blue square with the section in
// its middle, on the plate's colour.
TEST_F(StanchionEditor, TheBasePlateIsASquareWithTheSectionInItsMiddle) {
  Setup(1);
  dlg->rbBaseYes->click();
  dlg->TabControl1->setCurrentIndex(2);
  platform::ProcessMessages();
  ASSERT_TRUE(dlg->Shape1->isVisible());
  const QRect plate = dlg->Shape1->rect();
  EXPECT_EQ(plate.width(), plate.height());
  const QRect section = dlg->BaseXSec->geometry();
  EXPECT_LT(section.width(), plate.width());
  EXPECT_LE(std::abs(section.center().x() - plate.center().x()), 1);
  EXPECT_LE(std::abs(section.center().y() - plate.center().y()), 1);
  const QImage shot = dlg->Shape1->grab().toImage();
  EXPECT_EQ(shot.pixelColor(section.left() / 2, plate.height() / 2), QColor(240, 251, 255));
}

// A new stanchion takes the grade the user setup names, and the grade list
// offers S235 only when the user asks for it or the column holds it.
TEST_F(StanchionEditor, ANewStanchionTakesTheUserSetupGradeAndTheListShowsWhatItHolds) {
  SetSettingBool(cfgShowS235, false);
  // A column that holds S235 shows it, selected.
  Setup(1);
  a->Data.SetStlGrade(S235);
  dlg->Gather();
  ASSERT_EQ(dlg->GradeItems.size(), 3u);
  EXPECT_EQ(dlg->GradeItems[0]->text(), "S235");
  EXPECT_TRUE(dlg->GradeItems[0]->isChecked());
  const int saved = DefaultSteelGrade;
  for (const auto& [setup, grade] : {std::pair{dsgS275, S275}, std::pair{dsgS355, S355}}) {
    DefaultSteelGrade = setup;
    auto* c = dynamic_cast<TJxStanchion*>(ItemListInstance().CreateItem(whStlCol));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Data.StlGrade(), grade) << setup;
    dlg->SetItemId(c->Id());
    ASSERT_EQ(dlg->GradeItems.size(), 2u) << "S235 hidden";
    for (QRadioButton* r : dlg->GradeItems)
      EXPECT_EQ(r->isChecked(), r->text() == StlGradeNames[grade]) << r->text().toStdString();
  }
  DefaultSteelGrade = saved;
}

// Values that cannot be checked are refused on Apply: an effective length
// below 0 or not a length, a length above out of range, a load the
// evaluator cannot read. Nothing is stored and the edits stay.
// A location from a received file shows over the section and base pages as
// its characters: an automatic label would take it as markup and read the
// picture it names.
TEST_F(StanchionEditor, AReceivedLocationShowsAsItsCharacters) {
  const std::string where = "<b>Grid C</b> <img src=\"grid.png\">";
  const TColumnLoadRec roof = coltest::ColRec('A', duDead, "Roof", "500");
  a = Column("203x203x46 UC", S275, 4.0f, {roof}, where);
  dlg = std::make_unique<TJxStanchEditDlg>();
  dlg->show();
  dlg->SetItemId(a->Id());
  for (QLabel* l : {dlg->lCopyOfLocation1, dlg->lCopyOfLocation2})
    EXPECT_EQ(testui::LabelAsShown(*l).toStdString(), "Location: " + where);
}

TEST_F(StanchionEditor, ValuesThatCannotBeCheckedAreRefusedOnApply) {
  Setup(1);
  struct Case {
    QComboBox* box;
    const char* text;
    const char* said;
  };
  const Case cases[] = {
      {dlg->coLexXP, "-1.0L",
       "Major axis effective length \"-1.0L\" is below 0: the changes were not applied"},
      {dlg->coLeyXP, "-4", "Minor axis effective length \"-4\" is below 0: the changes were not applied"},
      {dlg->coLeyXP, "abc",
       "Minor axis effective length \"abc\" is not a length: the changes were not applied"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    dlg->coLexXP->setEditText("1.0L");
    dlg->coLeyXP->setEditText("1.0L");
    k.box->setEditText(k.text);
    ui.boxes.clear();
    dlg->Apply();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].Text, k.said);
    EXPECT_EQ(a->Loads.EffLenXPMajor(), "1.0L");
    EXPECT_EQ(a->Loads.EffLenXPMinor(), "1.0L");
    EXPECT_TRUE(dlg->Changed());
    EXPECT_TRUE(dlg->isVisible());
  }
  dlg->coLexXP->setEditText("1.0L");
  dlg->coLeyXP->setEditText("1.0L");
  dlg->cbAbove->click();
  dlg->enLengthAbove->setText("-3");
  ui.boxes.clear();
  dlg->Apply();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text,
            "Length above \"-3\" is not a length from 0 to 100 m: the changes were not applied");
  dlg->cbAbove->click();
  dlg->Grid->SetCell(1, clcLoad, "abc");
  ui.boxes.clear();
  dlg->Apply();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "Row 1: load \"abc\" is not a number: the changes were not applied");
  EXPECT_EQ(a->Loads.Items(0)->LoadXP(), "500");
  // Closing with "Apply changes" keeps the editor open to correct them.
  ui.boxes.clear();
  ui.AnswerBox(platform::mrYes);
  dlg->close();
  EXPECT_TRUE(dlg->isVisible());
  dlg->Grid->SetCell(1, clcLoad, "600");
  ui.boxes.clear();
  dlg->Apply();
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(a->Loads.Items(0)->LoadXP(), "600");
}

// The editor takes every length a file may hold: a 25 m column opens as 25 m.
TEST_F(StanchionEditor, ALongColumnIsNotShortenedByTheEditor) {
  Setup(1);
  a->Loads.SetLengthm(25.0f);
  dlg->Gather();
  EXPECT_DOUBLE_EQ(dlg->aseLength->value(), 25.0);
  EXPECT_DOUBLE_EQ(dlg->aseLength->maximum(), 100.0);
  Type("Grid A, level 3");
  dlg->Apply();
  EXPECT_FLOAT_EQ(a->Lengthm(), 25.0f);
}

// The Section page takes notes from the notes library ("Use this note", "Add
// this note") and edits them in the large window editor, as the post's does.
TEST_F(StanchionEditor, TheSectionPageHasTheStandardNotes) {
  std::string editedWhat;
  InstallBeamEditorNotes(
      {[](platform::TStringList& Titles, int) { Titles.AddObject("Grout note", reinterpret_cast<void*>(3)); },
       [](int Index, platform::TStringList& Lines) {
         Lines.Add("Note " + std::to_string(Index));
         Lines.Add("grout to be non-shrink");
       },
       [&editedWhat](QWidget*, const std::string& What, std::string& Text) {
         editedWhat = What;
         Text += "\nfrom the editor";
         return true;
       }});
  const struct TNotesGone {
    ~TNotesGone() { InstallBeamEditorNotes({}); }
  } gone;
  Setup(1);
  dlg->TabControl1->setCurrentIndex(1);
  auto* notes = dlg->findChild<QComboBox*>("acoStdNotes");
  ASSERT_NE(notes, nullptr);
  EXPECT_TRUE(notes->isEnabled());
  EXPECT_EQ(notes->currentText(), "Grout note");
  QToolButton* use = nullptr;
  QToolButton* add = nullptr;
  QToolButton* editor = nullptr;
  for (QToolButton* t : dlg->findChildren<QToolButton*>()) {
    if (t->toolTip() == "Use this note") use = t;
    if (t->toolTip() == "Add this note") add = t;
    if (t->text() == "Editor") editor = t;
  }
  ASSERT_NE(use, nullptr);
  ASSERT_NE(add, nullptr);
  ASSERT_NE(editor, nullptr);
  use->click();
  EXPECT_EQ(dlg->Memo1->toPlainText(), "Note 3\ngrout to be non-shrink");
  EXPECT_TRUE(dlg->Changed());
  add->click();
  EXPECT_EQ(dlg->Memo1->toPlainText(), "Note 3\ngrout to be non-shrink\nNote 3\ngrout to be non-shrink");
  dlg->Memo1->setPlainText("Base on grout");
  editor->click();
  EXPECT_EQ(editedWhat, "ITEM 1: COLUMN DETAILS notes");
  EXPECT_EQ(dlg->Memo1->toPlainText(), "Base on grout\nfrom the editor");
  dlg->Apply();
  EXPECT_EQ(a->Data.Notes.Lines(), (std::vector<std::string>{"Base on grout", "from the editor"}));
}

// The notes' "Editor" button says what it opens.
TEST_F(StanchionEditor, TheNotesEditorButtonHasItsHint) {
  Setup(1);
  auto* editor = dlg->findChild<QToolButton*>("sbFullEdit");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "Editor");
  EXPECT_EQ(editor->toolTip(), "Large window editor");
}

// The concrete box is an editable drop-down: every class from C12/15 to
// C50/60, offered or typed, is taken with its own f_ck; what lies outside is
// refused on Apply.
TEST_F(StanchionEditor, TheBaseConcreteTakesEveryClassFromC12ToC50) {
  Setup(1);
  dlg->TabControl1->setCurrentIndex(2);
  dlg->rbBaseYes->click();
  EXPECT_TRUE(dlg->acoConcfck->isEditable());
  for (const auto& [typed, fck] :
       {std::pair{"C12/15", 12}, std::pair{"C50/60", 50}, std::pair{"C27/33", 27}}) {
    SCOPED_TRACE(typed);
    dlg->acoConcfck->setEditText(typed);
    ui.boxes.clear();
    dlg->Apply();
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(a->Data.Basefck(), fck);
    EXPECT_EQ(a->Data.BaseConcGradeName(), typed);
    // Gathered again, the class shows as it was given.
    EXPECT_EQ(dlg->acoConcfck->currentText().toStdString(), typed);
  }
  for (const char* typed : {"C8/10", "C55/67", "B25"}) {
    SCOPED_TRACE(typed);
    dlg->acoConcfck->setEditText(typed);
    ui.boxes.clear();
    dlg->Apply();
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(ui.boxes[0].Text.find("is not a class from C12 to C50"), std::string::npos);
    EXPECT_EQ(a->Data.Basefck(), 27);
  }
}

// The length above is in metres unless typed with its unit; an effective
// length typed with its unit is read in it.
TEST_F(StanchionEditor, LengthsTypedWithTheirUnitAreReadInIt) {
  Setup(1);
  dlg->cbAbove->click();
  dlg->enLengthAbove->setText("3500mm");
  dlg->coLeyXP->setEditText("3.5M");
  ui.boxes.clear();
  dlg->Apply();
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_FLOAT_EQ(a->Loads.LenAbove(), 3.5f);
  EXPECT_FLOAT_EQ(a->Loads.EffLenMinorm(), 3.5f);
  dlg->enLengthAbove->setText("12 ft");
  ui.boxes.clear();
  dlg->Apply();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text,
            "Length above \"12 ft\" is not a length from 0 to 100 m: the changes were not applied");
  EXPECT_FLOAT_EQ(a->Loads.LenAbove(), 3.5f);
}

// Clicks the grade button Name, as the user chooses a grade.
void ClickGrade(TJxStanchEditDlg& D, const QString& Name) {
  for (QRadioButton* r : D.GradeItems)
    if (r->text() == Name) r->click();
}

// A length, C1, grade, base plate choice or base size the file gave that
// cannot be taken is kept as given and refuses the column (or its base). Its
// control can only show a stand-in (1.00 for C1, S275 for a grade, no plate
// for the choice, 0 for the rest): applying other edits stores the file's
// text back, not the stand-in; only an edit of that control replaces it.
TEST_F(StanchionEditor, AKeptTextStaysUntilItsOwnFieldIsEdited) {
  using TEdit = std::function<void(TJxStanchEditDlg&)>;
  struct Case {
    const char* attr;
    const char* text;
    TEdit edit;          // the user's edit of that field; none leaves it
    const char* stored;  // as saved after Apply
  };
  const TEdit none;
  const Case cases[] = {
      {"C1Factor", "nan", none, "nan"},
      {"C1Factor", "1.7x", none, "1.7x"},
      {"C1Factor", "50", none, "50"},
      {"C1Factor", "1.7x", [](TJxStanchEditDlg& d) { d.aseC1Factor->setValue(1.5); }, "1.500"},
      // Typed over the stand-in as it stands: the user's 1.00 is given.
      {"C1Factor", "nan",
       [](TJxStanchEditDlg& d) {
         d.aseC1Factor->selectAll();
         QTest::keyClicks(d.aseC1Factor, "1.00");
       },
       "1.000"},
      {"Length", "4.0x", none, "4.0x"},
      {"Length", "4.0x", [](TJxStanchEditDlg& d) { d.aseLength->setValue(4.5); }, "4.500"},
      {"LengthAbove", "abc", none, "abc"},
      {"LengthAbove", "abc",
       [](TJxStanchEditDlg& d) {
         d.cbAbove->click();
         d.enLengthAbove->setText("3");
       },
       "3.000"},
      {"BaseDim1", "nan", none, "nan"},
      {"BaseThk", "-5", none, "-5"},
      {"BaseDim1", "nan", [](TJxStanchEditDlg& d) { d.enBaseB->setValue(400); }, "400"},
      {"Grade", "S460", none, "S460"},
      {"Grade", "S460", [](TJxStanchEditDlg& d) { ClickGrade(d, "S355"); }, "S355"},
      // The S275 shown for "s355", chosen as it stands.
      {"Grade", "s355", [](TJxStanchEditDlg& d) { ClickGrade(d, "S275"); }, "S275"},
      {"Base", "Yes", none, "Yes"},
      {"Base", "Yes", [](TJxStanchEditDlg& d) { d.rbBaseYes->click(); }, "Y"},
      // No plate shown, chosen as it stands.
      {"Base", "Yes", [](TJxStanchEditDlg& d) { d.rbBaseNo->click(); }, "N"},
  };
  const std::string fn = home.root + "/kept.zvb";
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.attr) + " " + k.text + (k.edit ? " edited" : ""));
    dlg.reset();
    ResetItemListState();
    const TColumnLoadRec roof = coltest::ColRec('A', duDead, "Roof", "500");
    a = Column("203x203x46 UC", S275, 4.0f, {roof}, "Grid A");
    a->Data.SetBase(true);
    a->Data.SetBaseB(350);
    a->Data.SetBaseD(350);
    a->Data.SetBaseT(20);
    ASSERT_TRUE(ItemListInstance().SaveFileAsXML(fn));
    {
      TKqXML doc;
      ASSERT_TRUE(doc.LoadFromFile(fn));
      doc.Root().NodeByName("ITEM_1").SetAttribute(k.attr, k.text);
      ASSERT_TRUE(doc.SaveToFile(fn));
    }
    ItemListInstance().ZapItems();
    ProjectLoading = true;
    ASSERT_TRUE(ItemListInstance().ReadProjectFile(fn));
    ProjectLoading = false;
    a = dynamic_cast<TJxStanchion*>(ItemListInstance().Items(0));
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->Data.UnreadInputs.Holds(k.attr) || a->Data.Unread.Holds(k.attr));
    dlg = std::make_unique<TJxStanchEditDlg>();
    dlg->show();
    dlg->SetItemId(a->Id());
    Type("Grid A, level 2");
    if (k.edit) k.edit(*dlg);
    ui.boxes.clear();
    dlg->Apply();
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].Text;
    EXPECT_EQ(a->Location(), "Grid A, level 2");
    const bool kept = !k.edit;
    EXPECT_EQ(a->Data.UnreadInputs.Holds(k.attr) || a->Data.Unread.Holds(k.attr), kept);
    a->SetEdited(true);
    a->AutoSelect();
    // A base size refuses only the base.
    if (kept && !a->Data.Unread.Holds(k.attr)) {
      EXPECT_TRUE(a->FailModes.Contains(fmCannotHandle));
    }
    ASSERT_TRUE(ItemListInstance().SaveFileAsXML(fn));
    TKqXML out;
    ASSERT_TRUE(out.LoadFromFile(fn));
    EXPECT_EQ(out.Root().NodeByName("ITEM_1").ReadAttributeString(k.attr), k.stored);
  }
}

}  // namespace

// Loads typed into the grid key by key, Tab between the cells.
TEST_F(StanchionEditor, TypingWithTabsFillsALoadsCellsInOrder) {
  Setup(1);
  dlg->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get(), 60000));
  coltest::ExpectTabsFillALoadsCells(*dlg->Grid);
}

// The same keys typed faster than the program takes them.
TEST_F(StanchionEditor, KeysTypedAheadStayInTheCellsTheyWereTypedFor) {
  Setup(1);
  dlg->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get(), 60000));
  coltest::ExpectTabsFillALoadsCells(*dlg->Grid, true);
}

// The help names the tab each input is on: the length, the effective lengths
// and C1 are on the Loads tab, so the help gives them under Loads and not
// under Section.
TEST_F(StanchionEditor, TheHelpPutsTheLengthsOnTheTabThatHoldsThem) {
  Setup(1);
  ASSERT_EQ(dlg->TabControl1->tabText(0), "Loads");
  ASSERT_EQ(dlg->TabControl1->tabText(1), "Section");
  QWidget* loads = dlg->Pages->widget(0);
  for (QWidget* w : {static_cast<QWidget*>(dlg->aseLength), static_cast<QWidget*>(dlg->coLexXP),
                     static_cast<QWidget*>(dlg->coLeyXP), static_cast<QWidget*>(dlg->aseC1Factor)})
    EXPECT_TRUE(loads->isAncestorOf(w));
  QFile f(":/help/columns.html");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString page = QString::fromUtf8(f.readAll()).simplified();
  const auto section = [&page](const char* Anchor) {
    const int from = page.indexOf(QString("name=\"%1\"").arg(Anchor));
    const int to = page.indexOf("<h3>", from);
    return from < 0 ? QString() : page.mid(from, to < 0 ? -1 : to - from);
  };
  const QString onLoads = section("stanchion-loads"), onSection = section("stanchion-section");
  ASSERT_FALSE(onLoads.isEmpty());
  ASSERT_FALSE(onSection.isEmpty());
  for (const char* said : {"<b>Length</b>", "effective lengths", "C<sub>1</sub>"}) {
    EXPECT_TRUE(onLoads.contains(said)) << said;
    EXPECT_FALSE(onSection.contains(said)) << said;
  }
}
