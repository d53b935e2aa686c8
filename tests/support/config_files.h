#pragma once
// A test of the configuration on real ini files: a temporary home, the master
// and user files at their usual places, a one-monitor desktop, and the start-up
// of the settings as the main window runs it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/colours_fonts.h"
#include "core/config.h"
#include "core/files.h"
#include "core/ini_locations.h"
#include "core/main_form_bus.h"
#include "core/settings.h"
#include "platform/message_carrier.h"
#include "platform/secret_store.h"
#include "platform/system.h"
#include "platform/user_interaction.h"
#include "support/test_env.h"

namespace testenv {

class ConfigFilesTest : public ::testing::Test {
protected:
  ConfigFilesTest() {
    desktop.SetMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}});
    desktop.SetFontFaces({});
    desktop.SetPrinters(std::nullopt);
    FreeHelperFonts();
    ResetSettings();
    ResetConfigValues();
    SetIniAdminCheck([] { return false; });
    masterPath = home.root + "/usr/share/Corvane/Nxa_Apps.ini";
    userPath = home.root + "/home/.local/share/Corvane/Nxa_Apps.ini";
  }
  ~ConfigFilesTest() override {
    ResetConfigValues();
    ResetSettings();
    FreeHelperFonts();
    SetIniAdminCheck(nullptr);
    SetIniPaths("", "");
    SetMainForm(nullptr);
    platform::ClearMessageQueue();
  }

  // The master and user files from texts, at their usual places.
  void Files(const std::string& master, const std::string& user) {
    WriteText(masterPath, master);
    WriteText(userPath, user);
    SetIniPaths(masterPath, userPath);
  }
  // The start-up of the main window: default layers, then the ini files.
  void StartUp() {
    InitConfig();
    ApplyWindowColourDefaults();
    ApplyStdFontDefaults();
    ReadConfig();
  }
  // A fresh program start on the same files.
  void Restart() {
    ResetSettings();
    ResetConfigValues();
    FreeHelperFonts();
    StartUp();
  }
  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    for (const auto& b : ui.boxes)
      if (b.Kind == platform::BoxKind::Warning) out.push_back(b.Text);
    return out;
  }

  // Every XDG location and the program folder inside one temporary folder.
  TempHome home{ResetFolderCaches};
  platform::ScriptedInteraction ui;
  platform::MemorySecretStore secrets;
  platform::ScopedDesktop desktop;
  std::string masterPath, userPath;
};

}  // namespace testenv
