#pragma once
// TViewer: the calculation output window. A multiple-document child of the
// main window (the content of a QMdiSubWindow) that lays out and paints one
// document in the output mark-up with its own two scroll bars, and forwards
// its menu commands to the main window through the message carrier. The
// decisions it takes without a window are in model/viewer_logic.h.
//
// The main window finds viewers among its MDI children by their class name
// and reaches them through QObject properties: "Tag" (the window number),
// "Content" (the ordinal of TViewerContent), "AssocItem" (the item shown, as
// quintptr), "Expanded" (setting it expands or restores the window) and
// "ContentChanged" (setting it true lays the document out at the next paint).
// Its top-level menu entry is the child QMenu named "View1": the main window
// puts it into its menu bar while the viewer is the active child.

#include <QAction>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "model/markup.h"
#include "model/ui/markup_painter.h"
#include "model/viewer_logic.h"
#include "platform/string_list.h"

class QIcon;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QScrollBar;
class QToolButton;
class TBaseItem;
class TViewerFrame;

// A menu entry's action: its help context, command code and picture number
// are properties of its class, read by name as before, so that making a
// window's two dozen entries sets no property by name.
class TViewerEntryAction : public QAction {
  Q_OBJECT
  Q_PROPERTY(int HelpContext MEMBER HelpContext)
  Q_PROPERTY(int CommandCode MEMBER CommandCode)
  Q_PROPERTY(int ImageIndex MEMBER ImageIndex)
public:
  using QAction::QAction;
  int HelpContext = 0;
  int CommandCode = 0;
  int ImageIndex = 0;
};

class TViewer : public QWidget {
  Q_OBJECT
  // F1 in the window opens the help at this topic.
  Q_PROPERTY(int HelpContext MEMBER HelpContext)
public:
  // A child window of Area (a top-level window when Area is null), placed at
  // NextViewerRect and shown at once, as the program's child windows are.
  // A Caption given is its title from the start; without one it is titled
  // "Please wait .." until its maker names it. A MenuName given names its
  // menu before the main window takes the menu into its bar.
  explicit TViewer(QMdiArea* Area, const std::string& Caption = {}, const std::string& MenuName = {});
  ~TViewer() override;

  // ---- The frame
  QMdiSubWindow* Frame() const;
  // The window number (the form's Tag).
  int Tag() const { return fTag; }
  void SetTag(int Value);
  std::string Caption() const;
  void SetCaption(const std::string& Value);
  // The window's hint as items give it: the short hint, "|", the long hint;
  // CR separates the short hint's lines. The short hint shows over the page,
  // the long one in the status bar.
  const std::string& Hint() const { return fHint; }
  void SetHint(const std::string& Value);
  // A sheet whose maker names no topic of its own opens "Reading a sheet".
  int HelpContext = 100064;
  // Bounds of the frame in the area's coordinates.
  TViewerRect Bounds() const;
  void SetBounds(const TViewerRect& R);
  bool IsMinimised() const;
  bool IsMaximised() const;
  bool IsNormal() const { return !IsMinimised() && !IsMaximised(); }
  void ShowNormal();
  // Frees the window once control returns to the event loop ("Close").
  void Release();

  // ---- What it shows
  TViewerContent Content() const { return fContent; }
  void SetContent(TViewerContent Value);
  // The item shown, or null; while set, the viewer's bounds travel to it.
  TBaseItem* AssocObj() const { return fAssocObj; }
  void SetAssocObj(TBaseItem* Item);
  // Which of the item's sheets the window shows, as its print option (one
  // bit); 0 for the item's default sheet. Print and Save as PDF take it.
  int Sheet() const { return fSheet; }
  void SetSheet(int PrintWhat) { fSheet = PrintWhat; }
  bool Destroying() const { return destroying; }

  // ---- Content
  // T null gives the single line " ". The text is laid out at the next
  // paint (or LayoutNow); RefreshNow asks for that paint.
  void AddLines(const platform::TStringList* T, bool ClearFirst, bool RefreshNow);
  void AddLine(const std::string& q1);
  void InsertLine(const std::string& q1);
  void Clear();
  void AppendFrom(const platform::TStringList& ts);
  void ReadFromFile(const std::string& fn);
  // A copy with the mark-up kept; the caller owns it.
  platform::TStringList* CopyOfViewerText() const;
  std::string TextAsString() const;
  const platform::TStringList& TextLines() const { return doc.Lines; }
  bool ContentChanged() const { return doc.ContentChanged; }
  void SetContentChanged() { doc.ContentChanged = true; }

  // ---- Menus
  void SetMenuName(const std::string& Mname);
  void RebuildMenu();
  // Raise platform::Exception "TViewer AddMenuLine error" / "TViewer AddPopupLine error".
  void AddMenuLine(const std::string& Cap, const std::string& SC, const std::string& Hnt, int hc, int TagNo,
                   int ImgIdx);
  void AddPopupLine(const std::string& Cap, int TagNo, int ImgIdx);
  // The top-level entry ("View1") that the main window puts into its menu bar
  // while this viewer is the active child, and the right-click menu.
  QMenu* MainMenu() const { return View1; }
  QMenu* PopupMenu() const { return Popup1; }
  const TViewerMenus& Menus() const { return menus; }
  bool ShowHint() const { return menus.ShowHint; }

  // ---- Look
  int ColorNo() const { return fColorNo; }
  // Values outside 21 ... 39 are ignored.
  void SetColorNo(int Value);
  platform::TColor PageColour() const { return DefColor; }
  bool Expanded() const { return fExpanded; }
  void SetExpanded(bool Value);
  // Fits the window to a short document.
  void Shrink();
  // Sends the bounds to the associated item through the main window.
  void RegSizePos();

  // ---- Window events (the frame calls them; tests may too)
  void FormActivate();
  void FormDeactivate();
  // The end of a move or resize by the user (and the main window's cascade).
  void ExitSizeMove();
  bool Activated() const { return fActivated; }

  // ---- Layout (after LayoutNow or a paint). A sheet is laid out when it is
  // painted after a change of its text or size, so a sheet that is never
  // seen is never laid out.
  void LayoutNow();
  int LineSpacePix() const { return fLineSpacePix; }
  int BlankLinePix() const { return fBlankLinePix; }
  float CharWidPix() const { return fCharWidPix; }
  int LongestLine() const { return doc.LongestLine; }
  // The baseline of line i in pixels from the top of the document.
  int Baseline(int i) const;
  const TViewerBar& HorzBar() const { return scroll.Horz; }
  const TViewerBar& VertBar() const { return scroll.Vert; }
  QScrollBar* VertScrollBar() const { return scrbVert; }
  QScrollBar* HorzScrollBar() const { return scrbHorz; }
  QWidget* HorzPanel() const { return pnscrbHorz; }
  void SetVertPosition(int P);
  void SetHorzPosition(int P);
  const TArrayTabs& Tabs() const { return fTabs; }
  // The area the text is painted in: the client area less the visible bars.
  QRect PageRect() const;
  // The painter the viewer lays out and paints with (tests set its traces).
  TMarkupPainter& Painter() { return painter; }

  // F1: shows help for a help context. Replaceable; does nothing by default.
  static std::function<void(int HelpContext)> ShowHelp;
  // The shared toolbar image of an index, for menu entries; none by default.
  static std::function<QIcon(int ImageIndex)> ToolbarImage;
  // The page engine: prints the viewer's item (or its document) / writes it
  // as a PDF file. True when done; Print falls back to WM_PRINT to the main
  // window while no engine is installed.
  static std::function<bool(TViewer&)> PrintHook;
  static std::function<bool(TViewer&)> PdfHook;

protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  friend class TViewerFrame;
  void FormCreate(const std::string& MenuName);
  void FormShow();
  void FrameStateChanged(Qt::WindowStates OldState, Qt::WindowStates NewState);
  bool FrameCloseQuery();
  void FrameMaximiseRequested();
  // ForPaint: a sheet shown from its top measures the ink of the lines the
  // paint can show only, and the rest once control is back in the loop
  // (FinishLayout), so that the first sight of a long sheet waits on no line
  // below it.
  void Layout(bool ForPaint = false);
  void FinishLayout();
  // Lays the text out when it or the window changed since the last layout,
  // and finishes a layout made for a paint.
  void EnsureLaidOut();
  void ApplyBars();
  void PlaceBars();
  TMarkupArea Area() const;
  int StateCode() const;
  void EntryChosen(const TViewerMenuEntry& E);
  QAction* MakeAction(const TViewerMenuEntry& E, bool WithShortCut, const char* FailMsg);
  void VertChanged(int Value);
  void HorzChanged(int Value);
  void PrintDocument();
  void SaveAsPdf();
  void PlaceFrame(const TViewerRect& R);
  int WorkWidth() const;
  int WorkHeight() const;

  // Fields in the order of the form.
  QMenu* Popup1 = nullptr;
  QMenu* View1 = nullptr;
  QScrollBar* scrbVert = nullptr;
  QWidget* pnscrbHorz = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QScrollBar* scrbHorz = nullptr;
  bool fActivated = false;
  TViewerDocument doc;
  int fColorNo = DefaultViewerColorNo;
  TArrayTabs fTabs{};
  int LastState = -1;
  int fLineSpacePix = 0;
  int fBlankLinePix = 0;
  float fCharWidPix = 0;
  platform::TColor DefColor = platform::clWhite;
  bool fExpanded = false;
  TViewerRect fUnexpRect;
  TViewerContent fContent = vcUnknown;
  std::string fHint;

  TBaseItem* fAssocObj = nullptr;
  int fSheet = 0;
  TMarkupPainter painter;
  TMarkupLayout layout;
  TViewerMenus menus;
  TViewerScrollState scroll;
  int fTag = 0;
  int textWidth = 0;  // the client width less a visible vertical bar
  int fontHeight = 0;
  int aveCharWidth = 0;
  int xHeight = 0;
  bool shown = false;
  bool destroying = false;
  bool settingBars = false;
  bool dblClickBusy = false;
  int wheelRest = 0;
  QPointer<QMdiArea> area;
  TViewerFrame* frame = nullptr;

  // The page as last drawn, and what it was drawn from: a paint with nothing
  // new (the same layout, size, scroll positions and colour) shows it again
  // rather than drawing the text afresh, as the window system may ask for a
  // sheet's pixels more than once after it changed.
  struct TPageKey {
    long Layout = -1;
    QSize Size;
    int VPos = 0, HPos = 0;
    platform::TColor Colour = 0;
    qreal Ratio = 0;
    bool operator==(const TPageKey&) const = default;
  };
  long layouts = 0;           // this viewer's layouts so far
  TArrayTabs tabsAtLayout{};  // the tab stops the last layout began from
  bool finishPosted = false;
  QPixmap page;
  TPageKey pageKey;
};

// How many times a viewer has laid out its text: a plain count the tests and
// benchmarks read to see that a sheet is laid out once before it is seen.
long& ViewerLayoutCount();
// Whether a sheet has been laid out on the screen since the start: the faces
// of its fonts were loaded for it then.
bool SheetLaidOutOnScreen();
// How many times a viewer has drawn its page (its text on its colour), which
// a paint with nothing new does not: counted for the tests and benchmarks.
long& ViewerPageDrawCount();

// The main window's answer to WM_APP_SAVEVIEWERRECT: the associated item of
// the viewer in the second parameter takes the viewer's bounds. Register it on
// the main window's message target.
void RegisterViewerHandlers(platform::MessageTarget& Target);

// The viewer shown in an MDI child window (or the child's form), or null.
TViewer* AsViewer(QWidget* Window);
