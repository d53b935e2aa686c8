/*
 * Answers questions about the desktop by asking replaceable provider functions kept in one
 * process-wide set, with a fixed fallback for each empty slot. FontFaceInstalled prefers the
 * one-face provider and otherwise searches the face list. ScopedDesktop copies the whole set when
 * built, lets its setters replace providers with fixed answers, and writes the copy back at its
 * end. The user check and MulDiv use no provider.
 */
#include "platform/system.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace platform {
namespace {

struct Providers {
  std::function<std::vector<MonitorInfo>()> monitors;
  std::function<std::optional<TRect>()> mainWindow;
  std::function<std::optional<PrinterList>()> printers;
  std::function<std::vector<std::string>()> fontFaces;
  std::function<bool(const std::string&)> fontFace;
};

Providers& Installed() {
  static Providers p;
  return p;
}

// Changes ASCII letters only, whatever the locale; accented letters in UTF-8 compare byte for
// byte.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameFace(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

std::vector<MonitorInfo> Monitors() {
  if (const auto& p = Installed().monitors) return p();
  const TRect full{0, 0, 1920, 1080};
  return {{full, full}};
}

void SetMonitorsProvider(std::function<std::vector<MonitorInfo>()> provider) {
  Installed().monitors = std::move(provider);
}

std::optional<TRect> MainWindowRect() {
  if (const auto& p = Installed().mainWindow) return p();
  return std::nullopt;
}

void SetMainWindowProvider(std::function<std::optional<TRect>()> provider) {
  Installed().mainWindow = std::move(provider);
}

std::optional<PrinterList> Printers() {
  if (const auto& p = Installed().printers) return p();
  return std::nullopt;
}

void SetPrintersProvider(std::function<std::optional<PrinterList>()> provider) {
  Installed().printers = std::move(provider);
}

std::vector<std::string> InstalledFontFaces() {
  if (const auto& p = Installed().fontFaces) return p();
  return {};
}

void SetFontFacesProvider(std::function<std::vector<std::string>()> provider) {
  Installed().fontFaces = std::move(provider);
}

void SetFontFaceProvider(std::function<bool(const std::string&)> provider) {
  Installed().fontFace = std::move(provider);
}

std::string FaceWithoutFoundry(const std::string& face) {
  // The last " [" is taken, so "A [b] [c]" becomes "A [b]"; a face that does not end in "]" is
  // returned whole.
  const std::size_t open = face.rfind(" [");
  if (open != std::string::npos && !face.empty() && face.back() == ']') return face.substr(0, open);
  return face;
}

bool FontFaceInstalled(const std::string& name) {
  if (const auto& p = Installed().fontFace) return p(name);
  // Only the listed face loses its suffix, so a listed "Name [x]" is found as "name" but not as
  // "Name [x]".
  for (const auto& face : InstalledFontFaces())
    if (SameFace(FaceWithoutFoundry(face), name)) return true;
  return false;
}

bool IsUserAdmin() { return geteuid() == 0; }

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const std::int64_t num = static_cast<std::int64_t>(a) * b;
  // Division truncates towards zero and the remainder decides the rounding: 7 x 1 / 2 gives 3 with
  // remainder 1, and twice 1 reaches 2, so the result is 4; with -7 it is -4.
  std::int64_t q = num / c;
  const std::int64_t r = num % c;
  // Halves and more go away from zero.
  if (2 * std::llabs(r) >= std::llabs(c)) q += ((num < 0) != (c < 0)) ? -1 : 1;
  // A result too large for int also gives -1, which callers cannot tell from a true -1.
  if (q > INT32_MAX || q < INT32_MIN) return -1;
  return static_cast<int>(q);
}

ScopedDesktop::ScopedDesktop()
    : monitors_(Installed().monitors),
      mainWindow_(Installed().mainWindow),
      printers_(Installed().printers),
      fontFaces_(Installed().fontFaces),
      fontFace_(Installed().fontFace) {}

// Puts back all five, changed or not, so nested scopes must end in the reverse of the order they
// began.
ScopedDesktop::~ScopedDesktop() {
  Installed().monitors = std::move(monitors_);
  Installed().mainWindow = std::move(mainWindow_);
  Installed().printers = std::move(printers_);
  Installed().fontFaces = std::move(fontFaces_);
  Installed().fontFace = std::move(fontFace_);
}

void ScopedDesktop::SetMonitors(std::vector<MonitorInfo> monitors) {
  SetMonitorsProvider([m = std::move(monitors)] { return m; });
}

void ScopedDesktop::SetMainWindow(std::optional<TRect> rect) {
  SetMainWindowProvider([rect] { return rect; });
}

void ScopedDesktop::SetPrinters(std::optional<PrinterList> printers) {
  SetPrintersProvider([p = std::move(printers)] { return p; });
}

void ScopedDesktop::SetFontFaces(std::vector<std::string> faces) {
  SetFontFacesProvider([f = std::move(faces)] { return f; });
  // An earlier one-face provider would otherwise go on answering FontFaceInstalled ahead of the
  // list just set.
  SetFontFaceProvider(nullptr);
}

}  // namespace platform
