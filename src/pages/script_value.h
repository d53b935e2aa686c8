#pragma once
// The values, types and errors of the script engine, our own interpreter of
// the Pascal that script pages are written in. Plain C++: the forms bridge in
// pages/ui/ builds its windows on the ScriptObject interface below.

#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace script {

struct TypeInfo;
class ScriptObject;
struct Aggregate;

enum class VT : std::uint8_t { Nil, Bool, Int, Float, Str, Char, Record, Array, Set, Object, Class };

// One script value. Records, arrays and sets live in an Aggregate, objects
// behind a ScriptObject; a Class value names a class (TStringList.Create).
struct Value {
  VT t = VT::Nil;
  union {
    std::int64_t i;
    double f;
  };
  std::string s;                    // Str, Char (one byte), Class (its name)
  std::shared_ptr<Aggregate> a;     // Record, Array, Set
  std::shared_ptr<ScriptObject> o;  // Object

  Value() : i(0) {}
  static Value Int(std::int64_t v) {
    Value r;
    r.t = VT::Int;
    r.i = v;
    return r;
  }
  static Value Float(double v) {
    Value r;
    r.t = VT::Float;
    r.f = v;
    return r;
  }
  static Value Bool(bool v) {
    Value r;
    r.t = VT::Bool;
    r.i = v ? 1 : 0;
    return r;
  }
  static Value Str(std::string v) {
    Value r;
    r.t = VT::Str;
    r.s = std::move(v);
    return r;
  }
  static Value Char(char c) {
    Value r;
    r.t = VT::Char;
    r.s.assign(1, c);
    return r;
  }
  static Value Obj(std::shared_ptr<ScriptObject> p) {
    Value r;
    r.t = p ? VT::Object : VT::Nil;
    r.o = std::move(p);
    return r;
  }
  bool IsNumber() const { return t == VT::Int || t == VT::Float; }
  bool IsText() const { return t == VT::Str || t == VT::Char; }
};

struct Aggregate {
  const TypeInfo* type = nullptr;  // the record or array type
  std::vector<Value> items;        // fields or elements
  std::int64_t low = 0;            // first index of an array
  std::bitset<256> bits;           // a set
};

enum class TK : std::uint8_t {
  Integer,  // the Integer family; Lo and Hi give the range it wraps to
  Single,
  Double,
  Currency,
  DateTime,
  Boolean,
  Char,
  String,
  Record,
  Array,     // static (Lo..Hi) or dynamic (Dynamic)
  Enum,      // ordinal; Names give the members
  Set,       // of Elem
  Object,    // a class instance; ClassName when known
  Variant,   // untyped: takes what it is given
  TextFile,  // a text file variable
  Subrange,  // ordinal range of Elem's kind
};

struct TypeInfo {
  TK kind = TK::Variant;
  std::string name;
  std::int64_t lo = 0, hi = 0;
  bool dynamic = false;
  const TypeInfo* elem = nullptr;                               // arrays, sets, subranges
  std::vector<std::pair<std::string, const TypeInfo*>> fields;  // records (upper-case names)
  std::vector<std::string> names;                               // enumerations
  std::string className;                                        // objects (upper case)
  int FieldIndex(const std::string& Upper) const {
    for (std::size_t k = 0; k < fields.size(); ++k)
      if (fields[k].first == Upper) return static_cast<int>(k);
    return -1;
  }
};

// A compile or run-time error of a script, with where it happened.
struct ScriptError : std::runtime_error {
  ScriptError(bool Compile, std::string Unit, int Line, int Col, const std::string& Msg);
  bool compile;
  std::string unit;
  int line, col;
  std::string message;  // without the position
};

// A Pascal exception in flight: raised by the script or by a run-time error;
// try ... except catches it.
struct ScriptException {
  std::string className;  // upper case: EXCEPTION, EDIVBYZERO, ...
  std::string message;
  Value object;  // the Exception object the script sees
  int line = 0, col = 0;
  std::string unit;
};

// A run that must end at once and that no try ... except can catch: the step
// budget ran out, Escape was pressed, or the script called Halt.
struct ScriptStop {
  std::string message;
};

class Engine;

// An object the script reaches by member names: host lists, forms and
// controls, exceptions. Names come in upper case.
class ScriptObject : public std::enable_shared_from_this<ScriptObject> {
public:
  virtual ~ScriptObject() = default;
  virtual std::string ClassName() const = 0;  // upper case
  // True when ClassName is this class or derives from it.
  virtual bool InheritsFrom(const std::string& Upper) const;
  virtual bool Get(Engine& E, const std::string& Name, Value& Out);
  virtual bool Set(Engine& E, const std::string& Name, const Value& V);
  virtual bool Call(Engine& E, const std::string& Name, std::vector<Value>& Args, Value& Out);
  // Indexed properties (Strings[i], Cells[c, r]); Name empty for the default one.
  virtual bool GetIndexed(Engine& E, const std::string& Name, const std::vector<Value>& Index, Value& Out);
  virtual bool SetIndexed(Engine& E, const std::string& Name, const std::vector<Value>& Index,
                          const Value& V);
  virtual bool HasMember(const std::string& Name) const;
};

std::string Upper(std::string s);

}  // namespace script
