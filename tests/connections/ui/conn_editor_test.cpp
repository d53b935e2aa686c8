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
#include <QStyleOptionSpinBox>
#include <QTabWidget>
#include <QtTest/QTest>
#include <vector>

#include "../conn_test_support.h"
#include "connections/ui/conn_editor.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/coloured_tabs.h"
#include "model/calc_format.h"
#include "model/item_list.h"
#include "model/kq_xml.h"
#include "support/app_scope.h"
#include "support/user_input.h"

using namespace conntest;

namespace {

// A mouse click on the spin box's up or down button, where its style puts it.
void ClickSpin(QSpinBox* S, bool Up) {
  QStyleOptionSpinBox opt;
  opt.initFrom(S);
  opt.frame = S->hasFrame();
  opt.buttonSymbols = S->buttonSymbols();
  opt.subControls =
      QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
  opt.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  const QRect r = S->style()->subControlRect(QStyle::CC_SpinBox, &opt,
                                             Up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, S);
  QTest::mouseClick(S, Qt::LeftButton, {}, r.center());
}

// The colours the box is painted in: its left edge (the frame) and the middle
// of its field, clear of a short number's digits.
std::pair<QColor, QColor> EdgeAndField(QSpinBox* S) {
  const QImage img = S->grab().toImage();
  return {img.pixelColor(0, img.height() / 2), img.pixelColor(img.width() / 2, img.height() / 2)};
}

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
  // The editor on connection Id, at a size that lays out the plates, on its Details page.
  static void OpenDetails(TConnEditDlg& Dlg, int Id) {
    Dlg.resize(560, 700);
    Dlg.show();
    Dlg.SetItemId(Id);
    Dlg.Tabs->setCurrentIndex(1);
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

// A load typed with a minus sign is upward: the editor keeps its sign, and
// the connection is checked on its magnitude (the fin plate's bolts govern at
// 173.28 kN, worked in the check tests), so -200 kN fails as 200 kN does.
TEST_F(ConnEditorTest, ATypedUpwardLoadKeepsItsSign) {
  TJxFinPlateConn* c = Fin();
  TConnEditDlg dlg;
  dlg.show();
  dlg.SetItemId(c->Id());
  // The data tab shows the load as typed, its sign kept (it once showed 0),
  // as it is typed and once applied.
  dlg.aeUserLoad->setText("");
  QTest::keyClicks(dlg.aeUserLoad, "-200");
  EXPECT_EQ(dlg.lReaction2->text().toStdString(), "Load carried by connection: -200 kN (upward)");
  dlg.Apply();
  dlg.UpdateDataLabels();
  EXPECT_EQ(dlg.lReaction2->text().toStdString(), "Load carried by connection: -200 kN (upward)");
  EXPECT_FLOAT_EQ(c->Data.ConnLoad, -200);
  c->RecalcIfNeeded();
  EXPECT_FLOAT_EQ(c->FactLoad, 200);
  EXPECT_TRUE(c->Upward);
  EXPECT_TRUE(c->Fails());
  EXPECT_TRUE(SheetHolds(c, "Factored load at support = 200 kN upward"));
}

// A length typed with its unit is that length: "0.3 m" in the plate length
// is 300 mm, "4.5cm" from the top 45 mm; "2 ft" is no length the field
// takes, and it keeps what it held.
TEST_F(ConnEditorTest, ALengthTypedWithItsUnit) {
  TJxFinPlateConn* c = Fin();
  TConnEditDlg dlg;
  OpenDetails(dlg, c->Id());
  auto type = [](QSpinBox* s, const char* Text) {
    s->selectAll();
    QTest::keyClicks(s, Text);
    QTest::keyClick(s, Qt::Key_Return);
  };
  type(dlg.aseFinPlateLen, "0.3 m");
  EXPECT_EQ(dlg.aseFinPlateLen->value(), 300);
  type(dlg.aseTopCl, "4.5cm");
  EXPECT_EQ(dlg.aseTopCl->value(), 45);
  type(dlg.aseBoltPitch, "2 ft");
  dlg.aseBoltPitch->interpretText();
  EXPECT_EQ(dlg.aseBoltPitch->value(), 70);
  dlg.Apply();
  EXPECT_EQ(c->Data.PlateLen, 300);
  EXPECT_EQ(c->Data.TopCl, 45);
  EXPECT_EQ(c->Data.Bolt.Pitch, 70);
}

// The Details page is laid out only when first shown: its preview is drawn
// at the size it is given there, whole, before any Apply.
TEST_F(ConnEditorTest, ThePreviewFitsItsPageBeforeAnyApply) {
  TJxFinPlateConn* c = Fin();
  TConnEditDlg dlg;
  OpenDetails(dlg, c->Id());
  QApplication::processEvents();
  ASSERT_FALSE(dlg.Preview().isNull());
  EXPECT_EQ(dlg.Preview().size(), dlg.imgConn->size());
  EXPECT_LE(dlg.imgConn->width(), dlg.width());
  // And after the window is made taller.
  dlg.resize(560, 820);
  QApplication::processEvents();
  EXPECT_EQ(dlg.Preview().size(), dlg.imgConn->size());
}

// The Details page gives its preview the room it has beyond its fields: at
// the editor's own size and maximised, the preview lies wholly within the
// page below the plate's sizes, and shows the connection, not just its title
// (a twentieth of its lower half drawn on).
TEST_F(ConnEditorTest, ThePreviewShowsTheConnectionWithinItsPage) {
  TJxFinPlateConn* c = Fin();
  TConnEditDlg dlg;
  dlg.show();
  dlg.SetItemId(c->Id());
  dlg.Tabs->setCurrentIndex(1);
  QApplication::processEvents();
  for (const QSize size : {dlg.size(), QSize(1366, 740)}) {
    SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
    dlg.resize(size);
    QApplication::processEvents();
    const QRect shown = dlg.imgConn->geometry();
    EXPECT_LE(shown.bottom(), dlg.imgConn->parentWidget()->height());
    EXPECT_GE(shown.height(), dlg.imgConn->minimumHeight());
    EXPECT_GT(shown.top(), dlg.Notebook1->geometry().bottom());
    const QImage img = dlg.imgConn->grab().toImage();
    const QColor ground(255, 251, 240);
    int drawn = 0;
    for (int y = img.height() / 2; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) drawn += img.pixelColor(x, y) != ground;
    EXPECT_GT(drawn, img.width() * (img.height() / 2) / 20);
  }
}

// The editor's Help (it used to do nothing) opens the connections' help on the
// Members page and the help of the kind edited on its Details page; F1 the same.
TEST_F(ConnEditorTest, HelpOpensTheTopicOfThePageShown) {
  std::vector<int> asked;
  SetHelpContextHandler([&asked](int Ctx) { asked.push_back(Ctx); });
  TJxFinPlateConn* c = Fin();
  TConnEditDlg dlg;
  dlg.show();
  dlg.SetItemId(c->Id());
  auto* help = dlg.findChild<QPushButton*>("btHelp");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(dlg.property("HelpContext").toInt(), 100037);
  help->click();
  dlg.Tabs->setCurrentIndex(1);
  EXPECT_EQ(dlg.property("HelpContext").toInt(), 100041);
  help->click();
  dlg.Tabs->setCurrentIndex(0);
  EXPECT_EQ(dlg.property("HelpContext").toInt(), 100037);
  EXPECT_EQ(asked, (std::vector<int>{100037, 100041}));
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
  c->Data.PlateWid = 65;  // no size offered: shown as held
  c->Data.PlateThk = 9;
  auto* dlg = new TConnEditDlg;
  dlg->show();
  dlg->SetItemId(c->Id());
  EXPECT_EQ(dlg->coAngleSize->currentText(), "65 x 65");
  EXPECT_EQ(dlg->coAngleThk->currentText(), "9");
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

// A click of the spin buttons lands on a multiple of the step, nearest with
// halves to even; the ends of the range are kept; typing is left alone.
TEST_F(ConnEditorTest, SpinButtonClickLandsOnTheStep) {
  TJxFinPlateConn* c = Fin();
  TConnEditDlg dlg;
  OpenDetails(dlg, c->Id());
  struct Case {
    const char* what;
    QSpinBox* spin;
    int from;
    bool up;
    int expect;
  };
  const Case cases[] = {
      // step 5: 37 + 5 = 42, 42 / 5 = 8.4, nearest 8 -> 40
      {"offset 37 up", dlg.aseBoltOffset, 37, true, 40},
      // step 5: 37 - 5 = 32, 32 / 5 = 6.4, nearest 6 -> 30
      {"offset 37 down", dlg.aseBoltOffset, 37, false, 30},
      // step 5: 43 + 5 = 48, 48 / 5 = 9.6, nearest 10 -> 50
      {"pitch 43 up", dlg.aseBoltPitch, 43, true, 50},
      // step 10: 15 + 10 = 25, 2.5 halves to the even 2 -> 20
      {"top clearance 15 up", dlg.aseTopCl, 15, true, 20},
      // step 10: 25 + 10 = 35, 3.5 halves to the even 4 -> 40
      {"top clearance 25 up", dlg.aseTopCl, 25, true, 40},
      // step 25: 60 - 25 = 35, 1.4 -> 25
      {"notch length 60 down", dlg.aseNotchLen, 60, false, 25},
      // step 10: 43 - 10 = 33, 3.3 -> 30
      {"plate width 43 down", dlg.aseFinPlateWid, 43, false, 30},
      // a value already on the step moves by one step
      {"plate length 250 up", dlg.aseFinPlateLen, 250, true, 260},
      // the upper value 999 is kept (1000 would be its nearest multiple of 10)
      {"top clearance 995 up", dlg.aseTopCl, 995, true, 999},
      // the minimum 0 is kept
      {"top clearance 4 down", dlg.aseTopCl, 4, false, 0},
  };
  for (const Case& k : cases) {
    k.spin->setValue(k.from);
    ClickSpin(k.spin, k.up);
    EXPECT_EQ(k.spin->value(), k.expect) << k.what;
  }
  // The bolt count is a count: a click moves it by one.
  dlg.aseBoltNo->setValue(3);
  ClickSpin(dlg.aseBoltNo, true);
  EXPECT_EQ(dlg.aseBoltNo->value(), 4);
  // A typed value stays as typed.
  dlg.aseBoltOffset->setFocus();
  dlg.aseBoltOffset->selectAll();
  QTest::keyClicks(dlg.aseBoltOffset, "37");
  QTest::keyClick(dlg.aseBoltOffset, Qt::Key_Return);
  EXPECT_EQ(dlg.aseBoltOffset->value(), 37);
}

// A raised minimum (the notch depth on a beam web) is kept too, though not a
// multiple of the step.
TEST_F(ConnEditorTest, SpinButtonClickKeepsARaisedMinimum) {
  TJxFinPlateConn* c = Fin();
  TConnEditDlg dlg;
  dlg.show();
  dlg.SetItemId(c->Id());
  dlg.aseNDT->setMinimum(27);  // as the support's root radius might ask
  dlg.aseNDT->setValue(37);
  // step 10: 37 - 10 = 27, the minimum: kept (rounding would give 30)
  ClickSpin(dlg.aseNDT, false);
  EXPECT_EQ(dlg.aseNDT->value(), 27);
  // 27 + 10 = 37, 3.7 -> 40
  ClickSpin(dlg.aseNDT, true);
  EXPECT_EQ(dlg.aseNDT->value(), 40);
}

// A bolt count, offset, pitch or plate size of 0 shows red on yellow until
// mended; other fields do not; the pitch is for more than one bolt row.
TEST_F(ConnEditorTest, ZeroSizesStandOutAndOneRowHasNoPitch) {
  TJxFinPlateConn* c = Fin();
  c->Data.Offset = 0;  // as a file might hold
  TConnEditDlg dlg;
  OpenDetails(dlg, c->Id());
  const QColor red(Qt::red), yellow(Qt::yellow);
  {
    auto [edge, field] = EdgeAndField(dlg.aseBoltOffset);
    EXPECT_EQ(edge, red);
    EXPECT_EQ(field, yellow);
  }
  for (QSpinBox* s : {dlg.aseBoltPitch, dlg.aseFinPlateLen, dlg.aseFinPlateThk, dlg.aseFinPlateWeldSize,
                      dlg.aseFinPlateWid}) {
    EXPECT_NE(EdgeAndField(s).second, yellow) << s->value();
    s->setValue(0);
    auto [edge, field] = EdgeAndField(s);
    EXPECT_EQ(edge, red);
    EXPECT_EQ(field, yellow);
    s->setValue(5);
    EXPECT_NE(EdgeAndField(s).first, red);
    EXPECT_NE(EdgeAndField(s).second, yellow);
  }
  dlg.aseTopCl->setValue(0);
  EXPECT_NE(EdgeAndField(dlg.aseTopCl).second, yellow);
  dlg.aseBoltNo->setValue(1);
  EXPECT_FALSE(dlg.aseBoltPitch->isEnabled());
  dlg.aseBoltNo->setValue(2);
  EXPECT_TRUE(dlg.aseBoltPitch->isEnabled());
}

// The end plate's four plate sizes are marked as the fin plate's are.
TEST_F(ConnEditorTest, EndPlateZeroSizesStandOut) {
  auto* c = Conn<TJxEndPlateConn>(EndPlate, "406x178x60 UB", "254x254x73 UC", cnStnFlange, 100);
  TConnEditDlg dlg;
  OpenDetails(dlg, c->Id());
  for (QSpinBox* s : {dlg.aseEndPlateLen, dlg.aseEndPlateThk, dlg.aseEndPlateWeldSize, dlg.aseEndPlateWid}) {
    s->setValue(0);
    auto [edge, field] = EdgeAndField(s);
    EXPECT_EQ(edge, QColor(Qt::red));
    EXPECT_EQ(field, QColor(Qt::yellow));
  }
}

// "Members" and "Details" are drawn in the tab colours unless the theme draws tabs.
TEST_F(ConnEditorTest, TabsAreColouredUnlessThemed) {
  SetSettingBool(cfgTabsUseTheme, false);
  {
    TConnEditDlg dlg;
    QTabBar* bar = dlg.Tabs->tabBar();
    ASSERT_EQ(bar->count(), 2);
    EXPECT_EQ(bar->tabText(0), "Members");
    EXPECT_EQ(bar->tabText(1), "Details");
    EXPECT_TRUE(TabsColoured(bar));
    EXPECT_EQ(ColouredTabColour(bar, 0), 0);
    EXPECT_EQ(ColouredTabColour(bar, 1), 1);
  }
  SetSettingBool(cfgTabsUseTheme, true);
  {
    TConnEditDlg dlg;
    EXPECT_FALSE(TabsColoured(dlg.Tabs->tabBar()));
  }
  SetSettingBool(cfgTabsUseTheme, false);
}

// Told its connection's new number after a Move, it follows the connection by
// its unique id: nothing is asked, the edits stay, and Apply writes them there.
TEST_F(ConnEditorTest, ToldItsConnectionsNewNumberItKeepsItsEdits) {
  TJxFinPlateConn* first = Fin();
  TJxFinPlateConn* second = Fin();
  TConnEditDlg dlg;
  dlg.resize(560, 700);
  dlg.show();
  dlg.SetItemId(second->Id());
  dlg.edLocation->selectAll();
  QTest::keyClicks(dlg.edLocation, "Grid D");
  ASSERT_TRUE(dlg.Changed());
  ItemListInstance().Exchange(0, 1);
  ItemListInstance().Renumber();
  ASSERT_EQ(second->Id(), 1);
  ui.boxes.clear();
  int out = -1;
  dlg.Target.Send(WM_APP_ITEMIDCHANGED, 1, reinterpret_cast<platform::LPARAM>(&out));
  EXPECT_EQ(out, 1);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(dlg.edLocation->text(), "Grid D");
  dlg.Apply();
  EXPECT_EQ(second->Data.Location, "Grid D");
  EXPECT_EQ(first->Data.Location, "Grid C");
}

// The load typed in the editor is read as a force: "100 kN", "100kN" and
// "50 kN/m x 2 m" are 100 kN. A text that is no force ("abc" would be 0,
// "1e999" 1 kN, "100 mm" and "40 kN/m" 100 and 40 kN, "100,0" 1000 kN) is
// kept as typed and fails the connection with its reason, in the editor and
// after a save and a read of the project file. (This fin plate fails its
// ductility check at any load, so a load read is seen on the sheet.)
TEST_F(ConnEditorTest, ATypedLoadIsReadAsAForceOrRefused) {
  TJxFinPlateConn* c = Fin();
  TConnEditDlg dlg;
  dlg.show();
  dlg.SetItemId(c->Id());
  for (const char* t : {"100 kN", "100kN", "50 kN/m x 2 m", "100"}) {
    SCOPED_TRACE(t);
    dlg.aeUserLoad->setText(t);
    dlg.Apply();
    EXPECT_FLOAT_EQ(c->Data.ConnLoad, 100);
    EXPECT_TRUE(c->Data.ConnLoadUnread.empty());
    c->RecalcIfNeeded();
    EXPECT_FLOAT_EQ(c->FactLoad, 100);
    EXPECT_TRUE(SheetHolds(c, "Factored load at support = 100 kN"));
    EXPECT_FALSE(SheetHolds(c, "cannot be read"));
  }
  for (const char* t : {"abc", "nan", "1e999", "1e300", "100 N", "100 kN/mm", "100 kNm", "100 lb", "100 mm",
                        "100,0", "40 kN/m"}) {
    SCOPED_TRACE(t);
    dlg.aeUserLoad->setText(t);
    dlg.Apply();
    EXPECT_EQ(c->Data.ConnLoadUnread, t);
    c->RecalcIfNeeded();
    EXPECT_TRUE(c->Fails());
    EXPECT_TRUE(SheetHolds(c, std::string("Load \"") + t + "\" cannot be read"));
    TKqXML doc("TEST");
    TXmlNode node = doc.Root().NodeNew("ITEM_1");
    c->XMLSaveToNode(node);
    auto* read = dynamic_cast<TBaseConnect*>(ItemListInstance().CreateItem(FinPlate));
    ASSERT_NE(read, nullptr);
    read->XMLReadFromNode(node);
    EXPECT_EQ(read->Data.ConnLoadUnread, t);
    read->RecalcIfNeeded();
    EXPECT_TRUE(read->Fails()) << "read from the file";
    EXPECT_TRUE(SheetHolds(read, std::string("Load \"") + t + "\" cannot be read"));
    // The editor shows the text as it was typed, not a number of its own,
    // and its data tab says why it is no load (it once read "abc kN").
    dlg.SetItemId(c->Id());
    EXPECT_EQ(dlg.aeUserLoad->text().toStdString(), t);
    dlg.UpdateDataLabels();
    EXPECT_EQ(dlg.lReaction2->text().toStdString().rfind("Load not read: ", 0), 0u)
        << dlg.lReaction2->text().toStdString();
  }
}

}  // namespace

namespace {

// A grade the boxes do not offer (a file's "4.6" or "S460", or S235 while
// S235 is not shown) is shown as it is held and stays through an Apply of
// other edits: it was stored as 8.8 or S275, and a refused grade passed.
// Chosen in its box, the grade is the user's.
TEST_F(ConnEditorTest, AGradeTheBoxesDoNotOfferStaysUntilChosen) {
  SetSettingBool(cfgShowS235, false);
  // As a file with these texts is read (the reading is the grade tests').
  TBaseConnect* c = Fin();
  c->Data.BoltGradeUnread = "4.6";
  c->Data.SupportSecGradeUnread = "S460";
  c->Data.SupportedSecGrade = S235;
  TConnEditDlg dlg;
  OpenDetails(dlg, c->Id());
  EXPECT_EQ(dlg.acoBoltGrade->currentText(), "4.6");
  EXPECT_EQ(dlg.coUserSec2Grade->currentText(), "S460");
  EXPECT_EQ(dlg.coUserSec1Grade->currentText(), "S235");
  dlg.edLocation->setText("Grid E");
  dlg.Apply();
  EXPECT_EQ(c->Data.Location, "Grid E");
  EXPECT_EQ(c->Data.BoltGradeUnread, "4.6");
  EXPECT_EQ(c->Data.SupportSecGradeUnread, "S460");
  EXPECT_EQ(c->Data.SupportedSecGrade, S235);
  c->Recalc();
  EXPECT_TRUE(SummaryHolds(c, "<e>Bolt grade \"4.6\" is none of 8.8 and 10.9"));
  EXPECT_TRUE(SummaryHolds(c, "<e>Supporting section grade \"S460\" is none of S235, S275 and S355"));
  // Shown again as held after the Apply.
  EXPECT_EQ(dlg.acoBoltGrade->currentText(), "4.6");
  EXPECT_EQ(dlg.coUserSec2Grade->currentText(), "S460");

  dlg.acoBoltGrade->setCurrentText("8.8");
  dlg.coUserSec2Grade->setCurrentText("S355");
  dlg.coUserSec1Grade->setCurrentText("S275");
  dlg.Apply();
  EXPECT_EQ(c->Data.Bolt.Grade, bg88);
  EXPECT_EQ(c->Data.BoltGradeUnread, "");
  EXPECT_EQ(c->Data.SupportSecGrade, S355);
  EXPECT_EQ(c->Data.SupportSecGradeUnread, "");
  EXPECT_EQ(c->Data.SupportedSecGrade, S275);
  // The texts no longer held, the boxes offer only the program's grades.
  EXPECT_EQ(dlg.acoBoltGrade->count(), 2);
  EXPECT_EQ(dlg.coUserSec2Grade->findText("S460"), -1);
  c->Recalc();
  EXPECT_FALSE(SummaryHolds(c, "is none of"));
  EXPECT_TRUE(SummaryHolds(c, "<e>Beam: S275 "));
}

}  // namespace

namespace {

// A supported beam or a support whose item was removed is listed no more: the
// editor selects neither, and an Apply of other edits keeps the member
// missing and the connection refused for it. It stored the list's first entry
// instead, a beam or support named by its section, and the refusal went.
// Chosen in its list, the member is the user's.
TEST_F(ConnEditorTest, ARemovedMemberStaysRemovedUntilAnotherIsChosen) {
  TJxFinPlateConn* c = Fin();
  c->Data.BeamNo = -1;
  c->Data.SupportNo = -1;
  c->Recalc();
  ASSERT_TRUE(SummaryHolds(c, "<e>Supporting member missing: its item has been removed from the project"));
  TConnEditDlg dlg;
  OpenDetails(dlg, c->Id());
  EXPECT_EQ(dlg.lbSupport->currentRow(), -1);
  EXPECT_EQ(dlg.lbSupported->currentRow(), -1);
  dlg.edLocation->setText("Grid F");
  dlg.aseBoltNo->setValue(4);
  dlg.Apply();
  EXPECT_EQ(c->Data.Location, "Grid F");
  EXPECT_EQ(c->Data.Bolt.No, 4);
  EXPECT_EQ(c->Data.SupportNo, -1);
  EXPECT_EQ(c->Data.BeamNo, -1);
  c->Recalc();
  EXPECT_TRUE(SummaryHolds(c, "<e>Supporting member missing: its item has been removed from the project"));
  EXPECT_TRUE(SummaryHolds(c, "<e>Supported beam missing: its item has been removed from the project"));

  // The user's own section, chosen in each list.
  for (QListWidget* l : {dlg.lbSupport, dlg.lbSupported}) {
    const QRect r = l->visualItemRect(l->item(0));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(l->currentRow(), 0);
  }
  dlg.Apply();
  EXPECT_EQ(c->Data.SupportNo, 0);
  EXPECT_EQ(c->Data.BeamNo, 0);
  c->Recalc();
  EXPECT_FALSE(SummaryHolds(c, "missing"));
}

}  // namespace

namespace {

// Sizes the boxes cannot show, as a file may hold them: a 65 leg and a 9 mm
// cleat no size offers, no bolt diameter (M0), and lengths above the boxes'
// ranges (a 1200 mm plate and top distance, a 120 mm gap where the boxes stop
// at 999 and 99). Each box shows what it can, and an Apply of another edit
// stores back what the record holds: it stored 60 x 60 x 5, M10, 999 and 99.
// A box the user changes stores its own value.
TEST_F(ConnEditorTest, ASizeTheBoxesCannotShowStaysUntilItsBoxIsChanged) {
  auto* cleat = Conn<TJxWebCleatConn>(WebCleat, "406x178x60 UB", "254x254x73 UC", cnStnFlange, 100);
  cleat->Data.PlateWid = 65;
  cleat->Data.PlateThk = 9;
  cleat->Data.Bolt.Diam = 0;
  cleat->Data.PlateLen = 1200;
  cleat->Data.TopCl = 1200;
  cleat->Data.EndCl = 120;
  TJxFinPlateConn* fin = Fin();
  fin->Data.PlateLen = 1200;
  fin->Data.PlateWid = 1100;
  fin->Data.Offset = 1050;
  fin->Data.Bolt.Pitch = 1000;
  TConnEditDlg dlg;
  OpenDetails(dlg, cleat->Id());
  EXPECT_EQ(dlg.coAngleSize->currentText(), "65 x 65");
  EXPECT_EQ(dlg.coAngleThk->currentText(), "9");
  EXPECT_EQ(dlg.coBoltDiam->currentText(), "M0");
  dlg.edLocation->setText("Grid G");
  dlg.Apply();
  EXPECT_EQ(cleat->Data.Location, "Grid G");
  EXPECT_EQ(cleat->Data.PlateWid, 65);
  EXPECT_EQ(cleat->Data.PlateThk, 9);
  EXPECT_EQ(cleat->Data.Bolt.Diam, 0);
  EXPECT_EQ(cleat->Data.PlateLen, 1200);
  EXPECT_EQ(cleat->Data.TopCl, 1200);
  EXPECT_EQ(cleat->Data.EndCl, 120);
  // Changed by the user: the box's own value.
  dlg.coAngleSize->setCurrentText("80 x 80");
  dlg.coBoltDiam->setCurrentText("M20");
  dlg.aseEndCl->setValue(15);
  dlg.Apply();
  EXPECT_EQ(cleat->Data.PlateWid, 80);
  EXPECT_EQ(cleat->Data.PlateThk, 8);  // the first thickness of an 80 x 80
  EXPECT_EQ(cleat->Data.Bolt.Diam, 20);
  EXPECT_EQ(cleat->Data.EndCl, 15);
  EXPECT_EQ(cleat->Data.PlateLen, 1200);
  EXPECT_EQ(dlg.coAngleSize->findText("65 x 65"), -1);

  OpenDetails(dlg, fin->Id());
  dlg.aseBoltNo->setValue(2);
  dlg.Apply();
  EXPECT_EQ(fin->Data.Bolt.No, 2);
  EXPECT_EQ(fin->Data.PlateLen, 1200);
  EXPECT_EQ(fin->Data.PlateWid, 1100);
  EXPECT_EQ(fin->Data.Offset, 1050);
  EXPECT_EQ(fin->Data.Bolt.Pitch, 1000);
  // A value typed, even the one shown, is the user's.
  dlg.aseFinPlateLen->selectAll();
  QTest::keyClicks(dlg.aseFinPlateLen, "999");
  dlg.Apply();
  EXPECT_EQ(fin->Data.PlateLen, 999);
  EXPECT_EQ(fin->Data.PlateWid, 1100);
}

}  // namespace

namespace {

// Lengths and a count the file gave that were refused (a 200 mm bolt, a plate
// "plate" long, 40 bolt rows) keep the connection refused through an Apply of
// other edits: Apply dropped every such fault, and the connection was then
// designed with the stand-ins its boxes show. A field the user gives is the
// user's, and only its own fault goes.
TEST_F(ConnEditorTest, ARefusedFileLengthStaysUntilItsOwnFieldIsGiven) {
  TJxFinPlateConn* c = Fin();
  {
    TKqXML doc("TEST");
    TXmlNode n = doc.Root().NodeNew("ITEM_1");
    c->XMLSaveToNode(n);
    n.SetAttribute("BoltDiam", "200");
    n.SetAttribute("PlateCleatLen", "plate");
    n.SetAttribute("Bolts", "40");
    c->XMLReadFromNode(n);
  }
  ASSERT_EQ(c->Data.Unread.Reasons().size(), 3u);
  auto saved = [c](const char* Attr) {
    TKqXML doc("TEST");
    TXmlNode n = doc.Root().NodeNew("ITEM_1");
    c->XMLSaveToNode(n);
    return n.ReadAttributeString(Attr);
  };
  const std::string bolt = "<e>Project file: BoltDiam \"200\" is not a length from 0 to 100 mm";
  const std::string plate = "<e>Project file: PlateCleatLen \"plate\" is not a length";
  const std::string rows = "<e>Project file: Bolts \"40\" is outside 1 to 15";
  TConnEditDlg dlg;
  OpenDetails(dlg, c->Id());
  dlg.edLocation->setText("Grid H");
  dlg.Apply();
  EXPECT_EQ(c->Data.Location, "Grid H");
  c->Recalc();
  EXPECT_TRUE(c->Fails());
  for (const std::string& r : {bolt, plate, rows}) EXPECT_TRUE(SummaryHolds(c, r)) << r;
  EXPECT_EQ(saved("BoltDiam"), "200");
  EXPECT_EQ(saved("PlateCleatLen"), "plate");
  EXPECT_EQ(saved("Bolts"), "40");

  // The plate's length typed: its fault goes, the others stay.
  testui::TypeOver(dlg.aseFinPlateLen, "250");
  dlg.Apply();
  EXPECT_EQ(c->Data.PlateLen, 250);
  c->Recalc();
  EXPECT_FALSE(SummaryHolds(c, plate));
  EXPECT_TRUE(SummaryHolds(c, bolt));
  EXPECT_TRUE(SummaryHolds(c, rows));
  EXPECT_EQ(saved("PlateCleatLen"), "250");
  EXPECT_EQ(saved("BoltDiam"), "200");

  // The rows and the bolt given: none is left, and the connection is designed.
  dlg.aseBoltNo->setValue(3);
  testui::Choose(dlg.coBoltDiam, "M24");
  dlg.Apply();
  EXPECT_EQ(c->Data.Bolt.No, 3);
  EXPECT_EQ(c->Data.Bolt.Diam, 24);
  EXPECT_TRUE(c->Data.Unread.Empty());
  c->Recalc();
  EXPECT_FALSE(SummaryHolds(c, "Project file:"));
  EXPECT_EQ(saved("BoltDiam"), "24");
  EXPECT_EQ(saved("Bolts"), "3");
}

}  // namespace
