// The timber design's two bearings: checked after the member with its k_c,90
// and f_c,90,d, each class of its actions with that class's k_mod, printed
// on its sheet, and handed out to the editor.

#include <string>

#include "core/message_boxes.h"
#include "platform/errors.h"
#include "timberrc/timber_beam.h"
#include "timberrc/timber_beam_part.h"
#include "timberrc/timber_format.h"

namespace {

// A padstone or a plate spreads the load, the condition for k_c,90 above 1.
bool SpreadsLoad(const TBearings& B, int End) {
  const unsigned char t = B.Data.BTyp[static_cast<std::size_t>(End)];
  return t == btypPadstone || t == btypPlate;
}

}  // namespace

float TFlitchBeam::Kc90(int End) {
  if (End != 1 && End != 2) throw platform::ERangeError("Kc90: bearing end " + std::to_string(End));
  if (!SpreadsLoad(Bearings, End) || IsHardwood()) return 1.0f;
  const float x = End == 1 ? 0.0f : fSpan;
  const float a = 2 * D / 1000;
  if (LoadList && LoadList->HasPLBetween(x - a, x + a)) return 1.0f;
  // 6.1.5(4): glulam takes 1.75 only on a bearing length of 400 mm or less.
  if (Data.IsGlulam && GlulamBearingTooLong(End)) return 1.0f;
  return Data.IsGlulam ? 1.75f : 1.5f;
}

bool TFlitchBeam::GlulamBearingTooLong(int End) const {
  return Bearings.Data.BearWid[static_cast<std::size_t>(End)] > 400;
}

std::string TFlitchBeam::Kc90Line(int End) {
  const float k = Kc90(End);
  std::string why;
  if (k == 1.0f && IsHardwood())
    why = " (hardwood)";
  else if (k == 1.0f && Data.IsGlulam && SpreadsLoad(Bearings, End) && GlulamBearingTooLong(End))
    why = " (glulam, bearing length " + std::to_string(Bearings.Data.BearWid[static_cast<std::size_t>(End)]) +
          " mm > 400 mm)";
  else if (k == 1.0f && SpreadsLoad(Bearings, End))
    why = " (one or more PLs within 2D of bearing)";
  return "Bearing enhancement factor, k<\\>c,90</>  = " + TimFixed(2, k) + why + " <r>[EC5 6.1.5(" +
         (k == 1.0f ? "1" : "4") + ")]";
}

float TFlitchBeam::Fc90dAt(float K) const {
  if (!Data.Grade) return 0;
  return Data.Grade->fc90k * K / GammaM();
}

std::string TFlitchBeam::Fc90dLineAt(float K) const {
  const std::string spec = Data.Grade ? Data.Grade->Spec : "";
  const float fc = Data.Grade ? Data.Grade->fc90k : 0;
  return spec +
         " compressive strength perpendicular to grain, f<\\>c,90,d</> = "
         "f<\\>c,90,k</>.k<\\>mod</>/<*>g<-><\\>M</> = " +
         TimFixed(2, fc) + " x " + TimFixed(2, K) + "/" + TimSig(3, GammaM()) + " = " +
         TimFixed(2, Fc90dAt(K)) + " N/mm<2>";
}

void TFlitchBeam::RedoBearings() {
  try {
    Bearings.Id = Id();
    // Each class's combinations bear on the timber with that class's strength.
    Bearings.Classes.clear();
    for (const TClassActions& c : Classes)
      Bearings.Classes.push_back(
          {c.Class.Categories, c.Name(), c.Class.Kmod, Fc90dAt(c.Class.Kmod), Fc90dLineAt(c.Class.Kmod)});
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
