// The evaluator: what each node of the tree does when a script runs.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "pages/script_nodes.h"
#include "pages/script_sfm.h"

namespace script {

// The exception whose except block is running on this thread, nullptr outside one. TryStmt::Exec
// sets it for the length of a handler and then puts the outer one back, so nested handlers each
// see their own; a bare raise in RaiseStmt::Exec throws it again.
thread_local const ScriptException* CurrentException = nullptr;

ScriptError::ScriptError(bool Compile, std::string Unit, int Line, int Col, const std::string& Msg)
    : std::runtime_error(Msg + " (" + Unit + ", line " + std::to_string(Line) + ", column " +
                         std::to_string(Col) + ")"),
      compile(Compile),
      unit(std::move(Unit)),
      line(Line),
      col(Col),
      message(Msg) {}

// Changes ASCII letters only, whatever the locale: other bytes pass unchanged and the length stays
// the same.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

// ---- ScriptObject defaults

bool ScriptObject::InheritsFrom(const std::string& U) const { return U == "TOBJECT" || U == ClassName(); }
// The defaults refuse: False means that the object has no such member, and the evaluator turns it
// into a script error that names the member.
bool ScriptObject::Get(Engine&, const std::string&, Value&) { return false; }
bool ScriptObject::Set(Engine&, const std::string&, const Value&) { return false; }
bool ScriptObject::Call(Engine&, const std::string&, std::vector<Value>&, Value&) { return false; }
bool ScriptObject::GetIndexed(Engine&, const std::string&, const std::vector<Value>&, Value&) {
  return false;
}
bool ScriptObject::SetIndexed(Engine&, const std::string&, const std::vector<Value>&, const Value&) {
  return false;
}
bool ScriptObject::HasMember(const std::string&) const { return false; }

// ---- Conversions

std::string TypeName(const Value& V) {
  switch (V.t) {
    case VT::Nil:
      return "nil";
    case VT::Bool:
      return "Boolean";
    case VT::Int:
      return "Integer";
    case VT::Float:
      return "Extended";
    case VT::Str:
      return "String";
    case VT::Char:
      return "Char";
    case VT::Record:
      return "record";
    case VT::Array:
      return "array";
    case VT::Set:
      return "set";
    case VT::Object:
      // An object value can hold a null pointer, which has no class to ask.
      return V.o ? V.o->ClassName() : "object";
    case VT::Class:
      return "class";
  }
  return "?";
}

// Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 gives "0.3". The C
// library pads exponents to two digits, so they are rewritten below.
std::string FloatToStrG(double X) {
  if (std::isnan(X)) return "NAN";
  if (std::isinf(X)) return X > 0 ? "INF" : "-INF";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", X);
  std::string s = buf;
  // "1.5E+020" style exponents as the desktop writes them: E+20.
  const std::size_t e = s.find('E');
  if (e != std::string::npos) {
    // "1E-05" splits into "1" and "-05". The sign is set aside so that the zeros after it can be
    // dropped, down to one digit at least, which gives "1E-5".
    std::string mant = s.substr(0, e), ex = s.substr(e + 1);
    const char sign = ex[0] == '-' ? '-' : '+';
    if (ex[0] == '+' || ex[0] == '-') ex = ex.substr(1);
    while (ex.size() > 1 && ex[0] == '0') ex.erase(0, 1);
    s = mant + "E" + sign + ex;
  }
  return s;
}

// Gives a text for each kind of value and raises no script error itself, unlike ToText, which
// takes only text and nil. Aggregates come out as their type in brackets, such as "(record)".
std::string ToStr(const Value& V) {
  switch (V.t) {
    case VT::Str:
    case VT::Char:
      return V.s;
    case VT::Int:
      return std::to_string(V.i);
    case VT::Float:
      return FloatToStrG(V.f);
    case VT::Bool:
      return V.i ? "TRUE" : "FALSE";
    case VT::Nil:
      return "";
    default:
      return "(" + TypeName(V) + ")";
  }
}

// Integers widen to a double, exact up to 2^53 and rounded beyond. Booleans and characters are
// refused. Raise does not return, so no value is needed after it.
double ToFloat(Engine& E, const Node& At, const Value& V) {
  if (V.t == VT::Float) return V.f;
  if (V.t == VT::Int) return static_cast<double>(V.i);
  E.Raise(At, "EConvertError", "Incompatible types: " + TypeName(V) + " is not a number");
}

// The smallest 64-bit integer has no positive counterpart, and negating it is undefined in C++, so
// it is stopped first.
std::int64_t NegateInt(Engine& E, const Node& At, std::int64_t X) {
  if (X == std::numeric_limits<std::int64_t>::min()) E.Raise(At, "EIntOverflow", "Integer overflow");
  return -X;
}

// Shared by the fast and the slow path of BinOp. The divisors 0 and -1 are dealt with before the
// C++ operators see them. Those cut towards zero: -7 DIV 2 is -3 and -7 MOD 2 is -1.
Value IntDivide(Engine& E, const Node& At, std::int64_t X, std::int64_t Y, bool Quotient) {
  if (Y == 0) E.Raise(At, "EDivByZero", "Division by zero");
  // The smallest integer divided by -1 has no quotient in range (the
  // processor traps); its remainder is 0.
  if (Y == -1) return Value::Int(Quotient ? NegateInt(E, At, X) : 0);
  return Value::Int(Quotient ? X / Y : X % Y);
}

std::int64_t ToInt(Engine& E, const Node& At, const Value& V) {
  if (V.t == VT::Int || V.t == VT::Bool) return V.i;
  // Through unsigned char, so that the byte 0xE9 gives 233 and not -23, which would fall outside a
  // set or an array indexed by character.
  if (V.t == VT::Char) return static_cast<unsigned char>(V.s[0]);
  E.Raise(At, "EConvertError", "Incompatible types: " + TypeName(V) + " is not an ordinal");
}

// Strict: no number stands for a condition, so "if 1 then" is an error of the script.
bool ToBool(Engine& E, const Node& At, const Value& V) {
  if (V.t == VT::Bool) return V.i != 0;
  E.Raise(At, "EConvertError", "Incompatible types: " + TypeName(V) + " is not a Boolean");
}

// Nil reads as the empty string, but numbers are not turned into text: the script has to convert
// them itself.
std::string ToText(Engine& E, const Node& At, const Value& V) {
  if (V.t == VT::Str || V.t == VT::Char) return V.s;
  if (V.t == VT::Nil) return "";
  E.Raise(At, "EConvertError", "Incompatible types: " + TypeName(V) + " is not a string");
}

std::string RangeText(const TypeInfo& T) {
  return T.name + " (" + std::to_string(T.lo) + ".." + std::to_string(T.hi) + ")";
}

// Builds the starting value of a variable of type T, going down through record fields and the
// elements of static arrays. Without a type the result is an empty Value.
Value Default(const TypeInfo* T) {
  if (!T) return Value();
  switch (T->kind) {
    case TK::Integer:
    case TK::Enum:
      return Value::Int(0);
    // Starts at the low bound, since 0 may lie outside: 5..10 starts at 5. An elem of kind Char
    // marks a range of characters.
    case TK::Subrange:
      if (T->elem && T->elem->kind == TK::Char) return Value::Char(static_cast<char>(T->lo));
      return Value::Int(T->lo);
    case TK::Single:
    case TK::Double:
    case TK::Currency:
    case TK::DateTime:
      return Value::Float(0);
    case TK::Boolean:
      return Value::Bool(false);
    case TK::Char:
      return Value::Char('\0');
    case TK::String:
      return Value::Str("");
    case TK::Record: {
      Value v;
      v.t = VT::Record;
      v.a = std::make_shared<Aggregate>();
      v.a->type = T;
      for (const auto& f : T->fields) v.a->items.push_back(Default(f.second));
      return v;
    }
    case TK::Array: {
      Value v;
      v.t = VT::Array;
      v.a = std::make_shared<Aggregate>();
      v.a->type = T;
      // A dynamic array starts without elements. A static one is filled at once and remembers its
      // low bound: 3..5 makes three elements, and index 3 is position 0.
      if (!T->dynamic) {
        v.a->low = T->lo;
        // Each element its own: rows of an array of arrays must not share storage.
        const std::size_t n = static_cast<std::size_t>(T->hi - T->lo + 1);
        v.a->items.reserve(n);
        for (std::size_t k = 0; k < n; ++k) v.a->items.push_back(Default(T->elem));
      }
      return v;
    }
    case TK::Set: {
      Value v;
      v.t = VT::Set;
      v.a = std::make_shared<Aggregate>();
      v.a->type = T;
      return v;
    }
    default:
      return Value();
  }
}

// Counts the values a variable of T is made of, itself included, without making them. An array of
// 3 records with two integers each gives 1 + 3 * (1 + 2) = 10. A dynamic array counts as 1, since
// it starts empty. The result is capped at 2^40.
std::int64_t Cells(const TypeInfo* T) {
  constexpr std::int64_t kHuge = std::int64_t{1} << 40;
  if (!T) return 1;
  std::int64_t n = 1;
  if (T->kind == TK::Record) {
    for (const auto& f : T->fields) n = std::min(kHuge, n + Cells(f.second));
  } else if (T->kind == TK::Array && !T->dynamic) {
    const std::int64_t count = T->hi - T->lo + 1, each = Cells(T->elem);
    // The test divides because count * each could overflow before it could be compared with the
    // cap.
    n = count > 0 && each > kHuge / count ? kHuge : 1 + count * each;
  }
  return n;
}

// The bytes of text and elements that a copy of V takes beyond the Value itself. The elements of a
// dynamic array are left out because copies share them. The conditions mirror those of Clone and
// have to stay in step with them.
std::int64_t HeldBytes(const Value& V) {
  std::int64_t n = static_cast<std::int64_t>(V.s.size());
  if ((V.t == VT::Record || V.t == VT::Array || V.t == VT::Set) && V.a &&
      !(V.t == VT::Array && V.a->type && V.a->type->dynamic)) {
    n += static_cast<std::int64_t>(V.a->items.size() * sizeof(Value));
    for (const Value& item : V.a->items) n += HeldBytes(item);
  }
  return n;
}

// Gives records, static arrays and sets value semantics. Copying a Value copies only the pointer
// to its aggregate, so without Clone two variables would change together.
Value Clone(const Value& V) {
  if ((V.t == VT::Record || V.t == VT::Array || V.t == VT::Set) && V.a) {
    if (V.t == VT::Array && V.a->type && V.a->type->dynamic) return V;  // dynamic arrays are references
    Value c = V;
    c.a = std::make_shared<Aggregate>(*V.a);
    // The copied elements still point at the nested aggregates of the source. Without this loop,
    // writing to a[1][2] in the copy would change the original too.
    for (Value& item : c.a->items) item = Clone(item);
    return c;
  }
  return V;
}

// Turns a bracket literal into a set. SetLiteral delivers it as an array without a type, which
// tells it from a declared array, and that is refused. [1, 3, 3] sets bits 1 and 3. A value that
// is already a set comes back sharing its bits, so a caller that changes the result must Clone it
// first.
static Value ToSet(Engine& E, const Node& At, const Value& V) {
  if (V.t == VT::Set) return V;
  if (V.t == VT::Array && V.a && !V.a->type) {
    Value s;
    s.t = VT::Set;
    s.a = std::make_shared<Aggregate>();
    for (const Value& item : V.a->items) {
      const std::int64_t k = ToInt(E, At, item);
      if (k < 0 || k > 255) E.Raise(At, "ERangeError", "Set element out of range 0 to 255");
      s.a->bits.set(static_cast<std::size_t>(k));
    }
    return s;
  }
  E.Raise(At, "EConvertError", "Incompatible types: " + TypeName(V) + " is not a set");
}

// A copy of a record or a static array is work in proportion to what it
// holds, counted before it is made.
static Value CountedClone(Engine& E, const Node& At, const Value& V) {
  // The value's own text is taken off, so a plain string costs no steps here; strings inside an
  // aggregate do count. 5000 bytes make 4 steps, fewer than 1024 make none.
  const std::int64_t bytes = HeldBytes(V) - static_cast<std::int64_t>(V.s.size());
  if (bytes >= Engine::kWorkBytesPerStep) E.Work(At, bytes / Engine::kWorkBytesPerStep);
  return Clone(V);
}

// The gate for assignments, loop variables and value parameters: returns V in the form that a
// variable of type T holds, or raises. Records, static arrays and sets come back as copies of
// their own, while dynamic arrays and objects remain references. Without a type the value passes
// as it is.
Value Coerce(Engine& E, const Node& At, const TypeInfo* T, const Value& V) {
  if (!T) return CountedClone(E, At, V);
  switch (T->kind) {
    case TK::Integer:
      if (V.t != VT::Int) {
        if (V.t == VT::Float)
          E.Raise(At, "EConvertError",
                  "Incompatible types: a real value cannot be stored in an integer (use Round or Trunc)");
        E.Raise(At, "EConvertError",
                "Incompatible types: " + TypeName(V) + " cannot be stored in " + T->name);
      }
      // A value beyond the type is an error of the script, never its low bits
      // kept without a word.
      if (V.i < T->lo || V.i > T->hi)
        E.Raise(At, "ERangeError",
                "Range check error: " + std::to_string(V.i) + " cannot be stored in " + RangeText(*T));
      return V;
    case TK::Enum:
    case TK::Subrange:
      // A range of characters takes a Char or a string of exactly one byte, so an empty string is
      // refused as well.
      if (T->elem && T->elem->kind == TK::Char) {
        const std::string s = ToText(E, At, V);
        if (s.size() != 1) E.Raise(At, "EConvertError", "Incompatible types: string and Char");
        return Value::Char(s[0]);
      }
      if (V.t == VT::Int) {
        if (T->kind == TK::Subrange && (V.i < T->lo || V.i > T->hi))
          E.Raise(At, "ERangeError",
                  "Range check error: " + std::to_string(V.i) + " is outside " + std::to_string(T->lo) +
                      ".." + std::to_string(T->hi));
        return V;
      }
      E.Raise(At, "EConvertError", "Incompatible types: " + TypeName(V) + " is not an ordinal");
    case TK::Single:
      // The trip through float drops the extra precision at the moment of storing: 0.1 reads back
      // as 0.100000001490116.
      return Value::Float(static_cast<double>(static_cast<float>(ToFloat(E, At, V))));
    case TK::Double:
    case TK::DateTime:
      return Value::Float(ToFloat(E, At, V));
    case TK::Currency:
      // Keeps four decimals, with halves rounded away from zero: 1.23456 becomes 12345.6, then
      // 12346, then 1.2346.
      return Value::Float(std::round(ToFloat(E, At, V) * 10000.0) / 10000.0);
    case TK::Boolean:
      if (V.t != VT::Bool)
        E.Raise(At, "EConvertError", "Incompatible types: " + TypeName(V) + " is not a Boolean");
      return V;
    case TK::Char:
      if (V.t == VT::Char) return V;
      // A string value of length one is accepted too, and becomes a Char here.
      if (V.t == VT::Str && V.s.size() == 1) return Value::Char(V.s[0]);
      E.Raise(At, "EConvertError", "Incompatible types: " + TypeName(V) + " cannot be stored in a Char");
    case TK::String:
      if (V.t == VT::Str) return V;
      if (V.t == VT::Char) return Value::Str(V.s);
      if (V.t == VT::Nil) return Value::Str("");
      E.Raise(At, "EConvertError", "Incompatible types: " + TypeName(V) + " cannot be stored in a string");
    case TK::Set:
      // ToSet may hand back the source's own aggregate; without the Clone both variables would
      // share their bits.
      return Clone(ToSet(E, At, V));
    case TK::Record:
      if (V.t != VT::Record)
        E.Raise(At, "EConvertError", "Incompatible types: " + TypeName(V) + " is not a record");
      return CountedClone(E, At, V);
    case TK::Array:
      if (V.t == VT::Array && V.a && !V.a->type && T->dynamic) {
        // An array literal given to an open array or dynamic array.
        Value c = Clone(V);
        // Set only after the clone, because Clone returns a typed dynamic array as a reference and
        // the literal's own value must stay untyped. From here on the array is shared on
        // assignment and no longer passes for a set.
        c.a->type = T;
        return c;
      }
      if (V.t != VT::Array)
        E.Raise(At, "EConvertError", "Incompatible types: " + TypeName(V) + " is not an array");
      return CountedClone(E, At, V);
    case TK::Object:
      if (V.t == VT::Object || V.t == VT::Nil || V.t == VT::Class) return V;
      E.Raise(At, "EConvertError", "Incompatible types: " + TypeName(V) + " is not an object");
    default:
      return CountedClone(E, At, V);
  }
}

// Two integers are compared as integers, which stays exact above 2^53; a mixed pair is compared as
// doubles. Char and string compare as text, nil equals an object value without an object, and two
// objects are equal only when they are the same one. Pairs such as Boolean and Integer raise.
bool Equal(Engine& E, const Node& At, const Value& A, const Value& B) {
  if (A.IsNumber() && B.IsNumber()) {
    if (A.t == VT::Int && B.t == VT::Int) return A.i == B.i;
    return ToFloat(E, At, A) == ToFloat(E, At, B);
  }
  if (A.IsText() && B.IsText()) return A.s == B.s;
  if (A.t == VT::Bool && B.t == VT::Bool) return A.i == B.i;
  if (A.t == VT::Nil || B.t == VT::Nil)
    return A.t == B.t || (A.t == VT::Object && !A.o) || (B.t == VT::Object && !B.o);
  if (A.t == VT::Object && B.t == VT::Object) return A.o == B.o;
  // ToSet takes sets and untyped literals only, so comparing two declared arrays ends in its
  // error.
  if ((A.t == VT::Set || A.t == VT::Array) && (B.t == VT::Set || B.t == VT::Array))
    return ToSet(E, At, A).a->bits == ToSet(E, At, B).a->bits;
  E.Raise(At, "EConvertError", "Incompatible types: " + TypeName(A) + " and " + TypeName(B));
}

// ---- Expressions

namespace {
// The children waiting to be freed while a tree is freed; nullptr otherwise.
thread_local std::vector<ExprP>* freeing = nullptr;
}  // namespace

// Frees a tree with a queue instead of recursion. An expression of many terms nests as deep as it
// has terms, and freeing it level by level would take native stack for each. A call made while a
// queue is being drained only adds to that queue.
void FreeLater(ExprP& Child) noexcept {
  if (!Child) return;
  if (freeing) {
    freeing->push_back(std::move(Child));
    return;
  }
  // The first node freed drains the queue that its descendants join.
  std::vector<ExprP> queue;
  freeing = &queue;
  queue.push_back(std::move(Child));
  while (!queue.empty()) {
    // Moved out and popped before the reset: freeing the node can push its children, which may
    // reallocate the queue under a reference to its last element.
    ExprP e = std::move(queue.back());
    queue.pop_back();
    e.reset();
  }
  // Cleared before the local queue goes away, otherwise the next call would push into a dead
  // vector.
  freeing = nullptr;
}

void FreeLater(std::vector<ExprP>& Children) noexcept {
  for (ExprP& c : Children) FreeLater(c);
}

// For targets that have a cell of their own. V must already have the target's type, as
// AssignStmt::Exec sees to through Coerce. Targets that are properties have no cell and override
// this.
void Expr::Assign(Engine& E, Value V) {
  Value* p = Ref(E);
  if (!p) E.Raise(*this, "Exception", "Left side cannot be assigned to");
  E.Store(*this, *p, std::move(V));
}

Value* LocalVar::Ref(Engine& E) {
  // No frame while compiling: a local named in a constant or a bound has no
  // value yet.
  Frame* f = E.frame;
  // hops says how many frames to climb through up: 0 is the running routine's own frame, 1 the
  // next one out. A chain that ends early leaves f null, which the test below catches.
  for (int k = 0; f && k < hops; ++k) f = f->up;
  if (!f || idx < 0 || static_cast<std::size_t>(idx) >= f->refs.size())
    E.Raise(*this, "EScriptError", "Constant expression expected");
  return f->refs[static_cast<std::size_t>(idx)];
}

// The Self of the running frame goes before the unit's last created form, so a handler works on
// its own form when several exist. The unit holds its form weakly, so one that is gone gives
// nullptr.
static std::shared_ptr<ScriptObject> FormOf(Engine& E, Unit* U) {
  if (E.frame && E.frame->self) return E.frame->self;
  if (U) return U->lastForm.lock();
  return nullptr;
}

Value SelfExpr::Eval(Engine& E) { return Value::Obj(FormOf(E, formUnit)); }

Value ComponentExpr::Eval(Engine& E) {
  auto form = FormOf(E, formUnit);
  if (!form) E.Raise(*this, "Exception", "The form of " + formUnit->fileName + " has not been created");
  if (name == "SELF") return Value::Obj(form);
  Value out;
  // Properties are asked first, then methods without arguments, so a method of the form can be
  // called by its bare name.
  if (form->Get(E, name, out)) return out;
  std::vector<Value> none;
  if (form->Call(E, name, none, out)) return out;
  E.Raise(*this, "Exception", "The form has no component or property " + name);
}

void ComponentExpr::Assign(Engine& E, Value V) {
  auto form = FormOf(E, formUnit);
  if (!form) E.Raise(*this, "Exception", "The form of " + formUnit->fileName + " has not been created");
  if (!form->Set(E, name, V)) E.Raise(*this, "Exception", "Property " + name + " cannot be set");
}

// Knows +, - and *, and anything else multiplies. BinOp::Slow has dealt with the other operators
// before it calls this.
static double Arith(const std::string& op, double a, double b) {
  if (op == "+") return a + b;
  if (op == "-") return a - b;
  return a * b;
}

namespace {
// The order is relied on twice: CodeOf's table lists the operators in the same order, and
// BinOp::Eval tests ranges, with arithmetic below opAnd and comparisons from opEq to opGe. A new
// operator needs the same place in both, before opOther, which is also the length of the table.
enum OpCode {
  opAdd,
  opSub,
  opMul,
  opDiv,
  opIDiv,
  opMod,
  opAnd,
  opOr,
  opEq,
  opNe,
  opLt,
  opLe,
  opGt,
  opGe,
  opOther
};
int CodeOf(const std::string& op) {
  static const char* const names[] = {"+",  "-", "*",  "/", "DIV", "MOD", "AND",
                                      "OR", "=", "<>", "<", "<=",  ">",   ">="};
  for (int k = 0; k < opOther; ++k)
    if (op == names[k]) return k;
  return opOther;
}
}  // namespace

// Answers pairs of numbers directly and leaves the rest to Slow. Operands that have been evaluated
// are handed over as values, so that a function call in one of them does not run twice.
Value BinOp::Eval(Engine& E) {
  E.CheckStack(*this);
  // Worked out from the operator's text on the first evaluation and kept in the node, so that
  // later turns of a loop compare no strings.
  if (code < 0) code = CodeOf(op);
  // The common cases on integers and reals first.
  if (code < opAnd || (code >= opEq && code <= opGe)) {
    Value a = l->Eval(E);
    if (a.t == VT::Int || a.t == VT::Float) {
      Value b = r->Eval(E);
      if (a.t == VT::Int && b.t == VT::Int) {
        const std::int64_t x = a.i, y = b.i;
        switch (code) {
          // Sums, differences and products wrap round at 64 bits: the largest integer plus 1 gives
          // the smallest. The unsigned detour is needed because signed overflow is undefined in
          // C++. Narrower types are checked later, when Coerce stores the result.
          case opAdd:
            return Value::Int(
                static_cast<std::int64_t>(static_cast<std::uint64_t>(x) + static_cast<std::uint64_t>(y)));
          case opSub:
            return Value::Int(
                static_cast<std::int64_t>(static_cast<std::uint64_t>(x) - static_cast<std::uint64_t>(y)));
          case opMul:
            return Value::Int(
                static_cast<std::int64_t>(static_cast<std::uint64_t>(x) * static_cast<std::uint64_t>(y)));
          case opIDiv:
          case opMod:
            return IntDivide(E, *this, x, y, code == opIDiv);
          case opEq:
            return Value::Bool(x == y);
          case opNe:
            return Value::Bool(x != y);
          case opLt:
            return Value::Bool(x < y);
          case opLe:
            return Value::Bool(x <= y);
          case opGt:
            return Value::Bool(x > y);
          case opGe:
            return Value::Bool(x >= y);
          // Only "/" gets here. Two integers divide to a real, 7 / 2 = 3.5, which Slow does with
          // its checks for zero.
          default:
            break;
        }
      } else if (b.t == VT::Int || b.t == VT::Float) {
        const double x = a.t == VT::Int ? static_cast<double>(a.i) : a.f;
        const double y = b.t == VT::Int ? static_cast<double>(b.i) : b.f;
        switch (code) {
          case opAdd:
            return Value::Float(x + y);
          case opSub:
            return Value::Float(x - y);
          case opMul:
            return Value::Float(x * y);
          case opEq:
            return Value::Bool(x == y);
          case opNe:
            return Value::Bool(x != y);
          case opLt:
            return Value::Bool(x < y);
          case opLe:
            return Value::Bool(x <= y);
          case opGt:
            return Value::Bool(x > y);
          case opGe:
            return Value::Bool(x >= y);
          // "/" goes on to Slow for its zero checks; DIV and MOD go there too, where ToInt refuses
          // the real operand.
          default:
            break;
        }
      }
      return Slow(E, std::move(a), std::move(b));
    }
    return Slow(E, std::move(a), r->Eval(E));
  }
  // AND and OR come this way with nothing evaluated yet, since the left side decides whether the
  // right side runs at all.
  return Slow(E);
}

Value BinOp::Slow(Engine& E) {
  // Short-circuit Boolean evaluation.
  if (op == "AND" || op == "OR") {
    Value a = l->Eval(E);
    if (a.t == VT::Bool) {
      if (op == "AND" && !a.i) return a;
      if (op == "OR" && a.i) return a;
      Value b = r->Eval(E);
      return Value::Bool(ToBool(E, *this, b));
    }
    const std::int64_t x = ToInt(E, *this, a), y = ToInt(E, *this, r->Eval(E));
    return Value::Int(op == "AND" ? (x & y) : (x | y));
  }
  Value a = l->Eval(E);
  return Slow(E, std::move(a), r->Eval(E));
}

// Works on two finished values and takes the special kinds first. The order matters: + joins when
// a text is involved, and <= between sets means subset, so both have to be caught before the
// ordering and the arithmetic further down.
Value BinOp::Slow(Engine& E, Value a, Value b) {
  const char o0 = op[0];
  if (op == "IN") {
    const Value s = ToSet(E, *this, b);
    const std::int64_t k = ToInt(E, *this, a);
    // A number outside 0 to 255 is simply not in the set; without the range test, bits.test would
    // throw a C++ exception of its own.
    return Value::Bool(k >= 0 && k < 256 && s.a->bits.test(static_cast<std::size_t>(k)));
  }
  if (op == "IS") {
    // Nil and values that are not objects belong to no class, so the answer is False and not an
    // error.
    if (a.t != VT::Object || !a.o) return Value::Bool(false);
    return Value::Bool(a.o->InheritsFrom(b.s));
  }
  if (op == ":") {
    // Write's width and decimals: kept as a pair for the library to read.
    Value p;
    p.t = VT::Array;
    p.a = std::make_shared<Aggregate>();
    p.a->items = {a, b};
    p.a->low = -1;  // marks a format pair
    return p;
  }
  // One text operand selects joining, but the other must be text or nil: 'a' + 1 raises in ToText.
  // Two Chars join to a string.
  if (o0 == '+' && (a.IsText() || b.IsText())) {
    const std::string x = ToText(E, *this, a), y = ToText(E, *this, b);
    // Asked before the join, so a text beyond the limit is not built at all.
    E.CheckLength(*this, static_cast<std::int64_t>(x.size() + y.size()));
    return Value::Str(x + y);
  }
  if ((a.t == VT::Set || b.t == VT::Set) &&
      (o0 == '+' || o0 == '-' || o0 == '*' || op == "<=" || op == ">=")) {
    Value x = ToSet(E, *this, a), y = ToSet(E, *this, b);
    // A subset leaves no bit of x outside y: [1] <= [1, 2] is True.
    if (op == "<=") return Value::Bool((x.a->bits & ~y.a->bits).none());
    if (op == ">=") return Value::Bool((y.a->bits & ~x.a->bits).none());
    // x may still share its bits with a variable of the script, so the result is built in a copy.
    // For [1, 2] and [2, 3], + gives [1, 2, 3], - gives [1] and * gives [2].
    Value res = Clone(x);
    if (o0 == '+') res.a->bits |= y.a->bits;
    if (o0 == '-') res.a->bits &= ~y.a->bits;
    if (o0 == '*') res.a->bits &= y.a->bits;
    return res;
  }
  if (op == "=") return Value::Bool(Equal(E, *this, a, b));
  if (op == "<>") return Value::Bool(!Equal(E, *this, a, b));
  if (op == "<" || op == ">" || op == "<=" || op == ">=") {
    int c = 0;
    if (a.IsText() && b.IsText()) {
      // Compares byte by byte without regard to language: 'Z' comes before 'a', and '10' before
      // '9'.
      c = a.s.compare(b.s);
    } else if (a.t == VT::Int && b.t == VT::Int) {
      c = a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
    } else if (a.IsNumber() && b.IsNumber()) {
      const double x = ToFloat(E, *this, a), y = ToFloat(E, *this, b);
      c = x < y ? -1 : x > y ? 1 : 0;
    } else {
      // The remaining ordinals compare by number, so False < True holds; anything else raises in
      // ToInt.
      const std::int64_t x = ToInt(E, *this, a), y = ToInt(E, *this, b);
      c = x < y ? -1 : x > y ? 1 : 0;
    }
    if (op == "<") return Value::Bool(c < 0);
    if (op == ">") return Value::Bool(c > 0);
    if (op == "<=") return Value::Bool(c <= 0);
    return Value::Bool(c >= 0);
  }
  if (op == "XOR") {
    // Logical between two Booleans, bitwise otherwise: 6 xor 3 is 5.
    if (a.t == VT::Bool && b.t == VT::Bool) return Value::Bool((a.i != 0) != (b.i != 0));
    return Value::Int(ToInt(E, *this, a) ^ ToInt(E, *this, b));
  }
  if (op == "DIV" || op == "MOD") {
    const std::int64_t x = ToInt(E, *this, a), y = ToInt(E, *this, b);
    return IntDivide(E, *this, x, y, op == "DIV");
  }
  // The count is cut to 0..63 because C++ leaves longer shifts undefined: 1 shl 65 gives 2. SHR
  // below works on the unsigned value and fills with zeros, so -1 shr 60 is 15.
  if (op == "SHL")
    return Value::Int(static_cast<std::int64_t>(static_cast<std::uint64_t>(ToInt(E, *this, a))
                                                << (ToInt(E, *this, b) & 63)));
  if (op == "SHR")
    return Value::Int(static_cast<std::int64_t>(static_cast<std::uint64_t>(ToInt(E, *this, a)) >>
                                                (ToInt(E, *this, b) & 63)));
  if (o0 == '/') {
    const double y = ToFloat(E, *this, b);
    const double x = ToFloat(E, *this, a);
    // The two cases raise different classes, so that a script can tell 0 / 0 from another number
    // divided by zero.
    if (y == 0) {
      if (x == 0) E.Raise(*this, "EInvalidOp", "Invalid floating point operation");
      E.Raise(*this, "EZeroDivide", "Floating point division by zero");
    }
    return Value::Float(x / y);
  }
  if (a.t == VT::Int && b.t == VT::Int) {
    std::int64_t res = 0;
    if (o0 == '+')
      res = static_cast<std::int64_t>(static_cast<std::uint64_t>(a.i) + static_cast<std::uint64_t>(b.i));
    else if (o0 == '-')
      res = static_cast<std::int64_t>(static_cast<std::uint64_t>(a.i) - static_cast<std::uint64_t>(b.i));
    else
      res = static_cast<std::int64_t>(static_cast<std::uint64_t>(a.i) * static_cast<std::uint64_t>(b.i));
    return Value::Int(res);
  }
  return Value::Float(Arith(op, ToFloat(E, *this, a), ToFloat(E, *this, b)));
}

Value UnOp::Eval(Engine& E) {
  E.CheckStack(*this);
  Value v = e->Eval(E);
  if (op == "NOT") {
    if (v.t == VT::Bool) return Value::Bool(!v.i);
    // The bitwise complement for other ordinals: not 5 is -6.
    return Value::Int(~ToInt(E, *this, v));
  }
  if (op == "-") {
    if (v.t == VT::Int) return Value::Int(NegateInt(E, *this, v.i));
    return Value::Float(-ToFloat(E, *this, v));
  }
  // Unary plus. ToFloat is called only for the error it raises; the value is returned as it was,
  // so an integer stays an integer.
  if (!v.IsNumber()) ToFloat(E, *this, v);
  return v;
}

// Fills two lists with one slot per parameter: values go into args and the cells of var parameters
// into refs, and the slot not used stays empty. All are worked out from left to right in the
// caller's frame before CallRoutine is entered.
Value CallExpr::Eval(Engine& E) {
  E.Step(*this);
  std::vector<Value> args(r->params.size());
  std::vector<Value*> refs(r->params.size(), nullptr);
  for (std::size_t k = 0; k < r->params.size(); ++k) {
    const Param& p = r->params[k];
    // Arguments left out at the end come from the parameters' defaults, evaluated anew for each
    // call. This relies on def being set for each parameter that can be missing here.
    if (k >= this->args.size()) {
      args[k] = p.def->Eval(E);
      continue;
    }
    Expr& a = *this->args[k];
    if (p.byRef) {
      // The routine gets the address of the caller's cell and writes straight to it. An expression
      // without a cell, such as a sum, cannot be passed.
      refs[k] = a.Ref(E);
      if (!refs[k]) E.Raise(a, "Exception", "A var parameter needs a variable");
    } else {
      args[k] = Coerce(E, a, p.type, a.Eval(E));
    }
  }
  std::shared_ptr<ScriptObject> self;
  if (hasSelf) self = FormOf(E, r->unit);
  return E.CallRoutine(*r, args, refs, *this, self);
}

// v must be a record with its type. A field's index in the type is also its place in items,
// because Default fills them in the order of the fields.
static Value RecordField(Engine& E, const Node& At, const Value& v, const std::string& name) {
  const int k = v.a->type->FieldIndex(name);
  if (k < 0) E.Raise(At, "Exception", "Record has no field " + name);
  return ReadValue(E, At, v.a->items[static_cast<std::size_t>(k)]);
}

static Value ClassCall(Engine& E, const Node& At, const std::string& cls, const std::string& member,
                       std::vector<Value>& args);

// The value on the left decides: a record gives a field, a class goes to ClassCall, and an object
// is asked for a property and then a method.
Value MemberExpr::Eval(Engine& E) {
  E.CheckStack(*this);
  Value v = obj->Eval(E);
  if (v.t == VT::Record) return RecordField(E, *this, v, name);
  std::vector<Value> a;
  for (auto& x : args) a.push_back(x->Eval(E));
  if (v.t == VT::Class) return ClassCall(E, *this, v.s, name, a);
  if (v.t != VT::Object || !v.o) {
    // Free on nil does nothing, so scripts need not test before they free.
    if (name == "FREE" && v.t == VT::Nil) return Value();
    E.Raise(*this, "EAccessViolation",
            "Access to " + display + " of " + (v.t == VT::Nil ? "nil" : TypeName(v)));
  }
  Value out;
  // With call set only methods are tried. Otherwise a name that is no property is still tried as a
  // method.
  if (!call && v.o->Get(E, name, out)) return out;
  if (v.o->Call(E, name, a, out)) return out;
  E.Raise(*this, "Exception", v.o->ClassName() + " has no member " + display);
}

// Only a field of a record that has a cell itself gives an address. nullptr is no error here: it
// tells Assign to try an object's property instead. The pointer aims into the record's items and
// is meant for use at once.
Value* MemberExpr::Ref(Engine& E) {
  E.CheckStack(*this);
  Value* base = obj->Ref(E);
  if (!base || base->t != VT::Record) return nullptr;
  const int k = base->a->type->FieldIndex(name);
  if (k < 0) return nullptr;
  return &base->a->items[static_cast<std::size_t>(k)];
}

void MemberExpr::Assign(Engine& E, Value V) {
  if (Value* p = Ref(E)) {
    E.Store(*this, *p, std::move(V));
    return;
  }
  Value v = obj->Eval(E);
  if (v.t == VT::Object && v.o) {
    if (!v.o->Set(E, name, V)) E.Raise(*this, "Exception", v.o->ClassName() + " has no property " + display);
    return;
  }
  E.Raise(*this, "EAccessViolation", "Cannot assign to " + display + " of " + TypeName(v));
}

// Turns a script index into a position: in an array 3..5, index 4 is position 1 and index 6 is
// refused. The subtraction is checked because a huge index with a negative low bound could
// overflow.
static std::size_t ArrayIndex(Engine& E, const Node& At, const Value& arr, std::int64_t k) {
  std::int64_t pos = 0;
  if (__builtin_sub_overflow(k, arr.a->low, &pos) || pos < 0 ||
      pos >= static_cast<std::int64_t>(arr.a->items.size()))
    E.Raise(At, "ERangeError", "Index " + std::to_string(k) + " out of bounds");
  return static_cast<std::size_t>(pos);
}

Value IndexExpr::Eval(Engine& E) {
  E.CheckStack(*this);
  // Strings[i] of an object: an indexed property.
  if (auto* m = dynamic_cast<MemberExpr*>(base.get()); m && !m->call) {
    // The object gets the property's name and all indexes in one call, instead of handing out the
    // whole property to be indexed afterwards. Its refusal is final and raises.
    Value o = m->obj->Eval(E);
    if (o.t == VT::Object && o.o) {
      std::vector<Value> ix;
      for (auto& x : idx) ix.push_back(x->Eval(E));
      Value out;
      if (o.o->GetIndexed(E, m->name, ix, out)) return out;
      E.Raise(*this, "Exception", o.o->ClassName() + " has no indexed property " + m->display);
    }
  }
  Value v = base->Eval(E);
  // Each index applies to the result of the one before, so A[i, j] means A[i][j], and a last index
  // can pick a character out of a string element.
  for (auto& x : idx) {
    const Value k = x->Eval(E);
    if (v.t == VT::Array) {
      // Held in next first: v may be the last holder of the array that the element belongs to, and
      // assigning to v lets go of that array.
      Value next = ReadValue(E, *this, v.a->items[ArrayIndex(E, *this, v, ToInt(E, *x, k))]);
      v = std::move(next);
    } else if (v.IsText()) {
      const std::int64_t i = ToInt(E, *x, k);
      // Characters count from 1, so index 1 is the first byte; index 0 is out of range, as is any
      // index into an empty string.
      if (i < 1 || i > static_cast<std::int64_t>(v.s.size()))
        E.Raise(*this, "ERangeError", "String index " + std::to_string(i) + " out of range");
      v = Value::Char(v.s[static_cast<std::size_t>(i - 1)]);
    } else if (v.t == VT::Object && v.o) {
      Value out;
      // The empty name stands for an index put directly on the object, without a property.
      if (!v.o->GetIndexed(E, "", {k}, out))
        E.Raise(*this, "Exception", v.o->ClassName() + " cannot be indexed");
      v = std::move(out);
    } else {
      E.Raise(*this, "Exception", TypeName(v) + " cannot be indexed");
    }
  }
  return v;
}

// Goes down through arrays to the address of one element. A character of a string has no cell of
// its own, so it gives nullptr, and Assign writes characters separately.
Value* IndexExpr::Ref(Engine& E) {
  E.CheckStack(*this);
  Value* v = base->Ref(E);
  if (!v) return nullptr;
  for (auto& x : idx) {
    if (v->t != VT::Array) return nullptr;
    v = &v->a->items[ArrayIndex(E, *this, *v, ToInt(E, *x, x->Eval(E)))];
  }
  return v;
}

void IndexExpr::Assign(Engine& E, Value V) {
  if (auto* m = dynamic_cast<MemberExpr*>(base.get()); m && !m->call) {
    Value o = m->obj->Eval(E);
    if (o.t == VT::Object && o.o) {
      std::vector<Value> ix;
      for (auto& x : idx) ix.push_back(x->Eval(E));
      if (!o.o->SetIndexed(E, m->name, ix, V))
        E.Raise(*this, "Exception", o.o->ClassName() + " has no indexed property " + m->display);
      return;
    }
  }
  Value* b = base->Ref(E);
  // A character is replaced in place, so the string must already reach that far; assigning past
  // its end raises and does not lengthen it. Only a single index on a string cell comes this way.
  if (b && b->t == VT::Str && idx.size() == 1) {
    const std::int64_t i = ToInt(E, *idx[0], idx[0]->Eval(E));
    if (i < 1 || i > static_cast<std::int64_t>(b->s.size()))
      E.Raise(*this, "ERangeError", "String index " + std::to_string(i) + " out of range");
    const std::string c = ToText(E, *this, V);
    if (c.size() != 1) E.Raise(*this, "EConvertError", "A Char is needed");
    b->s[static_cast<std::size_t>(i - 1)] = c[0];
    return;
  }
  if (!b) {
    Value v = base->Eval(E);
    if (v.t == VT::Object && v.o) {
      if (!v.o->SetIndexed(E, "", {idx[0]->Eval(E)}, V))
        E.Raise(*this, "Exception", v.o->ClassName() + " cannot be indexed");
      return;
    }
  }
  Value* p = Ref(E);
  if (!p) E.Raise(*this, "Exception", "Left side cannot be assigned to");
  E.Store(*this, *p, std::move(V));
}

// The result is an array without a type, and its use decides what it becomes: ToSet makes a set of
// it, Coerce a dynamic array. [1, 3..5] holds 1, 3, 4 and 5, and duplicates are kept.
Value SetLiteral::Eval(Engine& E) {
  Value v;
  v.t = VT::Array;
  v.a = std::make_shared<Aggregate>();
  // Each element is a copy (a long string copied a hundred times is a
  // hundred strings): counted as the literal grows.
  TGrowingValue held(E, *this);
  for (auto& [lo, hi] : items) {
    Value a = lo->Eval(E);
    if (!hi) {
      E.CheckElements(*this, static_cast<std::int64_t>(v.a->items.size()) + 1);
      held.Grow(HeldBytes(a) + static_cast<std::int64_t>(sizeof(Value)));
      E.Work(*this, HeldBytes(a) / Engine::kWorkBytesPerStep);
      v.a->items.push_back(std::move(a));
      continue;
    }
    const Value b = hi->Eval(E);
    const std::int64_t x = ToInt(E, *lo, a), y = ToInt(E, *hi, b);
    // A range that runs backwards, such as 5..3, adds nothing.
    if (y < x) continue;
    // The width in unsigned arithmetic: smallest..largest must not wrap past the check.
    const std::uint64_t width = static_cast<std::uint64_t>(y) - static_cast<std::uint64_t>(x);
    if (width > 256) E.Raise(*this, "ERangeError", "Set range too large");
    // Counts the offset and not the value, so the loop also ends when y is the largest integer.
    for (std::uint64_t n = 0; n <= width; ++n) {
      const auto k = static_cast<std::int64_t>(static_cast<std::uint64_t>(x) + n);
      v.a->items.push_back(a.t == VT::Char ? Value::Char(static_cast<char>(k)) : Value::Int(k));
    }
  }
  return v;
}

// ---- Classes

static Value ClassCall(Engine& E, const Node& At, const std::string& cls, const std::string& member,
                       std::vector<Value>& args) {
  // Create and ClassName are the class members known here. Create goes by the class: exceptions
  // first, then string lists, then the forms of the project's units. Only an exception uses the
  // arguments, its first as the message.
  if (member != "CREATE") {
    if (member == "CLASSNAME") return Value::Str(cls);
    E.Raise(At, "Exception", "Class " + cls + " has no class member " + member);
  }
  Program& P = E.Prog();
  std::string parent;
  // Follows the script's own classes up to Exception or to a standard class, which counts when its
  // name starts with E. The limit of 50 steps ends a chain of parents that runs in a circle.
  auto isException = [&](std::string c) {
    for (int guard = 0; guard < 50; ++guard) {
      if (c == "EXCEPTION") return true;
      if (auto f = P.classParents.find(c); f != P.classParents.end()) {
        c = f->second;
        continue;
      }
      std::string p;
      return IsStandardClass(c, p) && c.size() > 1 && c[0] == 'E';
    }
    return false;
  };
  if (isException(cls)) {
    std::string msg;
    if (!args.empty()) msg = ToText(E, At, args[0]);
    return MakeException(cls, msg);
  }
  if (cls == "TSTRINGLIST" || cls == "TSTRINGS") return Value::Obj(MakeStringList());
  for (const auto& u : P.units)
    if (u->form && u->form->className == cls) {
      const SfmObject* root = nullptr;
      (void)root;
      // The description is parsed anew for each form created, so no two forms share a parsed tree.
      auto form = E.Host().CreateForm(E, *u, ParseSfm(u->form->sfmText, u->form->sfmFile));
      if (!form) E.Raise(At, "Exception", "Forms cannot be shown here");
      // Lets FormOf find the form when no frame has a Self. This link does not keep the form
      // alive; the returned value does.
      u->lastForm = form;
      return Value::Obj(form);
    }
  if (cls == "TOBJECT") return Value();
  E.Raise(At, "Exception", "Objects of class " + cls + " cannot be created by a script");
}

// ---- Statements

Flow Compound::Exec(Engine& E) {
  for (auto& s : body) {
    const Flow f = s->Exec(E);
    // Break and Exit travel as return values: anything but Normal skips the rest of the block and
    // is handed outwards until a loop or routine takes it.
    if (f != Flow::Normal) return f;
  }
  return Flow::Normal;
}

Flow AssignStmt::Exec(Engine& E) {
  E.Step(*this);
  // The right side is evaluated and converted before the target is touched, so an error in either
  // leaves the old value in place. Indexes in the target run after it: in A[F] := G, G is called
  // first.
  Value v = value->Eval(E);
  target->Assign(E, Coerce(E, *this, target->type, v));
  return Flow::Normal;
}

Flow ExprStmt::Exec(Engine& E) {
  E.Step(*this);
  e->Eval(E);
  return Flow::Normal;
}

Flow IfStmt::Exec(Engine& E) {
  E.Step(*this);
  if (ToBool(E, *cond, cond->Eval(E))) return then ? then->Exec(E) : Flow::Normal;
  return els ? els->Exec(E) : Flow::Normal;
}

Flow CaseStmt::Exec(Engine& E) {
  E.Step(*this);
  // Evaluated once. Labels are then tried in order and the first match wins, so of two overlapping
  // arms the earlier one runs.
  const Value v = sel->Eval(E);
  for (auto& arm : arms)
    for (auto& [lo, hi] : arm.labels) {
      bool hit;
      // Ranges compare by number and so need ordinals, while single labels go through Equal, which
      // also lets strings select an arm.
      if (hi) {
        const std::int64_t k = ToInt(E, *sel, v);
        hit = k >= ToInt(E, *lo, lo->Eval(E)) && k <= ToInt(E, *hi, hi->Eval(E));
      } else {
        hit = Equal(E, *lo, v, lo->Eval(E));
      }
      if (hit) return arm.body->Exec(E);
    }
  return els ? els->Exec(E) : Flow::Normal;
}

Flow ForStmt::Exec(Engine& E) {
  E.Step(*this);
  // Both bounds are evaluated once, so changing them in the body does not change the number of
  // turns.
  const Value a = from->Eval(E), b = to->Eval(E);
  const bool isChar = a.t == VT::Char;
  const bool isBool = a.t == VT::Bool;
  std::int64_t i = ToInt(E, *from, a);
  const std::int64_t last = ToInt(E, *to, b);
  // The loop counts in integers and turns each one back into the kind of the start value, so a
  // loop from 'a' to 'c' assigns characters.
  auto make = [&](std::int64_t k) {
    return isChar ? Value::Char(static_cast<char>(k)) : isBool ? Value::Bool(k != 0) : Value::Int(k);
  };
  if (down ? i < last : i > last) return Flow::Normal;
  for (;;) {
    // i is the real counter. A body that assigns to the loop variable changes only that turn, as
    // the next one overwrites it.
    var->Assign(E, var->type ? Coerce(E, *this, var->type, make(i)) : make(i));
    // Counted on each turn, so a loop with an empty body still uses up the budget and can be
    // stopped.
    E.Step(*this);
    const Flow f = body ? body->Exec(E) : Flow::Normal;
    if (f == Flow::Break) break;
    if (f == Flow::Exit) return f;
    // Tested before stepping, so i does not pass last: a loop up to the largest integer ends
    // without overflow, and the variable keeps the last value afterwards.
    if (i == last) break;
    i += down ? -1 : 1;
  }
  return Flow::Normal;
}

Flow WhileStmt::Exec(Engine& E) {
  for (;;) {
    // Taken before the condition on each turn, so that "while True do" with no body still meets
    // the step limit and the stop request.
    E.Step(*this);
    if (!ToBool(E, *cond, cond->Eval(E))) break;
    const Flow f = body ? body->Exec(E) : Flow::Normal;
    if (f == Flow::Break) break;
    if (f == Flow::Exit) return f;
  }
  return Flow::Normal;
}

Flow RepeatStmt::Exec(Engine& E) {
  for (;;) {
    E.Step(*this);
    Flow f = Flow::Normal;
    for (auto& s : body) {
      f = s->Exec(E);
      // Leaves only the list of statements. Break and Exit are sorted out below; any other flow
      // goes on to the condition, as at the end of a normal turn.
      if (f != Flow::Normal) break;
    }
    if (f == Flow::Break) break;
    if (f == Flow::Exit) return f;
    if (ToBool(E, *cond, cond->Eval(E))) break;
  }
  return Flow::Normal;
}

static Flow RunList(Engine& E, std::vector<StmtP>& list) {
  for (auto& s : list) {
    const Flow f = s->Exec(E);
    if (f != Flow::Normal) return f;
  }
  return Flow::Normal;
}

// Climbs from the raised class towards its ancestors, first through the script's classes, then
// through the standard ones. It fails on an unknown class, at the top of the chain, or after 50
// steps if the parents form a circle.
static bool ExceptionIs(Engine& E, const std::string& cls, const std::string& want) {
  std::string c = cls;
  Program& P = E.Prog();
  for (int guard = 0; guard < 50 && !c.empty(); ++guard) {
    if (c == want) return true;
    if (auto f = P.classParents.find(c); f != P.classParents.end()) {
      c = f->second;
      continue;
    }
    std::string parent;
    if (!IsStandardClass(c, parent)) return false;
    c = parent;
  }
  return false;
}

// Only ScriptException is caught; anything else thrown passes through without running a finally or
// except part.
Flow TryStmt::Exec(Engine& E) {
  E.Step(*this);
  Frame* saved = E.frame;
  if (hasFinally) {
    Flow f;
    try {
      f = RunList(E, body);
    } catch (const ScriptException&) {
      // The error may come from a routine called in the body, so the frame is set back first.
      // Otherwise the statements here could look up their locals in the frame of a routine that
      // has ended.
      E.frame = saved;
      RunList(E, finallyBody);
      // The same exception goes on outwards. A Break or Exit in the finally part does not cancel
      // it, but a new error raised there takes its place.
      throw;
    }
    // An Exit or Break in the body arrives as a flow, so the finally part runs before it takes
    // effect. A flow from the finally part itself goes before that of the body.
    const Flow g = RunList(E, finallyBody);
    return g != Flow::Normal ? g : f;
  }
  try {
    return RunList(E, body);
  } catch (const ScriptException& ex) {
    E.frame = saved;
    const ScriptException* outer = CurrentException;
    ScriptException held = ex;
    CurrentException = &held;
    // A destructor puts the outer exception back on each way out, a throw from the handler
    // included. It is declared after held and so runs before held is destroyed, which keeps
    // CurrentException from pointing at a dead object.
    struct Restore {
      const ScriptException* o;
      ~Restore() { CurrentException = o; }
    } restore{outer};
    if (handlers.empty()) return RunList(E, exceptBody);
    // The first matching handler wins, so one for Exception placed before one for EConvertError
    // leaves the later one nothing to do.
    for (auto& h : handlers)
      if (ExceptionIs(E, held.className, h.className)) {
        if (h.var) h.var->Assign(E, held.object);
        return h.body->Exec(E);
      }
    if (elseBody) return elseBody->Exec(E);
    // No handler fits and there is no else part: the original exception goes on to the next try
    // outside.
    throw;
  }
}

Flow RaiseStmt::Exec(Engine& E) {
  E.Step(*this);
  if (!e) {
    if (!CurrentException) E.Raise(*this, "Exception", "Re-raise outside an exception handler");
    // Throws a copy of the handled exception, which keeps the unit, line and column where it was
    // first raised.
    throw *CurrentException;
  }
  Value v = e->Eval(E);
  if (v.t != VT::Object || !v.o || !v.o->InheritsFrom("EXCEPTION"))
    E.Raise(*this, "Exception", "Only exception objects can be raised");
  // Class name and message are copied out of the object now, so later changes to the object do not
  // alter them. The object travels along for the handler's variable, and the position is that of
  // this statement.
  ScriptException ex;
  ex.className = v.o->ClassName();
  Value m;
  v.o->Get(E, "MESSAGE", m);
  ex.message = ToStr(m);
  ex.object = v;
  ex.line = line;
  ex.col = col;
  ex.unit = unit ? unit->name : "";
  throw ex;
}

Flow FlowStmt::Exec(Engine& E) {
  E.Step(*this);
  return f;
}

// The name's target is set apart from the node itself. If there is still none when the node is
// used, the error comes then and shows the name as display has it.
Expr& LateIdent::Bound(Engine& E) {
  if (!target) E.Raise(*this, "EScriptError", "Undeclared identifier: '" + display + "'");
  return *target;
}

}  // namespace script
