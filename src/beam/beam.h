#pragma once
// The beam item: one span between R1 and R2 with an optional cantilever
// beyond each support, or a cantilever alone. It holds its loads (TBeamData),
// analyses them, writes its calculation sheet, answers what other items ask
// of it, and owns the designs of its kind through the interfaces of
// beam/beam_parts.h, each made on first use.
//
// TCustomBeam holds the data, the chart samples and the queries; TBeam, the
// only concrete class, adds the designs, the sheet, the windows, the reports
// and the project file.
//
// Window numbers from the beam's own (WinNo): + 0 loads viewer, + 1 steel,
// + 2 steel or RC analysis, + 3 timber, + 4 timber analysis, + 5 openings,
// + 6 loading diagram, + 7 BM and SF diagram, + 8 splice, + 10 RC.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "beam/beam_data.h"
#include "beam/beam_parts.h"
#include "beam/beam_windows.h"
#include "loads/chart_list.h"
#include "model/calc_item.h"

// The print options of a beam's sheets that have windows of their own.
inline constexpr int BeamOpeningsSheet = 16;
inline constexpr int BeamSpliceSheet = 32;
inline constexpr int BeamTimberSheet = 64;

// The 32-bit pattern of all load durations, duDead to duTotal.
constexpr std::uint32_t AllDurationsBits = 0x3FFF;
TLoadDurs AllDurations();

struct TEnvValue;

class TCustomBeam : public TCalcItem {
public:
  TCustomBeam(TItemTypes Wht, int xId, int wn, TWinOps wco);
  ~TCustomBeam() override;

  // The data record, made on first use; never nullptr.
  TBeamData& GetBeamData();
  TBeamLoadList& Loads() { return GetBeamData().Loads(); }

  // ---- Item interface
  bool GetHasOpenings() override { return OpeningCount() > 0; }
  platform::TStringList* GetNotes() override;
  bool AutoAddOW() override { return GetAutoOW(); }
  int DefPrint() override;
  int NoteLines() override;
  void FillReacts(int ReactNo, TDurValueArray& TDV) override;
  std::string GetStlSecName() override;

  // ---- Queries for other items (by message through the main window)
  bool GetAutoOW();
  void SetAutoOW(bool Value);
  bool GetPrintLoadDiagram();
  void SetPrintLoadDiagram(bool Value);
  bool GetPrintBMSFDiagram();
  void SetPrintBMSFDiagram(bool Value);
  std::string GetLocation();
  void SetLocation(const std::string& Text);
  float GetSpan();
  float GetR1FactMax();
  float GetR2FactMax();
  float GetR1UnfDead();
  float GetR2UnfDead();
  float GetR1UnfLive();
  float GetR2UnfLive();
  // The variable reaction's parts that press the support down and lift it.
  float GetR1UnfLiveDown();
  float GetR2UnfLiveDown();
  float GetR1UnfLiveUp();
  float GetR2UnfLiveUp();
  float GetBMat(TLiveOn LL, TLoadDurs LdDurs, TEquation Eq, float x);
  float GetSFat(TLoadDurs LdDurs, TEquation Eq, float x);
  float GetChartBMat(float x);
  float GetChartSFat(float x);
  float GetSpanBMatMaxEq(float x);
  float GetDesignSFat(float x);
  int GetPLCount();
  float GetPLpercent();
  // The position of point load n (from 1); 0 when there is no such load.
  float GetPLPos(int n);
  std::string SteelFailMsg();

  // ---- Parts
  virtual TBeamPart* StlBeam() = 0;
  virtual TBeamPart* TimBeam() = 0;
  virtual TBeamPart* HoleList() = 0;
  virtual TBeamPart* RCBeam() = 0;
  // The number of web openings; 0 while the beam has no openings.
  virtual int OpeningCount() { return 0; }
  virtual void RecalcAndRefresh() = 0;
  virtual void RedoAll() = 0;
  // A beam read from the project and not yet worked out is worked out before
  // another item reads anything of it, so that it reads what the beam's
  // sheet says.
  virtual void WorkOutIfJustRead() {}
  // The loads sheet (DispLines, PrintLines) of a beam refreshed while no
  // window showed it is written when something reads it.
  virtual void WriteOwedSheet() {}
  virtual void ShowStlAnalysis() = 0;
  void ShowLoadDiag();
  void ShowBMSFDiag();

  // ---- Chart samples of the loading diagram, made when a diagram asks
  void FillChartData();
  // Fills the samples if an analysis ran since they were last made.
  void EnsureChartData();
  const TChartList& DeadChart() const { return fDeadChart; }
  const TChartList& LiveChart() const { return fLiveChart; }
  const TChartList& TotalChart() const { return fTotalChart; }
  const TChartList& PLChart() const { return fPLChart; }

  // Extra summary lines, emptied by every analysis.
  platform::TStringList& SummaryLines() { return fSummaryLines; }

protected:
  std::unique_ptr<TBeamData> fData;
  platform::TStringList fSummaryLines;
  TChartList fDeadChart, fLiveChart, fTotalChart, fPLChart;
  bool fChartsStale = true;
};

class TBeam : public TCustomBeam {
public:
  TBeam(TItemTypes Wht, int xId, int wn, TWinOps wco);
  ~TBeam() override;

  // ---- Parts, each made on first use when the kind has it
  TBeamPart* StlBeam() override;
  TBeamPart* TimBeam() override;
  TBeamPart* HoleList() override;
  TBeamPart* RCBeam() override;
  TBeamPart* SplicePart();
  // The splice part, made when a splice is first given to the beam.
  TBeamPart* MakeSplicePart() { return HasSteelKind() ? Part(TBeamPartKind::Splice, true) : nullptr; }
  int OpeningCount() override;
  // The part when it exists; never makes one.
  TBeamPart* ExistingPart(TBeamPartKind Kind) const;
  // The element kept for a part of the beam's kind that nobody registered.
  bool KeepsElement(TBeamPartKind Kind) const;
  bool HasSteelKind() const { return fWhat == whStlBeam || fWhat == whStlTimBeam; }
  bool HasTimberKind() const { return fWhat == whTimBeam || fWhat == whStlTimBeam; }
  // Whether the beam's kind takes the design of kind k (steel, timber or RC).
  bool TakesDesign(TBeamPartKind k) const {
    return (k == TBeamPartKind::Steel && HasSteelKind()) || (k == TBeamPartKind::Timber && HasTimberKind()) ||
           (k == TBeamPartKind::RC && fWhat == whRCBeam);
  }

  // ---- Analysis and sheet (beam_sheet.cpp)
  void RedoAll() override;
  void RecalcAndRefresh() override;
  void WorkOutIfJustRead() override;

  // ---- Analysis tables (beam_tables.cpp)
  std::unique_ptr<platform::TStringList> StlAnalysisLines();
  std::unique_ptr<platform::TStringList> TimAnalysisLines();
  // The table of a beam without a section: moments, shears and deflection
  // coefficients.
  std::unique_ptr<platform::TStringList> LoadsAnalysisLines();
  void ShowStlAnalysis() override;
  void ShowTimAnalysis();
  void ShowRCAnalysis();

  // ---- Item interface
  bool GetIfSpliced() override;
  std::string OpeningFailMsg(int HoleNo) override;
  // The fail message of the beam's splice; empty without a splice or when it
  // passes. A failing splice fails the beam wherever the beam is shown.
  std::string SpliceFailMsg();
  void SetEdited(bool Value) override;
  void SetId(int Value) override;
  void SetWhat(TItemTypes Value) override;
  void SetWinNo(int Value) override;
  void SetWinRect(const platform::TRect& Value) override;
  bool CanShowStl() override;
  bool CanShowTim() override;
  bool CanShowRC() override;
  std::unique_ptr<TBaseItem> CreateCopy() override;
  std::unique_ptr<platform::TStringList> DefPrintLines() override;
  std::string GetCaption() override;
  std::unique_ptr<platform::TStringList> GetPrintLines(int PrintWhat) override;
  std::string ItemName() override;
  std::unique_ptr<TJPEG> JPEG(int ImageNo, TBMPRect Sz) override;
  std::string PrintDesc(int Op) override;
  std::string PrjMgrLine() override;
  std::string ProgramCodeStr() override;
  bool Renumber(int OldId, int NewId) override;
  bool SetVal(int Key, bool Value) override;
  bool SetVal(int Key, const std::string& Value) override;
  bool SetVal(int Key, int Value) override;
  bool UsesId(int xId) override;
  void ListSources(std::vector<int>& Ids) override;
  bool WorksOutWhenAsked() override { return true; }
  int ValidPrtOps() override;
  void AddQALines(platform::TStringList& ts) override;
  void AddSummaryLines(platform::TStringList& ts) override;
  void ClearNotes() override;
  void CopyFrom(TBaseItem* p) override;
  void Refresh(int DebugTrack) override;
  void RetagWin(int NewTag) override;
  void SetLinks() override;
  void StlDisp(TDispOps TDO) override;
  // 2: the B.M. and S.F. diagram, 3: the web openings, each on a sheet of its own.
  void PrintDiag(int DiagNo) override;
  void TimDisp(TDispOps TDO) override;
  void RCDisp(TDispOps TDO) override;
  void Touch() override { RecalcAndRefresh(); }
  void XMLSaveToNode(const TXmlNode& Node) override;
  void XMLReadFromNode(const TXmlNode& Node) override;
  void Disp(bool BTF) override;
  void Edit() override;
  // The steel design's grade; S275 while there is none.
  TStlGrade GetStlGrade() override;

  // The beam editor (subsystem 5's editor windows); installed by the ui side.
  static std::function<void(int ItemId, int Page)> EditLoads;

  // How many analyses the last RecalcAndRefresh ran (tests of the own-weight
  // re-run).
  int LastAnalysisRuns() const { return lastRuns_; }
  bool SheetOwed() const { return sheetOwed_; }
  void WriteOwedSheet() override;

private:
  TBeamPart* Part(TBeamPartKind Kind, bool Make);
  void FreePart(TBeamPartKind Kind);
  // The pipeline, run again while a design raises the own weight.
  void Analyse();
  // One pass of the pipeline; True when a design raised the own weight.
  bool AnalyseOnce();
  // Fn on each design part of the beam's kind (steel, timber or RC).
  void ForEachDesignPart(const std::function<void(TBeamPart*)>& Fn);
  // The span as the file holds it; one that cannot be read is reported.
  // Why, when given, is set to the reason a span that is none is refused.
  float ReadSpan(const std::string& Text, std::string* Why = nullptr);
  // The open windows of the beam get its lines.
  void RefreshWindows();
  // The analysis and the open windows, with no notice to the main window.
  void WorkOut();
  void BuildSheet();
  void AddHeaderAndTable();
  void AddTotals();
  void AddUpliftChecks();
  void AddSimpleSpanResults();
  void AddOtherSpanMoment(const TValPos& M, const TEnvValue& Other, int Decimals);
  void AddSpanAndCantResults();
  void AddCantResults();
  void AddUnavailableParts();
  // True when any sheet of the beam refuses or fails it: a load not read, a
  // design (its bearings included), splice or opening that fails, or a design
  // of its kind this build cannot make.
  bool ShowsAFailure();
  TBeamViewerSpec LoadsViewerSpec(bool BringToFront);
  std::string Location();
  std::string tabLine_;

  std::array<std::unique_ptr<TBeamPart>, BeamPartKindCount> parts_;
  // Elements read for parts nobody registered, written back unchanged.
  std::array<std::unique_ptr<pugi::xml_document>, BeamPartKindCount> kept_;
  // The kind flags (Steel, Timber, RC) as the file gave them when one is none
  // of Y and N: the beam is of no kind the program knows, every design
  // element is kept as read, and the beam is refused until a kind is chosen.
  std::string kindRefused_;
  std::array<std::optional<std::string>, 3> kindTexts_;
  // What such a beam's element said of the openings and splice its steel
  // element holds, written back with it.
  std::string keptOpenings_, keptSpliced_;
  int lastRuns_ = 0;
  // Read from the project and not changed since: working it out is no change
  // to the project.
  bool unworkedSinceRead_ = false;
  // The designs the pass's RedoAll has already checked on its loads.
  std::array<bool, BeamPartKindCount> checkedThisPass_{};
  // A refresh with no window open leaves the loads sheet to be written from
  // the analysis's last pass, which leaves the loads as they are.
  bool oweSheet_ = false;
  bool sheetOwed_ = false;
  // Why loads of the last work-out were not read: the beam is refused on
  // them, on its sheet and in its caption.
  std::vector<std::string> unreadLoads_;
};

// A beam's loads sheet lines (written first when owed); Item's DispLines for
// any other item, nullptr when it has none.
const platform::TStringList* ItemSheetLines(TBaseItem* Item);

// Makes a beam of a kind (whLdOnlyBeam to whRCBeam), construction completed.
std::unique_ptr<TBaseItem> MakeBeam(TItemTypes Kind, int xId, int WinNo, TWinOps wco);
// Registers the beam class for the five beam kinds with the item list and the
// loading diagram's sample provider.
void RegisterBeamItems();
void UnregisterBeamItems();
// A span typed with its unit of length ("3.5m", "3500 mm"; local decimals),
// in metres; false for a text that is not a number followed by a unit.
bool SpanWithUnit(const std::string& Text, double& Metres);
// Text with every "$QAId" replaced by Id.
std::string ReplaceQAId(const std::string& Text, int Id);
// " at R1", " at R2" or " at 2.50 m. from R1".
std::string PositionText(float x, float Span);
