#pragma once
// The bolted end plate splice: an end plate welded to each length of an I
// beam, the plates bolted together with rows of two bolts. TBaseEPSplice owns
// the record and writes the head of the sheet, the QA lines and the file
// attributes; TJxZvEPSplice checks the joint to EN 1993-1-8 (T-stubs of the
// bolt rows, moment and shear resistance); the splice in a steel beam and the
// stand-alone item close the family.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "splices/splice_base.h"
#include "splices/splice_fixings.h"

class TBaseEPSplice : public TBaseSplice {
public:
  using TBaseSplice::TBaseSplice;
  ~TBaseEPSplice() override;

  // The record, made on first use.
  TEPSpliceData& Data() { return GetData(); }
  TEPSpliceData& GetData();

  TBaseSpliceData& SpliceData() override { return GetData(); }
  std::string PrintDesc(int Op) override;
  void AddQALines(platform::TStringList& ts) override;
  void XMLSaveToNode(const TXmlNode& Node) override;
  bool AddPrelims() override;

  void AddBasisOfDesign();
  // "3", "[1+2]" or "[1..3]".
  static std::string BoltRowRangeText(int a, int b);
  // "-1-2"; empty when b < a.
  static std::string BoltRowListText(int a, int b);

private:
  std::unique_ptr<TEPSpliceData> fData;
};

// The coefficient alpha of the bolt row next to the tension flange (EN
// 1993-1-8 Figure 6.11), from lambda1 = m/(m + e) and lambda2 = m2/(m + e);
// between 4.45 and 2 pi.
float EndPlateAlpha(float m, float m2, float e);

// A plate width, height or thickness left at 0 made up from the section: the
// width and height rounded up to 5 and 10 mm, the thickness the next plate
// not thinner than the flange; and bolt rows and their places left at 0: two
// rows, the top row the flange thickness + 40 mm down, the second the depth
// less the flange thickness and 30 mm, cross centres 0.6 x the plate width.
// MadeUp, when given, receives what was.
void SizeMissingDetail(TEPSpliceData& sd, const TBaseStlSection& s,
                       std::vector<TMadeUpSize>* MadeUp = nullptr);

// The tension bolt rows of an end plate for one sign of the moment, numbered
// from the tension flange: row 1 next to it (its T-stub stiffened by the
// flange, alpha of Figure 6.11), rows up to Rows beyond it; the row after
// the last lies in the compression zone and carries shear only. Index 0 of
// every table is unused; [i][j] is the group of rows i to j.
struct TEPRowTable {
  using TTable = std::vector<std::vector<float>>;
  int Rows = 0;
  // Gap[r]: the pitch between rows r and r + 1, mm.
  std::vector<float> Gap;
  // Row 1 to 20 % into the tension flange weld, mm, and alpha from it.
  float m2 = 0, Alpha = 0;
  TTable L1, L2, Mpl1, Mpl2, FT1, FT2, FT3, LbStar;
  // The beam web in tension (EN 1993-1-8 6.2.6.8): the length it spreads
  // over (mm) and its resistance (kN), the least of the T-stub's L_eff,1 and,
  // clear of the tension flange, the 60 degree spread.
  TTable Ltw, Ptw;
  // A group's resistances less the rows below it in the group.
  TTable C1, C2, C3, C4;
  // Bolts too long to pry: modes 1 and 2 read 2 Mpl1/m.
  std::vector<std::vector<bool>> NoPrying;
  // The tension resistance of each row as the rows are taken from row 1 on.
  std::vector<float> FTRd;
};

class TJxZvEPSplice : public TBaseEPSplice {
public:
  using TBaseEPSplice::TBaseEPSplice;

  void XMLReadFromNode(const TXmlNode& Node) override;
  float GetAlphaV() override { return GetData().BoltGrade == bg109 ? 0.5f : 0.6f; }
  int GetfuBolt() override { return GetData().BoltGrade == bg109 ? 1000 : 800; }
  int GetfyBolt() override { return GetData().BoltGrade == bg109 ? 900 : 640; }
  bool CheckDetailingOK() override;
  void CheckSplice() override;

  // ---- Working values of the last check (kN, mm), for the tests and the
  // drawings: per bolt, and the tension resistance of each row (index 1 is
  // the bottom row; the top row carries none).
  float FvRd = 0, FbRd = 0, FtRd = 0, BpRd = 0, Ftb = 0;
  float m = 0, m2 = 0, Alpha = 0;
  // The bolts' elongation length through both plates, mm; a row or group
  // whose own L_b* is shorter develops no prying (EN 1993-1-8 Table 6.2).
  float Lb = 0;
  std::vector<float> FTRd;
  // The rows under a sagging moment, measured from the bottom flange, and
  // under a hogging one, measured from the top flange (Hog.Rows is 0 when
  // the splice is not checked for hogging).
  TEPRowTable Sag, Hog;
  // Moment and shear resistance of the maximum-moment pass, sagging and
  // hogging.
  float BMUltMax = 0, SFUltMax = 0;
  float BMUltHog = 0, SFUltHog = 0;
  // The shear resistance at each position's design moment (index 1 and 2),
  // the rows carrying that moment alone; 0 where the moment is not carried
  // or there is no such position.
  std::array<float, 3> SFUltAtMoment{};
  std::array<float, 3> SFUltAtMomentHog{};

private:
  // The rows of one sign and the lever arms of every row about its
  // compression centre (the shear-only row last).
  struct TSign {
    const TEPRowTable* Rows = nullptr;
    std::vector<float> LA;
    bool Hogging = false;
  };
  TSign Sign(bool Hogging, float D, float T);
  // The row table of one sign from the T-stub values of the check.
  TEPRowTable BuildRowTable(int Rows, const std::vector<float>& Gap, float m2, float e, float nEff, float k,
                            float As, float tp, float Lt, float Pweb) const;
  // The sheet's lines of a row table: the prying lengths and the table.
  void AddRowTableLines(const TEPRowTable& R, float tp, float As, int ShearRow, bool Hogging);
  void CheckMomentAndShear(float fy, float tp, float D, float B, float T);
  // The maximum-moment pass of one sign: its moment and shear resistance.
  void MaximumMomentPass(const TSign& S, float Fc, float& MRd, float& VRd);
  // One position's comparison with its actions for one sign.
  void CheckPosition(int Pos, const TSign& S, float M, float V, float MaxMoment, float MaxShear);
  // The shear of a bolt row with tension T (both bolts), its ratio beta to
  // the full shear, and whether bearing governs.
  float RowShear(float T, float& Beta, bool& Bearing) const;
  // A tension row's tension limited to the linear distribution from row 1
  // (Star when cut); the shear-only row carries none.
  float ElasticRowTension(int r, const TSign& S, bool& Star) const;
  // Adds the row's line to the table (Hash: tension cut to the compression
  // or the moment left; Star: cut to the elastic limit); its shear, kN.
  float AddRowLine(int r, float LA, bool Hash, bool Star, float T, float M);
};

// True when a splice in a beam takes a hogging (sagging) moment at any of its
// positions.
bool SpliceHogs(const TBaseSpliceData& d);
bool SpliceSags(const TBaseSpliceData& d);

class TJxEPBeamSplice : public TJxZvEPSplice {
public:
  TJxEPBeamSplice(TItemTypes Wht, int xId, int wn, TWinOps wco);
  TSpliceType GetSpliceType() override { return sptBeamEndPlate; }
};

class TJxEPSpliceItem : public TSpliceItemOf<TJxZvEPSplice, TJxEPSpliceItem> {
public:
  TJxEPSpliceItem(TItemTypes Wht, int xId, int wn, TWinOps wco);
  TSpliceType GetSpliceType() override { return sptEndPlate; }
  std::string GetCaption() override;
  std::string ItemName() override;
  std::string PrjMgrLine() override;
  std::string ProgramCodeStr() override { return "Zv305"; }
  void Edit() override;

  // Creation defaults on the section at the record's index.
  void ApplyDefaults();
};
