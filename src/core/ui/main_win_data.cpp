// What the main window loads at its first activation (the notes library's
// file, the PDF folder, then the data files of the subsystems) and the
// actions that need the steel catalogue.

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
#include "core/ui/main_win_registry.h"
#include "platform/errors.h"
#include "platform/folders.h"

void TMainWin::LoadStartupData() {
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

  // PDF folder: in the maker's folder of the user's documents (DocumentsFolder
  // is that maker's folder already).
  if (GetSettingStr(cfgPdfFolder).empty()) {
    std::string docs = SpecialFolderPath(CSIDL_PERSONAL);
    if (!docs.empty()) {
      std::string pdf = AddBackslash(docs) + "Corvane/" + "Lintora" + " PDFs";
      if (platform::ForceDirectories(pdf))
        SetSettingStr(cfgPdfFolder, pdf);
      else
        ShowErrorBox("Error creating folder", "Could not create PDF file folder", "Folder: " + pdf);
    }
  }

  // The data files of the subsystems (steel sections, timber grades).
  for (const TMainWinPart& p : MainWinParts())
    if (p.LoadStartupData) p.LoadStartupData(*this);
}

void TMainWin::EnableForSteelData() {
  const bool s = SteelReady();
  for (const char* a :
       {"acFileNew", "acFileOpen", "acFileSaveAs", "acProjectAddBeam", "acProjectAddLoadsOnlyBeam",
        "acProjectAddSteelBeam", "acProjectAddSteelTimberBeam", "acProjectAddStanch", "acProjectAddConn",
        "acProjectAddAngleCleatConn", "acProjectAddEndPlateConn", "acProjectAddFinPlateConn", "acItemSplice"})
    Action(a)->setEnabled(s);
  SetToolButtonEnabled(ToolButton("tbAddConn"), s);
  Action("acItemConnToggle")->setEnabled(false);
  if (!s) Action("acItemSteelCheck")->setEnabled(false);
  Menu("mnProject")->setEnabled(s);
}
