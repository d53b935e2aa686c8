#pragma once
// Shared set-up of the section tests: a clean catalogue and settings table for
// every test, the scripted user interaction, and sections made from one line of
// the steel data file.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/settings.h"
#include "core/str_utils.h"
#include "platform/user_interaction.h"
#include "sections/section_kinds.h"
#include "sections/steel_catalogue.h"

#ifndef LINTORA_TEST_FIXTURES
#define LINTORA_TEST_FIXTURES "/work/main/tests/fixtures"
#endif
#ifndef LINTORA_DATA_DIR
#define LINTORA_DATA_DIR "/work/main/data"
#endif

inline const std::string kFixtureFile = LINTORA_TEST_FIXTURES "/sections/steel_fixture.sdf";
inline const std::string kShippedFile = LINTORA_DATA_DIR "/steel_sections.sdf";

// A section from one SDF23 line of the data file (spaces allowed).
inline std::unique_ptr<TStlSection> MakeSection(const std::string& Line) {
  const std::string s = RemoveChar(' ', Line);
  auto sec = CreateSectionOfKind(SectionFamilyOfName(RemoveChar('"', CommaField(s, 1))));
  if (sec) sec->ProcessFileDataLine(SDF23, s);
  return sec;
}

class SectionsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetSettings();
    ResetSteelCatalogue();
    SetFallbackSteelDataFile("");
  }
  void TearDown() override {
    ResetSteelCatalogue();
    SetFallbackSteelDataFile("");
    ResetSettings();
  }
  // Loads a file that must load.
  void LoadFile(const std::string& Path) {
    std::string name = Path;
    LoadSteelData(name);
    ASSERT_TRUE(SteelDataLoaded) << Path;
  }
  platform::ScriptedInteraction ui;
};

// A folder of its own under the system's temporary folder, removed afterwards.
class TempFolder {
public:
  TempFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("lintora-sections-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const std::string& Name, const std::string& Content) const {
    const std::string p = (path_ / Name).string();
    std::ofstream(p, std::ios::binary) << Content;
    return p;
  }
  std::string Path(const std::string& Name) const { return (path_ / Name).string(); }

private:
  std::filesystem::path path_;
  static inline int counter_ = 0;
};
