// The connection editor on its own, offscreen: gathered from a connection,
// filled in as a user would and applied; a supported beam from the project
// brings its load; unapplied changes are not lost on Close.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <vector>

#include "../conn_test_support.h"
#include "connections/ui/conn_editor.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "model/calc_format.h"
#include "support/app_scope.h"

using namespace conntest;

namespace {

class ConnEditorTest : public ConnFixture {
protected:
  void SetUp() override {
    ConnFixture::SetUp();
    // The main window's notice: the item is marked edited and recalculated.
    main.On(WM_APP_ITEMCHANGED, [](platform::WPARAM w, platform::LPARAM) -> std::optional<platform::LRESULT> {
      if (TBaseItem* i = ItemId(static_cast<int>(w))) i->SetEdited(true);
      return 0;
    });
  }
  TJxFinPlateConn* Fin() {
    auto* c = Conn<TJxFinPlateConn>(FinPlate, "406x178x60 UB", "254x254x73 UC", cnStnFlange, 150);
    c->Data.Bolt.No = 3;
    c->Data.Bolt.Diam = 22;  // as a file might hold: the calculation makes it M20
    c->Data.Bolt.Pitch = 70;
    c->Data.PlateLen = 250;
    c->Data.PlateWid = 100;
    c->Data.PlateThk = 10;
    c->Data.Offset = 60;
    c->Data.WeldSize = 8;
    c->Data.TopCl = 50;
    c->Data.Location = "Grid C";
    c->Recalc();
    return c;
  }
  testui::AppScope app;
};

TEST_F(ConnEditorTest, GatherEditApply) {
  TJxFinPlateConn* c = Fin();
  TConnEditDlg dlg;
  dlg.resize(560, 700);
  dlg.show();
  dlg.SetItemId(c->Id());
  EXPECT_EQ(dlg.windowTitle().toStdString(), "ITEM " + std::to_string(c->Id()) + ": FIN PLATE CONNECTION ");
  EXPECT_FALSE(dlg.Changed());
  EXPECT_EQ(dlg.Notebook1->currentIndex(), 2);
  EXPECT_EQ(dlg.aseFinPlateLen->value(), 250);
  EXPECT_EQ(dlg.aseFinPlateWid->value(), 100);
  EXPECT_EQ(dlg.coBoltDiam->currentText(), "M20");
  EXPECT_EQ(dlg.aseBoltNo->value(), 3);
  EXPECT_TRUE(dlg.rbStnFlange->isChecked());
  EXPECT_EQ(dlg.lbSupported->currentRow(), 0);
  EXPECT_EQ(dlg.lbSupported->item(0)->text(), "406 x 178 x 60 UB");
  EXPECT_EQ(dlg.edLocation->text(), "Grid C");
  // Its own section and load: the load and grade can be edited, not the end.
  EXPECT_TRUE(dlg.aeUserLoad->isEnabled());
  EXPECT_FALSE(dlg.rbR1->isEnabled());
  ASSERT_FALSE(dlg.Preview().isNull());

  dlg.aseBoltNo->setValue(4);
  EXPECT_TRUE(dlg.Changed());
  EXPECT_EQ(dlg.stUpdateDwg->text(), " Drawing will be updated when you press Apply ");
  dlg.aseEndCl->setValue(15);
  dlg.aseFinPlateLen->setValue(300);
  dlg.acoBoltGrade->setCurrentText("10.9");
  dlg.edLocation->setText("Grid C, level 3");
  dlg.memNotes->setPlainText("Site welded\nCheck on site");
  dlg.Apply();
  EXPECT_FALSE(dlg.Changed());
  EXPECT_EQ(c->Data.Bolt.No, 4);
  EXPECT_EQ(c->Data.EndCl, 15);
  EXPECT_EQ(c->Data.PlateLen, 300);
  EXPECT_EQ(c->Data.Bolt.Grade, bg109);
  EXPECT_EQ(c->Data.Location, "Grid C, level 3");
  EXPECT_EQ(c->Data.Notes.Count(), 2);
  // The item was worked out again with the new input (the preview asks for it).
  c->RecalcIfNeeded();
  EXPECT_TRUE(SummaryHolds(c, "300 x 100 x 10mm fin plate"));
  EXPECT_TRUE(SheetHolds(c, "10.9 bolts"));
  // Undo puts back what the record holds.
  dlg.aseFinPlateLen->setValue(200);
  dlg.btUndo->click();
  EXPECT_EQ(dlg.aseFinPlateLen->value(), 300);
}

// The editor's Help opens the help of the kind it edits (it used to do nothing).
TEST_F(ConnEditorTest, HelpOpensTheTopicOfTheKindEdited) {
  std::vector<int> asked;
  SetHelpContextHandler([&asked](int Ctx) { asked.push_back(Ctx); });
  TJxFinPlateConn* c = Fin();
  TConnEditDlg dlg;
  dlg.show();
  dlg.SetItemId(c->Id());
  auto* help = dlg.findChild<QPushButton*>("btHelp");
  ASSERT_NE(help, nullptr);
  help->click();
  EXPECT_EQ(asked, std::vector<int>{100041});
  SetHelpContextHandler(nullptr);
}

TEST_F(ConnEditorTest, ASupportedBeamBringsItsReaction) {
  TBeam* b =
      SteelBeam(6, {Rec('U', duDead, "Slab", "10"), Rec('U', duQA, "Floor", "9")}, "406x178x60 UB", S355);
  TJxFinPlateConn* c = Fin();
  TConnEditDlg dlg;
  dlg.show();
  dlg.SetItemId(c->Id());
  ASSERT_EQ(dlg.lbSupported->count(), 2);  // item 0 and the beam before the connection
  dlg.lbSupported->setCurrentRow(1);
  dlg.rbR2->setChecked(true);
  emit dlg.lbSupported->itemClicked(dlg.lbSupported->item(1));
  std::string ref = "#" + std::to_string(b->Id()) + "R2";
  const float r2 = ReactionRefValue(ref);
  EXPECT_EQ(dlg.aeUserLoad->text().toStdString(), FormatShortValue(r2));
  EXPECT_FALSE(dlg.aeUserLoad->isEnabled());
  EXPECT_FALSE(dlg.coUserSec1Grade->isEnabled());
  EXPECT_EQ(dlg.coUserSec1Grade->currentText(), "S355");
  dlg.Apply();
  EXPECT_EQ(c->Data.BeamNo, b->Id());
  EXPECT_EQ(c->Data.ReactNo, 2);
  c->Recalc();
  EXPECT_FLOAT_EQ(c->FactLoad, r2);
  // Back to the user's own section: load and grade may be edited again.
  dlg.lbSupported->setCurrentRow(0);
  emit dlg.lbSupported->itemClicked(dlg.lbSupported->item(0));
  EXPECT_TRUE(dlg.aeUserLoad->isEnabled());
}

TEST_F(ConnEditorTest, CleatSizesAndCancelledClose) {
  auto* c = Conn<TJxWebCleatConn>(WebCleat, "406x178x60 UB", "254x254x73 UC", cnStnFlange, 100);
  c->Data.PlateWid = 65;  // no size starts "65": the first, 60 x 60
  c->Data.PlateThk = 9;
  auto* dlg = new TConnEditDlg;
  dlg->show();
  dlg->SetItemId(c->Id());
  EXPECT_EQ(dlg->coAngleSize->currentText(), "60 x 60");
  EXPECT_EQ(dlg->coAngleThk->currentText(), "5");
  dlg->coAngleSize->setCurrentText("100 x 100");
  EXPECT_EQ(dlg->coAngleThk->count(), 4);
  // Close with changes, "Cancel": the dialog and its changes stay.
  ui.AnswerBox(platform::mrCancel);
  EXPECT_FALSE(dlg->close());
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_TRUE(dlg->Changed());
  // "Apply changes" stores them and closes.
  ui.AnswerBox(platform::mrYes);
  EXPECT_TRUE(dlg->close());
  EXPECT_EQ(c->Data.PlateWid, 100);
  EXPECT_EQ(c->Data.PlateThk, 8);
  QApplication::processEvents();
}

}  // namespace
