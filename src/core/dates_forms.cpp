/*
 * Formats the local date and time, fits a form onto a monitor, and answers questions about
 * printers and the user's rights. The placement functions share NearestMonitor but ask it about
 * different points: CheckPos uses one just past the form's bottom-right corner, MonitorOfForm and
 * MonitorNo the form's centre, so they can pick different monitors for the same form. The short
 * overloads fetch the platform's monitors and pass them to the long ones. Nothing is kept between
 * calls, but CheckPos changes the form it is given.
 */
#include "core/dates_forms.h"

#include <algorithm>
#include <cstdio>

#include "platform/locale.h"

using platform::MonitorInfo;
using platform::TRect;

namespace {

// Pads with a zero to at least two digits: 5 gives "05".
std::string TwoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

// The first N characters of a UTF-8 text.
std::string FirstChars(const std::string& s, std::size_t n) {
  std::size_t chars = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted. The cut falls where
  // character n + 1 starts, so no character is split: "févr" with n = 3 gives "fév", which is four
  // bytes.
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && chars++ == n) return s.substr(0, i);
  return s;
}

// Right and Bottom lie just outside the rectangle. With Right at 1920, x = 1919 is inside and x =
// 1920 is 1 away.
long long SquaredDistance(const TRect& r, int x, int y) {
  const long long dx = x < r.Left ? r.Left - x : (x >= r.Right ? x - (r.Right - 1) : 0);
  const long long dy = y < r.Top ? r.Top - y : (y >= r.Bottom ? y - (r.Bottom - 1) : 0);
  return dx * dx + dy * dy;
}

// The monitor that holds the point, else the nearest one (the first of equals);
// -1 when there are none.
int NearestMonitor(const std::vector<MonitorInfo>& monitors, int x, int y) {
  int best = -1;
  long long bestDist = 0;
  for (int i = 0; i < static_cast<int>(monitors.size()); ++i) {
    const long long d = SquaredDistance(monitors[static_cast<std::size_t>(i)].Bounds, x, y);
    // The test for best < 0 accepts the first monitor, so the starting bestDist of 0 is never
    // compared.
    if (best < 0 || d < bestDist) {
      best = i;
      bestDist = d;
    }
  }
  return best;
}

int CentreMonitor(const TFormPlacement& f, const std::vector<MonitorInfo>& monitors) {
  return NearestMonitor(monitors, f.Left + f.Width / 2, f.Top + f.Height / 2);
}

}  // namespace

std::string TodayText() {
  const platform::LocalTime t = platform::NowLocal();
  char year[16];
  std::snprintf(year, sizeof year, "%04d", t.Year);
  return std::to_string(t.Day) + " " +
         platform::Locale().ShortMonthNames.at(static_cast<std::size_t>(t.Month - 1)) + " " + year;
}

int MonthOfName(const std::string& S) {
  const std::string head = FirstChars(S, 3);
  int month = 0;
  const auto& names = platform::Locale().ShortMonthNames;
  for (int m = 1; m <= 12; ++m)
    if (names[static_cast<std::size_t>(m - 1)] == head) month = m;
  return month;
}

// For 5 Mar 2026 this gives 20260305, so later dates give larger numbers.
int DateToYMD(platform::TDateTime Date) {
  const platform::LocalTime t = platform::DecodeDateTime(Date);
  return t.Year * 10000 + t.Month * 100 + t.Day;
}

std::string TimeHHMMSS() {
  const platform::LocalTime t = platform::NowLocal();
  return TwoDigits(t.Hour) + TwoDigits(t.Minute) + TwoDigits(t.Second);
}

std::string Time12h() {
  const platform::LocalTime t = platform::NowLocal();
  std::string hour, suffix;
  // The hour after midnight is shown as 0, not 12. Only single-digit afternoon hours get a leading
  // space: 15 becomes " 3" and 22 becomes "10".
  if (t.Hour < 12) {
    hour = std::to_string(t.Hour);
    suffix = " a.m.";
  } else if (t.Hour == 12) {
    hour = "12";
    suffix = " p.m.";
  } else {
    hour = std::to_string(t.Hour - 12);
    if (hour.size() == 1) hour = " " + hour;
    suffix = " p.m.";
  }
  return hour + ":" + TwoDigits(t.Minute) + ":" + TwoDigits(t.Second) + suffix;
}

std::uint32_t TimeOfDayCs() {
  const platform::LocalTime t = platform::NowLocal();
  // At 23:59:59.990 this is 86,399 x 100 + 99 = 8,639,999.
  return static_cast<std::uint32_t>((t.Hour * 3600 + t.Minute * 60 + t.Second) * 100 + t.Millisecond / 10);
}

void CheckPos(TFormPlacement& Form) { CheckPos(Form, platform::Monitors(), platform::MainWindowRect()); }

void CheckPos(TFormPlacement& Form, const std::vector<MonitorInfo>& Monitors,
              const std::optional<TRect>& MainWindow) {
  const int idx = NearestMonitor(Monitors, Form.Left + Form.Width + 2, Form.Top + Form.Height + 2);
  if (idx < 0) return;
  const MonitorInfo& m = Monitors[static_cast<std::size_t>(idx)];
  const int workWidth = m.WorkArea.Width(), workHeight = m.WorkArea.Height();

  if (Form.Sizeable && !Form.Maximised) {
    // The size is settled before the position, because the tests below use it. A width of 2000 on
    // a work area of 1920 becomes 1910; one of exactly 1920 stays.
    if (Form.Width > workWidth) Form.Width = workWidth - 10;
    if (Form.Height > workHeight) Form.Height = workHeight - 20;
  }
  if (Form.Maximised) return;

  // Positions are worked out from the monitor's own origin, so that a form on a
  // monitor left of or above the primary one stays on that monitor.
  const int ox = m.Bounds.Left, oy = m.Bounds.Top;
  const int monWidth = m.Bounds.Width(), monHeight = m.Bounds.Height();

  if (!(Form.Left >= ox && Form.Left + Form.Width <= ox + monWidth)) {
    // A dialog narrower than the monitor is centred over the main window when there is one;
    // otherwise the form is centred on the monitor.
    if (Form.IsMainWindow)
      Form.Left = ox + (monWidth - Form.Width) / 2;
    else if (Form.Width < monWidth && MainWindow)
      Form.Left = MainWindow->Left + (MainWindow->Width() - Form.Width) / 2;
    else
      Form.Left = ox + (monWidth - Form.Width) / 2;
    // Catches a form wider than the monitor, or one centred over a main window further left.
    if (Form.Left < ox) Form.Left = ox + 10;
  }

  const int top = Form.Top - oy;
  // A form less than 10 below the monitor's top is moved as well. With a work height of 1040, a
  // dialog 300 high at 800 would end at 1100, so its top becomes 370.
  if (!(top > 9 && top + Form.Height <= workHeight)) {
    if (Form.IsMainWindow)
      Form.Top = oy + (monHeight - Form.Height) / 2;
    else
      Form.Top = oy + (workHeight - Form.Height) / 2;
    if (Form.Top < oy) Form.Top = oy + 10;
  }
}

std::optional<MonitorInfo> MonitorOfForm(const TFormPlacement& Form) {
  const auto monitors = platform::Monitors();
  const int idx = CentreMonitor(Form, monitors);
  if (idx < 0) return std::nullopt;
  return monitors[static_cast<std::size_t>(idx)];
}

int MonitorNo(const TFormPlacement& Form) { return MonitorNo(Form, platform::Monitors()); }

int MonitorNo(const TFormPlacement& Form, const std::vector<MonitorInfo>& Monitors) {
  // Turns the -1 for no monitors into 0.
  return std::max(CentreMonitor(Form, Monitors), 0);
}

bool IsWindowsNT() { return true; }

bool IsUserAdmin() { return platform::IsUserAdmin(); }

bool PrinterInstalled() {
  const auto printers = platform::Printers();
  return printers && !printers->Names.empty();
}

std::string DefaultPrinterName() {
  const auto printers = platform::Printers();
  if (!printers || printers->Names.empty()) return "";
  const int sel = printers->Selected;
  if (sel < 0 || sel >= static_cast<int>(printers->Names.size())) return "No default printer selected";
  std::string name = printers->Names[static_cast<std::size_t>(sel)];
  // "HP 4000 on Ne01:" names the port; "\\server\Laser" the print server.
  if (const auto on = name.find(" on "); on != std::string::npos) name.erase(on);
  // The last backslash counts, so "\\server\Laser on Ne01:" loses its port above and its server
  // here, leaving "Laser".
  if (const auto bs = name.rfind('\\'); bs != std::string::npos) name.erase(0, bs + 1);
  return name;
}
