#pragma once
// What the script editor's source explorer and variables view show: the
// declarations of a script's main level, and the figures a script for an
// item of a kind may use.

#include <string>
#include <vector>

#include "model/item_kinds.h"

struct TOutlineEntry {
  std::string Group;  // "Uses", "Constants", "Types", "Variables", "Procedures", "Functions"
  std::string Name;
  int Line = 0;  // 1-based
};

// The units used and the constants, types, variables and routines declared at
// the script's main level, in the order of the text. Comments and strings are
// skipped; a routine's own declarations are not listed.
std::vector<TOutlineEntry> ScriptOutline(const std::string& Source);

// The "Script variables" view in the output mark-up for a script of item kind
// Kind: the beam figures for the beam kinds, and the product code. The
// figures are named without values: nothing works them out for a note.
std::vector<std::string> ScriptVarLines(TItemTypes Kind, const std::string& ProductCode);
