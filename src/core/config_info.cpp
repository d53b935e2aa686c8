/*
 * Builds the configuration report as a list of mark-up strings, in the order in which they are
 * added. What only a window knows arrives in the argument; folders, file names, fonts and the
 * user's initials are read from the program's settings and globals, so the report shows what is in
 * force at the moment of the call and belongs after the settings have been read. Counts, the
 * processed script list and the printer fonts come through SetupHooks. No setting is changed here:
 * fonts are described from a temporary object and the headings are sorted in a copy.
 */
#include "core/config_info.h"

#include <algorithm>

#include "core/app_state.h"
#include "core/colours_fonts.h"
#include "core/config.h"
#include "core/ini_locations.h"
#include "core/settings.h"
#include "core/setup_logic.h"
#include "platform/user_store.h"

// A fixed text that no build step updates, so it has to be edited by hand.
const char* const ProgramBuildDateText = "28 Sept 2021";

namespace {

// Loads the stored setting into a temporary font and describes that, so no font in use is touched.
std::string FontOf(int Id) {
  platform::TFont f;
  ApplyFontSetting(Id, &f);
  return FontDescription(f);
}

// Row("Help file:", "x") gives "<!>Help file:<!>x". Text that a caller appends to the result joins
// the value part.
std::string Row(const std::string& Label, const std::string& Value) { return "<!>" + Label + "<!>" + Value; }

}  // namespace

std::vector<std::string> ConfigInfoLines(const TConfigInfoFacts& F) {
  std::vector<std::string> L;
  auto add = [&L](const std::string& s) { L.push_back(s); };
  add(std::string("<h>") + ProgramName + " program information");
  add("<½>");
  add("");
  add("Information compiled " + F.Today + " " + F.Time);
  add("");
  add("OS: " + F.OSName + "  Computer name: " + F.ComputerName);
  add("");
  TConfigInfoMonitor cur;
  // An index outside the list leaves the defaults, 0x0 at 96 dpi. The sign is tested before the
  // cast, since a negative index would otherwise become a huge unsigned one.
  if (F.CurrentMonitor >= 0 && F.CurrentMonitor < static_cast<int>(F.Monitors.size()))
    cur = F.Monitors[static_cast<std::size_t>(F.CurrentMonitor)];
  // One monitor of 1920 by 1080 at 96 dpi with a 1200 by 800 window reads "Screen resolution:
  // 1920x1080 96 dpi   Application window: 1200 x 800". When maximized, the window's width and
  // height are not used.
  add(std::string(F.Monitors.size() > 1 ? "Current monitor" : "Screen") +
      " resolution: " + std::to_string(cur.Width) + "x" + std::to_string(cur.Height) + " " +
      std::to_string(cur.PixelsPerInch) + " dpi   Application window: " +
      (F.MainMaximized ? std::string(" Maximized")
                       : std::to_string(F.MainWidth) + " x " + std::to_string(F.MainHeight)));
  if (!F.Monitors.empty()) {
    add("");
    // The report numbers monitors from 1, while CurrentMonitor counts from 0.
    for (std::size_t i = 0; i < F.Monitors.size(); ++i) {
      const TConfigInfoMonitor& m = F.Monitors[i];
      add("Monitor " + std::to_string(i + 1) + ": " + std::to_string(m.Width) + " x " +
          std::to_string(m.Height) + ", x/y: " + std::to_string(m.Left) + "/" + std::to_string(m.Top) +
          "   " + std::to_string(m.PixelsPerInch) + " dpi ");
    }
  }
  add("");
  if (!F.ExecutableDate.empty())
    add(std::string(ProgramName) + " release " + ProgramVersionText + " (" + F.ExecutableDate + ")");
  add("");
  add("Current user initials " + UserInitials);
  add("");
  add("!-32,33");
  add("Files and folders used by this program:");
  add("");
  add(Row("Program file:", F.ExecutablePath));
  add(Row("Help file:", HelpBuiltIn));
  // Calling an empty std::function throws, so the hook is tested first and 0 stands in for the
  // count.
  const int sections = SetupHooks.SteelSectionCount ? SetupHooks.SteelSectionCount() : 0;
  add(Row("Steel section data file:", GetSettingStr(cfgSteelDataFile)) + ": " + std::to_string(sections) +
      " sections");
  // "DEFAULT" is the word ReadFileData stores when the timber file cannot be used; it is shown as
  // a phrase because it is not a path.
  const std::string timber = GetSettingStr(cfgTimberDataFile);
  const int grades = SetupHooks.TimberGradeCount ? SetupHooks.TimberGradeCount() : 0;
  add(Row("Timber data file:", timber == "DEFAULT" ? " Program internal default data" : timber) + ": " +
      std::to_string(grades) + " species");
  add(Row("Standard notes file:", StdNotesFileName));
  add("");
  add(Row("Page heading folder:", HeadingFolder));
  add(Row("Current heading file:", DefaultHeadingFile));
  add("");
  add(Row("Project file folder:", GetSettingStr(cfgProjectFolder)));
  add("");
  add(Row("Text file folder:", GetSettingStr(cfgTextFolder)));
  add("");
  add(Row("PDF file folder:", GetSettingStr(cfgPdfFolder)));
  add("");
  add(Row("Script import/export folder:", ScriptFolder));
  add(Row("Processed script list:", SetupHooks.HandledScriptsFile ? SetupHooks.HandledScriptsFile() : ""));
  if (!GetSettingStr(cfgSetupLog).empty()) {
    add("");
    add(Row("Last install log file:", GetSettingStr(cfgSetupLog)));
  }
  add("");
  add("<!>Headings:");
  // Sorted in a copy so that the dictionary keeps its own order. The comparison goes by character
  // code, so "Zeta" comes before "alpha".
  std::vector<THeadingEntry> headings = HeadingDictionary;
  std::sort(headings.begin(), headings.end(),
            [](const THeadingEntry& a, const THeadingEntry& b) { return a.Name < b.Name; });
  // The star marks the default heading. Without the empty test, every heading that has no file
  // would be starred while no default is set.
  for (const THeadingEntry& h : headings)
    add("<!>" + h.Name + ":<!>" + h.File + (h.File == DefaultHeadingFile && !h.File.empty() ? " *" : ""));
  add("");
  add("<!>Program settings<!>(INI) files:");
  add("");
  // The ini files' other names are kept in the desktop's own stores, which
  // stand in for the registry keys.
  const std::string masterFamily = MasterIniFamily().empty() ? "Corvane" : MasterIniFamily();
  // The substitute name only decides which key file the report names; the stored family stays
  // empty.
  const std::string userFamily = UserIniFamily().empty() ? "Corvane" : UserIniFamily();
  add(Row("  Shared settings:", MasterIniPath()));
  add(std::string(33, ' ') + "<!><!> (file location stored as AppsMasterIniFile in " +
      platform::StoreKey::KeyFile(platform::StoreScope::Machine, masterFamily) + ")");
  add(Row("  Current user settings:", UserIniPath()));
  add("<!><!> (file location stored as AppsIniFile in " +
      platform::StoreKey::KeyFile(platform::StoreScope::User, userFamily) + ")");
  add("");
  add(Row("Current theme:", F.ThemeName));
  add("");
  add(Row("Screen fonts:  Normal:", FontOf(cfgNormalFont)));
  add(Row("Notes:", FontOf(cfgNoteFont)));
  add(Row("Emphasis:", FontOf(cfgEmphasisFont)));
  add(Row("Section name:", FontOf(cfgSectionFont)));
  add(Row("Subhead:", FontOf(cfgSubheadFont)));
  add(Row("Code reference:", FontOf(cfgECRefFont)));
  add(Row("Text editor:", FontOf(cfgEditorFont)));
  add(Row("Toolbar captions:", FontOf(cfgToolbarFont)));
  add(Row("Dialog text:", FontOf(cfgDialogFont)));
  add(Row("Project Manager:", FontOf(cfgPrjMgrFont)));
  add("");
  add(Row("Window captions:", F.CaptionFont + " (set by the desktop)"));
  add(Row("Menu:", F.MenuFont + " (do.)"));
  add("");
  // Without the hook the title line is left out too, so no heading stands over an empty list.
  if (SetupHooks.OutputFontReportLines) {
    add("Printer fonts for current printer (" + F.PrinterName + "):");
    for (const std::string& s : SetupHooks.OutputFontReportLines()) add(s);
  }
  add("<½>");
  add("<@>Technical support for " + std::string(ProgramName) +
      " is found on the support forums of the program's web site (Help > Corvane Software Support Forums); "
      "please copy or print this report and attach it to your question.");
  return L;
}
