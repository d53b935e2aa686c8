#pragma once
// Shared fixture of the splice tests: the steel beam fixture with the splice
// items, the beam's splice part and the splice queries registered, and a
// steel beam on a 305 x 165 x 40 UB in S275 holding an end plate splice with
// two rows of M20 8.8 bolts on a 25 mm plate, whose resistances the tests
// work out by hand.

#include "../steelbeam/steelbeam_test_support.h"
#include "splices/ep_splice.h"
#include "splices/splice_part.h"
#include "splices/splices_registration.h"
#include "steelbeam/web_opening_part.h"

namespace splicetest {

using beamtest::Rec;

// An end plate's detail: plate height, width and thickness, bolt diameter,
// cross centres, vertical pitch, top and second row down, rows.
struct TEPDetail {
  int Ht = 0, Wid = 0, Thk = 0, Diam = 0, HPitch = 0, VPitch = 0, Down1 = 0, Down2 = 0, Pairs = 0;
};

inline void SetDetail(TEPSpliceData& d, const TEPDetail& e) {
  d.EPPlateHt = e.Ht;
  d.EPPlateWid = e.Wid;
  d.EPPlateThk = e.Thk;
  d.EPBoltDiam = e.Diam;
  d.EPBoltHPitch = e.HPitch;
  d.EPBoltVPitch = e.VPitch;
  d.EPBolt1Down = e.Down1;
  d.EPBolt2Down = e.Down2;
  d.EPBoltPairs = e.Pairs;
}

class SpliceFixture : public steeltest::SteelFixture {
protected:
  void SetUp() override {
    SteelFixture::SetUp();
    ProjectInfo.UseEq = ueq610;
    RegisterSpliceItems();
    RegisterSpliceQueries(main);
    // The steel grade of a beam is answered with the openings' queries.
    RegisterWebOpeningQueries(main);
  }
  void TearDown() override {
    ResetItemListState();
    UnregisterSpliceItems();
    SteelFixture::TearDown();
  }

  // The two-row detail: plate 310 x 165 x 25, M20 8.8 at 90 cross centres,
  // top row 60 and bottom row 250 below the top of the plate.
  static void TwoRows(TEPSpliceData& d) {
    SetDetail(d, {310, 165, 25, 20, 90, 50, 60, 250, 2});
    d.BoltGrade = bg88;
  }

  // A steel beam with an end plate splice at x1 (and x2), analysed.
  TJxZvEPSplice* SplicedBeam(TBeam*& b, float Span, std::initializer_list<TBeamLoadRec> Loads, float x1,
                             float x2 = 0) {
    b = SteelBeam(Span, Loads, "305x165x40 UB", S275);
    auto* s = ParamToRef<TJxZvEPSplice>(
        SendToMainForm(WM_APP_SETSPLICETYPE, static_cast<platform::WPARAM>(b->Id()), sptBeamEndPlate));
    EXPECT_NE(s, nullptr);
    if (!s) return nullptr;
    TwoRows(s->GetData());
    s->GetData().xPos1 = x1;
    s->GetData().xPos2 = x2;
    Recalc(b);
    return s;
  }

  // An end plate splice of detail E with Bolts at x1 in a steel beam of
  // Section, analysed.
  TJxZvEPSplice* EPSplicedBeam(TBeam*& b, float Span, std::initializer_list<TBeamLoadRec> Loads,
                               const std::string& Section, const TEPDetail& E, TBoltGrade Bolts, float x1) {
    b = SteelBeam(Span, Loads, Section, S275);
    auto* s = ParamToRef<TJxZvEPSplice>(
        SendToMainForm(WM_APP_SETSPLICETYPE, static_cast<platform::WPARAM>(b->Id()), sptBeamEndPlate));
    EXPECT_NE(s, nullptr);
    if (!s) return nullptr;
    SetDetail(s->GetData(), E);
    s->GetData().BoltGrade = Bolts;
    s->GetData().xPos1 = x1;
    Recalc(b);
    return s;
  }

  static bool SheetHolds(TBaseSplice* s, const std::string& Text) { return Holds(s->PrintLines, Text); }
};

}  // namespace splicetest
