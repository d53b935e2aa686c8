// Trial runs of a script note from its editor: the item's values published
// through the main window, the lines written, and failures with their place.

#include "pages/script_trial.h"

#include "model/item_base.h"
#include "model/item_windows.h"
#include "pages/script_page.h"
#include "pages_test_support.h"

namespace {

using namespace pagestest;

class script_trial : public PagesTest {
protected:
  void SetUp() override {
    PagesTest::SetUp();
    // A beam of the lower layers stands in as a plain item of its kind.
    RegisterItemClass(whStlBeam, [](TItemTypes k, int id, int wn, TWinOps wco) {
      return std::unique_ptr<TBaseItem>(MakeItem<TBaseItem>(k, id, wn, wco));
    });
    form.On(WM_APP_SETSCRIPTERVARS, [this](platform::WPARAM w, platform::LPARAM l) {
      asked.push_back(static_cast<int>(w));
      SetScripterVarsOf(static_cast<int>(w), ParamToRef<TScripter>(l));
      return platform::LRESULT{0};
    });
    ScriptStepBudget = 100000;
  }
  void TearDown() override {
    ScriptStepBudget = 50000000;
    PagesTest::TearDown();
  }
  std::vector<int> asked;
};

TEST_F(script_trial, TheItemPublishesAndTheOutputComesBack) {
  ItemListInstance().CreateItem(ScriptPage);
  TBaseItem* beam = ItemListInstance().CreateItem(whStlBeam);
  ASSERT_EQ(ScriptVarsItem(0), beam);  // the first beam, not the page before it
  ASSERT_EQ(ScriptVarsItem(1), ItemListInstance().Items(0));
  EXPECT_EQ(ScriptVarsItem(7), nullptr);
  beam->ScriptCaption = "Beam caption";

  const TScriptTrial t = RunScriptTrial(
      "begin\n"
      "  Output.Add('Title: ' + WindowTitle);\n"
      "  Output.Add('Yes is ' + IntToStr(mrYes));\n"
      "  Summary.Add('summed');\n"
      "  WindowTitle := 'changed';\n"
      "end.",
      0, "Editing Item 2", "");
  ASSERT_TRUE(t.Ok) << t.Error;
  EXPECT_EQ(asked, std::vector<int>{0});
  ASSERT_EQ(t.Output.size(), 2u);
  // The editor's own title, held for this run only: the item keeps its caption.
  EXPECT_EQ(t.Output[0], "Title: Editing Item 2");
  EXPECT_EQ(t.Output[1], "Yes is 6");  // a constant the item published
  EXPECT_EQ(t.Summary, std::vector<std::string>{"summed"});
  EXPECT_EQ(beam->ScriptCaption, "Beam caption");
  EXPECT_TRUE(t.Error.empty());
}

// A script page publishes its persistent variables through the same answer,
// so a trial run for it sees them as the page's own run does.
TEST_F(script_trial, AScriptPagesTrialSeesItsPersistentVariables) {
  auto* p = dynamic_cast<TScriptPage*>(ItemListInstance().CreateItem(ScriptPage));
  ASSERT_NE(p, nullptr);
  p->tsVarNames.Add("Span,F,2.5");
  p->tsVarNames.Add("Bars,I,4");
  p->tsVarNames.Add("Mark,S,L1");
  const TScriptTrial t = RunScriptTrial(
      "begin\n  Output.Add(Mark + ' ' + FloatToStr(Span) + ' ' + IntToStr(Bars));\nend.", p->Id(), "", "");
  ASSERT_TRUE(t.Ok) << t.Error;
  EXPECT_EQ(asked, std::vector<int>{p->Id()});
  EXPECT_EQ(t.Output, std::vector<std::string>{"L1 2.5 4"});
  ClearScriptVars();
}

TEST_F(script_trial, FailuresKeepWhatWasWrittenAndTellWhere) {
  const struct {
    const char* source;
    int line;
    const char* says;
  } cases[] = {
      // A run-time error on line 5.
      {"var x, y: Integer;\nbegin\n  y := 0;\n  Output.Add('before');\n  x := 10 div y;\nend.", 5, "before"},
      // A compile error on line 3: nothing runs.
      {"begin\n  Output.Add('never');\n  Undeclared := 1;\nend.", 3, ""},
      // A loop that never ends stops at the step budget.
      {"begin\n  Output.Add('before');\n  while True do ;\nend.", 3, "before"},
  };
  for (const auto& c : cases) {
    const TScriptTrial t = RunScriptTrial(c.source, 0, "", "");
    EXPECT_FALSE(t.Ok) << c.source;
    EXPECT_EQ(t.Line, c.line) << c.source << "\n" << t.Error;
    EXPECT_GE(t.Col, 1) << c.source;
    EXPECT_NE(t.Error.find("line " + std::to_string(c.line)), std::string::npos) << t.Error;
    EXPECT_EQ(t.Output.empty() ? std::string() : t.Output[0], c.says) << c.source;
  }
}

}  // namespace
