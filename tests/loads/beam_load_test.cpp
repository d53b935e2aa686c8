// The load base: data repairs, position texts, where a load acts, the part
// factors of each combination and the base formulas the kinds inherit.

#include "loads/beam_load.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "loads/load_list.h"
#include "loads/loads_test_support.h"
#include "platform/errors.h"
#include "platform/locale.h"

using namespace loadstest;

namespace {

// A load with fixed part values, so that the base's combinations of the parts
// can be read off directly. Distinct magnitudes show which parts were taken.
class FakeParts : public FakePL {
public:
  using FakePL::FakePL;
  // Part reactions at R1 and R2, raw moments and shears (LH, span, RH).
  float r1[3] = {1, 10, 100};
  float r2[3] = {2, 20, 200};
  float bm[3] = {-3, 30, -300};
  float sf[3] = {4, 40, 400};
  float unf[3] = {5, 50, 7};
  float at[3] = {-1.5f, 3, 8};
  float from = -1, thru = 7;

  void EvaluateLoad() override {
    fFrom = from;
    fThru = thru;
    fLd1Val = 1;
    fLdIsDead = fData.Dur == duDead;
    fLdIsLive = !fLdIsDead;
  }
  void CalcLoadParts() override {
    fLdLHCantLoadUnf = unf[0];
    fLdSpanLoadUnf = unf[1];
    fLdRHCantLoadUnf = unf[2];
    fLdLHCantLoadActsAt = at[0];
    fLdSpanLoadActsAt = at[1];
    fLdRHCantLoadActsAt = at[2];
    fLdLHCantLoadFrom = fLdLHCantLoadThru = fLdSpanLoadFrom = fLdSpanLoadThru = 0;
    fLdRHCantLoadFrom = fLdRHCantLoadThru = 0;
  }
  void CalcR1Comps() override {
    fLdR1UnfLHCantLoad = r1[0];
    fLdR1UnfSpanLoad = r1[1];
    fLdR1UnfRHCantLoad = r1[2];
    fLdR1UnfTotLoad = r1[0] + r1[1] + r1[2];
  }
  void CalcR2Comps() override {
    fLdR2UnfLHCantLoad = r2[0];
    fLdR2UnfSpanLoad = r2[1];
    fLdR2UnfRHCantLoad = r2[2];
    fLdR2UnfTotLoad = r2[0] + r2[1] + r2[2];
  }
  void CalcLdSpanDefs() override {
    TCustomBeamLoad::CalcLdSpanDefs();
    fLdSpanLoadSpanDef = 11;
  }
  float CalcLdSpanLoadSlopeR1() override { return 12; }
  float CalcLdSpanLoadSlopeR2() override { return 13; }
  float RawBMLHCantLoadOnly(float) override { return bm[0]; }
  float RawBMSpanLoadOnly(float) override { return bm[1]; }
  float RawBMRHCantLoadOnly(float) override { return bm[2]; }
  float RawSFLHCantLoadOnly(float) override { return sf[0]; }
  float RawSFSpanLoadOnly(float) override { return sf[1]; }
  float RawSFRHCantLoadOnly(float) override { return sf[2]; }
  // The base's own tip terms.
  float LdLHCantLoadLHCantDef(float p) override { return TCustomBeamLoad::LdLHCantLoadLHCantDef(p); }
  float LdRHCantLoadRHCantDef(float p) override { return TCustomBeamLoad::LdRHCantLoadRHCantDef(p); }
};

// A point load whose brought-forward value is fixed, for the table texts.
class FakeBFValue : public FakePL {
public:
  using FakePL::FakePL;
  float value = 12.5f;
  void EvaluateLoad() override {
    EvalFromXP();
    fThru = fFrom;
    fLd1Val = value;
    fLdIsDead = fData.Dur == duDead;
    fLdIsLive = !fLdIsDead;
  }
};

class BeamLoadTest : public LoadsTest {
protected:
  void SetUp() override {
    LoadsTest::SetUp();
    list.SetSpan(6);
    list.SetOwnerId(7);
  }
  template <class T = FakePL>
  std::unique_ptr<T> MakeLoad(const TBeamLoadRec& r) {
    return std::make_unique<T>(r, &list);
  }
  TBeamLoadList list;
};

// ---- Data

TEST_F(BeamLoadTest, SetDataKeepsOnlyTheTextsEachLetterUses) {
  struct Case {
    char letter;
    const char* from;
    const char* ld2;
    const char* thru;
  };
  // A UDL always runs "0" to "L"; a point load has no end or second value.
  const Case cases[] = {
      {'P', "2", "", ""},
      {'R', "2", "", "5"},
      {'U', "0", "", "L"},
      {'V', "2", "9", "5"},
  };
  for (const Case& c : cases) {
    auto ld = MakeLoad(Rec(c.letter, duQA, "x", "4", "2", "9", "5"));
    EXPECT_EQ(ld->Data().FromXP, c.from) << c.letter;
    EXPECT_EQ(ld->Data().Ld2XP, c.ld2) << c.letter;
    EXPECT_EQ(ld->Data().ThruXP, c.thru) << c.letter;
    EXPECT_EQ(ld->Data().Ld1XP, "4") << c.letter;
    EXPECT_TRUE(ld->Edited());
    EXPECT_FLOAT_EQ(ld->Span(), 6.0f) << "copied from the owner list";
  }
}

// A load takes in every field of the record it is made from: a blank one (as
// the file's read makes each load) and a full one alike, long texts too.
TEST_F(BeamLoadTest, MakingTakesInTheWholeRecord) {
  const std::string longName(40, 'n'), longValue = "#12R1 + 2.5*(3.25 + 1.125) - 0.75";
  struct Case {
    TBeamLoadRec rec;
    TBeamLoadRec kept;
  };
  const Case cases[] = {
      {Rec('P', duDead, "", "", "", "", ""), Rec('P', duDead, "", "", "", "", "")},
      {Rec('U', duQB, "", "", "", "", ""), Rec('U', duQB, "", "", "0", "", "L")},
      {Rec('R', duQS, longName, longValue, "1.5", "", "L-1"),
       Rec('R', duQS, longName, longValue, "1.5", "", "L-1")},
      {Rec('V', duTotal, "v", "2", "0.5", longValue, "4"),
       Rec('V', duTotal, "v", "2", "0.5", longValue, "4")},
  };
  for (const Case& c : cases) {
    auto ld = MakeLoad(c.rec);
    const TBeamLoadRec& d = ld->Data();
    EXPECT_EQ(d.TypChr, c.kept.TypChr);
    EXPECT_EQ(d.Dur, c.kept.Dur) << c.rec.TypChr;
    EXPECT_EQ(d.LdName, c.kept.LdName) << c.rec.TypChr;
    EXPECT_EQ(d.Ld1XP, c.kept.Ld1XP) << c.rec.TypChr;
    EXPECT_EQ(d.FromXP, c.kept.FromXP) << c.rec.TypChr;
    EXPECT_EQ(d.Ld2XP, c.kept.Ld2XP) << c.rec.TypChr;
    EXPECT_EQ(d.ThruXP, c.kept.ThruXP) << c.rec.TypChr;
  }
}

TEST_F(BeamLoadTest, UnknownLetterIsUndefinedAndBlanked) {
  auto ld = MakeLoad(Rec('X', duQB, "odd", "4", "1", "2", "3"));
  ld->Redo();
  EXPECT_EQ(ld->Typ(), aUndefined);
  EXPECT_EQ(ld->TypChar(), '-');
  EXPECT_EQ(ld->Data().TypChr, '-');
  EXPECT_EQ(ld->Dur(), duDead);
  EXPECT_EQ(ld->LdName(), "");
  EXPECT_EQ(ld->Ld1XP(), "0") << "an empty value text becomes 0";
  EXPECT_EQ(ld->FromXP(), "");
  EXPECT_EQ(ld->ThruXP(), "");
}

TEST_F(BeamLoadTest, CheckDataRepairsLowerCaseSpanLetters) {
  struct Case {
    const char* from;
    const char* thru;
    const char* ld1;
    const char* wantFrom;
    const char* wantThru;
    const char* wantLd1;
  };
  const Case cases[] = {
      {"2l", "l/2", "10/l", "2L", "L/2", "10/L"},
      {"l/3", "5", "3", "L/3", "5", "3"},
      {"12.5", "l", "l", "12.5", "l", "l"},  // only "l/", "/l" and a digit's "l" change
      {"1+2l", "6", "1", "1+2L", "6", "1"},
  };
  for (const Case& c : cases) {
    auto ld = MakeLoad(Rec('R', duDead, "r", c.ld1, c.from, "", c.thru));
    ld->SetEdited(false);
    // Only the repairs matter here, not the values.
    ui.CancelCorrection();
    ui.CancelCorrection();
    ui.CancelCorrection();
    ld->Redo();
    EXPECT_EQ(ld->FromXP(), c.wantFrom) << c.from;
    EXPECT_EQ(ld->ThruXP(), c.wantThru) << c.thru;
    EXPECT_EQ(ld->Ld1XP(), c.wantLd1) << c.ld1;
  }
}

TEST_F(BeamLoadTest, NameIsCutBeforeABraceAfterItsFirstCharacter) {
  struct Case {
    const char* name;
    const char* want;
  };
  const Case cases[] = {
      {"Floor {a}", "Floor"}, {"{a} roof", "{a} roof"}, {"Wall  {x} {y}", "Wall"}, {"Plain", "Plain"}};
  for (const Case& c : cases) {
    auto ld = MakeLoad(Rec('P', duDead, c.name, "5", "2"));
    ld->Redo();
    EXPECT_EQ(ld->LdName(), c.want);
  }
}

TEST_F(BeamLoadTest, BroughtForwardTextOnADistributedLoadIsMarkedAndReported) {
  auto ld = MakeLoad(Rec('R', duDead, "Beam B2", "#3R1", "1", "", "2"));
  ui.CancelCorrection();
  ld->Redo();
  EXPECT_EQ(ld->Ld1XP(), "?#3R1");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Invalid load expression");
  EXPECT_EQ(ui.boxes[0].Text, "Beam B2: # (B/F) only valid for point loads");
  EXPECT_EQ(ui.boxes[0].Footer, "Item 7");
}

TEST_F(BeamLoadTest, BlankPointLoadPositionBecomesHalfSpanWithOneBox) {
  auto ld = MakeLoad(Rec('P', duDead, "Post", "12", ""));
  ui.CancelCorrection();  // "L/2 ?" asks the user; the test declines
  ld->Redo();
  EXPECT_EQ(ld->FromXP(), "L/2 ?");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Invalid load position");
  EXPECT_EQ(ui.boxes[0].Text, "Post: PL position was blank: changed to L/2");
  EXPECT_EQ(ui.boxes[0].Footer, "Item 7");
  EXPECT_TRUE(ld->Edited()) << "the repaired text is evaluated again on next use";
}

TEST_F(BeamLoadTest, DeadAndLiveFlagsFollowTheCategory) {
  auto dead = MakeLoad(Rec('P', duDead, "g", "1", "1"));
  auto live = MakeLoad(Rec('P', duQS, "s", "1", "1"));
  auto none = MakeLoad(Rec('P', duNone, "n", "1", "1"));
  dead->Redo();
  live->Redo();
  none->Redo();
  EXPECT_TRUE(dead->IsDead());
  EXPECT_FALSE(dead->IsLive());
  EXPECT_FALSE(live->IsDead());
  EXPECT_TRUE(live->IsLive());
  EXPECT_FALSE(none->IsDead());
}

// ---- Position texts

TEST_F(BeamLoadTest, SpanTextDropsTrailingZerosInBothLocales) {
  for (char dec : {'.', ','}) {
    platform::ScopedLocale loc(dec, dec == '.' ? ',' : '.');
    EXPECT_EQ(SpanText(6), "6");
    EXPECT_EQ(SpanText(10), "10");
    EXPECT_EQ(SpanText(5.25f), std::string("5") + dec + "25");
    EXPECT_EQ(SpanText(0.5f), std::string("0") + dec + "5");
  }
}

TEST_F(BeamLoadTest, PositionTextsUseTheSpanForL) {
  struct Case {
    float span;
    const char* text;
    float want;
  };
  // By hand: L/2 on 6 m is 6/2; 0.4L is 0.4*6; L-0.5 is 6-0.5.
  const Case cases[] = {
      {6, "L/2", 3},          {6, "0.4L", 2.4f}, {6, "L-0.5", 5.5f},
      {6.25f, "L/2", 3.125f}, {6, "2.5", 2.5f},  {6, "L", 6},
  };
  for (char dec : {'.', ','}) {
    platform::ScopedLocale loc(dec, dec == '.' ? ',' : '.');
    for (const Case& c : cases) {
      list.SetSpan(c.span);
      auto ld = MakeLoad(Rec('P', duDead, "p", "1", c.text));
      EXPECT_FLOAT_EQ(ld->From(), c.want) << c.text << " locale " << dec;
      EXPECT_EQ(ld->FromXP(), c.text) << "the text itself is kept";
      EXPECT_TRUE(ui.boxes.empty());
    }
  }
}

// A position typed with its unit is that many metres from R1 ("3000mm" was
// once read as 3000 m); one in a unit the program does not read goes to the
// correction dialog and, cancelled there, marks the load as standing nowhere
// it was typed, for the designs to refuse.
TEST_F(BeamLoadTest, PositionsAreReadInTheUnitTypedWithThem) {
  list.SetSpan(6);
  for (const char* text : {"3000mm", "3000 mm", "300cm", "3m", "3 m."}) {
    auto ld = MakeLoad(Rec('P', duDead, "p", "1", text));
    EXPECT_FLOAT_EQ(ld->From(), 3.0f) << text;
    EXPECT_FALSE(ld->PositionUnread()) << text;
  }
  auto ft = MakeLoad(Rec('P', duDead, "p", "1", "10 ft"));
  EXPECT_FLOAT_EQ(ft->From(), 0.0f);
  EXPECT_TRUE(ft->PositionUnread());
  EXPECT_EQ(ft->FromXP(), "10 ft");
}

TEST_F(BeamLoadTest, PositionsBeyondAThousandMetresAreHeldThereWithOneBox) {
  class Ranged : public FakePL {
  public:
    using FakePL::FakePL;
    void EvaluateLoad() override {
      FakePL::EvaluateLoad();
      EvalThruXP();
    }
  };
  struct Case {
    const char* from;
    const char* thru;
    float wantFrom, wantThru;
    int boxes;
  };
  const Case cases[] = {
      {"-1e9", "1", -1000, 1, 1},        {"0", "1e9", 0, 1000, 1},
      {"-1000000000", "1", -1000, 1, 1}, {"1000.5", "1001", 1000, 1000, 2},
      {"-1000", "1000", -1000, 1000, 0}, {"L+994", "L-1006", 1000, -1000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + c.thru);
    ui.boxes.clear();
    auto ld = MakeLoad<Ranged>(Rec('R', duDead, "r", "1", c.from, "", c.thru));
    EXPECT_FLOAT_EQ(ld->From(), c.wantFrom);
    EXPECT_FLOAT_EQ(ld->Thru(), c.wantThru);
    // The texts are kept as typed.
    EXPECT_EQ(ld->FromXP(), c.from);
    EXPECT_EQ(ld->ThruXP(), c.thru);
    ASSERT_EQ(static_cast<int>(ui.boxes.size()), c.boxes);
    for (const auto& b : ui.boxes) {
      EXPECT_EQ(b.Title, "Invalid load position");
      EXPECT_EQ(b.Kind, platform::BoxKind::Error);
    }
  }
}

TEST_F(BeamLoadTest, CorrectedPositionTextIsStoredWithAWarning) {
  auto ld = MakeLoad(Rec('P', duDead, "p", "1", "2+"));
  ui.AnswerCorrection("2.5");
  ld->Redo();
  EXPECT_FLOAT_EQ(ld->From(), 2.5f);
  EXPECT_EQ(ld->FromXP(), "2.5");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "Beam load start position has been changed");
  EXPECT_EQ(ui.boxes[0].Kind, platform::BoxKind::Warning);
}

TEST_F(BeamLoadTest, CorrectedEndTextIsStoredWithItsOwnWarning) {
  class Ranged : public FakePL {
  public:
    using FakePL::FakePL;
    void EvaluateLoad() override {
      FakePL::EvaluateLoad();
      EvalThruXP();
    }
  };
  auto ld = MakeLoad<Ranged>(Rec('R', duDead, "r", "1", "1", "", "4*"));
  ui.AnswerCorrection("4");
  ld->Redo();
  EXPECT_FLOAT_EQ(ld->Thru(), 4.0f);
  EXPECT_EQ(ld->ThruXP(), "4");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "Beam load end position has been changed");
}

TEST_F(BeamLoadTest, CorrectedValueTextIsStoredAndEvaluatedAgain) {
  auto ld = MakeLoad(Rec('P', duDead, "p", "5+", "2"));
  ui.AnswerCorrection("7");
  ld->Redo();
  EXPECT_FLOAT_EQ(ld->Ld1Val(), 7.0f);
  EXPECT_EQ(ld->Ld1XP(), "7");
  EXPECT_TRUE(ld->Edited());
  EXPECT_TRUE(ui.boxes.empty()) << "a value text is corrected without a warning";
}

TEST_F(BeamLoadTest, ValueTextsUseTheSpanForL) {
  // 2.5L on 6 m is 2.5*6; L/4 is 6/4.
  auto a = MakeLoad(Rec('P', duDead, "a", "2.5L", "1"));
  auto b = MakeLoad(Rec('P', duDead, "b", "L/4", "1"));
  a->Redo();
  b->Redo();
  EXPECT_FLOAT_EQ(a->Ld1Val(), 15.0f);
  EXPECT_FLOAT_EQ(b->Ld1Val(), 1.5f);
}

// ---- State

TEST_F(BeamLoadTest, SettersMarkEditedOnlyOnChange) {
  auto ld = MakeLoad(Rec('P', duQA, "p", "5", "2"));
  ld->Redo();
  ASSERT_FALSE(ld->Edited());
  ld->SetDur(duQA);
  ld->SetFromXP("2");
  ld->SetLd1XP("5");
  ld->SetDurXP("QA");
  EXPECT_FALSE(ld->Edited()) << "equal values change nothing";
  EXPECT_FALSE(std::isnan(ld->LdR1UnfSpanLoad()));

  ld->SetDur(duQB);
  EXPECT_TRUE(ld->Edited());
  EXPECT_EQ(ld->Dur(), duQB);
  ld->Redo();
  ld->SetDurXP("S");
  EXPECT_EQ(ld->Dur(), duQS);
  EXPECT_TRUE(ld->Edited());
}

TEST_F(BeamLoadTest, EditingClearsTheDerivedValues) {
  auto ld = MakeLoad(Rec('P', duDead, "p", "6", "2"));
  ld->Redo();
  ld->SetFromXP("3");
  // Derived again on demand, from the new position.
  EXPECT_FLOAT_EQ(ld->From(), 3.0f);
  EXPECT_FLOAT_EQ(ld->LdR1comp(), 3.0f);  // 6 x (6 - 3) / 6
}

// A point load that counts its reaction workings.
class CountingPL : public FakePL {
public:
  using FakePL::FakePL;
  int r1Calls = 0;
  void CalcR1Comps() override {
    ++r1Calls;
    FakePL::CalcR1Comps();
  }
};

TEST_F(BeamLoadTest, SetSpansForgetsResultsOnlyWhenAValueChanges) {
  auto ld = MakeLoad<CountingPL>(Rec('P', duDead, "p", "6", "2"));
  ld->Redo();
  ASSERT_EQ(ld->r1Calls, 1);
  ld->SetSpans(6, 0, 0);
  ld->LdR1UnfSpanLoad();
  EXPECT_EQ(ld->r1Calls, 1) << "same lengths: results kept";
  ld->SetSpans(6, 0, 1.5f);
  EXPECT_FLOAT_EQ(ld->RHCantLen(), 1.5f);
  ld->LdR1UnfSpanLoad();
  EXPECT_EQ(ld->r1Calls, 2) << "a changed length: derived again on demand";
  ld->SetSpans(NaNSingle(), 0, 1.5f);
  ld->LdR1UnfSpanLoad();
  EXPECT_EQ(ld->r1Calls, 3);
  ld->SetSpans(NaNSingle(), 0, 1.5f);
  ld->LdR1UnfSpanLoad();
  EXPECT_EQ(ld->r1Calls, 3) << "a span that is not a number is no change either";
}

// A kind that keeps its derivations takes them, from the second one of the
// same reading on the same lengths, from the last one: its parts are not
// worked out again, and read the same. P = 6 kN at 2 m on 6 m: R1 = 6 x 4 / 6
// = 4 kN, R2 = 6 x 2 / 6 = 2 kN. Another length or another text derives them
// again: 9 kN gives R1 = 9 x 4 / 6 = 6 kN. A kind that keeps none derives at
// every analysis.
TEST_F(BeamLoadTest, AKeptDerivationServesTheSameReadingOnTheSameLengths) {
  auto kept = MakeLoad<CountingPL>(Rec('P', duDead, "p", "6", "2"));
  kept->KeepDerivations();
  auto plain = MakeLoad<CountingPL>(Rec('P', duDead, "p", "6", "2"));
  for (int i = 0; i < 4; ++i) {
    for (CountingPL* ld : {kept.get(), plain.get()}) {
      ld->SetEdited(true);
      ld->Redo();
      EXPECT_FLOAT_EQ(ld->LdR1UnfSpanLoad(), 4.0f);
      EXPECT_FLOAT_EQ(ld->LdR2UnfSpanLoad(), 2.0f);
      EXPECT_EQ(ld->TableTexts()[8], "4.00");
      EXPECT_EQ(ld->TableTexts()[9], "2.00");
    }
  }
  EXPECT_EQ(kept->r1Calls, 2) << "the first reading is not kept; its second derivation is";
  EXPECT_EQ(plain->r1Calls, 4);
  kept->SetSpans(6, 0, 1.5f);
  kept->SetEdited(true);
  kept->Redo();
  EXPECT_EQ(kept->r1Calls, 3);
  EXPECT_FLOAT_EQ(kept->LdR1UnfSpanLoad(), 4.0f);
  kept->SetLd1XP("9");
  kept->Redo();
  EXPECT_EQ(kept->r1Calls, 4);
  EXPECT_FLOAT_EQ(kept->LdR1UnfSpanLoad(), 6.0f);
  EXPECT_EQ(kept->TableTexts()[8], "6.00");
}

TEST_F(BeamLoadTest, DataRecRederivesAnEditedLoad) {
  auto ld = MakeLoad(Rec('P', duDead, "Floor {a}", "6", "2"));
  const TBeamLoadRec r = ld->DataRec();
  EXPECT_FALSE(ld->Edited());
  EXPECT_EQ(r.LdName, "Floor");
  EXPECT_EQ(r.TypChr, 'P');
}

TEST_F(BeamLoadTest, CheckStatusTurnsBroughtForwardIntoImposed) {
  auto ld = MakeLoad(Rec('P', duBF, "p", "6", "2"));
  ld->Redo();
  ld->CheckStatus();
  EXPECT_EQ(ld->Dur(), duQA);
  EXPECT_TRUE(ld->Edited());
  auto other = MakeLoad(Rec('P', duQC, "p", "6", "2"));
  other->Redo();
  other->CheckStatus();
  EXPECT_EQ(other->Dur(), duQC);
  EXPECT_FALSE(other->Edited());
}

TEST_F(BeamLoadTest, ValidateChildListOfTheBaseRaises) {
  auto ld = MakeLoad(Rec('P', duDead, "p", "6", "2"));
  try {
    ld->ValidateChildList();
    FAIL() << "no exception";
  } catch (const platform::Exception& e) {
    EXPECT_STREQ(e.what(), "TBeamLoad UpdateChildList abstract error");
  }
}

// ---- Where a load acts

TEST_F(BeamLoadTest, WhereActsFromTheExtentAndTheSpan) {
  class Ranged : public FakePL {
  public:
    using FakePL::FakePL;
    void EvaluateLoad() override {
      FakePL::EvaluateLoad();
      EvalThruXP();
    }
  };
  struct Case {
    const char* from;
    const char* thru;
    TWhereActs want;
  };
  // On a 5 m span.
  const Case cases[] = {
      {"-1", "2", waLHCantSpan}, {"4", "6", waSpanRHCant}, {"-1", "6", waSpanBothCants},
      {"1", "4", waSpanOnly},    {"0", "5", waSpanOnly},   {"-2", "-1", waLHCant},
      {"-2", "0", waLHCant},     {"5.5", "7", waRHCant},   {"5", "7", waSpanRHCant},
  };
  list.SetSpan(5);
  for (const Case& c : cases) {
    auto ld = MakeLoad<Ranged>(Rec('R', duDead, "r", "1", c.from, "", c.thru));
    EXPECT_EQ(ld->LdWhereActs(), c.want) << c.from << " to " << c.thru;
  }
}

// ---- Factors

struct FactorCase {
  TEquation eq;
  TLoadDur dur;
  float full;        // on its own region
  float favourable;  // a cantilever part seen from the span
};

TEST_F(BeamLoadTest, PartFactorsByRegionAndCombination) {
  // 6.10a takes 1.5 x psi0 = 1.5 x 0.7 = 1.05 for QA; 6.11b takes 0.5 for QA.
  // Every category's factors are checked against the standard with the factor
  // module; here each region picks the full, favourable or no factor.
  const FactorCase cases[] = {
      {eqNoFactor, duDead, 1.0f, 1.0f},
      {eqNoFactor, duQA, 1.0f, 0.0f},
      {eqNoFactorAllLoads, duDead, 1.0f, 1.0f},
      {eqNoFactorAllLoads, duQA, 1.0f, 0.0f},
      {eq610, duDead, 1.35f, 1.0f},
      {eq610, duQA, 1.5f, 0.0f},
      {eq610, duBF, 1.5f, 0.0f},
      {eq610a, duDead, 1.35f, 1.0f},
      {eq610a, duQA, 1.05f, 0.0f},
      {eq610b, duDead, 1.24875f, 1.0f},
      {eq610acc, duDead, 1.0f, 1.0f},
      {eq610acc, duQA, 0.5f, 0.0f},
      {eqFactored, duDead, 0.0f, 0.0f},
  };
  for (const FactorCase& c : cases) {
    auto ld = MakeLoad(Rec('P', c.dur, "p", "1", "1"));
    ld->Redo();
    const std::string what = std::string(EquationNames[c.eq]) + " " + LoadDurCodes[c.dur];
    // LH cantilever (p < 0), span (0..6), RH cantilever (p > 6).
    EXPECT_FLOAT_EQ(ld->LHCantFactor(-0.5f, c.eq), c.full) << what;
    EXPECT_FLOAT_EQ(ld->LHCantFactor(3, c.eq), c.favourable) << what;
    EXPECT_FLOAT_EQ(ld->LHCantFactor(7, c.eq), 0) << what;
    EXPECT_FLOAT_EQ(ld->SpanFactor(0, c.eq), c.full) << what;
    EXPECT_FLOAT_EQ(ld->SpanFactor(6, c.eq), c.full) << what;
    EXPECT_FLOAT_EQ(ld->SpanFactor(-0.0001f, c.eq), 0) << what;
    EXPECT_FLOAT_EQ(ld->SpanFactor(6.0001f, c.eq), 0) << what;
    EXPECT_FLOAT_EQ(ld->RHCantFactor(6.5f, c.eq), c.full) << what;
    EXPECT_FLOAT_EQ(ld->RHCantFactor(3, c.eq), c.favourable) << what;
    EXPECT_FLOAT_EQ(ld->RHCantFactor(-1, c.eq), 0) << what;
    // The kinds' own factor is the full factor.
    EXPECT_FLOAT_EQ(ld->LoadFactor(c.eq), c.full) << what;
  }
}

TEST_F(BeamLoadTest, ShearFactorsGroupImposedAgainstTheRest) {
  struct Case {
    TEquation eq;
    TLoadDur dur;
    float max, min;
  };
  // duBF and duNone are not imposed: they take the permanent column here.
  const Case cases[] = {
      {eqNoFactor, duQA, 1.0f, 0.0f},   {eqNoFactorAllLoads, duDead, 1.0f, 1.0f},
      {eq610, duQA, 1.5f, 0.0f},        {eq610, duDead, 1.35f, 1.0f},
      {eq610, duBF, 1.35f, 1.0f},       {eq610, duNone, 1.35f, 1.0f},
      {eq610, duTotal, 1.5f, 0.0f},     {eq610a, duQS, 0.75f, 0.0f},
      {eq610a, duDead, 1.35f, 1.0f},    {eq610b, duQA, 1.5f, 0.0f},
      {eq610b, duDead, 1.24875f, 1.0f}, {eq610acc, duDead, 0.0f, 1.0f},
      {eqFactored, duQA, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    auto ld = MakeLoad(Rec('P', c.dur, "p", "1", "1"));
    ld->Redo();
    EXPECT_FLOAT_EQ(ld->SFMaxFactor(c.eq), c.max) << EquationNames[c.eq] << " " << LoadDurCodes[c.dur];
    EXPECT_FLOAT_EQ(ld->SFMinFactor(), c.min) << LoadDurCodes[c.dur];
  }
}

TEST_F(BeamLoadTest, HoggingFactorsPutTheLowFactorOnTheSpanUnder610Too) {
  struct Case {
    TEquation eq;
    TLoadDur dur;
    float a, b;  // span part, cantilever parts
  };
  // A permanent span load relieves hogging (1.0); on a cantilever it adds to
  // it (1.35) - under 6.10 as under 6.10a and 6.10b.
  const Case cases[] = {
      {eqNoFactor, duDead, 1, 1},       {eqNoFactorAllLoads, duQA, 1, 1}, {eq610, duDead, 1.0f, 1.35f},
      {eq610, duQA, 0, 1.5f},           {eq610a, duDead, 1.0f, 1.35f},    {eq610a, duQA, 0, 1.05f},
      {eq610b, duDead, 1.0f, 1.24875f}, {eq610b, duQA, 0, 1.5f},          {eq610acc, duDead, 1.0f, 1.0f},
      {eq610acc, duQS, 0.5f, 0.5f},     {eqFactored, duDead, 0, 0},
  };
  for (const Case& c : cases) {
    auto ld = MakeLoad(Rec('P', c.dur, "p", "1", "1"));
    ld->Redo();
    float a = -1, b = -1;
    ld->HoggingFactors(c.eq, a, b);
    EXPECT_FLOAT_EQ(a, c.a) << EquationNames[c.eq] << " " << LoadDurCodes[c.dur];
    EXPECT_FLOAT_EQ(b, c.b) << EquationNames[c.eq] << " " << LoadDurCodes[c.dur];
  }
}

// ---- Base formulas

TEST_F(BeamLoadTest, OwnReactionsCombineThePartsByTheTable) {
  struct Case {
    TEquation eq;
    TLoadDur dur;
    float r1, r2;
  };
  // Parts at R1: LH 1, span 10, RH 100; at R2: LH 2, span 20, RH 200.
  // Dead: the cantilever beyond the other support counts at 1.0; other loads
  // leave it out.
  const Case cases[] = {
      {eqNoFactor, duDead, 111, 222},
      {eqNoFactor, duQA, 11, 220},
      {eqNoFactorAllLoads, duQA, 11, 220},
      {eq610, duDead, 1.35f * 11 + 100, 1.35f * 220 + 2},
      {eq610, duQA, 1.5f * 11, 1.5f * 220},
      {eq610a, duDead, 1.35f * 11 + 100, 1.35f * 220 + 2},
      {eq610a, duQA, 1.05f * 11, 1.05f * 220},
      {eq610b, duDead, 1.24875f * 11 + 100, 1.24875f * 220 + 2},
      {eq610b, duQA, 1.5f * 11, 1.5f * 220},
      {eq610acc, duQA, 0.5f * 111, 0.5f * 222},
      {eqFactored, duDead, 0, 0},
  };
  for (const Case& c : cases) {
    auto ld = MakeLoad<FakeParts>(Rec('R', c.dur, "r", "1", "-1", "", "7"));
    EXPECT_NEAR(ld->ReactR1(c.eq), c.r1, 1e-4) << EquationNames[c.eq] << " " << LoadDurCodes[c.dur];
    EXPECT_NEAR(ld->ReactR2(c.eq), c.r2, 1e-3) << EquationNames[c.eq] << " " << LoadDurCodes[c.dur];
  }
}

TEST_F(BeamLoadTest, OwnMomentTakesThePartFactorsOfThePosition) {
  // Raw part moments: LH -3, span 30, RH -300 (the fake ignores p).
  auto dead = MakeLoad<FakeParts>(Rec('R', duDead, "d", "1", "-1", "", "7"));
  auto live = MakeLoad<FakeParts>(Rec('R', duQA, "q", "1", "-1", "", "7"));
  // At mid-span under 6.10: dead cantilever parts at 1.0, imposed ones left out.
  EXPECT_FLOAT_EQ(dead->BMat(3, eq610), -3 + 1.35f * 30 - 300);
  EXPECT_FLOAT_EQ(live->BMat(3, eq610), 1.5f * 30);
  // On the LH cantilever only the LH part counts, at its full factor.
  EXPECT_FLOAT_EQ(dead->BMat(-0.5f, eq610), 1.35f * -3);
  EXPECT_FLOAT_EQ(live->BMat(-0.5f, eq610a), 1.05f * -3);
  // All loads unfactored: every part.
  EXPECT_FLOAT_EQ(live->BMat(3, eqNoFactorAllLoads), -273);
  // A load on the span alone: the span part only, whatever the raw cantilever values.
  auto spanOnly = MakeLoad<FakeParts>(Rec('R', duDead, "s", "1", "1", "", "2"));
  spanOnly->from = 1;
  spanOnly->thru = 2;
  EXPECT_FLOAT_EQ(spanOnly->BMat(3, eq610), 1.35f * 30);
}

TEST_F(BeamLoadTest, ANewLoadWorksOutEachPartOnItsFirstAsking) {
  // Each value is asked first of a load just made, nothing worked out before
  // it: a value a new load took as already known would read as 0, not the
  // fake's own part values (unf 5/50/7 at -1.5/3/8, R1 1/10/100, R2 2/20/200,
  // span deflection 11, end slopes 12 and 13).
  struct Case {
    const char* name;
    float (*ask)(FakeParts&);
    float expected;
  };
  const Case cases[] = {
      {"LH unf", [](FakeParts& l) { return l.LdLHCantLoadUnf(); }, 5},
      {"span unf", [](FakeParts& l) { return l.LdSpanLoadUnf(); }, 50},
      {"RH unf", [](FakeParts& l) { return l.LdRHCantLoadUnf(); }, 7},
      {"LH acts at", [](FakeParts& l) { return l.LdLHCantLoadActsAt(); }, -1.5f},
      {"span acts at", [](FakeParts& l) { return l.LdSpanLoadActsAt(); }, 3},
      {"RH acts at", [](FakeParts& l) { return l.LdRHCantLoadActsAt(); }, 8},
      {"R1 LH", [](FakeParts& l) { return l.LdR1UnfLHCantLoad(); }, 1},
      {"R1 span", [](FakeParts& l) { return l.LdR1UnfSpanLoad(); }, 10},
      {"R1 RH", [](FakeParts& l) { return l.LdR1UnfRHCantLoad(); }, 100},
      {"R2 LH", [](FakeParts& l) { return l.LdR2UnfLHCantLoad(); }, 2},
      {"R2 span", [](FakeParts& l) { return l.LdR2UnfSpanLoad(); }, 20},
      {"R2 RH", [](FakeParts& l) { return l.LdR2UnfRHCantLoad(); }, 200},
      {"span deflection", [](FakeParts& l) { return l.LdSpanLoadSpanDef(); }, 11},
      {"slope R1", [](FakeParts& l) { return l.LdSpanLoadSlopeR1(); }, 12},
      {"slope R2", [](FakeParts& l) { return l.LdSpanLoadSlopeR2(); }, 13},
  };
  for (const Case& c : cases) {
    auto ld = MakeLoad<FakeParts>(Rec('R', duQA, "q", "1", "-1", "", "7"));
    EXPECT_FLOAT_EQ(c.ask(*ld), c.expected) << c.name;
  }
  // An imposed load's span deflection is all live (11), none permanent.
  auto live = MakeLoad<FakeParts>(Rec('R', duQA, "q", "1", "-1", "", "7"));
  EXPECT_FLOAT_EQ(live->LdSpanDefLive(), 11);
  auto live2 = MakeLoad<FakeParts>(Rec('R', duQA, "q", "1", "-1", "", "7"));
  EXPECT_FLOAT_EQ(live2->LdSpanDefDead(), 0);
  auto live3 = MakeLoad<FakeParts>(Rec('R', duQA, "q", "1", "-1", "", "7"));
  EXPECT_FLOAT_EQ(live3->LdSpanDefTotal(), 11);
}

TEST_F(BeamLoadTest, RootValuesAndWholeLoadReactions) {
  auto ld = MakeLoad<FakeParts>(Rec('R', duDead, "d", "1", "-1", "", "7"));
  // LH part 5 kN at -1.5; RH part 7 kN at 8 on a 6 m span.
  EXPECT_FLOAT_EQ(ld->LdRootBMUnfLHCant(), -7.5f);
  EXPECT_FLOAT_EQ(ld->LdRootBMUnfRHCant(), -14.0f);
  EXPECT_FLOAT_EQ(ld->LdRootSFUnfLHCant(), -5.0f);
  EXPECT_FLOAT_EQ(ld->LdRootSFUnfRHCant(), 7.0f);
  EXPECT_FLOAT_EQ(ld->LdR1comp(), 111.0f);
  EXPECT_FLOAT_EQ(ld->LdR2comp(), 222.0f);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(BeamLoadTest, CantileverTermsOfTheBase) {
  auto ld = MakeLoad<FakeParts>(Rec('R', duDead, "d", "1", "-1", "", "7"));
  ld->Redo();
  const double L = 6;
  const double ML = 5 * -1.5;       // LH part's root moment
  const double MR = (6 - 8.0) * 7;  // RH part's root moment
  // Tip of an RH cantilever at 8.5 from an LH end moment: (L - p) L M_L / 6.
  EXPECT_NEAR(ld->LdLHCantLoadRHCantDef(8.5f), (L - 8.5) * L * ML / 6, 1e-4);
  // Tip of an LH cantilever at -2 from an RH end moment: L M_R / 6 x p.
  EXPECT_NEAR(ld->LdRHCantLoadLHCantDef(-2), L * MR / 6 * -2, 1e-4);
  // Span part through the end slopes (12 at R1, 13 at R2).
  EXPECT_FLOAT_EQ(ld->LdSpanLoadLHCantDef(-2), -24.0f);
  EXPECT_FLOAT_EQ(ld->LdSpanLoadRHCantDef(8.5f), -32.5f);
  EXPECT_FLOAT_EQ(ld->LdLHCantLoadLHCantDef(-2), 0.0f);
  EXPECT_FLOAT_EQ(ld->LdRHCantLoadRHCantDef(8.5f), 0.0f);
  // Mid-span terms of the cantilever parts: M L^2 / 16 (both up, negative).
  EXPECT_NEAR(ld->LdLHCantLoadSpanDef(), ML * 3 * L * L / 48, 1e-4);
  EXPECT_NEAR(ld->LdRHCantLoadSpanDef(), MR * 3 * L * L / 48, 1e-4);
}

TEST_F(BeamLoadTest, CantileverMidSpanTermsOnlyWhereThePartExists) {
  struct Case {
    float from, thru;
    bool lh, rh;
  };
  const Case cases[] = {{1, 2, false, false}, {-1, 2, true, false},  {4, 7, false, true},
                        {-1, 7, true, true},  {-2, -1, true, false}, {7, 8, false, true}};
  for (const Case& c : cases) {
    auto ld = MakeLoad<FakeParts>(Rec('R', duDead, "d", "1", "0", "", "1"));
    ld->from = c.from;
    ld->thru = c.thru;
    ld->Redo();
    EXPECT_EQ(ld->LdLHCantLoadSpanDef() != 0, c.lh) << c.from << " " << c.thru;
    EXPECT_EQ(ld->LdRHCantLoadSpanDef() != 0, c.rh) << c.from << " " << c.thru;
  }
}

TEST_F(BeamLoadTest, SpanDeflectionSplitIntoPermanentAndImposed) {
  auto dead = MakeLoad<FakeParts>(Rec('R', duDead, "d", "1", "-1", "", "7"));
  auto live = MakeLoad<FakeParts>(Rec('R', duQA, "q", "1", "-1", "", "7"));
  auto bf = MakeLoad<FakeParts>(Rec('R', duBF, "b", "1", "-1", "", "7"));
  dead->Redo();
  live->Redo();
  bf->Redo();
  const float all = dead->LdLHCantLoadSpanDef() + 11 + dead->LdRHCantLoadSpanDef();
  EXPECT_FLOAT_EQ(dead->LdSpanDefDead(), all);
  EXPECT_FLOAT_EQ(dead->LdSpanDefLive(), 0);
  // The cantilever parts of an imposed load lift the span: only its span part counts.
  EXPECT_FLOAT_EQ(live->LdSpanDefDead(), 0);
  EXPECT_FLOAT_EQ(live->LdSpanDefLive(), 11);
  EXPECT_FLOAT_EQ(live->LdSpanDefTotal(), 11);
  // Not imposed, so counted as permanent.
  EXPECT_FLOAT_EQ(bf->LdSpanDefDead(), all);

  list.SetSpan(0);
  auto cant = MakeLoad<FakeParts>(Rec('R', duDead, "c", "1", "-1", "", "7"));
  cant->Redo();
  EXPECT_FLOAT_EQ(cant->LdSpanDefTotal(), 0);
}

TEST_F(BeamLoadTest, SpanSlopesMatchTheClosedForms) {
  // The moment-area of a UDL's moment against w L^3 / 24 = 10 x 216 / 24 =
  // 90 kN m2; integrated exactly, so within single precision (1e-6).
  auto udl = MakeLoad<FakeUDL>(Rec('U', duDead, "u", "10"));
  udl->Redo();
  float s1 = 0, s2 = 0;
  udl->SpanSlopes(s1, s2);
  EXPECT_NEAR(s1, 90.0, 90 * 1e-6);
  EXPECT_NEAR(s2, 90.0, 90 * 1e-6);
  // A point load at 2 m on 6 m: P a b (L + b) / 6L = 10 x 2 x 4 x 10 / 36 =
  // 22.222 at R1, P a b (L + a) / 6L = 10 x 2 x 4 x 8 / 36 = 17.778 at R2.
  auto pl = MakeLoad(Rec('P', duDead, "p", "10", "2"));
  pl->Redo();
  pl->SpanSlopes(s1, s2);
  EXPECT_NEAR(s1, 800.0 / 36, 800.0 / 36 * 1e-6);
  EXPECT_NEAR(s2, 10 * 2 * 4 * 8 / 36.0, 640.0 / 36 * 1e-6);
}

TEST_F(BeamLoadTest, WholeReactionOfALoadWithAChildListWarns) {
  auto bf = MakeLoad<FakeBF>(Rec('P', duDead, "B/F", "0", "3"));
  TCustomBeamLoadList* child = bf->MakeChildList();
  EXPECT_EQ(child->OwnerList(), &list);
  child->AddLoad(Rec('P', duQA, "c1", "4", "3"));
  child->AddLoad(Rec('P', duDead, "c2", "2", "3"));
  EXPECT_FLOAT_EQ(bf->LdR1comp(), 0.0f) << "its own parts, not the children's";
  bf->LdR2comp();
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].Title, "Error");
  EXPECT_EQ(ui.boxes[0].Text, "B/F GetR1Comp child 2");
  EXPECT_EQ(ui.boxes[1].Text, "B/F GetR2Comp child 2");
}

TEST_F(BeamLoadTest, EditingAParentMarksItsChildLoads) {
  auto bf = MakeLoad<FakeBF>(Rec('P', duDead, "B/F", "0", "3"));
  TCustomBeamLoadList* child = bf->MakeChildList();
  TCustomBeamLoad* c1 = child->AddLoad(Rec('P', duQA, "c1", "4", "3"));
  c1->Redo();
  ASSERT_FALSE(c1->Edited());
  bf->SetEdited(true);
  EXPECT_TRUE(c1->Edited());
  bf->SetEdited(false);
  EXPECT_FALSE(c1->Edited());
}

// ---- Table texts

TEST_F(BeamLoadTest, TableTextsAndTheirWidths) {
  for (char dec : {'.', ','}) {
    platform::ScopedLocale loc(dec, dec == '.' ? ',' : '.');
    auto ld = MakeLoad(Rec('P', duQB, "Office", "12", "2"));
    ld->Redo();
    const std::string d(1, dec);
    // 12 kN at 2 m on 6 m: R1 8, R2 4; mid-span 12 x 2 x (108 - 16) / 48 = 46.0.
    EXPECT_EQ(ld->TableLine(), "P<!>QB<!>Office<!>12<!>2<!><!><!>8" + d + "00<!>4" + d + "00<!>46" + d + "0");
    EXPECT_EQ(ld->TableWidths()[3], 6);
    EXPECT_EQ(ld->TableWidths()[6], 0);
    EXPECT_EQ(ld->TableWidths()[10], 4);
  }
}

TEST_F(BeamLoadTest, BroughtForwardValueShowsTheNumberAndTheMark) {
  {
    platform::ScopedLocale dot('.', ',');
    auto ld = MakeLoad<FakeBFValue>(Rec('P', duQA, "B2", "#3R1", "2"));
    ld->Redo();
    EXPECT_EQ(ld->TableTexts()[4], "12.50 [B/F]");
    ld->value = 1234.5f;
    ld->SetEdited(true);
    ld->Redo();
    EXPECT_EQ(ld->TableTexts()[4], "1,234.50 [B/F]");
  }
  {
    platform::ScopedLocale comma(',', '.');
    auto ld = MakeLoad<FakeBFValue>(Rec('P', duQA, "B2", "#3R1", "2"));
    ld->value = 1234.5f;
    ld->Redo();
    EXPECT_EQ(ld->TableTexts()[4], "1234,50 [B/F]") << "no thousands separator with a decimal comma";
  }
}

}  // namespace
