#pragma once
// What the output viewer decides without a window: its content kinds, colour
// numbers, menu entries and the messages they send, scroll-bar ranges and key
// moves, expansion and shrinking, and the document it holds. The windows in
// ui/viewer.h and ui/view_pane.h only measure, paint and wire these up.

#include <optional>
#include <string>
#include <vector>
#include "core/viewer_content.h"

#include "core/main_win_rules.h"
#include "model/item_windows.h"
#include "platform/graphics.h"
#include "platform/message_carrier.h"
#include "platform/string_list.h"

// ---- Content kinds

// ---- Program-wide state

// The main window's ThemeChanging, set while it changes the visual style:
// viewers then neither paint nor rebuild their menus.
inline bool& ChangingTheme = ThemeChanging;

// Text starts this many pixels from the left edge of a viewer.
constexpr int ViewerLeftMargin = 5;

// Window colour numbers: n takes the colour setting 4015 + n.
constexpr int FirstViewerColorNo = 21;
constexpr int LastViewerColorNo = 39;
constexpr int DefaultViewerColorNo = 32;  // cfgWinColourOther
bool ViewerColorNoValid(int N);
// The colour setting of a valid number; ERangeError for any other.
int ViewerColourSetting(int N);
platform::TColor ViewerColour(int N);

// Start-up: the window colour defaults and the first viewer's place (50, 40,
// 400 x 300). Runs before the ini files are read so stored colours win.
void InitViewerDefaults();

// The bounds a new viewer takes from NextViewerRect: a negative left or top
// edge is raised to 0 while the right and bottom edges stay.
TViewerRect ViewerCreateBounds(const TViewerRect& R);

// ---- Menus

// What an entry does when chosen. Entries added by items carry a command code
// (their Tag) that goes to the main window.
enum class TViewerAction { Command, Close, Expand, CopyAsRTF, Next, Previous, Print, SaveAsPdf };

// The fixed entries that RebuildMenu keeps: "Close", "Expand", "Copy as RTF",
// "Next", "Previous", "Save as PDF ..." in the main menu; "Close", "Expand",
// "Print", "Copy as RTF", "Save as PDF ..." in the right-click menu.
constexpr int FixedMainEntries = 6;
constexpr int FixedPopupEntries = 5;

struct TViewerMenuEntry {
  std::string Caption;   // "-" is a separator line
  std::string ShortCut;  // "Alt+E", "F5"; empty for none
  std::string Hint;
  int HelpContext = 0;
  int Tag = 0;          // command code; only > 0 is forwarded
  int ImageIndex = -1;  // in the shared toolbar images; < 0 for none
  TViewerAction Action = TViewerAction::Command;
  bool IsSeparator() const { return Caption == "-"; }
  friend bool operator==(const TViewerMenuEntry&, const TViewerMenuEntry&) = default;
};

// A message for the main window: sent now, or posted to the queue.
struct TViewerMessage {
  unsigned Msg = 0;
  platform::WPARAM WParam = 0;
  platform::LPARAM LParam = 0;
  bool Post = false;
  friend bool operator==(const TViewerMessage&, const TViewerMessage&) = default;
};

// The message an entry sends when chosen in the window numbered WinNo;
// nothing for the entries that act on the window itself ("Close", "Expand"),
// for separators and for command entries without a positive code.
std::optional<TViewerMessage> ViewerEntryMessage(const TViewerMenuEntry& E, int WinNo);
// Delivers it to the main form (sent or posted); the send's result, 0 for a post.
platform::LRESULT DeliverViewerMessage(const TViewerMessage& M);

// The viewer's two menus: the top-level entry of its main menu with the
// entries under it, and the right-click menu.
class TViewerMenus {
public:
  std::string MenuName = "Menu";
  bool MenuEnabled = false;  // until first built
  std::vector<TViewerMenuEntry> Main;
  std::vector<TViewerMenuEntry> Popup;
  // The window shows hints exactly when the last hint added was not empty.
  bool ShowHint = false;
  std::string Hint;

  // Nothing while ChangingTheme (False then). Keeps the fixed entries and
  // deletes every later one; menus with fewer get the fixed ones afresh. The
  // top-level entry is enabled.
  bool RebuildMenu();
  // Nothing for an empty caption.
  void AddMenuLine(const std::string& Cap, const std::string& SC, const std::string& Hnt, int hc, int TagNo,
                   int ImgIdx);
  void AddPopupLine(const std::string& Cap, int TagNo, int ImgIdx);
};

// ---- Scroll bars

// One of the viewer's scroll bars as the layout sets it.
struct TViewerBar {
  int Position = 0;
  int Max = 0;
  int PageSize = 0;
  int SmallChange = 1;
  int LargeChange = 1;
  bool Visible = false;  // also enabled
  // Positions run from 0 to here: the last page is never scrolled past, and a
  // hidden bar does not scroll.
  int Limit() const { return Visible && Max >= PageSize ? Max - PageSize : 0; }
  void SetPosition(int P);
};

// Layout step 5: text w = round(LongestLine x CharWidPix) pixels wide.
void LayoutHorzBar(TViewerBar& Bar, int LongestLine, float CharWidPix, int ClientWidth, int AveCharWidth);
// Layout step 6: Y is the layout's y after the last line.
void LayoutVertBar(TViewerBar& Bar, int Y, int BlankLinePix, int LineSpacePix, int ClientHeight,
                   int FontHeight);

// Keys the viewer answers, independent of the toolkit's codes.
enum class TViewerKey { Other, PageUp, PageDown, End, Home, Left, Right, Up, Down, F1, F8 };

struct TViewerKeyResult {
  bool Handled = false;         // the key is consumed
  bool Help = false;            // F1: help for the window's help context
  bool ToggleExpanded = false;  // F8
};

struct TViewerScrollState {
  TViewerBar Horz, Vert;
  int VertBarHeight = 0;  // the vertical bar's height in pixels
  int ClientHeight = 0;
  int LineSpacePix = 0;
  int BlankLinePix = 0;
};

TViewerKeyResult ViewerKey(TViewerScrollState& S, TViewerKey Key, bool Ctrl);

enum class TWheelModifiers { None, CtrlOnly, Other };
// One wheel notch: plain scrolls by the small change (never past the last
// page), Ctrl alone gives the font message for the main window, anything else
// does nothing.
std::optional<TViewerMessage> ViewerWheel(TViewerScrollState& S, bool Up, TWheelModifiers Mods);

// Scroll-bar events of the user (arrows, track, page areas).
enum class TScrollCode { LineUp, LineDown, PageUp, PageDown, Position, Top, Bottom };
// The position after such an event; down and bottom never pass the last page.
int ViewerBarScroll(const TViewerBar& Bar, TScrollCode Code, int TrackPos);

// The hint of the vertical bar: position "/" maximum.
std::string VertBarHint(const TViewerBar& Bar);

// ---- Window size

// Expanded: the work area less 2 pixels, at 1, 1.
TViewerRect ExpandedBounds(int WorkWidth, int WorkHeight);

// The least size of a shown viewer: its frame plus 50 x 40.
platform::TSize ViewerMinSize(int FrameWidth, int FrameHeight);
// A window the program opens for reading is at least this big, where the work
// area allows.
constexpr int ViewerUsableWidth = 400, ViewerUsableHeight = 300;
// R grown to the usable size and moved, then cut, to lie within the work area
// (0, 0, WorkWidth, WorkHeight); a work area of 0 or less leaves R as it is.
TViewerRect UsableViewerBounds(TViewerRect R, int WorkWidth, int WorkHeight);

struct TShrinkInput {
  TViewerRect Bounds;  // the window, frame included
  int ClientWidth = 0, ClientHeight = 0;
  int HorzMax = 0, VertMax = 0;  // after the layout
  int XHeight = 0;               // H("X") in the normal font
  int MainClientHeight = 0;      // 0: no limit known
  bool Empty = false;            // the document has no lines
};
// The new bounds, or nothing when the window stays as it is.
std::optional<TViewerRect> ShrinkBounds(const TShrinkInput& In);

// ---- The document

// The viewer's lines with their layout. Baselines are kept beside the lines
// (one per line after a layout).
class TViewerDocument {
public:
  TViewerDocument();
  platform::TStringList Lines;
  int LongestLine = 0;
  bool ContentChanged = true;

  // T null gives the single line " ".
  void AddLines(const platform::TStringList* T, bool ClearFirst);
  void AddLine(const std::string& S);
  void InsertLine(const std::string& S);
  void Clear();
  // Plain lines: tags removed, the text around them kept. LongestLine grows
  // to the longest of them in characters.
  void AppendFrom(const platform::TStringList& Ts);
  // The file's lines, when it exists and can be read; False otherwise (nothing changes).
  bool ReadFromFile(const std::string& FileName);
  // Every line through MarkupToPlainText, each followed by CR LF.
  std::string TextAsString() const;
  // A copy with the mark-up kept; the caller owns it.
  platform::TStringList* CopyOfViewerText() const;
};
