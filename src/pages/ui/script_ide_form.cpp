/*
 * Builds and edits script forms as plain data, with no widgets: project text, unit source and
 * SfmObject trees go in, and changed trees or text come out. A form starts in NewForm, gains
 * controls that the caller inserts from NewControl, changes through SetProp, RemoveProp and
 * SetEventHandler, and becomes text again in WriteSfm. ValueText and ParseValueText carry single
 * values to editable text and back. Binding an event touches two separate things, the tree through
 * SetEventHandler and the source through AddHandlerToUnit, so a new handler needs both. Object,
 * property and event names are compared through Up, so their case does not matter.
 */
#include "pages/ui/script_ide_form.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <sstream>

namespace scriptide {

using script::SfmObject;
using script::SfmValue;

namespace {

// Changes bytes one for one, so a position found in the result is also valid in the original text.
// The cast matters because toupper is undefined for negative char values.
std::string Up(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Text of blanks alone gives an empty string; after that test the second search must find
// something.
std::string Trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// A final newline adds no empty line, and empty text gives no lines at all. Carriage returns are
// dropped here, so callers compare clean line ends.
std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> out;
  std::istringstream in(Text);
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
  }
  return out;
}

// The "{$FORM Class, File}" directive's two parts.
std::pair<std::string, std::string> FormDirective(const std::string& Code) {
  // The search runs on the upper-case copy but the cuts are made in Code, which keeps the
  // spelling. For "{$FORM TMain, Main.sfm}" f is 0 and comma is 12, so the parts are "TMain" and
  // "Main.sfm".
  const std::size_t f = Up(Code).find("{$FORM");
  if (f == std::string::npos) return {};
  const std::size_t comma = Code.find(',', f), close = Code.find('}', f);
  // The comma may have been found beyond the closing brace, in later code; such a directive counts
  // as absent and both parts stay empty.
  if (comma == std::string::npos || close == std::string::npos || comma > close) return {};
  return {Trimmed(Code.substr(f + 6, comma - f - 6)), Trimmed(Code.substr(comma + 1, close - comma - 1))};
}

// Doubles each inner quote, so it's becomes 'it''s'; ParseValueText undoes this for a Str value.
std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'')
      out += "''";
    else if (static_cast<unsigned char>(c) < 32)
      out += ' ';  // a description holds one line per property
    else
      out += c;
  }
  return out + "'";
}

// Writes an object's properties before its children, each level two spaces deeper, and closes
// every object with its own "end". Properties and children keep their stored order, so child order
// survives saving.
void Write(const SfmObject& o, int depth, std::string& out) {
  const std::string ind(static_cast<std::size_t>(depth) * 2, ' ');
  out += ind + "object " + o.name + ": " + o.className + "\n";
  for (const auto& [name, v] : o.props) {
    out += ind + "  " + name + " = ";
    // Lists get one item per line here, unlike the single-line form that ValueText gives.
    if (v.kind == SfmValue::List) {
      out += "(";
      for (const std::string& s : v.items) out += "\n" + ind + "    " + Quoted(s);
      out += ")\n";
    } else {
      out += ValueText(v) + "\n";
    }
  }
  for (const SfmObject& c : o.children) Write(c, depth + 1, out);
  out += ind + "end\n";
}

// Parents come before their children, so the root's name is always first.
void CollectNames(const SfmObject& o, std::vector<std::string>& out) {
  out.push_back(o.name);
  for (const SfmObject& c : o.children) CollectNames(c, out);
}

}  // namespace

// ---- The project file

TIdeProject ReadProjectFile(const std::string& Text) {
  // Section headings are skipped because they hold no "=". Units follow the order of the lines,
  // not the numbers in their keys.
  TIdeProject p;
  for (const std::string& line : Lines(Text)) {
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = Up(Trimmed(line.substr(0, eq))), val = Trimmed(line.substr(eq + 1));
    // Takes "File" followed by digits only, such as File12. The value loses any folder:
    // "Units\Main" gives "Main", and without a separator npos + 1 wraps to 0 and keeps it whole.
    if (key.size() > 4 && key.compare(0, 4, "FILE") == 0 && key != "FILECOUNT" &&
        std::all_of(key.begin() + 4, key.end(),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
      p.Units.push_back(val.substr(val.find_last_of("/\\") + 1));
    if (key == "MAINUNIT") p.MainUnit = val;
  }
  return p;
}

// Numbering starts at 1. ReadProjectFile takes back the FileN and MainUnit lines and ignores the
// Language and FileCount ones.
std::vector<std::string> ProjectFileLines(const std::vector<std::string>& Units,
                                          const std::string& MainUnit) {
  std::vector<std::string> l{"[Files]"};
  for (std::size_t i = 0; i < Units.size(); ++i) {
    l.push_back("File" + std::to_string(i + 1) + "=" + Units[i]);
    l.push_back("Language" + std::to_string(i + 1) + "=0");
  }
  l.push_back("FileCount=" + std::to_string(Units.size()));
  l.push_back("MainUnit=" + MainUnit);
  return l;
}

std::string FormFileOf(const std::string& Code) { return FormDirective(Code).second; }
std::string FormClassOf(const std::string& Code) { return FormDirective(Code).first; }

// The lone "begin" line is what AddHandlerToUnit looks for when it inserts a procedure.
std::string NewUnitText(const std::string& UnitName) {
  return "// " + UnitName + "\nuses Classes, Graphics, Controls, Forms, Dialogs;\n\nbegin\nend;";
}

// The first line is a directive that FormClassOf and FormFileOf can read back: names Unit1 and
// Form1 give class TForm1 and file Unit1.sfm.
std::string NewFormUnitText(const std::string& UnitName, const std::string& FormName) {
  return "{$FORM T" + FormName + ", " + UnitName +
         ".sfm}\n\nuses Classes, Graphics, Controls, Forms, Dialogs;\n\nbegin\nend;";
}

// Dotted names such as Font.Height are ordinary flat property names here, not nested objects.
SfmObject NewForm(const std::string& FormName) {
  SfmObject f;
  f.name = FormName;
  f.className = "TScriptForm";
  SetProp(f, "Caption", StrValue(FormName));
  SetProp(f, "ClientHeight", IntValue(208));
  SetProp(f, "ClientWidth", IntValue(320));
  SetProp(f, "Color", IdentValue("clBtnFace"));
  SetProp(f, "Font.Height", IntValue(-13));
  SetProp(f, "Font.Name", StrValue("Tahoma"));
  SetProp(f, "Position", IdentValue("poDesktopCenter"));
  return f;
}

// ---- Form descriptions

std::string WriteSfm(const SfmObject& Root) {
  std::string out;
  Write(Root, 0, out);
  return out;
}

SfmValue IntValue(long long V) {
  SfmValue v;
  v.kind = SfmValue::Int;
  v.i = V;
  return v;
}

SfmValue StrValue(const std::string& V) {
  SfmValue v;
  v.kind = SfmValue::Str;
  v.s = V;
  return v;
}

SfmValue IdentValue(const std::string& V) {
  SfmValue v;
  v.kind = SfmValue::Ident;
  v.s = V;
  return v;
}

// An existing property keeps its place and its spelling and only gets the new value; a new one
// goes to the end, which is also where WriteSfm will put it.
void SetProp(SfmObject& O, const std::string& Name, const SfmValue& V) {
  for (auto& [n, v] : O.props)
    if (Up(n) == Up(Name)) {
      v = V;
      return;
    }
  O.props.push_back({Name, V});
}

void RemoveProp(SfmObject& O, const std::string& Name) {
  O.props.erase(
      std::remove_if(O.props.begin(), O.props.end(), [&](const auto& p) { return Up(p.first) == Up(Name); }),
      O.props.end());
}

// A property of another kind, even a Float, gives the default just as a missing one does.
int IntProp(const SfmObject& O, const std::string& Name, int Default) {
  const SfmValue* v = O.Prop(Name);
  return v && v->kind == SfmValue::Int ? static_cast<int>(v->i) : Default;
}

std::string ValueText(const SfmValue& V) {
  switch (V.kind) {
    case SfmValue::Int:
      return std::to_string(V.i);
    case SfmValue::Float: {
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.15g", V.f);
      std::string s = buf;
      // A whole number such as 2 prints as "2"; adding ".0" keeps it recognisable as a float
      // rather than an integer.
      if (s.find_first_of(".eE") == std::string::npos) s += ".0";
      return s;
    }
    case SfmValue::Str:
      return Quoted(V.s);
    case SfmValue::Ident:
      return V.s;
    case SfmValue::Set: {
      std::string s = "[";
      for (std::size_t i = 0; i < V.items.size(); ++i) s += (i ? "," : "") + V.items[i];
      return s + "]";
    }
    case SfmValue::List: {
      std::string s = "(";
      for (std::size_t i = 0; i < V.items.size(); ++i) s += (i ? " " : "") + Quoted(V.items[i]);
      return s + ")";
    }
  }
  return "";
}

// Kind decides how the text is read, so typing cannot change a property's kind. Out is written
// only on success; after False it still holds its earlier value.
bool ParseValueText(const std::string& Text, SfmValue::Kind Kind, SfmValue& Out) {
  const std::string t = Trimmed(Text);
  switch (Kind) {
    case SfmValue::Int: {
      if (t.empty()) return false;
      std::size_t used = 0;
      try {
        const long long v = std::stoll(t, &used);
        // stoll stops at the first character it cannot use: "12px" uses 2 of 4 characters and is
        // refused. Empty digits and values out of range throw and are refused below.
        if (used != t.size()) return false;
        Out = IntValue(v);
      } catch (const std::exception&) {
        return false;
      }
      return true;
    }
    case SfmValue::Float: {
      // Empty text needs no test of its own, since stod throws on it.
      std::size_t used = 0;
      try {
        const double v = std::stod(t, &used);
        if (used != t.size()) return false;
        Out = SfmValue();
        Out.kind = SfmValue::Float;
        Out.f = v;
      } catch (const std::exception&) {
        return false;
      }
      return true;
    }
    case SfmValue::Str:
      // Shown quoted; typed with or without the quotes.
      if (t.size() >= 2 && t.front() == '\'' && t.back() == '\'') {
        std::string s;
        // The loop leaves out the outer quotes. In 'it''s' the quote at index 3 is added and the
        // one at index 4 skipped, giving it's; a single inner quote is kept.
        for (std::size_t i = 1; i + 1 < t.size(); ++i) {
          s += t[i];
          if (t[i] == '\'' && i + 2 < t.size() && t[i + 1] == '\'') ++i;
        }
        Out = StrValue(s);
      } else {
        // Uses Text and not the trimmed copy, so blanks typed around an unquoted string are kept.
        Out = StrValue(Text);
      }
      return true;
    case SfmValue::Ident: {
      // Dots are allowed here, unlike in IsIdentifier, so a qualified name can be a value.
      std::string s = t;
      for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.')) return false;
      if (s.empty()) return false;
      Out = IdentValue(s);
      return true;
    }
    case SfmValue::Set: {
      if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
      SfmValue v;
      v.kind = SfmValue::Set;
      std::string item;
      // The added comma makes the last item end like the others. Empty items are dropped, so "[]"
      // gives an empty set and "[a,,b]" gives two items.
      for (char c : t.substr(1, t.size() - 2) + ",") {
        if (c == ',') {
          item = Trimmed(item);
          if (!item.empty()) {
            if (!IsIdentifier(item)) return false;
            v.items.push_back(item);
          }
          item.clear();
        } else {
          item += c;
        }
      }
      Out = v;
      return true;
    }
    case SfmValue::List:
      return false;  // lists are kept as read
  }
  return false;
}

// Tests plain ASCII ranges, so the locale has no influence; an empty string or a leading digit is
// refused.
bool IsIdentifier(const std::string& S) {
  if (S.empty() || std::isdigit(static_cast<unsigned char>(S[0]))) return false;
  return std::all_of(S.begin(), S.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// Searches depth first, the root included. The pointer leads into a children vector, so adding or
// removing siblings there can leave it dangling; look it up again after such a change.
SfmObject* FindObject(SfmObject& Root, const std::string& Name) {
  if (Up(Root.name) == Up(Name)) return &Root;
  for (SfmObject& c : Root.children)
    if (SfmObject* f = FindObject(c, Name)) return f;
  return nullptr;
}

// Compares addresses, not names, so Child must point into this very tree and not to a copy. The
// root has no parent and gives nullptr.
SfmObject* ParentOf(SfmObject& Root, const SfmObject* Child) {
  for (SfmObject& c : Root.children) {
    if (&c == Child) return &Root;
    if (SfmObject* p = ParentOf(c, Child)) return p;
  }
  return nullptr;
}

std::vector<std::string> ObjectNames(const SfmObject& Root) {
  std::vector<std::string> out;
  CollectNames(Root, out);
  return out;
}

// ---- The palette

const std::vector<TPaletteEntry>& Palette() {
  // Each entry holds class, default width and height, and the property that takes the initial
  // text, nullptr for none. The table is built once and stays, so pointers from PaletteEntry
  // remain valid.
  static const std::vector<TPaletteEntry> p{
      {"TLabel", 65, 17, "Caption"},     {"TEdit", 121, 24, "Text"},
      {"TButton", 75, 25, "Caption"},    {"TBitBtn", 75, 29, "Caption"},
      {"TCheckBox", 97, 17, "Caption"},  {"TRadioButton", 113, 17, "Caption"},
      {"TComboBox", 145, 24, "Text"},    {"TListBox", 121, 97, nullptr},
      {"TMemo", 185, 89, nullptr},       {"TGroupBox", 185, 105, "Caption"},
      {"TPanel", 185, 41, "Caption"},    {"TSpinEdit", 121, 24, nullptr},
      {"TStringGrid", 320, 120, nullptr}};
  return p;
}

const TPaletteEntry* PaletteEntry(const std::string& ClassName) {
  for (const TPaletteEntry& e : Palette())
    if (Up(e.ClassName) == Up(ClassName)) return &e;
  return nullptr;
}

bool IsContainer(const std::string& ClassName) {
  const std::string u = Up(ClassName);
  return u == "TPANEL" || u == "TGROUPBOX";
}

// Drops a leading T and takes the lowest free number in the whole tree: with Button1 and Button3
// in use, TButton gives Button2.
std::string UniqueName(const SfmObject& Root, const std::string& ClassName) {
  std::string stem =
      ClassName.size() > 1 && (ClassName[0] == 'T' || ClassName[0] == 't') ? ClassName.substr(1) : ClassName;
  std::set<std::string> used;
  for (const std::string& n : ObjectNames(Root)) used.insert(Up(n));
  for (int k = 1;; ++k)
    if (!used.count(Up(stem + std::to_string(k)))) return stem + std::to_string(k);
}

// Returns a control that is not yet in the tree. The caller must insert it before making the next
// one of the same class, or both get the same name.
SfmObject NewControl(const SfmObject& Root, const std::string& ClassName, int Left, int Top) {
  SfmObject c;
  const TPaletteEntry* e = PaletteEntry(ClassName);
  // A known class gets the palette's spelling whatever case was passed; an unknown one keeps its
  // own and the 100 by 24 size.
  c.className = e ? e->ClassName : ClassName;
  c.name = UniqueName(Root, c.className);
  SetProp(c, "Left", IntValue(Left));
  SetProp(c, "Top", IntValue(Top));
  SetProp(c, "Width", IntValue(e ? e->Width : 100));
  SetProp(c, "Height", IntValue(e ? e->Height : 24));
  if (e && e->TextProp) SetProp(c, e->TextProp, StrValue(c.name));
  if (Up(c.className) == "TSPINEDIT") SetProp(c, "Value", IntValue(0));
  if (Up(c.className) == "TSTRINGGRID") {
    SetProp(c, "ColCount", IntValue(5));
    SetProp(c, "RowCount", IntValue(5));
  }
  return c;
}

// ---- Events

std::vector<std::string> EventsOf(const SfmObject& O, bool IsForm) {
  // The form is told apart by the flag, not by its class name. Classes not named below offer no
  // events.
  if (IsForm) return {"OnShow", "OnClose"};
  const std::string u = Up(O.className);
  if (u == "TEDIT" || u == "TCOMBOBOX") return {"OnChange"};
  if (u == "TBUTTON" || u == "TBITBTN" || u == "TCHECKBOX" || u == "TRADIOBUTTON") return {"OnClick"};
  return {};
}

std::string EventHandler(const SfmObject& Root, const SfmObject& O, bool IsForm, const std::string& Event) {
  const std::string obj = IsForm ? "SELF" : Up(O.name);
  std::string h;
  // The loop does not stop at a match, so the last binding wins; an unbound event gives an empty
  // string.
  for (const script::SfmEvent& e : script::SfmEvents(Root))
    if (Up(e.object) == obj && Up(e.event) == Up(Event)) h = e.handler;
  return h;
}

void SetEventHandler(SfmObject& Root, SfmObject& O, bool IsForm, const std::string& Event,
                     const std::string& Handler) {
  // Older forms keep their events in SaveEvents; one place from now on.
  const std::string key = Up((IsForm ? std::string("Self") : O.name) + "." + Event + "=");
  for (auto& [n, v] : Root.props)
    if (Up(n) == "SAVEEVENTS.STRINGS" && v.kind == SfmValue::List)
      v.items.erase(std::remove_if(v.items.begin(), v.items.end(),
                                   [&](const std::string& s) { return Up(s).rfind(key, 0) == 0; }),
                    v.items.end());
  // An empty handler unbinds the event. This comes after the loop because O may be Root itself,
  // and changing its props during the loop would invalidate the iteration.
  if (Handler.empty())
    RemoveProp(O, Event);
  else
    SetProp(O, Event, IdentValue(Handler));
}

std::string AddHandlerToUnit(const std::string& Code, const std::string& Handler, const std::string& Event) {
  // When the procedure is found among these lines, Code is returned untouched. Otherwise the text
  // is rebuilt from them, with plain newlines and none at the end.
  std::vector<std::string> lines = Lines(Code);
  const std::string want = "PROCEDURE " + Up(Handler);
  for (const std::string& l : lines) {
    const std::string u = Up(Trimmed(l));
    if (u.rfind(want, 0) == 0 && (u.size() == want.size() || !IsIdentifier(u.substr(want.size(), 1))))
      return Code;
  }
  // OnClose handlers take a second parameter, Action; the other events pass only Sender.
  const std::string params =
      Up(Event) == "ONCLOSE" ? "(Sender: TObject; var Action: TCloseAction)" : "(Sender: TObject)";
  const std::vector<std::string> add{"procedure " + Handler + params + ";", "begin", "", "end;", ""};
  // Before the unit's main block: its last line that is only "begin".
  std::size_t at = lines.size();
  // Counts down with the test before the decrement, as the unsigned index cannot go below 0. In a
  // fresh NewUnitText unit "begin" is at index 3, so the procedure goes there; with no such line
  // it goes at the end.
  for (std::size_t i = lines.size(); i-- > 0;)
    if (Up(Trimmed(lines[i])) == "BEGIN") {
      at = i;
      break;
    }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), add.begin(), add.end());
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

}  // namespace scriptide
