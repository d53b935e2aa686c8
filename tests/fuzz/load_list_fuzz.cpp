// The load list of a beam read from its project-file element, then what a
// window asks of it: sums, maxima, a save and a second read, and both diagrams.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/config.h"
#include "core/settings.h"
#include "fuzz_support.h"
#include "loads/chart_options.h"
#include "loads/diagrams.h"
#include "loads/load_list.h"
#include "model/kq_xml.h"
#include "platform/canvas.h"

namespace {

// Answers for beam 7 from the list, as the beam item does.
class ListSource : public TChartSource {
public:
  explicit ListSource(TBeamLoadList& L) : list_(L) {}
  // Samples the unfactored load at 21 evenly spaced points from the tip of the left cantilever to
  // the tip of the right one, x being measured from the left end of the span. With a span of 6 and
  // no cantilevers the step is 0.3. Each sample covers a strip 0.01 long starting at x.
  bool LoadDiagram(int, TLoadDiagramData& Data) override {
    Data.Span = list_.Span();
    Data.LHCantLen = list_.LHCantLen();
    Data.RHCantLen = list_.RHCantLen();
    const float from = -Data.LHCantLen, to = Data.Span + Data.RHCantLen;
    for (int i = 0; i <= 20; ++i) {
      const float x = from + (to - from) * static_cast<float>(i) / 20;
      Data.Total.push_back({x, list_.LoadBetweenUnf(x, x + 0.01f)});
    }
    return true;
  }
  float ItemSpan(int) override { return list_.Span(); }
  float LHCantLen(int) override { return list_.LHCantLen(); }
  float RHCantLen(int) override { return list_.RHCantLen(); }
  int PLCount(int) override { return list_.Count(); }
  // N counts from 1 while the list counts from 0, so N = 1 asks for load 0.
  float PLPosition(int, int N) override { return list_.GetLoadFrom(N - 1); }
  float ChartSFat(int, float X) override { return list_.ChartSFat(X); }
  float ChartBMat(int, float X) override { return list_.ChartBMat(X); }
  bool PrintWithDiagram(int, bool) override { return false; }
  void SetPrintWithDiagram(int, bool, bool) override {}

private:
  // Held by reference: the list must outlive this source.
  TBeamLoadList& list_;
};

void Exercise(TBeamLoadList& L) {
  for (TEquation eq : {eqNoFactor, eq610a, eq610b, eqFactored}) {
    L.GetReactR1(eq);
    L.GetReactR2(eq);
    L.GetRootBMLHCant(eq);
    L.GetRootSFRHCant(eq);
    L.TotLoad(eq);
  }
  L.R1FactMax();
  L.R2FactMin();
  L.SpanMaxBM();
  L.SpanMaxBMunf();
  L.CalcSpanMaxSFs();
  L.CalcSFatMaxBM();
  // Against the span of 6 the harness sets, -1 and 7 lie beyond the ends, and 0 and 6 fall on
  // them.
  for (float x : {-1.0f, 0.0f, 1.5f, 3.0f, 6.0f, 7.0f}) {
    L.ChartBMat(x);
    L.ChartSFat(x);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzzsupport::Env();
  // One process runs many inputs, so the shared state is reset here too: the early return below
  // skips the reset at the end.
  ResetSettings();
  ResetConfigValues();
  ResetBeamLoadKinds();
  InitChartOptions();

  TKqXML doc;
  if (!doc.LoadFromString(fuzzsupport::Text(Data, Size))) return 0;
  const TXmlNode root = doc.Root();
  // The root's first child stands for the beam element; a childless root is used itself.
  const TXmlNode node = root.NodeCount() > 0 ? root.Nodes(0) : root;

  TBeamLoadList list;
  list.SetOwnerId(7);
  list.SetSpan(6);
  list.XMLReadFileNode(node);
  Exercise(list);

  // What was read is saved and read again.
  TKqXML saved("ROOT");
  list.XMLSaveToNode(saved.Root().NodeNew("BEAM"));
  TKqXML back;
  fuzzsupport::Require(back.LoadFromString(saved.LaidOutText()));
  TBeamLoadList again;
  // Same owner and span as the first list, so both reads start from the same conditions.
  again.SetOwnerId(7);
  again.SetSpan(6);
  again.XMLReadFileNode(back.Root().NodeByName("BEAM"));
  Exercise(again);

  ListSource source(list);
  platform::RecordingCanvas canvas;
  TLoadDiag load(7, {0, 0, 640, 360}, &canvas, &source);
  load.Draw();
  TBMSFDiag bmsf(7, {0, 0, 640, 360}, &canvas, &source);
  bmsf.Draw();

  ResetBeamLoadKinds();
  return 0;
}
