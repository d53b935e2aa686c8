// The steel design's two bearings: checked after the member, printed on its
// sheet, written with its element, QA lines and summary.

#include <string>

#include "sections/steel_section.h"
#include "steelbeam/steel_beam.h"
#include "steelbeam/steel_beam_internal.h"
#include "steelbeam/steel_beam_part.h"

void TStlBeam::RedoBearings() {
  TBearingData& d = Bearings.Data;
  // A round tube has no flat seat for a padstone or a plate.
  if (TStlSection* s = ThisStl(); s && s->IsCHS())
    for (int n : {1, 2})
      if (d.BTyp[static_cast<std::size_t>(n)] >= btypPadstone) d.BTyp[static_cast<std::size_t>(n)] = btypUser;
  Bearings.Id = Id();
  Bearings.Redo();
  // A bearing that could not be sized is no pass.
  if (!Bearings.OK()) AddFailMode(fmCannotHandle);
  if (d.BTyp[1] != btypNone || d.BTyp[2] != btypNone) {
    for (const std::string& l : Bearings.DispLines.Lines()) DispLines.Add(l);
    for (const std::string& l : Bearings.PrintLines.Lines()) PrintLines.Add(l);
  }
  // The next new steel beam starts from these bearings.
  DefaultSteelBearingData.CopyFrom(d);
}

bool TSteelBeamPart::Renumber(int OldId, int NewId) {
  const bool own = design_->Renumber(OldId, NewId);
  const bool bearings = design_->Bearings.Renumber(OldId, NewId);
  return own || bearings;
}

bool TSteelBeamPart::UsesId(int xId) { return design_->Bearings.UsesId(xId); }

void TSteelBeamPart::AddQALines(platform::TStringList& ts) {
  design_->AddQALines(ts);
  design_->Bearings.AddQA(ts, std::to_string(design_->UniqueId()) + ",Stl bear ");
}

// The bearing elements go first, so they stand before the notes; a bearing
// that cannot be written fails the save instead of silently dropping out.
void TSteelBeamPart::XMLSaveToNode(const TXmlNode& Node) {
  design_->Bearings.XMLSaveToNode(Node);
  design_->XMLSaveToNode(Node);
}

void TSteelBeamPart::XMLReadFromNode(const TXmlNode& Node) {
  design_->XMLReadFromNode(Node);
  design_->Bearings.XMLReadNode(Node);
  design_->SetEdited(true);
}
