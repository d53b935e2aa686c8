#pragma once
// What logic asks of the desktop: the monitors and their work areas, the main
// window's place, the printers, the installed font faces and the user's rights.
// The ui side installs providers at start-up; tests install fixed answers.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace platform {

struct MonitorInfo {
  TRect Bounds;    // the whole monitor, in desktop pixels
  TRect WorkArea;  // without task bars and docks
  friend bool operator==(const MonitorInfo&, const MonitorInfo&) = default;
};

// The monitors in the screen's order (the primary one first). Without a
// provider, one 1920 x 1080 monitor at the origin whose work area is all of it.
std::vector<MonitorInfo> Monitors();
void SetMonitorsProvider(std::function<std::vector<MonitorInfo>()> provider);

// The main window's outer rectangle; nothing while there is no main window.
std::optional<TRect> MainWindowRect();
void SetMainWindowProvider(std::function<std::optional<TRect>()> provider);

struct PrinterList {
  std::vector<std::string> Names;
  int Selected = -1;  // index into Names; outside it when none is selected
};

// Nothing when there is no printer object (no print system reachable); the
// default without a provider.
std::optional<PrinterList> Printers();
void SetPrintersProvider(std::function<std::optional<PrinterList>()> provider);

// Installed font faces; none known without a provider.
std::vector<std::string> InstalledFontFaces();
void SetFontFacesProvider(std::function<std::vector<std::string>()> provider);
// Whether one face is installed. Face names compare without regard to case,
// and a face listed as "Name [foundry]" (installed from two foundries) is
// installed as "Name". Asks the one-face provider when there is one, else
// looks through InstalledFontFaces.
bool FontFaceInstalled(const std::string& name);
void SetFontFaceProvider(std::function<bool(const std::string&)> provider);
// A listed face without its " [foundry]".
std::string FaceWithoutFoundry(const std::string& face);

// True when the program runs with administrator rights (effective user root).
bool IsUserAdmin();

// a x b / c rounded to the nearest integer, halves away from zero, without
// overflowing on the way; -1 when c is 0.
int MulDiv(int a, int b, int c);

// Sets the screen, main window, printers and font faces for one scope (tests)
// and puts back the providers that were installed before.
class ScopedDesktop {
public:
  ScopedDesktop();
  ~ScopedDesktop();
  ScopedDesktop(const ScopedDesktop&) = delete;
  ScopedDesktop& operator=(const ScopedDesktop&) = delete;

  void SetMonitors(std::vector<MonitorInfo> monitors);
  void SetMainWindow(std::optional<TRect> rect);
  void SetPrinters(std::optional<PrinterList> printers);
  // The faces installed for the scope (asked one by one through them too).
  void SetFontFaces(std::vector<std::string> faces);

private:
  std::function<std::vector<MonitorInfo>()> monitors_;
  std::function<std::optional<TRect>()> mainWindow_;
  std::function<std::optional<PrinterList>()> printers_;
  std::function<std::vector<std::string>()> fontFaces_;
  std::function<bool(const std::string&)> fontFace_;
};

}  // namespace platform
