#pragma once
// Shared fixture of the timber beam tests: the beam fixture with the timber
// design registered, the built-in grade table and fresh default records, and
// a helper that makes a timber beam with given sizes as the editor would.

#include <functional>
#include <string>

#include "../beam/beam_test_support.h"
#include "beam/bearings.h"
#include "sections/timber_grades.h"
#include "timberrc/timber_beam_part.h"

namespace timbertest {

using beamtest::Rec;

class TimberFixture : public beamtest::BeamFixture {
protected:
  void SetUp() override {
    BeamFixture::SetUp();
    FreeTimberGrades();
    RecreateDefaultTimberBeamData();
    ResetDefaultBearings();
    RegisterTimberBeamDesign();
    RegisterTimberBeamQueries(main);
  }
  void TearDown() override {
    UnregisterTimberBeamDesign();
    RecreateDefaultTimberBeamData();
    ResetDefaultBearings();
    BeamFixture::TearDown();
    FreeTimberGrades();
  }

  // A timber beam of Width x Depth in Grade, no own weight, flag off; Setup
  // changes the record before the beam is analysed.
  TBeam* TimberBeam(float Span, std::initializer_list<TBeamLoadRec> Loads, const std::string& Width,
                    const std::string& Depth, const std::string& Grade,
                    const std::function<void(TBeamTimberData&)>& Setup = {}, TItemTypes Kind = whTimBeam) {
    TBeam* b = AddBeam(Span, "Test", Loads, Kind);
    b->SetAutoOW(false);
    TFlitchBeam* d = Design(b);
    d->Data.bXP = Width;
    d->Data.dXP = Depth;
    d->Data.IsGlulam = false;
    d->Data.SetGrade(Grade);
    d->Data.FlagIf = 99;
    d->Data.LiveLoadDur = tldMed;
    d->Data.Wet = TimSC1;
    d->Data.SpanMaxDefXP = "L/250";
    if (Setup) Setup(d->Data);
    Recalc(b);
    return b;
  }
  static TFlitchBeam* Design(TBeam* b) { return TimberDesignOf(b->TimBeam()); }
  static void Recalc(TBeam* b) {
    b->SetEdited(true);
    b->RecalcAndRefresh();
  }
  static bool PrintHolds(TFlitchBeam* d, const std::string& Text) { return Holds(d->PrintLines, Text); }
};

}  // namespace timbertest
