// The script library: the standard routines, types, constants and classes a
// script can use without declaring them.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "pages/script_nodes.h"
#include "platform/clock.h"
#include "platform/locale.h"
#include "platform/plain_file.h"

namespace script {

namespace {

// The lines of a text file a script reads: only a regular file, and no
// longer than a string may be (a device would never end).
std::vector<std::string> ReadTextFile(Engine& E, const Node& At, const std::string& Path,
                                      const char* ErrorClass, const std::string& Missing) {
  // The error_code overload of exists answers false instead of throwing, so a path that cannot be
  // looked up is reported with the caller's Missing text, just like a file that is not there.
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::path(Path), ec)) E.Raise(At, ErrorClass, Missing);
  // Asked what it is as it is opened, so that a pipe put in its place since
  // cannot hold the run.
  std::string text;
  const platform::TPlainRead read =
      platform::ReadPlainFile(Path, text, static_cast<std::size_t>(E.MaxStringLength));
  // The two faults with a message of their own are told apart first; whatever else made the read
  // fail falls through to the general "Cannot open file" below.
  if (read.Fault == platform::TPlainFault::NotAFile) E.Raise(At, ErrorClass, Path + " is not a file");
  if (read.Fault == platform::TPlainFault::TooLarge)
    E.Raise(At, ErrorClass, "File " + Path + " is too large to read");
  if (!read) E.Raise(At, ErrorClass, "Cannot open file " + Path);
  E.CheckLength(At, static_cast<std::int64_t>(text.size()));
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  // getline ends a line at '\n' and adds nothing for a newline at the very end: "a\n" gives one
  // line, "a\n\nb" gives three, the middle one empty.
  while (std::getline(in, line)) {
    // Files with "\r\n" endings leave a '\r' on the line after the split at '\n'. One is taken
    // off, so both kinds of file give the same lines.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Checked with the line about to be added counted in, so the limit stops the loop before the
    // vector grows past it.
    E.CheckElements(At, static_cast<std::int64_t>(lines.size()) + 1);
    lines.push_back(line);
  }
  return lines;
}

// ---- Objects

class ExceptionObject : public ScriptObject {
public:
  // Cls is expected in upper case, since InheritsFrom compares it with upper case names;
  // MakeException converts it before it gets here.
  ExceptionObject(std::string Cls, std::string Msg) : cls_(std::move(Cls)), msg_(std::move(Msg)) {}
  std::string ClassName() const override { return cls_; }
  // Climbs one parent at a time through IsStandardClass, so EZERODIVIDE matches EMATHERROR, then
  // EXCEPTION, then TOBJECT. A class the table does not know matches its own name, and beyond that
  // counts as a direct child of EXCEPTION. The guard ends the walk after 50 steps, should the
  // table ever hold a circle.
  bool InheritsFrom(const std::string& U) const override {
    std::string c = cls_, parent;
    for (int guard = 0; guard < 50; ++guard) {
      if (c == U) return true;
      if (!IsStandardClass(c, parent)) return U == "EXCEPTION" || U == "TOBJECT";
      c = parent;
    }
    return false;
  }
  bool Get(Engine&, const std::string& N, Value& Out) override {
    if (N == "MESSAGE") {
      Out = Value::Str(msg_);
      return true;
    }
    if (N == "CLASSNAME") {
      Out = Value::Str(cls_);
      return true;
    }
    return false;
  }
  bool Set(Engine&, const std::string& N, const Value& V) override {
    if (N != "MESSAGE") return false;
    msg_ = ToStr(V);
    return true;
  }
  // Free is accepted and does nothing, because the object is held by shared pointers and goes with
  // the last of them. Other names fall through to Get, so a property also answers when it is
  // written as a call without arguments.
  bool Call(Engine& E, const std::string& N, std::vector<Value>&, Value& Out) override {
    if (N == "FREE") return true;
    return Get(E, N, Out);
  }

private:
  std::string cls_, msg_;
};

// A string list as scripts see it, over a platform list that it either owns or borrows. The
// methods work through list_ and need not know which case it is. Names arrive in upper case, and a
// method answers false for a name it does not handle. Code that adds a line calls Grow first, so
// that the limits of the run are applied before the list gets longer.
class StringListObject : public ScriptObject {
public:
  // own_ is declared before list_ and so is built first; list_ takes its pointer from it. Swapping
  // the two members would make list_ read an own_ that does not exist yet.
  StringListObject() : own_(std::make_unique<platform::TStringList>()), list_(own_.get()) {}
  // The borrowed case: own_ stays null and L is not deleted here, so whoever passes L must keep it
  // alive for as long as a script can reach this object.
  explicit StringListObject(platform::TStringList* L) : list_(L) {}
  std::string ClassName() const override { return "TSTRINGLIST"; }
  bool InheritsFrom(const std::string& U) const override {
    return U == "TSTRINGLIST" || U == "TSTRINGS" || U == "TOBJECT";
  }

  bool Get(Engine& E, const std::string& N, Value& Out) override {
    if (N == "COUNT") {
      Out = Value::Int(list_->Count());
    } else if (N == "TEXT") {
      // The size is added up first, one extra byte a line for the newline, so that a text over the
      // limit is refused before memory is taken for it. It also lets the string be reserved in one
      // go.
      std::int64_t size = 0;
      for (int i = 0; i < list_->Count(); ++i) size += static_cast<std::int64_t>((*list_)[i].size()) + 1;
      E.CheckLength(Node(), size);
      std::string t;
      t.reserve(static_cast<std::size_t>(size));
      for (int i = 0; i < list_->Count(); ++i) t += (*list_)[i] + "\n";
      Out = Value::Str(t);
    } else if (N == "COMMATEXT") {
      std::string t;
      for (int i = 0; i < list_->Count(); ++i) {
        const std::string& s = (*list_)[i];
        // A line with a blank, a comma or a quote is put in quotes, with inner quotes doubled: the
        // lines a b and say "x" become "a b","say ""x""". An empty line is written as a pair of
        // quotes, because without them a list of one empty line would look like an empty list.
        const bool quote = s.empty() || s.find_first_of(" ,\"") != std::string::npos;
        std::string q = s;
        if (quote) {
          q = "\"";
          for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
          q += "\"";
        }
        t += (i ? "," : "") + q;
        // Tested inside the loop so that the text can overshoot the limit by one line at the most
        // before the run is stopped, however long the list is.
        if (static_cast<std::int64_t>(t.size()) > E.MaxStringLength) E.CheckLength(Node(), t.size());
      }
      E.CheckLength(Node(), static_cast<std::int64_t>(t.size()));
      Out = Value::Str(t);
    } else if (N == "SORTED") {
      Out = Value::Bool(sorted_);
    } else {
      return false;
    }
    return true;
  }

  bool Set(Engine& E, const std::string& N, const Value& V) override {
    if (N == "TEXT") {
      const std::string t = ToStr(V);
      list_->BeginUpdate();
      list_->Clear();
      std::size_t start = 0;
      // The loop ends when start reaches the end of the text, so a final newline adds no empty
      // line: "a\nb\n" gives two lines and "a\n\n" gives "a" and an empty one. A last line without
      // a newline is taken up to the end, and an empty text leaves the list empty.
      while (start < t.size()) {
        std::size_t e = t.find('\n', start);
        if (e == std::string::npos) e = t.size();
        std::string line = t.substr(start, e - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Grow(E, line);
        list_->Add(line);
        start = e + 1;
      }
      list_->EndUpdate();
      return true;
    }
    if (N == "SORTED") {
      // The type is tested as well as the value, so a value that is not a Boolean switches sorting
      // off. Switching it off leaves the lines in the order they have.
      sorted_ = V.t == VT::Bool && V.i;
      if (sorted_) Sort();
      return true;
    }
    if (N == "COMMATEXT") {
      list_->Clear();
      const std::string t = ToStr(V);
      std::string cur;
      bool inQ = false, any = false;
      // Runs one step past the end, where a comma is made up, so that the last item is stored by
      // the same branch as the others and needs no copy of that code after the loop.
      for (std::size_t k = 0; k <= t.size(); ++k) {
        const char c = k < t.size() ? t[k] : ',';
        if (inQ) {
          // Inside quotes a doubled quote stands for one quote character. The second one is
          // skipped here, or it would be taken for the end of the quoted part on the next turn.
          if (c == '"' && k + 1 < t.size() && t[k + 1] == '"') {
            cur += '"';
            ++k;
          } else if (c == '"') {
            inQ = false;
          } else {
            cur += c;
          }
        } else if (c == '"') {
          inQ = true;
          any = true;
        } else if (c == ',') {
          // Decides whether an empty item counts. Between real commas it does, so "a,,b" gives
          // three items; at the made-up comma it counts only if it was quoted, which is what any
          // remembers. So "a," gives one item and an empty text gives none.
          if (!cur.empty() || any || k < t.size()) {
            Grow(E, cur);
            list_->Add(cur);
          }
          cur.clear();
          any = false;
        } else {
          // Outside quotes a comma is the one separator. A blank is kept as part of the item, so
          // the text a b,c gives the two items "a b" and "c".
          cur += c;
        }
      }
      return true;
    }
    return false;
  }

  bool Call(Engine& E, const std::string& N, std::vector<Value>& A, Value& Out) override {
    Node at;
    // Missing arguments do not fail here: a text reads as empty and an index as -1. An argument
    // that is not an integer also gives -1, which the bounds checks below then refuse with the
    // list's own error.
    auto str = [&](std::size_t k) { return k < A.size() ? ToStr(A[k]) : std::string(); };
    auto idx = [&](std::size_t k) -> std::int64_t { return k < A.size() && A[k].t == VT::Int ? A[k].i : -1; };
    if (N == "ADD") {
      const std::string s = str(0);
      Grow(E, s);
      if (sorted_) {
        // The lines after it move up: work in proportion to the list.
        E.Work(at, list_->Count() / 64);
        int pos = 0, end = list_->Count();
        while (pos < end) {
          const int mid = pos + (end - pos) / 2;
          if ((*list_)[mid] < s)
            pos = mid + 1;
          else
            end = mid;
        }
        list_->Insert(pos, s);
        Out = Value::Int(pos);
      } else {
        Out = Value::Int(list_->Add(s));
      }
    } else if (N == "CLEAR") {
      list_->Clear();
    } else if (N == "DELETE") {
      list_->Delete(Check(E, idx(0)));
    } else if (N == "INSERT") {
      const std::int64_t i = idx(0);
      // An index equal to the count is allowed here, unlike in Check, because inserting there
      // means adding after the last line.
      if (i < 0 || i > list_->Count()) Bounds(E, i);
      Grow(E, str(1));
      // The lines after the new one have to move up, so the cost follows how many there are:
      // inserting at the end is charged nothing, at the front the whole list.
      E.Work(at, (list_->Count() - i) / 64);
      list_->Insert(static_cast<int>(i), str(1));
    } else if (N == "INDEXOF") {
      E.Work(at, list_->Count() / 64);
      Out = Value::Int(list_->IndexOf(str(0)));
    } else if (N == "SORT") {
      E.Work(at, list_->Count() / 4);
      Sort();
    } else if (N == "EXCHANGE") {
      // Both indexes are checked before the lines are touched, so a bad second index leaves the
      // list as it was.
      const int i = Check(E, idx(0)), j = Check(E, idx(1));
      std::swap((*list_)[i], (*list_)[j]);
    } else if (N == "ASSIGN" || N == "ADDSTRINGS") {
      auto* other =
          A.empty() || A[0].t != VT::Object ? nullptr : dynamic_cast<StringListObject*>(A[0].o.get());
      if (!other) return false;
      // A copy, because a script may pass a list to itself. With Assign, clearing would empty the
      // source before it was read; with AddStrings, the loop would walk over a list that grows
      // under it.
      const std::vector<std::string> lines = other->list_->Lines();
      if (N == "ASSIGN") list_->Clear();
      for (const auto& l : lines) {
        Grow(E, l);
        list_->Add(l);
      }
    } else if (N == "LOADFROMFILE") {
      // The file is read in full before the list is cleared. If it is missing, too large or
      // unreadable, the error is raised here and the script's list keeps its old lines.
      const std::vector<std::string> lines =
          ReadTextFile(E, at, str(0), "EFOpenError", "Cannot open file " + str(0));
      list_->Clear();
      for (const auto& l : lines) {
        Grow(E, l);
        list_->Add(l);
      }
    } else if (N == "SAVETOFILE") {
      // Binary mode writes the "\n" after each line as that single byte on every platform.
      // LoadFromFile splits at the same byte, so lines without line breaks of their own come back
      // unchanged.
      std::ofstream out(str(0), std::ios::binary);
      if (!out) E.Raise(at, "EFCreateError", "Cannot create file " + str(0));
      for (int i = 0; i < list_->Count(); ++i) out << (*list_)[i] << "\n";
    } else if (N == "FREE" || N == "DESTROY") {
    } else {
      // A name that is no method may still be a property, so Count and Text also work when they
      // reach the object as a call.
      return Get(E, N, Out);
    }
    return true;
  }

  bool GetIndexed(Engine& E, const std::string& N, const std::vector<Value>& I, Value& Out) override {
    if (I.size() != 1) return false;
    // The empty name is the list's default property: List[i] and List.Strings[i] take the same
    // path.
    if (N.empty() || N == "STRINGS") {
      const int i = Check(E, ToInt(E, Node(), I[0]));
      E.Work(Node(), static_cast<std::int64_t>((*list_)[i].size()) / Engine::kWorkBytesPerStep);
      Out = Value::Str((*list_)[i]);
      return true;
    }
    if (N == "NAMES") {
      const int i = Check(E, ToInt(E, Node(), I[0]));
      const std::string& s = (*list_)[i];
      Out = Value::Str(s.substr(0, s.find('=')));
      return true;
    }
    if (N == "VALUES") {
      // The lookup goes through the lines one by one, so it is charged by the list's length before
      // it starts.
      E.Work(Node(), list_->Count() / 64);
      const std::string key = Upper(ToStr(I[0]));
      Out = Value::Str("");
      for (int i = 0; i < list_->Count(); ++i) {
        const std::string& s = (*list_)[i];
        const std::size_t eq = s.find('=');
        // The name is compared without regard to case and the first match wins. Lines without '='
        // are passed over, and if nothing matches the result stays the empty string set above.
        if (eq != std::string::npos && Upper(s.substr(0, eq)) == key) {
          // Everything after the first '=' belongs to the value, so "k=a=b" gives "a=b" for k.
          Out = Value::Str(s.substr(eq + 1));
          break;
        }
      }
      return true;
    }
    return false;
  }

  bool SetIndexed(Engine& E, const std::string& N, const std::vector<Value>& I, const Value& V) override {
    if (I.size() != 1) return false;
    if (N.empty() || N == "STRINGS") {
      const int i = Check(E, ToInt(E, Node(), I[0]));
      const std::string v = ToStr(V);
      // The run is charged the difference in length, which is negative when the new text is
      // shorter. It has to be worked out before the line is overwritten, while the old size can
      // still be read.
      E.Allocate(Node(), static_cast<std::int64_t>(v.size()) - static_cast<std::int64_t>((*list_)[i].size()));
      (*list_)[i] = v;
      return true;
    }
    if (N == "VALUES") {
      E.Work(Node(), list_->Count() / 64);
      const std::string key = ToStr(I[0]);
      for (int i = 0; i < list_->Count(); ++i) {
        const std::string& s = (*list_)[i];
        const std::size_t eq = s.find('=');
        // The first line with this name is replaced as a whole, and it takes the name in the
        // spelling used now: setting Values['KEY'] to 2 on "key=1" leaves "KEY=2".
        if (eq != std::string::npos && Upper(s.substr(0, eq)) == Upper(key)) {
          (*list_)[i] = key + "=" + ToStr(V);
          return true;
        }
      }
      // No line has the name yet, so the pair is added at the end, through Grow like other new
      // lines.
      const std::string line = key + "=" + ToStr(V);
      Grow(E, line);
      list_->Add(line);
      return true;
    }
    return false;
  }

  platform::TStringList* List() { return list_; }

private:
  // One more line of S: the list's length and the run's memory are bounded.
  void Grow(Engine& E, const std::string& S) {
    // Both limits are tested before the caller adds its line, so an error leaves the list without
    // it. The charge covers the text and the fixed size of a list entry, so that a great many
    // empty lines are not free.
    E.CheckElements(Node(), static_cast<std::int64_t>(list_->Count()) + 1);
    E.Allocate(Node(), static_cast<std::int64_t>(S.size() + sizeof(platform::TStringList::Entry)));
  }
  // The index as the list takes it, once it is known to be one of its lines
  // (a wide index is not narrowed onto another line).
  int Check(Engine& E, std::int64_t i) {
    if (i < 0 || i >= list_->Count()) Bounds(E, i);
    return static_cast<int>(i);
  }
  // Marked as not returning because Raise leaves by an exception; Check and Insert rely on that
  // and go on as if the index were good.
  [[noreturn]] void Bounds(Engine& E, std::int64_t i) {
    E.Raise(Node(), "EStringListError", "List index out of bounds (" + std::to_string(i) + ")");
  }
  void Sort() {
    std::vector<std::string> v = list_->Lines();
    // Compares the upper case forms, so "b" comes before "C". Lines that differ in case alone
    // count as equal, and std::sort does not promise which of them comes first.
    std::sort(v.begin(), v.end(),
              [](const std::string& a, const std::string& b) { return Upper(a) < Upper(b); });
    list_->BeginUpdate();
    list_->Clear();
    // Added directly and not through Grow: the same lines go back, so neither their number nor
    // their size has changed. The update pair around the refill brackets the clearing and the
    // adding as one change.
    for (const auto& s : v) list_->Add(s);
    list_->EndUpdate();
  }
  // Null when the list is borrowed; list_ is the pointer to use in both cases.
  std::unique_ptr<platform::TStringList> own_;
  platform::TStringList* list_;
  bool sorted_ = false;
};

class TextFileObject : public ScriptObject {
public:
  // The state behind a script's text file variable. Making one opens nothing: it starts Closed,
  // and Reset, Rewrite or Append move it to Reading or Writing. While reading, lines holds the
  // whole file and pos the next line to hand out; while writing, text goes to out.
  explicit TextFileObject(std::string Path) : path(std::move(Path)) {}
  std::string ClassName() const override { return "TEXTFILE"; }
  std::string path;
  enum Mode { Closed, Reading, Writing } mode = Closed;
  std::vector<std::string> lines;
  std::size_t pos = 0;
  std::string pending;
  std::ofstream out;
};

// ---- Helpers

std::vector<Value> Eval(Engine& E, std::vector<ExprP>& A) {
  std::vector<Value> v;
  v.reserve(A.size());
  // Evaluated strictly in the order written, so that arguments with side effects behave the same
  // way in each routine that uses this.
  for (auto& a : A) v.push_back(a->Eval(E));
  return v;
}

// Both bounds are inclusive. The routines below call this before they index A, and no argument has
// been evaluated at that point, so a call with the wrong count has no side effects.
void Need(Engine& E, Node& At, std::vector<ExprP>& A, std::size_t lo, std::size_t hi, const char* name) {
  if (A.size() < lo || A.size() > hi)
    E.Raise(At, "Exception", std::string("Wrong number of arguments in the call of ") + name);
}

Value* VarArg(Engine& E, Node& At, std::vector<ExprP>& A, std::size_t k) {
  // Ref gives the place where the value is stored, so that the routine can change it. An
  // expression that has no such place, such as a sum, gives null and is refused.
  Value* p = A[k]->Ref(E);
  if (!p) E.Raise(At, "Exception", "A variable is needed here");
  return p;
}

// Numbers are formatted with '.' and turned to the reader's decimal separator last: where that is
// a comma, "1.5" becomes "1,5". ParseFloat does the reverse on the way in.
std::string Local(std::string s) {
  const char d = platform::Locale().DecimalSeparator;
  if (d != '.')
    for (char& c : s)
      if (c == '.') c = d;
  return s;
}

double ParseFloat(Engine& E, Node& At, const std::string& s0, bool* ok = nullptr) {
  std::string s = s0;
  // On a blank text find_first_not_of gives npos, and erasing that many characters empties the
  // string. The next line then adds 1 to npos, which wraps to 0, and erases nothing more.
  s.erase(0, s.find_first_not_of(" \t"));
  s.erase(s.find_last_not_of(" \t") + 1);
  const char d = platform::Locale().DecimalSeparator;
  for (char& c : s)
    if (c == d) c = '.';
  char* end = nullptr;
  const double v = s.empty() ? 0 : std::strtod(s.c_str(), &end);
  // The whole text must have been used: "1.5x" leaves end on the 'x' and is refused. An empty text
  // is tested first because strtod was not called for it and end is still null.
  if (s.empty() || *end) {
    // A caller that passes ok gets false and 0 back; one that does not gets the script error
    // below.
    if (ok) {
      *ok = false;
      return 0;
    }
    E.Raise(At, "EConvertError", "'" + s0 + "' is not a valid floating point value");
  }
  if (ok) *ok = true;
  return v;
}

// Reads decimal, or hexadecimal after a '$': "$1F" gives 31. When the answer is false v may still
// have been changed, as "12x" leaves 12 in it, so callers must look at the result first.
bool ParseInt(const std::string& s0, std::int64_t& v) {
  std::string s = s0;
  s.erase(0, s.find_first_not_of(" \t"));
  s.erase(s.find_last_not_of(" \t") + 1);
  if (s.empty()) return false;
  char* end = nullptr;
  if (s[0] == '$')
    v = static_cast<std::int64_t>(std::strtoll(s.c_str() + 1, &end, 16));
  else
    v = static_cast<std::int64_t>(std::strtoll(s.c_str(), &end, 10));
  // A lone "$" needs its own test: there are no digits after it, so end stands at the end of the
  // text and the first test alone would accept it as 0.
  return *end == 0 && !(s[0] == '$' && s.size() == 1);
}

std::string Fixed(double x, int dec) {
  // Large enough for the longest result: the largest double has 309 digits before the point, and
  // with a sign, the point and 30 decimals that makes 341 characters. The clamp on dec is what
  // keeps this true, so the two must be changed together.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", std::clamp(dec, 0, 30), x);
  return buf;
}

std::string Group(const std::string& digits) {
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int k = 0; k < n; ++k) {
    // Counts from the right, so a separator goes where a multiple of three digits remains:
    // "1234567" is split before the 2 and before the 5. The test for k > 0 keeps one off the front
    // of "123456". Digits must hold no sign and no decimal part, as those would be counted too.
    if (k > 0 && (n - k) % 3 == 0) out += platform::Locale().ThousandSeparator;
    out += digits[static_cast<std::size_t>(k)];
  }
  return out;
}

// FormatFloat: "0.00", "#,##0.0", "0.000E+00", "0.0 kN;-0.0 kN;zero". The
// pattern is read once, as work of its length; what it asks for (digits,
// padding, literals) is held to the longest string.
std::string FormatFloatImpl(Engine& E, Node& At, const std::string& Fmt, double X) {
  E.Work(At, static_cast<std::int64_t>(Fmt.size()) / Engine::kWorkBytesPerStep);
  // Infinity and "not a number" have no digits to lay out, and the exponent arithmetic below could
  // not be cast to an integer for them.
  if (!std::isfinite(X)) return FloatToStrG(X);
  std::vector<std::string> sections;
  {
    std::string cur;
    bool q = false;
    char qc = 0;
    for (char c : Fmt) {
      // A ';' inside quotes is text and does not split the pattern. The quotes stay in the section
      // for now, since the scan below needs them to tell literals from digits.
      if (q) {
        cur += c;
        if (c == qc) q = false;
      } else if (c == '"' || c == '\'') {
        q = true;
        qc = c;
        cur += c;
      } else if (c == ';') {
        sections.push_back(cur);
        cur.clear();
      } else {
        cur += c;
      }
    }
    // The last section has no ';' after it and is stored here. Because this also runs for an empty
    // pattern, sections[0] below always exists.
    sections.push_back(cur);
  }
  std::string f = sections[0];
  bool negSection = false;
  // The second section is for negative numbers and the third for zero; an empty or absent one
  // falls back to the first. negSection remembers that the pattern itself says how a negative
  // number looks, so that no '-' is added at the end.
  if (X < 0 && sections.size() > 1 && !sections[1].empty()) {
    f = sections[1];
    negSection = true;
  }
  if (X == 0 && sections.size() > 2 && !sections[2].empty()) f = sections[2];
  if (f.empty()) return FloatToStrG(X);
  // The pattern: literals before and after, digits, point, grouping, exponent.
  std::string prefix, suffix, pat;
  bool started = false;
  std::size_t k = 0;
  auto isFmt = [](char c) { return c == '0' || c == '#' || c == '.' || c == ','; };
  for (; k < f.size(); ++k) {
    char c = f[k];
    if (c == '"' || c == '\'') {
      // A quote that is not closed takes the rest of the pattern as literal text.
      const std::size_t e = f.find(c, k + 1);
      std::string lit = f.substr(k + 1, (e == std::string::npos ? f.size() : e) - k - 1);
      (started ? suffix : prefix) += lit;
      k = e == std::string::npos ? f.size() : e;
      continue;
    }
    // The number pattern has to be in one piece. Once a literal has followed it, suffix is no
    // longer empty, and a later '0' or '#' is copied as plain text.
    if (isFmt(c) && suffix.empty()) {
      started = true;
      pat += c;
    } else if ((c == 'E' || c == 'e') && started && suffix.empty() && k + 1 < f.size() &&
               (f[k + 1] == '+' || f[k + 1] == '-')) {
      pat += f.substr(k, 2);
      // Steps over the 'E' and its sign; the loop then collects the zeros that give the least
      // number of exponent digits. k ends one past the last of them, and the step back below makes
      // up for the ++k of the for loop.
      k += 2;
      while (k < f.size() && f[k] == '0') pat += f[k++];
      --k;
    } else {
      (started ? suffix : prefix) += c;
    }
  }
  const std::size_t epos = pat.find_first_of("Ee");
  std::string num = epos == std::string::npos ? pat : pat.substr(0, epos);
  std::string expPat = epos == std::string::npos ? "" : pat.substr(epos);
  // A comma anywhere in the number part asks for thousands grouping; where it stands makes no
  // difference, and the commas are dropped before the digits are counted.
  const bool group = num.find(',') != std::string::npos;
  std::string np;
  for (char c : num)
    if (c != ',') np += c;
  const std::size_t dot = np.find('.');
  const std::string ip = np.substr(0, dot), dp = dot == std::string::npos ? "" : np.substr(dot + 1);
  // A '0' is a digit that must be shown and a '#' one that may be. "#,##0.0#" gives at least one
  // digit before the point, at least one after it and at most two.
  const int minInt = static_cast<int>(std::count(ip.begin(), ip.end(), '0'));
  const int minDec = static_cast<int>(std::count(dp.begin(), dp.end(), '0'));
  const int maxDec = static_cast<int>(dp.size());
  double v = std::fabs(X);
  int exp10 = 0;
  // Zero is left out because its logarithm is minus infinity; it is shown with exponent 0.
  if (!expPat.empty() && v != 0) {
    const int intDigits = std::max(1, static_cast<int>(ip.size()));
    // Scales the number to as many digits before the point as the pattern has there. 12345 with
    // "0.00E+00": the logarithm's floor is 4 and one digit is wanted, so exp10 is 4 and v becomes
    // 1.2345, shown as 1.23E+04.
    exp10 = static_cast<int>(std::floor(std::log10(v))) - (intDigits - 1);
    v /= std::pow(10.0, exp10);
    // Rounding can carry into one digit more. 9.999 with two decimals would print as 10.00, so it
    // is divided once more and the exponent raised, which gives 1.00E+01.
    if (std::stod(Fixed(v, maxDec)) >= std::pow(10.0, intDigits)) {
      v /= 10;
      ++exp10;
    }
  }
  std::string s = Fixed(v, maxDec);
  std::string ipart = s.substr(0, s.find('.'));
  // The number was rounded to the most decimals allowed; zeros at the end are then removed down to
  // the least. 1.5 with "0.0##" is first "1.500" and ends as "1.5".
  std::string dpart = s.find('.') == std::string::npos ? "" : s.substr(s.find('.') + 1);
  while (static_cast<int>(dpart.size()) > minDec && !dpart.empty() && dpart.back() == '0') dpart.pop_back();
  // With no '0' before the point a lone zero is left out, so 0.5 with "#.00" gives ".50".
  if (ipart == "0" && minInt == 0) ipart.clear();
  if (static_cast<int>(ipart.size()) < minInt) {
    // The pattern's length decides how many zeros are asked for, so the limit is tested before
    // they are made.
    E.CheckLength(At, minInt);
    ipart.insert(0, static_cast<std::size_t>(minInt) - ipart.size(), '0');
  }
  // Grouping comes after the padding so that the added zeros are grouped too: 12 with "0,000" is
  // padded to 0012 and then split into 0 and 012.
  if (group) ipart = Group(ipart);
  std::string out = ipart;
  if (!dpart.empty()) out += platform::Locale().DecimalSeparator + dpart;
  if (!expPat.empty()) {
    const bool plus = expPat[1] == '+';
    // expPat is the 'E', its sign and then zeros, so what remains after two characters is the
    // least number of exponent digits. With '+' a sign is shown on positive exponents too; with
    // '-' it appears on negative ones alone, so exponent 4 with "E-0" gives "E4".
    const int ed = static_cast<int>(expPat.size()) - 2;
    std::string es = std::to_string(std::abs(exp10));
    if (static_cast<int>(es.size()) < ed) {
      E.CheckLength(At, ed);
      es.insert(0, static_cast<std::size_t>(ed) - es.size(), '0');
    }
    out += std::string(1, expPat[0]) + (exp10 < 0 ? "-" : plus ? "+" : "") + es;
  }
  // A negative number that rounds to nothing gets no sign: -0.001 with "0.00" shows as 0.00 and
  // not as -0.00.
  bool allZero = true;
  for (char c : out)
    if (c >= '1' && c <= '9') allZero = false;
  if (X < 0 && !negSection && !allZero) out = "-" + out;
  E.CheckLength(At, static_cast<std::int64_t>(prefix.size() + out.size() + suffix.size()));
  return prefix + out + suffix;
}

// Format: %d %u %x %s %f %e %g %n %m with [-][width][.precision].
// Widths and precisions beyond any sheet's line.
constexpr int kMaxFormatWidth = 4096;

std::string FormatImpl(Engine& E, Node& At, const std::string& F, const std::vector<Value>& args) {
  std::string out;
  // The text is held to the longest string and counted against the run as
  // it grows: one argument given a hundred times would otherwise be a
  // hundred copies before the result is looked at.
  TGrowingValue held(E, At);
  std::int64_t counted = 0;
  // Settles the growth in blocks: the length is tested on each call, but memory and work are
  // charged once at least kWorkBytesPerStep new bytes have gathered, and counted then marks how
  // far the charge has come.
  auto grown = [&] {
    const auto size = static_cast<std::int64_t>(out.size());
    if (size > E.MaxStringLength) E.CheckLength(At, size);
    if (size - counted >= Engine::kWorkBytesPerStep) {
      held.Grow(size - counted);
      E.Work(At, (size - counted) / Engine::kWorkBytesPerStep);
      counted = size;
    }
  };
  std::size_t next = 0;
  for (std::size_t k = 0; k < F.size(); ++k) {
    if (F[k] != '%') {
      out += F[k];
      // Plain text is copied a character at a time, so the check is made at every 4096th position
      // of the pattern instead of at each one.
      if ((k & 0xFFF) == 0) grown();
      continue;
    }
    // A '%' at the very end of the pattern has nothing to introduce and is dropped.
    if (++k >= F.size()) break;
    if (F[k] == '%') {
      out += '%';
      continue;
    }
    bool left = false;
    int width = -1, prec = -1;
    std::size_t argIndex = next;
    // Digits after '%' can mean two things, so they are looked at without moving k. In "%1:d" a
    // ':' follows and they are an argument index, counted from 0; in "%5d" it does not, and the
    // same digits are read again below as the width.
    std::size_t j = k;
    while (j < F.size() && std::isdigit(static_cast<unsigned char>(F[j]))) ++j;
    if (j < F.size() && F[j] == ':' && j > k) {
      // Six digits at the most, so that stoi cannot overflow and throw an error of its own.
      if (j - k > 6) E.Raise(At, "EConvertError", "Format '" + F + "' has an argument index out of range");
      argIndex = static_cast<std::size_t>(std::stoi(F.substr(k, j - k)));
      k = j + 1;
    }
    if (k < F.size() && F[k] == '-') {
      left = true;
      ++k;
    }
    if (k < F.size() && std::isdigit(static_cast<unsigned char>(F[k]))) {
      // The value stops growing at one above the limit. However many digits follow, the int cannot
      // overflow, and the test further down still sees that too much was asked for.
      width = 0;
      while (k < F.size() && std::isdigit(static_cast<unsigned char>(F[k])))
        width = std::min(width * 10 + (F[k++] - '0'), kMaxFormatWidth + 1);
    }
    if (k < F.size() && F[k] == '.') {
      prec = 0;
      ++k;
      while (k < F.size() && std::isdigit(static_cast<unsigned char>(F[k])))
        prec = std::min(prec * 10 + (F[k++] - '0'), kMaxFormatWidth + 1);
    }
    if (width > kMaxFormatWidth || prec > kMaxFormatWidth)
      E.Raise(At, "EConvertError",
              "Format '" + F + "' asks for a width over " + std::to_string(kMaxFormatWidth));
    if (k >= F.size())
      E.Raise(At, "EConvertError", "Format '" + F + "' invalid or incompatible with argument");
    const char t = static_cast<char>(std::tolower(static_cast<unsigned char>(F[k])));
    if (argIndex >= args.size()) E.Raise(At, "EConvertError", "Format '" + F + "' has too few arguments");
    const Value& a = args[argIndex];
    // An argument picked by index also moves the running position: "%1:s %s" takes argument 1 and
    // then argument 2.
    next = argIndex + 1;
    std::string s;
    auto bad = [&] {
      E.Raise(At, "EConvertError", "Format '" + F + "' invalid or incompatible with argument");
    };
    switch (t) {
      case 'd':
      case 'u': {
        if (a.t != VT::Int) bad();
        // The magnitude unsigned: the smallest Int64 has no positive twin.
        s = std::to_string(a.i < 0 ? 0 - static_cast<std::uint64_t>(a.i) : static_cast<std::uint64_t>(a.i));
        // Precision is the least number of digits. The zeros go in before the sign, so -42 with
        // "%.4d" gives "-0042".
        if (prec > 0)
          while (static_cast<int>(s.size()) < prec) s = "0" + s;
        if (a.i < 0) s = "-" + s;
        break;
      }
      case 'x': {
        if (a.t != VT::Int) bad();
        char buf[32];
        // Shows the 64 bits as they are, so a negative number comes out in two's complement: -1
        // gives sixteen F's.
        std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(a.i));
        s = buf;
        if (prec > 0)
          while (static_cast<int>(s.size()) < prec) s = "0" + s;
        break;
      }
      case 's':
        if (!a.IsText() && a.t != VT::Nil) bad();
        s = a.s;
        // For text the precision is the most bytes to keep: "abcdef" with "%.3s" gives "abc".
        if (prec >= 0 && static_cast<int>(s.size()) > prec) s.resize(static_cast<std::size_t>(prec));
        break;
      case 'f':
      case 'n':
      case 'm': {
        if (!a.IsNumber()) bad();
        const double x = a.t == VT::Int ? static_cast<double>(a.i) : a.f;
        s = Fixed(std::fabs(x), prec < 0 ? 2 : prec);
        if (t != 'f') {
          const std::size_t d = s.find('.');
          s = Group(s.substr(0, d)) + (d == std::string::npos ? "" : s.substr(d));
        }
        s = Local(s);
        if (t == 'm') s = "\xC2\xA3" + s;
        // Looks at the digits that were printed, not at x itself, so that -0.001 with "%.2f" shows
        // as zero without a sign. The sign goes on after the grouping, whose digit count it would
        // upset.
        bool nonZero = false;
        for (char c : s)
          if (c >= '1' && c <= '9') nonZero = true;
        if (x < 0 && nonZero) s = "-" + s;
        break;
      }
      case 'e': {
        if (!a.IsNumber()) bad();
        const double x = a.t == VT::Int ? static_cast<double>(a.i) : a.f;
        char buf[64];
        // Precision counts significant digits here, one of which stands before the point, hence
        // the - 1: 1234.5 with "%.3e" prints two decimals. The clamp keeps the result within buf.
        std::snprintf(buf, sizeof buf, "%.*E", std::clamp((prec < 0 ? 15 : prec) - 1, 0, 17), x);
        s = buf;
        // snprintf writes at least two exponent digits; they are filled up to three, so 1.23E+03
        // becomes 1.23E+003. The e + 2 steps over the 'E' and its sign.
        const std::size_t e = s.find('E');
        std::string ex = s.substr(e + 2);
        while (ex.size() < 3) ex = "0" + ex;
        s = Local(s.substr(0, e + 2) + ex);
        break;
      }
      case 'g': {
        if (!a.IsNumber()) bad();
        const double x = a.t == VT::Int ? static_cast<double>(a.i) : a.f;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*G", prec < 0 ? 15 : std::clamp(prec, 1, 18), x);
        s = Local(buf);
        break;
      }
      default:
        bad();
    }
    // The width is a least width: a longer text is left whole. Blanks go in front unless the
    // pattern had a '-'.
    if (width > static_cast<int>(s.size())) {
      const std::string pad(static_cast<std::size_t>(width) - s.size(), ' ');
      s = left ? s + pad : pad + s;
    }
    // Tested before the append, so that an argument which would take the result over the limit is
    // not copied in first.
    if (static_cast<std::int64_t>(out.size() + s.size()) > E.MaxStringLength)
      E.CheckLength(At, static_cast<std::int64_t>(out.size() + s.size()));
    out += s;
    grown();
  }
  return out;
}

// ---- Dates

platform::TDateTime DateOf(double dt) { return std::floor(dt); }

std::string Two(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

const char* const kLongMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kLongDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
const char* const kShortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// A date a script gives, within the range dates can name; beyond it (1e300,
// infinity, no number) the run has an error rather than a day count cast
// from a number no integer holds.
double DateArg(Engine& E, const Node& At, double dt) {
  if (!platform::DateTimeInRange(dt)) {
    char b[40];
    std::snprintf(b, sizeof b, "%g", dt);
    E.Raise(At, "EConvertError",
            std::string("Invalid date: ") + b + " is outside 1 January 0001 to 31 December 9999");
  }
  return dt;
}

int DayOfWeekOf(double dt) {
  // 1 = Sunday; day 0 (30 December 1899) was a Saturday.
  const long long d = static_cast<long long>(std::floor(dt));
  // The remainder of a negative number is negative in C++, so 7 is added before the second
  // remainder. Day 0 gives (0 + 7 + 6) % 7 = 6, and with the 1 added 7, Saturday; day -1 gives 5 +
  // 1 = 6, the Friday before.
  return static_cast<int>(((d % 7) + 7 + 6) % 7) + 1;
}

std::string FormatDateTimeImpl(Engine& E, Node& At, const std::string& F, double dt) {
  const platform::LocalTime t = platform::DecodeDateTime(DateArg(E, At, dt));
  std::string out;
  // Decides what "m" and "mm" mean: minutes just after an hour, the month elsewhere. "hh:mm" gives
  // minutes and "dd/mm" the month; "n" and "nn" are minutes wherever they stand.
  bool afterHour = false;
  std::size_t k = 0;
  // Tests for a token at k without regard to case and moves k past it on success, so a branch
  // below must not move k again. The token itself has to be given in lower case.
  auto match = [&](const char* tok) {
    const std::size_t n = std::char_traits<char>::length(tok);
    if (k + n > F.size()) return false;
    for (std::size_t j = 0; j < n; ++j)
      if (std::tolower(static_cast<unsigned char>(F[k + j])) != tok[j]) return false;
    k += n;
    return true;
  };
  // Looked up for the whole pattern in advance, since the hour normally stands before the marker
  // that switches it to a 12-hour clock.
  const bool ampm = Upper(F).find("AM/PM") != std::string::npos || Upper(F).find("AMPM") != std::string::npos;
  // Hours 0 and 12 both show as 12 on that clock, and 13 shows as 1.
  const int h12 = t.Hour % 12 == 0 ? 12 : t.Hour % 12;
  while (k < F.size()) {
    const char c = F[k];
    if (c == '"' || c == '\'') {
      const std::size_t e = F.find(c, k + 1);
      out += F.substr(k + 1, (e == std::string::npos ? F.size() : e) - k - 1);
      k = e == std::string::npos ? F.size() : e + 1;
      continue;
    }
    // The longer tokens are tried before the shorter ones with the same letters. With "yy" first,
    // "yyyy" would be read as two short years.
    if (match("yyyy"))
      out += std::to_string(t.Year);
    else if (match("yy"))
      out += Two(t.Year % 100);
    else if (match("mmmm"))
      out += kLongMonths[t.Month - 1];
    else if (match("mmm"))
      out += platform::Locale().ShortMonthNames[static_cast<std::size_t>(t.Month - 1)];
    else if (match("mm"))
      out += afterHour ? Two(t.Minute) : Two(t.Month);
    else if (match("m"))
      out += afterHour ? std::to_string(t.Minute) : std::to_string(t.Month);
    else if (match("dddd"))
      out += kLongDays[DayOfWeekOf(dt) - 1];
    else if (match("ddd"))
      out += kShortDays[DayOfWeekOf(dt) - 1];
    else if (match("dd"))
      out += Two(t.Day);
    else if (match("d"))
      out += std::to_string(t.Day);
    else if (match("hh")) {
      out += Two(ampm ? h12 : t.Hour);
      afterHour = true;
      // Skips the reset at the foot of the loop, which would otherwise be one more place to keep
      // in step with the flag just set.
      continue;
    } else if (match("h")) {
      out += std::to_string(ampm ? h12 : t.Hour);
      afterHour = true;
      continue;
    } else if (match("nn"))
      out += Two(t.Minute);
    else if (match("n"))
      out += std::to_string(t.Minute);
    else if (match("ss"))
      out += Two(t.Second);
    else if (match("s"))
      out += std::to_string(t.Second);
    else if (match("zzz")) {
      char b[8];
      std::snprintf(b, sizeof b, "%03d", t.Millisecond);
      out += b;
    } else if (match("am/pm"))
      out += t.Hour < 12 ? "am" : "pm";
    else if (match("ampm"))
      out += t.Hour < 12 ? "AM" : "PM";
    else {
      out += c;
      ++k;
      // A colon or a blank may stand between the hour and its minutes. Another character breaks
      // the link, so the "mm" in "hh-mm" is the month.
      if (c != ':' && c != ' ') afterHour = false;
      continue;
    }
    // Here c is still the first letter of the token just written. Tokens other than the minutes
    // "n" end the link to the hour, so in "hh:mm dd/mm" the first "mm" is minutes and the second
    // the month.
    if (c != 'h' && c != 'H') afterHour = afterHour && (c == 'n' || c == 'N');
  }
  return out;
}

bool ValidDate(int y, int m, int d) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is tested before it is used as an index into days below, so values from a script can
  // be passed in as they are.
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

double EncodeDateChecked(Engine& E, Node& At, std::int64_t y, std::int64_t m, std::int64_t d) {
  // Checked before narrowing: year 4294969296 is not year 2000.
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31 ||
      !ValidDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)))
    E.Raise(At, "EConvertError", "Invalid argument to date encode");
  platform::LocalTime t;
  t.Year = static_cast<int>(y);
  t.Month = static_cast<int>(m);
  t.Day = static_cast<int>(d);
  return platform::EncodeDateTime(t);
}

double EncodeTimeChecked(Engine& E, Node& At, std::int64_t h, std::int64_t n, std::int64_t s,
                         std::int64_t ms) {
  if (h < 0 || h > 23 || n < 0 || n > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
    E.Raise(At, "EConvertError", "Invalid argument to time encode");
  // The time as a part of a day: the milliseconds since midnight over the 86400000 in a day. 18:00
  // is 64800000 of them and gives 0.75.
  return (static_cast<double>(h) * 3600000.0 + static_cast<double>(n) * 60000.0 +
          static_cast<double>(s) * 1000.0 + static_cast<double>(ms)) /
         86400000.0;
}

// Collects the runs of digits and takes whatever stands between them as separators: "25/12/2024"
// and "25.12.2024" both give 25, 12, 2024. The blank added to the text closes a number that stands
// at its very end.
std::vector<int> Numbers(const std::string& s) {
  std::vector<int> v;
  std::string cur;
  for (char c : s + " ") {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      cur += c;
    } else if (!cur.empty()) {
      v.push_back(std::stoi(cur));
      cur.clear();
    }
  }
  return v;
}

double StrToDateImpl(Engine& E, Node& At, const std::string& s) {
  const std::vector<int> n = Numbers(s);
  if (n.size() != 3) E.Raise(At, "EConvertError", "'" + s + "' is not a valid date");
  // The order is day, month, year. A year below 100 is put in the 2000s, so "1/2/24" is 1 February
  // 2024 and a year of 99 is 2099.
  int y = n[2];
  if (y < 100) y += 2000;
  if (!ValidDate(y, n[1], n[0])) E.Raise(At, "EConvertError", "'" + s + "' is not a valid date");
  return EncodeDateChecked(E, At, y, n[1], n[0]);
}

double StrToTimeImpl(Engine& E, Node& At, const std::string& s) {
  std::vector<int> n = Numbers(s);
  if (n.size() < 2 || n.size() > 3) E.Raise(At, "EConvertError", "'" + s + "' is not a valid time");
  // Seconds may be left out and then count as 0.
  if (n.size() == 2) n.push_back(0);
  int h = n[0];
  const std::string u = Upper(s);
  // Noon and midnight are the special cases: 12 PM stays 12 and 12 AM becomes 0, while 9:30 PM
  // becomes 21:30. The range test has to come after this, as it judges the 24-hour value.
  if (u.find("PM") != std::string::npos && h < 12) h += 12;
  if (u.find("AM") != std::string::npos && h == 12) h = 0;
  if (h > 23 || n[1] > 59 || n[2] > 59) E.Raise(At, "EConvertError", "'" + s + "' is not a valid time");
  return EncodeTimeChecked(E, At, h, n[1], n[2], 0);
}

// ---- Write and ReadLn

int WriteWidth(Engine& E, Node& At, const Value& v) {
  const std::int64_t w = ToInt(E, At, v);
  // Only large values need refusing. A negative width adds no blanks, since no text is shorter
  // than it, and Fixed raises a negative number of decimals to 0.
  if (w > kMaxFormatWidth)
    E.Raise(At, "ERangeError", "Write asks for a width over " + std::to_string(kMaxFormatWidth));
  return static_cast<int>(w);
}

std::string WriteText(Engine& E, Node& At, const Value& v) {
  // A value with a width arrives as an array of two items whose low bound is -1, which marks it
  // off from a script's own arrays. x:8:2 is nested: the inner pair holds x and 8, the outer one
  // that pair and 2.
  if (v.t == VT::Array && v.a && v.a->low == -1 && v.a->items.size() == 2) {
    // value:width or (value:width):decimals
    const Value& inner = v.a->items[0];
    if (inner.t == VT::Array && inner.a && inner.a->low == -1) {
      const Value& x = inner.a->items[0];
      const int width = WriteWidth(E, At, inner.a->items[1]);
      const int dec = WriteWidth(E, At, v.a->items[1]);
      std::string s = Local(Fixed(ToFloat(E, At, x), dec));
      if (static_cast<int>(s.size()) < width)
        s = std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
      return s;
    }
    const int width = WriteWidth(E, At, v.a->items[1]);
    // The value inside may be of another kind, so it is turned to text by the same function and
    // then padded on the left; a text longer than the width is kept whole.
    std::string s = WriteText(E, At, inner);
    if (static_cast<int>(s.size()) < width)
      s = std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
    return s;
  }
  if (v.t == VT::Float) return Local(FloatToStrG(v.f));
  return ToStr(v);
}

// Null means that the first argument is not a file, and Write and ReadLn then turn to the console.
// The test is on the declared type, so a file variable that was not assigned raises an error here
// and is not mistaken for something to print. The pointer owns nothing: the object lives as long
// as a script value holds it.
TextFileObject* FileArg(Engine& E, std::vector<ExprP>& A) {
  if (A.empty()) return nullptr;
  if (A[0]->type && A[0]->type->kind == TK::TextFile) {
    Value v = A[0]->Eval(E);
    auto* f = v.t == VT::Object ? dynamic_cast<TextFileObject*>(v.o.get()) : nullptr;
    if (!f) E.Raise(*A[0], "EInOutError", "File not assigned");
    return f;
  }
  return nullptr;
}

Value DoWrite(Engine& E, std::vector<ExprP>& A, Node& At, bool line) {
  TextFileObject* f = FileArg(E, A);
  std::string text;
  // All the arguments are turned to text before anything is written, so an error in the last one
  // leaves neither the file nor the pending line with half the output.
  for (std::size_t k = f ? 1 : 0; k < A.size(); ++k) text += WriteText(E, At, A[k]->Eval(E));
  if (f) {
    if (f->mode != TextFileObject::Writing) E.Raise(At, "EInOutError", "File not open for output");
    f->out << text;
    if (line) f->out << "\n";
    return Value();
  }
  // Console text gathers in the engine until WriteLn hands it on as one line: Write('a'),
  // Write('b') and WriteLn('c') add the single line "abc". What is waiting counts towards the
  // length limit, so a script cannot build an endless line from short pieces.
  E.CheckLength(At, static_cast<std::int64_t>(E.pendingWrite.size() + text.size()));
  E.pendingWrite += text;
  if (line) {
    auto o = E.OutputObject();
    if (!o) E.Raise(At, "Exception", "There is no output to write to");
    // The output object is used through its Add method, with the call made up here as if a script
    // had written it.
    std::vector<Value> a{Value::Str(E.pendingWrite)};
    Value out;
    o->Call(E, "ADD", a, out);
    E.pendingWrite.clear();
  }
  return Value();
}

// The declared type of the target decides how the text is read. For a number, text that is not one
// raises an error; an empty text gives a Char the value 0. Other types get the text itself and
// leave the conversion to Coerce.
void StoreRead(Engine& E, Node& At, Expr& target, const std::string& text) {
  const TypeInfo* t = target.type;
  Value v;
  if (t && (t->kind == TK::Integer || t->kind == TK::Subrange)) {
    std::int64_t i = 0;
    if (!ParseInt(text, i)) E.Raise(At, "EInOutError", "Invalid numeric input '" + text + "'");
    v = Value::Int(i);
  } else if (t && (t->kind == TK::Single || t->kind == TK::Double || t->kind == TK::Currency)) {
    v = Value::Float(ParseFloat(E, At, text));
  } else if (t && t->kind == TK::Char) {
    v = Value::Char(text.empty() ? '\0' : text[0]);
  } else {
    v = Value::Str(text);
  }
  target.Assign(E, t ? Coerce(E, At, t, v) : v);
}

Value DoRead(Engine& E, std::vector<ExprP>& A, Node& At) {
  TextFileObject* f = FileArg(E, A);
  std::string line;
  if (f) {
    if (f->mode != TextFileObject::Reading) E.Raise(At, "EInOutError", "File not open for input");
    // After the last line the variable reads as empty text and no error is raised for the end of
    // the file; scripts find the end with Eof.
    if (f->pos < f->lines.size()) line = f->lines[f->pos++];
  } else {
    // The guard lives to the end of this branch, so it covers the call to the host and is over
    // before the line is taken apart and stored.
    const Engine::UserWait wait(E);
    if (!E.Host().ReadLine(line)) line.clear();
  }
  const std::size_t first = f ? 1 : 0;
  // A single variable gets the line whole, blanks included. With no variable at all the loop below
  // does nothing, and the line has still been consumed.
  if (A.size() == first + 1) {
    StoreRead(E, At, *A[first], line);
  } else {
    // Several variables: one blank-separated item each.
    std::size_t p = 0;
    for (std::size_t k = first; k < A.size(); ++k) {
      while (p < line.size() && line[p] == ' ') ++p;
      std::size_t e = line.find(' ', p);
      // The last variable takes the rest of the line: "3 4 5 6" read into three of them gives 3, 4
      // and "5 6". If the items run out, the remaining ones get empty text, which a number
      // refuses.
      if (e == std::string::npos || k + 1 == A.size()) e = line.size();
      StoreRead(E, At, *A[k], line.substr(p, e - p));
      p = e;
    }
  }
  return Value();
}

// ---- The table

using Fn = BuiltinFn;

// X moved By up (Sign 1) or down (Sign -1): past the Int64 range an error of
// the script, as negation is.
std::int64_t MoveBy(Engine& E, Node& At, std::int64_t X, int Sign, std::int64_t By) {
  std::int64_t r = 0;
  // The builtins report an overflow in their result, where plain signed arithmetic past the range
  // would be undefined behaviour. By may be negative, and that case is covered as well.
  if (Sign > 0 ? __builtin_add_overflow(X, By, &r) : __builtin_sub_overflow(X, By, &r))
    E.Raise(At, "EIntOverflow", "Integer overflow");
  return r;
}

double F1(Engine& E, std::vector<ExprP>& A, Node& At, const char* name) {
  Need(E, At, A, 1, 1, name);
  // The conversion is given the argument's own node, so an error in it points at the argument and
  // not at the call.
  return ToFloat(E, *A[0], A[0]->Eval(E));
}

// Builds the table from upper case name to routine. A routine gets its arguments as expressions
// that are not evaluated yet: that is what lets Inc assign to a variable, High answer from a type
// alone and StrToIntDef leave its default untouched. Each routine must therefore check the count
// with Need before indexing, and evaluate an argument once, since it may have side effects.
std::unordered_map<std::string, BuiltinFn> MakeBuiltins() {
  std::unordered_map<std::string, BuiltinFn> m;
  // Takes a plain function pointer, to which a lambda without captures converts. The name is a
  // string literal and so outlives the stored closure that keeps a pointer to it.
  auto math = [&m](const char* name, double (*f)(double)) {
    m[name] = [name, f](Engine& E, std::vector<ExprP>& A, Node& At) {
      return Value::Float(f(F1(E, A, At, name)));
    };
  };
  math("ARCTAN", [](double x) { return std::atan(x); });
  math("COS", [](double x) { return std::cos(x); });
  math("SIN", [](double x) { return std::sin(x); });
  math("TAN", [](double x) { return std::tan(x); });
  math("EXP", [](double x) { return std::exp(x); });
  // The sign stays with the fraction: -1.25 gives -0.25. Int, its counterpart, gives -1 as a
  // Float, while Trunc further down gives an Integer.
  math("FRAC", [](double x) { return x - std::trunc(x); });
  math("INT", [](double x) { return std::trunc(x); });
  m["LN"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    const double x = F1(E, A, At, "Ln");
    // The C function would hand back minus infinity or "not a number" here, and the script would
    // go on calculating with it; the error stops it at the cause.
    if (x <= 0) E.Raise(At, "EInvalidOp", "Invalid floating point operation: Ln of a value not above 0");
    return Value::Float(std::log(x));
  };
  m["SQRT"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    const double x = F1(E, A, At, "Sqrt");
    if (x < 0) E.Raise(At, "EInvalidOp", "Invalid floating point operation: Sqrt of a negative value");
    return Value::Float(std::sqrt(x));
  };
  m["POWER"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 2, 2, "Power");
    return Value::Float(std::pow(ToFloat(E, At, A[0]->Eval(E)), ToFloat(E, At, A[1]->Eval(E))));
  };
  m["ABS"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 1, "Abs");
    Value v = A[0]->Eval(E);
    // An integer stays an integer. It goes through NegateInt because the smallest Int64 has no
    // positive twin.
    if (v.t == VT::Int) return Value::Int(v.i < 0 ? NegateInt(E, At, v.i) : v.i);
    return Value::Float(std::fabs(ToFloat(E, At, v)));
  };
  m["SQR"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 1, "Sqr");
    Value v = A[0]->Eval(E);
    if (v.t == VT::Int) {
      std::int64_t r = 0;
      if (__builtin_mul_overflow(v.i, v.i, &r)) E.Raise(At, "EIntOverflow", "Integer overflow");
      return Value::Int(r);
    }
    const double x = ToFloat(E, At, v);
    return Value::Float(x * x);
  };
  auto rounding = [&m](const char* name, double (*f)(double)) {
    m[name] = [name, f](Engine& E, std::vector<ExprP>& A, Node& At) {
      const double x = f(F1(E, A, At, name));
      // Written as a negated "less than" so that "not a number" fails it too. The bound lies just
      // under the largest Int64, about 9.22e18; casting a larger double would be undefined.
      if (!(std::fabs(x) < 9.2e18)) E.Raise(At, "EInvalidOp", "Invalid floating point operation");
      return Value::Int(static_cast<std::int64_t>(x));
    };
  };
  // Round: halves to even, as the desktop's Round does.
  rounding("ROUND", [](double x) { return std::nearbyint(x); });
  // The three differ on fractions by direction: for -1.5, Trunc and Ceil give -1 and Floor gives
  // -2.
  rounding("TRUNC", [](double x) { return std::trunc(x); });
  rounding("CEIL", [](double x) { return std::ceil(x); });
  rounding("FLOOR", [](double x) { return std::floor(x); });
  m["MAX"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 2, 2, "Max");
    Value a = A[0]->Eval(E), b = A[1]->Eval(E);
    // Two integers are compared as integers, which keeps their full precision and the Integer
    // type. A mixed pair is compared as floats, so Max(4, 3.5) gives 4 as a Float.
    if (a.t == VT::Int && b.t == VT::Int) return Value::Int(std::max(a.i, b.i));
    return Value::Float(std::max(ToFloat(E, At, a), ToFloat(E, At, b)));
  };
  m["MIN"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 2, 2, "Min");
    Value a = A[0]->Eval(E), b = A[1]->Eval(E);
    if (a.t == VT::Int && b.t == VT::Int) return Value::Int(std::min(a.i, b.i));
    return Value::Float(std::min(ToFloat(E, At, a), ToFloat(E, At, b)));
  };
  m["ODD"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 1, "Odd");
    // The lowest bit is set in odd negative numbers as well, where a remainder would be -1 and
    // need a second test.
    return Value::Bool((ToInt(E, At, A[0]->Eval(E)) & 1) != 0);
  };
  m["CHR"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 1, "Chr");
    // Keeps the low byte, so values past 255 wrap round: Chr(321) is the same as Chr(65).
    return Value::Char(static_cast<char>(ToInt(E, At, A[0]->Eval(E)) & 0xFF));
  };
  m["ORD"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 1, "Ord");
    return Value::Int(ToInt(E, At, A[0]->Eval(E)));
  };
  m["SUCC"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 1, "Succ");
    Value v = A[0]->Eval(E);
    // A Char stays a Char and wraps round after its last value; numbers go through MoveBy and
    // raise an error past the Int64 range.
    if (v.t == VT::Char) return Value::Char(static_cast<char>(v.s[0] + 1));
    return Value::Int(MoveBy(E, At, ToInt(E, At, v), 1, 1));
  };
  m["PRED"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 1, "Pred");
    Value v = A[0]->Eval(E);
    if (v.t == VT::Char) return Value::Char(static_cast<char>(v.s[0] - 1));
    return Value::Int(MoveBy(E, At, ToInt(E, At, v), -1, 1));
  };
  auto incdec = [](int sign, const char* name) {
    return [sign, name](Engine& E, std::vector<ExprP>& A, Node& At) {
      Need(E, At, A, 1, 2, name);
      const std::int64_t by = A.size() > 1 ? ToInt(E, At, A[1]->Eval(E)) : 1;
      Value v = A[0]->Eval(E);
      // A Char keeps its low byte, whatever the step.
      const std::uint64_t byte = static_cast<unsigned char>(v.t == VT::Char ? v.s[0] : 0);
      // Unsigned arithmetic wraps round by definition, so a huge or negative step is harmless for
      // a Char, and just the low byte of the result is used.
      const std::uint64_t moved =
          sign > 0 ? byte + static_cast<std::uint64_t>(by) : byte - static_cast<std::uint64_t>(by);
      Value nv = v.t == VT::Char ? Value::Char(static_cast<char>(moved & 0xFF))
                                 : Value::Int(MoveBy(E, At, ToInt(E, At, v), sign, by));
      // Beyond the variable's own type is an overflow, as beyond Int64 is.
      if (const TypeInfo* t = A[0]->type;
          nv.t == VT::Int && t && t->kind == TK::Integer && (nv.i < t->lo || nv.i > t->hi))
        E.Raise(At, "EIntOverflow",
                "Integer overflow: " + std::string(name) + " takes " + RangeText(*t) + " to " +
                    std::to_string(nv.i));
      // The variable is written last, so a step that was refused above leaves it with its old
      // value.
      A[0]->Assign(E, A[0]->type ? Coerce(E, At, A[0]->type, nv) : nv);
      return Value();
    };
  };
  m["INC"] = incdec(1, "Inc");
  m["DEC"] = incdec(-1, "Dec");
  m["LENGTH"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 1, "Length");
    Value v = A[0]->Eval(E);
    // The number of elements for an array and the number of bytes for a text, so a UTF-8 character
    // beyond ASCII counts more than once. Other values are measured by their text form.
    if (v.t == VT::Array) return Value::Int(static_cast<std::int64_t>(v.a->items.size()));
    if (v.IsText()) return Value::Int(static_cast<std::int64_t>(v.s.size()));
    return Value::Int(static_cast<std::int64_t>(ToText(E, At, v).size()));
  };
  auto bound = [](bool high) {
    return [high](Engine& E, std::vector<ExprP>& A, Node& At) {
      Need(E, At, A, 1, 1, high ? "High" : "Low");
      const TypeInfo* t = A[0]->type;
      if (auto* c = dynamic_cast<ConstExpr*>(A[0].get()); c && !t) t = nullptr;
      Value v;
      // The argument is evaluated when its bounds depend on the value or its type is not known.
      // For ordinal types the answer comes from the type alone, so the argument is not run.
      if (!t || t->kind == TK::Array || t->kind == TK::String) v = A[0]->Eval(E);
      if (v.t == VT::Array)
        return Value::Int(high ? v.a->low + static_cast<std::int64_t>(v.a->items.size()) - 1 : v.a->low);
      // Text is indexed from 1, so High equals the length, and an empty text gives 0, which keeps
      // a loop from Low to High from running.
      if (v.IsText()) return Value::Int(high ? static_cast<std::int64_t>(v.s.size()) : 1);
      if (t && (t->kind == TK::Integer || t->kind == TK::Subrange || t->kind == TK::Enum))
        return Value::Int(high ? t->hi : t->lo);
      if (t && t->kind == TK::Char) return Value::Char(high ? '\xFF' : '\0');
      if (t && t->kind == TK::Boolean) return Value::Bool(high);
      E.Raise(At, "Exception",
              std::string(high ? "High" : "Low") + " needs an array, a string or an ordinal type");
    };
  };
  m["LOW"] = bound(false);
  m["HIGH"] = bound(true);
  m["SETLENGTH"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 2, 2, "SetLength");
    Value* p = VarArg(E, At, A, 0);
    const std::int64_t n = ToInt(E, At, A[1]->Eval(E));
    if (n < 0) E.Raise(At, "ERangeError", "SetLength: bad length");
    if (p->IsText()) {
      E.CheckLength(At, n);
      // The difference to the present length is charged, a negative one when the text gets
      // shorter.
      E.Allocate(At, n - static_cast<std::int64_t>(p->s.size()));
      // A Char passes the IsText test as well; once it is given a length it has to be a string.
      p->t = VT::Str;
      p->s.resize(static_cast<std::size_t>(n), ' ');
    } else if (p->t == VT::Array && p->a->type && p->a->type->dynamic) {
      E.CheckElements(At, n);
      const std::size_t old = p->a->items.size();
      // An element can take more than one Value, so the charge for each is its number of cells
      // times the size of one.
      const std::int64_t each = Cells(p->a->type->elem) * static_cast<std::int64_t>(sizeof(Value));
      E.Allocate(At, (n - static_cast<std::int64_t>(old)) * each);
      E.Work(At, n / 64);
      p->a->items.resize(static_cast<std::size_t>(n));
      // The elements that were there keep their values; the new ones get the default of the
      // element type, as resize alone would leave them as plain empty Values without a type.
      for (std::size_t k = old; k < p->a->items.size(); ++k) p->a->items[k] = Default(p->a->type->elem);
    } else {
      E.Raise(At, "Exception", "SetLength needs a string or a dynamic array");
    }
    return Value();
  };
  // ---- Strings
  m["COPY"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 2, 3, "Copy");
    const std::string s = ToText(E, At, A[0]->Eval(E));
    std::int64_t i = ToInt(E, At, A[1]->Eval(E));
    std::int64_t n = A.size() > 2 ? ToInt(E, At, A[2]->Eval(E)) : static_cast<std::int64_t>(s.size());
    // Positions count from 1. A start below that is moved to 1 without shortening the count, and a
    // start past the end or a count of 0 or less gives an empty text. Copy('abcdef', 3, 2) gives
    // 'cd'.
    if (i < 1) i = 1;
    if (i > static_cast<std::int64_t>(s.size()) || n <= 0) return Value::Str("");
    // The part copied is work (and no longer than the text it comes from).
    const std::size_t from = static_cast<std::size_t>(i - 1);
    // A count past the end is cut to what is left. n is known to be positive here, so the cast to
    // an unsigned type keeps its value.
    const std::size_t len = std::min(static_cast<std::size_t>(n), s.size() - from);
    E.CheckLength(At, static_cast<std::int64_t>(len));
    return Value::Str(s.substr(from, len));
  };
  m["POS"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 2, 2, "Pos");
    const std::string sub = ToText(E, At, A[0]->Eval(E)), s = ToText(E, At, A[1]->Eval(E));
    // Settled before the search, because memmem finds an empty text at the very start and the
    // answer would be 1.
    if (sub.empty()) return Value::Int(0);
    // A search in linear time (a plain one takes length times length on
    // 'aaa...ab' in 'aaa...'), counted as work on the text searched.
    E.Work(At, static_cast<std::int64_t>(s.size() + sub.size()) / Engine::kWorkBytesPerStep);
    const void* p = memmem(s.data(), s.size(), sub.data(), sub.size());
    return Value::Int(p ? static_cast<const char*>(p) - s.data() + 1 : 0);
  };
  m["DELETE"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 3, 3, "Delete");
    Value* p = VarArg(E, At, A, 0);
    std::string s = ToText(E, At, *p);
    const std::int64_t i = ToInt(E, At, A[1]->Eval(E)), n = ToInt(E, At, A[2]->Eval(E));
    // A start outside the text or a count of 0 or less removes nothing, and a count past the end
    // stops at the end: Delete on 'abcdef' with 2 and 3 leaves 'aef'.
    if (i >= 1 && i <= static_cast<std::int64_t>(s.size()) && n > 0)
      s.erase(static_cast<std::size_t>(i - 1), static_cast<std::size_t>(n));
    E.Store(At, *p, Value::Str(s));
    return Value();
  };
  m["INSERT"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 3, 3, "Insert");
    const std::string sub = ToText(E, At, A[0]->Eval(E));
    Value* p = VarArg(E, At, A, 1);
    std::string s = ToText(E, At, *p);
    std::int64_t i = ToInt(E, At, A[2]->Eval(E));
    // A position of 0 or less inserts at the front, and one past the end appends, which is why the
    // upper bound is the length plus 1.
    i = std::clamp<std::int64_t>(i, 1, static_cast<std::int64_t>(s.size()) + 1);
    E.CheckLength(At, static_cast<std::int64_t>(s.size() + sub.size()));
    s.insert(static_cast<std::size_t>(i - 1), sub);
    E.Store(At, *p, Value::Str(s));
    return Value();
  };
  auto str1 = [&m](const char* name, std::string (*f)(std::string)) {
    m[name] = [name, f](Engine& E, std::vector<ExprP>& A, Node& At) {
      Need(E, At, A, 1, 1, name);
      Value r = Value::Str(f(ToText(E, At, A[0]->Eval(E))));
      // Tested on the result, because a function may return more than it was given: QuotedStr
      // doubles quotes and adds two.
      E.CheckLength(At, static_cast<std::int64_t>(r.s.size()));
      return r;
    };
  };
  str1("UPPERCASE", [](std::string s) { return Upper(s); });
  str1("LOWERCASE", [](std::string s) {
    // Changes the ASCII letters alone. The bytes of longer UTF-8 characters lie above that range,
    // so they pass through whole.
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
  });
  str1("TRIM", [](std::string s) {
    const std::size_t a = s.find_first_not_of(" \t\r\n\f\v"), b = s.find_last_not_of(" \t\r\n\f\v");
    // When nothing but white space is found both positions are npos, so testing the first is
    // enough to keep substr from being called with them.
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
  });
  str1("TRIMLEFT", [](std::string s) {
    const std::size_t a = s.find_first_not_of(" \t\r\n\f\v");
    return a == std::string::npos ? std::string() : s.substr(a);
  });
  str1("TRIMRIGHT", [](std::string s) {
    const std::size_t b = s.find_last_not_of(" \t\r\n\f\v");
    return b == std::string::npos ? std::string() : s.substr(0, b + 1);
  });
  str1("QUOTEDSTR", [](std::string s) {
    std::string q = "'";
    // The quote is doubled as Pascal writes it, so the text it's becomes 'it''s'.
    for (char c : s) q += c == '\'' ? std::string("''") : std::string(1, c);
    return q + "'";
  });
  m["STRINGOFCHAR"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 2, 2, "StringOfChar");
    const std::string c = ToText(E, At, A[0]->Eval(E));
    const std::int64_t n = ToInt(E, At, A[1]->Eval(E));
    if (c.size() != 1) E.Raise(At, "Exception", "StringOfChar needs a Char");
    E.CheckLength(At, n);
    // A negative count gives an empty text; without the max it would turn into a huge unsigned
    // length.
    return Value::Str(std::string(static_cast<std::size_t>(std::max<std::int64_t>(0, n)), c[0]));
  };
  m["INTTOSTR"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 1, "IntToStr");
    Value v = A[0]->Eval(E);
    // Strict on purpose of the message: a float is not rounded silently, and the error names the
    // routine to use for it.
    if (v.t != VT::Int)
      E.Raise(At, "EConvertError", "IntToStr needs an integer (use FloatToStr for " + TypeName(v) + ")");
    return Value::Str(std::to_string(v.i));
  };
  m["INTTOHEX"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 2, 2, "IntToHex");
    const std::int64_t v = ToInt(E, At, A[0]->Eval(E));
    const std::int64_t d = ToInt(E, At, A[1]->Eval(E));
    char buf[32];
    // d is the least number of digits, so 255 with 4 gives 00FF and a longer number is not cut.
    // The clamp to 16 keeps the text within buf. -1 is shown in its 32-bit form, FFFFFFFF.
    std::snprintf(buf, sizeof buf, "%0*llX", static_cast<int>(std::clamp<std::int64_t>(d, 0, 16)),
                  static_cast<unsigned long long>(v < 0 ? static_cast<std::uint32_t>(v) : v));
    return Value::Str(buf);
  };
  m["FLOATTOSTR"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 1, "FloatToStr");
    return Value::Str(Local(FloatToStrG(ToFloat(E, At, A[0]->Eval(E)))));
  };
  m["STRTOINT"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 1, "StrToInt");
    const std::string s = ToText(E, At, A[0]->Eval(E));
    std::int64_t v = 0;
    if (!ParseInt(s, v)) E.Raise(At, "EConvertError", "'" + s + "' is not a valid integer value");
    return Value::Int(v);
  };
  m["STRTOINTDEF"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 2, 2, "StrToIntDef");
    const std::string s = ToText(E, At, A[0]->Eval(E));
    std::int64_t v = 0;
    // The default is evaluated only if the text is no number. ParseInt may have left something in
    // v, and this overwrites it.
    if (!ParseInt(s, v)) v = ToInt(E, At, A[1]->Eval(E));
    return Value::Int(v);
  };
  m["STRTOFLOAT"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 1, "StrToFloat");
    return Value::Float(ParseFloat(E, At, ToText(E, At, A[0]->Eval(E))));
  };
  m["FORMAT"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 2, 2, "Format");
    const std::string f = ToText(E, At, A[0]->Eval(E));
    Value args = A[1]->Eval(E);
    if (args.t != VT::Array) E.Raise(At, "Exception", "Format needs its arguments in brackets");
    Value r = Value::Str(FormatImpl(E, At, f, args.a->items));
    E.CheckLength(At, static_cast<std::int64_t>(r.s.size()));
    return r;
  };
  m["FORMATFLOAT"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 2, 2, "FormatFloat");
    const std::string f = ToText(E, At, A[0]->Eval(E));
    return Value::Str(FormatFloatImpl(E, At, f, ToFloat(E, At, A[1]->Eval(E))));
  };
  m["SAMETEXT"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 2, 2, "SameText");
    return Value::Bool(Upper(ToText(E, At, A[0]->Eval(E))) == Upper(ToText(E, At, A[1]->Eval(E))));
  };
  m["COMPARETEXT"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 2, 2, "CompareText");
    const int c = Upper(ToText(E, At, A[0]->Eval(E))).compare(Upper(ToText(E, At, A[1]->Eval(E))));
    // compare promises just the sign of its result, so it is reduced to -1, 0 or 1 for scripts
    // that test for those values.
    return Value::Int(c < 0 ? -1 : c > 0 ? 1 : 0);
  };
  m["CONCAT"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    std::string s;
    for (auto& a : A) {
      const std::string t = ToText(E, At, a->Eval(E));
      // Checked before each part is added, so the joined text does not go over the limit even for
      // a moment.
      E.CheckLength(At, static_cast<std::int64_t>(s.size() + t.size()));
      s += t;
    }
    return Value::Str(s);
  };
  // ---- Dates and times
  m["NOW"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 0, 0, "Now");
    return Value::Float(platform::Now());
  };
  m["DATE"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 0, 0, "Date");
    return Value::Float(DateOf(platform::Now()));
  };
  m["TIME"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 0, 0, "Time");
    // The clock is read once, so that the moment and the day taken from it belong together. Two
    // readings either side of midnight would give a time that is a whole day out.
    const double n = platform::Now();
    return Value::Float(n - DateOf(n));
  };
  m["ENCODEDATE"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 3, 3, "EncodeDate");
    // The arguments are evaluated first, in order. C++ leaves open in which order the arguments of
    // the call below are worked out, so evaluating them there could change the order of a script's
    // side effects.
    const auto v = Eval(E, A);
    return Value::Float(EncodeDateChecked(E, At, ToInt(E, At, v[0]), ToInt(E, At, v[1]), ToInt(E, At, v[2])));
  };
  m["ENCODETIME"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 4, 4, "EncodeTime");
    const auto v = Eval(E, A);
    return Value::Float(EncodeTimeChecked(E, At, ToInt(E, At, v[0]), ToInt(E, At, v[1]), ToInt(E, At, v[2]),
                                          ToInt(E, At, v[3])));
  };
  m["DECODEDATE"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 4, 4, "DecodeDate");
    const platform::LocalTime t = platform::DecodeDateTime(DateArg(E, At, ToFloat(E, At, A[0]->Eval(E))));
    const int parts[] = {t.Year, t.Month, t.Day};
    // The date has been checked and taken apart before this loop, so a bad one changes none of the
    // variables. k + 1 skips the date, which is the first argument.
    for (int k = 0; k < 3; ++k) {
      Expr& x = *A[static_cast<std::size_t>(k) + 1];
      const Value v = Value::Int(parts[k]);
      x.Assign(E, x.type ? Coerce(E, At, x.type, v) : v);
    }
    return Value();
  };
  m["DECODETIME"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 5, 5, "DecodeTime");
    const platform::LocalTime t = platform::DecodeDateTime(DateArg(E, At, ToFloat(E, At, A[0]->Eval(E))));
    const int parts[] = {t.Hour, t.Minute, t.Second, t.Millisecond};
    for (int k = 0; k < 4; ++k) {
      Expr& x = *A[static_cast<std::size_t>(k) + 1];
      const Value v = Value::Int(parts[k]);
      x.Assign(E, x.type ? Coerce(E, At, x.type, v) : v);
    }
    return Value();
  };
  m["DAYOFWEEK"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    return Value::Int(DayOfWeekOf(DateArg(E, At, F1(E, A, At, "DayOfWeek"))));
  };
  m["ISLEAPYEAR"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 1, "IsLeapYear");
    const std::int64_t y = ToInt(E, At, A[0]->Eval(E));
    return Value::Bool((y % 4 == 0 && y % 100 != 0) || y % 400 == 0);
  };
  m["INCMONTH"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 2, "IncMonth");
    const double dt = DateArg(E, At, ToFloat(E, At, A[0]->Eval(E)));
    const std::int64_t n = A.size() > 1 ? ToInt(E, At, A[1]->Eval(E)) : 1;
    platform::LocalTime t = platform::DecodeDateTime(dt);
    std::int64_t months = 0;
    // Counts the months from year 0, so that 12 is January of year 1 and 10000 * 12 the first
    // month past year 9999. The builtin catches a step so large that the sum itself would
    // overflow.
    if (__builtin_add_overflow(static_cast<std::int64_t>(t.Year) * 12 + (t.Month - 1), n, &months) ||
        months < 12 || months >= 10000 * 12)
      E.Raise(At, "EConvertError", "Invalid argument to date encode");
    // 31 January 2024 and one month: 2024 * 12 + 0 + 1 = 24289, which splits into year 2024 and
    // remainder 1, February. The day is then lowered until it exists, here to 29.
    const int y = static_cast<int>(months / 12), mo = static_cast<int>(months % 12) + 1;
    int d = t.Day;
    while (!ValidDate(y, mo, d) && d > 28) --d;
    // The encoded date is a whole day, so the time of day is taken from the original and added
    // back.
    return Value::Float(EncodeDateChecked(E, At, y, mo, d) + (dt - std::floor(dt)));
  };
  m["DATETOSTR"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    return Value::Str(FormatDateTimeImpl(E, At, "dd/mm/yyyy", F1(E, A, At, "DateToStr")));
  };
  m["TIMETOSTR"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    return Value::Str(FormatDateTimeImpl(E, At, "hh:nn:ss", F1(E, A, At, "TimeToStr")));
  };
  m["DATETIMETOSTR"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    const double dt = F1(E, A, At, "DateTimeToStr");
    // A value without a fraction is midnight and is shown as a date alone.
    return Value::Str(dt == std::floor(dt) ? FormatDateTimeImpl(E, At, "dd/mm/yyyy", dt)
                                           : FormatDateTimeImpl(E, At, "dd/mm/yyyy hh:nn:ss", dt));
  };
  m["FORMATDATETIME"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 2, 2, "FormatDateTime");
    const std::string f = ToText(E, At, A[0]->Eval(E));
    Value r = Value::Str(FormatDateTimeImpl(E, At, f, ToFloat(E, At, A[1]->Eval(E))));
    E.CheckLength(At, static_cast<std::int64_t>(r.s.size()));
    return r;
  };
  m["STRTODATE"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 1, "StrToDate");
    return Value::Float(StrToDateImpl(E, At, ToText(E, At, A[0]->Eval(E))));
  };
  m["STRTOTIME"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 1, "StrToTime");
    return Value::Float(StrToTimeImpl(E, At, ToText(E, At, A[0]->Eval(E))));
  };
  m["STRTODATETIME"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 1, "StrToDateTime");
    std::string s = ToText(E, At, A[0]->Eval(E));
    // Leading blanks are removed first, since the first blank is taken as the border between date
    // and time. Without one the whole text is a date.
    s.erase(0, s.find_first_not_of(' '));
    const std::size_t sp = s.find(' ');
    if (sp == std::string::npos) return Value::Float(StrToDateImpl(E, At, s));
    return Value::Float(StrToDateImpl(E, At, s.substr(0, sp)) + StrToTimeImpl(E, At, s.substr(sp + 1)));
  };
  // ---- Random numbers (the script's own generator: runs repeat when seeded)
  m["RANDOM"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 0, 1, "Random");
    E.randSeed = E.randSeed * 134775813u + 1u;
    // The divisor is 2 to the power 32, so r stays below 1 and Random(n) gives 0 to n - 1. The
    // generator has moved on by now, so a call with n of 0 or less uses up a number as well.
    const double r = E.randSeed / 4294967296.0;
    if (A.empty()) return Value::Float(r);
    const std::int64_t n = ToInt(E, At, A[0]->Eval(E));
    if (n <= 0) return Value::Int(0);
    return Value::Int(static_cast<std::int64_t>(r * static_cast<double>(n)));
  };
  m["RANDOMIZE"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 0, 0, "Randomize");
    E.randSeed = static_cast<std::uint32_t>(platform::Now() * 86400000.0);
    return Value();
  };
  m["RANDSEED"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 1, "RandSeed");
    E.randSeed = static_cast<std::uint32_t>(ToInt(E, At, A[0]->Eval(E)));
    return Value();
  };
  // ---- Dialogs
  m["SHOWMESSAGE"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 1, "ShowMessage");
    const std::string text = ToStr(A[0]->Eval(E));
    bool goOn = true;
    {
      // The inner block ends the wait as soon as the box is answered, before Stop can be raised.
      const Engine::UserWait wait(E);
      goOn = E.Host().ShowMessage(text);
    }
    if (!goOn) E.Stop(At, "The script was stopped by the user from its message box");
    return Value();
  };
  m["INPUTQUERY"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 3, 3, "InputQuery");
    const std::string cap = ToText(E, At, A[0]->Eval(E)), prompt = ToText(E, At, A[1]->Eval(E));
    Value* p = VarArg(E, At, A, 2);
    // The host starts from the variable's present text and edits this copy. It is stored back if
    // the user agreed, so cancelling leaves the variable alone.
    std::string v = ToText(E, At, *p);
    bool ok = false;
    {
      const Engine::UserWait wait(E);
      ok = E.Host().InputQuery(cap, prompt, v);
    }
    if (ok) *p = Value::Str(v);
    return Value::Bool(ok);
  };
  // ---- Text files and the console
  m["WRITE"] = [](Engine& E, std::vector<ExprP>& A, Node& At) { return DoWrite(E, A, At, false); };
  m["WRITELN"] = [](Engine& E, std::vector<ExprP>& A, Node& At) { return DoWrite(E, A, At, true); };
  m["READLN"] = [](Engine& E, std::vector<ExprP>& A, Node& At) { return DoRead(E, A, At); };
  // Read is a copy of the same routine and takes a whole line too. Copies like this one have to
  // follow the entry they copy, as m[...] would make an empty function for a name not yet in the
  // table.
  m["READ"] = m["READLN"];
  m["ASSIGNFILE"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 2, 2, "AssignFile");
    // The variable gets a new object in the Closed state. The file itself is not touched until
    // Reset, Rewrite or Append.
    Value* p = VarArg(E, At, A, 0);
    *p = Value::Obj(std::make_shared<TextFileObject>(ToText(E, At, A[1]->Eval(E))));
    return Value();
  };
  m["ASSIGN"] = m["ASSIGNFILE"];
  // Makes the three ways to open a file: 0 reads, 1 writes from scratch and 2 writes on at the
  // end.
  auto open = [](int how) {
    return [how](Engine& E, std::vector<ExprP>& A, Node& At) {
      Need(E, At, A, 1, 1, "Reset");
      TextFileObject* f = FileArg(E, A);
      if (!f) E.Raise(At, "EInOutError", "A text file variable is needed");
      // A file that is still open for writing is closed first, which also writes out what was
      // buffered, so a Reset on the same variable reads back the text just written.
      f->out.close();
      if (how == 0) {
        // The whole file is read now, so ReadLn and Eof work on this copy and later changes to the
        // file are not seen until the next Reset.
        f->lines = ReadTextFile(E, At, f->path, "EInOutError", "File not found: " + f->path);
        // The lines stay in memory for as long as the variable holds them, so both the string
        // objects and their text are charged to the run.
        E.Allocate(At, static_cast<std::int64_t>(f->lines.size() * sizeof(std::string)));
        for (const auto& l : f->lines) E.Allocate(At, static_cast<std::int64_t>(l.size()));
        f->pos = 0;
        f->mode = TextFileObject::Reading;
      } else {
        f->out.open(f->path,
                    how == 1 ? std::ios::binary | std::ios::trunc : std::ios::binary | std::ios::app);
        // close on a stream that was not open sets its fail bit, but a successful open clears it
        // again, so this tests the opening alone.
        if (!f->out) E.Raise(At, "EInOutError", "Cannot create file " + f->path);
        f->mode = TextFileObject::Writing;
      }
      return Value();
    };
  };
  m["RESET"] = open(0);
  m["REWRITE"] = open(1);
  m["APPEND"] = open(2);
  m["CLOSEFILE"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 1, "CloseFile");
    // Closing writes out the buffered text. A file that is closed already is no error, and the
    // mode makes later reads and writes fail with a message.
    if (TextFileObject* f = FileArg(E, A)) {
      f->out.close();
      f->mode = TextFileObject::Closed;
    }
    return Value();
  };
  m["CLOSE"] = m["CLOSEFILE"];
  m["EOF"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 1, "Eof");
    TextFileObject* f = FileArg(E, A);
    if (!f) E.Raise(At, "EInOutError", "A text file variable is needed");
    // True as well for a file that is not open for reading, so that a loop "while not Eof" ends at
    // once instead of asking for lines.
    return Value::Bool(f->mode != TextFileObject::Reading || f->pos >= f->lines.size());
  };
  m["FILEEXISTS"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 1, "FileExists");
    // The kind of file from its entry alone: opening a named pipe or a
    // device to see whether it is there could wait for ever. Only a file
    // that can be read as one is one (as Reset and LoadFromFile take it).
    std::error_code ec;
    // With the error_code a failed lookup gives False to the script and throws nothing.
    return Value::Bool(
        std::filesystem::is_regular_file(std::filesystem::path(ToText(E, At, A[0]->Eval(E))), ec));
  };
  // ---- Others
  m["ASSIGNED"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 1, "Assigned");
    Value v = A[0]->Eval(E);
    // A value that is no object at all, such as a number, gives False and not an error.
    return Value::Bool(v.t == VT::Object && v.o);
  };
  // Lets go of this variable's hold on the object. If another variable shares it, the object lives
  // on there.
  m["FREEANDNIL"] = [](Engine& E, std::vector<ExprP>& A, Node& At) {
    Need(E, At, A, 1, 1, "FreeAndNil");
    *VarArg(E, At, A, 0) = Value();
    return Value();
  };
  // The return type is spelled out because the body has no return statement: it would be taken as
  // void and not fit the table. The throw leaves however many script calls are active at once. An
  // argument is accepted but not evaluated.
  m["HALT"] = [](Engine& E, std::vector<ExprP>& A, Node& At) -> Value {
    Need(E, At, A, 0, 1, "Halt");
    throw HaltSignal{};
  };
  return m;
}

// Both bounds are inclusive; Low, High and the range check in Inc and Dec read them from here.
TypeInfo MakeInt(const char* name, std::int64_t lo, std::int64_t hi) {
  TypeInfo t;
  t.kind = TK::Integer;
  t.name = name;
  t.lo = lo;
  t.hi = hi;
  return t;
}

TypeInfo Make(TK k, const char* name, const char* cls = "") {
  TypeInfo t;
  t.kind = k;
  t.name = name;
  t.className = cls;
  return t;
}

const std::map<std::string, TypeInfo>& StandardTypes() {
  // Built on the first call and not changed afterwards, which matters because StandardType hands
  // out pointers into it.
  static const std::map<std::string, TypeInfo> types = [] {
    std::map<std::string, TypeInfo> m;
    // Integer has the 32-bit range although a script value holds 64 bits, so the bounds stored
    // here are what limits a variable.
    m["INTEGER"] = MakeInt("Integer", INT32_MIN, INT32_MAX);
    m["LONGINT"] = MakeInt("Longint", INT32_MIN, INT32_MAX);
    m["CARDINAL"] = MakeInt("Cardinal", 0, UINT32_MAX);
    m["LONGWORD"] = MakeInt("Longword", 0, UINT32_MAX);
    m["DWORD"] = MakeInt("DWORD", 0, UINT32_MAX);
    m["UINT"] = MakeInt("UINT", 0, UINT32_MAX);
    m["HWND"] = MakeInt("HWND", INT32_MIN, INT32_MAX);
    m["BYTE"] = MakeInt("Byte", 0, 255);
    m["SHORTINT"] = MakeInt("Shortint", -128, 127);
    m["WORD"] = MakeInt("Word", 0, 65535);
    m["SMALLINT"] = MakeInt("Smallint", -32768, 32767);
    m["INT64"] = MakeInt("Int64", INT64_MIN, INT64_MAX);
    m["SINGLE"] = Make(TK::Single, "Single");
    m["DOUBLE"] = Make(TK::Double, "Double");
    // Extended and Real are both kept as Double, and so have its precision.
    m["EXTENDED"] = Make(TK::Double, "Extended");
    m["REAL"] = Make(TK::Double, "Real");
    m["CURRENCY"] = Make(TK::Currency, "Currency");
    m["TDATETIME"] = Make(TK::DateTime, "TDateTime");
    m["DATETIME"] = Make(TK::DateTime, "DateTime");
    m["TDATE"] = Make(TK::DateTime, "TDate");
    m["TTIME"] = Make(TK::DateTime, "TTime");
    m["BOOLEAN"] = Make(TK::Boolean, "Boolean");
    m["CHAR"] = Make(TK::Char, "Char");
    m["ANSICHAR"] = Make(TK::Char, "AnsiChar");
    m["STRING"] = Make(TK::String, "String");
    m["ANSISTRING"] = Make(TK::String, "AnsiString");
    // The string names share one kind and carry no length of their own, so a ShortString is not
    // limited to 255 characters by its type.
    m["SHORTSTRING"] = Make(TK::String, "ShortString");
    m["WIDESTRING"] = Make(TK::String, "WideString");
    m["PCHAR"] = Make(TK::String, "PChar");
    m["VARIANT"] = Make(TK::Variant, "Variant");
    m["TEXTFILE"] = Make(TK::TextFile, "TextFile");
    m["TEXT"] = Make(TK::TextFile, "Text");
    m["TCLOSEACTION"] = MakeInt("TCloseAction", 0, 3);
    m["TMODALRESULT"] = MakeInt("TModalResult", INT32_MIN, INT32_MAX);
    for (const char* c :
         {"TOBJECT",   "TSTRINGLIST", "TSTRINGS",  "TFORM",   "TSCRIPTFORM", "TCOMPONENT", "TAPPLICATION",
          "TEDIT",     "TLABEL",      "TBUTTON",   "TBITBTN", "TMEMO",       "TCHECKBOX",  "TRADIOBUTTON",
          "TCOMBOBOX", "TLISTBOX",    "TGROUPBOX", "TPANEL",  "TSTRINGGRID", "TSPINEDIT",  "EXCEPTION"})
      m[c] = Make(TK::Object, c, c);
    // The class names above become object types that use the same upper case name both as type
    // name and as class name.
    return m;
  }();
  return types;
}

}  // namespace

const std::unordered_map<std::string, BuiltinFn>& Builtins() {
  // A local static is built once, on first use, and C++ makes that sound even if two threads
  // arrive together. The reference stays good until the program ends.
  static const std::unordered_map<std::string, BuiltinFn> m = MakeBuiltins();
  return m;
}

const TypeInfo* StandardType(const std::string& U) {
  const auto& t = StandardTypes();
  // U must be in upper case, like the keys. The pointer leads into the static table, so the caller
  // may keep it but does not own it; an unknown name gives null.
  auto f = t.find(U);
  return f == t.end() ? nullptr : &f->second;
}

bool StandardConstant(const std::string& U, Value& Out) {
  static const std::map<std::string, Value> c = [] {
    std::map<std::string, Value> m;
    m["TRUE"] = Value::Bool(true);
    m["FALSE"] = Value::Bool(false);
    // The largest 32-bit value, in step with High(Integer), and not the largest number a script
    // value can hold.
    m["MAXINT"] = Value::Int(INT32_MAX);
    m["PI"] = Value::Float(3.1415926535897932385);
    m["MAXSINGLE"] = Value::Float(3.4028234663852886e38);
    m["SLINEBREAK"] = Value::Str("\n");
    m["CRLF"] = Value::Str("\r\n");
    // The desktop message box's buttons, icons and answers.
    const std::pair<const char*, int> ints[] = {{"MB_OK", 0},
                                                {"MB_OKCANCEL", 1},
                                                {"MB_YESNOCANCEL", 3},
                                                {"MB_YESNO", 4},
                                                {"MB_ICONERROR", 16},
                                                {"MB_ICONQUESTION", 32},
                                                {"MB_ICONWARNING", 48},
                                                {"MB_ICONINFORMATION", 64},
                                                {"IDOK", 1},
                                                {"IDCANCEL", 2},
                                                {"IDYES", 6},
                                                {"IDNO", 7},
                                                {"CANONE", 0},
                                                {"CAHIDE", 1},
                                                {"CAFREE", 2},
                                                {"CAMINIMIZE", 3},
                                                {"MRNONE", 0},
                                                {"MROK", 1},
                                                {"MRCANCEL", 2},
                                                {"MRYES", 6},
                                                {"MRNO", 7},
                                                {"CLRED", 0x0000FF},
                                                {"CLBLACK", 0},
                                                {"CLWHITE", 0xFFFFFF}};
    for (const auto& [n, v] : ints) m[n] = Value::Int(v);
    return m;
  }();
  auto f = c.find(U);
  // Out is left as it was when the name is unknown, so the caller has to look at the result.
  if (f == c.end()) return false;
  Out = f->second;
  return true;
}

bool IsLibraryUnit(const std::string& U) {
  static const char* const units[] = {"CLASSES",  "GRAPHICS", "CONTROLS",  "FORMS",   "DIALOGS",  "TYPES",
                                      "SYSUTILS", "STDCTRLS", "EXTCTRLS",  "BUTTONS", "WINDOWS",  "MESSAGES",
                                      "VARIANTS", "MATH",     "DATEUTILS", "GRIDS",   "COMCTRLS", "SPIN",
                                      "STRUTILS", "SYSTEM",   "MENUS"};
  return std::find(std::begin(units), std::end(units), U) != std::end(units);
}

// Gives the direct parent alone; ExceptionObject::InheritsFrom calls it again and again to climb.
// A parent named here needs an entry of its own, or the climb breaks off there and the classes
// above it are no longer matched. Parent is not changed for an unknown class.
bool IsStandardClass(const std::string& U, std::string& Parent) {
  static const std::map<std::string, std::string> classes = {{"TOBJECT", ""},
                                                             {"EXCEPTION", "TOBJECT"},
                                                             {"ECONVERTERROR", "EXCEPTION"},
                                                             {"EMATHERROR", "EXCEPTION"},
                                                             {"EDIVBYZERO", "EINTERROR"},
                                                             {"EINTERROR", "EXCEPTION"},
                                                             {"ERANGEERROR", "EINTERROR"},
                                                             {"EINTOVERFLOW", "EINTERROR"},
                                                             {"EZERODIVIDE", "EMATHERROR"},
                                                             {"EINVALIDOP", "EMATHERROR"},
                                                             {"EOVERFLOW", "EMATHERROR"},
                                                             {"EINOUTERROR", "EXCEPTION"},
                                                             {"EACCESSVIOLATION", "EXCEPTION"},
                                                             {"ESTACKOVERFLOW", "EXCEPTION"},
                                                             {"ESTRINGLISTERROR", "EXCEPTION"},
                                                             {"EFOPENERROR", "EXCEPTION"},
                                                             {"EFCREATEERROR", "EXCEPTION"},
                                                             {"EABORT", "EXCEPTION"},
                                                             {"TSTRINGLIST", "TOBJECT"},
                                                             {"TSTRINGS", "TOBJECT"},
                                                             {"TFORM", "TOBJECT"},
                                                             {"TSCRIPTFORM", "TFORM"}};
  auto f = classes.find(U);
  if (f == classes.end()) return false;
  Parent = f->second;
  return true;
}

Value MakeException(const std::string& ClassName, const std::string& Message) {
  // The name is put in upper case here so that it matches the class table and the names that
  // handlers are compared with.
  return Value::Obj(std::make_shared<ExceptionObject>(Upper(ClassName), Message));
}

std::shared_ptr<ScriptObject> MakeStringList() { return std::make_shared<StringListObject>(); }

namespace {

class ApplicationObj : public ScriptObject {
public:
  std::string ClassName() const override { return "TAPPLICATION"; }
  bool Get(Engine&, const std::string& N, Value& Out) override {
    if (N != "TITLE") return false;
    Out = Value::Str(title_);
    return true;
  }
  bool Set(Engine&, const std::string& N, const Value& V) override {
    if (N != "TITLE") return false;
    title_ = ToStr(V);
    return true;
  }
  bool Call(Engine& E, const std::string& N, std::vector<Value>&, Value& Out) override {
    // Accepted so that scripts calling it run, but nothing is done. Other names are tried as
    // properties.
    if (N == "PROCESSMESSAGES") return true;
    return Get(E, N, Out);
  }

private:
  std::string title_ = "Lintora";
};

}  // namespace

// Makes a new object on each call, with a title of its own. A caller that wants a title set by a
// script to last must keep the object it was given.
std::shared_ptr<ScriptObject> ApplicationObject() { return std::make_shared<ApplicationObj>(); }

// The script works directly on List, so its changes show there at once. List stays the caller's
// and has to outlive the object returned, including copies that a script keeps.
std::shared_ptr<ScriptObject> WrapStringList(platform::TStringList* List) {
  return std::make_shared<StringListObject>(List);
}

}  // namespace script
