// Opening a project of 500 steel beams to every item worked out, and Apply on
// one beam with 12 sheets open, each against the way it was done before in
// the same run: every item refreshed after the read and after each Apply,
// and the file parsed once to learn its kind and again to read it.
//
// Beams run in chains of five: each beam after the first of its chain brings
// the R2 of the one before forward as a point load. The Apply is on the last
// beam (no dependants) and on the first of the last chain (four).
//
// ApplyShowsTheEditedSheetFirst: Apply on the first of 500 beams in one chain
// (499 users) with 12 sheets open, its own among them: "own sheet ms" is the
// time until its own sheet is worked out and painted, "x whole apply" that
// time over the whole Apply's, against the way before (every item worked out
// in list order, the sheet painted when the Apply has ended).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "beam/beam.h"
#include "beam/beam_queries.h"
#include "beam/beam_windows.h"
#include "bench_support.h"
#include "core/app_state.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/project_actions.h"
#include "core/settings.h"
#include "model/item_list.h"
#include "model/item_queries.h"
#include "model/item_windows.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"
#include "sections/steel_catalogue.h"
#include "steel_world.h"

namespace {

constexpr int Beams = 500;
constexpr int Chain = 5;
constexpr int OpenSheets = 12;

// The sheets that are open, and how often one is painted.
class CountingWindows : public TBeamWindows {
public:
  std::set<int> open;
  long paints = 0;
  void SetViewerText(int WinNo, const platform::TStringList&, const std::string&) override {
    if (open.count(WinNo)) ++paints;
  }
};

// The moment the edited item's sheet is painted.
class PaintingWindows : public TItemWindows {
public:
  int watched = 0;
  benchsupport::CpuClock::time_point painted{};
  void PaintNow(int WinNo) override {
    if (WinNo == watched) painted = benchsupport::CpuClock::now();
  }
};

struct World : benchsupport::SteelWorld {
  CountingWindows windows;
  std::string file;
  int chain;

  explicit World(int Chain = ::Chain) : chain(Chain) {
    main.On(WM_APP_FINDITEMWINDOW,
            [this](platform::WPARAM, platform::LPARAM l) -> std::optional<platform::LRESULT> {
              return windows.open.count(static_cast<int>(l)) ? 1 : 0;
            });
    InstallBeamWindows(&windows);
    file = MakeProject(chain);
  }
  ~World() {
    // The beams go while their windows are still installed.
    ResetItemListState();
    InstallBeamWindows(nullptr);
    std::filesystem::remove(file);
  }

  static std::string MakeProject(int Chain) {
    const std::string fn = (std::filesystem::temp_directory_path() /
                            ("lintora_bench_500_steel_" + std::to_string(Chain) + ".zvb"))
                               .string();
    ResetItemListState();
    benchsupport::AddSteelBeamChains(Beams, Chain);
    ItemListInstance().SaveFileAsXML(fn);
    ResetItemListState();
    platform::ClearMessageQueue();
    return fn;
  }

  // The file read as the program reads it: its kind first.
  void Read(bool ParseTwice) {
    ResetItemListState();
    ProjectLoading = true;
    std::unique_ptr<TParsedProject> parsed;
    DetectProjectFileKind(file, &parsed);
    if (ParseTwice) parsed.reset();
    ItemListInstance().ReadProjectFile(file, std::move(parsed));
    ProjectLoading = false;
  }

  // Twelve sheets spread over the project, open.
  void OpenSheets12() {
    windows.open.clear();
    for (int k = 0; k < OpenSheets; ++k) {
      TBaseItem* item = ItemListInstance().Items(k * (Beams / OpenSheets));
      windows.open.insert(item->WinNo());
      windows.open.insert(item->WinNo() + 1);
    }
  }
};

// Every item worked out and its manager line made, as after an open.
void OpenToAllWorkedOut(benchmark::State& state) {
  const bool before = state.range(0) == 0;
  World w;
  long checks = 0;
  for (auto _ : state) {
    const long c0 = DesignCheckCount();
    w.Read(before);
    TItemList& list = ItemListInstance();
    if (before)
      list.RefreshAll();
    else
      list.RefreshShown();
    for (int i = 0; i < list.Count(); ++i) benchmark::DoNotOptimize(list.Items(i)->PrjMgrLine());
    checks = DesignCheckCount() - c0;
    platform::ClearMessageQueue();
  }
  state.SetLabel(before ? "before: parsed twice, every item refreshed" : "now");
  state.counters["design checks"] = static_cast<double>(checks);
}
BENCHMARK(OpenToAllWorkedOut)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Apply in an editor on beam Id: before, the item, every later item and then
// every item were refreshed; now the item and the items that bring forward
// from it.
void ApplyWith12SheetsOpen(benchmark::State& state) {
  const bool before = state.range(0) == 0;
  const int id = static_cast<int>(state.range(1));
  World w;
  w.Read(false);
  TItemList& list = ItemListInstance();
  for (int i = 0; i < list.Count(); ++i) list.Items(i)->PrjMgrLine();
  w.OpenSheets12();
  w.windows.open.insert(list.Items(id - 1)->WinNo());
  w.windows.open.insert(list.Items(id - 1)->WinNo() + 1);
  long checks = 0, paints = 0;
  for (auto _ : state) {
    const long c0 = DesignCheckCount(), p0 = w.windows.paints;
    TBaseItem* item = ItemId(id);
    if (before) {
      item->SetEdited(true);
      item->Refresh(0);
      const int pos = list.IndexOf(item);
      if (pos < list.Count() - 1) {
        for (int k = pos; k < list.Count(); ++k) {
          list.Items(k)->SetEdited(true);
          list.Items(k)->Refresh(0);
        }
        item->Refresh(0);
      }
      list.RefreshAll();
    } else {
      list.RefreshDependants(id);
    }
    checks = DesignCheckCount() - c0;
    paints = w.windows.paints - p0;
    platform::ClearMessageQueue();
  }
  state.SetLabel(std::string(before ? "before: every item refreshed" : "now") + ", beam " +
                 std::to_string(id));
  state.counters["design checks"] = static_cast<double>(checks);
  state.counters["sheets painted"] = static_cast<double>(paints);
}
BENCHMARK(ApplyWith12SheetsOpen)
    ->Args({0, Beams})
    ->Args({1, Beams})
    ->Args({0, Beams - Chain + 1})
    ->Args({1, Beams - Chain + 1})
    ->Unit(benchmark::kMillisecond);

void ApplyShowsTheEditedSheetFirst(benchmark::State& state) {
  using Clock = benchsupport::CpuClock;
  const bool before = state.range(0) == 0;
  World w(Beams);
  w.Read(false);
  TItemList& list = ItemListInstance();
  for (int i = 0; i < list.Count(); ++i) list.Items(i)->PrjMgrLine();
  w.OpenSheets12();
  TBaseItem* first = list.Items(0);
  PaintingWindows painting;
  painting.watched = first->WinNo();
  InstallItemWindows(&painting);
  Clock::duration own{}, whole{};
  for (auto _ : state) {
    painting.painted = {};
    const auto t0 = Clock::now();
    if (before) {
      for (int k = 0; k < list.Count(); ++k) list.Items(k)->SetEdited(true);
      for (int k = 0; k < list.Count(); ++k)
        if (list.Items(k)->Edited()) list.Items(k)->Refresh(0);
    } else {
      list.RefreshDependants(first->Id());
    }
    const auto t1 = Clock::now();
    own += (before || painting.painted == Clock::time_point{} ? t1 : painting.painted) - t0;
    whole += t1 - t0;
    platform::ClearMessageQueue();
  }
  InstallItemWindows(nullptr);
  const double n = static_cast<double>(state.iterations());
  auto ms = [](Clock::duration D) { return std::chrono::duration<double, std::milli>(D).count(); };
  state.SetLabel(before ? "before: list order, painted at the end" : "now");
  state.counters["own sheet ms"] = ms(own) / n;
  state.counters["whole apply ms"] = ms(whole) / n;
  state.counters["x whole apply"] = ms(own) / ms(whole);
}
BENCHMARK(ApplyShowsTheEditedSheetFirst)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
