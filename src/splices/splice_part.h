#pragma once
// The splice of a steel beam as the beam holds it: a TBeamPart over the
// splice object of its type (none, end plate or flange plate), made, replaced
// and freed as the type changes, kept in the beam's steel element.

#include <functional>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "beam/beam_parts.h"
#include "splices/splice_base.h"

class TBeam;

// Makes the splice of a beam of one type with the beam's id and the part's
// window number.
using TBeamSpliceMaker = std::function<std::unique_ptr<TBaseSplice>(int BeamId, int WinNo)>;
void RegisterBeamSpliceMaker(TSpliceType Type, TBeamSpliceMaker Maker);

class TSplicePart : public TBeamPart {
public:
  TSplicePart(int ItemId, int WinNo);

  // nullptr while the beam has no splice.
  TBaseSplice* Splice() { return splice_.get(); }
  TSpliceType SpliceType() { return splice_ ? splice_->SpliceType() : sptNone; }
  // Frees the splice and makes one of the new type (none frees it only).
  void SetSpliceType(TSpliceType Type);

  void SetId(int Id) override;
  void SetUniqueId(int UniqueId) override;
  void SetWinNo(int WinNo) override;
  void SetWinRect(const platform::TRect& R) override;
  bool Renumber(int OldId, int NewId) override;
  void RetagWin(int NewTag) override;
  void SetEdited(bool Value) override;
  bool Edited() const override;
  void Refresh() override;
  bool Spliced() override { return splice_ != nullptr || kept_ != nullptr; }
  void Disp(bool BringToFront) override;
  std::string Caption() override;
  std::string FailMsg() override;
  double Utilisation(std::string& Name) override;
  std::unique_ptr<platform::TStringList> PrintLines() override;
  void AddSummaryLines(platform::TStringList& ts) override;
  void AddQALines(platform::TStringList& ts) override;
  void AssignFrom(TBeamPart& Source) override;
  void XMLSaveToNode(const TXmlNode& Node) override;
  void XMLReadFromNode(const TXmlNode& Node) override;

private:
  int itemId_;
  int winNo_;
  int uniqueId_ = 0;
  std::unique_ptr<TBaseSplice> splice_;
  // A splice of a type none of the program's, kept as the file gave it and
  // written back so: it refuses the beam until a type is chosen.
  std::unique_ptr<pugi::xml_document> kept_;
  std::string keptWhy_;
};

// The splice part of a beam; nullptr when it has none.
TSplicePart* SplicePartOf(TBeam* Beam);
// The splice object of beam item Id; nullptr when it has none.
TBaseSplice* BeamSplice(int Id);
void RegisterSplicePart();
void UnregisterSplicePart();
