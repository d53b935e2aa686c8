#pragma once
// What the subsystems above the core add to the main window. The window is a
// shell: its menus, toolbar and their captions are its own data, but what an
// item command does, the windows it answers for and the data read at the
// first activation come from the subsystem that owns them. The program
// (src/app/) registers each subsystem's part before it makes the window; the
// window calls the parts in the order they were registered.

#include <functional>
#include <string>
#include <vector>

class TMainWin;

struct TMainWinPart {
  std::string Name;
  // As the window is made, after the settings defaults and before the ini
  // files are read: the part's start-up routines.
  std::function<void(TMainWin& Win)> Create;
  // Once the window's own message handlers and actions exist: the part's
  // handlers (Win.Target()) and what its actions do (Win.OnAction).
  std::function<void(TMainWin& Win)> Connect;
  // At the first activation: the data files the part reads.
  std::function<void(TMainWin& Win)> LoadStartupData;
  // Once, when the window has settled after its start (the clock's first tick
  // with the start-up done and nothing being opened): what the part makes
  // ready ahead of the user, so that the user's first command does not wait
  // for it.
  std::function<void(TMainWin& Win)> Settled;
  // As the window closes: the part's shut-down routines.
  std::function<void(TMainWin& Win)> Close;
};

// Adds a part, or replaces the part of the same name.
void RegisterMainWinPart(TMainWinPart Part);
const std::vector<TMainWinPart>& MainWinParts();
// No parts: a bare shell (tests of the core's own window).
void ClearMainWinParts();
