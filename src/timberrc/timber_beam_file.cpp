// The timber design's project-file element, summary lines and QA lines.

#include <algorithm>
#include <cmath>

#include "core/evaluator.h"
#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "model/markup.h"
#include "model/note_lines.h"
#include "model/qa_file.h"
#include "timberrc/timber_beam.h"
#include "timberrc/timber_format.h"

namespace {

const char* const LoadDurTexts[5] = {"Permanent", "Long term", "Medium term", "Short term", "Instantaneous"};

const char* YN(bool b) { return YesNoText[b ? 1 : 0]; }

// What a flitch beam's element holds of its plate and bolts.
const char* const FlitchAttributes[] = {"FlitchPlateWidth", "FlitchPlateDepth", "FlitchBoltDiam",
                                        "FlitchBoltOffset", "FlitchHardwood",   "FlitchPairedBolts"};

// The editor's limit on the count; a thickness past this is no lamination.
constexpr int MaxLaminations = 99;
constexpr int MaxLaminationThk = 100;  // mm
// Beyond any member: a depth past this tells nothing of its laminations.
constexpr double MaxGlulamDepth = 10000;  // mm

// The sheet names a glulam member by count x thickness while the design takes
// the depth, and the editor writes the depth as their product. A count or
// thickness missing from a hand-made element, past reason or at odds with a
// depth of whole laminations is therefore made up from the depth. A depth of
// no whole count is rounded up: the member named is never shallower than the
// one checked.
void SettleLaminations(TBeamTimberData& d, int Count, int Thk) {
  double depth = 0;
  const std::string text = Trim(d.dXP);
  const bool known = FirstChar(text) != '?' && TryEvaluateLength(text, TLengthUnit::Millimetres, depth) &&
                     depth > 0 && depth <= MaxGlulamDepth;
  const auto whole = [&](int Of, int Max) {
    const double n = depth / Of;
    return n == std::floor(n) && n >= 1 && n <= Max ? static_cast<int>(n) : 0;
  };
  const bool countOk = Count >= 1 && Count <= MaxLaminations;
  if (Thk <= 10 || Thk > MaxLaminationThk) {
    const int fromDepth = known && countOk ? whole(Count, MaxLaminationThk) : 0;
    Thk = fromDepth > 10 ? fromDepth : 45;
  }
  if (known) {
    const int fromDepth = whole(Thk, MaxLaminations);
    if (fromDepth > 0)
      Count = fromDepth;
    else if (!countOk)
      Count = static_cast<int>(std::ceil(depth / Thk));
  } else if (!countOk) {
    Count = 5;
  }
  d.GlulamLamCt = Count;
  d.GlulamLamThk = Thk;
}

}  // namespace

void TFlitchBeam::XMLSaveToNode(const TXmlNode& Node) {
  const TBeamTimberData& d = Data;
  Node.AttributeAdd("Members", d.Members);
  d.Unread.Write(Node, "Width", d.bXP);
  d.Unread.Write(Node, "Depth", d.dXP);
  d.Unread.Write(Node, "MaxDefSpan", DotSeparatedExpr(d.SpanMaxDefXP));
  Node.AttributeAdd("MaxDefCantR1", DotSeparatedExpr(d.CantR1MaxDefXP));
  Node.AttributeAdd("MaxDefCantR2", DotSeparatedExpr(d.CantR2MaxDefXP));
  d.Unread.Write(Node, "Glulam", YN(d.IsGlulam));
  d.Unread.Write(Node, "Grade", d.GradeName());
  // A choice kept as given goes back with what it held, as it held it.
  auto carried = [&](const char* Name) {
    if (d.Unread.Carries(Name)) d.Unread.Write(Node, Name, "");
  };
  if (d.Unread.Holds("Glulam")) {
    for (const char* name : {"Laminations", "LaminationThk"}) carried(name);
  } else if (d.IsGlulam) {
    d.Unread.Write(Node, "Laminations", d.GlulamLamCt);
    d.Unread.Write(Node, "LaminationThk", d.GlulamLamThk);
  }
  d.Unread.Write(Node, "Flitched", YN(d.Flitched));
  const bool flitchKept = d.Unread.Holds("Flitched");
  if (flitchKept) {
    for (const char* name : {"FlitchPlateWidth", "FlitchPlateDepth", "FlitchBoltDiam", "FlitchBoltOffset"})
      carried(name);
  } else if (d.Flitched) {
    Node.AttributeAdd("FlitchPlateWidth", d.fbXP);
    Node.AttributeAdd("FlitchPlateDepth", d.fdXP);
    d.Unread.Write(Node, "FlitchBoltDiam", d.fBoltDiam);
    d.Unread.Write(Node, "FlitchBoltOffset", d.fBoltOffset);
  }
  Node.AttributeAdd("ShowDetails", YN(d.ShowDetails));
  Node.AttributeAdd("PrtPrjOps", PrtPrjOps);
  Node.AttributeAdd("Flag", d.FlagIf);
  Node.AttributeAdd("NoteLines", d.Notes.Count());
  // A bearing that cannot be written fails the save, which keeps the old file.
  Bearings.XMLSaveToNode(Node);
  if (d.Notes.Count() > 0) {
    TXmlNode notes = Node.NodeNew("NOTES");
    for (int i = 0; i < d.Notes.Count(); ++i) notes.AttributeAdd("Line_" + std::to_string(i + 1), d.Notes[i]);
  }
  try {
    d.Unread.Write(Node, "LoadSharing", YN(d.LoadSharing));
    d.Unread.Write(Node, "ServiceClass", static_cast<int>(d.Wet) + 1);
    d.Unread.Write(Node, "LoadDur", LoadDurTexts[d.LiveLoadDur]);
    if (flitchKept) {
      for (const char* name : {"FlitchHardwood", "FlitchPairedBolts"}) carried(name);
    } else if (d.Flitched) {
      d.Unread.Write(Node, "FlitchHardwood", YN(d.FlitchIsHardwood));
      d.Unread.Write(Node, "FlitchPairedBolts", YN(d.FlitchBoltsPaired));
    }
    if (!d.LTBLengthXP.empty()) Node.AttributeAdd("LTBLength", DotSeparatedExpr(d.LTBLengthXP));
    if (!d.LTBLengthBottomXP.empty())
      Node.AttributeAdd("LTBLengthBottom", DotSeparatedExpr(d.LTBLengthBottomXP));
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "Error saving timber beam data", e.what());
  }
}

void TFlitchBeam::XMLReadFromNode(const TXmlNode& Node) {
  try {
    TBeamTimberData& d = Data;
    d.CarriedOver.clear();
    auto first = [&](const std::string& Name, const std::string& Default = "") {
      return FirstChar(Node.ReadAttributeString(Name, Default));
    };
    d.Unread.Clear();
    // A choice of the design written Y or N (older files spelt it out); none
    // given is N. Any other text is kept as given and refuses the beam, never
    // read by its first letter.
    auto yesNo = [&](const char* Name, const char* What) {
      if (!Node.HasAttribute(Name)) return false;
      const std::string t = Node.ReadAttributeString(Name);
      if (t == "Y" || t == "Yes") return true;
      if (t != "N" && t != "No") d.Unread.Refuse(Name, What, t, "is none of Y and N");
      return false;
    };
    if (Node.HasAttribute("LoadSharing")) {
      d.LoadSharing = yesNo("LoadSharing", "load sharing");
    } else {
      const char ls = first("Members");
      d.LoadSharing = ls == 'Y' || ls == '0' || ls == '4';
    }
    d.bXP = Node.ReadAttributeString("Width");
    d.dXP = Node.ReadAttributeString("Depth");
    // A size is written as a number or "?" with the size last found; one
    // given as nothing is refused, not taken as a size to find.
    for (const auto& [name, what] : {std::pair{"Width", "timber width"}, std::pair{"Depth", "timber depth"}})
      if (Node.HasAttribute(name) && Trim(Node.ReadAttributeString(name)).empty())
        d.Unread.Refuse(name, what, Node.ReadAttributeString(name), "is blank");
    d.IsGlulam = yesNo("Glulam", "glulam choice");
    d.SetGrade(Node.ReadAttributeString("Grade", d.IsGlulam ? "GL24h" : "C16"));
    // The class is the whole text, "1" to "3"; older files said Wet "Y" or "N".
    const std::string classText = Node.ReadAttributeString("ServiceClass");
    const bool classGiven = Node.HasAttribute("ServiceClass");
    const char sc = classGiven ? (classText.size() == 1 ? classText[0] : '\0') : first("Wet");
    d.Wet = sc == '2' ? TimSC2 : (sc == '3' || sc == 'Y') ? TimSC3 : TimSC1;
    const std::string k3 = Node.ReadAttributeString("K3", "-");
    if (k3 == "1.00")
      d.LiveLoadDur = tldPerm;
    else if (k3 == "1.25")
      d.LiveLoadDur = tldMed;
    else if (k3 == "1.50")
      d.LiveLoadDur = tldShort;
    else if (k3 == "1.75")
      d.LiveLoadDur = tldInst;
    else if (Node.HasAttribute("LoadDur")) {
      // The duration by its name as written; any other text is kept and
      // refused, never taken as permanent.
      const std::string dur = Node.ReadAttributeString("LoadDur");
      d.LiveLoadDur = tldPerm;
      bool known = false;
      for (int i = 0; i < 5; ++i)
        if (dur == LoadDurTexts[i]) {
          d.LiveLoadDur = static_cast<TTimLoadDur>(i);
          known = true;
        }
      if (!known)
        d.Unread.Refuse("LoadDur", "variable load duration", dur,
                        "is none of Permanent, Long term, Medium term, Short term and Instantaneous");
    } else {
      d.LiveLoadDur = tldPerm;
    }
    d.SpanMaxDefXP = SysSeparatedExpr(Node.ReadAttributeString("MaxDefSpan"));
    // Every span is written with its limit; one given as nothing is refused,
    // not taken as the usual limit.
    if (Node.HasAttribute("MaxDefSpan") && Trim(d.SpanMaxDefXP).empty())
      d.Unread.Refuse("MaxDefSpan", "span deflection limit", Node.ReadAttributeString("MaxDefSpan"),
                      "is blank");
    d.CantR1MaxDefXP = SysSeparatedExpr(Node.ReadAttributeString("MaxDefCantR1"));
    d.CantR2MaxDefXP = SysSeparatedExpr(Node.ReadAttributeString("MaxDefCantR2"));
    // A grade or service class the program does not know is kept as given and
    // refused: designed as another, the beam would pass on the wrong strength
    // or k_mod.
    if (Node.HasAttribute("Grade")) {
      const std::string grade = Node.ReadAttributeString("Grade");
      if (!d.GradeKnown(grade))
        d.Unread.Refuse("Grade", d.IsGlulam ? "glulam grade" : "timber grade", grade,
                        "is not in the grade table");
    }
    if (classGiven && (sc < '1' || sc > '3'))
      d.Unread.Refuse("ServiceClass", "service class", classText, "is none of 1, 2 and 3");
    if (d.Unread.Holds("Glulam")) {
      // Of a member neither solid nor glulam: what it gave goes back as given.
      for (const char* name : {"Laminations", "LaminationThk"})
        if (Node.HasAttribute(name)) d.Unread.Carry(name, Node.ReadAttributeString(name));
    } else if (d.IsGlulam) {
      // Missing, either is made up from the depth; given, it is a count or
      // thickness of laminations, or it is refused as given.
      const int count = d.Unread.Read(Node, "Laminations", 0, "lamination count", 1, MaxLaminations);
      const int thk = d.Unread.Read(Node, "LaminationThk", 0, "lamination thickness", 11, MaxLaminationThk);
      SettleLaminations(d, count, thk);
    }
    d.Flitched = yesNo("Flitched", "flitch choice");
    d.fbXP = Node.ReadAttributeString("FlitchPlateWidth");
    d.fdXP = Node.ReadAttributeString("FlitchPlateDepth");
    // The bolts of a flitch beam only are sizes its design takes.
    TUnreadSizes unused;
    TUnreadSizes& bolts = d.Flitched ? d.Unread : unused;
    d.fBoltDiam = bolts.Read(Node, "FlitchBoltDiam", 0, "Flitch bolt diameter");
    d.fBoltOffset = bolts.Read(Node, "FlitchBoltOffset", 0, "Flitch bolt offset");
    if (d.Flitched) {
      d.FlitchIsHardwood = yesNo("FlitchHardwood", "hardwood flitch choice");
      d.FlitchBoltsPaired = yesNo("FlitchPairedBolts", "paired flitch bolts choice");
    } else {
      d.FlitchIsHardwood = first("FlitchHardwood") == 'Y';
      d.FlitchBoltsPaired = first("FlitchPairedBolts") == 'Y';
    }
    // Of a member neither flitched nor not: what it gave goes back as given.
    if (d.Unread.Holds("Flitched"))
      for (const char* name : FlitchAttributes)
        if (Node.HasAttribute(name)) d.Unread.Carry(name, Node.ReadAttributeString(name));
    d.ShowDetails = first("ShowDetails") == 'Y';
    d.FlagIf = Node.ReadAttributeInteger("Flag", 0);
    d.LTBLengthXP = SysSeparatedExpr(Node.ReadAttributeString("LTBLength"));
    d.LTBLengthBottomXP = SysSeparatedExpr(Node.ReadAttributeString("LTBLengthBottom"));
    const std::string wrong =
        ReadNoteLines(Node.NodeByName("NOTES"), Node.ReadAttributeInteger("NoteLines", 0), d.Notes);
    if (!wrong.empty()) ShowErrorBox("Error", "Error reading timber beam data", wrong);
    std::string unread;
    for (const std::string& why : d.Unread.Reasons())
      unread += (unread.empty() ? "" : "; ") + why + ": the beam is not checked";
    // Kept as given and saved back: the beam is refused, the file read whole.
    if (!unread.empty()) ShowReadWholeErrorBox("Error", "Error reading timber beam data", unread);
    // Older files have no bearing elements: both read as none.
    Bearings.XMLReadNode(Node);
    SetEdited(true);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "Error reading timber beam data", e.what());
  }
}

void TFlitchBeam::AddSummaryLines(platform::TStringList& ts) {
  if (Edited()) AutoSelect();
  // The beam puts the empty line before its alternative design.
  const bool alt = What() == whStlTimBeam;
  ts.Add("<!>" + std::string(alt ? " or " : "Use ") + Name() + (alt ? " timber beam" : ""));
  TBearingData& b = Bearings.Data;
  if (!b.SummaryLine[1].empty()) {
    ts.Add("<!> Bearing R1: <n>" + b.SummaryLine[1]);
    if (ProjectInfo.SummaryNotes) MergeNotes(&b.Details[1], &ts, 2, false);
  }
  if (Bearings.AreTheSame()) {
    ts.Add("<!> Bearing R2: <n>As R1");
  } else if (!b.SummaryLine[2].empty()) {
    ts.Add("<!> Bearing R2: <n>" + b.SummaryLine[2]);
    if (ProjectInfo.SummaryNotes) MergeNotes(&b.Details[2], &ts, 2, false);
  }
  if (ProjectInfo.SummaryNotes) MergeNotes(&Data.Notes, &ts, 2, false);
  if (const std::string f = FailMsg(0); !f.empty()) ts.Add("<!><e>" + f);
}

void TFlitchBeam::AddQALines(platform::TStringList& ts) {
  AutoSelect();
  const std::string k = std::to_string(UniqueId()) + ",";
  ts.Add("");
  ts.Add(k + "Tim size," + QAField(MarkupToPlainText(Name())));
  if (Data.Flitched) {
    ts.Add(k + "Tim flitch mom cap stl," + TimAuto(FlitchMomCapStl));
    ts.Add(k + "Tim flitch mom cap tim," + TimAuto(FlitchMomCapTim));
    ts.Add(k + "Tim flitch plate fbc," + TimAuto(PlateFbc));
    ts.Add(k + "Tim flitch bot cap 811fgh," + TimAuto(BoltCapF) + " " + TimAuto(BoltCapG) + " " +
           TimAuto(BoltCapH));
    ts.Add(k + "Tim flitch bolts reqd R1/2," + TimFixed(2, BoltsNeeded(1)) + " " +
           TimFixed(2, BoltsNeeded(2)));
    ts.Add(k + "Tim flitch bearlen R1/2," + TimFixed(0, BearLenR1) + " " + TimFixed(0, BearLenR2));
  } else {
    ts.Add(k + "Tim mom cap," + TimAuto(MomentRes));
    ts.Add(k + "Tim shear cap," + TimAuto(ShearRes));
  }
  ts.Add(k + "Tim def inst," + TimAuto(DefInst));
  ts.Add(k + "Tim def fin," + TimAuto(DefFin));
  Bearings.AddQA(ts, k + "Tim bear ");
}
