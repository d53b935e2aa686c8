#pragma once
// Runs small scripts on a fresh engine with Output and Summary published, and
// answers its dialogs from queues; a clock for the runs' time.

#include <deque>
#include <string>

#include "pages/script_engine.h"
#include "platform/clock.h"
#include "platform/string_list.h"

namespace scripttest {

class QueueHost : public script::HostServices {
public:
  int MessageBox(const std::string& Text, const std::string& Caption, int Flags) override {
    shown.push_back("box " + Caption + ": " + Text + " (" + std::to_string(Flags) + ")");
    return answer;
  }
  bool ShowMessage(const std::string& Text) override {
    shown.push_back("message: " + Text);
    return !stopAtMessage;
  }
  bool InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value) override {
    shown.push_back("query " + Caption + ": " + Prompt + " [" + Value + "]");
    if (inputs.empty()) return false;
    Value = inputs.front();
    inputs.pop_front();
    return true;
  }
  bool ReadLine(std::string& Line) override {
    if (inputs.empty()) return false;
    Line = inputs.front();
    inputs.pop_front();
    return true;
  }
  bool StopRequested() override { return stop; }
  std::vector<std::string> shown;
  std::deque<std::string> inputs;
  int answer = 6;
  bool stop = false;
  bool stopAtMessage = false;  // the user stops the run from a message box
};

// A clock that moves on by a tenth of a second each time it is read, and by
// whatever the user is made to wait.
class SteppingClock {
public:
  SteppingClock() {
    platform::SetClock([this] {
      platform::LocalTime t;
      t.Year = 2026;
      t.Month = 3;
      t.Day = 2;
      const long ms = 100L * reads_++ + waited_;
      t.Hour = static_cast<int>(ms / 3600000);
      t.Minute = static_cast<int>(ms / 60000 % 60);
      t.Second = static_cast<int>(ms / 1000 % 60);
      t.Millisecond = static_cast<int>(ms % 1000);
      return t;
    });
  }
  ~SteppingClock() { platform::SetClock({}); }
  void Wait(long Ms) { waited_ += Ms; }

private:
  long reads_ = 0, waited_ = 0;
};

struct Runner {
  script::Engine engine;
  platform::TStringList output, summary;
  QueueHost host;

  // A run here is not bounded in time by the machine's clock, which no test
  // may depend on; the tests of that bound drive a clock of their own.
  Runner() {
    engine.SetHost(&host);
    engine.MaxRunSeconds = 0;
  }

  void Publish() {
    engine.AddObject("Output", script::WrapStringList(&output));
    engine.AddObject("Summary", script::WrapStringList(&summary));
  }

  // The output lines joined by "|", or "error: " and the error's text.
  std::string Run(const std::string& Source, std::int64_t Budget = 1000000) {
    output.Clear();
    summary.Clear();
    engine.NewProject();
    Publish();
    engine.StepBudget = Budget;
    engine.LoadSource(Source);
    try {
      engine.Run();
    } catch (const script::ScriptError& e) {
      return std::string("error: ") + e.what();
    }
    return Joined();
  }

  std::string Joined() const {
    std::string s;
    for (int i = 0; i < output.Count(); ++i) s += (i ? "|" : "") + output[i];
    return s;
  }
};

}  // namespace scripttest
