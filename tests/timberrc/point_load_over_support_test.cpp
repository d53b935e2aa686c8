// A point load standing over a support goes straight into it: the timber and
// RC shear checks take the span's side of either support alike. Span 2.7 m,
// G 5.1 kN/m, QS 6 kN over R1 or over R2 (6.10): the span's shear at either
// end is the UDL's alone, 1.35 x 5.1 x 2.7/2 = 9.295 kN; with the point load
// in it, 9.295 + 1.5 x 6 = 18.295 kN.

#include <string>

#include "rc_test_support.h"
#include "timber_test_support.h"

namespace {

using beamtest::Rec;

class TimberPointOverSupport : public timbertest::TimberFixture {};
class RCPointOverSupport : public rctest::RCFixture {};

}  // namespace

TEST_F(TimberPointOverSupport, TakesTheSameShearAtEitherEnd) {
  for (const char* at : {"0", "2.7"}) {
    SCOPED_TRACE(std::string("QS 6 kN at ") + at);
    TBeam* b =
        TimberBeam(2.7f, {Rec('U', duDead, "G", "5.1"), Rec('P', duQS, "QS", "6", at)}, "75", "225", "C24");
    EXPECT_NEAR(Design(b)->MaxSF, 9.295, 0.005);
  }
}

TEST_F(RCPointOverSupport, TakesTheSameShearAtEitherFace) {
  // No support width: the faces are the supports themselves.
  for (const char* at : {"0", "2.7"}) {
    SCOPED_TRACE(std::string("QS 6 kN at ") + at);
    TBeam* b =
        RCBeam(2.7f, {Rec('U', duDead, "G", "5.1"), Rec('P', duQS, "QS", "6", at)}, [](TBeamRCData& D) {
          D.Breadth = 300;
          D.Height = 500;
          D.dTens = 450;
          D.ConcGrade = C3037;
          D.TensBarCount1 = 3;
          D.TensBarDiam1 = 16;
          D.BearLen = 0;
        });
    EXPECT_NEAR(Design(b)->VEdFace, 9.295, 0.005);
  }
}
