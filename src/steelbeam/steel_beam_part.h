#pragma once
// The steel design as the beam holds it: a TBeamPart over a TStlBeam, and the
// registration of its factory with the beam.

#include <memory>

#include "beam/beam_parts.h"
#include "steelbeam/steel_beam.h"

class TSteelBeamPart : public TBeamPart {
public:
  TSteelBeamPart(int ItemId, int WinNo, TItemTypes Kind);
  TStlBeam& Design() { return *design_; }

  void SetId(int Id) override;
  void SetUniqueId(int UniqueId) override { design_->SetUniqueId(UniqueId); }
  void SetWinNo(int WinNo) override { design_->SetWinNo(WinNo); }
  void SetWinRect(const platform::TRect& R) override { design_->SetWinRect(R); }
  void SetWhat(TItemTypes Kind) override { design_->SetWhat(Kind); }
  void SetLoads(TBeamLoadList* Loads) override { design_->SetLoads(Loads); }
  bool Renumber(int OldId, int NewId) override;
  bool UsesId(int xId) override;
  void RetagWin(int NewTag) override { design_->RetagWin(NewTag); }

  void SetEdited(bool Value) override;
  bool Edited() const override { return design_->Edited(); }
  void AutoSelect() override { design_->AutoSelect(); }
  void Refresh() override { design_->AutoSelect(); }
  float OWkgm() override { return design_->OWkgm(); }
  ABlock SectionBlock() override { return design_->CBV; }

  void Disp(bool BringToFront) override;
  void Edit() override;
  std::string Caption() override { return design_->GetCaption(); }
  std::string ShortSectName() override { return design_->ShortSectName(); }
  std::string ExtSectName() override { return design_->ExtSectName(); }
  std::string FailMsg() override { return design_->FailMsg(0); }
  bool Flagged() override { return design_->MemberFlagged(); }
  bool ShowDetails() override { return design_->Data.ShowDetails; }
  void SetShowDetails(bool Value) override { design_->Data.ShowDetails = Value; }
  std::unique_ptr<platform::TStringList> PrintLines() override;
  std::unique_ptr<platform::TStringList> DispLines() override;
  void AddSummaryLines(platform::TStringList& ts) override { design_->AddSummaryLines(ts); }
  void AddQALines(platform::TStringList& ts) override;
  void ClearNotes() override { design_->Data.Notes.Clear(); }

  void MakeDefault() override { design_->Data.MakeDefault(); }
  void AssignFrom(TBeamPart& Source) override;
  void XMLSaveToNode(const TXmlNode& Node) override;
  void XMLReadFromNode(const TXmlNode& Node) override;
  TBearings* Bearings() override { return &design_->Bearings; }

private:
  std::unique_ptr<TStlBeam> design_;
};

// The steel design of a beam item, or nullptr when it has none yet.
TStlBeam* SteelDesignOf(TBeamPart* Part);
void RegisterSteelBeamDesign();
void UnregisterSteelBeamDesign();
