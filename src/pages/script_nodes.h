#pragma once
// The node kinds of the script tree and the compiled program that owns them
// (shared by the compiler, the evaluator and the library).

#include <deque>
#include <unordered_map>

#include "pages/script_ast.h"
#include "pages/script_engine.h"

namespace script {

struct Sym {
  enum Kind {
    Local,
    Global,
    Const,
    Routine,
    Type,
    Builtin,
    Component,
    ClassRef,
    UnitName,
    WithField
  } k = Const;
  int slot = 0, level = 0;
  Value* cell = nullptr;
  const TypeInfo* type = nullptr;
  Value cval;
  struct Routine* r = nullptr;
  const BuiltinFn* fn = nullptr;
  std::string name;
  Expr* withBase = nullptr;  // WithField: the record or object the field belongs to
};
using Scope = std::unordered_map<std::string, Sym>;

struct HostVar {
  std::unique_ptr<Value> cell;
  const TypeInfo* type = nullptr;
  std::function<void(const Value&)> store;
};

struct Program {
  std::vector<std::unique_ptr<Unit>> units;  // used units before their users
  std::deque<TypeInfo> types;
  std::deque<std::unique_ptr<Expr>> keep;  // with-bases and other shared nodes
  Scope published;
  std::vector<HostVar> hostVars;
  std::unordered_map<std::string, Scope> unitScopes;
  std::unordered_map<std::string, std::string> classParents;  // user exception classes, upper case
  bool compiled = false;
  Unit* main = nullptr;
  std::int64_t declaredCells = 0;  // of every variable declared, to bound what compiling makes
};

// ---- The library (script_library.cpp)

const std::unordered_map<std::string, BuiltinFn>& Builtins();
// Integer, Single, String, TStringList, ...; nullptr when Name is none.
const TypeInfo* StandardType(const std::string& Upper);
bool StandardConstant(const std::string& Upper, Value& Out);
bool IsLibraryUnit(const std::string& Upper);
// Exception, EDivByZero, TStringList, TObject, ...
bool IsStandardClass(const std::string& Upper, std::string& Parent);
Value MakeException(const std::string& ClassName, const std::string& Message);
std::shared_ptr<ScriptObject> MakeStringList();

// ---- Conversions (script_eval.cpp)

Value Default(const TypeInfo* T);
// The values a variable of type T holds, itself and its elements and fields.
std::int64_t Cells(const TypeInfo* T);
// The bytes V holds of its own: its text, and the elements of a record, a
// static array or a set with what they hold (a dynamic array and an object
// are shared, not held).
std::int64_t HeldBytes(const Value& V);
// "Integer (-2147483648..2147483647)": an integer type and its range.
std::string RangeText(const TypeInfo& T);
// A value being made (a formatted text, an array literal): what it holds is
// counted against the run as it grows, so that it stops at the run's limit
// rather than after the memory is taken, and given back once the value is
// handed on (where it is kept, it is counted again).
class TGrowingValue {
public:
  TGrowingValue(Engine& E, const Node& At) : e_(E), at_(At) {}
  ~TGrowingValue() { e_.Release(held_); }
  TGrowingValue(const TGrowingValue&) = delete;
  TGrowingValue& operator=(const TGrowingValue&) = delete;
  void Grow(std::int64_t Bytes) {
    held_ += Bytes;
    e_.Allocate(at_, Bytes);
  }

private:
  Engine& e_;
  const Node& at_;
  std::int64_t held_ = 0;
};
Value Coerce(Engine& E, const Node& At, const TypeInfo* T, const Value& V);
Value Clone(const Value& V);
std::string ToStr(const Value& V);  // for Write and string conversions
double ToFloat(Engine& E, const Node& At, const Value& V);
std::int64_t ToInt(Engine& E, const Node& At, const Value& V);
bool ToBool(Engine& E, const Node& At, const Value& V);
// Integer operations that have no result in range raise EIntOverflow (or
// EDivByZero) in the script rather than end the program.
std::int64_t NegateInt(Engine& E, const Node& At, std::int64_t X);
Value IntDivide(Engine& E, const Node& At, std::int64_t X, std::int64_t Y, bool Quotient);
std::string ToText(Engine& E, const Node& At, const Value& V);  // strings and chars only
bool Equal(Engine& E, const Node& At, const Value& A, const Value& B);
std::string FloatToStrG(double X);
std::string TypeName(const Value& V);

// ---- Expressions

// Frees a node's children. A tree may be far deeper than the native stack
// (a sum of a million terms): children are queued and freed one at a time,
// never by recursion. Every node that holds expressions calls it from its
// destructor.
void FreeLater(ExprP& Child) noexcept;
void FreeLater(std::vector<ExprP>& Children) noexcept;

struct ConstExpr : Expr {
  Value v;
  Value Eval(Engine&) override { return v; }
};
// A copy of a variable, a field or an element: copying a long text is work
// in proportion to its length (a loop over a 16 MB string still answers Escape).
inline Value ReadValue(Engine& E, const Node& At, const Value& V) {
  if (V.s.size() >= static_cast<std::size_t>(Engine::kWorkBytesPerStep))
    E.Work(At, static_cast<std::int64_t>(V.s.size()) / Engine::kWorkBytesPerStep);
  return V;
}

struct LocalVar : Expr {
  int hops = 0, idx = 0;
  Value Eval(Engine& E) override { return ReadValue(E, *this, *Ref(E)); }
  Value* Ref(Engine& E) override;
};
struct GlobalVar : Expr {
  Value* cell = nullptr;
  Value Eval(Engine& E) override { return ReadValue(E, *this, *cell); }
  Value* Ref(Engine&) override { return cell; }
};
struct SelfExpr : Expr {
  Unit* formUnit = nullptr;
  Value Eval(Engine& E) override;
};
// A component of the form (edText) or a property of the form (ModalResult).
struct ComponentExpr : Expr {
  std::string name;
  Unit* formUnit = nullptr;
  Value Eval(Engine& E) override;
  void Assign(Engine& E, Value V) override;
  bool IsCallable() const override { return true; }
};
struct BinOp : Expr {
  std::string op;  // upper case: + - * / DIV MOD AND OR XOR SHL SHR = <> < <= > >= IN IS AS
  ExprP l, r;
  ~BinOp() override {
    FreeLater(l);
    FreeLater(r);
  }
  int code = -1;  // op as a number, worked out on the first evaluation
  Value Eval(Engine& E) override;
  Value Slow(Engine& E);                    // AND, OR and the rest
  Value Slow(Engine& E, Value a, Value b);  // both sides evaluated
};
struct UnOp : Expr {
  std::string op;  // - + NOT @
  ExprP e;
  ~UnOp() override { FreeLater(e); }
  Value Eval(Engine& E) override;
};
struct CallExpr : Expr {
  struct Routine* r = nullptr;
  std::vector<ExprP> args;
  ~CallExpr() override { FreeLater(args); }
  bool hasSelf = false;  // a form unit's routine: Self passes on
  Value Eval(Engine& E) override;
  bool IsCallable() const override { return true; }
};
struct BuiltinCall : Expr {
  const BuiltinFn* fn = nullptr;
  std::string name;
  std::vector<ExprP> args;
  ~BuiltinCall() override { FreeLater(args); }
  Value Eval(Engine& E) override { return (*fn)(E, args, *this); }
  bool IsCallable() const override { return true; }
};
struct MemberExpr : Expr {
  ExprP obj;
  std::string name;  // upper case
  std::string display;
  bool call = false;  // written with parentheses
  std::vector<ExprP> args;
  ~MemberExpr() override {
    FreeLater(obj);
    FreeLater(args);
  }
  Value Eval(Engine& E) override;
  Value* Ref(Engine& E) override;
  void Assign(Engine& E, Value V) override;
  bool IsCallable() const override { return true; }
};
struct IndexExpr : Expr {
  ExprP base;
  std::vector<ExprP> idx;
  ~IndexExpr() override {
    FreeLater(base);
    FreeLater(idx);
  }
  Value Eval(Engine& E) override;
  Value* Ref(Engine& E) override;
  void Assign(Engine& E, Value V) override;
};
struct SetLiteral : Expr {
  std::vector<std::pair<ExprP, ExprP>> items;  // second set for a range
  ~SetLiteral() override {
    for (auto& [lo, hi] : items) {
      FreeLater(lo);
      FreeLater(hi);
    }
  }
  Value Eval(Engine& E) override;
};
struct ClassExpr : Expr {
  std::string name;  // upper case
  Value Eval(Engine&) override {
    Value v;
    v.t = VT::Class;
    v.s = name;
    return v;
  }
};
// A name used before its declaration in the unit: bound at the unit's end.
struct LateIdent : Expr {
  std::string name, display;
  std::vector<ExprP> args;
  bool parens = false;
  ExprP target;
  ~LateIdent() override {
    FreeLater(args);
    FreeLater(target);
  }
  // Before the unit's end binds it (a constant or type bound evaluated while
  // compiling) the name is not known yet: an error of the script, never a
  // null call.
  Value Eval(Engine& E) override { return Bound(E).Eval(E); }
  Value* Ref(Engine& E) override { return Bound(E).Ref(E); }
  void Assign(Engine& E, Value V) override { Bound(E).Assign(E, std::move(V)); }
  bool IsCallable() const override { return true; }

private:
  Expr& Bound(Engine& E);
};

// ---- Statements

struct Compound : Stmt {
  std::vector<StmtP> body;
  Flow Exec(Engine& E) override;
};
struct AssignStmt : Stmt {
  ExprP target, value;
  Flow Exec(Engine& E) override;
};
struct ExprStmt : Stmt {
  ExprP e;
  Flow Exec(Engine& E) override;
};
struct IfStmt : Stmt {
  ExprP cond;
  StmtP then, els;
  Flow Exec(Engine& E) override;
};
struct CaseStmt : Stmt {
  ExprP sel;
  struct Arm {
    std::vector<std::pair<ExprP, ExprP>> labels;
    StmtP body;
  };
  std::vector<Arm> arms;
  StmtP els;
  Flow Exec(Engine& E) override;
};
struct ForStmt : Stmt {
  ExprP var, from, to;
  bool down = false;
  StmtP body;
  Flow Exec(Engine& E) override;
};
struct WhileStmt : Stmt {
  ExprP cond;
  StmtP body;
  Flow Exec(Engine& E) override;
};
struct RepeatStmt : Stmt {
  std::vector<StmtP> body;
  ExprP cond;
  Flow Exec(Engine& E) override;
};
struct TryStmt : Stmt {
  std::vector<StmtP> body;
  struct Handler {
    std::string className;  // upper case; empty: any
    ExprP var;              // the E of "on E: Exception do"
    StmtP body;
  };
  std::vector<Handler> handlers;
  std::vector<StmtP> exceptBody;  // a bare except part
  bool hasExcept = false;
  std::vector<StmtP> finallyBody;
  bool hasFinally = false;
  StmtP elseBody;
  Flow Exec(Engine& E) override;
};
struct RaiseStmt : Stmt {
  ExprP e;  // nullptr: raise the exception being handled again
  Flow Exec(Engine& E) override;
};
struct FlowStmt : Stmt {
  Flow f = Flow::Normal;
  Flow Exec(Engine& E) override;
};

// Halt called by the script: the run ends without an error.
struct HaltSignal {};

// The exception being handled (for a bare raise).
extern thread_local const ScriptException* CurrentException;

}  // namespace script
