#pragma once
// The main window as the program starts it for a test: the steel data beside
// the program (the commands that add items wait for it), no start-up dialog,
// shown and through its first activation. The caller asserts
// FirstActivationDone().

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "core/settings.h"
#include "core/ui/main_win.h"

namespace testenv {

inline std::unique_ptr<TMainWin> StartMainWindow(const std::string& HomeRoot) {
  std::filesystem::copy_file(LINTORA_DATA_DIR "/steel_sections.sdf", HomeRoot + "/bin/steel_sections.sdf",
                             std::filesystem::copy_options::overwrite_existing);
  auto win = std::make_unique<TMainWin>(nullptr);
  SetSettingBool(cfgShowStartupDialog, false);
  win->show();
  for (int i = 0; i < 200 && !win->FirstActivationDone(); ++i) QApplication::processEvents();
  return win;
}

}  // namespace testenv
