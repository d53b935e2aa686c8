// The splice editors, the beam editor's splices page and the splice drawing
// on screen, on a bitmap and in a PDF sheet.

#include <sys/stat.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../../steelbeam/steelbeam_test_support.h"
#include "../fp_test_support.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "model/kq_xml.h"
#include "model/ui/markup_painter.h"
#include "model/ui/sheet_printer.h"
#include "platform/bitmap_canvas.h"
#include "platform/ui/qt_bitmap_canvas.h"
#include "sections/section_picture.h"
#include "splices/ep_splice.h"
#include "splices/fp_splice.h"
#include "splices/splice_drawing.h"
#include "splices/splice_part.h"
#include "splices/splices_registration.h"
#include "splices/ui/splice_drawing_window.h"
#include "splices/ui/splice_editors.h"
#include "splices/ui/splice_page.h"
#include "steelbeam/web_opening_part.h"
#include "support/app_scope.h"
#include "support/pdf_pictures.h"

using beamtest::Rec;

namespace {

class SpliceWindows : public steeltest::SteelFixture {
protected:
  void SetUp() override {
    SteelFixture::SetUp();
    ProjectInfo.UseEq = ueq610;
    RegisterSpliceItems();
    RegisterSpliceQueries(main);
    RegisterWebOpeningQueries(main);
    platform::InstallQtBitmapCanvas();
    // The editors are found by class, as the main window finds them.
    for (auto [msg, cls] : {std::pair{WM_APP_FINDFPSPLICEEDITOR, "TJxFPSpliceEditDlg"},
                            std::pair{WM_APP_FINDEPSPLICEEDITOR, "TJxEPSpliceEditDlg"}})
      main.On(msg, [cls = cls](platform::WPARAM, platform::LPARAM) -> std::optional<platform::LRESULT> {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (w->inherits(cls) && w->isVisible()) return RefToParam(w);
        return 0;
      });
    main.On(WM_APP_ITEMCHANGED, [](platform::WPARAM w, platform::LPARAM) -> std::optional<platform::LRESULT> {
      if (TBaseItem* i = ItemId(static_cast<int>(w))) i->SetEdited(true);
      return 0;
    });
  }
  void TearDown() override {
    std::vector<QPointer<QWidget>> editors;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->inherits("TSpliceEditDlg")) editors.emplace_back(w);
    for (QPointer<QWidget>& w : editors) delete w.data();
    platform::InstallBitmapCanvasMaker({});
    ResetItemListState();
    UnregisterSpliceItems();
    SteelFixture::TearDown();
  }

  TJxFPSpliceItem* NewItem(int PlateWidth) {
    auto* s = dynamic_cast<TJxFPSpliceItem*>(ItemListInstance().CreateItem(FPSplice));
    if (s) s->GetData().FPPlateWid = PlateWidth;
    return s;
  }
  static TJxFPSpliceEditDlg* OpenEditor() {
    return qobject_cast<TJxFPSpliceEditDlg*>(ParamToRef<QWidget>(SendToMainForm(WM_APP_FINDFPSPLICEEDITOR)));
  }

  testui::AppScope app;
};

// Opening the editor for a second item while the first has unapplied changes
// asks first; abandoning shows the second item's record, and Apply then writes
// into the second record, not the first.
TEST_F(SpliceWindows, ReusedEditorAsksThenShowsTheNextItem) {
  TJxFPSpliceItem* a = NewItem(165);
  TJxFPSpliceItem* b = NewItem(180);
  ASSERT_TRUE(a && b);
  b->GetData().FPPlateLen = 400;
  EditFPSplice(a->Id());
  TJxFPSpliceEditDlg* ed = OpenEditor();
  ASSERT_NE(ed, nullptr);
  EXPECT_EQ(ed->ItemId(), a->Id());
  EXPECT_EQ(ed->aseSplFPWid->value(), 165);
  EXPECT_EQ(ed->GetCanClose(), 1);
  ed->aseSplFPThk->setValue(20);
  EXPECT_EQ(ed->GetCanClose(), 0);

  // Cancel keeps the editor on the first item with its edit.
  ui.AnswerBox(platform::mrCancel);
  EditFPSplice(b->Id());
  ASSERT_EQ(ui.taskDialogs.size(), 1u);
  EXPECT_EQ(ui.taskDialogs[0].Text, "Splice data has changed");
  EXPECT_EQ(ed->ItemId(), a->Id());
  EXPECT_EQ(ed->aseSplFPThk->value(), 20);

  // Abandon: the second item's data is shown.
  ui.AnswerBox(platform::mrNo);
  EditFPSplice(b->Id());
  EXPECT_EQ(OpenEditor(), ed);
  EXPECT_EQ(ed->ItemId(), b->Id());
  EXPECT_EQ(ed->aseSplFPWid->value(), 180);
  EXPECT_EQ(ed->aseSplFPLen->value(), 400);
  EXPECT_EQ(a->GetData().FPPlateThk, 15);
  ed->aseSplFPWPThk->setValue(8);
  ed->btApply->click();
  EXPECT_EQ(b->GetData().FPWPThk, 8);
  EXPECT_EQ(a->GetData().FPWPThk, 5);

  // Apply changes: the first item's edit is stored before the editor moves on.
  ed->aseSplFPThk->setValue(25);
  ui.AnswerBox(platform::mrYes);
  EditFPSplice(a->Id());
  EXPECT_EQ(b->GetData().FPPlateThk, 25);
  EXPECT_EQ(ed->ItemId(), a->Id());
}

// A zero cross centre is filled by the check's own default, 10 x ceil(180/18)
// = 100 mm for a 180 mm plate; the editor shows it as a change, Apply stores
// it and the sheet uses the same 100 mm.
TEST_F(SpliceWindows, EditorFillsTheCheckDefaultAndApplyStoresIt) {
  TJxFPSpliceItem* a = NewItem(180);
  ASSERT_NE(a, nullptr);
  a->GetData().FPBoltHPitch = 0;
  EditFPSplice(a->Id());
  TJxFPSpliceEditDlg* ed = OpenEditor();
  ASSERT_NE(ed, nullptr);
  EXPECT_EQ(ed->aseSplFPBoltHPitch->value(), 100);
  EXPECT_EQ(ed->GetCanClose(), 0);
  EXPECT_TRUE(ed->btApply->isEnabled());
  ed->btApply->click();
  EXPECT_EQ(a->GetData().FPBoltHPitch, 100);
  a->Recalc(true);
  EXPECT_TRUE(Holds(a->PrintLines, "bolts at 100 mm cross centres"));
}

// The page: choosing "Flange plate" gives the beam a flange plate splice with
// the defaults shown, the positions in order, and a sheet for the beam.
// Where the moment at a position takes both signs the page shows both, as the
// splice is checked for both. 6 m, G 1.0 kN/m and wind -10 kN/m, at 2.0 m:
// 1.35 x 2 x 4/2 = +5.40 kNm and (1.0 - 1.5 x 10) x 2 x 4/2 = -56.0 kNm; the
// shear of larger magnitude -14.0 x (3 - 2) = -14.0 kN.
TEST_F(SpliceWindows, PageShowsBothSignsOfTheMomentAtAPosition) {
  TBeam* b =
      SteelBeam(6, {Rec('U', duDead, "Slab", "1"), Rec('U', duQW, "Wind", "-10")}, "254x146x31 UB", S275);
  TSplicePage page;
  page.Gather(*b);
  page.SetSpliceTypeShown(2);
  page.aseSpl1xpos->setValue(2.0);
  EXPECT_EQ(page.stSplBMSF1->text().toStdString(), "BM: 5.40/-56.0 kNm; SF: -14.0 kN");
}

TEST_F(SpliceWindows, PageChoosesAFlangePlateSpliceAndOrdersThePositions) {
  TBeam* b = SteelBeam(8, {Rec('U', duDead, "Slab", "20")}, "457x191x67 UB", S275);
  TSplicePage page;
  page.Gather(*b);
  EXPECT_EQ(page.SpliceTypeShown(), 0);
  EXPECT_TRUE(page.rgSplType->button(2)->isEnabled());
  EXPECT_EQ(page.stNoSplice->text().toStdString(), "Splice type not selected");
  page.SetSpliceTypeShown(2);
  EXPECT_TRUE(page.Changed());
  // 457x191x67: B 189.9 -> 190 wide, 15 thick, M20, cross centres 110.
  EXPECT_EQ(page.aseSplFPWid->value(), 190);
  EXPECT_EQ(page.aseSplFPThk->value(), 15);
  EXPECT_EQ(page.aseSplFPBoltHPitch->value(), 110);
  page.aseSpl1xpos->setValue(4.0);
  page.aseSpl2xpos->setValue(2.5);
  // 27 x 2.5 x 5.5/2 = 185.6 kNm, 27 x 1.5 = 40.5 kN at 2.5 m.
  EXPECT_EQ(page.stSplBMSF2->text().toStdString(), "BM: 186 kNm; SF: 40.5 kN");
  page.Scatter(*b);
  TBaseSplice* s = BeamSplice(b->Id());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->SpliceType(), sptBeamFlangePlate);
  auto& d = dynamic_cast<TJxFPBeamSplice*>(s)->GetData();
  EXPECT_FLOAT_EQ(d.xPos1, 2.5f);
  EXPECT_FLOAT_EQ(d.xPos2, 4.0f);
  EXPECT_EQ(d.FPPlateWid, 190);
  Recalc(b);
  EXPECT_TRUE(Holds(s->PrintLines, "<h>Flange plate splice calculation"));
  // Gathered again, the page shows the stored record unchanged.
  page.Gather(*b);
  EXPECT_EQ(page.SpliceTypeShown(), 2);
  EXPECT_FALSE(page.Changed());
  EXPECT_DOUBLE_EQ(page.aseSpl1xpos->value(), 2.5);
  // "None" removes the splice.
  page.SetSpliceTypeShown(0);
  page.Scatter(*b);
  EXPECT_EQ(BeamSplice(b->Id()), nullptr);
}

TEST_F(SpliceWindows, TwinBeamsCannotChooseASplice) {
  TBeam* b = SteelBeam(8, {Rec('U', duDead, "Slab", "20")}, "457x191x67 UB", S275, 2);
  TSplicePage page;
  page.Gather(*b);
  EXPECT_FALSE(page.rgSplType->button(2)->isEnabled());
  EXPECT_EQ(page.stNoSplice->text().toStdString(),
            "Splice design is only possible with single symmetrical I-sections");
}

// The drawing on a bitmap, measured in its pixels: 457x191x67 UB with three
// flange bolt pairs in 1000 x 600 (s = 0.7496 px/mm, X0 = 368, Y0 = 299: the
// y margin is (600 - 520)/2 = 40, less the 1 px frame and 0.6 D + 15 + 60 mm
// = 260 px). The top flange and plate lie between y = 118 and 139; the bolt
// shanks stand at 331 and 278 (50 and 120 mm left of the joint) and none at
// 305, between them.
TEST_F(SpliceWindows, DrawingBitmapPutsTheBoltsWhereTheScaleSays) {
  SetSettingColor(cfgDwgColourBoltSection, platform::RGB(200, 0, 200));
  TBeam* b = SteelBeam(8, {Rec('U', duDead, "Slab", "20")}, "457x191x67 UB", S275);
  auto* s = ParamToRef<TJxFPBeamSplice>(
      SendToMainForm(WM_APP_SETSPLICETYPE, static_cast<platform::WPARAM>(b->Id()), sptBeamFlangePlate));
  ASSERT_NE(s, nullptr);
  TFPSpliceData& d = s->GetData();
  SetFPSpliceDims(d, fptest::ReferenceDims());
  d.xPos1 = 3;
  const TBMP bmp = SpliceDrawingBitmap(b->Id(), 1000, 600);
  ASSERT_EQ(bmp.Width, 1000);
  auto boltColumn = [&](int x) {
    int n = 0;
    for (int y = 119; y < 139; ++y) {
      const auto* p = &bmp.Pixels[static_cast<size_t>((y * bmp.Width + x) * 3)];
      if (p[0] > 120 && p[1] < 80 && p[2] > 120) ++n;
    }
    return n;
  };
  EXPECT_GT(boltColumn(331), 5);
  EXPECT_GT(boltColumn(278), 5);
  EXPECT_EQ(boltColumn(305), 0);
  // The sheet places the drawing, and the picture query answers a JPEG.
  const auto lines = s->GetPrintLines(0);
  EXPECT_EQ(lines->Lines().back(), ItemPictureLine(b->Id(), 3));
  std::unique_ptr<TJPEG> j(
      ParamToRef<TJPEG>(SendToMainForm(WM_APP_GETSPLICEJPEG, static_cast<platform::WPARAM>(b->Id()), 800)));
  ASSERT_NE(j, nullptr);
  EXPECT_FALSE(j->Empty());
  EXPECT_EQ(j->Width, 800);
}

TEST_F(SpliceWindows, TheItemsSheetPrintsItsDrawingToPdf) {
  if (!pdftest::HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  TJxFPSpliceItem* a = NewItem(165);
  ASSERT_NE(a, nullptr);
  a->Recalc(true);
  const std::string pdf = home.root + "/splice.pdf";
  TSheetJob job = ItemSheetJob(*a, 16, "Test project", smPdf);
  job.Template = nullptr;
  ASSERT_TRUE(WriteSheetPdf(job, pdf));
  const std::vector<pdftest::PdfImage> images = pdftest::PdfImages(pdf);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_GT(images[0].Width, 300);
}

// The end plate editor keeps a size as typed. On a 254x146x31 UB (D 251.4
// mm) a plate 256 high stays 256 after Apply: nothing is rounded behind the
// user's back (the detailing check itself tests 256 >= 251), Apply stays
// unlit and closing asks nothing. A height left at 0 is made up as
// ceil(251.4/10) x 10 = 260 and shown with that reason; Apply stores it.
TEST_F(SpliceWindows, EndPlateEditorKeepsAValueAsTyped) {
  auto* s = dynamic_cast<TJxEPSpliceItem*>(ItemListInstance().CreateItem(EPSplice));
  ASSERT_NE(s, nullptr);
  TEPSpliceData& d = s->GetData();
  d.SetStlSecIdx(SteelSecIndexByName("254x146x31 UB"));
  ASSERT_GE(d.GetStlSecIdx(), 0);
  EditEPSplice(s->Id());
  auto* ed =
      qobject_cast<TJxEPSpliceEditDlg*>(ParamToRef<QWidget>(SendToMainForm(WM_APP_FINDEPSPLICEEDITOR)));
  ASSERT_NE(ed, nullptr);
  ed->aseSplEPHt->setValue(256);
  ed->btApply->click();
  EXPECT_EQ(d.EPPlateHt, 256);
  EXPECT_EQ(ed->aseSplEPHt->value(), 256);
  EXPECT_FALSE(ed->btApply->isEnabled());
  EXPECT_EQ(ed->GetCanClose(), 1);
  EXPECT_TRUE(ed->stMadeUp->isHidden());

  ed->aseSplEPHt->setValue(0);
  ed->btApply->click();
  EXPECT_EQ(ed->aseSplEPHt->value(), 260);
  EXPECT_FALSE(ed->stMadeUp->isHidden());
  EXPECT_NE(ed->stMadeUp->text().toStdString().find(
                "plate height 260 (the section depth 251.4 mm rounded up to 10 mm)"),
            std::string::npos)
      << ed->stMadeUp->text().toStdString();
  EXPECT_TRUE(ed->btApply->isEnabled());
  ed->btApply->click();
  EXPECT_EQ(d.EPPlateHt, 260);
  EXPECT_FALSE(ed->btApply->isEnabled());
  EXPECT_TRUE(ed->stMadeUp->isHidden());

  ui.taskDialogs.clear();
  ed->close();
  EXPECT_TRUE(ui.taskDialogs.empty());
}

// The end plate's first two pairs stand where their distances from the top
// of the plate put them; the pitch spaces only the pairs below the second.
// So one field sets one dimension: with two pairs the pitch is closed, and
// its label names the pairs it spaces, in the editor and the beam's page.
TEST_F(SpliceWindows, TheEndPlatesPitchIsOpenOnlyForThePairsBelowTheSecond) {
  auto* s = dynamic_cast<TJxEPSpliceItem*>(ItemListInstance().CreateItem(EPSplice));
  ASSERT_NE(s, nullptr);
  s->GetData().SetStlSecIdx(SteelSecIndexByName("254x146x31 UB"));
  EditEPSplice(s->Id());
  auto* ed =
      qobject_cast<TJxEPSpliceEditDlg*>(ParamToRef<QWidget>(SendToMainForm(WM_APP_FINDEPSPLICEEDITOR)));
  ASSERT_NE(ed, nullptr);
  TSplicePage page;
  for (const auto& [pairs, pitch] :
       {std::pair{static_cast<QSpinBox*>(ed->aseSplEPBoltPairs), ed->aseSplEPBoltVPitch},
        std::pair{static_cast<QSpinBox*>(page.aseSplEPBoltPairs), page.aseSplEPBoltVPitch}}) {
    pairs->setValue(2);
    EXPECT_FALSE(pitch->isEnabled());
    pairs->setValue(3);
    EXPECT_TRUE(pitch->isEnabled());
    pairs->setValue(2);
    EXPECT_FALSE(pitch->isEnabled());
    for (QLabel* l : pitch->parentWidget()->findChildren<QLabel*>()) EXPECT_NE(l->text(), "Vertical pitch:");
  }
  ed->aseSplEPBoltPairs->setValue(s->GetData().EPBoltPairs);
  ui.AnswerBox(platform::mrNo);
  ed->close();
}

// The drawing window has its own "Drawing" menu, which the main window
// shows while the drawing is active, with the pop-up menu's entries. Save
// as JPEG proposes the project's name, asks before replacing a file and
// keeps the file replaced as its backup.
TEST_F(SpliceWindows, DrawingWindowMenuAndSaveAsJpeg) {
  TJxFPSpliceItem* a = NewItem(160);
  ASSERT_NE(a, nullptr);
  TSpliceDwgForm f(a->Id());
  f.resize(600, 400);
  auto* menu = f.findChild<QMenu*>("View1", Qt::FindDirectChildrenOnly);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title().toStdString(), "&Drawing");
  std::vector<std::string> entries;
  for (QAction* act : menu->actions())
    entries.push_back(act->isSeparator() ? "-" : act->text().toStdString());
  const std::vector<std::string> want = {
      "Show splice calculation", "Show beam calculation", "Edit", "-",
      "Copy to clipboard",       "Save as JPEG file",     "-",    "Change drawing colours and/or font"};
  EXPECT_EQ(entries, want);

  const std::string project = home.root + "/job.zvb", jpg = home.root + "/job.jpg";
  main.On(WM_APP_GETPROJECTPATH,
          [project](platform::WPARAM, platform::LPARAM) -> std::optional<platform::LRESULT> {
            PutMainFormStr(project);
            return 0;
          });
  {
    std::ofstream old(jpg);
    old << "older drawing";
  }
  ui.AnswerFiles({jpg});
  ui.AnswerBox(platform::mrYes);
  for (QAction* act : menu->actions())
    if (act->text() == "Save as JPEG file") act->trigger();
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].FileName, "job.jpg");
  EXPECT_TRUE(std::any_of(ui.boxes.begin(), ui.boxes.end(),
                          [](const platform::BoxRequest& b) { return b.Title == "Replace existing file?"; }));
  std::ifstream backup(home.root + "/job.~pg");
  std::string kept;
  std::getline(backup, kept);
  EXPECT_EQ(kept, "older drawing");
  std::ifstream saved(jpg, std::ios::binary);
  char magic[2] = {};
  saved.read(magic, 2);
  EXPECT_EQ(static_cast<unsigned char>(magic[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(magic[1]), 0xD8);
  ASSERT_FALSE(ui.flashes.empty());
  EXPECT_EQ(ui.flashes.back().Line1, "Drawing saved to");

  // A read-only file replaced keeps the permissions it had (it was once left
  // writable, the user not told).
  ASSERT_EQ(::chmod(jpg.c_str(), 0444), 0);
  ui.AnswerFiles({jpg});
  ui.AnswerBox(platform::mrYes);
  for (QAction* act : menu->actions())
    if (act->text() == "Save as JPEG file") act->trigger();
  struct stat st {};
  ASSERT_EQ(::stat(jpg.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_GT(st.st_size, 2);
}

// No text of the printed end plate splice sheet crosses another: every line
// is drawn as the printed sheet draws it (print fonts, 600 dpi) and the runs
// of each row may touch but not overlap. A five-row splice on a
// 762x267x173 UB, so that the T-stub, row and moment tables all print
// (plate 770 x 270 x 25, M20 at 100 cross centres, rows 70, 150 and 90 pitch).
TEST_F(SpliceWindows, PrintedEndPlateSheetHasNoTextOverText) {
  auto* s = dynamic_cast<TJxEPSpliceItem*>(ItemListInstance().CreateItem(EPSplice));
  ASSERT_NE(s, nullptr);
  TEPSpliceData& d = s->GetData();
  d.SetStlSecIdx(SteelSecIndexByName("762x267x173 UB"));
  d.EPPlateHt = 770;
  d.EPPlateWid = 270;
  d.EPPlateThk = 25;
  d.EPBoltDiam = 20;
  d.EPBoltHPitch = 100;
  d.EPBoltVPitch = 90;
  d.EPBolt1Down = 70;
  d.EPBolt2Down = 150;
  d.EPBoltPairs = 5;
  s->Recalc(true);
  ASSERT_TRUE(Holds(s->PrintLines, "Check moment and shear resistance of splice"));
  const TSheetJob job = ItemSheetJob(*s, 16, "Test project", smPdf);
  TMarkupPainter painter;
  painter.Dialect = mdViewer;
  painter.Fonts = job.Fonts;
  QImage image(5000, 400, QImage::Format_RGB32);
  image.setDotsPerMeterX(23622);  // 600 dpi
  image.setDotsPerMeterY(23622);
  ASSERT_TRUE(painter.Measure(&image));
  TMarkupArea area;
  area.Width = image.width();
  std::vector<TDrawnRun> runs;
  painter.RunTrace = &runs;
  QPainter p(&image);
  painter.BeginPaint();
  for (const std::string& line : job.Lines) {
    runs.clear();
    painter.DrawLine(p, line, 200, area);
    // Runs of one row: a paragraph's rows stand a line apart, a sub- or
    // superscript much less.
    const int row = painter.Metrics().LineSpacePix / 2;
    for (size_t i = 0; i < runs.size(); ++i)
      for (size_t j = i + 1; j < runs.size(); ++j) {
        if (std::abs(runs[i].Y - runs[j].Y) >= row) continue;
        const int overlap =
            std::min(runs[i].X + runs[i].Width, runs[j].X + runs[j].Width) - std::max(runs[i].X, runs[j].X);
        EXPECT_LE(overlap, 1) << "\"" << runs[i].Text << "\" and \"" << runs[j].Text << "\" in: " << line;
      }
  }
}

}  // namespace

namespace {

// A size the file gave that cannot be taken, and the user's edit, if any.
template <class Editor>
struct TKeptCase {
  const char* attr;
  const char* text;
  std::function<void(Editor&)> edit;
  const char* stored;  // as saved after Apply; null: not the file's
};

// The record Item reads again with attribute Attr as Text; what it saves.
template <class Item>
void ReadWith(Item& It, const char* Attr, const char* Text) {
  TKqXML doc("T");
  const TXmlNode given = doc.Root().NodeNew("SPLICE");
  It.XMLSaveToNode(given);
  given.SetAttribute(Attr, Text);
  It.XMLReadFromNode(given);
}
template <class Item>
std::string Saved(Item& It, const char* Attr) {
  TKqXML doc("T");
  const TXmlNode saved = doc.Root().NodeNew("SPLICE");
  It.XMLSaveToNode(saved);
  return saved.ReadAttributeString(Attr);
}

void TypeOver(QSpinBox* Box, const char* Text) {
  Box->setFocus();
  Box->selectAll();
  QTest::keyClicks(Box, Text);
}

void Choose(QComboBox* Box, const char* Text) {
  const int i = Box->findText(Text);
  Box->setCurrentIndex(i);
  emit Box->activated(i);
}

}  // namespace

// A plate or bolt size the file gave that cannot be taken is kept as given
// and refuses the splice. Its box can only show a stand-in: applying the
// editor after another edit keeps the file's text (nor is any size made up
// while it is kept, as the check makes none up); only an edit of that box by
// the user, the value shown typed or chosen again included, gives the user's
// value.
TEST_F(SpliceWindows, AStandAloneSplicesKeptTextStaysUntilItsOwnBoxIsEdited) {
  using TEP = TKeptCase<TJxEPSpliceEditDlg>;
  const TEP ep[] = {
      {"EndPlateHt", "abc", {}, "abc"},
      {"EndPlateHt", "abc", [](TJxEPSpliceEditDlg& e) { e.aseSplEPHt->setValue(260); }, "260"},
      // 0 shown: typed again, it is the user's, which the check then makes up.
      {"EndPlateBolt2Down", "-5", [](TJxEPSpliceEditDlg& e) { TypeOver(e.aseSplEPBolt2Down, "0"); }, nullptr},
      {"EndPlateBoltDiam", "M16", {}, "M16"},
      {"EndPlateBoltDiam", "M16", [](TJxEPSpliceEditDlg& e) { Choose(e.acoSplEPBoltDiam, "20"); }, "20"},
      {"EndPlateBoltPairs", "1e9", {}, "1e9"},
      // A grade none of the boxes': kept until one is chosen.
      {"BoltGrade", "4.6", {}, "4.6"},
      {"BoltGrade", "4.6", [](TJxEPSpliceEditDlg& e) { Choose(e.acoSplBoltGrade, "10.9"); }, "10.9"},
      {"BeamGrade", "S460", {}, "S460"},
      {"BeamGrade", "S460", [](TJxEPSpliceEditDlg& e) { Choose(e.acoStlGrade, "S355"); }, "S355"},
  };
  for (const TEP& k : ep) {
    SCOPED_TRACE(std::string(k.attr) + " " + k.text + (k.edit ? " edited" : ""));
    auto* s = dynamic_cast<TJxEPSpliceItem*>(ItemListInstance().CreateItem(EPSplice));
    ASSERT_NE(s, nullptr);
    s->GetData().SetStlSecIdx(SteelSecIndexByName("254x146x31 UB"));
    ReadWith(*s, k.attr, k.text);
    ASSERT_TRUE(s->GetData().Unread.Holds(k.attr));
    EditEPSplice(s->Id());
    auto* ed =
        qobject_cast<TJxEPSpliceEditDlg*>(ParamToRef<QWidget>(SendToMainForm(WM_APP_FINDEPSPLICEEDITOR)));
    ASSERT_NE(ed, nullptr);
    EXPECT_TRUE(ed->stMadeUp->isHidden());
    ed->edLocation->setText("Grid B");  // another edit
    if (k.edit) k.edit(*ed);
    ed->btApply->click();
    EXPECT_EQ(s->GetData().Location, "Grid B");
    EXPECT_EQ(s->GetData().Unread.Holds(k.attr), !k.edit);
    s->Recalc(true);
    EXPECT_EQ(Holds(s->PrintLines, "Not checked: "), !k.edit);
    if (k.stored)
      EXPECT_EQ(Saved(*s, k.attr), k.stored);
    else
      EXPECT_NE(Saved(*s, k.attr), k.text);
    ed->btApply->click();  // what was made up once the text went
    ed->close();
    delete ed;
  }
  using TFP = TKeptCase<TJxFPSpliceEditDlg>;
  const TFP fp[] = {
      {"FlangePlateThk", "x", {}, "x"},
      {"FlangePlateThk", "x", [](TJxFPSpliceEditDlg& e) { e.aseSplFPThk->setValue(15); }, "15"},
      {"WebPlateBoltDiam", "nan", {}, "nan"},
      // M16 shown: chosen again, it is the user's.
      {"WebPlateBoltDiam", "nan", [](TJxFPSpliceEditDlg& e) { Choose(e.acoSplFPWPBoltDiam, "16"); }, "16"},
  };
  for (const TFP& k : fp) {
    SCOPED_TRACE(std::string(k.attr) + " " + k.text + (k.edit ? " edited" : ""));
    TJxFPSpliceItem* s = NewItem(180);
    ASSERT_NE(s, nullptr);
    s->GetData().SetStlSecIdx(SteelSecIndexByName("254x146x31 UB"));
    ReadWith(*s, k.attr, k.text);
    ASSERT_TRUE(s->GetData().Unread.Holds(k.attr));
    EditFPSplice(s->Id());
    TJxFPSpliceEditDlg* ed = OpenEditor();
    ASSERT_NE(ed, nullptr);
    ed->edLocation->setText("Grid B");
    if (k.edit) k.edit(*ed);
    ed->btApply->click();
    EXPECT_EQ(s->GetData().Unread.Holds(k.attr), !k.edit);
    s->Recalc(true);
    EXPECT_EQ(Holds(s->PrintLines, "Not checked: "), !k.edit);
    EXPECT_EQ(Saved(*s, k.attr), k.stored);
    ed->btApply->click();
    ed->close();
    delete ed;
  }
}

// An S235 splice while S235 is not shown: the grade box offered only S275
// and S355, showed S275 for it, and Apply stored S275 over the splice's S235
// though the user changed nothing else of it. The box offers the splice's own
// grade and Apply keeps it; a grade chosen is the user's, S235 included
// where it is shown.
TEST_F(SpliceWindows, TheEditorKeepsASplicesOwnGradeUnlessAnotherIsChosen) {
  SetSettingBool(cfgShowS235, false);
  TJxFPSpliceItem* s = NewItem(180);
  ASSERT_NE(s, nullptr);
  s->GetData().BeamGrade = S235;
  EditFPSplice(s->Id());
  TJxFPSpliceEditDlg* ed = OpenEditor();
  ASSERT_NE(ed, nullptr);
  EXPECT_EQ(ed->acoStlGrade->currentText(), "S235");
  ed->edLocation->setText("Grid B");
  ed->btApply->click();
  EXPECT_EQ(s->GetData().Location, "Grid B");
  EXPECT_EQ(s->GetData().BeamGrade, S235);
  EXPECT_EQ(ed->acoStlGrade->currentText(), "S235");
  Choose(ed->acoStlGrade, "S355");
  ed->btApply->click();
  EXPECT_EQ(s->GetData().BeamGrade, S355);
  // No longer the splice's, S235 is not offered while not shown.
  EXPECT_EQ(ed->acoStlGrade->findText("S235"), -1);
  Choose(ed->acoStlGrade, "S275");
  ed->btApply->click();
  EXPECT_EQ(s->GetData().BeamGrade, S275);
  ed->close();
  delete ed;

  SetSettingBool(cfgShowS235, true);
  EditFPSplice(s->Id());
  ed = OpenEditor();
  ASSERT_NE(ed, nullptr);
  EXPECT_EQ(ed->acoStlGrade->currentText(), "S275");
  Choose(ed->acoStlGrade, "S235");
  ed->btApply->click();
  EXPECT_EQ(s->GetData().BeamGrade, S235);
  ed->close();
  delete ed;
}

// The same on the beam editor's splices page.
TEST_F(SpliceWindows, ABeamSplicesKeptTextStaysUntilItsOwnBoxIsEdited) {
  struct Case {
    int type;  // 1 end plate, 2 flange plate
    const char* attr;
    const char* text;
    std::function<void(TSplicePage&)> edit;
    const char* stored;
  };
  const Case cases[] = {
      {2, "WebPlateThk", "abc", {}, "abc"},
      {2, "WebPlateThk", "abc", [](TSplicePage& p) { p.aseSplFPWPThk->setValue(8); }, "8"},
      {2, "FlangePlateBoltPairs", "-1", {}, "-1"},
      {1, "EndPlateWidth", "wide", {}, "wide"},
      {1, "EndPlateWidth", "wide", [](TSplicePage& p) { p.aseSplEPWid->setValue(150); }, "150"},
      {2, "BoltGrade", "4.6", {}, "4.6"},
      {2, "BoltGrade", "4.6", [](TSplicePage& p) { Choose(p.acoSplBoltGrade, "8.8"); }, "8.8"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.attr) + " " + k.text + (k.edit ? " edited" : ""));
    TBeam* b = SteelBeam(8, {Rec('U', duDead, "Slab", "20")}, "457x191x67 UB", S275);
    {
      TSplicePage first;
      first.Gather(*b);
      first.SetSpliceTypeShown(k.type);
      first.aseSpl1xpos->setValue(4.0);
      first.Scatter(*b);
    }
    TBaseSplice* s = BeamSplice(b->Id());
    ASSERT_NE(s, nullptr);
    ReadWith(*s, k.attr, k.text);
    ASSERT_TRUE(s->SpliceData().Unread.Holds(k.attr));
    TSplicePage page;
    page.Gather(*b);
    ASSERT_EQ(page.SpliceTypeShown(), k.type);
    page.memSplNotes->setPlainText("Site splice");  // another edit
    if (k.edit) k.edit(page);
    page.Scatter(*b);
    ASSERT_EQ(BeamSplice(b->Id()), s);
    EXPECT_EQ(s->SpliceData().Unread.Holds(k.attr), !k.edit);
    Recalc(b);
    EXPECT_EQ(Holds(s->PrintLines, "Not checked: "), !k.edit);
    EXPECT_EQ(Saved(*s, k.attr), k.stored);
  }
}
