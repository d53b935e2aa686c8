// Repaints of the output viewer while a 500-line calculation sheet scrolls:
// each must stay well under a 16 ms frame for smooth scrolling.
//   <build>/bench/viewer_paint_bench   (runs headless: QT_QPA_PLATFORM=offscreen)

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <string>

#include "core/settings.h"
#include "model/ui/viewer.h"
#include "model/viewer_logic.h"
#include "platform/string_list.h"

namespace {

// Gives N + 1 entries: two head lines, then one for each i from 1 to N - 1. Sheet(500) has 19
// wrapping notes, at i = 25, 50 and so on to 475, among 480 formula lines.
platform::TStringList Sheet(int N) {
  platform::TStringList L;
  L.Add("<h>Steel beam design");
  L.Add("!-24,26,50");
  for (int i = 1; i < N; ++i) {
    if (i % 25 == 0)
      L.Add(
          "<n><@>A note paragraph that wraps over more than one row of the window, as calculation "
          "sheets carry them, with a code reference <r>[EC3 6.2.5]");
    else
      L.Add("<!>M<\\>Ed," + std::to_string(i) + "</><!>= 125.4 kNm <r>[EC3 (6.12)]");
  }
  return L;
}

void BM_ViewerScrollRepaint(benchmark::State& state) {
  QMdiArea area;
  area.resize(1000, 760);
  area.show();
  NextViewerRect = {0, 0, 960, 720};
  auto* v = new TViewer(&area);
  const platform::TStringList sheet = Sheet(500);
  v->AddLines(&sheet, true, true);
  QApplication::processEvents();
  QImage target(v->size(), QImage::Format_ARGB32_Premultiplied);
  v->render(&target);  // the first paint lays the sheet out
  // Read after the first render, because the scroll range is only known once the sheet is laid
  // out.
  const int limit = v->VertBar().Limit();
  int step = 0;
  for (auto _ : state) {
    // Cycles through 50 positions from the top to 49/50 of the range, then jumps back to the top:
    // a limit of 1000 gives 0, 20, 40 up to 980. Multiplying before dividing keeps the steps even,
    // where limit / 50 first would round down to 0 for a limit below 50.
    v->SetVertPosition((limit * (step++ % 50)) / 50);
    v->render(&target);
  }
}
BENCHMARK(BM_ViewerScrollRepaint)->Unit(benchmark::kMillisecond);

void BM_ViewerLayout500(benchmark::State& state) {
  QMdiArea area;
  area.resize(1000, 760);
  area.show();
  NextViewerRect = {0, 0, 960, 720};
  auto* v = new TViewer(&area);
  const platform::TStringList sheet = Sheet(500);
  for (auto _ : state) v->AddLines(&sheet, true, false);
}
BENCHMARK(BM_ViewerLayout500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must come before QApplication, which picks its platform when constructed. The last argument 0
  // keeps a platform the caller has already set.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ResetSettings();
  InitViewerDefaults();
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  return 0;
}
