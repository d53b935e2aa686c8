#pragma once
// The textual form description of a script form (".sfm"): nested
// "object Name: TClass ... end" blocks of "Property = value" lines.

#include <cstdint>
#include <string>
#include <vector>

namespace script {

struct SfmValue {
  enum Kind { Int, Float, Str, Ident, Set, List } kind = Int;
  std::int64_t i = 0;
  double f = 0;
  std::string s;                   // Str and Ident (as written)
  std::vector<std::string> items;  // Set (identifiers) and List (strings)
};

struct SfmObject {
  std::string name, className;  // as written
  std::vector<std::pair<std::string, SfmValue>> props;
  std::vector<SfmObject> children;
  // The property of that name (any letter case); nullptr when absent.
  const SfmValue* Prop(const std::string& Name) const;
};

// Throws ScriptError (compile) with the file's line and column.
SfmObject ParseSfm(const std::string& Text, const std::string& FileName);

// The event bindings of an object: "OnClick = Button1Click" properties and
// the "Self.OnShow=Form2Show" lines of SaveEvents.Strings, as (object name,
// event, handler); Self is the form.
struct SfmEvent {
  std::string object, event, handler;
};
std::vector<SfmEvent> SfmEvents(const SfmObject& Root);

}  // namespace script
