// Opening a project of 500 steel beams in the running program: from the open
// command to the first sheet painted, against the bare work-out of the same
// sheets in the same run (the file read and the beams that Tile All shows
// worked out, with no window). Offscreen, the whole program registered, the
// main window up with the shipped steel data loaded, a fresh temporary home.
//
// Counters, per open (the thread's processor time):
//   first paint ms   the open command until the first sheet has painted
//   bare ms          the baseline: read the file, work out the shown beams
//   x bare           first paint over the baseline
//   read %           the open command itself (the file read into items)
//   work out %       the rest: the shown beams worked out as Tile All places
//                    their windows, the frames and the main window painted
//   windows %        the sheet windows made and filled
//   paint %          the sheets laid out and painted
//   layouts          sheet layouts until the first paint (one per shown sheet
//                    is the least)
//   draws per sheet  the sheets' pages drawn once the open has settled, over
//                    the sheets shown (one is the least)
//   paint events per sheet  the paint events they had (a sheet asked for its
//                    pixels again with nothing new shows the page it drew)
//
// OpenHeavyToFirstPaint: the same for a heavier project of 500 steel beams,
// each under 8 to 16 mixed loads (UDLs, part UDLs and point loads of dead,
// imposed, snow and wind), a UB checked in three lateral-torsional buckling
// segments, every fourth beam bringing forward the reaction of the one before.
//
// OpenSettledToFirstPaint, OpenSettledHeavyToFirstPaint: the open as the user
// meets it, on the main window settled after its start (its start-up notice
// come and gone): the project dropped on the main window, then the program's
// own event loop until the first sheet has painted, with all the program does
// around the open (its notices shown, Tile All placing the windows, the first
// sheet window made with its icon, the sheet's mark-up painted); against the
// same bare work-out as above ("x bare").
//
// ApplyOnTheChainHead: Apply on the first of 500 beams in one chain (the
// other 499 bring it forward, each from the one before) with the first 12
// sheets tiled, its dead load changed as the editor sends it, until every
// sheet on screen has painted again ("last sheet ms").
//
//   <build>/bench/open_first_paint_bench
//
// Instruction counts, steadier on a busy machine: from the open command to the
// first sheet painted,
//   LINTORA_COUNT_TO_FIRST_PAINT=1 valgrind --tool=callgrind --collect-atstart=no
//     <build>/bench/open_first_paint_bench --benchmark_filter=OpenToFirstPaint --benchmark_min_time=0.001
// (OpenHeavyToFirstPaint for the heavy project; OpenSettledToFirstPaint and
// OpenSettledHeavyToFirstPaint for the open as the user meets it)
// and with --toggle-collect='*OpenAndPaint*' (the open command and the event
// loop's turns until a sheet has painted, with all they do), '*BareWorkOut*'
// or '*ApplyAndPaint*' in place of the variable. The settled open counted in
// the program itself agrees with OpenSettledHeavyToFirstPaint (a fresh home,
// as tools/time_open.sh makes one):
//   LINTORA_MEASURE_OPEN=<file> QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind
//     --zero-before='TMainWin::OpenFile*' --dump-after='TViewer::paintEvent*' <build>/bin/lintora
// (the first dump after the zero is the open until the first sheet painted).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

#include <QApplication>
#include <QDropEvent>
#include <QEvent>
#include <QEventLoop>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/subsystems.h"
#include "beam/beam.h"
#include "beam/beam_windows.h"
#include "bench_support.h"
#include "core/app_state.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "core/ui/message_dialogs.h"
#include "model/item_list.h"
#include "model/ui/viewer.h"
#include "platform/folders.h"
#include "platform/message_carrier.h"
#include "platform/ui/message_wakeup.h"
#include "platform/ui/qt_bitmap_canvas.h"
#include "platform/user_interaction.h"
#include "sections/steel_catalogue.h"
#include "steel_world.h"

#ifndef LINTORA_DATA_DIR
#define LINTORA_DATA_DIR "data"
#endif

namespace {

using benchsupport::CpuClock;
using Clock = CpuClock;

constexpr int Beams = 500;
constexpr int Chain = 5;

double Ms(Clock::duration D) { return std::chrono::duration<double, std::milli>(D).count(); }

// Whether the instructions up to the first sheet painted are counted, from
// the open command on (LINTORA_COUNT_TO_FIRST_PAINT set, under callgrind with
// --collect-atstart=no).
bool CountToFirstPaint() {
  static const bool on = getenv("LINTORA_COUNT_TO_FIRST_PAINT") != nullptr;
  return on;
}

void ToggleCount() {
#if __has_include(<valgrind/callgrind.h>)
  if (CountToFirstPaint()) CALLGRIND_TOGGLE_COLLECT;
#endif
}

// Times what the sheet windows cost until the first sheet has painted: made
// and filled through the beam's windows side, laid out and painted in their
// paint events.
class TWindowTimes : public TBeamWindows, public QObject {
public:
  explicit TWindowTimes(TBeamWindows& Inner) : inner_(Inner) {}
  Clock::duration windows{}, paint{};
  bool painted = false;
  Clock::time_point firstPaint{};
  std::function<void()> onFirstPaint;

  void ShowViewer(const TBeamViewerSpec& S, const platform::TStringList& L) override {
    const auto t = Clock::now();
    inner_.ShowViewer(S, L);
    if (!painted) windows += Clock::now() - t;
  }
  void SetViewerText(int W, const platform::TStringList& L, const std::string& C) override {
    const auto t = Clock::now();
    inner_.SetViewerText(W, L, C);
    if (!painted) windows += Clock::now() - t;
  }
  void ShowDiagram(int I, int T, bool L) override { inner_.ShowDiagram(I, T, L); }
  void NoteLoadsChanged(int T) override { inner_.NoteLoadsChanged(T); }
  void PrintSheet(int I, const platform::TStringList& L, const std::string& T) override {
    inner_.PrintSheet(I, L, T);
  }
  platform::TRect AnalysisRect() override { return inner_.AnalysisRect(); }

protected:
  bool eventFilter(QObject* O, QEvent* E) override {
    if (E->type() != QEvent::Paint || !qobject_cast<TViewer*>(O)) return false;
    // The paint is run here, so that its time is known; it is then done.
    const auto t = Clock::now();
    O->event(E);
    if (!painted) {
      firstPaint = Clock::now();
      paint += firstPaint - t;
      painted = true;
      ToggleCount();
      if (onFirstPaint) onFirstPaint();
    }
    sheetsPainted.insert(O);
    ++paints;
    return true;
  }

private:
  TBeamWindows& inner_;

public:
  // The sheets painted since Forget, and how often.
  std::set<QObject*> sheetsPainted;
  long paints = 0;
  void Forget() {
    sheetsPainted.clear();
    paints = 0;
  }
};

// The program as a user has it running: a temporary home, every subsystem,
// the main window shown with its data files loaded.
struct TRunningProgram {
  std::string root;
  std::unique_ptr<TMainWin> win;
  std::string file, chainFile, heavyFile;

  TRunningProgram() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "lintora-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data())) root = tmpl;
    for (const char* d : {"/home", "/home/.config", "/home/.local/share", "/home/.cache", "/run", "/bin"})
      std::filesystem::create_directories(root + d);
    setenv("HOME", (root + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/home/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/home/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root + "/home/.cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root + "/run").c_str(), 1);
    std::filesystem::permissions(root + "/run", std::filesystem::perms::owner_all);
    std::filesystem::copy_file(LINTORA_DATA_DIR "/steel_sections.sdf", root + "/bin/steel_sections.sdf");
    platform::SetExecutablePath(root + "/bin/lintora");
  }
  ~TRunningProgram() {
    win.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  void Start() {
    platform::InstallQtMessageWakeup();
    platform::InstallQtBitmapCanvas();
    InstallDesktopProviders();
    RegisterSubsystems();
    win = std::make_unique<TMainWin>(nullptr);
    SetSettingBool(cfgShowStartupDialog, false);
    SetSettingBool(cfgExitPrompt, false);
    win->show();
    for (int i = 0; i < 500 && !win->FirstActivationDone(); ++i) Settle();
    file = root + "/bench_500_steel.zvb";
    MakeProject(file, Chain);
    chainFile = root + "/bench_500_steel_chain.zvb";
    MakeProject(chainFile, Beams);
  }

  // The heavy project, made on first use: only its benchmark and its
  // --write-heavy-project need it.
  const std::string& HeavyFile() {
    if (heavyFile.empty()) {
      heavyFile = root + "/bench_500_heavy_steel.zvb";
      ProjectLoading = true;
      benchsupport::AddHeavySteelBeams(Beams);
      ProjectLoading = false;
      ItemListInstance().SaveFileAsXML(heavyFile);
      Close();
      Settle();
    }
    return heavyFile;
  }

  // The project closed, nothing asked: what was read is thrown away.
  void Close() {
    Settle();
    win->Project().SetModified(false);
    win->Project().FileCloseProject();
    Settle();
  }

  static void Settle() {
    QApplication::processEvents();
    platform::ProcessMessages();
  }

  // The beams in chains of Length, saved as File; nothing is left open.
  void MakeProject(const std::string& File, int Length) {
    ProjectLoading = true;
    benchsupport::AddSteelBeamChains(Beams, Length);
    ProjectLoading = false;
    ItemListInstance().SaveFileAsXML(File);
    Close();
    Settle();
  }
};

TRunningProgram* program = nullptr;

// The notices shown as the program shows them; a box, a question or a file
// dialog answered at once, as the quiet bench's are.
class TShownNotices : public QtInteraction {
public:
  int ShowBox(const platform::BoxRequest&) override { return platform::mrOk; }
  platform::TaskDialogAnswer RunTaskDialog(const platform::TaskDialogRequest& R) override {
    return {platform::mrOk, R.VerificationChecked};
  }
  std::vector<std::string> FileDialog(const platform::FileDialogRequest&) override { return {}; }
  platform::ExpressionCorrectionAnswer CorrectExpression(
      const platform::ExpressionCorrectionRequest&) override {
    return {};
  }
};
TShownNotices* notices = nullptr;

// The baseline: the file read and the beams Tile All shows worked out.
// (Apart, so that valgrind --toggle-collect can count it alone.)
[[gnu::noinline]] void BareWorkOut(const std::string& File, int Shown) {
  ProjectLoading = true;
  ItemListInstance().ReadProjectFile(File);
  ProjectLoading = false;
  for (int i = 0; i < Shown; ++i) dynamic_cast<TBeam*>(ItemListInstance().Items(i))->RecalcAndRefresh();
}

// The open command, then the event loop until a sheet has painted; the time
// the command itself took.
[[gnu::noinline]] Clock::duration OpenAndPaint(const std::string& File, TWindowTimes& Times) {
  ToggleCount();
  const auto t0 = Clock::now();
  program->win->Project().OpenFile(File);
  const auto t1 = Clock::now();
  for (int i = 0; i < 1000 && !Times.painted; ++i) TRunningProgram::Settle();
  return t1 - t0;
}

void OpenProjectToFirstPaint(benchmark::State& state, const std::string& File) {
  TBeamWindows& qtWindows = BeamWindows();
  TWindowTimes times(qtWindows);
  InstallBeamWindows(&times);
  qApp->installEventFilter(&times);
  const int shown = std::min(GetSettingInt(cfgTileCount), Beams);
  Clock::duration total{}, bare{}, read{}, windows{}, paint{};
  long layouts = 0;
  double paintEventsPerSheet = 0, drawsPerSheet = 0;
  for (auto _ : state) {
    const auto b0 = Clock::now();
    BareWorkOut(File, shown);
    bare += Clock::now() - b0;
    state.PauseTiming();
    program->Close();
    state.ResumeTiming();

    times.windows = times.paint = {};
    times.painted = false;
    times.Forget();
    const long layouts0 = ViewerLayoutCount(), draws0 = ViewerPageDrawCount();
    const auto t0 = Clock::now();
    read += OpenAndPaint(File, times);
    // Until the first sheet painted: the other sheets may be made after it.
    total += (times.painted ? times.firstPaint : Clock::now()) - t0;
    windows += times.windows;
    paint += times.paint;
    layouts += ViewerLayoutCount() - layouts0;
    if (!times.painted) {
      state.SkipWithError("no sheet was painted");
      break;
    }

    state.PauseTiming();
    // Every paint until the open has settled: a sheet painted again with
    // nothing new costs as much as its first paint.
    for (int i = 0; i < 50; ++i) TRunningProgram::Settle();
    const double sheets = static_cast<double>(std::max<std::size_t>(1, times.sheetsPainted.size()));
    paintEventsPerSheet = static_cast<double>(times.paints) / sheets;
    drawsPerSheet = static_cast<double>(ViewerPageDrawCount() - draws0) / sheets;
    program->Close();
    state.ResumeTiming();
  }
  qApp->removeEventFilter(&times);
  InstallBeamWindows(&qtWindows);
  const double n = static_cast<double>(state.iterations());
  const double all = Ms(total);
  auto share = [all](Clock::duration D) { return 100.0 * Ms(D) / all; };
  state.counters["first paint ms"] = all / n;
  state.counters["bare ms"] = Ms(bare) / n;
  state.counters["x bare"] = all / Ms(bare);
  state.counters["read %"] = share(read);
  state.counters["work out %"] = share(total - read - windows - paint);
  state.counters["windows %"] = share(windows);
  state.counters["paint %"] = share(paint);
  state.counters["layouts"] = static_cast<double>(layouts) / n;
  state.counters["sheets shown"] = shown;
  state.counters["draws per sheet"] = drawsPerSheet;
  state.counters["paint events per sheet"] = paintEventsPerSheet;
}

void OpenToFirstPaint(benchmark::State& state) { OpenProjectToFirstPaint(state, program->file); }
BENCHMARK(OpenToFirstPaint)->Unit(benchmark::kMillisecond);

void OpenHeavyToFirstPaint(benchmark::State& state) { OpenProjectToFirstPaint(state, program->HeavyFile()); }
BENCHMARK(OpenHeavyToFirstPaint)->Unit(benchmark::kMillisecond);

// The project dropped on the main window, then the program's event loop until
// a sheet has painted (a minute at most).
[[gnu::noinline]] void DropAndPaint(const std::string& File, TWindowTimes& Times) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(File))});
  TMainWin& win = *program->win;
  const QPoint middle(win.width() / 2, win.height() / 2);
  // The drag comes in first: the application hands a drop only to the widget
  // that took the drag.
  QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&win, &enter);
  QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QEventLoop loop;
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
  Times.onFirstPaint = [&loop] { loop.quit(); };
  ToggleCount();
  QCoreApplication::sendEvent(&win, &drop);
  if (!Times.painted) {
    giveUp.start(60000);
    loop.exec();
  }
  Times.onFirstPaint = nullptr;
}

// The main window as a user meets it some while after the start: nothing
// waiting in its loop, no notice showing.
void SettleMainWindow() {
  for (int i = 0; i < 20; ++i) TRunningProgram::Settle();
  platform::Interaction().WaitFlashes();
  for (int i = 0; i < 20; ++i) TRunningProgram::Settle();
}

void OpenSettledProjectToFirstPaint(benchmark::State& state, const std::string& File) {
  // The baseline and the closes answer quietly, as in the other cases.
  platform::UserInteraction& quiet = platform::Interaction();
  TBeamWindows& qtWindows = BeamWindows();
  TWindowTimes times(qtWindows);
  InstallBeamWindows(&times);
  qApp->installEventFilter(&times);
  const int shown = std::min(GetSettingInt(cfgTileCount), Beams);
  // The program's start ends with its steel data notice: its window is there,
  // hidden, when the user opens a project.
  platform::InstallInteraction(notices);
  ShowFlashMessage("Steel data loaded", std::to_string(SteelSectionCount()) + " sections");
  SettleMainWindow();
  platform::InstallInteraction(&quiet);
  Clock::duration total{}, bare{};
  double paintEventsPerSheet = 0;
  for (auto _ : state) {
    const auto b0 = Clock::now();
    BareWorkOut(File, shown);
    bare += Clock::now() - b0;
    state.PauseTiming();
    program->Close();
    platform::InstallInteraction(notices);
    SettleMainWindow();
    state.ResumeTiming();

    times.painted = false;
    times.Forget();
    const auto t0 = Clock::now();
    DropAndPaint(File, times);
    total += (times.painted ? times.firstPaint : Clock::now()) - t0;
    if (!times.painted) {
      platform::InstallInteraction(&quiet);
      state.SkipWithError("no sheet was painted");
      break;
    }

    state.PauseTiming();
    SettleMainWindow();
    paintEventsPerSheet = static_cast<double>(times.paints) /
                          static_cast<double>(std::max<std::size_t>(1, times.sheetsPainted.size()));
    platform::InstallInteraction(&quiet);
    program->Close();
    state.ResumeTiming();
  }
  qApp->removeEventFilter(&times);
  InstallBeamWindows(&qtWindows);
  platform::InstallInteraction(&quiet);
  const double n = static_cast<double>(state.iterations());
  state.counters["first paint ms"] = Ms(total) / n;
  state.counters["bare ms"] = Ms(bare) / n;
  state.counters["x bare"] = Ms(total) / Ms(bare);
  state.counters["sheets shown"] = shown;
  state.counters["paint events per sheet"] = paintEventsPerSheet;
}

void OpenSettledToFirstPaint(benchmark::State& state) {
  OpenSettledProjectToFirstPaint(state, program->file);
}
BENCHMARK(OpenSettledToFirstPaint)->Unit(benchmark::kMillisecond);

void OpenSettledHeavyToFirstPaint(benchmark::State& state) {
  OpenSettledProjectToFirstPaint(state, program->HeavyFile());
}
BENCHMARK(OpenSettledHeavyToFirstPaint)->Unit(benchmark::kMillisecond);

// The chain's first beam given another dead load, as its editor stores it.
void EditChainHead(int Iteration) {
  auto* head = dynamic_cast<TBeam*>(ItemListInstance().Items(0));
  head->Loads().ZapLoads();
  head->Loads().AddLoad(benchsupport::Rec('U', duDead, Iteration % 2 == 0 ? "9" : "8"));
  head->Loads().AddLoad(benchsupport::Rec('U', duQA, "5"));
}

// Apply on the chain's first beam as the editor sends it, then the event loop
// until every sheet shown has painted again.
[[gnu::noinline]] void ApplyAndPaint(TWindowTimes& Times, std::size_t Shown) {
  TBaseItem* head = ItemListInstance().Items(0);
  head->SetEdited(true);
  SendToMainForm(WM_APP_ITEMCHANGED, static_cast<platform::WPARAM>(head->Id()));
  for (int i = 0; i < 1000 && Times.sheetsPainted.size() < Shown; ++i) TRunningProgram::Settle();
}

// The way an item's window was found before: every child read in turn.
platform::LRESULT FindByWalk(platform::LPARAM L) {
  QWidget* found = nullptr;
  for (QWidget* f : program->win->ChildForms())
    if ((IsViewer(f) || IsConnDwgForm(f) || IsOleForm(f) || IsHtmlViewer(f)) &&
        std::abs(FormTag(f)) == std::abs(L))
      found = f;
  return RefToParam(found);
}

void ApplyOnTheChainHead(benchmark::State& state) {
  const bool before = state.range(0) == 0;
  platform::MessageTarget& target = program->win->Target();
  const platform::MessageHandler find = target.Handler(WM_APP_FINDITEMWINDOW);
  if (before)
    target.On(WM_APP_FINDITEMWINDOW, [](platform::WPARAM, platform::LPARAM L) { return FindByWalk(L); });
  TBeamWindows& qtWindows = BeamWindows();
  TWindowTimes times(qtWindows);
  InstallBeamWindows(&times);
  qApp->installEventFilter(&times);
  const std::size_t shown = static_cast<std::size_t>(std::min(GetSettingInt(cfgTileCount), Beams));
  program->win->Project().OpenFile(program->chainFile);
  times.Forget();
  for (int i = 0; i < 1000 && times.sheetsPainted.size() < shown; ++i) TRunningProgram::Settle();
  for (int i = 0; i < 50; ++i) TRunningProgram::Settle();
  Clock::duration total{};
  long paints = 0, draws = 0;
  std::size_t painted = 0;
  int iteration = 0;
  for (auto _ : state) {
    state.PauseTiming();
    EditChainHead(iteration++);
    state.ResumeTiming();
    times.Forget();
    const long draws0 = ViewerPageDrawCount();
    const auto t0 = Clock::now();
    ApplyAndPaint(times, shown);
    total += Clock::now() - t0;
    painted = times.sheetsPainted.size();
    state.PauseTiming();
    for (int i = 0; i < 20; ++i) TRunningProgram::Settle();
    paints += times.paints;
    draws += ViewerPageDrawCount() - draws0;
    state.ResumeTiming();
  }
  qApp->removeEventFilter(&times);
  InstallBeamWindows(&qtWindows);
  program->Close();
  target.On(WM_APP_FINDITEMWINDOW, find);
  const double n = static_cast<double>(state.iterations());
  state.SetLabel(before ? "before: each child's number read at each question" : "now");
  state.counters["last sheet ms"] = Ms(total) / n;
  state.counters["sheets painted"] = static_cast<double>(painted);
  state.counters["draws per sheet"] = static_cast<double>(draws) / n / static_cast<double>(shown);
  state.counters["paint events per sheet"] = static_cast<double>(paints) / n / static_cast<double>(shown);
}
BENCHMARK(ApplyOnTheChainHead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  TRunningProgram running;
  QApplication app(argc, argv);
  benchsupport::QuietInteraction quiet;
  platform::InstallInteraction(&quiet);
  running.Start();
  TShownNotices shownNotices;
  notices = &shownNotices;
  program = &running;
  // --write-project=FILE: the 500-beam project this bench opens, for timing
  // the open in the program itself (tools/time_open.sh);
  // --write-heavy-project=FILE: the heavy one.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i], flag = "--write-project=", heavyFlag = "--write-heavy-project=";
    const bool heavy = a.rfind(heavyFlag, 0) == 0;
    if (!heavy && a.rfind(flag, 0) != 0) continue;
    std::filesystem::copy_file(heavy ? running.HeavyFile() : running.file,
                               a.substr((heavy ? heavyFlag : flag).size()),
                               std::filesystem::copy_options::overwrite_existing);
    program = nullptr;
    running.win.reset();
    platform::InstallInteraction(nullptr);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  program = nullptr;
  running.win.reset();
  platform::InstallInteraction(nullptr);
  return 0;
}
