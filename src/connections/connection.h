#pragma once
// Simple beam-to-support connections: the item base that finds the supported
// beam, the support and the load, normalises the input, checks the detailing
// every kind shares and writes the common parts of the calculation sheet; the
// kinds (angle web cleats, flexible end plate, fin plate) add their rules and
// checks through the virtual operations below.

#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/calc_item.h"
#include "model/item_base.h"
#include "sections/steel_tables.h"

class TBaseStlSection;

// One distance of a bolt to an edge or to the next bolt, held against the
// limits of EN 1993-1-8 Table 3.3 (0 for a limit that does not apply).
struct TBoltDistance {
  std::string Name;  // "Beam web edge distance e<\>2</> to the beam end"
  double Value = 0;  // mm
  double Min = 0;
  std::string MinText;  // "1.2d<\>0</>"
};

// A check that does not apply: never governs, shown as "N/A".
inline constexpr float ConnCheckNA = 3.4028235e38f;
// The largest bolt row count the editor and the file accept.
inline constexpr int MaxConnBoltRows = 15;
// The most note lines a connection element is read with.
inline constexpr int MaxConnNoteLines = 1000;
// Check 13 of every kind, made on a supporting beam's web.
inline constexpr const char* NotchCheckName = "Notched beam at the end of the notch (bending and shear)";
// What every connection's sheets say of the tying force.
inline constexpr const char* TyingNotCheckedLine =
    "Tying resistance is not checked: the connection is checked for vertical shear only";
// The connection drawing's number among the pictures of printed sheets.
inline constexpr int ConnPictureNo = 6;

// The bolt grade as a line shows it: a grade kept as the file gave it is
// bounded, as a reason shows a size, the record keeping it whole.
std::string ShownBoltGrade(const TConnData& D);

// The texts that tell the kinds apart wherever the base writes them.
struct TConnKindTexts {
  const char* Name;          // error boxes and titles: "<Name> connection ..."
  const char* Description;   // lists, hints and messages
  const char* Intro;         // sheet heading
  const char* NotchedIntro;  // sheet heading on a supporting beam's web
  const char* NCCI;          // the sheet's basis line
};

class TBaseConnect : public TBaseItem {
public:
  TBaseConnect(TItemTypes Wht, int xId, int wn, TWinOps wco, const TConnKindTexts& Texts);

  // ---- Item interface
  int DefPrint() override { return 2; }
  std::string GetCaption() override;
  std::unique_ptr<platform::TStringList> GetPrintLines(int PrintWhat) override;
  std::string ItemName() override;
  std::unique_ptr<TJPEG> JPEG(int ImageNo, TBMPRect Sz) override;
  std::string PrintDesc(int Op) override { return Op == 2 ? "Connection" : "N/A"; }
  std::string PrjMgrLine() override;
  std::string ProgramCodeStr() override { return "Zv104"; }
  bool Renumber(int OldId, int NewId) override;
  bool UsesId(int xId) override;
  void ListSources(std::vector<int>& Ids) override;
  int ValidPrtOps() override { return 3; }
  void AddQALines(platform::TStringList& ts) override;
  void AddSummaryLines(platform::TStringList& ts) override;
  void StlDisp(TDispOps TDO) override;
  void XMLSaveToNode(const TXmlNode& Node) override;
  void Disp(bool BTF) override;
  void Edit() override;
  void XMLReadFromNode(const TXmlNode& Node) override;
  platform::TStringList* GetNotes() override { return &Data.Notes; }
  int NoteLines() override { return Data.Notes.Count(); }

  // ---- The calculation
  void Recalc();
  void Draw();
  void BringDrawingToFront();
  // Recalculates when new or edited.
  void RecalcIfNeeded();

  void AddFailReason(const std::string& Text);
  void AddBoltResistanceLines();
  void AddCheckHeading(int n);
  int GoverningCheck();
  // Whether the sheet fails the connection: a reason that kept the checks
  // from running, a FAIL on any line, the ductility rule not met, or a
  // governing resistance that is not positive or not above the load.
  bool Fails() const;
  void AddConnCapacLines(platform::TStringList& ts);
  std::string LoadLine();
  std::string CapacityLine();

  // ---- Derived values
  float EndDistance() const;
  int NetPlateLength() const;
  float LowestBoltLevel() const;
  // The end distance in the supported beam's web toward the edge the
  // reaction pushes the bolts to, and that edge's name.
  float BeamWebEndDistance() const;
  std::string BeamWebEdgeName() const;
  float FlangeEdgeDistance() const;
  // Centres of the two bolt lines on the support.
  virtual float SupportBoltGauge() const { return static_cast<float>(Data.Offset); }
  float SupportPlyThickness() const;
  std::string SupportPartName() const;
  // Why a bolted connection cannot be made to a hollow section's face.
  static std::string HollowSupportReason();
  float BoltAlphaV() const { return Data.Bolt.Grade == bg109 ? 0.5f : 0.6f; }
  int BoltFub() const { return Data.Bolt.Grade == bg109 ? 1000 : 800; }
  int BeamFy() const;
  int PlateFy() const;
  int SupportedBeamFu() const { return GradeFu(BeamGrade); }
  int SupportFu() const { return GradeFu(SupStlGrade); }
  static int GradeFu(TStlGrade G) { return G == S235 ? 360 : G == S355 ? 470 : 410; }
  static std::string CheckLabel(int n) { return "V<\\>Rd," + std::to_string(n) + "</>"; }
  // The verdict of a line that compares the load with Resistance.
  std::string Verdict(float Resistance);
  // " OK" or " <e>FAIL<->"; every FAIL written fails the connection.
  std::string OkFail(bool Ok);
  // The same for a rule that no resistance stands for: a failure is named
  // again at the end of both sheets, so that their last verdict is the
  // connection's.
  std::string OkFail(bool Ok, const std::string& Rule);
  // The notch length that clears the support's flange.
  int NotchLength(TBaseStlSection* s) const;
  // How far from the outer face of a flange of the support its flange and
  // root fillet reach at the beam's gap EndCl from the support's web.
  double SupportFlangeReach() const;

  // How far the beam's end stands from the face of the support: the gap, or
  // the end plate welded to it.
  virtual int BeamEndGap() const { return Data.EndCl; }
  virtual std::string BeamEndGapName() const { return "gap"; }

  // ---- Kind operations
  virtual void AddConnDetailsLine() = 0;
  virtual std::string CheckName(int n) = 0;
  virtual void CheckAll() = 0;
  virtual void CheckDetailingOK() = 0;
  virtual std::string HintLine() = 0;
  // The kind's bolt distances that the shared detailing does not check.
  virtual void AddBoltDistances(std::vector<TBoltDistance>& List) = 0;
  std::string IntroLine() const {
    return Data.ConnTo == cnBeamWeb ? KindTexts.NotchedIntro : KindTexts.Intro;
  }
  std::string NCCILine() const { return KindTexts.NCCI; }
  std::string DescriptionLine() const { return KindTexts.Description; }

  TConnData Data;
  TBaseStlSection* Beam = nullptr;
  TBaseStlSection* SupStl = nullptr;
  int BeamCount = 1;
  TStlGrade BeamGrade = S275, SupStlGrade = S275;
  // The magnitude of the load: a connection carries shear either way.
  float FactLoad = 0;
  // The reaction (or the load typed) acts upwards.
  bool Upward = false;
  // One load the connection is checked for.
  struct TLoadCase {
    float Magnitude = 0;
    bool Upward = false;
  };
  // The load typed, or each sign of the supported beam's design reaction at
  // its end that the beam has: downward first. The sheets are those of the
  // case that governs.
  std::vector<TLoadCase> LoadCases;
  // The supported beam's design reactions at the end, signed: the largest
  // and the least (FromBeam when the beam gave them).
  bool FromBeam = false;
  float BeamDown = 0, BeamUp = 0;
  int BoltHoleDiam = 0;
  float BoltCSA = 0;
  float BoltCapV = 0;
  // Half millimetres count: a 153 wide plate at gauge 100 leaves 26.5 mm.
  float e1 = 0, e2 = 0;
  std::array<float, 14> VRd{};
  int fGovCheck = 0;
  bool DuctilityCheckOK = true;
  int FailCount = 0;
  // FAIL verdicts written on the sheet by the last calculation.
  int FailLines = 0;
  // The rules among them that no resistance stands for.
  std::vector<std::string> FailedRules;
  // The checks the last calculation made: one of them left at 0 came out as
  // 0, which is no resistance, rather than not being made.
  std::bitset<14> Made;
  int HlpCtx = 0;
  // The plate length as entered, when the calculation raised it to 100 mm.
  int PlateLenRaisedFrom = 0;

protected:
  // Runs Stage and reports what it throws under Title (the calculation goes
  // on); false when it threw.
  bool Guard(const std::string& Text, const std::function<void()>& Stage, const std::string& Title = "Error",
             bool Footer = true);
  // Check n under its guard: a check that could not be made is no pass, so it
  // fails the connection as its governing check.
  void CheckBlock(int n, const std::function<void()>& Check);
  // The closing ductility check under its guard.
  void DuctilityBlock(const std::function<void()>& Check);
  // Base summary lines plus the kind's line, kept together.
  void KindSummaryLines(platform::TStringList& ts, const std::string& UseLine);
  // 6z/(n(n+1)p1): the bolt group's eccentricity term for one line of bolts.
  float Beta() const;
  // Checks 3 to 5 of a fin plate (Plates 1) or a pair of cleats (Plates 2):
  // shear of the plates' gross and net sections and block shear along the
  // bolt line (EN 1993-1-8 3.10.2(3)), into VRd[3..5] with their lines.
  void PlateGrossShear(int Plates);
  void PlateNetShear(int Plates);
  void PlateBlockShear(int Plates);
  // Checks 8 to 11, on the supported beam's web, each under its guard.
  void CheckBeamWeb(float Beta);
  // Check 13 on a supporting beam's web: the notched section at the end of
  // the notch in bending and shear, and whether the notched web's local
  // stability lies within the limits that let it go unchecked.
  void CheckNotchedBeam();
  // Table 3.3 minima of a bolt's distance to an edge (1.2 d0) and of the
  // gauge (2.4 d0); the pitch's 2.2 d0 is checked with the shared detailing.
  TBoltDistance EdgeDistance(const std::string& Name, double Value) const;
  TBoltDistance Gauge(const std::string& Name, double Value) const;
  // The bolts in the supported beam's web: to the beam end and to the edges
  // the notches leave above and below them.
  void AddBeamWebBoltDistances(std::vector<TBoltDistance>& List) const;

private:
  const TConnKindTexts& KindTexts;
  // The notches left too little web: nothing more of the detailing is checked.
  bool webTooShort_ = false;
  // The items the connection names that are missing, in the words its sheet
  // fails it with.
  std::vector<std::string> sourceFaults_;
  // The support is named by a section the tables lack: its reason is among those above.
  bool supportNameUnknown_ = false;
  // A grade text is none of the program's: its reason is among those above.
  bool gradeRefused_ = false;
  void GetBeam();
  void GetSupport();
  void GetGrades();
  void GetLoad();
  // The calculation for one load, from the introduction to the end lines.
  void RunCase(const TLoadCase& Case);
  // Where the reactions' line goes on each sheet, once the governing case is known.
  int reactionsAtPrint_ = -1, reactionsAtDisp_ = -1;
  void AddReactionLines(const std::string& Other);
  void CheckBoltDiameter();
  void CheckNotchDims();
  void MakeIntroLines();
  void DoBasicChecks();
  void MakeEndLines();
  void CheckBoltPositions();
  // The plate or cleat within the web the notches leave and within the
  // supporting beam, and the beam between a column's flanges.
  void CheckPlacement();
  bool NoteMessage(const std::string& Line);
};

// A kind of connection: its copy is of its own class, with Data assigned from
// this item's.
template <class Kind>
class TConnKind : public TBaseConnect {
public:
  using TBaseConnect::TBaseConnect;
  std::unique_ptr<TBaseItem> CreateCopy() override {
    auto c = MakeItem<Kind>(fWhat, 0, 0, woConn);
    c->Data.Assign(Data);
    return c;
  }
};

// The beam-web checks the fin plate and the cleats share: bearing of the bolts
// on the supported beam's web (check 8) and its gross, net and block shear
// (checks 9 to 11). Lines go to the item's detailed sheet.
struct TBeamWebChecks {
  explicit TBeamWebChecks(TBaseConnect& C) : c(C) {}
  void Bearing(float Beta);
  void GrossShear();
  void NetShear();
  void BlockShear();
  TBaseConnect& c;
  float Avb = 0;
};

// A connection's length typed as text, in whole millimetres: a number, or a
// length with its unit ("0.25m", "25 cm"). False for a text that is no length.
bool LengthTextMillimetres(const std::string& Text, int& Value);

// The largest load a connection takes, kN: a larger one, typed or read, is no
// reaction (and would not fit the single precision it is kept in).
constexpr double MaxConnectionLoad = 1e9;

std::unique_ptr<TBaseItem> MakeConnection(TItemTypes Kind, int xId, int wn);

// What the connections need of windows: installed by the windows side.
class TConnWindows {
public:
  virtual ~TConnWindows() = default;
  virtual void EditConn(TBaseConnect& /*Item*/) {}
  virtual void ShowDrawing(TBaseConnect& /*Item*/) {}
  virtual void RepaintDrawing(TBaseConnect& /*Item*/) {}
};
TConnWindows& ConnWindows();
void InstallConnWindows(TConnWindows* Windows);
