// The check of one web opening in a rolled I-section to SCI P355, with the
// stiffener welds to EN 1993-1-8. The passes iterate the division of the shear
// between the tees (in proportion to their moment resistances) and, for
// program-selected stiffeners, the stiffener size.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "beam/beam.h"
#include "core/evaluator.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "loads/action_envelope.h"
#include "loads/beam_load.h"
#include "model/calc_format.h"
#include "model/calc_item.h"
#include "model/markup.h"
#include "model/note_lines.h"
#include "platform/errors.h"
#include "sections/steel_section.h"
#include "steelbeam/web_opening.h"

namespace {

// Recalc's loop is bounded because nothing guarantees that it settles: the shear shares are damped
// towards a moving target while stiffeners may still be growing. EndOfPass is told when the last
// pass is running, so the bound and that flag must stay tied together.
constexpr int kMaxPasses = 25;
// A beam with more loads than this makes StartPass raise instead of reading the first fifty, so
// the opening is reported as not completed and is not checked against part of the loads.
constexpr int kMaxPointLoads = 50;
// Markup that the sheet's formulas put in front of the 3 or 12 whose square root the code takes.
const char* const kRoot = "<`>";
constexpr double kPi = 3.14159265358979323846;

std::string FA(double x) { return FormatShortValue(x); }
std::string FB(double x) { return FormatPropertyValue(x); }
// One decimal with a needless ending trimmed, so 12.0 prints as "12" and 12.5 stays "12.5".
std::string FC(double x) {
  std::string s = FloatToStrDP(1, false, x);
  const std::string z = FloatToStrDP(1, false, 0.0);
  // The decimal separator is taken from the formatted zero, whose second character it is, so
  // trimming follows whatever separator FloatToStrDP writes.
  const char sep = z.size() > 1 ? z[1] : '.';
  // Zeros are stripped only when a separator is present; without this test a whole number such as
  // 100 would shrink to 1.
  if (s.find(sep) != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == sep) s.pop_back();
  }
  return s;
}
std::string FD(int k, double x) { return FloatToStrDP(k, false, x); }
std::string FE(double x) { return FloatToStrDP(AutoDecimals(static_cast<float>(x)), false, x); }
std::string I(int v) { return std::to_string(v); }
std::string PF(bool ok) { return PassFailSuffix(ok); }

// Class 2, 3 or 4 of a flange class; 0 when the section gives none.
int FlangeClassNo(TSectClass c) {
  // Plastic and compact flanges share the number 2 because the only question asked later is
  // whether the tees may use a plastic modulus.
  switch (c) {
    case sePlastic:
    case seCompact:
      return 2;
    case seSemiCompact:
      return 3;
    case seSlender:
      return 4;
    default:
      // Classify does not treat 0 as Class 4 throughout: an unstiffened tee then comes out as
      // Class 3 and a stiffened one as Class 4. Either way TeeResistance takes the elastic route.
      return 0;
  }
}

// A stage that raises is reported and noted in Failed: the opening then
// fails with the reason, never passes on what the stage left.
void Guard(std::vector<std::string>& Failed, const std::string& Stage, const std::function<void()>& Run) {
  try {
    // The probe runs inside the try, so an exception thrown by it is handled exactly like a
    // failure of the stage it precedes.
    if (THole::StageProbe) THole::StageProbe(Stage);
    Run();
  } catch (const std::exception& e) {
    ShowErrorBox("Error", Stage, std::string("Error: ") + e.what());
    const std::string reason = Stage + ": " + e.what();
    // Failed lives through all the passes, so a stage that raises the same error on each of them
    // is listed once. It also means an error in an early pass still fails the opening after a
    // later pass has gone through.
    if (std::find(Failed.begin(), Failed.end(), reason) == Failed.end()) Failed.push_back(reason);
  }
}

// The larger magnitude of a range.
double Magnitude(const TEnvRange& R) {
  // The least value may be a large negative one: a range from -180 to 120 gives 180.
  return std::max(std::fabs(R.Greatest.Value), std::fabs(R.Least.Value));
}

}  // namespace

// Called with the stage's name before each guarded stage when it has been set; Guard skips it
// while it is empty.
std::function<void(const std::string&)> THole::StageProbe;

// State passed between the stage methods during one Recalc. It is built once, before the loop, so
// Sec and Failed last through all the passes, while StartPass renews the load positions and the
// unread flag. Stop is raised by Limits and ends the loop.
struct THole::TPass {
  // A reference to the opening's own work record, so what the stages write outlives this object.
  TOpeningWork& W;
  // Stays null when the section is not a TStlSection; Classify then works with flange class 0.
  TStlSection* Sec = nullptr;
  // Positions of the point loads in metres along the span, the same measure as the opening's start
  // and end.
  std::vector<float> PL;
  bool Stop = false;
  // The position of the top of the opening could not be read.
  bool VPosUnread = false;
  // The stages that raised, with their reasons.
  std::vector<std::string> Failed;
  explicit TPass(TOpeningWork& w) : W(w) {}
};

// Runs once, ahead of the passes, for the values no pass changes: section, steel strength, plate
// thickness and end shears. The stiffener count and width set here are only a starting point.
// Program-selected stiffeners begin at none, so EndOfPass adds steel only where a check calls for
// it.
void THole::SetUp(TPass& P) {
  TOpeningWork& w = P.W;
  THolePosData& d = *PosData;
  w.n = AutoStiff() ? 0 : d.DefStiffCount;
  w.br = AutoStiff() ? 0 : d.DefStiffWid;
  TBaseStlSection* base = StlSec();
  P.Sec = dynamic_cast<TStlSection*>(base);
  if (base) {
    w.h = base->Depth;
    w.b = base->Width;
    w.tw = base->WebT;
    w.tf = base->FlangeT;
    w.A = base->CSA;
    w.Av = base->ShearArea();
    w.Af = w.b * w.tf;
    w.fy = SteelFy(StlGrade, base->FlangeT);
    // For a strength of 355 this gives 0.81. A strength of zero would divide by zero, so the
    // factor falls back to 1.
    w.eps = w.fy > 0 ? std::sqrt(235.0 / w.fy) : 1;
  }
  Guard(P.Failed, "Error setting stiffener size", [&] {
    if (AutoStiff()) {
      // The plate thickness follows the web in steps: a 7.5 mm web gets 6 mm, a 9 mm web 8 mm, an
      // 11 mm web 10 mm, and 12 mm or more gets 12 mm. It is fixed from here on, since the passes
      // grow only the width and the number of sides.
      w.tr = w.tw < 8 ? 6 : w.tw < 10 ? 8 : w.tw < 12 ? 10 : 12;
    } else {
      w.tr = d.DefStiffThk > 0 ? d.DefStiffThk : 8;
      w.n = d.DefStiffCount;
      // The width is written into the opening's data and not just into the working copy, so a
      // count given without a width becomes a 40 mm plate from now on.
      if (w.n > 0 && d.DefStiffWid <= 0) d.DefStiffWid = 40;
      w.br = d.DefStiffWid;
    }
    w.cr = w.tr == 10 ? 10 : 8;
  });
  // Design shear: the larger end shear of the opening.
  TBeamLoadList* L = Loads();
  // Without loads the section and stiffener values above are already in place; only the shears
  // keep what a fresh TOpeningWork holds.
  if (!L) return;
  // The larger end shear of either sign from the envelope; the sheet says
  // uplift where that shear runs against the permanent loads' own there,
  // whatever lifts the member.
  const TActionEnvelope& env = L->Envelope();
  // The start of the opening goes first, and its end replaces it only when strictly larger, so
  // equal shears are reported at the R1 end.
  for (const bool atEnd : {false, true}) {
    const double x = atEnd ? w.xe : w.xs;
    const TEnvRange r = env.ShearAt(x);
    // The value kept is signed, because the uplift test below needs the direction and not just the
    // size.
    const bool least = std::fabs(r.Least.Value) > std::fabs(r.Greatest.Value);
    const TEnvValue& v = least ? r.Least : r.Greatest;
    if (atEnd && !(std::fabs(v.Value) > w.VEnd)) continue;
    w.VEnd = std::fabs(v.Value);
    w.VEndAtEnd = atEnd;
    w.VEndEq = v.Eqn;
    const float h = 1e-3f, xf = static_cast<float>(x);
    // The change in the permanent moment from 1 mm before the point to 1 mm after it has the sign
    // of the permanent shear there. It is not divided by the distance, because only its sign is
    // used.
    const double perm = L->BMat(xf + h, loMax, TLoadDurs{duDead}, eqNoFactor) -
                        L->BMat(xf - h, loMax, TLoadDurs{duDead}, eqNoFactor);
    // A negative product means the two shears run in opposite directions. A permanent shear of
    // zero gives zero, which does not count as uplift.
    w.VEndUplift = v.Value * perm < 0;
  }
  w.VEdMax = Magnitude(env.ShearOver(TMemberPart::Span));
  fQADesSF = FA(w.VEnd);
  // High shear means more than half of the beam's largest shear: with a maximum of 200 kN, an end
  // shear of 110 kN counts and one of 100 kN does not. Limits uses this to shorten the permitted
  // opening length.
  w.HiShear = std::fabs(0.5 * w.VEdMax) < std::fabs(w.VEnd);
}

// Repeats on each pass because EndOfPass may have changed the stiffeners. It settles the vertical
// position and the tee stems, fetches the point loads and decides whether stiffeners are required,
// all of which Describe and Limits rely on.
void THole::StartPass(TPass& P) {
  TOpeningWork& w = P.W;
  THolePosData& d = *PosData;
  w.NeedStiff = false;
  // In this band of lengths an opening is acceptable only when stiffened. One 300 mm deep needs
  // stiffeners from just over 750 mm up to 1200 mm; beyond that Limits rejects it even with them.
  if (d.Len > 2.5 * d.Ht && d.Len <= 4.0 * d.Ht) {
    w.NeedStiff = true;
    if (w.n < 1) {
      // Cleared in the opening's own data, so the user's choice of dimensions stays switched off
      // after this check ends.
      d.UseDefStiffDims = false;
      w.n = 1;
      if (w.br <= 0) w.br = 40;
    }
  }
  // A leading equals sign means centred. The text is rewritten with the depth it works out to, so
  // a 300 mm opening in a 500 mm beam shows "= (100)". It must keep the leading sign, or the next
  // pass would read it as a typed position.
  if (FirstChar(d.VPosXP) == '=') {
    const TTeeStems stems = CentredTeeStems(w.h, w.tf, d.Ht);
    w.st = stems.Top;
    w.sb = stems.Bottom;
    w.T = (w.h - d.Ht) / 2;
    d.VPosXP = "= (" + FD(0, w.T) + ")";
  } else {
    std::string xp = d.VPosXP;
    while (!xp.empty() && xp.back() == ' ') xp.pop_back();
    // The copy is taken after trailing spaces are trimmed, so the stored text is replaced only
    // when the evaluation itself has altered it.
    const std::string before = xp;
    w.T = EvaluateLength(xp, TLengthUnit::Millimetres, 7);
    // Must be asked straight after the evaluation, as it speaks of the last expression. Nothing is
    // refused here: Limits does that, once Describe has run.
    P.VPosUnread = LastExpressionCancelled();
    if (xp != before) d.VPosXP = xp;
    const TTeeStems stems = TeeStemsBelow(w.T, w.h, w.tf, d.Ht);
    w.st = stems.Top;
    w.sb = stems.Bottom;
  }
  TeeStemLenAct.t = static_cast<float>(w.st);
  TeeStemLenAct.b = static_cast<float>(w.sb);
  // A typed position that lands within 0.01 mm of centre counts as centred. This selects the
  // shorter sheet text and lets Limits leave out the tee ratio test.
  w.IsCentred = std::fabs(w.st - w.sb) < 0.01;
  P.PL.clear();
  Guard(P.Failed, "Error getting PL positions", [&] {
    // The main form is asked for the positions one at a time, numbered from 1.
    const int count =
        static_cast<int>(SendToMainForm(WM_APP_GETPLCOUNT, static_cast<platform::WPARAM>(Owner->Id())));
    if (count > kMaxPointLoads) throw platform::ERangeError("Range check error");
    for (int i = 1; i <= count; ++i)
      P.PL.push_back(SendToMainFormGetFloat(WM_APP_GETPLPOSITION, static_cast<platform::WPARAM>(Owner->Id()),
                                            static_cast<platform::LPARAM>(i)));
  });
  Guard(P.Failed, "Error on PL initial check", [&] {
    // These are the clear distances to a point load that a stiffened opening needs; twice as much
    // is needed without stiffeners, matching the distances in Limits.
    double dist = d.Shape == hsCircle ? 0.25 * w.h : 0.5 * w.h;
    auto within = [&](double dd) {
      for (float p : P.PL)
        if (w.xs - dd / 1000 <= p && p < w.xe + dd / 1000) return true;
      return false;
    };
    // A load between the two distances is allowed beside a stiffened opening but not beside a
    // plain one. For a circle in a 400 mm beam that means a load more than 100 mm but less than
    // 200 mm from its edge.
    if (!within(dist) && within(2 * dist)) w.NeedStiff = true;
  });
  // The members used outside the pass take the stiffeners this pass is about to check; Recalc
  // refreshes the count and width after EndOfPass.
  fStiffCount = w.n;
  fStiffThk = w.tr;
  fStiffWid = w.br;
  fStiffClr = w.cr;
}

// Besides writing the heading, this sets four depths that later stages need: the stems used for
// bending and the whole tee depths. It therefore has to follow StartPass and come before Limits
// and Classify.
void THole::Describe(TPass& P) {
  TOpeningWork& w = P.W;
  THolePosData& d = *PosData;
  Lines.Add("");
  Lines.Add("<¨>");
  Lines.Add("");
  std::string head;
  if (d.Shape == hsCircle)
    head = "<h>Web opening " + I(HoleNo()) + "<->: <->" + I(d.Len) + "mm dia<->, " + FD(2, d.x1) + " - " +
           FD(2, w.xe) + " m from R1";
  else
    head = "<h>Web opening " + I(HoleNo()) + "<->: <e>" + I(d.Len) + "mm x " + I(d.Ht) + "mm deep<->" +
           (d.Shape == hsElongated ? " elongated circle" : "") + ", " + FD(2, w.xs) + " - " + FD(2, w.xe) +
           " m from R1";
  if (w.IsCentred) head += ", vertically centered about N.A.";
  Lines.Add(head);
  Guard(P.Failed, "Error validating beam opening vpos", [&] {
    Lines.Add("");
    if (!w.IsCentred) Lines.Add("Top of opening is " + FC(w.T) + " mm below top of beam");
    if (w.IsCentred) {
      Lines.Add("Upper and lower tee depths = " + FD(1, w.st) + "/" + FD(1, w.st + w.tf) +
                " mm excluding/including flange");
    } else {
      Lines.Add("Upper tee depth = " + FD(1, w.st) + "/" + FD(1, w.st + w.tf) +
                " mm excluding/including flange");
      Lines.Add("Lower tee depth = " + FD(1, w.sb) + "/" + FD(1, w.sb + w.tf) + " mm do.");
    }
    // These start as the true stems and may shrink or grow afterwards: a plain circle lengthens
    // them just below, and Classify cuts back a slender one. The true stems are left alone for the
    // geometric limits.
    w.et = w.st;
    w.eb = w.sb;
    const std::string S = AutoStiff() ? " <n>(program-selected size)" : " <n>(user-selected size)";
    if (w.n == 0 && d.Shape == hsCircle) {
      // Lowering the opening height to 0.9 of the diameter gives each tee 0.05 of it. A 300 mm
      // circle with 100 mm stems is taken as having 115 mm stems in bending.
      w.et = w.st + 0.05 * d.Ht;
      w.eb = w.sb + 0.05 * d.Ht;
      std::string l = "Take circular opening height as 0.9h<\\>o</>: tee depths taken as " + FD(1, w.et) +
                      "/" + FD(1, w.et + w.tf);
      l += w.IsCentred ? " mm" : "; " + FD(1, w.eb) + "/" + FD(1, w.eb + w.tf) + " mm";
      Lines.Add(l);
      Lines.Add("<n>(for Vierendeel bending only: tee areas and shear areas are those at its centre)");
    } else if (w.n == 0) {
      Lines.Add("Opening is unstiffened");
    } else if (w.n == 1) {
      Lines.Add("Single-sided " + I(w.br) + " x " + I(w.tr) + " stiffeners, top and bottom, " + I(w.cr) +
                " mm clear of opening" + S);
    } else {
      Lines.Add(I(w.br) + " x " + I(w.tr) + " stiffeners, top and" + " bottom, both sides of web, " +
                I(w.cr) + " mm clear of opening" + S);
    }
  });
  // Taken from the true stems, not from the lengthened ones, so the size limits judge the tees as
  // they will be cut. Being outside the guarded stage, they are set even if writing the text
  // raises.
  w.dt = w.st + w.tf;
  w.db = w.sb + w.tf;
}

// Failures come in two kinds. A failed size test is listed and the remaining tests still run, so
// the user sees them all, and the stop follows at the end. A refusal, for openings the method does
// not cover at all, wipes the sheet and stops at once.
void THole::Limits(TPass& P) {
  TOpeningWork& w = P.W;
  THolePosData& d = *PosData;
  Lines.Add("<½>");
  Lines.Add("<e>Check opening position and size <r>[P355 2.7]");
  w.Checkable = true;
  auto test = [&](const std::string& text, bool ok) {
    Lines.Add(text + PF(ok));
    if (!ok) w.Checkable = false;
  };
  // An opening the program cannot check is no pass.
  auto refuse = [&](const std::string& text) {
    // Clearing drops the description already written, leaving the refusal as the opening's only
    // text.
    Lines.Clear();
    Lines.Add("");
    Lines.Add(text + PF(false));
    FaiLModes.Include(fmCannotHandle);
    P.Stop = true;
  };
  Guard(P.Failed, "Error validating web opening data", [&] {
    // Comes before the size tests because the stems they judge were worked out from this position.
    if (P.VPosUnread)
      return refuse("Position of the top of the opening \"" + SheetText(d.VPosXP) + "\" cannot be read");
    // The beam's grade kept as a text none of the program's: its stand-in is
    // no grade to check an opening on.
    if (TStlGrade g; !FetchKnownStlGrade(Owner->Id(), g))
      return refuse("The beam's steel grade is none the program knows: opening not checked");
    TBaseStlSection* s = StlSec();
    if (s && s->IsHollow()) return refuse("Openings in hollow sections are not handled by Lintora");
    if (s && s->IsASB()) return refuse("Openings in ASB sections are not handled by Lintora");
    if (s && s->IsChannel()) return refuse("Openings in channels are not handled by Lintora");
    if (FetchNoOfSecs(Owner->Id()) > 1)
      return refuse("Lintora does not handle openings in multi-section beams");
    // The guidance's rules are for openings between two supports.
    if (TBeamLoadList* L = Loads(); L && L->IsCantOnly())
      return refuse("Openings in cantilevers are not handled by Lintora");
    if (w.xs < 0 || w.xe > Span) return refuse("<e>WARNING<->: Opening falls outside span !!!");
    // Only a warning: Checkable is left as it is. In a beam 500 mm deep it appears when the
    // opening comes within 1.0 m of either support.
    if (w.xs < 2 * w.h / 1000 || w.xe > Span - 2 * w.h / 1000) {
      Lines.Add("");
      Lines.Add("<e>WARNING<->: Opening is within 2D of support");
    }
    // Every opening keeps its posts to both supports: one beside it on the
    // way leaves the support's side of the web no stronger.
    const int wR1 = static_cast<int>(std::nearbyint(w.xs * 1000));
    // Both end posts are rounded to whole millimetres before they are compared. The position is
    // held as a float in metres, and without rounding a post of exactly the required width could
    // fail by a tiny fraction.
    const int wR2 = static_cast<int>(std::nearbyint((Span - w.xe) * 1000));
    // Every tee keeps 30 mm of web clear of its flange and a tenth of the
    // beam's depth, whatever the opening's shape.
    auto stems = [&] {
      if (w.IsCentred) {
        test("Depth of tee stems (" + FD(1, w.st) + " mm) >= 30 mm", w.st >= 30);
      } else {
        test("Depth of top tee stem (" + FD(1, w.st) + " mm) >= 30 mm", w.st >= 30);
        test("Depth of bottom tee stem (" + FD(1, w.sb) + " mm) >= 30 mm", w.sb >= 30);
      }
    };
    auto tenth = [&] {
      test("Depth of tees (" + FD(1, w.dt) + "/" + FD(1, w.db) + " mm) >= 0.1h (" + FD(1, w.h / 10) + " mm)",
           w.dt >= w.h / 10 && w.db >= w.h / 10);
    };
    if (d.Shape == hsCircle) {
      Lines.Add("");
      test("Diameter of opening (" + I(d.Ht) + " mm) <= 0.8h (" + FD(0, 0.8 * w.h) + " mm)",
           d.Len <= 0.8 * w.h);
      stems();
      // A centred circle needs neither test: its tees are equal, and a diameter of at most 0.8h
      // already leaves each of them at least 0.1h.
      if (!w.IsCentred) {
        tenth();
        const double r = w.db / w.dt;
        test("Ratio of tee depths h<\\>b</>/h<\\>t</> (" + FD(1, r) + ") >= 0.5 and <= 3.0",
             r >= 0.5 && r <= 3.0);
      }
      // Dividing by 2.0 keeps the half millimetre of an odd height, which integer division would
      // drop.
      test("Check R1 end post width (" + I(wR1) + " mm) >= 0.5h<\\>o</> (" + FC(d.Ht / 2.0) + " mm)",
           wR1 >= d.Ht / 2.0);
      test("Check R2 end post width (" + I(wR2) + " mm) >= 0.5h<\\>o</> (" + FC(d.Ht / 2.0) + " mm)",
           wR2 >= d.Ht / 2.0);
    } else if (d.Shape == hsRect || d.Shape == hsElongated) {
      Lines.Add("");
      test("Max height of opening (" + I(d.Ht) + " mm) <= 0.7h (" + FD(0, 0.7 * w.h) + " mm)",
           d.Ht <= 0.7 * w.h);
      stems();
      // Centred openings skip these as well: the 0.7h limit on height leaves each tee 0.15h, and
      // their ratio is 1.
      if (!w.IsCentred) {
        tenth();
        const double r = w.db / w.dt;
        // The ratio is bottom over top, so the lower bound of 1.0 keeps a rectangular or elongated
        // opening from sitting below mid-depth. Circles may go down to 0.5.
        test("Ratio of tee depths h<\\>b</>/h<\\>t</> (" + FD(1, r) + ") >= 1.0 and <= 2.0",
             r >= 1.0 && r <= 2.0);
      }
      if (w.n == 0)
        test("Depth of unstiffened top tee (" + FD(1, w.dt) + " mm) >= 0.1 l<\\>o</> (" +
                 FD(1, d.Len / 10.0) + " mm)",
             w.dt >= d.Len / 10.0);
      // The length limit depends on the stiffeners of this pass: for a 300 mm deep opening it is
      // 750 mm without them and 1200 mm with them.
      bool lengthOK;
      if (w.n == 0) {
        lengthOK = d.Len <= 2.5 * d.Ht;
        test("Unstiffened opening length (" + I(d.Len) + " mm) " + " <= 2.5h<\\>o</> (" + FB(2.5 * d.Ht) +
                 " mm)",
             lengthOK);
      } else {
        lengthOK = d.Len <= 4.0 * d.Ht;
        test("Stiffened opening length (" + I(d.Len) + " mm) " + " <= 4.0h<\\>o</> (" + FB(4.0 * d.Ht) +
                 " mm)",
             lengthOK);
      }
      // The tighter limit for high shear is tried only when the ordinary one is met, so an
      // overlong opening is not failed twice for the same length.
      if (lengthOK && w.HiShear) {
        const bool stiff = w.n > 0;
        // For a 300 mm deep opening in high shear this allows 450 mm unstiffened and 750 mm
        // stiffened.
        const double k = stiff ? 2.5 : 1.5;
        const bool over = d.Len > k * d.Ht;
        const std::string line = std::string(stiff ? "Stiffened" : "Unstiffened") + " opening length (" +
                                 I(d.Len) + " mm) " + "in high shear area" +
                                 (stiff ? " <= 2.5h<\\>o</> (" : " <= 1.5h<\\>o</> (") + FB(k * d.Ht) +
                                 " mm)";
        // Only the construction stage may go past this limit, and only when
        // the user says the analysis is of that stage.
        if (!over) {
          Lines.Add(line + PF(true));
        } else if (d.ConstructionStage) {
          Lines.Add(line + " exceeded");
          Lines.Add("<n>Accepted only because this is stated to be a construction stage analysis");
        } else {
          // Unlike a failed size test, this leaves Checkable set. The resistances are still worked
          // out and shown, while the failure mode marks the opening as failed.
          w.HiShearOver = true;
          Lines.Add(line + PF(false));
          Lines.Add("<n>Only a construction stage analysis may exceed it, and this is not stated to be one");
          FaiLModes.Include(fmCannotHandle);
        }
      }
      if (d.Shape == hsRect) {
        // The radius is the larger of twice the web thickness and 15 mm, so a 9 mm web gives 18
        // mm. It is an instruction on the sheet, not a test.
        const double r = std::max(2 * w.tw, 15.0);
        Lines.Add("Opening corners to be predrilled to a minimum radius of " + FD(0, r) + " mm");
      }
      // Openings with a straight length need posts as wide as both the beam's depth and the
      // opening's length, which is far more than the half height asked of a circle.
      test("Check R1 end post width (" + I(wR1) + " mm) >= h (" + FB(w.h) + " mm) and >= l<\\>o</> (" +
               I(d.Len) + " mm)",
           wR1 >= w.h && wR1 >= d.Len);
      test("Check R2 end post width (" + I(wR2) + " mm) >= h (" + FC(w.h) + " mm) and >= l<\\>o</> (" +
               I(d.Len) + " mm)",
           wR2 >= w.h && wR2 >= d.Len);
    }
    const bool stiff = w.n > 0;
    double dist;
    std::string label;
    if (d.Shape == hsCircle) {
      dist = stiff ? 0.25 * w.h : 0.5 * w.h;
      label = stiff ? "0.25h" : "0.5h";
    } else {
      // Stiffening halves the clear distance for either kind of opening, and a circle needs half
      // the distance of a rectangle in the same state.
      dist = stiff ? 0.5 * w.h : w.h;
      label = stiff ? "0.5h" : "h";
    }
    const int count =
        static_cast<int>(SendToMainForm(WM_APP_GETPLCOUNT, static_cast<platform::WPARAM>(Owner->Id())));
    const std::string within = label + " (" + FD(0, dist) + " mm) of opening";
    if (count <= 0) {
      Lines.Add("Check no point loads within " + within + ": N/A");
    } else {
      bool any = false;
      // Uses the positions StartPass fetched in this pass. A load exactly at the near limit counts
      // as within, and one exactly at the far limit does not.
      for (float p : P.PL)
        if (w.xs - dist / 1000 <= p && p < w.xe + dist / 1000) any = true;
      if (any) {
        Lines.Add("One or more point loads is within " + within + " <e>FAIL<->");
        w.Checkable = false;
      } else {
        Lines.Add("Check no point loads within " + within + " OK");
      }
    }
  });
  // A refusal has already written its reason and its failure mode, so the general message below
  // must not be added to it.
  if (P.Stop) return;
  if (!w.Checkable) {
    Lines.Add("");
    Lines.Add("Opening size and/or position falls outside SCI guidelines so not checkable using Lintora" +
              PF(false));
    FaiLModes.Include(fmCannotHandle);
    P.Stop = true;
  }
}

// Decides which tee resistance applies and prepares the sections for it. It may shorten slender
// stems and narrow an oversized plate, so the stages that use stem depths or stiffener area must
// come after it.
void THole::Classify(TPass& P) {
  TOpeningWork& w = P.W;
  if (w.NeedStiff && AutoStiff() && w.n < 1) {
    w.n = 1;
    if (w.br <= 0) w.br = 40;
  }
  // The stiffener area belongs to one tee: a single 40 x 8 plate gives 320 mm2, and plates on both
  // sides of the web give 640 mm2.
  Guard(P.Failed, "Error calculating stiffener area",
        [&] { w.Ar = static_cast<double>(w.br) * static_cast<double>(w.tr) * static_cast<double>(w.n); });
  w.teps = w.tw * std::sqrt(235.0 / w.fy);
  Guard(P.Failed, "Error calculating web opening bottom tee classification", [&] {
    Lines.Add("<½>");
    Lines.Add("<e>Top and bottom tee section classifications");
    Lines.Add("");
    const int cf = P.Sec ? FlangeClassNo(P.Sec->GetFlangeClass(StlGrade)) : 0;
    // With stiffeners the stem's own length is not classified; the outstand of the plate and the
    // flange class decide.
    if (w.n > 0) {
      int cs;
      const double ratio = static_cast<double>(w.br) / w.tr;
      if (ratio <= 10 * w.eps) {
        cs = 2;
      } else if (ratio <= 14 * w.eps) {
        cs = 3;
      } else {
        // A plate too slender for Class 3 is narrowed to the widest multiple of 5 mm that still
        // meets the limit. With 8 mm plate and a factor of 0.81 the limit is 91 mm, so the width
        // becomes 90 mm. The area must be worked out again here, or the resistances would count
        // steel that has been cut off.
        w.br = 5 * static_cast<int>(std::trunc(14 * w.tr * w.eps / 5));
        w.Ar = static_cast<double>(w.br) * static_cast<double>(w.tr) * static_cast<double>(w.n);
        fStiffWid = w.br;
        cs = 3;
      }
      // The tee takes the worse class of its two parts, so Class 2 needs both the flange and the
      // stiffener to be Class 2.
      if (cf == 2 && cs == 2) {
        w.Ct = w.Cb = 2;
        Lines.Add(
            "Top and bottom stiffened tee sections are Class 2, compact (stiffener outstands <= 10t<*>e<->)");
      } else if (cf == 2) {
        w.Ct = w.Cb = 3;
        Lines.Add(
            "Top and bottom stiffened tee sections are Class 3, semi-compact (stiffener outstands <= "
            "14t<*>e<->)");
      } else if (cf == 3 && cs == 2) {
        w.Ct = w.Cb = 3;
        Lines.Add(
            "Top and bottom stiffened tee sections are Class 3, semi-compact (outstands <= 14t<*>e<->)");
      } else if (cf == 3) {
        w.Ct = w.Cb = 3;
        Lines.Add(
            "Top and bottom stiffened tee sections are Class 3, semi-compact (flange and stiffener outstands "
            "<= "
            "14t<*>e<->)");
      } else {
        // A flange beyond Class 3 has no plastic or full elastic resistance.
        w.Ct = w.Cb = 4;
        Lines.Add("Flange is not Class 3 or better: the elastic resistance of the tees is used");
      }
      // Leaves only this guarded stage; the tee areas further down are still calculated.
      return;
    }
    // The stem is passed by reference, because a slender one is shortened for all the later
    // bending work and then counts as Class 3. With an 8 mm web in S355 the limit is about 91 mm,
    // so a 115 mm stem is used as 91 mm.
    auto stem = [&](double& e, const char* which) {
      if (e <= 10 * w.teps) return 2;
      if (e <= 14 * w.teps) return 3;
      Lines.Add(std::string("Unstiffened ") + which + " tee stem length, " + FD(1, e) +
                " mm > 14t<\\>w</><*>e<-> so is Class 4, slender");
      e = 14 * w.teps;
      Lines.Add("Consider first 14t<\\>w</><*>e<-> only = " + FD(1, e) +
                " mm so as to be within Class 3 limits (remainder ignored)  <r>[P355 3.4.2]");
      return 3;
    };
    const int ct = stem(w.et, "top");
    const int cb = stem(w.eb, "bottom");
    // A stem can never make the tee Class 4, because a slender one has already been cut back; only
    // the flange can.
    auto tee = [&](int cstem) { return cf == 4 ? 4 : (cf == 2 && cstem == 2) ? 2 : 3; };
    w.Ct = tee(ct);
    w.Cb = tee(cb);
    // Indexed by the class number itself, which is why the first two entries of each table are
    // empty.
    static const char* const both[] = {"", "", "Top and bottom tee sections are Class 2, compact",
                                       "Top and bottom tee sections are Class 3, semi-compact",
                                       "Top and bottom tee sections are Class 4, slender"};
    static const char* const top[] = {"", "", "Top tee is Class 2, compact; ",
                                      "Top tee is Class 3, semi-compact; ", "Top tee is Class 4, slender; "};
    static const char* const bot[] = {"", "", "Bottom tee is Class 2, compact; ",
                                      "Bottom tee is Class 3, semi-compact; ",
                                      "Bottom tee is Class 4, slender; "};
    if (w.Ct == w.Cb)
      Lines.Add(both[w.Ct]);
    else
      Lines.Add(std::string(top[w.Ct]) + bot[w.Cb]);
  });
  Guard(P.Failed, "Error calculating tee axial properties", [&] {
    // All the shear and the axial forces cross the narrowest section: a
    // circle's centre, cut over its full depth. The equivalent 0.9 h_o serves
    // the Vierendeel bending only.
    w.ent = std::min(w.st, w.et);
    w.enb = std::min(w.sb, w.eb);
    // The depth of web lost to each tee between the beam's mid-depth and the end of its stem. In a
    // 500 mm beam with a 16 mm flange and a 100 mm stem it is 250 - 116 = 134 mm.
    const double wt = w.h / 2 - (w.tf + w.ent), wb = w.h / 2 - (w.tf + w.enb);
    // Half the section less the lost web. The section area is in cm2, hence the factor 100, while
    // the shear area on the next line is used in mm2 as it stands.
    w.AT = 100 * w.A / 2 - wt * w.tw;
    w.AvT = w.Av / 2 - wt * w.tw;
    // Stiffeners add to the area that resists axial force but not to the shear area.
    w.ATs = w.AT + w.Ar;
    w.AB = 100 * w.A / 2 - wb * w.tw;
    w.AvB = w.Av / 2 - wb * w.tw;
    w.ABs = w.AB + w.Ar;
  });
}

// Replaces the moment at the opening by a pair of equal forces, tension in one tee and compression
// in the other. The force found here is used again to reduce the tees' bending resistance, so this
// stage has to run before TeeResistance.
void THole::Moment(TPass& P) {
  TOpeningWork& w = P.W;
  TBeamLoadList* L = Loads();
  Guard(P.Failed, "Error getting BM at opening", [&] {
    if (!L) return;
    const float x = static_cast<float>(w.xc);
    // The moment of either sign from the envelope: a hogging one puts the
    // bottom tee in compression.
    const TEnvRange r = L->Envelope().MomentAt(x);
    // Each direction is clipped at zero, so a moment that never changes sign contributes to one
    // side only. A tie counts as sagging.
    const double sag = std::max(0.0, r.Greatest.Value), hog = std::max(0.0, -r.Least.Value);
    w.MEdOpen = std::max(sag, hog);
    w.MEdUplift = hog > sag;
    w.MEdEq = w.MEdUplift ? r.Least.Eqn : r.Greatest.Eqn;
    w.MEdMaxUplift = Magnitude(L->Envelope().MomentOver(TMemberPart::Span));
    fQADesBM = FA(w.MEdOpen);
  });
  Lines.Add("<½>");
  Lines.Add("<e>Check moment resistance at opening");
  Lines.Add("");
  Lines.Add("Moment at centre of opening = " + FA(w.MEdOpen) + "kNm (" +
            (w.MEdUplift ? std::string("uplift") : std::string(EquationNames[w.MEdEq])) + ")");
  Lines.Add("");
  // The floor is a share of the largest moment whichever way it bends: the
  // moment at the opening is a magnitude too.
  w.MEdMax = L ? std::fabs(L->SpanMaxBM().LdValue) : 0;
  // The largest moment comes from two sources, the load list and the envelope, and the greater is
  // kept so that the floor below is never set too low.
  w.MEdMax = std::max(w.MEdMax, w.MEdMaxUplift);
  // The design moment is never less than three quarters of the span's largest: with 200 kNm in the
  // span and 120 kNm at the opening, 150 kNm is used.
  if (w.MEdOpen > 0.75 * w.MEdMax) {
    w.MEd = w.MEdOpen;
    Lines.Add("As M<\\>Ed,open</> >= 0.75M<\\>Ed,max</>, 0.75 x " + FA(w.MEdMax) + " = " +
              FA(0.75 * w.MEdMax) + " kNm, use " + FA(w.MEd) + " kNm as design value <r>[P355 3.1.3]");
  } else {
    w.MEd = 0.75 * w.MEdMax;
    Lines.Add("As M<\\>Ed,open</> < 0.75M<\\>Ed,max</>, take M<\\>Ed</> as 0.75M<\\>Ed,max</> = 0.75 x " +
              FA(w.MEdMax) + " = " + FA(w.MEd) + " kNm <r>[P355 3.1.3]");
  }
  Lines.Add("");
  const std::string stiffArea = "Stiffener area = " + I(w.n) + " x " + I(w.tr) + " x " + I(w.br) + " = ";
  if (w.IsCentred) {
    Lines.Add("Areas of top and bottom tees = " + FA(w.AT) + " mm<2>");
    if (w.n > 0) {
      Lines.Add(stiffArea + FD(0, w.Ar) + " mm<2>");
      Lines.Add("Stiffened tee areas = " + FB(w.ATs) + " mm<2>");
    }
  } else {
    Lines.Add("Areas of top/bottom tees = " + FA(w.AT) + "/" + FA(w.AB) + " mm<2>");
    if (w.n > 0) {
      Lines.Add(stiffArea + FA(w.Ar) + " mm<2>");
      Lines.Add("Stiffened tee areas = " + FA(w.ATs) + "/" + FA(w.ABs) + " mm<2>");
    }
  }
  Lines.Add("");
  Guard(P.Failed, "Error calculating tee zel", [&] {
    // Distance from the cut end of the stem to the middle of the stiffener plate: half its
    // thickness plus the clearance, or 12 mm for an 8 mm plate set 8 mm clear.
    const double er = w.tr / 2.0 + w.cr;
    // First moments of flange, stem and stiffener about the outer face of the flange, divided by
    // their total area. The full web thickness is used because the shear has not been worked out
    // yet; ElasticResistance finds its own axis with the reduced thickness and keeps it in a
    // separate field.
    w.zelt = (w.Af * w.tf / 2 + w.et * w.tw * (w.et / 2 + w.tf) + w.Ar * (w.tf + w.et - er)) /
             (w.Af + w.et * w.tw + w.Ar);
    w.zelb = (w.Af * w.tf / 2 + w.eb * w.tw * (w.eb / 2 + w.tf) + w.Ar * (w.tf + w.eb - er)) /
             (w.Af + w.eb * w.tw + w.Ar);
    // The distance between the two tee axes is the lever arm of the couple that carries the
    // moment.
    w.z = w.h - (w.zelt + w.zelb);
    if (w.IsCentred)
      Lines.Add("Tee elastic axes from outer faces of flanges, z<\\>el</>: " + FD(1, w.zelt) + " mm");
    else
      Lines.Add("Tee elastic axis from outer face of flange: Top,  z<\\>el,t</>: " + FD(1, w.zelt) +
                " mm  Bottom,  z<\\>el,b</>: " + FD(1, w.zelb) + " mm");
    Lines.Add("");
    Lines.Add("Tee elastic axis centres = " + FD(1, w.h) + " - (" + FD(1, w.zelt) + " + " + FD(1, w.zelb) +
              ") = " + FD(1, w.z) + " mm");
    Lines.Add("");
  });
  Guard(P.Failed, "Error calculating tee axial capacity", [&] {
    // Moment in kNm over lever arm in mm, so the factor 1000 gives kN: 150 kNm over 440 mm is 341
    // kN in each tee.
    w.NEd = w.MEd * 1000 / w.z;
    w.NRdt = w.ATs * w.fy / 1000;
    w.NRdb = w.ABs * w.fy / 1000;
    fQAAxialLoad = FA(w.NEd);
    fQAAxialCapT = FA(w.NRdt);
    fQAAxialCapB = FA(w.NRdb);
  });
  Lines.Add("Compression/tension forces in tees arising from moment = " + FA(w.MEd) + " x 1000/" +
            FD(1, w.z) + " = " + FA(w.NEd) + " kN");
  Lines.Add("");
  // Uplift hogs the span: the bottom tee is the one in compression.
  const std::string top = w.MEdUplift ? "Tensile" : "Compression";
  const std::string bottom = w.MEdUplift ? "Compression" : "Tensile";
  Lines.Add(top + " resistance of top tee = A.f<\\>y</>/<*>g<-><\\>m</> = " + FA(w.ATs) + " x " +
            FD(0, w.fy) + "/(1.0 x 1000) = " + FA(w.NRdt) + " kN" + PF(w.NEd <= w.NRdt));
  Lines.Add(bottom + " resistance of bottom tee = A.f<\\>y</>/<*>g<-><\\>m</> = " + FA(w.ABs) + " x " +
            FD(0, w.fy) + "/(1.0 x 1000) = " + FA(w.NRdb) + " kN" + PF(w.NEd <= w.NRdb));
  if (w.NRdt < w.NEd || w.NRdb < w.NEd) {
    // Not final for program-selected stiffeners: EndOfPass reads this flag and may enlarge them
    // for another pass, which starts with the flag and the failure modes reset.
    w.TeesOK = false;
    FaiLModes.Include(fmTeeAxial);
  }
}

// Fixes the design shear, shares it between the tees and turns each share into an effective web
// thickness. TeeResistance needs those thicknesses, and its results set the shares of the next
// pass, which is why the check has to iterate.
void THole::ShearAtOpening(TPass& P) {
  TOpeningWork& w = P.W;
  Guard(P.Failed, "Error getting beam web opening SF", [&] {
    Lines.Add("<½>");
    Lines.Add("<e>Check shear resistance at opening");
    Lines.Add("");
    Lines.Add(std::string("Use shear at R") + (w.VEndAtEnd ? "2" : "1") +
              " end of opening, V<\\>Ed</> = " + FA(w.VEnd) + " kN (" +
              (w.VEndUplift ? std::string("uplift") : std::string(EquationNames[w.VEndEq])) + ")");
    const double vmax = std::fabs(w.VEdMax);
    // The design shear is at least a quarter of the beam's largest, so an opening near midspan
    // with 50 kN in a beam whose maximum is 300 kN is checked for 75 kN.
    if (w.VEnd > 0.25 * vmax) {
      w.VEd = w.VEnd;
      Lines.Add("As V<\\>Ed</> >= 0.25V<\\>Ed,max</> (0.25 x " + FA(vmax) + " = " + FA(0.25 * vmax) +
                " kN), use " + FA(w.VEd) + " kN as design value <r>[P355 3.1.3]");
    } else {
      w.VEd = 0.25 * vmax;
      Lines.Add("As V<\\>Ed</> < 0.25V<\\>Ed,max</>, take V<\\>Ed</> as 0.25V<\\>Ed,max</> = 0.25 x " +
                FA(vmax) + " = " + FA(w.VEd) + " kN <r>[P355 3.1.3]");
    }
  });
  Guard(P.Failed, "Error calculating beam web opening shear resistance", [&] {
    // The shares were set at the start of the pass from the moment resistances of the pass before,
    // so they agree with this pass's resistances only once the loop has settled.
    w.VEdt = w.pt * w.VEd;
    w.VEdb = w.pb * w.VEd;
    w.VRdt = w.AvT * w.fy / std::sqrt(3.0) / 1000;
    w.VRdb = w.AvB * w.fy / std::sqrt(3.0) / 1000;
    fQAVRdTeeT = FA(w.VRdt);
    fQAVRdTeeB = FA(w.VRdb);
    // Past its resistance a tee has no web left to bend with.
    auto teff = [&](double ved, double vrd) {
      if (ved > 0.5 * vrd) {
        const double m = 2 * ved / vrd - 1;
        return std::max(0.0, w.tw * (1 - m * m));
      }
      return w.tw;
    };
    if (w.VRdt < w.VEdt || w.VRdb < w.VEdb) {
      w.TeesOK = false;
      FaiLModes.Include(fmShear);
    }
    w.tweff_t = teff(w.VEdt, w.VRdt);
    w.tweff_b = teff(w.VEdb, w.VRdb);
    Lines.Add("");
    Lines.Add("Shear is divided between top and bottom tees in proportion to their bending resistances");
    Lines.Add("");
    Lines.Add("Top/bottom tee shear, V<\\>Ed</> = " + FD(3, w.pt) + "/" + FD(3, w.pb) + " x " + FD(2, w.VEd) +
              " = " + FD(2, w.VEdt) + "/" + FD(2, w.VEdb) + " kN");
    Lines.Add("");
    const std::string S = w.n > 0 ? " <n> Stiffener area ignored  <r>[P355 5.2.6]" : "";
    // The same lost depths as in Classify, worked out again so that the sheet can show where the
    // shear areas come from.
    const double wt = w.h / 2 - (w.tf + w.ent), wb = w.h / 2 - (w.tf + w.enb);
    // An exact match is enough to choose the short form: centred tees go through the same
    // arithmetic and give the same number.
    if (w.AvT == w.AvB) {
      Lines.Add("Shear areas of tees A<\\>v.t</>/A<\\>v.b</> = (" + FB(w.Av) + " - (" + FC(2 * wt) + " x " +
                FD(1, w.tw) + "))/2 = " + FD(0, w.AvT) + "/" + FD(0, w.AvB) + " mm<2>" + S);
      Lines.Add("Shear resistances of tees V<\\>Rd</> = (A<\\>v</>f<\\>y</>/" + std::string(kRoot) +
                "3)/<*>g<-><\\>M0</> = (" + FD(0, w.AvT) + " x " + FD(0, w.fy) + "/" + kRoot + "3)/(" +
                FD(1, 1.0) + " x 1000) = " + FE(w.VRdt) + " kN" + PF(w.VRdt >= w.VEdt && w.VRdb >= w.VEdb));
    } else {
      Lines.Add("!-24,25");
      Lines.Add("Top tee:<!><\\>v.t</>Shear area A<!>= (" + FB(w.Av) + "/2) - " + " (" + FD(1, wt) + " x " +
                FD(1, w.tw) + ") = " + FD(0, w.AvT) + " mm<2>" + S);
      Lines.Add("<!><\\>Rd.t</> Shear resistance V<!>= (A<\\>v.t</>f<\\>y</>/" + std::string(kRoot) +
                "3)/<*>g<-><\\>M0</> = (" + FD(0, w.AvT) + " x " + FD(0, w.fy) + "/" + kRoot + "3)/(" +
                "1.0" + " x 1000) = " + FE(w.VRdt) + " kN" + PF(w.VRdt >= w.VEdt));
      Lines.Add("");
      Lines.Add("Bottom tee:<!><\\>v.b</>Shear area A<!>= (" + FB(w.Av) + "/2) - " + " (" + FD(1, wb) +
                " x " + FD(1, w.tw) + ") = " + FD(0, w.AvB) + " mm<2>" + (w.n > 0 ? "<n>  do," : ""));
      Lines.Add("<!><\\>Rd.b</>Shear resistance V<!>= (A<\\>v.b</>f<\\>y</>/" + std::string(kRoot) +
                "3)/<*>g<-><\\>M0</> = (" + FD(0, w.AvB) + " x " + FD(0, w.fy) + "/" + kRoot + "3)/(" +
                "1.0" + " x 1000) = " + FE(w.VRdb) + " kN" + PF(w.VRdb >= w.VEdb));
    }
    Lines.Add("<½>");
    Lines.Add("<e>Calculate tee moment resistance");
    Lines.Add("");
    Lines.Add(std::string("Full thickness of web can be considered when calculating") +
              " bending resistance if V<\\>Ed</> <= 0.5V<\\>Rd</> ");
    Lines.Add(
        std::string(
            " otherwise effective web thickness, t<\\>w,eff</> = t<\\>w</>(1 - (2<*>m<-> - 1)<2>) where "
            "<*>m<-> = V<\\>Ed</>/V<\\>Rd</> <r>  [P355 3.4.3") +
        (w.n == 0 ? "]" : "/5.2.6]"));
    Lines.Add("!-12,13");
    auto teeLine = [&](const char* name, double ved, double vrd, double te) {
      Lines.Add(std::string("<!>") + name + ":<!>V<\\>Ed</> = " + FA(ved) + " kN;  V<\\>Rd</> = " + FA(vrd) +
                "kN; t<\\>w,eff</> = " + (te == w.tw ? "t<\\>w</> = " : "") + FD(1, te) + " mm");
    };
    teeLine("Top tee", w.VEdt, w.VRdt, w.tweff_t);
    teeLine("Bottom tee", w.VEdb, w.VRdb, w.tweff_b);
    Lines.Add("");
  });
}

// Used when both tees are Class 2. It fills the same modulus, resistance, reduction and net moment
// fields as ElasticResistance, so the later stages need not know which of the two has run.
void THole::PlasticResistance(TPass& P) {
  TOpeningWork& w = P.W;
  w.Plastic = true;
  const double er = w.tr / 2.0 + w.cr;
  const bool stiff = w.Ar > 0;
  Lines.Add("");
  Lines.Add(std::string(stiff ? "Stiffened tee" : "Tee") +
            " W<\\>pl,y</> = A<\\>w</>(0.5h<\\>w</> + t<\\>f</> - z<\\>pl</>)" +
            " + A<\\>f</>(0.5h<\\>f</> - z<\\>pl</> + z<\\>pl</><2>/t<\\>f</>)" +
            (stiff ? " + A<\\>r</>(t<\\>f</> + h<\\>w,T</> - e<\\>r</> - z<\\>pl</>)" : ""));
  std::string Tt, Tb;
  auto tee = [&](double e, double tweff, double& zpl, double& Wpl, double& Mpl, std::string& Text,
                 const char* which) {
    const double Aw = e * tweff;
    // The plastic axis splits the tee into equal areas. When the flange outweighs stem and
    // stiffener together, the axis lies inside the flange: a 200 x 15 flange of 3000 mm2 with an
    // 800 mm2 stem gives 3800/400 = 9.5 mm from the outer face.
    if (w.Af > Aw + w.Ar) {
      zpl = (w.Af + Aw + w.Ar) / (2 * w.b);
      Wpl = (w.Af * (0.5 * w.tf - zpl + zpl * zpl / w.tf) + Aw * (0.5 * e + w.tf - zpl) +
             w.Ar * (w.tf + e - er - zpl)) /
            1000;
      Text = std::string(which) + " z<\\>pl</> = (" + FD(0, w.Af) + " + " + FD(0, Aw) +
             (stiff ? " + " + FD(0, w.Ar) : "") + ")/(2 x " + FD(1, w.b) + ") = " + FD(2, zpl) +
             " mm  <r>[P355 (19)]";
    } else {
      // Otherwise the axis lies in the stem, as far beyond the flange as it takes to balance the
      // areas with the stiffener on the far side.
      zpl = (Aw + w.Ar - w.Af) / (2 * tweff) + w.tf;
      const double u = zpl - w.tf;
      Wpl = (w.Ar * (e + w.tf - er - zpl) + w.Af * (zpl - w.tf / 2) + Aw * (e / 2 - u + u * u / e)) / 1000;
      // An empty text tells the code below that the axis is in the web, which picks the other
      // wording for the sheet.
      Text.clear();
    }
    Mpl = w.fy * Wpl / 1000;
  };
  Guard(P.Failed, "Error calculating top tee Wpl,y",
        [&] { tee(w.et, w.tweff_t, w.zplt, w.Wt, w.MRdt, Tt, "Top tee"); });
  Guard(P.Failed, "Error calculating bottom tee Wpl,y",
        [&] { tee(w.eb, w.tweff_b, w.zplb, w.Wb, w.MRdb, Tb, "Bottom tee"); });
  // When both axes lie in the flanges the formula is printed once for the two tees, and each tee's
  // text is cut down to its value.
  if (!Tt.empty() && !Tb.empty()) {
    Lines.Add(
        std::string(
            "   Plastic axis is in flange: plastic axis offset, z<\\>pl</> = (A<\\>f</> + A<\\>w,b</>") +
        (stiff ? "+ A<\\>r</>" : "") + ")/(2.b<\\>f</>)");
    Tt = "   z<\\>pl</> = " + FD(2, w.zplt) + " mm ";
    Tb = "   z<\\>pl</> = " + FD(2, w.zplb) + " mm ";
  }
  Lines.Add("");
  auto factor = [&](double NRd, double& k) {
    if (NRd <= 0) return;
    const double r = w.NEd / NRd;
    // Plain tees lose resistance with the square of the axial ratio, stiffened ones in direct
    // proportion. At half the axial resistance the factor is 0.75 for the first and 0.5 for the
    // second.
    k = w.n == 0 ? 1 - r * r : 1 - r;
  };
  factor(w.NRdt, w.kt);
  factor(w.NRdb, w.kb);
  w.Mt = w.kt * w.MRdt;
  w.Mb = w.kb * w.MRdb;
  auto lines = [&](const std::string& T, const char* sfx, const char* name, double zpl, double Wpl,
                   double Mpl, double NRd, double k, double M) {
    if (!T.empty()) {
      Lines.Add(T);
      Lines.Add(std::string("Plastic modulus, W<\\>pl,y,") + sfx + "</> = " + FA(Wpl) + " cm<3>");
    } else {
      Lines.Add(std::string(name) + " plastic modulus, W<\\>pl,y," + sfx + "</> = " + FA(Wpl) + " cm<3>" +
                "  (z<\\>pl</> = " + FB(zpl) + " mm)");
    }
    Lines.Add(std::string("Moment resistance, M<\\>pl,Rd</> = f<\\>y</>.W<\\>pl,y,") + sfx +
              "</>/<*>g<-><\\>M0</> = " + FB(w.fy) + " x " + FA(Wpl) + "/(1000 x 1.0) = " + FA(Mpl) + " kNm");
    std::string red = "Reduction factor to allow for axial forces = 1 - N<\\>T,Ed</>/N<\\>Rd</> = 1 - (" +
                      FA(w.NEd) + "/" + FA(NRd) + ")";
    red += w.n == 0 ? "<2> = " + FA(k) + "  <r>[P355 3.4.4 (20)]" : " = " + FA(k) + "  <r>[P355 5.2.5 (60)]";
    Lines.Add(red);
    Lines.Add("");
    Lines.Add("Net moment resistance, M<\\>pl,N,Rd</> = " + FA(k) + " x " + FA(Mpl) + " = " + FA(M) + " kNm");
    Lines.Add("");
  };
  lines(Tt, "t", "Top tee", w.zplt, w.Wt, w.MRdt, w.NRdt, w.kt, w.Mt);
  // The second tee is left out of the sheet only when axis, resistance and net moment all match,
  // since the tees may differ in axial resistance alone.
  if (w.zplb == w.zplt && w.MRdb == w.MRdt && w.Mb == w.Mt) {
    Lines.Add("Bottom tee: as top tee");
    Lines.Add("");
  } else {
    lines(Tb, "b", "Bottom tee", w.zplb, w.Wb, w.MRdb, w.NRdb, w.kb, w.Mb);
  }
  if (w.Mt + w.Mb > 0)
    Lines.Add("Ratio of moment capacities top/bottom = " + FD(3, w.Mt / (w.Mt + w.Mb)) + "/" +
              FD(3, w.Mb / (w.Mt + w.Mb)));
}

// Used when either tee is not Class 2. The modulus follows from the inertia of flange, stem and
// stiffener about the tee's own axis.
void THole::ElasticResistance(TPass& P) {
  TOpeningWork& w = P.W;
  w.Plastic = false;
  const double er = w.tr / 2.0 + w.cr;
  // The divisor combines the 12 of a rectangle's inertia with 10 000 to turn mm4 into cm4.
  const double If = w.b * std::pow(w.tf, 3) / 120000;
  const double Ir = w.n * w.br * std::pow(w.tr, 3) / 120000.0;
  // Both tees take the effective web thickness of their own shear in the
  // axis, the area and the inertia alike.
  auto tee = [&](double e, double tweff, double& zel, double& Wel, double& Mel) {
    const double Aw = e * tweff;
    zel = (w.Af * w.tf / 2 + Aw * (e / 2 + w.tf) + w.Ar * (w.tf + e - er)) / (w.Af + Aw + w.Ar);
    const double Iw = tweff * e * e * e / 120000;
    // Each part adds its area times the square of its distance from the axis; distances are
    // divided by 10 and areas by 100 so that the sum is in cm4.
    const double Ix = std::pow((w.tf / 2 - zel) / 10, 2) * w.Af / 100 + If + Iw +
                      std::pow((e / 2 + w.tf - zel) / 10, 2) * Aw / 100 + Ir +
                      std::pow((w.tf + e - er - zel) / 10, 2) * w.Ar / 100;
    // The fibre farther from the axis yields first. In a tee that is usually the cut end of the
    // stem, but the flange face is compared as well.
    const double y = std::max(zel, w.tf + e - zel);
    Wel = Ix / (y / 10);
    Mel = w.fy * Wel / 1000;
  };
  Guard(P.Failed, "Error calculating top tee Wel,y", [&] { tee(w.et, w.tweff_t, w.zelt2, w.Wt, w.MRdt); });
  try {
    tee(w.eb, w.tweff_b, w.zelb2, w.Wb, w.MRdb);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "Error calculating bottom tee Wel,y", std::string("Error: 8 ") + e.what());
  }
  // An elastic section's interaction with axial force is linear.
  auto factor = [&](double NRd) { return NRd > 0 ? std::max(0.0, 1 - w.NEd / NRd) : 0.0; };
  w.kt = factor(w.NRdt);
  w.kb = factor(w.NRdb);
  w.Mt = w.kt * w.MRdt;
  w.Mb = w.kb * w.MRdb;
  auto lines = [&](const char* name, const char* sfx, double zel, double Wel, double Mel, double NRd,
                   double k, double M) {
    Lines.Add(std::string(name) + " elastic modulus, W<\\>el,y," + sfx + "</> = " + FA(Wel) + " cm<3>" +
              "  (z<\\>el</> = " + FB(zel) + " mm)");
    Lines.Add(std::string("Bending resistance, M<\\>el,Rd</> = f<\\>y</>.W<\\>el,y,") + sfx +
              "</>/<*>g<-><\\>M0</> = " + FB(w.fy) + " x " + FA(Wel) + "/(1000 x 1.0) = " + FA(Mel) + " kNm");
    Lines.Add("Reduction factor to allow for axial forces = 1 - N<\\>T,Ed</>/N<\\>Rd</> = 1 - " + FA(w.NEd) +
              "/" + FA(NRd) + " = " + FA(k) + "  <r>[EC3 6.2.1(7), P355 3.4.5]");
    Lines.Add("Reduced elastic bending resistance, M<\\>el,N,Rd</> = " + FA(k) + " x " + FA(Mel) + " = " +
              FA(M) + " kNm");
    Lines.Add("");
  };
  Lines.Add("");
  lines("Top tee", "t", w.zelt2, w.Wt, w.MRdt, w.NRdt, w.kt, w.Mt);
  lines("Bottom tee", "b", w.zelb2, w.Wb, w.MRdb, w.NRdb, w.kb, w.Mb);
  // With both tees used up there is nothing to divide by, so no ratio is shown. EndOfPass treats
  // the same case as not settled.
  if (w.Mt + w.Mb > 0)
    Lines.Add("Ratio of moment capacities top/bottom = " + FD(3, w.Mt / (w.Mt + w.Mb)) + "/" +
              FD(3, w.Mb / (w.Mt + w.Mb)));
  else
    Lines.Add("Ratio of moment capacities top/bottom:  N/A");
}

// One tee below Class 2 puts both on the elastic route, so the two resistances that share out the
// shear are always of the same kind.
void THole::TeeResistance(TPass& P) {
  if (P.W.Ct == 2 && P.W.Cb == 2)
    PlasticResistance(P);
  else
    ElasticResistance(P);
}

// Compares the moment from carrying shear across the opening with what the ends of the two tees
// can resist together. It needs the design shear and the net moments of this same pass.
void THole::Vierendeel(TPass& P) {
  TOpeningWork& w = P.W;
  const THolePosData& d = *PosData;
  Guard(P.Failed, "Error calculating Vierendeel resistance", [&] {
    // The effective length depends on the shape: 135 mm for a 300 mm circle, 800 - 165 = 635 mm
    // for an elongated opening 800 x 300, and the full length for a rectangle.
    w.le = d.Shape == hsCircle ? 0.45 * d.Len : d.Shape == hsElongated ? d.Len - 0.55 * d.Ht : d.Len;
    w.Vm = w.VEd * w.le / 1000;
    VmActual = static_cast<float>(w.Vm);
    fQAVierMom = FA(w.Vm);
    Lines.Add("<½>");
    Lines.Add("");
    Lines.Add("<e>Vierendeel moment resulting from shear");
    Lines.Add("");
    std::string l = "Vierendeel moment = V<\\>Ed</>.l<\\>e</> = " + FA(w.VEd) + " x " + FD(0, w.le) +
                    "/1000 = " + FA(w.Vm) + " kNm";
    if (d.Shape == hsCircle) l += "  (l<\\>e</> = 0.45h<\\>o</>)  <r>[P355 3.1.4]";
    if (d.Shape == hsElongated) l += "  (l<\\>e</> = l<\\>o</> - 0.55h<\\>o</>)  <r>[P355 3.1.4]";
    Lines.Add(l);
    // Each tee bends at both ends of the opening, which makes four resisting sections.
    w.VmCap = 2 * w.Mt + 2 * w.Mb;
    VmCapac = static_cast<float>(w.VmCap);
    fQAVierCap = FA(w.VmCap);
    Lines.Add("");
    const std::string M = (w.Ct == 2 && w.Cb == 2) ? "pl" : "el";
    Lines.Add("Vierendeel resistance = 2M<\\>" + M + ",t</> + 2M<\\>" + M + ",b</> = 2 x " + FA(w.Mt) +
              " + 2 x " + FA(w.Mb) + " = " + FA(w.VmCap) + " kNm" + PF(w.Vm <= w.VmCap));
    // Each tee is also held to its own share of the moment. Falling short asks for another pass or
    // a larger stiffener, while the failure mode below depends on the total alone.
    if (2 * w.Mt < w.Vm * w.pt) w.TeesOK = w.Done = false;
    if (2 * w.Mb < w.Vm * w.pb) w.TeesOK = w.Done = false;
    if (w.VmCap < w.Vm) {
      w.Done = false;
      FaiLModes.Include(fmVierendeel);
    }
  });
}

// Finds how far the stiffeners must run past the opening for their force to pass into the web.
// Recalc calls it only when the stiffener area is above zero, and the divisions by count, width
// and thickness depend on that.
void THole::Anchorage(TPass& P) {
  TOpeningWork& w = P.W;
  const THolePosData& d = *PosData;
  Guard(P.Failed, "Error calculating stiffener anchorage length", [&] {
    switch (StlGrade) {
      case S235:
        w.fu = 360, w.betaw = 0.80;
        break;
      case S355:
        w.fu = 470, w.betaw = 0.90;
        break;
      default:
        w.fu = 410, w.betaw = 0.85;
        break;
    }
    const double r3 = std::sqrt(3.0);
    // The weld is designed for the plate's full yield force and not for the force actually in it:
    // 320 mm2 at 355 N/mm2 gives 113.6 kN.
    w.Fr = w.Ar * w.fy / 1000;
    w.fvwd = (w.fu / r3) / (w.betaw * 1.25);
    // The throat is 0.7 of the leg, so a 6 mm fillet gives 4.2 mm.
    w.a = 0.7 * d.DefStiffWeldSize;
    const int n = w.n;
    // Three lengths carry the same force, through the welds, the plate and the web in turn. The
    // factor of two for the welds counts two weld lines to each plate.
    w.la = w.Fr * 1000 / (2 * n * w.a * w.fvwd);
    w.lb = w.Fr * 1000 / (n * w.tr * w.fy / r3);
    w.lc = w.Fr * 1000 / (2 * n * w.tw * w.fy / r3);
    // The longest requirement governs, including fixed minimums. A 40 x 8 plate in S355 with 6 mm
    // welds needs only about 56 mm of weld, so the 150 mm minimum decides instead.
    w.lreq = std::max({w.la, w.lb, w.lc, 150.0, 0.25 * d.Len, 2.0 * w.br});
    w.l56 = 0;
    if (n == 1) {
      // This is the proportion check for single-sided plates solved for the length, so the length
      // chosen already meets that part of the check made further down.
      w.l56 = 2.0 * w.br * w.tr / (0.96 * w.tw);
      w.lreq = std::max(w.lreq, w.l56);
    }
    const double lv = 5 * std::ceil(w.lreq / 5);
    // Written in the negative so that it also catches a value that is not a number. A weld size of
    // 0 makes the weld length infinite and ends here, failing the check through Guard before the
    // conversion to int.
    if (!(lv <= 65535)) throw platform::ERangeError("Range check error");
    w.lv = static_cast<int>(lv);
    lweld = w.lv;
    Lines.Add("<½>");
    Lines.Add("<e>Stiffener anchorage length, l<\\>v</>");
    Lines.Add("");
    Lines.Add("Use " + I(d.DefStiffWeldSize) + " mm fillet welds: throat size, a  = " + "0.7 x " +
              I(d.DefStiffWeldSize) + " = " + FD(1, w.a) + " mm");
    Lines.Add("Fillet weld design shear strength f<\\>vw,d</> = (f<\\>u</>/" + std::string(kRoot) +
              "3)/(<*>B<-><\\>w</><*>.g<-><\\>M2</>) = (" + I(static_cast<int>(w.fu)) + "/" + kRoot + "3)/(" +
              FD(2, w.betaw) + " x " + "1.25" + ") = " + FB(w.fvwd) + " N/mm<2>  <r>[EC3-1-8 4.5.3.3]");
    Lines.Add("Stiffener design force, F<\\>r</> = A<\\>r</>.f<\\>yr/<*>g<-><\\>Mo</> = " + FB(w.Ar) + " x " +
              FB(w.fy) + "/(1000 x " + "1.0" + ") = " + FB(w.Fr) + " kN");
    Lines.Add("");
    Lines.Add("");
    Lines.Add("Determine minimum anchorage length considering ... <r>  [P355 5.2.2 (55)]");
    Lines.Add(
        "a. <>>... weld shear resistance, min l<\\>v</> = F<\\>r</>/(2.n.a.f<\\>vw,d</>) = " + FB(w.Fr) +
        " x 1000/(2 x " + I(n) + " x " + FD(1, w.a) + " x " + FB(w.fvwd) + ") = " + FB(w.la) + " mm");
    Lines.Add(
        "b.<!>... stiffener shear resistance, min l<\\>v</> = "
        "F<\\>r</>/(n.t<\\>f</>.f<\\>y,t</>/(<*>g<-><\\>M0</>" +
        std::string(kRoot) + "3)) = " + FB(w.Fr) + " x 1000/(" + I(n) + " x " + I(w.tr) + " x " + FB(w.fy) +
        "/(" + "1.0" + " " + kRoot + "3)) = " + FB(w.lb) + " mm");
    Lines.Add(
        "c.<!>... web shear resistance, min l<\\>v</> = "
        "F<\\>r</>/(2.n.t<\\>w</>.f<\\>y,t</>/(<*>g<-><\\>M0</>" +
        std::string(kRoot) + "3)) = " + FB(w.Fr) + " x 1000/(2 x " + I(n) + " x " + FD(1, w.tw) + " x " +
        FB(w.fy) + "/(" + "1.0" + " " + kRoot + "3)) = " + FB(w.lc) + " mm");
    Lines.Add("<!>... or 150mm, 0.25l<\\>o</> (" + FB(0.25 * d.Len) + " mm) or 2b<\\>r</> (" + I(2 * w.br) +
              " mm)");
    if (n == 1)
      Lines.Add("<!>... or 2b<\\>r</>.t<\\>r</>/(0.96 x t<\\>w</>) =  2 x " + I(w.br) + " x " + I(w.tr) +
                "/(0.96 x " + FD(1, w.tw) + ") = " + FB(w.l56) + " mm  <r>[P355 5.2.3 (56)]");
    std::string req = "Required minimum stiffener anchorage length = " + FB(w.lreq) + " mm";
    // The length kept is rounded up to 5 mm, while the sheet suggests the next multiple of 25 mm:
    // 155 mm is shown as 175 mm.
    if (w.lv != w.lreq) req += ", say " + I(25 * static_cast<int>(std::ceil(w.lv / 25.0))) + " mm";
    req += "; min O/A stiffener length = " + I(2 * w.lv + d.Len) + " mm";
    Lines.Add(req);
    const double r = static_cast<double>(w.tr) / w.tw;
    const double q = w.lv / (2.0 * w.br);
    if (n == 1) {
      // A single-sided plate must also be no thicker than the web, a condition the double-sided
      // case does not have.
      w.StiffPropOK = r <= 0.96 * q && r <= 1.0;
      Lines.Add("<½>");
      Lines.Add("<e>Additional check for single sided stiffeners");
      Lines.Add("");
      Lines.Add("Check (t<\\>r</>/t<\\>w</>) (" + FB(r) + ") <= 0.96l<\\>v</>/2b<\\>r</> (" + FB(0.96 * q) +
                ") and <= 1.0" + PF(w.StiffPropOK) + "  <r>[P355 (56)]");
      // Clearing the flag here lets EndOfPass respond to this check as well, which is why
      // Anchorage has to run before it.
      w.TeesOK = w.TeesOK && w.StiffPropOK;
      if (!w.StiffPropOK) FaiLModes.Include(fmCannotHandle);
    } else if (n == 2) {
      w.StiffPropOK = r <= 1.2 * q;
      Lines.Add("<½>");
      Lines.Add("<e>Additional check for double sided stiffeners");
      Lines.Add("");
      Lines.Add("Check (t<\\>r</>/t<\\>w</>) (" + FB(r) + ") <= 1.2l<\\>v</>/2b<\\>f</> (" + FB(1.2 * q) +
                ")" + PF(w.StiffPropOK) + "  <r>[P355 (54)]");
      w.TeesOK = w.TeesOK && w.StiffPropOK;
      if (!w.StiffPropOK) FaiLModes.Include(fmCannotHandle);
    }
  });
}

// Checks the strip of web between this opening and the next one for shear, bending and buckling.
// It runs once, after the passes, and looks only ahead, so a pair of neighbours is handled by the
// earlier of the two.
void THole::WebPost(TPass& P) {
  TOpeningWork& w = P.W;
  const THolePosData& d = *PosData;
  // The next opening along the beam: the nearest start at or after this one
  // (openings starting together in list order).
  const int self = Owner->IndexOf(this);
  TBaseHole* next = nullptr;
  int nextIndex = -1;
  for (int i = 0; i < Owner->Count(); ++i) {
    TBaseHole* o = Owner->GetHole(i);
    if (i == self || !o) continue;
    const float x = o->PosData->x1;
    if (x < d.x1 || (x == d.x1 && i < self)) continue;
    // Strictly smaller, so that among openings with the same start the first in the list is kept.
    if (!next || x < next->PosData->x1) {
      next = o;
      nextIndex = i;
    }
  }
  // The last opening along the beam has no post after it and gets no section on the sheet.
  if (!next) return;
  w.PostNext = nextIndex + 1;
  const THolePosData& nd = *next->PosData;
  const std::string pair = I(HoleNo()) + " and " + I(w.PostNext);
  Guard(P.Failed, "Error checking web post", [&] {
    Lines.Add("<½>");
    Lines.Add("<e>Web post between openings " + pair);
    Lines.Add("");
    // Unlike the refusal in Limits, this keeps the sheet: the opening's own check stands, and only
    // the post is marked as failed.
    auto refuse = [&](const std::string& Text) {
      Lines.Add(Text + PF(false));
      FaiLModes.Include(fmCannotHandle);
    };
    const double g = OpeningGapMM(d, nd);
    if (g <= 0)
      return refuse(std::string("Openings ") + pair + (g < 0 ? " overlap" : " touch") +
                    ": there is no web post between them, not checkable");
    // The next opening as its own check takes it, before that check has run.
    const int nLen = OpeningCheckedLength(nd);
    const int nHt = OpeningCheckedHeight(nd);
    // Inside this stage the name hides the pointer to the neighbour; the neighbour's data is
    // reached through nd.
    TTeeStems next;
    if (nd.VPosXP.empty() || FirstChar(nd.VPosXP) == '=') {
      next = CentredTeeStems(w.h, w.tf, nHt);
    } else {
      double T = 0;
      if (!TryEvaluateLength(nd.VPosXP, TLengthUnit::Millimetres, T))
        return refuse("Position of the top of opening " + I(w.PostNext) +
                      " cannot be read: web post not checked");
      next = TeeStemsBelow(T, w.h, w.tf, nHt);
    }
    const double nst = next.Top, nsb = next.Bottom;
    if (nst <= 0 || nsb <= 0 || w.st <= 0 || w.sb <= 0)
      return refuse("Opening " + I(w.PostNext) + " leaves no web above or below it: web post not checked");
    w.so = g;
    // Centre to centre: a 200 mm gap between openings 300 mm and 400 mm long gives 550 mm.
    w.s = g + d.Len / 2.0 + nLen / 2.0;
    // The horizontal shear is the change in the tees' axial forces between
    // the opening centres, over the distance between the tees' centroids
    // where the web is cut deepest (flange, root fillets and stem).
    TBaseStlSection* sec = StlSec();
    const double r = sec ? sec->RootRad : 0;
    // The area of the two root fillets, each being the corner left between a square and a quarter
    // circle. A 10 mm radius gives about 43 mm2.
    const double Afil = 2 * (1 - kPi / 4) * r * r;
    auto zc = [&](double stem) {
      return (w.Af * w.tf / 2 + Afil * (w.tf + r * (10 - 3 * kPi) / (12 - 3 * kPi)) +
              stem * w.tw * (w.tf + stem / 2)) /
             (w.Af + Afil + stem * w.tw);
    };
    // The smaller of the two depths is used, since less distance between the tees means a larger
    // horizontal shear for the same moment change.
    const double h1 = w.h - (zc(w.st) + zc(w.sb)), h2 = w.h - (zc(nst) + zc(nsb));
    const bool own = h1 <= h2;
    w.zct = own ? zc(w.st) : zc(nst);
    w.zcb = own ? zc(w.sb) : zc(nsb);
    w.heff = std::min(h1, h2);
    // The largest shear between the two centres, either side of any point
    // load there, and no less than the openings' own floor of 0.25 V_Ed,max.
    const double xc1 = d.x1 + d.Len / 2000.0, xc2 = nd.x1 + nLen / 2000.0;
    // The fixed sampling points are the two centres and the facing edges of the openings.
    std::vector<double> at = {xc1, d.x1 + d.Len / 1000.0, static_cast<double>(nd.x1), xc2};
    for (float p : P.PL)
      if (p > xc1 && p < xc2) {
        // Shear jumps at a point load, so it is read 0.1 mm to either side and not at the load
        // itself.
        at.push_back(p - 1e-4);
        at.push_back(p + 1e-4);
      }
    TBeamLoadList* L = Loads();
    double V = 0;
    TEquation Veq = eq610;
    // The envelope's shear of either sign at each point between the centres.
    if (L)
      for (double x : at) {
        const TEnvRange r = L->Envelope().ShearAt(x);
        const TEnvValue& v = std::fabs(r.Least.Value) > std::fabs(r.Greatest.Value) ? r.Least : r.Greatest;
        if (std::fabs(v.Value) > V) {
          V = std::fabs(v.Value);
          Veq = v.Eqn;
        }
      }
    const double floor = 0.25 * std::fabs(w.VEdMax);
    // The equation name is shown only when the sampled shear governs, since the floor belongs to
    // no point between the centres.
    w.VPost = std::max(V, floor);
    // With 100 kN, centres 550 mm apart and 440 mm between the tees, the post carries 125 kN.
    w.Vwp = w.VPost * w.s / w.heff;
    const double r3 = std::sqrt(3.0);
    w.VwpRd = w.so * w.tw * w.fy / r3 / 1000;
    Lines.Add("Web post clear width s<\\>o</> = " + FD(1, w.so) + " mm; opening centres s = " + FD(1, w.s) +
              " mm apart");
    if (V >= floor)
      Lines.Add("Largest shear between the opening centres, V<\\>Ed</> = " + FA(w.VPost) + " kN (" +
                std::string(EquationNames[Veq]) + ")");
    else
      Lines.Add("Shear between the centres " + FA(V) + " kN < 0.25V<\\>Ed,max</>: V<\\>Ed</> = 0.25 x " +
                FA(std::fabs(w.VEdMax)) + " = " + FA(w.VPost) + " kN");
    Lines.Add("Tee centroids from outer faces of flanges (with root fillets): " + FD(2, w.zct) + "/" +
              FD(2, w.zcb) + " mm");
    Lines.Add("Depth between tee centroids, h<\\>eff</> = " + FD(1, w.h) + " - (" + FD(2, w.zct) + " + " +
              FD(2, w.zcb) + ") = " + FD(1, w.heff) + " mm");
    Lines.Add("Horizontal shear in web post, V<\\>wp,Ed</> = V<\\>Ed</>.s/h<\\>eff</> = " + FA(w.VPost) +
              " x " + FD(1, w.s) + "/" + FD(1, w.heff) + " = " + FA(w.Vwp) + " kN");
    const bool shearOK = w.Vwp <= w.VwpRd;
    Lines.Add("Shear resistance of web post, V<\\>wp,Rd</> = " + FD(1, w.so) + " x " + FD(1, w.tw) + " x " +
              FD(0, w.fy) + "/(" + kRoot + "3 x 1.0 x 1000) = " + FA(w.VwpRd) + " kN" + PF(shearOK));
    if (!shearOK) FaiLModes.Include(fmShear);
    // A rectangle's straight side bends the post over half its depth; at a
    // curved side the post is narrowest at mid-height, where it does not bend.
    const bool rect1 = d.Shape == hsRect, rect2 = nd.Shape == hsRect;
    w.PostBending = rect1 || rect2;
    Lines.Add("");
    if (w.PostBending) {
      // Only rectangular openings count towards this depth; a curved neighbour adds 0 even if it
      // is deeper.
      w.howp = std::max(rect1 ? d.Ht : 0, rect2 ? nHt : 0);
      w.Mwp = w.Vwp * w.howp / 2 / 1000;
      w.rho = w.VwpRd > 0 ? ShearReductionRho(w.Vwp, w.VwpRd) : 0;
      // A solid rectangle of web bent in its own plane, on the elastic modulus. A post 200 mm wide
      // in 8 mm web at 355 N/mm2 resists 18.9 kNm, just above the 18.75 kNm that 125 kN causes
      // beside a 300 mm deep opening. The clamp keeps the shear reduction from going below
      // nothing.
      w.MwpRd = std::max(0.0, 1 - w.rho) * w.so * w.so * w.tw * w.fy / 6 / 1e6;
      Lines.Add("Web post moment, M<\\>wp,Ed</> = V<\\>wp,Ed</>.h<\\>o</>/2 = " + FA(w.Vwp) + " x " +
                I(static_cast<int>(w.howp)) + "/2000 = " + FA(w.Mwp) + " kNm");
      if (w.rho > 0)
        Lines.Add("V<\\>wp,Ed</> > 0.5V<\\>wp,Rd</>: <*>r<-> = (2V<\\>wp,Ed</>/V<\\>wp,Rd</> - 1)<2> = " +
                  FD(3, w.rho) + "  <r>[EC3 6.2.8]");
      const bool bendOK = w.Mwp <= w.MwpRd;
      Lines.Add(
          "Elastic bending resistance, M<\\>wp,Rd</> = (1 - "
          "<*>r<->)s<\\>o</><2>t<\\>w</>f<\\>y</>/6<*>g<-><\\>M0</>");
      Lines.Add("   = " + FD(3, std::max(0.0, 1 - w.rho)) + " x " + FD(1, w.so) + "<2> x " + FD(1, w.tw) +
                " x " + FD(0, w.fy) + "/(6 x 1.0 x 10<6>) = " + FA(w.MwpRd) + " kNm" + PF(bendOK));
      if (!bendOK) FaiLModes.Include(fmBending);
    } else {
      Lines.Add("Curved sides: the web post is narrowest at mid-height, where it carries no moment");
    }
    // A post at least as wide as the openings are deep is no slender strut.
    const double ho = std::max(d.Shape == hsCircle ? d.Len : d.Ht, nHt);
    w.PostBuckling = w.so < ho;
    Lines.Add("");
    if (!w.PostBuckling) {
      Lines.Add("Web post width s<\\>o</> (" + FD(1, w.so) + " mm) >= h<\\>o</> (" + I(static_cast<int>(ho)) +
                " mm): web post buckling not critical");
      return;
    }
    // A strut of the post's width carrying the horizontal shear: 0.5 of the
    // diagonal between straight sides, 0.7 h_o between curved ones; a plate
    // takes buckling curve c.
    w.leff = w.PostBending ? 0.5 * std::sqrt(w.so * w.so + ho * ho) : 0.7 * ho;
    // The root of 12 over the web thickness is the inverse of a flat plate's radius of gyration. A
    // 180 mm length in an 8 mm web in S355 gives a slenderness of about 1.02.
    w.lambda = w.leff * std::sqrt(12.0) / w.tw / (93.9 * w.eps);
    w.chi = ChiFlexural(w.lambda, 0.49);
    w.NbRd = w.chi * w.so * w.tw * w.fy / 1000;
    Lines.Add(std::string("Web post buckling as a strut (curve c): l<\\>eff</> = ") +
              (w.PostBending ? "0.5" + std::string(kRoot) + "(s<\\>o</><2> + h<\\>o</><2>)"
                             : std::string("0.7h<\\>o</>")) +
              " = " + FD(1, w.leff) + " mm  <r>[EC3 6.3.1]");
    Lines.Add("<$>l<-> = l<\\>eff</>" + std::string(kRoot) +
              "12/(t<\\>w</> x 93.9<*>e<->) = " + FD(3, w.lambda) + "; <*>c<-> = " + FD(3, w.chi));
    const bool buckOK = w.Vwp <= w.NbRd;
    Lines.Add("N<\\>b,Rd</> = <*>c<->s<\\>o</>t<\\>w</>f<\\>y</>/<*>g<-><\\>M1</> = " + FD(3, w.chi) + " x " +
              FD(1, w.so) + " x " + FD(1, w.tw) + " x " + FD(0, w.fy) + "/1000 = " + FA(w.NbRd) +
              " kN >= " + FA(w.Vwp) + " kN" + PF(buckOK));
    if (!buckOK) FaiLModes.Include(fmBuckling);
  });
}

// Decides whether another pass is needed. Two things can ask for one: a stiffener that has just
// been enlarged, and shear shares that do not yet match the moment resistances they led to.
void THole::EndOfPass(TPass& P, bool LastPass) {
  TOpeningWork& w = P.W;
  bool grew = false;
  if (!w.TeesOK && w.Vm > 0 && AutoStiff()) {
    // Widening past the Class 3 outstand only gets cut back, so the widest
    // useful plate is also where the growth goes to two sides or stops.
    const int widest = std::min(100, 5 * static_cast<int>(std::trunc(14 * w.tr * w.eps / 5)));
    if (w.n == 0 || (w.br >= widest && w.n == 1) || w.br < widest) {
      // A grown stiffener must be checked before it is kept, so the last pass
      // leaves the stiffeners it checked.
      if (!LastPass) {
        if (w.n == 0) {
          w.n = 1;
          w.br = 40;
        } else if (w.br >= widest && w.n == 1) {
          w.n = 2;
          w.br = 40;
        } else {
          w.br += 5;
        }
        grew = true;
      }
    } else {
      // Both sides are already at the widest plate, so more passes would bring no more steel. The
      // opening ends with the failures it has, unless the shares below have yet to settle.
      w.Done = true;
    }
  }
  if (w.Mt + w.Mb == 0)
    w.Done = false;
  else if (!(std::fabs(w.pt - w.Mt / (w.Mt + w.Mb)) < 0.00005))
    w.Done = false;
  if (grew) w.Done = false;
}

// Runs the whole check of one opening. It first puts the opening's data in order, then repeats the
// stages until the shear shares and stiffeners agree, then adds the web post and any stage errors.
// The stages pass values to each other through W, so their order in the loop matters.
void THole::Recalc() {
  THolePosData& d = *PosData;
  Span = GetItemSpan(Owner->Id());
  StlGrade = FetchStlGrade(Owner->Id());
  Owner->StlGrade = StlGrade;
  // A field the file gave that the opening cannot take, or a beam of no
  // section the program knows: no check is made on a stand-in, nor anything
  // made of it (the centred position's depth included).
  if (!d.Unread.Empty() || !StlSec()) {
    // The earlier results are wiped before returning, so nothing from a previous check can be
    // taken for a result of this one.
    W = TOpeningWork();
    FaiLModes.Clear();
    Lines.Clear();
    Lines.Add("");
    Lines.Add("<h>Web opening " + I(HoleNo()) + "<->: not checked" + PF(false));
    for (const std::string& why : d.Unread.Reasons()) Lines.Add("<e>Data refused: " + SheetText(why));
    if (!StlSec()) Lines.Add("<e>The beam has no section the program knows");
    FaiLModes.Include(fmCannotHandle);
    return;
  }
  // An opening with no position given is taken as centred.
  if (d.VPosXP.empty()) d.VPosXP = "=";
  // The height is corrected before the length, so the length is judged against the height that
  // will be used.
  d.Ht = OpeningCheckedHeight(d);
  if (const int len = OpeningCheckedLength(d); len != d.Len) {
    // The corrected length is stored, so the message is not repeated the next time the opening is
    // checked.
    d.Len = len;
    ShowErrorBox("Opening length has been increased",
                 "An elongated opening must have a length greater than its height. Length has been set to " +
                     I(d.Len) + " mm");
  }
  // With length equal to height there is no straight part left, so the limits and effective length
  // of a circle apply from here on.
  if (d.Shape == hsElongated && d.Len == d.Ht) d.Shape = hsCircle;
  W = TOpeningWork();
  TOpeningWork& w = W;
  w.xs = d.x1;
  w.xe = d.x1 + d.Len / 1000.0;
  w.xc = d.x1 + d.Len / 1000.0 / 2;
  FaiLModes.Clear();
  Lines.Clear();
  // An opening without a size is not one the check can make.
  if (d.Len <= 0 || d.Ht <= 0) {
    Lines.Add("");
    Lines.Add("<h>Web opening " + I(HoleNo()) + "<->: " + I(d.Len) + " x " + I(d.Ht) +
              " mm is not an opening: not checked" + PF(false));
    FaiLModes.Include(fmCannotHandle);
    return;
  }
  TPass P(w);
  // Placeholder resistances and a half share, so that the first pass starts with the shear split
  // evenly.
  w.Mt = w.Mb = w.pt = 0.5;
  SetUp(P);
  bool completed = false;
  for (int pass = 1; pass <= kMaxPasses; ++pass) {
    StartPass(P);
    Guard(P.Failed, "Error calculating shear proportion (" + FA(w.Mt) + "/" + FA(w.Mb), [&] {
      // The new share is the average of the last one and the ratio just found, which damps swings
      // between passes. With resistances of 30 and 50 kNm and a share of 0.5, the next share is
      // (0.375 + 0.5)/2 = 0.4375. If the resistances held steady the gap would halve on each pass.
      w.pt = w.Mt + w.Mb > 0 ? (w.Mt / (w.Mt + w.Mb) + w.pt) / 2 : 0.5;
      w.pb = 1 - w.pt;
    });
    w.TeesOK = true;
    w.Done = true;
    w.Passes = pass;
    // The sheet and the failure modes start afresh on each pass, so only the last pass is left to
    // read. The stage errors in P are kept on purpose.
    Lines.Clear();
    FaiLModes.Clear();
    Describe(P);
    Limits(P);
    if (P.Stop) break;
    Classify(P);
    Moment(P);
    ShearAtOpening(P);
    TeeResistance(P);
    Vierendeel(P);
    if (w.Ar > 0) Anchorage(P);
    EndOfPass(P, pass == kMaxPasses);
    // Copied after EndOfPass, which never enlarges the stiffeners on the last pass, so the loop
    // ends with these members holding the size that was checked.
    fStiffCount = w.n;
    fStiffWid = w.br;
    if (w.Done) break;
  }
  // Kept outside the loop because the passes clear the sheet and the failure modes, which would
  // discard the post's result.
  if (!P.Stop) WebPost(P);
  // Completed means that the stages ran to the end without refusal or error; it does not mean that
  // the opening passes.
  completed = !P.Stop && P.Failed.empty();
  for (const std::string& f : P.Failed) {
    Lines.Add("");
    Lines.Add("<e>Check not completed: " + f + PF(false));
    FaiLModes.Include(fmCannotHandle);
  }
  // The program's choice is stored as the opening's dimensions only after a completed check. After
  // an error or a refusal the previous dimensions stay.
  if (completed && AutoStiff()) {
    d.DefStiffCount = w.n;
    d.DefStiffWid = w.br;
    d.DefStiffThk = w.tr;
  }
}

// Reads one opening from its XML node. Refused fields are collected in the opening's Unread
// record, and Recalc makes no check while that record holds anything. The user gets a single
// message listing them all.
void THole::XMLReadNode(const TXmlNode& Node) {
  THolePosData& d = *PosData;
  TUnreadSizes& kept = d.Unread;
  kept.Clear();
  try {
    std::string wrong;
    // Each field is read on its own. One the opening cannot take is kept as
    // given, written back so, and refuses the opening's check: never read as
    // 0, a default or its first letter.
    auto whole = [&](const char* Name, const char* What, int Lo, int Hi,
                     std::initializer_list<int> Allowed = {}) {
      const int v = kept.Read(Node, Name, 0, What, Lo, Hi);
      // A field that Read has already refused is not refused again against the list of allowed
      // sizes.
      if (kept.Holds(Name) || Allowed.size() == 0 ||
          std::find(Allowed.begin(), Allowed.end(), v) != Allowed.end())
        return v;
      std::string list;
      for (int a : Allowed) list += (list.empty() ? "" : ", ") + I(a);
      kept.Refuse(Name, What, Node.ReadAttributeString(Name), "is none of " + list);
      return 0;
    };
    // A choice of its words, any letter case; absent, Default.
    auto choice = [&](const char* Name, const char* What, std::initializer_list<const char*> Words,
                      int Default) {
      if (!Node.HasAttribute(Name)) return Default;
      const std::string text = Node.ReadAttributeString(Name);
      int k = 0;
      for (const char* w : Words) {
        // The words come in pairs, a letter and its full form, so half the index gives the choice:
        // "C" is 2 and "Circle" is 3, and both give 1. New words must be added in pairs, in the
        // order of the values they stand for.
        if (SameText(text, w)) return k / 2;
        ++k;
      }
      std::string list;
      // Only the full words are offered in the message; the single letters are accepted but not
      // listed.
      for (const char* w : Words)
        if (std::strlen(w) > 1) list += std::string(list.empty() ? "" : ", ") + w;
      kept.Refuse(Name, What, text, "is none of " + list);
      return Default;
    };
    d.Shape = static_cast<THShape>(
        choice("Shape", "opening shape", {"R", "Rectangle", "C", "Circle", "E", "Elongated"}, 0));
    // The position as the file writes it: "3.5abc" is no position, never 3.5.
    const std::string start = Node.ReadAttributeString("StartPos", "0");
    // The text is held in a named string so that the pointer passed here stays valid during the
    // call.
    d.x1 = static_cast<float>(kept.ReadNumber("StartPos", start.c_str(), 0, "opening position", 0, 99.999));
    d.Len = whole("Length", "opening length", 0, 9999);
    d.Ht = whole("Depth", "opening depth", 0, 9999);
    d.VPosXP = Node.ReadAttributeString("Vpos", "");
    // The attribute and the member have opposite senses: "Y" means the program chooses, which
    // gives 0 and clears the flag. An absent attribute counts as "N", so the user's dimensions are
    // used.
    d.UseDefStiffDims =
        choice("AutoStiff", "stiffeners sized by the program", {"Y", "Yes", "N", "No"}, 1) == 1;
    d.DefStiffCount = whole("DefStiffCt", "stiffener count", 0, 2);
    // The range alone would let through thicknesses between the listed ones, so the list is what
    // settles it. Zero is accepted as not given, and SetUp then takes 8 mm for user-selected
    // stiffeners.
    d.DefStiffThk = whole("StiffThk", "stiffener thickness", 0, 12, {0, 6, 8, 10, 12});
    d.DefStiffWid = whole("StiffWid", "stiffener width", 0, 100);
    d.DefStiffWeldSize = whole("WeldSize", "stiffener weld size", 0, 8, {0, 5, 6, 8});
    d.Stiff2Sides = choice("Stiff2Sides", "stiffeners on both sides", {"Y", "Yes", "N", "No"}, 1) == 0;
    d.ConstructionStage = choice("Construction", "construction stage", {"Y", "Yes", "N", "No"}, 1) == 0;
    for (const std::string& why : kept.Reasons()) wrong += (wrong.empty() ? "" : "; ") + why;
    if (!kept.Empty()) wrong += ": the opening is not checked until it is given";
    const std::string notes =
        ReadNoteLines(Node.NodeByName("NOTES"), Node.ReadAttributeInteger("NoteLines", 0), d.Notes);
    if (!notes.empty()) wrong += std::string(wrong.empty() ? "" : "; ") + notes;
    if (!wrong.empty()) ShowErrorBox("Error", "Error reading steel beam opening data", wrong);
  } catch (const std::exception& e) {
    // An exception ends the reading but goes no further than this; the fields read before it keep
    // their new values.
    ShowErrorBox("Error", "Error reading steel beam opening data", e.what());
  }
}
