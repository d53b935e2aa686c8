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
  // Moment and shear resistance of the maximum-moment pass.
  float BMUltMax = 0, SFUltMax = 0;
  // The shear resistance at each position's design moment (index 1 and 2),
  // the rows carrying that moment alone; 0 where the moment is not carried
  // or there is no such position.
  std::array<float, 3> SFUltAtMoment{};

private:
  void CheckMomentAndShear(float fy, float tp, float D, float B, float T);
  // One position's comparison with its actions; Label "Splice 1" or "Splice 2".
  void CheckPosition(int Pos, float M, float V, float MaxShear);
  // The shear of a bolt row with tension T (both bolts), its ratio beta to
  // the full shear, and whether bearing governs.
  float RowShear(float T, float& Beta, bool& Bearing) const;
  // A tension row's tension limited to the linear distribution from the
  // bottom row (Star when cut); the top row carries none.
  float ElasticRowTension(int r, const std::vector<float>& LA, bool& Star) const;
  // Adds the row's line to the table (Hash: tension cut to the compression
  // or the moment left; Star: cut to the elastic limit); its shear, kN.
  float AddRowLine(int r, float LA, bool Hash, bool Star, float T, float M);
};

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
