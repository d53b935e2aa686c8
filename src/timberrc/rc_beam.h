#pragma once
// TRCBeam, the reinforced-concrete design of a beam item: a rectangular
// section with high-yield bars designed to EN 1992-1-1 with the UK National
// Annex for bending (with or without compression steel), shear and links,
// span/depth and cover. The beam owns it and hands it its load list.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "loads/load_list.h"
#include "model/calc_item.h"
#include "timberrc/rc_beam_data.h"

class TRCBeam : public TCalcItem {
public:
  TRCBeam(TItemTypes Wht, int xId, int wn, TWinOps wco);
  ~TRCBeam() override;

  TBeamRCData& Data();
  TBeamLoadList* Loads() const { return fLoads; }
  void SetLoads(TBeamLoadList* L) { fLoads = L; }
  bool LinksReqd() { return Data().LinksReqd; }
  void SetLinksReqd(bool Value) { Data().LinksReqd = Value; }

  void SetId(int Value) override;
  std::unique_ptr<TBaseItem> CreateCopy() override;
  int DefPrint() override { return 4; }
  std::string GetCaption() override;
  bool Renumber(int OldId, int NewId) override;
  void AddQALines(platform::TStringList& ts) override;
  void AddSummaryLines(platform::TStringList& ts) override;
  void XMLSaveToNode(const TXmlNode& Node) override;
  void XMLReadFromNode(const TXmlNode& Node) override;
  bool Calc(bool CheckAll) override;
  std::string ExtSectName() override;
  std::string ExtSectNameTagged() override;
  float OWkgm() override;
  std::string ShortSectName() override;
  platform::TStringList* GetNotes() override { return &Data().Notes; }

  bool Check() { return Calc(true); }
  void AutoSelect();
  void EditMessage();
  // For a moment BM (kNm): K, lever arm z (mm), stress-block depth s = 2(d - z)
  // (mm) and bar force (kN); all 0 with compression bars.
  void GetKzsV(float BM, float& K, float& z, float& s, float& Vst);
  // The analysis table of the beam: moment, shear, K, z, stress block, bar
  // force and stresses at 21 points.
  std::unique_ptr<platform::TStringList> AnalysisTable();

  float AscReqd = 0;
  float AscProv = 0;
  float AstReqd = 0;
  float AstProv = 0;
  int ftMaxLinkSpacing = 0;
  float ftz = 0;
  float utK = 0;
  float DesignBM = 0;
  float DesignSF = 0;
  // Results kept for the sheet and tests.
  double VRdc = 0;      // kN
  double ShearK = 0;    // size factor
  double VEdFace = 0;   // kN at the support faces
  double VEdLinks = 0;  // kN the links are designed for
  double CotTheta = 0;
  double LinkAswS = 0;                               // mm2/mm required
  double SupportTension = 0, SupportTensionRes = 0;  // kN
  double SpanDepthAllowed = 0, SpanDepthActual = 0;
  int CoverRequired = 0, CoverProvided = 0;  // mm, at the soffit
  double BarGapMin = 0, BarGap = 0;          // mm, clear between bars of one layer (0: one bar)
  double AstBending = 0;                     // mm2 the moment alone asks for
  double SigmaSqp = 0;                       // N/mm2 in the bars, quasi-permanent load
  double CrackBarDiamMax = 0, CrackSpacingMax = 0, CrackSpacing = 0;  // mm (7.3.3)

private:
  // What no real beam has, each with its reason: refused before any
  // resistance is worked out.
  std::vector<std::string> RefusedInputs();
  // Runs one step of the design; a step that throws fails the design with its
  // reason on the sheet.
  bool Stage(const std::string& Name, const std::function<void()>& Run);
  void StageFailed(const std::string& Reason);
  void CheckBarSizes();
  // False (and a failed design) when a load lies, or lay, on a cantilever.
  bool CheckCantilevers();
  void RCBendingSingly();
  void RCBendingDoubly(float K);
  double RCShearTension();
  void RCShear();
  void RCDeflection();
  void RCDetailing();
  // The 'minor' member flag holds for this beam (span up to 2 m, load mainly
  // distributed); else false, with Why the reason when asked.
  bool MinorApplies(std::string* Why);
  void RCCrackControl();
  // The largest moment along the span under the quasi-permanent combination, kNm.
  double QuasiPermanentMoment();
  // The design shear and moment at x (m from R1) of greater magnitude, from
  // the envelope of every placing of the actions.
  double ShearAt(float x);
  double MomentAt(float x);
  void ChooseSpacing(int s);
  void HoldCompressionBars(int& s, std::string& Text);

  std::unique_ptr<TBeamRCData> fData;
  // The section is outside what the bending design covers: its steel is not
  // known.
  bool bendingRefused_ = false;
  TBeamLoadList* fLoads = nullptr;
};
