/*
 * Handles a reinforced-concrete beam item around its design: creating, copying and renumbering it,
 * wording its captions and report lines, and moving its data to and from XML. Section, bars, links
 * and notes sit in one TBeamRCData object reached through Data(), while results such as AstReqd
 * and utK are fields of the item. Reading stores the input and records a reason for each value it
 * will not accept, without running the design. The summary prints what the last calculation left,
 * whereas the QA output recalculates first.
 */
#include "timberrc/rc_beam.h"

#include <algorithm>

#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "model/item_base.h"
#include "model/markup.h"
#include "model/note_lines.h"
#include "model/qa_file.h"
#include "timberrc/rc_checks.h"

namespace {
// More bars than this in one beam is not a beam the file can mean.
constexpr int MaxRCBarCount = 100;
}  // namespace

// The type argument is ignored: the base is always given whRCBeam. The first Data() call here
// creates the data object, which takes the same id as the item.
TRCBeam::TRCBeam(TItemTypes /*Wht*/, int xId, int wn, TWinOps wco) : TCalcItem(whRCBeam, xId, wn, wco) {
  Data().SetId(xId);
  Data().Notes.Clear();
  IsNew = true;
  Chk = false;
}

TRCBeam::~TRCBeam() = default;

// Created on first use, so callers need no null test. The reference stays owned by the item and
// must not outlive it.
TBeamRCData& TRCBeam::Data() {
  if (!fData) fData = std::make_unique<TBeamRCData>();
  return *fData;
}

// The id is held twice, in the base item and in the data, so both must change together.
void TRCBeam::SetId(int Value) {
  TCalcItem::SetId(Value);
  Data().SetId(Value);
}

// The copy starts with ids of 0 and takes over the input data only. Its load list stays null until
// SetLoads is called, and its result fields keep their initial values until it is calculated.
std::unique_ptr<TBaseItem> TRCBeam::CreateCopy() {
  auto c = MakeItem<TRCBeam>(What(), 0, 0, woLoads);
  c->Data().Assign(&Data());
  return c;
}

// Returns false, changing nothing, when OldId is not this item's id, so a caller can offer the
// same renumbering to several items.
bool TRCBeam::Renumber(int OldId, int NewId) {
  if (OldId != Id()) return false;
  SetEdited(true);
  SetId(NewId);
  return true;
}

void TRCBeam::AutoSelect() {
  IsNew = false;
  Check();
}

// Both lists are emptied first, so results of an earlier design cannot stand beside the message.
void TRCBeam::EditMessage() {
  DispLines.Clear();
  PrintLines.Clear();
  AddParaToBoth("<e>Beam load not yet entered");
}

std::string TRCBeam::GetCaption() {
  // Failure outranks a flag: a beam with both shows only "!!! ".
  const std::string mark = MemberFails() ? "!!! " : MemberFlagged() ? "??? " : "";
  // With a load list attached the caption carries the owner's id, otherwise the item's own.
  const int owner = fLoads ? fLoads->OwnerId() : Id();
  return mark + std::to_string(owner) + ": RC BEAM " + Data().MembSizeStr();
}

std::string TRCBeam::ShortSectName() {
  return Data().MembSizeStr() + " RC beam " + SheetText(Data().ConcGradeShown()) + " concrete";
}

namespace {
// Lead brings its own spacing and any tag, which lets the plain and tagged names share this
// wording. Compression steel is mentioned only when there are bars.
std::string Reinforcement(TBeamRCData& D, const std::string& Lead) {
  std::string s = Lead + std::to_string(D.TensBarCount1) + " No H" + std::to_string(D.TensBarDiam1);
  if (D.CompBarCount > 0)
    s += "; compression: " + std::to_string(D.CompBarCount) + " No H" + std::to_string(D.CompBarDiam);
  return s;
}
}  // namespace

std::string TRCBeam::ExtSectName() {
  return ShortSectName() + Reinforcement(Data(), "  Reinforcement: tension: ");
}

std::string TRCBeam::ExtSectNameTagged() {
  return ShortSectName() + Reinforcement(Data(), "<e>  Reinforcement: tension: ");
}

float TRCBeam::OWkgm() {
  // Millimetres squared to square metres, times 2500 kg/m3: 300 x 400 gives 0.12 m2 and 300 kg/m.
  // Converting to float before multiplying avoids integer overflow.
  return static_cast<float>(Data().Breadth) * static_cast<float>(Data().Height) / 1e6f * 2500;
}

void TRCBeam::AddSummaryLines(platform::TStringList& ts) {
  TBeamRCData& D = Data();
  ts.Add("<!>Section: " + std::to_string(D.Breadth) + " x " + std::to_string(D.Height) + " mm RC, " +
         SheetText(D.ConcGradeShown()) + " concrete");
  if (D.CompBarCount <= 0)
    ts.Add("<!>  Reinforcement: " + D.TensBarDesc());
  else
    ts.Add("<!>  Tensile reinforcement: " + D.TensBarDesc() +
           "; Compression reinforcement: " + D.CompBarDesc());
  if (D.LinksReqd)
    ts.Add("<!>  H" + std::to_string(D.LinkDiam) + " links at " + std::to_string(D.LinkSpacing) +
           " mm max c/s");
  // An empty message means nothing to report, so the blank spacer line is added only along with a
  // failure.
  const std::string fail = FailMsg(0);
  if (!fail.empty()) {
    ts.Add("");
    ts.Add("<!><e>" + fail);
  }
  if (ProjectInfo.SummaryNotes) MergeNotes(&D.Notes, &ts, 1, false);
}

void TRCBeam::AddQALines(platform::TStringList& ts) {
  // Runs the full design so the figures below match the current input; it also clears IsNew.
  AutoSelect();
  TBeamRCData& D = Data();
  const std::string P = std::to_string(UniqueId()) + ",";
  ts.Add("");
  ts.Add(P + "RC section," +
         QAField(std::to_string(D.Breadth) + " x " + std::to_string(D.Height) + " " + D.ConcGradeShown()));
  ts.Add(P + "Minor," + (D.IsMinor ? "Y" : "N"));
  ts.Add(P + "K," + rc::Fixed(3, utK));
  ts.Add(P + "RC lever arm z," + rc::Fixed(0, ftz));
  if (D.CompBarCount > 0) {
    ts.Add(P + "d d2," + std::to_string(D.dTens) + " " + std::to_string(D.dComp));
    ts.Add(P + "RC AscReqd/Prov," + rc::Fixed(0, AscReqd) + " " + rc::Fixed(0, AscProv));
    ts.Add(P + "RC compBars," + D.CompBarDesc());
  } else {
    ts.Add(P + "d," + std::to_string(D.dTens));
  }
  ts.Add(P + "RC AstReqd/Prov," + rc::Fixed(0, AstReqd) + " " + rc::Fixed(0, AstProv));
  ts.Add(P + "RC tensBars," + D.TensBarDesc());
  if (D.LinksReqd)
    ts.Add(P + "RC links required,H" + std::to_string(D.LinkDiam) + " at " +
           std::to_string(ftMaxLinkSpacing));
  else
    ts.Add(P + "RC links, Not required");
}

void TRCBeam::XMLSaveToNode(const TXmlNode& Node) {
  try {
    TBeamRCData& D = Data();
    // Numbers go out through Unread under the attribute names XMLReadFromNode uses. The names must
    // match on both sides, or a refused value could not be returned as it was given.
    D.Unread.Write(Node, "BearLen", D.BearLen);
    D.Unread.Write(Node, "Breadth", D.Breadth);
    D.Unread.Write(Node, "Height", D.Height);
    D.Unread.Write(Node, "dComp", D.dComp);
    D.Unread.Write(Node, "dTens", D.dTens);
    // A class not taken goes back as it was read.
    Node.AttributeAdd("ConcGrade", D.ConcGradeName());
    D.Unread.Write(Node, "CompBarCount", D.CompBarCount);
    D.Unread.Write(Node, "CompBarDiam", D.CompBarDiam);
    D.Unread.Write(Node, "TensBarCount1", D.TensBarCount1);
    D.Unread.Write(Node, "TensBarDiam1", D.TensBarDiam1);
    Node.AttributeAdd("TwoBarsSizes", D.TwoBarSizes ? "Y" : "N");
    // Without a second bar size both values are saved as 0, the same state the reader sets.
    D.Unread.Write(Node, "TensBarCount2", D.TwoBarSizes ? D.TensBarCount2 : 0);
    D.Unread.Write(Node, "TensBarDiam2", D.TwoBarSizes ? D.TensBarDiam2 : 0);
    Node.AttributeAdd("LinksAlways", D.LinksAlways ? "Y" : "N");
    D.Unread.Write(Node, "LinkDiam", D.LinkDiam);
    D.Unread.Write(Node, "LinkSpacing", D.LinkSpacing);
    Node.AttributeAdd("Minor", D.IsMinor ? "Y" : "N");
    Node.AttributeAdd("Exposure", D.Exposure);
    Node.AttributeAdd("NoteLines", D.Notes.Count());
    if (D.Notes.Count() > 0) {
      TXmlNode n = Node.NodeNew("NOTES");
      // Attribute names count from 1, so the first note is Line_1; NoteLines above tells the
      // reader how many to expect.
      for (int i = 0; i < D.Notes.Count(); ++i) n.AttributeAdd("Line_" + std::to_string(i + 1), D.Notes[i]);
    }
  } catch (const std::exception& e) {
    // Attributes added before the exception stay on the node; those after it are not written.
    ShowErrorBox("Error", "Error saving RC beam data", e.what());
  }
}

void TRCBeam::XMLReadFromNode(const TXmlNode& Node) {
  IsNew = false;
  try {
    TBeamRCData& D = Data();
    // Reasons from an earlier read must go first, or they would still refuse the beam after good
    // data is loaded.
    D.Unread.Clear();
    D.BearLen = D.Unread.Read(Node, "BearLen", 200, "support width");
    D.Breadth = D.Unread.Read(Node, "Breadth", 300, "member breadth");
    D.Height = D.Unread.Read(Node, "Height", 400, "member height");
    D.dComp = D.Unread.Read(Node, "dComp", 60, "depth to compression bars");
    D.dTens = D.Unread.Read(Node, "dTens", 350, "depth to main bars");
    const std::string grade = Node.ReadAttributeString("ConcGrade", "C25/30");
    // The grade keeps its own refusal text outside Unread, so the result is held here and joined
    // to the other reasons below.
    const bool gradeKnown = D.SetConcGradeName(grade);
    D.CompBarCount = D.Unread.Read(Node, "CompBarCount", 0, "compression bar count");
    D.CompBarDiam = D.Unread.Read(Node, "CompBarDiam", 12, "compression bar diameter");
    D.TensBarCount1 = D.Unread.Read(Node, "TensBarCount1", 1, "tension bar count");
    D.TensBarDiam1 = D.Unread.Read(Node, "TensBarDiam1", 16, "tension bar diameter");
    D.TwoBarSizes = FirstChar(Node.ReadAttributeString("TwoBarsSizes", "N")) == 'Y';
    if (D.TwoBarSizes) {
      D.TensBarCount2 = D.Unread.Read(Node, "TensBarCount2", 1, "second tension bar count");
      D.TensBarDiam2 = D.Unread.Read(Node, "TensBarDiam2", 16, "second tension bar diameter");
    } else {
      D.TensBarCount2 = 0;
      D.TensBarDiam2 = 0;
    }
    D.LinksAlways = Node.ReadAttributeString("LinksAlways", "N") == "Y";
    D.LinkDiam = D.Unread.Read(Node, "LinkDiam", 10, "link diameter");
    D.LinkSpacing = D.Unread.Read(Node, "LinkSpacing", 0, "link spacing");
    D.IsMinor = Node.ReadAttributeString("Minor", "N") == "Y";
    D.Exposure = ExposureClassText(Node.ReadAttributeString("Exposure", "XC2"), Id());
    // Bar sizes and counts outside what the program designs with are kept as
    // given and refuse the beam, with the reason, until the user gives one.
    auto diam = [&D](const char* Name, int Diam, bool Tension, const std::string& What) {
      if (D.Unread.Holds(Name) || (Tension ? rc::IsTensionBarDiam(Diam) : rc::IsLinkOrCompBarDiam(Diam)))
        return;
      D.Unread.Refuse(Name, What, std::to_string(Diam),
                      Tension ? "mm is not a bar size (H6 to H40)" : "mm is not a bar size (H6 to H25)");
    };
    // Both ends are allowed: 0 and 100 pass, -1 and 101 are refused. Zero has to pass because it
    // means no compression bars, or no second tension size.
    auto count = [&D](const char* Name, int N, const std::string& What) {
      if (D.Unread.Holds(Name) || (N >= 0 && N <= MaxRCBarCount)) return;
      D.Unread.Refuse(Name, What, std::to_string(N), "is outside 0 to " + std::to_string(MaxRCBarCount));
    };
    diam("TensBarDiam1", D.TensBarDiam1, true, "tension bar diameter");
    // Tested only when in use, since the diameter is set to 0 otherwise and that is not a bar
    // size.
    if (D.TwoBarSizes) diam("TensBarDiam2", D.TensBarDiam2, true, "second tension bar diameter");
    diam("CompBarDiam", D.CompBarDiam, false, "compression bar diameter");
    diam("LinkDiam", D.LinkDiam, false, "link diameter");
    count("TensBarCount1", D.TensBarCount1, "tension bar count");
    count("TensBarCount2", D.TensBarCount2, "second tension bar count");
    count("CompBarCount", D.CompBarCount, "compression bar count");
    if (!D.Unread.Holds("LinkSpacing") && (D.LinkSpacing < 0 || D.LinkSpacing > 10000))
      D.Unread.Refuse("LinkSpacing", "link spacing", std::to_string(D.LinkSpacing),
                      "mm is outside 0 to 10000");
    std::string bad;
    if (!gradeKnown) bad = "concrete " + D.ConcGradeRefusal() + ": the beam is not checked";
    // Each reason gets its own ending, giving "A: the beam is not checked; B: the beam is not
    // checked" in a single box.
    for (const std::string& why : D.Unread.Reasons())
      bad += (bad.empty() ? "" : "; ") + why + ": the beam is not checked";
    // Kept as given and saved back: the beam is refused, the file read whole.
    if (!bad.empty()) ShowReadWholeErrorBox("Error", "Error reading RC beam data", bad);
    // Notes come last and report separately: a problem with them is shown but adds no reason to
    // Unread, so it does not refuse the beam.
    const std::string notes =
        ReadNoteLines(Node.NodeByName("NOTES"), Node.ReadAttributeInteger("NoteLines", 0), D.Notes);
    if (!notes.empty()) ShowErrorBox("Error", "Error reading RC beam data", notes);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "Error reading RC beam data", e.what());
  }
  // Reached after a caught exception too, so the item is marked edited even when only part of the
  // node was read.
  SetEdited(true);
}
