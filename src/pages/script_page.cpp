/*
 * Keeps a page whose content a user's script makes: the code files, the persistent variables and
 * the output of the last run. CodeBuffer holds the files by name; the MainUnit line picks the unit
 * that also carries the variables' declarations as comment lines. A run asks whether the page may
 * run, publishes the variables to the one engine shared by the pages, executes, takes over the
 * output and reads the variables back. Disp starts a run when RefreshNeeded is set, so the methods
 * set or clear that flag before they call it. Saving and reading as XML carry the code, the
 * variables, the lists and the last output.
 */
#include "pages/script_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/app_state.h"
#include "core/config.h"
#include "core/dates_forms.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "model/item_list.h"
#include "model/markup.h"
#include "model/note_lines.h"
#include "pages/page_windows.h"
#include "pages/page_xml.h"
#include "pages/script_engine.h"
#include "pages/script_trust.h"
#include "platform/folders.h"
#include "platform/user_interaction.h"

// Handed to the engine at each set-up, so a changed setting counts from the next run on.
long long ScriptStepBudget = 50000000;

namespace {

const char* const kProjectFile = "Project1.ssproj";
const char* const kPVHeader = "// Persistent variables - do not remove these lines";
// Recognised later by its exact text, when a run starts, when one fails and when the page is
// saved.
const char* const kNotRun =
    "<n>The script of this page has not been run: the scripts of this project are not trusted.";
// Found again as the start of a line, also in output read back from a saved page. With another
// wording the marks in saved pages would no longer be removed.
const char* const kRunFailed =
    "<n>The last run of this script failed; the output below is from an earlier run: ";

bool StartsWith(const std::string& S, const char* Prefix) { return S.rfind(Prefix, 0) == 0; }

// A stale output must not print as if current: its first line says why.
void MarkFailedRun(platform::TStringList& Lines, const std::string& Why) {
  while (Lines.Count() > 0 && (StartsWith(Lines[0], kRunFailed) || Lines[0] == kNotRun)) Lines.Delete(0);
  // Line breaks in the message become blanks, so the mark is a single line and the loop above can
  // take it away whole after the next failure.
  std::string why = Why;
  for (char& c : why)
    if (c == '\n' || c == '\r') c = ' ';
  Lines.Insert(0, kRunFailed + why);
}

// Cuts an entry "name,letter,value" at its first two commas only, so a value may hold commas
// itself: "Note,S,a,b" gives "Note", "S" and "a,b". A part that is missing comes back empty.
std::string Field(const std::string& Entry, int n) {
  // n = 0: name, 1: letter field, 2: the rest after the second comma
  const std::size_t c1 = Entry.find(',');
  if (n == 0) return Entry.substr(0, c1);
  if (c1 == std::string::npos) return "";
  const std::size_t c2 = Entry.find(',', c1 + 1);
  if (n == 1) return Entry.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1);
  return c2 == std::string::npos ? "" : Entry.substr(c2 + 1);
}

// Gives '\0' for an entry without a letter, which the switches on the type pass over.
char Letter(const std::string& Entry) {
  const std::string f = Field(Entry, 1);
  return f.empty() ? '\0' : f[0];
}

std::string Suffix(char L) {
  switch (L) {
    case 'F':
      return ": single";
    case 'I':
      return ": integer";
    case 'S':
      return ": string";
    case 'L':
      return ": TStringList";
    default:
      return "";
  }
}

std::string Joined(const platform::TStringList& L) {
  std::string s;
  for (int i = 0; i < L.Count(); ++i) s += (i ? "\n" : "") + L[i];
  return s;
}

// Names match whatever their case and the first match counts. With -1 there is no entry, so
// callers test for it before they ask for the sub-list.
int FindEntry(const TStringListx2& B, const std::string& Name) {
  for (int i = 0; i < B.Count(); ++i)
    if (UpperCase(B.Strings(i)) == UpperCase(Name)) return i;
  return -1;
}

std::string NoFolder(const std::string& n) {
  const std::size_t s = n.find_last_of("/\\");
  return s == std::string::npos ? n : n.substr(s + 1);
}

// The search goes on behind the inserted text, so a replacement that contains the searched text
// does not loop. The searched text must not be empty, since an empty one is found at every
// position.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
    s.replace(p, from.size(), to);
}

// 2.5 is printed as "2.5000000" and cut to "2.5"; 3 becomes "3." and then "3". Seven decimals also
// hide the noise of a float widened to double: 0.1 comes out as "0.1". The largest float takes 39
// digits, a sign, a point and 7 decimals, 48 characters, which fit the buffer.
std::string FloatText(double v) {
  // Fixed with 7 decimals, then trailing zeros and a trailing point dropped.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.7f", v);
  std::string s = buf;
  const char d = '.';
  if (s.find(d) != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == d) s.pop_back();
  }
  // A tiny negative value prints as "-0.0000000" and is cut to "-0".
  if (s == "-0") s = "0";
  return s;
}

}  // namespace

TScriptPage::TScriptPage(TItemTypes Wht, int xId, int wn, TWinOps wco) : TBaseItem(Wht, xId, wn, wco) {
  CodeBuffer.Add(kProjectFile);
  platform::TStringList* p = CodeBuffer.GetSubList(0);
  for (const char* l : {"[Files]", "File1=Unit1.psc", "Language1=0", "FileCount=1", "MainUnit=Unit1"})
    p->Add(l);
  const int u = CodeBuffer.Add("Unit1.psc");
  AddPVsToScript();
  platform::TStringList* m = CodeBuffer.GetSubList(u);
  m->Add("// Main unit created " + TodayText() + " " + Time12h() + " by " + UserInitials);
  m->Add("begin");
  m->Add("// insert main block code here");
  m->Add("end.");
  // Makes the first Disp ask how the page is to be filled. Reading the page from XML clears it, so
  // a loaded page does not ask.
  IsNew = true;
  RefreshNeeded = false;
}

TScriptPage::~TScriptPage() = default;

// Goes through every file, and the last line that holds "MainUnit=" wins, so that text belongs in
// the project file only. "MainUnit=Unit1" gives "Unit1.psc"; without a name the result is empty.
std::string TScriptPage::MainUnitFileName() {
  std::string name;
  for (int i = 0; i < CodeBuffer.Count(); ++i) {
    platform::TStringList* l = CodeBuffer.GetSubList(i);
    for (int k = 0; k < l->Count(); ++k)
      if ((*l)[k].find("MainUnit=") != std::string::npos) name = (*l)[k].substr((*l)[k].find('=') + 1);
  }
  return name.empty() ? "" : name + ".psc";
}

// Looks for S inside single lines of every file, whatever the case, so a text that spans two lines
// is not found.
bool TScriptPage::ScriptContains(const std::string& S) {
  const std::string u = UpperCase(S);
  for (int i = 0; i < CodeBuffer.Count(); ++i) {
    platform::TStringList* l = CodeBuffer.GetSubList(i);
    for (int k = 0; k < l->Count(); ++k)
      if (UpperCase((*l)[k]).find(u) != std::string::npos) return true;
  }
  return false;
}

bool TScriptPage::MainUnitContains(const std::string& S) {
  const int m = FindEntry(CodeBuffer, MainUnitFileName());
  if (m < 0) return false;
  const std::string u = UpperCase(S);
  platform::TStringList* l = CodeBuffer.GetSubList(m);
  for (int k = 0; k < l->Count(); ++k)
    if (UpperCase((*l)[k]).find(u) != std::string::npos) return true;
  return false;
}

namespace {

// Where a line starts: in code, or inside a { } or (* *) comment that an
// earlier line of the file opened.
enum class TLineStart { Code, Brace, ParenStar };

// Line with the blanks around each ":=" in code set to With: quoted text and
// comments stay as written (an apostrophe in a comment opens no string).
std::string RespaceAssignments(const std::string& Line, const std::string& With, TLineStart& In) {
  std::string out;
  // Starts afresh with each line because a string cannot run past its line. The comment state In
  // does run on, and the caller sets it to Code at the start of each file.
  bool quoted = false;
  for (std::size_t i = 0; i < Line.size(); ++i) {
    const char c = Line[i];
    // '\0' at the end of the line matches none of the two-character marks below.
    const char next = i + 1 < Line.size() ? Line[i + 1] : '\0';
    if (In == TLineStart::Brace) {
      if (c == '}') In = TLineStart::Code;
    } else if (In == TLineStart::ParenStar) {
      if (c == '*' && next == ')') {
        out += "*)";
        ++i;
        In = TLineStart::Code;
        continue;
      }
    } else if (quoted) {
      // A doubled quote closes the string and opens it again at once, so the text after it still
      // counts as quoted.
      if (c == '\'') quoted = false;
    } else if (c == '\'') {
      quoted = true;
    } else if (c == '{') {
      In = TLineStart::Brace;
    } else if (c == '(' && next == '*') {
      // Both characters are taken together, so the star of "(*)" does not close the comment it
      // opens.
      out += "(*";
      ++i;
      In = TLineStart::ParenStar;
      continue;
    } else if (c == '/' && next == '/') {
      // The comment ends with the line, so the rest is copied as it is and In stays at Code.
      return out + Line.substr(i);
    } else if (c == ':' && next == '=') {
      while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
      // The blanks before the sign were already copied and have just been taken off; those behind
      // it are skipped below. With " := " both "x:=1" and "x  :=  1" come out as "x := 1", so a
      // second pass changes nothing.
      out += With;
      ++i;
      while (i + 1 < Line.size() && (Line[i + 1] == ' ' || Line[i + 1] == '\t')) ++i;
      continue;
    }
    out += c;
  }
  return out;
}

}  // namespace

std::string TScriptPage::ScriptText() {
  // The files as read, less only what saving and reading change: the blanks
  // at the ends of lines and around ":=" in code. A blank inside a string can
  // change what the script does.
  std::string s;
  for (int i = 0; i < CodeBuffer.Count(); ++i) {
    s += CodeBuffer.Strings(i) + "\n";
    const platform::TStringList& L = *CodeBuffer.GetSubList(i);
    // Each file begins in code, even if the one before it left a comment open.
    TLineStart in = TLineStart::Code;
    // Trimming takes out the indent that Reformat sets, and ":=" the blanks it puts around
    // assignments, so code that was only reformatted gives the same text.
    for (int j = 0; j < L.Count(); ++j) s += RespaceAssignments(Trim(L[j]), ":=", in) + "\n";
    // Closes each file with a mark, so that moving a line from the end of one file to the start of
    // the next shows as a change.
    s += "\x1F";
  }
  return s;
}

// Gives a new list that the caller has to delete; GetPrintLines puts it into a unique_ptr for
// that.
platform::TStringList* TScriptPage::ViewText() {
  auto* l = new platform::TStringList;
  for (int i = 0; i < PrintLines.Count(); ++i) l->Add(PrintLines[i]);
  return l;
}

std::unique_ptr<platform::TStringList> TScriptPage::GetPrintLines(int) {
  return std::unique_ptr<platform::TStringList>(ViewText());
}

std::string TScriptPage::GetCaption() {
  return std::to_string(Id()) + ": " + (ScriptCaption.empty() ? "SCRIPT PAGE" : ScriptCaption);
}

std::string TScriptPage::PrjMgrLine() {
  return FloatToStrPad(3, 0, Id()) +
         ": Script page: " + (ScriptPrjMgrLine.empty() ? PageDesc : ScriptPrjMgrLine);
}

void TScriptPage::AddSummaryLines(platform::TStringList& ts) {
  // The place of the heading, which is completed at the end.
  const int c = ts.Count();
  ts.Add(FloatToStrPad(3, 0, Id()) + ":<!>Script page: " + SheetText(PageDesc));
  // Lines that begin with one of these marks are not shown as the first line of text. The three
  // bytes are the euro sign in UTF-8.
  auto skipped = [](const std::string& s) {
    const char f = s.empty() ? '\0' : s[0];
    return f == '\x0C' || f == '\x1F' || f == '#' || f == '!' || s.compare(0, 3, "\xE2\x82\xAC") == 0;
  };
  std::string S = "No text entered";
  for (int i = 0; i < PrintLines.Count(); ++i) {
    S = PrintLines[i].substr(0, 80);
    if (!S.empty() && !skipped(S)) break;
  }
  if (ScriptSummary.Empty()) {
    // When no line was fit to show, S is still the last one looked at, empty or a mark, and is
    // tested once more here. A page without output shows "No text entered".
    if (!S.empty() && !skipped(S)) ts.Add("<!>First line: " + MarkupToPlainText(S));
  } else {
    for (int i = 0; i < ScriptSummary.Count(); ++i) ts.Add("<!>" + ScriptSummary[i]);
  }
  // Only now is the number of lines known. The heading gets \x1F and one character whose code is
  // that number: 2 for the heading and one line below it.
  ts[c] = std::string(1, '\x1F') + static_cast<char>(ts.Count() - c) + ts[c];
}

// The declarations go into this page's code first, so that the copied files carry them. Extracting
// on the copy then adds only names that its list lacks, and the values copied with the list stay.
std::unique_ptr<TBaseItem> TScriptPage::CreateCopy() {
  AddPVsToScript();
  auto copy = MakeItem<TScriptPage>(fWhat, 0, 0, woScriptPage);
  copy->CopyFrom(this);
  copy->ExtractPVsFromScript();
  return copy;
}

// An item of another class is ignored and leaves this page as it was.
void TScriptPage::CopyFrom(TBaseItem* p) {
  auto* s = dynamic_cast<TScriptPage*>(p);
  if (!s) return;
  PageDesc = s->PageDesc;
  ScrEditOp = s->ScrEditOp;
  ScriptEditProc = s->ScriptEditProc;
  CodeBuffer.Assign(s->CodeBuffer);
  tsVarNames.Clear();
  for (int i = 0; i < s->tsVarNames.Count(); ++i) tsVarNames.Add(s->tsVarNames[i]);
  tsListOfLists.Assign(s->tsListOfLists);
  // A copy of code from elsewhere stays marked as such; otherwise copying a page would drop the
  // mark.
  FromFile = s->FromFile;
  PrintLines.Clear();
  for (int i = 0; i < s->PrintLines.Count(); ++i) PrintLines.Add(s->PrintLines[i]);
  PostToMainForm(WM_APP_PROJECTCHANGED);
}

void TScriptPage::Refresh(int DebugTrack) {
  // Set before the base class acts, so a display that follows runs the script again.
  RefreshNeeded = true;
  TBaseItem::Refresh(DebugTrack);
}

// ---- Persistent variables

void TScriptPage::SetScripterVars(TScripter& Scripter) {
  TBaseItem::SetScripterVars(Scripter);
  // The persistent variables need the engine's typed slots, not bare strings.
  if (script::Engine* E = script::Engine::OfPublisher(Scripter)) PublishVariables(*E);
}

// Publishes each entry of tsVarNames as a variable of its type. Entry i uses slot i, and
// GetScripterVars reads the same slot, so the entries must keep their order and number between the
// two calls. The callbacks capture only the slot number, because the slot arrays do not belong to
// one page: each set-up resets them for the page about to run.
void TScriptPage::PublishVariables(script::Engine& E) {
  const int n = tsVarNames.Count();
  ScriptFloatVars.assign(static_cast<std::size_t>(n), TScriptVariant{});
  ScriptIntVars.assign(static_cast<std::size_t>(n), TScriptVariant{});
  ScriptStrVars.assign(static_cast<std::size_t>(n), TScriptVariant{});
  for (int i = 0; i < n; ++i) {
    const std::string name = Field(tsVarNames[i], 0), value = Field(tsVarNames[i], 2);
    const std::size_t slot = static_cast<std::size_t>(i);
    const std::string where = "Item " + std::to_string(Id());
    switch (Letter(tsVarNames[i])) {
      case 'F':
        try {
          // Narrowed to float first, as the script's type is single: the slot and the script then
          // start from the same value.
          const double v = static_cast<double>(static_cast<float>(StrToFloatLoose(value)));
          ScriptFloatVars[slot] = v;
          E.AddVariable(name, script::SingleType(), script::Value::Float(v), [slot](const script::Value& x) {
            ScriptFloatVars[slot] = static_cast<double>(static_cast<float>(x.f));
          });
        } catch (const std::exception& e) {
          // An entry that fails is reported, and the loop goes on with the next one.
          ShowErrorBox("Script Page error", std::string("SetScripterVars float error: ") + e.what(), where);
        }
        break;
      case 'I':
        try {
          const int v = StrToIntLoose(value);
          ScriptIntVars[slot] = v;
          E.AddVariable(name, script::IntegerType(), script::Value::Int(v),
                        [slot](const script::Value& x) { ScriptIntVars[slot] = static_cast<int>(x.i); });
        } catch (const std::exception& e) {
          ShowErrorBox("Script Page error", std::string("SetScripterVars integer error: ") + e.what(), where);
        }
        break;
      case 'S':
        try {
          ScriptStrVars[slot] = value;
          E.AddVariable(name, script::StringType(), script::Value::Str(value),
                        [slot](const script::Value& x) { ScriptStrVars[slot] = x.s; });
        } catch (const std::exception& e) {
          ShowErrorBox("Script Page error", std::string("SetScripterVars string error: ") + e.what(), where);
        }
        break;
      case 'L': {
        try {
          // The script works on list i of ScriptListVars, filled here from the page's own list;
          // GetScripterVars copies it back. A variable that has no stored list yet gets an entry
          // for one.
          int k = FindEntry(tsListOfLists, name);
          if (k < 0) k = tsListOfLists.Add(name);
          platform::TStringList* sub = ScriptListVars().GetSubList(i);
          ScriptListVars().SetString(i, name);
          sub->Clear();
          platform::TStringList* mine = tsListOfLists.GetSubList(k);
          for (int j = 0; j < mine->Count(); ++j) sub->Add((*mine)[j]);
          E.AddObject(name, script::WrapStringList(sub));
        } catch (const std::exception& e) {
          ShowErrorBox("Script Page error", std::string("SetScripterVars list error: ") + e.what(), where);
        }
        break;
      }
      default:
        break;
    }
  }
  auto pub = E.Publisher();
  pub->AddVariable("WindowTitle", ScriptCaption);
  pub->AddVariable("PrjMgrLine", ScriptPrjMgrLine);
}

// Writes each slot back into its entry as "name,letter,value", so a float Width of 2.5 gives
// "Width,F,2.5". The entry of a list stays as it is; its lines go to tsListOfLists.
void TScriptPage::GetScripterVars() {
  try {
    for (int i = 0; i < tsVarNames.Count(); ++i) {
      const std::string name = Field(tsVarNames[i], 0);
      const std::size_t slot = static_cast<std::size_t>(i);
      // Reads a slot as a number whether it holds a double or an int; anything else counts as 0.
      auto num = [](const TScriptVariant& v) -> double {
        if (std::holds_alternative<double>(v)) return std::get<double>(v);
        if (std::holds_alternative<int>(v)) return std::get<int>(v);
        return 0;
      };
      switch (Letter(tsVarNames[i])) {
        case 'F':
          // at() throws when there are fewer slots than entries, and the catch below reports that
          // instead of a read past the end.
          tsVarNames[i] = name + ",F," + FloatText(num(ScriptFloatVars.at(slot)));
          break;
        case 'I':
          tsVarNames[i] = name + ",I," + std::to_string(static_cast<int>(num(ScriptIntVars.at(slot))));
          break;
        case 'S': {
          const TScriptVariant& v = ScriptStrVars.at(slot);
          tsVarNames[i] =
              name + ",S," + (std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "");
          break;
        }
        case 'L': {
          // Looked up by name, not by i: tsListOfLists has an order of its own, while
          // ScriptListVars follows the entries.
          int k = FindEntry(tsListOfLists, name);
          if (k < 0) k = tsListOfLists.Add(name);
          platform::TStringList* mine = tsListOfLists.GetSubList(k);
          platform::TStringList* sub = ScriptListVars().GetSubList(i);
          mine->Clear();
          for (int j = 0; j < sub->Count(); ++j) mine->Add((*sub)[j]);
          break;
        }
        default:
          break;
      }
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Script Page error", std::string("GetScripterVars error: ") + e.what(),
                 "Item " + std::to_string(Id()));
  }
}

// Writes a comment line for each variable into the main unit, such as "//F Width: single", and one
// for the edit procedure, which ExtractPVsFromScript can read back. A line found anywhere in the
// code is not added again, so a second call adds nothing.
void TScriptPage::AddPVsToScript() {
  // There must be a unit besides the project file.
  if (CodeBuffer.Count() < 2) return;
  const int m = FindEntry(CodeBuffer, MainUnitFileName());
  if (m < 0) return;
  platform::TStringList& M = *CodeBuffer.GetSubList(m);
  // Taken before anything is added, so that the lines of one call all go the same way: appended to
  // a unit of at most one line, otherwise inserted below the first line.
  const bool shortUnit = M.Count() <= 1;
  const int p = M.Count() > 0 ? 1 : 0;
  bool added = false;
  for (int i = 0; i < tsVarNames.Count(); ++i) {
    const char L = Letter(tsVarNames[i]);
    const std::string line = std::string("//") + L + " " + Field(tsVarNames[i], 0) + Suffix(L);
    if ((L == 'F' || L == 'I' || L == 'L' || L == 'S') && !ScriptContains(line)) {
      if (shortUnit)
        M.Add(line);
      else
        M.Insert(1, line);
      added = true;
    }
  }
  if (!ScriptEditProc.empty() && !ScriptContains("//E Procedure " + ScriptEditProc)) {
    if (shortUnit) {
      M.Add("//E Procedure " + ScriptEditProc);
    } else {
      // Both inserts use the same place, so the later one ends up on top: the procedure's line and
      // a blank line under it.
      M.Insert(p, "");
      M.Insert(p, "//E Procedure " + ScriptEditProc);
    }
    added = true;
  }
  // Comes last so that the header, between two blank lines, stands above the declarations just
  // inserted. Without a new declaration no header is added.
  if (added && !ScriptContains(kPVHeader)) {
    M.Insert(p, "");
    M.Insert(p, kPVHeader);
    M.Insert(p, "");
  }
}

// Reads the declarations in the main unit back into tsVarNames and ScriptEditProc. It only adds
// variables: one whose line was deleted stays in the list, and one already known keeps its value.
void TScriptPage::ExtractPVsFromScript() {
  try {
    if (CodeBuffer.Count() < 2) return;
    const int m = FindEntry(CodeBuffer, MainUnitFileName());
    if (m < 0) return;
    // Only lines that start with "/" in the first column and have at least five characters are
    // kept, the length of "//F x". That makes l[1] and l[2] below valid.
    std::vector<std::string> lines;
    platform::TStringList& M = *CodeBuffer.GetSubList(m);
    for (int i = 0; i < M.Count(); ++i)
      if (!M[i].empty() && M[i][0] == '/' && M[i].size() >= 5) lines.push_back(M[i]);
    // From the bottom up, because AddPVsToScript puts each new line above the one before: A and B
    // stand as B, A in the text and are read as A, B again. With several "//E" lines the topmost
    // one wins, being read last.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
      const std::string& l = *it;
      if (l[1] != '/') continue;
      const char c = l[2];
      const std::size_t sp = l.find(' ');
      const std::string after = sp == std::string::npos ? "" : l.substr(sp + 1);
      if (c == 'E') {
        // "//E Procedure EditContent" leaves "Procedure EditContent" after the first blank, and
        // the name is what follows the second. A single word is taken as the name itself.
        const std::size_t sp2 = after.find(' ');
        const std::string name = sp2 == std::string::npos ? after : after.substr(sp2 + 1);
        if (!name.empty()) ScriptEditProc = name;
      } else if (c == 'F' || c == 'I' || c == 'L' || c == 'S') {
        // The name ends at the colon: "Width: single" gives "Width". Without a colon the whole
        // rest is the name.
        const std::string name = after.substr(0, after.find(':'));
        bool found = false;
        for (int i = 0; i < tsVarNames.Count(); ++i)
          if (UpperCase(tsVarNames[i]).rfind(UpperCase(name + ","), 0) == 0) found = true;
        // The comparison above includes the comma, so "Width" does not match an entry of "Width2".
        // The new entry has no value yet.
        if (!found) tsVarNames.Add(name + "," + c);
      }
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Script page error", std::string("Extract PVs error: ") + e.what());
  }
}

void TScriptPage::Reformat() {
  try {
    for (int f = 0; f < CodeBuffer.Count(); ++f) {
      // Only units are indented; the project file and the form files stay as they are.
      if (CodeBuffer.Strings(f).find(".psc") == std::string::npos) continue;
      platform::TStringList& L = *CodeBuffer.GetSubList(f);
      // One blank for each level, counted afresh in every file. The lines "begin", "begin", "x;",
      // "end;", "end." get 1, 2, 3, 2 and 0 blanks.
      int indent = 0;
      std::string prev;
      TLineStart in = TLineStart::Code;
      for (int i = 0; i < L.Count(); ++i) {
        // Only in code: 'x:=1' is a string and {x:=1} a comment, not assignments.
        const bool commented = in != TLineStart::Code;
        // Moves the comment state on for the next line, so it has to be called for lines inside a
        // comment too.
        const std::string line = RespaceAssignments(L[i], " := ", in);
        if (commented) {
          // A line of a comment moves no indent ("begin" there is prose).
          L[i] = std::string(static_cast<std::size_t>(indent), ' ') + Trim(line);
          continue;
        }
        const std::string cur = UpperCase(Trim(line));
        if (cur == "BEGIN" || prev == "BEGIN" ||
            (prev.size() >= 5 && prev.compare(prev.size() - 5, 5, "BEGIN") == 0))
          ++indent;
        if (cur == "END;" || cur == "END." || cur == "END") {
          --indent;
          // The line after a BEGIN went one deeper than the BEGIN itself, so an END that directly
          // follows another END goes back two levels.
          if (prev == "END;" || prev == "END") --indent;
        }
        // An END also closes a case or a record, which raised no indent. A negative number turned
        // into a size below would ask for an enormous string.
        indent = std::max(indent, 0);
        L[i] = std::string(static_cast<std::size_t>(indent), ' ') + Trim(line);
        // Holds code lines only: a comment between two lines does not part a BEGIN from what
        // follows it.
        prev = cur;
      }
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Script Page error", std::string("Reformat error: ") + e.what(),
                 "Item " + std::to_string(Id()));
  }
}

// ---- Running

bool TScriptPage::EngineLoadFile(const std::string& Name, std::string& Text) {
  // The files come from the page, not from the disk. The folder is cut off and a doubled extension
  // made single, so "x/Project1.ssproj.ssproj" finds "Project1.ssproj".
  std::string n = NoFolder(Name);
  ReplaceAll(n, ".ssproj.ssproj", ".ssproj");
  const int k = FindEntry(CodeBuffer, n);
  if (k < 0) return false;
  Text = Joined(*CodeBuffer.GetSubList(k));
  return true;
}

bool TScriptPage::EngineCheckValidFile(const std::string& Name) {
  return FindEntry(CodeBuffer, NoFolder(Name)) >= 0;
}

namespace {

// Readies the engine for a page: a new project read from the page's files,
// its constants and variables and the Output and Summary lists published.
void SetUp(TScriptPage& P, script::Engine& E, platform::TStringList& Out, platform::TStringList& Sum) {
  E.NewProject();
  // The callbacks keep P by reference in an engine that outlives the call, so every run has to
  // pass through here to point them at its own page.
  E.OnCheckValidFile = [&P](const std::string& n) { return P.EngineCheckValidFile(n); };
  E.OnLoadFile = [&P](const std::string& n, std::string& t) { return P.EngineLoadFile(n, t); };
  E.ProjectName = kProjectFile;
  E.StepBudget = ScriptStepBudget;
  // Calls the base class by name: the page's own override would publish the persistent variables
  // as well, which the next line does.
  P.TBaseItem::SetScripterVars(*E.Publisher());
  P.PublishVariables(E);
  // The script fills the caller's lists directly, so both must live until the run is over.
  E.AddObject("Output", script::WrapStringList(&Out));
  E.AddObject("Summary", script::WrapStringList(&Sum));
  E.AddObject("Application", script::ApplicationObject());
}

}  // namespace

bool TScriptPage::RunScript() {
  // One run at a time: the engine is shared by every page.
  if (CodeBuffer.Count() == 0 || ScriptRunning || script::ProgramEngine().Running()) return false;
  // Comes before any set-up, so a page that may not run leaves the engine and its own variables
  // untouched.
  if (!ScriptPageMayRun(*this)) {
    // Not trusted: the stored output, and a word that it is only that.
    if (PrintLines.Count() == 0 || PrintLines[0] != kNotRun) PrintLines.Insert(0, kNotRun);
    // Left set, every later Disp would try the run again.
    RefreshNeeded = false;
    return false;
  }
  // Cleared however the run ends: a page left marked as running never runs again.
  ScriptRunning = true;
  struct Running {
    bool& flag;
    ~Running() { flag = false; }
  } running{ScriptRunning};
  RefreshNeeded = false;
  LastError.clear();
  // The script writes into lists of this run. The page's own lines are replaced only after
  // success, so a failure halfway through loses no earlier output.
  platform::TStringList out, sum;
  script::Engine& E = script::ProgramEngine();
  bool ok = false;
  bool setUp = false;
  try {
    SetUp(*this, E, out, sum);
    E.LoadProject();
    // Reached only when the set-up and the load both succeeded. It keeps their errors apart from
    // those of the run and stops a half-loaded project from being run.
    setUp = true;
  } catch (const std::exception& e) {
    LastError = std::string("RunScript setup error: ") + e.what();
  }
  if (setUp) {
    try {
      E.Run();
      ok = true;
    } catch (const std::exception& e) {
      E.Halt();
      LastError = std::string("RunScript execute error: ") + e.what();
    }
  }
  // A run that failed or was stopped leaves the page's previous output,
  // marked as such.
  if (!ok) MarkFailedRun(PrintLines, LastError);
  if (ok) {
    PrintLines.Clear();
    for (int i = 0; i < out.Count(); ++i) PrintLines.Add(out[i]);
    ScriptSummary.Clear();
    for (int i = 0; i < sum.Count(); ++i) ScriptSummary.Add(sum[i]);
  }
  // Done after a failed run too, and before the error box opens.
  GetScripterVars();
  // The guard above clears the flag only on return; cleared here, the page does not count as
  // running while the error box is open.
  ScriptRunning = false;
  if (!LastError.empty()) ShowErrorBox("Script Page error", LastError, "Item " + std::to_string(Id()));
  return ok;
}

// Acts on the shared engine and so stops whichever page's script is running. False means that
// there was nothing to stop.
bool StopScriptRun() {
  script::Engine& E = script::ProgramEngine();
  if (!E.Running()) return false;
  E.Halt();
  return true;
}

// Runs the procedure named in ScriptEditProc in place of the whole script and shows what it put
// out. The procedure must be in the main unit, the engine free and the page allowed to run; the
// first two are reported when they fail, the third returns without a word.
void TScriptPage::CallUserEditProc() {
  RefreshNeeded = false;
  if (CodeBuffer.Count() == 0) return;
  const std::string where = "Item " + std::to_string(Id());
  // A plain text search that ignores case, so "procedure editcontent" will do.
  if (!MainUnitContains("Procedure " + ScriptEditProc)) {
    ShowErrorBox("Script Page error",
                 "Procedure " + ScriptEditProc + " not found in main unit (" + MainUnitFileName() + ")",
                 where);
    return;
  }
  if (script::ProgramEngine().Running()) {
    ShowErrorBox("Script Page error", "Another script is running", where);
    return;
  }
  if (!ScriptPageMayRun(*this)) return;
  platform::TStringList out, sum;
  script::Engine& E = script::ProgramEngine();
  bool setUp = false;
  try {
    SetUp(*this, E, out, sum);
    E.LoadProject();
    // The check above looked for the procedure in the main unit, so this is made the active file
    // before the call.
    E.SetActiveFile(MainUnitFileName());
    setUp = true;
  } catch (const std::exception& e) {
    ShowErrorBox("Script Page error", "Call " + ScriptEditProc + " setup error: " + e.what(), where);
  }
  if (setUp) {
    try {
      E.ExecuteSubroutine(ScriptEditProc);
      // Reached only if the procedure did not throw; otherwise the old output stays and gets the
      // mark of a failed run.
      PrintLines.Clear();
      for (int i = 0; i < out.Count(); ++i) PrintLines.Add(out[i]);
      ScriptSummary.Clear();
      for (int i = 0; i < sum.Count(); ++i) ScriptSummary.Add(sum[i]);
    } catch (const std::exception& e) {
      const std::string why = "Call " + ScriptEditProc + " execute error: " + e.what();
      MarkFailedRun(PrintLines, why);
      ShowErrorBox("Script Page error", why, where);
    }
  }
  // Brings what the user entered back into the page's variables, from which the next run is set
  // up.
  GetScripterVars();
  // With the flag set, Disp would run the whole script and replace the output just made.
  RefreshNeeded = false;
  Disp(true);
  PostToMainForm(WM_APP_PROJECTCHANGED);
}

void TScriptPage::EditData() {
  CallUserEditProc();
  // The edit procedure has changed only variables and its own output; setting the flag makes Disp
  // run the whole script with the new values.
  RefreshNeeded = true;
  Disp(false);
}

void TScriptPage::Edit() {
  // A page set to content opens its own edit procedure; otherwise the code itself is edited.
  if (ScrEditOp == seoContent) {
    CallUserEditProc();
    RefreshNeeded = true;
    Disp(false);
    return;
  }
  EditScript();
}

void TScriptPage::EditScript() {
  AddPVsToScript();
  // Taken after the declarations are added, so that lines put in by the program do not count as a
  // change made by the user.
  const std::string before = ScriptText();
  if (PageWindows().EditScript && PageWindows().EditScript(*this)) {
    ExtractPVsFromScript();
    // Comes before RunScript, so that its check on the page finds FromFile as the edit left it.
    TrustIfChanged(before);
    RunScript();
    PostToMainForm(WM_APP_PROJECTCHANGED);
  }
  // The run has been made above, or the edit was cancelled; either way Disp only has to show the
  // page.
  RefreshNeeded = false;
  Disp(false);
}

// A page from elsewhere becomes the user's own only when the user changed
// its code; OK alone on received code does not make it trusted.
void TScriptPage::TrustIfChanged(const std::string& Before) {
  // ScriptText leaves out the blanks at line ends and around ":=", so changing only those does not
  // count as a change.
  if (!FromFile || ScriptText() == Before) return;
  FromFile = false;
  ShowFlashMessage("Item " + std::to_string(Id()) + ": the changed script is now trusted as your own");
}

void TScriptPage::EditProperties() {
  if (PageWindows().EditScriptProperties && PageWindows().EditScriptProperties(*this)) {
    // Puts variables or an edit procedure entered in the dialog into the code as declarations.
    AddPVsToScript();
    PostToMainForm(WM_APP_PROJECTCHANGED);
  }
  Refresh(0);
}

void TScriptPage::EditScriptAsText() {
  try {
    // No declarations are added first here, so the text compared is the code just as the user gets
    // to see it.
    const std::string before = ScriptText();
    if (CodeBuffer.Count() > 0 && PageWindows().EditScriptText && PageWindows().EditScriptText(*this)) {
      ExtractPVsFromScript();
      TrustIfChanged(before);
      PostToMainForm(WM_APP_PROJECTCHANGED);
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Script Page error", std::string("Edit Script as text error: ") + e.what(),
                 "Item " + std::to_string(Id()));
  }
  // Set after a cancelled or failed edit as well; the run itself is left to Disp.
  RefreshNeeded = true;
  Disp(false);
}

// Lists the variables by type, each group after a blank line and with the first name on the
// heading's line: integers b and A with a float c give "Integer(s):<!>A", "<!>b", a blank line and
// "Float(s):<!>c".
void TScriptPage::GetScripterVarNames(platform::TStringList& ts) {
  ts.Clear();
  static const char* const heads[] = {"Integer(s):<!>", "Float(s):<!>", "String(s):<!>",
                                      "String List(s):<!>"};
  // Each name gets the digit of its group in front, so one sort orders by type first and then by
  // name, whatever the case.
  std::vector<std::string> keyed;
  for (int i = 0; i < tsVarNames.Count(); ++i) {
    const char* digit = nullptr;
    switch (Letter(tsVarNames[i])) {
      case 'I':
        digit = "1";
        break;
      case 'F':
        digit = "2";
        break;
      case 'S':
        digit = "3";
        break;
      case 'L':
        digit = "4";
        break;
      default:
        break;
    }
    if (digit) keyed.push_back(digit + Field(tsVarNames[i], 0));
  }
  std::sort(keyed.begin(), keyed.end(),
            [](const std::string& a, const std::string& b) { return UpperCase(a) < UpperCase(b); });
  char group = 0;
  for (const std::string& k : keyed) {
    if (k[0] != group) {
      group = k[0];
      ts.Add("");
      // The digit doubles as the index of the heading, '1' for the first, so the digits above must
      // follow the order of heads.
      ts.Add(heads[group - '1'] + k.substr(1));
    } else {
      ts.Add("<!>" + k.substr(1));
    }
  }
}

// Splits the entries into rows for editing; VarEntriesOf puts them together again.
std::vector<TScriptVarRow> VarRowsOf(const platform::TStringList& VarNames) {
  std::vector<TScriptVarRow> rows;
  for (int i = 0; i < VarNames.Count(); ++i) {
    const std::string f = Field(VarNames[i], 1);
    rows.push_back({Field(VarNames[i], 0), f.substr(0, 1), Field(VarNames[i], 2)});
  }
  return rows;
}

platform::TStringList VarEntriesOf(const std::vector<TScriptVarRow>& Rows) {
  std::vector<std::string> entries;
  for (const TScriptVarRow& r : Rows) {
    // Only the first letter of the type counts, in either case: "string" becomes "S".
    const std::string t = UpperCase(r.Type.substr(0, 1));
    // Rows without a name or with another type are dropped. The test for an empty t is needed
    // because find reports an empty text at position 0, as if it were a valid type.
    if (r.Name.empty() || t.empty() || std::string("FILS").find(t) == std::string::npos) continue;
    entries.push_back(r.Name + "," + t + "," + r.Value);
  }
  auto less = [](const std::string& a, const std::string& b) { return UpperCase(a) < UpperCase(b); };
  // Sorting the whole entries brings equal ones together, so the loop below need only compare with
  // the last one kept. Only entries alike in name, type and value count as repeats, and of these
  // the first stays.
  std::stable_sort(entries.begin(), entries.end(), less);
  platform::TStringList out;
  for (const std::string& e : entries)
    if (out.Count() == 0 || UpperCase(out[out.Count() - 1]) != UpperCase(e)) out.Add(e);
  return out;
}

void TScriptPage::Disp(bool BringToFront) {
  // Nothing is shown or run while items are renumbered or a project loads, nor for an item with
  // number 0, such as a copy fresh from CreateCopy.
  if (ItemsRenumbering || ProjectLoading || Id() == 0) return;
  try {
    // Comes before the test of RefreshNeeded, because the choice made in the dialog decides
    // whether a run is needed.
    if (IsNew) NewScriptPageDlg();
    // The result is not asked for: after a failed or refused run the page is still shown, with its
    // marked output.
    if (RefreshNeeded) RunScript();
    if (PageWindows().ShowScript) PageWindows().ShowScript(*this, BringToFront);
  } catch (const std::exception& e) {
    ShowErrorBox("Script Page error", std::string("Script page display error: ") + e.what(),
                 "Item " + std::to_string(Id()));
  }
}

// ---- New pages

void TScriptPage::NewScriptPageDlg() {
  // Cleared first, because some of the choices below call Disp themselves, which would otherwise
  // open this dialog again.
  IsNew = false;
  const std::string def = GetSettingStr(cfgProjectFolder) + "/Default." + DefaultProjectExtension() + "s";
  const bool hasDefault = platform::FileExists(def);
  KillFlashMessages();
  platform::TaskDialogRequest r;
  r.Title = "Add new Script Page";
  r.MainIcon = platform::tdiQuestion;
  r.CustomButtons = {{100, "Single script from scratch", ""},
                     {101, "Script with form from scratch", ""},
                     {102, "Use existing template", ""}};
  // Offered only when the file exists, so choice 103 has something to import.
  if (hasDefault) r.CustomButtons.push_back({103, "Use default page", ""});
  r.CustomButtons.push_back({104, "Cancel", ""});
  r.CommandLinks = true;
  switch (platform::Interaction().RunTaskDialog(r).ModalResult) {
    case 100:
      // A page from scratch has no edit procedure yet, whatever the edit
      // option says: its code is what there is to edit.
      EditProperties();
      EditScript();
      break;
    case 101:
      MakeFormTemplate();
      RefreshNeeded = true;
      break;
    case 102:
      ImportPage("");
      // ImportPage asks for a run; this takes it back, so the imported page appears with the
      // output stored in its file.
      RefreshNeeded = false;
      break;
    case 103:
      ImportPage(def);
      RefreshNeeded = false;
      break;
    default:
      // Cancel leaves the page as the constructor made it, and with IsNew cleared the question
      // does not come again.
      PostToMainForm(WM_APP_PRJMGRUPDATE);
      break;
  }
}

// Replaces the page's files with a small working example. EditContent shows the form, Form2Show
// puts GlobalStr1 into edText, Form2Close takes the text back when OK was pressed, and OutputData
// prints it.
void TScriptPage::MakeFormTemplate() {
  PageDesc = "Default script page with form";
  ScrEditOp = seoScript;
  ScriptEditProc = "EditContent";
  // The value a first run prints. The name has to match the "//S" line in Unit1 and its uses in
  // both units.
  tsVarNames.Add("GlobalStr1,S,Core script created");
  CodeBuffer.Clear();
  // Adds a file and fills it. The files keep the order of the calls, with the project file first.
  auto add = [this](const char* name, std::initializer_list<const char*> lines) {
    platform::TStringList* l = CodeBuffer.GetSubList(CodeBuffer.Add(name));
    for (const char* s : lines) l->Add(s);
  };
  // FileCount and the File lines name the units only; the form file is named in the first line of
  // Unit2.psc.
  add(kProjectFile, {"[Files]", "Language1=0", "FileCount=3", "File1=Unit1.psc", "File2=Unit2.psc",
                     "File3=Unit3.psc", "MainUnit=Unit1"});
  const std::string created = "// Main unit created " + TodayText() + " " + Time12h() + " by " + UserInitials;
  add("Unit1.psc", {created.c_str(),
                    "",
                    "Uses Classes, Graphics, Controls, Forms, Dialogs, Unit2, Unit3",
                    "",
                    kPVHeader,
                    "",
                    "//S GlobalStr1: string",
                    "//E Procedure EditContent",
                    "",
                    "var",
                    "MainForm:TForm2;",
                    "",
                    "Procedure OutputData;",
                    "begin",
                    "Output.Clear;",
                    "Output.Add(GlobalStr1);",
                    "// add further Output.Add statements here",
                    "end;",
                    "",
                    "Procedure EditContent;",
                    "begin",
                    "MainForm := TForm2.Create(Application);",
                    "MainForm.ShowModal;",
                    "MainForm.Release;",
                    "OutputData;",
                    "end;",
                    "",
                    "begin",
                    "Output.Add('This is a skeleton page only');",
                    "// insert main block code here",
                    "OutputData",
                    "end;"});
  add("Unit2.psc", {"{$FORM TForm2, Unit2.sfm}",
                    "",
                    "uses Classes, Graphics, Controls, Forms, Dialogs, Types, Unit3;",
                    "",
                    "procedure Form2Show(Sender: TObject);",
                    "begin",
                    "// fill form controls with data here",
                    "edText.Text:=GlobalStr1;",
                    "end;",
                    "",
                    "",
                    "procedure Form2Close(Sender: TObject; var Action: TCloseAction);",
                    "begin",
                    "if ModalResult=mrOK then",
                    "begin",
                    "// copy data from form controls here",
                    "GlobalStr1:=edText.Text;",
                    "end;",
                    "end;",
                    "",
                    "begin",
                    "end;"});
  // The handlers under SaveEvents and the name edText must match those in Unit2.psc, or the form
  // and its code lose touch.
  add("Unit2.sfm", {"object Form2: TScriptForm",
                    "Caption = 'Form2'",
                    "ClientHeight = 208",
                    "ClientWidth = 320",
                    "Color = clBtnFace",
                    "Font.Charset = DEFAULT_CHARSET",
                    "Font.Color = clWindowText",
                    "Font.Height = -13",
                    "Font.Name = 'Tahoma'",
                    "Font.Style = []",
                    "OldCreateOrder = False",
                    "Position = poDesktopCenter",
                    "SaveEvents.Strings = (",
                    "'Self.OnClose=Form2Close'",
                    "'Self.OnShow=Form2Show')",
                    "object edText:TEdit",
                    "Left = 20",
                    "Top = 30",
                    "Height = 24",
                    "Width = 224",
                    "ParentFont = true",
                    "end",
                    "object pnButtons:TPanel",
                    "Left = 0",
                    "Top = 0",
                    "Height = 33",
                    "Align = alBottom",
                    "ParentFont = true",
                    "Caption=''",
                    "object btOK:TBitBtn",
                    "Left = 160",
                    "Top = 2",
                    "Width = 76",
                    "Height = 29",
                    "Caption = 'OK'",
                    "Kind = bkOK",
                    "Anchors = [akTop,akLeft]",
                    "end",
                    "object btCancel:TBitBtn",
                    "Left = 240",
                    "Top = 2",
                    "Width = 76",
                    "Height = 29",
                    "Caption = 'Cancel'",
                    "Kind = bkCancel",
                    "Anchors = [akTop,akLeft]",
                    "end",
                    "end",
                    "end"});
  // Unit2 uses this unit, and its Form2Close compares ModalResult with the mrOK declared here.
  add("Unit3.psc",
      {"uses Classes, Graphics, Controls;", "const", "mrOK = 1", "mrCancel = 2", "", "var",
       "// Declare variables here that will hold form data", "DummyInt:integer", "", "begin", "end;"});
  RefreshNeeded = true;
}

void TScriptPage::ImportPage(std::string FileName) {
  // An empty name asks the user for a file; a given one, such as the default page, is read without
  // a question.
  if (FileName.empty()) {
    FileName = OpenFileDlg("IMPORT SCRIPT", GetSettingStr(cfgProjectFolder), "", "zvbs",
                           "Script pages,*.zvbs,All files,*.*", true, false);
    if (FileName.empty()) {
      ShowFlashMessage("Import cancelled");
      return;
    }
  }
  if (!platform::FileExists(FileName)) return;
  try {
    TKqXML doc;
    std::string err;
    // Thrown so that a file that cannot be loaded is reported by the same catch as an error while
    // reading it.
    if (!doc.LoadFromFile(FileName, &err)) throw std::runtime_error(err);
    TXmlNode item = doc.Root().NodeByName("ITEM_1");
    // Anything but a script page in ITEM_1 is passed over, and this page stays as it is.
    if (item && item.ReadAttributeString("ItemType", "") == "Script page") {
      // A page from a file is from elsewhere: it asks before it runs, as a
      // received project does (XMLReadFromNode marks it so).
      XMLReadFromNode(item);
      RefreshNeeded = true;
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Script page import error",
                 std::string("An error occurred while trying to import the page: ") + e.what(),
                 "File: " + FileName);
  }
}

// ---- The project file

bool TScriptPage::ExportPage(std::string FileName) {
  if (FileName.empty()) {
    FileName = SaveFileDlg("EXPORT SCRIPT", GetSettingStr(cfgProjectFolder), "", "zvbs",
                           "Script pages,*.zvbs,All files,*.*");
    if (FileName.empty()) return false;
  }
  // Brings the declarations in the exported code up to date with the variable list.
  AddPVsToScript();
  TKqXML doc("LINTORA");
  XMLSaveToNode(doc.Root().NodeNew("ITEM_1"));
  // False comes back both for a cancelled dialog and for a failed write, but only the failed write
  // is reported.
  if (!doc.SaveToFile(FileName)) {
    ShowErrorBox("Script page export error", "The page could not be written", "File: " + FileName);
    return false;
  }
  ShowFlashMessage("Script page exported to", FileName);
  return true;
}

void TScriptPage::XMLSaveToNode(const TXmlNode& Node) {
  // Runs backwards, so that deleting an entry does not shift those still to be looked at.
  for (int i = tsVarNames.Count() - 1; i >= 0; --i)
    if (Trim(Field(tsVarNames[i], 0)).empty()) tsVarNames.Delete(i);
  Node.AttributeAdd("ItemType", "Script page");
  Node.AttributeAdd("UniqueID", UniqueId());
  Node.AttributeAdd("Desc", PageDesc);
  Node.AttributeAdd("EditOp", ScrEditOp == seoScript ? "Script" : "UserContent");
  Node.AttributeAdd("UserEditProc", ScriptEditProc);
  WritePrintOptions(Node, "PrintPrjOps");
  TXmlNode vars = Node.NodeNew("Vars");
  vars.AttributeAdd("Count", tsVarNames.Count());
  for (int i = 0; i < tsVarNames.Count(); ++i) {
    std::string v = tsVarNames[i];
    // A value with line breaks is kept as one line by writing each break as the paragraph sign, C2
    // B6 in UTF-8. XMLReadFromNode turns it back.
    ReplaceAll(v, "\n", "\xC2\xB6");
    vars.AttributeAdd("Var_" + std::to_string(i + 1), v);
  }
  TXmlNode lists = Node.NodeNew("Lists");
  lists.AttributeAdd("Count", tsListOfLists.Count());
  for (int k = 0; k < tsListOfLists.Count(); ++k) {
    TXmlNode l = lists.NodeNew("List_" + std::to_string(k + 1));
    platform::TStringList* sub = tsListOfLists.GetSubList(k);
    l.AttributeAdd("Name", tsListOfLists.Strings(k));
    l.AttributeAdd("Lines", sub->Count());
    for (int n = 0; n < sub->Count(); ++n) l.AttributeAdd("Line_" + std::to_string(n + 1), Trim((*sub)[n]));
  }
  TXmlNode files = Node.NodeNew("Files");
  files.AttributeAdd("Count", CodeBuffer.Count());
  for (int k = 0; k < CodeBuffer.Count(); ++k) {
    TXmlNode f = files.NodeNew("File_" + std::to_string(k + 1));
    platform::TStringList* sub = CodeBuffer.GetSubList(k);
    f.AttributeAdd("Name", CodeBuffer.Strings(k));
    f.AttributeAdd("Lines", sub->Count());
    // Indents are not saved; Reformat sets them again on reading, and ScriptText ignores them in
    // comparisons.
    for (int n = 0; n < sub->Count(); ++n) f.AttributeAdd("Line_" + std::to_string(n + 1), Trim((*sub)[n]));
  }
  // The last output, shown when the scripts of a project from elsewhere are
  // not trusted (the page then says it has not been run).
  TXmlNode out = Node.NodeNew("Output");
  const int n = PrintLines.Count();
  // The notice about a script not run is no output and is left out. Of five lines with the notice
  // first, four are saved, and PrintLines[1] becomes Line_1. RunScript puts the notice back where
  // it applies.
  int first = n > 0 && PrintLines[0] == kNotRun ? 1 : 0;
  out.AttributeAdd("Lines", n - first);
  for (int i = first; i < n; ++i) out.AttributeAdd("Line_" + std::to_string(i - first + 1), PrintLines[i]);
  // The user's own scripts: trusted as saved.
  std::string path;
  SendToMainFormGetStr(WM_APP_GETPROJECTPATH, 0, path);
  TrustOwnScripts(path);
}

void TScriptPage::XMLReadFromNode(const TXmlNode& Node) {
  try {
    SetUniqueId(Node.ReadAttributeInteger("UniqueID", 0));
    // Its one line in the manager is bounded as an item's location is.
    PageDesc = LocationText(Node.ReadAttributeString("Desc", "Script Page"), Id());
    // Any other value, or none, means content.
    ScrEditOp = Node.ReadAttributeString("EditOp", "") == "Script" ? seoScript : seoContent;
    // Without the attribute the present name is kept, and only if that is empty too does the usual
    // one take its place.
    ScriptEditProc = Node.ReadAttributeString("UserEditProc", ScriptEditProc);
    if (ScriptEditProc.empty()) ScriptEditProc = "EditContent";
    // Counts are believed only as far as the elements bear them out.
    std::vector<std::string> mismatch;
    // Reads numbered lines up to the limit. What disagrees with the stated count is gathered in
    // mismatch, so that one message at the end covers the whole page.
    auto addLines = [&](platform::TStringList& To, const TXmlNode& From) {
      for (const std::string& l : ReadNumberedAttributes(From, "Lines", "Line_", MaxPageLines, mismatch))
        To.Add(l);
    };
    tsVarNames.Clear();
    if (TXmlNode vars = Node.NodeByName("Vars")) {
      for (std::string v : ReadNumberedAttributes(vars, "Count", "Var_", MaxPageEntries, mismatch)) {
        ReplaceAll(v, "\xC2\xB6", "\n");
        tsVarNames.Add(v);
      }
    }
    tsListOfLists.Clear();
    if (TXmlNode lists = Node.NodeByName("Lists")) {
      const int c = ReadChildCount(lists, "Count", MaxPageFiles, mismatch);
      for (int k = 1; k <= c; ++k) {
        TXmlNode l = lists.NodeByName("List_" + std::to_string(k));
        if (!l) continue;
        const std::string name = l.ReadAttributeString("Name", "");
        if (name.empty()) continue;
        // A name that comes twice shares one entry, and the clearing below lets the later list
        // win.
        int e = FindEntry(tsListOfLists, name);
        if (e < 0) e = tsListOfLists.Add(name);
        platform::TStringList* sub = tsListOfLists.GetSubList(e);
        sub->Clear();
        addLines(*sub, l);
      }
      tsListOfLists.Sort();
    }
    TXmlNode files = Node.NodeByName("Files");
    const int fc = files ? ReadChildCount(files, "Count", MaxPageFiles, mismatch) : 0;
    CodeBuffer.Clear();
    if (fc > 0) {
      for (int k = 1; k <= fc; ++k) {
        TXmlNode f = files.NodeByName("File_" + std::to_string(k));
        // A file whose element is missing still gets an empty entry, such as "File3", so the
        // others keep their places.
        const int e = CodeBuffer.Add(f ? f.ReadAttributeString("Name", "File" + std::to_string(k))
                                       : "File" + std::to_string(k));
        if (f) addLines(*CodeBuffer.GetSubList(e), f);
      }
    } else {
      // The older form: one unit in a Script element.
      platform::TStringList* p = CodeBuffer.GetSubList(CodeBuffer.Add(kProjectFile));
      // Gives the single unit a project file like that of a new page, so that MainUnitFileName
      // finds it.
      for (const char* l : {"[Files]", "File1=Unit1.psc", "Language1=0", "FileCount=1", "MainUnit=Unit1"})
        p->Add(l);
      platform::TStringList* u = CodeBuffer.GetSubList(CodeBuffer.Add("Unit1.psc"));
      if (TXmlNode s = Node.NodeByName("Script")) addLines(*u, s);
    }
    // Without this element the output the page already had stays.
    if (TXmlNode out = Node.NodeByName("Output")) {
      PrintLines.Clear();
      addLines(PrintLines, out);
    }
    if (!mismatch.empty()) {
      std::string text = "The page's counts disagree with what it holds; what it holds is read:";
      for (const std::string& m : mismatch) text += "\n" + m;
      ShowReadFault("script page counts", "item " + std::to_string(Id()),
                    {"Script page read error", text, "Item " + std::to_string(Id())});
    }
    {
      // A missing attribute is passed as a null pointer, which keeps it apart from one that is
      // there but empty.
      const std::string ops = Node.ReadAttributeString("PrintPrjOps");
      ReadPrintOptions(Node.HasAttribute("PrintPrjOps") ? ops.c_str() : nullptr, 0, ValidPrtOps());
    }
    // Needs the files complete, and restores the indents that saving left out.
    Reformat();
    IsNew = false;
    // Set for every page read, whoever wrote it; TrustIfChanged clears it once the user changes
    // the code.
    FromFile = true;
    RefreshNeeded = true;
  } catch (const std::exception& e) {
    ShowErrorBox("Script page read error", std::string("The script could not be read. Error: ") + e.what(),
                 "Item " + std::to_string(Id()));
  }
}

// ---- Registration and the step budget setting

void RegisterScriptPages() {
  RegisterItemClass(ScriptPage,
                    [](TItemTypes Kind, int xId, int wn, TWinOps wco) -> std::unique_ptr<TBaseItem> {
                      return MakeItem<TScriptPage>(Kind, xId, wn, wco);
                    });
}

void RegisterScriptSettings() {
  RegisterSettingsGroup({"Script step budget",
                         [](TNxaIniFile& Ini) {
                           // The value in use is the default, so a missing entry keeps it.
                           const int millions = Ini.ReadInteger("Lintora", "Script step budget (millions)",
                                                                static_cast<int>(ScriptStepBudget / 1000000));
                           // Held between 1 and 100000 million steps. The cast comes before the
                           // multiplication because 100000 times 1000000 does not fit an int.
                           ScriptStepBudget =
                               static_cast<long long>(std::clamp(millions, 1, 100000)) * 1000000;
                         },
                         [](TNxaIniFile& Ini) {
                           // Written in whole millions, as it is read: 50000000 is stored as 50.
                           Ini.WriteInteger("Lintora", "Script step budget (millions)",
                                            static_cast<int>(ScriptStepBudget / 1000000));
                         },
                         [] { ScriptStepBudget = 50000000; }});
}
