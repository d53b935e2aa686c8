#pragma once
// Shared set-up of the column tests: the shipped section catalogue, a
// scripted user, and a bare design item that a check writes its sheet into.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/settings.h"
#include "model/calc_item.h"
#include "platform/user_interaction.h"
#include "sections/steel_catalogue.h"

#ifndef LINTORA_DATA_DIR
#define LINTORA_DATA_DIR "data"
#endif

namespace columntest {

// A design item that only holds lines and fail modes.
class TSheetItem : public TCalcItem {
public:
  TSheetItem() : TCalcItem(whStlCol, 1, 0, woUnknown) {}
};

inline bool Holds(const platform::TStringList& Lines, const std::string& Text) {
  for (int i = 0; i < Lines.Count(); ++i)
    if (Lines[i].find(Text) != std::string::npos) return true;
  return false;
}

class CatalogueFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ResetSettings();
    ResetSteelCatalogue();
    std::string file = LINTORA_DATA_DIR "/steel_sections.sdf";
    LoadSteelData(file);
    ASSERT_GT(SteelSectionCount(), 100);
  }
  void TearDown() override {
    ResetSteelCatalogue();
    ResetSettings();
  }
  static int Index(const std::string& Name) {
    const int i = SteelSecIndexByName(Name);
    EXPECT_GE(i, 0) << Name;
    return i;
  }
  platform::ScriptedInteraction ui;
};

}  // namespace columntest
