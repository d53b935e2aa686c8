/*
 * Checks the tiling of item windows in two ways: the separate steps (grid, rectangles, work area,
 * paging, hint) are called with plain numbers, then TileAll runs against fakes that record what it
 * does to the project, the main window and the main form. Paging state lives in globals such as
 * LastTileTime, so presses within a test build on each other. Times are hundredths of a second
 * since midnight, passed in directly or supplied by TestClock.
 */
#include "core/tiling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/config.h"
#include "core/files.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/project_actions.h"
#include "core/settings.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"
#include "support/reset.h"
#include "support/test_env.h"

using platform::TRect;

namespace {

// The clock shows the time of day in hundredths of a second that the test sets.
class TestClock {
public:
  // Splits cs into a time of day: 3600300 gives 10:00:03. The function holds this, so a test moves
  // time on by changing cs, and the object must not be copied.
  TestClock() {
    platform::SetClock([this] {
      platform::LocalTime t{2026, 3, 5};
      t.Hour = static_cast<int>(cs / 360000);
      t.Minute = static_cast<int>(cs / 6000 % 60);
      t.Second = static_cast<int>(cs / 100 % 60);
      t.Millisecond = static_cast<int>(cs % 100 * 10);
      return t;
    });
  }
  ~TestClock() { platform::SetClock({}); }
  TestClock(const TestClock&) = delete;
  TestClock& operator=(const TestClock&) = delete;
  std::uint32_t cs = 10 * 360000;  // 10:00
};

void ResetAll() {
  testenv::ResetStoredSettings();
  ResetProjectActionValues();
  ProjectLoading = false;
  SuppressSync = false;
}

class TilingTest : public ::testing::Test {
protected:
  testenv::TempHome home{ResetAll};
};

// ---------------------------------------------------------------- rectangles

struct GridCase {
  int m;
  bool restart;
  // Expected values in order: columns, windows per column, windows in the last column, and whether
  // a quick press put them side by side.
  TTileGrid grid;
};

// For 13 windows the root 3.6 rounds to 4 columns; 13 / 4 gives 3 to a column, and the last takes
// 13 - 3 * 3 = 4. For 11 it rounds to 3 columns, which leaves 11 - 2 * 3 = 5.
TEST_F(TilingTest, GridShapes) {
  // Columns: the integer part of the square root up to 10 windows, rounded above.
  const GridCase cases[] = {
      {1, true, {1, 1, 1, false}},  {2, true, {1, 2, 2, false}},  {3, true, {1, 3, 3, false}},
      {4, true, {2, 2, 2, false}},  {5, true, {2, 2, 3, false}},  {9, true, {3, 3, 3, false}},
      {10, true, {3, 3, 4, false}}, {11, true, {3, 3, 5, false}}, {13, true, {4, 3, 4, false}},
      {50, true, {7, 7, 8, false}}, {2, false, {2, 1, 1, true}},  {3, false, {3, 1, 1, true}},
      {1, false, {1, 1, 1, false}}, {4, false, {2, 2, 2, false}},
  };
  for (const GridCase& c : cases)
    EXPECT_EQ(TileGrid(c.m, c.restart), c.grid) << c.m << (c.restart ? " restart" : " quick press");
}

// Rectangles run down one column before the next begins, so the index in the list is the window's
// place on the page. Neighbours share an edge value, which leaves neither gap nor overlap.
TEST_F(TilingTest, RectanglesAgainstHandWorkedLayouts) {
  struct Case {
    int m;
    bool restart;
    int w, h;
    std::vector<TRect> rects;
  } cases[] = {
      {1, true, 1000, 600, {{0, 0, 1000, 600}}},
      // 2 x 2
      {4,
       true,
       1000,
       600,
       {{0, 0, 500, 300}, {0, 300, 500, 600}, {500, 0, 1000, 300}, {500, 300, 1000, 600}}},
      // columns of 2 and 3
      {5,
       true,
       1000,
       600,
       {{0, 0, 500, 300},
        {0, 300, 500, 600},
        {500, 0, 1000, 200},
        {500, 200, 1000, 400},
        {500, 400, 1000, 600}}},
      // columns of 3, 3 and 4; 1000 / 3 leaves the odd pixel to the last column
      {10,
       true,
       1000,
       600,
       {{0, 0, 333, 200},
        {0, 200, 333, 400},
        {0, 400, 333, 600},
        {333, 0, 666, 200},
        {333, 200, 666, 400},
        {333, 400, 666, 600},
        {666, 0, 1000, 150},
        {666, 150, 1000, 300},
        {666, 300, 1000, 450},
        {666, 450, 1000, 600}}},
      // one above the other, then side by side on a quick second press
      {2, true, 1000, 600, {{0, 0, 1000, 300}, {0, 300, 1000, 600}}},
      {2, false, 1000, 600, {{0, 0, 500, 600}, {500, 0, 1000, 600}}},
      {3, false, 1000, 600, {{0, 0, 333, 600}, {333, 0, 666, 600}, {666, 0, 1000, 600}}},
      // the last row takes what the division leaves
      {3, true, 1000, 601, {{0, 0, 1000, 200}, {0, 200, 1000, 400}, {0, 400, 1000, 601}}},
  };
  for (const Case& c : cases) EXPECT_EQ(TileRects(c.m, TileGrid(c.m, c.restart), c.w, c.h), c.rects) << c.m;
}

TEST_F(TilingTest, ElevenAndThirteenWindowsFillTheLastColumnDeeper) {
  // 11: columns of 3, 3 and 5 (600 / 5 = 120 high in the last).
  const auto r11 = TileRects(11, TileGrid(11, true), 1200, 600);
  // Index 5 is the third window of the second column: 1200 / 3 = 400 wide and 600 / 3 = 200 high.
  // Index 6 opens the last column, which has its own height.
  EXPECT_EQ(r11[5], (TRect{400, 400, 800, 600}));
  EXPECT_EQ(r11[6], (TRect{800, 0, 1200, 120}));
  EXPECT_EQ(r11[10], (TRect{800, 480, 1200, 600}));
  // 13: four columns of 3, 3, 3 and 4.
  const auto r13 = TileRects(13, TileGrid(13, true), 1200, 600);
  // Columns are 1200 / 4 = 300 wide; the first three hold indexes 0 to 8, so index 9 starts the
  // last one at x 900.
  EXPECT_EQ(r13[8], (TRect{600, 400, 900, 600}));
  EXPECT_EQ(r13[9], (TRect{900, 0, 1200, 150}));
  EXPECT_EQ(r13[12], (TRect{900, 450, 1200, 600}));
}

TEST_F(TilingTest, WorkAreaLeavesRoomForTheProjectManagerToolbarAndStatusBar) {
  // Besides the panel and bar sizes, a fixed 8 comes off the width and 4 off the height, which
  // leaves 1072 x 734.
  const platform::TSize area = TileWorkArea({1200, 800, 120, 40, 22});
  EXPECT_EQ(area.cx, 1200 - (120 + 8));
  EXPECT_EQ(area.cy, 800 - (40 + 22 + 4));
}

TEST_F(TilingTest, OnlyTheItemsMainViewsStayOpen) {
  const std::vector<int> kept = {9, 10, 11, 12, 13, 14, 20, 21, 23, 26, 27, 28, 29, 30, 31};
  for (int ordinal = 0; ordinal <= 34; ++ordinal)
    EXPECT_EQ(TilingKeepsViewer(ordinal), std::count(kept.begin(), kept.end(), ordinal) == 1) << ordinal;
}

// ---------------------------------------------------------------- paging

TEST_F(TilingTest, TileCountIsClampedAndStoredBack) {
  const std::pair<int, int> cases[] = {{0, 1}, {-3, 1}, {1, 1}, {12, 12}, {50, 50}, {60, 50}};
  for (auto [given, kept] : cases) {
    // Values outside 1 to 50 become the nearest limit, and the setting itself is rewritten, so a
    // later reader of cfgTileCount finds 50 and not 60.
    SetSettingInt(cfgTileCount, given);
    EXPECT_EQ(ClampTileCount(), kept) << given;
    EXPECT_EQ(GetSettingInt(cfgTileCount), kept) << given;
  }
}

TEST_F(TilingTest, PressesWithinTenSecondsPageThroughTheItems) {
  const std::uint32_t t = 3600000;
  // A page holds its first and last item, counted from 0, and whether the press started again.
  EXPECT_EQ(NextTilePage(25, 10, t), (TTilePage{0, 9, true}));
  EXPECT_EQ(NextTilePage(25, 10, t + 500), (TTilePage{10, 19, false}));
  EXPECT_EQ(NextTilePage(25, 10, t + 1000), (TTilePage{20, 24, false}));
  // The press after the short last page wraps to the first item without counting as a restart,
  // since only 500 hundredths have passed.
  EXPECT_EQ(NextTilePage(25, 10, t + 1500), (TTilePage{0, 9, false}));
  // A pause of more than ten seconds starts again.
  EXPECT_EQ(NextTilePage(25, 10, t + 1500 + 1001), (TTilePage{0, 9, true}));
  EXPECT_EQ(NextTilePage(25, 10, t + 1500 + 1001 + 1000), (TTilePage{10, 19, false}));
  // A page as large as the project shows everything.
  EXPECT_EQ(NextTilePage(25, 25, t + 4000), (TTilePage{0, 24, false}));
  EXPECT_EQ(TileStart, 1);
}

TEST_F(TilingTest, TheDayChangingBetweenPressesCountsAsARestart) {
  // A time of day smaller than the stored one means that midnight has passed, so the wait is over
  // and paging starts again.
  LastTileTime = 8639000;  // 23:58:30
  EXPECT_TRUE(TileWaitOver(50));
  EXPECT_TRUE(TileRestart(50));
  // Both limits are exclusive: the short wait ends after more than 10 hundredths (511 - 500 = 11),
  // and paging lapses after more than 1000 (1501 - 500 = 1001).
  LastTileTime = 500;
  EXPECT_FALSE(TileWaitOver(505));
  EXPECT_FALSE(TileWaitOver(510));
  EXPECT_TRUE(TileWaitOver(511));
  EXPECT_FALSE(TileRestart(1500));
  EXPECT_TRUE(TileRestart(1501));
  // 0 always means "start again".
  LastTileTime = 0;
  EXPECT_TRUE(TileRestart(5));
}

TEST_F(TilingTest, HintNamesTheItemsOfTheNextPress) {
  // TileAllHint is not given a page size while NextTilePage is, so the setting must match the 10
  // passed below for the hint to foretell the next page.
  SetSettingInt(cfgTileCount, 10);
  const std::uint32_t t = 3600000;
  EXPECT_EQ(TileAllHint(25, t), "Tile windows for items 1-10");
  NextTilePage(25, 10, t);
  EXPECT_EQ(TileAllHint(25, t + 100), "Tile windows for items 11-20");
  NextTilePage(25, 10, t + 100);
  EXPECT_EQ(TileAllHint(25, t + 200), "Tile windows for items 21-25");
  // The next page still starts at item 21, so asking for a hint does not move the paging on. With
  // 21 items that page holds a single one, and the wording changes.
  EXPECT_EQ(TileAllHint(21, t + 200), "Show item 21");
  NextTilePage(25, 10, t + 200);
  EXPECT_EQ(TileAllHint(25, t + 300), "Tile windows for items 1-10");
  EXPECT_EQ(TileAllHint(25, t + 5000), "Tile windows for items 1-10");
  EXPECT_EQ(TileAllHint(1, t + 5000), "Show item 1");
  EXPECT_EQ(TileAllHint(0, t + 5000), "");
}

// ---------------------------------------------------------------- the command

class TileStore : public TProjectStore {
public:
  explicit TileStore(int n) : items(n) {}
  int ItemCount() override { return items; }
  void Renumber() override {
    if (failRenumber) throw std::runtime_error("boom");
    ++renumbers;
  }
  void CloseItemWindows(int Index) override { closed.push_back(Index); }
  void PlaceItemWindow(int Index, const TRect& R) override {
    if (failPlace) throw std::runtime_error("gone");
    placed.push_back({Index, R});
  }
  // Which item's windows painted at once, and how many windows were placed then.
  void PaintItemWindowsNow(int Index) override { painted.push_back({Index, placed.size()}); }
  int items;
  int renumbers = 0;
  // Make the matching call throw a plain std::runtime_error before it records anything, so a test
  // can see how TileAll wraps it.
  bool failRenumber = false, failPlace = false;
  std::vector<int> closed;
  std::vector<std::pair<int, TRect>> placed;
  std::vector<std::pair<int, std::size_t>> painted;
};

// Steps of different kinds go into one log, so that a test can compare their order. Selected rows
// are kept apart and do not show in it.
class TileHost : public TTileHost {
public:
  // By the sum in the work area test: 1128 - (120 + 8) = 1000 and 670 - (40 + 22 + 4) = 604.
  TTileFrame Frame() override { return {1128, 670, 120, 40, 22}; }  // a 1000 x 604 work area
  void EnableTileAll(bool Enabled) override { log.push_back(Enabled ? "enable" : "disable"); }
  void ShowScrollBars(bool Shown) override { log.push_back(Shown ? "scroll on" : "scroll off"); }
  void FreeNonItemViewers() override { log.push_back("free viewers"); }
  void FreeHtmlViewers() override { log.push_back("free html"); }
  void NormaliseChildWindows() override { log.push_back("normalise"); }
  void StoreViewerBounds() override { log.push_back("store bounds"); }
  void ResetAutoSaveBar() override { log.push_back("reset bar"); }
  bool ProjectManagerExists() override { return true; }
  void SetBusyTiling(bool Busy) override { log.push_back(Busy ? "busy" : "idle"); }
  bool ProjectManagerExpanded() override { return true; }
  void SetProjectManagerExpanded(bool) override { log.push_back("expand"); }
  void SelectInProjectManager(int Row) override { rows.push_back(Row); }
  std::vector<std::string> log;
  std::vector<int> rows;
};

class MainFormRecorder : public platform::MessageTarget {
public:
  MainFormRecorder() {
    On(WM_APP_PROGRESS, [this](platform::WPARAM, platform::LPARAM) -> std::optional<platform::LRESULT> {
      ++progress;
      return 0;
    });
    On(WM_APP_SHOWITEM, [this](platform::WPARAM w, platform::LPARAM) -> std::optional<platform::LRESULT> {
      // The item number in the message counts from 1, while Index in the store and Row in the host
      // count from 0.
      shown.push_back(static_cast<int>(w));
      return 0;
    });
    SetMainForm(this);
  }
  ~MainFormRecorder() override {
    // A message still waiting is dropped here, so it cannot reach the recorder of a later test.
    SetMainForm(nullptr);
    platform::ClearMessageQueue();
  }
  int progress = 0;
  std::vector<int> shown;
};

class TileAllTest : public TilingTest {
protected:
  // TileAll is given only the host and reaches the project through the installed store, so call
  // this first. The store is a local of the test body and is gone when TearDown runs, which
  // therefore takes the pointer back.
  void Use(TileStore& store) { InstallProjectStore(&store); }
  void TearDown() override { InstallProjectStore(nullptr); }
  platform::ScriptedInteraction ui;
  TestClock clock;
  TileHost host;
  MainFormRecorder form;
};

// The first item's window is made first and painted at once, so that its
// sheet shows while the others are made; they follow from the last to the
// second, and the first is shown in front at the end (WM_APP_SHOWITEM).
TEST_F(TileAllTest, LaysOutTheFirstWindowAndPaintsItThenTheOthersFromTheLast) {
  TileStore store(5);
  Use(store);
  // Set beforehand so that the check below proves that TileAll itself clears the flag.
  ProjectLoading = true;
  TileAll(host);
  EXPECT_EQ(store.renumbers, 1);
  ASSERT_EQ(store.placed.size(), 5u);
  const auto rects = TileRects(5, TileGrid(5, true), 1000, 604);
  const int order[5] = {0, 4, 3, 2, 1};
  for (int k = 0; k < 5; ++k) {
    const int item = order[k];
    EXPECT_EQ(store.placed[static_cast<std::size_t>(k)].first, item);
    EXPECT_EQ(store.placed[static_cast<std::size_t>(k)].second, rects[static_cast<std::size_t>(item)]);
  }
  EXPECT_EQ(store.placed.front().second, (TRect{0, 0, 500, 302}));
  EXPECT_EQ(store.painted, (std::vector<std::pair<int, std::size_t>>{{0, 1}}))
      << "the first window painted before any other was made";
  EXPECT_TRUE(store.closed.empty());
  EXPECT_EQ(form.shown, std::vector<int>{1});
  EXPECT_EQ(form.progress, 5);  // one per window shown; none for the rectangles of a small page
  EXPECT_EQ(host.rows, std::vector<int>{0});
  EXPECT_FALSE(SuppressSync);
  EXPECT_FALSE(ProjectLoading);
  // The command stays disabled while the viewers are freed and the scroll bars are off; both are
  // restored before "idle", and the project manager and the bar follow last.
  const std::vector<std::string> expected = {"busy",      "disable",   "scroll off",   "free viewers",
                                             "free html", "normalise", "store bounds", "scroll on",
                                             "enable",    "idle",      "expand",       "reset bar"};
  EXPECT_EQ(host.log, expected);
  ASSERT_FALSE(ui.flashes.empty());
  EXPECT_EQ(ui.flashes[0].Line1, "Tiling item windows");
  EXPECT_EQ(ui.flashes[0].Line2, "Please wait");
  EXPECT_GE(ui.killCount, 2);
}

TEST_F(TileAllTest, PagesCloseTheWindowsOfItemsOffThePage) {
  SetSettingInt(cfgTileCount, 10);
  TileStore store(25);
  Use(store);
  TileAll(host);
  // Items after the page close from the last one backwards.
  EXPECT_EQ(store.closed, (std::vector<int>{24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10}));
  clock.cs += 300;
  store.closed.clear();
  store.placed.clear();
  TileAll(host);
  // Three seconds later the page is 10 to 19: items before it close upwards from 0, then those
  // after it downwards from 24.
  EXPECT_EQ(store.closed, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 24, 23, 22, 21, 20}));
  ASSERT_EQ(store.placed.size(), 10u);
  EXPECT_EQ(store.placed.front().first, 10);
  EXPECT_EQ(form.shown.back(), 11);
  EXPECT_EQ(host.rows.back(), 10);
  // After a pause the first page comes back.
  clock.cs += 1200;
  // 1200 hundredths exceed the limit of 1000, so the page 20 to 24 that was due is passed over.
  store.placed.clear();
  TileAll(host);
  EXPECT_EQ(store.placed.front().first, 0);
}

TEST_F(TileAllTest, TwoWindowsGoSideBySideOnAQuickSecondPressAndBackOnTheThird) {
  TileStore store(2);
  Use(store);
  const std::uint32_t start = clock.cs;
  TileAll(host);
  EXPECT_EQ(store.placed.front().second, (TRect{0, 0, 1000, 302}));  // one above the other
  clock.cs += 200;
  store.placed.clear();
  TileAll(host);
  EXPECT_EQ(store.placed.front().second, (TRect{0, 0, 500, 604}));  // side by side
  // The side-by-side layout stores 0, which TileRestart takes as "start again", so the third press
  // stacks the windows although only two seconds have passed.
  EXPECT_EQ(LastTileTime, 0u);
  clock.cs += 200;
  store.placed.clear();
  TileAll(host);
  EXPECT_EQ(store.placed.front().second, (TRect{0, 0, 1000, 302}));
  EXPECT_EQ(LastTileTime, start + 400);
}

TEST_F(TileAllTest, AQuickPressWaitsForTheClockToMoveOn) {
  TileStore store(2);
  Use(store);
  // Stores 10:00 as the last press, so the next one sees a difference of 0, where TileWaitOver
  // asks for more than 10.
  TileAll(host);
  // The clock stands still: the wait gives up after a moment instead of hanging.
  store.placed.clear();
  TileAll(host);
  EXPECT_EQ(store.placed.size(), 2u);
}

TEST_F(TileAllTest, NothingWithoutItemsOrWhileClosing) {
  TileStore empty(0);
  Use(empty);
  // The empty log shows that the command returns before it even marks itself busy.
  TileAll(host);
  EXPECT_TRUE(host.log.empty());
  TileStore store(3);
  Use(store);
  Closing = true;
  TileAll(host);
  EXPECT_TRUE(host.log.empty());
  EXPECT_TRUE(store.placed.empty());
}

TEST_F(TileAllTest, ManyWindowsReportProgressForTheRectanglesToo) {
  // Keeps all 16 items on one page: 16 messages for the rectangles and 16 for the windows make 32,
  // where the page of five reported only 5.
  SetSettingInt(cfgTileCount, 16);
  TileStore store(16);
  Use(store);
  TileAll(host);
  EXPECT_EQ(form.progress, 32);
}

TEST_F(TileAllTest, FailuresNameTheirStageAndLeaveTheProgramUsable) {
  TileStore store(3);
  // An error in the first stage must come out as a platform::Exception with the stage number
  // before its text; a bare std::runtime_error would miss the catch below and fail the test.
  store.failRenumber = true;
  Use(store);
  try {
    TileAll(host);
    FAIL() << "no exception";
  } catch (const platform::Exception& e) {
    EXPECT_STREQ(e.what(), "Tile error 1: boom");
  }
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Error");
  EXPECT_EQ(ui.boxes[0].Text, "Tile error 1: boom");
  // The restoring steps must run on the failing path too, or syncing would stay suppressed and the
  // command disabled.
  EXPECT_FALSE(SuppressSync);
  EXPECT_EQ(host.log.back(), "enable");
  EXPECT_NE(std::find(host.log.begin(), host.log.end(), "idle"), host.log.end());

  store.failRenumber = false;
  // Now the second stage fails, while placing a window, and has a title of its own. A single box
  // means that the error is not reported again on its way out.
  store.failPlace = true;
  ui.boxes.clear();
  EXPECT_THROW(TileAll(host), platform::Exception);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Tile window error");
  EXPECT_EQ(ui.boxes[0].Text, "Tile window error 2: gone");
  EXPECT_FALSE(SuppressSync);
}

}  // namespace
