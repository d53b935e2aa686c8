#pragma once
// Measurements of the running program, asked for through the environment and
// printed on stdout; each ends the program without saving anything.
//   LINTORA_MEASURE_STARTUP=1     start until the main window is shown with
//                                 the steel data loaded
//   LINTORA_MEASURE_OPEN=<file>   the open command on a main window already
//                                 shown, until the first sheet has painted;
//                                 then the paints each sheet had once settled

#include <chrono>
#include <string>

class TMainWin;

// True when one of the measurements is asked for, set up on MainWin.
bool InstallMeasurement(TMainWin& MainWin, std::chrono::steady_clock::time_point Started);
