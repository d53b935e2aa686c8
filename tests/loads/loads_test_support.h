#pragma once
// Shared fixture of the load-list tests: a scripted user, the project's
// combination choice, and two stand-in load kinds whose closed forms are short
// enough to check by hand (a point load anywhere on the member, a full-span
// UDL). The stand-ins replace the program's kinds for letters P and U while a
// test runs; the program's kinds come back afterwards.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "loads/beam_load.h"
#include "loads/load_kinds.h"
#include "loads/load_list.h"
#include "model/item_kinds.h"
#include "platform/locale.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"
#include "support/load_checks.h"

namespace loadstest {

using testenv::Rec;

// A point load P at a, wherever a lies. Its moment and shear come from statics
// of the whole member (forces left of x), and belong to the part it stands on.
class FakePL : public TCustomBeamLoad {
public:
  using TCustomBeamLoad::TCustomBeamLoad;

  void EvaluateLoad() override {
    fLdRoC = 0;
    EvalFromXP();
    fThru = fFrom;
    fLd1Val = EvalLd1XP();
    fLd2Val = 0;
    fLdIsDead = fData.Dur == duDead;
    fLdIsLive = !fLdIsDead;
  }
  int Region() const { return fFrom < 0 ? 0 : (fFrom <= fSpan ? 1 : 2); }
  void CalcLoadParts() override {
    float* parts[3][4] = {
        {&fLdLHCantLoadActsAt, &fLdLHCantLoadFrom, &fLdLHCantLoadThru, &fLdLHCantLoadUnf},
        {&fLdSpanLoadActsAt, &fLdSpanLoadFrom, &fLdSpanLoadThru, &fLdSpanLoadUnf},
        {&fLdRHCantLoadActsAt, &fLdRHCantLoadFrom, &fLdRHCantLoadThru, &fLdRHCantLoadUnf},
    };
    for (int r = 0; r < 3; ++r)
      for (float* f : parts[r]) *f = 0;
    const int r = Region();
    *parts[r][0] = *parts[r][1] = *parts[r][2] = fFrom;
    *parts[r][3] = fLd1Val;
  }
  double R1() const { return fLd1Val * (fSpan - fFrom) / fSpan; }
  double R2() const { return fLd1Val * fFrom / fSpan; }
  void CalcR1Comps() override {
    fLdR1UnfLHCantLoad = fLdR1UnfSpanLoad = fLdR1UnfRHCantLoad = 0;
    float* f[3] = {&fLdR1UnfLHCantLoad, &fLdR1UnfSpanLoad, &fLdR1UnfRHCantLoad};
    *f[Region()] = static_cast<float>(R1());
    fLdR1UnfTotLoad = static_cast<float>(R1());
  }
  void CalcR2Comps() override {
    fLdR2UnfLHCantLoad = fLdR2UnfSpanLoad = fLdR2UnfRHCantLoad = 0;
    float* f[3] = {&fLdR2UnfLHCantLoad, &fLdR2UnfSpanLoad, &fLdR2UnfRHCantLoad};
    *f[Region()] = static_cast<float>(R2());
    fLdR2UnfTotLoad = static_cast<float>(R2());
  }
  // Mid-span deflection of P at a on the span: P a (3L^2 - 4a^2)/48 with a
  // the distance to the nearer support.
  void CalcLdSpanDefs() override {
    TCustomBeamLoad::CalcLdSpanDefs();
    fLdSpanLoadSpanDef = 0;
    if (Region() == 1) {
      const double L = fSpan, a = std::min<double>(fFrom, L - fFrom);
      fLdSpanLoadSpanDef = static_cast<float>(fLd1Val * a * (3 * L * L - 4 * a * a) / 48);
    }
  }
  float CalcLdSpanLoadSlopeR1() override {
    if (Region() != 1) return 0;
    const double L = fSpan, a = fFrom, b = L - a;
    return static_cast<float>(fLd1Val * a * b * (L + b) / (6 * L));
  }
  float CalcLdSpanLoadSlopeR2() override {
    if (Region() != 1) return 0;
    const double L = fSpan, a = fFrom, b = L - a;
    return static_cast<float>(fLd1Val * a * b * (L + a) / (6 * L));
  }
  float Moment(float x) const {
    double m = 0;
    if (x > 0) m += R1() * x;
    if (x > fSpan) m += R2() * (x - fSpan);
    if (x > fFrom) m -= fLd1Val * (x - fFrom);
    return static_cast<float>(m);
  }
  float Shear(float x) const {
    double v = 0;
    if (x > 0) v += R1();
    if (x > fSpan) v += R2();
    if (x > fFrom) v -= fLd1Val;
    return static_cast<float>(v);
  }
  float RawBMLHCantLoadOnly(float p) override { return Region() == 0 ? Moment(p) : 0; }
  float RawBMSpanLoadOnly(float p) override { return Region() == 1 ? Moment(p) : 0; }
  float RawBMRHCantLoadOnly(float p) override { return Region() == 2 ? Moment(p) : 0; }
  float RawSFLHCantLoadOnly(float p) override { return Region() == 0 ? Shear(p) : 0; }
  float RawSFSpanLoadOnly(float p) override { return Region() == 1 ? Shear(p) : 0; }
  float RawSFRHCantLoadOnly(float p) override { return Region() == 2 ? Shear(p) : 0; }
  // Tip deflection of a cantilever point load: P c^2 (3 l - c) / 6 with l the
  // tip's distance from the support and c the load's.
  float LdLHCantLoadLHCantDef(float p) override {
    if (Region() != 0) return 0;
    const double l = -p, c = -fFrom;
    return static_cast<float>(fLd1Val * c * c * (3 * l - c) / 6);
  }
  float LdRHCantLoadRHCantDef(float p) override {
    if (Region() != 2) return 0;
    const double l = p - fSpan, c = fFrom - fSpan;
    return static_cast<float>(fLd1Val * c * c * (3 * l - c) / 6);
  }
  float DistLoadAt(float, TLoadDurs, TEquation) override { return 0; }
  float HoggingSpanBMat(float p, TEquation Equation) override {
    float a = 0, b = 0;
    HoggingFactors(Equation, a, b);
    return a * RawBMSpanLoadOnly(p) + b * (RawBMLHCantLoadOnly(p) + RawBMRHCantLoadOnly(p));
  }
  float LdUnfLoadBetween(float p1, float p2) override { return (fFrom >= p1 && fFrom <= p2) ? fLd1Val : 0; }
  void XMLReadFileNode(const TXmlNode&) override {}
  void XMLSaveToNode(const TXmlNode&) override {}
};

// A UDL w over the whole span.
class FakeUDL : public TCustomBeamLoad {
public:
  using TCustomBeamLoad::TCustomBeamLoad;

  void EvaluateLoad() override {
    fLdRoC = 0;
    fFrom = 0;
    fThru = fSpan;
    fLd1Val = fLd2Val = EvalLd1XP();
    fLdIsDead = fData.Dur == duDead;
    fLdIsLive = !fLdIsDead;
  }
  void CalcLoadParts() override {
    fLdLHCantLoadActsAt = fLdLHCantLoadFrom = fLdLHCantLoadThru = fLdLHCantLoadUnf = 0;
    fLdRHCantLoadActsAt = fLdRHCantLoadFrom = fLdRHCantLoadThru = fLdRHCantLoadUnf = 0;
    fLdSpanLoadFrom = 0;
    fLdSpanLoadThru = fSpan;
    fLdSpanLoadActsAt = fSpan / 2;
    fLdSpanLoadUnf = fLd1Val * fSpan;
  }
  void CalcR1Comps() override {
    fLdR1UnfLHCantLoad = fLdR1UnfRHCantLoad = 0;
    fLdR1UnfSpanLoad = fLdR1UnfTotLoad = fLd1Val * fSpan / 2;
  }
  void CalcR2Comps() override {
    fLdR2UnfLHCantLoad = fLdR2UnfRHCantLoad = 0;
    fLdR2UnfSpanLoad = fLdR2UnfTotLoad = fLd1Val * fSpan / 2;
  }
  void CalcLdSpanDefs() override {
    TCustomBeamLoad::CalcLdSpanDefs();
    const double L = fSpan;
    fLdSpanLoadSpanDef = static_cast<float>(5 * fLd1Val * L * L * L * L / 384);
  }
  float CalcLdSpanLoadSlopeR1() override { return static_cast<float>(fLd1Val * std::pow(fSpan, 3) / 24); }
  float CalcLdSpanLoadSlopeR2() override { return CalcLdSpanLoadSlopeR1(); }
  float RawBMLHCantLoadOnly(float) override { return 0; }
  float RawBMRHCantLoadOnly(float) override { return 0; }
  float RawBMSpanLoadOnly(float p) override {
    if (p <= 0 || p >= fSpan) return 0;
    return static_cast<float>(fLd1Val * p * (static_cast<double>(fSpan) - p) / 2);
  }
  float RawSFLHCantLoadOnly(float) override { return 0; }
  float RawSFRHCantLoadOnly(float) override { return 0; }
  float RawSFSpanLoadOnly(float p) override {
    if (p < 0 || p > fSpan) return 0;
    return static_cast<float>(fLd1Val * (fSpan / 2.0 - p));
  }
  float DistLoadAt(float p, TLoadDurs LdTypes, TEquation Equation) override {
    if (!LdTypes.Contains(fData.Dur) || p < fFrom || p > fThru) return 0;
    return fLd1Val * LoadFactor(Equation);
  }
  float HoggingSpanBMat(float, TEquation) override { return 0; }
  float LdUnfLoadBetween(float p1, float p2) override { return (p2 - p1) * fLd1Val; }
  void XMLReadFileNode(const TXmlNode&) override {}
  void XMLSaveToNode(const TXmlNode&) override {}
};

// A brought-forward load stand-in: it owns a child list that the test fills.
class FakeBF : public FakePL {
public:
  using FakePL::FakePL;
  TCustomBeamLoadList* MakeChildList() {
    if (!fChildList) {
      fChildList = fOwnerList->CreateChildList();
      fChildList->SetSpan(fOwnerList->Span());
    }
    return fChildList.get();
  }
  void CheckStatus() override {}
};

template <class T>
std::unique_ptr<TCustomBeamLoad> Make(const TBeamLoadRec& r, TCustomBeamLoadList* owner) {
  return std::make_unique<T>(r, owner);
}

// Adds to the list a brought-forward load at 3 m whose child list holds 10 kN
// dead and 6 kN QA, handed over as a kind would be: through the creator of
// "P" (the stand-in point load is the creator again afterwards).
inline FakeBF* AddFakeBF(TCustomBeamLoadList& List) {
  auto bf = std::make_unique<FakeBF>(Rec('P', duQA, "B/F", "0", "3"), &List);
  FakeBF* parent = bf.get();
  TCustomBeamLoadList* child = parent->MakeChildList();
  child->AddLoad(Rec('P', duDead, "g", "10", "3"));
  child->AddLoad(Rec('P', duQA, "q", "6", "3"));
  child->RedoAll();
  static std::unique_ptr<TCustomBeamLoad> pending;
  pending = std::move(bf);
  SetBeamLoadCreator('P', false,
                     [](const TBeamLoadRec&, TCustomBeamLoadList*) { return std::move(pending); });
  TCustomBeamLoad* added = List.AddLoad(Rec('P', duQA, "B/F", "0", "3"));
  SetBeamLoadCreator('P', false, &Make<FakePL>);
  return added == parent ? parent : nullptr;
}

// A scripted user, the settings and the project's choice of 6.10 back to
// their start values; the stand-in kinds for P and U on a span.
class LoadsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetSettings();
    ResetProjectInfo();
    SetBeamLoadCreator('P', false, &Make<FakePL>);
    SetBeamLoadCreator('U', false, &Make<FakeUDL>);
  }
  void TearDown() override {
    ResetBeamLoadKinds();
    ResetProjectInfo();
    ResetSettings();
  }
  void Use610ab() { ProjectInfo.UseEq = ueq610ab; }

  platform::ScriptedInteraction ui;
};

// A project as a brought-forward load sees it through the main window: item 3
// is a beam with loads whose supports carry the reactions given (by load
// category); every other number is an item without loads. Installed as the
// main form for its lifetime.
class FakeProject {
public:
  using Reactions = std::vector<std::pair<TLoadDur, float>>;
  FakeProject(Reactions R1, Reactions R2 = {}) {
    form.On(WM_APP_GETREACTIONS1,
            [this, R1](platform::WPARAM w, platform::LPARAM l) -> std::optional<platform::LRESULT> {
              ++reactionQueries;
              if (w == 3)
                for (const auto& [dur, value] : R1) ParamToRef<TDurValueArray>(l)->SetDurVal(dur, value);
              return 0;
            });
    form.On(WM_APP_GETREACTIONS2,
            [R2](platform::WPARAM w, platform::LPARAM l) -> std::optional<platform::LRESULT> {
              if (w == 3)
                for (const auto& [dur, value] : R2) ParamToRef<TDurValueArray>(l)->SetDurVal(dur, value);
              return 0;
            });
    form.On(WM_APP_GETLOADCOUNT,
            [](platform::WPARAM w, platform::LPARAM) -> std::optional<platform::LRESULT> {
              return w == 3 ? 2 : 0;
            });
    form.On(WM_APP_GETCOLUMNLOADCOUNT,
            [](platform::WPARAM, platform::LPARAM) -> std::optional<platform::LRESULT> { return 0; });
    SetMainForm(&form);
  }
  ~FakeProject() { SetMainForm(nullptr); }
  FakeProject(const FakeProject&) = delete;
  FakeProject& operator=(const FakeProject&) = delete;

  platform::MessageTarget form;
  int reactionQueries = 0;
};

// One member's load list, the settings, project and load kinds fresh for
// each test.
class MemberTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetSettings();
    ResetProjectInfo();
    ResetBeamLoadKinds();
  }
  void TearDown() override {
    ResetBeamLoadKinds();
    ResetProjectInfo();
    ResetSettings();
  }
  TBeamLoadList& Member(float Span, const std::vector<TBeamLoadRec>& Loads) {
    list.SetSpan(Span);
    list.SetOwnerId(1);
    for (const TBeamLoadRec& r : Loads) list.AddLoad(r);
    list.RedoAll();
    return list;
  }
  platform::ScriptedInteraction ui;
  TBeamLoadList list;
};

}  // namespace loadstest
