#pragma once
// The bolted flange plate splice: a plate outside each flange and a pair of
// web plates, bolted across the joint. TBaseFPSplice owns the record and
// writes the head of the sheet, the QA lines and the file attributes;
// TZvFPSplice checks the joint (flange_plate_splice_check.h); the splice in
// a steel beam and the stand-alone item close the family.

#include <memory>
#include <string>
#include <vector>

#include "splices/flange_plate_splice_check.h"
#include "splices/splice_base.h"

class TBaseFPSplice : public TBaseSplice {
public:
  using TBaseSplice::TBaseSplice;
  ~TBaseFPSplice() override;

  TFPSpliceData& Data() { return GetData(); }
  TFPSpliceData& GetData();

  TBaseSpliceData& SpliceData() override { return GetData(); }
  std::string PrintDesc(int Op) override;
  bool Renumber(int OldId, int NewId) override;
  void AddQALines(platform::TStringList& ts) override;
  void XMLSaveToNode(const TXmlNode& Node) override;
  bool AddPrelims() override;

  void AddBasisOfDesign();

protected:
  // The head of this calculation made up sizes left at 0.
  bool madeUp_ = false;

private:
  std::unique_ptr<TFPSpliceData> fData;
};

// The plate and bolt sizes of a record, and the record's sizes from them.
TFPSpliceDims FPSpliceDims(const TFPSpliceData& d);
void SetFPSpliceDims(TFPSpliceData& d, const TFPSpliceDims& Dims);
// What the check needs of a catalogue section.
TFPSpliceSection FPSpliceSection(const TBaseStlSection& s);
// Fills the record's sizes that are 0 with the defaults on section s; True
// when anything changed, MadeUp receiving what was. The one default rule of
// the editor and the check.
bool FillFPSpliceDataDefaults(TFPSpliceData& d, const TBaseStlSection& s,
                              std::vector<TMadeUpSize>* MadeUp = nullptr);

class TZvFPSplice : public TBaseFPSplice {
public:
  using TBaseFPSplice::TBaseFPSplice;

  void XMLReadFromNode(const TXmlNode& Node) override;
  float GetAlphaV() override { return FPBoltAlphaV(GetData().BoltGrade == bg109); }
  int GetfuBolt() override { return static_cast<int>(FPBoltFub(GetData().BoltGrade == bg109)); }
  // No flange plate check uses the bolts' yield strength.
  int GetfyBolt() override { return 0; }
  bool CheckDetailingOK() override;
  void CheckSplice() override;

  // The inputs of the check from the record and the section.
  TFPSpliceInput CheckInput();
  // The working values of the last check.
  const TFPSpliceResult& LastCheck() const { return last_; }

private:
  TFPSpliceResult last_;
  void TakeLines(size_t From);
};

class TJxFPBeamSplice : public TZvFPSplice {
public:
  TJxFPBeamSplice(TItemTypes Wht, int xId, int wn, TWinOps wco);
  TSpliceType GetSpliceType() override { return sptBeamFlangePlate; }
};

class TJxFPSpliceItem : public TSpliceItemOf<TZvFPSplice, TJxFPSpliceItem> {
public:
  TJxFPSpliceItem(TItemTypes Wht, int xId, int wn, TWinOps wco);
  TSpliceType GetSpliceType() override { return sptFlangePlate; }
  std::string GetCaption() override;
  std::string ItemName() override;
  std::string PrjMgrLine() override;
  std::string ProgramCodeStr() override { return "Zv306"; }
  void Edit() override;

  // Creation defaults on the section at the record's index: plates 400 long
  // as wide as the flange (to 10 mm below), four pairs of M16 each side.
  void ApplyDefaults();
};
