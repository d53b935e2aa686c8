#pragma once
// TBaseSplice: the calculation item every beam splice derives from. It fixes
// the order of a recalculation (actions from the beam, preliminaries,
// detailing rules, the check), the output window, the print and summary
// lines and the drawing window; the end plate and flange plate families fill
// the virtual operations below.
//
// A splice in a beam carries its beam's id (OwnerId and Id) and the beam's
// window number + 7 (output) and + 8 (drawing). A stand-alone splice is an
// item of the project with its own id and window block.

#include <functional>
#include <memory>
#include <string>

#include "model/calc_item.h"
#include "model/item_kinds.h"
#include "splices/splice_data.h"

class TBaseStlSection;
class TBaseSpliceData;

class TBaseSplice : public TCalcItem {
public:
  using TCalcItem::TCalcItem;
  ~TBaseSplice() override;

  // ---- Properties
  TStlGrade BeamGrade() { return GetBeamGrade(); }
  float BeamSpan() { return GetBeamSpan(); }
  float AlphaV() { return GetAlphaV(); }
  int fuBolt() { return GetfuBolt(); }
  int fyBolt() { return GetfyBolt(); }
  TSpliceType SpliceType() { return GetSpliceType(); }
  int StlIdx() { return GetStlIdx(); }
  std::string Location() { return GetLocation(); }
  float xPos1() { return GetxPos1(); }
  float xPos2() { return GetxPos2(); }
  int OwnerId() const { return fOwnerId; }
  void SetOwnerId(int Value) { fOwnerId = Value; }
  // True for a splice inside a beam.
  bool InBeam() { return SpliceType() == sptBeamEndPlate || SpliceType() == sptBeamFlangePlate; }

  // ---- New virtual operations
  // The record, of whichever family; made on first use.
  virtual TBaseSpliceData& SpliceData() = 0;
  virtual TStlGrade GetBeamGrade();
  virtual float GetBeamSpan();
  virtual float GetAlphaV() = 0;
  virtual int GetfuBolt() = 0;
  virtual int GetfyBolt() = 0;
  virtual TSpliceType GetSpliceType() { return sptNone; }
  virtual int GetStlIdx();
  virtual std::string GetLocation();
  virtual float GetxPos1();
  virtual float GetxPos2();
  // The actions at the splice positions from the beam, and their QA texts.
  virtual void GetSpanBMSF();
  // The dimensional checks; True when all pass.
  virtual bool CheckDetailingOK() = 0;
  // The section joined; a negative index is first replaced by the default
  // beam section, with a message. nullptr only for an empty catalogue.
  virtual TBaseStlSection* StlSec();
  // The head of the sheet. False when the splice cannot be calculated
  // (the reason is on the sheet and a fail mode recorded): the template
  // stops there.
  virtual bool AddPrelims() = 0;
  // The design checks, recording fail modes.
  virtual void CheckSplice() = 0;
  // Opens the drawing window or brings it forward.
  virtual void Draw();

  // ---- Item interface
  platform::TStringList* GetNotes() override;
  void SetId(int Value) override;
  // A splice in a beam marked edited fetches its beam's section and grade
  // again on the next read.
  void SetEdited(bool Value) override;
  int DefPrint() override { return 32; }
  bool Renumber(int OldId, int NewId) override;
  std::unique_ptr<platform::TStringList> GetPrintLines(int PrintWhat) override;
  void AddSummaryLines(platform::TStringList& ts) override;
  void PrintDiag(int DiagNo) override;
  void Refresh(int DebugTrack) override;
  void Disp(bool BTF) override;
  bool Recalc(bool CheckAll) override;

  // " OK" or " <e>FAIL<->" for a splice in a beam; empty for a stand-alone one.
  std::string OKifSpl(bool v);
  // "Section dims: D = ...   B = ...   T = ...   t = ...   d = ...   r = ...".
  std::string StlDimsLine();
  // The output window's caption as Disp shows it, "!!! " first when the
  // splice fails.
  std::string WindowCaption();
  // "!!! " when the last calculation failed the splice, else empty.
  std::string FailMark();

  // ---- Working values
  std::string fQASpliceBM1, fQASpliceSF1, fQASpliceBM2, fQASpliceSF2;
  std::string fQASpliceSFCapac, fQASpliceBMCapac;
  float BMUlt = 0;
  float SFUlt = 0;
  float EdgeClrFlange = 0, EdgeClrPlate = 0, EndClrFlange = 0, EndClrPlate = 0;
  TCalcItem* OwnerItem = nullptr;

protected:
  // The section of the record, a negative or unknown index first replaced by
  // the default beam section, with a message; nullptr for an empty catalogue.
  TBaseStlSection* RecordSection(TBaseSpliceData& d);
  // The head every splice sheet shares, from the heading to the section
  // dimensions. False, with the reason on the sheet and a fail mode recorded,
  // when the splice cannot be calculated.
  bool AddCommonPrelims(TBaseSpliceData& d, const std::string& Heading, TSpliceType BeamType);
  // The rules of a splice its sheet leaves to the engineer, said under the
  // basis of design.
  void AddUncheckedRules();

  // After a check: a moment or shear resistance not above zero fails the
  // splice (it is the one that governs), with the reason on the sheet.
  void FailNonPositive();

  // The QA lines every splice starts with: its type and positions in a beam,
  // or the stand-alone item's number, location and section.
  void AddQAHead(platform::TStringList& ts, const std::string& BeamType, const std::string& ItemType);
  // The closing QA lines: the capacities of the last check.
  void AddQACapacities(platform::TStringList& ts);
  // The file attributes every splice element starts with, up to the bolt
  // grade and the drawing's location flag.
  void SaveHeadAttributes(const TXmlNode& Node, const std::string& BeamType, const std::string& ItemType);
  // The note lines that close the element.
  void SaveNotes(const TXmlNode& Node);
  // Reads what SaveHeadAttributes wrote; a section missing from the
  // catalogue is substituted with a message titled ErrorTitle.
  void ReadHeadAttributes(const TXmlNode& Node, const std::string& ErrorTitle);
  // Reads the note lines, a mismatch reported in the read's error box.
  void ReadNotes(const TXmlNode& Node);

  // A splice in beam BeamId: its owner, its record's id and its drawing window.
  void JoinBeam(int BeamId);
  // A new stand-alone splice numbered ItemId, on the default splice section;
  // its sizes are then made up and PlaceDrawingWindow called.
  void StartStandAlone(int ItemId);
  void PlaceDrawingWindow();
  // The record's section name; empty when the index is not in the catalogue.
  std::string RecordSectionName();
  // "  3: <Kind>: <section>", marked when the splice fails.
  std::string StandAlonePrjMgrLine(const std::string& Kind);
  // "3: <KIND>: <section>", marked when the splice fails.
  std::string StandAloneCaption(const std::string& Kind);
  // A copy of the sheet the output window shows.
  platform::TStringList* PrintLinesView();

  int fOwnerId = 0;

private:
  std::unique_ptr<platform::TStringList> viewText_;
};

// A length or a bolt-row count read from a splice element, cut to what a
// splice can hold.
// A size that is no whole number, or is negative, is kept in Unread as
// given, and the splice is refused with it; one beyond what a splice holds
// is held to it.
int ReadSpliceLength(const TXmlNode& Node, const char* Key, TUnreadSizes& Unread);
int ReadSpliceBoltRows(const TXmlNode& Node, const char* Key, TUnreadSizes& Unread);
// The beam's and the bolts' grade: "S235", "S275" or "S355" and "8.8" or
// "10.9", the default when none is named; any other text is kept in Unread
// as given, and the splice is refused with it.
TStlGrade ReadSpliceBeamGrade(const TXmlNode& Node, TUnreadSizes& Unread);
TBoltGrade ReadSpliceBoltGrade(const TXmlNode& Node, TUnreadSizes& Unread);

// The project item side every stand-alone splice adds to its family's check;
// Self is the item class, for its copies.
template <class Family, class Self>
class TSpliceItemOf : public Family {
public:
  using Family::Family;
  bool GetIfSpliced() override { return true; }
  platform::TStringList* ViewText() override { return this->PrintLinesView(); }
  std::string GetStlSecName() override { return this->RecordSectionName(); }
  int ValidPrtOps() override { return 2; }
  // The print choice is kept with the item, so that a sheet left out of the
  // project's print stays out after a save; a file without it prints the
  // sheet as a new item does.
  void XMLSaveToNode(const TXmlNode& Node) override {
    Family::XMLSaveToNode(Node);
    this->WritePrintOptions(Node, "PrintPrjOps");
  }
  void XMLReadFromNode(const TXmlNode& Node) override {
    Family::XMLReadFromNode(Node);
    const std::string ops = Node.ReadAttributeString("PrintPrjOps");
    this->ReadPrintOptions(Node.HasAttribute("PrintPrjOps") ? ops.c_str() : nullptr, this->DefPrint(),
                           ValidPrtOps() | this->DefPrint());
  }
  std::unique_ptr<TBaseItem> CreateCopy() override {
    auto copy = MakeItem<Self>(this->fWhat, 0, 0, woSplice);
    copy->SetUniqueId(NewUniqueId());
    copy->GetData().Assign(this->GetData());
    return copy;
  }
  void CopyFrom(TBaseItem* p) override {
    if (auto* src = dynamic_cast<Self*>(p)) this->GetData().Assign(src->GetData());
  }
};

// What the windows side does for the splices; installed at start-up. Without
// it nothing opens.
class TSpliceWindows {
public:
  virtual ~TSpliceWindows() = default;
  // The drawing window of the splice (tag WinNo + 1), made or brought forward.
  virtual void ShowDrawing(TBaseSplice& /*Splice*/) {}
  // Prints the splice's drawing.
  virtual void PrintDrawing(TBaseSplice& /*Splice*/) {}
  // The editors of the stand-alone items.
  virtual void EditEPSplice(int /*ItemId*/) {}
  virtual void EditFPSplice(int /*ItemId*/) {}
};

TSpliceWindows& SpliceWindows();
// Installs the windows side (not owned); nullptr restores the silent stand-in.
void InstallSpliceWindows(TSpliceWindows* Windows);

// The adaptive fixed format of the splice sheets with the decimals chosen by
// the magnitude of Ref: 3 below 0.5, 2 below 25, 1 below 100, none from 100
// (FormatShortValue chooses by X itself).
std::string SpliceFixedRef(double X, double Ref);
// Thousands separators only when the local decimal separator is a point.
std::string SplicePointGrouped(int Digits, double X);
