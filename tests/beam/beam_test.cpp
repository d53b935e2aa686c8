// The beam item: its analysis and sheet, answers to other items, references
// between beams, reports and QA lines, against values worked by hand.

#include <cmath>
#include <string>
#include <vector>

#include "beam/beam_tables.h"
#include "beam/beam_test_support.h"
#include "core/str_utils.h"
#include "loads/action_envelope.h"
#include "loads/diagrams.h"
#include "model/calc_item.h"
#include "model/qa_file.h"
#include "platform/canvas.h"
#include "platform/locale.h"
#include "support/qa_fields.h"

namespace {

using namespace beamtest;

class BeamTest : public BeamFixture {};

// Simple span L = 6 m, UDL 5 kN/m dead and 3 kN/m imposed (QA).
//   R1 = R2: dead 5 x 6 / 2 = 15, live 3 x 6 / 2 = 9, total 24 kN
//   6.10 (Table NA.A1.2(B)): 1.35 x 15 + 1.5 x 9 = 33.75 kN
//   M max = (1.35 x 5 + 1.5 x 3) x 6^2 / 8 = 11.25 x 4.5 = 50.625 kNm at 3 m
//   E I delta mid-span = 5 w L^4 / 384: dead 84.375, live 50.625, total 135 kN m3
TEST_F(BeamTest, SimpleSpanAnswersItsReactionsMomentsAndDeflections) {
  TBeam* b = AddBeam(6, "Floor beam B1", {Rec('U', duDead, "Slab", "5"), Rec('U', duQA, "Floor", "3")});
  b->RecalcAndRefresh();
  struct Case {
    const char* what;
    float got;
    double expected;
  };
  TBeamLoadList& L = b->Loads();
  const Case cases[] = {
      {"R1 dead", b->GetR1UnfDead(), 15},
      {"R2 dead", b->GetR2UnfDead(), 15},
      {"R1 live", b->GetR1UnfLive(), 9},
      {"R2 live", b->GetR2UnfLive(), 9},
      {"R1 6.10", b->GetR1FactMax(), 33.75},
      {"R2 6.10", b->GetR2FactMax(), 33.75},
      {"M max", L.SpanMaxBM().LdValue, 50.625},
      {"at", L.SpanMaxBM().LdPos, 3},
      {"BM at 3 m, 6.10", b->GetBMat(loMax, AllDurations(), eq610, 3), 50.625},
  };
  for (const Case& c : cases) EXPECT_REL(c.got, c.expected, Single) << c.what;
  // The list keeps deflection coefficients to 2 decimals: within 0.0051 (a
  // rounded half of 50.625 may fall either way in a Single).
  EXPECT_NEAR(L.SpanDefDead(), 84.375, 0.0051);
  EXPECT_NEAR(L.SpanDefLive(), 50.625, 0.0051);
  EXPECT_NEAR(L.SpanDefTotal(), 135, 0.0051);

  // On the sheet: pair decimals of 50.625 with 33.75 (mean 42.2: 1 decimal);
  // totals with the decimals of the larger 6.10 reaction (33.75 > 25: 1).
  EXPECT_TRUE(Holds(b->DispLines, "Maximum B.M. = 50.6 kNm (6.10) at 3.00 m. from R1"));
  EXPECT_TRUE(Holds(b->DispLines, "<!>Factored (6.10):<!>67.5 kN<!>33.75<!>33.75"));
  EXPECT_TRUE(Holds(b->DispLines, "<!>Dead/Permanent (unfactored):<!>30.0 kN<!>15.00<!>15.00"));
  // The table's tab line for a 9-character longest name and narrow texts.
  EXPECT_TRUE(Holds(b->DispLines, "!2,6,17,28,36,47,-63,-72,-80"));
  EXPECT_TRUE(Holds(b->PrintLines, "Floor beam B1"));
  EXPECT_FALSE(b->Edited());
}

// The B.M. and S.F. diagram draws the combination the sheet beside it works
// with, and says which. 6 m, G 10 + QA 5 kN/m (psi0 = 0.7), or G 10 + QA 1:
//   6.10:  w = 1.35 x 10 + 1.5 x 5 = 21 kN/m;            M = wL^2/8 = 94.5, V = wL/2 = 63
//   6.10b: w = 0.925 x 1.35 x 10 + 1.5 x 5 = 19.9875;     M = 89.94375, V = 59.9625
//          (6.10a: 13.5 + 1.5 x 0.7 x 5 = 18.75 is less)
//   6.10a: w = 13.5 + 1.5 x 0.7 x 1 = 14.55;              M = 65.475, V = 43.65
//          (6.10b: 12.4875 + 1.5 = 13.9875 is less)
TEST_F(BeamTest, TheMomentDiagramDrawsTheCombinationOfItsSheet) {
  const struct {
    TUseEquation Use;
    const char* Imposed;
    double M, V;
    const char* Eq;
    const char* Sheet;
  } cases[] = {
      {ueq610, "5", 94.5, 63, "6.10", "Maximum B.M. = 94.5 kNm (6.10)"},
      {ueq610ab, "5", 89.94375, 59.9625, "6.10b", "Maximum B.M. = 89.9 kNm (6.10b)"},
      {ueq610ab, "1", 65.475, 43.65, "6.10a", "Maximum B.M. = 65.5 kNm (6.10a)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Eq);
    ProjectInfo.UseEq = c.Use;
    TBeam* b = AddBeam(6, "Diagram", {Rec('U', duDead, "Slab", "10"), Rec('U', duQA, "Floor", c.Imposed)});
    b->RecalcAndRefresh();
    EXPECT_TRUE(Holds(b->DispLines, c.Sheet));
    platform::RecordingCanvas canvas;
    TBMSFDiag d(b->Id(), {0, 0, 800, 400}, &canvas);
    // The moment at mid-span is sampled; the shear is sampled 1 mm from R1,
    // w x 0.001 below R1 (0.03 kN at most).
    EXPECT_NEAR(d.DataList[1].MaxV, c.M, c.M * 1e-5);
    EXPECT_NEAR(d.DataList[0].MaxV, c.V, 0.03);
    EXPECT_EQ(d.GetTitle(),
              std::string("Bending moment and shear force (factored [") + c.Eq + "], all loads applied)");
    d.Draw();
    bool titled = false;
    for (const auto& k : canvas.Calls) titled = titled || (k.Op == "TextOut" && k.Text == d.GetTitle());
    EXPECT_TRUE(titled);
  }
}

TEST_F(BeamTest, ABeamWithoutLoadsSaysSo) {
  TBeam* b = AddBeam(5, "Empty", {});
  b->RecalcAndRefresh();
  ASSERT_EQ(b->DispLines.Count(), 1);
  EXPECT_EQ(b->DispLines[0], "NO LOAD ENTERED");
}

TEST_F(BeamTest, ANewBeamTakesTheProjectOptionsAndAsksForLoads) {
  ProjectInfo.NewBeamAutoOW = true;
  ProjectInfo.PrtLoadDiagram = true;
  auto* b = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(whLdOnlyBeam));
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->GetAutoOW());
  EXPECT_TRUE(b->GetPrintLoadDiagram());
  EXPECT_FALSE(b->GetPrintBMSFDiagram());
  EXPECT_TRUE(b->IsNew);
  ASSERT_EQ(b->DispLines.Count(), 2);
  EXPECT_EQ(b->DispLines[1], "Press [Alt+E] to enter loads");
  EXPECT_EQ(b->PrtPrjOps, 2);
}

// Beam 1 as above (R2: 15 dead, 9 imposed). Beam 2 (4 m) brings R2 forward
// as a point load at 2 m: each support takes half, R1 dead 7.5, live 4.5;
// 6.10: 1.35 x 7.5 + 1.5 x 4.5 = 16.875 kN.
TEST_F(BeamTest, ASecondBeamBringsForwardTheFirstsReaction) {
  AddBeam(6, "B1", {Rec('U', duDead, "Slab", "5"), Rec('U', duQA, "Floor", "3")});
  TBeam* b2 = AddBeam(4, "B2", {Rec('P', duDead, "From B1", "#1R2", "2")});
  b2->RecalcAndRefresh();
  struct Case {
    unsigned msg;
    int item;
    double expected;
  };
  const Case cases[] = {
      {WM_APP_GETR2, 1, 33.75},  {WM_APP_GETR2DEAD, 1, 15},  {WM_APP_GETR2LIVE, 1, 9},
      {WM_APP_GETR1, 2, 16.875}, {WM_APP_GETR1DEAD, 2, 7.5}, {WM_APP_GETR1LIVE, 2, 4.5},
  };
  for (const Case& c : cases) EXPECT_REL(SendToMainFormGetFloat(c.msg, c.item), c.expected, Single) << c.msg;
  // A reference in a value text, resolved through the same queries.
  for (auto [ref, expected] : {std::pair{"#1R2", 33.75}, std::pair{"#1R2D", 15.0}, std::pair{"#2R1L", 4.5}}) {
    std::string text = ref;
    EXPECT_REL(ReactionRefValue(text), expected, Single) << ref;
  }
  // The sheet shows the brought-forward values, split by category.
  EXPECT_TRUE(Holds(b2->DispLines, "15.00"));
  EXPECT_TRUE(Holds(b2->DispLines, "9.00"));
}

// A wind lift on a cantilever presses the far support down: the references a
// bearing or another item reads (#nR1D, #nR1L) hold it, as #nR1 does, and the
// support it lifts is never relieved by it. Span A-B 5 m, cantilever B-C 2 m;
// G 2 kN/m on 0-7 m, QW -3 kN/m on B-C (6 kN up at 6 m).
//   R_A: G 14 x (5 - 3.5) / 5 = 4.2 kN; wind -6 + 6 x 6 / 5 = +1.2 kN.
//   R_B: G 14 x 3.5 / 5 = 9.8 kN; wind -7.2 kN, a lift: taken as 0.
//   #1R1 (6.10): G on A-B 1.35 x 5 = 6.75, G on B-C -4 x 1 / 5 = -0.8 at
//   1.0; wind 1.5 x 1.2 = 1.8: 7.75 kN.
TEST_F(BeamTest, TheReactionsHandedOnHoldACantileverLiftsPressDown) {
  AddBeam(5, "B1", {Rec('R', duDead, "Roof", "2", "0", "", "7"), Rec('R', duQW, "Wind", "-3", "5", "", "7")});
  const std::pair<const char*, double> refs[] = {
      {"#1R1D", 4.2}, {"#1R1L", 1.2}, {"#1R2D", 9.8}, {"#1R2L", 0}, {"#1R1", 7.75},
  };
  for (auto [ref, expected] : refs) {
    std::string text = ref;
    EXPECT_NEAR(ReactionRefValue(text), expected, 1e-4 + 1e-5 * expected) << ref;
  }
}

// A reaction brought forward to a second beam keeps what pushes and what lifts
// in each category apart, so the second beam factors each as its own action.
// B1: span 6 m, right cantilever 2 m; at R1 a UDL w over span and cantilever
// pushes w L/2 and lifts -w a^2/(2L):
//   G 10 kN/m on 0-8 m: 30 and -10 x 4/12 = -3.333 kN;
//   Q 5 kN/m on the span: 15 kN; Q 60 kN/m on the cantilever: -20 kN.
// B2: 4 m, the reaction at mid-span, so each part gives half at its R1.
// Design reaction (6.10, each part at its own factor: the lifting permanent
// part favourable at gamma_G,inf = 1.0, the lifting imposed one at 0):
//   1.35 x 30/2 - 1.0 x 3.333/2 + 1.5 x 15/2 = 20.25 - 1.667 + 11.25
//   = 29.83 kN, half of B1's own greatest R1 (40.5 - 3.333 + 22.5 = 59.67).
// The net imposed value (15 - 20 = -5 kN) hid the 15 kN that pushes: 18.0 kN.
// Tolerance 0.01 kN: the brought-forward texts keep two decimals (-3.33).
TEST_F(BeamTest, ABroughtForwardReactionKeepsItsLiftingPartsApart) {
  ProjectInfo.UseEq = ueq610;
  AddBeam(6, "B1",
          {Rec('R', duDead, "Slab", "10", "0", "", "8"), Rec('R', duQA, "Floor", "5", "0", "", "6"),
           Rec('R', duQA, "Balcony", "60", "6", "", "8")});
  TBeam* b2 = AddBeam(4, "B2", {Rec('P', duDead, "From B1", "#1R1", "2")});
  b2->RecalcAndRefresh();
  EXPECT_NEAR(SendToMainFormGetFloat(WM_APP_GETR1, 2), 29.835, 0.01);
}

// A permanent load on a cantilever lifts the far support. The source takes
// that part at gamma_G,inf = 1.0 for its greatest reaction and the rest at
// gamma_G,sup (EN 1990 Table NA.A1.2(B)); a beam carrying the reaction at
// mid-span of 4 m takes the same, M = P x 4/4 = P, never the netted G at 1.35.
// (a) B1: 4 m span, 2 m cantilever beyond R2, G 10 + QA 5 kN/m on the span, G
//     25 kN at the tip. R1: G 20 down, 25 x 2/4 = 12.5 up; QA 10.
//     6.10:  1.35 x 20 - 12.5 + 1.5 x 10 = 29.5 kN (netted 25.125).
//     6.10b: 0.925 x 1.35 x 20 - 12.5 + 15 = 27.475 (6.10a: 27 - 12.5 + 10.5 = 25.0).
// (b) B1: 4 m span, 3 m cantilever beyond R1, G 5 kN/m throughout, QB 3 kN/m
//     on the span. R2: G 10 down, 15 x 1.5/4 = 5.625 up; QB 6.
//     6.10:  1.35 x 10 - 5.625 + 9 = 16.875 kN (netted 14.906).
//     6.10b: 12.4875 - 5.625 + 9 = 15.8625 (6.10a: 13.5 - 5.625 + 6.3 = 14.175).
// B2's R1 is half of it. Tolerance 0.001 kN: the parts are handed on whole
// (5.625, not 5.63).
TEST_F(BeamTest, ABeamCarryingAReactionTakesTheSourcesPermanentPartsAsItTakesThem) {
  struct TCase {
    const char* Name;
    std::vector<TBeamLoadRec> Loads;
    const char* Ref;
    double Eq610, Eq610ab;
  };
  const TCase cases[] = {
      {"cantilever beyond R2",
       {Rec('R', duDead, "Floor", "10", "0", "", "4"), Rec('R', duQA, "Floor", "5", "0", "", "4"),
        Rec('P', duDead, "Tip", "25", "6")},
       "#1R1",
       29.5,
       27.475},
      {"cantilever beyond R1",
       {Rec('R', duDead, "Slab", "5", "-3", "", "4"), Rec('R', duQB, "Office", "3", "0", "", "4")},
       "#1R2",
       16.875,
       15.8625},
  };
  for (const TCase& k : cases)
    for (TUseEquation use : {ueq610, ueq610ab}) {
      SCOPED_TRACE(std::string(k.Name) + (use == ueq610 ? ", 6.10" : ", 6.10a/b"));
      ProjectInfo.UseEq = use;
      ItemListInstance().ZapItems();
      TBeam* b1 = AddBeam(4, "B1", {});
      for (const TBeamLoadRec& r : k.Loads) b1->Loads().AddLoad(r);
      b1->SetEdited(true);
      TBeam* b2 = AddBeam(4, "B2", {Rec('P', duDead, "From B1", k.Ref, "2")});
      b2->RecalcAndRefresh();
      const double expected = use == ueq610 ? k.Eq610 : k.Eq610ab;
      const unsigned printed = k.Ref[3] == '1' ? WM_APP_GETR1 : WM_APP_GETR2;
      EXPECT_NEAR(SendToMainFormGetFloat(printed, b1->Id()), expected, 1e-3);
      EXPECT_NEAR(b2->Loads().SpanMaxBM().LdValue, expected, 1e-3);
      EXPECT_NEAR(SendToMainFormGetFloat(WM_APP_GETR1, b2->Id()), expected / 2, 1e-3);
    }
  ProjectInfo.UseEq = ueq610;
}

// Wind lifting B1 passes an upward reaction on to the tip of B2's cantilever,
// where it adds to B2's span (EN 1990 Table NA.A1.2(B), 6.10).
// B1: 4 m, G 0.5 and W -2 kN/m: R2 is G 1.0 kN and W -4.0 kN.
// B2: span 5 m and a 2 m cantilever; G 2 kN/m throughout, QA 1.5 kN/m on the
// span, B1's R2 at the tip (7 m). Sagging: span 1.35 x 2 + 1.5 x 1.5 = 4.95
// kN/m; the cantilever at gamma_G,inf with the lift at 1.5: M_R2 = -2 x 2^2/2
// - 1.0 x 2 + 1.5 x 4.0 x 2 = +6 kNm; R1 = 4.95 x 2.5 + 6/5 = 13.575 kN;
// M = 13.575^2/(2 x 4.95) = 18.614 kNm (the lift left out: 12.614 kNm).
TEST_F(BeamTest, ALiftBroughtForwardOntoACantileverAddsToTheSpan) {
  ProjectInfo.UseEq = ueq610;
  AddBeam(4, "B1", {Rec('U', duDead, "Roof", "0.5"), Rec('U', duQW, "Wind", "-2")});
  TBeam* b2 =
      AddBeam(5, "B2",
              {Rec('R', duDead, "Floor", "2", "0", "", "7"), Rec('R', duQA, "Floor", "1.5", "0", "", "5"),
               Rec('P', duDead, "From B1", "#1R2", "7")});
  b2->RecalcAndRefresh();
  EXPECT_NEAR(b2->Loads().SpanMaxBM().LdValue, 18.614, 0.005);
  EXPECT_NEAR(SendToMainFormGetFloat(WM_APP_GETR1, 2), 13.575, 0.005);
}

// Wind lifting B1 passes an upward reaction on to B2's span beside its
// cantilever, where it adds to B2's shear near R1 (EN 1990 Table NA.A1.2(B),
// 6.10), with B1's permanent reaction then at gamma_G,inf. B1: 4 m, W -10
// kN/m (R2 W -20 kN), and G 0.5 kN/m (R2 G 1.0 kN) or none. B2: span 5 m and a
// 2 m cantilever; G 2 kN/m throughout, QA 1.5 kN/m on the cantilever, B1's R2
// at 1 m. Just right of R1: G on the span at 1.0, 5 kN; G on the cantilever at
// 1.35 and QA at 1.5, M_R2 = -(2.7 + 2.25) x 2^2/2 = -9.9 kNm, -1.98 kN; B1's
// G at 1.0, 1.0 x 4/5 = 0.8 kN; the lift at 1.5, 30 kN up at 1 m, -30 x 4/5 =
// -24 kN: V = -20.98 kN (-20.18 with B1's G). Up to 1 m the G on the span
// takes 2 kN/m off: just left of it, 3 - 1.98 - 24 = -22.98 kN (-22.18 with
// B1's G; at 1.35 it would read -21.9), the largest. The lift left out, the
// cantilever's root governs: 4.95 x 2 = 9.9 kN.
TEST_F(BeamTest, ALiftBroughtForwardOntoTheSpanAddsToItsShear) {
  ProjectInfo.UseEq = ueq610;
  struct TCase {
    bool Permanent;
    double AtR1, Most;
  };
  for (const TCase& c : {TCase{false, -20.98, -22.98}, TCase{true, -20.18, -22.18}}) {
    SCOPED_TRACE(c.Permanent ? "B1 with G" : "B1 wind alone");
    ResetItemListState();
    if (c.Permanent)
      AddBeam(4, "B1", {Rec('U', duDead, "Roof", "0.5"), Rec('U', duQW, "Wind", "-10")});
    else
      AddBeam(4, "B1", {Rec('U', duQW, "Wind", "-10")});
    TBeam* b2 =
        AddBeam(5, "B2",
                {Rec('R', duDead, "Floor", "2", "0", "", "7"), Rec('R', duQA, "Floor", "1.5", "5", "", "7"),
                 Rec('P', duDead, "From B1", "#1R2", "1")});
    b2->RecalcAndRefresh();
    EXPECT_NEAR(b2->Loads().SFat(0.001f, loAll, eq610), c.AtR1 - 2 * 0.001, 0.005);
    const TValPos most = b2->Loads().SpanMaxSF(loMax);
    EXPECT_NEAR(most.LdValue, c.Most, 0.005);
    EXPECT_NEAR(most.LdPos, 1, 0.001);
  }
}

// Wind lifting B1 passes an upward reaction on to the span of B2, which has
// no cantilever, where it adds to B2's shear beside mid-span (EN 1990 Table
// NA.A1.2(B), 6.10). B1: 4 m, W -10 kN/m: R2 is W -20 kN. B2: span 8 m; G 100
// kN at 4 m, QA 1 kN/m on 0-4 m, B1's R2 at 6 m. Between 4 and 6 m: G 1.35 x
// (50 - 100) = -67.5 kN, QA 1.5 x (3 - 4) = -1.5 kN, the lift at 1.5, 30 kN
// up at 6 m, -30 x 2/8 = -7.5 kN: V = -76.5 kN, the largest. At 2 m: 67.5 +
// 1.5 x (3 - 2) = 69.0 kN, which the lift (-7.5) relieves. The lift left out,
// R1 governs: 67.5 + 1.5 x 3 = 72.0 kN.
TEST_F(BeamTest, ALiftBroughtForwardOntoASpanAloneAddsToItsShear) {
  ProjectInfo.UseEq = ueq610;
  AddBeam(4, "B1", {Rec('U', duQW, "Wind", "-10")});
  TBeam* b2 = AddBeam(8, "B2",
                      {Rec('P', duDead, "Wall", "100", "4"), Rec('R', duQA, "Floor", "1", "0", "", "4"),
                       Rec('P', duDead, "From B1", "#1R2", "6")});
  b2->RecalcAndRefresh();
  EXPECT_NEAR(b2->Loads().SFat(5, loAll, eq610), -76.5, 0.005);
  EXPECT_NEAR(b2->Loads().SFat(2, loAll, eq610), 69.0, 0.005);
  EXPECT_NEAR(b2->Loads().SpanMaxSF(loMax).LdValue, -76.5, 0.005);
}

// Renumbering moves the reference with the beam it names.
TEST_F(BeamTest, RenumberingKeepsAReferenceOnItsBeam) {
  TItemList& list = ItemListInstance();
  list.CreateItem(PTP);  // a page whose class is not built: kept, numbered 1
  AddBeam(6, "B1", {Rec('U', duDead, "Slab", "5"), Rec('U', duQA, "Floor", "3")});
  TBeam* b = AddBeam(4, "B2", {Rec('P', duDead, "From B1", "#2R2", "2")});
  b->RecalcAndRefresh();
  ASSERT_EQ(b->Id(), 3);
  list.FreeAndDelete(0);
  list.Renumber();
  EXPECT_EQ(b->Id(), 2);
  EXPECT_EQ(b->Loads().GetLoad1XP(0), "#1R2");
  b->RecalcAndRefresh();
  EXPECT_REL(SendToMainFormGetFloat(WM_APP_GETR1, 2), 16.875, Single);
}

// A reference to an item that is no beam or column is shown unresolved,
// never as a load of 0 kN.
TEST_F(BeamTest, AReferenceToAnItemThatIsNoBeamIsShownUnresolved) {
  ItemListInstance().CreateItem(PTP);
  TBeam* b = AddBeam(4, "B2", {Rec('P', duDead, "From page", "#1R2", "2"), Rec('U', duDead, "Slab", "1")});
  b->RecalcAndRefresh();
  EXPECT_TRUE(Holds(b->DispLines, "?#1R2"));
  EXPECT_FALSE(Holds(b->DispLines, "[B/F]"));
  EXPECT_FALSE(ui.boxes.empty());
  EXPECT_TRUE(std::isnan(SendToMainFormGetFloat(WM_APP_GETR1, 1)));
  EXPECT_TRUE(std::isnan(SendToMainFormGetFloat(WM_APP_GETR2, 9)));
}

// 3 m cantilever alone: 6 kN/m dead over its length (18 kN), 10 kN imposed at
// the tip. R1 unfactored 28 kN; 6.10: 1.35 x 18 + 1.5 x 10 = 39.3 kN; root
// moment 6.10: 1.35 x 18 x 1.5 + 1.5 x 10 x 3 = 81.45 kNm.
TEST_F(BeamTest, ACantileverAloneReportsAllItsLoadsAtR1) {
  TBeam* b =
      AddBeam(0, "Canopy", {Rec('R', duDead, "Slab", "6", "0", "", "3"), Rec('P', duQA, "Tip", "10", "3")});
  platform::TStringList ts;
  b->AddSummaryLines(ts);
  EXPECT_TRUE(Holds(ts, "R1: 28.00/39.30 kN"));
  EXPECT_REL(b->Loads().GetReactR1(eqNoFactor), 28, Single);
  EXPECT_REL(std::fabs(b->Loads().RHCantMaxBM().LdValue), 81.45, 1e-5);
  EXPECT_TRUE(Holds(b->DispLines, "<e>Cantilever: Canopy"));
  EXPECT_TRUE(Holds(b->DispLines, "B.M. at cantilever root = "));
}

// Span 6 m with a 1.5 m RH cantilever: 4 kN/m dead on the cantilever only.
// R2 unfactored dead = 4 x 1.5 x (6 + 0.75) / 6 = 6.75 kN; R1 = 6 - 6.75 =
// -0.75 kN (uplift).
TEST_F(BeamTest, ARightCantileverLiftsR1AndTheSheetChecksIt) {
  TBeam* b = AddBeam(6, "Balcony", {Rec('R', duDead, "Cant", "4", "6", "", "7.5")});
  b->RecalcAndRefresh();
  EXPECT_REL(b->GetR2UnfDead(), 6.75, Single);
  EXPECT_REL(b->GetR1UnfDead(), -0.75, Single);
  EXPECT_TRUE(Holds(b->DispLines, "Check for uplift at R1 with worst case loading"));
  EXPECT_TRUE(Holds(b->DispLines, "<- N.B."));
  EXPECT_TRUE(Holds(b->DispLines, "Factored reaction R1 calculated applying factors of 1.0/0.0"));
  EXPECT_EQ(b->PrjMgrLine(), "  1: Beam: Balcony [6.0+1.5 m.]");
  // The summary passes the lift on: 1.35 x -0.75 = -1.0125, -1.01 kN as the
  // sheet prints it; R2 is held down and not listed.
  platform::TStringList ts;
  b->AddSummaryLines(ts);
  EXPECT_TRUE(Holds(ts, "<!>Uplift (least factored reactions):  R1: -1.01 kN"))
      << testing::PrintToString(ts.Lines());
  EXPECT_FALSE(Holds(ts, "R1: -1.01 kN; R2"));
}

// The heading of the worst-case reactions names the equation that gives them.
// 4 m span, 1 m cantilever beyond R1, G 10 kN/m throughout, QA 5 kN/m on the
// span (psi0 0.7). R1: G 11.25 (the cantilever's 10 kN at 1.125) + 20, QA 10;
// R2: G 20, the cantilever's G -1.25 (favourable, 1.0), QA 10.
//   6.10a: R1 = 1.35 x 31.25 + 1.05 x 10 = 52.69; R2 = 27 - 1.25 + 10.5 = 36.25.
//   6.10b: R1 = 1.24875 x 31.25 + 15 = 54.02;    R2 = 24.975 - 1.25 + 15 = 38.73.
// 6.10b gives both; under 6.10 the heading says 6.10.
TEST_F(BeamTest, TheWorstCaseReactionsNameTheirEquation) {
  for (TUseEquation use : {ueq610, ueq610ab}) {
    ProjectInfo.UseEq = use;
    TBeam* b = AddBeam(4, use == ueq610 ? "B610" : "B610ab",
                       {Rec('R', duDead, "G", "10", "-1", "", "4"), Rec('R', duQA, "QA", "5", "0", "", "4")});
    b->RecalcAndRefresh();
    const std::string eq = use == ueq610 ? "6.10" : "6.10b";
    EXPECT_TRUE(Holds(b->DispLines, "Worst case factored reactions: (" + eq + " factors used)")) << eq;
    EXPECT_NEAR(b->Loads().R1FactMax(), use == ueq610 ? 1.35 * 31.25 + 15 : 1.24875 * 31.25 + 15, 0.005);
  }
  ProjectInfo.UseEq = ueq610;
}

// The uplift row of the reaction table: at each support the least design
// reaction, loads that lift at gamma_Q = 1.5 and permanent loads that hold down
// at gamma_G,inf = 1.0 (EN 1990 Table NA.A1.2(B)); under 6.10a the wind is at
// psi_0 = 0.5, so 6.10b (as 6.10) gives the least. 5 m span, G 0.8 kN/m:
// 0.8 x 5/2 = 2.0 kN at each support.
//   Wind -2 kN/m and a gust of -4 kN at 1 m: W_R1 = 5 + 4 x 4/5 = 8.2 kN,
//   W_R2 = 5 + 4 x 1/5 = 5.8 kN; R1 = 1.0 x 2.0 - 1.5 x 8.2 = -10.30 kN,
//   R2 = 2.0 - 1.5 x 5.8 = -6.70 kN (6.10a: 2.0 - 0.75 x 8.2 = -4.15).
//   A gust of -6 kN at 0.5 m alone: W_R1 = 6 x 4.5/5 = 5.4, W_R2 = 0.6;
//   R1 = 2.0 - 8.1 = -6.10 kN, R2 = 2.0 - 0.9 = 1.10 kN (held down).
TEST_F(BeamTest, TheUpliftRowGivesEachSupportsReactionUnderTheUpliftCombination) {
  struct Case {
    const char* what;
    std::vector<TBeamLoadRec> wind;
    double r1, r2;
    const char* row;
    const char* summary;  // every support that lifts reaches the project summary
  };
  const Case cases[] = {
      {"wind and a gust",
       {Rec('U', duQW, "Wind", "-2"), Rec('P', duQW, "Gust", "-4", "1")},
       -10.30,
       -6.70,
       "<!>Uplift (least, loads that lift factored):<!><!>-10.30<!>-6.70<!><- N.B.",
       "<!>Uplift (least factored reactions):  R1: -10.30 kN; R2: -6.70 kN"},
      {"a gust near R1",
       {Rec('P', duQW, "Gust", "-6", "0.5")},
       -6.10,
       1.10,
       "<!>Uplift (least, loads that lift factored):<!><!>-6.10<!>1.10<!><- N.B.",
       "<!>Uplift (least factored reactions):  R1: -6.10 kN"},
  };
  for (const TUseEquation use : {ueq610, ueq610ab})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (use == ueq610 ? ", 6.10" : ", 6.10a/b"));
      ProjectInfo.UseEq = use;
      std::vector<TBeamLoadRec> loads{Rec('U', duDead, "Roof", "0.8")};
      loads.insert(loads.end(), c.wind.begin(), c.wind.end());
      TBeam* b = AddBeam(5, "Purlin", {});
      for (const TBeamLoadRec& r : loads) b->Loads().AddLoad(r);
      b->SetEdited(true);
      b->RecalcAndRefresh();
      EXPECT_NEAR(b->Loads().LeastDesignReaction(1), c.r1, 0.005);
      EXPECT_NEAR(b->Loads().LeastDesignReaction(2), c.r2, 0.005);
      EXPECT_TRUE(Holds(b->DispLines, c.row));
      EXPECT_TRUE(Holds(b->PrintLines, c.row));
      platform::TStringList ts;
      b->AddSummaryLines(ts);
      int lines = 0;
      for (const std::string& l : ts.Lines()) lines += l == c.summary ? 1 : 0;
      EXPECT_EQ(lines, 1) << testing::PrintToString(ts.Lines());
    }
}

// The own weight raised by a design is in the sheet that design is shown
// with: a design that chooses a 100 kg/m section raises a 6 m beam's own
// weight to its own 100 x 9.81/1000 = 0.981 kN/m, not rounded up (more own
// weight than the member has is unsafe where it holds the member down);
// R1 dead = (5 + 0.981) x 6 / 2 = 17.943 kN.
class HeavySection : public TBeamPart {
public:
  float OWkgm() override { return 100; }
};

TEST_F(BeamTest, AnOwnWeightRaisedByTheDesignIsInTheSheetShown) {
  RegisterBeamDesign(TBeamPartKind::Steel,
                     [](int, int, TItemTypes) { return std::make_unique<HeavySection>(); });
  TBeam* b = AddBeam(6, "Steel", {Rec('U', duDead, "Slab", "5")}, whStlBeam);
  b->SetAutoOW(true);
  ASSERT_NE(b->StlBeam(), nullptr);
  b->SetEdited(true);
  b->RecalcAndRefresh();
  UnregisterBeamDesign(TBeamPartKind::Steel);
  // The own weight starts from the section the design holds, so one pass.
  EXPECT_EQ(b->LastAnalysisRuns(), 1);
  EXPECT_REL(b->GetR1UnfDead(), 17.943, 1e-5);
  EXPECT_TRUE(Holds(b->DispLines, "<!>17.94"));
}

// A design that sizes itself: it takes whatever section weight the test sets.
class SizedSection : public TBeamPart {
public:
  static inline float Next = 0;
  // The analysis checks a design once, by its refresh or by its selection.
  void AutoSelect() override { held_ = Next; }
  void Refresh() override { held_ = Next; }
  float OWkgm() override { return held_; }

private:
  float held_ = 0;
};

// After a mistyped load sized the beam at 1300 kg/m (own weight 1300 x 9.81 /
// 1000 = 12.753 kN/m), the corrected load sizes it at 46 kg/m: the own weight
// goes back to 46 x 9.81 / 1000 = 0.45126 kN/m; R1 dead = (5 + 0.45126) x 6 /
// 2 = 16.35378 kN.
TEST_F(BeamTest, TheOwnWeightStartsAgainFromTheSectionAfterAnEdit) {
  RegisterBeamDesign(TBeamPartKind::Steel,
                     [](int, int, TItemTypes) { return std::make_unique<SizedSection>(); });
  TBeam* b = AddBeam(6, "Steel", {Rec('U', duDead, "Slab", "5")}, whStlBeam);
  b->SetAutoOW(true);
  ASSERT_NE(b->StlBeam(), nullptr);
  SizedSection::Next = 1300;
  b->SetEdited(true);
  b->RecalcAndRefresh();
  EXPECT_REL(b->GetR1UnfDead(), (5 + 12.753) * 3, 1e-5);
  SizedSection::Next = 46;
  b->SetEdited(true);
  b->RecalcAndRefresh();
  UnregisterBeamDesign(TBeamPartKind::Steel);
  EXPECT_REL(b->GetR1UnfDead(), 16.35378, 1e-5);
  EXPECT_FLOAT_EQ(b->Loads().OWLoadkNm(), 0.45126f);
}

// A design that sizes itself by the load it carries: the lightest of three
// sections whose capacity takes the dead load and the own weight it is given.
class SizedByLoad : public TBeamPart {
public:
  static inline float Dead = 0;
  void SetLoads(TBeamLoadList* Loads) override { loads_ = Loads; }
  void AutoSelect() override { Pick(); }
  void Refresh() override { Pick(); }
  float OWkgm() override { return held_; }

private:
  void Pick() {
    const float w = Dead + (loads_ ? loads_->OWLoadkNm() : 0);
    held_ = w <= 6 ? 13 : w <= 10 ? 25 : 487;
  }
  TBeamLoadList* loads_ = nullptr;
  float held_ = 0;
};

// The own weight follows the section chosen in the same analysis, however far
// a corrected load moves it. Own weight in kN/m = kg/m x 9.81 / 1000:
// 487 -> 4.77747; 25 -> 0.24525; 13 -> 0.12753. With G 5 the selection under
// 4.77747 (9.78 <= 10) gives 25 kg/m, under 0.24525 (5.25 <= 6) gives 13 kg/m,
// and under 0.12753 keeps 13: the own weight is 0.12753 and R1 dead =
// (5 + 0.12753) x 6 / 2 = 15.38259 kN.
TEST_F(BeamTest, TheOwnWeightFollowsTheSectionChosenAfterACorrectedLoad) {
  RegisterBeamDesign(TBeamPartKind::Steel,
                     [](int, int, TItemTypes) { return std::make_unique<SizedByLoad>(); });
  SizedByLoad::Dead = 1e9f;
  TBeam* b = AddBeam(6, "Steel", {Rec('U', duDead, "Slab", "1e9")}, whStlBeam);
  b->SetAutoOW(true);
  ASSERT_NE(b->StlBeam(), nullptr);
  b->SetEdited(true);
  b->RecalcAndRefresh();
  EXPECT_FLOAT_EQ(b->Loads().OWLoadkNm(), 4.77747f);
  SizedByLoad::Dead = 5;
  TBeamLoadList& L = b->Loads();
  for (int i = 0; i < L.Count(); ++i)
    if (L.GetLoadName(i) == "Slab") L.GetLoad(i)->SetLd1XP("5");
  b->SetEdited(true);
  b->RecalcAndRefresh();
  UnregisterBeamDesign(TBeamPartKind::Steel);
  EXPECT_FLOAT_EQ(b->Loads().OWLoadkNm(), 0.12753f);
  EXPECT_REL(b->GetR1UnfDead(), 15.38259, 1e-5);
}

TEST_F(BeamTest, ADesignNobodyRegisteredIsKeptAndSaidToBeMissing) {
  TKqXML doc("LINTORA");
  TXmlNode e = doc.Root().NodeNew("ITEM_1");
  e.AttributeAdd("ItemType", "Beam");
  e.AttributeAdd("Steel", "Y");
  e.AttributeAdd("Span", "5.000");
  e.NodeNew("STEEL").AttributeAdd("Section", "203x133x25 UB");
  TBeam* b = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(whStlBeam));
  ProjectLoading = true;
  b->XMLReadFromNode(e);
  ProjectLoading = false;
  EXPECT_EQ(b->What(), whStlBeam);
  EXPECT_TRUE(b->KeepsElement(TBeamPartKind::Steel));
  b->Loads().AddLoad(Rec('U', duDead, "Slab", "2"));
  b->RecalcAndRefresh();
  EXPECT_TRUE(Holds(b->DispLines, "Steel beam design is not available"));
  TKqXML out("LINTORA");
  TXmlNode o = out.Root().NodeNew("ITEM_1");
  b->XMLSaveToNode(o);
  EXPECT_EQ(o.NodeByName("STEEL").ReadAttributeString("Section"), "203x133x25 UB");
}

// A span the file holds as a number is read, as is one written with its unit
// ("4.5m" was once reported and taken as 0); one that is not a length (or not
// one a beam can have) is reported with its text in an error box. It was then
// taken as 0 and the beam worked out on it: it is kept as given, refuses the
// beam with its reason until a span is given, and is saved back as given.
TEST_F(BeamTest, ASpanThatCannotBeReadIsReported) {
  struct Case {
    const char* text;
    float span;
    bool reported;
  };
  const Case cases[] = {{"5.000", 5, false},  {"0.000", 0, false},     {"five", 0, true},
                        {"", 0, true},        {"-4", 0, true},         {"1e9", 0, true},
                        {"4.5m", 4.5, false}, {"4500 mm", 4.5, false}, {"4.5 ft", 0, true}};
  for (const Case& c : cases) {
    TKqXML doc("LINTORA");
    TXmlNode e = doc.Root().NodeNew("ITEM_1");
    e.AttributeAdd("ItemType", "Beam");
    e.AttributeAdd("Location", "Lintel");
    e.AttributeAdd("Span", c.text);
    TBeam* b = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(whLdOnlyBeam));
    ui.boxes.clear();
    ProjectLoading = true;
    b->XMLReadFromNode(e);
    ProjectLoading = false;
    EXPECT_EQ(b->Loads().Span(), c.span) << c.text;
    ASSERT_EQ(ui.boxes.size(), c.reported ? 1u : 0u) << c.text;
    if (c.reported) {
      EXPECT_EQ(ui.boxes[0].Kind, platform::BoxKind::Error);
      EXPECT_NE(ui.boxes[0].Text.find(std::string("\"") + c.text + "\""), std::string::npos)
          << ui.boxes[0].Text;
      EXPECT_EQ(ui.boxes[0].Text.find("taken as 0"), std::string::npos) << ui.boxes[0].Text;
    }
    b->Loads().AddLoad(Rec('U', duDead, "Slab", "2"));
    b->RecalcAndRefresh();
    const std::vector<std::string> why = b->Loads().UnreadReasons();
    EXPECT_EQ(why.empty(), !c.reported) << c.text;
    EXPECT_EQ(b->GetCaption().rfind("!!! ", 0) == 0, c.reported) << b->GetCaption();
    if (c.reported) {
      EXPECT_EQ(why.front().rfind(std::string("Span \"") + c.text + "\" ", 0), 0u) << why.front();
      EXPECT_TRUE(Holds(b->DispLines, why.front() + ": the beam is not worked out"));
      EXPECT_FALSE(Holds(b->DispLines, "Maximum B.M."));
    }
    TKqXML out("LINTORA");
    TXmlNode o = out.Root().NodeNew("ITEM_1");
    b->XMLSaveToNode(o);
    if (c.reported) {
      EXPECT_EQ(o.ReadAttributeString("Span"), c.text);
    }
    // A span given afresh is the beam's.
    b->Loads().SetSpan(5);
    EXPECT_TRUE(b->Loads().UnreadReasons().empty()) << c.text;
  }
}

TEST_F(BeamTest, KindsGiveTheirPrintOptionsNamesAndCodes) {
  struct Case {
    TItemTypes kind;
    int valid, def;
    const char* name;
  };
  const Case cases[] = {{whLdOnlyBeam, 3, 2, "Beam: L"},
                        {whStlBeam, 15, 4, "Steel beam: L"},
                        {whTimBeam, 195, 64, "Timber beam: L"},
                        {whStlTimBeam, 207, 68, "Steel/Timber beam: L"},
                        {whRCBeam, 15, 4, "RC beam: L"}};
  for (const Case& c : cases) {
    TBeam* b = AddBeam(5, "L", {}, c.kind);
    EXPECT_EQ(b->ValidPrtOps(), c.valid) << c.name;
    EXPECT_EQ(b->DefPrint(), c.def) << c.name;
    EXPECT_EQ(b->ItemName(), c.name);
    EXPECT_EQ(b->ProgramCodeStr(), c.kind == whRCBeam ? "Zv300" : "Zv100");
  }
  TBeam* b = AddBeam(5, "L", {});
  const std::pair<int, const char*> descs[] = {
      {1, "Page heading only"},        {2, "Beam loads only"},        {4, "Steel beam calculation"},
      {8, "Steel beam analysis"},      {16, "Beam web opening(s)"},   {32, "Splice(s)"},
      {64, "Timber beam calculation"}, {128, "Timber beam analysis"}, {3, "N/A"}};
  for (auto [op, text] : descs) EXPECT_EQ(b->PrintDesc(op), text);
  EXPECT_EQ(b->JPEG(1, {}), nullptr);
  EXPECT_NE(b->JPEG(6, {}), nullptr);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().Text, "Invalid beam JPEG request 6");
}

TEST_F(BeamTest, UsesIdFindsOnlyThatItemsReference) {
  for (int i = 0; i < 5; ++i) AddBeam(4, "B", {Rec('U', duDead, "Slab", "1")});
  TBeam* b = AddBeam(4, "B6", {Rec('P', duDead, "BF", "#5R2", "2")});
  EXPECT_TRUE(b->UsesId(5));
  EXPECT_TRUE(b->UsesId(6));
  EXPECT_FALSE(b->UsesId(1));
  EXPECT_FALSE(b->UsesId(15));
}

// The reactions as the sheet's reaction table prints them, two decimals
// whatever their size, so that one reaction reads the same wherever it is
// passed on. 6 m, 50 kN/m dead: R = 150 kN each; 6.10: 1.35 x 150 = 202.5 kN.
TEST_F(BeamTest, SummaryBlockKeepsTogetherAndPrintsReactionsAsTheSheet) {
  TBeam* b = AddBeam(6, "Heavy", {Rec('U', duDead, "Slab", "50")});
  platform::TStringList ts;
  b->AddSummaryLines(ts);
  ASSERT_EQ(ts.Count(), 3);
  EXPECT_EQ(ts[0].substr(0, 2), std::string("\x1F\x03"));
  EXPECT_TRUE(Holds(ts, "R1: 150.00/202.50 kN; R2: 150.00/202.50 kN"));
  EXPECT_TRUE(Holds(b->PrintLines, "<!>150.00<!>150.00"));
}

// The moment-area profile of a UDL on a simple span against 5 w L^4 / 384 at
// mid-span (120 strips: within 0.1 %), symmetrical, zero at the supports.
TEST_F(BeamTest, DeflectionProfileOfAUniformLoad) {
  TBeam* b = AddBeam(8, "Profile", {Rec('U', duDead, "Slab", "2")});
  b->RecalcAndRefresh();
  const TDeflectionProfile p = IntegrateDeflections(*b, loSpanOnly, TLoadDurs{duDead});
  EXPECT_REL(p[10], 5.0 * 2 * 4096 / 384, 1e-3);
  EXPECT_EQ(p[0], 0.0f);
  EXPECT_EQ(p[20], 0.0f);
  for (int k = 1; k < 10; ++k)
    EXPECT_REL(p[static_cast<std::size_t>(k)], p[static_cast<std::size_t>(20 - k)], 1e-4);
  TBeam* c = AddBeam(0, "Cant", {Rec('P', duDead, "P", "1", "2")});
  for (float v : IntegrateDeflections(*c, loSpanOnly, AllDurations())) EXPECT_EQ(v, 0.0f);
  struct Dp {
    float x;
    int d;
  };
  for (Dp k : {Dp{150, 1}, Dp{1500, 0}, Dp{99, 2}}) EXPECT_EQ(AnalysisDecimals(k.x), k.d) << k.x;
}

TEST_F(BeamTest, AnalysisTableOfALoadsOnlyBeam) {
  TBeam* b = AddBeam(6, "Table", {Rec('U', duDead, "Slab", "5"), Rec('U', duQA, "Floor", "3")});
  auto ts = b->StlAnalysisLines();
  EXPECT_TRUE(Holds(*ts, "Beam: Table"));
  // Mid-span row (t = 10, x = 3 m): 50.63 kNm, shear 0.00.
  EXPECT_TRUE(Holds(*ts, "<!>3.000<!>50.63<!>"));
  EXPECT_TRUE(Holds(*ts, "factored using equation 6.10"));
}

// QA numbers are in the file format whatever the locale: 1234.5 kN has no
// decimals and no grouping; 0.25 has four decimals; 0 is "0.000".
TEST_F(BeamTest, QANumbersReadBackUnderEveryLocale) {
  const std::pair<double, const char*> numbers[] = {{1234.5, "1235"}, {0.25, "0.2500"},    {0, "0.000"},
                                                    {5.4, "5.400"},   {-12.345, "-12.35"}, {999.94, "999.9"}};
  for (char sep : {'.', ','}) {
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    for (auto [x, text] : numbers) EXPECT_EQ(QANumber(x), text) << x << " " << sep;
  }
  // 6 m, 411.5 kN/m dead: R1 = 1234.5 kN.
  TBeam* b = AddBeam(6, "Transfer, beam  $QAId", {Rec('U', duDead, "Wall", "411.5")});
  for (char sep : {'.', ','}) {
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    platform::TStringList ts;
    b->AddQALines(ts);
    const std::string uid = std::to_string(b->UniqueId());
    EXPECT_EQ(ts[0], "");
    EXPECT_EQ(ts[1], uid + ",ItemType,Loads only beam");
    EXPECT_EQ(ts[2], uid + ",Beam itemNo,1");
    // The location's comma and double space stay: the field is quoted.
    EXPECT_EQ(ts[3], uid + ",Beam desc,\"Transfer, beam  1\"");
    EXPECT_EQ(ts[4], uid + ",Beam span,6.000");
    EXPECT_EQ(ts[5], uid + ",Beam R1 unf dead,1235");
    for (const std::string& l : ts.Lines()) {
      if (l.empty()) continue;
      ASSERT_EQ(SplitQALine(l).size(), 3u) << l;
    }
  }
}

// Free text in a QA line reads back as one field, quotes and line breaks too.
TEST(QAFields, FreeTextReadsBackAsOneField) {
  const char* const texts[] = {"Grid B, level 2", "plain", "say \"B1\"", "two\nlines", "", ",", "\"\""};
  for (const char* t : texts) {
    const auto f = SplitQALine("7,Beam desc," + QAField(t));
    ASSERT_EQ(f.size(), 3u) << t;
    EXPECT_EQ(f[2], t);
  }
  EXPECT_EQ(QAField("plain"), "plain");
  EXPECT_EQ(QAField("a,b"), "\"a,b\"");
  EXPECT_EQ(QAField("say \"B1\""), "\"say \"\"B1\"\"\"");
}

TEST_F(BeamTest, QueriesOfItemsThatAreNoBeam) {
  ItemListInstance().CreateItem(PTP);
  EXPECT_EQ(SendToMainForm(WM_APP_GETLHCANTLEN, 1), -1);
  EXPECT_TRUE(std::isnan(SendToMainFormGetFloat(WM_APP_GETRHCANTLEN, 1)));
  std::string s;
  EXPECT_EQ(SendToMainFormGetStr(WM_APP_GETLOCATION, 1, s), -1);
  TDurValueArray a;
  a.SetDurVal(duQA, 5);
  SendToMainForm(WM_APP_GETREACTIONS2, 1, RefToParam(&a));
  EXPECT_EQ(a.GetDurVal(duQA), 0.0f);
  EXPECT_EQ(SendToMainForm(WM_APP_GETITEMKIND, 1), PTP);
  EXPECT_EQ(SendToMainForm(WM_APP_GETITEM, 7), 0);
}

TEST_F(BeamTest, PickerListsOfferBeamsBeforeTheItem) {
  AddBeam(4, "A", {});
  AddBeam(4, "B", {}, whRCBeam);
  AddBeam(4, "C", {});
  platform::TStringList ts;
  SendToMainForm(WM_APP_LISTBEAMSBEFORE, 3, RefToParam(&ts));
  ASSERT_EQ(ts.Count(), 1);
  EXPECT_TRUE(Holds(ts, "Beam: A"));
  SendToMainForm(WM_APP_LISTBEAMSBEFORE, 1, RefToParam(&ts));
  EXPECT_EQ(ts.Count(), 0);
  // A concrete beam carries its loads to its supports like any beam: it is
  // offered for bringing forward, though no connection is made to it.
  SendToMainForm(WM_APP_LISTSUPPORTITEMS, 99, RefToParam(&ts));
  EXPECT_EQ(ts.Count(), 3);
  EXPECT_TRUE(Holds(ts, "Beam: B"));
}

// 4 m span, 10 kN/m dead, no own weight: R1 = 1.35 x 10 x 4 / 2 = 27 kN by
// EN 1990 (6.10), 20 kN unfactored.
TEST_F(BeamTest, AConcreteBeamAnswersItsReactionsForBringingForward) {
  TBeam* b = AddBeam(4, "RC", {Rec('U', duDead, "Slab", "10")}, whRCBeam);
  b->SetAutoOW(false);
  EXPECT_NEAR(SendToMainFormGetFloat(WM_APP_GETR1, b->Id()), 27.0, 27.0 * 1e-5);
  EXPECT_NEAR(SendToMainFormGetFloat(WM_APP_GETR2DEAD, b->Id()), 20.0, 20.0 * 1e-5);
}

TEST_F(BeamTest, SettersActOnlyOnAChange) {
  TBeam* b = AddBeam(4, "Loc", {});
  b->RecalcAndRefresh();
  platform::ClearMessageQueue();
  SendToMainFormWithStr(WM_APP_SETLOCATION, 1, "Loc");
  SendToMainForm(WM_APP_SETAUTOOW, 1, b->GetAutoOW() ? 1 : 0);
  EXPECT_FALSE(b->Edited());
  EXPECT_EQ(platform::PendingMessages(), 0u);
  SendToMainForm(WM_APP_SETAUTOOW, 1, b->GetAutoOW() ? 0 : 1);
  EXPECT_TRUE(b->Edited());
  SendToMainFormWithStr(WM_APP_SETLOCATION, 1, "New");
  EXPECT_EQ(b->GetLocation(), "New");
  EXPECT_EQ(SendToMainForm(WM_APP_GETPLCOUNT, 1), 0);
  EXPECT_EQ(b->GetPLPos(1), 0.0f);
}

}  // namespace

// Every support that lifts is checked on the loads-only sheet, under the
// project's combination and under static equilibrium (EQU, EN 1990 Table
// NA.A1.2(A): G 1.10 lifting and 0.90 holding down, Q 1.5 and 0).
// 5 m span, 2 m cantilever beyond R1, G 2 kN/m throughout, QA 1.5 on the
// span, wind -3 kN/m on the cantilever. R1 parts: G span 5.0, G cantilever 4
// x 6/5 = 4.8, wind -6 x 6/5 = -7.2. 6.10: 1.0 x 9.8 - 1.5 x 7.2 = -1.00 kN;
// EQU: 0.9 x 9.8 - 1.5 x 7.2 = -1.98 kN.
TEST_F(BeamTest, AWindLiftOnTheCantileverIsCheckedAtTheSupportItLifts) {
  ProjectInfo.UseEq = ueq610;
  TBeam* b = AddBeam(5, "B",
                     {Rec('R', duDead, "G", "2", "-2", "", "5"), Rec('R', duQA, "QA", "1.5", "0", "", "5"),
                      Rec('R', duQW, "Wind", "-3", "-2", "", "0")});
  b->RecalcAndRefresh();
  EXPECT_TRUE(Holds(b->DispLines, "Check for uplift at R1 with worst case loading"));
  EXPECT_TRUE(Holds(b->DispLines, "(6.10)<!><!>  <e><!>-1.00<!><- N.B."));
  EXPECT_TRUE(Holds(b->DispLines, "Static equilibrium (EQU)"));
  EXPECT_TRUE(Holds(b->DispLines, "<e><!>-1.98<!><- N.B."));
  EXPECT_TRUE(Holds(b->PrintLines, "Check for uplift at R1 with worst case loading"));
}

// A support that holds under set B may lift under EQU. 4 m span, 2 m
// cantilever beyond R2, G 1 kN/m throughout, QA 1.72 on the cantilever. R1
// parts: G span 2.0, G cantilever 2 x (4 - 5)/4 = -0.5, QA 3.44 x (-1)/4 =
// -0.86. 6.10: 2.0 - 1.35 x 0.5 - 1.5 x 0.86 = +0.035 kN; EQU: 0.9 x 2.0 -
// 1.1 x 0.5 - 1.5 x 0.86 = -0.040 kN.
TEST_F(BeamTest, ASupportThatHoldsUnderSetBLiftsUnderEQU) {
  ProjectInfo.UseEq = ueq610;
  TBeam* b =
      AddBeam(4, "B", {Rec('R', duDead, "G", "1", "0", "", "6"), Rec('R', duQA, "QA", "1.72", "4", "", "6")});
  b->RecalcAndRefresh();
  EXPECT_NEAR(b->Loads().Envelope().Reaction(1).Least.Value, 0.035, 0.0005);
  EXPECT_TRUE(Holds(b->DispLines, "Check for uplift at R1 with worst case loading"));
  EXPECT_TRUE(Holds(b->DispLines, "Static equilibrium (EQU)"));
  EXPECT_TRUE(Holds(b->DispLines, "<e><!>-0.04<!><- N.B."));
}

// A span the wind lifts states both its moments. 6 m, G 1.0 and QW -10 kN/m:
// at mid-span the hogging 1.0 x 4.5 - 1.5 x 45 = -63.0 kNm, the sagging 1.35
// x 4.5 = 6.075 kNm.
TEST_F(BeamTest, ASpanTheWindLiftsStatesItsHoggingAndItsSagging) {
  ProjectInfo.UseEq = ueq610;
  TBeam* b = AddBeam(6, "Purlin", {Rec('U', duDead, "G", "1"), Rec('U', duQW, "Wind", "-10")});
  b->RecalcAndRefresh();
  EXPECT_TRUE(Holds(b->DispLines, "Maximum B.M. = -63.0"));
  EXPECT_TRUE(Holds(b->DispLines, "Maximum sagging B.M. = 6.1 kNm (6.10) at 3.00 m. from R1"));
}

// A reaction carried by a second beam is never less than its source prints.
// B1: 4 m span, 3 m cantilever beyond R1, G 5 kN/m throughout, QB 3 on the
// span. R2 parts: G span 10, G cantilever 15 x (-1.5)/4 = -5.625, QB 6:
// greatest R2 = 1.35 x 10 - 1.0 x 5.625 + 1.5 x 6 = 16.875 kN. B2: 4 m with
// B1's R2 at mid-span: M = P x 2 x 2/4 = P, its parts each at their own
// factor: 13.5 - 5.63 + 9.0 = 16.87 kNm (the texts keep two decimals).
TEST_F(BeamTest, AReactionCarriedByABeamIsTheSourcesDesignReaction) {
  ProjectInfo.UseEq = ueq610;
  TBeam* b1 =
      AddBeam(4, "B1", {Rec('R', duDead, "G", "5", "-3", "", "4"), Rec('R', duQB, "QB", "3", "0", "", "4")});
  b1->RecalcAndRefresh();
  EXPECT_NEAR(b1->Loads().R2FactMax(), 16.875, 0.001);
  TBeam* b2 = AddBeam(4, "B2", {Rec('P', duDead, "From B1", "#1R2", "2")});
  b2->RecalcAndRefresh();
  EXPECT_NEAR(b2->Loads().SpanMaxBM().LdValue, 16.87, 0.006);
  EXPECT_GE(b2->Loads().R1FactMax() + b2->Loads().R2FactMax(), b1->Loads().R2FactMax() - 0.01);
}
