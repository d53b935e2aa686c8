// The web openings page of the beam editor in the running program: a user
// makes a steel beam, gives it a span and a load, adds an opening on the
// Openings tab and applies; the beam is told what changed and its openings
// window shows the opening in the sheet and the drawing. A steel cantilever
// has no Openings tab to go to.

#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "app/subsystems.h"
#include "beam/beam.h"
#include "beam/ui/beam_editor.h"
#include "beam/ui/beam_editor_loads_page.h"
#include "beam/ui/main_win_beam.h"
#include "core/colours_fonts.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_registry.h"
#include "model/item_list.h"
#include "model/ui/view_pane.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"
#include "sections/steel_section.h"
#include "steelbeam/ui/web_opening_page.h"
#include "steelbeam/ui/web_opening_window.h"
#include "steelbeam/web_opening.h"
#include "steelbeam/web_opening_part.h"
#include "support/app_scope.h"
#include "support/loads_grid.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/test_env.h"

namespace {

// Passes every message of the main window through, noting the item-changed
// notices on the way.
class TNoticeTap : public platform::MessageTarget {
public:
  explicit TNoticeTap(platform::MessageTarget& Real) {
    for (unsigned m = 2049; m <= 2400; ++m) {
      if (!Real.Answers(m)) continue;
      On(m, [this, &Real, m](platform::WPARAM w, platform::LPARAM l) -> std::optional<platform::LRESULT> {
        if (m == WM_APP_ITEMCHANGED) Notices.emplace_back(static_cast<int>(w), static_cast<int>(l));
        return Real.Send(m, w, l);
      });
    }
  }
  std::vector<std::pair<int, int>> Notices;
};

class openings_editor : public ::testing::Test {
protected:
  void SetUp() override {
    ClearMainWinParts();
    RegisterSubsystems();
    win = testenv::StartMainWindow(home.root);
    ASSERT_TRUE(win->FirstActivationDone());
    tap = std::make_unique<TNoticeTap>(win->Target());
    SetMainForm(tap.get());
  }
  void TearDown() override {
    if (MainForm() == tap.get()) SetMainForm(&win->Target());
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "TWebOpeningsForm") w->close();
    UnregisterBeamEditor();
    win.reset();
    platform::ClearMessageQueue();
    tap.reset();
    UnregisterBeamItems();
    ClearMainWinParts();
  }
  static void Settle() { testenv::SettleEvents(); }
  static void Type(TBeamLoadsPage* P, int Row, int Col, const QString& Text) {
    testui::TypeInLoadsGrid(P, Row, Col, Text);
  }
  static void TypeSpan(TBeamLoadsPage* P, const QString& Span) {
    P->edSpan->setText(Span);
    emit P->edSpan->textEdited(Span);
  }
  // A new steel beam of Span, with 10 kN/m dead load when it has a span,
  // applied in its editor.
  TBeam* NewSteelBeam(const QString& Span) {
    win->Action("acProjectAddSteelBeam")->trigger();
    Settle();
    auto* beam = dynamic_cast<TBeam*>(ItemListInstance().Items(ItemListInstance().Count() - 1));
    TJxBeamEditDlg* ed = OpenBeamEditor();
    if (!beam || !ed || ed->CurItemId() != beam->Id()) return nullptr;
    TBeamLoadsPage* p = ed->LoadsPage();
    TypeSpan(p, Span);
    if (Span != "0") {
      p->SetCurrentCell(1, lcType);
      QTest::keyClick(p->Grid1, 'u');
      QTest::keyClick(p->Grid1, 'g');
      Type(p, 1, lcW1, "10");
    }
    ed->ApplyButton()->click();
    Settle();
    return beam;
  }

  testenv::TempHome home{testenv::ResetMainWindowState};
  platform::ScriptedInteraction ui;
  testui::AppScope app;
  std::unique_ptr<TMainWin> win;
  std::unique_ptr<TNoticeTap> tap;
};

// 6 m steel beam; an opening 300 x 150 mm from 2.50 m. Its window draws the
// beam at s = min(W / (6000 + 400), H / (1.15 D + 100)) px/mm, with R1 at
// 200 s (or the 6 m centred when the height limits), so the opening fills
// the columns from R1 + 2500 s to R1 + 2800 s (tolerance 3 px for the
// outline and rounding).
TEST_F(openings_editor, AnOpeningAddedAndAppliedReachesTheOpeningsWindow) {
  TBeam* beam = NewSteelBeam("6");
  ASSERT_NE(beam, nullptr);
  ASSERT_FLOAT_EQ(beam->GetSpan(), 6);
  TJxBeamEditDlg* ed = OpenBeamEditor();
  ASSERT_EQ(ed->TabCaptions(), (QStringList{"Loads", "Steel", "Bearings", "Openings", "Splices"}));
  ed->ChooseTab(3);
  Settle();
  ASSERT_EQ(ed->PageShown(), bepOpenings);
  EXPECT_EQ(ed->windowTitle().toStdString(), "ITEM " + std::to_string(beam->Id()) + ": BEAM WEB OPENINGS");
  auto* page = qobject_cast<TWebOpeningPage*>(ed->Page(bepOpenings));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isVisible());
  EXPECT_TRUE(page->SectionName()->text().startsWith("Section: "));
  EXPECT_EQ(page->HoleList()->count(), 0);

  QPushButton* add = nullptr;
  for (QPushButton* b : page->findChildren<QPushButton*>())
    if (b->text() == "Add") add = b;
  ASSERT_NE(add, nullptr);
  add->click();
  ASSERT_EQ(page->HoleList()->count(), 1);
  EXPECT_TRUE(ed->ApplyButton()->isEnabled());
  page->X1()->setValue(2.5);
  page->HoleWidth()->setValue(300);
  page->HoleHeight()->setValue(150);
  tap->Notices.clear();
  ed->ApplyButton()->click();
  Settle();

  EXPECT_EQ(tap->Notices, (std::vector<std::pair<int, int>>{{beam->Id(), 3}}));
  EXPECT_FALSE(ed->ApplyButton()->isEnabled());
  EXPECT_EQ(page->HoleList()->item(0)->text().toStdString(), "300 x 150 at 2.50");
  ASSERT_EQ(beam->OpeningCount(), 1);
  TJxHoleList* list = OpeningsOf(beam->Id());
  ASSERT_NE(list, nullptr);
  TWebOpeningsForm* f = FindOpeningsForm(list->WinNo);
  ASSERT_NE(f, nullptr) << "Apply on the openings page shows the openings window";
  bool listed = false, checked = false;
  for (const std::string& l : f->Sheet()->TextLines().Lines()) {
    listed = listed || l.find("<h>Web opening 1<->") != std::string::npos;
    checked = checked || l.find("300") != std::string::npos;
  }
  EXPECT_TRUE(listed);
  EXPECT_TRUE(checked);

  // The drawing: the opening's fill across the row through its middle (a
  // centred opening: D/2 below the top of the beam).
  Settle();
  auto* sec = ParamToRef<TBaseStlSection>(SendToMainForm(WM_APP_GETSTEELSECTION, beam->Id()));
  ASSERT_NE(sec, nullptr);
  const double D = sec->Depth;
  const QImage img = f->Drawing()->grab().toImage();
  ASSERT_GT(img.width(), 200);
  const double sx = img.width() / 6400.0, sy = img.height() / (1.15 * D + 100);
  const double s = std::min(sx, sy);
  const double X0 = sy > sx ? std::nearbyint(200 * s) : std::nearbyint((img.width() - 6000 * s) / 2);
  const int y = static_cast<int>(std::nearbyint(0.25 * D * s) + std::nearbyint(0.5 * D * s));
  const platform::TColor fill = LightenColor(GetSettingColor(cfgDwgColourBeamFlangeEdge), 8);
  const QColor want(fill & 0xFF, (fill >> 8) & 0xFF, (fill >> 16) & 0xFF);
  int first = -1, last = -1;
  for (int x = 0; x < img.width(); ++x) {
    const QColor c = img.pixelColor(x, y);
    if (std::abs(c.red() - want.red()) < 8 && std::abs(c.green() - want.green()) < 8 &&
        std::abs(c.blue() - want.blue()) < 8) {
      if (first < 0) first = x;
      last = x;
    }
  }
  EXPECT_NEAR(first, X0 + 2500 * s, 3);
  EXPECT_NEAR(last, X0 + 2800 * s, 3);

  // From the openings window the toolbar's Edit is there and brings the
  // editor to the openings page.
  ed->ChooseTab(0);
  Settle();
  ASSERT_EQ(ed->PageShown(), bepLoads);
  auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
  ASSERT_NE(sub, nullptr);
  win->MdiArea()->setActiveSubWindow(sub);
  Settle();
  win->UpdateToolbarButtons();
  ASSERT_TRUE(win->Action("acItemEdit")->isEnabled());
  win->Action("acItemEdit")->trigger();
  Settle();
  EXPECT_EQ(OpenBeamEditor()->PageShown(), bepOpenings);
}

TEST_F(openings_editor, ASteelCantileverRefusesTheOpeningsTab) {
  TBeam* beam = NewSteelBeam("0");
  ASSERT_NE(beam, nullptr);
  ASSERT_FLOAT_EQ(beam->GetSpan(), 0);
  TJxBeamEditDlg* ed = OpenBeamEditor();
  ui.boxes.clear();
  ed->ChooseTab(3);
  Settle();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Unsupported option");
  EXPECT_EQ(ui.boxes[0].Text, "Openings in cantilevers are not handled by Lintora");
  EXPECT_EQ(ed->PageShown(), bepSteel);
  EXPECT_EQ(ed->Tabs()->currentIndex(), 1);
  EXPECT_EQ(beam->OpeningCount(), 0);
}

}  // namespace

// Closing the project closes every window of its items. The openings window
// of a beam renumbered since it opened follows its beam (its caption takes
// the new number, and no second window is made beside it), and goes with the
// project.
TEST_F(openings_editor, CloseProjectClosesTheOpeningsWindowOfABeamRenumberedSinceItOpened) {
  ASSERT_NE(NewSteelBeam("4"), nullptr);
  TBeam* beam = NewSteelBeam("6");
  ASSERT_NE(beam, nullptr);
  ASSERT_EQ(beam->Id(), 2);
  TJxBeamEditDlg* ed = OpenBeamEditor();
  ed->ChooseTab(3);
  Settle();
  auto* page = qobject_cast<TWebOpeningPage*>(ed->Page(bepOpenings));
  ASSERT_NE(page, nullptr);
  for (QPushButton* b : page->findChildren<QPushButton*>())
    if (b->text() == "Add") b->click();
  page->X1()->setValue(2.5);
  page->HoleWidth()->setValue(300);
  page->HoleHeight()->setValue(150);
  ed->ApplyButton()->click();
  Settle();
  ed->close();
  Settle();
  const auto openingsWindows = [] {
    std::vector<QWidget*> out;
    for (QWidget* w : QApplication::allWidgets())
      if (w->objectName() == "TWebOpeningsForm") out.push_back(w);
    return out;
  };
  ASSERT_EQ(openingsWindows().size(), 1u);

  ui.AnswerBox(platform::mrYes);  // Cut item 1?
  SendToMainForm(WM_APP_CUTITEM, 0);
  Settle();
  ASSERT_EQ(beam->Id(), 1);
  beam->SetEdited(true);
  beam->RecalcAndRefresh();
  Settle();
  ASSERT_EQ(openingsWindows().size(), 1u);
  EXPECT_TRUE(openingsWindows()[0]->windowTitle().contains("1: BEAM WEB OPENING"))
      << openingsWindows()[0]->windowTitle().toStdString();
  EXPECT_EQ(qobject_cast<TWebOpeningsForm*>(openingsWindows()[0])->ItemId(), 1);

  win->Project().SetModified(false);
  win->Action("acFileCloseProject")->trigger();
  Settle();
  EXPECT_TRUE(openingsWindows().empty()) << "an item's window stayed open after Close Project";
  EXPECT_TRUE(win->MdiArea()->subWindowList().isEmpty());
}
