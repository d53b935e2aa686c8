#pragma once
// The configuration information report in an output window (window 22).

// Gathers the machine's facts, builds the report and shows it; the window
// of the same number is closed first.
void ConfigInfo();
