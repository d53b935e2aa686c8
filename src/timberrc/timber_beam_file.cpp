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
  Node.AttributeAdd("Width", d.bXP);
  Node.AttributeAdd("Depth", d.dXP);
  Node.AttributeAdd("MaxDefSpan", DotSeparatedStr(d.SpanMaxDefXP));
  Node.AttributeAdd("MaxDefCantR1", DotSeparatedStr(d.CantR1MaxDefXP));
  Node.AttributeAdd("MaxDefCantR2", DotSeparatedStr(d.CantR2MaxDefXP));
  Node.AttributeAdd("Glulam", YN(d.IsGlulam));
  d.Unread.Write(Node, "Grade", d.GradeName());
  if (d.IsGlulam) {
    d.Unread.Write(Node, "Laminations", d.GlulamLamCt);
    d.Unread.Write(Node, "LaminationThk", d.GlulamLamThk);
  }
  Node.AttributeAdd("Flitched", YN(d.Flitched));
  if (d.Flitched) {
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
    Node.AttributeAdd("LoadSharing", YN(d.LoadSharing));
    d.Unread.Write(Node, "ServiceClass", static_cast<int>(d.Wet) + 1);
    Node.AttributeAdd("LoadDur", LoadDurTexts[d.LiveLoadDur]);
    if (d.Flitched) {
      Node.AttributeAdd("FlitchHardwood", YN(d.FlitchIsHardwood));
      Node.AttributeAdd("FlitchPairedBolts", YN(d.FlitchBoltsPaired));
    }
    if (!d.LTBLengthXP.empty()) Node.AttributeAdd("LTBLength", DotSeparatedStr(d.LTBLengthXP));
    if (!d.LTBLengthBottomXP.empty())
      Node.AttributeAdd("LTBLengthBottom", DotSeparatedStr(d.LTBLengthBottomXP));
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
    const char ls = Node.HasAttribute("LoadSharing") ? first("LoadSharing") : first("Members");
    d.LoadSharing = ls == 'Y' || ls == '0' || ls == '4';
    d.bXP = Node.ReadAttributeString("Width");
    d.dXP = Node.ReadAttributeString("Depth");
    d.IsGlulam = first("Glulam") == 'Y';
    d.SetGrade(Node.ReadAttributeString("Grade", d.IsGlulam ? "GL24h" : "C16"));
    const char sc = Node.HasAttribute("ServiceClass") ? first("ServiceClass") : first("Wet");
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
    else
      switch (first("LoadDur")) {
        case 'I':
          d.LiveLoadDur = tldInst;
          break;
        case 'L':
          d.LiveLoadDur = tldLong;
          break;
        case 'M':
          d.LiveLoadDur = tldMed;
          break;
        case 'S':
          d.LiveLoadDur = tldShort;
          break;
        default:
          d.LiveLoadDur = tldPerm;
      }
    d.SpanMaxDefXP = SysSeparatedStr(Node.ReadAttributeString("MaxDefSpan"));
    d.CantR1MaxDefXP = SysSeparatedStr(Node.ReadAttributeString("MaxDefCantR1"));
    d.CantR2MaxDefXP = SysSeparatedStr(Node.ReadAttributeString("MaxDefCantR2"));
    d.Unread.Clear();
    // A grade or service class the program does not know is kept as given and
    // refused: designed as another, the beam would pass on the wrong strength
    // or k_mod.
    if (Node.HasAttribute("Grade")) {
      const std::string grade = Node.ReadAttributeString("Grade");
      if (!d.GradeKnown(grade))
        d.Unread.Refuse("Grade", d.IsGlulam ? "glulam grade" : "timber grade", grade,
                        "is not in the grade table");
    }
    if (Node.HasAttribute("ServiceClass") && (sc < '1' || sc > '3'))
      d.Unread.Refuse("ServiceClass", "service class", Node.ReadAttributeString("ServiceClass"),
                      "is none of 1, 2 and 3");
    if (d.IsGlulam) {
      // Missing, either is made up from the depth; given, it is a count or
      // thickness of laminations, or it is refused as given.
      const int count = d.Unread.Read(Node, "Laminations", 0, "lamination count", 1, MaxLaminations);
      const int thk = d.Unread.Read(Node, "LaminationThk", 0, "lamination thickness", 11, MaxLaminationThk);
      SettleLaminations(d, count, thk);
    }
    d.Flitched = first("Flitched") == 'Y';
    d.fbXP = Node.ReadAttributeString("FlitchPlateWidth");
    d.fdXP = Node.ReadAttributeString("FlitchPlateDepth");
    // The bolts of a flitch beam only are sizes its design takes.
    TUnreadSizes unused;
    TUnreadSizes& bolts = d.Flitched ? d.Unread : unused;
    d.fBoltDiam = bolts.Read(Node, "FlitchBoltDiam", 0, "Flitch bolt diameter");
    d.fBoltOffset = bolts.Read(Node, "FlitchBoltOffset", 0, "Flitch bolt offset");
    d.FlitchIsHardwood = first("FlitchHardwood") == 'Y';
    d.FlitchBoltsPaired = first("FlitchPairedBolts") == 'Y';
    d.ShowDetails = first("ShowDetails") == 'Y';
    d.FlagIf = Node.ReadAttributeInteger("Flag", 0);
    d.LTBLengthXP = SysSeparatedStr(Node.ReadAttributeString("LTBLength"));
    d.LTBLengthBottomXP = SysSeparatedStr(Node.ReadAttributeString("LTBLengthBottom"));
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
