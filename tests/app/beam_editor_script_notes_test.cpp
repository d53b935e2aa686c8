// A beam's script load notes in the running program: the loads page's
// "Output" tab runs them on the program's script engine with the beam's
// published values, asking first about a script that came with the project,
// and the "Editor" button opens the script editor for a script.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "app/subsystems.h"
#include "beam/beam.h"
#include "beam/ui/beam_editor.h"
#include "beam/ui/beam_editor_loads_page.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/ui/main_win.h"
#include "model/item_list.h"
#include "model/ui/view_pane.h"
#include "pages/script_trust.h"
#include "pages/ui/script_editor.h"
#include "platform/user_interaction.h"
#include "support/app_scope.h"
#include "support/main_win_items_reset.h"
#include "support/main_win_start.h"
#include "support/test_env.h"

namespace {

class ScriptLoadNotes : public ::testing::Test {
protected:
  ScriptLoadNotes() { RegisterSubsystems(); }
  void SetUp() override {
    ResetScriptTrust();
    win = testenv::StartMainWindow(home.root);
    ASSERT_TRUE(win->FirstActivationDone());
  }
  void TearDown() override {
    if (TJxBeamEditDlg* ed = OpenBeamEditor()) delete ed;
    win.reset();
    ResetScriptTrust();
  }
  // A beam with the notes, as a project read from a file holds them, opened
  // in the editor.
  TBeamLoadsPage* EditBeamWithNotes(std::initializer_list<const char*> Notes) {
    win->Action("acProjectAddLoadsOnlyBeam")->trigger();
    testenv::SettleEvents();
    auto* b = dynamic_cast<TBeam*>(ItemListInstance().Items(ItemListInstance().Count() - 1));
    EXPECT_NE(b, nullptr);
    if (!b) return nullptr;
    b->Loads().SetSpan(5);
    for (const char* l : Notes) b->Loads().Notes().Add(l);
    SendToMainForm(WM_APP_ITEMCHANGED, static_cast<platform::WPARAM>(b->Id()));
    testenv::SettleEvents();
    b->Edit();
    testenv::SettleEvents();
    TJxBeamEditDlg* ed = OpenBeamEditor();
    EXPECT_NE(ed, nullptr);
    return ed ? ed->LoadsPage() : nullptr;
  }
  static std::vector<std::string> Shown(TBeamLoadsPage* P) {
    return P->vpLoadNoteOutput->TextLines().Lines();
  }

  testenv::TempHome home{testenv::ResetMainWindowState};
  platform::ScriptedInteraction ui;
  testui::AppScope app;
  std::unique_ptr<TMainWin> win;
};

TEST_F(ScriptLoadNotes, AReceivedScriptRunsOnlyWhenTheUserSaysSoAndSeesTheBeamsValues) {
  // mrYes is one of the values every item publishes to its scripts: 6 x 7 = 42.
  TBeamLoadsPage* p =
      EditBeamWithNotes({"// load take-down", "begin", "  Output.Add('Total ' + IntToStr(mrYes * 7));"});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->acoBeamNoteFormat->currentText(), "Pascal script");
  ui.boxes.clear();
  ui.AnswerBox(platform::mrNo);
  p->pcLoadNotes->setCurrentIndex(1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Run this script?");
  EXPECT_EQ(Shown(p), std::vector<std::string>{"The script was not run."});

  // The answer is kept for that text: no second question, still not run.
  p->pcLoadNotes->setCurrentIndex(0);
  p->pcLoadNotes->setCurrentIndex(1);
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(Shown(p), std::vector<std::string>{"The script was not run."});

  // Changed by the user, the script is theirs and runs at once.
  p->pcLoadNotes->setCurrentIndex(0);
  p->memLoadNotes->appendPlainText("  Output.Add('checked');\nend.");
  p->pcLoadNotes->setCurrentIndex(1);
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(Shown(p), (std::vector<std::string>{"Total 42", "checked"}));
}

TEST_F(ScriptLoadNotes, ATrustedScriptRunsAndTheEditorButtonOpensTheScriptEditor) {
  TBeamLoadsPage* p =
      EditBeamWithNotes({"// trial", "begin", "  Output.Add('x = ' + IntToStr(2 * 3));", "end."});
  ASSERT_NE(p, nullptr);
  ui.boxes.clear();
  ui.AnswerBox(platform::mrYes);
  p->pcLoadNotes->setCurrentIndex(1);
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(Shown(p), std::vector<std::string>{"x = 6"});

  // "Editor" on a script: the script editor, captioned for the item.
  QString caption;
  QTimer::singleShot(0, [&caption] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* e = qobject_cast<TScriptEditor*>(w); e && e->isVisible()) {
        caption = e->windowTitle();
        e->ScriptMemo1->setPlainText("begin\n  Output.Add('edited');\nend.");
        e->btOK->click();
      }
  });
  p->findChild<QToolButton*>("sbFullEdit")->click();
  EXPECT_TRUE(caption.startsWith("Editing Item ")) << caption.toStdString();
  EXPECT_EQ(p->memLoadNotes->toPlainText(), "begin\n  Output.Add('edited');\nend.");
  EXPECT_EQ(p->acoBeamNoteFormat->currentText(), "Pascal script");
  // The Output tab shown follows the new script, which is the user's own.
  EXPECT_EQ(Shown(p), std::vector<std::string>{"edited"});
  EXPECT_TRUE(p->Changed());
}

}  // namespace
