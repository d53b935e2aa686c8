#pragma once
// TJxStanchion, the steel column item: a catalogue section in simple
// construction checked to EN 1993-1-1 (or sized from the catalogue), with an
// optional base plate. It owns its record (TColumnData) and, through the
// column base, its load list; the check itself is columns/stanchion_check.h.

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "columns/base_column.h"
#include "columns/baseplate.h"
#include "columns/column_data.h"
#include "columns/stanchion_check.h"

class TJxStanchion : public TBaseColumn {
public:
  TJxStanchion(TItemTypes Wht, int xId, int wn, TWinOps wco);

  // ---- Item slots
  void SetEdited(bool Value) override;
  std::unique_ptr<TBaseItem> CreateCopy() override;
  int DefPrint() override { return 2; }
  // The sheet as printed: the full calculation.
  std::unique_ptr<platform::TStringList> DefPrintLines() override { return GetPrintLines(DefPrint()); }
  // The sheet, written first when the selection left it to be written.
  std::unique_ptr<platform::TStringList> GetPrintLines(int PrintWhat) override;
  std::string GetCaption() override;
  std::string ItemName() override { return "Column: " + Location(); }
  std::unique_ptr<TJPEG> JPEG(int ImageNo, TBMPRect Sz) override;
  std::string PrintDesc(int Op) override { return Op == 2 ? "Column" : "N/A"; }
  std::string PrjMgrLine() override;
  bool Renumber(int OldId, int NewId) override;
  bool SetVal(int Key, bool Value) override;
  bool SetVal(int Key, const std::string& Value) override;
  using TBaseItem::SetVal;
  std::string GetStlSecName() override;
  int ValidPrtOps() override { return 3; }
  void AddQALines(platform::TStringList& ts) override;
  void AddSummaryLines(platform::TStringList& ts) override;
  void ClearNotes() override { Data.Notes.Clear(); }
  platform::TStringList* GetNotes() override { return &Data.Notes; }
  void Refresh(int DebugTrack) override;
  void StlDisp(TDispOps TDO) override;
  void XMLSaveToNode(const TXmlNode& Node) override;
  void Disp(bool BTF) override;
  void Edit() override;
  void XMLReadFromNode(const TXmlNode& Node) override;
  bool Calc(bool CheckAll) override;
  TStlGrade GetStlGrade() override { return Data.StlGrade(); }
  bool StlGradeKept() const override { return Data.UnreadInputs.Holds("Grade"); }
  void StlCheck() override;
  std::string GetFlagMsg() override { return FlagMsg(Data.FlagIf()); }
  bool GetShowDetails() override { return Data.ShowDetails(); }
  std::string Name() override;
  // Select, then the sheet of the section chosen.
  void AutoSelect() override;
  // Walks the catalogue when the record asks for it, checking each candidate
  // quietly, and leaves the column with the results of the section chosen.
  // When that section passed, its quiet pass has the full pass's results, and
  // the sheet is owed until it is shown (WriteOwedSheet); otherwise it is
  // written here.
  void Select();
  bool SheetOwed() const { return sheetOwed_; }
  // Writes the sheet a selection left to be written; nothing when none is owed.
  void WriteOwedSheet();

  // The catalogue index of Name; false (with a box) when it is not there.
  bool SetStlSecName(const std::string& Name);
  bool HasMoments() { return NetMomentMaj() != 0 || NetMomentMin() != 0; }
  // The catalogue section at the record's index; null when invalid.
  TStlSection* StlSection();
  // The plate as reported: in each dimension the larger of given and minimum.
  std::string BasePlateText();
  // The output window's hint: location, section and plate, why it fails or is
  // flagged, then "|" and the project manager's line.
  std::string HintLine();
  // A sum of ratios above 0.99 marks the caption "??? ".
  bool NearLimit() const { return R.SumStress > 0.99f; }

  TColumnData Data;
  TStanchionResult R;
  // The arrangements of the variable loads of the last check and the one that governed it.
  std::vector<TColLoadArrangement> LoadArrangements;
  int GoverningArrangement = 0;
  float ftBaseK = 0, ftMinBaseT = 0;
  // The base plate's root bending stress over its yield strength.
  float ftBaseUtil = 0;
  std::string qAdvance;
  bool NoSectionPassed = false;
  // Nothing passed, and hollow sections of an allowed type were not tried in this grade.
  bool HollowPassedOver = false;

  // The editor's shower, installed by the windows side (the item's id).
  static std::function<void(int)> ShowEditor;
  // Where the item's output window goes; the windows side installs it.

private:
  // The duration legend, text for the sheet, only when the pass writes one.
  void FillInput(TStanchionInput& In, bool ForSheet);
  // The check of the record's section from Input, as FillInput fills it:
  // each arrangement of the variable loads quietly when there are several,
  // then the governing one (in full when CheckAll). Each pass works on a copy
  // made in Work, which a selection keeps for all its candidates: when Work
  // already holds the rest, only what a pass changes is set back from Input,
  // which then need hold no more than that.
  bool CheckSection(const TStanchionInput& Input, TStanchionInput& Work, bool CheckAll,
                    bool WorkHoldsInput = false);
  // A selection or sheet that raised: failed, with the reason on the sheet.
  void SelectionFailed(const std::exception& e);
  // "C1Factor": missing or 0 is 1.0; one that is no number or lies outside
  // the editor's range is kept as given, told, and refuses the column.
  void ReadC1Factor(const TXmlNode& Node);
  std::string GradeText() const;
  // A text of attribute Name that is none of its choices: kept as given,
  // told, and the column refused until one is chosen.
  void RefuseColumnText(const char* Name, const std::string& What, const std::string& Text,
                        const std::string& Why);
  void AddBase(TStlSection& S, bool CheckAll);

  // The least axial resistance of each section (StanchionLeastAxialResistance,
  // NaN while not worked out), which a selection screens its candidates with:
  // kept from one selection to the next while the catalogue, the grade and
  // the effective lengths stay as they were, since a typed load changes none.
  struct TAxialScreen {
    std::uint64_t Catalogue = 0;
    // The places of every list below: none until the first walk.
    std::size_t Count = 0;
    TStlGrade Grade = S275;
    float LeYm = 0, LeZm = 0, C1 = 0;
    std::vector<double> Least;
    // With Least, each section's N_b,y,Rd and the bound of its M_b,y,Rd
    // (StanchionBucklingMomentBound) at these lengths and C1: NaN while not
    // worked out.
    std::vector<std::array<double, 2>> Buckled;
    // The sections whose Least holds a number: new lengths forget only those,
    // never the whole catalogue's.
    std::vector<std::uint32_t> Known;
    // A number each section's least axial resistance at these lengths does
    // not exceed: Least where known, else Least at shorter effective lengths
    // (neither axis's longer than these, where it can only have been as much
    // or more), with a margin; NaN where neither is kept. Bounded lists the
    // sections with one. The walk screens its candidates with it.
    std::vector<double> Bound;
    std::vector<std::uint32_t> Bounded;
    // Likewise a number each section's bound of M_b,y,Rd does not exceed:
    // the bound at a shorter minor axis length and the same C1, with a
    // margin; NaN where none is kept. Loose lists the sections with one.
    std::vector<double> LooseMb;
    std::vector<std::uint32_t> Loose;
    // Each section's bending resistances of the combined screen
    // (StanchionCombinedResistances), which depend on the catalogue and the
    // grade alone: NaN while not worked out, 0 where the screen cannot tell.
    std::vector<std::array<double, 2>> Bending;
    // Each section's parts of Least that the lengths do not change, kept
    // with Bending.
    struct TKeptParts {
      bool Made = false;
      TAxialParts Parts;
    };
    std::vector<TKeptParts> Axial;
    // Each section's moments of the combined screen, kept while the loads'
    // moments stand.
    std::vector<TColLoadList::TMomentsMemo> Moments;
    // A design axial load above which the combined screen fails each section,
    // and one up to which it passes (StanchionCombinedLoads), NaN where none
    // is known: kept with Least while the loads' moments stand (the kept sums
    // CapSums under CapUseEq, the share CapProp), so that a walk passes over
    // a section too weak for a new axial load without its screen, and takes
    // one its screen passes with the moments kept. Capped lists the sections
    // with one.
    std::vector<double> Cap, Pass;
    std::vector<std::uint32_t> Capped;
    unsigned long CapSums = 0;
    TUseEquation CapUseEq = ueq610;
    float CapProp = 0;
    // The walk under way screens with Cap and adds to it.
    bool CapsActive = false;
  };
  TAxialScreen axialScreen_;
  // Sets the screen up for a walk in Grade with these effective lengths and
  // C1; true when it was so already.
  bool ScreenFor(TStlGrade Grade, float LeYm, float LeZm, float C1);
  // Forgets every section's Cap.
  void DropCaps();
  // Whether section S, screened as ScreenFor set it up, cannot carry NEd.
  bool ScreenFails(TStlSection& S, double NEd);
  // Whether S, which carries NEd, cannot also carry the moments of all loads
  // (StanchionFailsCombined); asked during a walk of a column with one
  // arrangement of its loads only.
  bool CombinedScreenFails(TStlSection& S, double NEd);
  // The moments CombinedScreenFails worked out for the candidate it last
  // screened (Sec -1: none), and the face distances it took them at, which
  // that candidate's pass takes as they are.
  struct TScreenMoments {
    int Sec = -1;
    float My = 0, Mz = 0;
    TColLoadList::TFaceDistances At;
  } screenMoments_;

  // The two inputs a selection fills and its candidates set back, kept from
  // one selection to the next so that their storage is made once. A
  // selection takes them while it walks: one nested in it makes its own.
  struct TSelectInputs {
    TStanchionInput Trial, Work;
  };
  std::unique_ptr<TSelectInputs> selectInputs_;

  bool sheetOwed_ = false;
  // During a selection's walk: the face distances of the last candidate,
  // which the load list is given when the walk ends.
  std::optional<TColLoadList::TFaceDistances> walkDistances_;
};

// Makes the item class known to the item list (kind whStlCol).
void RegisterStanchionItem();
void UnregisterStanchionItem();
// Section family letters of the steel data file that a column may use.
std::string ColumnSecTypes();
