#pragma once
// Pieces of the main window shared by its source files: the status bar's
// panels, and how the window recognises its child windows. Child windows are
// known by their class names and read through Qt properties, so the frame
// needs none of the window classes of the subsystems above it.

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/graphics.h"

// ---- Child windows

// The window number a form carries ("Tag"); 0 when it has none.
int FormTag(const QWidget* Form);
void SetFormTag(QWidget* Form, int Tag);
bool IsViewer(const QWidget* Form);         // output window (TViewer)
bool IsHtmlViewer(const QWidget* Form);     // THTMLPageViewer
bool IsOleForm(const QWidget* Form);        // TOleItemForm
bool IsConnDwgForm(const QWidget* Form);    // TConnDwgForm
bool IsSpliceDwgForm(const QWidget* Form);  // TSpliceDwgForm
bool IsLoadDiagram(const QWidget* Form);    // loading diagram window
bool IsBMSFDiagram(const QWidget* Form);    // bending-moment and shear-force diagram window
bool IsChartForm(const QWidget* Form);      // either diagram
// An output window's content code; vcUnknown for anything else.
int ViewerContentOf(const QWidget* Form);
// The item an output window shows, as the reference the window keeps
// ("AssocItem"); 0 when none or not an item. The project model reads it.
std::uintptr_t ViewerItemRef(const QWidget* Form);
void ClearViewerItem(QWidget* Form);
// The item id a connection or splice drawing keeps; 0 when none.
int DrawingItemId(const QWidget* Form);
// Sets an output window's Expanded (viewers and OLE item forms).
void SetFormExpanded(QWidget* Form, bool Expanded);
// A child window's bounds in the work area (its sub-window's, when it has one).
platform::TRect FormBounds(const QWidget* Form);
// Marks a viewer's content as changed so that the next paint lays it out again.
void MarkViewerChanged(QWidget* Form);

// The editor classes, in the order of the find messages.
bool IsEditorForm(const QWidget* Form);
// Before an editor opens: the first open editor found by the find messages
// given is closed, unless it holds unsaved edits; then the user is told, it
// comes to the front and the answer is false (the new editor does not open).
bool SettleOpenEditor(std::initializer_list<unsigned> FindMessages);

// ---- Status bar

// The seven owner-drawn panels of the status bar.
class TStatusPanels : public QWidget {
public:
  explicit TStatusPanels(QWidget* parent = nullptr);

  std::array<int, 7> Widths{0, 200, 100, 50, 180, 100, 100};
  std::array<std::string, 7> Texts;
  // Panel 3: silver, the modified colour with autosave on, red without.
  platform::TColor LampColour = platform::clSilver;
  int BarPos = 0, BarMax = 100;
  platform::TColor BarColour = 0;
  platform::TColor BarIdleColour = 0;
  platform::TColor BarBackColour = 0;
  std::function<void(int X)> OnClick;

  // Asks for a paint of the panels as they will stand when the event loop
  // next runs, unless a paint is owed already or they would then draw just
  // as they last did: a progress step that leaves the bar's length, a
  // re-layout that moves nothing, or a change undone before the loop runs
  // (a bar that fills and empties within an open) paints nothing again.
  void Refresh();

  QSize sizeHint() const override;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  // What a paint draws, besides the palette and font, whose changes paint
  // the panels of themselves.
  struct TDrawn {
    std::array<int, 7> Widths{};
    std::array<std::string, 7> Texts;
    int Width = 0, Height = 0;
    platform::TColor Lamp = 0, BarBack = 0, Bar = 0;
    int BarLength = 0;
    bool operator==(const TDrawn& O) const {
      return Widths == O.Widths && Width == O.Width && Height == O.Height && Lamp == O.Lamp &&
             BarBack == O.BarBack && Bar == O.Bar && BarLength == O.BarLength && Texts == O.Texts;
    }
  };
  TDrawn Drawn() const;
  // The check a refresh posts: a paint is asked for only if the panels then
  // draw otherwise than they last did.
  void CheckRefresh();
  TDrawn drawn_;
  bool painted_ = false;
  bool owed_ = false;
  bool checkPosted_ = false;
};

// The status panels' font: F at the largest point size from 12 down to 6
// whose line height is Limit or less, 6 when none is. Loaded is a font of
// F's face already loaded: a size whose height, scaled from it, is plainly
// more than Limit is passed over without loading a font of that size.
QFont StatusPanelFont(QFont F, const QFont& Loaded, int Limit);

QColor ToQColor(platform::TColor C);
platform::TColor FromQColor(const QColor& C);
