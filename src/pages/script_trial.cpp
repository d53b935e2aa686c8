/*
 * Runs one script source on the program's shared engine and gathers its output, or its error, into
 * a plain result. Each run starts a new engine project and loads the source; only then are the
 * chosen item's values and the run's own objects and variables added, and the script started. The
 * item is reached through a main window message, not called directly.
 */
#include "pages/script_trial.h"

#include <exception>

#include "core/main_form_bus.h"
#include "core/messages.h"
#include "model/item_base.h"
#include "model/item_list.h"
#include "model/item_windows.h"
#include "pages/script_engine.h"
#include "pages/script_page.h"

// Null when the id is 0 and the project has no beam; SetScripterVarsOf then publishes nothing.
TBaseItem* ScriptVarsItem(int Id) {
  if (Id > 0) return ItemId(Id);
  for (int i = 0; i < ItemListInstance().Count(); ++i) {
    TBaseItem* it = ItemListInstance().Items(i);
    const TItemTypes k = it->What();
    if (k == whLdOnlyBeam || k == whStlBeam || k == whTimBeam || k == whStlTimBeam) return it;
  }
  return nullptr;
}

void SetScripterVarsOf(int ItemId, TScripter* Scripter) {
  if (!Scripter) return;
  if (TBaseItem* it = ScriptVarsItem(ItemId)) it->SetScripterVars(*Scripter);
}

TScriptTrial RunScriptTrial(const std::string& Source, int ItemId, const std::string& WindowTitle,
                            const std::string& PrjMgrLine) {
  TScriptTrial t;
  script::Engine& E = script::ProgramEngine();
  if (E.Running()) {
    // A page's run or a form is under way: the engine is not to be re-entered.
    t.Error = "Another script is running";
    return t;
  }
  platform::TStringList out, sum;
  // Local copies: the setters below write to these, so a script's assignments end with the run.
  std::string title = WindowTitle, line = PrjMgrLine;
  try {
    E.NewProject();
    E.StepBudget = ScriptStepBudget;
    E.LoadSource(Source);
    auto pub = E.Publisher();
    SendToMainForm(WM_APP_SETSCRIPTERVARS, static_cast<platform::WPARAM>(ItemId), RefToParam(pub.get()));
    E.AddObject("Output", script::WrapStringList(&out));
    E.AddObject("Summary", script::WrapStringList(&sum));
    E.AddObject("Application", script::ApplicationObject());
    E.AddVariable("WindowTitle", script::StringType(), script::Value::Str(title),
                  [&title](const script::Value& v) { title = v.s; });
    E.AddVariable("PrjMgrLine", script::StringType(), script::Value::Str(line),
                  [&line](const script::Value& v) { line = v.s; });
    E.Run();
    t.Ok = true;
  } catch (const script::ScriptError& e) {
    t.Error = e.what();
    // ScriptError is itself a std::exception, so its handler must come first or the place would be
    // lost.
    t.Line = e.line;
    t.Col = e.col;
  } catch (const std::exception& e) {
    t.Error = e.what();
  }
  // What was written before a failure is shown too: it tells how far the run got.
  t.Output = out.Lines();
  t.Summary = sum.Lines();
  return t;
}
