#pragma once
// One steel section of the catalogue (TBaseStlSection) and what the designs
// ask of it in a given grade (TStlSection): classification to EN 1993-1-1
// Table 5.2 and the characteristic resistances. The five kinds that the loader
// creates are in section_kinds.h; no plain TBaseStlSection or TStlSection is
// ever made.
//
// Units: lengths mm, areas cm2, second moments and torsion constant cm4,
// moduli cm3, radii of gyration cm, warping constant dm6, mass kg/m,
// strengths N/mm2, forces kN, moments kNm. Loads passed in are positive in
// compression. Values are single precision, as stored and printed.
//
// A section object is shared by every item that uses it, so every derived
// value is cached per grade on first use and then answered from the arrays.

#include <array>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/string_list.h"
#include "sections/section_picture.h"
#include "sections/steel_tables.h"

class TStlSection;

// "0.00" for 0; otherwise 3, 2, 1 or 0 decimals as abs(X) is below 1, 10, 100
// or not, with thousands separators, in the local format.
std::string FloatToStrMag(double X);

// Web slenderness limit for shear buckling, 72 * sqrt(235 / fy), by grade.
extern const double ShearBuckLimit[StlGradeCount];

// The character leading a section's table-order key, by family letter A to Z.
extern const char TableOrderChar[26];

// Family letters that the item editors offer; set by the editors.
extern std::string ConsiderSecTypes;

// "S355" and "S235" exactly; any other text gives S275.
TStlGrade SteelGradeCode(const std::string& GradeName);
// Deletes F, G, P, Y and Z (families offered for beams only).
void RemoveBeamOnlySecTypes(std::string& Letters);
// Keeps A, B, C, D, E, H and J only.
void KeepIBeamSecTypes(std::string& Letters);

template <class T>
using PerGrade = std::array<T, StlGradeCount>;

// The largest nominal mass (kg/m) a data line may give, far above any rolled
// section; a line beyond it (or not a number) is not a usable section.
inline constexpr double MaxNominalMass = 100000;

class TBaseStlSection {
public:
  TBaseStlSection();
  virtual ~TBaseStlSection() = default;
  TBaseStlSection(const TBaseStlSection&) = delete;
  TBaseStlSection& operator=(const TBaseStlSection&) = delete;

  // ---- Data, as one line of the steel data file gives them
  std::string SecFamily;   // family designation as written (UB, HE, RHS ...)
  std::string NomD, NomW;  // nominal depth and width as text
  std::string NomWt;       // nominal mass per metre, whole number as text
  float Wt = 0;            // kg/m: CSA * 0.785
  float Depth = 0;         // outside diameter of a circular hollow section
  float Width = 0;
  float WebT = 0;  // wall thickness of a hollow section
  float FlangeT = 0;
  float IMajor = 0, IMinor = 0;
  float SMajor = 0, SMinor = 0;  // plastic moduli
  float ZMajor = 0;              // elastic modulus, major axis
  float RadMajor = 0, RadMinor = 0;
  float WarpConstIw = 0;  // dm6
  float TorsConstIt = 0;  // cm4
  unsigned SizeIdx = 0;
  float RootRad = 0;
  float DBF = 0;  // depth between fillets
  float CSA = 0;
  float BuckP = 0, TorsIdx = 0;
  float CentroidFmWeb = 0;  // cm, channels: centroid from the back of the web
  // The next section along each catalogue order; the soCheck entry stays null.
  TStlSection* Next[StlOrderCount] = {};

  // ---- Identity
  int IdxNo() const { return fIdxNo; }
  void SetIdxNo(int Value) { fIdxNo = Value; }
  char SecCode() const { return fSecCode; }
  // Stores the family letter and sets every family flag from it.
  void SetSecCode(char Value);
  // Flags the fixed list of Advance universal beam and column sizes.
  void CheckAdvance();

  bool IsIBeam() const { return fIsIBeam; }
  bool IsChannel() const { return fIsChannel; }
  bool IsHE() const { return fIsHE; }
  bool IsEuroI() const { return fIsEuroI; }
  bool IsSFB() const { return fIsSFB; }
  bool IsASB() const { return fIsASB; }
  bool IsAdvance() const { return fIsAdvance; }
  bool IsHollow() const { return fIsHollow; }
  bool IsCFHollow() const { return fIsCFHollow; }
  bool IsHFHollow() const { return fIsHFHollow; }
  bool IsCHS() const { return fIsCHS; }
  bool IsSHS() const { return fIsSHS; }
  bool IsRHS() const { return fIsRHS; }
  bool IsHFCHS() const { return fIsHFCHS; }
  bool IsHFSHS() const { return fIsHFSHS; }
  bool IsHFRHS() const { return fIsHFRHS; }
  bool IsHFRHSz() const { return fIsHFRHSz; }
  bool IsHFRHSyy() const { return fIsHFRHSyy; }
  bool IsCFCHS() const { return fIsCFCHS; }
  bool IsCFSHS() const { return fIsCFSHS; }
  bool IsCFRHS() const { return fIsCFRHS; }
  bool IsCFRHSz() const { return fIsCFRHSz; }
  bool IsCFRHSyy() const { return fIsCFRHSyy; }

  // Reads one line of the steel data file (spaces removed, an SDF24 lead field
  // dropped). True when the line gives a usable section (Wt > 0 and a nominal
  // mass within MaxNominalMass). Letter, when not 0, is the family letter of
  // the line's designation, which the loader has already looked up.
  bool ProcessFileDataLine(TSteelDataFileFormat Fmt, std::string_view qData, char Letter = 0);

  // Forgets the name texts, which depend on settings; the next read rebuilds them.
  void ZapName();

  // Keys of the catalogue's weight, depth and table orders.
  std::string SortNameWeight() const;
  std::string SortNameDepth() const;
  std::string SortNameTable() const;  // ERangeError for a letter outside A to Z
  // The same two keys from the weight key already made (the loader makes each once).
  std::string SortNameDepth(const std::string& WeightKey) const;
  std::string SortNameTable(const std::string& WeightKey) const;
  // One line of the section property table.
  std::string BarDataLine(bool IsOdd);

  // ---- Names
  std::string Name() { return GetName(); }
  std::string LongName() { return GetLongName(); }
  std::string GetLongName();
  std::string TrimName() { return GetTrimName(); }
  std::string CheckListName() { return GetCheckListName(); }
  std::string InfoLine() { return GetInfoLine(); }
  std::string InfoDimsLine() { return GetInfoDimsLine(); }
  std::string ExtendedName(TStlGrade Gr) { return GetExtendedName(Gr); }

  // ---- Properties read through their accessors
  TBuckCurve BeamCurve() { return GetBeamCurve(); }
  TBuckCurve MajColCurve() { return GetMajColCurve(); }
  TBuckCurve MinColCurve() { return GetMinColCurve(); }
  float ShearArea() { return GetShearArea(); }
  std::string ShearAreaDesc() { return GetShearAreaDesc(); }
  std::string ShearAreaXP() { return GetShearAreaXP(); }
  float ShearBuckSR() { return GetShearBuckSR(); }
  float ShearBuckWebDepth() const { return fShearBuckWebDepth; }
  float WebSR() { return GetWebSR(); }
  float SBL() { return GetSBL(); }
  float Zy() { return GetZy(); }
  float GetZy();
  int Py(TStlGrade Gr) { return GetPy(Gr); }
  int FlangePy(TStlGrade Gr) { return GetFlangePy(Gr); }
  int WebPy(TStlGrade Gr) { return GetWebPy(Gr); }
  int GetFlangePy(TStlGrade Gr);
  int GetWebPy(TStlGrade Gr);
  float SecEps(TStlGrade Gr) { return GetSecEps(Gr); }
  float MomCap(TStlGrade Gr) { return GetMomCap(Gr); }
  float ShearCap(TStlGrade Gr) { return GetShearCap(Gr); }
  float Lambda1(TStlGrade Gr) { return GetLambda1(Gr); }
  float LTBChkReqdm(TStlGrade Gr) { return GetLTBChkReqdm(Gr); }
  TSectClass BeamClass(TStlGrade Gr) { return GetBeamClass(Gr); }
  float BeamSxxEff(TStlGrade Gr) { return GetBeamSxxEff(Gr); }
  float ZxxEff(TStlGrade Gr) { return GetZxxEff(Gr); }
  float OffsetAdj(int x) { return GetOffsetAdj(x); }
  // Flange thickness plus root radius, (Depth - DBF) / 2.
  float FlangeRad() const { return (Depth - DBF) / 2; }

  // ---- Virtual operations (the kinds fill the abstract ones)
  virtual TBuckCurve GetBeamCurve() = 0;
  virtual float GetLambda1(TStlGrade Gr) = 0;
  virtual float GetLTBChkReqdm(TStlGrade Gr) = 0;
  virtual TBuckCurve GetMajColCurve() = 0;
  virtual TBuckCurve GetMinColCurve() = 0;
  virtual std::string GetName() = 0;
  virtual float GetBeamSxxEff(TStlGrade) { return 0; }
  virtual std::string GetCheckListName();
  virtual std::string GetExtendedName(TStlGrade Gr);
  virtual std::string GetInfoLine() = 0;
  virtual float GetMomCap(TStlGrade) { return 0; }
  // Distance from the axes to face x (1, 2 top and bottom; 3, 4 across the
  // width); ERangeError outside 1 to 4.
  virtual float GetOffsetAdj(int x);
  virtual int GetPy(TStlGrade Gr);
  virtual float GetSecEps(TStlGrade Gr);
  virtual TSectClass GetBeamClass(TStlGrade Gr) = 0;
  virtual float GetShearArea() = 0;
  virtual std::string GetShearAreaDesc() { return ""; }
  virtual std::string GetShearAreaXP() = 0;
  virtual float GetShearBuckSR() = 0;
  virtual std::string GetTrimName();
  virtual float GetWebSR() = 0;
  virtual float GetZxxEff(TStlGrade Gr);
  virtual void AddBeamClassLines(platform::TStringList& ts, TStlGrade Gr) = 0;
  virtual float GetShearCap(TStlGrade) { return 0; }
  virtual float RedMomCap(TStlGrade, float, float&) { return 0; }
  virtual std::string GetInfoDimsLine() { return ""; }
  virtual float Pb(float Pyv, float LambdaLT);
  virtual std::string WeightStr();
  // Stiff bearing length across the section, mm (property StiffW of TStlSection).
  virtual float GetSBL();

protected:
  // Trimmed dimension: 1 decimal, trailing zeros and separator dropped, file format.
  static std::string TrimDim(float X);
  static std::string GradeName(TStlGrade Gr) { return StlGradeNames[Gr]; }

  int fIdxNo = 0;
  float fDT;
  std::array<float, 4> fOffsetAdj;
  char fSecCode = 0;
  std::string fWeightStr;
  float fSBL;
  float fZy;
  PerGrade<int> fPy{};
  PerGrade<int> fFlangePy{}, fWebPy{};
  std::string fLongName;
  PerGrade<std::string> fExtendedName;
  bool fIsIBeam = false, fIsChannel = false, fIsHE = false, fIsEuroI = false, fIsSFB = false, fIsASB = false,
       fIsAdvance = false, fIsHollow = false, fIsCFHollow = false, fIsHFHollow = false, fIsCHS = false,
       fIsSHS = false, fIsRHS = false, fIsHFCHS = false, fIsHFSHS = false, fIsHFRHS = false,
       fIsHFRHSz = false, fIsHFRHSyy = false, fIsCFCHS = false, fIsCFSHS = false, fIsCFRHS = false,
       fIsCFRHSz = false, fIsCFRHSyy = false;
  std::string fCheckListName;
  std::string fInfoLine;
  std::string fInfoDimsLine;
  PerGrade<float> fBoxLimit{};
  std::string fName;
  PerGrade<float> fSecEps;
  float fShearArea;
  std::string fShearAreaXP, fShearAreaDesc;
  float fShearBuckSR = 0;
  float fShearBuckWebDepth = 0;
  PerGrade<float> fBeamSxxEff{};
  float fWebSR;
  float fZminor;
  PerGrade<float> fZxxEff;
  PerGrade<float> fLambda1{};
  PerGrade<float> fLTBChkReqdm;
  TBuckCurve fMajColCurve = bcvunknown, fMinColCurve = bcvunknown, fBeamCurve = bcvunknown;
};

class TStlSection : public TBaseStlSection {
public:
  // ---- Non-virtual
  // sqrt(235 / fy) with fy from the table at the flange thickness.
  float GetEps(TStlGrade Gr);
  // Squash load, kN.
  float GetAxialCap(TStlGrade Gr);
  // The classification texts; empty while the class is unknown.
  std::string GetFlangeClassStr(TStlGrade Gr);
  std::string GetWebClassBendingStr(TStlGrade Gr);
  std::string GetWebClassAxialOnlyStr(TStlGrade Gr);
  // A picture of the section (blank) of the given size; the caller owns it.
  TJPEG GetJPEG(TBMPRect Dims);

  float FlangeC() { return GetFlangeC(); }
  float FlangeSR() { return GetFlangeSR(); }
  float StiffW() { return GetSBL(); }
  // Hides the base Zy: the kinds' minor-axis modulus.
  float Zy() { return GetZminor(); }

  // ---- Filled here
  float GetLambda1(TStlGrade Gr) override;
  float GetLTBChkReqdm(TStlGrade) override { return 0; }
  float GetMomCap(TStlGrade Gr) override;
  int GetPy(TStlGrade Gr) override;
  TSectClass GetBeamClass(TStlGrade Gr) override;
  float GetShearBuckSR() override;
  std::string GetTrimName() override { return Name(); }
  float GetShearCap(TStlGrade Gr) override;
  // Moment resistance with a shear force SF (kN); p receives rho when SF is at
  // least half the shear resistance. Never above GetMomCap.
  float RedMomCap(TStlGrade Gr, float SF, float& p) override;
  std::string GetInfoDimsLine() override { return ""; }
  // Bending strength for lateral-torsional buckling, N/mm2 (BS 5950-1 B.2.1).
  float Pb(float Pyv, float LambdaLT) override;

  // ---- New slots
  virtual TSectClass GetCompClass(TStlGrade Gr) = 0;
  virtual float GetFlangeC() = 0;
  virtual TSectClass GetFlangeClass(TStlGrade Gr) = 0;
  virtual float GetFlangeSR() = 0;
  virtual float R1(TStlGrade Gr, float Load) = 0;
  virtual float R2(TStlGrade Gr, float Load) = 0;
  virtual float GetSlenderLoad(TStlGrade Gr);
  virtual TSectClass GetWebClassAxialOnly(TStlGrade Gr) = 0;
  virtual TSectClass GetWebClassBending(TStlGrade Gr) = 0;
  virtual float GetZminor() = 0;
  virtual TBMP CreateBMP(TBMPRect Sz);
  virtual std::string MinorAxisStr() = 0;
  virtual void DrawStanchSection(platform::TCanvas& Cnv, platform::TRect R) = 0;
  // Class of the web under compression and bending; WebStr1 gets the c/t
  // comparison, WebStr2 the working of alpha or psi.
  TSectClass WebClassAxialBend(TStlGrade Gr, float AxialLoad, std::string& WebStr1, std::string& WebStr2) {
    WebStr1.clear();
    WebStr2.clear();
    return WebClassAxialBendOf(Gr, AxialLoad, &WebStr1, &WebStr2);
  }
  // The same class without its working: a check that writes no sheet.
  TSectClass WebClassAxialBend(TStlGrade Gr, float AxialLoad) {
    return WebClassAxialBendOf(Gr, AxialLoad, nullptr, nullptr);
  }
  // The c/t limit of a class for the web under an axial load.
  virtual float WebLimit(TStlGrade Gr, TSectClass Cl, float AxialLoad) = 0;

protected:
  // The kinds' web class under compression and bending; the texts are written
  // only when given.
  virtual TSectClass WebClassAxialBendOf(TStlGrade Gr, float AxialLoad, std::string* WebStr1,
                                         std::string* WebStr2);
  // Classifies one element against k1, k2, k3 times epsilon (or epsilon
  // squared) and writes its text.
  TSectClass ClassifyElement(TStlGrade Gr, float c, float t, float ratio, int k1, int k2, int k3,
                             bool EpsSquared, std::string& Text);
  // The error of an unexpected class asked of WebLimit.
  float WebLimitError(TStlGrade Gr, const char* Code);

  PerGrade<float> fAxialCap{};
  float fFlangeC = 0;
  PerGrade<float> feps{};
  PerGrade<float> fShearCap{};
  PerGrade<float> fMomCap{};
  PerGrade<TSectClass> fFlangeClass{};
  PerGrade<std::string> fFlangeClassStr;
  PerGrade<TSectClass> fWebClassBending{};
  PerGrade<std::string> fWebClassBendingStr;
  PerGrade<TSectClass> fWebClassAxial{};
  PerGrade<std::string> fWebClassAxialStr;
  PerGrade<TSectClass> fBeamClass{};
  PerGrade<TSectClass> fCompClass{};
  PerGrade<float> fSlenderLoad{};
  float fFlangeSR = 0;
};

// The larger (worse) of two classes.
inline TSectClass WorseClass(TSectClass a, TSectClass b) { return a > b ? a : b; }
