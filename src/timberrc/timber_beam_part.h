#pragma once
// The timber design as the beam holds it: a TBeamPart over a TFlitchBeam, its
// registration with the beam, and the main window's queries about it.

#include <memory>

#include "beam/beam_parts.h"
#include "platform/message_carrier.h"
#include "timberrc/timber_beam.h"

class TTimberBeamPart : public TDesignPart<TFlitchBeam> {
public:
  TTimberBeamPart(int ItemId, int WinNo, TItemTypes Kind);

  void SetId(int Id) override;
  void SetWhat(TItemTypes Kind) override { design_->SetWhat(Kind); }
  bool Renumber(int OldId, int NewId) override { return design_->Renumber(OldId, NewId); }
  bool UsesId(int xId) override;
  void ListSources(std::vector<int>& Ids) override;

  void SetEdited(bool Value) override;
  ABlock SectionBlock() override { return design_->CBV; }
  TBearings* Bearings() override { return &design_->Bearings; }

  void Disp(bool BringToFront) override;
  void Edit() override;
  std::string ShortSectName() override { return design_->Name(); }
  std::string ExtSectName() override { return design_->Name(); }
  bool ShowDetails() override { return design_->Data.ShowDetails; }
  void SetShowDetails(bool Value) override { design_->Data.ShowDetails = Value; }
  std::unique_ptr<platform::TStringList> PrintLines() override;
  std::unique_ptr<platform::TStringList> DispLines() override;
  void AddQALines(platform::TStringList& ts) override { design_->AddQALines(ts); }
  void ClearNotes() override { design_->Data.Notes.Clear(); }
  std::string CarriedOver() override { return design_->Data.CarriedOver; }

  void MakeDefault() override { design_->MakeDefault(); }
  void AssignFrom(TBeamPart& Source) override;
  void XMLSaveToNode(const TXmlNode& Node) override { design_->XMLSaveToNode(Node); }
  void XMLReadFromNode(const TXmlNode& Node) override { design_->XMLReadFromNode(Node); }
};

// The timber design of a beam item's part, or nullptr when it has none.
TFlitchBeam* TimberDesignOf(TBeamPart* Part);
// The timber design of item Id when it is a timber beam (made on first use).
TFlitchBeam* TimberDesignOfItem(int Id);
void RegisterTimberBeamDesign();
void UnregisterTimberBeamDesign();
// The answers to the main window's timber queries (f_c,90,d, k_c,90, names, data).
void RegisterTimberBeamQueries(platform::MessageTarget& T);
