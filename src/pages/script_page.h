#pragma once
// TScriptPage: a project item whose sheet is the output of a small Pascal
// program run on the program's script engine. Its files (a project file,
// units, form descriptions), its persistent variables and its last output are
// kept in the project file.
//
// A project read from a file runs its pages' scripts only once the user has
// trusted that project (see script_trust.h); until then a page shows the
// output stored with it and says that its script has not been run.

#include <memory>
#include <string>
#include <vector>

#include "model/item_base.h"
#include "model/item_kinds.h"
#include "platform/string_list.h"

namespace script {
class Engine;
}

enum TScrEditOp { seoScript, seoContent };

class TScriptPage : public TBaseItem {
public:
  TScriptPage(TItemTypes Wht, int xId, int wn, TWinOps wco);
  ~TScriptPage() override;

  TStringListx2 CodeBuffer;
  platform::TStringList tsVarNames;  // name,letter,value
  TStringListx2 tsListOfLists;
  std::string PageDesc;
  TScrEditOp ScrEditOp = seoScript;
  std::string ScriptEditProc;
  bool RefreshNeeded = false;
  bool ScriptRunning = false;
  platform::TStringList ScriptSummary;
  // Read from a project file (its scripts come from elsewhere until trusted).
  bool FromFile = false;
  // The last run failed or was stopped; its text (empty when it ran).
  std::string LastError;

  platform::TStringList* ViewText() override;
  void SetScripterVars(TScripter& Scripter) override;
  std::unique_ptr<TBaseItem> CreateCopy() override;
  int DefPrint() override { return 2; }
  std::string GetCaption() override;
  std::unique_ptr<platform::TStringList> GetPrintLines(int PrintWhat) override;
  std::string ItemName() override { return "Script page"; }
  std::string PrintDesc(int Op) override { return Op == 2 ? "Script page" : "N/A"; }
  std::string PrjMgrLine() override;
  std::string ProgramCodeStr() override { return "Zv110"; }
  int ValidPrtOps() override { return 3; }
  void AddSummaryLines(platform::TStringList& ts) override;
  void CopyFrom(TBaseItem* p) override;
  void Refresh(int DebugTrack) override;
  // A script may read any item's values.
  void ListSources(std::vector<int>& Ids) override { Ids.push_back(AnyItem); }
  void XMLSaveToNode(const TXmlNode& Node) override;
  void Disp(bool BringToFront) override;
  void Edit() override;
  void XMLReadFromNode(const TXmlNode& Node) override;

  // Runs the script (nothing while a run is under way or without code).
  // False when it did not run to its end; the previous output then stays.
  bool RunScript();
  void CallUserEditProc();
  void EditData();
  // The script's editor on the page's code, whatever Edit does; the script
  // runs again after OK.
  void EditScript();
  void EditProperties();
  // The plain text editor on all the page's files; the script runs again.
  void EditScriptAsText();
  void ImportPage(std::string FileName);
  // Writes the page as a one-item file that ImportPage reads (asks for the
  // name when none is given). False when nothing was written.
  bool ExportPage(std::string FileName);
  // The variables for the script windows: grouped by type, each group headed.
  void GetScripterVarNames(platform::TStringList& ts);
  void MakeFormTemplate();
  void NewScriptPageDlg();
  // Publishes the persistent variables, bound to their slots.
  void PublishVariables(script::Engine& E);
  void GetScripterVars();
  void AddPVsToScript();
  void ExtractPVsFromScript();
  void Reformat();
  bool EngineLoadFile(const std::string& Name, std::string& Text);
  bool EngineCheckValidFile(const std::string& Name);
  bool ScriptContains(const std::string& S);
  std::string MainUnitFileName();
  bool MainUnitContains(const std::string& S);
  // The files as the project file keeps them, for the trust question.
  std::string ScriptText();

private:
  void TrustIfChanged(const std::string& Before);
};

// One row of the page properties' variable grid.
struct TScriptVarRow {
  std::string Name, Type, Value;
};
std::vector<TScriptVarRow> VarRowsOf(const platform::TStringList& VarNames);
// The rows back as variable entries: rows with a name and one of the types F,
// I, L and S, sorted, each entry once whatever its letter case; "-" or an
// empty type drops a row.
platform::TStringList VarEntriesOf(const std::vector<TScriptVarRow>& Rows);

// Registers the script page class with the item list.
void RegisterScriptPages();

// The step budget of script runs (a setting, "Script step budget").
extern long long ScriptStepBudget;

// Asks the run of the program's engine under way, if any, to stop at its
// next step; True when there was one (the project must not close under it).
bool StopScriptRun();
void RegisterScriptSettings();
