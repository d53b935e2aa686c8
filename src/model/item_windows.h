#pragma once
// How items reach their windows without holding them: a window is found by
// its number through the main window (WM_APP_FINDITEMWINDOW); what must be
// done to an open window goes through this interface, which the windows side
// installs at start-up. Without one, nothing is shown.

#include <cstdint>
#include <string>
#include <vector>

#include "model/item_kinds.h"
#include "model/pictures.h"

namespace platform {
class TStringList;
}

// Where the next output window opens: left, top, width, height.
struct TViewerRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  friend bool operator==(const TViewerRect&, const TViewerRect&) = default;
};
extern TViewerRect NextViewerRect;

// True when an output window with that number is open.
bool ItemWindowOpen(int WinNo);

class TItemWindows {
public:
  virtual ~TItemWindows() = default;
  virtual void SetWindowCaption(int /*WinNo*/, const std::string& /*Caption*/) {}
  // The open window numbered WinNo takes NewTag as its number.
  virtual void RetagWindow(int /*WinNo*/, int /*NewTag*/) {}
  // True when any window, an output window or another (the openings or a
  // drawing window), is numbered WinNo.
  virtual bool AnyNumbered(int WinNo) { return ItemWindowOpen(WinNo); }
  // The print-project list (window 17): created at NextViewerRect when
  // Create is set, then given Lines, captioned "Print Project", brought to
  // the front and shrunk to its text.
  virtual void ShowPrintProjectList(const platform::TStringList& /*Lines*/, bool /*Create*/) {}
  // Frees every output window, the last first.
  virtual void FreeAllViewers() {}
  // The open windows of the block from WinNo paint what they hold now, so
  // that the user sees them before more work holds up the event loop.
  virtual void PaintNow(int /*WinNo*/) {}
  // True when an output window numbered First to First + Count - 1 is open.
  virtual bool AnyOpen(int First, int Count) {
    for (int k = 0; k < Count; ++k)
      if (ItemWindowOpen(First + k)) return true;
    return false;
  }
};

TItemWindows& ItemWindows();
// Installs the windows side (not owned); nullptr restores the silent stand-in.
void InstallItemWindows(TItemWindows* Windows);

// ---- The script engine, as items publish their constants and variables to it

class TScripter {
public:
  virtual ~TScripter() = default;
  virtual void AddConstant(const std::string& Name, const TScriptVariant& Value) = 0;
  // A variable bound to Ref: what the script sets is written there.
  virtual void AddVariable(const std::string& Name, std::string& Ref) = 0;
};
