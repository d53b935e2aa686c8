#include "core/dates_forms.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/locale.h"

using namespace platform;

TEST(Dates, TodayTextAndYMDInBothLocales) {
  for (char dec : {'.', ','}) {
    ScopedLocale loc(dec, dec == '.' ? ',' : '.');
    {
      ScopedClock clock({2026, 3, 5, 23, 59, 59, 999});
      EXPECT_EQ(TodayText(), "5 Mar 2026");
    }
    {
      ScopedClock clock({2026, 12, 12, 0, 0, 0, 0});
      EXPECT_EQ(TodayText(), "12 Dec 2026");
    }
    ScopedClock clock({987, 1, 1, 0, 0, 0, 0});
    EXPECT_EQ(TodayText(), "1 Jan 0987");  // always four digits
  }
  ScopedLocale loc('.', ',');
  Locale().ShortMonthNames[2] = "M\xC3\xA4r";  // "Mär"
  ScopedClock clock({2026, 3, 5, 12, 0, 0, 0});
  EXPECT_EQ(TodayText(), "5 M\xC3\xA4r 2026");

  EXPECT_EQ(DateToYMD(EncodeDateTime({2026, 3, 5, 0, 0, 0, 0})), 20260305);
  EXPECT_EQ(DateToYMD(EncodeDateTime({2026, 3, 5, 23, 59, 0, 0})), 20260305);  // the time is ignored
  EXPECT_EQ(DateToYMD(EncodeDateTime({1999, 12, 31, 6, 0, 0, 0})), 19991231);
}

TEST(Dates, MonthOfNameComparesTheFirstThreeCharactersWithCase) {
  ScopedLocale loc('.', ',');
  EXPECT_EQ(MonthOfName("Marchant"), 3);
  EXPECT_EQ(MonthOfName("Dec"), 12);
  EXPECT_EQ(MonthOfName("Jan 2026"), 1);
  EXPECT_EQ(MonthOfName("mar"), 0);
  EXPECT_EQ(MonthOfName("Ma"), 0);
  EXPECT_EQ(MonthOfName(""), 0);

  // Characters, not bytes; and the last of equal names wins.
  Locale().ShortMonthNames[2] = "M\xC3\xA4r";
  EXPECT_EQ(MonthOfName("M\xC3\xA4rz"), 3);
  Locale().ShortMonthNames[0] = "Xyz";
  Locale().ShortMonthNames[4] = "Xyz";
  EXPECT_EQ(MonthOfName("Xyzzy"), 5);
}

TEST(Dates, TimeTexts) {
  struct Case {
    int h, m, s;
    const char* hhmmss;
    const char* twelve;
  } cases[] = {
      {0, 7, 9, "000709", "0:07:09 a.m."},    {0, 30, 0, "003000", "0:30:00 a.m."},
      {9, 5, 3, "090503", "9:05:03 a.m."},    {11, 59, 59, "115959", "11:59:59 a.m."},
      {12, 0, 0, "120000", "12:00:00 p.m."},  {13, 0, 0, "130000", " 1:00:00 p.m."},
      {15, 5, 3, "150503", " 3:05:03 p.m."},  {21, 15, 0, "211500", " 9:15:00 p.m."},
      {22, 30, 5, "223005", "10:30:05 p.m."}, {23, 59, 59, "235959", "11:59:59 p.m."},
  };
  for (const auto& k : cases) {
    ScopedClock clock({2026, 3, 5, k.h, k.m, k.s, 500});
    EXPECT_EQ(TimeHHMMSS(), k.hhmmss);
    EXPECT_EQ(Time12h(), k.twelve);
  }
}

TEST(Dates, TimeOfDayInHundredths) {
  struct Case {
    LocalTime t;
    std::uint32_t cs;
  } cases[] = {
      {{2026, 3, 5, 10, 0, 0, 999}, 3600099u},  // 36000 s x 100 + 999 div 10
      {{2026, 3, 5, 0, 0, 0, 0}, 0u},
      {{2026, 3, 5, 0, 0, 0, 9}, 0u},
      {{2026, 3, 5, 23, 59, 59, 999}, 8639999u},
  };
  for (const auto& k : cases) {
    ScopedClock clock(k.t);
    EXPECT_EQ(TimeOfDayCs(), k.cs);
  }
}

namespace {

// One full-HD monitor with a 40-pixel task bar at the bottom.
const MonitorInfo kPrimary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}};
const TRect kMain{100, 50, 1700, 950};  // 1600 x 900

TFormPlacement Dialog(int left, int top, int width, int height) {
  TFormPlacement f;
  f.Left = left;
  f.Top = top;
  f.Width = width;
  f.Height = height;
  return f;
}

}  // namespace

TEST(FormPlacement, CheckPosKeepsFormsOnTheMonitor) {
  struct Case {
    const char* what;
    TFormPlacement in;
    bool withMain;
    int left, top, width, height;
  } cases[] = {
      {"fits: left alone", Dialog(100, 100, 400, 300), true, 100, 100, 400, 300},
      // Right edge past the monitor: centred over the main window, 100 + (1600 - 400) div 2.
      {"sticks out right", Dialog(1700, 100, 400, 300), true, 700, 100, 400, 300},
      {"sticks out left", Dialog(-50, 100, 400, 300), true, 700, 100, 400, 300},
      // Without a main window: (1920 - 400) div 2.
      {"no main window", Dialog(1700, 100, 400, 300), false, 760, 100, 400, 300},
      // Top 5 fits but is re-centred: (1040 - 300) div 2.
      {"top at 5", Dialog(100, 5, 400, 300), true, 100, 370, 400, 300},
      {"top at 10", Dialog(100, 10, 400, 300), true, 100, 10, 400, 300},
      {"bottom on the work area's edge", Dialog(100, 740, 400, 300), true, 100, 740, 400, 300},
      {"bottom past the work area", Dialog(100, 741, 400, 300), true, 100, 370, 400, 300},
      // Wider than the monitor and not sizeable: (1920 - 2000) div 2 < 0 -> 10.
      {"too wide, fixed", Dialog(0, 100, 2000, 300), true, 10, 100, 2000, 300},
      // Taller than the work area: (1040 - 1100) div 2 < 0 -> 10.
      {"too tall, fixed", Dialog(100, 0, 400, 1100), true, 100, 10, 400, 1100},
  };
  for (const auto& k : cases) {
    TFormPlacement f = k.in;
    CheckPos(f, {kPrimary}, k.withMain ? std::optional<TRect>(kMain) : std::nullopt);
    EXPECT_EQ(f.Left, k.left) << k.what;
    EXPECT_EQ(f.Top, k.top) << k.what;
    EXPECT_EQ(f.Width, k.width) << k.what;
    EXPECT_EQ(f.Height, k.height) << k.what;
  }
}

TEST(FormPlacement, SizeableFormsShrinkToTheWorkArea) {
  TFormPlacement f = Dialog(0, 10, 2000, 1100);
  f.Sizeable = true;
  CheckPos(f, {kPrimary}, kMain);
  EXPECT_EQ(f.Width, 1910);   // 1920 - 10
  EXPECT_EQ(f.Height, 1020);  // 1040 - 20
  EXPECT_EQ(f.Left, 0);       // now fits
  EXPECT_EQ(f.Top, 10);

  // A maximised form is neither shrunk nor moved.
  TFormPlacement m = Dialog(-8, -8, 2000, 1100);
  m.Sizeable = m.Maximised = true;
  CheckPos(m, {kPrimary}, kMain);
  EXPECT_EQ(m.Left, -8);
  EXPECT_EQ(m.Top, -8);
  EXPECT_EQ(m.Width, 2000);
  EXPECT_EQ(m.Height, 1100);
}

TEST(FormPlacement, TheMainWindowCentresOnTheMonitor) {
  TFormPlacement f = Dialog(1500, 300, 1000, 800);
  f.IsMainWindow = true;
  CheckPos(f, {kPrimary}, kMain);  // its own rectangle is not used for itself
  EXPECT_EQ(f.Left, 460);          // (1920 - 1000) div 2
  EXPECT_EQ(f.Top, 140);           // (1080 - 800) div 2: the monitor's height, not the work area's
}

TEST(FormPlacement, OtherMonitorsKeepTheirForms) {
  const MonitorInfo right{{1920, 0, 3840, 1080}, {1920, 0, 3840, 1080}};
  const MonitorInfo left{{-1280, 0, 0, 1024}, {-1280, 0, 0, 984}};
  const MonitorInfo above{{0, -1200, 1600, 0}, {0, -1200, 1600, 0}};
  const std::vector<MonitorInfo> monitors{kPrimary, right, left, above};

  // The monitor is the one just beyond the bottom-right corner: 1600 + 400 + 2 lies on the right one.
  TFormPlacement f = Dialog(1600, 100, 400, 300);
  CheckPos(f, monitors, std::nullopt);
  EXPECT_EQ(f.Left, 1920 + 760);
  EXPECT_EQ(f.Top, 100);

  // Sticking out of the left monitor: centred on it, not thrown onto the primary one.
  f = Dialog(-1300, 100, 400, 300);
  CheckPos(f, monitors, std::nullopt);
  EXPECT_EQ(f.Left, -1280 + 440);
  EXPECT_EQ(f.Top, 100);

  // Near the top of the monitor above: re-centred within it, -1200 + (1200 - 300) div 2.
  f = Dialog(100, -1195, 400, 300);
  CheckPos(f, monitors, std::nullopt);
  EXPECT_EQ(f.Left, 100);
  EXPECT_EQ(f.Top, -750);

  // A main window too tall for the monitor above is held 10 below its top edge.
  f = Dialog(100, -1100, 400, 1300);
  f.IsMainWindow = true;
  CheckPos(f, {above}, std::nullopt);
  EXPECT_EQ(f.Top, -1190);
}

TEST(FormPlacement, MonitorOfTheFormsCentre) {
  ScopedDesktop desk;
  const MonitorInfo second{{1920, 0, 3840, 1200}, {1920, 0, 3840, 1160}};
  desk.SetMonitors({kPrimary, second});
  EXPECT_EQ(MonitorNo(Dialog(1800, 100, 400, 300)), 1);  // centre x 2000
  EXPECT_EQ(MonitorNo(Dialog(1600, 100, 400, 300)), 0);  // centre x 1800
  EXPECT_EQ(MonitorNo(Dialog(5000, 5000, 10, 10)), 1);   // off every monitor: the nearest
  EXPECT_EQ(MonitorOfForm(Dialog(1800, 100, 400, 300)), second);
  EXPECT_EQ(MonitorNo(Dialog(1800, 100, 400, 300), {}), 0);

  desk.SetMainWindow(TRect{2000, 100, 3000, 900});
  TFormPlacement f = Dialog(3700, 100, 400, 300);
  CheckPos(f);  // from the providers: centred over the main window
  EXPECT_EQ(f.Left, 2300);

  desk.SetMonitors({});
  EXPECT_FALSE(MonitorOfForm(f));
  TFormPlacement g = Dialog(-5000, -5000, 100, 100);
  CheckPos(g);  // nowhere to put it: left alone
  EXPECT_EQ(g.Left, -5000);
}

TEST(SystemQueries, PlatformAnswers) {
  EXPECT_TRUE(::IsWindowsNT());
  EXPECT_EQ(::IsUserAdmin(), geteuid() == 0);
}

TEST(SystemQueries, DefaultPrinterName) {
  ScopedDesktop desk;
  desk.SetPrinters(std::nullopt);
  EXPECT_FALSE(PrinterInstalled());
  EXPECT_EQ(DefaultPrinterName(), "");
  desk.SetPrinters(PrinterList{{}, 0});
  EXPECT_FALSE(PrinterInstalled());
  EXPECT_EQ(DefaultPrinterName(), "");

  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"HP 4000 on Ne01:", "HP 4000"},         {"\\\\srv\\Laser", "Laser"},
      {"\\\\srv\\HP on Ne02:", "HP"},          {"Office PDF", "Office PDF"},
      {"Canon on the desk on Ne03:", "Canon"},
  };
  for (const auto& k : cases) {
    desk.SetPrinters(PrinterList{{"Other", k.name}, 1});
    EXPECT_TRUE(PrinterInstalled());
    EXPECT_EQ(DefaultPrinterName(), k.expected) << k.name;
  }
  for (int sel : {-1, 2}) {
    desk.SetPrinters(PrinterList{{"A", "B"}, sel});
    EXPECT_EQ(DefaultPrinterName(), "No default printer selected") << sel;
  }
}
