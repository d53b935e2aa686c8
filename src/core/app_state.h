#pragma once
// Program-wide state of the main window that other parts read.

#include <string>

// Set while the main window opens and reads a project file: item displays
// and automatic designs do nothing meanwhile.
extern bool ProjectLoading;
// The program's name and release text.
extern const char* const ProgramName;         // "Lintora"
extern const char* const ProgramVersionText;  // "3.21"
