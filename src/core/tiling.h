#pragma once
// Tile All: the items' main windows laid out as a grid over the work area, a
// page of at most cfgTileCount items at a time; a press within ten seconds of
// the previous one shows the next page.
//
// The arithmetic works on plain rectangles in work-area coordinates; TileAll
// runs the whole command and asks a TTileHost for what only the main window
// can do, so the window only applies what it is told. The items are reached
// through ProjectStore() (project_actions.h).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"

// Paging state of Tile All: the 1-based number of the first item of the
// current page, and the time of the last press in hundredths of a second
// since midnight (0: the next press starts again from the first item).
extern int TileStart;
extern std::uint32_t LastTileTime;

// At most this many windows are tiled at once.
constexpr int MaxTileCount = 50;

// cfgTileCount clamped to 1..50; the clamped value is stored back.
int ClampTileCount();

// Hundredths of a second from Since to Now; a Now below Since (the day has
// changed) counts as "long ago".
std::uint32_t ElapsedCs(std::uint32_t Since, std::uint32_t Now);
// A press must come more than 10 hundredths after the previous one.
bool TileWaitOver(std::uint32_t NowCs);
// More than 10 s since the last press: the next press starts from item 1.
bool TileRestart(std::uint32_t NowCs);

// The items (0-based, inclusive) one press tiles.
struct TTilePage {
  int First = 0;
  int Last = -1;
  bool Restart = false;
  int Count() const { return Last - First + 1; }
  friend bool operator==(const TTilePage&, const TTilePage&) = default;
};
// Decides the page of a press at NowCs with Count items and N per page, and
// moves TileStart and LastTileTime on.
TTilePage NextTilePage(int Count, int N, std::uint32_t NowCs);

// The grid for M windows: Columns, windows per column and in the last column.
struct TTileGrid {
  int Columns = 1;
  int PerColumn = 1;
  int InLast = 1;
  // Two or three windows shown side by side by a quick second press; the
  // press after that starts again (LastTileTime := 0).
  bool SideBySide = false;
  friend bool operator==(const TTileGrid&, const TTileGrid&) = default;
};
TTileGrid TileGrid(int M, bool Restart);

// Window i's rectangle (Left, Top, Right, Bottom) on a W x H work area.
platform::TRect TileRect(int i, const TTileGrid& Grid, int W, int H);
std::vector<platform::TRect> TileRects(int M, const TTileGrid& Grid, int W, int H);

// The work area the windows are tiled on.
struct TTileFrame {
  int ClientWidth = 0, ClientHeight = 0;  // the main window's client area
  int SplitterLeft = 0;                   // left edge of the project manager's splitter
  int ToolbarHeight = 0, StatusBarHeight = 0;
};
platform::TSize TileWorkArea(const TTileFrame& Frame);

// Viewers whose content (the ordinal of TViewerContent) is an item's main
// view stay open; every other viewer is freed by Tile All.
bool TilingKeepsViewer(int ContentOrdinal);

// The Tile All button's hint for the next press: "Show item 3",
// "Tile windows for items 1-10", or empty.
std::string TileAllHint(int ItemCount, std::uint32_t NowCs);

// What only the main window can do while tiling. Every member has a harmless
// default.
class TTileHost {
public:
  virtual ~TTileHost() = default;
  virtual TTileFrame Frame() { return {}; }
  virtual void EnableTileAll(bool /*Enabled*/) {}
  // False when an editor stays open (its user chose Cancel).
  virtual bool CloseAllEditors() { return true; }
  virtual void ShowScrollBars(bool /*Shown*/) {}
  // Lets waiting messages run (the wait between two presses).
  virtual void ProcessMessages() {}
  virtual void CloseChartForms() {}
  // Frees every viewer that TilingKeepsViewer refuses, then every HTML page viewer.
  virtual void FreeNonItemViewers() {}
  virtual void FreeHtmlViewers() {}
  // The autosave bar takes the style's hot button colour.
  virtual void SetAutoSaveBarHot() {}
  virtual void ResetAutoSaveBar() {}
  // Every child window not in the normal state is set to normal.
  virtual void NormaliseChildWindows() {}
  // Every normal viewer that shows an item stores its bounds into the item.
  virtual void StoreViewerBounds() {}
  virtual void SyncActiveWindow() {}
  // The project manager.
  virtual bool ProjectManagerExists() { return false; }
  virtual void SetBusyTiling(bool /*Busy*/) {}
  virtual bool ProjectManagerExpanded() { return false; }
  virtual void SetProjectManagerExpanded(bool /*Expanded*/) {}
  virtual void SelectInProjectManager(int /*Row*/) {}
};

// The Tile All command (acProjectTileAll, WM_APP_TILEALL). Nothing when the
// project has no items or Closing is set. A failure shows its error box and
// is thrown again as platform::Exception.
void TileAll(TTileHost& Host);

// Tests: TileStart and LastTileTime back to their start.
void ResetTileState();
