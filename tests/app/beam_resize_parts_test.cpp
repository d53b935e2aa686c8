// A steel beam re-sized by a load edit is told, at that Apply, which of its
// parts (its splice here) no longer holds with the new section.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <memory>
#include <string>

#include "app/subsystems.h"
#include "beam/beam.h"
#include "beam/ui/beam_editor.h"
#include "beam/ui/beam_editor_loads_page.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/ui/main_win.h"
#include "model/item_list.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"
#include "splices/ep_splice.h"
#include "support/app_scope.h"
#include "support/design_defaults.h"
#include "support/loads_grid.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/test_env.h"

namespace {

class BeamResizeParts : public ::testing::Test {
protected:
  BeamResizeParts() { RegisterSubsystems(); }
  void SetUp() override {
    testenv::ResetDesignDefaults();
    win = testenv::StartMainWindow(home.root);
    ASSERT_TRUE(win->FirstActivationDone());
  }
  void TearDown() override {
    if (TJxBeamEditDlg* ed = OpenBeamEditor()) delete ed;
    win.reset();
  }

  // A steel beam of Span with one dead UDL of Udl kN/m (no own weight) and an
  // end plate splice at x: plate 310 x 165 x 25, two rows of M20 8.8 at 90
  // cross centres, 60 and 250 below the top of the plate.
  TBeam* SplicedBeam(float Span, const char* Udl, float x) {
    win->Action("acProjectAddSteelBeam")->trigger();
    testenv::SettleEvents();
    auto* b = dynamic_cast<TBeam*>(ItemListInstance().Items(ItemListInstance().Count() - 1));
    EXPECT_NE(b, nullptr);
    if (!b) return nullptr;
    b->SetAutoOW(false);
    b->Loads().SetSpan(Span);
    b->Loads().AddLoad({'U', duDead, "Wall", Udl, "", "", ""});
    auto* s = ParamToRef<TJxZvEPSplice>(
        SendToMainForm(WM_APP_SETSPLICETYPE, static_cast<platform::WPARAM>(b->Id()), sptBeamEndPlate));
    EXPECT_NE(s, nullptr);
    if (!s) return nullptr;
    TEPSpliceData& d = s->GetData();
    d.EPPlateHt = 310;
    d.EPPlateWid = 165;
    d.EPPlateThk = 25;
    d.EPBoltDiam = 20;
    d.EPBoltHPitch = 90;
    d.EPBoltVPitch = 50;
    d.EPBolt1Down = 60;
    d.EPBolt2Down = 250;
    d.EPBoltPairs = 2;
    d.BoltGrade = bg88;
    d.xPos1 = x;
    SendToMainForm(WM_APP_ITEMCHANGED, static_cast<platform::WPARAM>(b->Id()));
    testenv::SettleEvents();
    return b;
  }

  testenv::TempHome home{testenv::ResetMainWindowState};
  platform::ScriptedInteraction ui;
  testui::AppScope app;
  std::unique_ptr<TMainWin> win;
};

}  // namespace

// An 8 m beam of the lightest UB or UC in S355 under a dead UDL, spliced
// 2 m from R1 with the end plate above. Edits of the UDL in the editor, each
// applied: 4 to 6 kN/m moves the beam to a section the splice fits (no word),
// 6 to 8 kN/m to one it does not: that Apply names the two sections and the
// splice with why it fails.
TEST_F(BeamResizeParts, AnApplyThatResizesTheBeamPastItsSpliceSaysSo) {
  TBeam* b = SplicedBeam(8, "4", 2.0f);
  ASSERT_NE(b, nullptr);
  b->Edit();
  testenv::SettleEvents();
  TJxBeamEditDlg* ed = OpenBeamEditor();
  ASSERT_NE(ed, nullptr);
  TBeamLoadsPage* page = ed->LoadsPage();
  ASSERT_NE(page, nullptr);
  int row = 0;
  for (int r = 0; r < page->Grid1->rowCount() && row == 0; ++r)
    if (page->Grid1->item(r, lcW1) && page->Grid1->item(r, lcW1)->text() == "4") row = r + 1;
  ASSERT_GT(row, 0) << "the UDL is in the grid";
  auto apply = [&](const char* Udl) {
    const std::string before = b->StlBeam()->ShortSectName();
    testui::TypeInLoadsGrid(page, row, lcW1, Udl);
    ui.boxes.clear();
    ed->ApplyButton()->click();
    testenv::SettleEvents();
    return before;
  };
  auto told = [&]() -> const platform::BoxRequest* {
    for (const auto& r : ui.boxes)
      if (r.Title == "Section changed") return &r;
    return nullptr;
  };

  const std::string four = apply("6");
  ASSERT_NE(b->StlBeam()->ShortSectName(), four) << "6 kN/m re-sizes the beam";
  ASSERT_EQ(b->SpliceFailMsg(), "") << "the splice fits the section for 6 kN/m";
  EXPECT_EQ(told(), nullptr) << "a re-size that leaves every part holding says nothing";

  const std::string six = apply("8");
  const std::string eight = b->StlBeam()->ShortSectName();
  ASSERT_NE(eight, six) << "8 kN/m re-sizes the beam";
  const std::string fails = b->SpliceFailMsg();
  ASSERT_NE(fails, "") << "the splice does not fit the section for 8 kN/m";
  const platform::BoxRequest* box = told();
  ASSERT_NE(box, nullptr) << "the Apply that re-sized the beam past its splice says so";
  EXPECT_EQ(box->Text, "The beam's section changed from " + six + " to " + eight +
                           ", and with it the splice (" + fails + ") now fails.");
  EXPECT_EQ(box->Footer,
            "Item " + std::to_string(b->Id()) + ": change the part or choose the section on the Steel page");
}
