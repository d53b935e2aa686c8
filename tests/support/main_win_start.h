#pragma once
// The main window as the program starts it for a test: the steel data beside
// the program (the commands that add items wait for it), no start-up dialog,
// shown and through its first activation. The caller asserts
// FirstActivationDone(). AskInitials: the start asks for the user's initials
// as the program's own start does (answered by the caller).

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "model/ui/viewer.h"
#include "platform/message_carrier.h"

namespace testenv {

inline std::unique_ptr<TMainWin> StartMainWindow(const std::string& HomeRoot, bool AskInitials = false) {
  std::filesystem::copy_file(LINTORA_DATA_DIR "/steel_sections.sdf", HomeRoot + "/bin/steel_sections.sdf",
                             std::filesystem::copy_options::overwrite_existing);
  auto win = std::make_unique<TMainWin>(nullptr);
  win->AskInitialsAtStart = AskInitials;
  SetSettingBool(cfgShowStartupDialog, false);
  win->show();
  for (int i = 0; i < 200 && !win->FirstActivationDone(); ++i) QApplication::processEvents();
  return win;
}

// Lets queued messages and events run, as the event loop would.
inline void SettleEvents(int Rounds = 5) {
  for (int i = 0; i < Rounds; ++i) {
    QApplication::processEvents();
    platform::ProcessMessages();
  }
}

// The viewer with window number WinNo, or nullptr.
inline TViewer* ItemViewer(int WinNo) {
  return AsViewer(ParamToRef<QWidget>(SendToMainForm(WM_APP_FINDITEMWINDOW, 0, WinNo)));
}

}  // namespace testenv
