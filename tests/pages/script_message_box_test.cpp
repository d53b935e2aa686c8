// The box kinds and buttons an item gives its scripts combine into the
// desktop message box's flags: the useful-functions example asks a question
// that can be answered Yes.

#include <gtest/gtest.h>

#include "model/item_base.h"
#include "pages/script_engine.h"
#include "platform/string_list.h"
#include "platform/user_interaction.h"

namespace {

// Runs a small script that calls MessageBoxA with a flag expression, and checks the box it asks
// for. Each BoxCase holds the expression as script text, along with the kind and button set
// expected from it. The item publishes the constants into the engine, the engine runs the source,
// and the scripted interaction answers the box and records it. The recorded box and the script's
// Output list are then compared with the case.
struct BoxCase {
  const char* name;
  const char* expr;
  platform::BoxKind kind;
  platform::TMsgDlgButtons buttons;
};

class ScriptMessageBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(ScriptMessageBox, ItemConstantsAskTheBoxTheyName) {
  const BoxCase c = GetParam();
  platform::ScriptedInteraction ui;
  // Queued before the run, because the script asks its box while Run is executing.
  ui.AnswerBox(platform::mrYes);
  script::HostServices host;  // the program's own box
  script::Engine engine;
  engine.SetHost(&host);
  platform::TStringList out;
  engine.NewProject();
  engine.AddObject("Output", script::WrapStringList(&out));
  TBaseItem item(whStlBeam, 1, 120, woLoads);
  auto pub = engine.Publisher();
  // Names such as mtConfirmation reach the script through this call, so it comes before the source
  // that uses them is loaded.
  item.SetScripterVars(*pub);
  engine.LoadSource(
      std::string("function MessageBoxA(hWnd: integer; lpText, lpCaption: PChar; uType: integer): "
                  "integer;\n  stdcall; external 'user32.dll' name 'MessageBoxA';\n"
                  "begin\n  if MessageBoxA(0, 'Carry on?', 'Check', ") +
      c.expr + ") = mrYes then\n    Output.Add('Carried on');\nend.");
  engine.Run();
  // Stops the test here if no box was asked, since the next lines index the first one.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Kind, c.kind) << c.expr;
  EXPECT_EQ(ui.boxes[0].ButtonSet, c.buttons) << c.expr;
  // Only boxes offering Yes are checked for output. ErrorOK and InformationOKCancel have no such
  // button, so for them the kind and buttons are the whole check.
  if (c.buttons & platform::Buttons(platform::mbYes)) {
    ASSERT_EQ(out.Count(), 1) << c.expr;
    EXPECT_EQ(out[0], "Carried on");
  }
}

using platform::BoxKind;
using platform::Buttons;
// mbYesNo and mbYes + mbNo must give the same button set, so both the combined constant and the
// sum are tried.
INSTANTIATE_TEST_SUITE_P(
    Combinations, ScriptMessageBox,
    ::testing::Values(BoxCase{"ConfirmationYesNo", "mtConfirmation + mbYesNo", BoxKind::Confirm,
                              Buttons(platform::mbYes) | Buttons(platform::mbNo)},
                      BoxCase{"WarningYesAndNo", "mtWarning + mbYes + mbNo", BoxKind::Warning,
                              Buttons(platform::mbYes) | Buttons(platform::mbNo)},
                      BoxCase{"ErrorOK", "mtError + mbOK", BoxKind::MessageError, Buttons(platform::mbOK)},
                      BoxCase{"InformationOKCancel", "mtInformation + mbOK + mbCancel", BoxKind::Information,
                              Buttons(platform::mbOK) | Buttons(platform::mbCancel)}),
    [](const ::testing::TestParamInfo<BoxCase>& I) { return std::string(I.param.name); });

}  // namespace
