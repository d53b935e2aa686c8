// How much work an analysis and an open do: the design checks and load
// list derivations counted while the program runs them.

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/subsystems.h"
#include "beam/beam.h"
#include "beam/beam_parts.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "loads/diagrams.h"
#include "loads/load_list.h"
#include "model/item_list.h"
#include "platform/clock.h"
#include "platform/user_interaction.h"
#include "steelbeam/steel_beam.h"
#include "steelbeam/steel_beam_part.h"
#include "support/app_scope.h"
#include "support/load_checks.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/test_env.h"

namespace {

namespace fs = std::filesystem;
using testenv::Rec;

struct TWork {
  long checks;
  long derivations;
};

TWork WorkSoFar() { return {DesignCheckCount(), LoadDerivationCount()}; }

class ProjectWork : public ::testing::Test {
protected:
  ProjectWork() { RegisterSubsystems(); }
  testenv::TempHome home{testenv::ResetMainWindowState};
  platform::ScriptedInteraction ui;
  testui::AppScope app;
  platform::ScopedClock clock{platform::LocalTime{2026, 12, 14, 9, 30, 0, 0}};
  std::unique_ptr<TMainWin> win;

  void SetUp() override {
    win = testenv::StartMainWindow(home.root);
    ASSERT_TRUE(win->FirstActivationDone());
    SetSettingBool(cfgExitPrompt, false);
  }
  void TearDown() override {
    ResetItemListState();
    win.reset();
  }

  // A steel beam of Span checking a 457x191x67 UB in S275 under the loads.
  static TBeam* SteelBeam(float Span, std::initializer_list<TBeamLoadRec> Loads) {
    auto* b = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(whStlBeam));
    b->Loads().SetSpan(Span);
    for (const TBeamLoadRec& r : Loads) b->Loads().AddLoad(r);
    TStlBeam* d = SteelDesignOf(b->StlBeam());
    d->Data.SSort = soCheck;
    d->Data.StlGrade = S275;
    EXPECT_TRUE(d->SetStlSecName("457x191x67 UB"));
    b->SetEdited(true);
    return b;
  }
};

// One analysis works the loads out once and checks the design once.
TEST_F(ProjectWork, AnAnalysisChecksTheDesignOnce) {
  TBeam* b = SteelBeam(6, {Rec('U', duDead, "Slab", "12"), Rec('U', duQA, "Office", "9")});
  const TWork before = WorkSoFar();
  b->RecalcAndRefresh();
  ASSERT_EQ(b->LastAnalysisRuns(), 1);
  EXPECT_EQ(DesignCheckCount() - before.checks, 1);
  EXPECT_EQ(LoadDerivationCount() - before.derivations, 1);
}

// The loading diagram's samples are made when the diagram asks for them, from
// the latest analysis.
TEST_F(ProjectWork, TheLoadDiagramIsMadeWhenAskedFromTheLatestLoads) {
  TBeam* b = SteelBeam(5, {Rec('U', duDead, "Slab", "8"), Rec('U', duQA, "Office", "5")});
  b->RecalcAndRefresh();
  EXPECT_EQ(b->TotalChart().Count(), 0) << "no diagram was asked for";
  auto maxTotal = [&] {
    TLoadDiagramData d;
    EXPECT_TRUE(LoadDiagramProvider(b->Id(), d));
    float m = 0;
    for (const TChartPoint& p : d.Total) m = std::max(m, p.Value);
    return m;
  };
  // Unfactored: 8 kN/m dead + 5 kN/m imposed = 13 kN/m along the span.
  EXPECT_FLOAT_EQ(maxTotal(), 13.0f);
  // Without loads the diagram shows none, not the last loads drawn.
  b->Loads().ZapLoads();
  b->SetEdited(true);
  b->RecalcAndRefresh();
  EXPECT_FLOAT_EQ(maxTotal(), 0.0f);
}

// A project of steel beams, each after the first bringing forward the R2 of
// the one before, saved and opened as the program opens a file.
TEST_F(ProjectWork, AnOpenChecksEachDesignAtMostTwice) {
  constexpr int Beams = 6;
  for (int i = 1; i <= Beams; ++i) {
    TBeam* b = SteelBeam(5, {Rec('U', duDead, "Slab", "8"), Rec('U', duQA, "Office", "5")});
    if (i > 1) b->Loads().AddLoad(Rec('P', duDead, "Beam", "#" + std::to_string(i - 1) + "R2", "2.5"));
    b->RecalcAndRefresh();
  }
  const std::string path = home.root + "/beams.zvb";
  ASSERT_TRUE(ItemListInstance().SaveFile(path));
  ResetItemListState();
  const TWork before = WorkSoFar();
  win->Project().OpenFile(path);
  testenv::SettleEvents();
  ASSERT_EQ(ProjectItemCount(), Beams);
  const long checks = DesignCheckCount() - before.checks;
  const long derivations = LoadDerivationCount() - before.derivations;
  // Each beam is worked out while it is read (for the loads that bring it
  // forward) and again by the refresh after opening: no more than two checks
  // and three derivations (the own list, and a brought-forward list) a beam.
  EXPECT_LE(checks, 2 * Beams);
  EXPECT_GE(checks, Beams);
  EXPECT_LE(derivations, 3 * Beams);
}

}  // namespace
