// The deflections of a solid or glulam timber beam (EN 1995-1-1 2.2.3,
// 2.3.2.2): at mid-span and each cantilever's tip, final with each
// category's creep, both ways: the permanent actions with each variable one
// that deflects the place that way, never with one that relieves it.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/str_utils.h"
#include "loads/action_envelope.h"
#include "model/en1990_combinations.h"
#include "model/markup.h"
#include "model/size_fields.h"
#include "timberrc/timber_beam.h"
#include "timberrc/timber_deflection.h"
#include "timberrc/timber_format.h"

using timber_deflection::OneWay;
using timber_deflection::ShowsUpward;
using timber_deflection::TWayDeflection;
using timber_deflection::UpwardLine;

namespace {

std::string Keep4() { return std::string(1, lpKeepLines) + "\x04"; }

// A limit as typed, as a sheet line shows it.
std::string ShownSize(const std::string& Text) { return SheetText(UnreadSizeShown(Trim(Text))); }

}  // namespace

void TFlitchBeam::CheckDeflections(bool CheckAll) {
  TBeamLoadList& L = *LoadList;
  const double ei = E() * I() * 1e-5;  // kN m2
  const float kdef = Kdef();
  StageGuard("Error checking deflection: ", [&] {
    if (CheckAll) {
      PrintLines.Add(Keep4());
      PrintLines.Add("<\xC2\xBD>");
      AddToBoth("");
      AddToBoth("<h>Deflection");
      PrintLines.Add("");
      if (L.IsLHCantBeam() || L.IsRHCantBeam()) {
        std::string s = "Final deflection limits: ";
        if (L.IsBeam())
          s += "Span: " + ShownSize(Data.SpanMaxDefXP) + " = " + TimFixed(2, SpanDefLimit) + " mm;";
        if (L.IsLHCantBeam())
          s += " R1 cantilever: " + ShownSize(Data.CantR1MaxDefXP) + " = " + TimFixed(2, CantR1DefLimit) +
               " mm;";
        if (L.IsRHCantBeam())
          s += " R2 cantilever: " + ShownSize(Data.CantR2MaxDefXP) + " = " +
               TimFixed(AutoDecimals(CantR2DefLimit), CantR2DefLimit) + " mm";
        PrintLines.Add(s);
      } else if (L.IsCantOnly()) {
        PrintLines.Add("> Final deflection limit = " + ShownSize(Data.CantR2MaxDefXP) + " = " +
                       TimFixed(AutoDecimals(CantR2DefLimit), CantR2DefLimit) + " mm;");
      } else {
        PrintLines.Add("Final deflection limit = " + ShownSize(Data.SpanMaxDefXP) + " = " +
                       TimFixed(AutoDecimals(SpanDefLimit), SpanDefLimit) + " mm");
      }
      PrintLines.Add(
          "Final deflection, <I>u<i><\\>fin</> = <*>S<-><I>u<i><\\>inst</>(1 + <*>y<-><\\>2</>.k<\\>def</>) "
          "<r> [EC5 2.3.2.2]");
    }
    CBV.EI = static_cast<float>(ei);
    float total = 0;
    if (L.IsBeam()) {
      // Each variable action where it deflects mid-span that way, bending and
      // shear together.
      const double ga = GMean() * B * D;
      const std::vector<TEnvDeflectionPart> parts = L.Envelope().SpanDeflectionParts();
      const double perCoef = ei != 0 ? 1000 / ei : 0.0, perkNm = ga > 0 ? 1.2e6 / ga : 0.0;
      const TWayDeflection down = OneWay(parts, true, perCoef, perkNm);
      const TWayDeflection up = OneWay(parts, false, perCoef, perkNm);
      const auto m = static_cast<float>(down.MomentSum());
      const float uv = m != 0 ? static_cast<float>(1.2 * 1e6 * m / ga) : 0.0f;
      if (CheckAll) {
        PrintLines.Add("");
        PrintLines.Add(
            "Instantaneous mid-span shear deflection, u<\\>inst,v</> = 1.2M<\\>unf</>/(G<\\>mean</>A) "
            "where " +
            GWhere());
        PrintLines.Add("  u<\\>inst,v</> = 1.2 x " + TimAuto(m) + " x 10<6>/(" + GText() + " x " +
                       TimFixed(0, B) + " x " + TimFixed(0, D) + ") = " + TimFixed(2, uv) + " mm");
        PrintLines.Add("");
        PrintLines.Add(
            "<n>Final shear deflection is assumed to increase in proportion to total bending deflection");
        PrintLines.Add("");
        AddToBoth("!-20,-31,-42,-50,-60,-73,80");
        AddToBoth(Keep4().substr(0, 1) + "\x06" + "Mid-span deflections:<!><!>/EI<8> x 1e<!>Inst. mm" +
                  "<!> <\\>def</>k<!> <\\>2</><*>y<-><!>Final mm");
        AddToBoth("!-20,-29,-40,-50,-60,-71,75");
      }
      float sumInst = 0, sumFin = 0;
      for (int d = duDead; d <= duTotal; ++d) {
        const auto dur = static_cast<TLoadDur>(d);
        const auto c = static_cast<float>(down.Coef[static_cast<std::size_t>(d)]);
        const float ui = ei != 0 ? static_cast<float>(c * 1000 / ei) : 0.0f;
        const float uf = ui * (1 + kdef * en1990::Psi2(dur));
        sumInst += ui;
        sumFin += uf;
        if (c != 0 && CheckAll)
          AddToBoth("<!>" + std::string(LoadDurCodes[d]) + ":<!>" + TimFixed(L.DefDP(), c) + "<!>" +
                    TimFixed(2, ui) + "<!>" + TimFixed(2, kdef) + "<!>" + TimFixed(2, en1990::Psi2(dur)) +
                    "<!>" + TimFixed(2, uf));
      }
      const float ufv = sumInst != 0 ? sumFin / sumInst * uv : 0.0f;
      DefInst = sumInst + uv;
      DefFin = sumFin + ufv;
      total = DefFin;
      const bool ok = std::fabs(DefFin) <= std::fabs(SpanDefLimit);
      if (CheckAll) {
        AddToBoth(Keep4().substr(0, 1) + "\x03" + "<!>Shear deflection:<!><!>" + TimFixed(2, uv) +
                  "<!><!><!>" + TimFixed(2, ufv));
        AddToBoth("<!>Total mm.<!><!><U><O>" + TimFixed(2, DefInst) + "<o><u><!><!><!><e><U><O>" +
                  TimFixed(2, DefFin) + "<o><u><-><!>" + PassFailSuffix(ok));
      }
      // The span lifted, by the permanent actions or with a variable one, is
      // checked against the same limit; a variable action that relieves
      // it is never counted as present.
      if (const double uf = up.Fin(kdef); ShowsUpward(uf)) {
        const double ui = up.Inst();
        if (CheckAll) {
          AddToBoth("");
          AddToBoth(UpwardLine("mid-span", ui, uf, std::fabs(uf) <= std::fabs(SpanDefLimit)));
        }
        if (std::fabs(uf) > std::fabs(total)) {
          DefInst = static_cast<float>(ui);
          DefFin = total = static_cast<float>(uf);
        }
      }
    }
    if (std::fabs(total) > std::fabs(SpanDefLimit))
      AddFailMode(fmDeflection);
    else if (SpanDefLimit > 0 && FlagTest(std::fabs(total), SpanDefLimit))
      AddFlagMode(fmDeflection);
  });

  if (L.IsBeam()) {
    auto cant = [&](int End) {
      const bool lh = End == 1;
      const float len = lh ? L.LHCantLen() : L.RHCantLen();
      const float limit = lh ? CantR1DefLimit : CantR2DefLimit;
      const double ie = I() * E();
      // Shear deformation at the tip, taken as the span's is (G as there, form
      // factor 1.2 on the whole area): the cantilever's own shear, and the
      // span's under the root moment, which turns the section at the support
      // by M/(L.G.A/1.2), give 1.2M(1 + a/L)/(G.A) with M the root moment.
      // The far cantilever's shear turns the tip up, so it is left out.
      const double span = L.Span(), ga = GMean() * B * D;
      const double shearPerkNm = ga > 0 && span > 0 ? 1.2 * 1e6 * (1 + len / span) / ga : 0.0;
      // Each variable action where it deflects the tip that way, bending and
      // shear together; the root's hogging moment is the shear's.
      const std::vector<TEnvDeflectionPart> parts =
          L.Envelope().TipDeflectionParts(lh ? TMemberPart::LHCant : TMemberPart::RHCant);
      const double perCoef = ie != 0 ? 1e8 / ie : 0.0;
      const TWayDeflection way = OneWay(parts, true, perCoef, -shearPerkNm);
      const auto dead = static_cast<float>(way.Permanent), live = static_cast<float>(way.Variable);
      const float inst = ie != 0 ? static_cast<float>((dead + live) * 1e8 / ie) : 0.0f;
      // The limit is on the final deflection: each category creeps by psi2.k_def.
      const double shearRoot = -way.MomentSum(), shearInst = shearRoot * shearPerkNm;
      const auto delta = static_cast<float>(way.Fin(kdef));
      const float ratio = len > 0 ? delta / (len * 1000) : 0.0f;
      const bool ok = std::fabs(delta) <= limit;
      if (CheckAll) {
        const std::string s = (L.IsLHCantBeam() && L.IsRHCantBeam()) ? "s" : "";
        const std::string head =
            std::string(lh ? "LH" : "RH") + " cantilever final deflection (LL on cant" + s + " only) = ";
        DispLines.Add("");
        DispLines.Add(head + TimFixed(2, delta) + " mm  (" + TimFixed(4, ratio) + " L)" + PassFailSuffix(ok));
        PrintLines.Add("");
        PrintLines.Add(std::string(lh ? "LH" : "RH") + " cantilever instantaneous deflection = (" +
                       TimFixed(2, dead) + "+" + TimFixed(2, live) + ")" + " x 10<8>/(" + TimWhole(E()) +
                       " x " + TimWhole(I()) + ") = " + TimFixed(2, inst) + " mm");
        PrintLines.Add(
            "Instantaneous shear deflection at the tip, u<\\>inst,v</> = 1.2M<\\>root</>(1 + a/L)/"
            "(G<\\>mean</>A) where " +
            GWhere());
        PrintLines.Add("  u<\\>inst,v</> = 1.2 x " + TimAuto(static_cast<float>(shearRoot)) +
                       " x 10<6> x (1 + " + TimTrim(3, len) + "/" + TimTrim(3, L.Span()) + ")/(" + GText() +
                       " x " + TimFixed(0, B) + " x " + TimFixed(0, D) +
                       ") = " + TimFixed(2, static_cast<float>(shearInst)) + " mm");
        PrintLines.Add(head + "<*>S<-><I>u<i><\\>inst</>(1 + <*>y<-><\\>2</>.k<\\>def</>) = " +
                       TimFixed(2, delta) + " mm  (" + TimFixed(4, ratio) + " L)" + PassFailSuffix(ok));
      }
      // The tip lifted, by the permanent actions or with a variable one: a
      // variable action that presses it down never holds it (EN 1990 6.5.3).
      const TWayDeflection up = OneWay(parts, false, perCoef, -shearPerkNm);
      float worst = std::fabs(delta);
      if (const double uf = up.Fin(kdef); ShowsUpward(uf)) {
        if (CheckAll) {
          PrintLines.Add("");
          AddToBoth(UpwardLine(std::string(lh ? "LH" : "RH") + " cantilever tip", up.Inst(), uf,
                               std::fabs(uf) <= limit));
        }
        worst = std::max(worst, static_cast<float>(std::fabs(uf)));
      }
      if (std::fabs(worst) > limit)
        AddFailMode(fmCantDef);
      else if (FlagTest(std::fabs(worst), limit))
        AddFlagMode(fmCantDef);
    };
    if (L.IsLHCantBeam()) StageGuard("Error checking R1 cantilever deflection: ", [&] { cant(1); });
    if (L.IsRHCantBeam()) StageGuard("Error checking R2 cantilever deflection: ", [&] { cant(2); });
  }

  if (L.IsCantOnly()) {
    StageGuard("Error checking cantilever deflection: ", [&] {
      PrintLines.Add("");
      AddToBoth("!-20,-31,-42,-50,-60,-73,80");
      AddToBoth(Keep4().substr(0, 1) + "\x06" + "$ End deflections:<!><!>/EI<8> x 1e<!>Inst. mm" +
                "<!> <\\>2</><*>y<-><!> <\\>def</>k<!>Final mm");
      AddToBoth("!-20,-29,-40,-50,-60,-71,75");
      float sumInst = 0, sumFin = 0;
      // Shear at the tip of a cantilever alone is 1.2M_root/(G.A) (G as the span's,
      // form factor 1.2), each category creeping as its bending does.
      const double ga = GMean() * B * D;
      // Each variable action where it deflects the tip that way, bending and
      // shear together; the root's hogging moment is the shear's.
      const std::vector<TEnvDeflectionPart> parts = L.Envelope().TipDeflectionParts(TMemberPart::RHCant);
      const double perCoef = ei != 0 ? 1000 / ei : 0.0, perkNm = ga > 0 ? -1.2e6 / ga : 0.0;
      const TWayDeflection down = OneWay(parts, true, perCoef, perkNm);
      double shearInst = 0, shearFin = 0, root = 0;
      for (int d = duDead; d <= duTotal; ++d) {
        const auto dur = static_cast<TLoadDur>(d);
        const auto c = static_cast<float>(down.Coef[static_cast<std::size_t>(d)]);
        const float ui = ei != 0 ? static_cast<float>(c * 1000 / ei) : 0.0f;
        const float uf = ui * (1 + kdef * en1990::Psi2(dur));
        sumInst += ui;
        sumFin += uf;
        const double m = -down.Moment[static_cast<std::size_t>(d)];
        const double uv = ga > 0 ? 1.2 * m * 1e6 / ga : 0.0;
        root += m;
        shearInst += uv;
        shearFin += uv * (1 + kdef * en1990::Psi2(dur));
        if (c != 0)
          AddToBoth("<!>" + std::string(LoadDurCodes[d]) + ":<!>" + TimFixed(2, c) + "<!>" + TimFixed(2, ui) +
                    "<!>" + TimFixed(2, en1990::Psi2(dur)) + "<!>" + TimFixed(2, kdef) + "<!>" +
                    TimFixed(2, uf));
      }
      DefInst = static_cast<float>(sumInst + shearInst);
      DefFin = static_cast<float>(sumFin + shearFin);
      const bool ok = std::fabs(DefFin) <= CantR2DefLimit;
      AddToBoth(Keep4().substr(0, 1) + "\x03" + "<!>Shear deflection:<!><!>" +
                TimFixed(2, static_cast<float>(shearInst)) + "<!><!><!>" +
                TimFixed(2, static_cast<float>(shearFin)));
      AddToBoth("<!>Total mm.<!><!><U><O>" + TimFixed(2, DefInst) + "<o><u><!><!><!><e><U><O>" +
                TimFixed(2, DefFin) + "<o><u><-><!>" + PassFailSuffix(ok));
      PrintLines.Add("");
      PrintLines.Add(
          "Instantaneous shear deflection at the tip, u<\\>inst,v</> = 1.2M<\\>root</>/(G<\\>mean</>A) "
          "where " +
          GWhere());
      PrintLines.Add("  u<\\>inst,v</> = 1.2 x " + TimAuto(static_cast<float>(root)) + " x 10<6>/(" +
                     GText() + " x " + TimFixed(0, B) + " x " + TimFixed(0, D) +
                     ") = " + TimFixed(2, static_cast<float>(shearInst)) + " mm");
      // The tip lifted, by the permanent actions or with a variable one.
      const TWayDeflection up = OneWay(parts, false, perCoef, perkNm);
      if (const double uf = up.Fin(kdef); ShowsUpward(uf)) {
        PrintLines.Add("");
        AddToBoth(UpwardLine("tip", up.Inst(), uf, std::fabs(uf) <= CantR2DefLimit));
        if (std::fabs(uf) > std::fabs(DefFin)) {
          DefInst = static_cast<float>(up.Inst());
          DefFin = static_cast<float>(uf);
        }
      }
      if (std::fabs(DefFin) > CantR2DefLimit)
        AddFailMode(fmCantDef);
      else if (FlagTest(std::fabs(DefFin), CantR2DefLimit))
        AddFlagMode(fmCantDef);
    });
  }
}
