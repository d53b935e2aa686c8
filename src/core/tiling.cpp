#include "core/tiling.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <thread>

#include "core/app_state.h"
#include "core/config.h"
#include "core/dates_forms.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/project_actions.h"
#include "core/settings.h"
#include "platform/errors.h"

int TileStart = 1;
std::uint32_t LastTileTime = 0;

namespace {

constexpr std::uint32_t kMinPressGapCs = 10;    // a press cannot follow faster
constexpr std::uint32_t kNextPageGapCs = 1000;  // within 10 s: the next page
// The wait for the press gap ends after this long even when the clock stands still.
constexpr auto kMaxWait = std::chrono::milliseconds(300);

// Ordinals of TViewerContent for the items' own main views.
constexpr int kKeptContents[] = {
    9,   // vcLoads
    10,  // vcStlBeam
    11,  // vcTimBeam
    12,  // vcStlABeam
    13,  // vcTimABeam
    14,  // vcRCBeam
    20,  // vcStanchion
    21,  // vcTimPost
    23,  // vcConnection
    26,  // vcEPSplice
    27,  // vcFPSplice
    28,  // vcPrjText
    29,  // vcUTP
    30,  // vcScriptPage
    31,  // vcOLE
};

}  // namespace

int ClampTileCount() {
  int n = GetSettingInt(cfgTileCount);
  const int clamped = std::clamp(n, 1, MaxTileCount);
  if (clamped != n) SetSettingInt(cfgTileCount, clamped);
  return clamped;
}

std::uint32_t ElapsedCs(std::uint32_t Since, std::uint32_t Now) {
  // After midnight the time of day starts again from 0: the previous press
  // was yesterday, which is long ago.
  if (Now < Since) return UINT32_MAX;
  return Now - Since;
}

bool TileWaitOver(std::uint32_t NowCs) {
  return LastTileTime == 0 || ElapsedCs(LastTileTime, NowCs) > kMinPressGapCs;
}

bool TileRestart(std::uint32_t NowCs) {
  // 0 means "start again", even in the first ten seconds after midnight.
  return LastTileTime == 0 || ElapsedCs(LastTileTime, NowCs) > kNextPageGapCs;
}

TTilePage NextTilePage(int Count, int N, std::uint32_t NowCs) {
  TTilePage page;
  page.Restart = TileRestart(NowCs);
  LastTileTime = NowCs;
  if (Count <= 0) return page;
  if (N >= Count) {
    TileStart = 1;  // so that the page's first item is item 1
    page.First = 0;
    page.Last = Count - 1;
    return page;
  }
  TileStart = page.Restart ? 1 : TileStart + N;
  if (TileStart > Count || TileStart < 1) TileStart = 1;
  page.First = TileStart - 1;
  page.Last = std::min(page.First + N - 1, Count - 1);
  return page;
}

TTileGrid TileGrid(int M, bool Restart) {
  TTileGrid grid;
  if (M < 1) return grid;
  const double root = std::sqrt(static_cast<double>(M));
  grid.Columns = M <= 10 ? static_cast<int>(root) : static_cast<int>(root + 0.5);
  if (grid.Columns < 1) grid.Columns = 1;
  if (M > 1 && grid.Columns < 2 && !Restart) {
    grid.Columns = M;
    grid.SideBySide = true;
  }
  grid.PerColumn = M / grid.Columns;
  grid.InLast = M - (grid.Columns - 1) * grid.PerColumn;
  return grid;
}

platform::TRect TileRect(int i, const TTileGrid& Grid, int W, int H) {
  const int columns = std::max(1, Grid.Columns);
  const int perColumn = std::max(1, Grid.PerColumn);
  const int inLast = std::max(1, Grid.InLast);
  const int d = std::min(i / perColumn, columns - 1);
  platform::TRect r;
  r.Left = d * W / columns;
  int row, rows;
  if (d == columns - 1) {
    row = i - (columns - 1) * perColumn;
    rows = inLast;
    r.Right = W;
  } else {
    row = i % perColumn;
    rows = perColumn;
    r.Right = r.Left + W / columns;
  }
  const int step = H / rows;
  r.Top = row * step;
  r.Bottom = row == rows - 1 ? H : r.Top + step;
  return r;
}

std::vector<platform::TRect> TileRects(int M, const TTileGrid& Grid, int W, int H) {
  std::vector<platform::TRect> rects;
  for (int i = 0; i < M; ++i) rects.push_back(TileRect(i, Grid, W, H));
  return rects;
}

platform::TSize TileWorkArea(const TTileFrame& Frame) {
  return {Frame.ClientWidth - (Frame.SplitterLeft + 8),
          Frame.ClientHeight - (Frame.ToolbarHeight + Frame.StatusBarHeight + 4)};
}

bool TilingKeepsViewer(int ContentOrdinal) {
  return std::find(std::begin(kKeptContents), std::end(kKeptContents), ContentOrdinal) !=
         std::end(kKeptContents);
}

std::string TileAllHint(int ItemCount, std::uint32_t NowCs) {
  const int n = GetSettingInt(cfgTileCount);
  int first = TileRestart(NowCs) ? 0 : TileStart + n - 1;
  if (first >= ItemCount || first < 0) first = 0;
  const int last = std::min(first + n, ItemCount);
  if (last == first + 1) return "Show item " + std::to_string(first + 1);
  if (first < last) return "Tile windows for items " + std::to_string(first + 1) + "-" + std::to_string(last);
  return "";
}

void TileAll(TTileHost& Host) {
  TProjectStore& store = ProjectStore();
  if (store.ItemCount() <= 0 || Closing) return;

  int stage = 0;
  bool expanded = false;
  TTilePage page;
  TTileGrid grid;
  platform::TSize area;
  try {
    Host.SetBusyTiling(true);
    KillFlashMessages();
    ShowFlashMessage("Tiling item windows", "Please wait");
    Host.EnableTileAll(false);
    expanded = Host.ProjectManagerExists() && Host.ProjectManagerExpanded();
    const int n = ClampTileCount();
    SuppressSync = true;
    stage = 1;
    store.Renumber();
    stage = 2;
    // An editor kept open follows its item to the new number.
    Host.CloseAllEditors();
    Host.ShowScrollBars(false);
    const auto waitStart = std::chrono::steady_clock::now();
    while (!TileWaitOver(TimeOfDayCs()) && std::chrono::steady_clock::now() - waitStart < kMaxWait) {
      Host.ProcessMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    stage = 3;
    page = NextTilePage(store.ItemCount(), n, TimeOfDayCs());
    Host.CloseChartForms();
    stage = 4;
    Host.FreeNonItemViewers();
    stage = 5;
    Host.FreeHtmlViewers();
    stage = 6;
    for (int i = 0; i < page.First; ++i) store.CloseItemWindows(i);
    stage = 7;
    for (int i = store.ItemCount() - 1; i > page.Last; --i) store.CloseItemWindows(i);
    grid = TileGrid(page.Count(), page.Restart);
    if (grid.SideBySide) LastTileTime = 0;
    stage = 8;
    area = TileWorkArea(Host.Frame());
  } catch (const std::exception& e) {
    // A failed tile must not leave the program unable to follow the active
    // window or to tile again.
    Host.SetBusyTiling(false);
    SuppressSync = false;
    Host.ShowScrollBars(true);
    Host.EnableTileAll(true);
    const std::string msg = "Tile error " + std::to_string(stage) + ": " + e.what();
    ShowErrorBox("Error", msg);
    throw platform::Exception(msg);
  }

  stage = 0;
  try {
    stage = 1;
    Host.SetAutoSaveBarHot();
    const int m = page.Count();
    std::vector<platform::TRect> rects;
    rects.reserve(static_cast<std::size_t>(std::max(m, 0)));
    for (int i = 0; i < m; ++i) {
      if (m > 15) SendToMainForm(WM_APP_PROGRESS, static_cast<platform::WPARAM>(i + 1), m);
      rects.push_back(TileRect(i, grid, area.cx, area.cy));
    }
    SuppressSync = false;
    stage = 2;
    ProjectLoading = false;
    // The first item's window is made first and painted at once, so that the
    // user sees its sheet while the others are made; they follow from the
    // last to the second, and the first comes to the front at the end.
    store.PlaceItemWindow(page.First, rects[0]);
    store.PaintItemWindowsNow(page.First);
    SendToMainForm(WM_APP_PROGRESS, 1, m);
    for (int j = page.Last; j > page.First; --j) {
      store.PlaceItemWindow(j, rects[static_cast<std::size_t>(j - page.First)]);
      SendToMainForm(WM_APP_PROGRESS, static_cast<platform::WPARAM>(page.Last + 2 - j), m);
    }
    stage = 3;
    Host.NormaliseChildWindows();
    stage = 4;
    Host.StoreViewerBounds();
    stage = 5;
    Host.ShowScrollBars(true);
    Host.SyncActiveWindow();
    SendToMainForm(WM_APP_SHOWITEM, static_cast<platform::WPARAM>(TileStart), 0);
    Host.EnableTileAll(true);
    stage = 6;
    Host.SetBusyTiling(false);
    PostToMainForm(WM_APP_PRJMGRUPDATE);
    if (Host.ProjectManagerExists()) {
      Host.SelectInProjectManager(TileStart - 1);
      if (expanded) Host.SetProjectManagerExpanded(true);
    }
    if (GetSettingInt(cfgAutoSaveMinutes) == 0) Host.ResetAutoSaveBar();
    KillFlashMessages();
  } catch (const std::exception& e) {
    Host.SetBusyTiling(false);
    SuppressSync = false;
    Host.ShowScrollBars(true);
    Host.EnableTileAll(true);
    const std::string msg = "Tile window error " + std::to_string(stage) + ": " + e.what();
    ShowErrorBox("Tile window error", msg);
    throw platform::Exception(msg);
  }
}

void ResetTileState() {
  TileStart = 1;
  LastTileTime = 0;
}
