#pragma once
// Web openings of a steel beam: the input of one opening (THolePosData), one
// opening with its check to SCI P355 (TBaseHole, THole), and the openings of a
// beam (TBaseHoleList, TJxHoleList) with their sheet, summary, QA lines, file
// element and elevation drawing.
//
// Positions along the beam are m from R1; sizes are whole mm.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "loads/load_list.h"
#include "model/item_kinds.h"
#include "model/kq_xml.h"
#include "model/pictures.h"
#include "model/size_fields.h"
#include "platform/canvas.h"
#include "platform/string_list.h"
#include "sections/steel_tables.h"

class TBaseStlSection;
class TBaseHoleList;

// THShape (hsRect, hsCircle, hsElongated) lives with the steel tables.

struct topbottom {
  float t = 0, b = 0;
};

class THolePosData {
public:
  explicit THolePosData(int xId);
  int Id() const { return fId; }
  void Assign(const THolePosData* shpd);

  int DefStiffCount = 0;
  int DefStiffThk = 0;
  int DefStiffWeldSize = 6;
  int DefStiffWid = 0;
  int Ht = 0;
  int Len = 0;
  platform::TStringList Notes;
  THShape Shape = hsRect;
  // Older stiffener fields, kept and written back for older files.
  bool Stiff2Sides = false;
  int StiffThkCode = 0;
  bool UseDefStiffDims = false;
  // The beam is analysed for its construction stage: a long opening in high
  // shear is then accepted rather than failed.
  bool ConstructionStage = false;
  std::string VPosXP;
  int Weldsize = 6;
  float x1 = 0;
  // What the file gave that is none the opening can take, kept as given,
  // written back so, and refusing the opening's check until given again.
  TUnreadSizes Unread;

protected:
  int fId;
};

// The working values of the last pass of a check, kept so that the sheet's
// numbers can be read back (tests, the drawing).
struct TOpeningWork {
  // Section (mm, cm2 for A, mm2 for Av and Af) and material.
  double h = 0, b = 0, tw = 0, tf = 0, A = 0, Av = 0, Af = 0, fy = 0, eps = 1;
  // Opening.
  double xs = 0, xe = 0, xc = 0;
  double T = 0, st = 0, sb = 0, dt = 0, db = 0, et = 0, eb = 0;
  // Stiffeners.
  int n = 0, tr = 0, br = 0, cr = 0;
  double Ar = 0;
  // Design shear at the end of the opening and the largest span shear.
  double VEnd = 0, VEdMax = 0;
  bool VEndAtEnd = false;
  TEquation VEndEq = eq610;
  // The design shear is the uplift combination's.
  bool VEndUplift = false;
  bool HiShear = false, IsCentred = false, NeedStiff = false;
  // Tees.
  double teps = 0;
  int Ct = 0, Cb = 0;
  double AT = 0, AB = 0, ATs = 0, ABs = 0, AvT = 0, AvB = 0;
  // The stems of the narrowest section, where the tee areas and shear areas
  // are taken: a circle's full depth rather than its equivalent 0.9 h_o.
  double ent = 0, enb = 0;
  // Moment and axial forces.
  double MEdOpen = 0, MEdMax = 0, MEd = 0;
  TEquation MEdEq = eq610;
  // The moment at the centre is the uplift combination's; the largest the
  // uplift combination gives on the span.
  bool MEdUplift = false;
  double MEdMaxUplift = 0;
  double zelt = 0, zelb = 0, z = 0;
  double NEd = 0, NRdt = 0, NRdb = 0;
  // Shear.
  double VEd = 0, pt = 0.5, pb = 0.5, VEdt = 0, VEdb = 0, VRdt = 0, VRdb = 0, tweff_t = 0, tweff_b = 0;
  // Tee moment resistances: plastic (Plastic) or elastic.
  bool Plastic = false;
  double zplt = 0, zplb = 0, Wt = 0, Wb = 0, MRdt = 0, MRdb = 0, kt = 0, kb = 0, Mt = 0.5, Mb = 0.5;
  // Elastic axes of the elastic resistance.
  double zelt2 = 0, zelb2 = 0;
  // Vierendeel.
  double le = 0, Vm = 0, VmCap = 0;
  // Stiffener anchorage.
  double a = 0, fu = 0, betaw = 0, fvwd = 0, Fr = 0, la = 0, lb = 0, lc = 0, l56 = 0, lreq = 0;
  int lv = 0;
  bool StiffPropOK = true;
  // A long opening in high shear beyond its limit (accepted only for the
  // construction stage).
  bool HiShearOver = false;
  // The web post to the next opening along the beam (PostNext: its number, 0
  // when there is none): clear width s_o and centres s (mm), the shear there
  // (kN), the effective depth between the tee centroids (mm), the horizontal
  // shear and its resistance (kN), the bending where an opening is
  // rectangular (kNm, with the shear's reduction rho) and the buckling as a
  // strut (l_eff mm, slenderness, chi, N_b,Rd kN).
  int PostNext = 0;
  bool PostBending = false, PostBuckling = false;
  double so = 0, s = 0, VPost = 0, zct = 0, zcb = 0, heff = 0, Vwp = 0, VwpRd = 0;
  double howp = 0, Mwp = 0, rho = 0, MwpRd = 0;
  double leff = 0, lambda = 0, chi = 0, NbRd = 0;
  // Flags and passes.
  bool Checkable = true, TeesOK = true, Done = true;
  int Passes = 0;
};

class TBaseHole {
public:
  explicit TBaseHole(TBaseHoleList* Own);
  virtual ~TBaseHole();
  TBaseHole(const TBaseHole&) = delete;
  TBaseHole& operator=(const TBaseHole&) = delete;

  void Assign(const TBaseHole* srch);
  TBeamLoadList* Loads();
  TBaseStlSection* StlSec();
  bool AutoStiff() const { return !PosData->UseDefStiffDims; }
  std::string SummaryLine();
  int HoleNo() const;
  void XMLSaveToNode(const TXmlNode& Node);

  virtual void Recalc() = 0;
  virtual void XMLReadNode(const TXmlNode& Node) = 0;

  int StiffCount() const { return fStiffCount; }
  int StiffThk() const { return fStiffThk; }
  int StiffWid() const { return fStiffWid; }
  int StiffClr() const { return fStiffClr; }
  const topbottom& TeeStems() const { return TeeStemLenAct; }
  float VierendeelMoment() const { return VmActual; }
  float VierendeelResistance() const { return VmCapac; }

  TBaseHoleList* Owner;
  float Span = 0;
  TStlGrade StlGrade = S275;
  std::unique_ptr<THolePosData> PosData;
  platform::TStringList Lines;
  TFailModes FaiLModes;
  int fStiffCount = 0, fStiffThk = 0, fStiffWid = 0, fStiffClr = 0;
  // How far each stiffener runs past each end of the opening, mm.
  int lweld = 0;
  std::string fQAAxialLoad, fQAAxialCapT, fQAAxialCapB, fQADesBM, fQADesSF, fQAVRdTeeT, fQAVRdTeeB,
      fQAVierCap, fQAVierMom;
  TOpeningWork W;

protected:
  topbottom TeeStemLenAct;
  float VmActual = 0, VmCapac = 0;
};

class THole : public TBaseHole {
public:
  using TBaseHole::TBaseHole;
  void Recalc() override;
  void XMLReadNode(const TXmlNode& Node) override;

  // Runs at the start of every stage of the check with the stage's name;
  // empty in the program. Tests make a stage raise through it.
  static std::function<void(const std::string& Stage)> StageProbe;

private:
  struct TPass;
  void SetUp(TPass& P);
  void StartPass(TPass& P);
  void Describe(TPass& P);
  void Limits(TPass& P);
  void Classify(TPass& P);
  void Moment(TPass& P);
  void ShearAtOpening(TPass& P);
  void TeeResistance(TPass& P);
  void PlasticResistance(TPass& P);
  void ElasticResistance(TPass& P);
  void Vierendeel(TPass& P);
  void Anchorage(TPass& P);
  void WebPost(TPass& P);
  void EndOfPass(TPass& P, bool LastPass);
};

class TBaseHoleList {
public:
  TBaseHoleList(int xId, int wn);
  virtual ~TBaseHoleList();
  TBaseHoleList(const TBaseHoleList&) = delete;
  TBaseHoleList& operator=(const TBaseHoleList&) = delete;

  virtual TBaseHole* AddHole() = 0;

  int Id() const { return fId; }
  void SetId(int Id) { fId = Id; }
  int UniqueId() const { return fUniqueId; }
  void SetUniqueId(int Id) { fUniqueId = Id; }
  int Count() const { return static_cast<int>(holes_.size()); }
  TBaseHole* GetHole(int i) const;
  int IndexOf(const TBaseHole* h) const;
  // Takes ownership; the opening becomes the last.
  void Append(TBaseHole* h);
  // Removes and frees opening i; nothing when out of range.
  void Delete(int i);
  void Exchange(int i, int j);
  TBaseStlSection* StlSec();

  void RecalcAll();
  bool Renumber(int OldId, int NewId);
  void CopyList(platform::TStringList& ts);
  std::string FailMsg(int HoleNo);
  // Sorts by start and rechecks every opening.
  std::unique_ptr<platform::TStringList> CalcLines(bool Full);
  std::unique_ptr<platform::TStringList> IntroLines(bool Full);
  void AddSummaryLines(platform::TStringList& ts);
  void AddQALines(platform::TStringList& ts);
  void XMLSaveToNode(const TXmlNode& Node);
  void XMLReadFromNode(const TXmlNode& Node);

  // ---- Elevation drawing
  void DrawOpenings(platform::TCanvas& Cnv, const platform::TRect& R);
  int OpeningsPictureHeight(platform::TCanvas& Cnv, int Width, double Factor);
  // A picture Width pixels wide (the height follows the drawing), as JPEG.
  std::unique_ptr<TJPEG> BeamOpeningJPEG(TBMPRect r);
  // The same picture as a bitmap.
  TBMP BeamOpeningBMP(int Width);

  TBeamLoadList* Loads = nullptr;
  TStlGrade StlGrade = S275;
  int WinNo = 0;
  bool AddIntroNotes = false;
  bool AddDiag = true;

private:
  int fId = 0;
  int fUniqueId = 0;
  std::vector<std::unique_ptr<TBaseHole>> holes_;
};

class TJxHoleList : public TBaseHoleList {
public:
  using TBaseHoleList::TBaseHoleList;
  TBaseHole* AddHole() override;
};

// The clear gap between an opening and the next one along the beam in mm, to
// 0.1 mm, so that openings dimensioned to touch do touch although a Single
// start holds 1.3 m as a little under.
double OpeningGapMM(const THolePosData& First, const THolePosData& Next);
// An opening's length and height in mm as its check takes them: a circle as
// high as it is long, an elongated opening no shorter than it is high.
int OpeningCheckedLength(const THolePosData& d);
int OpeningCheckedHeight(const THolePosData& d);
// The web left above (Top) and below (Bottom) an opening Ht high, mm, in a
// section h deep with flanges tf thick: centred in the web, or with the
// opening's top T below the section's top.
struct TTeeStems {
  double Top = 0, Bottom = 0;
};
TTeeStems CentredTeeStems(double h, double tf, double Ht);
TTeeStems TeeStemsBelow(double T, double h, double tf, double Ht);

// The directive line that places the openings picture in paged output.
std::string HoleDiagramLine(int ItemId);
