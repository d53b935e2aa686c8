#pragma once
// The read-me inside the program. The program has no help file: Help, F1 and
// every Help button show the read-me, through the desktop when it has a
// program for it and in this window otherwise.

#include <string>

class QWidget;

// Shows the file (Markdown) in the one read-me window, made on first use.
void ShowReadMeWindow(const std::string& Path);
// The read-me window while it exists.
QWidget* ReadMeWindow();
