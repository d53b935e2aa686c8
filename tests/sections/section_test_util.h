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

// Lines of the steel data file shared by several section tests.
inline const char* const kUB305 =
    "UB,305,165,40,303.4,165,6,10.2,8.9,265.2,51.3,8500,764,12.9,3.86,560,623,142,92.6,0.164,14.7,40.3,0";
inline const char* const kUC356 =
    "UC,356,368,129,355.6,368.6,10.4,17.5,15.2,290.2,164,40200,14600,15.6,9.43,2260,2480,1200,793,4.18,153,"
    "129,0";
inline const char* const kPFC300 =
    "PFC,300,100,46,300,100,9,16.5,15,237,58,8230,568,11.9,3.13,549,641,148,81.7,0.0813,36.8,45.5,3.05";
inline const char* const kCHS168 =
    "CHS,168.3,168.3,39,168.3,168.3,10,10,0,148.3,49.7,1560,1560,5.61,5.61,186,251,251,186,0,3130,39,0";
inline const char* const kCHC168 =
    "CHC,168.3,168.3,20.1,168.3,168.3,5,5,0,158.3,25.7,856,856,5.78,5.78,102,133,133,102,0,1710,20.1,0";
inline const char* const kSHS100 =
    "SHS,100,100,14.7,100,100,5,5,0,85,18.7,279,279,3.86,3.86,55.9,66.4,66.4,55.9,0,439,14.7,0";
inline const char* const kSHC100 =
    "SHC,100,100,14.4,100,100,5,5,0,85,18.4,271,271,3.84,3.84,54.2,64.6,64.6,54.2,0,441,14.4,0";
inline const char* const kRHS200 =
    "RHS,200,100,22.6,200,100,5,5,0,185,28.7,1500,505,7.21,4.19,149,185,114,101,0,1200,22.6,0";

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
