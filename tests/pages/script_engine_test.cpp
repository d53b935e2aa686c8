// The script engine around the language: projects of units read through the
// load-file event, errors with their unit, line and column, the step budget
// and the stop request, published names, externals, files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "model/item_windows.h"
#include "script_test_support.h"

namespace {

using scripttest::Runner;

struct ProjectRunner : Runner {
  std::map<std::string, std::string> files;
  std::vector<std::string> asked;

  void Open() {
    engine.NewProject();
    engine.OnLoadFile = [this](const std::string& Name, std::string& Text) {
      asked.push_back(Name);
      auto f = files.find(Name);
      if (f == files.end()) return false;
      Text = f->second;
      return true;
    };
    Publish();
    engine.LoadProject();
  }
};

const char* const kProject =
    "[Files]\nFile1=Unit1.psc\nFile2=Unit2.psc\nFile3=Unit3.psc\nLanguage1=0\nFileCount=3\nMainUnit=Unit1\n";

TEST(script_engine, AProjectOfUnitsRunsTheUsedUnitsFirstAndSharesTheirNames) {
  ProjectRunner r;
  r.files["Project1.ssproj"] = kProject;
  r.files["Unit1.psc"] =
      "uses Classes, Forms, Unit2, Unit3;\nbegin\n  Output.Add('main ' + Greeting + ' ' + "
      "IntToStr(Counter));\nend.";
  r.files["Unit2.psc"] =
      "uses Unit3;\nfunction Greeting: string;\nbegin\n  Result := 'hello';\n  Counter := Counter + 1\nend;\n"
      "begin\n  Output.Add('unit2 init');\nend;";
  r.files["Unit3.psc"] =
      "const\nStart = 40\nvar\nCounter: integer\n\nbegin\nCounter := Start;\nOutput.Add('unit3 init')\nend;";
  r.Open();
  r.engine.Run();
  EXPECT_EQ(r.Joined(), "unit3 init|unit2 init|main hello 41");
  EXPECT_EQ(r.asked, (std::vector<std::string>{"Project1.ssproj", "Unit1.psc", "Unit2.psc", "Unit3.psc"}));
}

TEST(script_engine, ASubroutineOfTheMainUnitRunsWithoutTheMainBlock) {
  ProjectRunner r;
  r.files["Project1.ssproj"] = kProject;
  r.files["Unit1.psc"] =
      "uses Unit2;\nprocedure EditContent;\nbegin\n  Output.Add('edit ' + Name2)\nend;\nbegin\n  "
      "Output.Add('main block')\nend.";
  r.files["Unit2.psc"] = "var Name2: string;\nbegin Name2 := 'two' end;";
  r.files["Unit3.psc"] = "begin end;";
  r.Open();
  r.engine.ExecuteSubroutine("EditContent");
  EXPECT_EQ(r.Joined(), "edit two");
  EXPECT_THROW(r.engine.ExecuteSubroutine("Missing"), script::ScriptError);
}

TEST(script_engine, AMissingFileIsAnError) {
  ProjectRunner r;
  r.files["Project1.ssproj"] = kProject;
  r.files["Unit1.psc"] = "begin end.";
  EXPECT_THROW(r.Open(), script::ScriptError);
}

struct ErrorCase {
  const char* name;
  const char* source;
  bool compile;
  int line, col;
  const char* message;
};

const ErrorCase kErrors[] = {
    {"undeclared_identifier", "var x: integer;\nbegin\n  x := y + 1\nend.", true, 3, 8,
     "Undeclared identifier: 'y'"},
    {"missing_semicolon", "begin\n  Output.Add('a')\n  Output.Add('b')\nend.", true, 3, 3,
     "';' expected but 'Output' found"},
    {"unterminated_string", "begin\n  Output.Add('abc)\nend.", true, 2, 14, "Unterminated string"},
    {"wrong_argument_count", "procedure P(a: integer); begin end;\nbegin\n  P(1, 2)\nend.", true, 3, 3,
     "Wrong number of arguments in the call of P"},
    // A bound that names something not declared yet (found by fuzzing: it was called through null).
    {"bound_names_a_later_identifier", "type A = array[1..Later] of integer;\nbegin\nend.", true, 1, 19,
     "Undeclared identifier: 'Later'"},
    // An initial value of the wrong type (found by fuzzing: its error was raised where nothing caught it).
    {"initial_value_of_the_wrong_type", "var n: integer = 'abc';\nbegin\nend.", true, 1, 18,
     "Incompatible types: String cannot be stored in Integer"},
    // A bound that names a variable of the enclosing routine (found by fuzzing: it read a frame that
    // does not exist while compiling).
    {"bound_names_a_local_variable",
     "procedure P;\nvar x: integer;\n  procedure Q;\n  type A = array[1..x] of integer;\n  begin end;\n"
     "begin end;\nbegin\nend.",
     true, 4, 21, "Constant expression expected"},
    {"break_outside_a_loop", "begin\n  break\nend.", true, 2, 3, "Break outside a loop"},
    {"other_external_routine",
     "function GetTickCount: integer; stdcall; external 'kernel32.dll';\nbegin\nend.", true, 1, 42,
     "External routine 'GetTickCount' is not available: scripts cannot call external libraries"},
    {"unknown_unit", "uses Classes, NoSuchUnit;\nbegin end.", true, 1, 15, "Unit NoSuchUnit not found"},
    {"division_by_zero", "var a, b: integer;\nbegin\n  b := 0;\n  a := 1 div b\nend.", false, 4, 10,
     "Division by zero (EDIVBYZERO)"},
    {"raised_and_not_caught", "begin\n  raise Exception.Create('stop here')\nend.", false, 2, 3, "stop here"},
    {"array_index_out_of_bounds", "var a: array[1..3] of integer;\nbegin\n  a[4] := 1\nend.", false, 3, 4,
     "Index 4 out of bounds (ERANGEERROR)"},
    {"string_list_index", "begin\n  Output.Add(Output[3])\nend.", false, 0, 0,
     "List index out of bounds (3) (ESTRINGLISTERROR)"},
    {"nil_object", "var sl: TStringList;\nbegin\n  sl.Add('x')\nend.", false, 3, 6,
     "Access to Add of nil (EACCESSVIOLATION)"},
    {"endless_recursion", "procedure P; begin P end;\nbegin\n  P\nend.", false, 1, 20,
     "Stack overflow: calls nested too deeply (ESTACKOVERFLOW)"},
};

class ScriptErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ScriptErrors, CarryTheirUnitLineAndColumn) {
  const ErrorCase& c = GetParam();
  Runner r;
  r.engine.NewProject();
  r.Publish();
  r.engine.LoadSource(c.source);
  try {
    r.engine.Run();
    FAIL() << "no error";
  } catch (const script::ScriptError& e) {
    EXPECT_EQ(e.compile, c.compile);
    EXPECT_EQ(e.message, c.message);
    EXPECT_EQ(e.unit, c.line ? "Unit1" : e.unit);
    if (c.line) {
      EXPECT_EQ(e.line, c.line);
      EXPECT_EQ(e.col, c.col);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(script_errors, ScriptErrors, ::testing::ValuesIn(kErrors),
                         [](const auto& i) { return std::string(i.param.name); });

// Found by fuzzing: thousands of brackets ran the compiler out of stack.
TEST(script_engine, NestingHasALimitFarAboveAnyScript) {
  auto nested = [](int depth) {
    return "begin\n  Output.Add(IntToStr(" + std::string(static_cast<std::size_t>(depth), '(') + "7" +
           std::string(static_cast<std::size_t>(depth), ')') + "))\nend.";
  };
  Runner r;
  EXPECT_EQ(r.Run(nested(200)), "7");
  const std::string deep = r.Run(nested(5000));
  EXPECT_EQ(deep.rfind("error: ", 0), 0u) << deep;
  EXPECT_NE(deep.find("nested too deeply"), std::string::npos) << deep;
  std::string blocks;
  for (int i = 0; i < 5000; ++i) blocks += "begin ";
  EXPECT_NE(r.Run(blocks).find("nested too deeply"), std::string::npos);
}

// Found by fuzzing: each sign, "not" or "array of" nests what follows it, and
// 100,000 of them ran the compiler out of stack. They count as brackets do.
TEST(script_engine, SignsAndTypesNestedBeyondTheLimitAreCompileErrors) {
  auto repeated = [](const std::string& s, int n) {
    std::string out;
    for (int k = 0; k < n; ++k) out += s;
    return out;
  };
  struct Case {
    const char* what;
    std::string source;
  };
  for (const Case& c : {
           Case{"minus signs", "var x: Integer; begin x := " + repeated("-", 100000) + "1 end."},
           Case{"plus signs", "var x: Integer; begin x := " + repeated("+", 100000) + "1 end."},
           Case{"not", "var x: Boolean; begin x := " + repeated("not ", 100000) + "True end."},
           Case{"array of", "type T = " + repeated("array of ", 100000) + "Integer; begin end."},
           Case{"record", "type T = " + repeated("record a: ", 100000) + "Integer" +
                              repeated(" end", 100000) + "; begin end."},
       }) {
    Runner r;
    const std::string out = r.Run(c.source);
    EXPECT_EQ(out.rfind("error: ", 0), 0u) << c.what << ": " << out.substr(0, 200);
    EXPECT_NE(out.find("nested too deeply"), std::string::npos) << c.what << ": " << out.substr(0, 200);
  }
  // Shallow enough, they mean what they say: -(-(-7)) is -7.
  Runner r;
  EXPECT_EQ(r.Run("begin Output.Add(IntToStr(" + repeated("-", 3) + "7)) end."), "-7");
}

// A sum of 200,000 terms is one expression 200,000 deep: working it out ends
// in the script's stack overflow error, in a run or in a constant, and the
// tree is freed without running the program out of stack; so is a chain of
// 200,000 selectors.
TEST(script_engine, TreesDeeperThanTheStackEndInAnErrorAndAreFreed) {
  std::string sum = "1";
  for (int k = 0; k < 200000; ++k) sum += "+1";
  std::string chain = "Output";
  for (int k = 0; k < 200000; ++k) chain += ".Count";
  for (const std::string& source :
       {"var x: Int64; begin x := " + sum + " end.", "const c = " + sum + "; begin end.",
        "var x: Int64; begin x := " + chain + " end."}) {
    Runner r;
    const std::string out = r.Run(source, 0);
    EXPECT_EQ(out.rfind("error: ", 0), 0u) << out.substr(0, 200);
    EXPECT_NE(out.find("Stack overflow"), std::string::npos) << out.substr(0, 200);
    r.engine.NewProject();
    EXPECT_EQ(r.Run("begin Output.Add('again') end."), "again");
  }
}

TEST(script_engine, AnErrorInAUsedUnitNamesThatUnit) {
  ProjectRunner r;
  r.files["Project1.ssproj"] = "[Files]\nFile1=Unit1.psc\nFile2=Calc.psc\nFileCount=2\nMainUnit=Unit1\n";
  r.files["Unit1.psc"] = "uses Calc;\nbegin\n  Output.Add(FloatToStr(Half(3)))\nend.";
  r.files["Calc.psc"] = "function Half(x: double): double;\nbegin\n  Result := x / (x - 3)\nend;\nbegin end;";
  r.Open();
  try {
    r.engine.Run();
    FAIL() << "no error";
  } catch (const script::ScriptError& e) {
    EXPECT_EQ(e.unit, "Calc");
    EXPECT_EQ(e.line, 3);
    EXPECT_EQ(e.col, 15);
  }
}

TEST(script_engine, AScriptThatNeverEndsStopsAtTheStepBudget) {
  Runner r;
  const std::string out = r.Run("var n: integer;\nbegin\n  while true do\n    n := n + 1\nend.", 10000);
  EXPECT_EQ(out.rfind("error: The script was stopped after 10000 steps", 0), 0u) << out;
  EXPECT_EQ(r.engine.StepsTaken(), 10001);
  // The same budget is enough for a script that ends.
  EXPECT_EQ(
      r.Run("var i, n: integer; begin for i := 1 to 1000 do n := n + i; Output.Add(IntToStr(n)) end.", 10000),
      "500500");
}

TEST(script_engine, AStopRequestEndsTheRunAndTheEngineRunsAgainAfterwards) {
  Runner r;
  r.host.stop = true;
  const std::string out = r.Run("begin repeat until false end.", 0);
  EXPECT_NE(out.find("stopped by the user (Escape)"), std::string::npos) << out;
  r.host.stop = false;
  EXPECT_EQ(r.Run("begin Output.Add('again') end."), "again");
}

TEST(script_engine, TryExceptCannotCatchTheStop) {
  Runner r;
  const std::string out = r.Run("begin try while true do ; except Output.Add('caught') end end.", 5000);
  EXPECT_EQ(out.rfind("error: The script was stopped", 0), 0u) << out;
}

TEST(script_engine, HaltEndsTheRunQuietly) {
  Runner r;
  EXPECT_EQ(r.Run("begin Output.Add('one'); Halt; Output.Add('two') end."), "one");
}

// Constants are worked out while compiling, before there is a run to end:
// Halt there, even inside a routine a constant calls, is a compile error at
// the constant, and the engine runs the next script.
TEST(script_engine, HaltWhileCompilingIsACompileErrorAndTheEngineRunsAgain) {
  struct Case {
    const char* source;
    const char* expected;
  };
  for (const Case& c : {
           Case{"const c = Halt;\nbegin Output.Add('ran') end.",
                "error: Halt cannot be called while compiling (Unit1, line 1, column 11)"},
           Case{"function F: Integer; begin Halt end;\nconst c = F;\nbegin Output.Add('ran') end.",
                "error: Halt cannot be called while compiling (Unit1, line 2, column 11)"},
           Case{"procedure P(x: Integer = Halt); begin end;\nbegin Output.Add('ran') end.",
                "error: Halt cannot be called while compiling (Unit1, line 1, column 26)"},
           Case{"var a: array[0..Halt] of Integer;\nbegin Output.Add('ran') end.",
                "error: Halt cannot be called while compiling (Unit1, line 1, column 17)"},
       }) {
    Runner r;
    EXPECT_EQ(r.Run(c.source), c.expected);
    EXPECT_FALSE(r.engine.Running());
    EXPECT_EQ(r.Run("begin Output.Add('next') end."), "next");
    // Compiling alone says the same.
    r.engine.LoadSource(c.source);
    try {
      r.engine.Compile();
      ADD_FAILURE() << c.source;
    } catch (const script::ScriptError& e) {
      EXPECT_EQ(std::string("error: ") + e.what(), c.expected);
    }
  }
}

// A halt asked of a run that has ended (the pages ask it after every failed
// run) is not taken up by the next script's constants.
TEST(script_engine, AHaltAskedAfterARunDoesNotStopTheNextOne) {
  Runner r;
  EXPECT_NE(r.Run("begin Output.Add(IntToStr(1 div 0)) end.").find("Division by zero"), std::string::npos);
  r.engine.Halt();
  EXPECT_EQ(r.Run("function F: Integer; begin Result := 2 end;\nconst c = F;\n"
                  "begin Output.Add(IntToStr(c)) end."),
            "2");
}

TEST(script_engine, TheDesktopMessageBoxIsTheOneExternalRoutine) {
  Runner r;
  const std::string out = r.Run(
      "function MessageBoxA(hWnd: integer; lpText, lpCaption: PChar; uType: integer): integer; stdcall; "
      "external "
      "'user32.dll' name 'MessageBoxA';\nbegin\n  if MessageBoxA(0, 'Carry on?', 'Check', MB_YESNO or "
      "MB_ICONQUESTION) "
      "= mrYes then Output.Add('yes')\nend.");
  EXPECT_EQ(out, "yes");
  ASSERT_EQ(r.host.shown.size(), 1u);
  EXPECT_EQ(r.host.shown[0], "box Check: Carry on? (36)");
}

TEST(script_engine, PublishedVariablesAreBoundAndSinglesStaySingle) {
  Runner r;
  double stored = 0;
  std::string title = "old";
  r.engine.NewProject();
  r.Publish();
  r.engine.AddVariable("Load", script::SingleType(), script::Value::Float(1.5),
                       [&](const script::Value& v) { stored = v.f; });
  auto pub = r.engine.Publisher();
  pub->AddVariable("WindowTitle", title);
  pub->AddConstant("ProductCode", std::string("Jx"));
  pub->AddConstant("mrOK", 1);
  r.engine.LoadSource(
      "begin Output.Add(FloatToStr(Load) + ProductCode + IntToStr(mrOK) + WindowTitle); Load := Load + "
      "0.1; WindowTitle := 'Purlin check' end.");
  r.engine.Run();
  EXPECT_EQ(r.Joined(), "1.5Jx1old");
  EXPECT_EQ(stored, static_cast<double>(1.6f));
  EXPECT_EQ(title, "Purlin check");
}

TEST(script_engine, TextFilesAreWrittenAndReadAsInPascal) {
  Runner r;
  const std::string path = (std::filesystem::path(::testing::TempDir()) / "script_file.txt").string();
  const std::string out =
      r.Run("var f: TextFile; s: string; n: integer;\nbegin\n  AssignFile(f, '" + path +
            "');\n  Rewrite(f);\n  WriteLn(f, 'first ', 1);\n  Write(f, 'second');\n  WriteLn(f);\n "
            " CloseFile(f);\n  Reset(f);\n  n := 0;\n  while not Eof(f) do begin ReadLn(f, s); n := "
            "n + 1; Output.Add(IntToStr(n) + ':' + s) end;\n  CloseFile(f)\nend.");
  EXPECT_EQ(out, "1:first 1|2:second");
  std::ifstream in(path);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, "first 1\nsecond\n");
  EXPECT_NE(r.Run("var f: TextFile; begin AssignFile(f, '" + path + ".none'); Reset(f) end.")
                .find("File not found"),
            std::string::npos);
}

TEST(script_engine, StringListsOfTheScriptsOwn) {
  Runner r;
  EXPECT_EQ(
      r.Run(
          "var sl: TStringList; i: integer;\nbegin\n  sl := TStringList.Create;\n  try\n    "
          "sl.Add('pear');\n  "
          "  sl.Add('apple');\n    sl.Add('fig');\n    sl.Sort;\n    for i := 0 to sl.Count - 1 do "
          "Output.Add(sl[i]);\n    sl.Strings[0] := 'APPLE';\n    sl.Delete(2);\n    Output.Add(sl.Text);\n  "
          "  Output.Add(IntToStr(sl.IndexOf('fig')))\n  finally\n    sl.Free\n  end\nend."),
      "apple|fig|pear|APPLE\nfig\n|1");
}

TEST(script_engine, SummaryIsASecondList) {
  Runner r;
  r.Run(
      "begin Summary.Add('Max moment 12.5 kNm'); Output.Clear; Output.Add('x'); "
      "Output.Add(IntToStr(Summary.Count)) end.");
  EXPECT_EQ(r.Joined(), "x|1");
  ASSERT_EQ(r.summary.Count(), 1);
  EXPECT_EQ(r.summary[0], "Max moment 12.5 kNm");
}

}  // namespace

// A host whose poll tries what a click let through would: load another
// page's program into the engine that is running.
class ReentrantHost : public scripttest::QueueHost {
public:
  script::Engine* engine = nullptr;
  std::vector<std::string> refused;
  bool StopRequested() override {
    const std::vector<std::function<void()>> tries = {
        [this] { engine->NewProject(); },
        [this] { engine->LoadSource("begin Output.Add('other'); end."); },
        [this] { engine->ClearPublished(); },
        [this] { engine->Run(); },
        [this] { engine->ExecuteSubroutine("X"); },
    };
    for (const auto& t : tries) {
      try {
        t();
      } catch (const script::ScriptError& e) {
        refused.push_back(e.what());
      }
    }
    return false;
  }
};

TEST(script_engine, ARunCannotBeReplacedByAnotherWhileItRuns) {
  scripttest::Runner r;
  ReentrantHost host;
  host.engine = &r.engine;
  r.engine.SetHost(&host);
  // 40,000 loop turns poll the host at least twice (every 16,384 steps).
  const std::string out = r.Run(
      "var i, s: Integer;\nbegin\n  s := 0;\n  for i := 1 to 40000 do s := s + 1;\n"
      "  Output.Add(IntToStr(s));\nend.");
  EXPECT_EQ(out, "40000");
  ASSERT_GE(host.refused.size(), 5u);
  for (const std::string& why : host.refused)
    EXPECT_NE(why.find("Another script is running"), std::string::npos);
  // Once the run is over the engine takes a new program again.
  EXPECT_EQ(r.Run("begin Output.Add('next'); end."), "next");
}

// Integer operations with no result in range are errors of the script, never
// a trap or a wrap that ends or hangs the program. The smallest Int64 is
// -9223372036854775808; its negation, its absolute value and its quotient
// by -1 would be 9223372036854775808, one beyond the largest
// (9223372036854775807), as would the successor of the largest and the
// predecessor of the smallest. An index is never narrowed onto another one:
// 4294967296 is 2^32, whose low 32 bits are those of 0.
TEST(script_engine, IntegerOperationsOutOfRangeAreErrorsOfTheScript) {
  struct Case {
    const char* name;
    const char* statement;
    const char* expected;  // a part of the output or the error
  };
  const char* const head =
      "var m, r: Int64; i: Integer; c: Char; a: array[1..3] of Integer; L: TStringList;\n"
      "begin m := -9223372036854775807 - 1; L := TStringList.Create; L.Add('first'); ";
  for (const Case c : {
           Case{"Succ of the largest", "r := Succ(9223372036854775807);", "Integer overflow (EINTOVERFLOW)"},
           Case{"Pred of the smallest", "r := Pred(m);", "Integer overflow (EINTOVERFLOW)"},
           Case{"Inc of the largest", "r := 9223372036854775807; Inc(r);", "Integer overflow (EINTOVERFLOW)"},
           Case{"Inc by the largest", "r := 1; Inc(r, 9223372036854775807);",
                "Integer overflow (EINTOVERFLOW)"},
           // 0 - (-2^63) = 2^63.
           Case{"Dec by the smallest", "r := 0; Dec(r, m);", "Integer overflow (EINTOVERFLOW)"},
           // A Char keeps its low byte: 2^63 is a multiple of 256, so 'A' (65)
           // stays 65; 65 + 300 = 365 = 256 + 109.
           Case{"Dec of a Char by the smallest", "c := 'A'; Dec(c, m); r := Ord(c);", "result 65"},
           Case{"Inc of a Char past its range", "c := 'A'; Inc(c, 300); r := Ord(c);", "result 109"},
           // An Integer holds -2147483648..2147483647: the largest Int64, and
           // one more than its largest, are no Integer, and neither Inc nor
           // Dec takes it past either end.
           Case{
               "largest in an Integer", "i := 9223372036854775807; r := i;",
               "Range check error: 9223372036854775807 cannot be stored in Integer (-2147483648..2147483647) "
               "(ERANGEERROR)"},
           Case{"largest Integer and one", "i := 2147483647; i := i + 1; r := i;",
                "Range check error: 2147483648 cannot be stored in Integer (-2147483648..2147483647) "
                "(ERANGEERROR)"},
           Case{"Inc of the largest Integer", "i := 2147483647; Inc(i); r := i;",
                "Integer overflow: Inc takes Integer (-2147483648..2147483647) to 2147483648 (EINTOVERFLOW)"},
           Case{
               "Dec of the smallest Integer", "i := -2147483647 - 1; Dec(i, 2); r := i;",
               "Integer overflow: Dec takes Integer (-2147483648..2147483647) to -2147483650 (EINTOVERFLOW)"},
           Case{"Inc up to the largest Integer", "i := 2147483646; Inc(i); r := i;", "result 2147483647"},
           Case{"index below an array", "r := a[m];",
                "Index -9223372036854775808 out of bounds (ERANGEERROR)"},
           Case{"Format of the smallest", "Output.Add(Format('%d', [m]));", "-9223372036854775808|result 0"},
           Case{"Format of the smallest padded", "Output.Add(Format('%.21d', [m]));",
                "-009223372036854775808|result 0"},
           Case{"list line 2^32 deleted", "L.Delete(4294967296); r := L.Count;",
                "List index out of bounds (4294967296) (ESTRINGLISTERROR)"},
           Case{"list line 2^32 read", "Output.Add(L[4294967296]);",
                "List index out of bounds (4294967296) (ESTRINGLISTERROR)"},
           Case{"list line 2^32 set", "L.Strings[4294967296] := 'x';",
                "List index out of bounds (4294967296) (ESTRINGLISTERROR)"},
           // Year 4294969296 is 2^32 + 2000, not year 2000.
           Case{"year beyond 32 bits", "r := Trunc(EncodeDate(4294969296, 1, 1));",
                "Invalid argument to date encode (ECONVERTERROR)"},
           Case{"months beyond the largest", "r := Trunc(IncMonth(0, 9223372036854775807));",
                "Invalid argument to date encode (ECONVERTERROR)"},
           Case{"real beyond every integer", "r := Integer(1e300);",
                "Invalid floating point operation (EINVALIDOP)"},
           Case{"div by -1", "r := m div -1;", "Integer overflow (EINTOVERFLOW)"},
           Case{"div by -1 in a variable", "r := -1; r := m div r;", "Integer overflow (EINTOVERFLOW)"},
           Case{"negation", "r := -m;", "Integer overflow (EINTOVERFLOW)"},
           Case{"Abs", "r := Abs(m);", "Integer overflow (EINTOVERFLOW)"},
           Case{"Sqr", "r := Sqr(m);", "Integer overflow (EINTOVERFLOW)"},
           // m mod -1 is 0: every integer is a multiple of -1.
           Case{"mod by -1", "r := m mod -1;", "result 0"},
           // 7 div -1 = -7 and -7 mod -1 = 0 still hold.
           Case{"ordinary div by -1", "r := 7 div -1;", "result -7"},
           Case{"set range from smallest to largest", "if 3 in [m..9223372036854775807] then r := 1;",
                "Set range too large (ERANGEERROR)"},
           // A set's whole range, 0..255, still reads.
           Case{"full set range", "if 255 in [0..255] then r := 1;", "result 1"},
       }) {
    scripttest::Runner r;
    const std::string out =
        r.Run(std::string(head) + c.statement + " Output.Add('result ' + IntToStr(r)) end.");
    EXPECT_NE(out.find(c.expected), std::string::npos) << c.name << ": " << out;
  }
}

// Dates a script gives are within 1 January 0001 (day -693,593) and
// 31 December 9999 (day 2,958,465); beyond them the run has an error of the
// script, where before a day count was cast from a number no integer holds.
TEST(script_engine, DatesBeyondTheRangeAreErrorsOfTheScript) {
  struct Case {
    const char* statement;
    const char* expected;  // a part of the output or the error
  };
  for (const Case c : {
           Case{"Output.Add(DateToStr(1e300))",
                "Invalid date: 1e+300 is outside 1 January 0001 to 31 December 9999 (ECONVERTERROR)"},
           Case{"Output.Add(TimeToStr(-1e300))", "Invalid date: -1e+300"},
           Case{"Output.Add(DateTimeToStr(2958466))", "Invalid date: 2.95847e+06"},
           Case{"Output.Add(FormatDateTime('dddd yyyy', 1e20))", "Invalid date: 1e+20"},
           Case{"DecodeDate(1e300, y, m, d)", "Invalid date: 1e+300"},
           Case{"DecodeTime(-1e300, y, m, d, ms)", "Invalid date: -1e+300"},
           Case{"Output.Add(IntToStr(DayOfWeek(1e300)))", "Invalid date: 1e+300"},
           Case{"Output.Add(DateToStr(IncMonth(1e300, 1)))", "Invalid date: 1e+300"},
           // The last day and the first: 31 December 9999 was a Friday (6).
           Case{"Output.Add(DateToStr(2958465.99))", "31/12/9999"},
           Case{"Output.Add(IntToStr(DayOfWeek(2958465)))", "6"},
           Case{"Output.Add(DateToStr(-693593))", "01/01/1"},
       }) {
    scripttest::Runner r;
    const std::string out = r.Run(std::string("var y, m, d, ms: Word; begin ") + c.statement + " end.");
    EXPECT_NE(out.find(c.expected), std::string::npos) << c.statement << ": " << out;
  }
}

// Array ranges are worked out without overflow: -max..max is far wider than
// an array may be, and so is an Int64 index.
TEST(script_engine, ArrayRangesBeyondInt64AreCompileErrors) {
  scripttest::Runner r;
  for (const char* range : {"-9223372036854775807..9223372036854775807", "Int64",
                            "-9223372036854775807 - 1..9223372036854775807"}) {
    const std::string out = r.Run(std::string("var a: array[") + range + "] of Integer; begin end.");
    EXPECT_EQ(out.rfind("error: ", 0), 0u) << range << ": " << out;
    EXPECT_TRUE(out.find("Bad array range") != std::string::npos ||
                out.find("Array index must be a small range") != std::string::npos)
        << range << ": " << out;
  }
}

// Recursion under the call limit whose every call nests an expression 200
// deep takes some 200,000 evaluation frames: far past the native stack. The
// run ends with the script's own error and the engine runs again.
TEST(script_engine, DeepExpressionsInDeepRecursionEndInAStackOverflowError) {
  std::string expr = "F(n - 1)";
  for (int k = 0; k < 200; ++k) expr = "1 + (" + expr + ")";
  scripttest::Runner r;
  const std::string out =
      r.Run("function F(n: Integer): Integer;\nbegin\n  if n = 0 then Result := 0 else Result := " + expr +
                ";\nend;\nbegin\n  Output.Add(IntToStr(F(990)));\nend.",
            0);
  EXPECT_NE(out.find("Stack overflow"), std::string::npos) << out.substr(0, 200);
  // Shallow enough, the same function answers: 5 calls add 200 each.
  EXPECT_EQ(r.Run("function F(n: Integer): Integer;\nbegin\n  if n = 0 then Result := 0 else Result := " +
                  expr + ";\nend;\nbegin\n  Output.Add(IntToStr(F(5)));\nend."),
            "1000");
}
