#pragma once
// The printer the sheets go to. The configuration reads only the name wanted
// ("Printer"); the desktop is asked for its printers when a printer is first
// wanted, since asking loads the print system, which a start has no use for.

#include <string>

// The printer of the last file read (empty: the first installed).
void WantPrinter(const std::string& Name);
// The installed printer of the name wanted, else the first installed, else
// the one chosen before (PrinterName, which the printer setup sets).
const std::string& ChosenPrinter();
