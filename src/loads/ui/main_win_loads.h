#pragma once
// The beam loads' part of the main window: the chart option records (their
// start-up defaults, their ini settings group) and the Beam Diagram Options
// command.

#include <functional>

// Registers the part with the main window (before the window is made).
// RunDialog runs the beam diagram options dialog and gives its modal result
// (QDialog codes); none: the dialog itself.
void RegisterLoadsWithMainWin(std::function<int()> RunDialog = {});
