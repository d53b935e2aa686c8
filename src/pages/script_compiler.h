#pragma once
// Compiles the loaded units of an engine into its program (script_nodes.h).

#include <string>

namespace script {

class Engine;
struct Unit;

// Parses and binds U (its used units are already compiled). Throws ScriptError.
void CompileUnit(Engine& E, Unit& U);

}  // namespace script
