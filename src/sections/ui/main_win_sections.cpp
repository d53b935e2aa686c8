#include "sections/ui/main_win_sections.h"

#include <QCoreApplication>

#include "core/config.h"
#include "core/message_boxes.h"
#include "core/settings.h"
#include "core/setup_logic.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_registry.h"
#include "platform/errors.h"
#include "sections/steel_catalogue.h"
#include "sections/steel_tables.h"
#include "sections/timber_grades.h"

bool SteelCatalogueLoaded() { return SteelDataLoaded && SteelSectionCount() > 0; }

namespace {

void LoadSteelAndTimberData() {
  // Steel data: the loader may hand back another name to try.
  std::string steel = GetSettingStr(cfgSteelDataFile);
  if (!steel.empty() && SteelSectionCount() == 0) {
    QCoreApplication::processEvents();
    std::string name = steel;
    LoadSteelData(name);
    if (!SteelDataLoaded && name != steel) {
      LoadSteelData(name);
      if (SteelDataLoaded) {
        SetSettingStr(cfgSteelDataFile, name);
        ShowInfoBox("Data fix", "The steel data file name has been changed", "New file: " + name);
      }
    }
  }
  QCoreApplication::processEvents();

  // Timber data.
  std::string timber = GetSettingStr(cfgTimberDataFile);
  if (timber.empty()) timber = "DEFAULT";
  try {
    if (timber != "DEFAULT") {
      std::string name = timber;
      ReadTimberGrades(name);
      timber = name;
    }
    SetSettingStr(cfgTimberDataFile, timber);
  } catch (const std::exception& e) {
    ShowErrorBox("Error reading timber data file", std::string("Timber data file error: ") + e.what(),
                 "File: " + timber);
    throw platform::Exception("Timber data file read error [" + timber + "]: " + e.what());
  }
}

}  // namespace

void RegisterSectionsWithMainWin() {
  TMainWinPart part;
  part.Name = "Section data";
  part.Create = [](TMainWin& Win) {
    Win.SteelDataReady = SteelCatalogueLoaded;
    // What the user setup and the configuration report need of the section data.
    TMainWin* w = &Win;
    SetupHooks.LoadedSecTypes = [] { return LoadedSecTypes; };
    SetupHooks.SteelSectionCount = [] { return SteelSectionCount(); };
    SetupHooks.LoadSteelData = [](const std::string& File) {
      std::string name = File;
      LoadSteelData(name);
    };
    SetupHooks.EnableForSteelData = [w] { w->EnableForSteelData(); };
    SetupHooks.TimberGradeCount = [] { return TimberGradeCount(); };
    SetupHooks.SaveTimberGrades = [](const std::string& File) { SaveTimberGrades(File); };
  };
  part.LoadStartupData = [](TMainWin&) { LoadSteelAndTimberData(); };
  part.Close = [](TMainWin&) {
    FreeTimberGrades();
    SetupHooks.LoadedSecTypes = nullptr;
    SetupHooks.SteelSectionCount = nullptr;
    SetupHooks.LoadSteelData = nullptr;
    SetupHooks.EnableForSteelData = nullptr;
    SetupHooks.TimberGradeCount = nullptr;
    SetupHooks.SaveTimberGrades = nullptr;
  };
  RegisterMainWinPart(std::move(part));
}
