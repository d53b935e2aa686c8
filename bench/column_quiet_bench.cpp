// The quiet column checks (those that build no sheet: a candidate of a
// selection, a trial arrangement of the loads) against a closed-form version
// of the same formulas written here, each timed in the same run:
//   - the steel stanchion check of one UC with moments about both axes;
//   - the base plate under it;
//   - a selection that walks all 40 UCs (a moment none carries);
//   - the stanchion item's own selection (the walk; the chosen section's
//     sheet is written when it is shown, and timed apart), against the
//     closed-form walk to the same section;
//   - the same selection after an edit of one load in the loads grid;
//   - the same selection with a new load typed in the grid each time, read
//     and written back as the grid does, the loads typed climbing in four
//     bands from the stanchion's own 900 kN, each band reported apart and
//     the worst of them;
//   - the same with a new member length typed each time as well;
//   - the timber post check.
// "x baseline" is the program's time over the closed form's: the aim is 3 or
// less (4 for the item's selection). The closed forms' answers are shown
// beside the program's. Every timing spans many calls between two reads of
// the clock, which costs more than some of the closed forms themselves.
//
// Instruction counts, steadier on a busy machine: the program's calls and the
// closed forms' are apart, e.g.
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*ProgramSelections*'
//     <build>/bench/column_quiet_bench --benchmark_filter=AutoSelect --benchmark_min_time=0.01
// and '*ClosedSelections*' for its baseline; '*ProgramEditedSelections*' and
// '*ClosedEditedSelections*' (--benchmark_filter=AfterLoadEdit) after an edit;
// '*ProgramTypedSelections<0>*' and '*ClosedTypedSelections<0>*'
// (--benchmark_filter=TypedLoad$) with a new load typed each time in the
// first band (<1> to <3> the others), and '*ProgramLengthSelections*' and
// '*ClosedLengthSelections*' (--benchmark_filter=TypedLoadAndLength) with a
// new length as well. tools/count_selection.sh counts each band's ratio.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "bench_support.h"
#include "columns/baseplate.h"
#include "columns/baseplate_quiet.h"
#include "columns/column_queries.h"
#include "columns/columns_registration.h"
#include "columns/stanchion.h"
#include "columns/stanchion_check.h"
#include "columns/stanchion_queries.h"
#include "columns/stanchion_select.h"
#include "columns/timber_post_check.h"
#include "model/calc_item.h"
#include "sections/timber_grades.h"
#include "steel_world.h"

namespace {

using benchsupport::CpuClock;

class TSheet : public TCalcItem {
public:
  TSheet() : TCalcItem(whStlCol, 1, 0, woUnknown) {}
};

// Each timing spans over a thousand runs: reading the thread's clock costs a
// fraction of a microsecond, which is the clock's, not the check's.
constexpr int Runs = 1024;

struct ColumnWorld : benchsupport::SteelWorld {
  ColumnWorld() {
    RegisterColumnItems();
    RegisterColumnQueries(main);
    RegisterStanchionQueries(main);
  }
  ~ColumnWorld() {
    ResetItemListState();
    UnregisterStanchionItem();
    UnregisterItemClass(whTimPost);
  }
};

double Seconds(CpuClock::duration d) { return std::chrono::duration<double>(d).count(); }

void Report(benchmark::State& state, CpuClock::duration Program, CpuClock::duration Baseline,
            double PerIteration) {
  const double n = static_cast<double>(state.iterations()) * PerIteration;
  state.counters["program us"] = Seconds(Program) * 1e6 / n;
  state.counters["baseline us"] = Seconds(Baseline) * 1e6 / n;
  state.counters["x baseline"] = Seconds(Program) / Seconds(Baseline);
}

// Each iteration times Runs calls of the program's check, then Runs of the
// closed form, and reports the two against each other.
template <class Program, class Baseline>
void TimeAgainstBaseline(benchmark::State& state, Program RunProgram, Baseline RunBaseline) {
  CpuClock::duration program{}, baseline{};
  for (auto _ : state) {
    const auto t0 = CpuClock::now();
    for (int i = 0; i < Runs; ++i) RunProgram();
    const auto t1 = CpuClock::now();
    for (int i = 0; i < Runs; ++i) RunBaseline();
    const auto t2 = CpuClock::now();
    program += t1 - t0;
    baseline += t2 - t1;
  }
  Report(state, program, baseline, Runs);
}

// ---- The closed-form steel stanchion: a rolled I or H section in S355 in
// simple construction, EN 1993-1-1 with the UK National Annex.

struct TIProps {
  double A, iy, iz, Wply, Wplz, Wely, Welz, Iz, Iw, It, h, b, tw, tf, r, cw;  // cm, mm, dm6 as catalogued
  int Idx;
};

TIProps PropsOf(TStlSection& S) {
  return {S.CSA,  S.RadMajor, S.RadMinor,    S.SMajor,      S.SMinor, S.ZMajor,
          S.Zy(), S.IMinor,   S.WarpConstIw, S.TorsConstIt, S.Depth,  S.Width,
          S.WebT, S.FlangeT,  S.RootRad,     S.DBF,         S.IdxNo()};
}

struct TClosed {
  double Sum = 0, Util = 0;
  bool Passes = false;
};

double Chi(double LambdaBar, double Alpha) {
  const double phi = 0.5 * (1 + Alpha * (LambdaBar - 0.2) + LambdaBar * LambdaBar);
  return std::min(1.0, 1 / (phi + std::sqrt(phi * phi - LambdaBar * LambdaBar)));
}

// N in kN, moments in kNm, Le in m, C1 for the moment diagram.
TClosed ClosedStanchion(const TIProps& p, double N, double My, double Mz, double Le, double C1) {
  TClosed out;
  // EN 10025-2: f_y by the flange thickness.
  const double t = p.tf;
  const double fy = t <= 16 ? 355 : t <= 40 ? 345 : t <= 63 ? 335 : t <= 80 ? 325 : t <= 100 ? 315 : 295;
  const double eps = std::sqrt(235 / fy);
  // Table 5.2: the outstand flange and the web under compression and bending.
  const double cf = (p.b - p.tw - 2 * p.r) / 2 / p.tf;
  const int flange = cf <= 9 * eps ? 1 : cf <= 10 * eps ? 2 : cf <= 14 * eps ? 3 : 4;
  const double ratio = p.cw / p.tw;
  const double alpha = std::clamp(0.5 * (1 + N * 1000 / (fy * p.cw * p.tw)), -1.0, 1.0);
  const double psi = 2 * N * 1000 / (fy * p.A * 100) - 1;
  int web = 1;
  if (alpha > 0) {
    const double l1 = alpha > 0.5 ? 396 * eps / (13 * alpha - 1) : 36 * eps / alpha;
    const double l2 = alpha > 0.5 ? 456 * eps / (13 * alpha - 1) : 41.5 * eps / alpha;
    const double l3 = psi > -1 ? 42 * eps / (0.67 + 0.33 * psi) : 62 * eps * (1 - psi) * std::sqrt(-psi);
    web = ratio <= l1 ? 1 : ratio <= l2 ? 2 : ratio <= l3 ? 3 : 4;
  }
  const int cls = std::max(flange, web);
  if (cls == 4) return out;
  const double Wy = cls == 3 ? p.Wely : p.Wply, Wz = cls == 3 ? p.Welz : p.Wplz;
  // 6.2.4 and 6.3.1: h/b <= 1.2 and t_f <= 100 mm: curve b about y-y, c about z-z.
  const double NcRd = p.A * fy / 10;
  const double lambda1 = 93.9 * eps;
  const double NbyRd = Chi(Le * 100 / p.iy / lambda1, 0.34) * NcRd;
  const double NbzRd = Chi(Le * 100 / p.iz / lambda1, 0.49) * NcRd;
  // 6.3.2.3 with Mcr of a doubly symmetric section (E = 210000, G = 80770 N/mm2).
  const double McRd = Wy * fy / 1000;
  const double L = Le * 1000, EIz = std::numbers::pi * std::numbers::pi * 210000 * p.Iz * 1e4;
  const double Mcr =
      C1 * EIz / (L * L) * std::sqrt(p.Iw * 1e12 / (p.Iz * 1e4) + L * L * 80770 * p.It * 1e4 / EIz) / 1e6;
  const double lLT = std::sqrt(McRd / Mcr);
  double chiLT = 1;
  if (lLT > 0.4) {
    const double aLT = p.h / p.b <= 2 ? 0.34 : 0.49;
    const double phi = 0.5 * (1 + aLT * (lLT - 0.4) + 0.75 * lLT * lLT);
    chiLT = std::min({1.0, 1 / (lLT * lLT), 1 / (phi + std::sqrt(phi * phi - 0.75 * lLT * lLT))});
  }
  const double MbRd = chiLT * McRd, MzRd = Wz * fy / 1000;
  const double Nmin = std::min(NbyRd, NbzRd);
  // NCCI SN048b: within N_Ed / N_b,y,Rd <= 0.83, the sum of the three ratios.
  out.Sum = N / Nmin + My / MbRd + 1.5 * Mz / MzRd;
  out.Util = std::max({N / NcRd, N / Nmin, My / MbRd, Mz / MzRd, out.Sum}) * 100;
  out.Passes = N <= NcRd && N <= Nmin && out.Sum <= 1 && N / NbyRd <= 0.83;
  return out;
}

TStanchionInput Input(int SecIdx, double NEd, float My, float Mz, float Lm) {
  TStanchionInput in;
  in.SecIdx = SecIdx;
  in.Grade = S355;
  in.Location = "Bench";
  in.Lengthm = Lm;
  in.EffLenXPMajor = in.EffLenXPMinor = "1.0L";
  in.LeYm = in.LeZm = Lm;
  in.NEd = NEd;
  in.MyEd = My;
  in.MzEd = Mz;
  in.C1 = 1;
  return in;
}

void BM_QuietStanchionCheck(benchmark::State& state) {
  ColumnWorld w;
  TSheet item;
  TStanchionResult r;
  TStlSection& s = *SectionByIndex(SteelSecIndexByName("254x254x73 UC"));
  TIProps q = PropsOf(s);
  TClosed c;
  TimeAgainstBaseline(
      state,
      [&] {
        TStanchionInput in = Input(q.Idx, 1200, 24, 6, 4.2f);
        benchmark::DoNotOptimize(StanchionCheck(item, in, r, false));
      },
      [&] {
        // The properties may change under it, so nothing is worked out once for all runs.
        benchmark::DoNotOptimize(q);
        TStanchionInput in = Input(q.Idx, 1200, 24, 6, 4.2f);
        c = ClosedStanchion(q, in.NEd, in.MyEd, in.MzEd, in.LeZm, in.C1);
        benchmark::DoNotOptimize(c);
      });
  state.counters["sum"] = r.SumStress;
  state.counters["baseline sum"] = c.Sum;
}
BENCHMARK(BM_QuietStanchionCheck)->Unit(benchmark::kMicrosecond);

// ---- The base plate: the effective area around an I section (EN 1993-1-8
// 6.2.5, f_jd = beta_j alpha f_cd with alpha 1.5) and the plate thickness.

struct TClosedPlate {
  double c = 0, t = 0;
};

TClosedPlate ClosedPlate(const TIProps& p, double N, double fck) {
  TClosedPlate out;
  const double fjd = 2.0 / 3.0 * 1.5 * 0.85 * fck / 1.5;
  const double A = N * 1000 / fjd;
  // The H-shaped strip of projection c: 4c^2 + (2h + 4b - 2tw)c + (2b tf + h tw - 2 tw tf) = A.
  const double q = 2 * p.h + 4 * p.b - 2 * p.tw;
  const double k = 2 * p.b * p.tf + p.h * p.tw - 2 * p.tw * p.tf - A;
  double c = (std::sqrt(q * q - 16 * k) - q) / 8;
  if (2 * c > p.h - 2 * p.tf) {
    // The strips meet: the whole rectangle (h + 2c)(b + 2c) = A.
    const double q2 = 2 * p.h + 2 * p.b;
    c = (std::sqrt(q2 * q2 - 16 * (p.b * p.h - A)) - q2) / 8;
  }
  c = std::max(c, 0.0);
  // 6.2.5(4): t = c / sqrt(fy / (3 fjd)), with f_y of S275 by thickness.
  double fy = 275, t = c * std::sqrt(3 * fjd / fy);
  for (double next : {265.0, 255.0, 245.0}) {
    const double have = t <= 16 ? 275 : t <= 40 ? 265 : t <= 63 ? 255 : 245;
    if (have >= fy) break;
    fy = next;
    t = c * std::sqrt(3 * fjd / fy);
  }
  out.c = c;
  out.t = t;
  return out;
}

// Apart, so that callgrind can count each: '*ProgramPlates*' and '*ClosedPlates*'.
// The program's side is the stanchion's quiet pass, put in place here as it
// is in the stanchion: the record, the load and the uplift come to it at each
// call, as the closed form's inputs do, so that none is taken as a constant.
[[gnu::noinline]] TQuietBaseplate ProgramPlates(TCalcItem& Item, TStlSection& S, double& N, double& Uplift,
                                                int Runs) {
  TQuietBaseplate r;
  for (int i = 0; i < Runs; ++i) {
    TBaseplateSizes d;
    d.Basefck = 25;
    benchmark::DoNotOptimize(d);
    benchmark::DoNotOptimize(N);
    benchmark::DoNotOptimize(Uplift);
    r = QuietColumnBasePlate(Item, S, N, d, Uplift);
    benchmark::DoNotOptimize(d);
  }
  return r;
}

[[gnu::noinline]] TClosedPlate ClosedPlates(TIProps& Q, double& N, double& Fck, int Runs) {
  TClosedPlate c;
  for (int i = 0; i < Runs; ++i) {
    // The load and the concrete come to the program at each call, not as
    // constants: f_jd, the area and the roots are not worked out once here either.
    benchmark::DoNotOptimize(Q);
    benchmark::DoNotOptimize(N);
    benchmark::DoNotOptimize(Fck);
    c = ClosedPlate(Q, N, Fck);
    benchmark::DoNotOptimize(c);
  }
  return c;
}

void BM_QuietBasePlate(benchmark::State& state) {
  ColumnWorld w;
  TSheet item;
  TStlSection& s = *SectionByIndex(SteelSecIndexByName("254x254x73 UC"));
  TIProps q = PropsOf(s);
  TQuietBaseplate r;
  TClosedPlate c;
  double N = 1800, fck = 25, uplift = 0;
  CpuClock::duration program{}, baseline{};
  for (auto _ : state) {
    const auto t0 = CpuClock::now();
    r = ProgramPlates(item, s, N, uplift, Runs);
    const auto t1 = CpuClock::now();
    c = ClosedPlates(q, N, fck, Runs);
    const auto t2 = CpuClock::now();
    program += t1 - t0;
    baseline += t2 - t1;
  }
  Report(state, program, baseline, Runs);
  state.counters["c mm"] = r.K;
  state.counters["baseline c mm"] = c.c;
}
BENCHMARK(BM_QuietBasePlate)->Unit(benchmark::kMicrosecond);

// ---- A selection through every UC: a major-axis moment that none carries.

// The UCs in the order a selection by weight walks them.
std::vector<TIProps> UCsByWeight() {
  std::vector<TIProps> v;
  for (TStlSection* s = FirstSection[soWeight]; s; s = s->Next[soWeight])
    if (s->SecCode() == 'C') v.push_back(PropsOf(*s));
  return v;
}

// A selection's runs between two reads of the clock.
constexpr int SelectionRuns = 16;

void BM_QuietSelectionThroughAllUCs(benchmark::State& state) {
  ColumnWorld w;
  TSheet item;
  TStanchionResult r;
  std::vector<TIProps> ucs = UCsByWeight();
  constexpr double N = 600, My = 5000, Mz = 0;
  constexpr float Lm = 4.2f;
  CpuClock::duration program{}, baseline{}, walk{};
  int tried = 0, baselineTried = 0;
  for (auto _ : state) {
    const auto t0 = CpuClock::now();
    for (int k = 0; k < SelectionRuns; ++k) {
      std::string use = "C";
      const TStanchionSelection sel =
          SelectStanchionSection(soWeight, use, S355, N, uAdvUse, [&](TStlSection& s) {
            TStanchionInput in = Input(s.IdxNo(), N, My, Mz, Lm);
            return StanchionCheck(item, in, r, false);
          });
      tried = sel.Tried;
    }
    const auto t1 = CpuClock::now();
    for (int k = 0; k < SelectionRuns; ++k) {
      baselineTried = 0;
      benchmark::DoNotOptimize(ucs);
      for (const TIProps& p : ucs) {
        if (p.A < N * 10 / 355) continue;
        ++baselineTried;
        TStanchionInput in = Input(p.Idx, N, My, Mz, Lm);
        const TClosed c = ClosedStanchion(p, in.NEd, in.MyEd, in.MzEd, in.LeZm, in.C1);
        benchmark::DoNotOptimize(c);
        if (c.Passes) break;
      }
    }
    const auto t2 = CpuClock::now();
    // The walk alone: every section of the catalogue visited, none checked.
    for (int k = 0; k < SelectionRuns; ++k) {
      std::string all = "C";
      benchmark::DoNotOptimize(
          SelectStanchionSection(soWeight, all, S355, N, uAdvUse, [](TStlSection&) { return false; }));
    }
    const auto t3 = CpuClock::now();
    program += t1 - t0;
    baseline += t2 - t1;
    walk += t3 - t2;
  }
  Report(state, program, baseline, SelectionRuns);
  state.counters["walk us"] = Seconds(walk) * 1e6 / (static_cast<double>(state.iterations()) * SelectionRuns);
  state.counters["x baseline less walk"] = Seconds(program - walk) / Seconds(baseline);
  state.counters["tried"] = tried;
  state.counters["baseline tried"] = baselineTried;
}
BENCHMARK(BM_QuietSelectionThroughAllUCs)->Unit(benchmark::kMicrosecond);

// ---- The stanchion item's selection: an axial load and beams on two faces,
// sized by weight from the UCs, as an edit of the column selects it; the
// chosen section's sheet is written when it is shown, timed apart. The closed
// form combines the same loads for each candidate (6.10: 1.35 G + 1.5 Q; a
// beam's reaction 100 mm off the face it bears on).

constexpr double AxialG = 900, AxialQ = 500, Face1G = 150, Face3Q = 60, FaceOffset = 100;

// Apart, so that callgrind can count each (--toggle-collect).
[[gnu::noinline]] void ProgramSelections(TJxStanchion& C, int Runs) {
  for (int k = 0; k < Runs; ++k) {
    C.SetEdited(true);
    C.Select();
  }
}

[[gnu::noinline]] void ProgramSheets(TJxStanchion& C, int Runs) {
  for (int k = 0; k < Runs; ++k) C.Calc(true);
}

// The lightest UC that passes, and its sum of ratios, with the axial
// permanent load G, Lm (m) long.
[[gnu::noinline]] std::pair<int, double> ClosedSelect(const std::vector<TIProps>& UCs, double G,
                                                      double Lm = 4.2) {
  std::pair<int, double> chosen{-1, 0};
  const double N = 1.35 * (G + Face1G) + 1.5 * (AxialQ + Face3Q);
  for (const TIProps& p : UCs) {
    if (p.A < N * 10 / 355) continue;
    const double My = 1.35 * Face1G * (p.h / 2 + FaceOffset) / 1000;
    const double Mz = 1.5 * Face3Q * (p.tw / 2 + FaceOffset) / 1000;
    const TClosed c = ClosedStanchion(p, N, My, Mz, Lm, 1);
    if (c.Passes) return {p.Idx, c.Sum};
  }
  return chosen;
}

[[gnu::noinline]] std::pair<int, double> ClosedSelections(const std::vector<TIProps>& UCs, int Runs) {
  std::pair<int, double> chosen{-1, 0};
  for (int k = 0; k < Runs; ++k) {
    benchmark::DoNotOptimize(UCs);
    chosen = ClosedSelect(UCs, AxialG);
  }
  return chosen;
}

TJxStanchion* BenchStanchion() {
  auto* c = dynamic_cast<TJxStanchion*>(ItemListInstance().CreateItem(whStlCol));
  c->Loads.SetLocation("Grid C4");
  c->Loads.SetLengthm(4.2f);
  auto add = [&](char At, TLoadDur Dur, double Load, const char* Offset) {
    TColumnLoadRec rec;
    rec.ActsAt = At;
    rec.Dur = Dur;
    rec.LdName = "Load";
    rec.LoadXP = std::to_string(static_cast<int>(Load));
    rec.OffsetXP = Offset;
    c->Loads.AddLoad()->SetslData(rec);
  };
  add('A', duDead, AxialG, "");
  add('A', duQA, AxialQ, "");
  add('1', duDead, Face1G, "100");
  add('3', duQA, Face3Q, "100");
  c->Data.SetStlGrade(S355);
  c->Data.SetStlSort(soWeight);
  c->Data.SetUseWhat("C");
  c->Data.SetStlSecIdx(SteelSecIndexByName("152x152x23 UC"));
  return c;
}

void BM_StanchionAutoSelect(benchmark::State& state) {
  ColumnWorld w;
  TJxStanchion* c = BenchStanchion();
  std::vector<TIProps> ucs = UCsByWeight();
  CpuClock::duration program{}, baseline{}, sheet{};
  std::pair<int, double> closed;
  for (auto _ : state) {
    const auto t0 = CpuClock::now();
    ProgramSelections(*c, SelectionRuns);
    const auto t1 = CpuClock::now();
    closed = ClosedSelections(ucs, SelectionRuns);
    const auto t2 = CpuClock::now();
    ProgramSheets(*c, SelectionRuns);
    const auto t3 = CpuClock::now();
    program += t1 - t0;
    baseline += t2 - t1;
    sheet += t3 - t2;
  }
  Report(state, program, baseline, SelectionRuns);
  const double n = static_cast<double>(state.iterations()) * SelectionRuns;
  // The chosen section's full check, which writes its sheet when it is shown.
  state.counters["sheet us"] = Seconds(sheet) * 1e6 / n;
  state.counters["x baseline with sheet"] = Seconds(program + sheet) / Seconds(baseline);
  state.counters["same section"] = c->Data.StlSecIdx() == closed.first ? 1 : 0;
  state.counters["sum"] = c->R.SumStress;
  state.counters["baseline sum"] = closed.second;
}
BENCHMARK(BM_StanchionAutoSelect)->Unit(benchmark::kMicrosecond);

// ---- The same selection after an edit of one load in the loads grid, which
// writes every row back (WriteBack) and marks the list changed. The axial
// permanent load is typed anew before each selection, never as a text typed
// before; the closed form takes the same value.

// The axial permanent loads typed, each as a text and its value: more than
// any cache of texts holds, so that each edit's text is new to the column.
struct TEdits {
  std::vector<std::string> Texts;
  std::vector<double> Values;
  std::size_t Next = 0;
  TEdits() {
    for (int i = 1; i <= 4096; ++i) {
      Values.push_back(AxialG + 0.01 * i);
      Texts.push_back(std::to_string(Values.back()));
    }
  }
  std::size_t Take() { return Next++ % Texts.size(); }
};

[[gnu::noinline]] void ProgramEditedSelections(TJxStanchion& C, std::vector<TColumnLoadRec>& Rows, TEdits& E,
                                               int Runs) {
  for (int k = 0; k < Runs; ++k) {
    Rows[0].LoadXP = E.Texts[E.Take()];
    C.Loads.WriteBack(Rows);
    C.SetEdited(true);
    C.Select();
  }
}

[[gnu::noinline]] std::pair<int, double> ClosedEditedSelections(const std::vector<TIProps>& UCs, TEdits& E,
                                                                int Runs) {
  std::pair<int, double> chosen{-1, 0};
  for (int k = 0; k < Runs; ++k) {
    benchmark::DoNotOptimize(UCs);
    chosen = ClosedSelect(UCs, E.Values[E.Take()]);
  }
  return chosen;
}

void BM_StanchionSelectAfterLoadEdit(benchmark::State& state) {
  ColumnWorld w;
  TJxStanchion* c = BenchStanchion();
  std::vector<TIProps> ucs = UCsByWeight();
  // The grid's rows, as it gathered them from the loads.
  std::vector<TColumnLoadRec> rows;
  for (int i = 0; i < c->Loads.Count(); ++i) rows.push_back(c->Loads.Items(i)->slData());
  CpuClock::duration program{}, baseline{};
  std::pair<int, double> closed;
  TEdits edits, closedEdits;
  for (auto _ : state) {
    const auto t0 = CpuClock::now();
    ProgramEditedSelections(*c, rows, edits, SelectionRuns);
    const auto t1 = CpuClock::now();
    closed = ClosedEditedSelections(ucs, closedEdits, SelectionRuns);
    const auto t2 = CpuClock::now();
    program += t1 - t0;
    baseline += t2 - t1;
  }
  Report(state, program, baseline, SelectionRuns);
  c->WriteOwedSheet();
  state.counters["same section"] = c->Data.StlSecIdx() == closed.first ? 1 : 0;
  state.counters["sum"] = c->R.SumStress;
  state.counters["baseline sum"] = closed.second;
}
BENCHMARK(BM_StanchionSelectAfterLoadEdit)->Unit(benchmark::kMicrosecond);

// ---- The same selection as the user makes it: a new load text typed in the
// grid each time, as short as a user types it ("912.5"), the grid's rows
// gathered anew and written back, the lengths set again as Apply sets them,
// and the selection. Apply's own reading of the grid (its cells gathered into
// new rows, the effective length texts taken from their boxes) is done before
// the count, for a batch of selections at once: only the write-back and what
// follows it are counted. The loads typed climb in four bands of 256 kN
// from the stanchion's own 900 kN, each band with texts of its own: the
// closed form walks further as the load rises while the program starts its
// walk near the section that passes, so each band is reported apart
// ("x band 1" to "x band 4") and the worst of them ("x worst band").

constexpr int LoadBands = 4;
constexpr int TextsPerBand = 1024;
constexpr double TypedStep = 0.25;  // kN: a band is 256 kN

struct TTypedLoads {
  std::vector<std::string> Texts;
  std::vector<double> Values;
  std::array<std::size_t, LoadBands> Next{};
  TTypedLoads() {
    for (int i = 1; i <= LoadBands * TextsPerBand; ++i) {
      Values.push_back(AxialG + TypedStep * i);
      std::string t = std::to_string(Values.back());
      t.erase(t.find_last_not_of('0') + 1);
      if (t.back() == '.') t.pop_back();
      Texts.push_back(t);
    }
  }
  // The next text of the band: more in each than any cache of texts holds.
  std::size_t Take(int Band) {
    return static_cast<std::size_t>(Band * TextsPerBand) +
           Next[static_cast<std::size_t>(Band)]++ % TextsPerBand;
  }
};

// The grid's cells, a load's row a record, as the grid holds them.
struct TGridCells {
  std::vector<TColumnLoadRec> Rows;
};

// What Apply reads from the editor for one selection: the grid's rows,
// gathered anew from the cells with a new load text typed, and the effective
// length texts.
struct TApplied {
  std::vector<TColumnLoadRec> Rows;
  std::string EffLenMajor, EffLenMinor;
};

// Apply's reading of Runs selections, each with the next load text of Band.
void ReadApplies(TGridCells& Cells, TTypedLoads& E, int Band, int Runs, std::vector<TApplied>& Applies) {
  Applies.resize(static_cast<std::size_t>(Runs));
  for (TApplied& a : Applies) {
    Cells.Rows[0].LoadXP = E.Texts[E.Take(Band)];
    a.Rows.clear();
    a.Rows.reserve(Cells.Rows.size());
    for (const TColumnLoadRec& r : Cells.Rows) a.Rows.push_back(r);
    a.EffLenMajor = a.EffLenMinor = "1.0L";
  }
}

// The rows written back, the lengths set as Apply sets them, and the selection.
void TypedSelection(TJxStanchion& C, const TApplied& A, float Lengthm) {
  C.Loads.WriteBack(A.Rows);
  C.Loads.SetLengthm(Lengthm);
  C.Loads.SetEffLenXPMajor(A.EffLenMajor);
  C.Loads.SetEffLenXPMinor(A.EffLenMinor);
  C.SetEdited(true);
  C.Select();
}

// One selection with the load text Load, read and applied at once (not counted).
void TypedSelection(TJxStanchion& C, TGridCells& Cells, const std::string& Load, float Lengthm) {
  Cells.Rows[0].LoadXP = Load;
  TypedSelection(C, TApplied{Cells.Rows, "1.0L", "1.0L"}, Lengthm);
}

// One function a band, so that callgrind can count each band apart:
// '*ProgramTypedSelections<0>*' against '*ClosedTypedSelections<0>*', and so on.
// Their bodies are alike: never folded into one.
template <int Band>
[[gnu::noinline, gnu::no_icf]] void ProgramTypedSelections(TJxStanchion& C,
                                                           const std::vector<TApplied>& Applies) {
  for (const TApplied& a : Applies) TypedSelection(C, a, 4.2f);
}

template <int Band>
[[gnu::noinline]] std::pair<int, double> ClosedTypedSelections(const std::vector<TIProps>& UCs,
                                                               TTypedLoads& E, int Runs) {
  std::pair<int, double> chosen{-1, 0};
  for (int k = 0; k < Runs; ++k) {
    benchmark::DoNotOptimize(UCs);
    chosen = ClosedSelect(UCs, E.Values[E.Take(Band)]);
  }
  return chosen;
}

struct TBandTimes {
  std::array<CpuClock::duration, LoadBands> Program{}, Baseline{};
  bool Same = true;
};

template <int Band>
void TimeBand(TJxStanchion& C, TGridCells& Cells, const std::vector<TIProps>& UCs, TTypedLoads& Typed,
              TTypedLoads& ClosedTyped, std::vector<TApplied>& Applies, TBandTimes& T) {
  ReadApplies(Cells, Typed, Band, SelectionRuns, Applies);
  const auto t0 = CpuClock::now();
  ProgramTypedSelections<Band>(C, Applies);
  const auto t1 = CpuClock::now();
  const std::pair<int, double> closed = ClosedTypedSelections<Band>(UCs, ClosedTyped, SelectionRuns);
  const auto t2 = CpuClock::now();
  T.Program[Band] += t1 - t0;
  T.Baseline[Band] += t2 - t1;
  T.Same = T.Same && C.Data.StlSecIdx() == closed.first;
}

void BM_StanchionSelectTypedLoad(benchmark::State& state) {
  ColumnWorld w;
  TJxStanchion* c = BenchStanchion();
  std::vector<TIProps> ucs = UCsByWeight();
  TGridCells cells;
  for (int i = 0; i < c->Loads.Count(); ++i) cells.Rows.push_back(c->Loads.Items(i)->slData());
  // Each band's first selection is not the first the column makes: the
  // column keeps what a selection finds of each section from one to the next.
  for (int b = 0; b < LoadBands; ++b)
    TypedSelection(*c, cells, std::to_string(static_cast<int>(AxialG) + 256 * b), 4.2f);
  TBandTimes times;
  TTypedLoads typed, closedTyped;
  std::vector<TApplied> applies;
  for (auto _ : state) {
    TimeBand<0>(*c, cells, ucs, typed, closedTyped, applies, times);
    TimeBand<1>(*c, cells, ucs, typed, closedTyped, applies, times);
    TimeBand<2>(*c, cells, ucs, typed, closedTyped, applies, times);
    TimeBand<3>(*c, cells, ucs, typed, closedTyped, applies, times);
  }
  CpuClock::duration program{}, baseline{};
  double worst = 0;
  for (int b = 0; b < LoadBands; ++b) {
    program += times.Program[static_cast<std::size_t>(b)];
    baseline += times.Baseline[static_cast<std::size_t>(b)];
    const double x = Seconds(times.Program[static_cast<std::size_t>(b)]) /
                     Seconds(times.Baseline[static_cast<std::size_t>(b)]);
    state.counters["x band " + std::to_string(b + 1)] = x;
    worst = std::max(worst, x);
  }
  Report(state, program, baseline, SelectionRuns * LoadBands);
  state.counters["x worst band"] = worst;
  c->WriteOwedSheet();
  state.counters["same section"] = times.Same ? 1 : 0;
}
BENCHMARK(BM_StanchionSelectTypedLoad)->Unit(benchmark::kMicrosecond);

// ---- The same with a new member length each time as well, as the editor's
// length box gives it (to 0.01 m), the effective lengths left at "1.0L":
// the lengths they stand for follow the member's.

// The member lengths typed, 4.00 to 4.40 m.
double TypedLengthm(std::size_t K) { return static_cast<double>(400 + K % 41) / 100; }

[[gnu::noinline]] void ProgramLengthSelections(TJxStanchion& C, const std::vector<TApplied>& Applies,
                                               std::size_t& Length) {
  for (const TApplied& a : Applies) TypedSelection(C, a, static_cast<float>(TypedLengthm(Length++)));
}

[[gnu::noinline]] std::pair<int, double> ClosedLengthSelections(const std::vector<TIProps>& UCs,
                                                                TTypedLoads& E, std::size_t& Length,
                                                                int Runs) {
  std::pair<int, double> chosen{-1, 0};
  for (int k = 0; k < Runs; ++k) {
    benchmark::DoNotOptimize(UCs);
    chosen = ClosedSelect(UCs, E.Values[E.Take(0)], TypedLengthm(Length++));
  }
  return chosen;
}

void BM_StanchionSelectTypedLoadAndLength(benchmark::State& state) {
  ColumnWorld w;
  TJxStanchion* c = BenchStanchion();
  std::vector<TIProps> ucs = UCsByWeight();
  TGridCells cells;
  for (int i = 0; i < c->Loads.Count(); ++i) cells.Rows.push_back(c->Loads.Items(i)->slData());
  TypedSelection(*c, cells, "899", 4.5f);
  CpuClock::duration program{}, baseline{};
  std::pair<int, double> closed;
  TTypedLoads typed, closedTyped;
  std::size_t length = 0, closedLength = 0;
  std::vector<TApplied> applies;
  for (auto _ : state) {
    ReadApplies(cells, typed, 0, SelectionRuns, applies);
    const auto t0 = CpuClock::now();
    ProgramLengthSelections(*c, applies, length);
    const auto t1 = CpuClock::now();
    closed = ClosedLengthSelections(ucs, closedTyped, closedLength, SelectionRuns);
    const auto t2 = CpuClock::now();
    program += t1 - t0;
    baseline += t2 - t1;
  }
  Report(state, program, baseline, SelectionRuns);
  c->WriteOwedSheet();
  state.counters["same section"] = c->Data.StlSecIdx() == closed.first ? 1 : 0;
  state.counters["sum"] = c->R.SumStress;
  state.counters["baseline sum"] = closed.second;
}
BENCHMARK(BM_StanchionSelectTypedLoadAndLength)->Unit(benchmark::kMicrosecond);

// ---- The timber post: EN 1995-1-1 6.3.2 buckling about both axes, 6.1.6
// bending with k_h of 3.2(3), and (6.23)/(6.24), solid timber.

struct TClosedPost {
  double c1 = 0, c2 = 0, NRd = 0;
};

TClosedPost ClosedPost(const TTimGrade& g, double b, double d, double Le, double N, double My, double Mz,
                       double kmod) {
  TClosedPost out;
  const double gm = 1.3, fc0d = kmod * g.fc0k / gm, fmd = kmod * g.fmk / gm;
  const double sc = N * 1000 / (b * d);
  auto axis = [&](double h, double across, double M, double& kc, double& Rm) {
    const double lambda = Le * 1000 / (h / std::sqrt(12.0));
    const double rel = lambda / std::numbers::pi * std::sqrt(g.fc0k / g.Emin);
    kc = 1;
    if (rel > 0.3) {
      const double k = 0.5 * (1 + 0.2 * (rel - 0.3) + rel * rel);
      kc = 1 / (k + std::sqrt(k * k - rel * rel));
    }
    const double kh = h < 150 ? std::min(std::pow(150 / h, 0.2), 1.3) : 1.0;
    const double W = across * h * h / 6;
    Rm = M * 1e6 / W / (kh * fmd);
  };
  double kcy, kcz, Rmy, Rmz;
  axis(d, b, My, kcy, Rmy);
  axis(b, d, Mz, kcz, Rmz);
  out.NRd = std::min(kcy, kcz) * fc0d * b * d / 1000;
  out.c1 = sc / (kcy * fc0d) + Rmy + 0.7 * Rmz;
  out.c2 = sc / (kcz * fc0d) + 0.7 * Rmy + Rmz;
  return out;
}

void BM_TimberPostCheck(benchmark::State& state) {
  ColumnWorld w;
  const TTimGrade& g = TimberGrades()[TimberGrades().ListPos("C24")];
  TTimberPostMember m;
  m.b = 75;
  m.d = 125;
  m.LeY = m.LeZ = 2.4f;
  // The compression edge held, as the closed form takes it: no lateral buckling.
  m.LTBHeld = true;
  m.Grade = &g;
  TTimberPostActions a;
  a.NEd = 18;
  a.My = 1.2f;
  a.Mz = 0.3f;
  a.Dur = tldMed;
  a.ServiceClass = TimSC1;
  TTimGrade grade = g;
  TTimberPostResult r;
  TClosedPost c;
  TimeAgainstBaseline(
      state,
      [&] {
        r = CheckTimberPost(m, a);
        benchmark::DoNotOptimize(r);
      },
      [&] {
        benchmark::DoNotOptimize(grade);
        benchmark::DoNotOptimize(m);
        c = ClosedPost(grade, m.b, m.d, m.LeY, a.NEd, a.My, a.Mz, 0.8);
        benchmark::DoNotOptimize(c);
      });
  state.counters["check 1"] = r.Check1;
  state.counters["baseline check 1"] = c.c1;
}
BENCHMARK(BM_TimberPostCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
