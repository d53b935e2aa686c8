// Connections in the running main window: added from the project menu with
// the editor opening on them, the drawing window opened from the sheet, the
// editor applied, and the sheet printed to PDF with its drawing.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "beam/beam.h"
#include "beam/ui/main_win_beam.h"
#include "connections/conn_kinds.h"
#include "connections/connections_registration.h"
#include "connections/ui/conn_dwg_form.h"
#include "connections/ui/conn_editor.h"
#include "connections/ui/main_win_connections.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_registry.h"
#include "loads/ui/main_win_loads.h"
#include "model/item_list.h"
#include "model/ui/main_win_items.h"
#include "model/ui/sheet_printer.h"
#include "model/ui/viewer.h"
#include "platform/bitmap_canvas.h"
#include "platform/ui/qt_bitmap_canvas.h"
#include "platform/user_interaction.h"
#include "sections/ui/main_win_sections.h"
#include "steelbeam/steel_beam_part.h"
#include "steelbeam/ui/main_win_steelbeam.h"
#include "support/app_scope.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/pdf_pictures.h"
#include "support/test_env.h"

namespace {

class ConnMainWinTest : public ::testing::Test {
protected:
  void SetUp() override {
    ClearMainWinParts();
    RegisterItemsWithMainWin();
    RegisterSectionsWithMainWin();
    RegisterLoadsWithMainWin();
    RegisterBeamWithMainWin();
    RegisterSteelBeamWithMainWin();
    RegisterConnectionsWithMainWin();
    platform::InstallQtBitmapCanvas();
    win = testenv::StartMainWindow(home.root);
    ASSERT_TRUE(win->FirstActivationDone());
  }
  void TearDown() override {
    if (TConnEditDlg* e = ConnEditor()) {
      e->SetChanged(false);
      e->close();
    }
    testenv::SettleEvents();
    platform::InstallBitmapCanvasMaker({});
    win.reset();
    UnregisterConnectionItems();
    UnregisterBeamItems();
    UnregisterSteelBeamDesign();
    ClearMainWinParts();
  }
  static void Settle() { testenv::SettleEvents(); }

  testenv::TempHome home{testenv::ResetMainWindowState};
  platform::ScriptedInteraction ui;
  testui::AppScope app;
  std::unique_ptr<TMainWin> win;
};

TEST_F(ConnMainWinTest, AddEditDrawAndPrint) {
  win->Action("acProjectAddFinPlateConn")->trigger();
  Settle();
  ASSERT_EQ(ItemListInstance().Count(), 1);
  auto* c = dynamic_cast<TJxFinPlateConn*>(ItemListInstance().Items(0));
  ASSERT_NE(c, nullptr);
  // The sheet is shown and the editor opens on the new item.
  TViewer* sheet = testenv::ItemViewer(c->WinNo());
  ASSERT_NE(sheet, nullptr);
  TConnEditDlg* ed = ConnEditor();
  ASSERT_NE(ed, nullptr);
  EXPECT_EQ(ed->ItemId(), c->Id());

  // The user gives a workable fin plate and applies.
  ed->rbStnFlange->click();
  ed->lbSupported->item(0)->setText("406 x 178 x 60 UB");
  ed->lbSupported->setCurrentRow(0);
  ed->lbSupport->item(0)->setText("254 x 254 x 73 UC");
  ed->lbSupport->setCurrentRow(0);
  ed->aeUserLoad->setText("150");
  ed->aseBoltNo->setValue(3);
  ed->coBoltDiam->setCurrentText("M20");
  ed->aseBoltPitch->setValue(70);
  ed->aseFinPlateLen->setValue(250);
  ed->aseFinPlateWid->setValue(100);
  ed->aseFinPlateThk->setValue(10);
  ed->aseFinPlateWeldSize->setValue(8);
  ed->aseBoltOffset->setValue(60);
  ed->aseTopCl->setValue(50);
  ed->aseEndCl->setValue(10);
  ed->edLocation->setText("Grid D");
  ed->Apply();
  Settle();
  EXPECT_EQ(c->Data.SupportedSecName, "406x178x60 UB");
  EXPECT_FLOAT_EQ(c->Data.ConnLoad, 150);
  c->RecalcIfNeeded();
  EXPECT_EQ(c->FailCount, 0);
  // Worked by hand in the check tests: the bolts govern at 173.28 kN.
  EXPECT_NEAR(c->VRd[0], 173.28, 0.1);

  // Draw from the sheet's menu command.
  win->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(sheet->parentWidget()));
  Settle();
  SendToMainForm(WM_APP_ITEMCOMMAND, WM_APP_DRAWCONN, c->WinNo());
  Settle();
  TConnDwgForm* dwg = FindConnDrawing(c->Id());
  ASSERT_NE(dwg, nullptr);
  EXPECT_EQ(ParamToRef<QWidget>(SendToMainForm(WM_APP_FINDITEMWINDOW, 0, c->WinNo() + 1)), dwg);
  ASSERT_FALSE(dwg->Drawing().isNull());
  // Something is drawn besides the window colour.
  const QImage& img = dwg->Drawing();
  const QRgb back = img.pixel(0, 0);
  int other = 0;
  for (int y = 0; y < img.height(); y += 3)
    for (int x = 0; x < img.width(); x += 3)
      if (img.pixel(x, y) != back) ++other;
  EXPECT_GT(other, 200);

  // Printed to PDF: the drawing follows the sheet's text.
  if (!pdftest::HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  const std::string pdf = home.root + "/conn.pdf";
  ASSERT_TRUE(WriteSheetPdf(ItemSheetJob(*c, 2, "Test project", smPdf), pdf));
  const std::vector<pdftest::PdfImage> images = pdftest::PdfImages(pdf);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_GT(images[0].Width, 300);
  // Three fifths as high as wide.
  EXPECT_NEAR(images[0].Height, images[0].Width * 3 / 5, 2);
  bool named = false;
  for (const pdftest::PdfWord& w : pdftest::PdfWords(pdf)) named = named || w.Text == "SN017a";
  EXPECT_TRUE(named);
}

// The drawing window's "Drawing" menu stands in the main window's menu bar
// while the drawing is the active window. Save as JPEG proposes the project's
// own name, asks before it replaces a file and keeps the one replaced as its
// backup; refused, it says so and writes nothing.
TEST_F(ConnMainWinTest, TheDrawingHasItsMenuAndSavesAsJPEGWithCare) {
  win->Action("acProjectAddFinPlateConn")->trigger();
  Settle();
  auto* c = dynamic_cast<TJxFinPlateConn*>(ItemListInstance().Items(0));
  ASSERT_NE(c, nullptr);
  ConnEditor()->close();
  Settle();
  win->Project().SetProjectFileName(home.root + "/job.zvb");
  c->Draw();
  Settle();
  TConnDwgForm* dwg = FindConnDrawing(c->Id());
  ASSERT_NE(dwg, nullptr);
  win->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(dwg->parentWidget()));
  Settle();
  QMenu* drawing = nullptr;
  for (QAction* t : win->menuBar()->actions())
    if (t->menu() == dwg->DrawingMenu()) drawing = t->menu();
  ASSERT_NE(drawing, nullptr);
  EXPECT_EQ(drawing->title(), "&Drawing");
  QStringList entries;
  for (QAction* a : drawing->actions()) entries << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(entries,
            (QStringList{"Show connection calculation", "Show supported beam", "Show supporting beam/column",
                         "-", "Copy to clipboard", "Save as JPG file"}));

  // Replacing job.jpg: asked, answered Yes; the old file becomes job.~pg.
  const std::string jpg = home.root + "/job.jpg";
  testenv::WriteText(jpg, "old");
  ui.AnswerFiles({jpg});
  ui.AnswerBox(platform::mrYes);
  ui.boxes.clear();
  dwg->SaveAsJPEG();
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].Title, "SAVE CONNECTION DRAWING AS");
  EXPECT_EQ(ui.fileDialogs[0].FileName, "job.jpg");
  EXPECT_EQ(ui.fileDialogs[0].Folder, home.root);
  EXPECT_EQ(ui.fileDialogs[0].Filter, "JPEG files,*.jpg;*.jpeg,All files,*.*");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Replace existing file?");
  EXPECT_EQ(testenv::ReadText(home.root + "/job.~pg"), "old");
  QImage saved;
  EXPECT_TRUE(saved.load(QString::fromStdString(jpg), "JPG"));
  ASSERT_FALSE(ui.flashes.empty());
  EXPECT_EQ(ui.flashes.back().Line1, "Drawing saved to disk as");

  // A read-only file replaced keeps the permissions it had (it was once left
  // writable, the user not told).
  ASSERT_EQ(::chmod(jpg.c_str(), 0440), 0);
  ui.AnswerFiles({jpg});
  ui.AnswerBox(platform::mrYes);
  dwg->SaveAsJPEG();
  {
    struct stat st {};
    ASSERT_EQ(::stat(jpg.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0440u);
    EXPECT_TRUE(saved.load(QString::fromStdString(jpg), "JPG"));
  }

  // Answered No: nothing written, and the user is told.
  const std::string other = home.root + "/other.jpg";
  testenv::WriteText(other, "keep");
  ui.AnswerFiles({other});
  ui.AnswerBox(platform::mrNo);
  ui.boxes.clear();
  dwg->SaveAsJPEG();
  EXPECT_EQ(testenv::ReadText(other), "keep");
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].Text, "Save cancelled");
}

// The connections project of the screenshots opened in the window: each
// connection's sheet and drawing on screen, the editor on both tabs, and a
// sheet printed with its drawing. With LINTORA_SCREENSHOT_DIR set
// (tools/screenshots_connections.sh) the pictures are saved there.
TEST_F(ConnMainWinTest, TheScreenshotProjectOnScreen) {
  const std::string fn = home.root + "/connections.zvb";
  std::filesystem::copy_file(LINTORA_TEST_FIXTURES "/../../docs/screenshots/connections.zvb", fn,
                             std::filesystem::copy_options::overwrite_existing);
  win->Project().OpenFile(fn);
  Settle();
  TItemList& list = ItemListInstance();
  ASSERT_EQ(list.Count(), 5);
  const char* dir = std::getenv("LINTORA_SCREENSHOT_DIR");
  auto save = [dir](QWidget* w, const std::string& name) {
    ASSERT_NE(w, nullptr) << name;
    const QPixmap p = w->grab();
    EXPECT_FALSE(p.isNull()) << name;
    if (dir) {
      EXPECT_TRUE(p.save(QString::fromStdString(std::string(dir) + "/" + name))) << name;
    }
  };
  const char* names[] = {"fin_plate", "end_plate", "angle_cleat"};
  for (int i = 2; i < 5; ++i) {
    auto* c = dynamic_cast<TBaseConnect*>(list.Items(i));
    ASSERT_NE(c, nullptr);
    c->Disp(true);
    Settle();
    TViewer* sheet = testenv::ItemViewer(c->WinNo());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(c->FailCount, 0) << c->ItemName();
    QWidget* frame = sheet->parentWidget() ? sheet->parentWidget() : sheet;
    frame->resize(900, 700);
    Settle();
    save(frame, std::string("connection_") + names[i - 2] + "_sheet.png");
    c->Draw();
    Settle();
    TConnDwgForm* dwg = FindConnDrawing(c->Id());
    ASSERT_NE(dwg, nullptr);
    QWidget* dframe = dwg->parentWidget() ? dwg->parentWidget() : dwg;
    dframe->resize(1100, 560);
    Settle();
    dwg->Redraw();
    save(dframe, std::string("connection_") + names[i - 2] + "_drawing.png");
  }
  // The editor on the end plate: members, then details with its preview.
  auto* e = dynamic_cast<TBaseConnect*>(list.Items(3));
  EditConn(e->Id());
  Settle();
  TConnEditDlg* ed = ConnEditor();
  ASSERT_NE(ed, nullptr);
  EXPECT_EQ(ed->ItemId(), e->Id());
  ed->resize(600, 820);
  Settle();
  save(ed, "connection_editor_members.png");
  ed->Tabs->setCurrentIndex(1);
  Settle();
  ed->RedrawPreview();
  EXPECT_NE(ed->lMaxCleat->text().toStdString().find("Maximum cleat/plate length"), std::string::npos);
  save(ed, "connection_editor_details.png");
  if (!pdftest::HavePoppler()) return;
  const std::string pdf = home.root + "/connection_sheet.pdf";
  ASSERT_TRUE(WriteSheetPdf(ItemSheetJob(*e, 2, "connections", smPdf), pdf));
  const std::vector<pdftest::PdfImage> images = pdftest::PdfImages(pdf);
  ASSERT_EQ(images.size(), 1u);
  if (dir) {
    const QImage page = pdftest::PdfPageImage(pdf, images[0].Page);
    EXPECT_TRUE(page.save(QString(dir) + "/printed_connection_sheet.png"));
  }
}

}  // namespace
