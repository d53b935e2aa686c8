#include "loads/ui/diagram_window.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <filesystem>
#include <memory>

#include "core/config.h"
#include "core/files.h"
#include "core/ini_locations.h"
#include "core/main_win_rules.h"
#include "core/project_actions.h"
#include "core/settings.h"
#include "core/tiling.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_registry.h"
#include "loads/chart_options.h"
#include "loads/ui/main_win_loads.h"
#include "model/item_list.h"
#include "model/ui/main_win_items.h"
#include "platform/bitmap_canvas.h"
#include "platform/message_carrier.h"
#include "platform/ui/qt_bitmap_canvas.h"
#include "platform/user_interaction.h"
#include "support/app_scope.h"
#include "support/main_win_items_reset.h"
#include "support/test_env.h"

namespace {

using testui::argc;
using testui::argv;

// Beam 7: 6 m span with a 2 m right cantilever, 10 kN/m dead and 5 kN/m live
// everywhere and a 20 kN point load at 3 m. Reactions by statics:
// R2 = (w x 8 x 4 + 20 x 3) / 6, R1 = w x 8 + 20 - R2.
class CantileverBeam : public TChartSource {
public:
  static constexpr float L = 6, C = 2;
  bool print = false;
  static float R2(float w, float P) { return (w * (L + C) * (L + C) / 2 + P * 3) / L; }
  static float R1(float w, float P) { return w * (L + C) + P - R2(w, P); }
  bool LoadDiagram(int Id, TLoadDiagramData& d) override {
    if (Id != 7) return false;
    d.Span = L;
    d.RHCantLen = C;
    d.Total = {{0, 0}, {0.001f, 15}, {L + C - 0.001f, 15}, {L + C, 0}};
    d.Dead = {{0, 0}, {0.001f, 10}, {L + C - 0.001f, 10}, {L + C, 0}};
    d.Live = {{0, 0}, {0.001f, 5}, {L + C - 0.001f, 5}, {L + C, 0}};
    TChartPLPoint p(3, 0);
    p.PLDead = 20;
    p.PLTot = 20;
    p.DLTot = 15;
    d.PointLoads = {p};
    d.R1Dead = R1(10, 20);
    d.R2Dead = R2(10, 0);
    d.R1Live = R1(5, 0);
    d.R2Live = R2(5, 0);
    return true;
  }
  float ItemSpan(int) override { return L; }
  float LHCantLen(int) override { return 0; }
  float RHCantLen(int) override { return C; }
  int PLCount(int) override { return 1; }
  float PLPosition(int, int) override { return 3; }
  // Factored 1.35 x 10 + 1.5 x 5 = 21 kN/m, 1.35 x 20 = 27 kN.
  float ChartSFat(int, float x) override {
    const float w = 21, P = 27, r1 = R1(w, P);
    if (x < 0 || x > L + C) return 0;
    float v = r1 - w * x - (x > 3 ? P : 0);
    if (x > L) v += R2(w, P);
    return v;
  }
  float ChartBMat(int, float x) override {
    const float w = 21, P = 27, r1 = R1(w, P);
    if (x < 0 || x > L + C) return 0;
    float m = r1 * x - w * x * x / 2 - (x > 3 ? P * (x - 3) : 0);
    if (x > L) m += R2(w, P) * (x - L);
    return m;
  }
  bool PrintWithDiagram(int, bool) override { return print; }
  void SetPrintWithDiagram(int, bool, bool p) override { print = p; }
};

class DiagramWindowTest : public ::testing::Test {
protected:
  testenv::TempHome home{testenv::ResetMainWindowState};
  platform::ScriptedInteraction ui;
  std::unique_ptr<QApplication> app;
  CantileverBeam beam;

  void SetUp() override {
    if (!QApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
    // The main window as the program makes it, with the parts up to this layer.
    RegisterItemsWithMainWin();
    RegisterLoadsWithMainWin();
    InitChartOptions();
    SetChartSource(&beam);
    SetSettingInt(cfgLoadDiagLeft, 10);
    SetSettingInt(cfgLoadDiagTop, 10);
    SetSettingInt(cfgLoadDiagWidth, 640);
    SetSettingInt(cfgLoadDiagHeight, 420);
    SetSettingInt(cfgBMSFDiagLeft, 20);
    SetSettingInt(cfgBMSFDiagTop, 20);
    SetSettingInt(cfgBMSFDiagWidth, 700);
    SetSettingInt(cfgBMSFDiagHeight, 450);
  }
  void TearDown() override {
    std::vector<QPointer<QWidget>> open;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!w->parentWidget()) open.emplace_back(w);
    for (auto& w : open) delete w.data();
    SetChartSource(nullptr);
    ClearMainWinParts();
  }
};

TEST_F(DiagramWindowTest, BothDiagramsOfACantileverBeamSaveAsJPEG) {
  // The hand reactions under the dead load: R2 = (10 x 8 x 4 + 20 x 3) / 6 = 63.33 kN,
  // R1 = 100 - 63.33 = 36.67 kN (to 0.01 kN).
  EXPECT_NEAR(CantileverBeam::R2(10, 20), 63.33, 0.01);
  EXPECT_NEAR(CantileverBeam::R1(10, 20), 36.67, 0.01);

  TChartForm* load = ShowLoadDiagram(7, 13);
  TChartForm* bmsf = ShowBMSFDiagram(7, 14);
  ASSERT_TRUE(load && bmsf);
  EXPECT_EQ(load->ChartCaption(), "7: BEAM LOADING DIAGRAM");
  EXPECT_EQ(bmsf->ChartCaption(), "7: B.M. AND S.F. DIAGRAM");
  EXPECT_EQ(load->OtherChartAction()->text(), "BM && SF diagram");
  EXPECT_EQ(bmsf->OtherChartAction()->text(), "Loading diagram");

  for (TChartForm* f : {load, bmsf}) {
    SCOPED_TRACE(f->ChartCaption());
    TBaseChart* c = f->GetChart();
    // 8 m long: x labels every metre; a right cantilever widens the right margin.
    EXPECT_EQ(c->XStep, 1);
    EXPECT_FLOAT_EQ(c->TSpan, 8.0f);
    EXPECT_GT(c->R2X, c->R1X);
    EXPECT_GT(c->EndX, c->R2X);
    // Labelled grid lines at least two legend text heights apart.
    EXPECT_GE(c->YStep * c->PixY, 2 * c->TextHtLegend);
    // The legend sits in the top right corner, inside the chart.
    const int h = c->TextHtLegend;
    EXPECT_EQ(c->LegendBR.X, c->x2 - h / 2);
    EXPECT_EQ(c->LegendTL.Y, c->y1 + h / 3);
    EXPECT_EQ(c->LegendTL.X, c->x2 - (c->MaxCaptionWidth + 11 * h / 4));
    EXPECT_GT(c->LegendTL.X, c->x1);

    const QImage img = f->RenderImage();
    EXPECT_EQ(img.size(), f->size());
    const std::string path = home.root + "/" + (f == load ? "load.jpg" : "bmsf.jpg");
    ASSERT_TRUE(f->SaveJPEG(path));
    QImage back;
    ASSERT_TRUE(back.load(QString::fromStdString(path), "JPG"));
    EXPECT_EQ(back.size(), f->size());
  }
  // The BM/SF chart: hogging over R2 of 21 x 2 x 2 / 2 = 42 kNm, so the axis reaches below -42.
  EXPECT_LE(bmsf->GetChart()->MinY, -42);
}

TEST_F(DiagramWindowTest, OpeningTwiceReplacesAndCloseStoresBounds) {
  TChartForm* first = ShowLoadDiagram(7, 13);
  QPointer<TChartForm> guard(first);
  TChartForm* second = ShowLoadDiagram(7, 13);
  EXPECT_TRUE(guard.isNull());
  EXPECT_EQ(FindChartForm(13, true), second);
  EXPECT_EQ(FindChartForm(13, false), nullptr);

  second->setGeometry(30, 40, 500, 350);
  second->SetExpanded(true);
  second->close();
  EXPECT_EQ(GetSettingInt(cfgLoadDiagWidth), 640);  // expanded: left as stored
  TChartForm* third = ShowLoadDiagram(7, 13);
  third->setGeometry(30, 40, 500, 350);
  third->close();
  EXPECT_EQ(GetSettingInt(cfgLoadDiagLeft), 30);
  EXPECT_EQ(GetSettingInt(cfgLoadDiagWidth), 500);
  EXPECT_EQ(GetSettingInt(cfgLoadDiagHeight), 350);
}

TEST_F(DiagramWindowTest, PrintEntriesShareTheBeamsFlag) {
  TChartForm* f = ShowLoadDiagram(7, 13);
  f->PopupPrintAction()->trigger();
  EXPECT_TRUE(beam.print);
  EXPECT_TRUE(f->PrintAction()->isChecked());
  f->PrintAction()->trigger();
  EXPECT_FALSE(beam.print);
  EXPECT_FALSE(f->PopupPrintAction()->isChecked());
}

TEST_F(DiagramWindowTest, SaveAsAsksBeforeReplacingAndReports) {
  TChartForm* f = ShowBMSFDiagram(7, 14);
  const std::string path = home.root + "/beam.jpg";
  testenv::WriteText(path, "old");
  ui.AnswerFiles({path});
  ui.AnswerBox(platform::mrNo);
  f->SaveAsJPEG();
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].Title, "SAVE 7: B.M. AND S.F. DIAGRAM");
  EXPECT_EQ(ui.fileDialogs[0].FileName, "noname.jpg");
  EXPECT_EQ(ui.fileDialogs[0].Filter, "JPG files,*.jpg;*.jpeg,All files,*.*");
  EXPECT_EQ(testenv::ReadText(path), "old");  // No: nothing saved
  EXPECT_TRUE(ui.flashes.empty());

  const std::string fresh = home.root + "/fresh.jpg";
  ui.AnswerFiles({fresh});
  f->SaveAsJPEG();
  ASSERT_FALSE(ui.flashes.empty());
  EXPECT_EQ(ui.flashes.back().Line1, "Drawing saved to");
  QImage back;
  EXPECT_TRUE(back.load(QString::fromStdString(fresh), "JPG"));

  // A read-only file replaced keeps the permissions it had (it was once left
  // writable, the user not told).
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  ui.AnswerFiles({path});
  ui.AnswerBox(platform::mrYes);
  f->SaveAsJPEG();
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_TRUE(back.load(QString::fromStdString(path), "JPG"));
}

TEST_F(DiagramWindowTest, ATopLevelWindowOffEveryMonitorComesBackWhenActivated) {
  TChartForm* f = ShowLoadDiagram(7, 13);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  f->move(screen.right() + 2000, screen.bottom() + 2000);
  f->Activated();
  EXPECT_EQ(f->LastMonitorNo(), -1);
  for (int i = 0; i < 20 && f->LastMonitorNo() < 0; ++i) QApplication::processEvents();
  EXPECT_EQ(f->LastMonitorNo(), 0);
  EXPECT_TRUE(screen.intersects(f->frameGeometry()));
}

TEST_F(DiagramWindowTest, BothDiagramsArePicturesForTheCalculationSheet) {
  // No canvas to draw on: no picture rather than a blank one.
  EXPECT_EQ(ChartJPEG1(7, TBMPRect{400, 0}), nullptr);
  platform::InstallQtBitmapCanvas();
  for (auto* picture : {&ChartJPEG1, &ChartJPEG2}) {
    std::unique_ptr<TJPEG> j = picture(7, TBMPRect{400, 0});
    ASSERT_NE(j, nullptr);
    QImage img;
    ASSERT_TRUE(img.loadFromData(j->Data.data(), static_cast<int>(j->Data.size()), "JPG"));
    // As wide as asked; 9/20 of that high when no height is asked for.
    EXPECT_EQ(img.width(), 400);
    EXPECT_EQ(img.height(), 180);
    // Something is drawn: not every pixel is the background.
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) dark += qGray(img.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 200);
  }
  // An item that is no beam has no loading diagram.
  EXPECT_EQ(ChartJPEG1(99, TBMPRect{400, 0}), nullptr);
  platform::InstallBitmapCanvasMaker({});
}

TEST_F(DiagramWindowTest, ChartFontsLiveWithTheMainWindow) {
  {
    TMainWin win;
    EXPECT_TRUE(ChartFontsCreated);
    const int sizes[] = {10, 8, 10, 8};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(ChartFonts[static_cast<std::size_t>(i)].Name, "Arial");
      EXPECT_EQ(ChartFonts[static_cast<std::size_t>(i)].Size, sizes[i]);
    }
    SetSettingBool(cfgExitPrompt, false);
    win.close();
  }
  EXPECT_FALSE(ChartFontsCreated);
}

// Inside the main window: the diagram's own menu joins the menu bar, Expand
// toggles it to the work area, and the options command repaints it.
TEST_F(DiagramWindowTest, InsideTheMainWindow) {
  int dialogs = 0;
  RegisterLoadsWithMainWin([&dialogs] {
    ++dialogs;
    ScreenChartOptions.BMLineColour = platform::RGB(1, 2, 3);
    return int(QDialog::Accepted);
  });
  TMainWin win;
  SetSettingBool(cfgExitPrompt, false);
  SetSettingBool(cfgShowStartupDialog, false);
  win.show();

  TChartForm* f = ShowBMSFDiagram(7, 14);
  auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
  ASSERT_NE(sub, nullptr);
  win.MdiArea()->setActiveSubWindow(sub);
  QApplication::processEvents();
  bool merged = false;
  for (QAction* a : win.menuBar()->actions()) merged |= a->menu() == f->GraphMenu();
  EXPECT_TRUE(merged);
  EXPECT_EQ(f->GraphMenu()->title(), "G&raph");

  const QRect before = sub->geometry();
  win.Action("acWindowExpand")->trigger();
  EXPECT_TRUE(f->Expanded());
  platform::TRect work;
  win.WorkAreaRect(work);
  EXPECT_EQ(sub->geometry(), QRect(0, 0, work.Width(), work.Height()));
  win.Action("acWindowExpand")->trigger();
  EXPECT_FALSE(f->Expanded());
  EXPECT_EQ(sub->geometry(), before);

  win.Action("acConfigBMSFDiagOps")->trigger();
  EXPECT_EQ(dialogs, 1);
  // Confirmed: the settings are written at once.
  const std::string ini = testenv::ReadText(UserIniPath());
  EXPECT_NE(ini.find("Chart colour 5=" + std::to_string(platform::RGB(1, 2, 3))), std::string::npos);
  win.close();
}

}  // namespace
