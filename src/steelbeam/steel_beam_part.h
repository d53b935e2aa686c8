#pragma once
// The steel design as the beam holds it: a TBeamPart over a TStlBeam, and the
// registration of its factory with the beam.

#include <memory>

#include "beam/beam_parts.h"
#include "steelbeam/steel_beam.h"

class TSteelBeamPart : public TDesignPart<TStlBeam> {
public:
  TSteelBeamPart(int ItemId, int WinNo, TItemTypes Kind);

  void SetId(int Id) override;
  void SetWhat(TItemTypes Kind) override { design_->SetWhat(Kind); }
  bool Renumber(int OldId, int NewId) override;
  bool UsesId(int xId) override;
  void ListSources(std::vector<int>& Ids) override { design_->Bearings.ListSources(Ids); }

  void SetEdited(bool Value) override;
  ABlock SectionBlock() override { return design_->CBV; }

  void Disp(bool BringToFront) override;
  void Edit() override;
  // The design's caption, marked failing when an opening or the splice of
  // the beam fails.
  std::string Caption() override;
  std::string ShortSectName() override { return design_->ShortSectName(); }
  std::string ExtSectName() override { return design_->ExtSectName(); }
  bool ShowDetails() override { return design_->Data.ShowDetails; }
  void SetShowDetails(bool Value) override { design_->Data.ShowDetails = Value; }
  // The design's sheet, ending with the splice's fail message when the
  // beam's splice fails.
  std::unique_ptr<platform::TStringList> PrintLines() override;
  std::unique_ptr<platform::TStringList> DispLines() override;
  void AddQALines(platform::TStringList& ts) override;
  void ClearNotes() override { design_->Data.Notes.Clear(); }

  void MakeDefault() override { design_->Data.MakeDefault(); }
  void AssignFrom(TBeamPart& Source) override;
  void XMLSaveToNode(const TXmlNode& Node) override;
  void XMLReadFromNode(const TXmlNode& Node) override;
  TBearings* Bearings() override { return &design_->Bearings; }

  void SetCheckOnly() override { design_->Data.SSort = soCheck; }
  void SetSectionByName(const std::string& Name) override;
  void SetSectionCount(int Count) override;
  int SteelGrade() override { return design_->Data.StlGrade; }
};

// The steel design of a beam item, or nullptr when it has none yet.
TStlBeam* SteelDesignOf(TBeamPart* Part);
void RegisterSteelBeamDesign();
void UnregisterSteelBeamDesign();
