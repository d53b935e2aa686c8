#pragma once
// The load kinds of a cantilever-only member (span 0): the member is fixed at
// x = 0 and every load lies on the "RH cantilever" part, measured from the
// fixed end towards the free end (the furthest load end, RHCantLen). The
// support reaction is R1 alone; R2 is always 0.
//
// Units and signs as the span kinds: kN, kN/m, kNm (hogging negative),
// deflection terms E*I*delta in kN m3 positive down.

#include "loads/beam_load.h"

// Registers the four kinds for a cantilever-only member (letters R, O, V, P).
void RegisterCantLoadKinds();

// What the kinds of a cantilever-only member share: nothing on a span or a
// left cantilever, the whole load at R1 and none at R2.
class TCantLoad : public TCustomBeamLoad {
public:
  using TCustomBeamLoad::TCustomBeamLoad;

  void CalcLdSpanDefs() override;
  void CalcR1Comps() override;
  void CalcR2Comps() override;
  float ReactR1(TEquation Equation) override;
  float ReactR2(TEquation Equation) override;
  // The distributed kinds' moment; the point load has its own.
  float BMat(float p, TEquation Equation) override;
  float HoggingSpanBMat(float, TEquation) override { return 0; }
  float RawBMLHCantLoadOnly(float) override { return 0; }
  float RawBMSpanLoadOnly(float) override { return 0; }
  float RawSFLHCantLoadOnly(float) override { return 0; }
  float RawSFSpanLoadOnly(float) override { return 0; }
};

// Uniform between two positions on the cantilever, letter "R".
class TCantLoadRL : public TCantLoad {
public:
  using TCantLoad::TCantLoad;

  void EvaluateLoad() override;
  void CalcLoadParts() override;
  float DistLoadAt(float p, TLoadDurs LdTypes, TEquation Equation) override;
  float LdUnfLoadBetween(float p1, float p2) override;
  float RawBMRHCantLoadOnly(float p) override;
  float RawSFRHCantLoadOnly(float p) override;
  float LdRHCantLoadRHCantDef(float p) override;
  void XMLReadFileNode(const TXmlNode& Node) override;
  void XMLSaveToNode(const TXmlNode& Node) override;
};

// The own weight on a cantilever, letter "O", named "o.w.".
class TCantLoadOW : public TCantLoadRL {
public:
  TCantLoadOW(const TBeamLoadRec& Source, TCustomBeamLoadList* Owner);

  bool GetIsOWLoad() const override { return true; }
  void XMLSaveToNode(const TXmlNode& Node) override;
};

// Linearly varying from w1 at the start to w2 at the end, letter "V".
class TCantLoadVL : public TCantLoad {
public:
  using TCantLoad::TCantLoad;

  void EvaluateLoad() override;
  void CalcLoadParts() override;
  float DistLoadAt(float p, TLoadDurs LdTypes, TEquation Equation) override;
  float LdUnfLoadBetween(float p1, float p2) override;
  float RawBMRHCantLoadOnly(float p) override;
  float RawSFRHCantLoadOnly(float p) override;
  float LdRHCantLoadRHCantDef(float p) override;
  void XMLReadFileNode(const TXmlNode& Node) override;
  void XMLSaveToNode(const TXmlNode& Node) override;

  // Intensity at p, kN/m.
  double IntensityAt(double p) const { return fLd1Val + (p - fFrom) * static_cast<double>(fLdRoC); }
};

// A point load P at a on the cantilever, letter "P"; "#nRx" brings a reaction
// of an earlier item forward through the child list.
class TCantLoadPL : public TCantLoad {
public:
  using TCantLoad::TCantLoad;

  void CheckStatus() override;
  void ValidateChildList() override;
  void PopulateChildList() override;
  TCustomBeamLoad* GetChildLoad(int x) override;
  void SetDur(TLoadDur Value) override;
  void SetFromXP(const std::string& Value) override;
  void SetLd2XP(const std::string&) override {}
  void EvaluateLoad() override;
  void CalcWhereActs() override { fLdWhereActs = waRHCant; }
  void CalcLoadParts() override;
  // A brought-forward load takes its child list's reaction.
  void CalcR1Comps() override;
  float BMat(float p, TEquation Equation) override;
  float DistLoadAt(float, TLoadDurs, TEquation) override { return 0; }
  float LdUnfLoadBetween(float p1, float p2) override;
  float RawBMRHCantLoadOnly(float p) override;
  float RawSFRHCantLoadOnly(float p) override;
  float LdRHCantLoadRHCantDef(float p) override;
  void XMLReadFileNode(const TXmlNode& Node) override;
  void XMLSaveToNode(const TXmlNode& Node) override;
};
