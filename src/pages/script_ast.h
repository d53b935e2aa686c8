#pragma once
// The tree the compiler builds and the evaluator walks. Names are resolved
// while compiling: a variable node knows its frame slot or global cell, a call
// node its routine, so a run does no look-ups by name except for members of
// objects.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pages/script_value.h"

namespace script {

class Engine;
struct Routine;
struct Unit;

// A routine's activation: its cells (parameters, Result, locals) and the
// frame of the routine it is nested in.
struct Frame {
  Frame* up = nullptr;
  int level = 0;
  std::vector<Value> cells;
  std::vector<Value*> refs;            // refs[k] is &cells[k], or the caller's variable for a var parameter
  std::shared_ptr<ScriptObject> self;  // the form a form unit's handler runs for
};

struct Node {
  int line = 0, col = 0;
  Unit* unit = nullptr;
  virtual ~Node() = default;
};

struct Expr : Node {
  const TypeInfo* type = nullptr;  // the static type when the compiler knows it
  virtual Value Eval(Engine& E) = 0;
  // The variable behind the expression; nullptr when it is not one.
  virtual Value* Ref(Engine& /*E*/) { return nullptr; }
  virtual void Assign(Engine& E, Value V);
  // A call written without parentheses (Output.Clear, Now) is a statement too.
  virtual bool IsCallable() const { return false; }
};
using ExprP = std::unique_ptr<Expr>;

enum class Flow { Normal, Break, Continue, Exit };

struct Stmt : Node {
  virtual Flow Exec(Engine& E) = 0;
};
using StmtP = std::unique_ptr<Stmt>;

struct Param {
  std::string name;  // upper case
  const TypeInfo* type = nullptr;
  bool byRef = false;  // var and out parameters
  bool isConst = false;
  ExprP def;  // a default value
};

struct Routine {
  std::string name;     // upper case
  std::string display;  // as written
  Unit* unit = nullptr;
  int level = 1;  // 1 for a unit's routines, 2 for routines nested in them, ...
  std::vector<Param> params;
  const TypeInfo* result = nullptr;  // nullptr for a procedure
  int resultSlot = -1;
  std::vector<const TypeInfo*> slotTypes;  // every slot's type, parameters first
  StmtP body;
  bool forward = false;
  bool external = false;  // the desktop message box
  bool isMethod = false;  // TForm2.Foo: runs with the unit's form as Self
  int line = 0, col = 0;
};

// A built-in routine: evaluates its own arguments, so that var arguments
// (Inc, Delete, DecodeDate, ReadLn) reach the variables.
using BuiltinFn = std::function<Value(Engine& E, std::vector<ExprP>& Args, Node& At)>;

struct FormDecl {
  std::string className;  // upper case, TFORM2
  std::string sfmFile;    // Unit2.sfm
  std::string sfmText;
};

struct Unit {
  std::string name;  // upper case, without extension
  std::string fileName;
  std::string source;
  std::vector<std::string> uses;  // project units only, upper case
  std::vector<std::unique_ptr<Value>> globals;
  std::vector<const TypeInfo*> globalTypes;
  std::vector<std::unique_ptr<Routine>> routines;
  StmtP init;  // the main block
  bool initDone = false;
  std::unique_ptr<FormDecl> form;
  std::weak_ptr<ScriptObject> lastForm;     // the form instance handlers run for by default
  std::vector<std::string> componentNames;  // of the form, upper case
};

}  // namespace script
