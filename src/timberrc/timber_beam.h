#pragma once
// TFlitchBeam, the timber design of a beam item: a solid timber or glulam
// rectangle, optionally with a steel flitch plate bolted between two or more
// timbers, checked to EN 1995-1-1 with the UK National Annex (the flitch beam
// after TRADA GD9), or sized from the standard widths and depths.
//
// The design never owns the load list: it is the beam's (SetLoads). It owns
// the bearings of its two supports, which it checks after the member and
// which ask it for k_c,90 and f_c,90,d.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "beam/bearings.h"
#include "loads/load_list.h"
#include "model/calc_item.h"
#include "timberrc/timber_beam_data.h"

// A solid rectangle B x D (mm) with a modulus of elasticity (N/mm2).
class TRectSection : public TCalcItem {
public:
  TRectSection(TItemTypes Wht, int xId, int wn, TWinOps wco) : TCalcItem(Wht, xId, wn, wco) {}
  int E() const { return fE; }
  virtual void SetE(int Value) { fE = Value; }
  double Z() const { return static_cast<double>(B) * D * D / 6 / 1000; }        // cm3
  double I() const { return static_cast<double>(B) * D * D * D / 12 / 10000; }  // cm4
  double EI() const { return fE * I() * 1e-5; }                                 // kN m2
  // "50 x 200"; whole values show no decimals.
  virtual std::string Name();

  float B = 0;
  float D = 0;

protected:
  int fE = 0;
};

// The steel plate of a flitch beam.
class TFlitchPlate : public TRectSection {
public:
  TFlitchPlate() : TRectSection(Nul, 0, 0, woUnknown) { fE = 210000; }
};

class TFlitchBeam : public TRectSection {
public:
  TFlitchBeam(TItemTypes Wht, int xId, int wn, TWinOps wco);
  ~TFlitchBeam() override;

  // ---- Links
  void SetLoads(TBeamLoadList* L) { LoadList = L; }
  TBeamLoadList* LoadList = nullptr;
  TBeamTimberData Data;
  TBearings Bearings;
  TFlitchPlate Plate;

  // ---- Factors
  float GammaM() const { return Data.IsGlulam ? 1.25f : 1.3f; }
  float Kdef() const;
  float Ksys() const { return Data.LoadSharing ? 1.1f : 1.0f; }
  // Hardwood strength classes and species, and flitch timbers declared hardwood.
  bool IsHardwood() const;

  // ---- Calculation
  bool Calc(bool CheckAll) override;
  // Checks the given section or searches for the width or depth.
  void AutoSelect();
  void ReadSizes();
  void NoLoadLines();
  void CalcUnflitched(bool CheckAll);
  void CalcFlitched(bool CheckAll);
  void AutoWidth();
  void AutoDepth();
  // k_crit of EN 1995-1-1 6.3.3 for the effective length Lef (m); 1 for Lef <= 0,
  // the beam being taken as laterally restrained (Line says so).
  float Kcrit(float Lef, std::string* Line = nullptr);
  // The lateral buckling length of the record, m (0 when held along its
  // length). A text that cannot be read, or a negative length, gives 0 with
  // Readable false.
  float LTBLength(bool& Readable);
  // The lateral buckling length of an edge in compression over the span or a
  // cantilever, m (0: held along it), with where it came from: the top edge
  // of the span left blank is held as by a floor deck; any other edge left
  // blank is free over its part; a length typed is the user's.
  float EdgeLength(bool Bottom, bool OnSpan, bool& Readable, std::string* Source = nullptr);
  // The lateral buckling length of the edge in compression under the
  // combination that governs bending, with the line that names the edge, its
  // length and where that came from.
  float BendingLTBLength(bool& Readable, std::string& EdgeLine);
  // A length given for an edge that cannot be read, where the governing
  // bending does not read it (and so would not report it).
  bool BottomLengthUnread();
  // The other edge in compression, checked on its own worst action and
  // length: its line and verdict, from the governing check's stress and
  // strength (both scale alike with the moment and with k_mod.k_crit).
  void CheckOtherEdge(float SigmaGov, float FcritGov, bool CheckAll);

  // ---- Bearings
  // Checks both bearings against the analysis and appends their lines.
  void RedoBearings();
  // The record and the bearings become the defaults of the next timber beam.
  void MakeDefault();
  float Kc90(int End);
  std::string Kc90Line(int End);
  // Glulam on a bearing longer than 400 mm along the beam: k_c,90 is 1.0.
  bool GlulamBearingTooLong(int End) const;
  float Fc90d();
  std::string Fc90dLine();

  // ---- Names and item interface
  std::string Name() override;
  std::string SectionText() { return Name(); }
  std::string GetCaption() override;
  float NetWidth() override { return B; }
  float OAWidth() override { return B + Plate.B; }
  float OWkgm() override;
  void SetE(int Value) override { fE = Value; }
  int BoltDiam() const { return Data.fBoltDiam; }
  float BoltsNeeded(int End) const;
  platform::TStringList* GetNotes() override { return &Data.Notes; }
  int DefPrint() override { return 64; }
  bool Renumber(int OldId, int NewId) override;
  void AddQALines(platform::TStringList& ts) override;
  void AddSummaryLines(platform::TStringList& ts) override;
  void XMLSaveToNode(const TXmlNode& Node) override;
  void XMLReadFromNode(const TXmlNode& Node) override;

  // ---- Results
  float fSpan = 0;
  float MaxBM = 0, MaxSF = 0;
  bool MaxBMOnSpan = true, MaxSFOnSpan = true;
  float Fmyd = 0, Fvd = 0, SigmaMyd = 0, TauVd = 0;
  float Kh = 1, Kmod = 1, Kcr = 0.67f, KcritValue = 1;
  // The two combinations of the strength checks (EN 1995-1-1 3.1.3): all loads
  // with the k_mod of the shortest action, and the permanent loads alone with
  // k_mod,perm. The timber bending and shear checks use the one that governs each.
  float KmodFull = 1, KmodPerm = 1;
  float PermBM = 0, PermSF = 0;  // kNm, kN: permanent loads alone, factored
  float PermCantBM = 0;          // kNm: the same at a cantilever's root, hogging
  float PermSpanBM = 0;          // kNm: the same on the span, sagging
  float PermSpanHogBM = 0;       // kNm: the span hogging under them
  float PermCantSagBM = 0;       // kNm: a cantilever sagging under them (a lift)
  // kN: the larger magnitude of each support's design reaction, all loads
  // and the permanent loads alone ([0] R1, [1] R2).
  float ReactAll[2] = {0, 0}, ReactPerm[2] = {0, 0};
  float SpanSagBM = 0;  // kNm: all loads, the span's largest
  float SpanHogBM = 0;  // kNm: the span's largest hogging, every placing
  // The k_mod of the shortest action the envelope's actions can hold: the
  // least of the variable loads' (wind short term), else k_mod,perm.
  float KmodVar = 1;
  float BendBM = 0, ShearSF = 0, KmodBend = 1, KmodShear = 1;
  bool PermGovernsBending = false, PermGovernsShear = false;
  // The uplift combination (the loads that lift unfavourable, the rest
  // favourable), with the k_mod of the shortest action that lifts; a wind
  // load is short term. Its moment is hogging on a span: the bottom edge is
  // then in compression.
  struct TLiftActions {
    bool Lifts = false;  // some load acts upward
    float M = 0, V = 0;  // the lifted sense's largest moment (signed, kNm) and the largest shear (kN)
    bool MOnSpan = true;
  };
  TLiftActions Uplift;
  float KmodUp = 1;
  // The k_mod of the bearings (and a flitch beam's bolts at them): that of
  // the permanent loads alone where, at either support, their reaction over
  // it is the larger, else that of all loads.
  float KmodBearing = 1;
  bool UpGovernsBending = false, UpGovernsShear = false;
  bool BendBottomEdge = false;  // the governing moment compresses the bottom edge
  bool BendOnSpan = true;       // and lies on the span, not at a cantilever's root
  // Each edge's worst action (its moment over its k_mod.k_crit the largest):
  // [0] the top edge, [1] the bottom; Set false where it is not compressed.
  struct TEdgeAction {
    bool Set = false, OnSpan = true, Perm = false, Up = false;
    float M = 0, Kmod = 1, Kcrit = 1;
  };
  TEdgeAction EdgeWorst[2];
  std::string KhLine;
  float DefFin = 0, DefInst = 0;
  float BoltCapF = 0, BoltCapG = 0, BoltCapH = 0, BoltCapPartG = 0, BoltCapPartH = 0;
  float BearLenR1 = 0, BearLenR2 = 0;
  float BoltsNeededR1 = 0, BoltsNeededR2 = 0;
  float FlitchMomCapStl = 0, FlitchMomCapTim = 0, PlateFbc = 0, PlateVplRd = 0;
  float MomentRes = 0, ShearRes = 0;
  bool IsFlitched = false;
  float SpanDefLimit = 0, CantR1DefLimit = 0, CantR2DefLimit = 0;
  // Flitch working values kept for the sheet and tests.
  float KTimber = 1, Kfl = 1, Kht = 1, Khs = 1, KsMin = 0;
  float EMeanFin = 0, EMinFin = 0;

private:
  friend class TPermanentActionsHold;
  void AddHeaderLines();
  // The rules the member needs that the sheet does not check, each on a line.
  void AddNotCheckedLines();
  // The governing combination, from the permanent actions (worked out
  // afresh unless held for a size search on the same loads).
  void PermanentCombination();
  // The permanent-only design moment and shear (PermBM, PermSF).
  void PermanentActions();
  struct TPermKey {
    const TBeamLoadList* List = nullptr;
    long Derivations = 0;
    TUseEquation UseEq = ueq610;
    friend bool operator==(const TPermKey&, const TPermKey&) = default;
  };
  bool holdPerm_ = false;
  std::optional<TPermKey> permKey_;
  // A typed length as last read without asking the user, with the length it
  // scales (a deflection limit's span) and the decimal separator it was read
  // with: a check or a size candidate reads it again only once one changed.
  struct TLengthRead {
    std::string Text;
    float Of = 0;
    char Dec = 0;
    float Value = 0;
    bool Readable = true;
  };
  std::optional<TLengthRead> ltbRead_, ltbBottomRead_;
  float ReadLTBLength(std::string& XP, std::optional<TLengthRead>& KeptRead, bool& Readable);
  // k_crit of an edge over the span or a cantilever, for choosing the combination.
  float KcritOfEdge(bool Bottom, bool OnSpan);
  // The largest hogging root moment of the cantilevers (kNm).
  float CantRootBM();
  // Lowers K (0: none yet) to the k_mod of each variable load of L.
  void VariableKmod(TCustomBeamLoadList& L, float& K);
  // The shear modulus of the deflection (N/mm2), and its working on the sheet.
  double GMean() const;
  std::string GWhere() const;
  std::string GText() const;
  std::optional<TLengthRead> limitsRead_[3];  // span, LH and RH cantilever
  // K's value when it was read from Text against Of, else nullptr.
  static const TLengthRead* Kept(const std::optional<TLengthRead>& K, const std::string& Text, float Of);
  // A lateral buckling length that cannot be read fails the design, on the sheet.
  void ReportBadLTBLength(const std::string& XP);
  // What no real member has, each with its reason: refused before any
  // resistance is worked out.
  std::vector<std::string> RefusedInputs();
  // Sizes typed below nought or that cannot be read, and limits that cannot
  // be read, each with its reason, found by the last ReadSizes.
  std::vector<std::string> sizeFaults_;
  bool FlagTest(double Action, double Resistance) const;
  void StageGuard(const std::string& Text, const std::function<void()>& Run);
};

// How many times a timber design has worked out its permanent-only actions:
// a plain count the tests read to see that a size search does it once.
long& PermanentActionsCount();

// The GD9 bending stress factor of bolt holes of diameter HoleDiam (mm) whose
// centres lie Offset mm from the neutral axis of a member Height mm deep:
// paired holes at +/- Offset, or one hole (staggered bolts). Never below 1.
float HoleStressFactor(int HoleDiam, int Offset, float Height, bool Paired);

// The standard size lists: whether each entry reads; Bad is the first that does not.
bool ValidDimList(const std::string& List, std::string& Bad);
