// The timber post editor alone: bound to a post through the main window's
// queries, it shows the post's record, writes back what a user changes, and
// has the post recalculated on Apply.

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include <string>

#include "../post_test_support.h"
#include "beam/ui/beam_editor_notes.h"
#include "column_grid_keys.h"
#include "columns/timber_post.h"
#include "columns/ui/column_loads_grid.h"
#include "columns/ui/post_editor.h"
#include "model/kq_xml.h"
#include "sections/timber_grades.h"
#include "support/app_scope.h"

namespace {

class PostEditor : public posttest::PostFixture {
protected:
  void SetUp() override {
    PostFixture::SetUp();
    // As the main window does: the item is marked edited and worked out again.
    main.On(WM_APP_ITEMCHANGED,
            [this](platform::WPARAM w, platform::LPARAM) -> std::optional<platform::LRESULT> {
              ++changedNotices;
              if (TBaseItem* I = ItemId(static_cast<int>(w))) {
                I->SetEdited(true);
                dynamic_cast<TJxTimberPost*>(I)->AutoSelect();
              }
              return 0;
            });
  }
  // A C24 100 x 150 post, 2.4 m, medium term, service class 2, 20 kN dead.
  TJxTimberPost* Post() {
    TJxTimberPost* p = PostFixture::Post("100", "150", "C24", 2.4f);
    p->Data.SetTimWet(TimSC2);
    Load(p, 'A', duDead, "20");
    p->AutoSelect();
    return p;
  }
  static void Type(QComboBox* c, const QString& Text) {
    c->lineEdit()->selectAll();
    QTest::keyClicks(c->lineEdit(), Text);
  }

  testui::AppScope app;
  int changedNotices = 0;
};

TEST_F(PostEditor, GatherShowsThePostAndApplyWritesBackAndRecalculates) {
  TJxTimberPost* p = Post();
  TJxPostEditDlg ed;
  ed.SetItemId(p->Id());
  EXPECT_EQ(ed.windowTitle(), QString("ITEM %1 TIMBER POST/STUD").arg(p->Id()));
  EXPECT_EQ(ed.edLocation->text(), "Post P1");
  EXPECT_DOUBLE_EQ(ed.edLength->value(), 2.4);
  EXPECT_EQ(ed.coWidth->currentText(), "100");
  EXPECT_EQ(ed.coDepth->currentText(), "150");
  EXPECT_EQ(ed.coEffLmajor->currentText(), "1.0L");
  ASSERT_NE(ed.lbTimSpecies->currentItem(), nullptr);
  EXPECT_EQ(ed.lbTimSpecies->currentItem()->text(), "C24");
  EXPECT_EQ(ed.rgDuration->checkedId(), static_cast<int>(tldMed));
  EXPECT_EQ(ed.rgServiceClass->checkedId(), 1);
  EXPECT_FALSE(ed.Changed());
  EXPECT_EQ(ed.GetCanClose(), 1);

  const float before = p->utBuckCapZ();
  Type(ed.coWidth, "75");
  EXPECT_TRUE(ed.Changed());
  EXPECT_EQ(ed.GetCanClose(), 0);
  ed.lbTimSpecies->setCurrentRow(TimberGrades().ListPos("C16"));
  ed.btApply->click();
  EXPECT_EQ(changedNotices, 1);
  EXPECT_FALSE(ed.Changed());
  EXPECT_EQ(p->Data.TimbXP(), "75");
  EXPECT_EQ(p->Grade().Spec, "C16");
  EXPECT_FLOAT_EQ(p->b, 75.0f);
  EXPECT_LT(p->utBuckCapZ(), before);
  EXPECT_TRUE(Holds(p->DispLines, "<e>Use<->: <s>75 x 150 C16"));
}

TEST_F(PostEditor, EffectiveLengthsAndLength) {
  TJxTimberPost* p = Post();
  TJxPostEditDlg ed;
  ed.SetItemId(p->Id());
  // Typing the stored length again changes nothing; 0.01 m does.
  ed.edLength->setValue(2.4);
  EXPECT_FALSE(ed.Changed());
  ed.edLength->setValue(2.41);
  EXPECT_TRUE(ed.Changed());

  ui.boxes.clear();
  Type(ed.coEffLmajor, "0.85l");
  EXPECT_TRUE(ed.CheckEffLength(ed.coEffLmajor));
  EXPECT_TRUE(ui.boxes.empty());
  Type(ed.coEffLmajor, "0.85L*");
  EXPECT_FALSE(ed.CheckEffLength(ed.coEffLmajor));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "Invalid effective length entered");

  Type(ed.coEffLmajor, "0.85L");
  ed.coEffLminor->lineEdit()->clear();
  ed.btApply->click();
  EXPECT_EQ(p->Loads.EffLenXPMajor(), "0.85L");
  EXPECT_EQ(p->Loads.EffLenXPMinor(), "1.0L");
  EXPECT_FLOAT_EQ(p->Lengthm(), 2.41f);
}

// A grade the table lacks: nothing is selected, and applying other changes keeps it.
TEST_F(PostEditor, MissingGradeStaysUntilAGradeIsChosen) {
  TJxTimberPost* p = Post();
  p->Data.SetTimGradeNo(-1);
  p->SetMissingGrade("C30x");
  TJxPostEditDlg ed;
  ed.SetItemId(p->Id());
  EXPECT_EQ(ed.lbTimSpecies->currentRow(), -1);
  Type(ed.coDepth, "200");
  ed.btApply->click();
  EXPECT_EQ(p->Data.TimdXP(), "200");
  EXPECT_EQ(p->GradeName(), "C30x");
  ed.lbTimSpecies->setCurrentRow(1);
  ed.btApply->click();
  EXPECT_EQ(p->GradeName(), TimberGrades()[1].Spec);
}

TEST_F(PostEditor, ClosingWithChangesAsksAndAbandonKeepsThePost) {
  TJxTimberPost* p = Post();
  auto* ed = new TJxPostEditDlg;
  ed->SetItemId(p->Id());
  ed->show();
  Type(ed->coWidth, "47");
  ui.taskDialogs.clear();
  ui.AnswerBox(platform::mrNo);
  EXPECT_TRUE(ed->close());
  ASSERT_EQ(ui.taskDialogs.size(), 1u);
  EXPECT_EQ(ui.taskDialogs[0].Text, "Post/stud design data has changed");
  EXPECT_EQ(p->Data.TimbXP(), "100");
  EXPECT_EQ(changedNotices, 0);
  delete ed;
}

TEST_F(PostEditor, MovingToAnotherPostAsksAboutTheFirst) {
  TJxTimberPost* first = Post();
  TJxTimberPost* second = Post();
  TJxPostEditDlg ed;
  ed.SetItemId(first->Id());
  Type(ed.coWidth, "47");
  ui.AnswerBox(platform::mrYes);
  ui.boxes.clear();
  ed.SetItemId(second->Id());
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes[0].Text, "Item " + std::to_string(first->Id()) + " has changed: commit changes?");
  EXPECT_EQ(first->Data.TimbXP(), "47");
  EXPECT_EQ(ed.ItemId(), second->Id());
  EXPECT_EQ(ed.coWidth->currentText(), "100");
}

// Told its post's new number after a Move, it follows the post by its unique
// id: nothing is asked, the edits stay, and Apply writes them to that post.
TEST_F(PostEditor, ToldItsPostsNewNumberItKeepsItsEdits) {
  TJxTimberPost* first = Post();
  TJxTimberPost* second = Post();
  TJxPostEditDlg ed;
  ed.show();
  ed.SetItemId(second->Id());
  Type(ed.coWidth, "47");
  ItemListInstance().Exchange(0, 1);
  ItemListInstance().Renumber();
  ASSERT_EQ(second->Id(), 1);
  ui.boxes.clear();
  int out = -1;
  ed.Target.Send(WM_APP_ITEMIDCHANGED, 1, reinterpret_cast<platform::LPARAM>(&out));
  EXPECT_EQ(out, 1);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(ed.coWidth->currentText(), "47");
  ed.btApply->click();
  EXPECT_EQ(second->Data.TimbXP(), "47");
  EXPECT_EQ(first->Data.TimbXP(), "100");
}

// Values that cannot be checked are refused where they are entered: an
// effective length below 0 or not a length, and a load the evaluator cannot
// read. Nothing is stored and the editor stays open with its edits.
TEST_F(PostEditor, ValuesThatCannotBeCheckedAreRefusedOnApply) {
  TJxTimberPost* p = Post();
  TJxPostEditDlg ed;
  ed.SetItemId(p->Id());
  for (const char* bad : {"-1.0L", "-4", "abc"}) {
    SCOPED_TRACE(bad);
    Type(ed.coEffLminor, bad);
    ui.boxes.clear();
    EXPECT_FALSE(ed.CheckEffLength(ed.coEffLminor));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].Text, "Invalid effective length entered");
    ui.boxes.clear();
    ed.btApply->click();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].Text, std::string("Minor axis effective length \"") + bad + "\" " +
                                    (std::string(bad) == "abc" ? "is not a length" : "is below 0") +
                                    ": the changes were not applied");
    EXPECT_EQ(changedNotices, 0);
    EXPECT_EQ(p->Loads.EffLenXPMinor(), "1.0L");
    EXPECT_TRUE(ed.Changed());
  }
  Type(ed.coEffLminor, "1.0L");
  ed.Grid->SetCell(1, clcLoad, "l00");
  ui.boxes.clear();
  ed.btApply->click();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "Row 1: load \"l00\" is not a number: the changes were not applied");
  EXPECT_EQ(p->Loads.Items(0)->LoadXP(), "20");
  ed.Grid->SetCell(1, clcLoad, "100");
  ui.boxes.clear();
  ed.btApply->click();
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(changedNotices, 1);
  EXPECT_EQ(p->Loads.Items(0)->LoadXP(), "100");
}

// A post's load typed as a moment or a length is no force: Apply is refused
// with what the load takes; typed with kN it is stored and read as its number.
TEST_F(PostEditor, ALoadOfAnotherQuantityIsRefusedOnApply) {
  TJxTimberPost* p = Post();
  TJxPostEditDlg ed;
  ed.SetItemId(p->Id());
  for (const char* bad : {"20 kNm", "20 mm"}) {
    SCOPED_TRACE(bad);
    ed.Grid->SetCell(1, clcLoad, bad);
    ui.boxes.clear();
    ed.btApply->click();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].Text, std::string("Row 1: load \"") + bad + "\" is a " +
                                    (std::string(bad) == "20 kNm" ? "moment" : "length") +
                                    ": a force takes kN: the changes were not applied");
    EXPECT_EQ(p->Loads.Items(0)->LoadXP(), "20");
  }
  ed.Grid->SetCell(1, clcLoad, "30 kN");
  ui.boxes.clear();
  ed.btApply->click();
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(p->Loads.Items(0)->LoadXP(), "30 kN");
  EXPECT_NEAR(p->Loads.Items(0)->GetLoadkN(eqNoFactor), 30, 1e-4);
}

// The editor takes every length the file may hold (up to 100 m): a 12 m
// post opens as 12 m and an Apply keeps it.
TEST_F(PostEditor, ALongPostIsNotShortenedByTheEditor) {
  TJxTimberPost* p = Post();
  p->Loads.SetLengthm(12.0f);
  TJxPostEditDlg ed;
  ed.SetItemId(p->Id());
  EXPECT_DOUBLE_EQ(ed.edLength->value(), 12.0);
  EXPECT_DOUBLE_EQ(ed.edLength->maximum(), 100.0);
  Type(ed.coWidth, "100");
  ed.SetChanged(true);
  ed.btApply->click();
  EXPECT_FLOAT_EQ(p->Lengthm(), 12.0f);
}

// A double click in the notes opens them in the large window editor.
TEST_F(PostEditor, ADoubleClickInTheNotesOpensTheLargeEditor) {
  std::string editedWhat;
  TBeamEditorNotes n;
  n.EditText = [&editedWhat](QWidget*, const std::string& What, std::string& Text) {
    editedWhat = What;
    Text += "\nfrom the editor";
    return true;
  };
  InstallBeamEditorNotes(n);
  const struct TNotesGone {
    ~TNotesGone() { InstallBeamEditorNotes({}); }
  } gone;
  TJxTimberPost* p = Post();
  TJxPostEditDlg ed;
  ed.SetItemId(p->Id());
  ed.show();
  ed.TabControl1->setCurrentIndex(1);
  ed.Memo1->setPlainText("Stud wall");
  QTest::mouseDClick(ed.Memo1->viewport(), Qt::LeftButton);
  EXPECT_EQ(editedWhat, QString("ITEM %1 TIMBER POST/STUD notes").arg(p->Id()).toStdString());
  EXPECT_EQ(ed.Memo1->toPlainText(), "Stud wall\nfrom the editor");
  EXPECT_TRUE(ed.Changed());
}

// The notes' "Editor" button says what it opens.
TEST_F(PostEditor, TheNotesEditorButtonHasItsHint) {
  TJxTimberPost* p = Post();
  TJxPostEditDlg ed;
  ed.SetItemId(p->Id());
  auto* editor = ed.findChild<QToolButton*>("sbFullEdit");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "Editor");
  EXPECT_EQ(editor->toolTip(), "Large window editor");
}

// Lengths typed with their unit are read in it: a width of "0.1 m" is 100 mm,
// an effective length of "2400mm" is 2.4 m; a size in no unit of length is
// refused on Apply with the reason.
TEST_F(PostEditor, LengthsTypedWithTheirUnitAreReadInIt) {
  TJxTimberPost* p = Post();
  TJxPostEditDlg ed;
  ed.SetItemId(p->Id());
  Type(ed.coWidth, "4 ft");
  ui.boxes.clear();
  ed.btApply->click();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "Width \"4 ft\" is not a length: the changes were not applied");
  EXPECT_EQ(p->Data.TimbXP(), "100");
  Type(ed.coWidth, "0.1 m");
  Type(ed.coEffLminor, "2400mm");
  ui.boxes.clear();
  ed.btApply->click();
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_FLOAT_EQ(p->b, 100);
  EXPECT_FLOAT_EQ(p->Loads.EffLenMinorm(), 2.4f);
}

}  // namespace

// Loads typed into the grid key by key, Tab between the cells.
TEST_F(PostEditor, TypingWithTabsFillsALoadsCellsInOrder) {
  TJxTimberPost* p = Post();
  auto ed = std::make_unique<TJxPostEditDlg>();
  ed->SetItemId(p->Id());
  ed->show();
  ed->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(ed.get(), 60000));
  coltest::ExpectTabsFillALoadsCells(*ed->Grid);
}

// The same keys typed faster than the program takes them.
TEST_F(PostEditor, KeysTypedAheadStayInTheCellsTheyWereTypedFor) {
  TJxTimberPost* p = Post();
  auto ed = std::make_unique<TJxPostEditDlg>();
  ed->SetItemId(p->Id());
  ed->show();
  ed->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(ed.get(), 60000));
  coltest::ExpectTabsFillALoadsCells(*ed->Grid, true);
}

namespace {

// The lateral buckling length and the held compression edge: shown, written
// back on Apply, the length greyed while the edge is held, and a length of 0
// or one that is not a length refused (a held edge is said with its box).
TEST_F(PostEditor, TheLateralBucklingLengthAndAHeldCompressionEdge) {
  TJxTimberPost* p = Post();
  TJxPostEditDlg ed;
  ed.SetItemId(p->Id());
  EXPECT_EQ(ed.coLTBLen->currentText(), "1.0L");
  EXPECT_FALSE(ed.cbLTBHeld->isChecked());
  EXPECT_TRUE(ed.coLTBLen->isEnabled());

  Type(ed.coLTBLen, "0.9L");
  EXPECT_TRUE(ed.Changed());
  ed.btApply->click();
  EXPECT_EQ(p->Data.TimLTBLenXP(), "0.9L");
  EXPECT_FALSE(p->Data.TimLTBHeld());

  for (const char* bad : {"0", "abc"}) {
    SCOPED_TRACE(bad);
    Type(ed.coLTBLen, bad);
    ui.boxes.clear();
    ed.btApply->click();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].Text.find(std::string("Lateral buckling length \"") + bad + "\""),
              std::string::npos);
    EXPECT_EQ(p->Data.TimLTBLenXP(), "0.9L");
  }

  ed.cbLTBHeld->click();
  EXPECT_FALSE(ed.coLTBLen->isEnabled());
  ui.boxes.clear();
  ed.btApply->click();
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(p->Data.TimLTBHeld());
  ed.Undo();
  EXPECT_TRUE(ed.cbLTBHeld->isChecked());
  EXPECT_FALSE(ed.coLTBLen->isEnabled());
}

// The grade of the sole plate and head binder: the weakest in the table
// until one is chosen, kept on Apply, and checked against at both ends.
TEST_F(PostEditor, ThePlateGradeIsChosenAndCheckedAgainst) {
  TJxTimberPost* p = Post();
  p->Data.SetTimPlateGrade("");
  p->AutoSelect();
  TJxPostEditDlg ed;
  ed.SetItemId(p->Id());
  EXPECT_EQ(ed.coPlateGrade->currentIndex(), 0);
  EXPECT_EQ(ed.coPlateGrade->currentText(), "Weakest in the table");
  EXPECT_EQ(ed.coPlateGrade->count(), TimberGrades().Count() + 1);
  EXPECT_FALSE(ed.Changed());
  ed.coPlateGrade->setCurrentText("C24");
  EXPECT_TRUE(ed.Changed());
  ed.btApply->click();
  EXPECT_EQ(p->Data.TimPlateGrade(), "C24");
  EXPECT_TRUE(Holds(p->PrintLines, "Plate grade: C24"));
  ed.coPlateGrade->setCurrentIndex(0);
  ed.btApply->click();
  EXPECT_EQ(p->Data.TimPlateGrade(), "");
  // A grade the table lacks shows none, and is kept until one is chosen.
  p->Data.SetTimPlateGrade("C99");
  TJxPostEditDlg other;
  other.SetItemId(p->Id());
  EXPECT_EQ(other.coPlateGrade->currentIndex(), -1);
  Type(other.coWidth, "90");
  other.btApply->click();
  EXPECT_EQ(p->Data.TimPlateGrade(), "C99");
}

}  // namespace

// A post's length the file gave that is no length, or a service class that
// is none of 1, 2 and 3, is kept as given and refuses the post. Its box can
// only show a stand-in (0.00, class 1): applying other edits keeps the file's
// text; only an edit of that box by the user, the value shown typed or chosen
// again included, gives the user's value.
TEST_F(PostEditor, AKeptLengthStaysUntilItsOwnBoxIsEdited) {
  using TEdit = std::function<void(TJxPostEditDlg&)>;
  struct Case {
    const char* attr;
    const char* text;
    TEdit edit;
    const char* stored;  // as saved after Apply
  };
  const Case cases[] = {
      {"Length", "4.0x", {}, "4.0x"},
      {"Length", "-3", {}, "-3"},
      {"Length", "4.0x", [](TJxPostEditDlg& e) { e.edLength->setValue(2.7); }, "2.700"},
      // 0.00 shown: typed again, it is the user's (and refused as not given).
      {"Length", "4.0x",
       [](TJxPostEditDlg& e) {
         e.edLength->setFocus();
         e.edLength->selectAll();
         QTest::keyClicks(e.edLength, "0.00");
       },
       "0.000"},
      {"ServiceClass", "4", {}, "4"},
      {"ServiceClass", "x", {}, "x"},
      {"ServiceClass", "4", [](TJxPostEditDlg& e) { e.rgServiceClass->button(2)->click(); }, "3"},
      // Class 1 shown: clicked again, it is the user's.
      {"ServiceClass", "4", [](TJxPostEditDlg& e) { e.rgServiceClass->button(0)->click(); }, "1"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.attr) + " " + k.text + (k.edit ? " edited" : ""));
    TJxTimberPost* p = Post();
    {
      TKqXML doc("T");
      const TXmlNode given = doc.Root().NodeNew("POST");
      p->XMLSaveToNode(given);
      given.SetAttribute(k.attr, k.text);
      p->XMLReadFromNode(given);
    }
    ASSERT_TRUE(p->Data.UnreadInputs.Holds(k.attr));
    TJxPostEditDlg ed;
    ed.show();
    ed.SetItemId(p->Id());
    ed.edLocation->selectAll();
    QTest::keyClicks(ed.edLocation, "Post P2");  // another edit
    if (k.edit) k.edit(ed);
    ui.boxes.clear();
    ed.btApply->click();
    EXPECT_EQ(p->Location(), "Post P2");
    EXPECT_EQ(p->Data.UnreadInputs.Holds(k.attr), !k.edit);
    p->SetEdited(true);
    p->AutoSelect();
    if (!k.edit) {
      EXPECT_TRUE(p->FailModes.Contains(fmCannotHandle));
    }
    TKqXML doc("T");
    const TXmlNode saved = doc.Root().NodeNew("POST");
    p->XMLSaveToNode(saved);
    EXPECT_EQ(saved.ReadAttributeString(k.attr), k.stored);
  }
}
