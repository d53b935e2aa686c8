#pragma once
// The RC design as the beam holds it: a TBeamPart over a TRCBeam, the
// registration of its factory and the main-window query for its record.

#include <functional>
#include <memory>

#include "beam/beam_parts.h"
#include "model/pictures.h"
#include "platform/message_carrier.h"
#include "timberrc/rc_beam.h"

class TRCBeamPart : public TDesignPart<TRCBeam> {
public:
  TRCBeamPart(int ItemId, int WinNo, TItemTypes Kind);

  void SetId(int Id) override { design_->SetId(Id); }
  bool Renumber(int OldId, int NewId) override { return design_->Renumber(OldId, NewId); }

  void SetEdited(bool Value) override;

  void Disp(bool BringToFront) override;
  // The RC window always shows the whole calculation (Disp does), so a
  // refresh after an edit must not cut it to the short form.
  bool ShowDetails() override { return true; }
  void Edit() override;
  std::string ShortSectName() override { return design_->ShortSectName(); }
  std::string ExtSectName() override { return design_->ExtSectName(); }
  std::unique_ptr<platform::TStringList> PrintLines() override;
  std::unique_ptr<platform::TStringList> DispLines() override;
  void AddQALines(platform::TStringList& ts) override { design_->AddQALines(ts); }
  void ClearNotes() override { design_->Data().Notes.Clear(); }
  std::unique_ptr<platform::TStringList> AnalysisLines() override;
  std::unique_ptr<TJPEG> Picture(int ImageNo, TBMPRect Sz) override;

  void MakeDefault() override { design_->Data().MakeDefault(); }
  void AssignFrom(TBeamPart& Source) override;
  void XMLSaveToNode(const TXmlNode& Node) override { design_->XMLSaveToNode(Node); }
  void XMLReadFromNode(const TXmlNode& Node) override { design_->XMLReadFromNode(Node); }
};

// The RC design of a beam item, or nullptr when it has none.
TRCBeam* RCDesignOf(TBeamPart* Part);
void RegisterRCBeamDesign();
void UnregisterRCBeamDesign();
// Answers WM_APP_GETRCBEAMDATA: the record of an RC beam item.
void RegisterRCBeamQueries(platform::MessageTarget& T);
