#pragma once
// The script engine's desktop: forms made at run time from a form unit's
// description, the input and message boxes, and Escape to stop a run.

#include "pages/script_engine.h"

class QDialog;

class TQtScriptHost : public script::HostServices {
public:
  TQtScriptHost();
  ~TQtScriptHost() override;
  bool InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value) override;
  bool StopRequested() override;
  std::shared_ptr<script::ScriptObject> CreateForm(script::Engine& E, script::Unit& FormUnit,
                                                   const script::SfmObject& Root) override;
  // The dialog of a form object made here (tests); nullptr for anything else.
  static QDialog* DialogOf(const script::Value& Form);

private:
  class EscapeFilter;
  EscapeFilter* filter_;
};

// Installs the host on the program's engine and the script page windows.
void InstallScriptWindows();
