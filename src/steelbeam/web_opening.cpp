/*
 * Holds the web openings of one steel beam as an ordered list that owns them, and turns them into
 * the calculation sheet, the beam summary, the QA lines and the XML element. An opening given an
 * owner joins that list as it is constructed, and reaches the beam's loads and steel section
 * through it. The check is the virtual Recalc; the list then collects the sheet lines, failure
 * modes and QA strings held in the opening. CalcLines sorts, rechecks, then compares neighbours,
 * so it can change opening numbers, while the summary reports the last check without running it
 * again.
 */
#include "steelbeam/web_opening.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "model/calc_item.h"
#include "model/markup.h"
#include "model/qa_file.h"
#include "platform/locale.h"
#include "sections/steel_section.h"

namespace {

std::string I(int v) { return std::to_string(v); }

// Fewer decimals as the gap grows: 0.4 asks for three, 4.5 for two, 45.6 for one and 250 for none.
// Gaps come here already rounded to 0.1 mm.
std::string GapText(double g) {
  const int d = g < 1 ? 3 : g < 10 ? 2 : g < 100 ? 1 : 0;
  return FloatToStrDP(d, true, g);
}

}  // namespace

// Widened to double before the metres become millimetres, then rounded to a tenth. An opening 300
// long at 1.0 m followed by one at 1.3 m comes out a tiny fraction below zero, which rounds to
// zero and is reported as touching. A negative result is an overlap.
double OpeningGapMM(const THolePosData& a, const THolePosData& b) {
  const double g = static_cast<double>(b.x1) * 1000 - (static_cast<double>(a.x1) * 1000 + a.Len);
  return std::round(g * 10) / 10;
}

int OpeningCheckedLength(const THolePosData& d) {
  return d.Shape == hsElongated ? std::max(d.Len, d.Ht) : d.Len;
}

int OpeningCheckedHeight(const THolePosData& d) { return d.Shape == hsCircle ? d.Len : d.Ht; }

// For h = 400, tf = 10 and Ht = 200 the clear web is 380, leaving 90 above and 90 below. The
// result goes negative when the opening is higher than the clear web, and nothing here limits it.
TTeeStems CentredTeeStems(double h, double tf, double Ht) {
  const double s = ((h - 2 * tf) - Ht) / 2;
  return {s, s};
}

// T includes the top flange, so tf comes off first. With h = 400, tf = 10, Ht = 200 and T = 120
// the top stem is 110 and the bottom one 400 - (20 + 110 + 200) = 70. The stems and the opening
// together make up the clear web.
TTeeStems TeeStemsBelow(double T, double h, double tf, double Ht) {
  const double st = T - tf;
  return {st, h - (2 * tf + st + Ht)};
}

// ---------------------------------------------------------------- THolePosData

THolePosData::THolePosData(int xId) : fId(xId) {}

// Copies the input but leaves fId alone, so the copy still belongs to its own beam. A null source
// changes nothing. The source must be another object, as Notes is emptied before the source's
// notes are read. A field added to the class must be added here too.
void THolePosData::Assign(const THolePosData* shpd) {
  if (!shpd) return;
  DefStiffCount = shpd->DefStiffCount;
  DefStiffThk = shpd->DefStiffThk;
  DefStiffWeldSize = shpd->DefStiffWeldSize;
  DefStiffWid = shpd->DefStiffWid;
  Ht = shpd->Ht;
  Len = shpd->Len;
  Notes.Clear();
  for (const std::string& l : shpd->Notes.Lines()) Notes.Add(l);
  Shape = shpd->Shape;
  Stiff2Sides = shpd->Stiff2Sides;
  StiffThkCode = shpd->StiffThkCode;
  UseDefStiffDims = shpd->UseDefStiffDims;
  ConstructionStage = shpd->ConstructionStage;
  VPosXP = shpd->VPosXP;
  Weldsize = shpd->Weldsize;
  x1 = shpd->x1;
  Unread = shpd->Unread;
}

// ---------------------------------------------------------------- TBaseHole

TBaseHole::TBaseHole(TBaseHoleList* Own) : Owner(Own) {
  PosData = std::make_unique<THolePosData>(Own ? Own->Id() : 0);
  PosData->VPosXP = "=";
  PosData->Weldsize = 6;
  // The list takes ownership here, so an opening with an owner must be made with new and not
  // deleted by its maker. The derived part is not yet constructed at this point, so Append must
  // not call the opening's virtual methods. With no owner, the maker keeps the opening.
  if (Own) Own->Append(this);
}

TBaseHole::~TBaseHole() = default;

// Takes the input and the stiffeners in use, but not the owner, the sheet lines, the failure
// modes, the QA strings or the working values. Those still describe the previous input until
// Recalc runs.
void TBaseHole::Assign(const TBaseHole* srch) {
  if (!srch) return;
  Span = srch->Span;
  StlGrade = srch->StlGrade;
  PosData->Assign(srch->PosData.get());
  fStiffCount = srch->fStiffCount;
  fStiffThk = srch->fStiffThk;
  fStiffWid = srch->fStiffWid;
  fStiffClr = srch->fStiffClr;
}

TBeamLoadList* TBaseHole::Loads() {
  TBeamLoadList* L = Owner ? Owner->Loads : nullptr;
  // A beam just read has not worked its loads out yet.
  if (L) L->EnsureDerived();
  return L;
}

TBaseStlSection* TBaseHole::StlSec() { return Owner ? Owner->StlSec() : nullptr; }

// Numbers start at 1 and follow the list order, so sorting or deleting can change them. An opening
// without an owner, or not found in its list, gives 0 because IndexOf returns -1.
int TBaseHole::HoleNo() const { return Owner ? Owner->IndexOf(this) + 1 : 0; }

namespace {

// A size as a line shows it: one kept as the file gave it, bounded and quoted.
std::string SizeShown(const THolePosData& D, const char* Name, int Value) {
  return D.Unread.Holds(Name) ? "\"" + UnreadSizeShown(D.Unread.Kept(Name)) + "\"" : I(Value);
}

std::string PositionShown(const THolePosData& D, int Decimals) {
  return D.Unread.Holds("StartPos") ? "\"" + UnreadSizeShown(D.Unread.Kept("StartPos")) + "\""
                                    : FloatToStrDP(Decimals, false, D.x1);
}

}  // namespace

std::string TBaseHole::SummaryLine() {
  // Named by its shape, as the QA lines name it.
  const THolePosData& d = *PosData;
  const std::string len = SizeShown(d, "Length", d.Len), ht = SizeShown(d, "Depth", d.Ht);
  const std::string size = d.Shape == hsCircle
                               ? len + "mm dia."
                               : len + " x " + ht + "mm" + (d.Shape == hsElongated ? " elongated" : "");
  return SheetText(size + " at " + PositionShown(d, 3) + "m. from R1");
}

void TBaseHole::XMLSaveToNode(const TXmlNode& Node) {
  const THolePosData& d = *PosData;
  // A field kept as the file gave it goes back as given.
  const TUnreadSizes& kept = d.Unread;
  kept.Write(Node, "StartPos", FloatToDotStrDP(3, false, d.x1));
  kept.Write(Node, "Length", d.Len);
  kept.Write(Node, "Depth", d.Ht);
  Node.AttributeAdd("VPos", d.VPosXP);
  kept.Write(Node, "Stiff2Sides", YesNoText[d.Stiff2Sides ? 1 : 0]);
  kept.Write(Node, "StiffThk", d.DefStiffThk);
  // This attribute carries DefStiffWeldSize; the separate Weldsize field is not written.
  kept.Write(Node, "WeldSize", d.DefStiffWeldSize);
  // Indexed by the value of Shape, so the names must stay in the order hsRect, hsCircle,
  // hsElongated.
  static const char* const shapes[] = {"Rectangle", "Circle", "Elongated"};
  kept.Write(Node, "Shape", shapes[d.Shape]);
  // Stored the other way round from the field: UseDefStiffDims true is written as N, since stated
  // dimensions mean the stiffeners are not automatic.
  kept.Write(Node, "AutoStiff", d.UseDefStiffDims ? "N" : "Y");
  kept.Write(Node, "DefStiffCt", d.DefStiffCount);
  kept.Write(Node, "StiffWid", d.DefStiffWid);
  // Written only when stated, so that a file without it saves to the same bytes.
  if (d.ConstructionStage || kept.Holds("Construction")) kept.Write(Node, "Construction", YesNoText[1]);
  Node.AttributeAdd("NoteLines", d.Notes.Count());
  if (d.Notes.Count() > 0) {
    const TXmlNode n = Node.NodeNew("NOTES");
    for (int i = 0; i < d.Notes.Count(); ++i) n.AttributeAdd("Line_" + I(i + 1), d.Notes[i]);
  }
}

// ---------------------------------------------------------------- TBaseHoleList

// The beam hands its load list over (SetLoads): fetching it here would work
// a beam out while it is being read.
TBaseHoleList::TBaseHoleList(int xId, int wn) : WinNo(wn), fId(xId) { AddDiag = true; }

TBaseHoleList::~TBaseHoleList() {
  while (!holes_.empty()) holes_.pop_back();
}

// Counts from 0, unlike HoleNo, and gives nullptr outside the list. The list keeps ownership of
// what it returns.
TBaseHole* TBaseHoleList::GetHole(int i) const {
  return i >= 0 && i < Count() ? holes_[static_cast<std::size_t>(i)].get() : nullptr;
}

int TBaseHoleList::IndexOf(const TBaseHole* h) const {
  for (int i = 0; i < Count(); ++i)
    if (holes_[static_cast<std::size_t>(i)].get() == h) return i;
  return -1;
}

void TBaseHoleList::Append(TBaseHole* h) { holes_.emplace_back(h); }

void TBaseHoleList::Delete(int i) {
  if (i >= 0 && i < Count()) holes_.erase(holes_.begin() + i);
}

// Swaps the owning pointers and not the openings themselves, so pointers held elsewhere stay valid
// while the numbers of the two change places.
void TBaseHoleList::Exchange(int i, int j) {
  if (i < 0 || j < 0 || i >= Count() || j >= Count()) return;
  std::swap(holes_[static_cast<std::size_t>(i)], holes_[static_cast<std::size_t>(j)]);
}

TBaseStlSection* TBaseHoleList::StlSec() { return fId > 0 ? FetchStlSection(fId) : nullptr; }

void TBaseHoleList::RecalcAll() {
  for (int i = 0; i < Count(); ++i) GetHole(i)->Recalc();
}

// Returns false, changing nothing, when the number being replaced is not this beam's. The new
// number must be in place before the recheck, because StlSec looks the section up by it.
bool TBaseHoleList::Renumber(int OldId, int NewId) {
  if (OldId != fId) return false;
  fId = NewId;
  RecalcAll();
  return true;
}

void TBaseHoleList::CopyList(platform::TStringList& ts) {
  RecalcAll();
  ts.Clear();
  for (int i = 0; i < Count(); ++i) {
    const THolePosData& d = *GetHole(i)->PosData;
    ts.Add(SizeShown(d, "Length", d.Len) + " x " + SizeShown(d, "Depth", d.Ht) + " at " +
           PositionShown(d, 2));
  }
}

// Despite its name HoleNo is an index from 0, as GetHole takes it. The text comes from the failure
// modes already held, so it is as old as the last check, and it is empty when there are none or
// the index is out of range.
std::string TBaseHoleList::FailMsg(int HoleNo) {
  TBaseHole* h = GetHole(HoleNo);
  if (!h || h->FaiLModes.Empty()) return "";
  std::string text = FailModesText(h->FaiLModes);
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return "Member fails: " + text;
}

// The directive character comes first and the item number straight after it. The openings window
// drops lines by that first character, so nothing may be put before it.
std::string HoleDiagramLine(int ItemId) { return std::string(1, lpHoleDiagram) + I(ItemId); }

std::unique_ptr<platform::TStringList> TBaseHoleList::IntroLines(bool Full) {
  auto ts = std::make_unique<platform::TStringList>();
  ts->Add("<h>Web Opening Analysis");
  if (Full) {
    ts->Add("");
    ts->Add(
        "<I><@>Web opening analysis calculations are based on the paper: 'Design for openings in the webs of "
        "composite beams by R.M. Lawson (CIRIA Special Publication 51)");
  }
  TBaseStlSection* s = StlSec();
  // Without a section the whole block is left out, span and location included. A hollow section
  // gets its name but no dimensions line.
  if (s) {
    ts->Add("");
    ts->Add("!-90");
    ts->Add("<e>Beam<->: <e>" + SheetText(Loads ? Loads->Location() : std::string()) +
            "<!>Span: " + FloatToStrDP(2, false, Loads ? Loads->Span() : 0.0f) + "m.");
    ts->Add("");
    ts->Add("<e>SECTION SIZE<-> : <s>" + s->ExtendedName(StlGrade));
    if (!s->IsHollow()) {
      ts->Add("");
      auto f = [](float v) { return FloatToStrDP(1, false, v); };
      ts->Add("Dimensions (mm):  D: " + f(s->Depth) + "  B: " + f(s->Width) + "  T: " + f(s->FlangeT) +
              "  t: " + f(s->WebT) + "  d: " + f(s->DBF));
    }
  }
  if (Full) {
    for (const char* l :
         {"<I><@>Shear and bending moment values are calculated at the side of the opening with the lower "
          "moment. "
          "Vierendeel moment = shear x opening length. Axial force in upper and lower residual beam sections "
          "= "
          "moment/centres of upper and lower centroids. Stiffeners (if provided) contribute to Vierendeel "
          "resistance moment only.",
          "<I>Recommendations for opening positions (see paper for full details):",
          "<I><@>· Max. hole size: 1.5D long x 0.6D high if unstiffened;  2.0D x 0.7D if stiffened",
          "<I><@>· Openings should preferably be at mid-height, if not upper and lower web depths should not "
          "differ "
          "by more than a factor of two.",
          "<I><@>· Min 2D web between holes, 1D from any point load, and 2D or L/10 from supports",
          "<I>N.B. Circular openings can be treated as having a length = 0.9R and height = 1.8R"}) {
      ts->Add("");
      ts->Add(l);
    }
    ts->Add("");
  }
  return ts;
}

std::unique_ptr<platform::TStringList> TBaseHoleList::CalcLines(bool /*Full*/) {
  // The introduction follows the list's own AddIntroNotes setting; the argument passed to
  // CalcLines has no effect.
  auto ts = IntroLines(AddIntroNotes);
  if (AddDiag) ts->Add(HoleDiagramLine(fId));
  // Openings are listed by position; one whose position is kept as the file
  // gave it has none, and the list keeps the file's order.
  bool swapped = true;
  for (int i = 0; i < Count(); ++i)
    if (GetHole(i)->PosData->Unread.Holds("StartPos")) swapped = false;
  // Sorting comes before the checks because the opening numbers come from list order, and the gap
  // test below compares neighbours. The strict comparison leaves openings with equal starts in
  // their order; swapping those as well would never end. Starts of 3, 1 and 2 become 1, 2, 3 in
  // the first pass, and a second pass without swaps stops the loop.
  while (swapped) {
    swapped = false;
    for (int i = 0; i + 1 < Count(); ++i)
      if (GetHole(i + 1)->PosData->x1 < GetHole(i)->PosData->x1) {
        Exchange(i, i + 1);
        swapped = true;
      }
  }
  for (int i = 0; i < Count(); ++i) {
    TBaseHole* h = GetHole(i);
    h->Recalc();
    for (const std::string& l : h->Lines.Lines()) ts->Add(l);
  }
  TBaseStlSection* s = StlSec();
  // Without a section there is no depth to keep openings apart by; any gap
  // short of touching is still reported.
  const double D = s ? s->Depth : 0;
  bool first = true;
  for (int i = 0; i + 1 < Count(); ++i) {
    const double g = OpeningGapMM(*GetHole(i)->PosData, *GetHole(i + 1)->PosData);
    // With a section 400 deep, a gap of 450 is passed over and one of 399.9 is reported. The
    // second condition matters when D is 0: a gap of exactly 0 would otherwise count as wide
    // enough and the touching pair would go unreported.
    if (g >= D && g > 0) continue;
    std::string l;
    if (first) {
      ts->Add("<½>");
      ts->Add("!15");
      l = "<e>WARNING<->: <!>Openings ";
      first = false;
    } else {
      l = "<!>Openings ";
    }
    l += I(i + 1) + " and " + I(i + 2);
    if (g > 0)
      l += " are only separated by " + GapText(g) + "mm";
    else if (g < 0)
      l += " overlap";
    else
      l += " touch";
    ts->Add(l);
  }
  // The flag also records whether a pair was reported, since it is cleared with the first warning.
  if (!first) ts->Add("<!>Openings this close acting as one longer opening (not checked by Lintora)");
  // What the openings change in the beam's own checks, which take its plain
  // section.
  if (Count() > 0) {
    ts->Add("<½>");
    ts->Add("Lateral torsional buckling with the openings (not checked by Lintora)");
    ts->Add("Added deflection due to the openings (not checked by Lintora)");
  }
  return ts;
}

void TBaseHoleList::AddSummaryLines(platform::TStringList& ts) {
  if (Count() == 0) return;
  ts.Add("");
  ts.Add("<!>Opening" + PluralSuffix(Count() >= 2) + " in beam web:");
  for (int i = 0; i < Count(); ++i) {
    // The number is shown from two openings upwards. The empty std::string gives both branches of
    // the choice the same type.
    ts.Add("<!>" + (Count() >= 2 ? I(i + 1) + ": " : std::string()) + GetHole(i)->SummaryLine());
    const std::string fails = FailMsg(i);
    if (!fails.empty()) ts.Add("<!><e>" + fails);
  }
}

// Rechecks each opening but does not sort, so the numbers follow the order the list has now. With
// unique id 7, the second opening's lines begin "7,Opening 2 ". That id is fUniqueId, not the item
// number fId.
void TBaseHoleList::AddQALines(platform::TStringList& ts) {
  const std::string P = I(fUniqueId) + ",";
  for (int n = 1; n <= Count(); ++n) {
    TBaseHole* h = GetHole(n - 1);
    h->Recalc();
    const THolePosData& d = *h->PosData;
    const std::string Q = P + "Opening " + I(n) + " ";
    ts.Add("");
    const std::string len = SizeShown(d, "Length", d.Len), at = PositionShown(d, 3);
    if (d.Shape == hsCircle)
      ts.Add(Q + "Dims," + QAField(len + "mm dia. at " + at + " " + d.VPosXP));
    else
      ts.Add(Q + "Dims," +
             QAField(len + " x " + SizeShown(d, "Depth", d.Ht) + "mm " +
                     (d.Shape == hsElongated ? "elongated " : "") + "at " + at + " " + d.VPosXP));
    // Reports the stiffeners held as the check's values, not the DefStiff input fields, so it has
    // to come after Recalc.
    if (h->fStiffCount == 1)
      ts.Add(Q + "Stiff," + I(h->fStiffWid) + "x" + I(h->fStiffThk) + " one side");
    else if (h->fStiffCount == 2)
      ts.Add(Q + "Stiff," + I(h->fStiffWid) + "x" + I(h->fStiffThk) + " both sides");
    else
      ts.Add(Q + "Stiff,none");
    ts.Add(Q + "Design BM," + h->fQADesBM);
    ts.Add(Q + "Design SF," + h->fQADesSF);
    ts.Add(Q + "Tee axial force," + h->fQAAxialLoad);
    ts.Add(Q + "Tee axial cap t/b," + h->fQAAxialCapT + "/" + h->fQAAxialCapB);
    ts.Add(Q + "Tee Vierendeel mom," + h->fQAVierMom);
    ts.Add(Q + "Tee Vierendeel capacity," + h->fQAVierCap);
  }
}

void TBaseHoleList::XMLSaveToNode(const TXmlNode& Node) {
  Node.AttributeAdd("Count", Count());
  Node.AttributeAdd("FullNotes", YesNoText[AddIntroNotes ? 1 : 0]);
  for (int i = 0; i < Count(); ++i) GetHole(i)->XMLSaveToNode(Node.NodeNew("OPENING_" + I(i + 1)));
}

// Adds to whatever the list already holds and does not clear it first. If an element throws, the
// openings added before it stay in the list and the error is shown instead of being passed on.
void TBaseHoleList::XMLReadFromNode(const TXmlNode& Node) {
  try {
    // The count is only the file's word: the elements it holds are read,
    // whatever it says, and never more than a beam could carry.
    constexpr int MaxOpenings = 100;
    const int count = Node.ReadAttributeInteger("Count", 0);
    AddIntroNotes = FirstChar(Node.ReadAttributeString("FullNotes", "N")) == 'Y';
    const int slots = MaxOpenings;
    std::vector<pugi::xml_node> found(static_cast<std::size_t>(slots));
    int held = 0;
    for (pugi::xml_node c : Node.Raw().children()) {
      const std::string name = c.name();
      if (name.rfind("OPENING_", 0) != 0) continue;
      ++held;
      const int k = StrToIntOrZero(name.substr(8));
      // Each element goes to the slot its name gives, so the order in the file does not matter and
      // the first of two with the same number is kept. Numbers outside 1 to 100 are not read, yet
      // they still count in held.
      if (k >= 1 && k <= slots && !found[static_cast<std::size_t>(k - 1)])
        found[static_cast<std::size_t>(k - 1)] = c;
    }
    int read = 0;
    for (const pugi::xml_node& c : found)
      if (c) {
        AddHole()->XMLReadNode(TXmlNode(c));
        ++read;
      }
    // Both counts are compared with the stated one. A count of 3 over OPENING_1, OPENING_1 and
    // OPENING_2 holds 3 but reads 2, so it is reported. OPENING_1 and OPENING_3 with a count of 2
    // pass, as a gap in the numbering is accepted.
    if (read != count || held != count)
      ShowErrorBox("Error", "Error reading steel beam opening list",
                   "The list gives " + I(count) + " opening" + PluralSuffix(count != 1) + " and holds " +
                       I(held) + ": " + I(read) + " read" +
                       (count > MaxOpenings || held > MaxOpenings ? " (at most " + I(MaxOpenings) + ")"
                                                                  : std::string()));
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "Error reading steel beam opening list", e.what());
  }
}

// The constructor appends the new opening to this list, so the pointer returned is for use and not
// for deleting.
TBaseHole* TJxHoleList::AddHole() { return new THole(this); }
