// The timber post item: its check through the load list (both load
// combinations, each with its own k_mod), the faults it must not hide (a size
// not given, a grade the table lacks, a stage that throws), its lines, and its
// element of the project file under either decimal separator. Values are
// worked by hand to EN 1995-1-1 with the UK NA (C24: f_c,0,k 21, f_m,k 24,
// E_0,05 7400 N/mm2) and EN 1990 6.10 (gamma_G 1.35, gamma_Q 1.5).

#include <gtest/gtest.h>

#include "columns/timber_post.h"
#include "model/item_list.h"
#include "model/kq_xml.h"
#include "model/size_fields.h"
#include "platform/locale.h"
#include "post_test_support.h"
#include "sections/timber_grades.h"

namespace {

using TimberPost = posttest::PostFixture;

// A post's element as a file holds it: C24 100 x Depth, Length long, with one
// dead axial load of Load kN.
TXmlNode PostElement(TKqXML& Doc, const std::string& Depth, const std::string& Length,
                     const std::string& Load) {
  TXmlNode n = Doc.Root();
  n.AttributeAdd("Width", "100");
  n.AttributeAdd("Depth", Depth);
  n.AttributeAdd("Grade", "C24");
  n.AttributeAdd("Length", Length);
  n.AttributeAdd("Loads", "1");
  TXmlNode l = n.NodeNew("LOAD_1");
  l.AttributeAdd("LoadActsAt", "A");
  l.AttributeAdd("LoadDur", "G");
  l.AttributeAdd("LoadName", "Roof");
  l.AttributeAdd("LoadXP", Load);
  return n;
}

// C24 100 x 100, L = L_e = 2.4 m; G = 20 kN, Q = 2 kN (office), imposed loads medium term.
//   lambda = 2400/(100/sqrt 12) = 83.138; lambda_rel = 83.138/pi x sqrt(21/7400) = 1.40976
//   k = 0.5(1 + 0.2(1.40976 - 0.3) + 1.40976^2) = 1.60469; k_c = 1/(k + sqrt(k^2 - 1.40976^2)) = 0.42172
//   All actions: N = 1.35 x 20 + 1.5 x 2 = 30 kN; k_mod 0.8: f_c,0,d = 12.923 N/mm2
//     N_Rd = 0.42172 x 12.923 x 100 x 100/1000 = 54.500 kN; ratio 0.5505
//   Permanent alone: N = 27 kN; k_mod 0.6: f_c,0,d = 9.6923 N/mm2
//     N_Rd = 0.42172 x 9.6923 x 10 = 40.874 kN; ratio 0.6606: governs
TEST_F(TimberPost, PermanentActionsAloneGovernWithTheirOwnKmod) {
  TJxTimberPost* p = Post("100", "100", "C24", 2.4f);
  Load(p, 'A', duDead, "20");
  Load(p, 'A', duQB, "2");
  EXPECT_TRUE(p->Calc(true));
  ASSERT_EQ(p->CombinationCount, 2);
  EXPECT_NEAR(p->Combination[0].NEd, 30.0, 1e-4);
  EXPECT_NEAR(p->Combination[1].NEd, 27.0, 1e-4);
  EXPECT_FLOAT_EQ(p->Result[0].Kmod, 0.8f);
  EXPECT_FLOAT_EQ(p->Result[1].Kmod, 0.6f);
  EXPECT_NEAR(p->Result[0].NRd, 54.500, 0.01);
  EXPECT_EQ(p->Governing, 1);
  EXPECT_NEAR(p->utBuckCapY(), 40.874, 0.01);
  EXPECT_NEAR(p->utBuckCapZ(), 40.874, 0.01);
  EXPECT_NEAR(p->TotLoad, 30.0, 1e-4);
  EXPECT_TRUE(Holds(p->DispLines, "Governing combination: Permanent actions only"));
  EXPECT_TRUE(Holds(p->PrintLines, "k<\\>mod</> = 0.6 (Service class 1; load duration: Permanent)"));

  // G = 32 kN: permanent alone 43.2 kN > 40.874 kN fails, although all
  // actions (46.2 kN against 54.500 kN) pass.
  p->Loads.Items(0)->SetLoadXP("32");
  p->SetEdited(true);
  EXPECT_FALSE(p->Calc(true));
  EXPECT_LT(p->Result[0].AxialRatio(), 1.0f);
  EXPECT_TRUE(p->FailModes.Contains(fmCompression));
  EXPECT_TRUE(Holds(p->DispLines, "<e>Member fails: Compression"));
}

// Each combination with the k_mod of its own shortest action (EN 1995-1-1
// 3.1.3(2)): wind is short term (k_mod 0.9) whatever class the imposed loads
// are given, here instantaneous (1.1). The post of the test above: G 10,
// wind 12 and QB 0.001 kN.
//   G and the wind alone: N = 1.35 x 10 + 1.5 x 12 = 31.5 kN at k_mod 0.9:
//   f_c,0,d = 0.9 x 21/1.3 = 14.5385; N_Rd = 0.42172 x 14.5385 x 10 = 61.312 kN;
//   ratio 0.51377, which governs.
//   All actions: 31.5015 kN at 1.1: N_Rd = 74.937 kN, ratio 0.42037 (the
//   whole post taken at 1.1 would pass at that).
//   G alone: 13.5 kN at 0.6: 40.874 kN, ratio 0.33029.
TEST_F(TimberPost, EachCombinationTakesTheKmodOfItsOwnShortestAction) {
  TJxTimberPost* p = Post("100", "100", "C24", 2.4f, tldInst);
  Load(p, 'A', duDead, "10");
  Load(p, 'A', duQW, "12");
  Load(p, 'A', duQB, "0.001");
  EXPECT_TRUE(p->Calc(true));
  ASSERT_GE(p->CombinationCount, 3);
  const TTimberPostResult& r = p->Result[p->Governing];
  EXPECT_FLOAT_EQ(r.Kmod, 0.9f);
  EXPECT_NEAR(p->Combination[p->Governing].NEd, 31.5, 1e-4);
  EXPECT_NEAR(r.AxialRatio(), 0.51377, 1e-4);
  EXPECT_EQ(p->CombinationName[p->Governing], "Actions of G, QW (short term) only");
  EXPECT_FLOAT_EQ(p->Result[0].Kmod, 1.1f);
  EXPECT_NEAR(p->Result[0].AxialRatio(), 0.42037, 1e-4);
  EXPECT_TRUE(Holds(p->DispLines, "Governing combination: Actions of G, QW (short term) only"));
}

// Dead load alone: one combination, with the permanent k_mod whatever the imposed class.
TEST_F(TimberPost, DeadLoadAloneIsOneCombination) {
  TJxTimberPost* p = Post("100", "100", "C24", 2.4f, tldShort);
  Load(p, 'A', duDead, "20");
  EXPECT_TRUE(p->Calc(true));
  EXPECT_EQ(p->CombinationCount, 1);
  EXPECT_FLOAT_EQ(p->Result[0].Kmod, 0.6f);
  EXPECT_NEAR(p->utBuckCapY(), 40.874, 0.01);
  EXPECT_FALSE(Holds(p->PrintLines, "Governing combination"));
}

// A load on face 1 bends about y-y: 10 kN at 50 mm from a face d/2 = 100 mm from the axis.
// C24 100 x 200, L = 2.4 m, Q (office) only, short term:
//   N = 15 kN; M_y = 15 x (50 + 100)/1000 = 2.25 kNm
//   f_m,d = 0.9 x 24/1.3 = 16.615; W_y = 100 x 200^2/6000 = 666.67 cm3; M_Rd,y = 11.077 kNm
//   sigma_c = 0.75; f_c,y,d = 0.87472 x 14.5385 = 12.7171; f_c,z,d = 0.42172 x 14.5385 = 6.13116
//   sigma_m,y = 2.25e3/666.67 = 3.375; R_m,y = 3.375/16.6154 = 0.20313
//   (6.23): 0.75/12.7171 + 0.20313 = 0.05898 + 0.20313 = 0.26210
//   (6.24): 0.75/6.13116 + 0.7 x 0.20313 = 0.12233 + 0.14219 = 0.26452
TEST_F(TimberPost, EccentricLoadBendsAboutYAndTheCombinedChecksAreShown) {
  TJxTimberPost* p = Post("100", "200", "C24", 2.4f, tldShort);
  Load(p, '1', duQB, "10", "50");
  EXPECT_TRUE(p->Calc(true));
  EXPECT_EQ(p->CombinationCount, 1);
  EXPECT_NEAR(p->futMomY, 2.25, 1e-4);
  EXPECT_NEAR(p->futMomCapY, 11.077, 1e-3);
  EXPECT_FLOAT_EQ(p->futMomZ, 0.0f);
  EXPECT_NEAR(p->futRatioY, 0.26210, 1e-4);
  EXPECT_NEAR(p->futRatioZ, 0.26452, 1e-4);
  EXPECT_TRUE(Holds(p->DispLines, "Check 1: 0.059 + 0.203 + 0.7 x 0.000 = 0.262 OK"));
  EXPECT_TRUE(Holds(p->DispLines, "N/A"));  // no bending about z-z
}

// The stocky post of the fault: sigma_c/f_c,0,d = 0.9 and sigma_m,y/f_m,y,d = 0.3 gives
// 0.81 + 0.3 = 1.11 > 1 by (6.19). C24 100 x 100, L = 0.5 m, dead load only (k_mod 0.6):
//   f_c,0,d = 9.6923 N/mm2; N = 0.9 x 9.6923 x 10 = 87.231 kN, so G = 87.231/1.35 = 64.616 kN
//   f_m,y,d = 0.6 x 24/1.3 x (150/100)^0.2 = 11.0769 x 1.08447 = 12.0126 N/mm2
//   M_y = 0.3 x 12.0126 x 166.667/1000 = 0.60063 kNm applied as a moment G_M = 0.60063/1.35 = 0.44491 kNm
TEST_F(TimberPost, StockyPostFailsTheCrossSectionCheck) {
  TJxTimberPost* p = Post("100", "100", "C24", 0.5f);
  Load(p, 'A', duDead, "64.616");
  Load(p, 'Y', duDead, "0.44491");
  EXPECT_FALSE(p->Calc(true));
  EXPECT_TRUE(p->Result[0].Stocky);
  EXPECT_NEAR(p->futRatioY, 1.11, 1e-3);
  EXPECT_NEAR(p->futRatioZ, 0.81 + 0.7 * 0.3, 1e-3);
  EXPECT_TRUE(p->FailModes.Contains(fmCombined));
  EXPECT_FALSE(p->FailModes.Contains(fmCompression));
  EXPECT_TRUE(Holds(p->PrintLines, "Eq.(6.19)]"));
  EXPECT_TRUE(Holds(p->DispLines, " = 1.110 <e>FAIL<->  <r>[EC5 Eq.(6.19)]"));
}

// GL28h 90 x 180, L = 3.6 m, G = 20 kN (permanent: k_mod 0.6):
//   gamma_M = 1.25 (NA.3), beta_c = 0.1; f_c,0,d = 0.6 x 28/1.25 = 13.44 N/mm2
//   z-z: lambda_rel,z = 2.27764; k_z = 3.19270; k_c,z = 0.18416
//   N_Rd,z = 0.18416 x 13.44 x 90 x 180/1000 = 40.097 kN
TEST_F(TimberPost, GlulamPostUsesGlulamFactors) {
  TJxTimberPost* p = Post("90", "180", "GL28h", 3.6f);
  Load(p, 'A', duDead, "20");
  EXPECT_TRUE(p->Calc(true));
  EXPECT_FLOAT_EQ(p->Result[0].GammaM, 1.25f);
  EXPECT_FLOAT_EQ(p->Result[0].BetaC, 0.1f);
  EXPECT_NEAR(p->utBuckCapZ(), 40.097, 0.01);
  EXPECT_TRUE(Holds(p->PrintLines, "<*>g<-><\\>m</> = 1.25  <r>[EC5 UK Table NA.3]"));
  EXPECT_TRUE(Holds(p->PrintLines, "0.5 x (1+ 0.1 x ("));
}

// A stage that raises an exception fails the design and says why on the sheet.
TEST_F(TimberPost, AStageThatThrowsFailsTheDesign) {
  TJxTimberPost* p = Post("100", "100", "C24", 2.4f);
  Load(p, 'A', duDead, "20");
  TimberGrades().Clear();
  ui.boxes.clear();
  EXPECT_FALSE(p->Calc(true));
  EXPECT_TRUE(p->FailModes.Contains(fmCannotHandle));
  EXPECT_TRUE(Holds(p->DispLines, "Timber post check strength error: the timber grade table is empty"));
  EXPECT_FALSE(ui.boxes.empty());
  EXPECT_EQ(p->GetCaption().rfind("!!! ", 0), 0u);
}

// C24 100 x 100 at 2.4 m carries 20 kN dead (ratio 0.66, see above): a
// second load that cannot be counted, or a list read in part, must not let
// the post pass on the 20 kN alone.
TEST_F(TimberPost, ALoadThatCannotBeCountedIsNeverAPass) {
  for (const char* bad : {"1,5", "#R1"}) {
    TJxTimberPost* p = Post("100", "100", "C24", 2.4f);
    Load(p, 'A', duDead, "20");
    Load(p, 'A', duQA, bad);
    EXPECT_FALSE(p->Calc(true)) << bad;
    EXPECT_TRUE(p->FailModes.Contains(fmCannotHandle)) << bad;
    EXPECT_TRUE(Holds(p->DispLines, "Data incomplete: a load or effective length could not be evaluated"))
        << bad;
    EXPECT_EQ(p->GetCaption().rfind("!!! ", 0), 0u) << bad;
  }
  TJxTimberPost* p = Post("100", "100", "C24", 2.4f);
  Load(p, 'A', duDead, "20");
  p->Loads.SetReadIncomplete(true);
  EXPECT_FALSE(p->Calc(true));
  EXPECT_TRUE(
      Holds(p->DispLines, "Data incomplete: the post could not be read in full from the project file"));
  EXPECT_TRUE(p->FailModes.Contains(fmCannotHandle));

  // An older file's applied moment with a comma once threw the read away
  // after the loads, and the post passed without its moment.
  TKqXML doc("ITEM");
  TXmlNode n = PostElement(doc, "100", "2.400", "20");
  n.AttributeAdd("AddMomMajor", "2,5");
  auto* r = dynamic_cast<TJxTimberPost*>(ItemListInstance().CreateItem(whTimPost));
  r->XMLReadFromNode(n);
  ASSERT_EQ(r->Loads.Count(), 2) << "the load and the applied moment";
  EXPECT_FALSE(r->Calc(true));
  EXPECT_TRUE(r->FailModes.Contains(fmCannotHandle));
}

TEST_F(TimberPost, SizeNotGivenStopsTheCheck) {
  for (auto [w, d] : {std::pair{"0", "150"}, std::pair{"", "150"}, std::pair{"100", "-5"}}) {
    TJxTimberPost* p = Post(w, d, "C24", 2.4f);
    Load(p, 'A', duDead, "10");
    EXPECT_FALSE(p->Calc(true)) << w << " x " << d;
    EXPECT_TRUE(Holds(p->DispLines, "Data incomplete: width/depth not entered"));
    EXPECT_TRUE(p->FailModes.Contains(fmCannotHandle));
    EXPECT_EQ(p->Data.TimbXP(), w);  // kept as typed
    EXPECT_EQ(p->Data.TimdXP(), d);
    EXPECT_EQ(p->GetCaption().rfind("!!! ", 0), 0u);
  }
}

TEST_F(TimberPost, NoLoadShowsNoLoadEntered) {
  TJxTimberPost* p = Post("100", "100", "C24", 2.4f);
  EXPECT_FALSE(p->Calc(true));
  ASSERT_EQ(p->DispLines.Count(), 1);
  EXPECT_EQ(p->DispLines[0], "NO LOAD ENTERED");
}

// A new post starts from the last one designed (its sizes and grade), but
// never from its load sharing: a single post given k_sys = 1.1 by the studs
// before it would be 10 % on the unsafe side. A copy keeps its own.
TEST_F(TimberPost, ANewPostIsNotLoadSharingUntilTheUserSaysSo) {
  TJxTimberPost* studs = Post("47", "100", "C24", 2.4f);
  studs->Data.SetTimLoadSharing(true);
  Load(studs, 'A', duDead, "5");
  studs->AutoSelect();
  ASSERT_TRUE(DefTimPostData().TimLoadSharing()) << "the studs are the last post designed";
  auto* next = dynamic_cast<TJxTimberPost*>(ItemListInstance().CreateItem(whTimPost));
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->Data.TimbXP(), "47");
  EXPECT_FALSE(next->Data.TimLoadSharing());
  std::unique_ptr<TBaseItem> copy = studs->CreateCopy();
  auto* c = dynamic_cast<TJxTimberPost*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->Data.TimLoadSharing());
}

TEST_F(TimberPost, NamesAndCaptions) {
  TJxTimberPost* p = Post("2no 47", "150", "C24", 2.4f);
  Load(p, 'A', duDead, "5");
  p->Calc(true);
  EXPECT_FLOAT_EQ(p->b, 94.0f);
  EXPECT_EQ(p->Name(), "2no 47 x 150 C24");
  EXPECT_EQ(p->GetCaption(), std::to_string(p->Id()) + ": TIMBER POST/STUD [2no 47 x 150 C24]");
  p->Data.SetTimbXP("?47");
  EXPECT_EQ(p->Name(), "47 x 150 C24");
}

TEST_F(TimberPost, SummaryProjectManagerAndPrintLines) {
  TJxTimberPost* p = Post("100", "100", "C24", 2.4f);
  Load(p, 'A', duDead, "20");
  platform::TStringList ts;
  p->AddSummaryLines(ts);
  // What the post hands on: 20 kN unfactored, 1.35 x 20 = 27 kN (6.10).
  ASSERT_EQ(ts.Count(), 3);
  EXPECT_EQ(ts[0], std::string("\x1F\x03") + "  1<!>Timber post/stud: Post P1");
  EXPECT_EQ(ts[1], "<!>Axial load (unfactored/factored):  20.00/27.00 kN");
  EXPECT_EQ(ts[2], "<!>Use 100 x 100 C24");
  EXPECT_EQ(p->PrjMgrLine(), "  1: Timber post/stud: Post P1 [2.4 m.] 100 x 100 C24");
  auto print = p->GetPrintLines(2);
  ASSERT_NE(print, nullptr);
  EXPECT_TRUE(Holds(*print, "<n>Calculations for timber post/stud to BS EN1995 using C24 timber"));

  // 40 kN dead fails (40.874 kN at 1.35 x 40 = 54 kN): the summary says so.
  p->Loads.Items(0)->SetLoadXP("40");
  p->SetEdited(true);
  platform::TStringList failed;
  p->AddSummaryLines(failed);
  ASSERT_EQ(failed.Count(), 5);
  EXPECT_EQ(failed[0].substr(0, 2), std::string("\x1F\x04"));
  EXPECT_EQ(failed[1], "<!>Axial load (unfactored/factored):  40.00/54.00 kN");
  EXPECT_EQ(failed[4], "<e><!>Member fails: Compression");
  EXPECT_EQ(p->PrjMgrLine().rfind("!!! ", 0), 0u);
}

// Reading a grade the table does not hold: a box names it and its substitute,
// the post is checked with the substitute and saves the name it read until a grade is chosen.
TEST_F(TimberPost, MissingGradeIsReportedAndKept) {
  TKqXML doc("ITEM");
  TXmlNode n = doc.Root();
  n.AttributeAdd("Width", "100");
  n.AttributeAdd("Depth", "100");
  n.AttributeAdd("Grade", "c24");
  n.AttributeAdd("Length", "2.400");
  auto* p = dynamic_cast<TJxTimberPost*>(ItemListInstance().CreateItem(whTimPost));
  ui.boxes.clear();
  p->XMLReadFromNode(n);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].Text.find("\"c24\""), std::string::npos);
  // Never checked as the table's first grade (C16) in its place: refused.
  EXPECT_NE(ui.boxes[0].Text.find("the post is not checked until a grade is chosen"), std::string::npos);
  EXPECT_EQ(p->GradeName(), "c24");
  Load(p, 'A', duDead, "5");
  EXPECT_FALSE(p->Calc(true));
  EXPECT_TRUE(Holds(p->DispLines, "Data refused: timber grade \"c24\" is not in the grade table"));

  TKqXML out("ITEM");
  p->XMLSaveToNode(out.Root());
  EXPECT_EQ(out.Root().ReadAttributeString("Grade"), "c24");
  p->Data.SetTimGradeNo(1);  // the user chooses C24
  TKqXML chosen("ITEM");
  p->XMLSaveToNode(chosen.Root());
  EXPECT_EQ(chosen.Root().ReadAttributeString("Grade"), "C24");
}

// A new 100 x 100 post, 2.4 m long, read from a file that gives it Grade.
TJxTimberPost* PostReadWithGrade(const std::string& Grade) {
  TKqXML doc("ITEM");
  TXmlNode n = doc.Root();
  n.AttributeAdd("Width", "100");
  n.AttributeAdd("Depth", "100");
  n.AttributeAdd("Grade", Grade);
  n.AttributeAdd("Length", "2.400");
  auto* p = dynamic_cast<TJxTimberPost*>(ItemListInstance().CreateItem(whTimPost));
  p->XMLReadFromNode(n);
  return p;
}

// A grade given as nothing, or as control characters only, names no grade:
// refused and kept as given, never the table's first grade.
TEST_F(TimberPost, ABlankGradeIsRefusedAndKept) {
  for (const std::string& grade : {std::string(), std::string("\x01\x02")}) {
    SCOPED_TRACE(testing::PrintToString(grade));
    TJxTimberPost* p = PostReadWithGrade(grade);
    Load(p, 'A', duDead, "5");
    EXPECT_FALSE(p->Calc(true));
    EXPECT_TRUE(Holds(p->DispLines, "Data refused: timber grade"));
    TKqXML out("ITEM");
    p->XMLSaveToNode(out.Root());
    EXPECT_TRUE(out.Root().HasAttribute("Grade"));
    EXPECT_EQ(out.Root().ReadAttributeString("Grade"), grade);
  }
}

// Twenty posts of a received project whose grades the table lacks: one box
// when the read ends, saying how often and where, not one a post.
TEST_F(TimberPost, AGradeMissingFromManyPostsIsToldOnceWithHowOftenAndWhere) {
  constexpr int posts = 20;
  for (int k = 0; k < posts; ++k) Load(Post("100", "100", "C24", 2.4f), 'A', duDead, "5");
  const std::string fn = home.root + "/grades.zvb";
  TItemList& list = ItemListInstance();
  ASSERT_TRUE(list.SaveFileAsXML(fn));
  TKqXML doc;
  ASSERT_TRUE(doc.LoadFromFile(fn));
  for (int k = 1; k <= posts; ++k)
    doc.Root().NodeByName("ITEM_" + std::to_string(k)).SetAttribute("Grade", "C99x");
  ASSERT_TRUE(doc.SaveToFile(fn));
  list.ZapItems();
  ui.boxes.clear();
  ASSERT_TRUE(list.ReadProjectFile(fn));
  ASSERT_EQ(list.Count(), posts);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Timber grade not found");
  EXPECT_NE(ui.boxes[0].Text.find("\"C99x\""), std::string::npos) << ui.boxes[0].Text;
  // Six places named, the other fourteen counted.
  EXPECT_NE(ui.boxes[0].Text.find("The same was found 20 times in this file: item 1, item 2, item 3, item 4, "
                                  "item 5, item 6 and 14 more."),
            std::string::npos)
      << ui.boxes[0].Text;
  for (int k = 0; k < posts; ++k)
    EXPECT_EQ(dynamic_cast<TJxTimberPost*>(list.Items(k))->GradeName(), "C99x") << k;
}

TEST_F(TimberPost, ElementAndQALinesSurviveSaveAndReadUnderEitherSeparator) {
  for (char sep : {'.', ','}) {
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    const std::string half = std::string("1") + sep + "5";
    TJxTimberPost* p = Post("2no 47", "150", "C24", 2.4f, tldShort);
    p->Data.SetTimLoadSharing(true);
    p->Data.SetTimWet(TimSC2);
    p->Data.SetFlagIf(85);
    p->Data.SetShowDetails(false);
    p->Data.Notes.Add("Check bearing, plate");
    p->Loads.SetEffLenXPMajor("0" + std::string(1, sep) + "85L");
    Load(p, 'A', duDead, half);
    Load(p, '3', duQB, "2", "25");
    p->Calc(true);
    TKqXML doc("ITEM");
    p->XMLSaveToNode(doc.Root());
    TXmlNode n = doc.Root();
    EXPECT_EQ(n.ReadAttributeString("Length"), "2.400");
    EXPECT_EQ(n.ReadAttributeString("LeMajor"), "0.85L");
    EXPECT_EQ(n.ReadAttributeString("LoadDur"), "Short term");
    EXPECT_EQ(n.ReadAttributeString("ServiceClass"), "2");
    EXPECT_EQ(n.ReadAttributeString("LoadSharing"), "Y");
    EXPECT_EQ(n.ReadAttributeString("Grade"), "C24");

    auto* q = dynamic_cast<TJxTimberPost*>(ItemListInstance().CreateItem(whTimPost));
    q->XMLReadFromNode(n);
    EXPECT_EQ(q->Data.TimbXP(), "2no 47");
    EXPECT_EQ(q->Data.TimdXP(), "150");
    EXPECT_EQ(q->Loads.EffLenXPMajor(), "0" + std::string(1, sep) + "85L");
    EXPECT_EQ(q->Data.TimLLDur(), tldShort);
    EXPECT_EQ(q->Data.TimWet(), TimSC2);
    EXPECT_TRUE(q->Data.TimLoadSharing());
    EXPECT_EQ(q->Data.FlagIf(), 85);
    EXPECT_FALSE(q->Data.ShowDetails());
    ASSERT_EQ(q->Data.Notes.Count(), 1);
    EXPECT_EQ(q->Data.Notes[0], "Check bearing, plate");
    ASSERT_EQ(q->Loads.Count(), 2);
    EXPECT_EQ(q->Loads.Items(0)->LoadXP(), half);
    EXPECT_FLOAT_EQ(q->Lengthm(), 2.4f);
    q->Calc(true);
    EXPECT_FLOAT_EQ(q->utBuckCapY(), p->utBuckCapY());

    platform::TStringList qa;
    q->AddQALines(qa);
    const std::string id = std::to_string(q->UniqueId()) + ",";
    EXPECT_TRUE(Holds(qa, id + "Post section,2no 47 x 150 C24"));
    EXPECT_TRUE(Holds(qa, id + "Post load fact,"));
    // Numbers in the file format whatever the separator: 1.35 x 1.5 + 1.5 x 2 = 5.025 kN.
    EXPECT_TRUE(Holds(qa, id + "Post load fact,5.025"));
    EXPECT_TRUE(Holds(qa, id + "Post moment z,"));
    EXPECT_FALSE(Holds(qa, id + "Post moment y,"));
  }
}

// Older files: Members "4" turns load sharing on, K3 overrides LoadDur, Wet "Y" is class 3.
TEST_F(TimberPost, OlderAttributesAreRead) {
  TKqXML doc("ITEM");
  TXmlNode n = doc.Root();
  n.AttributeAdd("Members", "4");
  n.AttributeAdd("K3", "1.25");
  n.AttributeAdd("LoadDur", "Short term");
  n.AttributeAdd("Wet", "Y");
  n.AttributeAdd("Grade", "C24");
  n.AttributeAdd("PrtPrjOps", 7);
  auto* p = dynamic_cast<TJxTimberPost*>(ItemListInstance().CreateItem(whTimPost));
  p->XMLReadFromNode(n);
  EXPECT_TRUE(p->Data.TimLoadSharing());
  EXPECT_EQ(p->Data.TimLLDur(), tldMed);
  EXPECT_EQ(p->Data.TimWet(), TimSC3);
  EXPECT_EQ(p->PrtPrjOps, 3);
}

// A length that is not one is reported and read as 0; a flag beyond the editor's range is held to it.
TEST_F(TimberPost, UnusableLengthAndFlagAreBounded) {
  for (const char* len : {"-2.000", "250.000", "nan", "abc"}) {
    TKqXML doc("ITEM");
    doc.Root().AttributeAdd("Length", len);
    doc.Root().AttributeAdd("Grade", "C24");
    doc.Root().AttributeAdd("Flag", 250);
    auto* p = dynamic_cast<TJxTimberPost*>(ItemListInstance().CreateItem(whTimPost));
    ui.boxes.clear();
    p->XMLReadFromNode(doc.Root());
    EXPECT_FLOAT_EQ(p->Lengthm(), 0.0f) << len;
    EXPECT_EQ(p->Data.FlagIf(), 99);
    const std::string l = len;
    if (l == "-2.000" || l == "250.000") {
      EXPECT_EQ(ui.boxes.size(), 1u) << len;
    }
  }
}

// Renumbering another item leaves this post's record alone; its own follows it.
TEST_F(TimberPost, RenumberingKeepsTheRecordWithItsItem) {
  TJxTimberPost* p = Post("100", "100", "C24", 2.4f);
  const int id = p->Id();
  p->Renumber(id + 5, id + 6);
  EXPECT_EQ(p->Data.Id(), id);
  EXPECT_TRUE(p->Renumber(id, id + 7));
  EXPECT_EQ(p->Id(), id + 7);
  EXPECT_EQ(p->Data.Id(), id + 7);
}

// C24 100 x 150, 3.0 m, G = 60 kN: N_Ed = 1.35 x 60 = 81 kN; permanent,
// service class 1: k_mod = 0.6, f_c,0,d = 0.6 x 21/1.3 = 9.6923 N/mm2.
// About z-z (b = 100): lambda_z = 3000/(100/sqrt 12) = 103.92;
// lambda_rel,z = 103.92/pi x sqrt(21/7400) = 1.7622 (EN 1995-1-1 6.22);
// k_z = 0.5(1 + 0.2(1.7622 - 0.3) + 1.7622^2) = 2.1989 (6.28);
// k_c,z = 1/(2.1989 + sqrt(2.1989^2 - 1.7622^2)) = 0.28457 (6.26);
// N_Rd,z = 0.28457 x 9.6923 x 100 x 150/1000 = 41.37 kN < 81 kN: FAIL.
// An effective length below 0 gave lambda below 0 and no reduction (145 kN,
// OK); a length of 0 gave no buckling at all. Neither is ever a pass.
TEST_F(TimberPost, WithoutALengthOrWithAnEffectiveLengthBelowZeroThePostIsNeverAPass) {
  TJxTimberPost* p = Post("100", "150", "C24", 3.0f);
  Load(p, 'A', duDead, "60");
  EXPECT_FALSE(p->Calc(true));
  EXPECT_NEAR(p->utBuckCapZ(), 41.37, 0.05);
  EXPECT_TRUE(p->FailModes.Contains(fmCompression));
  struct Case {
    const char* major;
    const char* minor;
    float length;
    const char* said;
  };
  const Case cases[] = {
      {"1.0L", "-1.0L", 3.0f, "Data incomplete: minor axis effective length below 0"},
      {"-4", "1.0L", 3.0f, "Data incomplete: major axis effective length below 0"},
      {"1.0L", "1.0L", 0.0f, "Data incomplete: post/stud length not entered"},
      {"0", "0", 0.0f, "Data incomplete: post/stud length not entered"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.major) + " " + k.minor);
    TJxTimberPost* q = Post("100", "150", "C24", k.length);
    q->Loads.SetEffLenXPMajor(k.major);
    q->Loads.SetEffLenXPMinor(k.minor);
    Load(q, 'A', duDead, "60");
    EXPECT_FALSE(q->Calc(true));
    EXPECT_TRUE(q->FailModes.Contains(fmCannotHandle));
    EXPECT_TRUE(Holds(q->DispLines, k.said));
    // The summary names the cause the sheet names, not "outside program limits".
    EXPECT_EQ(q->FailMsg(0), "Member fails: Data incomplete");
    EXPECT_FALSE(Holds(q->PrintLines, "no reduction for buckling required"));
    EXPECT_EQ(q->GetCaption().rfind("!!! ", 0), 0u);
  }
  // A new post, with no load yet, still says so.
  TJxTimberPost* n = Post("100", "150", "C24", 0.0f);
  EXPECT_FALSE(n->Calc(true));
  EXPECT_EQ(n->DispLines[0], "NO LOAD ENTERED");
}

// A length read from a file that is no length is reported, and the post is
// then not checked until one is entered: refused as given, and saved back
// as given (it was said to be "not entered", and saved as 0.000).
TEST_F(TimberPost, ALengthReadAsNoneFailsAsNotEntered) {
  TKqXML doc("ITEM");
  TXmlNode n = PostElement(doc, "150", "-3.000", "60");
  auto* r = dynamic_cast<TJxTimberPost*>(ItemListInstance().CreateItem(whTimPost));
  ui.boxes.clear();
  r->XMLReadFromNode(n);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].Text.find("post length \"-3.000\""), std::string::npos) << ui.boxes[0].Text;
  EXPECT_FALSE(r->Calc(true));
  EXPECT_TRUE(Holds(r->DispLines, "Data refused: post length \"-3.000\" is not a length from 0 to 100 m"));
  EXPECT_EQ(r->FailMsg(0), "Member fails: Data refused");
  TKqXML out("ITEM");
  r->XMLSaveToNode(out.Root());
  EXPECT_EQ(out.Root().ReadAttributeString("Length"), "-3.000");
  // 12 m is a post length both the file and the editor take.
  n.SetAttribute("Length", "12.000");
  ui.boxes.clear();
  r->XMLReadFromNode(n);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_FLOAT_EQ(r->Lengthm(), 12.0f);
}

// A service class that is none of 1, 2 and 3 is refused as given, never read
// as class 1 (the highest k_mod), and saved back as given; an older file's
// "Wet" still reads as before.
TEST_F(TimberPost, AServiceClassOfNoClassIsRefusedAndKept) {
  const struct {
    const char* Attr;
    const char* Text;
    bool Refused;
    TTimServClass Read;
  } cases[] = {
      {"ServiceClass", "1", false, TimSC1},
      {"ServiceClass", "3", false, TimSC3},
      {"Wet", "Y", false, TimSC3},
      {"Wet", "N", false, TimSC1},
      {"ServiceClass", "4", true, TimSC1},
      {"ServiceClass", "", true, TimSC1},
      {"ServiceClass", "wet", true, TimSC1},
      // Read by their first character these were class 1.
      {"ServiceClass", "1,5", true, TimSC1},
      {"ServiceClass", "1e308", true, TimSC1},
      {"ServiceClass", "1.5.2", true, TimSC1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Attr) + "=" + c.Text);
    TKqXML doc("ITEM");
    TXmlNode n = PostElement(doc, "150", "2.400", "60");
    n.AttributeAdd(c.Attr, c.Text);
    auto* r = dynamic_cast<TJxTimberPost*>(ItemListInstance().CreateItem(whTimPost));
    ui.boxes.clear();
    r->XMLReadFromNode(n);
    EXPECT_EQ(r->Data.UnreadInputs.Holds("ServiceClass"), c.Refused);
    if (!c.Refused) {
      EXPECT_TRUE(ui.boxes.empty());
      EXPECT_EQ(r->Data.TimWet(), c.Read);
      continue;
    }
    ASSERT_EQ(ui.boxes.size(), 1u);
    const std::string said = "service class \"" + std::string(c.Text) + "\" is none of 1, 2 and 3";
    EXPECT_NE(ui.boxes[0].Text.find(said), std::string::npos) << ui.boxes[0].Text;
    EXPECT_FALSE(r->Calc(true));
    EXPECT_TRUE(Holds(r->DispLines, "Data refused: " + said));
    TKqXML out("ITEM");
    r->XMLSaveToNode(out.Root());
    EXPECT_EQ(out.Root().ReadAttributeString("ServiceClass"), c.Text);
  }
}

// C24 100 x 150, 2.4 m, imposed loads medium term, service class 1. Beams on
// faces 1 and 2 (d/2 = 75 mm from the axis), each G 5 + QB 5 kN at 50 mm:
// e = 125 mm. k_mod 0.8: f_c,0,d = 12.923, f_m,d = 14.769 N/mm2; k_h,y = 1.0.
//   y-y: lambda = 2400/(150/sqrt 12) = 55.43, lambda_rel = 0.9399, k = 1.0057,
//        k_c,y = 0.73344; z-z: lambda_rel = 1.40976, k_c,z = 0.42172.
//   All loads: N = 2 x (6.75 + 7.5) = 28.5 kN, M = 0: sigma_c = 1.9 N/mm2,
//     N_Rd = 0.42172 x 12.923 x 15 = 81.75 kN, ratio 0.3486.
//   QB on face 2 only: N = 21 kN, M_y = 1.5 x 5 x 0.125 = 0.9375 kNm;
//     sigma_c = 1.4, W_y = 100 x 150^2/6000 = 375 cm3, sigma_m,y = 2.5 N/mm2;
//     (6.24): 1.4/(0.42172 x 12.923) + 0.7 x 2.5/14.769 = 0.2569 + 0.1185 = 0.3754: governs.
TEST_F(TimberPost, BeamsOnOppositeFacesTakeTheWorstArrangementOfTheirImposedLoads) {
  TJxTimberPost* p = Post("100", "150", "C24", 2.4f);
  Load(p, '1', duDead, "5", "50");
  Load(p, '1', duQB, "5", "50");
  Load(p, '2', duDead, "5", "50");
  Load(p, '2', duQB, "5", "50");
  EXPECT_TRUE(p->Calc(true));
  ASSERT_GE(p->CombinationCount, 3);
  const int g = p->Governing;
  EXPECT_EQ(p->CombinationName[g], "Variable loads on face 1 left off");
  EXPECT_NEAR(p->Combination[g].NEd, 21.0, 1e-3);
  EXPECT_NEAR(p->Combination[g].My, 0.9375, 1e-4);
  EXPECT_NEAR(p->Result[g].Check2, 0.3754, 0.001);
  EXPECT_NEAR(p->Result[0].AxialRatio(), 0.3486, 0.001);
  EXPECT_NEAR(p->futRatioZ, 0.3754, 0.001);
  EXPECT_TRUE(Holds(p->DispLines, "Governing combination: Variable loads on face 1 left off"));
}

// A negative variable load relieves the post: gamma_Q = 0 (EN 1990 Table NA.A1.2(B)).
// C16 75 x 150, 2.7 m, service class 1, imposed loads short term (k_mod 0.9):
//   lambda_z = 2700/(75/sqrt 12) = 124.71; lambda_rel,z = 124.71/pi x sqrt(17/5400) = 2.2273;
//   k_z = 0.5(1 + 0.2 x 1.9273 + 2.2273^2) = 3.1731; k_c,z = 1/(3.1731 + sqrt(3.1731^2 - 2.2273^2)) =
//   0.18406; f_c,0,d = 0.9 x 17/1.3 = 11.769; N_Rd = 0.18406 x 11.769 x 75 x 150/1000 = 24.37 kN. G 10 + QA 8
//   + QW -5: N_Ed = 13.5 + 12 = 25.5 kN (not 18): 1.046: FAIL.
TEST_F(TimberPost, AFavourableVariableLoadIsTakenAsNothing) {
  TJxTimberPost* p = Post("75", "150", "C16", 2.7f, tldShort);
  Load(p, 'A', duDead, "10");
  Load(p, 'A', duQA, "8");
  Load(p, 'A', duQW, "-5");
  EXPECT_FALSE(p->Calc(true));
  EXPECT_NEAR(p->Combination[0].NEd, 25.5, 1e-4);
  EXPECT_NEAR(p->Result[0].NRd, 24.37, 0.01);
  EXPECT_EQ(p->Governing, 0);
  EXPECT_NEAR(p->Result[0].Utilisation(), 1.0464, 0.001);
  EXPECT_TRUE(p->FailModes.Contains(fmCompression));
}

// Tension with bending, EN 1995-1-1 6.2.3 (6.17): the tension on its magnitude.
// C24 100 x 150, 2.4 m, service class 1, A G -20 and Y G 3.0 (permanent: k_mod 0.6):
//   N = 1.35 x 20 = 27 kN: sigma_t,0,d = 27000/15000 = 1.80 N/mm2;
//   f_t,0,d = 0.6 x 1.0 x 14/1.3 = 6.462 (k_h 1.0 for 150 mm): 0.2786;
//   M_y = 1.35 x 3.0 = 4.05 kNm, W = 100 x 150^2/6 = 375 cm3: sigma_m = 10.80;
//   f_m,d = 0.6 x 24/1.3 = 11.077: 0.9750.
//   (6.17): 0.2786 + 0.9750 = 1.2536: FAIL. (6.18): 0.2786 + 0.7 x 0.9750 = 0.9611.
TEST_F(TimberPost, TensionWithBendingIsCheckedOnTheTensionsMagnitude) {
  TJxTimberPost* p = Post("100", "150", "C24", 2.4f);
  Load(p, 'A', duDead, "-20");
  Load(p, 'Y', duDead, "3.0");
  EXPECT_FALSE(p->Calc(true));
  const TTimberPostResult& r = p->Result[p->Governing];
  EXPECT_TRUE(r.Tension);
  EXPECT_NEAR(r.sigmat, 1.80, 1e-4);
  EXPECT_NEAR(r.ft0d, 6.4615, 1e-3);
  EXPECT_NEAR(r.Check1, 1.2536, 0.001);
  EXPECT_NEAR(r.Check2, 0.9611, 0.001);
  EXPECT_TRUE(p->FailModes.Contains(fmTensionBending));
  EXPECT_TRUE(Holds(p->PrintLines, "Eq.(6.17)"));
  // A grade without a known tension strength is not checked in tension.
  EXPECT_FLOAT_EQ(TimberTensionStrength("TR26"), 0);
  // The slenderness limit holds in tension too, and the sheet says why:
  // 47 wide, 3.6 m: lambda_z = 3600/(47/sqrt 12) = 265.3 > 180.
  TJxTimberPost* q = Post("47", "150", "C24", 3.6f);
  Load(q, 'A', duDead, "-5");
  EXPECT_FALSE(q->Calc(true));
  EXPECT_TRUE(q->FailModes.Contains(fmSlenderness));
  EXPECT_TRUE(Holds(q->DispLines, "= 265  >180: section size not acceptable"));
}

// A load set off inside a face, and an effective length other than 0 below 5 %
// of the post's length (0.1 m of 2.4 m), are refused with the reason.
TEST_F(TimberPost, ALoadInsideAFaceOrAnEffectiveLengthOfAFewPercentIsRefused) {
  TJxTimberPost* p = Post("100", "150", "C24", 2.4f);
  Load(p, 'A', duDead, "10");
  Load(p, '1', duDead, "5", "-50");
  EXPECT_FALSE(p->Calc(true));
  EXPECT_TRUE(p->FailModes.Contains(fmCannotHandle));
  EXPECT_TRUE(
      Holds(p->DispLines, "Data refused: the offset of load 2 (Load) from face 1, -50 mm, is below 0"));
  TJxTimberPost* q = Post("100", "150", "C24", 2.4f);
  Load(q, 'A', duDead, "10");
  q->Loads.SetEffLenXPMajor("0.1 m");
  EXPECT_FALSE(q->Calc(true));
  EXPECT_TRUE(Holds(q->DispLines,
                    "Data refused: Major axis effective length 0.1 m is below 5 % of the member length"));
}

// Lengths typed with their unit: the post of the first test, C24 100 x 100,
// 2.4 m, G 20 + QB 2, with L_e "2.4m" and "2400 mm" about the two axes and a
// width of "0.1 m": N_Rd (permanent, k_mod 0.6) = 40.874 kN as with 1.0L and 100.
TEST_F(TimberPost, LengthsTypedWithTheirUnitAreReadInIt) {
  TJxTimberPost* p = Post("0.1 m", "100mm", "C24", 2.4f);
  Load(p, 'A', duDead, "20");
  Load(p, 'A', duQB, "2");
  p->Loads.SetEffLenXPMajor("2.4m");
  p->Loads.SetEffLenXPMinor("2400 mm");
  EXPECT_TRUE(p->Calc(true));
  EXPECT_FLOAT_EQ(p->b, 100);
  EXPECT_FLOAT_EQ(p->d, 100);
  EXPECT_NEAR(p->utBuckCapY(), 40.874, 0.01);
  EXPECT_NEAR(p->utBuckCapZ(), 40.874, 0.01);
  // A width in feet is refused, not read as 4 mm.
  TJxTimberPost* q = Post("4 ft", "100", "C24", 2.4f);
  Load(q, 'A', duDead, "20");
  EXPECT_FALSE(q->Calc(true));
  EXPECT_TRUE(Holds(q->DispLines, "Data refused: width \"4 ft\" is not a length"));
}

}  // namespace

// A wind moment on a stud (C24 47 x 250, 2.4 m, pinned, SC1, wind short
// term) bent about its major axis, with no restraint
// between its ends (hand values as in the member check's test):
//   M_Ed = 1.5 x 4.8 = 7.2 kNm; l_ef = 0.9L = 2.16 m (a uniform load, Table 6.1)
//   sigma_m,crit = 0.78 x 47^2 x 7400/(250 x 2160) = 23.61 N/mm2; lambda_rel,m = 1.008;
//   k_crit = 1.56 - 0.75 x 1.008 = 0.804; M_Rd = 0.804 x 16.62 x 489.6/1000 = 6.54 kNm < 7.20: FAIL
// With G_k 2.0 kN axial and M_w,k 4.2 kNm: (6.35) = (12.87/13.36)^2 + 0.152 = 1.080: FAIL.
// Held along its length (a stud in a sheathed wall): M_Rd = 8.13 kNm, 0.885 OK, and the sheet says so.
TEST_F(TimberPost, AStudBentAboutItsMajorAxisIsCheckedForLateralTorsionalStability) {
  TJxTimberPost* p = Post("47", "250", "C24", 2.4f, tldShort);
  p->Data.SetTimLTBLenXP("0.9L");
  Load(p, 'Y', duQW, "4.8");
  EXPECT_FALSE(p->Calc(true));
  EXPECT_NEAR(p->futMomY, 7.2, 1e-4);
  EXPECT_NEAR(p->futMomCapY, 6.539, 2e-3);
  EXPECT_TRUE(p->FailModes.Contains(fmBending));
  EXPECT_TRUE(Holds(p->PrintLines, "Effective length, l<\\>ef</> = 0.9L = 2.16 m"));
  std::string sheet;
  for (const std::string& l : p->PrintLines.Lines()) sheet += l + "\n";
  EXPECT_TRUE(Holds(p->PrintLines, "= 0.78 x 47<2> x 7,400/(250 x 2160) = 23.61 N/mm<2>")) << sheet;
  EXPECT_TRUE(Holds(p->PrintLines,
                    "<*>l<-><\\>rel,m</> = <`>(f<\\>m,k</>/<*>s<-><\\>m,crit</>) = <`>(24.0/23.61) = 1.008"));
  EXPECT_TRUE(Holds(p->DispLines, "k<\\>crit</> = 1.56 - 0.75 x 1.008 = 0.804"));
  EXPECT_TRUE(Holds(p->DispLines, "Moment resistance = 0.804 x 16.62 x 490/1000 = 6.54 kNm <e>FAIL<->"));

  // With compression: (6.35) fails, (6.23) and (6.24) pass.
  TJxTimberPost* c = Post("47", "250", "C24", 2.4f, tldShort);
  c->Data.SetTimLTBLenXP("0.9L");
  Load(c, 'A', duDead, "2");
  Load(c, 'Y', duQW, "4.2");
  EXPECT_FALSE(c->Calc(true));
  const TTimberPostResult& r = c->Result[c->Governing];
  EXPECT_NEAR(r.Check1, 0.7915, 1e-3);
  EXPECT_NEAR(r.Check2, 0.6939, 1e-3);
  EXPECT_NEAR(r.Check3, 1.0799, 1e-3);
  EXPECT_TRUE(c->FailModes.Contains(fmCombined));
  EXPECT_FALSE(c->FailModes.Contains(fmBending));
  EXPECT_TRUE(Holds(c->DispLines, "Check 3: (12.87/13.36)<2> + 0.152 + 0.000 = 1.080 <e>FAIL<->"));

  // The compression edge held: no lateral torsional buckling, said on the sheet.
  p->Data.SetTimLTBHeld(true);
  EXPECT_TRUE(p->Calc(true));
  EXPECT_NEAR(p->futMomCapY, 8.1346, 2e-3);
  EXPECT_TRUE(Holds(p->DispLines, "Compression edge held along its length: no lateral torsional buckling"));
  EXPECT_FALSE(Holds(p->PrintLines, "m,crit"));
}

// The default is a compression edge free over the member's length (1.0L):
//   sigma_m,crit = 0.78 x 47^2 x 7400/(250 x 2400) = 21.251; lambda_rel,m = 1.0627;
//   k_crit = 1.56 - 0.75 x 1.0627 = 0.76296; M_Rd = 0.76296 x 16.6154 x 0.489583 = 6.2064 kNm.
// A file from before the check reads so too; the held edge and the length
// are saved and read back under either separator; a length of 0 or one that
// is not a length is refused, never taken as held.
TEST_F(TimberPost, TheLateralBucklingLengthAndAHeldEdgeAreSavedAndAnOldFileReadsAsFree) {
  TJxTimberPost* p = Post("47", "250", "C24", 2.4f, tldShort);
  Load(p, 'Y', duQW, "2");
  EXPECT_FALSE(p->Data.TimLTBHeld());
  p->Calc(true);
  EXPECT_NEAR(p->futMomCapY, 6.2064, 2e-3);

  TKqXML old("ITEM");
  TXmlNode n = old.Root();
  n.AttributeAdd("Width", "47");
  n.AttributeAdd("Depth", "250");
  n.AttributeAdd("Grade", "C24");
  n.AttributeAdd("Length", "2.400");
  n.AttributeAdd("LoadDur", "Short term");
  n.AttributeAdd("Loads", "1");
  TXmlNode l = n.NodeNew("LOAD_1");
  l.AttributeAdd("LoadActsAt", "Y");
  l.AttributeAdd("LoadDur", "W");
  l.AttributeAdd("LoadName", "Wind");
  l.AttributeAdd("LoadXP", "2");
  auto* o = dynamic_cast<TJxTimberPost*>(ItemListInstance().CreateItem(whTimPost));
  o->XMLReadFromNode(n);
  EXPECT_FALSE(o->Data.TimLTBHeld());
  EXPECT_EQ(o->Data.TimLTBLenXP(), "");
  o->Calc(true);
  EXPECT_NEAR(o->futMomY, 3.0, 1e-4);
  EXPECT_NEAR(o->futMomCapY, 6.2064, 2e-3);

  for (char sep : {'.', ','}) {
    platform::ScopedLocale loc(sep, sep == '.' ? ',' : '.');
    const std::string lef = std::string("0") + sep + "9L";
    for (bool held : {false, true}) {
      p->Data.SetTimLTBHeld(held);
      p->Data.SetTimLTBLenXP(lef);
      TKqXML doc("ITEM");
      p->XMLSaveToNode(doc.Root());
      EXPECT_EQ(doc.Root().ReadAttributeString("LTBHeld"), held ? "Y" : "");
      EXPECT_EQ(doc.Root().ReadAttributeString("LTBLength"), "0.9L");
      auto* q = dynamic_cast<TJxTimberPost*>(ItemListInstance().CreateItem(whTimPost));
      q->XMLReadFromNode(doc.Root());
      EXPECT_EQ(q->Data.TimLTBHeld(), held);
      EXPECT_EQ(q->Data.TimLTBLenXP(), lef);
    }
  }

  p->Data.SetTimLTBHeld(false);
  for (const char* bad : {"0", "abc", "-0.9L"}) {
    SCOPED_TRACE(bad);
    p->Data.SetTimLTBLenXP(bad);
    EXPECT_FALSE(p->Calc(true));
    EXPECT_TRUE(p->FailModes.Contains(fmCannotHandle));
    EXPECT_TRUE(Holds(p->DispLines, std::string("lateral buckling length \"") + bad + "\""));
  }
}

// Wind uplift brought forward from a roof joist (7.2 m, G 0.567 kN/m with its
// own weight, wind 0.54 kN/m up) to a C24 47 x 100 post, 2.4 m, service class 1:
// the joist's R2 is 2.0412 kN permanent and -1.944 kN wind (0.54 x 3.6). In
// uplift (EN 1990 Table NA.A1.2(B)): N = 1.0 x 2.0412 - 1.5 x 1.944 = -0.8748 kN,
// the joist's parts carried whole (at two decimals, 2.04 and -1.94, the post
// took -0.87): tension, sigma_t,0,d = 874.8/(47 x 100) = 0.18613 N/mm2 (6.1.2).
TEST_F(TimberPost, WindUpliftBroughtForwardFromABeamPutsThePostInTension) {
  TBeam* b =
      AddBeam(7.2f, "Joist",
              {beamtest::Rec('U', duDead, "Roof", "0.567"), beamtest::Rec('U', duQW, "Wind", "-0.54")});
  b->RecalcAndRefresh();
  TJxTimberPost* p = Post("47", "100", "C24", 2.4f);
  Load(p, 'A', duDead, "#" + std::to_string(b->Id()) + "R2");
  p->Calc(true);
  int least = 0;
  for (int i = 1; i < p->CombinationCount; ++i)
    if (p->Combination[i].NEd < p->Combination[least].NEd) least = i;
  ASSERT_GT(p->CombinationCount, 0);
  EXPECT_NEAR(p->Combination[least].NEd, -0.8748, 1e-4);
  EXPECT_TRUE(p->Result[least].Tension);
  EXPECT_NEAR(p->Result[least].sigmat, 0.18613, 1e-4);
  // The summary gives what the post hands on, its holding-down force with it:
  // unfactored 2.0412 - 1.944 = 0.0972 kN; 6.10 with the wind relieving taken
  // as 0, 1.35 x 2.0412 = 2.7556 kN; uplift -0.8748 kN (worked above).
  platform::TStringList summary;
  p->AddSummaryLines(summary);
  EXPECT_TRUE(Holds(summary, "<!>Axial load (unfactored/factored):  0.10/2.76 kN"));
  EXPECT_TRUE(Holds(summary, "<!>Uplift (least factored axial load):  -0.87 kN"));
}

// EN 1995-1-1 3.2(3): the depth factor is for solid timber of rho_k up to
// 700 kg/m3 only. A 100 x 100 post, L = 0.5 m, G 10 kN with a moment
// G_M 1 kNm about y-y (permanent: k_mod 0.6, gamma_M 1.3):
//   D70 (EN 338 rho_k 900): f_m,d = 0.6 x 70/1.3 = 32.3077 N/mm2, k_h = 1,
//     M_Rd,y = 32.3077 x 166.667/1000 = 5.3846 kNm;
//   D60 (rho_k 700, at the limit): k_h = (150/100)^0.2 = 1.08447,
//     f_m,d = 0.6 x 60/1.3 = 27.6923, M_Rd,y = 27.6923 x 1.08447 x 166.667/1000 = 5.0052 kNm;
//   C24 (rho_k 350): 0.6 x 24/1.3 x 1.08447 x 166.667/1000 = 2.0021 kNm.
// In tension (G -10 kN) the D70 post's f_t,0,d takes k_h = 1 too.
TEST_F(TimberPost, SolidTimberDenserThan700TakesNoDepthFactor) {
  struct Case {
    const char* grade;
    float kh, mrd;
  } cases[] = {{"D70", 1.0f, 5.3846f}, {"D60", 1.08447f, 5.0052f}, {"C24", 1.08447f, 2.0021f}};
  for (const Case& c : cases) {
    TJxTimberPost* p = Post("100", "100", c.grade, 0.5f);
    Load(p, 'A', duDead, "10");
    Load(p, 'Y', duDead, "1");
    p->Calc(true);
    ASSERT_GT(p->CombinationCount, 0) << c.grade;
    EXPECT_NEAR(p->Result[0].y.kh, c.kh, 1e-4) << c.grade;
    EXPECT_NEAR(p->Result[0].z.kh, c.kh, 1e-4) << c.grade;
    EXPECT_NEAR(p->Result[0].y.MRd, c.mrd, 1e-3) << c.grade;
    EXPECT_EQ(
        Holds(p->PrintLines, "y-y: Height factor, k<\\>h</> = 1.0 (<*>r<-><\\>k</> = 900 kg/m<3> > 700)"),
        std::string(c.grade) == "D70")
        << c.grade;
  }
  TJxTimberPost* t = Post("100", "100", "D70", 0.5f);
  Load(t, 'A', duDead, "-10");
  t->Calc(true);
  ASSERT_GT(t->CombinationCount, 0);
  EXPECT_TRUE(t->Result[0].Tension);
  EXPECT_FLOAT_EQ(t->Result[0].KhT, 1.0f);
}

// C24 90 x 90, 2.4 m, G 10 + QA 11 kN, medium term, service class 1:
//   N_Ed = 1.35 x 10 + 1.5 x 11 = 30.0 kN; buckling alone reads 81.5 %
//   (N_b,Rd 36.8 kN), which passed before the plates were checked.
//   A_ef = 90 x (90 + 2 x 30) = 13,500 mm2 (6.1.5(1))
//   C24 plate: f_c,90,d = 0.8 x 2.5/1.3 = 1.538 N/mm2; sole plate (k_c,90 1.25,
//     6.1.5(3)) 25.96 kN, 116 %; head binder (k_c,90 1.0) 20.77 kN, 144 %
//   C16 plate: 0.8 x 2.2/1.3 = 1.354 N/mm2; sole plate 22.85 kN, 131 %
//   none given: the table's weakest across the grain, C14 (f_c,90,k 2.0):
//     0.8 x 2.0/1.3 = 1.231 N/mm2; sole plate 20.77 kN, head binder 16.62 kN

TEST_F(TimberPost, TheEndsAreCheckedOnTheSolePlateAndUnderTheHeadBinder) {
  TJxTimberPost* p = Post("90", "90", "C24", 2.4f);
  Load(p, 'A', duDead, "10");
  Load(p, 'A', duQA, "11");
  struct Row {
    const char* Plate;
    const char* Shown;
    double Sole, Head;
  };
  const Row rows[] = {
      {"C24", "Plate grade: C24", 25.962, 20.769},
      {"C16", "Plate grade: C16", 22.846, 18.277},
      {"", "Plate grade: C14 (no grade given: the weakest across the grain in the table)", 20.769, 16.615}};
  for (const Row& w : rows) {
    SCOPED_TRACE(w.Plate);
    p->Data.SetTimPlateGrade(w.Plate);
    p->SetEdited(true);
    EXPECT_FALSE(p->Calc(true));
    const TTimberPostResult& r = p->Result[p->Governing];
    EXPECT_NEAR(r.NEd, 30.0, 1e-4);
    EXPECT_NEAR(r.NRd, 36.8, 0.05);
    EXPECT_NEAR(r.Base.FRd, w.Sole, 0.01);
    EXPECT_NEAR(r.Head.FRd, w.Head, 0.01);
    EXPECT_TRUE(p->FailModes.Contains(fmTimBearing));
    EXPECT_FALSE(p->FailModes.Contains(fmCompression));
    EXPECT_TRUE(Holds(p->PrintLines, w.Shown));
    EXPECT_TRUE(Holds(p->DispLines, "Sole plate bearing resistance = 1.25 x "));
    EXPECT_TRUE(Holds(p->DispLines, "<e>Member fails: Timber fails in compression at bearing"));
    EXPECT_FALSE(Holds(p->PrintLines, "Bearing of the ends on the sole plate and head binder"));
  }
  p->Data.SetTimPlateGrade("C24");
  p->SetEdited(true);
  p->Calc(true);
  EXPECT_TRUE(Holds(p->PrintLines, "A<\\>ef</> = 90 x (90 + 2 x 30) = 13,500 mm<2>"));
  EXPECT_TRUE(
      Holds(p->DispLines,
            "Sole plate bearing resistance = 1.25 x 1.538 x 13,500/1000 = 25.96 kN; N<\\>Ed</> = 30.00 kN "
            "(116%) <e>FAIL<->"));
  EXPECT_TRUE(
      Holds(p->DispLines,
            "Head binder bearing resistance = 1.00 x 1.538 x 13,500/1000 = 20.77 kN; N<\\>Ed</> = 30.00 kN "
            "(144%) <e>FAIL<->"));
  // Hardwood plates carry it: D40 (f_c,90,k 8.3), k_c,90 = 1 at both ends,
  // 0.8 x 8.3/1.3 x 13.5 = 68.95 kN; buckling governs at 81.5 %.
  p->Data.SetTimPlateGrade("D40");
  p->SetEdited(true);
  EXPECT_TRUE(p->Calc(true));
  EXPECT_NEAR(p->Result[p->Governing].Base.FRd, 68.954, 0.01);
  EXPECT_NEAR(p->Result[p->Governing].Utilisation(), 30.0 / 36.8, 0.002);
  // A plate grade the table lacks is refused, never another used in its place.
  p->Data.SetTimPlateGrade("C99");
  p->SetEdited(true);
  EXPECT_FALSE(p->Calc(true));
  EXPECT_TRUE(p->FailModes.Contains(fmCannotHandle));
  EXPECT_TRUE(
      Holds(p->DispLines, "sole plate and head binder grade \"C99\" is not in the timber grade table"));
}

// The plates' grade is kept in the file; a file from before it was asked
// reads as none given, the table's weakest.
TEST_F(TimberPost, ThePlateGradeIsSavedAndAnOldFileReadsTheDefault) {
  TJxTimberPost* p = Post("90", "90", "C24", 2.4f);
  Load(p, 'A', duDead, "10");
  for (const char* grade : {"C16", "GL24h", ""}) {
    SCOPED_TRACE(grade);
    p->Data.SetTimPlateGrade(grade);
    TKqXML doc("ITEM");
    p->XMLSaveToNode(doc.Root());
    EXPECT_EQ(doc.Root().ReadAttributeString("PlateGrade"), grade);
    auto* q = dynamic_cast<TJxTimberPost*>(ItemListInstance().CreateItem(whTimPost));
    q->XMLReadFromNode(doc.Root());
    EXPECT_EQ(q->Data.TimPlateGrade(), grade);
    ASSERT_NE(q->PlateGrade(), nullptr);
    EXPECT_EQ(q->PlateGrade()->Spec, *grade ? std::string(grade) : "C14");
  }
  TKqXML old("ITEM");
  PostElement(old, "100", "2.400", "10");
  auto* o = dynamic_cast<TJxTimberPost*>(ItemListInstance().CreateItem(whTimPost));
  o->XMLReadFromNode(old.Root());
  EXPECT_EQ(o->Data.TimPlateGrade(), "");
  EXPECT_EQ(o->PlateGrade()->Spec, "C14");
  EXPECT_EQ(WeakestPlateGrade()->Spec, "C14");
}

// A grade of 10 kB that the table lacks was shown whole on the sheet (one
// line of 10,055 characters), in its box and in the QA line. It is shown
// bounded, as a reason shows a size, and kept whole in the file.
TEST_F(TimberPost, AHugeGradeIsShownBoundedAndKeptWhole) {
  const std::string grade = "C" + std::string(10240, '9');
  ui.boxes.clear();
  TJxTimberPost* p = PostReadWithGrade(grade);
  for (const auto& b : ui.boxes) EXPECT_LT(b.Text.size() + b.Footer.size(), 1000u) << b.Text.substr(0, 80);
  Load(p, 'A', duDead, "5");
  p->Calc(true);
  for (const std::string& l : p->PrintLines.Lines()) EXPECT_LT(l.size(), 1000u) << l.substr(0, 80);
  for (const std::string& l : p->DispLines.Lines()) EXPECT_LT(l.size(), 1000u) << l.substr(0, 80);
  EXPECT_TRUE(Holds(p->DispLines, "timber grade \"" + UnreadSizeShown(grade) + "\""));
  platform::TStringList qa;
  p->AddQALines(qa);
  for (const std::string& l : qa.Lines()) EXPECT_LT(l.size(), 1000u) << l.substr(0, 80);
  TKqXML out("ITEM");
  p->XMLSaveToNode(out.Root());
  EXPECT_EQ(out.Root().ReadAttributeString("Grade"), grade);
}
