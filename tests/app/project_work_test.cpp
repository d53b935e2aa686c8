// How much work an analysis and an open do: the design checks and load
// list derivations counted while the program runs them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "beam/beam.h"
#include "beam/beam_parts.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "loads/diagrams.h"
#include "loads/load_list.h"
#include "model/item_list.h"
#include "model/ui/viewer.h"
#include "platform/clock.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"
#include "splices/ep_splice.h"
#include "splices/splice_part.h"
#include "steelbeam/steel_beam.h"
#include "steelbeam/steel_beam_part.h"
#include "steelbeam/web_opening.h"
#include "steelbeam/web_opening_part.h"
#include "support/load_checks.h"
#include "support/main_win_start.h"
#include "support/program_fixture.h"
#include "support/test_env.h"

namespace {

namespace fs = std::filesystem;
using testenv::Rec;

struct TWork {
  long checks;
  long derivations;
};

TWork WorkSoFar() { return {DesignCheckCount(), LoadDerivationCount()}; }

class ProjectWork : public testenv::MainWindowTest {
protected:
  platform::ScopedClock clock{platform::LocalTime{2026, 12, 14, 9, 30, 0, 0}};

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

// Every item's manager line and default sheet, in item order.
std::string SheetsNow() {
  std::string out;
  TItemList& list = ItemListInstance();
  for (int i = 0; i < list.Count(); ++i) {
    TBaseItem* item = list.Items(i);
    out += item->PrjMgrLine() + "\n";
    if (auto ts = item->DefPrintLines())
      for (const std::string& l : ts->Lines()) out += l + "\n";
  }
  return out;
}

// Beams 1 to 3 a chain (2 brings forward beam 1's R2, 3 beam 2's) and beam 4
// on its own, saved and opened as the program opens a file.
TEST_F(ProjectWork, AnOpenWorksEachItemOutOnceAndAnApplyOnlyTheChangedItemAndItsUsers) {
  constexpr int Beams = 4;
  for (int i = 1; i <= Beams; ++i) {
    TBeam* b = SteelBeam(5, {Rec('U', duDead, "Slab", "8"), Rec('U', duQA, "Office", "5")});
    if (i == 2 || i == 3)
      b->Loads().AddLoad(Rec('P', duDead, "Beam", "#" + std::to_string(i - 1) + "R2", "2.5"));
    b->RecalcAndRefresh();
  }
  const std::string path = home.root + "/beams.zvb";
  ASSERT_TRUE(ItemListInstance().SaveFile(path));
  ResetItemListState();

  const TWork before = WorkSoFar();
  win->Project().OpenFile(path);
  testenv::SettleEvents();
  ASSERT_EQ(ProjectItemCount(), Beams);
  // Reading works nothing out; the manager's lines then work out each beam
  // once, a source before the beams that bring it forward.
  EXPECT_LE(DesignCheckCount() - before.checks, Beams);
  auto beam = [](int id) { return dynamic_cast<TBeam*>(ItemId(id)); };
  for (int id = Beams; id >= 1; --id) beam(id)->PrjMgrLine();
  EXPECT_EQ(DesignCheckCount() - before.checks, Beams);
  // Each list is derived once, by its beam's analysis.
  EXPECT_EQ(LoadDerivationCount() - before.derivations, Beams);
  for (int id = 1; id <= Beams; ++id) EXPECT_FALSE(beam(id)->Edited()) << id;
  EXPECT_FALSE(win->Project().Modified()) << "working out what was read is no change";
  for (int id = 1; id <= Beams; ++id) beam(id)->Disp(true);
  testenv::SettleEvents();
  EXPECT_EQ(DesignCheckCount() - before.checks, Beams) << "showing a worked-out beam works nothing out";

  // Apply on beam 2: beams 2 and 3 are worked out again, once each.
  const float r2 = beam(2)->GetR2UnfDead(), r3 = beam(3)->GetR2UnfDead();
  beam(2)->Loads().AddLoad(Rec('U', duDead, "Screed", "2"));
  const TWork apply = WorkSoFar();
  SendToMainForm(WM_APP_ITEMCHANGED, 2, 0);
  testenv::SettleEvents();
  EXPECT_EQ(DesignCheckCount() - apply.checks, 2);
  EXPECT_EQ(LoadDerivationCount() - apply.derivations, 2);
  // Beam 2's unfactored dead R2 grows by 2 kN/m x 5 m / 2 = 5 kN. Beam 3
  // brings beam 2's R2 forward split by duration, unfactored, at mid-span:
  // its dead R2 grows by half of that, 2.5 kN.
  EXPECT_NEAR(beam(2)->GetR2UnfDead() - r2, 5.0f, 0.001f);
  EXPECT_NEAR(beam(3)->GetR2UnfDead() - r3, 2.5f, 0.001f);
  // No sheet is stale: a full refresh of every item says the same.
  const std::string sheets = SheetsNow();
  ItemListInstance().MarkAllEdited();
  ItemListInstance().RefreshAll();
  EXPECT_EQ(SheetsNow(), sheets);
}

// A brought-forward load asks its source for the reaction once each time its
// beam is worked out, the first time after an open too. Beams 13 to 15, past
// the sheets an open shows, are a chain (14 brings forward 13's R2, 15 14's).
TEST_F(ProjectWork, ABroughtForwardLoadAsksItsSourceOncePerAnalysis) {
  constexpr int Beams = 15;
  for (int i = 1; i <= Beams; ++i) {
    TBeam* b = SteelBeam(5, {Rec('U', duDead, "Slab", "8"), Rec('U', duQA, "Office", "5")});
    if (i > 13) b->Loads().AddLoad(Rec('P', duDead, "Beam", "#" + std::to_string(i - 1) + "R2", "2.5"));
    b->RecalcAndRefresh();
  }
  const std::string path = home.root + "/chain.zvb";
  ASSERT_TRUE(ItemListInstance().SaveFile(path));
  ResetItemListState();
  win->Project().OpenFile(path);
  testenv::SettleEvents();
  ASSERT_EQ(ProjectItemCount(), Beams);
  auto beam = [](int id) { return dynamic_cast<TBeam*>(ItemId(id)); };
  ASSERT_TRUE(beam(14)->GetBeamData().LoadsAreAsRead()) << "not worked out since the open";

  platform::MessageTarget& target = win->Target();
  const platform::MessageHandler answer = target.Handler(WM_APP_GETREACTIONS2);
  int asked = 0;
  target.On(WM_APP_GETREACTIONS2, [&](platform::WPARAM w, platform::LPARAM l) {
    ++asked;
    return answer(w, l);
  });
  auto applyOnBeam13 = [&] {
    beam(13)->Loads().AddLoad(Rec('U', duDead, "Screed", "2"));
    asked = 0;
    SendToMainForm(WM_APP_ITEMCHANGED, 13, 0);
    testenv::SettleEvents();
  };
  // Beams 14 and 15 each ask once, the first time and the next.
  applyOnBeam13();
  EXPECT_EQ(asked, 2);
  applyOnBeam13();
  EXPECT_EQ(asked, 2);
  // Beam 13 at 12 kN/m dead has R2 = 30 kN; beam 14's dead R2 is 20 + 15 = 35 kN,
  // beam 15's 20 + 17.5 = 37.5 kN.
  EXPECT_NEAR(beam(15)->GetR2UnfDead(), 37.5f, 0.001f);
  target.On(WM_APP_GETREACTIONS2, answer);
}

// An open shows the first page of items tiled, and each sheet on screen is
// laid out and drawn once however often the window system asks for its
// pixels; asked again with nothing new, a sheet shows the page it drew. An
// Apply draws the edited sheet and the sheets that take from it once more.
TEST_F(ProjectWork, AnOpenDrawsEachSheetOnScreenOnce) {
  constexpr int Beams = 15;
  for (int i = 1; i <= Beams; ++i) {
    TBeam* b = SteelBeam(5, {Rec('U', duDead, "Slab", "8"), Rec('U', duQA, "Office", "5")});
    if (i == 2) b->Loads().AddLoad(Rec('P', duDead, "Beam", "#1R2", "2.5"));
    b->RecalcAndRefresh();
  }
  const std::string path = home.root + "/fifteen.zvb";
  ASSERT_TRUE(ItemListInstance().SaveFile(path));
  ResetItemListState();

  const long layouts = ViewerLayoutCount(), draws = ViewerPageDrawCount();
  win->Project().OpenFile(path);
  testenv::SettleEvents(20);
  const int shown = win->MdiArea()->subWindowList().size();
  ASSERT_EQ(shown, GetSettingInt(cfgTileCount));
  EXPECT_EQ(ViewerLayoutCount() - layouts, shown);
  EXPECT_EQ(ViewerPageDrawCount() - draws, shown);

  // The whole window painted again: no sheet is drawn again.
  const long settled = ViewerPageDrawCount();
  win->repaint();
  for (QMdiSubWindow* s : win->MdiArea()->subWindowList()) s->widget()->repaint();
  testenv::SettleEvents();
  EXPECT_EQ(ViewerPageDrawCount(), settled);

  // Apply on beam 1: its sheet and beam 2's, which takes its R2, are drawn once more.
  SendToMainForm(WM_APP_ITEMCHANGED, 1, 0);
  testenv::SettleEvents(20);
  EXPECT_EQ(ViewerPageDrawCount() - settled, 2);
}

// Beams 1 to 3 a chain (2 brings forward beam 1's R2, 3 beam 2's), 1 and 2
// on screen and 3 not. An Apply on beam 1 works beam 3 out, so that its
// reactions, manager line and verdict are current, and leaves its sheet to be
// written when it is printed or shown, as a work-out with its window open
// writes it.
TEST_F(ProjectWork, AnApplyWritesTheSheetOfAUserNotOnScreenWhenItIsRead) {
  for (int i = 1; i <= 3; ++i) {
    TBeam* b = SteelBeam(5, {Rec('U', duDead, "Slab", "8"), Rec('U', duQA, "Office", "5")});
    if (i > 1) b->Loads().AddLoad(Rec('P', duDead, "Beam", "#" + std::to_string(i - 1) + "R2", "2.5"));
    b->RecalcAndRefresh();
  }
  auto beam = [](int id) { return dynamic_cast<TBeam*>(ItemId(id)); };
  beam(1)->Disp(true);
  beam(2)->Disp(true);
  testenv::SettleEvents();
  ASSERT_FALSE(beam(3)->AnyWindowOpen());
  ASSERT_NE(beam(3)->PrjMgrLine().rfind("!!! ", 0), 0u) << "passes before";

  // 200 kN/m more dead load on beam 1.
  auto apply = [&](const std::string& Name) {
    beam(1)->Loads().AddLoad(Rec('U', duDead, Name, "200"));
    SendToMainForm(WM_APP_ITEMCHANGED, 1, 0);
    testenv::SettleEvents();
  };
  apply("Plant");
  EXPECT_FALSE(beam(3)->Edited());
  EXPECT_TRUE(beam(3)->SheetOwed());
  EXPECT_FALSE(beam(2)->SheetOwed()) << "on screen";
  // Unfactored, split by duration, each brought-forward load at mid-span:
  // beam 1 carries 208 kN/m dead over 5 m, R2 = 520 kN dead, 12.5 kN imposed;
  // beam 2: R2 = 8 x 5 / 2 + 520 / 2 = 280 kN dead, 12.5 + 12.5 / 2 = 18.75 kN imposed;
  // beam 3: R2 = 20 + 280 / 2 = 160 kN dead, 12.5 + 18.75 / 2 = 21.875 kN imposed.
  EXPECT_NEAR(beam(3)->GetR2UnfDead(), 160.0f, 0.01f);
  EXPECT_NEAR(beam(3)->GetR2UnfLive(), 21.875f, 0.01f);
  // Beam 3 now fails in bending: its 280 kN dead point load at mid-span alone
  // gives M_Ed >= 0.925 x 1.35 x 280 x 5 / 4 = 437 kNm (6.10b), over
  // M_c,Rd = W_pl f_y / gamma_M0 = 1471 cm3 x 275 N/mm2 / 1.0 = 404.5 kNm.
  const std::string line = beam(3)->PrjMgrLine();
  EXPECT_EQ(line.rfind("!!! ", 0), 0u) << line;
  platform::TStringList summary;
  beam(3)->AddSummaryLines(summary);
  EXPECT_TRUE(beam(3)->SheetOwed()) << "the manager's line and the summary write no sheet";

  // Printed while closed, then worked out again with its sheet written at once.
  auto text = [](const platform::TStringList& L) {
    std::string out;
    for (const std::string& l : L.Lines()) out += l + "\n";
    return out;
  };
  const std::string printed = text(*beam(3)->DefPrintLines());
  EXPECT_FALSE(beam(3)->SheetOwed());
  // Beam 2's 280 kN dead R2 as beam 3's point load.
  EXPECT_NE(printed.find("P<!>G<!>Beam<!>280.00<!>2.5"), std::string::npos) << printed;
  beam(3)->SetEdited(true);
  beam(3)->RecalcAndRefresh();
  ASSERT_FALSE(beam(3)->SheetOwed());
  EXPECT_EQ(text(*beam(3)->DefPrintLines()), printed);
  EXPECT_EQ(beam(3)->PrjMgrLine(), line);
  platform::TStringList again;
  beam(3)->AddSummaryLines(again);
  EXPECT_EQ(text(again), text(summary));

  // Owed again by the next Apply, then shown: the window's lines are those
  // of a work-out with the window open.
  apply("More plant");
  ASSERT_TRUE(beam(3)->SheetOwed());
  beam(3)->Disp(true);
  testenv::SettleEvents();
  EXPECT_FALSE(beam(3)->SheetOwed());
  const std::string shown = text(beam(3)->DispLines), shownPrint = text(*beam(3)->DefPrintLines());
  ASSERT_TRUE(beam(3)->AnyWindowOpen());
  beam(3)->SetEdited(true);
  beam(3)->RecalcAndRefresh();
  EXPECT_EQ(text(beam(3)->DispLines), shown);
  EXPECT_EQ(text(*beam(3)->DefPrintLines()), shownPrint);
  // Beam 1 at 408 kN/m dead has R2 = 1020 kN; beam 2's dead R2 is 20 + 510 = 530 kN.
  EXPECT_NE(shown.find("P<!>G<!>Beam<!>530.00<!>2.5"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Dead/Permanent (unfactored)"), std::string::npos) << shown;
}

// A beam's openings and splice are its own sheets: they are read with the beam
// and worked out with it, not while the file is read.
TEST_F(ProjectWork, ABeamWithOpeningsAndASpliceIsWorkedOutOnceAfterAnOpenAndSaysWhatItSaidBefore) {
  TBeam* b = SteelBeam(6, {Rec('U', duDead, "Slab", "8"), Rec('U', duQA, "Office", "5")});
  const int id = b->Id();
  auto* h = static_cast<THole*>(OpeningsOf(id, true)->AddHole());
  h->PosData->Shape = hsCircle;
  h->PosData->Len = 200;
  h->PosData->Ht = 200;
  h->PosData->x1 = 2.25f;
  h->PosData->VPosXP = "=";
  auto* s = ParamToRef<TJxZvEPSplice>(
      SendToMainForm(WM_APP_SETSPLICETYPE, static_cast<platform::WPARAM>(id), sptBeamEndPlate));
  ASSERT_NE(s, nullptr);
  TEPSpliceData& d = s->GetData();
  d.EPPlateHt = 460;
  d.EPPlateWid = 190;
  d.EPPlateThk = 20;
  d.EPBoltDiam = 20;
  d.EPBoltHPitch = 100;
  d.EPBoltVPitch = 90;
  d.EPBolt1Down = 60;
  d.EPBolt2Down = 400;
  d.EPBoltPairs = 2;
  d.xPos1 = 1.5f;
  b->SetEdited(true);
  b->RecalcAndRefresh();
  // What the beam, its opening and its splice say.
  auto said = [id] {
    std::string out = SheetsNow();
    for (const std::string& l : OpeningsOf(id)->CalcLines(true)->Lines()) out += l + "\n";
    for (const std::string& l : BeamSplice(id)->PrintLines.Lines()) out += l + "\n";
    return out;
  };
  const std::string before = said();
  ASSERT_NE(before.find("Web Opening Analysis"), std::string::npos);
  const std::string path = home.root + "/openings.zvb";
  ASSERT_TRUE(ItemListInstance().SaveFile(path));
  ResetItemListState();

  const TWork start = WorkSoFar();
  win->Project().OpenFile(path);
  testenv::SettleEvents();
  ASSERT_EQ(ProjectItemCount(), 1);
  dynamic_cast<TBeam*>(ItemId(id))->PrjMgrLine();
  EXPECT_EQ(DesignCheckCount() - start.checks, 1);
  EXPECT_EQ(LoadDerivationCount() - start.derivations, 1);
  EXPECT_EQ(said(), before);
}

}  // namespace
