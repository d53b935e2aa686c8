// What a connection shows the rest of the program: captions, the output
// window, summary and QA lines, its picture and its project-file element.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "beam/beam_windows.h"
#include "connections/conn_drawing.h"
#include "connections/connection.h"
#include "core/app_state.h"
#include "core/evaluator.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "model/calc_format.h"
#include "model/item_list.h"
#include "model/item_refusal.h"
#include "model/item_windows.h"
#include "model/markup.h"
#include "model/note_lines.h"
#include "model/project_file.h"
#include "model/qa_file.h"
#include "model/size_fields.h"
#include "platform/locale.h"
#include "sections/section_picture.h"
#include "sections/steel_section.h"

namespace {

std::string I(long long v) { return std::to_string(v); }
// An item number the connection names; "?" for one whose item was removed.
std::string RefNo(int v) { return v < 0 ? "?" : I(v); }
std::string GradeText(TStlGrade g) { return g == S235 ? "S235" : g == S355 ? "S355" : "S275"; }
// The grade a file names, S275 when it names none; a text that is none of the
// three is kept in Given, as given, and refuses the connection.
TStlGrade ReadGrade(const std::string& s, std::string& Given) {
  TStlGrade g = S275;
  Given = SteelGradeOfText(s, g) ? "" : s;
  return g;
}
// The grade as saved: the text kept when it was none of the three.
std::string SavedGrade(TStlGrade g, const std::string& Given) { return Given.empty() ? GradeText(g) : Given; }
constexpr platform::WPARAM kTagCloseWindows = 2120;

// A load for the project file: with 3 decimals, as the file has always held
// it, unless they lose some of what was typed; then in as many digits as
// read back the same.
std::string LoadText(float Load) {
  const std::string fixed = FloatToDotStrDP(3, false, Load);
  if (static_cast<float>(DotStrToFloat(fixed)) == Load) return fixed;
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, Load, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

// A length of the project file in whole millimetres: as the program writes
// it, or typed with its unit, its decimal point a point whatever the locale.
bool ReadFileLength(const std::string& Text, int& Value) {
  std::string local = Text;
  for (char& c : local)
    if (c == '.') c = platform::Locale().DecimalSeparator;
  return LengthTextMillimetres(local, Value);
}

// A force of the project file, in kN: a number as the program writes it, or
// typed with its unit; a comma is no decimal point there. False (Value 0) for
// a text that is no force.
bool ReadFileForce(const std::string& Text, double& Value) {
  Value = 0;
  const std::string t = Trim(Text);
  // A load given as nothing is none, never 0.
  if (t.empty()) return false;
  if (t.find(',') != std::string::npos) return false;
  std::string local = t;
  for (char& c : local)
    if (c == '.') c = platform::Locale().DecimalSeparator;
  return TryEvaluateQuantity(local, TQuantity::Force, Value) && std::fabs(Value) <= MaxConnectionLoad;
}

}  // namespace

bool LengthTextMillimetres(const std::string& Text, int& Value) {
  const std::string t = Trim(Text);
  // A word alone (the evaluator reads "plate" as 0) is no length.
  if (std::none_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); })) return false;
  double v = 0;
  if (!TryEvaluateLength(t, TLengthUnit::Millimetres, v) || !std::isfinite(v)) return false;
  Value = static_cast<int>(std::lround(std::clamp(v, -1.0e9, 1.0e9)));
  return true;
}

std::string TBaseConnect::GetCaption() {
  std::string kind = Data.What == WebCleat   ? "ANGLE CLEAT"
                     : Data.What == EndPlate ? "END PLATE"
                     : Data.What == FinPlate ? "FIN PLATE"
                                             : "";
  std::string prefix;
  if (Fails())
    prefix = "!!! ";
  else if (FactLoad > 0.98f * VRd[0])
    prefix = "??? ";
  return prefix + I(Id()) + ": " + kind + " CONNECTION [" + RefNo(Data.BeamNo) + "-" + RefNo(Data.SupportNo) +
         "]";
}

std::string TBaseConnect::ItemName() {
  return DescriptionLine() + " [" + RefNo(Data.BeamNo) + "-" + RefNo(Data.SupportNo) + "]";
}

std::string TBaseConnect::PrjMgrLine() {
  RecalcIfNeeded();
  std::string prefix;
  if (Fails())
    prefix = "!! ";
  else if (FactLoad > 0.99f * VRd[0])
    prefix = "? ";
  return prefix + FloatToStrPad(3, 0, Id()) + ": " + ItemName();
}

std::unique_ptr<platform::TStringList> TBaseConnect::GetPrintLines(int /*PrintWhat*/) {
  if (PrintLines.Count() == 0 || Edited()) Recalc();
  auto l = std::make_unique<platform::TStringList>();
  for (int i = 0; i < PrintLines.Count(); ++i) l->Add(PrintLines[i]);
  // The drawing ends the sheet on printed and PDF pages unless the user chose none.
  if (Data.PrintOp != cpNo) l->Add(ItemPictureLine(Id(), ConnPictureNo));
  return l;
}

void TBaseConnect::ListSources(std::vector<int>& Ids) {
  for (int n : {Data.BeamNo, Data.SupportNo})
    if (n > 0) Ids.push_back(n);
}

bool TBaseConnect::UsesId(int xId) {
  const bool uses = xId == Data.BeamNo || xId == Data.SupportNo;
  if (uses) SetEdited(true);
  return uses;
}

bool TBaseConnect::Renumber(int OldId, int NewId) {
  if (OldId == NewId) return false;
  bool r = false;
  if (OldId == Id()) {
    SetEdited(true);
    SetId(NewId);
    r = true;
  }
  // An item that is gone leaves its number missing (-1), never another item's.
  if (OldId > 0 && NewId < 1) NewId = -1;
  if (OldId != 0 && NewId != 0) {
    if (OldId == Data.BeamNo) {
      Data.BeamNo = NewId;
      SetEdited(true);
      r = true;
    }
    if (OldId == Data.SupportNo) {
      Data.SupportNo = NewId;
      SetEdited(true);
      r = true;
    }
  }
  return r;
}

void TBaseConnect::AddSummaryLines(platform::TStringList& ts) {
  ts.Add(FloatToStrPad(3, 0, Id()) + ":<!>" + DescriptionLine());
  std::string l = "<]><@>Beam";
  if (Data.BeamNo >= 1) l += " [Item " + I(Data.BeamNo) + "]";
  l += ": " + SheetText(Data.SupportedSecName) + " connects to " +
       (Data.ConnTo == cnStnFlange ? "flange" : "web") + " of " +
       (Data.ConnTo == cnBeamWeb ? "beam" : "column");
  if (Data.SupportNo >= 1) l += " [Item " + I(Data.SupportNo) + "]";
  ts.Add(l + ": " + SheetText(Data.SupportSecName));
  ts.Add("<!>Factored load carried by connection = " + FormatFineValue(FactLoad) + " kN" +
         (Upward ? " upward" : ""));
}

void TBaseConnect::KindSummaryLines(platform::TStringList& ts, const std::string& UseLine) {
  RecalcIfNeeded();
  const int c = ts.Count();
  TBaseConnect::AddSummaryLines(ts);
  ts.Add("<!>" + std::string(Fails() ? "Consider " : "Use ") + UseLine);
  AddConnCapacLines(ts);
  const int k = ts.Count() - c;
  if (k > 0) ts[c] = std::string(1, lpKeepLines) + static_cast<char>(k) + ts[c];
}

void TBaseConnect::AddQALines(platform::TStringList& ts) {
  Recalc();
  const std::string p = I(UniqueId()) + ",";
  ts.Add("");
  const std::string type = Data.What == WebCleat   ? "Angle cleat connection"
                           : Data.What == EndPlate ? "End plate connection"
                           : Data.What == FinPlate ? "Fin plate connection"
                                                   : "";
  if (!type.empty()) {
    ts.Add(p + "ItemType," + type);
    ts.Add(p + "ItemNo," + I(Id()));
    ts.Add(p + "Conn desc," + QAField(Data.Location));
    ts.Add(p + "Conn type," +
           (Data.ConnTo == cnBeamWeb     ? "Beam-beam"
            : Data.ConnTo == cnStnFlange ? "Beam-column flange"
                                         : "Beam-column web"));
    const std::string dims = I(Data.PlateLen) + "x" + I(Data.PlateWid) + "x" + I(Data.PlateThk);
    if (Data.What == WebCleat) ts.Add(p + "Conn cleats," + dims);
    if (Data.What == EndPlate) ts.Add(p + "Conn end plate," + dims);
    if (Data.What == FinPlate) ts.Add(p + "Conn fin plate," + dims);
    if (Data.What != WebCleat) ts.Add(p + "Conn weld size," + I(Data.WeldSize) + " mm");
  }
  ts.Add(p + "Conn beam," + QAField(Data.SupportedSecName));
  ts.Add(p + "Conn support," + QAField(Data.SupportSecName));
  ts.Add(p + "Conn bolts," +
         QAField(I(Data.Bolt.No) + " x M" + I(Data.Bolt.Diam) + " " + ShownBoltGrade(Data) + " " +
                 I(Data.Bolt.Pitch)));
  if (Data.NDT > 0) ts.Add(p + "Conn notch T," + I(Data.NDT));
  if (Data.NDB > 0) ts.Add(p + "Conn notch B," + I(Data.NDB));
  ts.Add(p + "Conn offset," + I(Data.Offset));
  for (int n = 1; n <= 13; ++n) {
    const float v = VRd[static_cast<std::size_t>(n)];
    ts.Add(p + "Conn VRd" + I(n) + "," + (v == ConnCheckNA ? std::string("x") : QANumber(v)));
  }
  ts.Add(p + "Conn capac," + QANumber(VRd[0]));
}

void TBaseConnect::StlDisp(TDispOps TDO) {
  if (TDO == doSummary) Data.ShowDetails = false;
  if (TDO == doDetails) Data.ShowDetails = true;
  if (TDO == doOpp) Data.ShowDetails = !Data.ShowDetails;
  Disp(true);
}

void TBaseConnect::Disp(bool BTF) {
  if (ProjectLoading || ItemsRenumbering) return;
  try {
    const bool wasNew = IsNew;
    if (Edited()) Recalc();
    BringDrawingToFront();
    TBeamViewerSpec s;
    s.WinNo = WinNo();
    s.Item = this;
    s.Caption = GetCaption();
    s.MenuName = "Connec&tion";
    s.ColorNo = 30;
    s.Content = vcConnection;
    s.Menu = {{"-", "", -1, 0},
              {"&Edit", "Alt+E", 15, static_cast<int>(WM_APP_EDITITEM)},
              {"&Draw", "Alt+D", 20, static_cast<int>(WM_APP_DRAWCONN)},
              {"&Print", "Ctrl+Shift+P", 17, static_cast<int>(WM_APP_PRINTWINDOW)},
              {"-", "", -1, 0}};
    s.Popup = {{"-", "", -1, 0},
               {"&Edit", "", 15, static_cast<int>(WM_APP_EDITITEM)},
               {"&Draw", "", -1, static_cast<int>(WM_APP_DRAWCONN)},
               {"-", "", -1, 0}};
    if (Data.BeamNo >= 1) {
      s.Menu.push_back({"Show supported beam calc", "", 0, static_cast<int>(WM_APP_SHOWCONNBEAM)});
      s.Popup.push_back({"Show supported beam calc", "", -1, static_cast<int>(WM_APP_SHOWCONNBEAM)});
    }
    if (Data.SupportNo >= 1) {
      const std::string t =
          Data.ConnTo == cnBeamWeb ? "Show supporting beam calc" : "Show supporting column calc";
      s.Menu.push_back({t, "", 0, static_cast<int>(WM_APP_SHOWCONNSUPPORT)});
      s.Popup.push_back({t, "", -1, static_cast<int>(WM_APP_SHOWCONNSUPPORT)});
    }
    s.Popup.push_back({"-", "", -1, 0});
    s.Popup.push_back({"-", "", -1, 0});
    s.Menu.push_back({"Toggle details/summary", "Alt+V", -1, static_cast<int>(WM_APP_TOGGLEDETAILS)});
    s.Popup.push_back({"Toggle details/summary", "", -1, static_cast<int>(WM_APP_TOGGLEDETAILS)});
    s.Rect = WinRect();
    s.BringToFront = BTF;
    s.ExpandIfNew = wasNew;
    BeamWindows().ShowViewer(s, Data.ShowDetails ? PrintLines : DispLines);
    LastWinId = Id();
    if (FailCount > 0) ShowFlashMessage("Connection " + I(Id()) + " fails", "See calculation sheet");
  } catch (const std::exception& e) {
    ShowErrorBox("Connection error", std::string("Disp error: ") + e.what());
  }
}

void TBaseConnect::Edit() {
  IsNew = false;
  ConnWindows().EditConn(*this);
  SetEdited(true);
  BringDrawingToFront();
  Disp(true);
}

void TBaseConnect::Draw() {
  TBaseStlSection* beam = Beam;
  TBaseStlSection* sup = SupStl;
  if (beam && beam->IsChannel()) {
    PostToMainForm(WM_APP_CLOSEWINDOWS, kTagCloseWindows, WinNo() + 1);
    ShowFlashMessage("Drawing of connection using", "channel beam is not supported");
    return;
  }
  if (sup && sup->IsChannel()) {
    PostToMainForm(WM_APP_CLOSEWINDOWS, kTagCloseWindows, WinNo() + 1);
    ShowFlashMessage("Drawing of connection to", "channel is not supported " + Data.SupportSecName);
    return;
  }
  ConnWindows().ShowDrawing(*this);
}

void TBaseConnect::BringDrawingToFront() {
  if (ItemWindowOpen(WinNo() + 1)) ConnWindows().RepaintDrawing(*this);
}

std::unique_ptr<TJPEG> TBaseConnect::JPEG(int /*ImageNo*/, TBMPRect Sz) {
  auto jpeg = std::make_unique<TJPEG>();
  *jpeg = EncodeJPEG(ConnDrawingBitmap(Id(), Sz));
  return jpeg;
}

void TBaseConnect::XMLSaveToNode(const TXmlNode& Node) {
  const std::string type = ItemTypeText(Data.What);
  if (Data.What != WebCleat && Data.What != EndPlate && Data.What != FinPlate) return;
  Node.AttributeAdd("ItemType", type);
  Node.AttributeAdd("UniqueID", UniqueId());
  Node.AttributeAdd("Location", Data.Location);
  Node.AttributeAdd("ShowLocOnDwg", YesNo(Data.ShowLocOnDwg));
  // An item number kept as given goes back with what stood beside it.
  const TUnreadSizes& given = Data.Unread;
  auto sources = [&](const char* NoName, int No, const char* Name, const std::string& Section,
                     const char* GradeName, const std::string& Grade) {
    given.Write(Node, NoName, No);
    if (given.Holds(NoName)) {
      for (const char* b : {Name, GradeName})
        if (given.Carries(b)) given.Write(Node, b, "");
    } else if (No <= 0) {
      Node.AttributeAdd(Name, Section);
      Node.AttributeAdd(GradeName, Grade);
    }
  };
  sources("SupportedBeamNo", Data.BeamNo, "SupportedBeam", Data.SupportedSecName, "SupportedBeamGrade",
          SavedGrade(Data.SupportedSecGrade, Data.SupportedSecGradeUnread));
  Node.AttributeAdd("ReactNo", Data.ReactNo);
  sources("SupportNo", Data.SupportNo, "SupportSection", Data.SupportSecName, "SupportSectionGrade",
          SavedGrade(Data.SupportSecGrade, Data.SupportSecGradeUnread));
  given.Write(Node, "ConnectsTo",
              Data.ConnTo == cnStnFlange ? "Column flange"
              : Data.ConnTo == cnStnWeb  ? "Column web"
                                         : "Beam web");
  // A supported beam's reaction is fetched again when the file is read.
  // A typed load that is no force is kept as typed, so that it is refused again.
  const bool beamRefused =
      Data.BeamNo >= 1 && Data.Unread.Carries("ConnLoad") && !ItemRefusal(Data.BeamNo).empty();
  Node.AttributeAdd("ConnLoad", beamRefused                     ? Data.Unread.Kept("ConnLoad")
                                : Data.BeamNo >= 1              ? FloatToDotStrDP(3, false, Data.ConnLoad)
                                : !Data.ConnLoadUnread.empty()  ? Data.ConnLoadUnread
                                : Data.Unread.Holds("ConnLoad") ? Data.Unread.Kept("ConnLoad")
                                                                : LoadText(Data.ConnLoad));
  // A size refused on reading is written back as it was given.
  const TUnreadSizes& kept = Data.Unread;
  kept.Write(Node, "PlateCleatThk", Data.PlateThk);
  kept.Write(Node, "PlateCleatLen", Data.PlateLen);
  kept.Write(Node, "PlateWidth", Data.PlateWid);
  kept.Write(Node, "Bolts", Data.Bolt.No);
  kept.Write(Node, "BoltDiam", Data.Bolt.Diam);
  Node.AttributeAdd("BoltGrade", Data.BoltGradeName());
  kept.Write(Node, "BoltPitch", Data.Bolt.Pitch);
  kept.Write(Node, "BoltOffset", Data.Offset);
  kept.Write(Node, "NotchLength", Data.NL);
  kept.Write(Node, "NotchDepthTop", Data.NDT);
  kept.Write(Node, "NotchDepthBottom", Data.NDB);
  kept.Write(Node, "TopBmTopConn", Data.TopCl);
  kept.Write(Node, "EndClearance", Data.EndCl);
  kept.Write(Node, "WeldSize", Data.WeldSize);
  Node.AttributeAdd("ShowDetails", YesNo(Data.ShowDetails));
  WritePrintOptions(Node, "PrintPrjOps");
  Node.AttributeAdd("PrintDwg", Data.PrintOp == cpNo       ? "No"
                                : Data.PrintOp == cpLHBeam ? "LH Beam"
                                                           : "RH Beam");
  Node.AttributeAdd("NoteLines", Data.Notes.Count());
  if (Data.Notes.Count() > 0) {
    TXmlNode notes = Node.NodeNew("NOTES");
    for (int i = 0; i < Data.Notes.Count(); ++i) notes.AttributeAdd("Line_" + I(i + 1), Data.Notes[i]);
  }
}

void TBaseConnect::XMLReadFromNode(const TXmlNode& Node) {
  std::vector<std::string> mismatches, kept;
  try {
    const TXmlAttributeIndex index(Node);
    const TXmlNode n = Node.Indexed(index);
    SetUniqueId(n.ReadAttributeInteger("UniqueID", 0));
    Data.Location = ReadLocationText(n, Id());
    Data.ShowLocOnDwg = ReadYes(n.ReadAttributeString("ShowLocOnDwg", ""));
    Data.Unread.Clear();
    // An item number: a whole number from -1 (the item was removed; the
    // connection fails for it), or none given. Any other text is kept as
    // given, with the section names it stood beside, and refuses the
    // connection: never read as 0, which would design it on another member.
    auto itemNo = [&](const char* Name, const char* What, std::initializer_list<const char*> Beside) {
      int v = 0;
      if (!n.HasAttribute(Name)) return 0;
      const std::string text = n.ReadAttributeString(Name, "");
      if (XmlIntegerOf(text.c_str(), v) && v >= -1) return v;
      Data.Unread.Refuse(Name, What, text, "is no item number");
      for (const char* b : Beside)
        if (n.HasAttribute(b)) Data.Unread.Carry(b, n.ReadAttributeString(b, ""));
      return -1;
    };
    // A section named by control characters or spaces alone is refused, never
    // designed as the default a connection whose section is not yet chosen
    // (named by nothing) starts from.
    auto namesNone = [&](const char* Name, const char* What, const std::string& Text) {
      if (!Text.empty() &&
          std::all_of(Text.begin(), Text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; }))
        Data.Unread.Refuse(Name, What, Text, "gives no section name");
    };
    Data.BeamNo =
        itemNo("SupportedBeamNo", "supported beam's item number", {"SupportedBeam", "SupportedBeamGrade"});
    Data.SupportedSecGradeUnread.clear();
    Data.SupportSecGradeUnread.clear();
    if (Data.BeamNo == 0 || (Data.BeamNo < 0 && !Data.Unread.Holds("SupportedBeamNo"))) {
      Data.SupportedSecName = SectionNameText(n.ReadAttributeString("SupportedBeam", ""), Id());
      Data.SupportedSecGrade =
          ReadGrade(n.ReadAttributeString("SupportedBeamGrade", ""), Data.SupportedSecGradeUnread);
      namesNone("SupportedBeam", "supported beam section", Data.SupportedSecName);
    }
    Data.ReactNo = n.ReadAttributeInteger("ReactNo", 1) == 2 ? 2 : 1;
    Data.SupportNo =
        itemNo("SupportNo", "supporting member's item number", {"SupportSection", "SupportSectionGrade"});
    if (Data.SupportNo == 0 || (Data.SupportNo < 0 && !Data.Unread.Holds("SupportNo"))) {
      Data.SupportSecName = SectionNameText(n.ReadAttributeString("SupportSection", ""), Id());
      Data.SupportSecGrade =
          ReadGrade(n.ReadAttributeString("SupportSectionGrade", ""), Data.SupportSecGradeUnread);
      namesNone("SupportSection", "supporting section", Data.SupportSecName);
    }
    // What the connection is made to, by its name; none given is a beam's web.
    const std::string to = n.ReadAttributeString("ConnectsTo", "Beam web");
    Data.ConnTo = to == "Column flange" ? cnStnFlange : to == "Column web" ? cnStnWeb : cnBeamWeb;
    if (to != "Column flange" && to != "Column web" && to != "Beam web")
      Data.Unread.Refuse("ConnectsTo", "connection's support", to,
                         "is none of Column flange, Column web and Beam web");
    // The load is read as a force, its decimal point a point whatever the
    // locale; a text that is none refuses the connection until it is typed
    // again. A supported beam's reaction is fetched again instead.
    Data.ConnLoadUnread.clear();
    double load = 0;
    // A beam's reaction as the file last had it goes back as given while the
    // beam is refused for its own loads, and gives nothing else.
    if (Data.BeamNo >= 1 && n.HasAttribute("ConnLoad"))
      Data.Unread.Carry("ConnLoad", n.ReadAttributeString("ConnLoad", ""));
    if (!ReadFileForce(n.ReadAttributeString("ConnLoad", "0"), load) && Data.BeamNo < 1) {
      Data.ConnLoadUnread = n.ReadAttributeString("ConnLoad", "");
      // A load given as nothing is kept as nothing, and refused.
      if (Data.ConnLoadUnread.empty()) Data.Unread.Refuse("ConnLoad", "load", "", "gives no load");
    }
    Data.ConnLoad = static_cast<float>(load);
    // Lengths are whole millimetres of real parts, from 0 to 10 m (a bolt to
    // 100 mm, a weld to 1 m); a length typed with its unit is read in that
    // unit. A text that is no length, or one outside those, is never read as
    // the nearest bound or the default: it is kept as given and refuses the
    // connection until its field is given again.
    auto length = [&](const char* Name, const char* Read, int Default, int Max) {
      if (!n.HasAttribute(Read)) return Default;
      const std::string text = n.ReadAttributeString(Read, "");
      int v = 0;
      if (!ReadFileLength(text, v))
        Data.Unread.Refuse(Name, Read, text, "is not a length");
      else if (v < 0 || v > Max)
        Data.Unread.Refuse(Name, Read, text, "is not a length from 0 to " + I(Max) + " mm");
      else
        return v;
      return Default;
    };
    // The older attribute names still read, the newer winning; either is saved under the newer.
    auto len = [&](const char* Name, const char* Old, int Default) {
      return length(Name, n.HasAttribute(Name) ? Name : Old, Default, 10000);
    };
    Data.PlateThk = len("PlateCleatThk", "Plate/CleatThk", 10);
    Data.PlateLen = len("PlateCleatLen", "Plate/CleatLen", 200);
    Data.PlateWid = length("PlateWidth", "PlateWidth", 100, 10000);
    // A count that is no whole number, or more rows than are read, is no count: refused, never 2.
    Data.Bolt.No = static_cast<std::uint16_t>(Data.Unread.Read(n, "Bolts", 2, "Bolts", 1, MaxConnBoltRows));
    // 8.8 unless 10.9 is named; any other grade is kept as given and refused.
    const std::string boltGrade = n.ReadAttributeString("BoltGrade", "");
    Data.BoltGradeUnread = BoltGradeOfText(boltGrade, Data.Bolt.Grade) ? "" : boltGrade;
    Data.Bolt.Diam = static_cast<std::uint16_t>(length("BoltDiam", "BoltDiam", 20, 100));
    Data.Bolt.Pitch = static_cast<std::uint16_t>(length("BoltPitch", "BoltPitch", 70, 10000));
    Data.Offset = length("BoltOffset", "BoltOffset", 50, 10000);
    Data.NL = length("NotchLength", "NotchLength", 100, 10000);
    Data.NDT = length("NotchDepthTop", "NotchDepthTop", 50, 10000);
    Data.NDB = length("NotchDepthBottom", "NotchDepthBottom", 0, 10000);
    Data.TopCl = length("TopBmTopConn", "TopBmTopConn", 50, 10000);
    Data.EndCl = length("EndClearance", "EndClearance", 10, 10000);
    Data.WeldSize = length("WeldSize", "WeldSize", 6, 1000);
    for (const std::string& f : Data.Unread.Reasons()) kept.push_back(f);
    Data.ShowDetails = ReadYes(n.ReadAttributeString("ShowDetails", "Y"));
    {
      const std::string ops = n.ReadAttributeString("PrintPrjOps");
      ReadPrintOptions(n.HasAttribute("PrintPrjOps") ? ops.c_str() : nullptr, 0, ~0);
    }
    const std::string dwg = n.ReadAttributeString("PrintDwg", "No");
    Data.PrintOp = dwg == "No" ? cpNo : dwg == "LH Beam" ? cpLHBeam : cpRHBeam;
    // The note lines are those the element holds, in their order.
    const std::string notes = ReadNoteLines(Node.NodeByName("NOTES"), n.ReadAttributeInteger("NoteLines", 0),
                                            Data.Notes, MaxConnNoteLines);
    if (!notes.empty()) mismatches.push_back(notes);
  } catch (const std::exception& e) {
    ShowErrorBox("Connection data read error",
                 std::string("An error occurred while reading this file: ") + e.what());
  }
  // Texts kept as given are saved back: the connection is refused, the file read whole.
  for (const auto* list : {&kept, &mismatches}) {
    if (list->empty()) continue;
    std::string text = "Item " + I(Id()) + ":";
    for (const auto& m : *list) text += "\n" + m;
    text = "An error occurred while reading this file: " + text;
    if (list == &kept)
      ShowReadWholeErrorBox("Connection data read error", text);
    else
      ShowErrorBox("Connection data read error", text);
  }
  SetEdited(true);
  IsNew = false;
}
