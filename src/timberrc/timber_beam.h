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
#include "sections/timber_grades.h"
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
  float Fc90d() { return Fc90dAt(Kmod); }
  std::string Fc90dLine() { return Fc90dLineAt(Kmod); }
  // The same at a class's k_mod.
  float Fc90dAt(float K) const;
  std::string Fc90dLineAt(float K) const;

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
  // k_mod of the class the imposed loads are given, and of the permanent one.
  float KmodFull = 1, KmodPerm = 1;
  // The classes of the member's actions, longest first (EN 1995-1-1
  // 3.1.3(2)): a combination takes the k_mod of its shortest action, so the
  // combinations of each class's actions (those that last at least that
  // long) are checked with its k_mod, and the largest action over
  // resistance governs each check.
  struct TClassActions {
    TTimberLoadClass Class;
    TLoadDurs Present;               // its categories the member's loads have
    float SpanSag = 0, SpanHog = 0;  // kNm, the span's largest of each sign
    float RootHog = 0, CantSag = 0;  // kNm, a cantilever's largest hogging (at its root) and sagging
    float V = 0;                     // kN, the largest shear of either sign
    float R[2] = {0, 0};             // kN, each support's larger design reaction ([0] R1)
    float M() const;
    // "G, QA (medium term)": its categories and its shortest action's class.
    std::string Name() const;
  };
  std::vector<TClassActions> Classes;
  // The permanent class's actions (noughts where the member has none).
  float PermBM = 0, PermSF = 0;  // kNm, kN
  float PermSpanBM = 0;          // kNm: on the span, sagging
  float PermCantSagBM = 0;       // kNm: a cantilever sagging (a lift)
  float SpanSagBM = 0;           // kNm: all actions, the span's largest sagging
  float SpanHogBM = 0;           // kNm: all actions, the span's largest hogging
  // The class that governs bending and shear (an index of Classes), with
  // its action and k_mod.
  int BendClass = 0, ShearClass = 0;
  float BendBM = 0, ShearSF = 0, KmodBend = 1, KmodShear = 1;
  bool PermGovernsBending = false, PermGovernsShear = false;
  // The uplift combination (the loads that lift unfavourable, the rest
  // favourable), stated where a load acts upward: its moment of the lifted
  // sense (hogging on a span, where the bottom edge is then in compression)
  // and its shear.
  struct TLiftActions {
    bool Lifts = false;  // the envelope bends the member the lifted way
    float M = 0,
          V = 0;  // the lifted sense's largest moment (signed, kNm) and the combination's largest shear (kN)
    bool MOnSpan = true;
  };
  TLiftActions Uplift;
  bool UpGovernsBending = false;
  bool BendBottomEdge = false;  // the governing moment compresses the bottom edge
  bool BendOnSpan = true;       // and lies on the span, not at a cantilever's root
  // Each edge's worst action (its moment over its k_mod.k_crit the largest):
  // [0] the top edge, [1] the bottom; Set false where it is not compressed.
  struct TEdgeAction {
    bool Set = false, OnSpan = true, Up = false;
    int Class = 0;
    float M = 0, Kmod = 1, Kcrit = 1;
  };
  TEdgeAction EdgeWorst[2];
  // The class whose reaction over k_mod is the largest at each support, for
  // a flitch beam's bearing lengths and bolts ([0] R1).
  int SupportClass[2] = {0, 0};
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
  friend class TClassActionsHold;
  void AddHeaderLines();
  // The rules the member needs that the sheet does not check, each on a line.
  void AddNotCheckedLines();
  // The class that governs each check (worked out afresh unless held for a
  // size search on the same loads).
  void GoverningClasses();
  // Each class's design actions (Classes, the permanent ones' fields) and the
  // uplift combination's.
  void ClassActions();
  struct TClassKey {
    const TBeamLoadList* List = nullptr;
    long Derivations = 0;
    TUseEquation UseEq = ueq610;
    TTimLoadDur Imposed = tldPerm;
    TTimServClass ServiceClass = TimSC1;
    friend bool operator==(const TClassKey&, const TClassKey&) = default;
  };
  bool holdClasses_ = false;
  std::optional<TClassKey> classKey_;
  // The deflection checks of a solid or glulam member.
  void CheckDeflections(bool CheckAll);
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

// How many times a timber design has worked out its classes' actions: a
// plain count the tests read to see that a size search does it once.
long& ClassActionsCount();

// The GD9 bending stress factor of bolt holes of diameter HoleDiam (mm) whose
// centres lie Offset mm from the neutral axis of a member Height mm deep:
// paired holes at +/- Offset, or one hole (staggered bolts). Never below 1.
float HoleStressFactor(int HoleDiam, int Offset, float Height, bool Paired);

// The standard size lists: whether each entry reads; Bad is the first that does not.
bool ValidDimList(const std::string& List, std::string& Bad);
