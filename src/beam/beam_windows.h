#pragma once
// How a beam reaches its windows without holding them. The beam decides what
// a window shows (its lines, caption, colour, content kind and menu entries);
// the windows side, installed at start-up, makes or finds the window and puts
// that in it. Without one, nothing is shown.

#include <string>
#include <vector>

#include "core/viewer_content.h"
#include "platform/graphics.h"
#include "platform/string_list.h"

class TBaseItem;

// One menu entry of an output window; Command goes to the main window as
// WM_APP_ITEMCOMMAND. "-" is a separator.
struct TBeamMenuEntry {
  std::string Caption;
  std::string ShortCut;
  int ImageIndex = -1;
  int Command = 0;
  friend bool operator==(const TBeamMenuEntry&, const TBeamMenuEntry&) = default;
};

// An output window of a beam as the beam wants it.
struct TBeamViewerSpec {
  int WinNo = 0;
  TBaseItem* Item = nullptr;  // the associated item; nullptr for analysis windows
  // The sheet of Item the window shows, as its print option; 0 for the
  // item's default sheet. Print and Save as PDF print it.
  int Sheet = 0;
  std::string Caption;
  std::string MenuName;
  int ColorNo = 21;
  TViewerContent Content = vcLoads;
  int HelpContext = 0;  // 0: the viewer's own (reading a sheet)
  std::vector<TBeamMenuEntry> Menu;
  std::vector<TBeamMenuEntry> Popup;
  // A new window opens at this rectangle (the item's, or the analysis place).
  platform::TRect Rect;
  // Put the window at Rect when it is in its normal state.
  bool TakeRect = true;
  bool BringToFront = false;
  // Fit the window to its text (analysis windows).
  bool Shrink = false;
  // Expand a new item's window when the setting asks for it.
  bool ExpandIfNew = false;
  // The window's hint: short hint, "|", long hint (TViewer::SetHint).
  std::string Hint;
};

class TBeamWindows {
public:
  virtual ~TBeamWindows() = default;
  // Makes the window when none with that number is open (with the menus),
  // then replaces its text by Lines and sets its caption.
  virtual void ShowViewer(const TBeamViewerSpec& /*Spec*/, const platform::TStringList& /*Lines*/) {}
  // The open window WinNo gets Lines and Caption; nothing when it is closed.
  virtual void SetViewerText(int /*WinNo*/, const platform::TStringList& /*Lines*/,
                             const std::string& /*Caption*/) {}
  // The loading diagram (LoadDiagram) or the BM and SF diagram of item ItemId.
  virtual void ShowDiagram(int /*ItemId*/, int /*Tag*/, bool /*LoadDiagram*/) {}
  // The open diagram window Tag draws the beam's loads afresh.
  virtual void NoteLoadsChanged(int /*Tag*/) {}
  // Prints (or offers as PDF) a sheet of Lines for item ItemId under Title.
  virtual void PrintSheet(int /*ItemId*/, const platform::TStringList& /*Lines*/,
                          const std::string& /*Title*/) {}
  // The main window's client size, for the place of analysis windows.
  virtual platform::TRect AnalysisRect() { return platform::TRect{20, 20, 620, 470}; }
};

TBeamWindows& BeamWindows();
// Installs the windows side (not owned); nullptr restores the silent stand-in.
void InstallBeamWindows(TBeamWindows* Windows);
