#pragma once
// Shared fixture of the steel beam tests: the beam fixture with the steel
// design registered and the shipped section catalogue loaded, and helpers
// that make a steel beam with a chosen section as the editor would.

#include <string>

#include "../beam/beam_test_support.h"
#include "sections/steel_catalogue.h"
#include "steelbeam/steel_beam_part.h"
#include "steelbeam/steel_beam_queries.h"

#ifndef LINTORA_DATA_DIR
#define LINTORA_DATA_DIR "data"
#endif

namespace steeltest {

using beamtest::Rec;

class SteelFixture : public beamtest::BeamFixture {
protected:
  void SetUp() override {
    BeamFixture::SetUp();
    ResetSteelCatalogue();
    RecreateDefaultBeamSteelData();
    LastNoSectionNotice = 0;
    std::string file = LINTORA_DATA_DIR "/steel_sections.sdf";
    LoadSteelData(file);
    ASSERT_GT(SteelSectionCount(), 100);
    RegisterSteelBeamDesign();
    RegisterSteelBeamQueries(main);
  }
  void TearDown() override {
    UnregisterSteelBeamDesign();
    RecreateDefaultBeamSteelData();
    ResetSteelCatalogue();
    BeamFixture::TearDown();
  }

  // A steel beam checking Section in Grade (n side by side), analysed.
  TBeam* SteelBeam(float Span, std::initializer_list<TBeamLoadRec> Loads, const std::string& Section,
                   TStlGrade Grade, int n = 1, TRestraintConditions Rest = srcFull) {
    TBeam* b = AddBeam(Span, "Test", Loads, whStlBeam);
    TStlBeam* d = Design(b);
    d->Data.SSort = soCheck;
    d->Data.StlGrade = Grade;
    d->Data.SetNoOfSecs(n);
    d->Data.RestCond = Rest;
    d->Data.Exposure = BFOmit;
    d->Data.FlagIf = 0;
    EXPECT_TRUE(d->SetStlSecName(Section)) << Section;
    b->SetEdited(true);
    b->RecalcAndRefresh();
    return b;
  }
  static TStlBeam* Design(TBeam* b) { return SteelDesignOf(b->StlBeam()); }
  static void Recalc(TBeam* b) {
    b->SetEdited(true);
    b->RecalcAndRefresh();
  }
  static bool PrintHolds(TStlBeam* d, const std::string& Text) { return Holds(d->PrintLines, Text); }
};

}  // namespace steeltest
