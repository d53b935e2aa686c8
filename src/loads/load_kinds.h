#pragma once
// The load kinds on a member with a span: full-span UDL, part-length UDL, own
// weight, linearly varying load and point load. Each says how its shape splits
// into the LH-cantilever, span and RH-cantilever parts and what each part gives
// in reactions, moments, shears, slopes and deflections; the list combines them.
//
// A load may cross either support. Positions are m from R1 (negative on the LH
// cantilever, beyond the span on the RH one); moments sagging positive; shear
// is the sum of the forces left of the position; deflection terms E*I*delta in
// kN m3 positive down; slopes E*I*slope in kN m2.
//
// The list makes these by type letter through the registry of load_list.h;
// RegisterBeamLoadKinds (defined with them) fills it.

#include <exception>

#include "loads/beam_load.h"

// ---- File helpers shared by every kind (span and cantilever-only)

// The letter a load writes: its type's, or the record's while undefined.
char SavedBeamLoadLetter(TBeamLoadTyp Typ, char Letter, char RecordLetter);
// "LoadType", "LoadClass", "Desc", "LoadXPw1".
void SaveBeamLoadHead(const TXmlNode& Node, char Letter, const TBeamLoadRec& D);
// Name, letter, category and first value; missing attributes keep the record's.
void ReadBeamLoadHead(const TXmlNode& Node, TBeamLoadRec& D, bool IsOW);
// The head, then second value and both positions; no first value: letter '-'.
void ReadDistributedBeamLoad(const TXmlNode& Node, TBeamLoadRec& D, bool IsOW);
void ShowBeamLoadReadError(int OwnerId, const TXmlNode& Node, const std::exception& E);
// Reads a distributed load's element into its record; a failure is shown, and
// the load is marked edited either way.
void ReadDistributedLoadNode(TCustomBeamLoad& Load, const TXmlNode& Node, TBeamLoadRec& D, bool IsOW);
// The same, given the element's attributes of LoadElementAttributes.
void ReadDistributedLoadNode(TCustomBeamLoad& Load, const TXmlNode& Node, const TXmlAttributeValues& Values,
                             TBeamLoadRec& D, bool IsOW);
// A varying load's element: the head, then the positions its letter has.
void SaveVaryingLoadNode(const TXmlNode& Node, char Letter, const TBeamLoadRec& D);

// Uniform over the whole span, letter "U": its positions are always "0" and "L".
class TBeamLoadUDL : public TCustomBeamLoad {
public:
  using TCustomBeamLoad::TCustomBeamLoad;

  float GetFrom() override;
  float GetThru() override;
  void SetFromXP(const std::string& Value) override;
  void SetThruXP(const std::string& Value) override;
  float CalcLdSpanLoadSlopeR1() override;
  float CalcLdSpanLoadSlopeR2() override;
  void EvaluateLoad() override;
  void CalcLoadParts() override;
  void CalcLdSpanDefs() override;
  void CalcR1Comps() override;
  void CalcR2Comps() override;
  float BMat(float p, TEquation Equation) override;
  float DistLoadAt(float p, TLoadDurs LdTypes, TEquation Equation) override;
  float HoggingSpanBMat(float p, TEquation Equation) override;
  float LdUnfLoadBetween(float p1, float p2) override;
  float RawBMLHCantLoadOnly(float p) override;
  float RawBMRHCantLoadOnly(float p) override;
  float RawBMSpanLoadOnly(float p) override;
  float RawSFLHCantLoadOnly(float p) override;
  float RawSFRHCantLoadOnly(float p) override;
  float RawSFSpanLoadOnly(float p) override;
  bool SpanPartCubic(int Part, double A, double Mid, std::array<double, 4>& C) override;
  void XMLReadFileNode(const TXmlNode& Node) override;
  void ReadFileElement(const TXmlNode& Node, const TXmlAttributeValues& Values) override;
  void XMLSaveToNode(const TXmlNode& Node) override;
};

// Uniform between two positions, letter "R"; may cross either support.
class TBeamLoadRL : public TCustomBeamLoad {
public:
  using TCustomBeamLoad::TCustomBeamLoad;

  float CalcLdSpanLoadSlopeR1() override;
  float CalcLdSpanLoadSlopeR2() override;
  void EvaluateLoad() override;
  void CalcLoadParts() override;
  void CalcLdSpanDefs() override;
  void CalcR1Comps() override;
  void CalcR2Comps() override;
  float DistLoadAt(float p, TLoadDurs LdDurs, TEquation Equation) override;
  float HoggingSpanBMat(float p, TEquation Equation) override;
  float LdUnfLoadBetween(float p1, float p2) override;
  float RawBMLHCantLoadOnly(float p) override;
  float RawBMRHCantLoadOnly(float p) override;
  float RawBMSpanLoadOnly(float p) override;
  float RawSFLHCantLoadOnly(float p) override;
  float RawSFRHCantLoadOnly(float p) override;
  float RawSFSpanLoadOnly(float p) override;
  bool SpanPartCubic(int Part, double A, double Mid, std::array<double, 4>& C) override;
  float LdLHCantLoadLHCantDef(float p) override;
  float LdRHCantLoadRHCantDef(float p) override;
  void XMLReadFileNode(const TXmlNode& Node) override;
  void ReadFileElement(const TXmlNode& Node, const TXmlAttributeValues& Values) override;
  void XMLSaveToNode(const TXmlNode& Node) override;
};

// The beam's own weight, letter "O", named "o.w.": a part-length UDL that the
// list finds and maintains itself.
class TBeamLoadOW : public TBeamLoadRL {
public:
  TBeamLoadOW(const TBeamLoadRec& Source, TCustomBeamLoadList* Owner);

  bool GetIsOWLoad() const override { return true; }
  // Without cantilevers a blank end of the own weight is its support ("0" or
  // "L"), as the file writes it: blank, it would carry nothing until a save
  // and a read gave it the whole span.
  void EvaluateLoad() override;
  void XMLSaveToNode(const TXmlNode& Node) override;
};

// Linearly varying from w1 at the start to w2 at the end, letter "V"; each part
// is a trapezium of load.
class TBeamLoadVL : public TCustomBeamLoad {
public:
  using TCustomBeamLoad::TCustomBeamLoad;

  float CalcLdSpanLoadSlopeR1() override;
  float CalcLdSpanLoadSlopeR2() override;
  void EvaluateLoad() override;
  void CalcLoadParts() override;
  void CalcLdSpanDefs() override;
  void CalcR1Comps() override;
  void CalcR2Comps() override;
  float DistLoadAt(float p, TLoadDurs LdTypes, TEquation Equation) override;
  float HoggingSpanBMat(float p, TEquation Equation) override;
  float LdUnfLoadBetween(float p1, float p2) override;
  float RawBMLHCantLoadOnly(float p) override;
  float RawBMRHCantLoadOnly(float p) override;
  float RawBMSpanLoadOnly(float p) override;
  float RawSFLHCantLoadOnly(float p) override;
  float RawSFRHCantLoadOnly(float p) override;
  float RawSFSpanLoadOnly(float p) override;
  bool SpanPartCubic(int Part, double A, double Mid, std::array<double, 4>& C) override;
  float LdLHCantLoadLHCantDef(float p) override;
  float LdRHCantLoadRHCantDef(float p) override;
  void XMLReadFileNode(const TXmlNode& Node) override;
  void ReadFileElement(const TXmlNode& Node, const TXmlAttributeValues& Values) override;
  void XMLSaveToNode(const TXmlNode& Node) override;

  // Intensity at p on the line through (From, w1) with slope RoC, kN/m.
  double IntensityAt(double p) const;
};

// A concentrated load P at one position, letter "P". A value text "#nRx" brings
// a reaction of an earlier item forward through the load's child list.
class TBeamLoadPL : public TCustomBeamLoad {
public:
  using TCustomBeamLoad::TCustomBeamLoad;

  float CalcLdSpanLoadSlopeR1() override;
  float CalcLdSpanLoadSlopeR2() override;
  void EvaluateLoad() override;
  void CalcLoadParts() override;
  void CalcWhereActs() override;
  void CalcLdSpanDefs() override;
  void CalcR1Comps() override;
  void CalcR2Comps() override;
  // Brought forward ("#nRx"): the reference is checked and the child loads
  // rebuilt from the referenced item before each analysis.
  void CheckStatus() override;
  // Its value rebuilds the children from the referenced item: only the
  // reference and the category here.
  void CheckStatusBeforeRedo() override;
  void ValidateChildList() override;
  void PopulateChildList() override;
  // The position and the category move the child loads with the parent.
  void SetDur(TLoadDur Value) override;
  void SetFromXP(const std::string& Value) override;
  void SetLd2XP(const std::string& Value) override;
  float BMat(float p, TEquation Equation) override;
  float BMatEx(float p, TLiveOn LL, TEquation Equation) override;
  float DistLoadAt(float p, TLoadDurs LdTypes, TEquation Equation) override;
  TCustomBeamLoad* GetChildLoad(int x) override;
  float HoggingSpanBMat(float p, TEquation Equation) override;
  float LdUnfLoadBetween(float p1, float p2) override;
  float RawBMLHCantLoadOnly(float p) override;
  float RawBMRHCantLoadOnly(float p) override;
  float RawBMSpanLoadOnly(float p) override;
  float RawSFLHCantLoadOnly(float p) override;
  float RawSFRHCantLoadOnly(float p) override;
  float RawSFSpanLoadOnly(float p) override;
  bool SpanPartCubic(int Part, double A, double Mid, std::array<double, 4>& C) override;
  float LdLHCantLoadLHCantDef(float p) override;
  float LdRHCantLoadRHCantDef(float p) override;
  void XMLReadFileNode(const TXmlNode& Node) override;
  void ReadFileElement(const TXmlNode& Node, const TXmlAttributeValues& Values) override;
  void XMLSaveToNode(const TXmlNode& Node) override;
};
