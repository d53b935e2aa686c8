/*
 * Turns a form description into a tree of objects, then lists the event handlers that tree names.
 * The whole text is tokenized first; a recursive parser reads the tokens once, forwards, each
 * object taking its properties and child objects up to its own end. The first syntax error throws
 * with the position of the current token, so a caller gets a whole tree or none. Events are
 * collected in a separate walk over the finished tree.
 */
#include "pages/script_sfm.h"

#include <algorithm>

#include "pages/script_lexer.h"
#include "pages/script_value.h"

namespace script {

// The scan returns the first match when a name occurs twice. The pointer leads into props, so it
// holds only while that vector is left unchanged.
const SfmValue* SfmObject::Prop(const std::string& Name) const {
  const std::string u = Upper(Name);
  for (const auto& [n, v] : props)
    if (Upper(n) == u) return &v;
  return nullptr;
}

namespace {

class SfmParser {
public:
  SfmParser(const std::string& Text, const std::string& File) : file_(File), t_(Tokenize(Text, File)) {}

  SfmObject Object() {
    const Token& k = Cur();
    if (k.kind != Tok::Ident || (k.text != "OBJECT" && k.text != "INHERITED" && k.text != "INLINE"))
      Fail("'object' expected");
    // Real forms nest a few levels; a file from elsewhere must not exhaust the stack.
    if (depth_ >= MaxDepth) Fail("Objects nested too deeply");
    // The outermost object enters at depth 0, so 64 nested levels parse and the 65th fails.
    ++depth_;
    // Lowers the depth on a return and on a throw alike, so only objects still open count and
    // siblings do not add up.
    struct Leave {
      int& d;
      ~Leave() { --d; }
    } leave{depth_};
    Next();
    SfmObject o;
    o.name = IdentRaw();
    if (Sym(":")) o.className = IdentRaw();
    while (!(Cur().kind == Tok::Ident && Cur().text == "END")) {
      if (Cur().kind == Tok::End) Fail("'end' expected");
      if (Cur().kind == Tok::Ident &&
          (Cur().text == "OBJECT" || Cur().text == "INHERITED" || Cur().text == "INLINE")) {
        o.children.push_back(Object());
        continue;
      }
      // A dotted name becomes one flat key, such as Font.Name; CollectEvents looks for
      // SaveEvents.Strings in that form.
      std::string name = IdentRaw();
      while (Sym(".")) name += "." + IdentRaw();
      if (!Sym("=")) Fail("'=' expected");
      o.props.push_back({name, PropValue()});
    }
    Next();
    return o;
  }

  void AtEnd() {
    if (Cur().kind != Tok::End) Fail("Text after the form's end");
  }

private:
  static constexpr int MaxDepth = 64;
  // The token list always ends with an end token; the parser never moves past it.
  const Token& Cur() const { return t_[std::min(p_, t_.size() - 1)]; }
  const Token& Next() {
    const Token& t = Cur();
    if (t.kind != Tok::End) ++p_;
    return t;
  }
  [[noreturn]] void Fail(const std::string& m) const {
    throw ScriptError(true, file_, Cur().line, Cur().col, m);
  }
  bool Sym(const char* s) {
    if (Cur().kind == Tok::Sym && Cur().text == s) {
      Next();
      return true;
    }
    return false;
  }
  std::string IdentRaw() {
    if (Cur().kind != Tok::Ident) Fail("Name expected");
    return Next().raw;
  }
  SfmValue PropValue() {
    SfmValue v;
    bool neg = false;
    if (Sym("-")) neg = true;
    const Token& c = Cur();
    if (c.kind == Tok::Int) {
      // Written numbers beyond the integer range (read as negative) are refused.
      if (c.i < 0) Fail("Number out of range");
      v.kind = SfmValue::Int;
      v.i = neg ? -c.i : c.i;
      Next();
    } else if (c.kind == Tok::Real) {
      v.kind = SfmValue::Float;
      v.f = neg ? -c.f : c.f;
      Next();
    } else if (c.kind == Tok::Str) {
      v.kind = SfmValue::Str;
      v.s = c.text;
      Next();
      while (Sym("+")) {
        if (Cur().kind != Tok::Str) Fail("String expected");
        v.s += Next().text;
      }
    } else if (c.kind == Tok::Ident) {
      v.kind = SfmValue::Ident;
      v.s = c.raw;
      Next();
      while (Sym(".")) v.s += "." + IdentRaw();
    } else if (Sym("[")) {
      v.kind = SfmValue::Set;
      while (!Sym("]")) {
        v.items.push_back(IdentRaw());
        // Commas are optional here. An unclosed set ends in IdentRaw's error at the end token.
        Sym(",");
      }
    } else if (Sym("(")) {
      v.kind = SfmValue::List;
      while (!Sym(")")) {
        // Next stays on the end token, so without this check an unclosed list would add items
        // forever.
        if (Cur().kind == Tok::End) Fail("')' expected");
        std::string item;
        if (Cur().kind == Tok::Str) {
          item = Next().text;
          while (Sym("+")) {
            if (Cur().kind != Tok::Str) Fail("String expected");
            item += Next().text;
          }
        } else {
          item = Next().text;
        }
        v.items.push_back(item);
      }
    } else if (Sym("<")) {
      // A collection: kept out, its items are not used.
      int depth = 1;
      // Starts inside the outer '<' and consumes its '>' too. Nested pairs are counted, and an
      // 'end' within an item is skipped instead of closing the object. If unclosed, this runs to
      // the end token and Object reports the missing 'end'.
      while (depth > 0 && Cur().kind != Tok::End) {
        if (Cur().kind == Tok::Sym && Cur().text == "<") ++depth;
        if (Cur().kind == Tok::Sym && Cur().text == ">") --depth;
        Next();
      }
      v.kind = SfmValue::List;
    } else {
      Fail("Property value expected");
    }
    return v;
  }
  std::string file_;
  std::vector<Token> t_;
  std::size_t p_ = 0;
  int depth_ = 0;
};

void CollectEvents(const SfmObject& o, bool root, std::vector<SfmEvent>& out) {
  for (const auto& [name, v] : o.props) {
    const std::string u = Upper(name);
    if (u.size() > 2 && u.compare(0, 2, "ON") == 0 && v.kind == SfmValue::Ident)
      out.push_back({root ? "Self" : o.name, name, v.s});
    if (u == "SAVEEVENTS.STRINGS" && v.kind == SfmValue::List)
      for (const std::string& line : v.items) {
        // "Self.OnClose=Form2Close" or "btOK.OnClick=btOKClick"
        const std::size_t eq = line.find('='), dot = line.find('.');
        if (eq == std::string::npos || dot == std::string::npos || dot > eq) continue;
        // In btOK.OnClick=btOKClick the dot is at 4 and the equals sign at 12: the object is the
        // first 4 characters, the event 7 characters from 5, the handler the rest from 13.
        out.push_back({line.substr(0, dot), line.substr(dot + 1, eq - dot - 1), line.substr(eq + 1)});
      }
  }
  for (const SfmObject& c : o.children) CollectEvents(c, false, out);
}

}  // namespace

SfmObject ParseSfm(const std::string& Text, const std::string& FileName) {
  SfmParser p(Text, FileName);
  SfmObject o = p.Object();
  // Object stops after its own 'end', so text behind it would otherwise be dropped unnoticed.
  p.AtEnd();
  return o;
}

std::vector<SfmEvent> SfmEvents(const SfmObject& Root) {
  std::vector<SfmEvent> out;
  CollectEvents(Root, true, out);
  return out;
}

}  // namespace script
