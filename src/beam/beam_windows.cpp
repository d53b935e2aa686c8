/*
 * Keeps the installed windows pointer and falls back to silentWindows while it is null.
 */
#include "beam/beam_windows.h"

namespace {
TBeamWindows silentWindows;
TBeamWindows* installed = nullptr;
}  // namespace

TBeamWindows& BeamWindows() { return installed ? *installed : silentWindows; }

void InstallBeamWindows(TBeamWindows* Windows) { installed = Windows; }
