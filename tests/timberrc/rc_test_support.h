#pragma once
// Shared fixture of the RC beam tests: the beam fixture with the RC design
// registered and its record query answered, and a helper that makes an RC
// beam with its record set as the editor would.

#include <functional>
#include <string>

#include "../beam/beam_test_support.h"
#include "timberrc/rc_beam_part.h"

namespace rctest {

using beamtest::Rec;

class RCFixture : public beamtest::BeamFixture {
protected:
  void SetUp() override {
    BeamFixture::SetUp();
    ResetDefaultRCBeamData();
    RegisterRCBeamDesign();
    RegisterRCBeamQueries(main);
  }
  void TearDown() override {
    UnregisterRCBeamDesign();
    ResetDefaultRCBeamData();
    BeamFixture::TearDown();
  }

  // An RC beam of the span and loads (no automatic own weight), its record
  // set by Setup, designed.
  TBeam* RCBeam(float Span, std::initializer_list<TBeamLoadRec> Loads,
                const std::function<void(TBeamRCData&)>& Setup) {
    TBeam* b = AddBeam(Span, "Test", Loads, whRCBeam);
    b->SetAutoOW(false);
    Setup(Design(b)->Data());
    Recalc(b);
    return b;
  }
  // The worked beam of several tests: 300 x 500, d 450, C30/37, three H16, on 5 m
  // under G 10 + Q 8 kN/m; More changes the record further.
  TBeam* WorkedBeam(const std::function<void(TBeamRCData&)>& More = {}) {
    return RCBeam(5, {Rec('U', duDead, "Slab", "10"), Rec('U', duQA, "Floor", "8")}, [&More](TBeamRCData& D) {
      D.Breadth = 300;
      D.Height = 500;
      D.dTens = 450;
      D.ConcGrade = C3037;
      D.TensBarCount1 = 3;
      D.TensBarDiam1 = 16;
      if (More) More(D);
    });
  }
  static TRCBeam* Design(TBeam* b) { return RCDesignOf(b->RCBeam()); }
  static void Recalc(TBeam* b) {
    b->SetEdited(true);
    if (TBeamPart* p = b->RCBeam()) p->SetEdited(true);
    b->RecalcAndRefresh();
  }
  static bool PrintHolds(TRCBeam* d, const std::string& Text) { return Holds(d->PrintLines, Text); }
};

}  // namespace rctest
