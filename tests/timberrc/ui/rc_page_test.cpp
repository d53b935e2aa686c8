// The beam editor's RC page on its own, offscreen: gathered from an RC beam,
// filled in as a user would, scattered; the record, the sheet and the
// drawing then follow the new input.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <QTest>

#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "../rc_test_support.h"
#include "core/messages.h"
#include "model/kq_xml.h"
#include "platform/bitmap_canvas.h"
#include "platform/ui/qt_bitmap_canvas.h"
#include "support/app_scope.h"
#include "support/user_input.h"
#include "timberrc/ui/rc_drawing_form.h"
#include "timberrc/ui/rc_main_win.h"
#include "timberrc/ui/rc_page.h"

using namespace rctest;

namespace {

class RCPageTest : public RCFixture {
protected:
  testui::AppScope app;
};

}  // namespace

TEST_F(RCPageTest, FillScatterAndTheSheetAndDrawingChange) {
  TBeam* b = RCBeam(4, {Rec('U', duDead, "Wall", "12"), Rec('U', duQA, "Floor", "6")}, [](TBeamRCData& D) {
    D.TensBarCount1 = 2;
    D.TensBarDiam1 = 16;
    D.Exposure = "XC4";
  });
  TRCBeam* d = Design(b);
  TRCEditorPage page;
  page.resize(900, 700);
  page.show();
  page.Gather(*b);
  EXPECT_FALSE(page.Changed());
  EXPECT_EQ(page.aseRCWidth->value(), 300);
  EXPECT_EQ(page.aseRCHeight->value(), 400);
  EXPECT_EQ(page.acoRCConcGrade->currentText(), "C25/30");
  EXPECT_EQ(page.acoRCExposure->currentText(), "XC4 - Cyclic wet and dry");
  EXPECT_EQ(page.acoRCTensBarDiam1->currentText(), "16");
  // No second size: its count 0 and diameter 12, both disabled.
  EXPECT_EQ(page.aseRCTensBarCount2->value(), 0);
  EXPECT_EQ(page.acoRCTensBarDiam2->currentText(), "12");
  EXPECT_FALSE(page.aseRCTensBarCount2->isEnabled());
  const QImage before = page.Drawing();
  ASSERT_FALSE(before.isNull());
  const std::string sheetBefore = d->ExtSectName();

  // The user widens the beam, changes the grade and bars and adds a note.
  page.aseRCWidth->setValue(350);
  EXPECT_TRUE(page.Changed());
  EXPECT_EQ(page.stRCDwgRefresh->text(), "Drawing will be updated when you press Apply");
  page.aseRCHeight->setValue(450);
  page.aseRCTensBarDepth->setValue(390);
  page.acoRCConcGrade->setCurrentText("C32/40");
  page.acoRCTensBarDiam1->setCurrentText("20");
  page.aseRCTensBarCount1->setValue(0);
  page.cbRCTwoBarSizes->setChecked(true);
  EXPECT_TRUE(page.aseRCTensBarCount2->isEnabled());
  page.acoRCTensBarDiam2->setCurrentText("12");
  page.acoRCLinksAlways->setCurrentIndex(1);
  page.acoRCLinkDiam->setCurrentText("10");
  page.acoRCExposure->setCurrentText("XC1 typed by hand");
  page.memRCNotes->setPlainText("Lintel over door D4");
  page.Scatter(*b);
  EXPECT_FALSE(page.Changed());
  TBeamRCData& D = d->Data();
  EXPECT_EQ(D.Breadth, 350);
  EXPECT_EQ(D.Height, 450);
  EXPECT_EQ(D.dTens, 390);
  EXPECT_EQ(D.ConcGrade, C3240);
  EXPECT_EQ(D.TensBarDiam1, 20);
  EXPECT_TRUE(D.TwoBarSizes);
  EXPECT_EQ(D.TensBarDiam2, 12);
  EXPECT_TRUE(D.LinksAlways);
  EXPECT_EQ(D.LinkDiam, 10);
  EXPECT_EQ(D.Exposure, "XC1");
  ASSERT_EQ(D.Notes.Count(), 1);
  EXPECT_EQ(D.Notes[0], "Lintel over door D4");

  // Apply: the item is designed again and the page gathered, which redraws.
  b->RecalcAndRefresh();
  page.Gather(*b);
  EXPECT_TRUE(PrintHolds(d, "Member size: <s>350 x 450 C32/40"));
  EXPECT_NE(d->ExtSectName(), sheetBefore);
  EXPECT_EQ(page.stRCDwgRefresh->text(), "");
  const QImage after = page.Drawing();
  ASSERT_FALSE(after.isNull());
  EXPECT_NE(before, after);

  // "C16/20" is stored as chosen and shown so again (it was once made C20/25).
  page.acoRCConcGrade->setCurrentText("C16/20");
  page.Scatter(*b);
  EXPECT_EQ(D.ConcGrade, C1620);
  b->RecalcAndRefresh();
  page.Gather(*b);
  EXPECT_EQ(page.acoRCConcGrade->currentText(), "C16/20");
  // Unticking "+" stores no second size.
  page.cbRCTwoBarSizes->setChecked(false);
  page.Scatter(*b);
  EXPECT_EQ(D.TensBarCount2, 0);
  EXPECT_EQ(D.TensBarDiam2, 0);
}

TEST_F(RCPageTest, OddDiametersShowTheDefaults) {
  TBeam* b = RCBeam(3, {Rec('U', duDead, "Wall", "5")}, [](TBeamRCData&) {});
  TBeamRCData& D = Design(b)->Data();
  D.TensBarDiam1 = 22;
  D.CompBarDiam = 32;
  D.LinkDiam = 32;
  D.Exposure = "";
  TRCEditorPage page;
  page.Gather(*b);
  EXPECT_EQ(page.acoRCTensBarDiam1->currentText(), "16");
  EXPECT_EQ(page.acoRCCompBarDiam->currentText(), "12");
  EXPECT_EQ(page.acoRCLinkDiam->currentText(), "12");
  EXPECT_EQ(page.acoRCExposure->currentText(), "XC2 - Wet, rarely dry");
}

// A class the design does not take is shown and kept on Apply, not swapped
// for whatever the box held; the next beam sees only the classes. A long one
// is shown bounded (40 characters and "...") and kept whole, its characters
// beyond ASCII included (the box held what the record held, cut to 32
// printable characters, and Apply stored that).
TEST_F(RCPageTest, AClassNotTakenIsShownAndKept) {
  struct Case {
    std::string given, shown;
  } cases[] = {
      {"C60/75", "C60/75"},
      // "C60/75 béton " and 100 z's: 13 characters and 27 z's shown.
      {"C60/75 b\xC3\xA9ton " + std::string(100, 'z'), "C60/75 b\xC3\xA9ton " + std::string(27, 'z') + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    TBeam* b =
        RCBeam(3, {Rec('U', duDead, "Wall", "5")}, [&](TBeamRCData& D) { D.SetConcGradeName(c.given); });
    TRCBeam* d = Design(b);
    TRCEditorPage page;
    page.Gather(*b);
    EXPECT_EQ(page.acoRCConcGrade->currentText(), QString::fromStdString(c.shown));
    page.aseRCWidth->setValue(325);
    page.Scatter(*b);
    EXPECT_EQ(d->Data().ConcGradeName(), c.given);
    b->RecalcAndRefresh();
    EXPECT_TRUE(d->MemberFails());
    // Choosing a class takes it.
    page.Gather(*b);
    page.acoRCConcGrade->setCurrentText("C30/37");
    page.Scatter(*b);
    EXPECT_EQ(d->Data().ConcGrade, C3037);
    EXPECT_EQ(d->Data().ConcGradeName(), "C30/37");
    page.Gather(*b);
    EXPECT_EQ(page.acoRCConcGrade->findText(QString::fromStdString(c.shown)), -1);
    EXPECT_EQ(page.acoRCConcGrade->count(), 8);
  }
}

// The drawing window and its JPEG, through libjpeg.
TEST_F(RCPageTest, DrawingWindowAndJPEG) {
  TBeam* b = RCBeam(5, {Rec('U', duDead, "Wall", "15")}, [](TBeamRCData&) {});
  TRCDrawingForm form(b->Id());
  form.resize(900, 320);
  form.Redraw();
  const QImage& img = form.Drawing();
  ASSERT_EQ(img.width(), 900);
  // The concrete fill of the elevation is there (RGB 240, 224, 240): with f = 900/4300 the
  // 400 mm beam spans rows 21 to 105.
  bool concrete = false;
  for (int x = 0; x < img.width() && !concrete; x += 3)
    concrete = img.pixelColor(x, img.height() / 5) == QColor(240, 224, 240);
  EXPECT_TRUE(concrete);
  const std::string fn = home.root + "/rc.jpg";
  ASSERT_TRUE(form.SaveJPEG(fn));
  std::ifstream in(fn, std::ios::binary);
  unsigned char head[3] = {};
  in.read(reinterpret_cast<char*>(head), 3);
  EXPECT_EQ(head[0], 0xFF);
  EXPECT_EQ(head[1], 0xD8);
  EXPECT_EQ(head[2], 0xFF);
  // The beam's picture 5 is the same drawing as a JPEG.
  platform::InstallQtBitmapCanvas();
  std::unique_ptr<TJPEG> j = b->JPEG(5, {800, 0});
  ASSERT_NE(j, nullptr);
  EXPECT_FALSE(j->Empty());
  platform::InstallBitmapCanvasMaker({});
}

// "Reset" clears the bar counts and the link spacing, has the item designed
// again and shows what the design chose.
TEST_F(RCPageTest, ResetShowsTheDesignsChoice) {
  TBeam* b = RCBeam(5, {Rec('U', duDead, "Slab", "10"), Rec('U', duQA, "Floor", "8")}, [](TBeamRCData& D) {
    D.Breadth = 300;
    D.Height = 500;
    D.dTens = 450;
    D.ConcGrade = C3037;
    D.TensBarCount1 = 5;
    D.TensBarDiam1 = 16;
    D.LinkSpacing = 150;
  });
  main.On(WM_APP_ITEMCHANGED, [b](platform::WPARAM, platform::LPARAM) -> std::optional<platform::LRESULT> {
    Recalc(b);
    return 0;
  });
  TRCEditorPage page;
  page.Gather(*b);
  EXPECT_EQ(page.aseRCTensBarCount1->value(), 5);
  EXPECT_EQ(page.aseRCLinkSpacing->value(), 150);
  page.btRCReset->click();
  // As = 428.51 mm2 (M = 79.69 kNm, z = 0.95d): three H16. The shear tension with no
  // bars given, 76.5 + 70.4 = 146.9 kN (337.8 mm2), does not govern. With three H16
  // VRd,c = 64.14 >= 61.2 kN: nominal H8 links, 0.75d = 338 mm taken down to 330.
  EXPECT_EQ(page.aseRCTensBarCount1->value(), 3);
  EXPECT_EQ(page.aseRCLinkSpacing->value(), 330);
  EXPECT_EQ(page.aseRCCompBarCount->value(), 0);
  EXPECT_FALSE(page.Changed());
}

// The page shows what the record holds and Apply stores it back unchanged:
// the 400 x 770 beam with d = 700 and d' = 125, a 50 mm bearing, links at
// 600 mm and twelve bars of the second size (once the boxes cut these to 500,
// 500, 500, 75, 500 and 6, and Apply stored the cut values).
TEST_F(RCPageTest, ApplyKeepsEveryValueTheRecordHolds) {
  TBeam* b = RCBeam(8, {Rec('U', duDead, "Wall", "60")}, [](TBeamRCData&) {});
  TBeamRCData& D = Design(b)->Data();
  D.Breadth = 400;
  D.Height = 770;
  D.dTens = 700;
  D.dComp = 125;
  D.BearLen = 50;
  D.LinkSpacing = 600;
  D.TwoBarSizes = true;
  D.TensBarDiam1 = 40;
  D.TensBarDiam2 = 32;
  D.TensBarCount1 = 2;
  D.TensBarCount2 = 12;
  D.CompBarCount = 4;
  const int counts[] = {2, 12, 4};
  TRCEditorPage page;
  page.Gather(*b);
  EXPECT_EQ(page.aseRCHeight->value(), 770);
  page.Scatter(*b);
  EXPECT_EQ(D.Breadth, 400);
  EXPECT_EQ(D.Height, 770);
  EXPECT_EQ(D.dTens, 700);
  EXPECT_EQ(D.dComp, 125);
  EXPECT_EQ(D.BearLen, 50);
  EXPECT_EQ(D.LinkSpacing, 600);
  EXPECT_EQ(D.TensBarCount1, counts[0]);
  EXPECT_EQ(D.TensBarCount2, counts[1]);
  EXPECT_EQ(D.CompBarCount, counts[2]);
  // A value beyond even the wider boxes widens its box rather than change.
  D.Height = 6000;
  page.Gather(*b);
  page.Scatter(*b);
  EXPECT_EQ(D.Height, 6000);
}

// A size, bar count or bar diameter the file gave that cannot be taken is
// kept as given and refuses the beam. Its field can only show a stand-in:
// storing the page after another edit keeps the file's text; only an edit
// of that field by the user, the value shown typed or chosen again included,
// or Reset of the counts and spacing it sets, gives the user's value.
TEST_F(RCPageTest, AKeptTextStaysUntilItsOwnFieldIsEdited) {
  using TEdit = std::function<void(TRCEditorPage&)>;
  const TEdit none;
  auto choose = [](QComboBox* Box, const QString& Text) { testui::Choose(Box, Text); };
  auto type = [](QSpinBox* Box, const char* Text) { testui::TypeOver(Box, Text); };
  struct Case {
    const char* attr;
    const char* text;
    TEdit edit;
    const char* stored;  // as saved after the page is stored; null: not the file's
    bool kept;
  };
  const Case cases[] = {
      {"Breadth", "abc", none, "abc", true},
      {"Breadth", "abc", [](TRCEditorPage& p) { p.aseRCWidth->setValue(250); }, "250", false},
      // 300 shown: typed again, it is the user's.
      {"Breadth", "abc", [&](TRCEditorPage& p) { type(p.aseRCWidth, "300"); }, "300", false},
      {"Height", "4e2", none, "4e2", true},
      {"BearLen", "nan", none, "nan", true},
      {"dTens", "x", none, "x", true},
      {"dComp", "x", [](TRCEditorPage& p) { p.aseRCCompBarDepth->setValue(50); }, "50", false},
      {"TensBarCount1", "two", none, "two", true},
      {"TensBarCount1", "two", [](TRCEditorPage& p) { p.aseRCTensBarCount1->setValue(3); }, "3", false},
      // Reset asks the design for the bars.
      {"TensBarCount1", "two", [](TRCEditorPage& p) { p.btRCReset->click(); }, nullptr, false},
      {"TensBarDiam1", "15", none, "15", true},
      {"TensBarDiam1", "15", [&](TRCEditorPage& p) { choose(p.acoRCTensBarDiam1, "16"); }, "16", false},
      {"CompBarDiam", "m12", none, "m12", true},
      {"LinkDiam", "7", none, "7", true},
      {"LinkDiam", "7", [&](TRCEditorPage& p) { choose(p.acoRCLinkDiam, "8"); }, "8", false},
      {"LinkSpacing", "-5", none, "-5", true},
      {"LinkSpacing", "-5", [](TRCEditorPage& p) { p.aseRCLinkSpacing->setValue(200); }, "200", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.attr) + " " + k.text + (k.edit ? " edited" : ""));
    TBeam* b = RCBeam(4, {Rec('U', duDead, "Wall", "12"), Rec('U', duQA, "Floor", "6")}, [](TBeamRCData& D) {
      D.TensBarCount1 = 2;
      D.TensBarDiam1 = 16;
    });
    TRCBeam* d = Design(b);
    TKqXML doc("T");
    const TXmlNode given = doc.Root().NodeNew("RC");
    d->XMLSaveToNode(given);
    given.SetAttribute(k.attr, k.text);
    d->XMLReadFromNode(given);
    ASSERT_TRUE(d->Data().Unread.Holds(k.attr));
    TRCEditorPage page;
    page.show();
    page.Gather(*b);
    page.memRCNotes->setPlainText("Lintel over door D4");  // another edit
    if (k.edit) k.edit(page);
    page.Scatter(*b);
    ASSERT_EQ(d->Data().Notes.Count(), 1);
    EXPECT_EQ(d->Data().Unread.Holds(k.attr), k.kept);
    Recalc(b);
    EXPECT_EQ(d->FailModes.Contains(fmCannotHandle), k.kept);
    const TXmlNode saved = doc.Root().NodeNew("SAVED");
    d->XMLSaveToNode(saved);
    if (k.stored)
      EXPECT_EQ(saved.ReadAttributeString(k.attr), k.stored);
    else
      EXPECT_NE(saved.ReadAttributeString(k.attr), k.text);
  }
}
