#pragma once
// The five kinds of section the loader creates: each supplies the geometry of
// its elements, its names and description lines, its shear area, its buckling
// curves and its classification rules.
//
//   TStlSectionI    B, C, G, J (UB, UC, ASB, RSJ), E, H (IPE, HE)
//   TStlSectionCh   N, P (CH, PFC)                      on TStlSectionI
//   TStlSectionCHS  T, W (CHS, CF CHS)
//   TStlSectionSHS  S, V (SHS, CF SHS)                  on TStlSectionCHS
//   TStlSectionRHS  R, U, Y, Z (RHS, CF RHS, RHS*, CF RHS*)  on TStlSectionSHS

#include <memory>

#include "sections/steel_section.h"

class TStlSectionI : public TStlSection {
public:
  TBuckCurve GetBeamCurve() override;
  TBuckCurve GetMajColCurve() override;
  TBuckCurve GetMinColCurve() override;
  std::string GetName() override;
  std::string GetCheckListName() override;
  std::string GetExtendedName(TStlGrade Gr) override;
  std::string GetInfoLine() override;
  float GetShearArea() override;
  std::string GetShearAreaXP() override;
  float GetWebSR() override;
  void AddBeamClassLines(platform::TStringList& ts, TStlGrade Gr) override;
  std::string GetInfoDimsLine() override;
  TSectClass GetCompClass(TStlGrade Gr) override;
  float GetFlangeC() override;
  TSectClass GetFlangeClass(TStlGrade Gr) override;
  float GetFlangeSR() override;
  float R1(TStlGrade Gr, float Load) override;
  float R2(TStlGrade Gr, float Load) override;
  float GetSBL() override;
  TSectClass GetWebClassAxialOnly(TStlGrade Gr) override;
  TSectClass GetWebClassBending(TStlGrade Gr) override;
  float GetZminor() override;
  std::string MinorAxisStr() override { return ""; }
  void DrawStanchSection(platform::TCanvas&, platform::TRect) override {}
  TSectClass WebClassAxialBendOf(TStlGrade Gr, float AxialLoad, std::string* WebStr1,
                                 std::string* WebStr2) override;
  float WebLimit(TStlGrade Gr, TSectClass Cl, float AxialLoad) override;
};

class TStlSectionCh : public TStlSectionI {
public:
  TBuckCurve GetBeamCurve() override { return bcvd; }
  TBuckCurve GetMajColCurve() override { return bcvc; }
  TBuckCurve GetMinColCurve() override { return bcvc; }
  float GetShearArea() override;
  std::string GetShearAreaXP() override;
  float GetFlangeC() override;
  float GetSBL() override;
  float GetZminor() override;
  void DrawStanchSection(platform::TCanvas&, platform::TRect) override {}
};

class TStlSectionCHS : public TStlSection {
public:
  TBuckCurve GetBeamCurve() override;
  float GetLTBChkReqdm(TStlGrade Gr) override;
  TBuckCurve GetMajColCurve() override;
  TBuckCurve GetMinColCurve() override;
  std::string GetName() override;
  std::string GetCheckListName() override;
  std::string GetExtendedName(TStlGrade Gr) override;
  std::string GetInfoLine() override;
  float GetShearArea() override;
  std::string GetShearAreaXP() override;
  std::string GetTrimName() override;
  float GetWebSR() override;
  void AddBeamClassLines(platform::TStringList& ts, TStlGrade Gr) override;
  TSectClass GetCompClass(TStlGrade Gr) override;
  float GetFlangeC() override { return 0; }
  TSectClass GetFlangeClass(TStlGrade Gr) override;
  float GetFlangeSR() override;
  float R1(TStlGrade Gr, float Load) override;
  float R2(TStlGrade Gr, float Load) override;
  float GetSBL() override { return 0; }
  float GetSlenderLoad(TStlGrade Gr) override;
  TSectClass GetWebClassAxialOnly(TStlGrade Gr) override;
  TSectClass GetWebClassBending(TStlGrade Gr) override;
  float GetZminor() override;
  std::string MinorAxisStr() override { return ""; }
  void DrawStanchSection(platform::TCanvas&, platform::TRect) override {}
  TSectClass WebClassAxialBendOf(TStlGrade Gr, float AxialLoad, std::string* WebStr1,
                                 std::string* WebStr2) override;
  float WebLimit(TStlGrade Gr, TSectClass Cl, float AxialLoad) override;
  // Both webs carry the shear: the shear area Av is taken off the modulus as
  // two webs of thickness t, Av^2/(4 x 2t) (EN 1993-1-1 6.2.6(3), 6.2.8).
  float RedMomCap(TStlGrade Gr, float SF, float& p) override;

protected:
  // The long name with the family words of a hot-finished or cold-formed
  // section, the grade and the mass.
  std::string HollowExtendedName(TStlGrade Gr, const char* HFFind, const char* CFFind, const char* Family);
};

class TStlSectionSHS : public TStlSectionCHS {
public:
  std::string GetName() override;
  std::string GetExtendedName(TStlGrade Gr) override;
  std::string GetInfoLine() override;
  float GetShearArea() override;
  std::string GetShearAreaXP() override;
  std::string GetTrimName() override;
  float GetWebSR() override;
  void AddBeamClassLines(platform::TStringList& ts, TStlGrade Gr) override;
  TSectClass GetCompClass(TStlGrade Gr) override;
  float GetFlangeC() override;
  TSectClass GetFlangeClass(TStlGrade Gr) override;
  float GetFlangeSR() override;
  float R1(TStlGrade Gr, float Load) override;
  float R2(TStlGrade Gr, float Load) override;
  float GetSBL() override;
  TSectClass GetWebClassAxialOnly(TStlGrade Gr) override;
  TSectClass GetWebClassBending(TStlGrade Gr) override;
  void DrawStanchSection(platform::TCanvas&, platform::TRect) override {}
  TSectClass WebClassAxialBendOf(TStlGrade Gr, float AxialLoad, std::string* WebStr1,
                                 std::string* WebStr2) override;
  float WebLimit(TStlGrade Gr, TSectClass Cl, float AxialLoad) override;
};

class TStlSectionRHS : public TStlSectionSHS {
public:
  TBuckCurve GetBeamCurve() override;
  float GetLTBChkReqdm(TStlGrade Gr) override;
  std::string GetExtendedName(TStlGrade Gr) override;
  std::string GetTrimName() override;
  TSectClass GetCompClass(TStlGrade Gr) override;
  float GetZminor() override;
  std::string MinorAxisStr() override;
};

// A new section of the kind that a family letter selects; null for a letter
// that gives no section (A, D, F and every letter outside the families).
std::unique_ptr<TStlSection> CreateSectionOfKind(char Letter);
