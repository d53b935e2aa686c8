// What the main window loads at its first activation (the steel and timber
// data, the notes library's file, the PDF folder) and the actions that need
// the steel catalogue.

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QToolButton>

#include "core/config.h"
#include "core/files.h"
#include "core/message_boxes.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "sections/steel_catalogue.h"
#include "sections/timber_grades.h"

bool SteelCatalogueLoaded() { return SteelDataLoaded && SteelSectionCount() > 0; }
void FreeTimberData() { FreeTimberGrades(); }

void TMainWin::LoadStartupData() {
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

  // The standard notes library's file; the library itself is read by its own subsystem.
  if (StdNotesFileName.empty() || !platform::FileExists(StdNotesFileName)) {
    std::string folder = MakerUserDataFolder();
    if (!folder.empty() && platform::ForceDirectories(folder)) {
      std::string target = AddBackslash(folder) + "StdNotes.rfql";
      std::string shipped = AddBackslash(ProgramFolder()) + "StdNotes.rfql";
      if (StdNotesFileName.empty() && !platform::FileExists(target) && platform::FileExists(shipped))
        ShellFileCopy(shipped, target, "Copying standard notes file");
      StdNotesFileName = target;
    }
  }

  // PDF folder.
  if (GetSettingStr(cfgPdfFolder).empty()) {
    std::string docs = DocumentsFolder();
    if (!docs.empty()) {
      std::string pdf = AddBackslash(docs) + "Corvane/" + "Lintora" + " PDFs";
      if (platform::ForceDirectories(pdf))
        SetSettingStr(cfgPdfFolder, pdf);
      else
        ShowErrorBox("Error creating folder", "Could not create PDF file folder", "Folder: " + pdf);
    }
  }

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

void TMainWin::EnableForSteelData() {
  const bool s = SteelSectionCount() > 0;
  for (const char* a :
       {"acFileNew", "acFileOpen", "acFileSaveAs", "acProjectAddBeam", "acProjectAddLoadsOnlyBeam",
        "acProjectAddSteelBeam", "acProjectAddSteelTimberBeam", "acProjectAddStanch", "acProjectAddConn",
        "acProjectAddAngleCleatConn", "acProjectAddEndPlateConn", "acProjectAddFinPlateConn", "acItemSplice"})
    Action(a)->setEnabled(s);
  ToolButton("tbAddConn")->setEnabled(s);
  Action("acItemConnToggle")->setEnabled(false);
  if (!s) Action("acItemSteelCheck")->setEnabled(false);
  Menu("mnProject")->setEnabled(s);
}
