// What one run may make and how long it may go without asking whether to
// stop: strings, lists, arrays and the run's memory are bounded, long work
// counts against the step budget, and Escape is asked by the clock.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "platform/user_interaction.h"
#include "script_test_support.h"

namespace {

using scripttest::Runner;
using scripttest::SteppingClock;

struct LimitCase {
  const char* what;
  const char* source;
  const char* expected;  // a part of the error
};

class RunLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(RunLimits, StopTheRunWithAnErrorThatNamesTheLimit) {
  Runner r;
  const std::string out = r.Run(GetParam().source, 20000000);
  EXPECT_EQ(out.rfind("error: ", 0), 0u) << out;
  EXPECT_NE(out.find(GetParam().expected), std::string::npos) << out;
}

// The engine's own limits: 16 MB strings, 1,048,576 elements, 256 MB a run.
INSTANTIATE_TEST_SUITE_P(
    script_limits, RunLimits,
    ::testing::Values(
        LimitCase{"SetLength", "var s: string; begin SetLength(s, 50000000) end.",
                  "a string of 50000000 characters is longer than the limit of 16777216"},
        LimitCase{"StringOfChar", "var s: string; begin s := StringOfChar('x', 20000000) end.",
                  "is longer than the limit of 16777216"},
        LimitCase{"doubling",
                  "var s: string; i: integer; begin s := 'x'; for i := 1 to 40 do s := s + s end.",
                  "a string of 33554432 characters is longer"},
        LimitCase{"Insert", "var s: string; begin s := StringOfChar('x', 9000000); Insert(s, s, 1) end.",
                  "a string of 18000000 characters"},
        LimitCase{"Format width", "begin Output.Add(Format('%100000000d', [1])) end.", "width over 4096"},
        LimitCase{"dynamic array", "var a: array of integer; begin SetLength(a, 5000000) end.",
                  "a list or an array of 5000000 elements is longer than the limit of 1048576"},
        LimitCase{"list",
                  "var L: TStringList; i: integer; begin L := TStringList.Create;\n"
                  "for i := 1 to 2000000 do L.Add('x') end.",
                  "a list or an array of 1048577 elements"},
        LimitCase{"static array", "var a: array[0..2000000] of integer; begin end.", "Array too large"},
        LimitCase{"many arrays", "var a, b, c, d: array[0..400000] of integer; begin end.",
                  "Variables too large"},
        LimitCase{"strings in an array",
                  "var a: array of string; s: string; i: integer;\nbegin SetLength(a, 100);\n"
                  "s := StringOfChar('x', 10000000);\nfor i := 0 to 99 do a[i] := s end.",
                  "took more than 256 MB of memory"},
        LimitCase{"locals of recursion",
                  "procedure P(n: integer); var a: array[0..99999] of integer;\n"
                  "begin if n > 0 then P(n - 1) end;\nbegin P(500) end.",
                  "took more than 256 MB of memory"},
        // Each call holds a copy of what it is given: 31 copies of 16,000,000
        // characters are 496,000,000 bytes.
        LimitCase{"strings passed down a recursion",
                  "procedure P(s: string; n: integer); begin if n > 0 then P(s, n - 1) end;\n"
                  "begin P(StringOfChar('x', 16000000), 30) end.",
                  "took more than 256 MB of memory"},
        // 100,000 elements of some tens of bytes each, copied into 41 frames.
        LimitCase{"arrays passed down a recursion",
                  "type TA = array[0..99999] of integer;\n"
                  "procedure P(a: TA; n: integer); begin if n > 0 then P(a, n - 1) end;\n"
                  "var a: TA; begin P(a, 40) end.",
                  "took more than 256 MB of memory"}),
    [](const ::testing::TestParamInfo<LimitCase>& i) {
      std::string n;
      for (const char* c = i.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
      return n;
    });

TEST(script_limits, WhatARunGrowsByIsGivenBackWhenItsFramesEnd) {
  // 300 calls each making a 1 MB local string: 300 MB in all, but never
  // more than 1 MB at once.
  Runner r;
  EXPECT_EQ(r.Run("procedure P; var s: string; begin s := StringOfChar('x', 1000000) end;\n"
                  "var i: integer; begin for i := 1 to 300 do P; Output.Add('done') end.",
                  20000000),
            "done");
  // A 1 MB string passed to 300 calls, one after another: held by one frame
  // at a time.
  EXPECT_EQ(r.Run("procedure P(s: string); begin end;\n"
                  "var i: integer; s: string; begin s := StringOfChar('x', 1000000);\n"
                  "for i := 1 to 300 do P(s); Output.Add('done') end.",
                  0),
            "done");
  // A string that shrinks gives back its memory as well.
  EXPECT_EQ(r.Run("var s: string; i: integer;\nbegin for i := 1 to 300 do begin\n"
                  "s := StringOfChar('x', 1000000); s := '' end; Output.Add('done') end.",
                  20000000),
            "done");
}

TEST(script_limits, ADeviceIsNotReadAsATextFile) {
  Runner r;
  EXPECT_NE(r.Run("var L: TStringList; begin L := TStringList.Create;\n"
                  "try L.LoadFromFile('/dev/zero') except Output.Add('refused') end end.")
                .find("refused"),
            std::string::npos);
  EXPECT_NE(r.Run("var f: TextFile; begin AssignFile(f, '/dev/zero'); Reset(f) end.").find("is not a file"),
            std::string::npos);
}

// A named pipe with nobody writing to it, given to either reader, is refused
// by what it is rather than opened: the open would wait for ever.
TEST(script_limits, APipeIsNotReadAsATextFile) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / ("text_pipe_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string pipe = (dir / "lines.txt").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    std::string Script;
    std::string Answer;
  } cases[] = {
      {"var L: TStringList; begin L := TStringList.Create;\n"
       "try L.LoadFromFile('" +
           pipe + "') except on E: Exception do Output.Add(E.Message) end end.",
       pipe + " is not a file"},
      {"var f: TextFile; begin AssignFile(f, '" + pipe +
           "');\n"
           "try Reset(f) except on E: Exception do Output.Add(E.Message) end end.",
       pipe + " is not a file"},
  };
  Runner r;
  for (const Case& c : cases) EXPECT_NE(r.Run(c.Script).find(c.Answer), std::string::npos) << c.Script;
  fs::remove_all(dir);
}

// FileExists looks at the kind of file without opening it: a named pipe
// with nobody writing to it would keep an open waiting for ever. Only a file
// that can be read as one exists for it.
TEST(script_limits, FileExistsNeverOpensWhatItLooksAt) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / ("file_exists_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string pipe = (dir / "pipe").string(), file = (dir / "plain.txt").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::ofstream(file) << "text\n";
  Runner r;
  auto answer = [&r](const std::string& Path) {
    return r.Run("begin if FileExists('" + Path + "') then Output.Add('yes') else Output.Add('no') end.");
  };
  // A hang guard: a run that waits on the pipe is let go by a writer.
  auto run = std::async(std::launch::async, answer, pipe);
  if (run.wait_for(std::chrono::minutes(1)) != std::future_status::ready) {
    ADD_FAILURE() << "FileExists waited on a named pipe";
    const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
  EXPECT_EQ(run.get(), "no");
  EXPECT_EQ(answer(file), "yes");
  EXPECT_EQ(answer(dir.string()), "no");
  EXPECT_EQ(answer((dir / "none").string()), "no");
  fs::remove_all(dir);
}

TEST(script_limits, WorkOnLongStringsAndListsCountsAgainstTheBudget) {
  Runner r;
  // 16,777,216 characters at 1,024 a step: 16,384 steps for one statement.
  EXPECT_EQ(r.Run("var s: string; begin s := StringOfChar('x', 16777216); Output.Add('made') end.", 0),
            "made");
  EXPECT_GE(r.engine.StepsTaken(), 16384);
  // A sorted list moves the lines after each new one: the n-th Add costs
  // n / 64 steps, about 20,000^2 / 128 = 3,125,000 for 20,000 lines.
  EXPECT_EQ(r.Run("var L: TStringList; i: integer;\nbegin L := TStringList.Create; L.Sorted := True;\n"
                  "for i := 1 to 20000 do L.Add(IntToStr(100000 - i)); Output.Add(L[0]) end.",
                  0),
            "80000");
  EXPECT_GE(r.engine.StepsTaken(), 3000000);
}

// A formatted text and an array literal are counted as they grow: a long
// string given many times stops the run at the limit it passes, not after
// all the copies are made. With 1 MB strings (1,048,576 characters):
TEST(script_limits, FormatAndArrayLiteralsCountAsTheyGrow) {
  Runner r;
  const std::string make = "var s: string; begin s := StringOfChar('x', 1048576); ";
  std::string hundred;
  for (int i = 0; i < 100; ++i) hundred += "%0:s";
  // Strings of 4 MB at most: the fifth copy makes 5,242,880 characters.
  r.engine.MaxStringLength = 4 << 20;
  EXPECT_NE(r.Run(make + "Output.Add(Format('" + hundred + "', [s])) end.", 0)
                .find("a string of 5242880 characters is longer than the limit of 4194304"),
            std::string::npos);
  // A run of 3 MB: s holds 1 MB, and the text being made passes the rest
  // at its third copy.
  r.engine.MaxStringLength = 16 << 20;
  r.engine.MaxRunBytes = 3 << 20;
  EXPECT_NE(r.Run(make + "Output.Add(Format('" + hundred + "', [s])) end.", 0)
                .find("took more than 3 MB of memory"),
            std::string::npos);
  // An open array of 100 copies of s: 100 MB, stopped at the third.
  std::string copies = "s";
  for (int i = 1; i < 100; ++i) copies += ", s";
  EXPECT_NE(r.Run(make + "Output.Add(Format('%s', [" + copies + "])) end.", 0)
                .find("took more than 3 MB of memory"),
            std::string::npos);
  // Within the run's memory the same calls give their texts, and what they
  // held is given back: a thousand of them in turn stay within 3 MB.
  EXPECT_EQ(r.Run("var s, t: string; i: integer; begin s := StringOfChar('x', 300000);\n"
                  "for i := 1 to 1000 do t := Format('%s%s', [s, s]); Output.Add(IntToStr(Length(t))) end.",
                  0),
            "600000");
}

// FormatFloat pads its digits in one go and counts its pattern as work: a
// pattern of 100,000 zeros is 97 steps of 1,024 bytes to read and as many
// to pad (before, its padding moved 5,000,000,000 bytes and counted none),
// and one of 4,000,000 zeros gives its 4,000,000 characters at once.
TEST(script_limits, FormatFloatCountsItsPatternAndPadsInOneGo) {
  Runner r;
  const std::string zeros(100000, '0');
  EXPECT_EQ(r.Run("begin Output.Add(IntToStr(Length(FormatFloat('" + zeros + "', 7)))) end.", 0), "100000");
  EXPECT_GE(r.engine.StepsTaken(), 2 * (100000 / 1024));
  EXPECT_EQ(
      r.Run("begin Output.Add(IntToStr(Length(FormatFloat('" + std::string(4000000, '0') + "', 7)))) end.",
            0),
      "4000000");
  // Past the longest string, an error of the run.
  r.engine.MaxStringLength = 50000;
  EXPECT_NE(r.Run("begin Output.Add(FormatFloat('" + zeros + "', 7)) end.", 0)
                .find("longer than the limit of 50000"),
            std::string::npos);
}

// The box of ShowMessage can stop the script: a loop of boxes ends at the
// first the user stops from.
TEST(script_limits, AMessageBoxCanStopTheScript) {
  Runner r;
  r.host.stopAtMessage = true;
  EXPECT_NE(r.Run("begin while True do ShowMessage('again') end.", 0)
                .find("stopped by the user from its message box"),
            std::string::npos);
  EXPECT_EQ(r.host.shown, std::vector<std::string>{"message: again"});
  // The program's own box: OK goes on; its Stop button, or Escape, stops.
  platform::ScriptedInteraction ui;
  script::HostServices own;
  r.engine.SetHost(&own);
  for (const int answer : {platform::mrAbort, platform::mrCancel}) {
    ui.boxes.clear();
    ui.taskDialogs.clear();
    ui.AnswerBox(platform::mrOk);
    ui.AnswerBox(platform::mrOk);
    ui.AnswerBox(answer);
    EXPECT_NE(r.Run("begin while True do ShowMessage('again') end.", 0)
                  .find("stopped by the user from its message box"),
              std::string::npos)
        << answer;
    ASSERT_EQ(ui.taskDialogs.size(), 3u) << answer;
    const platform::TaskDialogRequest& box = ui.taskDialogs[0];
    EXPECT_EQ(box.Text, "again");
    ASSERT_EQ(box.CustomButtons.size(), 1u);
    EXPECT_EQ(box.CustomButtons[0].Caption, "&Stop the script");
    EXPECT_EQ(box.CustomButtons[0].ModalResult, platform::mrAbort);
    EXPECT_TRUE(box.AllowCancel);
    EXPECT_EQ(platform::TaskDialogDefaultResult(box), platform::mrOk);
  }
}

TEST(script_limits, EscapeIsAskedByTheClockNotOnlyEveryFewThousandSteps) {
  SteppingClock clock;
  Runner r;
  r.host.stop = true;
  // 12,000 steps: fewer than a poll by steps alone would wait for.
  EXPECT_NE(r.Run("var i, n: integer; begin for i := 1 to 12000 do n := n + 1 end.", 0)
                .find("stopped by the user (Escape)"),
            std::string::npos);
  EXPECT_LT(r.engine.StepsTaken(), 12000);
  // One long statement is followed by the question as well.
  EXPECT_NE(r.Run("var s: string; begin s := StringOfChar('x', 16000000); s := '' end.", 0)
                .find("stopped by the user (Escape)"),
            std::string::npos);
}

// The user reads a box for ten minutes; the run that showed it gives the
// signal to ask Escape from here on.
class SlowUserHost : public scripttest::QueueHost {
public:
  explicit SlowUserHost(SteppingClock& C) : clock_(C) {}
  bool ShowMessage(const std::string& Text) override {
    clock_.Wait(600000);
    stop = stopAfterBox;
    return QueueHost::ShowMessage(Text);
  }
  bool stopAfterBox = false;

private:
  SteppingClock& clock_;
};

// Runs Source with a published Integer, Turns, in which the script counts the
// turns of its loop; the error (empty when the run ended) and the turns.
struct TurnsRun {
  std::string error;
  std::int64_t turns = 0;
};
TurnsRun RunCountingTurns(Runner& r, const std::string& Source) {
  TurnsRun t;
  r.engine.NewProject();
  r.Publish();
  r.engine.StepBudget = 0;
  r.engine.AddVariable("Turns", script::IntegerType(), script::Value::Int(0),
                       [&t](const script::Value& v) { t.turns = v.i; });
  r.engine.LoadSource(Source);
  try {
    r.engine.Run();
  } catch (const script::ScriptError& e) {
    t.error = e.what();
  }
  return t;
}

// Reading, comparing, searching and copying a long string, or copying a
// large array, is work in proportion to its bytes. 8,000,000 characters (or
// 200,000 elements of tens of bytes) are thousands of steps of 1,024 bytes,
// more than the 4,096 after which the clock is read; each reading moves it on
// 100 ms, and Escape is asked once 200 ms have gone by since it was last
// asked (before the box), so in the first turn of the loop.
TEST(script_limits, EscapeIsAnsweredInTheFirstTurnOfALoopOverALongString) {
  for (const char* body : {"n := Length(s)", "b := s = t", "n := Pos('y', s)", "t := Copy(s, 1, 8000000)",
                           "t := s + 'y'", "a2 := a1"}) {
    SteppingClock clock;
    Runner r;
    SlowUserHost host(clock);
    host.stopAfterBox = true;
    r.engine.SetHost(&host);
    const TurnsRun t = RunCountingTurns(
        r, std::string("var s, t: string; n: integer; b: boolean; a1, a2: array[0..199999] of integer;\n"
                       "begin s := StringOfChar('x', 8000000); t := s; ShowMessage('go');\n"
                       "while Turns < 50 do begin Turns := Turns + 1; ") +
               body + " end end.");
    EXPECT_NE(t.error.find("stopped by the user (Escape)"), std::string::npos) << body << ": " << t.error;
    EXPECT_EQ(t.turns, 1) << body << " steps " << r.engine.StepsTaken();
  }
}

TEST(script_limits, CopyCountsWhatItCopies) {
  // Making s, reading it and copying it: three times 7,812 steps of 1,024
  // bytes (8,000,000 / 1,024 = 7,812.5), 23,436 in all.
  Runner r;
  EXPECT_EQ(r.Run("var s, t: string; begin s := StringOfChar('x', 8000000);\n"
                  "t := Copy(s, 1, 8000000); Output.Add(IntToStr(Length(t))) end.",
                  0),
            "8000000");
  EXPECT_GE(r.engine.StepsTaken(), 23436);
}

// A script that never ends stops after 30 s of its own time on the program's
// clock, whatever its step budget: the clock is read every 4,096 steps and
// moves on 100 ms a reading, so 300 readings, some 1,230,000 steps, make the
// 30 s (the budget of 5,000,000 is only a back-stop).
TEST(script_limits, ARunawayScriptStopsAfterThirtySecondsOfRunTime) {
  SteppingClock clock;
  Runner r;
  r.engine.MaxRunSeconds = script::Engine().MaxRunSeconds;
  EXPECT_EQ(r.engine.MaxRunSeconds, 30);
  const std::string out = r.Run("var s: string; begin while True do s := s + '' end.", 5000000);
  EXPECT_NE(out.find("The script was stopped after running for 30 seconds: it may never end"),
            std::string::npos)
      << out;
  EXPECT_GT(r.engine.StepsTaken(), 1000000);
  EXPECT_LT(r.engine.StepsTaken(), 1500000);
}

// Time the user spends on a box is not the script's: two boxes of ten
// minutes each, around 300,000 steps (some 75 readings, 7.5 s of run time).
TEST(script_limits, TheUsersTimeOnABoxIsNotRunTime) {
  SteppingClock clock;
  Runner r;
  r.engine.MaxRunSeconds = 30;
  SlowUserHost host(clock);
  r.engine.SetHost(&host);
  EXPECT_EQ(r.Run("var i, n: integer; begin ShowMessage('check');\n"
                  "for i := 1 to 100000 do n := n + 1; ShowMessage('again'); Output.Add('done') end.",
                  0),
            "done");
}

}  // namespace
