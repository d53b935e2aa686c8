// Painting a 500-line calculation sheet with the output mark-up painter, as
// the output viewer does on every repaint while the user scrolls. A repaint
// must stay well under 16 ms (one frame at 60 Hz).
//
//   <build>/bench/markup_paint_bench

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/ui/markup_painter.h"

namespace {

// A 500-line sheet in the shape items write: headings, tab tables, formulae
// with sub- and superscripts, Greek, notes that wrap, rules and checks.
std::vector<std::string> Sheet500() {
  const std::vector<std::string> block = {
      "\x1F\x05<h>Member 12: bending and shear",
      "!4,-40,44,-60",
      "<e>Section<-><!>UKB 406x178x54 S355<!><!>",
      "Design moment<!>M<\\>Ed</><!>125.4<!>kNm",
      "Plastic modulus<!>W<\\>pl,y</><!>1055<!>cm<3>",
      "Second moment<!>I<\\>y</><!>18720<!>cm<4>",
      "Resistance<!>M<\\>c,Rd</> = W<\\>pl,y</>f<\\>y</>/<*>g<-><\\>M0</><!>374.5<!>kNm <r>[EC3 (6.13)]",
      "<n><@>The section is class 1 in bending, so the plastic resistance applies; the web is not slender "
      "and shear buckling need not be checked for this depth to thickness ratio.",
      "Slenderness<!><$>l<->\\<\\>LT</><!>0.85",
      "Check<!><`>(M<\\>Ed</>/M<\\>c,Rd</>)<'><!><B>0.33<b><!>OK",
      "",
      "#",
      "<\xC2\xA8>",
      "<\xC2\xBD>",
      "<c><e>Summary",
      "Totals<!><!><!><O>",
      "<o><!>kN<!><O><e>",
      "<]><n><@>Indented note at the first stop that also wraps across the width of the viewer window when "
      "the window is narrow.",
      "W<\\>pl,y</> = 623 cm<3>   I<\\>y</> = 8503 cm<4>",
      "<I>Italic<i> text and <s>UB 305x165x40<-> section name",
  };
  std::vector<std::string> lines;
  while (lines.size() < 500) lines.insert(lines.end(), block.begin(), block.end());
  lines.resize(500);
  return lines;
}

TOutputFontSet BenchFonts() {
  TOutputFontSet f;
  const int sizes[6] = {10, 9, 9, 10, 11, 8};
  for (int i = 0; i < 6; ++i) {
    f[static_cast<std::size_t>(i)].Name = "DejaVu Sans";
    f[static_cast<std::size_t>(i)].Size = sizes[i];
    f[static_cast<std::size_t>(i)].Color = platform::clBlack;
  }
  f[ofNote].Italic = true;
  f[ofEmphasis].Bold = f[ofSection].Bold = f[ofSubhead].Bold = true;
  return f;
}

struct Viewer {
  QImage buffer{900, 700, QImage::Format_ARGB32_Premultiplied};
  TMarkupPainter painter;
  TMarkupArea area;
  TMarkupLayout layout;
  std::vector<std::string> lines = Sheet500();

  Viewer() {
    buffer.setDotsPerMeterX(3780);
    buffer.setDotsPerMeterY(3780);
    painter.Fonts = BenchFonts();
    painter.Measure(&buffer);
    area.Width = buffer.width();
    area.LeftMargin = 5;
    layout = painter.Layout(lines, area);
  }
};

// One repaint of the visible client area, at scroll positions spread over the
// whole sheet (the scrolled case also applies the tab lines above the view).
void BM_RepaintVisibleArea(benchmark::State& state) {
  Viewer v;
  const int range = v.layout.TextHeight(v.painter.Metrics()) - v.buffer.height();
  int step = 0;
  for (auto _ : state) {
    const int vpos = range > 0 ? (step++ * 97) % range : 0;
    QPainter p(&v.buffer);
    v.painter.PaintView(p, v.lines, v.layout, v.area, vpos, v.buffer.height());
  }
  state.counters["lines"] = static_cast<double>(v.lines.size());
}
BENCHMARK(BM_RepaintVisibleArea)->Unit(benchmark::kMillisecond);

// The layout that runs when the content or the window size changes.
void BM_LayoutWholeSheet(benchmark::State& state) {
  Viewer v;
  for (auto _ : state) {
    v.layout = v.painter.Layout(v.lines, v.area);
    benchmark::DoNotOptimize(v.layout.Bottom);
  }
}
BENCHMARK(BM_LayoutWholeSheet)->Unit(benchmark::kMillisecond);

// Every one of the 500 lines drawn (the cost a paint would have without the
// visible-lines cut; also about what a printed sheet of that length costs).
void BM_PaintAllLines(benchmark::State& state) {
  Viewer v;
  QImage tall(900, v.layout.Bottom + 20, QImage::Format_ARGB32_Premultiplied);
  tall.setDotsPerMeterX(3780);
  tall.setDotsPerMeterY(3780);
  for (auto _ : state) {
    QPainter p(&tall);
    v.painter.PaintView(p, v.lines, v.layout, v.area, 0, tall.height());
  }
}
BENCHMARK(BM_PaintAllLines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
