#pragma once
// Date and time texts, the time-of-day counter, the rules that keep a dialog on
// a monitor, and a few questions put to the system.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/system.h"

// Today as "5 Mar 2026" with the locale's short month name.
std::string TodayText();
// 1..12 for the month whose short name equals the first three characters of
// the text (with case; the last of equal names wins); 0 when none does.
int MonthOfName(const std::string& S);
// Year x 10000 + month x 100 + day.
int DateToYMD(platform::TDateTime Date);
// "hhmmss".
std::string TimeHHMMSS();
// "9:05:03 a.m.", "12:00:00 p.m.", " 3:05:03 p.m.".
std::string Time12h();
// Hundredths of a second since midnight, 0 to 8,639,999.
std::uint32_t TimeOfDayCs();

// Where a form is and how it may be placed.
struct TFormPlacement {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Sizeable = false;
  bool Maximised = false;
  bool IsMainWindow = false;
};

// Keeps the form on the monitor just beyond its bottom-right corner: shrinks a
// sizeable form to the work area, re-centres one that sticks out sideways or
// reaches above or below the work area. The monitors and the main window come
// from the platform providers unless given.
void CheckPos(TFormPlacement& Form);
void CheckPos(TFormPlacement& Form, const std::vector<platform::MonitorInfo>& Monitors,
              const std::optional<platform::TRect>& MainWindow);
// The monitor nearest to the form's centre; nothing when there are no monitors.
std::optional<platform::MonitorInfo> MonitorOfForm(const TFormPlacement& Form);
// Its index among the monitors; 0 for the first and when none matches.
int MonitorNo(const TFormPlacement& Form);
int MonitorNo(const TFormPlacement& Form, const std::vector<platform::MonitorInfo>& Monitors);

// The platform family: always the modern one here.
bool IsWindowsNT();
bool IsUserAdmin();
bool PrinterInstalled();
// The selected printer's name without its port and server parts; "" without a
// printer, "No default printer selected" when none is selected.
std::string DefaultPrinterName();
