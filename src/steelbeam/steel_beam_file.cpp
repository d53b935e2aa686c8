// The steel design's QA lines and its "STEEL" element of the project file.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "model/calc_format.h"
#include "model/markup.h"
#include "model/note_lines.h"
#include "model/qa_file.h"
#include "platform/errors.h"
#include "platform/locale.h"
#include "sections/steel_catalogue.h"
#include "sections/steel_tables.h"
#include "steelbeam/steel_beam_internal.h"

namespace {

const char* const ExposureNames[11] = {"0:Omit",
                                       "1:IntPlain",
                                       "2:IntBolted",
                                       "3:IntWelded",
                                       "4:IntWeldedSevere",
                                       "5:IntWeldedVSevere",
                                       "6:ExtPlain",
                                       "7:ExtBolted",
                                       "8:ExtWelded",
                                       "9:ExtWeldedSevere",
                                       "A:ExtWeldedVSevere"};
// The exposure a file names by its code, alone or before ':' and its name;
// blank is none given.
bool ExposureOfText(std::string_view Text, TBFExposure& Exposure) {
  if (Text.empty()) return false;
  if (Text.size() > 1 && Text[1] != ':') return false;
  const char c = Text[0];
  if (c >= '0' && c <= '9')
    Exposure = static_cast<TBFExposure>(c - '0');
  else if (c == 'A')
    Exposure = BFExtWeldedVSev;
  else
    return false;
  return true;
}

// A choice written "Y" or "N" (older files spelt it out): Default when none
// is given. Any other text is kept and refuses the design, never taken as
// "N", which would switch a check off or make a load stabilising.
bool ReadYesNo(TUnreadSizes& Unread, const TXmlAttributeValues& Values, std::size_t At, const char* Name,
               bool Default, const char* What) {
  // None given is the default; one given as nothing is none of them.
  if (!Values.Has(At)) return Default;
  const std::string text = Values.String(At);
  if (!text.empty() && (text[0] == 'Y' || text[0] == 'N')) return text[0] == 'Y';
  Unread.Refuse(Name, What, text, "is none of Y and N");
  return Default;
}

const char* const OrderNames[4] = {"Check", "Weight", "Depth", "Table"};

// The attributes of the "STEEL" element, in the order written (older files
// wrote C1Value[i]).
constexpr auto SteelAttributes = XmlAttributeTable(
    "Grade", "Sections", "MinW", "MaxW", "MaxDefSpan", "MaxDefCantR1", "MaxDefCantR2", "C1", "C1Value0",
    "C1Value1", "C1Value2", "C1Value3", "C1Value4", "C1Value5", "Restrained", "Restraints", "Leff",
    "Restraint_1", "Restraint_2", "Restraint_3", "Restraint_4", "Restraint_5", "EndRestraint1",
    "EndRestraint2", "LeffCantR1", "LeffCantR2", "LeffBottom", "Destabilising", "CheckOrder", "Section",
    "ConsiderSecTypes", "WebCheckR1", "WebCheckR2", "SBLR1", "SBLR2", "Exposure", "Flag", "ShowDetails",
    "Spliced", "NoteLines", "C1Value[0]", "C1Value[1]", "C1Value[2]", "C1Value[3]", "C1Value[4]",
    "C1Value[5]");

}  // namespace

void TStlBeam::AddQALines(platform::TStringList& ts) {
  AutoSelect();
  const std::string key = std::to_string(UniqueId()) + ",";
  // The QA file is comma-separated: a decimal comma would split a value.
  auto q = [](const std::string& Value) { return DotSeparatedStr(Value); };
  ts.Add("");
  ts.Add(key + "Stl section," + QAField(MarkupToPlainText(ExtSectName())));
  ts.Add(key + "Stl shear cap," + q(ShearCapText));
  ts.Add(key + "Stl mom cap," + q(MomCapText));
  for (int i = 1; i <= SegCount; ++i) {
    const auto s = static_cast<std::size_t>(i);
    ts.Add(key + "Stl segLen" + std::to_string(i) + "," + q(FormatShortValue(SegLen[s])));
    ts.Add(key + "Stl segMom" + std::to_string(i) + "," + q(FormatShortValue(SegMom[s - 1])));
    ts.Add(key + "Stl buckCap" + std::to_string(i) + "," + q(FormatShortValue(SegMbRd[s - 1])));
  }
  ts.Add(key + "Stl web cap R1," + q(WebCapR1Text));
  ts.Add(key + "Stl web cap R2," + q(WebCapR2Text));
  if (!Loads) return;
  if (Loads->Span() > 0) {
    ts.Add(key + "Stl span LL def," + q(SpanLLDefText));
    ts.Add(key + "Stl span TL def," + q(SpanTLDefText));
  }
  if (Loads->IsLHCantBeam()) {
    ts.Add(key + "Stl LHCant LL def," + q(LHCantLLDefText));
    ts.Add(key + "Stl LHCant TL def," + q(LHCantTLDefText));
  }
  if (Loads->IsRHCantBeam()) {
    ts.Add(key + "Stl RHCant LL def," + q(RHCantLLDefText));
    ts.Add(key + "Stl RHCant TL def," + q(RHCantTLDefText));
  }
  if (Loads->IsCantOnly()) {
    ts.Add(key + "Stl Cant LL def," + q(RHCantLLDefText));
    ts.Add(key + "Stl Cant TL def," + q(RHCantTLDefText));
  }
}

void TStlBeam::XMLSaveToNode(const TXmlNode& Node) {
  try {
    const TBeamSteelData& d = Data;
    d.Unread.Write(Node, "Grade", StlGradeNames[d.StlGrade]);
    d.Unread.Write(Node, "Sections", d.NoOfSecs());
    d.Unread.Write(Node, "MinW", d.MinW);
    d.Unread.Write(Node, "MaxW", d.MaxW);
    Node.AttributeAdd("MaxDefSpan", DotSeparatedExpr(d.SpanMaxDefXP));
    Node.AttributeAdd("MaxDefCantR1", DotSeparatedExpr(d.CantR1MaxDefXP));
    Node.AttributeAdd("MaxDefCantR2", DotSeparatedExpr(d.CantR2MaxDefXP));
    d.Unread.Write(Node, "C1", d.C1Source == c1Auto ? "Auto" : d.C1Source == c1User ? "User" : "1.0");
    for (int i = 0; i < 6; ++i)
      d.Unread.Write(Node, "C1Value" + std::to_string(i),
                     FloatToDotStrDP(3, false, d.C1Value[static_cast<std::size_t>(i)]));
    const int count = RestCount;
    if (d.Unread.Holds("Restrained")) {
      // A condition kept as given goes back with all it held.
      d.Unread.Write(Node, "Restrained", "No");
      Node.AttributeAdd("Restraints", count);
      if (!d.UserEffLXP.empty()) Node.AttributeAdd("Leff", DotSeparatedExpr(d.UserEffLXP));
      for (int i = 1; i <= count; ++i)
        Node.AttributeAdd("Restraint_" + std::to_string(i),
                          DotSeparatedExpr(d.RestXP[static_cast<std::size_t>(i)]));
    } else if (count < 1) {
      Node.AttributeAdd("Restrained", d.RestCond == srcFull   ? "Full"
                                      : d.RestCond == srcUser ? "User-entered Leff"
                                                              : "No");
      Node.AttributeAdd("Restraints", 0);
      if (d.RestCond == srcUser) Node.AttributeAdd("Leff", DotSeparatedExpr(d.UserEffLXP));
    } else {
      Node.AttributeAdd("Restrained", "Part");
      Node.AttributeAdd("Restraints", count);
      for (int i = 1; i <= count; ++i)
        Node.AttributeAdd("Restraint_" + std::to_string(i),
                          DotSeparatedExpr(d.RestXP[static_cast<std::size_t>(i)]));
    }
    for (int e : {1, 2}) {
      const int code = d.RSup[static_cast<std::size_t>(e)];
      d.Unread.Write(Node, "EndRestraint" + std::to_string(e),
                     std::string(1, RestraintCodeLetters[code >= 0 && code <= 7 ? code : 0]));
    }
    Node.AttributeAdd("LeffCantR1", d.CantR1EffLXP);
    Node.AttributeAdd("LeffCantR2", d.CantR2EffLXP);
    // Written only where given: other files stay as they were.
    if (!Trim(d.LTBLengthBottomXP).empty())
      Node.AttributeAdd("LeffBottom", DotSeparatedExpr(d.LTBLengthBottomXP));
    d.Unread.Write(Node, "Destabilising", YesNoText[d.Destab ? 1 : 0]);
    d.Unread.Write(Node, "CheckOrder", OrderNames[d.SSort]);
    if (d.Unread.Holds("Section"))
      d.Unread.Write(Node, "Section", "");
    else if (TStlSection* s = SectionByIndex(d.StlSecIdx()))
      Node.AttributeAdd("Section", s->Name());
    d.Unread.Write(Node, "ConsiderSecTypes", d.UseWhat);
    d.Unread.Write(Node, "WebCheckR1", YesNoText[d.WebCheckR1 ? 1 : 0]);
    d.Unread.Write(Node, "WebCheckR2", YesNoText[d.WebCheckR2 ? 1 : 0]);
    d.Unread.Write(Node, "SBLR1", d.SBL[1]);
    d.Unread.Write(Node, "SBLR2", d.SBL[2]);
    d.Unread.Write(Node, "Exposure", ExposureNames[d.Exposure]);
    Node.AttributeAdd("Flag", d.FlagIf);
    Node.AttributeAdd("ShowDetails", YesNoText[d.ShowDetails ? 1 : 0]);
    Node.AttributeAdd("Spliced", "N");
    Node.AttributeAdd("NoteLines", d.Notes.Count());
    if (d.Notes.Count() > 0) {
      const TXmlNode notes = Node.NodeNew("NOTES");
      for (int i = 0; i < d.Notes.Count(); ++i)
        notes.AttributeAdd("Line_" + std::to_string(i + 1), d.Notes[i]);
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Error saving steel beam data\n") + e.what());
  }
}

void TStlBeam::XMLReadFromNode(const TXmlNode& Node) {
  TBeamSteelData& d = Data;
  try {
    IsNew = false;
    // Some forty attributes are read: found in one pass over the element.
    static constexpr auto A = SteelAttributes;
    const TXmlAttributeValues n(Node, A);
    // Widths in mm and stiff bearing lengths: no section or bearing is a
    // metre or more.
    constexpr int MostSize = 99999;
    d.Unread.Clear();
    d.MinW = d.Unread.ReadValue("MinW", n.Value(A["MinW"], nullptr), 0, "least flange width", 0, MostSize);
    d.MaxW =
        d.Unread.ReadValue("MaxW", n.Value(A["MaxW"], nullptr), 999, "greatest flange width", 0, MostSize);
    d.SetNoOfSecs(
        d.Unread.ReadValue("Sections", n.Value(A["Sections"], nullptr), 1, "number of sections", 1, 3));
    // Each text is read into its field in place, without a string made for it.
    SysSeparatedExprInto(n.Value(A["MaxDefSpan"], "L/360"), d.SpanMaxDefXP);
    SysSeparatedExprInto(n.Value(A["MaxDefCantR1"], "L/180"), d.CantR1MaxDefXP);
    SysSeparatedExprInto(n.Value(A["MaxDefCantR2"], "L/180"), d.CantR2MaxDefXP);
    // A source of C1 that is none of the three is kept as given and refuses
    // the design, never taken as 1.0 in its place.
    // Only the whole word names a source ("1,5" is none); none given is 1.0.
    {
      const std::string_view c1Text = n.Value(A["C1"], "1.0");
      if (c1Text == "1.0" || c1Text == "1")
        d.C1Source = c1TakeAs1;
      else if (c1Text == "Auto")
        d.C1Source = c1Auto;
      else if (c1Text == "User")
        d.C1Source = c1User;
      else
        d.Unread.Refuse("C1", "source of C1", std::string(c1Text), "is none of 1.0, Auto and User");
    }
    static constexpr std::size_t c1[6] = {A["C1Value0"], A["C1Value1"], A["C1Value2"],
                                          A["C1Value3"], A["C1Value4"], A["C1Value5"]};
    static constexpr std::size_t c1Old[6] = {A["C1Value[0]"], A["C1Value[1]"], A["C1Value[2]"],
                                             A["C1Value[3]"], A["C1Value[4]"], A["C1Value[5]"]};
    // A factor the file does not write as a number ("3abc" was read as 3) is
    // never taken as the number it starts with. The user's own factors are
    // kept as given and refuse the design until one is given. Under Auto or
    // 1.0 the design never reads them: told, and stored as 1.
    std::string unreadC1;
    for (std::size_t i = 0; i < 6; ++i) {
      std::string unread;
      auto read = [&](std::size_t At) {
        const std::string_view t = n.Value(At, "0.0");
        double v = 0;
        if (ReadDotNumber(t, v)) return v;
        if (unread.empty()) unread = std::string(t);
        return 0.0;
      };
      double v = read(c1[i]);
      if (v < 1) v = read(c1Old[i]);
      if (!(v >= 1) && !unread.empty()) {
        v = 1;
        if (d.C1Source == c1User)
          d.Unread.Refuse("C1Value" + std::to_string(i), "C1 of segment " + std::to_string(i + 1), unread,
                          "cannot be read as a number");
        else
          unreadC1 += (unreadC1.empty() ? "\"" : ", \"") + unread + "\"";
      } else if (!(v >= 1) && (d.C1Source != c1User || !(n.Has(c1[i]) || n.Has(c1Old[i])))) {
        // One not given at all is 1; the user's own is taken as given.
        v = 1;
      }
      d.C1Value[i] = static_cast<float>(v);
    }
    if (!unreadC1.empty()) {
      // Named as the editor offers the source; a source refused itself names none.
      const std::string unused = d.Unread.Holds("C1")   ? "it has been taken as 1"
                                 : d.C1Source == c1Auto ? "it is not used while C1 is \"Auto\""
                                                        : "it is not used while C1 is \"1.0\"";
      ShowErrorBox(
          "Error", "Error reading steel beam data",
          "Item " + std::to_string(Id()) + ": the C1 factor " + unreadC1 + " could not be read; " + unused);
    }
    // "?" (or nothing) is the code of a support never given one: the
    // default, told. Any other text that is not one of the letters A to G
    // is kept as given and refuses the design, never read as another.
    std::string unknownCodes;
    static constexpr std::size_t ends[3] = {0, A["EndRestraint1"], A["EndRestraint2"]};
    for (int e : {1, 2}) {
      const std::string text = n.String(ends[e], "E");
      const std::string letter = Trim(text);
      int code = letter.size() == 1 ? RestraintCodeOfLetter(letter[0]) : -1;
      if (code < 0) {
        code = DefaultRestraintCode;
        if (letter == "?" || letter.empty())
          unknownCodes += (unknownCodes.empty() ? "" : ", ") + std::string("R") + std::to_string(e) + " (\"" +
                          text + "\")";
        else
          d.Unread.Refuse("EndRestraint" + std::to_string(e), "end restraint code at R" + std::to_string(e),
                          text, "is none of A to G");
      }
      d.RSup[static_cast<std::size_t>(e)] = code;
    }
    if (!unknownCodes.empty())
      ShowInfoBox("Item " + std::to_string(Id()),
                  "Data changed: unknown end restraint code at " + unknownCodes + " read as " +
                      RestraintCodeLetters[DefaultRestraintCode] + " (" +
                      RestraintConditionText(DefaultRestraintCode, false, false) + ")");
    d.CantR1EffLXP.assign(n.Value(A["LeffCantR1"]));
    d.CantR2EffLXP.assign(n.Value(A["LeffCantR2"]));
    SysSeparatedExprInto(n.Value(A["LeffBottom"]), d.LTBLengthBottomXP);
    d.Destab = ReadYesNo(d.Unread, n, A["Destabilising"], "Destabilising", false, "destabilising load");
    d.UseWhat.assign(n.Value(A["ConsiderSecTypes"], "BC"));
    d.ShowDetails = n.First(A["ShowDetails"]) == 'Y';
    const std::string_view restrained = n.Value(A["Restrained"]);
    for (int i = 1; i <= 5; ++i) d.RestXP[static_cast<std::size_t>(i)].clear();
    d.UserEffLXP.clear();
    static constexpr std::size_t at[6] = {
        0, A["Restraint_1"], A["Restraint_2"], A["Restraint_3"], A["Restraint_4"], A["Restraint_5"]};
    // The restraints held are read, whatever their count says: the count
    // is only the file's word, and one that is no count loses none of them.
    auto restraints = [&] {
      RestCount = 0;
      for (int i = 1; i <= 5; ++i)
        if (n.Has(at[i])) {
          SysSeparatedExprInto(n.Value(at[i]), d.RestXP[static_cast<std::size_t>(i)]);
          RestCount = i;
        }
    };
    RestCount = 0;
    if (restrained == "Full") {
      d.RestCond = srcFull;
    } else if (restrained == "User-entered Leff") {
      d.RestCond = srcUser;
      SysSeparatedExprInto(n.Value(A["Leff"]), d.UserEffLXP);
      if (Trim(d.UserEffLXP).empty()) d.RestCond = srcNone;
    } else if (restrained == "Part") {
      d.RestCond = srcSome;
      restraints();
      const std::string claimed = n.String(A["Restraints"]);
      if (claimed != std::to_string(RestCount))
        ShowErrorBox("Error", "Error reading steel beam data",
                     "Item " + std::to_string(Id()) + ": the restraint count \"" + UnreadSizeShown(claimed) +
                         "\" disagrees with the " + std::to_string(RestCount) +
                         " restraints held: each was read");
    } else if (!n.Has(A["Restrained"]) || restrained == "No") {
      d.RestCond = srcNone;
    } else {
      // None of the conditions: kept as given with whatever restraints and
      // length it holds, and the beam is refused, never taken as unrestrained.
      d.RestCond = srcNone;
      restraints();
      SysSeparatedExprInto(n.Value(A["Leff"]), d.UserEffLXP);
      d.Unread.Refuse("Restrained", "restraint condition", n.String(A["Restrained"]),
                      "is none of Full, Part, No and User-entered Leff");
    }
    // An order none of the four is kept as given and refuses the design: the
    // section it names is never re-selected on another order.
    const std::string_view order = n.Value(A["CheckOrder"], "Table");
    d.SSort = soCheck;
    bool orderKnown = false;
    for (int i = 0; i < 4; ++i)
      if (order == OrderNames[i]) {
        d.SSort = static_cast<TStlOrder>(i);
        orderKnown = true;
      }
    if (!orderKnown)
      d.Unread.Refuse("CheckOrder", "section order", std::string(order),
                      "is none of Check, Weight, Depth and Table");
    // The families a selection takes, by the catalogue's letters: a text of
    // none of them would select from no family, or from others. A section
    // checked takes none: such a text is only carried back.
    if (n.Has(A["ConsiderSecTypes"]) && !LoadedSecTypes.empty() &&
        (d.UseWhat.empty() || d.UseWhat.find_first_not_of(LoadedSecTypes) != std::string::npos)) {
      if (d.SSort == soCheck)
        d.Unread.Carry("ConsiderSecTypes", d.UseWhat);
      else
        d.Unread.Refuse("ConsiderSecTypes", "section families", d.UseWhat,
                        "is none of the catalogue's families " + LoadedSecTypes);
    }
    // A section to be checked that is not in the tables is kept as named and
    // refuses the design, never checked as another.
    const std::string section = n.String(A["Section"]);
    if (d.SSort == soCheck) {
      if (SteelSecIndexByName(section) >= 0)
        SetStlSecName(section);
      else
        d.Unread.Refuse("Section", "steel section", section, "is not in the section tables");
    } else if (!section.empty() && SteelSecIndexByName(section) >= 0) {
      SetStlSecName(section);
    }
    // A grade none of the program's (a file's "S460" or "s355", or a blank
    // one) is kept as given and refuses the design, never checked as S275;
    // none named is S275.
    const std::string grade = n.String(A["Grade"]);
    if (!SteelGradeOfText(grade, d.StlGrade) || (n.Has(A["Grade"]) && Trim(grade).empty()))
      d.Unread.Refuse("Grade", "steel grade", grade, "is none of S235, S275 and S355");
    d.WebCheckR1 = ReadYesNo(d.Unread, n, A["WebCheckR1"], "WebCheckR1", true, "web check at R1");
    d.WebCheckR2 = ReadYesNo(d.Unread, n, A["WebCheckR2"], "WebCheckR2", true, "web check at R2");
    d.SBL[1] = d.Unread.ReadValue("SBLR1", n.Value(A["SBLR1"], nullptr), 0, "stiff bearing length at R1", 0,
                                  MostSize);
    d.SBL[2] = d.Unread.ReadValue("SBLR2", n.Value(A["SBLR2"], nullptr), 0, "stiff bearing length at R2", 0,
                                  MostSize);
    d.FlagIf = n.Integer(A["Flag"], 0);
    // Written as its code and name ("3:IntWelded"). None given omits the
    // check, as it always has; any other text is kept and refuses the
    // design, never read as "omit", which would switch the check off.
    const std::string exposure = n.String(A["Exposure"]);
    d.Exposure = BFOmit;
    if (n.Has(A["Exposure"]) && !ExposureOfText(exposure, d.Exposure))
      d.Unread.Refuse("Exposure", "brittle fracture exposure", exposure, "is none of 0 to 9 and A");
    const std::string wrong = ReadNoteLines(Node.NodeByName("NOTES"), n.Integer(A["NoteLines"], 0), d.Notes);
    if (!wrong.empty())
      ShowErrorBox("Error", "Error reading steel beam data", "Item " + std::to_string(Id()) + ": " + wrong);
    std::string unread;
    for (const std::string& why : d.Unread.Reasons())
      unread += (unread.empty() ? "" : "; ") + why + ": the beam is not checked";
    // Kept as given and saved back: the beam is refused, the file read whole.
    if (!unread.empty())
      ShowReadWholeErrorBox("Error", "Error reading steel beam data",
                            "Item " + std::to_string(Id()) + ": " + unread);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Error reading steel beam data\n") + e.what());
  }
  SetEdited(true);
}
