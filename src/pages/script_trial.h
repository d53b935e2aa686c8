#pragma once
// A trial run of a script note from its editor: the item the note is for
// publishes its constants and variables (through the main window), and the
// lines the script writes come back for the editor's output pane.

#include <string>
#include <vector>

class TBaseItem;
class TScripter;

struct TScriptTrial {
  bool Ok = false;
  std::vector<std::string> Output, Summary;
  std::string Error;      // the engine's message with its place, when not Ok
  int Line = 0, Col = 0;  // 1-based; 0 when the failure has no place
};

// Runs Source as the main unit on the program's engine. ItemId names the item
// whose values the script sees (0: the project's first beam); WindowTitle and
// PrjMgrLine are variables of this run only. Never throws.
TScriptTrial RunScriptTrial(const std::string& Source, int ItemId, const std::string& WindowTitle,
                            const std::string& PrjMgrLine);

// The item a trial run takes its values from: the item of that id, or for 0
// the first beam (a load-only, steel, timber or steel-and-timber beam).
TBaseItem* ScriptVarsItem(int ItemId);
// Answers WM_APP_SETSCRIPTERVARS: that item publishes to the scripter.
void SetScripterVarsOf(int ItemId, TScripter* Scripter);
