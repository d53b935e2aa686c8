// The load kinds on a spanning member: each kind's parts, reactions, moments,
// shears, slopes and deflection terms against the worked numbers and against
// textbook closed forms (working stated beside each), the shared rules
// (intensity texts, factors, flags), messages and the XML attributes.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/settings.h"
#include "loads/beam_load.h"
#include "loads/load_kinds.h"
#include "loads/load_list.h"
#include "loads/loads_test_support.h"
#include "model/item_kinds.h"
#include "model/kq_xml.h"
#include "platform/locale.h"
#include "platform/user_interaction.h"

namespace {

using loadstest::Rec;

// Relative tolerance for hand checks; Singles carry about 7 digits.
constexpr double Textbook = 1e-3;  // 0.1 %
using testenv::Single;

std::vector<std::string> AttributeNames(const TXmlNode& Node) {
  std::vector<std::string> names;
  for (int i = 0; i < Node.AttributeCount(); ++i) names.push_back(Node.AttributeName(i));
  return names;
}

class LoadKindsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetSettings();
    ResetProjectInfo();
    ResetBeamLoadKinds();
    list.SetOwnerId(7);
  }
  void TearDown() override {
    ResetBeamLoadKinds();
    ResetProjectInfo();
    ResetSettings();
  }

  // A load of kind K on a member of span L (the owner list's span), derived.
  template <class K>
  std::unique_ptr<K> Make(float L, const TBeamLoadRec& r) {
    list.SetSpan(L);
    auto ld = std::make_unique<K>(r, &list);
    ld->Redo();
    return ld;
  }

  platform::ScriptedInteraction ui;
  TBeamLoadList list;
};

// ============================================================ shared rules

// Intensity texts: a leading "L" is the span, further "L"s multiply by it,
// and the span is written with the local decimal separator.
TEST_F(LoadKindsTest, IntensityTextsTakeTheSpanInEitherLocale) {
  struct Case {
    float span;
    const char* dotText;
    const char* commaText;
    double value;
  };
  const Case cases[] = {
      {6.0f, "L/2", "L/2", 3.0},      {6.0f, "0.5L", "0,5L", 3.0},     {6.0f, "2.5L", "2,5L", 15.0},
      {5.25f, "L/2", "L/2", 2.625},   {5.25f, "L", "L", 5.25},         {6.0f, "12.5", "12,5", 12.5},
      {10.0f, "L/4+1", "L/4+1", 3.5}, {6.0f, "L*L/12", "L*L/12", 3.0},
  };
  for (bool comma : {false, true}) {
    platform::ScopedLocale locale(comma ? ',' : '.', comma ? '.' : ',');
    for (const Case& c : cases) {
      const std::string text = comma ? c.commaText : c.dotText;
      SCOPED_TRACE(text + (comma ? " (comma locale)" : " (dot locale)"));
      auto ld = Make<TBeamLoadUDL>(c.span, Rec('U', duDead, "w", text));
      EXPECT_REL(ld->Ld1Val(), c.value, Single);
      EXPECT_EQ(ld->Ld1XP(), text);  // the entered text is kept
      EXPECT_FALSE(ld->Edited());
    }
  }
  EXPECT_TRUE(ui.corrections.empty());
}

// A text the user corrected in the evaluator's dialog is stored and the load
// stays marked edited, so that the next use derives it again.
TEST_F(LoadKindsTest, CorrectedIntensityTextIsStored) {
  ui.AnswerCorrection("4.5");
  auto ld = Make<TBeamLoadRL>(6, Rec('R', duDead, "w", "3+", "1", "", "2"));
  ASSERT_EQ(ui.corrections.size(), 1u);
  EXPECT_EQ(ld->Ld1XP(), "4.5");
  EXPECT_TRUE(ld->Edited());
  EXPECT_REL(ld->LdR1comp() + ld->LdR2comp(), 4.5, Single);
  EXPECT_EQ(ui.corrections.size(), 1u);  // evaluated again without a dialog
  EXPECT_FALSE(ld->Edited());
}

// A value that is not a number is never a nought that the list adds: the
// correction dialog asks, and cancelled there (or beyond any load) the load
// says why, for its member to be refused; a reading taken again says the same.
TEST_F(LoadKindsTest, AValueThatIsNotANumberIsNeverANought) {
  const struct {
    TBeamLoadRec Rec;
    const char* Reason;
  } cases[] = {
      {Rec('U', duDead, "Dead", "nan"), "the value \"nan\" cannot be read"},
      {Rec('U', duDead, "Dead", "10 kN/mm"), "the value \"10 kN/mm\" cannot be read"},
      {Rec('P', duQA, "Post", "inf", "2"), "the value \"inf\" cannot be read"},
      {Rec('V', duDead, "Wedge", "1", "1", "abc", "4"), "the value \"abc\" cannot be read"},
      {Rec('U', duDead, "Dead", "1e308"), "the value 1e308 lies beyond 1,000,000,000,000"},
      {Rec('R', duQA, "Part", "-2e12", "1", "", "3"), "the value -2e12 lies beyond 1,000,000,000,000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Rec.Ld1XP + " / " + c.Rec.Ld2XP);
    list.ZapLoads();
    list.SetSpan(6);
    TCustomBeamLoad* ld = list.AddLoad(c.Rec);
    list.RedoAll();
    EXPECT_EQ(ld->ValueUnread(), c.Reason);
    EXPECT_EQ(c.Rec.TypChr == 'V' ? ld->Ld2Val() : ld->Ld1Val(), 0);
    ASSERT_EQ(list.UnreadReasons().size(), 1u);
    EXPECT_EQ(list.UnreadReasons()[0], "Load \"" + c.Rec.LdName + "\": " + c.Reason);
    ld->SetEdited(true);
    ld->Redo();
    EXPECT_EQ(ld->ValueUnread(), c.Reason) << "read again";
  }
  // The same texts in the user's units read as the numbers they are.
  list.ZapLoads();
  TCustomBeamLoad* ld = list.AddLoad(Rec('U', duDead, "Dead", "10 kN/m"));
  list.RedoAll();
  EXPECT_TRUE(ld->ValueUnread().empty());
  EXPECT_EQ(ld->Ld1Val(), 10);
  EXPECT_TRUE(list.UnreadReasons().empty());
}

// Dead is duDead only; live runs duQA..duTotal, so duBF is live and duNone neither.
TEST_F(LoadKindsTest, DeadAndLiveFlagsOfEveryKind) {
  struct Case {
    TLoadDur dur;
    bool dead, live;
  };
  const Case cases[] = {{duDead, true, false}, {duQA, false, true},    {duQW, false, true},
                        {duBF, false, true},   {duTotal, false, true}, {duNone, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(LoadDurCodes[c.dur]);
    std::vector<std::unique_ptr<TCustomBeamLoad>> loads;
    loads.push_back(Make<TBeamLoadUDL>(6, Rec('U', c.dur, "u", "1")));
    loads.push_back(Make<TBeamLoadRL>(6, Rec('R', c.dur, "r", "1", "1", "", "2")));
    loads.push_back(Make<TBeamLoadVL>(6, Rec('V', c.dur, "v", "1", "1", "2", "2")));
    loads.push_back(Make<TBeamLoadPL>(6, Rec('P', c.dur, "p", "1", "2")));
    for (auto& ld : loads) {
      EXPECT_EQ(ld->IsDead(), c.dead);
      EXPECT_EQ(ld->IsLive(), c.live);
    }
  }
}

// The kinds' own factor: 1.35 / 1.5 with psi0 for 6.10a, 0.925 x 1.35 for
// 6.10b, the accidental factors, and 0 for eqFactored. Checked through the
// UDL's BMat at mid-span (45 kNm unfactored) and every distributed kind's
// intensity.
TEST_F(LoadKindsTest, OwnFactorTable) {
  struct Case {
    TLoadDur dur;
    TEquation eq;
    double factor;
  };
  // Only a dead load is permanent: BF and no category take the variable
  // factor. The other categories' factors are checked with the factor module.
  const Case cases[] = {
      {duDead, eqNoFactor, 1.0}, {duQA, eqNoFactorAllLoads, 1.0},
      {duDead, eq610, 1.35},     {duQA, eq610, 1.5},
      {duBF, eq610, 1.5},        {duNone, eq610, 1.5},
      {duDead, eq610a, 1.35},    {duQA, eq610a, 1.05},
      {duDead, eq610b, 1.24875}, {duDead, eq610acc, 1.0},
      {duQA, eq610acc, 0.5},     {duDead, eqFactored, 0.0},
      {duQA, eqFactored, 0.0},
  };
  TLoadDurs every = AllLoadDurs;
  every.Include(duNone);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(LoadDurCodes[c.dur]) + " " + EquationNames[c.eq]);
    auto udl = Make<TBeamLoadUDL>(6, Rec('U', c.dur, "u", "10"));
    EXPECT_REL(udl->BMat(3, c.eq), 45 * c.factor, Single);
    EXPECT_REL(udl->DistLoadAt(3, every, c.eq), 10 * c.factor, Single);
    auto rl = Make<TBeamLoadRL>(6, Rec('R', c.dur, "r", "10", "1", "", "5"));
    EXPECT_REL(rl->DistLoadAt(3, every, c.eq), 10 * c.factor, Single);
    auto vl = Make<TBeamLoadVL>(6, Rec('V', c.dur, "v", "4", "1", "8", "5"));
    EXPECT_REL(vl->DistLoadAt(3, every, c.eq), 6 * c.factor, Single);  // w(3) = 4 + 2 x 1
  }
}

TEST_F(LoadKindsTest, IntensityOnlyForTheAskedCategories) {
  auto udl = Make<TBeamLoadUDL>(6, Rec('U', duQA, "u", "10"));
  auto rl = Make<TBeamLoadRL>(6, Rec('R', duQA, "r", "10", "1", "", "5"));
  auto vl = Make<TBeamLoadVL>(6, Rec('V', duQA, "v", "10", "1", "10", "5"));
  const TLoadDurs deadOnly{duDead};
  for (TCustomBeamLoad* ld : std::initializer_list<TCustomBeamLoad*>{udl.get(), rl.get(), vl.get()}) {
    EXPECT_EQ(ld->DistLoadAt(3, deadOnly, eqNoFactor), 0.0f);
    EXPECT_EQ(ld->DistLoadAt(3, TLoadDurs{duQA}, eqNoFactor), 10.0f);
  }
}

// Hogging on the span: factor a on the span part, b on the cantilever parts.
// A permanent load relieves the span's hogging and adds to it over the
// cantilevers, so 6.10 takes 1.0 on the span and 1.35 on the cantilevers like
// 6.10a and 6.10b; an imposed load counts on the cantilevers only.
TEST_F(LoadKindsTest, HoggingFactorTable) {
  struct Case {
    TLoadDur dur;
    TEquation eq;
    double a, b;
  };
  const Case cases[] = {
      {duDead, eqNoFactor, 1.0, 1.0}, {duQA, eqNoFactorAllLoads, 1.0, 1.0},
      {duDead, eq610, 1.0, 1.35},     {duQA, eq610, 0.0, 1.5},
      {duDead, eq610a, 1.0, 1.35},    {duQA, eq610a, 0.0, 1.05},
      {duDead, eq610b, 1.0, 1.24875}, {duQA, eq610b, 0.0, 1.5},
      {duQA, eq610acc, 0.7, 0.7},     {duDead, eq610acc, 1.0, 1.0},
      {duDead, eqFactored, 0.0, 0.0},
  };
  // 10 kN/m from -1.5 m to 6 m on a 6 m span: an LH-cantilever part and the
  // span. Span part, w = 10 over 0..6: M = 30 p - 5 p^2. LH part, 15 kN at
  // -0.75 m: R2 = -15 x 0.75 / 6 = -1.875, so M = -1.875 (6 - p) on the span.
  struct At {
    float p;
    double span, cant;
  };
  const At at[] = {{0.0f, 0, -11.25}, {0.5f, 13.75, -10.3125}, {2.0f, 40, -7.5}, {6.0f, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(LoadDurCodes[c.dur]) + " " + EquationNames[c.eq]);
    auto rl = Make<TBeamLoadRL>(6, Rec('R', c.dur, "r", "10", "-1.5", "", "6"));
    for (const At& a : at)
      EXPECT_REL(rl->HoggingSpanBMat(a.p, c.eq), c.a * a.span + c.b * a.cant, Single) << "at " << a.p;
    // A point load on the RH cantilever hogs the span through its RH part alone.
    auto pl = Make<TBeamLoadPL>(6, Rec('P', c.dur, "p", "10", "7"));
    EXPECT_REL(pl->HoggingSpanBMat(3, c.eq), c.b * -5.0, Single);  // -10 x 1 x 3 / 6
  }
}

TEST_F(LoadKindsTest, HoggingOf610NoLongerUnderstatesASpanWithACantilever) {
  // Dead 10 kN/m from -1.5 m to 6 m. At 0.5 m the span part gives
  // R1_sp p - w p2/2 = 30 x 0.5 - 1.25 = 13.75 and the LH part (15 kN at
  // -0.75 m) x_lh W_lh (L - p)/L = -10.3125. The old 6.10 factors (1.35 on the
  // span, 1.0 on the cantilever) gave less hogging than 1.0 / 1.35.
  auto rl = Make<TBeamLoadRL>(6, Rec('R', duDead, "r", "10", "-1.5", "", "6"));
  const double span = rl->RawBMSpanLoadOnly(0.5), cant = rl->RawBMLHCantLoadOnly(0.5);
  EXPECT_REL(span, 13.75, Single);
  EXPECT_REL(cant, -10.3125, Single);
  const double fixed = rl->HoggingSpanBMat(0.5, eq610);
  EXPECT_REL(fixed, 1.0 * span + 1.35 * cant, Single);
  EXPECT_LT(fixed, 1.35 * span + 1.0 * cant);
  EXPECT_EQ(fixed, rl->HoggingSpanBMat(0.5, eq610a));
}

TEST_F(LoadKindsTest, HoggingIsZeroOffTheSpan) {
  auto rl = Make<TBeamLoadRL>(6, Rec('R', duDead, "r", "10", "-1.5", "", "7"));
  EXPECT_EQ(rl->HoggingSpanBMat(-0.5f, eq610), 0.0f);
  EXPECT_EQ(rl->HoggingSpanBMat(6.5f, eq610), 0.0f);
  EXPECT_NE(rl->HoggingSpanBMat(0.0f, eq610), 0.0f);
}

TEST_F(LoadKindsTest, RegistryMakesTheseKindsOnASpan) {
  list.SetSpan(6);
  EXPECT_NE(dynamic_cast<TBeamLoadOW*>(list.AddLoad(Rec('O', duQA, "", "0.5", "0", "", "L"))), nullptr);
  EXPECT_EQ(list.GetLoad(0)->Dur(), duDead);
  EXPECT_NE(dynamic_cast<TBeamLoadUDL*>(list.AddLoad(Rec('U', duDead, "u", "1"))), nullptr);
  EXPECT_NE(dynamic_cast<TBeamLoadRL*>(list.AddLoad(Rec('R', duDead, "r", "1", "1", "", "2"))), nullptr);
  TCustomBeamLoad* rl = list.GetLoad(2);
  EXPECT_EQ(dynamic_cast<TBeamLoadOW*>(rl), nullptr);
  EXPECT_NE(dynamic_cast<TBeamLoadVL*>(list.AddLoad(Rec('V', duDead, "v", "1", "1", "2", "2"))), nullptr);
  EXPECT_NE(dynamic_cast<TBeamLoadPL*>(list.AddLoad(Rec('P', duDead, "p", "1", "2"))), nullptr);
  list.RedoAll();
  EXPECT_EQ(list.Count(), 5);
}

// ============================================================= full-span UDL

// 10 kN/m on 6 m: R = wL/2 = 30 kN, M = wL2/8 = 45 kNm,
// 5wL4/384 = 5 x 10 x 1296 / 384 = 168.75 kN m3, slopes W L2/24 = 60 x 36 / 24 = 90 kN m2.
TEST_F(LoadKindsTest, UDLWorkedNumbers) {
  for (bool comma : {false, true}) {
    platform::ScopedLocale locale(comma ? ',' : '.', comma ? '.' : ',');
    auto ld = Make<TBeamLoadUDL>(6, Rec('U', duDead, "floor", "10"));
    EXPECT_EQ(ld->LdWhereActs(), waSpanOnly);
    EXPECT_EQ(ld->From(), 0.0f);
    EXPECT_EQ(ld->Thru(), 6.0f);
    EXPECT_EQ(ld->FromXP(), "0");
    EXPECT_EQ(ld->ThruXP(), "L");
    EXPECT_EQ(ld->LdSpanLoadFrom(), 0.0f);
    EXPECT_EQ(ld->LdSpanLoadThru(), 6.0f);
    EXPECT_EQ(ld->LdSpanLoadUnf(), 60.0f);
    EXPECT_EQ(ld->LdSpanLoadActsAt(), 3.0f);
    EXPECT_EQ(ld->LdLHCantLoadUnf(), 0.0f);
    EXPECT_EQ(ld->LdRHCantLoadUnf(), 0.0f);
    EXPECT_EQ(ld->LdR1UnfSpanLoad(), 30.0f);
    EXPECT_EQ(ld->LdR2UnfSpanLoad(), 30.0f);
    EXPECT_EQ(ld->LdR1UnfTotLoad(), 30.0f);
    EXPECT_EQ(ld->LdR2UnfTotLoad(), 30.0f);
    EXPECT_EQ(ld->LdR1UnfLHCantLoad() + ld->LdR1UnfRHCantLoad(), 0.0f);
    EXPECT_EQ(ld->RawBMSpanLoadOnly(3), 45.0f);
    EXPECT_EQ(ld->LdSpanLoadSpanDef(), 168.75f);
    EXPECT_EQ(ld->LdSpanDefDead(), 168.75f);
    EXPECT_EQ(ld->LdSpanDefLive(), 0.0f);
    EXPECT_EQ(ld->LdSpanLoadSlopeR1(), 90.0f);
    EXPECT_EQ(ld->LdSpanLoadSlopeR2(), 90.0f);
  }
}

TEST_F(LoadKindsTest, UDLMomentsAndShearsAlongTheSpan) {
  auto ld = Make<TBeamLoadUDL>(6, Rec('U', duQA, "u", "10"));
  struct Case {
    float p;
    double bm, sf;
  };
  // M = w p (L - p)/2, V = w (L/2 - p); nothing off the span.
  const Case cases[] = {{-0.5f, 0, 0}, {0, 0, 30},         {1, 25, 20}, {2, 40, 10},
                        {3, 45, 0},    {4.5f, 33.75, -15}, {6, 0, -30}, {6.5f, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    EXPECT_REL(ld->RawBMSpanLoadOnly(c.p), c.bm, Single);
    EXPECT_REL(ld->RawSFSpanLoadOnly(c.p), c.sf, Single);
    EXPECT_EQ(ld->RawBMLHCantLoadOnly(c.p), 0.0f);
    EXPECT_EQ(ld->RawBMRHCantLoadOnly(c.p), 0.0f);
    EXPECT_EQ(ld->RawSFLHCantLoadOnly(c.p), 0.0f);
    EXPECT_EQ(ld->RawSFRHCantLoadOnly(c.p), 0.0f);
  }
  // BMat leaves out both supports; the intensity includes both ends.
  EXPECT_EQ(ld->BMat(0, eq610), 0.0f);
  EXPECT_EQ(ld->BMat(6, eq610), 0.0f);
  EXPECT_REL(ld->BMat(2, eq610), 60.0, Single);
  EXPECT_EQ(ld->DistLoadAt(0, AllLoadDurs, eqNoFactor), 10.0f);
  EXPECT_EQ(ld->DistLoadAt(6, AllLoadDurs, eqNoFactor), 10.0f);
  EXPECT_EQ(ld->DistLoadAt(6.01f, AllLoadDurs, eqNoFactor), 0.0f);
  EXPECT_EQ(ld->DistLoadAt(-0.01f, AllLoadDurs, eqNoFactor), 0.0f);
  // Imposed: the span deflection counts as live.
  EXPECT_EQ(ld->LdSpanDefDead(), 0.0f);
  EXPECT_EQ(ld->LdSpanDefLive(), 168.75f);
}

TEST_F(LoadKindsTest, UDLLoadBetweenIsNotClippedToTheSpan) {
  auto ld = Make<TBeamLoadUDL>(6, Rec('U', duDead, "u", "10"));
  EXPECT_REL(ld->LdUnfLoadBetween(1, 2.5f), 15.0, Single);
  EXPECT_REL(ld->LdUnfLoadBetween(-1, 7), 80.0, Single);
}

TEST_F(LoadKindsTest, UDLKeepsItsPositions) {
  auto ld = Make<TBeamLoadUDL>(6, Rec('U', duDead, "u", "10", "2", "", "4"));
  EXPECT_EQ(ld->FromXP(), "0");
  EXPECT_EQ(ld->ThruXP(), "L");
  ld->SetFromXP("2");
  ld->SetThruXP("4");
  EXPECT_EQ(ld->FromXP(), "0");
  EXPECT_EQ(ld->ThruXP(), "L");
  EXPECT_FALSE(ld->Edited());  // nothing differed
}

// Textbook check: w = 12.5 kN/m on L = 7.2 m.
//   R = wL/2 = 12.5 x 7.2 / 2 = 45 kN
//   M = wL2/8 = 12.5 x 51.84 / 8 = 81 kNm at mid-span
//   E I delta = 5wL4/384 = 5 x 12.5 x 2687.3856 / 384 = 437.4 kN m3; with
//   E = 210000 N/mm2 and I = 15000 cm4, delta = 437.4e8 / 3.15e9 = 13.886 mm.
TEST_F(LoadKindsTest, UDLAgainstTextbook) {
  auto ld = Make<TBeamLoadUDL>(7.2f, Rec('U', duDead, "u", "12.5"));
  EXPECT_REL(ld->LdR1comp(), 45.0, Textbook);
  EXPECT_REL(ld->LdR2comp(), 45.0, Textbook);
  float peak = 0, at = 0;
  for (int i = 0; i <= 720; ++i) {
    const float p = i * 0.01f;
    if (ld->RawBMSpanLoadOnly(p) > peak) {
      peak = ld->RawBMSpanLoadOnly(p);
      at = p;
    }
  }
  EXPECT_REL(peak, 81.0, Textbook);
  EXPECT_NEAR(at, 3.6, 0.011);
  EXPECT_REL(ld->LdSpanLoadSpanDef(), 437.4, Textbook);
  EXPECT_REL(ld->LdSpanLoadSpanDef() * 1e8 / (210000.0 * 15000.0), 13.886, Textbook);
}

// ============================================================ part-length UDL

// 10 kN/m from -1 m to 2 m on a 6 m span.
//   LH part 10 kN at -0.5: R1 = 6.5 x 10 / 6 = 10.833, R2 = -0.5 x 10 / 6 = -0.833
//   span part 20 kN at 1: R1 = 5 x 20 / 6 = 16.667, R2 = 20 / 6 = 3.333
TEST_F(LoadKindsTest, RLWorkedNumbersAcrossTheLHSupport) {
  auto ld = Make<TBeamLoadRL>(6, Rec('R', duDead, "r", "10", "-1", "", "2"));
  EXPECT_EQ(ld->LdWhereActs(), waLHCantSpan);
  EXPECT_EQ(ld->LdLHCantLoadFrom(), -1.0f);
  EXPECT_EQ(ld->LdLHCantLoadThru(), 0.0f);
  EXPECT_EQ(ld->LdLHCantLoadUnf(), 10.0f);
  EXPECT_EQ(ld->LdLHCantLoadActsAt(), -0.5f);
  EXPECT_EQ(ld->LdSpanLoadFrom(), 0.0f);
  EXPECT_EQ(ld->LdSpanLoadThru(), 2.0f);
  EXPECT_EQ(ld->LdSpanLoadUnf(), 20.0f);
  EXPECT_EQ(ld->LdSpanLoadActsAt(), 1.0f);
  EXPECT_EQ(ld->LdRHCantLoadUnf(), 0.0f);
  EXPECT_REL(ld->LdR1UnfLHCantLoad(), 65.0 / 6, Single);
  EXPECT_REL(ld->LdR2UnfLHCantLoad(), -5.0 / 6, Single);
  EXPECT_REL(ld->LdR1UnfSpanLoad(), 100.0 / 6, Single);
  EXPECT_REL(ld->LdR2UnfSpanLoad(), 20.0 / 6, Single);
  EXPECT_REL(ld->LdR1UnfTotLoad(), 27.5, Single);
  EXPECT_REL(ld->LdR2UnfTotLoad(), 2.5, Single);
  EXPECT_REL(ld->RawBMLHCantLoadOnly(0), -5.0, Single);
  EXPECT_REL(ld->RawBMLHCantLoadOnly(-0.5f), -1.25, Single);
  EXPECT_REL(ld->RawBMLHCantLoadOnly(3), -2.5, Single);  // -5 x (6 - 3)/6
  EXPECT_EQ(ld->RawBMLHCantLoadOnly(6), 0.0f);
  // Shears: on the cantilever -w(p - From); on the span R1_lh - W_lh.
  EXPECT_REL(ld->RawSFLHCantLoadOnly(-0.5f), -5.0, Single);
  EXPECT_REL(ld->RawSFLHCantLoadOnly(3), 65.0 / 6 - 10, Single);
  EXPECT_REL(ld->RawSFSpanLoadOnly(0), 100.0 / 6, Single);
  EXPECT_REL(ld->RawSFSpanLoadOnly(1), 100.0 / 6 - 10, Single);
  EXPECT_REL(ld->RawSFSpanLoadOnly(4), 100.0 / 6 - 20, Single);
  // The span part: R1 p - w p2/2 within, R1 p - W (p - x) beyond.
  EXPECT_REL(ld->RawBMSpanLoadOnly(1), 100.0 / 6 - 5, Single);
  EXPECT_REL(ld->RawBMSpanLoadOnly(4), 400.0 / 6 - 60, Single);
  // Root values the base builds from the parts.
  EXPECT_REL(ld->LdRootBMUnfLHCant(), -5.0, Single);
  EXPECT_REL(ld->LdRootSFUnfLHCant(), -10.0, Single);
}

// 10 kN/m from 7 m to 8 m on a 6 m span (2 m cantilever).
TEST_F(LoadKindsTest, RLWorkedNumbersOnTheRHCantilever) {
  auto ld = Make<TBeamLoadRL>(6, Rec('R', duDead, "r", "10", "7", "", "8"));
  EXPECT_EQ(ld->LdWhereActs(), waRHCant);
  EXPECT_EQ(ld->LdSpanLoadUnf(), 0.0f);
  EXPECT_EQ(ld->LdRHCantLoadUnf(), 10.0f);
  EXPECT_EQ(ld->LdRHCantLoadActsAt(), 7.5f);
  EXPECT_REL(ld->LdR1UnfRHCantLoad(), -2.5, Single);  // (6 - 7.5) x 10 / 6
  EXPECT_REL(ld->LdR2UnfRHCantLoad(), 12.5, Single);  // 7.5 x 10 / 6
  EXPECT_REL(ld->RawSFRHCantLoadOnly(6.5f), 10.0, Single);
  EXPECT_REL(ld->RawBMRHCantLoadOnly(6.5f), -10.0, Single);
  EXPECT_REL(ld->RawBMRHCantLoadOnly(6), -15.0, Single);
  EXPECT_REL(ld->RawBMRHCantLoadOnly(3), -7.5, Single);
  EXPECT_REL(ld->RawBMRHCantLoadOnly(7.5f), -1.25, Single);
  EXPECT_REL(ld->RawSFRHCantLoadOnly(3), -2.5, Single);
  EXPECT_REL(ld->RawSFRHCantLoadOnly(7.5f), 5.0, Single);
  EXPECT_EQ(ld->RawSFRHCantLoadOnly(8.5f), 0.0f);
  EXPECT_EQ(ld->RawBMSpanLoadOnly(3), 0.0f);
  EXPECT_EQ(ld->RawSFSpanLoadOnly(3), 0.0f);
  EXPECT_REL(ld->LdRootBMUnfRHCant(), -15.0, Single);
  // An end moment -15 deflects mid-span by M L2/16 = -33.75 (upwards).
  EXPECT_REL(ld->LdRHCantLoadSpanDef(), -33.75, Single);
  EXPECT_REL(ld->LdSpanDefDead(), -33.75, Single);
}

TEST_F(LoadKindsTest, RLWhereItActs) {
  struct Case {
    const char *from, *thru;
    TWhereActs wa;
  };
  const Case cases[] = {{"1", "3", waSpanOnly},   {"0", "5", waSpanOnly},   {"-2", "-1", waLHCant},
                        {"-2", "0", waLHCant},    {"6", "7", waRHCant},     {"-1", "2", waLHCantSpan},
                        {"4", "6", waSpanRHCant}, {"5", "6", waSpanRHCant}, {"-1", "6", waSpanBothCants}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.thru);
    auto ld = Make<TBeamLoadRL>(5, Rec('R', duDead, "r", "2", c.from, "", c.thru));
    EXPECT_EQ(ld->LdWhereActs(), c.wa);
    // Whatever the split, the parts carry the whole load and the reactions balance it.
    const double W = 2 * (ld->Thru() - ld->From());
    EXPECT_REL(ld->LdLHCantLoadUnf() + ld->LdSpanLoadUnf() + ld->LdRHCantLoadUnf(), W, Single);
    EXPECT_REL(ld->LdR1UnfTotLoad() + ld->LdR2UnfTotLoad(), W, 1e-5);
  }
}

// A load that moves, or a span that changes, is split by where it now lies.
TEST_F(LoadKindsTest, RLIsSplitAgainAfterAMove) {
  auto ld = Make<TBeamLoadRL>(6, Rec('R', duDead, "r", "10", "1", "", "3"));
  EXPECT_EQ(ld->LdWhereActs(), waSpanOnly);
  ld->SetThruXP("8");
  ld->Redo();
  EXPECT_EQ(ld->LdWhereActs(), waSpanRHCant);
  EXPECT_REL(ld->LdSpanLoadUnf(), 50.0, Single);
  EXPECT_REL(ld->LdRHCantLoadUnf(), 20.0, Single);
  EXPECT_REL(ld->LdR1comp() + ld->LdR2comp(), 70.0, Single);

  auto pl = Make<TBeamLoadPL>(7, Rec('P', duDead, "p", "10", "6"));
  EXPECT_EQ(pl->LdWhereActs(), waSpanOnly);
  list.SetSpan(5);
  pl->SetSpans(5, 0, 0);
  pl->Redo();
  EXPECT_EQ(pl->LdWhereActs(), waRHCant);
  EXPECT_REL(pl->LdR1comp(), -2.0, Single);  // (5 - 6) x 10 / 5
  EXPECT_REL(pl->LdR2comp(), 12.0, Single);
}

TEST_F(LoadKindsTest, RLStartBeyondEndIsSwappedAndReported) {
  auto ld = Make<TBeamLoadRL>(6, Rec('R', duDead, "Roof", "10", "4", "", "1"));
  EXPECT_EQ(ld->FromXP(), "1");
  EXPECT_EQ(ld->ThruXP(), "4");
  EXPECT_EQ(ld->From(), 1.0f);
  EXPECT_EQ(ld->Thru(), 4.0f);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Invalid load position");
  EXPECT_EQ(ui.boxes[0].Text, "Roof: start cannot be greater than end. Positions have been swapped");
  EXPECT_EQ(ui.boxes[0].Footer, "Item 7");
  EXPECT_REL(ld->LdSpanLoadUnf(), 30.0, Single);
}

TEST_F(LoadKindsTest, RLIntensityAndLoadBetween) {
  auto ld = Make<TBeamLoadRL>(6, Rec('R', duDead, "r", "10", "1", "", "4"));
  EXPECT_EQ(ld->DistLoadAt(1, AllLoadDurs, eqNoFactor), 10.0f);
  EXPECT_EQ(ld->DistLoadAt(4, AllLoadDurs, eqNoFactor), 0.0f);  // the end is excluded
  EXPECT_EQ(ld->DistLoadAt(0.99f, AllLoadDurs, eqNoFactor), 0.0f);
  EXPECT_REL(ld->LdUnfLoadBetween(0, 2), 10.0, Single);
  EXPECT_REL(ld->LdUnfLoadBetween(2, 10), 20.0, Single);
  EXPECT_REL(ld->LdUnfLoadBetween(0, 6), 30.0, Single);
  EXPECT_EQ(ld->LdUnfLoadBetween(4.5f, 6), 0.0f);
  EXPECT_EQ(ld->LdUnfLoadBetween(0, 0.5f), 0.0f);
}

// Mid-span deflection of part-length loads, checked by integrating the
// point-load influence P a (3L2 - 4a2)/48 over the load (a measured from the
// nearer support): the integral of a(3L2 - 4a2)/48 is (3L2 a2/2 - a4)/48.
TEST_F(LoadKindsTest, RLMidSpanDeflectionAgainstInfluenceIntegral) {
  struct Case {
    float span;
    const char *from, *thru, *w;
    double expected;
  };
  const Case cases[] = {
      // Symmetric 2..4 on 6 m: d(2) = 10 x 2 x (1728 - 96 + 8)/384 = 85.4167.
      {6, "2", "4", "10", 85.416667},
      // Left half 0.5..2.5 on 6 m: 10 x [(54a2 - a4)/48] from 0.5 to 2.5
      // = 10 x (298.4375 - 13.4375)/48 = 59.375.
      {6, "0.5", "2.5", "10", 59.375},
      // Right half 3.5..5.5: the mirror image.
      {6, "3.5", "5.5", "10", 59.375},
      // Across mid-span 1..4 on 6 m: a from 1 to 3 and, mirrored, 2 to 3:
      // 10 x ((405 - 53) + (405 - 200))/48 = 116.0417.
      {6, "1", "4", "10", 116.041667},
      // 8 kN/m 1.5..4.5 on 7.5 m: a from 1.5 to 3.75 and mirrored 3 to 3.75:
      // 8 x ((988.7695 - 184.7813) + (988.7695 - 678.375))/48 = 185.7305.
      {7.5f, "1.5", "4.5", "8", 185.730469},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.thru);
    auto ld = Make<TBeamLoadRL>(c.span, Rec('R', duDead, "r", c.w, c.from, "", c.thru));
    EXPECT_REL(ld->LdSpanLoadSpanDef(), c.expected, Textbook);
  }
}

// Textbook: 8 kN/m from a = 1.5 to b = 4.5 on L = 7.5 m.
//   W = 24 kN at 3 m: R1 = 24 x 4.5 / 7.5 = 14.4, R2 = 9.6 kN
//   zero shear at 1.5 + 14.4/8 = 3.3 m: M = 14.4 x 3.3 - 8 x 1.8^2 / 2 = 34.56 kNm
//   end slopes from the point-load slopes P b'(L2 - b'2)/(6L), integrated:
//   E I theta1 = 8/45 x [56.25 u2/2 - u4/4] u = 3..6 = 81.0 kN m2
//   E I theta2 = 8/45 x [56.25 x2/2 - x4/4] x = 1.5..4.5 = 72.0 kN m2
TEST_F(LoadKindsTest, RLAgainstTextbook) {
  auto ld = Make<TBeamLoadRL>(7.5f, Rec('R', duDead, "r", "8", "1.5", "", "4.5"));
  EXPECT_REL(ld->LdR1comp(), 14.4, Textbook);
  EXPECT_REL(ld->LdR2comp(), 9.6, Textbook);
  EXPECT_REL(ld->RawBMSpanLoadOnly(3.3f), 34.56, Textbook);
  float peak = 0;
  for (int i = 0; i <= 750; ++i) peak = std::max(peak, ld->RawBMSpanLoadOnly(i * 0.01f));
  EXPECT_REL(peak, 34.56, Textbook);
  EXPECT_REL(ld->LdSpanLoadSlopeR1(), 81.0, Textbook);
  EXPECT_REL(ld->LdSpanLoadSlopeR2(), 72.0, Textbook);
}

// A part-length load over the whole span is the full-span UDL.
TEST_F(LoadKindsTest, RLOverTheWholeSpanEqualsTheUDL) {
  for (bool comma : {false, true}) {
    platform::ScopedLocale locale(comma ? ',' : '.', comma ? '.' : ',');
    auto udl = Make<TBeamLoadUDL>(6.5f, Rec('U', duQB, "u", comma ? "7,5" : "7.5"));
    auto rl = Make<TBeamLoadRL>(6.5f, Rec('R', duQB, "r", comma ? "7,5" : "7.5", "0", "", "L"));
    EXPECT_EQ(rl->LdWhereActs(), waSpanOnly);
    EXPECT_REL(rl->LdR1comp(), udl->LdR1comp(), Single);
    EXPECT_REL(rl->LdR2comp(), udl->LdR2comp(), Single);
    EXPECT_REL(rl->LdSpanLoadUnf(), udl->LdSpanLoadUnf(), Single);
    EXPECT_REL(rl->LdSpanLoadActsAt(), udl->LdSpanLoadActsAt(), Single);
    EXPECT_REL(rl->LdSpanLoadSpanDef(), udl->LdSpanLoadSpanDef(), Single);
    EXPECT_REL(rl->LdSpanLoadSlopeR1(), udl->LdSpanLoadSlopeR1(), Single);
    EXPECT_REL(rl->LdSpanLoadSlopeR2(), udl->LdSpanLoadSlopeR2(), Single);
    EXPECT_REL(rl->LdSpanDefLive(), udl->LdSpanDefLive(), Single);
    for (int i = 1; i < 65; ++i) {
      const float p = i * 0.1f;
      SCOPED_TRACE(p);
      EXPECT_REL(rl->RawBMSpanLoadOnly(p), udl->RawBMSpanLoadOnly(p), 1e-5);
      EXPECT_REL(rl->RawSFSpanLoadOnly(p), udl->RawSFSpanLoadOnly(p), 1e-5);
      for (TEquation eq : {eqNoFactor, eq610, eq610a, eq610b})
        EXPECT_REL(rl->BMat(p, eq), udl->BMat(p, eq), 1e-5);
      EXPECT_REL(rl->HoggingSpanBMat(p, eq610), udl->HoggingSpanBMat(p, eq610), 1e-5);
      EXPECT_EQ(rl->DistLoadAt(p, AllLoadDurs, eq610a), udl->DistLoadAt(p, AllLoadDurs, eq610a));
    }
    EXPECT_REL(rl->RawBMSpanLoadOnly(3.25f), udl->RawBMSpanLoadOnly(3.25f), Single);
  }
}

// Tip deflection of a 2 m RH cantilever on a 6 m span, 10 kN/m over the
// whole cantilever: w c4/8 = 20, plus the tip's share of the support rotation
// under the root moment M = w c2/2 = 20: c x M L/3 = 2 x 40 = 80; total 100.
TEST_F(LoadKindsTest, RLRHCantileverTipAgainstTextbook) {
  auto ld = Make<TBeamLoadRL>(6, Rec('R', duDead, "r", "10", "6", "", "8"));
  EXPECT_REL(ld->LdRHCantLoadRHCantDef(8), 100.0, Textbook);
  EXPECT_EQ(ld->LdRHCantLoadRHCantDef(6), 0.0f);
  // Starting 1 mm further out takes the strip sum. For a load from a0 to the
  // tip the cantilever's own part is w (3c4 - 4 a0^3 c + a0^4)/24 = 20.0 and
  // the rotation 2 x 19.99 x 1.0005 x 6/3 = 79.9998: nearly the same.
  auto moved = Make<TBeamLoadRL>(6, Rec('R', duDead, "r", "10", "6.001", "", "8"));
  EXPECT_REL(moved->LdRHCantLoadRHCantDef(8), 99.9998, Textbook);
  EXPECT_NEAR(moved->LdRHCantLoadRHCantDef(8), ld->LdRHCantLoadRHCantDef(8), 0.05);
  // The root moment the list combines: -w c2/2.
  EXPECT_REL(ld->LdRootBMUnfRHCant(), -20.0, Single);
}

// The LH cantilever by strips: 10 kN/m from -2 m to 0 on a 6 m span.
//   at the tip (-2): w c4/8 + c x (w c2/2) L/3 = 20 + 2 x 40 = 100
//   at -2.5 (beyond the load): w c3 (4l - c)/24 + l x 40 with c = 2, l = 2.5
//   = 10 x 8 x 8/24 + 100 = 126.667
TEST_F(LoadKindsTest, RLLHCantileverTipAgainstTextbook) {
  auto ld = Make<TBeamLoadRL>(6, Rec('R', duDead, "r", "10", "-2", "", "0"));
  EXPECT_REL(ld->LdLHCantLoadLHCantDef(-2), 100.0, Textbook);
  EXPECT_REL(ld->LdLHCantLoadLHCantDef(-2.5f), 126.666667, Textbook);
  EXPECT_EQ(ld->LdLHCantLoadLHCantDef(0.5f), 0.0f);
  // The base carries the LH part to the RH side through the support rotation.
  EXPECT_REL(ld->LdLHCantLoadSpanDef(), -20.0 * 36 / 16, Single);
}

// The beam's own weight.
TEST_F(LoadKindsTest, OwnWeightIsAFlaggedPartLengthLoad) {
  auto ow = Make<TBeamLoadOW>(6, Rec('R', duDead, "anything", "0.5", "0", "", "L"));
  EXPECT_TRUE(ow->IsOWLoad());
  EXPECT_EQ(ow->Data().TypChr, 'O');
  EXPECT_EQ(ow->LdName(), "o.w.");
  EXPECT_EQ(ow->Typ(), aOW);
  EXPECT_REL(ow->LdR1comp(), 1.5, Single);
  EXPECT_REL(ow->LdSpanLoadSpanDef(), 5 * 0.5 * 1296 / 384.0, Single);
  auto rl = Make<TBeamLoadRL>(6, Rec('R', duDead, "r", "0.5", "0", "", "L"));
  EXPECT_FALSE(rl->IsOWLoad());
}

// ========================================================== varying load

// 0 to 12 kN/m over 6 m: 36 kN at 4 m, R1 = 12, R2 = 24,
// mid-span 5 (w(0) + w(L)) L4/768 = 5 x 12 x 1296 / 768 = 101.25.
TEST_F(LoadKindsTest, VLWorkedNumbers) {
  auto ld = Make<TBeamLoadVL>(6, Rec('V', duDead, "v", "0", "0", "12", "6"));
  EXPECT_EQ(ld->LdWhereActs(), waSpanOnly);
  EXPECT_REL(ld->LdRoC(), 2.0, Single);
  EXPECT_REL(ld->LdSpanLoadUnf(), 36.0, Single);
  EXPECT_REL(ld->LdSpanLoadActsAt(), 4.0, Single);
  EXPECT_REL(ld->LdR1comp(), 12.0, Single);
  EXPECT_REL(ld->LdR2comp(), 24.0, Single);
  EXPECT_REL(ld->LdSpanLoadSpanDef(), 101.25, Single);
  auto udl = Make<TBeamLoadUDL>(6, Rec('U', duDead, "u", "6"));
  EXPECT_REL(ld->LdSpanLoadSpanDef(), udl->LdSpanLoadSpanDef(), Single);
  EXPECT_REL(ld->RawSFSpanLoadOnly(0), 12.0, Single);
  EXPECT_REL(ld->RawSFSpanLoadOnly(6), -24.0, Single);
  EXPECT_REL(ld->RawSFSpanLoadOnly(3), 12 - 9.0, Single);  // R1 - w(3) x 3 / 2
}

// Textbook triangle 0 to w = 12 kN/m over L = 6 m:
//   M max = wL2/(9 sqrt 3) = 432 / 15.5885 = 27.7128 kNm at L/sqrt 3 = 3.4641 m
//   E I theta1 = 7wL3/360 = 50.4, E I theta2 = 8wL3/360 = 57.6 kN m2
TEST_F(LoadKindsTest, VLTriangleAgainstTextbook) {
  auto ld = Make<TBeamLoadVL>(6, Rec('V', duDead, "v", "0", "0", "12", "6"));
  EXPECT_REL(ld->RawBMSpanLoadOnly(3.4641f), 27.7128, Textbook);
  float peak = 0, at = 0;
  for (int i = 0; i <= 600; ++i) {
    const float m = ld->RawBMSpanLoadOnly(i * 0.01f);
    if (m > peak) {
      peak = m;
      at = i * 0.01f;
    }
  }
  EXPECT_REL(peak, 27.7128, Textbook);
  EXPECT_NEAR(at, 3.46, 0.011);
  EXPECT_REL(ld->LdSpanLoadSlopeR1(), 50.4, Textbook);
  EXPECT_REL(ld->LdSpanLoadSlopeR2(), 57.6, Textbook);
  // The strip path of the mid-span term: the same triangle stopped 1 mm short
  // of R2 loses only 0.0012 kN there, so nearly 101.25.
  auto shortOf = Make<TBeamLoadVL>(6, Rec('V', duDead, "v", "0", "0", "11.998", "5.999"));
  EXPECT_REL(shortOf->LdSpanLoadSpanDef(), 101.25, Textbook);
}

// -1 m to 7 m on a 6 m span with 1 m cantilevers, 2 to 10 kN/m (RoC 1):
// trapezia 2..3 (2.5 kN), 3..9 (36 kN) and 9..10 (9.5 kN), together 48 = (2 + 10) x 8 / 2.
TEST_F(LoadKindsTest, VLSplitsIntoThreeTrapezia) {
  auto ld = Make<TBeamLoadVL>(6, Rec('V', duDead, "v", "2", "-1", "10", "7"));
  EXPECT_EQ(ld->LdWhereActs(), waSpanBothCants);
  EXPECT_REL(ld->LdLHCantLoadUnf(), 2.5, Single);
  EXPECT_REL(ld->LdLHCantLoadActsAt(), -1 + (2 / 3.0 + 3 * 2 / 3.0) / 5, Single);
  EXPECT_REL(ld->LdSpanLoadUnf(), 36.0, Single);
  EXPECT_REL(ld->LdSpanLoadActsAt(), (3 * 6 / 3.0 + 9 * 12 / 3.0) / 12, Single);
  EXPECT_REL(ld->LdRHCantLoadUnf(), 9.5, Single);
  EXPECT_REL(ld->LdLHCantLoadUnf() + ld->LdSpanLoadUnf() + ld->LdRHCantLoadUnf(), 48.0, Single);
  EXPECT_REL(ld->LdR1comp() + ld->LdR2comp(), 48.0, 1e-5);
  // Moments and shears on the cantilevers from statics of the trapezia.
  EXPECT_REL(ld->RawBMLHCantLoadOnly(0), -2.5 * (1 - (2 / 3.0 + 2) / 5), Single);
  EXPECT_REL(ld->RawSFLHCantLoadOnly(-0.5f), -(2 + 2.5) * 0.5 / 2, Single);
  EXPECT_REL(ld->RawBMRHCantLoadOnly(6), -9.5 * (ld->LdRHCantLoadActsAt() - 6), Single);
  EXPECT_REL(ld->RawSFRHCantLoadOnly(6.5f), (9.5 + 10) * 0.5 / 2, Single);
}

TEST_F(LoadKindsTest, VLRHPartIsContinuousAndItsShearJumpsAtR2) {
  auto ld = Make<TBeamLoadVL>(6, Rec('V', duDead, "v", "4", "5", "10", "8"));
  EXPECT_EQ(ld->LdWhereActs(), waSpanRHCant);
  const float L = 6, fromRH = ld->LdRHCantLoadFrom();
  EXPECT_EQ(fromRH, 6.0f);
  EXPECT_NEAR(ld->RawBMRHCantLoadOnly(L - 1e-4f), ld->RawBMRHCantLoadOnly(L), 0.01);
  EXPECT_NEAR(ld->RawBMRHCantLoadOnly(L + 1e-4f), ld->RawBMRHCantLoadOnly(L), 0.01);
  // The shear changes by the part's R2 reaction at R2.
  EXPECT_REL(ld->RawSFRHCantLoadOnly(L), ld->LdR1UnfRHCantLoad(), Single);
  EXPECT_NEAR(ld->RawSFRHCantLoadOnly(L + 1e-4f), ld->LdRHCantLoadUnf(), 0.01);
  EXPECT_REL(ld->LdRHCantLoadUnf() - ld->LdR1UnfRHCantLoad(), ld->LdR2UnfRHCantLoad(), 1e-5);

  // A load starting out on the cantilever: continuous where the load begins.
  auto out = Make<TBeamLoadVL>(6, Rec('V', duDead, "v", "4", "7", "10", "8"));
  EXPECT_NEAR(out->RawBMRHCantLoadOnly(7 - 1e-4f), out->RawBMRHCantLoadOnly(7), 0.01);
  EXPECT_NEAR(out->RawBMRHCantLoadOnly(7 + 1e-4f), out->RawBMRHCantLoadOnly(7), 0.01);
  // Before the load: W (p - x) = -(4 x 1/2 x 1/3 + 10 x 1/2 x 2/3) = -4 at its start.
  EXPECT_REL(out->RawBMRHCantLoadOnly(7), -4.0, 1e-5);
}

TEST_F(LoadKindsTest, VLIntensityAndLoadBetween) {
  auto ld = Make<TBeamLoadVL>(6, Rec('V', duDead, "v", "2", "1", "8", "4"));
  EXPECT_EQ(ld->DistLoadAt(1, AllLoadDurs, eq610), 2 * 1.35f);
  EXPECT_REL(ld->DistLoadAt(2.5f, AllLoadDurs, eqNoFactor), 5.0, Single);
  EXPECT_EQ(ld->DistLoadAt(4, AllLoadDurs, eqNoFactor), 0.0f);
  EXPECT_REL(ld->LdUnfLoadBetween(0, 10), 15.0, Single);     // (2 + 8) x 3 / 2
  EXPECT_REL(ld->LdUnfLoadBetween(2.5f, 10), 9.75, Single);  // (5 + 8) x 1.5 / 2
  EXPECT_EQ(ld->LdUnfLoadBetween(4, 10), 0.0f);
  EXPECT_EQ(ld->LdUnfLoadBetween(0, 1), 0.0f);
}

TEST_F(LoadKindsTest, VLZeroLengthIsNoLoad) {
  auto ld = Make<TBeamLoadVL>(6, Rec('V', duDead, "v", "2", "3", "8", "3"));
  EXPECT_EQ(ld->LdRoC(), 0.0f);
  EXPECT_EQ(ld->LdSpanLoadUnf(), 0.0f);
  EXPECT_EQ(ld->LdR1comp(), 0.0f);
  EXPECT_EQ(ld->RawBMSpanLoadOnly(3), 0.0f);
}

TEST_F(LoadKindsTest, VLStartBeyondEndIsSwappedAndReported) {
  auto ld = Make<TBeamLoadVL>(6, Rec('V', duDead, "Wall", "2", "5", "8", "2"));
  EXPECT_EQ(ld->FromXP(), "2");
  EXPECT_EQ(ld->ThruXP(), "5");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "Wall: start cannot be greater than end. Positions have been swapped");
  EXPECT_REL(ld->LdRoC(), 2.0, Single);  // the values stay with start and end
}

// A varying load with equal ends is the uniform one: every operation of the
// part-length load and, over the whole span, of the full-span load.
TEST_F(LoadKindsTest, VLWithEqualEndsEqualsTheUniformLoad) {
  struct Case {
    const char *from, *thru;
  };
  const Case cases[] = {{"1", "4"}, {"-1.5", "2"}, {"2", "7.5"}, {"-1", "7"}, {"6.5", "8"}, {"-2", "-0.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.thru);
    auto vl = Make<TBeamLoadVL>(6, Rec('V', duQA, "v", "5", c.from, "5", c.thru));
    auto rl = Make<TBeamLoadRL>(6, Rec('R', duQA, "r", "5", c.from, "", c.thru));
    EXPECT_EQ(vl->LdWhereActs(), rl->LdWhereActs());
    EXPECT_REL(vl->LdLHCantLoadUnf(), rl->LdLHCantLoadUnf(), Single);
    EXPECT_REL(vl->LdLHCantLoadActsAt(), rl->LdLHCantLoadActsAt(), Single);
    EXPECT_REL(vl->LdSpanLoadUnf(), rl->LdSpanLoadUnf(), Single);
    EXPECT_REL(vl->LdSpanLoadActsAt(), rl->LdSpanLoadActsAt(), Single);
    EXPECT_REL(vl->LdRHCantLoadUnf(), rl->LdRHCantLoadUnf(), Single);
    EXPECT_REL(vl->LdRHCantLoadActsAt(), rl->LdRHCantLoadActsAt(), Single);
    EXPECT_REL(vl->LdR1comp(), rl->LdR1comp(), Single);
    EXPECT_REL(vl->LdR2comp(), rl->LdR2comp(), Single);
    // The varying load integrates by strips where the uniform one has closed forms.
    EXPECT_REL(vl->LdSpanLoadSpanDef(), rl->LdSpanLoadSpanDef(), Textbook);
    EXPECT_REL(vl->LdSpanLoadSlopeR1(), rl->LdSpanLoadSlopeR1(), Textbook);
    EXPECT_REL(vl->LdSpanLoadSlopeR2(), rl->LdSpanLoadSlopeR2(), Textbook);
    const float tipL = std::min(-0.5f, vl->From()), tipR = std::max(6.5f, vl->Thru());
    EXPECT_REL(vl->LdLHCantLoadLHCantDef(tipL), rl->LdLHCantLoadLHCantDef(tipL), Textbook);
    EXPECT_REL(vl->LdRHCantLoadRHCantDef(tipR), rl->LdRHCantLoadRHCantDef(tipR), Textbook);
    for (int i = -25; i <= 85; ++i) {
      const float p = i * 0.1f;
      SCOPED_TRACE(p);
      EXPECT_NEAR(vl->RawBMSpanLoadOnly(p), rl->RawBMSpanLoadOnly(p), 2e-4);
      EXPECT_NEAR(vl->RawBMLHCantLoadOnly(p), rl->RawBMLHCantLoadOnly(p), 2e-4);
      EXPECT_NEAR(vl->RawBMRHCantLoadOnly(p), rl->RawBMRHCantLoadOnly(p), 2e-4);
      // Exactly over a support the two kinds take the shear of opposite sides.
      if (i != 0 && i != 60) {
        EXPECT_NEAR(vl->RawSFSpanLoadOnly(p), rl->RawSFSpanLoadOnly(p), 2e-4);
        EXPECT_NEAR(vl->RawSFLHCantLoadOnly(p), rl->RawSFLHCantLoadOnly(p), 2e-4);
        EXPECT_NEAR(vl->RawSFRHCantLoadOnly(p), rl->RawSFRHCantLoadOnly(p), 2e-4);
      }
      EXPECT_NEAR(vl->DistLoadAt(p, AllLoadDurs, eq610), rl->DistLoadAt(p, AllLoadDurs, eq610), 1e-5);
      EXPECT_NEAR(vl->HoggingSpanBMat(p, eq610a), rl->HoggingSpanBMat(p, eq610a), 2e-4);
      EXPECT_NEAR(vl->LdUnfLoadBetween(p, p + 1.3f), rl->LdUnfLoadBetween(p, p + 1.3f), 2e-4);
    }
  }
  auto vl = Make<TBeamLoadVL>(6, Rec('V', duDead, "v", "5", "0", "5", "L"));
  auto udl = Make<TBeamLoadUDL>(6, Rec('U', duDead, "u", "5"));
  EXPECT_REL(vl->LdSpanLoadSpanDef(), udl->LdSpanLoadSpanDef(), Single);
  EXPECT_REL(vl->LdSpanLoadSlopeR1(), udl->LdSpanLoadSlopeR1(), Textbook);
  EXPECT_REL(vl->LdR1comp(), udl->LdR1comp(), Single);
  for (int i = 1; i < 60; ++i)
    EXPECT_NEAR(vl->RawBMSpanLoadOnly(i * 0.1f), udl->RawBMSpanLoadOnly(i * 0.1f), 1e-4);
}

// ============================================================== point load

// 10 kN at 2 m on a 6 m span: R1 = 6.667, R2 = 3.333, M = Pab/L = 13.333,
// mid-span 10 x 2 x (108 - 16)/48 = 38.333, slopes P a b (L + b)/(6L) = 22.222
// and P a b (L + a)/(6L) = 17.778.
TEST_F(LoadKindsTest, PLWorkedNumbers) {
  auto ld = Make<TBeamLoadPL>(6, Rec('P', duDead, "p", "10", "2"));
  EXPECT_EQ(ld->LdWhereActs(), waSpanOnly);
  EXPECT_EQ(ld->From(), 2.0f);
  EXPECT_EQ(ld->Thru(), 2.0f);
  EXPECT_EQ(ld->Ld2Val(), 10.0f);
  EXPECT_EQ(ld->LdSpanLoadActsAt(), 2.0f);
  EXPECT_EQ(ld->LdSpanLoadUnf(), 10.0f);
  EXPECT_EQ(ld->LdLHCantLoadUnf() + ld->LdRHCantLoadUnf(), 0.0f);
  EXPECT_REL(ld->LdR1UnfSpanLoad(), 20.0 / 3, Single);
  EXPECT_REL(ld->LdR2UnfSpanLoad(), 10.0 / 3, Single);
  EXPECT_REL(ld->LdR1UnfTotLoad(), 20.0 / 3, Single);
  EXPECT_REL(ld->RawBMSpanLoadOnly(2), 40.0 / 3, Single);
  EXPECT_REL(ld->RawBMSpanLoadOnly(5), 10.0 / 3, Single);
  EXPECT_REL(ld->LdSpanLoadSpanDef(), 115.0 / 3, Single);
  EXPECT_REL(ld->LdSpanLoadSlopeR1(), 200.0 / 9, Single);
  EXPECT_REL(ld->LdSpanLoadSlopeR2(), 160.0 / 9, Single);
  EXPECT_REL(ld->RawSFSpanLoadOnly(2), 20.0 / 3, Single);
  EXPECT_REL(ld->RawSFSpanLoadOnly(2.01f), -10.0 / 3, Single);
  EXPECT_EQ(ld->DistLoadAt(2, AllLoadDurs, eqNoFactor), 0.0f);
}

// Textbook: central P = 20 kN on 6 m: M = PL/4 = 30 kNm, E I delta = PL3/48 = 90.
// Off-centre P = 10 kN at a = 2 m: M = Pab/L = 13.333, delta = Pa(3L2 - 4a2)/48 = 38.333;
// at 4.5 m the nearer support is 1.5 m away: 10 x 1.5 x (108 - 9)/48 = 30.9375.
TEST_F(LoadKindsTest, PLAgainstTextbook) {
  auto central = Make<TBeamLoadPL>(6, Rec('P', duDead, "p", "20", "L/2"));
  EXPECT_REL(central->RawBMSpanLoadOnly(3), 30.0, Textbook);
  EXPECT_REL(central->LdSpanLoadSpanDef(), 90.0, Textbook);
  auto off = Make<TBeamLoadPL>(6, Rec('P', duDead, "p", "10", "2"));
  EXPECT_REL(off->RawBMSpanLoadOnly(2), 13.3333, Textbook);
  EXPECT_REL(off->LdSpanLoadSpanDef(), 38.3333, Textbook);
  auto beyond = Make<TBeamLoadPL>(6, Rec('P', duDead, "p", "10", "4.5"));
  EXPECT_REL(beyond->LdSpanLoadSpanDef(), 30.9375, Textbook);
  EXPECT_REL(beyond->RawBMSpanLoadOnly(4.5f), 10 * 4.5 * 1.5 / 6, Textbook);
  // Within 10 mm of mid-span the centre formula is used as it stands.
  auto near = Make<TBeamLoadPL>(6, Rec('P', duDead, "p", "10", "3.005"));
  EXPECT_EQ(near->LdSpanLoadSpanDef(), 45.0f);
}

TEST_F(LoadKindsTest, PLOverASupportIsOnTheSpan) {
  auto atR1 = Make<TBeamLoadPL>(6, Rec('P', duDead, "p", "10", "0"));
  EXPECT_EQ(atR1->LdWhereActs(), waSpanOnly);
  EXPECT_EQ(atR1->LdR1comp(), 10.0f);
  EXPECT_EQ(atR1->LdR2comp(), 0.0f);
  for (float p : {0.0f, 1.0f, 3.0f, 6.0f}) EXPECT_EQ(atR1->RawBMSpanLoadOnly(p), 0.0f);
  auto atR2 = Make<TBeamLoadPL>(6, Rec('P', duDead, "p", "10", "L"));
  EXPECT_EQ(atR2->LdWhereActs(), waSpanOnly);
  EXPECT_EQ(atR2->LdR2comp(), 10.0f);
  auto lh = Make<TBeamLoadPL>(6, Rec('P', duDead, "p", "10", "-0.01"));
  EXPECT_EQ(lh->LdWhereActs(), waLHCant);
}

// 10 kN at -1 m on a 6 m span: root moment -10, shear -10 on the cantilever and
// R1 - P = 11.667 - 10 on the span.
TEST_F(LoadKindsTest, PLOnTheLHCantilever) {
  auto ld = Make<TBeamLoadPL>(6, Rec('P', duDead, "p", "10", "-1"));
  EXPECT_EQ(ld->LdWhereActs(), waLHCant);
  EXPECT_EQ(ld->LdLHCantLoadUnf(), 10.0f);
  EXPECT_REL(ld->LdR1UnfLHCantLoad(), 70.0 / 6, Single);
  EXPECT_REL(ld->LdR2UnfLHCantLoad(), -10.0 / 6, Single);
  EXPECT_REL(ld->RawBMLHCantLoadOnly(0), -10.0, Single);
  EXPECT_REL(ld->RawBMLHCantLoadOnly(-0.5f), -5.0, Single);
  EXPECT_REL(ld->RawBMLHCantLoadOnly(3), -5.0, Single);
  EXPECT_EQ(ld->RawBMLHCantLoadOnly(-1.5f), 0.0f);
  EXPECT_REL(ld->RawSFLHCantLoadOnly(-0.5f), -10.0, Single);
  EXPECT_REL(ld->RawSFLHCantLoadOnly(3), 70.0 / 6 - 10, Single);
  EXPECT_EQ(ld->RawBMSpanLoadOnly(3), 0.0f);
  EXPECT_EQ(ld->LdSpanLoadSpanDef(), 0.0f);
  EXPECT_EQ(ld->LdSpanLoadSlopeR1(), 0.0f);
}

// Point loads on cantilevers, textbook: P at c from the support, tip at l:
//   P c2 (3l - c)/6, plus l x theta with theta = P c L/3 from the root moment.
// P = 10 kN, c = 2, L = 6: at the load 26.667 + 2 x 40 = 106.667; at l = 2.5:
// 10 x 4 x 5.5/6 + 2.5 x 40 = 136.667.
TEST_F(LoadKindsTest, PLCantileverTipsAgainstTextbook) {
  auto rh = Make<TBeamLoadPL>(6, Rec('P', duDead, "p", "10", "8"));
  EXPECT_EQ(rh->LdWhereActs(), waRHCant);
  EXPECT_REL(rh->LdRHCantLoadRHCantDef(8), 106.666667, Textbook);
  EXPECT_REL(rh->LdRHCantLoadRHCantDef(8.5f), 136.666667, Textbook);
  EXPECT_REL(rh->RawBMRHCantLoadOnly(6), -20.0, Single);
  EXPECT_REL(rh->RawBMRHCantLoadOnly(3), -10.0, Single);
  EXPECT_REL(rh->RawBMRHCantLoadOnly(7), -10.0, Single);
  EXPECT_REL(rh->RawSFRHCantLoadOnly(3), -20.0 / 6, Single);
  EXPECT_REL(rh->RawSFRHCantLoadOnly(7), 10.0, Single);
  EXPECT_EQ(rh->RawSFRHCantLoadOnly(8.5f), 0.0f);
  auto lh = Make<TBeamLoadPL>(6, Rec('P', duDead, "p", "10", "-2"));
  EXPECT_REL(lh->LdLHCantLoadLHCantDef(-2), 106.666667, Textbook);
  EXPECT_REL(lh->LdLHCantLoadLHCantDef(-2.5f), 136.666667, Textbook);
  EXPECT_REL(lh->LdLHCantLoadLHCantDef(-1), 106.666667, Textbook);  // between the load and R1
  EXPECT_EQ(rh->LdLHCantLoadLHCantDef(-2), 0.0f);
}

TEST_F(LoadKindsTest, PLLoadBetweenExcludesItsEnds) {
  auto ld = Make<TBeamLoadPL>(6, Rec('P', duDead, "p", "10", "2"));
  EXPECT_EQ(ld->LdUnfLoadBetween(2, 4), 0.0f);
  EXPECT_EQ(ld->LdUnfLoadBetween(0, 2), 0.0f);
  EXPECT_EQ(ld->LdUnfLoadBetween(1.9f, 2.1f), 10.0f);
}

// The point load's own factored moment follows a live-load arrangement: an
// imposed load on a cantilever is dropped for span-only, one on the span for
// cantilever-only.
TEST_F(LoadKindsTest, PLArrangementTable) {
  struct Case {
    TLoadDur dur;
    const char* at;
    TLiveOn ll;
    TEquation eq;
    float p;
    double expected;
  };
  const Case cases[] = {
      {duDead, "2", loAll, eq610, 2, 1.35 * 40 / 3},
      {duQA, "2", loAll, eq610, 2, 1.5 * 40 / 3},
      {duQA, "2", loAll, eq610a, 2, 1.05 * 40 / 3},
      {duDead, "2", loAll, eq610b, 2, 1.24875 * 40 / 3},
      {duQA, "2", loAll, eqFactored, 2, 1.5 * 40 / 3},
      {duQA, "2", loAll, eq610acc, 2, 40.0 / 3},
      {duQA, "2", loCantOnly, eq610, 2, 0},
      {duQA, "2", loSpanOnly, eq610, 2, 1.5 * 40 / 3},
      {duDead, "2", loCantOnly, eq610, 2, 1.35 * 40 / 3},
      {duQA, "8", loSpanOnly, eq610, 3, 0},
      {duQA, "8", loCantOnly, eq610, 3, -1.5 * 10},
      {duDead, "8", loSpanOnly, eq610, 7, -1.35 * 10},
      {duQA, "-1", loAll, eqNoFactor, -0.5f, -5},
      {duQA, "-1", loSpanOnly, eqNoFactor, 3, 0},
      {duBF, "2", loCantOnly, eq610, 2, 1.5 * 40 / 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(LoadDurCodes[c.dur]) + " at " + c.at + " " + EquationNames[c.eq]);
    auto ld = Make<TBeamLoadPL>(6, Rec('P', c.dur, "p", "10", c.at));
    EXPECT_REL(ld->BMatEx(c.p, c.ll, c.eq), c.expected, Single);
    if (c.ll == loAll) {
      EXPECT_EQ(ld->BMat(c.p, c.eq), ld->BMatEx(c.p, loAll, c.eq));
    }
  }
}

TEST_F(LoadKindsTest, PLBlankPositionBecomesMidSpanWithOneBox) {
  ui.CancelCorrection();  // "L/2 ?" asks for a valid text; the user leaves it
  auto ld = Make<TBeamLoadPL>(6, Rec('P', duDead, "Post", "10", ""));
  EXPECT_EQ(ld->FromXP(), "L/2 ?");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Invalid load position");
  EXPECT_EQ(ui.boxes[0].Text, "Post: PL position was blank: changed to L/2");
  EXPECT_EQ(ui.boxes[0].Footer, "Item 7");
}

TEST_F(LoadKindsTest, PLHasNoSecondValue) {
  auto ld = Make<TBeamLoadPL>(6, Rec('P', duDead, "p", "10", "2"));
  ld->SetLd2XP("5");
  EXPECT_EQ(ld->Ld2XP(), "");
  EXPECT_EQ(ld->GetChildLoad(0), nullptr);
}

// A point load that keeps a child list: position and category move the
// children; a brought-forward value is the children's reaction at this member.
class PLWithChildren : public TBeamLoadPL {
public:
  using TBeamLoadPL::TBeamLoadPL;
  void PopulateChildList() override {
    if (!fChildList) {
      fChildList = fOwnerList->CreateChildList();
      fChildList->SetSpan(fOwnerList->Span());
    }
    fChildList->ZapLoads();
    fChildList->AddLoad(Rec('P', duDead, LdName(), "10.00", FromXP()));
    fChildList->AddLoad(Rec('P', duQA, LdName(), "6.00", FromXP()));
  }
};

TEST_F(LoadKindsTest, PLChildrenFollowTheParent) {
  auto ld = Make<PLWithChildren>(6, Rec('P', duBF, "Beam 3", "#3R1", "2"));
  ld->BFReactNo = 1;
  ld->Redo();
  ASSERT_TRUE(ld->HasChildList());
  // (10 + 6) x 4 / 6 at R1 of this member.
  EXPECT_REL(ld->Ld1Val(), 16.0 * 4 / 6, Single);
  ld->BFReactNo = 2;
  ld->Redo();
  EXPECT_REL(ld->Ld1Val(), 16.0 * 2 / 6, Single);

  ld->SetFromXP("4");
  EXPECT_EQ(ld->GetChildLoad(0)->FromXP(), "4");
  EXPECT_EQ(ld->GetChildLoad(1)->FromXP(), "4");
  ld->SetDur(duQB);
  EXPECT_EQ(ld->GetChildLoad(0)->Dur(), duQB);
  EXPECT_EQ(ld->GetChildLoad(1)->Dur(), duQB);
  EXPECT_EQ(ld->GetChildLoad(2), nullptr);
  EXPECT_EQ(ld->GetChildLoad(-1), nullptr);
}

// ====================================================================== XML

TEST_F(LoadKindsTest, SavedAttributesOfEachKind) {
  struct Case {
    TBeamLoadRec rec;
    std::vector<std::string> names;
  };
  const std::vector<std::string> head{"LoadType", "LoadClass", "Desc", "LoadXPw1"};
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> v = head;
    v.insert(v.end(), more.begin(), more.end());
    return v;
  };
  TKqXML doc("ROOT");
  {
    auto ld = Make<TBeamLoadUDL>(6, Rec('U', duQA, "Floor", "2.5"));
    TXmlNode n = doc.Root().NodeNew("LOAD_1");
    ld->XMLSaveToNode(n);
    EXPECT_EQ(AttributeNames(n), head);
    EXPECT_EQ(n.ReadAttributeString("LoadType"), "U");
    EXPECT_EQ(n.ReadAttributeString("LoadClass"), "QA");
    EXPECT_EQ(n.ReadAttributeString("Desc"), "Floor");
    EXPECT_EQ(n.ReadAttributeString("LoadXPw1"), "2.5");
  }
  {
    auto ld = Make<TBeamLoadRL>(6, Rec('R', duQS, "Snow", "0.6", "1", "", "L-1"));
    TXmlNode n = doc.Root().NodeNew("LOAD_2");
    ld->XMLSaveToNode(n);
    EXPECT_EQ(AttributeNames(n), with({"LoadStartPos", "LoadEndPos"}));
    EXPECT_EQ(n.ReadAttributeString("LoadType"), "R");
    EXPECT_EQ(n.ReadAttributeString("LoadEndPos"), "L-1");
  }
  {
    auto ld = Make<TBeamLoadVL>(6, Rec('V', duDead, "Wall", "1", "0.5", "3", "4"));
    TXmlNode n = doc.Root().NodeNew("LOAD_3");
    ld->XMLSaveToNode(n);
    EXPECT_EQ(AttributeNames(n), with({"LoadStartPos", "LoadXPw2", "LoadEndPos"}));
    EXPECT_EQ(n.ReadAttributeString("LoadXPw2"), "3");
  }
  {
    auto ld = Make<TBeamLoadPL>(6, Rec('P', duQB, "Post", "12", "L/3"));
    TXmlNode n = doc.Root().NodeNew("LOAD_4");
    ld->XMLSaveToNode(n);
    EXPECT_EQ(AttributeNames(n), with({"LoadStartPos"}));
    EXPECT_EQ(n.ReadAttributeString("LoadStartPos"), "L/3");
  }
}

TEST_F(LoadKindsTest, OwnWeightIsSavedByTheMemberShape) {
  TKqXML doc("ROOT");
  auto ow = Make<TBeamLoadOW>(6, Rec('O', duDead, "o.w.", "0.45", "-1", "", "7"));
  TXmlNode plain = doc.Root().NodeNew("LOAD_1");
  ow->XMLSaveToNode(plain);
  EXPECT_EQ(AttributeNames(plain), (std::vector<std::string>{"LoadType", "LoadStartPos", "LoadEndPos",
                                                             "IsOWLoad", "LoadClass", "Desc", "LoadXPw1"}));
  EXPECT_EQ(plain.ReadAttributeString("LoadType"), "U");
  EXPECT_EQ(plain.ReadAttributeString("LoadStartPos"), "0");
  EXPECT_EQ(plain.ReadAttributeString("LoadEndPos"), "L");
  EXPECT_EQ(plain.ReadAttributeString("IsOWLoad"), "Y");
  EXPECT_EQ(plain.ReadAttributeString("LoadClass"), "G");
  EXPECT_EQ(plain.ReadAttributeString("Desc"), "o.w.");
  EXPECT_EQ(plain.ReadAttributeString("LoadXPw1"), "0.45");

  ow->SetSpans(6, 1, 1);
  TXmlNode cants = doc.Root().NodeNew("LOAD_2");
  ow->XMLSaveToNode(cants);
  EXPECT_EQ(cants.ReadAttributeString("LoadType"), "R");
  EXPECT_EQ(cants.ReadAttributeString("LoadStartPos"), "-1");
  EXPECT_EQ(cants.ReadAttributeString("LoadEndPos"), "7");

  // Read back, the own weight keeps its letter whatever the file says.
  auto back = Make<TBeamLoadOW>(6, Rec('O', duDead, "", ""));
  back->XMLReadFileNode(plain);
  const TBeamLoadRec r = back->DataRec();
  EXPECT_EQ(r.TypChr, 'O');
  EXPECT_EQ(r.FromXP, "0");
  EXPECT_EQ(r.ThruXP, "L");
  EXPECT_EQ(r.Ld1XP, "0.45");
  EXPECT_REL(back->LdR1comp(), 0.45 * 3, Single);
}

// Expressions travel with "." in files and come back in the local format.
TEST_F(LoadKindsTest, RoundTripInEitherLocale) {
  for (bool comma : {false, true}) {
    platform::ScopedLocale locale(comma ? ',' : '.', comma ? '.' : ',');
    const std::string d = comma ? "," : ".";
    SCOPED_TRACE(comma ? "comma locale" : "dot locale");
    TKqXML doc("ROOT");
    struct Kind {
      std::unique_ptr<TCustomBeamLoad> saved, read;
    };
    std::vector<Kind> kinds;
    kinds.push_back({Make<TBeamLoadUDL>(6, Rec('U', duQA, "Floor", "2" + d + "5")),
                     Make<TBeamLoadUDL>(6, Rec('U', duDead, "", ""))});
    kinds.push_back({Make<TBeamLoadRL>(6, Rec('R', duQS, "Snow", "0" + d + "6", "-0" + d + "5", "", "L-1")),
                     Make<TBeamLoadRL>(6, Rec('R', duDead, "", ""))});
    kinds.push_back(
        {Make<TBeamLoadVL>(6, Rec('V', duQW, "Wind", "1" + d + "2", "0" + d + "5", "3", "6" + d + "5")),
         Make<TBeamLoadVL>(6, Rec('V', duDead, "", ""))});
    kinds.push_back({Make<TBeamLoadPL>(6, Rec('P', duQB, "Post", "12" + d + "25", "L/3")),
                     Make<TBeamLoadPL>(6, Rec('P', duDead, "", "", "1"))});
    int i = 0;
    for (Kind& k : kinds) {
      TXmlNode n = doc.Root().NodeNew("LOAD_" + std::to_string(++i));
      k.saved->XMLSaveToNode(n);
      EXPECT_EQ(n.ReadAttributeString("LoadXPw1").find(','), std::string::npos);
      k.read->XMLReadFileNode(n);
      EXPECT_TRUE(k.read->Edited());
      const TBeamLoadRec a = k.saved->DataRec(), b = k.read->DataRec();
      EXPECT_EQ(b.TypChr, a.TypChr);
      EXPECT_EQ(b.Dur, a.Dur);
      EXPECT_EQ(b.LdName, a.LdName);
      EXPECT_EQ(b.Ld1XP, a.Ld1XP);
      EXPECT_EQ(b.Ld2XP, a.Ld2XP);
      EXPECT_EQ(b.FromXP, a.FromXP);
      EXPECT_EQ(b.ThruXP, a.ThruXP);
      EXPECT_EQ(k.read->LdR1comp(), k.saved->LdR1comp());
    }
  }
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(LoadKindsTest, ReadingAnEmptyValueGivesAnUndefinedLoad) {
  TKqXML doc("ROOT");
  TXmlNode n = doc.Root().NodeNew("LOAD_1");
  n.AttributeAdd("LoadType", "R");
  n.AttributeAdd("LoadClass", "QA");
  n.AttributeAdd("Desc", "blank");
  n.AttributeAdd("LoadXPw1", "");
  n.AttributeAdd("LoadStartPos", "1");
  auto ld = Make<TBeamLoadRL>(6, Rec('R', duDead, "", ""));
  ld->XMLReadFileNode(n);
  EXPECT_EQ(ld->Data().TypChr, '-');
  EXPECT_EQ(ld->Data().FromXP, "");  // nothing further read
  ld->Redo();
  EXPECT_EQ(ld->Typ(), aUndefined);
}

TEST_F(LoadKindsTest, MalformedNodeIsReportedAndKeepsWhatWasRead) {
  TKqXML doc("ROOT");
  TXmlNode n = doc.Root().NodeNew("LOAD_3");
  n.AttributeAdd("LoadType", "R");
  n.AttributeAdd("LoadClass", "QB");
  n.AttributeAdd("Desc", "Office");
  n.AttributeAdd("LoadXPw1", "2,5");  // files never hold a comma
  auto ld = Make<TBeamLoadRL>(6, Rec('R', duDead, "", ""));
  ld->XMLReadFileNode(n);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "File read error");
  EXPECT_EQ(ui.boxes[0].Text, "Error reading beam load data [Item 7: Load 3]");
  EXPECT_EQ(ui.boxes[0].Footer,
            "\"2,5\" is not a number as the project file writes one; correct it in the beam's editor");
  EXPECT_EQ(ld->Data().LdName, "Office");
  EXPECT_EQ(ld->Data().Dur, duQB);
  EXPECT_TRUE(ld->Edited());
  // The text is kept as it stands, never lost to a nought: with "." for the
  // decimal point it is refused when the load is worked out.
  EXPECT_EQ(ld->Data().Ld1XP, "2,5");
  ld->Redo();
  EXPECT_EQ(ld->Ld1Val(), 0);
  EXPECT_EQ(ld->ValueUnread(), "the value \"2,5\" cannot be read");
}

// The four texts of a varying load as a file holds them (decimal points)
// read into the local form: under a decimal comma each "." becomes ","; a
// text with a comma is kept as it stands and told once all four are read.
TEST_F(LoadKindsTest, FileTextsTakeTheLocalDecimalSeparator) {
  struct Case {
    const char* file;
    const char* dot;    // under "." decimals
    const char* comma;  // under "," decimals, "." thousands
  } cases[] = {
      {"2.5", "2.5", "2,5"},
      {"12", "12", "12"},
      {"-0.75", "-0.75", "-0,75"},
      {"+3.5", "+3.5", "+3,5"},
      {"1.5e3", "1.5e3", "1,5e3"},
      {"2E-4", "2E-4", "2E-4"},
      {"2,5", "2,5", "2,5"},
      {"1,000.5", "1,000.5", "1,000.5"},
      {" 4.25 ", " 4.25 ", " 4,25 "},
      {"nan", "nan", "nan"},
      {"-inf", "-inf", "-inf"},
      {"1e400", "1e400", "1e400"},
      {"L/2+0.3", "L/2+0.3", "L/2+0,3"},
      {"1.2.3", "1.2.3", "1,2,3"},
  };
  for (const char dec : {'.', ','}) {
    platform::ScopedLocale loc(dec, dec == '.' ? ',' : '.');
    for (const auto& c : cases) {
      TKqXML doc("ROOT");
      TXmlNode n = doc.Root().NodeNew("LOAD_4");
      n.AttributeAdd("LoadType", "V");
      n.AttributeAdd("LoadClass", "QA");
      n.AttributeAdd("Desc", "Ramp");
      n.AttributeAdd("LoadXPw1", c.file);
      n.AttributeAdd("LoadStartPos", c.file);
      n.AttributeAdd("LoadXPw2", c.file);
      n.AttributeAdd("LoadEndPos", c.file);
      auto ld = Make<TBeamLoadVL>(6, Rec('V', duDead, "v", "1", "1", "2", "2"));
      const std::size_t boxes = ui.boxes.size();
      ld->XMLReadFileNode(n);
      const std::string want = dec == '.' ? c.dot : c.comma;
      EXPECT_EQ(ld->Data().Ld1XP, want) << c.file << " dec=" << dec;
      EXPECT_EQ(ld->Data().FromXP, want) << c.file << " dec=" << dec;
      EXPECT_EQ(ld->Data().Ld2XP, want) << c.file << " dec=" << dec;
      EXPECT_EQ(ld->Data().ThruXP, want) << c.file << " dec=" << dec;
      EXPECT_EQ(ld->Data().Dur, duQA);
      const bool comma = std::string(c.file).find(',') != std::string::npos;
      ASSERT_EQ(ui.boxes.size(), boxes + (comma ? 1 : 0)) << c.file << " dec=" << dec;
      if (comma) {
        const std::string q = std::string("\"") + c.file + "\"";
        EXPECT_EQ(ui.boxes.back().Footer, q + ", " + q + ", " + q + ", " + q +
                                              " is not a number as the project file writes one; correct it "
                                              "in the beam's editor");
      }
    }
  }
}

TEST_F(LoadKindsTest, PointLoadReadWithoutPosition) {
  TKqXML doc("ROOT");
  TXmlNode n = doc.Root().NodeNew("LOAD_2");
  n.AttributeAdd("LoadType", "P");
  n.AttributeAdd("LoadClass", "G");
  n.AttributeAdd("Desc", "Post");
  n.AttributeAdd("LoadXPw1", "12");
  auto ld = Make<TBeamLoadPL>(6, Rec('P', duDead, "", "", "1"));
  ld->XMLReadFileNode(n);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Load read error");
  EXPECT_EQ(ui.boxes[0].Text, "Item 7 PL position changed to L/2. Please check and amend as necessary");
  EXPECT_EQ(ui.boxes[0].Footer, "");
  EXPECT_EQ(ld->Data().FromXP, "L/2 ??");
  EXPECT_TRUE(ld->Edited());
}

// ====================================================== in a member's list

// A 6 m span with a 2 m RH cantilever: 5 kN/m on the span, 10 kN/m on the
// cantilever. Root moment -w c2/2 = -20 kNm; tip deflection
//   w c4/8 + c (w c2/2) L/3 - c x w_s L3/24 = 20 + 80 - 2 x 5 x 216/24 = 10 kN m3,
// the last term the span's end rotation under its own load lifting the tip.
TEST_F(LoadKindsTest, SpanWithOneCantileverInTheList) {
  list.SetSpan(6);
  list.AddLoad(Rec('U', duDead, "span", "5"));
  list.AddLoad(Rec('R', duDead, "cant", "10", "6", "", "8"));
  list.RedoAll();
  EXPECT_REL(list.RHCantLen(), 2.0, Single);
  EXPECT_REL(list.GetRootBMRHCant(eqNoFactor), -20.0, Textbook);
  EXPECT_REL(list.RHCantDefTotal(), 10.0, Textbook);
  // Reactions by the lever rule: 15 kN each from the span, and the 20 kN at
  // 7 m gives R1 = -20 x 1/6 and R2 = 20 x 7/6.
  EXPECT_REL(list.GetReactR1(eqNoFactor), 15 - 20.0 / 6, Textbook);
  EXPECT_REL(list.GetReactR2(eqNoFactor), 15 + 140.0 / 6, Textbook);
}

// ---- Reading the texts again

// 6 m span, 6 kN/m ("2*3") from 1 m to L - 1 = 5 m: W = 24 kN at 3 m, so
// R1 = 24 x (6 - 3) / 6 = 12 kN. A second analysis of the same texts reads
// nothing again and answers the same.
TEST_F(LoadKindsTest, UnchangedTextsAreNotReadAgain) {
  list.SetSpan(6);
  TCustomBeamLoad* ld = list.AddLoad(Rec('R', duDead, "part", "2*3", "1", "", "L-1"));
  ASSERT_NE(ld, nullptr);
  list.RedoAll();
  const int readings = ld->TextReadings();
  EXPECT_REL(list.GetReactR1(eqNoFactor), 12.0, Single);
  for (int i = 0; i < 3; ++i) {
    list.MarkAllChanged();
    list.RedoAll();
  }
  EXPECT_EQ(ld->TextReadings(), readings);
  EXPECT_REL(list.GetReactR1(eqNoFactor), 12.0, Single);
  EXPECT_REL(ld->Thru(), 5.0, Single);
  // The load's expression with its value beside it.
  EXPECT_EQ(ld->TableTexts()[4], "2*3 = 6.00");
  EXPECT_TRUE(ui.boxes.empty());
}

// A changed text is read: 4 kN/m from 1 to 5 m gives W = 16 at 3 m, R1 = 8.
// A changed span is read too, since "L" stands for it: on 8 m the load runs
// from 1 to 7 m, W = 24 at 4 m, R1 = 24 x 4 / 8 = 12.
TEST_F(LoadKindsTest, ChangedTextsAndSpansAreReadAgain) {
  list.SetSpan(6);
  TCustomBeamLoad* ld = list.AddLoad(Rec('R', duDead, "part", "2*3", "1", "", "L-1"));
  ASSERT_NE(ld, nullptr);
  list.RedoAll();
  const int readings = ld->TextReadings();
  ld->SetLd1XP("4");
  list.MarkAllChanged();
  list.RedoAll();
  EXPECT_EQ(ld->TextReadings(), readings + 1);
  EXPECT_REL(list.GetReactR1(eqNoFactor), 8.0, Single);
  list.SetSpan(8);
  list.MarkAllChanged();
  list.RedoAll();
  EXPECT_EQ(ld->TextReadings(), readings + 2);
  EXPECT_REL(ld->Thru(), 7.0, Single);
  EXPECT_REL(list.GetReactR1(eqNoFactor), 12.0, Single);
}

// "2,5" is 2.5 kN/m where the decimal separator is a comma. Another separator
// reads the text again; back under the comma, 2.5 x 6 / 2 = 7.5 kN.
TEST_F(LoadKindsTest, AnotherDecimalSeparatorReadsTheTextsAgain) {
  std::unique_ptr<platform::ScopedLocale> comma = std::make_unique<platform::ScopedLocale>(',', '.');
  list.SetSpan(6);
  TCustomBeamLoad* ld = list.AddLoad(Rec('U', duDead, "udl", "2,5"));
  ASSERT_NE(ld, nullptr);
  list.RedoAll();
  EXPECT_REL(list.GetReactR1(eqNoFactor), 7.5, Single);
  const int readings = ld->TextReadings();
  comma.reset();
  {
    platform::ScopedLocale point('.', ',');
    list.MarkAllChanged();
    list.RedoAll();
    EXPECT_GT(ld->TextReadings(), readings);
  }
  const int after = ld->TextReadings();
  platform::ScopedLocale again(',', '.');
  list.MarkAllChanged();
  list.RedoAll();
  EXPECT_GT(ld->TextReadings(), after);
  EXPECT_REL(list.GetReactR1(eqNoFactor), 7.5, Single);
}

// A text the user had to be asked about is read, and asked about, at every
// analysis, as it always was: cancelling the correction leaves "3+" and 0.
TEST_F(LoadKindsTest, ATextThatAsksTheUserIsReadEveryTime) {
  list.SetSpan(6);
  TCustomBeamLoad* ld = list.AddLoad(Rec('U', duDead, "udl", "3+"));
  ASSERT_NE(ld, nullptr);
  list.RedoAll();
  const std::size_t asked = ui.corrections.size();
  const int readings = ld->TextReadings();
  EXPECT_GE(asked, 1u);
  list.MarkAllChanged();
  list.RedoAll();
  EXPECT_EQ(ld->TextReadings(), readings + 1);
  EXPECT_EQ(ui.corrections.size(), 2 * asked);
  EXPECT_EQ(ld->Ld1XP(), "3+");
  EXPECT_REL(list.GetReactR1(eqNoFactor), 0.0, Single);
}

}  // namespace
