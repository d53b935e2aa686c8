// Script pages: runs, persistent variables, the project file, the templates,
// and the two mended faults (scripts of a project from elsewhere run only
// once trusted; a run that never ends stops and keeps the previous output).

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/project_actions.h"
#include "model/sheet_layout.h"
#include "pages/page_windows.h"
#include "pages/script_engine.h"
#include "pages/script_page.h"
#include "pages/script_trust.h"
#include "pages_test_support.h"

namespace {

using namespace pagestest;

class script_pages : public PagesTest {
protected:
  void SetUp() override {
    PagesTest::SetUp();
    ResetScriptTrust();
    ClearScriptVars();
    ScriptStepBudget = 1000000;
    form.projectPath = Path("job.zvb");
  }
  void TearDown() override {
    ResetScriptTrust();
    ScriptStepBudget = 50000000;
    PagesTest::TearDown();
  }

  TScriptPage* Add() {
    auto* p = dynamic_cast<TScriptPage*>(ItemListInstance().CreateItem(ScriptPage));
    p->IsNew = false;
    return p;
  }
  TScriptPage* Page(int i) { return dynamic_cast<TScriptPage*>(ItemListInstance().Items(i)); }
  static void SetMain(TScriptPage* p, std::initializer_list<const char*> lines) {
    platform::TStringList* m = p->CodeBuffer.GetSubList(1);
    m->Clear();
    for (const char* l : lines) m->Add(l);
  }
  static std::vector<std::string> Out(TScriptPage* p) { return p->PrintLines.Lines(); }
  std::string Read(const std::string& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Reopen() {
    ResetItemListState();
    ItemListInstance().ReadProjectFile(Path("job.zvb"));
  }
};

TEST_F(script_pages, ANewPageHasAProjectFileAndAMainUnit) {
  TScriptPage* p = Add();
  ASSERT_EQ(p->CodeBuffer.Count(), 2);
  EXPECT_EQ(p->CodeBuffer.Strings(0), "Project1.ssproj");
  EXPECT_EQ(p->CodeBuffer.GetSubList(0)->Lines(),
            (std::vector<std::string>{"[Files]", "File1=Unit1.psc", "Language1=0", "FileCount=1",
                                      "MainUnit=Unit1"}));
  EXPECT_EQ(p->MainUnitFileName(), "Unit1.psc");
  EXPECT_EQ(p->CodeBuffer.GetSubList(1)->Lines(),
            (std::vector<std::string>{"// Main unit created 5 Mar 2024 10:20:30 a.m. by AB", "begin",
                                      "// insert main block code here", "end."}));
  EXPECT_TRUE(p->RunScript());
  EXPECT_TRUE(Out(p).empty());
  EXPECT_EQ(p->GetCaption(), "1: SCRIPT PAGE");
}

TEST_F(script_pages, TheOutputBecomesTheSheetAndTheSummaryGoesToTheProjectSummary) {
  TScriptPage* p = Add();
  p->PageDesc = "Purlin";
  SetMain(p, {"begin", "WindowTitle := 'Purlin check';", "PrjMgrLine := 'Purlins P1';",
              "Output.Add('<h>Purlin check');", "Output.Add('Span 4.5 m');", "Summary.Add('Purlin OK');",
              "end."});
  ASSERT_TRUE(p->RunScript());
  EXPECT_EQ(Out(p), (std::vector<std::string>{"<h>Purlin check", "Span 4.5 m"}));
  // Print Project asks every item for its default sheet.
  EXPECT_EQ(ItemSheetLines(*p, 0), (std::vector<std::string>{"<h>Purlin check", "Span 4.5 m"}));
  EXPECT_EQ(p->GetCaption(), "1: Purlin check");
  EXPECT_EQ(p->PrjMgrLine(), "  1: Script page: Purlins P1");
  platform::TStringList ts;
  p->AddSummaryLines(ts);
  ASSERT_EQ(ts.Count(), 2);
  EXPECT_EQ(ts[0], std::string("\x1F\x02") + "  1:<!>Script page: Purlin");
  EXPECT_EQ(ts[1], "<!>Purlin OK");
}

TEST_F(script_pages, PersistentVariablesOfEveryLetterRoundTripThroughRunsAndTheProjectFile) {
  TScriptPage* p = Add();
  for (const char* v : {"Span,F,2.5", "Count,I,7", "Name,S,first line\nsecond, with comma", "Rows,L,",
                        "Other,X,kept", "Tiny,F,0.1"})
    p->tsVarNames.Add(v);
  p->AddPVsToScript();
  SetMain(p, {"begin", "Span := Span * 2;", "Count := Count + 1;", "Name := Name + '!';",
              "Rows.Add('row ' + IntToStr(Rows.Count));", "Output.Add(FloatToStr(Tiny));", "end."});
  ASSERT_TRUE(p->RunScript());
  EXPECT_EQ(Out(p), std::vector<std::string>{"0.100000001490116"});
  EXPECT_EQ(p->tsVarNames.Lines(),
            (std::vector<std::string>{"Span,F,5", "Count,I,8", "Name,S,first line\nsecond, with comma!",
                                      "Rows,L,", "Other,X,kept", "Tiny,F,0.1"}));
  ASSERT_TRUE(ItemListInstance().SaveFile(Path("job.zvb")));
  TKqXML doc;
  ASSERT_TRUE(doc.LoadFromFile(Path("job.zvb")));
  TXmlNode vars = doc.Root().NodeByName("ITEM_1").NodeByName("Vars");
  EXPECT_EQ(vars.ReadAttributeString("Var_3", ""), "Name,S,first line\xC2\xB6second, with comma!");
  Reopen();
  TScriptPage* q = Page(0);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->tsVarNames.Lines(),
            (std::vector<std::string>{"Span,F,5", "Count,I,8", "Name,S,first line\nsecond, with comma!",
                                      "Rows,L,", "Other,X,kept", "Tiny,F,0.1"}));
  ASSERT_EQ(q->tsListOfLists.Count(), 1);
  EXPECT_EQ(q->tsListOfLists.GetSubList(0)->Lines(), std::vector<std::string>{"row 0"});
  // Saved by this user: the second run needs no question.
  ASSERT_TRUE(q->RunScript()) << q->LastError;
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(q->tsVarNames[0], "Span,F,10");
  EXPECT_EQ(q->tsVarNames[1], "Count,I,9");
  EXPECT_EQ(q->tsListOfLists.GetSubList(0)->Lines(), (std::vector<std::string>{"row 0", "row 1"}));
}

TEST_F(script_pages, FloatValuesAreStoredWithoutTrailingZeros) {
  TScriptPage* p = Add();
  for (const char* v : {"A,F,1", "B,F,1", "C,I,0"}) p->tsVarNames.Add(v);
  SetMain(p, {"begin A := 2.5; B := 3; C := 7 end."});
  ASSERT_TRUE(p->RunScript());
  EXPECT_EQ(p->tsVarNames.Lines(), (std::vector<std::string>{"A,F,2.5", "B,F,3", "C,I,7"}));
}

TEST_F(script_pages, DeclarationsAreWrittenOnceAndOtherLettersMakeNone) {
  TScriptPage* p = Add();
  p->tsVarNames.Add("Span,F,1");
  p->tsVarNames.Add("Odd,X,1");
  p->ScriptEditProc = "EditContent";
  p->AddPVsToScript();
  const std::vector<std::string> once = p->CodeBuffer.GetSubList(1)->Lines();
  p->AddPVsToScript();
  EXPECT_EQ(p->CodeBuffer.GetSubList(1)->Lines(), once);
  EXPECT_EQ(once, (std::vector<std::string>{"// Main unit created 5 Mar 2024 10:20:30 a.m. by AB", "",
                                            "// Persistent variables - do not remove these lines", "",
                                            "//E Procedure EditContent", "", "//F Span: single", "begin",
                                            "// insert main block code here", "end."}));
  // Read back, the declarations give the same entries.
  TScriptPage* q = Add();
  q->CodeBuffer.Assign(p->CodeBuffer);
  q->ExtractPVsFromScript();
  EXPECT_EQ(q->tsVarNames.Lines(), std::vector<std::string>{"Span,F"});
  EXPECT_EQ(q->ScriptEditProc, "EditContent");
}

TEST_F(script_pages, ThePageWithAFormTemplateRunsAndGivesItsOutput) {
  TScriptPage* p = Add();
  p->MakeFormTemplate();
  ASSERT_TRUE(p->RunScript()) << p->LastError;
  EXPECT_EQ(Out(p), std::vector<std::string>{"Core script created"});
  EXPECT_EQ(p->PageDesc, "Default script page with form");
  EXPECT_EQ(p->CodeBuffer.Count(), 5);
  // The edit procedure needs a form, which only the windows can show.
  p->CallUserEditProc();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text.rfind("Call EditContent execute error: Forms cannot be shown here", 0), 0u)
      << ui.boxes[0].Text;
}

TEST_F(script_pages, TheNewPageChoicesAndTheDefaultPage) {
  // "Single script from scratch", then the page with a form.
  TScriptPage* p = Add();
  p->IsNew = true;
  ui.AnswerBox(101);
  p->Disp(false);
  ASSERT_EQ(ui.taskDialogs.size(), 1u);
  EXPECT_EQ(ui.taskDialogs[0].Title, "Add new Script Page");
  EXPECT_EQ(ui.taskDialogs[0].CustomButtons.size(), 4u);  // no default page yet
  EXPECT_EQ(Out(p), std::vector<std::string>{"Core script created"});
  // Exported as a default page, it is offered and read back into a new page.
  SetSettingStr(cfgProjectFolder, home.root);
  TKqXML doc("LINTORA");
  p->XMLSaveToNode(doc.Root().NodeNew("ITEM_1"));
  ASSERT_TRUE(doc.SaveToFile(home.root + "/Default." + DefaultProjectExtension() + "s"));
  TScriptPage* q = Add();
  q->IsNew = true;
  ui.AnswerBox(103);
  q->Disp(false);
  ASSERT_EQ(ui.taskDialogs.size(), 2u);
  EXPECT_EQ(ui.taskDialogs[1].CustomButtons.size(), 5u);
  EXPECT_EQ(q->PageDesc, "Default script page with form");
  // A page read from a file is from elsewhere: it asks before it runs.
  const std::size_t asked = ui.boxes.size();
  ui.AnswerBox(platform::mrYes);
  q->RunScript();
  ASSERT_EQ(ui.boxes.size(), asked + 1);
  EXPECT_EQ(ui.boxes.back().Title, "Run the scripts of this project?");
  EXPECT_EQ(Out(q), std::vector<std::string>{"Core script created"});
}

TEST_F(script_pages, AProjectSurvivesSaveAndReadUnchangedAndRunsTwiceToTheSameSheet) {
  TScriptPage* p = Add();
  p->PageDesc = "Loads";
  p->tsVarNames.Add("Factor,F,1.35");
  p->AddPVsToScript();
  SetMain(p, {"var i: integer; total: double;", "begin", "total := 0;", "for i := 1 to 3 do", "begin",
              "total := total + i * Factor;", "Output.Add(Format('%d: %.3f', [i, total]))", "end;", "end."});
  ASSERT_TRUE(p->RunScript());
  const std::vector<std::string> sheet = Out(p);
  ASSERT_TRUE(ItemListInstance().SaveFile(Path("job.zvb")));
  // Read once (an empty edit procedure becomes EditContent, the project its
  // start date), the file then stays as it is.
  Reopen();
  ASSERT_TRUE(ItemListInstance().SaveFile(Path("job.zvb")));
  const std::string first = Read(Path("job.zvb"));
  Reopen();
  ASSERT_TRUE(Page(0)->RunScript()) << Page(0)->LastError;
  EXPECT_EQ(Out(Page(0)), sheet);
  ASSERT_TRUE(Page(0)->RunScript());
  EXPECT_EQ(Out(Page(0)), sheet);
  ASSERT_TRUE(ItemListInstance().SaveFile(Path("job.zvb")));
  EXPECT_EQ(Read(Path("job.zvb")), first);
}

TEST_F(script_pages, AProjectFromElsewhereAsksOnceBeforeItsScriptsRun) {
  TScriptPage* a = Add();
  a->PageDesc = "Beam notes";
  SetMain(a, {"begin Output.Add('ran a') end."});
  TScriptPage* b = Add();
  b->PageDesc = "Wind loads";
  SetMain(b, {"begin Output.Add('ran b') end."});
  ASSERT_TRUE(a->RunScript() && b->RunScript());
  ASSERT_TRUE(ItemListInstance().SaveFile(Path("job.zvb")));
  // Another user's machine: nothing is remembered there.
  ResetScriptTrust();
  std::filesystem::remove(ScriptTrustFileName());
  Reopen();
  ui.AnswerBox(platform::mrNo);
  Page(0)->Disp(true);
  Page(1)->Disp(true);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Run the scripts of this project?");
  EXPECT_NE(ui.boxes[0].Footer.find("Item 1: Beam notes"), std::string::npos);
  EXPECT_NE(ui.boxes[0].Footer.find("Item 2: Wind loads"), std::string::npos);
  const std::string notRun =
      "<n>The script of this page has not been run: the scripts of this project are not trusted.";
  EXPECT_EQ(Out(Page(0)), (std::vector<std::string>{notRun, "ran a"}));
  EXPECT_EQ(Out(Page(1)), (std::vector<std::string>{notRun, "ran b"}));
  // The answer is kept for this project: opened again, no question.
  Reopen();
  Page(0)->Disp(true);
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_FALSE(Page(0)->RunScript());
  // A changed script is another question; trusted, the pages run.
  SetMain(Page(1), {"begin Output.Add('changed b') end."});
  ui.AnswerBox(platform::mrYes);
  EXPECT_TRUE(Page(1)->RunScript());
  EXPECT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(Out(Page(1)), std::vector<std::string>{"changed b"});
  EXPECT_TRUE(Page(0)->RunScript());
  EXPECT_EQ(Out(Page(0)), std::vector<std::string>{"ran a"});
}

TEST_F(script_pages, ARefusedProjectCanBeAskedAgainFromThePage) {
  TScriptPage* a = Add();
  SetMain(a, {"begin Output.Add('ran a') end."});
  ASSERT_TRUE(a->RunScript());
  ASSERT_TRUE(ItemListInstance().SaveFile(Path("job.zvb")));
  ResetScriptTrust();
  std::filesystem::remove(ScriptTrustFileName());
  Reopen();
  ui.AnswerBox(platform::mrNo);
  EXPECT_FALSE(Page(0)->RunScript());
  // The refusal is remembered, also in the next session...
  ResetScriptTrust();
  EXPECT_FALSE(Page(0)->RunScript());
  ASSERT_EQ(ui.boxes.size(), 1u);
  // ...until the page's menu asks again. No keeps the refusal.
  ui.AnswerBox(platform::mrNo);
  EXPECT_FALSE(AskScriptTrustAgain(*Page(0)));
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].Title, "Run the scripts of this project?");
  EXPECT_FALSE(Page(0)->RunScript());
  ui.AnswerBox(platform::mrYes);
  EXPECT_TRUE(AskScriptTrustAgain(*Page(0)));
  EXPECT_TRUE(Page(0)->RefreshNeeded);
  EXPECT_TRUE(Page(0)->RunScript());
  EXPECT_EQ(Out(Page(0)), std::vector<std::string>{"ran a"});
  // Kept as the new answer, in the trust file too.
  ResetScriptTrust();
  EXPECT_TRUE(Page(0)->RunScript());
  EXPECT_EQ(ui.boxes.size(), 3u);
}

// FNV-1a 64 of a text, as the trust file once keyed its answers.
std::string OldTrustHash(const std::string& Text) {
  std::uint64_t h = 1469598103934665603ull;
  for (char c : Text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

// Two pages whose texts differ only in one literal, chosen so that the old
// 64-bit hash of both is c0861184233ea8c1: trusting one must not trust the
// other, and an answer kept under the old hash trusts neither.
TEST_F(script_pages, ScriptsOfTheSameOldHashAreTrustedApart) {
  const std::string harmless = "a03619f0756657d5", other = "5b99bc192d5531d9";
  TScriptPage* p = Add();
  p->PageDesc = "Loads";
  SetMain(p, {("const K = '" + harmless + "';").c_str(), "begin Output.Add(K) end."});
  const std::string head =
      "Project1.ssproj\n[Files]\nFile1=Unit1.psc\nLanguage1=0\nFileCount=1\nMainUnit=Unit1\n\x1FUnit1.psc\n"
      "const K = '";
  ASSERT_EQ(head.size(), 101u);
  // The page's text is the one of the pair: with the old hash both read alike.
  const std::string text = p->ScriptText();
  ASSERT_EQ(text.compare(0, head.size() + 16, head + harmless), 0) << text;
  std::string twin = text;
  twin.replace(head.size(), 16, other);
  ASSERT_EQ(OldTrustHash(head + harmless), "c0861184233ea8c1");
  ASSERT_EQ(OldTrustHash(head + other), "c0861184233ea8c1");
  // Any text after them alike keeps the two alike.
  ASSERT_EQ(OldTrustHash(twin + "\x1E"), OldTrustHash(text + "\x1E"));
  const std::string harmlessHash = ProjectScriptHash();
  ASSERT_TRUE(ItemListInstance().SaveFile(Path("job.zvb")));

  // Received: the harmless form is trusted.
  ResetScriptTrust();
  std::filesystem::remove(ScriptTrustFileName());
  Reopen();
  ui.AnswerBox(platform::mrYes);
  ASSERT_TRUE(Page(0)->RunScript());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(Out(Page(0)), std::vector<std::string>{harmless});

  // The other form put in its place at the same path is asked about again.
  std::string file = Read(Path("job.zvb"));
  const std::size_t at = file.find(harmless);
  ASSERT_NE(at, std::string::npos);
  file.replace(at, 16, other);
  std::ofstream(Path("job.zvb"), std::ios::binary | std::ios::trunc) << file;
  Reopen();
  EXPECT_NE(ProjectScriptHash(), harmlessHash);
  ui.AnswerBox(platform::mrNo);
  EXPECT_FALSE(Page(0)->RunScript());
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes.back().Title, "Run the scripts of this project?");
  // The next session keeps the two apart too: the refusal stands, the trust
  // of the harmless form does not carry over.
  ResetScriptTrust();
  Reopen();
  EXPECT_FALSE(Page(0)->RunScript());
  EXPECT_EQ(ui.boxes.size(), 2u);

  // An answer kept under the old hash is not trust: the project asks again.
  ResetScriptTrust();
  std::filesystem::remove(ScriptTrustFileName());
  Reopen();
  {
    std::ofstream trust(ScriptTrustFileName());
    trust << "Y\t" << OldTrustHash(Page(0)->ScriptText() + "\x1E") << "\t" << Path("job.zvb") << "\n";
  }
  const std::size_t asked = ui.boxes.size();
  ui.AnswerBox(platform::mrNo);
  EXPECT_FALSE(Page(0)->RunScript());
  EXPECT_EQ(ui.boxes.size(), asked + 1);
}

// The trust question answers No unless Yes is pressed, and lists a few of
// many pages with how many more, so that it stays within the screen.
TEST_F(script_pages, TheTrustQuestionDefaultsToNoAndListsAFewOfManyPages) {
  for (int i = 1; i <= 60; ++i) {
    TScriptPage* p = Add();
    p->PageDesc = "Page " + std::to_string(i);
    SetMain(p, {"begin Output.Add('ran') end."});
  }
  ASSERT_TRUE(ItemListInstance().SaveFile(Path("job.zvb")));
  ResetScriptTrust();
  std::filesystem::remove(ScriptTrustFileName());
  Reopen();
  // No answer given: the box's default is taken.
  EXPECT_FALSE(Page(0)->RunScript());
  ASSERT_EQ(ui.taskDialogs.size(), 1u);
  const platform::TaskDialogRequest& q = ui.taskDialogs[0];
  EXPECT_EQ(q.Title, "Run the scripts of this project?");
  EXPECT_EQ(platform::TaskDialogDefaultResult(q), platform::mrNo);
  EXPECT_TRUE(q.AllowCancel);
  EXPECT_NE(q.Footer.find("Item 8: Page 8"), std::string::npos) << q.Footer;
  EXPECT_EQ(q.Footer.find("Item 9: Page 9"), std::string::npos) << q.Footer;
  EXPECT_NE(q.Footer.find("and 52 more script pages"), std::string::npos) << q.Footer;
  // Refused, and remembered so.
  EXPECT_FALSE(Page(59)->RunScript());
  EXPECT_EQ(ui.taskDialogs.size(), 1u);
}

// A close of the project that reaches the program while a page's script
// runs (the run lets the desktop draw itself between steps).
class ClosingHost : public script::HostServices {
public:
  bool StopRequested() override {
    if (!tried) {
      tried = true;
      closeWent = NoRunUnderWay();
    }
    return false;
  }
  bool tried = false, closeWent = true;
};

TEST_F(script_pages, ClosingTheProjectStopsARunningScriptFirst) {
  TScriptPage* p = Add();
  SetMain(p, {"begin Output.Add('good sheet') end."});
  ASSERT_TRUE(p->RunScript());
  SetMain(p, {"var i, n: integer;", "begin", "  for i := 1 to 100000 do n := n + 1;",
              "  Output.Add('finished')", "end."});
  ClosingHost host;
  script::ProgramEngine().SetHost(&host);
  InstallRunGuard(StopScriptRun);
  EXPECT_FALSE(p->RunScript());
  InstallRunGuard({});
  script::ProgramEngine().SetHost(nullptr);
  ASSERT_TRUE(host.tried);
  EXPECT_FALSE(host.closeWent);
  EXPECT_NE(p->LastError.find("The script was halted"), std::string::npos) << p->LastError;
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].Text, "A script is running. It has been asked to stop: try again when it has ended.");
  EXPECT_EQ(Out(p).back(), "good sheet");
  // Nothing runs now: the close may go on.
  EXPECT_FALSE(StopScriptRun());
}

TEST_F(script_pages, AScriptThatNeverEndsStopsAndThePageKeepsItsOutput) {
  TScriptPage* p = Add();
  SetMain(p, {"begin Output.Add('good sheet') end."});
  ASSERT_TRUE(p->RunScript());
  ScriptStepBudget = 20000;
  SetMain(p, {"var n: integer;", "begin", "  Output.Add('partial');", "  while n >= 0 do",
              "    n := n + 1 mod 2", "end."});
  EXPECT_FALSE(p->RunScript());
  // The earlier sheet stays, under a line that says it is not current.
  ASSERT_EQ(Out(p).size(), 2u);
  EXPECT_EQ(Out(p)[0].rfind("<n>The last run of this script failed; the output below is from an earlier run: "
                            "RunScript execute error: The script was stopped after 20000 steps",
                            0),
            0u)
      << Out(p)[0];
  EXPECT_EQ(Out(p)[1], "good sheet");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Script Page error");
  EXPECT_EQ(ui.boxes[0].Text.rfind("RunScript execute error: The script was stopped after 20000 steps", 0),
            0u)
      << ui.boxes[0].Text;
  EXPECT_NE(ui.boxes[0].Text.find("(Unit1, line "), std::string::npos);
  EXPECT_EQ(ui.boxes[0].Footer, "Item 1");
  EXPECT_FALSE(p->ScriptRunning);
  // A second failure says so once; a good run clears the word.
  SetMain(p, {"begin", "  Output.Add(Undeclared)", "end."});
  EXPECT_FALSE(p->RunScript());
  ASSERT_EQ(Out(p).size(), 2u);
  EXPECT_NE(Out(p)[0].find("Undeclared identifier"), std::string::npos) << Out(p)[0];
  SetMain(p, {"begin Output.Add('new sheet') end."});
  EXPECT_TRUE(p->RunScript());
  EXPECT_EQ(Out(p), std::vector<std::string>{"new sheet"});
}

// Found by fuzzing: Halt in a constant ended the program, or left the page
// marked as running so that it never ran again.
TEST_F(script_pages, HaltInAConstantEndsTheRunAndThePageRunsAgain) {
  TScriptPage* p = Add();
  SetMain(p, {"begin Output.Add('good sheet') end."});
  ASSERT_TRUE(p->RunScript());
  SetMain(p, {"const c = Halt;", "begin Output.Add('never') end."});
  EXPECT_FALSE(p->RunScript());
  EXPECT_FALSE(p->ScriptRunning);
  EXPECT_FALSE(script::ProgramEngine().Running());
  EXPECT_EQ(p->LastError,
            "RunScript execute error: Halt cannot be called while compiling (Unit1, line 1, column 11)");
  EXPECT_EQ(Out(p).back(), "good sheet");
  SetMain(p, {"begin Output.Add('new sheet') end."});
  EXPECT_TRUE(p->RunScript());
  EXPECT_EQ(Out(p), std::vector<std::string>{"new sheet"});
}

TEST_F(script_pages, CompileErrorsAreReportedWithTheirPlace) {
  TScriptPage* p = Add();
  SetMain(p, {"begin", "  Output.Add(Undeclared)", "end."});
  EXPECT_FALSE(p->RunScript());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text,
            "RunScript execute error: Undeclared identifier: 'Undeclared' (Unit1, line 2, column 14)");
}

TEST_F(script_pages, ReadingReindentsTheUnits) {
  TScriptPage* p = Add();
  SetMain(p, {"procedure P;", "begin", "x:=1;", "s  :=  'x:=1 '':= y';", "end;"});
  p->Reformat();
  // Quoted text is left as written.
  EXPECT_EQ(
      p->CodeBuffer.GetSubList(1)->Lines(),
      (std::vector<std::string>{"procedure P;", " begin", "  x := 1;", "  s := 'x:=1 '':= y';", " end;"}));
}

// An apostrophe in a comment opens no string, and a comment is prose: the
// assignments after it are respaced, the text inside quotes and comments is
// left as written, and a "begin" inside a comment indents nothing.
TEST_F(script_pages, ReindentingLeavesCommentsAndQuotedTextAsWritten) {
  struct Case {
    std::vector<std::string> read, reindented;
  };
  for (const Case& c : {
           Case{{"{it's} s := 'y  :=  2';"}, {"{it's} s := 'y  :=  2';"}},
           Case{{"(* it's *) s:='y  :=  2';"}, {"(* it's *) s := 'y  :=  2';"}},
           Case{{"x:=1; // it's x:=2"}, {"x := 1; // it's x:=2"}},
           Case{{"{ it's", "begin x:=1 }", "s:='a  :=  b';"}, {"{ it's", "begin x:=1 }", "s := 'a  :=  b';"}},
           Case{{"(* it's", "*) s:='a  :=  b';"}, {"(* it's", "*) s := 'a  :=  b';"}},
       }) {
    TScriptPage* p = Add();
    platform::TStringList* m = p->CodeBuffer.GetSubList(1);
    m->Clear();
    for (const std::string& l : c.read) m->Add(l);
    p->Reformat();
    EXPECT_EQ(m->Lines(), c.reindented) << c.read[0];
  }
}

// The trust answer is kept for the scripts as read: re-indenting and the
// blanks around assignments do not change it, a blank inside a string does.
TEST_F(script_pages, TheTrustHashSeesBlanksInStringsButNotTheLayout) {
  TScriptPage* p = Add();
  SetMain(p, {"begin", "if s = 'a b' then x:=1;", "end."});
  const std::string original = ProjectScriptHash();
  SetMain(p, {"  begin  ", "    if s = 'a b' then x  :=  1;", "end."});
  EXPECT_EQ(ProjectScriptHash(), original);
  SetMain(p, {"begin", "if s = 'ab' then x:=1;", "end."});
  EXPECT_NE(ProjectScriptHash(), original);
  SetMain(p, {"begin", "if s = 'a b' then x:=1;", "end."});
  p->Reformat();
  EXPECT_EQ(ProjectScriptHash(), original);
}

TEST_F(script_pages, AMissingEditProcedureIsReportedAndNothingRuns) {
  TScriptPage* p = Add();
  p->ScriptEditProc = "EditData";
  p->CallUserEditProc();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "Procedure EditData not found in main unit (Unit1.psc)");
  EXPECT_EQ(ui.boxes[0].Footer, "Item 1");
}

}  // namespace

// Counts in a project from elsewhere are believed only as far as the page's
// elements bear them out; each one that disagrees is reported.
TEST_F(script_pages, CountsBeyondWhatThePageHoldsReadWhatIsHeldAndAreReported) {
  const char* const huge = "2000000000";
  TKqXML doc("Project");
  TXmlNode n = doc.Root().NodeNew("ITEM_1");
  TXmlNode vars = n.NodeNew("Vars");
  vars.AttributeAdd("Count", huge);
  vars.AttributeAdd("Var_1", "sSpan=6.5");
  TXmlNode files = n.NodeNew("Files");
  files.AttributeAdd("Count", huge);
  TXmlNode f = files.NodeNew("File_1");
  f.AttributeAdd("Name", "Unit1.psc");
  f.AttributeAdd("Lines", "3");
  f.AttributeAdd("Line_1", "begin");
  f.AttributeAdd("Line_2", "end.");
  TXmlNode lists = n.NodeNew("Lists");
  lists.AttributeAdd("Count", huge);
  TXmlNode out = n.NodeNew("Output");
  out.AttributeAdd("Lines", huge);
  out.AttributeAdd("Line_1", "sheet");
  TScriptPage* p = Add();
  p->XMLReadFromNode(n);
  EXPECT_EQ(p->tsVarNames.Lines(), std::vector<std::string>{"sSpan=6.5"});
  ASSERT_EQ(p->CodeBuffer.Count(), 1);
  EXPECT_EQ(p->CodeBuffer.Strings(0), "Unit1.psc");
  // The two lines held (indented when read), not three.
  ASSERT_EQ(p->CodeBuffer.GetSubList(0)->Count(), 2);
  EXPECT_EQ((*p->CodeBuffer.GetSubList(0))[1], " end.");
  EXPECT_EQ(p->tsListOfLists.Count(), 0);
  EXPECT_EQ(Out(p), std::vector<std::string>{"sheet"});
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Script page read error");
  for (const char* what : {"Vars Count=\"2000000000\"", "Files Count=\"2000000000\"", "File_1 Lines=\"3\"",
                           "Lists Count=\"2000000000\"", "Output Lines=\"2000000000\""})
    EXPECT_NE(ui.boxes[0].Text.find(what), std::string::npos) << what << " in " << ui.boxes[0].Text;
}

namespace {

// OK in the script editor makes a received page the user's own only when
// its code was changed, and says so.
TEST_F(script_pages, OKTrustsAReceivedPageOnlyWhenItsCodeChanged) {
  TScriptPage* p = Add();
  SetMain(p, {"begin Output.Add('received') end."});
  p->FromFile = true;
  ui.AnswerBox(platform::mrNo);  // the trust question of the run after OK
  PageWindows().EditScript = [](TScriptPage&) { return true; };
  p->EditScript();
  EXPECT_TRUE(p->FromFile);
  EXPECT_TRUE(ui.flashes.empty());
  PageWindows().EditScript = [](TScriptPage& Page) {
    SetMain(&Page, {"begin Output.Add('mine') end."});
    return true;
  };
  p->EditScript();
  PageWindows().EditScript = nullptr;
  EXPECT_FALSE(p->FromFile);
  ASSERT_EQ(ui.flashes.size(), 1u);
  EXPECT_EQ(ui.flashes[0].Line1, "Item 1: the changed script is now trusted as your own");
  EXPECT_EQ(Out(p), std::vector<std::string>{"mine"});
}

}  // namespace

namespace {

// "Single script from scratch" opens the script editor even when the page's
// edit option calls a procedure, which a new page does not have yet.
TEST_F(script_pages, ASingleScriptFromScratchOpensTheEditor) {
  TScriptPage* p = Add();
  p->IsNew = true;
  p->ScrEditOp = seoContent;
  int edited = 0;
  PageWindows().EditScript = [&edited](TScriptPage&) {
    ++edited;
    return false;
  };
  ui.AnswerBox(100);
  p->Disp(false);
  PageWindows().EditScript = nullptr;
  EXPECT_EQ(edited, 1);
  for (const auto& b : ui.boxes) EXPECT_EQ(b.Text.find("not found"), std::string::npos) << b.Text;
}

}  // namespace

namespace {

TEST_F(script_pages, AFailedExportSaysSoWithTheFileName) {
  TScriptPage* p = Add();
  const std::string target = Path("no such folder/page.zvbs");
  EXPECT_FALSE(p->ExportPage(target));
  bool said = false;
  for (const auto& b : ui.boxes)
    said = said || (b.Title == "Script page export error" && b.Footer == "File: " + target);
  EXPECT_TRUE(said);
  EXPECT_TRUE(ui.flashes.empty());
}

}  // namespace
