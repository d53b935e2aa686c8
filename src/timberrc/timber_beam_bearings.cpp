// The timber design's two bearings: checked after the member with its k_c,90
// and f_c,90,d, printed on its sheet, and handed out to the editor.

#include <string>

#include "core/message_boxes.h"
#include "timberrc/timber_beam.h"
#include "timberrc/timber_beam_part.h"

void TFlitchBeam::RedoBearings() {
  try {
    Bearings.Id = Id();
    Bearings.Redo();
    for (const std::string& l : Bearings.DispLines.Lines()) DispLines.Add(l);
    for (const std::string& l : Bearings.PrintLines.Lines()) PrintLines.Add(l);
    // Only a padstone or a plate gives the length the timber bears on; on any
    // other support its bearing is the engineer's to check.
    if (LoadList && LoadList->Span() > 0)
      for (int n : {1, 2}) {
        const unsigned char t = Bearings.Data.BTyp[static_cast<std::size_t>(n)];
        if (t == btypPadstone || t == btypPlate) continue;
        PrintLines.Add("");
        PrintLines.Add("Bearing of the timber at R" + std::to_string(n) +
                       ", on a support of no padstone or plate (not checked by Lintora)  <r>[EC5 6.1.5]");
      }
    // A point load bears on the beam through whatever carries it in, whose
    // size the loads do not give.
    if (LoadList) {
      std::string points;
      int count = 0;
      for (int i = 0; i < LoadList->Count(); ++i)
        if (LoadList->GetLoadTypCh(i) == 'P') {
          points += (points.empty() ? "" : ", ") + std::to_string(i + 1);
          ++count;
        }
      if (count > 0) {
        PrintLines.Add("");
        PrintLines.Add("Bearing under point load" + std::string(count > 1 ? "s " : " ") + points +
                       ", compression perpendicular to the grain where it enters the beam (not checked by "
                       "Lintora)  <r>[EC5 6.1.5]");
      }
    }
    // The bearings record the failure on the beam item; the design's own
    // modes are what its summary, caption and the project manager read.
    if (!Bearings.OK()) AddFailMode(fmTimBearing);
  } catch (const std::exception& e) {
    ShowErrorBox("TFlitchBeam.Calc error", std::string("Error checking the bearings: ") + e.what());
    AddFailMode(fmCannotHandle);
  }
}

void TFlitchBeam::MakeDefault() {
  Data.MakeDefault();
  DefaultTimberBearingData.CopyFrom(Bearings.Data);
}

bool TTimberBeamPart::UsesId(int xId) { return design_->Bearings.UsesId(xId); }

void TTimberBeamPart::ListSources(std::vector<int>& Ids) { design_->Bearings.ListSources(Ids); }
