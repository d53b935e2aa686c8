// The timber post item: captions, names, display, summary and QA lines, and
// its element of the project file. The check itself is in timber_post_calc.cpp.

#include "columns/timber_post.h"

#include <algorithm>
#include <cmath>

#include "beam/beam_windows.h"
#include "core/app_state.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "model/calc_format.h"
#include "model/item_list.h"
#include "model/markup.h"
#include "model/note_lines.h"
#include "model/qa_file.h"
#include "model/size_fields.h"
#include "platform/errors.h"

std::function<void(int ItemId)> TJxTimberPost::OpenEditor;

namespace {

const char* YN(bool b) { return YesNoText[b ? 1 : 0]; }

// Older files held the load-duration factor K3 of the superseded code.
bool DurOfK3(const std::string& K3, TTimLoadDur& Dur) {
  if (K3 == "1.00")
    Dur = tldPerm;
  else if (K3 == "1.25")
    Dur = tldMed;
  else if (K3 == "1.50")
    Dur = tldShort;
  else if (K3 == "1.75")
    Dur = tldInst;
  else
    return false;
  return true;
}

}  // namespace

TTimLoadDur TimLoadDurOfText(const std::string& Text) {
  switch (FirstChar(Text)) {
    case 'I':
      return tldInst;
    case 'L':
      return tldLong;
    case 'M':
      return tldMed;
    case 'S':
      return tldShort;
    default:
      return tldPerm;
  }
}

TJxTimberPost::TJxTimberPost(TItemTypes Wht, int xId, int wn, TWinOps wco) : TBaseColumn(Wht, xId, wn, wco) {
  IsNew = true;
  Data.CopyDefault();
  // k_sys = 1.1 is the user's to claim for each post, not the last post's.
  Data.SetTimLoadSharing(false);
  Data.SetId(xId);
  SetNoLoadsMessage();
  Loads.ResetAll(0);
}

TJxTimberPost::~TJxTimberPost() { Loads.ZapLoads(); }

std::unique_ptr<TBaseItem> TJxTimberPost::CreateCopy() {
  auto p = MakeItem<TJxTimberPost>(whTimPost, 0, 0, woPost);
  p->Loads.Assign(Loads);
  p->Data.Assign(&Data);
  p->fMissingGrade = fMissingGrade;
  p->fGradeKept = fGradeKept;
  p->Data.UnreadInputs = Data.UnreadInputs;
  return p;
}

const TTimGrade* TJxTimberPost::GradeOrNull() const {
  TTimberList& t = TimberGrades();
  if (t.Count() == 0) return nullptr;
  const int i = Data.TimGradeNo();
  return t.Items((i >= 0 && i < t.Count()) ? i : 0);
}

const TTimGrade& TJxTimberPost::Grade() const {
  const TTimGrade* g = GradeOrNull();
  if (!g) throw platform::Exception("the timber grade table is empty");
  return *g;
}

std::string TJxTimberPost::GradeName() const {
  const int i = Data.TimGradeNo();
  if (fGradeKept && (i < 0 || i >= TimberGrades().Count())) return fMissingGrade;
  const TTimGrade* g = GradeOrNull();
  return g ? g->Spec : "";
}

const TTimGrade* WeakestPlateGrade() {
  TTimberList& t = TimberGrades();
  const TTimGrade* least = nullptr;
  for (int i = 0; i < t.Count(); ++i)
    if (!least || t.Items(i)->fc90k < least->fc90k) least = t.Items(i);
  return least;
}

const TTimGrade* TJxTimberPost::PlateGrade() const {
  const std::string name = Trim(Data.TimPlateGrade());
  if (name.empty()) return WeakestPlateGrade();
  const int i = TimberGrades().ListPos(name);
  return i >= 0 ? TimberGrades().Items(i) : nullptr;
}

std::string TJxTimberPost::Name() {
  std::string w = Data.TimbXP();
  if (!w.empty() && w != "0") {
    if (w[0] == '?') {
      w.erase(0, w.find_first_not_of('?'));
      w = Trim(w);
    }
    // A received size may be of any length: shown bounded, kept whole.
    w = UnreadSizeShown(w);
  } else {
    w = Fixed(0, b);
  }
  const TTimGrade* g = GradeOrNull();
  return w + " x " + Fixed(0, d) + " " + (g ? g->Spec : "");
}

std::string TJxTimberPost::GetCaption() {
  std::string c;
  if (!MemberOK()) c += "!!! ";
  if (Data.FlagSet() && MemberFlagged()) c += "??? ";
  return c + std::to_string(Id()) + ": TIMBER POST/STUD [" + Name() + "]";
}

std::string TJxTimberPost::PrjMgrLine() {
  std::string s = FloatToStrPad(3, 0, Id()) + ": Timber post/stud: " + Location() + " [" +
                  FloatToStrMax3DP(Lengthm()) + " m.] " + Name();
  if (MemberFails()) return "!!! " + s;
  if (Data.FlagSet() && MemberFlagged()) return "? " + s;
  return s;
}

std::string TJxTimberPost::HintLine() {
  return Location() + "\rAxial load = " + FloatToStrDP(2, false, TotLoad) + " kN\rUse: " + Name();
}

bool TJxTimberPost::Renumber(int OldId, int NewId) {
  const bool r = TBaseColumn::Renumber(OldId, NewId);
  // Every item hears of every renumbering (for its references); the record
  // follows this item's own id only.
  Data.SetId(Id());
  return r;
}

void TJxTimberPost::AutoSelect() {
  Calc(true);
  Data.MakeDefault();
}

void TJxTimberPost::TimDisp(TDispOps TDO) {
  if (TDO == doSummary) Data.SetShowDetails(false);
  if (TDO == doDetails) Data.SetShowDetails(true);
  Disp(true);
}

void TJxTimberPost::Disp(bool BTF) {
  if (Renumbering || ProjectLoading) return;
  const bool wasNew = IsNew;
  if (Edited()) AutoSelect();
  const bool details = Data.ShowDetails();
  const char* toggle = details ? "Show summary only" : "Show detailed calculation";
  const int toggleCmd = static_cast<int>(details ? WM_APP_SHOWTIMSUMMARY : WM_APP_SHOWTIMDETAILS);
  TBeamViewerSpec s;
  s.WinNo = WinNo();
  s.Item = this;
  s.Caption = GetCaption();
  s.MenuName = "&Timber";
  s.ColorNo = 29;
  s.Content = vcTimPost;
  s.Menu = {{"-", "", -1, 0},
            {"&Edit ...", "Alt+E", 15, static_cast<int>(WM_APP_EDITITEM)},
            {"&Print ...", "Ctrl+Shift+P", 17, static_cast<int>(WM_APP_PRINTWINDOW)},
            {"-", "", -1, 0},
            {toggle, "Alt+V", -1, toggleCmd}};
  s.Popup = {{"-", "", -1, 0},
             {"&Edit ...", "", 15, static_cast<int>(WM_APP_EDITITEM)},
             {"-", "", -1, 0},
             {toggle, "", -1, toggleCmd}};
  s.Rect = WinRect();
  s.BringToFront = BTF;
  s.ExpandIfNew = wasNew;
  const std::string why = MemberFails()                         ? FailMsg(0)
                          : (Data.FlagSet() && MemberFlagged()) ? GetFlagMsg()
                                                                : std::string();
  s.Hint = HintLine() + (why.empty() ? "" : "\r" + why) + "|" + PrjMgrLine();
  platform::TStringList lines;
  if (Data.FlagSet() && MemberFlagged()) {
    lines.Add("<n>" + GetFlagMsg());
    lines.Add("");
  }
  for (const std::string& l : (details ? PrintLines : DispLines).Lines()) lines.Add(l);
  BeamWindows().ShowViewer(s, lines);
  LastWinId = Id();
}

void TJxTimberPost::Edit() {
  SetEdited(true);
  Disp(true);
  IsNew = false;
  if (OpenEditor) OpenEditor(Id());
  SetEdited(true);
  // Opening the editor changes nothing: its Apply says when the post changed.
  Disp(true);
}

void TJxTimberPost::AddSummaryLines(platform::TStringList& ts) {
  if (Edited()) AutoSelect();
  const bool fails = MemberFails();
  const int first = ts.Count();
  ts.Add(FloatToStrPad(3, 0, Data.Id()) + "<!>Timber post/stud: " + SheetText(Location()));
  const int loads = AddAxialLoadSummary(ts);
  const int count = 2 + loads + (fails ? 1 : 0) + (ProjectInfo.SummaryNotes ? 1 : 0);
  ts[first] = std::string{"\x1F"} + static_cast<char>(count) + ts[first];
  ts.Add("<!>Use " + SheetText(Name()));
  if (fails) {
    ts.Add("<\xC2\xBD>");
    ts.Add("<e><!>" + FailMsg(0));
  }
  if (ProjectInfo.SummaryNotes) MergeNotes(&Data.Notes, &ts, 1, false);
}

void TJxTimberPost::AddQALines(platform::TStringList& ts) {
  AutoSelect();
  const int u = UniqueId();
  auto add = [&](const std::string& Key, const std::string& Value) { ts.Add(ColumnQALine(u, Key, Value)); };
  ts.Add("");
  add("ItemType", "Timber post");
  add("Post itemNo", std::to_string(Id()));
  add("Post desc", Location());
  // Expressions as the project file holds them, whatever the local separator.
  // A grade kept as the file gave it is shown bounded, as a reason shows a size.
  add("Post section", DotSeparatedStr(Data.TimbXP()) + " x " + DotSeparatedStr(Data.TimdXP()) + " " +
                          UnreadSizeShown(GradeName()));
  add("Post len",
      QANumber(Lengthm()) + " " + DotSeparatedStr(EffLenXPMajor()) + " " + DotSeparatedStr(EffLenXPMinor()));
  add("Post load unf", QANumber(TotLoadUnf()));
  add("Post load fact", QANumber(TotLoadFact()));
  add("Post buckCap y", QANumber(futBuckCapY));
  add("Post buckCap z", QANumber(futBuckCapZ));
  if (DesTotMomentMaj() != 0) {
    add("Post moment y", QANumber(futMomY));
    add("Post momCap y", QANumber(futMomCapY));
  }
  if (DesTotMomentMin() != 0) {
    add("Post moment z", QANumber(futMomZ));
    add("Post momCap z", QANumber(futMomCapZ));
  }
  add("Post check 1", QANumber(futRatioY));
  add("Post check 2", QANumber(futRatioZ));
}

void TJxTimberPost::XMLSaveToNode(const TXmlNode& Node) {
  try {
    Node.AttributeAdd("ItemType", "Post or stud");
    Node.AttributeAdd("UniqueID", UniqueId());
    Node.AttributeAdd("Location", Location());
    Data.UnreadInputs.Write(Node, "Length", FloatToDotStrDP(3, false, Lengthm()));
    Node.AttributeAdd("LoadSharing", YN(Data.TimLoadSharing()));
    Node.AttributeAdd("Width", DotSeparatedExpr(Data.TimbXP()));
    Node.AttributeAdd("Depth", DotSeparatedExpr(Data.TimdXP()));
    Data.UnreadInputs.Write(Node, "ServiceClass", static_cast<int>(Data.TimWet()) + 1);
    Node.AttributeAdd("Grade", GradeName());
    Data.UnreadInputs.Write(Node, "LoadDur",
                            TimLoadDurName[std::clamp(static_cast<int>(Data.TimLLDur()), 0, 4)]);
    Data.UnreadInputs.Write(Node, "LeMajor", DotSeparatedExpr(EffLenXPMajor()));
    Data.UnreadInputs.Write(Node, "LeMinor", DotSeparatedExpr(EffLenXPMinor()));
    // Written only when said, so that a post saved again keeps its bytes.
    if (Data.TimLTBHeld()) Node.AttributeAdd("LTBHeld", "Y");
    if (!Trim(Data.TimLTBLenXP()).empty())
      Node.AttributeAdd("LTBLength", DotSeparatedExpr(Data.TimLTBLenXP()));
    if (!Trim(Data.TimPlateGrade()).empty()) Node.AttributeAdd("PlateGrade", Data.TimPlateGrade());
    Node.AttributeAdd("ShowDetails", YN(Data.ShowDetails()));
    WritePrintOptions(Node, "PrtPrjOps");
    Node.AttributeAdd("Flag", Data.FlagIf());
    Loads.XMLSaveToNode(Node);
    SaveColumnNotes(Node, Data.Notes);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", "Error saving timber post data", e.what());
  }
}

void TJxTimberPost::XMLReadFromNode(const TXmlNode& Node) {
  try {
    auto first = [&](const char* Name, const std::string& Default = "") {
      return FirstChar(Node.ReadAttributeString(Name, Default));
    };
    SetUniqueId(Node.ReadAttributeInteger("UniqueID", 0));
    Loads.MarkAllChanged();
    Loads.SetLocation(ReadLocationText(Node, Id()));
    Data.UnreadInputs.Clear();
    Loads.SetLengthm(ReadColumnLength(Node, "Length", Id(), "post length", Data.UnreadInputs));
    const char ls = Node.HasAttribute("LoadSharing") ? first("LoadSharing") : first("Members");
    Data.SetTimLoadSharing(ls == '0' || ls == '4' || ls == 'Y');
    Data.SetTimbXP(SysSeparatedExpr(Node.ReadAttributeString("Width")));
    Data.SetTimdXP(SysSeparatedExpr(Node.ReadAttributeString("Depth")));
    // The class is the whole text, "1" to "3"; older files said Wet "Y" or "N".
    const std::string text = Node.ReadAttributeString("ServiceClass");
    const bool classGiven = Node.HasAttribute("ServiceClass");
    const char sc = classGiven ? (text.size() == 1 ? text[0] : '\0') : first("Wet");
    Data.SetTimWet(sc == '2' ? TimSC2 : (sc == '3' || sc == 'Y') ? TimSC3 : TimSC1);
    // A service class the program does not know is kept as given and refused:
    // as class 1 the post would pass on the highest k_mod.
    if (classGiven && (sc < '1' || sc > '3')) {
      Data.UnreadInputs.Refuse("ServiceClass", "service class", text, "is none of 1, 2 and 3");
      ReportColumnValue(Id(), "service class \"" + UnreadSizeShown(text) +
                                  "\" is none of 1, 2 and 3: the post is not checked until it is given");
    }
    const std::string grade = Node.ReadAttributeString("Grade");
    const int pos = TimberGrades().ListPos(grade);
    Data.SetTimGradeNo(pos);
    fMissingGrade.clear();
    fGradeKept = false;
    if (pos < 0 && Node.HasAttribute("Grade")) {
      // Kept until a grade is chosen, so that saving does not lose it, and
      // refusing the post meanwhile: never checked as another grade.
      fMissingGrade = grade;
      fGradeKept = true;
      // Told once for the whole file, with how often and where.
      // Saved back as given: the file is read whole.
      TReadFaultBox box{"Timber grade not found",
                        "Timber grade \"" + UnreadSizeShown(grade) +
                            "\" is not in the timber grade table: the post is not checked until a grade is "
                            "chosen",
                        "Item " + std::to_string(Id()) + ": " + Location() +
                            ". Choose a grade in the post's editor to replace it."};
      box.ReadWhole = true;
      ShowReadFault("timber grade not found", "item " + std::to_string(Id()), box);
    }
    TTimLoadDur dur = tldPerm;
    if (!DurOfK3(Node.ReadAttributeString("K3", "-"), dur) && Node.HasAttribute("LoadDur")) {
      // By its name as written; any other text is kept and refuses the post,
      // never read by its first letter.
      const std::string text = Node.ReadAttributeString("LoadDur");
      bool known = false;
      for (int i = 0; i < 5; ++i)
        if (text == TimLoadDurName[i]) {
          dur = static_cast<TTimLoadDur>(i);
          known = true;
        }
      if (!known) {
        Data.UnreadInputs.Refuse(
            "LoadDur", "variable load duration", text,
            "is none of Permanent, Long term, Medium term, Short term and Instantaneous");
        ReportColumnValue(Id(), "variable load duration \"" + UnreadSizeShown(text) +
                                    "\" is none of the durations: the post is not checked until it is given");
      }
    }
    Data.SetTimLLDur(dur);
    ReadColumnEffLengths(Node, Loads, Data.UnreadInputs);
    // Files from before the post's lateral stability check: the compression
    // edge is free over the member's length, and the check applies.
    Data.SetTimLTBHeld(first("LTBHeld") == 'Y');
    Data.SetTimLTBLenXP(SysSeparatedExpr(Node.ReadAttributeString("LTBLength")));
    // Files from before the plates were checked name none: the weakest grade.
    Data.SetTimPlateGrade(Trim(Node.ReadAttributeString("PlateGrade")));
    Data.SetShowDetails(first("ShowDetails") == 'Y');
    {
      const std::string ops = Node.ReadAttributeString("PrtPrjOps");
      ReadPrintOptions(Node.HasAttribute("PrtPrjOps") ? ops.c_str() : nullptr, 0, ValidPrtOps());
    }
    Data.SetFlagIf(std::clamp(Node.ReadAttributeInteger("Flag", 0), 0, 99));
    Loads.XMLReadFileNode(Node);
    // Older files held additional moments apart from the loads.
    const std::string desc = LoadNameText(Node.ReadAttributeString("AddMomDesc"), Id());
    for (auto [attr, code] : {std::pair{"AddMomMajor", 'Y'}, std::pair{"AddMomMinor", 'Z'}}) {
      const std::string xp = SysSeparatedExpr(Node.ReadAttributeString(attr));
      if (xp.empty()) continue;
      TBaseColLoad* l = Loads.AddLoad();
      TColumnLoadRec r;
      r.ActsAt = code;
      r.Dur = duQA;
      r.LdName = desc;
      r.LoadXP = xp;
      l->SetslData(r);
    }
    Data.Notes.Clear();
    ReadColumnNotes(Node, Data.Notes, Id());
    // Worked out when first shown, as every item read from a file is.
    SetEdited(true);
    IsNew = false;
  } catch (const std::exception& e) {
    Loads.SetReadIncomplete(true);
    ShowErrorBox("Error", "Error reading timber post data", e.what());
  }
}

void RegisterTimberPostItem() {
  RegisterItemClass(whTimPost,
                    [](TItemTypes Kind, int xId, int WinNo, TWinOps wco) -> std::unique_ptr<TBaseItem> {
                      return MakeItem<TJxTimberPost>(Kind, xId, WinNo, wco);
                    });
  RegisterColumnValueKeeper();
}
