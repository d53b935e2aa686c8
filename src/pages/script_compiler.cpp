#include "pages/script_compiler.h"

#include <algorithm>
#include <cmath>

#include "pages/script_lexer.h"
#include "pages/script_nodes.h"
#include "pages/script_sfm.h"

namespace script {

namespace {

// Wraps a node that several others refer to (the record or object of a with).
struct SharedExpr : Expr {
  Expr* e = nullptr;
  Value Eval(Engine& E) override { return e->Eval(E); }
  Value* Ref(Engine& E) override { return e->Ref(E); }
  void Assign(Engine& E, Value V) override { e->Assign(E, std::move(V)); }
};

// A type cast written as a call: Integer(x), Char(65), TForm2(Sender).
struct CastExpr : Expr {
  ExprP e;
  ~CastExpr() override { FreeLater(e); }
  Value Eval(Engine& E) override {
    Value v = e->Eval(E);
    switch (type->kind) {
      case TK::Integer:
      case TK::Enum:
      case TK::Subrange:
        if (v.t == VT::Float) {
          // As Trunc: a real beyond every Int64 has no integer.
          if (!(std::fabs(v.f) < 9.2e18)) E.Raise(*this, "EInvalidOp", "Invalid floating point operation");
          return Value::Int(static_cast<std::int64_t>(v.f));
        }
        return Coerce(E, *this, type, Value::Int(ToInt(E, *this, v)));
      case TK::Char:
        return Value::Char(static_cast<char>(v.IsText() ? (v.s.empty() ? 0 : v.s[0]) : ToInt(E, *this, v)));
      case TK::Boolean:
        return Value::Bool(v.t == VT::Bool ? v.i != 0 : ToInt(E, *this, v) != 0);
      case TK::Object:
        return v;
      default:
        return Coerce(E, *this, type, v);
    }
  }
};

bool KnownStringListMember(const std::string& n) {
  static const char* const names[] = {"ADD",        "CLEAR",        "COUNT",      "STRINGS",   "TEXT",
                                      "DELETE",     "INSERT",       "INDEXOF",    "SORTED",    "SORT",
                                      "FREE",       "VALUES",       "NAMES",      "COMMATEXT", "ASSIGN",
                                      "ADDSTRINGS", "LOADFROMFILE", "SAVETOFILE", "EXCHANGE"};
  return std::find(std::begin(names), std::end(names), n) != std::end(names);
}

class Compiler {
public:
  Compiler(Engine& E, Unit& U) : E_(E), P_(E.Prog()), U_(U) {}

  void Run() {
    toks_ = Tokenize(U_.source, U_.name);
    scopes_.emplace_back();  // the unit's own scope
    ParseUnit();
    for (LateIdent* l : late_) BindLate(*l);
    P_.unitScopes[Upper(U_.name)] = scopes_.front();
  }

private:
  // ---- Tokens

  const Token& Cur() const { return toks_[pos_]; }
  const Token& Peek(int k = 1) const { return toks_[std::min(pos_ + k, toks_.size() - 1)]; }
  bool IsSym(const char* s) const { return Cur().kind == Tok::Sym && Cur().text == s; }
  bool IsKw(const char* s) const { return Cur().kind == Tok::Ident && Cur().text == s; }
  [[noreturn]] void Fail(const std::string& m) { Fail(Cur(), m); }
  [[noreturn]] void Fail(const Token& t, const std::string& m) {
    throw ScriptError(true, U_.name, t.line, t.col, m);
  }
  std::string Describe(const Token& t) const {
    switch (t.kind) {
      case Tok::End:
        return "end of file";
      case Tok::Str:
        return "'" + t.text + "'";
      case Tok::Ident:
        return "'" + t.raw + "'";
      default:
        return "'" + t.text + "'";
    }
  }
  void ExpectSym(const char* s) {
    if (!IsSym(s)) Fail(std::string("'") + s + "' expected but " + Describe(Cur()) + " found");
    ++pos_;
  }
  void ExpectKw(const char* s) {
    if (!IsKw(s)) Fail(std::string("'") + s + "' expected but " + Describe(Cur()) + " found");
    ++pos_;
  }
  bool AcceptSym(const char* s) {
    if (!IsSym(s)) return false;
    ++pos_;
    return true;
  }
  bool AcceptKw(const char* s) {
    if (!IsKw(s)) return false;
    ++pos_;
    return true;
  }
  std::string Ident() {
    if (Cur().kind != Tok::Ident || IsReserved(Cur().text))
      Fail("Identifier expected but " + Describe(Cur()) + " found");
    return toks_[pos_++].text;
  }
  static bool IsReserved(const std::string& s) {
    static const char* const words[] = {
        "AND",       "ARRAY", "BEGIN",   "CASE",    "CONST", "DIV",       "DO",    "DOWNTO",
        "ELSE",      "END",   "EXCEPT",  "FINALLY", "FOR",   "FUNCTION",  "IF",    "IN",
        "IS",        "MOD",   "NOT",     "OF",      "OR",    "PROCEDURE", "RAISE", "RECORD",
        "REPEAT",    "SET",   "SHL",     "SHR",     "THEN",  "TO",        "TRY",   "TYPE",
        "UNTIL",     "USES",  "VAR",     "WHILE",   "WITH",  "XOR",       "AS",    "IMPLEMENTATION",
        "INTERFACE", "UNIT",  "PROGRAM", "NIL",     "CLASS", "OUT"};
    return std::find(std::begin(words), std::end(words), s) != std::end(words);
  }
  template <class T>
  std::unique_ptr<T> Make(const Token& at) {
    auto n = std::make_unique<T>();
    n->line = at.line;
    n->col = at.col;
    n->unit = &U_;
    return n;
  }

  // ---- Unit structure

  void ParseUnit() {
    while (Cur().kind == Tok::Directive) Directive(toks_[pos_++]);
    if (AcceptKw("UNIT") || AcceptKw("PROGRAM")) {
      Ident();
      ExpectSym(";");
    }
    AcceptKw("INTERFACE");
    for (;;) {
      while (Cur().kind == Tok::Directive) Directive(toks_[pos_++]);
      if (AcceptKw("IMPLEMENTATION")) continue;
      if (IsKw("USES")) {
        Uses();
        continue;
      }
      if (Declarations(true)) continue;
      break;
    }
    if (IsKw("BEGIN") || IsKw("INITIALIZATION")) {
      const Token at = Cur();
      ++pos_;
      auto c = Make<Compound>(at);
      StatementList(c->body, {"END"});
      ExpectKw("END");
      U_.init = std::move(c);
    } else if (!IsKw("END") && Cur().kind != Tok::End) {
      Fail("'begin' expected but " + Describe(Cur()) + " found");
    } else {
      AcceptKw("END");
    }
    if (!AcceptSym(".")) AcceptSym(";");
    if (Cur().kind != Tok::End) Fail("Text after the end of the unit");
  }

  void Directive(const Token& t) {
    // {$FORM TForm2, Unit2.sfm}
    std::string d = t.text;
    if (Upper(d.substr(0, 5)) != "FORM ") return;
    d = d.substr(5);
    const std::size_t comma = d.find(',');
    if (comma == std::string::npos) Fail(t, "Form directive needs a class and a form file");
    auto trim = [](std::string s) {
      s.erase(0, s.find_first_not_of(" \t"));
      s.erase(s.find_last_not_of(" \t") + 1);
      return s;
    };
    auto f = std::make_unique<FormDecl>();
    f->className = Upper(trim(d.substr(0, comma)));
    f->sfmFile = trim(d.substr(comma + 1));
    bool found = false;
    for (const auto& [name, text] : E_.Files())
      if (Upper(name) == Upper(f->sfmFile)) {
        f->sfmText = text;
        found = true;
      }
    if (!found) Fail(t, "Form file " + f->sfmFile + " not found");
    SfmObject root = ParseSfm(f->sfmText, f->sfmFile);
    U_.componentNames.clear();
    std::function<void(const SfmObject&)> collect = [&](const SfmObject& o) {
      for (const SfmObject& c : o.children) {
        U_.componentNames.push_back(Upper(c.name));
        collect(c);
      }
    };
    collect(root);
    Sym s;
    s.k = Sym::ClassRef;
    s.name = f->className;
    scopes_.front()[f->className] = s;
    U_.form = std::move(f);
  }

  void Uses() {
    ExpectKw("USES");
    do {
      const std::string name = Ident();
      while (AcceptSym(".")) Ident();
      if (AcceptKw("IN")) {
        if (Cur().kind != Tok::Str) Fail("File name expected");
        ++pos_;
      }
      if (P_.unitScopes.count(name)) {
        if (std::find(U_.uses.begin(), U_.uses.end(), name) == U_.uses.end()) U_.uses.push_back(name);
      } else if (!IsLibraryUnit(name)) {
        Fail(toks_[pos_ - 1], "Unit " + toks_[pos_ - 1].raw + " not found");
      }
    } while (AcceptSym(","));
    // The form template's main unit ends its uses clause without one.
    AcceptSym(";");
  }

  // Const, type, var and routine declarations; False when none starts here.
  bool Declarations(bool top) {
    if (IsKw("CONST")) {
      ++pos_;
      ConstSection();
      return true;
    }
    if (IsKw("TYPE")) {
      ++pos_;
      TypeSection();
      return true;
    }
    if (IsKw("VAR")) {
      ++pos_;
      VarSection(top);
      return true;
    }
    if (IsKw("PROCEDURE") || IsKw("FUNCTION")) {
      RoutineDecl();
      return true;
    }
    return false;
  }

  bool StartsDecl() const {
    return Cur().kind == Tok::Ident && !IsReserved(Cur().text) &&
           (Peek().kind == Tok::Sym && (Peek().text == "=" || Peek().text == ":" || Peek().text == ","));
  }

  void ConstSection() {
    while (StartsDecl()) {
      const Token at = Cur();
      const std::string name = Ident();
      const TypeInfo* t = nullptr;
      if (AcceptSym(":")) t = TypeDef();
      ExpectSym("=");
      Value v;
      if (t && (t->kind == TK::Array || t->kind == TK::Record))
        v = TypedConstant(t);
      else
        v = ConstValue(t);
      AcceptSym(";");
      Sym s;
      if (t && (t->kind == TK::Array || t->kind == TK::Record)) {
        s.k = Sym::Global;
        s.cell = NewCell(t, v);
        s.type = t;
      } else {
        s.k = Sym::Const;
        s.cval = v;
        s.type = t;
      }
      Declare(at, name, s);
    }
  }

  Value ConstValue(const TypeInfo* t) {
    const Token at = Cur();
    ExprP e = Expression();
    return Evaluate(*e, at, t);
  }

  // A constant, a bound or a default worked out now: its errors are compile
  // errors at its place, and Halt there has no run to end.
  Value Evaluate(Expr& e, const Token& at, const TypeInfo* t) {
    Value v;
    try {
      v = e.Eval(E_);
      if (t) v = Coerce(E_, e, t, v);
    } catch (const ScriptException& ex) {
      Fail(at, ex.message);
    } catch (const HaltSignal&) {
      Fail(at, "Halt cannot be called while compiling");
    }
    return v;
  }

  Value TypedConstant(const TypeInfo* t) {
    if (t->kind == TK::Array) {
      ExpectSym("(");
      Value v = Default(t);
      for (std::size_t k = 0; k < v.a->items.size(); ++k) {
        if (k) ExpectSym(",");
        v.a->items[k] = TypedConstant(t->elem);
      }
      ExpectSym(")");
      return v;
    }
    if (t->kind == TK::Record) {
      ExpectSym("(");
      Value v = Default(t);
      while (!IsSym(")")) {
        const std::string f = Ident();
        ExpectSym(":");
        const int k = t->FieldIndex(f);
        if (k < 0) Fail("Unknown field " + f);
        v.a->items[static_cast<std::size_t>(k)] =
            TypedConstant(t->fields[static_cast<std::size_t>(k)].second);
        if (!AcceptSym(";")) break;
      }
      ExpectSym(")");
      return v;
    }
    return ConstValue(t);
  }

  void TypeSection() {
    while (Cur().kind == Tok::Ident && !IsReserved(Cur().text) && Peek().kind == Tok::Sym &&
           Peek().text == "=") {
      const Token at = Cur();
      const std::string name = Ident();
      ExpectSym("=");
      AcceptKw("TYPE");
      const TypeInfo* t = nullptr;
      if (IsKw("CLASS")) {
        t = ClassDef(name);
      } else {
        t = TypeDef();
      }
      AcceptSym(";");
      if (t->name.empty()) const_cast<TypeInfo*>(t)->name = at.raw;
      Sym s;
      s.k = Sym::Type;
      s.type = t;
      Declare(at, name, s);
    }
  }

  // Classes of our own are exception classes: class(Exception) end.
  const TypeInfo* ClassDef(const std::string& name) {
    ExpectKw("CLASS");
    std::string parent = "TOBJECT";
    if (AcceptSym("(")) {
      parent = Ident();
      ExpectSym(")");
    }
    if (!IsSym(";")) {
      if (!IsKw("END")) Fail("Classes of a script can hold no members");
      ++pos_;
    }
    std::string p = parent, dummy;
    bool isException = false;
    for (int guard = 0; guard < 50; ++guard) {
      if (p == "EXCEPTION") {
        isException = true;
        break;
      }
      if (P_.classParents.count(p)) {
        p = P_.classParents[p];
        continue;
      }
      if (IsStandardClass(p, dummy)) {
        isException = p.size() > 1 && p[0] == 'E';
        break;
      }
      break;
    }
    if (!isException) Fail("Only exception classes can be declared in a script");
    P_.classParents[name] = parent;
    TypeInfo& t = P_.types.emplace_back();
    t.kind = TK::Object;
    t.className = name;
    return &t;
  }

  const TypeInfo* TypeDef() {
    // array of array of ..., record inside record: nested as expressions are.
    const Nesting nest(*this);
    const Token at = Cur();
    if (AcceptKw("PACKED")) return TypeDef();
    if (AcceptKw("ARRAY")) {
      std::vector<std::pair<std::int64_t, std::int64_t>> dims;
      if (AcceptSym("[")) {
        do {
          const Token dt = Cur();
          // array[TEnum] or array[lo..hi]
          if (Cur().kind == Tok::Ident && (Peek().text == "]" || Peek().text == ",")) {
            const TypeInfo* it = TypeDef();
            if (it->kind == TK::Enum) {
              dims.push_back({0, static_cast<std::int64_t>(it->names.size()) - 1});
            } else if (it->kind == TK::Subrange ||
                       (it->kind == TK::Integer && Width(it->lo, it->hi) < 65536)) {
              dims.push_back({it->lo, it->hi});
            } else {
              Fail(dt, "Array index must be a small range");
            }
          } else {
            const Value lo = ConstValue(nullptr);
            ExpectSym("..");
            const Value hi = ConstValue(nullptr);
            dims.push_back({OrdOf(lo, dt), OrdOf(hi, dt)});
          }
        } while (AcceptSym(","));
        ExpectSym("]");
      }
      ExpectKw("OF");
      const TypeInfo* elem = TypeDef();
      if (dims.empty()) {
        TypeInfo& t = P_.types.emplace_back();
        t.kind = TK::Array;
        t.dynamic = true;
        t.elem = elem;
        return &t;
      }
      for (auto it = dims.rbegin(); it != dims.rend(); ++it) {
        if (it->second < it->first || Width(it->first, it->second) > 10000000) Fail(at, "Bad array range");
        TypeInfo& t = P_.types.emplace_back();
        t.kind = TK::Array;
        t.lo = it->first;
        t.hi = it->second;
        t.elem = elem;
        elem = &t;
      }
      if (Cells(elem) > E_.MaxElements) Fail(at, "Array too large");
      return elem;
    }
    if (AcceptKw("RECORD")) {
      TypeInfo& t = P_.types.emplace_back();
      t.kind = TK::Record;
      while (!IsKw("END")) {
        std::vector<std::string> names{Ident()};
        while (AcceptSym(",")) names.push_back(Ident());
        ExpectSym(":");
        const TypeInfo* ft = TypeDef();
        for (const auto& n : names) t.fields.push_back({n, ft});
        if (!AcceptSym(";")) break;
      }
      ExpectKw("END");
      if (Cells(&t) > E_.MaxElements) Fail(at, "Record too large");
      return &t;
    }
    if (AcceptKw("SET")) {
      ExpectKw("OF");
      TypeInfo& t = P_.types.emplace_back();
      t.kind = TK::Set;
      t.elem = TypeDef();
      return &t;
    }
    if (IsSym("(")) {
      ++pos_;
      TypeInfo& t = P_.types.emplace_back();
      t.kind = TK::Enum;
      do {
        const Token nt = Cur();
        const std::string n = Ident();
        Sym s;
        s.k = Sym::Const;
        s.cval = Value::Int(static_cast<std::int64_t>(t.names.size()));
        s.type = &t;
        t.names.push_back(nt.raw);
        Declare(nt, n, s);
      } while (AcceptSym(","));
      ExpectSym(")");
      t.lo = 0;
      t.hi = static_cast<std::int64_t>(t.names.size()) - 1;
      return &t;
    }
    if (AcceptKw("FILE")) {
      if (AcceptKw("OF")) TypeDef();
      return StandardType("TEXTFILE");
    }
    if (AcceptSym("^")) {
      TypeDef();
      Fail(at, "Pointers are not available in scripts");
    }
    if (Cur().kind == Tok::Ident && !IsReserved(Cur().text) &&
        !(Peek().kind == Tok::Sym && Peek().text == "..")) {
      const std::string n = Ident();
      if (n == "STRING" && AcceptSym("[")) {
        ConstValue(nullptr);
        ExpectSym("]");
        return StandardType("STRING");
      }
      if (const Sym* s = Lookup(n); s && s->k == Sym::Type) return s->type;
      if (const TypeInfo* st = StandardType(n)) return st;
      if (const Sym* s = Lookup(n); s && s->k == Sym::ClassRef) {
        TypeInfo& t = P_.types.emplace_back();
        t.kind = TK::Object;
        t.className = n;
        return &t;
      }
      Fail(at, "Undeclared type '" + at.raw + "'");
    }
    // lo..hi
    const Value lo = ConstValue(nullptr);
    ExpectSym("..");
    const Value hi = ConstValue(nullptr);
    TypeInfo& t = P_.types.emplace_back();
    t.kind = TK::Subrange;
    t.lo = OrdOf(lo, at);
    t.hi = OrdOf(hi, at);
    t.elem = lo.t == VT::Char ? StandardType("CHAR") : StandardType("INTEGER");
    return &t;
  }

  // hi - lo for lo <= hi, without overflow (-max..max is wider than any Int64).
  static std::uint64_t Width(std::int64_t lo, std::int64_t hi) {
    return static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
  }

  std::int64_t OrdOf(const Value& v, const Token& at) {
    if (v.t == VT::Int || v.t == VT::Bool) return v.i;
    if (v.t == VT::Char) return static_cast<unsigned char>(v.s[0]);
    Fail(at, "Ordinal constant expected");
  }

  Value* NewCell(const TypeInfo* t, const Value& v) {
    U_.globals.push_back(std::make_unique<Value>(v));
    U_.globalTypes.push_back(t);
    return U_.globals.back().get();
  }

  void VarSection(bool top) {
    while (StartsDecl()) {
      std::vector<Token> names{Cur()};
      Ident();
      while (AcceptSym(",")) {
        names.push_back(Cur());
        Ident();
      }
      ExpectSym(":");
      const TypeInfo* t = TypeDef();
      P_.declaredCells += Cells(t) * static_cast<std::int64_t>(names.size());
      if (P_.declaredCells > E_.MaxElements) Fail("Variables too large");
      Value init = Default(t);
      if (AcceptSym("="))
        init = t->kind == TK::Array || t->kind == TK::Record ? TypedConstant(t) : ConstValue(t);
      AcceptSym(";");
      for (const Token& n : names) {
        Sym s;
        s.type = t;
        if (top || !routine_) {
          s.k = Sym::Global;
          s.cell = NewCell(t, init);
        } else {
          s.k = Sym::Local;
          s.level = routine_->level;
          s.slot = static_cast<int>(routine_->slotTypes.size());
          routine_->slotTypes.push_back(t);
        }
        Declare(n, n.text, s);
      }
    }
  }

  void Declare(const Token& at, const std::string& name, const Sym& s) {
    Scope& sc = scopes_.back();
    auto it = sc.find(name);
    if (it != sc.end()) {
      const bool forwarded = it->second.k == Sym::Routine && s.k == Sym::Routine && it->second.r == s.r;
      if (!forwarded) Fail(at, "Identifier redeclared: '" + at.raw + "'");
    }
    Sym c = s;
    c.name = name;
    sc[name] = c;
  }

  // ---- Routines

  void RoutineDecl() {
    const bool isFunction = IsKw("FUNCTION");
    ++pos_;
    const Token at = Cur();
    std::string name = Ident();
    std::string display = at.raw;
    bool isMethod = false;
    if (AcceptSym(".")) {
      // TForm2.Button1Click: a method of the unit's form.
      const Token mt = Cur();
      name = Ident();
      display = mt.raw;
      isMethod = true;
    }
    auto r = std::make_unique<Routine>();
    r->name = name;
    r->display = display;
    r->unit = &U_;
    r->level = routine_ ? routine_->level + 1 : 1;
    r->isMethod = isMethod;
    r->line = at.line;
    r->col = at.col;
    if (AcceptSym("(")) {
      while (!IsSym(")")) {
        bool byRef = false, isConst = false;
        if (AcceptKw("VAR") || AcceptKw("OUT"))
          byRef = true;
        else if (AcceptKw("CONST"))
          isConst = true;
        std::vector<std::string> names{Ident()};
        while (AcceptSym(",")) names.push_back(Ident());
        const TypeInfo* t = StandardType("VARIANT");
        if (AcceptSym(":")) {
          if (AcceptKw("ARRAY")) {
            ExpectKw("OF");
            const TypeInfo* elem = IsKw("CONST") ? (++pos_, StandardType("VARIANT")) : TypeDef();
            TypeInfo& at2 = P_.types.emplace_back();
            at2.kind = TK::Array;
            at2.dynamic = true;
            at2.elem = elem;
            t = &at2;
          } else {
            t = TypeDef();
          }
        }
        ExprP def;
        Token defAt = Cur();
        if (AcceptSym("=")) {
          defAt = Cur();
          def = Expression();
        }
        for (const auto& n : names) {
          Param p;
          p.name = n;
          p.type = t;
          p.byRef = byRef;
          p.isConst = isConst;
          if (def) {
            auto c = std::make_unique<ConstExpr>();
            c->v = Evaluate(*def, defAt, nullptr);
            p.def = std::move(c);
          }
          r->params.push_back(std::move(p));
        }
        if (!AcceptSym(";")) break;
      }
      ExpectSym(")");
    }
    if (isFunction) {
      if (AcceptSym(":"))
        r->result = TypeDef();
      else
        r->result = StandardType("VARIANT");
    }
    AcceptSym(";");
    bool forward = false, external = false;
    for (;;) {
      if (AcceptKw("STDCALL") || AcceptKw("CDECL") || AcceptKw("REGISTER") || AcceptKw("PASCAL") ||
          AcceptKw("OVERLOAD") || AcceptKw("SAFECALL")) {
        AcceptSym(";");
        continue;
      }
      if (AcceptKw("FORWARD")) {
        forward = true;
        AcceptSym(";");
        continue;
      }
      if (IsKw("EXTERNAL")) {
        const Token et = Cur();
        ++pos_;
        while (!IsSym(";") && Cur().kind != Tok::End) ++pos_;
        AcceptSym(";");
        if (name != "MESSAGEBOXA" && name != "MESSAGEBOX")
          Fail(et,
               "External routine '" + display + "' is not available: scripts cannot call external libraries");
        external = true;
        continue;
      }
      break;
    }
    // A routine declared forward earlier takes this body.
    Routine* target = nullptr;
    if (auto it = scopes_.back().find(name);
        it != scopes_.back().end() && it->second.k == Sym::Routine && it->second.r->forward) {
      target = it->second.r;
      target->forward = false;
    }
    if (!target) {
      U_.routines.push_back(std::move(r));
      target = U_.routines.back().get();
      Sym s;
      s.k = Sym::Routine;
      s.r = target;
      Declare(at, name, s);
    }
    if (external) {
      target->external = true;
      return;
    }
    if (forward) {
      target->forward = true;
      return;
    }
    // Parameters and Result take the first slots.
    Routine* outer = routine_;
    routine_ = target;
    scopes_.emplace_back();
    target->slotTypes.clear();
    for (const Param& p : target->params) {
      Sym s;
      s.k = Sym::Local;
      s.level = target->level;
      s.slot = static_cast<int>(target->slotTypes.size());
      s.type = p.type;
      target->slotTypes.push_back(p.type);
      Declare(at, p.name, s);
    }
    if (target->result) {
      target->resultSlot = static_cast<int>(target->slotTypes.size());
      target->slotTypes.push_back(target->result);
      Sym s;
      s.k = Sym::Local;
      s.level = target->level;
      s.slot = target->resultSlot;
      s.type = target->result;
      scopes_.back()["RESULT"] = s;
    }
    while (Declarations(false)) {
    }
    const Token bt = Cur();
    ExpectKw("BEGIN");
    auto body = Make<Compound>(bt);
    StatementList(body->body, {"END"});
    ExpectKw("END");
    AcceptSym(";");
    target->body = std::move(body);
    scopes_.pop_back();
    routine_ = outer;
  }

  // ---- Statements

  void StatementList(std::vector<StmtP>& out, std::initializer_list<const char*> enders) {
    for (;;) {
      bool end = Cur().kind == Tok::End;
      for (const char* e : enders) end = end || IsKw(e);
      if (end) return;
      if (AcceptSym(";")) continue;
      out.push_back(Statement());
      bool ended = Cur().kind == Tok::End;
      for (const char* e : enders) ended = ended || IsKw(e);
      if (ended) return;
      if (!AcceptSym(";")) Fail("';' expected but " + Describe(Cur()) + " found");
    }
  }

  StmtP Statement() {
    const Nesting nest(*this);
    const Token at = Cur();
    if (IsSym(";") || IsKw("END") || IsKw("ELSE") || IsKw("UNTIL") || IsKw("EXCEPT") || IsKw("FINALLY"))
      return Make<Compound>(at);
    if (AcceptKw("BEGIN")) {
      auto c = Make<Compound>(at);
      StatementList(c->body, {"END"});
      ExpectKw("END");
      return c;
    }
    if (AcceptKw("IF")) {
      auto s = Make<IfStmt>(at);
      s->cond = Expression();
      ExpectKw("THEN");
      s->then = Statement();
      if (AcceptKw("ELSE")) s->els = Statement();
      return s;
    }
    if (AcceptKw("WHILE")) {
      auto s = Make<WhileStmt>(at);
      s->cond = Expression();
      ExpectKw("DO");
      ++loops_;
      s->body = Statement();
      --loops_;
      return s;
    }
    if (AcceptKw("REPEAT")) {
      auto s = Make<RepeatStmt>(at);
      ++loops_;
      StatementList(s->body, {"UNTIL"});
      --loops_;
      ExpectKw("UNTIL");
      s->cond = Expression();
      return s;
    }
    if (AcceptKw("FOR")) {
      auto s = Make<ForStmt>(at);
      const Token vt = Cur();
      s->var = Designator();
      if (!LooksAddressable(*s->var) && !dynamic_cast<LateIdent*>(s->var.get()))
        Fail(vt, "For loop control variable must be a simple variable");
      ExpectSym(":=");
      s->from = Expression();
      if (AcceptKw("DOWNTO"))
        s->down = true;
      else
        ExpectKw("TO");
      s->to = Expression();
      ExpectKw("DO");
      ++loops_;
      s->body = Statement();
      --loops_;
      return s;
    }
    if (AcceptKw("CASE")) {
      auto s = Make<CaseStmt>(at);
      s->sel = Expression();
      ExpectKw("OF");
      while (!IsKw("END") && !IsKw("ELSE") && !IsKw("OTHERWISE")) {
        CaseStmt::Arm arm;
        do {
          ExprP lo = Expression();
          ExprP hi;
          if (AcceptSym("..")) hi = Expression();
          arm.labels.push_back({std::move(lo), std::move(hi)});
        } while (AcceptSym(","));
        ExpectSym(":");
        arm.body = Statement();
        s->arms.push_back(std::move(arm));
        if (!AcceptSym(";")) break;
      }
      if (AcceptKw("ELSE") || AcceptKw("OTHERWISE")) {
        auto c = Make<Compound>(Cur());
        StatementList(c->body, {"END"});
        s->els = std::move(c);
      }
      ExpectKw("END");
      return s;
    }
    if (AcceptKw("WITH")) return WithStatement(at);
    if (AcceptKw("TRY")) {
      auto s = Make<TryStmt>(at);
      StatementList(s->body, {"EXCEPT", "FINALLY"});
      if (AcceptKw("FINALLY")) {
        s->hasFinally = true;
        StatementList(s->finallyBody, {"END"});
      } else {
        ExpectKw("EXCEPT");
        s->hasExcept = true;
        if (IsKw("ON")) {
          while (AcceptKw("ON")) {
            TryStmt::Handler h;
            scopes_.emplace_back();
            if (Cur().kind == Tok::Ident && Peek().text == ":") {
              const Token vt = Cur();
              const std::string vn = Ident();
              ++pos_;
              // The exception variable lives in a slot of its own.
              Sym vs;
              vs.type = StandardType("VARIANT");
              if (routine_) {
                vs.k = Sym::Local;
                vs.level = routine_->level;
                vs.slot = static_cast<int>(routine_->slotTypes.size());
                routine_->slotTypes.push_back(vs.type);
              } else {
                vs.k = Sym::Global;
                vs.cell = NewCell(vs.type, Value());
              }
              Declare(vt, vn, vs);
              h.var = BindSym(scopes_.back()[vn], vt);
            }
            const Token ct = Cur();
            h.className = Ident();
            std::string parent;
            if (!IsStandardClass(h.className, parent) && !P_.classParents.count(h.className))
              Fail(ct, "Undeclared exception class '" + ct.raw + "'");
            ExpectKw("DO");
            h.body = Statement();
            scopes_.pop_back();
            s->handlers.push_back(std::move(h));
            AcceptSym(";");
          }
          if (AcceptKw("ELSE")) {
            auto c = Make<Compound>(Cur());
            StatementList(c->body, {"END"});
            s->elseBody = std::move(c);
          }
        } else {
          StatementList(s->exceptBody, {"END"});
        }
      }
      ExpectKw("END");
      return s;
    }
    if (AcceptKw("RAISE")) {
      auto s = Make<RaiseStmt>(at);
      if (!IsSym(";") && !IsKw("END") && !IsKw("ELSE") && !IsKw("UNTIL") && !IsKw("EXCEPT") &&
          !IsKw("FINALLY"))
        s->e = Expression();
      return s;
    }
    if (IsKw("BREAK") || IsKw("CONTINUE")) {
      const bool brk = Cur().text == "BREAK";
      if (!Lookup(Cur().text)) {
        ++pos_;
        if (!loops_) Fail(at, std::string(brk ? "Break" : "Continue") + " outside a loop");
        auto s = Make<FlowStmt>(at);
        s->f = brk ? Flow::Break : Flow::Continue;
        return s;
      }
    }
    if (IsKw("EXIT") && !Lookup("EXIT")) {
      ++pos_;
      auto c = Make<Compound>(at);
      if (AcceptSym("(")) {
        if (!routine_ || !routine_->result) Fail(at, "Exit with a value outside a function");
        auto a = Make<AssignStmt>(at);
        a->target = ResultRef(at);
        a->value = Expression();
        ExpectSym(")");
        c->body.push_back(std::move(a));
      }
      auto s = Make<FlowStmt>(at);
      s->f = Flow::Exit;
      c->body.push_back(std::move(s));
      return c;
    }
    // Assignment or call.
    ExprP target = Designator(true);
    if (AcceptSym(":=")) {
      auto s = Make<AssignStmt>(at);
      s->target = std::move(target);
      s->value = Expression();
      return s;
    }
    if (!target->IsCallable()) Fail(at, "Statement expected");
    auto s = Make<ExprStmt>(at);
    s->e = std::move(target);
    return s;
  }

  ExprP ResultRef(const Token& at) {
    auto v = Make<LocalVar>(at);
    v->hops = 0;
    v->idx = routine_->resultSlot;
    v->type = routine_->result;
    return v;
  }

  StmtP WithStatement(const Token& at) {
    auto c = Make<Compound>(at);
    int pushed = 0;
    do {
      const Token et = Cur();
      ExprP base = Expression();
      const TypeInfo* t = base->type;
      std::vector<std::string> members;
      if (t && t->kind == TK::Record) {
        for (const auto& f : t->fields) members.push_back(f.first);
      } else if (t && t->kind == TK::Object) {
        if (t->className == "TSTRINGLIST" || t->className == "TSTRINGS") {
          static const char* const names[] = {"ADD",    "CLEAR",   "COUNT",  "STRINGS", "TEXT",     "DELETE",
                                              "INSERT", "INDEXOF", "SORTED", "SORT",    "COMMATEXT"};
          members.assign(std::begin(names), std::end(names));
        } else {
          for (const auto& u : P_.units)
            if (u->form && u->form->className == t->className) members = u->componentNames;
          if (U_.form && U_.form->className == t->className) members = U_.componentNames;
          for (const char* p : {"CAPTION", "MODALRESULT", "SHOWMODAL", "CLOSE", "RELEASE", "SHOW", "FREE"})
            members.push_back(p);
        }
      } else {
        Fail(et, "With needs a record or an object whose class is known");
      }
      // Objects and records that are not variables are evaluated once, into a slot.
      Expr* keep = nullptr;
      const bool direct = LooksAddressable(*base) ||
                          (t->kind == TK::Record &&
                           (dynamic_cast<MemberExpr*>(base.get()) || dynamic_cast<IndexExpr*>(base.get())));
      {
        if (!direct) {
          Sym hs;
          hs.type = t;
          if (routine_) {
            hs.k = Sym::Local;
            hs.level = routine_->level;
            hs.slot = static_cast<int>(routine_->slotTypes.size());
            routine_->slotTypes.push_back(StandardType("VARIANT"));
          } else {
            hs.k = Sym::Global;
            hs.cell = NewCell(StandardType("VARIANT"), Value());
          }
          auto assign = Make<AssignStmt>(et);
          assign->target = BindSym(hs, et);
          assign->value = std::move(base);
          c->body.push_back(std::move(assign));
          base = BindSym(hs, et);
          base->type = t;
        }
      }
      P_.keep.push_back(std::move(base));
      keep = P_.keep.back().get();
      scopes_.emplace_back();
      ++pushed;
      for (const auto& m : members) {
        Sym s;
        s.k = Sym::WithField;
        s.withBase = keep;
        s.name = m;
        s.type =
            t->kind == TK::Record ? t->fields[static_cast<std::size_t>(t->FieldIndex(m))].second : nullptr;
        scopes_.back()[m] = s;
      }
    } while (AcceptSym(","));
    ExpectKw("DO");
    c->body.push_back(Statement());
    for (int k = 0; k < pushed; ++k) scopes_.pop_back();
    return c;
  }

  static bool LooksAddressable(const Expr& e) {
    return dynamic_cast<const LocalVar*>(&e) || dynamic_cast<const GlobalVar*>(&e);
  }

  // ---- Expressions

  ExprP Expression() {
    const Nesting nest(*this);
    ExprP l = Simple();
    while (Cur().kind == Tok::Sym || IsKw("IN") || IsKw("IS")) {
      const Token at = Cur();
      std::string op = at.text;
      if (!(op == "=" || op == "<>" || op == "<" || op == "<=" || op == ">" || op == ">=" || op == "IN" ||
            op == "IS"))
        break;
      ++pos_;
      auto b = Make<BinOp>(at);
      b->op = op;
      b->l = std::move(l);
      if (op == "IS") {
        const Token ct = Cur();
        const std::string cn = Ident();
        auto c = Make<ClassExpr>(ct);
        c->name = cn;
        b->r = std::move(c);
      } else {
        b->r = Simple();
      }
      b->type = StandardType("BOOLEAN");
      l = std::move(b);
    }
    return l;
  }

  ExprP Simple() {
    ExprP l = Term();
    for (;;) {
      const Token at = Cur();
      std::string op;
      if (IsSym("+") || IsSym("-"))
        op = at.text;
      else if (IsKw("OR") || IsKw("XOR"))
        op = at.text;
      else
        break;
      ++pos_;
      auto b = Make<BinOp>(at);
      b->op = op;
      b->l = std::move(l);
      b->r = Term();
      l = std::move(b);
    }
    return l;
  }

  ExprP Term() {
    ExprP l = Factor();
    for (;;) {
      const Token at = Cur();
      std::string op;
      if (IsSym("*") || IsSym("/"))
        op = at.text;
      else if (IsKw("DIV") || IsKw("MOD") || IsKw("AND") || IsKw("SHL") || IsKw("SHR") || IsKw("AS"))
        op = at.text;
      else
        break;
      ++pos_;
      if (op == "AS") {
        Ident();  // x as TForm2: the object itself
        continue;
      }
      auto b = Make<BinOp>(at);
      b->op = op;
      b->l = std::move(l);
      b->r = Factor();
      l = std::move(b);
    }
    return l;
  }

  ExprP Factor() {
    const Token at = Cur();
    switch (at.kind) {
      case Tok::Int: {
        ++pos_;
        auto c = Make<ConstExpr>(at);
        c->v = Value::Int(at.i);
        c->type = StandardType("INTEGER");
        return c;
      }
      case Tok::Real: {
        ++pos_;
        auto c = Make<ConstExpr>(at);
        c->v = Value::Float(at.f);
        c->type = StandardType("DOUBLE");
        return c;
      }
      case Tok::Str: {
        ++pos_;
        auto c = Make<ConstExpr>(at);
        c->v = at.text.size() == 1 ? Value::Char(at.text[0]) : Value::Str(at.text);
        return Postfix(std::move(c));
      }
      case Tok::End:
      case Tok::Directive:
        Fail("Expression expected but " + Describe(at) + " found");
      default:
        break;
    }
    if (AcceptSym("(")) {
      ExprP e = Expression();
      ExpectSym(")");
      return Postfix(std::move(e));
    }
    if (AcceptSym("[")) {
      auto s = Make<SetLiteral>(at);
      while (!IsSym("]")) {
        ExprP lo = Expression();
        ExprP hi;
        if (AcceptSym("..")) hi = Expression();
        s->items.push_back({std::move(lo), std::move(hi)});
        if (!AcceptSym(",")) break;
      }
      ExpectSym("]");
      return s;
    }
    if (IsKw("NOT") || IsSym("-") || IsSym("+") || IsSym("@")) {
      // Each sign nests the factor after it: counted as brackets are.
      const Nesting nest(*this);
      ++pos_;
      auto u = Make<UnOp>(at);
      u->op = at.text;
      u->e = at.text == "NOT" ? Factor() : Factor();
      if (u->op == "@") return std::move(u->e);
      return u;
    }
    if (AcceptKw("NIL")) {
      auto c = Make<ConstExpr>(at);
      return c;
    }
    return Designator();
  }

  // An identifier with its selectors: a.b, a[i], f(x).
  ExprP Designator(bool statement = false) {
    const Token at = Cur();
    const std::string name = Ident();
    ExprP e;
    if (routine_ && routine_->result && name == routine_->name && IsSym(":=") && statement) {
      e = ResultRef(at);
    } else if (const Sym* s = Lookup(name)) {
      if (s->k == Sym::UnitName && IsSym(".")) {
        ++pos_;
        const Token mt = Cur();
        const std::string m = Ident();
        auto& sc = P_.unitScopes[s->name];
        auto it = sc.find(m);
        if (it == sc.end()) Fail(mt, "Undeclared identifier: '" + mt.raw + "'");
        Sym copy = it->second;
        e = BindCall(copy, mt);
      } else {
        Sym copy = *s;
        e = BindCall(copy, at);
      }
    } else {
      // Bound when the unit ends: a routine or variable declared further down.
      auto l = Make<LateIdent>(at);
      l->name = name;
      l->display = at.raw;
      if (AcceptSym("(")) {
        l->parens = true;
        Args(l->args);
      }
      late_.push_back(l.get());
      e = std::move(l);
    }
    return Postfix(std::move(e));
  }

  void Args(std::vector<ExprP>& out) {
    while (!IsSym(")")) {
      out.push_back(Expression());
      // Write(x:8:2)
      if (IsSym(":")) {
        const Token at = Cur();
        ++pos_;
        auto fmt = Make<BinOp>(at);
        fmt->op = ":";
        fmt->l = std::move(out.back());
        fmt->r = Expression();
        if (AcceptSym(":")) {
          auto fmt2 = Make<BinOp>(at);
          fmt2->op = ":";
          fmt2->l = std::move(fmt);
          fmt2->r = Expression();
          out.back() = std::move(fmt2);
        } else {
          out.back() = std::move(fmt);
        }
      }
      if (!AcceptSym(",")) break;
    }
    ExpectSym(")");
  }

  // The node of a resolved name, with the call arguments that follow it.
  ExprP BindCall(Sym& s, const Token& at) {
    switch (s.k) {
      case Sym::Routine: {
        auto c = Make<CallExpr>(at);
        c->r = s.r;
        c->type = s.r->result;
        c->hasSelf = s.r->unit == &U_ && U_.form;
        if (AcceptSym("(")) Args(c->args);
        CheckArgs(*s.r, c->args, at);
        return c;
      }
      case Sym::Builtin: {
        auto c = Make<BuiltinCall>(at);
        c->fn = s.fn;
        c->name = s.name;
        if (AcceptSym("(")) Args(c->args);
        return c;
      }
      case Sym::Type: {
        if (s.type->kind == TK::Object && !IsSym("(")) {
          auto c = Make<ClassExpr>(at);
          c->name = s.type->className;
          return c;
        }
        if (!IsSym("(")) {
          // Low(Byte), High(TColour): a type where a value could stand.
          auto c = Make<ConstExpr>(at);
          c->type = s.type;
          return c;
        }
        ++pos_;
        auto c = Make<CastExpr>(at);
        c->type = s.type;
        c->e = Expression();
        ExpectSym(")");
        return c;
      }
      default:
        return BindSym(s, at);
    }
  }

  void CheckArgs(const Routine& r, const std::vector<ExprP>& args, const Token& at) {
    std::size_t required = 0;
    for (const Param& p : r.params)
      if (!p.def) ++required;
    if (args.size() < required || args.size() > r.params.size())
      Fail(at, "Wrong number of arguments in the call of " + r.display);
  }

  ExprP BindSym(const Sym& s, const Token& at) {
    switch (s.k) {
      case Sym::Local: {
        auto v = Make<LocalVar>(at);
        v->hops = (routine_ ? routine_->level : 0) - s.level;
        v->idx = s.slot;
        v->type = s.type;
        return v;
      }
      case Sym::Global: {
        auto v = Make<GlobalVar>(at);
        v->cell = s.cell;
        v->type = s.type;
        return v;
      }
      case Sym::Const: {
        auto c = Make<ConstExpr>(at);
        c->v = s.cval;
        c->type = s.type;
        return c;
      }
      case Sym::Component: {
        auto c = Make<ComponentExpr>(at);
        c->name = s.name;
        c->formUnit = &U_;
        return c;
      }
      case Sym::ClassRef: {
        auto c = Make<ClassExpr>(at);
        c->name = s.name;
        return c;
      }
      case Sym::WithField: {
        auto m = Make<MemberExpr>(at);
        auto sh = Make<SharedExpr>(at);
        sh->e = s.withBase;
        sh->type = s.withBase->type;
        m->obj = std::move(sh);
        m->name = s.name;
        m->display = at.raw;
        m->type = s.type;
        if (AcceptSym("(")) {
          m->call = true;
          Args(m->args);
        }
        return m;
      }
      case Sym::UnitName:
        Fail(at, "Unit name '" + at.raw + "' used as a value");
      default:
        Fail(at, "Cannot use '" + at.raw + "' here");
    }
  }

  ExprP Postfix(ExprP e) {
    for (;;) {
      const Token at = Cur();
      if (AcceptSym(".")) {
        const Token mt = Cur();
        if (mt.kind != Tok::Ident) Fail("Identifier expected but " + Describe(mt) + " found");
        ++pos_;
        auto m = Make<MemberExpr>(mt);
        m->name = mt.text;
        m->display = mt.raw;
        const TypeInfo* bt = e->type;
        if (bt && bt->kind == TK::Record) {
          const int k = bt->FieldIndex(mt.text);
          if (k < 0) Fail(mt, "Record has no field '" + mt.raw + "'");
          m->type = bt->fields[static_cast<std::size_t>(k)].second;
        } else if (bt && bt->kind == TK::Object &&
                   (bt->className == "TSTRINGLIST" || bt->className == "TSTRINGS") &&
                   !KnownStringListMember(mt.text)) {
          Fail(mt, "TStringList has no member '" + mt.raw + "'");
        }
        if (auto* ce = dynamic_cast<ClassExpr*>(e.get()); ce && mt.text == "CREATE") {
          // TStringList.Create: the object's class is known from here on.
          TypeInfo& t = P_.types.emplace_back();
          t.kind = TK::Object;
          t.className = ce->name;
          m->type = &t;
        }
        m->obj = std::move(e);
        if (AcceptSym("(")) {
          m->call = true;
          Args(m->args);
        }
        e = std::move(m);
        continue;
      }
      if (AcceptSym("[")) {
        auto ix = Make<IndexExpr>(at);
        do ix->idx.push_back(Expression());
        while (AcceptSym(","));
        ExpectSym("]");
        const TypeInfo* bt = e->type;
        for (std::size_t k = 0; k < ix->idx.size() && bt; ++k) {
          if (bt->kind == TK::Array)
            bt = bt->elem;
          else if (bt->kind == TK::String)
            bt = StandardType("CHAR");
          else
            bt = nullptr;
        }
        ix->type = bt;
        ix->base = std::move(e);
        e = std::move(ix);
        continue;
      }
      if (AcceptSym("^")) continue;
      return e;
    }
  }

  // ---- Names

  const Sym* Lookup(const std::string& n) {
    for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it) {
      // The unit's scope comes after the form's components.
      if (it + 1 == scopes_.rend() && U_.form) {
        if (const Sym* c = Component(n)) return c;
      }
      auto f = it->find(n);
      if (f != it->end()) return &f->second;
    }
    return LookupOutside(n);
  }

  const Sym* Component(const std::string& n) {
    static const char* const formMembers[] = {"MODALRESULT", "CAPTION", "CLOSE", "SHOW",  "HIDE", "WIDTH",
                                              "HEIGHT",      "LEFT",    "TOP",   "COLOR", "TAG",  "RELEASE"};
    const bool isComp =
        std::find(U_.componentNames.begin(), U_.componentNames.end(), n) != U_.componentNames.end();
    const bool isMember =
        std::find(std::begin(formMembers), std::end(formMembers), n) != std::end(formMembers);
    if (n == "SELF" || isComp || isMember) {
      temp_ = Sym();
      temp_.k = Sym::Component;
      temp_.name = n;
      return &temp_;
    }
    return nullptr;
  }

  const Sym* LookupOutside(const std::string& n) {
    if (P_.unitScopes.count(n) && std::find(U_.uses.begin(), U_.uses.end(), n) != U_.uses.end()) {
      temp_ = Sym();
      temp_.k = Sym::UnitName;
      temp_.name = n;
      return &temp_;
    }
    for (auto u = U_.uses.rbegin(); u != U_.uses.rend(); ++u) {
      auto& sc = P_.unitScopes[*u];
      auto f = sc.find(n);
      if (f != sc.end()) return &f->second;
    }
    if (auto f = P_.published.find(n); f != P_.published.end()) return &f->second;
    if (P_.classParents.count(n)) {
      temp_ = Sym();
      temp_.k = Sym::ClassRef;
      temp_.name = n;
      return &temp_;
    }
    if (auto f = Builtins().find(n); f != Builtins().end()) {
      temp_ = Sym();
      temp_.k = Sym::Builtin;
      temp_.fn = &f->second;
      temp_.name = n;
      return &temp_;
    }
    if (const TypeInfo* t = StandardType(n)) {
      temp_ = Sym();
      temp_.k = Sym::Type;
      temp_.type = t;
      return &temp_;
    }
    std::string parent;
    if (IsStandardClass(n, parent)) {
      temp_ = Sym();
      temp_.k = Sym::ClassRef;
      temp_.name = n;
      return &temp_;
    }
    Value v;
    if (StandardConstant(n, v)) {
      temp_ = Sym();
      temp_.k = Sym::Const;
      temp_.cval = v;
      return &temp_;
    }
    return nullptr;
  }

  void BindLate(LateIdent& l) {
    const Token at{Tok::Ident, l.name, l.display, 0, 0, l.line, l.col};
    auto& sc = scopes_.front();
    const Sym* s = nullptr;
    if (auto f = sc.find(l.name); f != sc.end()) s = &f->second;
    if (!s) s = LookupOutside(l.name);
    if (!s) Fail(at, "Undeclared identifier: '" + l.display + "'");
    Sym copy = *s;
    if (copy.k == Sym::Routine) {
      auto c = Make<CallExpr>(at);
      c->r = copy.r;
      c->type = copy.r->result;
      c->hasSelf = copy.r->unit == &U_ && U_.form;
      c->args = std::move(l.args);
      CheckArgs(*copy.r, c->args, at);
      l.target = std::move(c);
    } else if (copy.k == Sym::Builtin) {
      auto c = Make<BuiltinCall>(at);
      c->fn = copy.fn;
      c->name = copy.name;
      c->args = std::move(l.args);
      l.target = std::move(c);
    } else {
      if (l.parens) Fail(at, "'" + l.display + "' is not a routine");
      const Routine* saved = routine_;
      routine_ = nullptr;  // unit-level names only
      l.target = BindSym(copy, at);
      routine_ = const_cast<Routine*>(saved);
    }
    l.type = l.target->type;
  }

  Engine& E_;
  Program& P_;
  Unit& U_;
  std::vector<Token> toks_;
  std::size_t pos_ = 0;
  std::vector<Scope> scopes_;
  Routine* routine_ = nullptr;
  int loops_ = 0;
  // Expressions and statements nested in one another: a limit far above any
  // script, so that a source of thousands of brackets is an error of the
  // script and not the end of the compiler's stack.
  static constexpr int MaxNesting = 500;
  int nesting_ = 0;
  struct Nesting {
    explicit Nesting(Compiler& C) : c(C) {
      if (++c.nesting_ > MaxNesting) {
        --c.nesting_;
        c.Fail(c.Cur(), "Expression, statement or type nested too deeply");
      }
    }
    ~Nesting() { --c.nesting_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    Compiler& c;
  };
  std::vector<LateIdent*> late_;
  Sym temp_;
};

}  // namespace

void CompileUnit(Engine& E, Unit& U) {
  Compiler c(E, U);
  try {
    c.Run();
  } catch (const ScriptException& ex) {
    // A constant or bound worked out while compiling raised an error of the
    // script: a compile error at that place, never one that nobody catches.
    throw ScriptError(true, ex.unit.empty() ? U.name : ex.unit, ex.line, ex.col, ex.message);
  }
}

}  // namespace script
