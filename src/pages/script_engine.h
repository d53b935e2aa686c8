#pragma once
// The script engine: our own interpreter of the Pascal that script pages, the
// script notes and their forms are written in. A project of units (".psc")
// and form descriptions (".sfm") is read through the load-file event,
// compiled to a tree and run by walking it. Everything runs on the caller's
// thread; a step budget and a stop request end runs that would never end.
//
// Errors: compiling and running throw ScriptError with the unit, line and
// column; a run-time error never escapes in any other form. Every stop (an
// error, a limit, Halt), wherever it is raised (compiling, a constant, a
// form's handler), ends that run and leaves the engine free for the next.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pages/script_value.h"
#include "platform/string_list.h"

class TScripter;

namespace script {

struct SfmObject;
struct Unit;
struct Program;

// What the engine asks of the desktop. The base answers as a program without
// windows would: boxes through the program's message boxes, no forms, no input.
class HostServices {
public:
  virtual ~HostServices() = default;
  // The desktop message box: Flags as its uType (buttons in the low bits).
  virtual int MessageBox(const std::string& Text, const std::string& Caption, int Flags);
  // The message box of ShowMessage: OK goes on; False when the user stopped
  // the script from it (its Stop button, Escape or the close box), as a loop
  // of messages could otherwise never be left.
  virtual bool ShowMessage(const std::string& Text);
  virtual bool InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value);
  // ReadLn without a file; False when there is nothing to read.
  virtual bool ReadLine(std::string& Line);
  // Polled every few hundred milliseconds of a run (by the program's clock)
  // and every few thousand steps: True ends the run (Escape pressed).
  virtual bool StopRequested() { return false; }
  // A form made from a form unit's description; nullptr when forms cannot
  // be shown here.
  virtual std::shared_ptr<ScriptObject> CreateForm(Engine& E, Unit& FormUnit, const SfmObject& Root);
};

class Engine {
public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- The project

  // Forgets the files, the compiled program and the published names.
  void NewProject();
  // The engine asks for a file by name; True and Text when it is there.
  std::function<bool(const std::string& Name, std::string& Text)> OnLoadFile;
  std::function<bool(const std::string& Name)> OnCheckValidFile;
  std::string ProjectName = "Project1.ssproj";
  // Reads the project file and every unit and form it names (through
  // OnLoadFile). Throws ScriptError when a file is missing.
  void LoadProject();
  // A project of one unit from text (script notes, tests).
  void LoadSource(const std::string& Text, const std::string& UnitName = "Unit1");
  // The unit that Run starts and ExecuteSubroutine looks in; the project's
  // main unit unless set. A name with or without ".psc".
  void SetActiveFile(const std::string& Name);
  std::string ActiveFile() const;
  // The loaded files (name, text), project file first.
  const std::vector<std::pair<std::string, std::string>>& Files() const { return files_; }

  // Constants are worked out under the run's guard and limits; Halt in one
  // is a compile error.
  void Compile();
  bool Compiled() const;
  // Compiles when needed, runs the main blocks of the used units and then of
  // the active unit.
  void Run();
  // Runs a routine of the active unit (the used units' main blocks first).
  Value ExecuteSubroutine(const std::string& Name, std::vector<Value> Args = {});
  // Ends the run under way at its next step.
  void Halt() { haltRequested_ = true; }
  bool Running() const { return depth_ > 0; }

  // ---- Publishing

  // Drops what was published (the compiled program with it).
  void ClearPublished();
  void AddConstant(const std::string& Name, const Value& V);
  // A variable bound to the host: it starts as Initial, takes Type's
  // conversions on assignment (a Single stays single) and Store receives its
  // value whenever a run or a call ends.
  void AddVariable(const std::string& Name, const TypeInfo* Type, const Value& Initial,
                   std::function<void(const Value&)> Store);
  void AddObject(const std::string& Name, std::shared_ptr<ScriptObject> Object);
  // Publishes through the items' interface (constants and bound strings).
  std::unique_ptr<TScripter> Publisher();
  // The engine behind a publisher of Publisher(); nullptr for any other scripter.
  static Engine* OfPublisher(TScripter& S);

  // ---- Limits and services

  // Steps a run may take; 0 for no limit. A step is a statement, a loop
  // turn or a call; work on long strings and lists counts a step for every
  // kWorkBytesPerStep bytes or list lines moved.
  std::int64_t StepBudget = 0;
  std::int64_t StepsTaken() const { return steps_; }
  static constexpr std::int64_t kWorkBytesPerStep = 1024;
  // What one run may make: the length of a string, the elements of a list
  // or an array, and the bytes its strings, lists and arrays grow by in all.
  // Beyond them the run stops with an error that names the limit.
  std::int64_t MaxStringLength = std::int64_t{16} << 20;
  std::int64_t MaxElements = std::int64_t{1} << 20;
  std::int64_t MaxRunBytes = std::int64_t{256} << 20;
  // Milliseconds of the program's clock between two questions to the host.
  int StopPollMs = 200;
  // Seconds of the program's clock a run may take; 0 for no limit. Time
  // spent waiting for the user (a message box, an input, a form) is not
  // counted, the form's handlers are.
  int MaxRunSeconds = 30;
  // Held while the run waits for the user, so that the wait is not run time.
  class UserWait {
  public:
    explicit UserWait(Engine& E);
    ~UserWait();
    UserWait(const UserWait&) = delete;
    UserWait& operator=(const UserWait&) = delete;

  private:
    Engine& e_;
  };
  void SetHost(HostServices* Host) { host_ = Host ? Host : &defaultHost_; }
  HostServices& Host() { return *host_; }

  // Runs handler Name of form unit U for the form Self (the forms bridge
  // calls it for OnClick and the like). Errors are reported as any run's.
  void CallHandler(Unit& U, const std::string& Name, std::shared_ptr<ScriptObject> Self,
                   std::vector<Value*> Args);
  // The last error reported by CallHandler (handlers run inside the forms'
  // own event loop, so their errors are kept and re-thrown when ShowModal returns).
  std::unique_ptr<ScriptError> PendingError;
  // A handler called Halt: the form closes and ShowModal ends the run.
  bool PendingHalt = false;

  // ---- Used by the evaluator and the library

  void Step(const struct Node& At);
  // Counts Units steps of work done in one go (long strings, list shifts).
  void Work(const Node& At, std::int64_t Units);
  // A string of Length bytes is about to be made: stops the run when it is
  // too long and counts the work of making it.
  void CheckLength(const Node& At, std::int64_t Length);
  // A list or an array is about to hold Count elements.
  void CheckElements(const Node& At, std::int64_t Count);
  // The run's strings, lists and arrays grow by Bytes (less than 0: shrink).
  void Allocate(const Node& At, std::int64_t Bytes);
  std::int64_t BytesAllocated() const { return bytes_; }
  void Release(std::int64_t Bytes) noexcept { bytes_ = Bytes < bytes_ ? bytes_ - Bytes : 0; }
  // Assigns V to Cell, counting what its text grows by.
  void Store(const Node& At, Value& Cell, Value V);
  // Raises EStackOverflow when the native stack is nearly used up: calls and
  // nested expressions both take it, so neither count alone bounds it.
  void CheckStack(const Node& At) {
    if (reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) < stackLimit_) StackOverflow(At);
  }
  [[noreturn]] void Raise(const Node& At, const std::string& ClassName, const std::string& Message);
  // Ends the run at once with Why; no try ... except catches it.
  [[noreturn]] void Stop(const Node& At, const std::string& Why);
  Value CallRoutine(struct Routine& R, std::vector<Value>& Args, std::vector<Value*>& Refs, const Node& At,
                    std::shared_ptr<ScriptObject> Self);
  struct Frame* frame = nullptr;
  Program& Prog() { return *prog_; }
  std::string pendingWrite;  // Write without a line end, waiting for WriteLn
  std::shared_ptr<ScriptObject> OutputObject();
  std::uint32_t randSeed = 1;

private:
  void RefuseWhileRunning() const;
  void Fail(const std::string& Msg);
  void CompileProgram();
  void InitUnits(Unit* Except);
  void StoreHostVars();
  void FlushWrite();
  template <class F>
  auto Guard(F&& f) -> decltype(f());
  std::vector<std::pair<std::string, std::string>> files_;
  std::unique_ptr<Program> prog_;
  std::string active_;
  HostServices defaultHost_;
  HostServices* host_ = &defaultHost_;
  std::int64_t steps_ = 0;
  std::int64_t bytes_ = 0;
  std::int64_t nextClockCheck_ = 0, lastPollSteps_ = 0;
  double lastPollTime_ = 0;
  // Run time in milliseconds, counted at each reading of the clock unless
  // the run waits for the user (waiting_ above 0).
  double runMs_ = 0, lastTick_ = 0;
  int waiting_ = 0;
  void TickRunClock(double Now);
  int depth_ = 0;
  bool haltRequested_ = false;
  std::uintptr_t stackLimit_ = 0;
  [[noreturn]] void StackOverflow(const Node& At);
  bool PollDue();
  friend class Compiler;
};

// A string list object over a list of the host (Output, Summary, list
// variables); the list is not owned and must outlive the object's use.
std::shared_ptr<ScriptObject> WrapStringList(platform::TStringList* List);

// The Application object forms are created with (TForm2.Create(Application)).
std::shared_ptr<ScriptObject> ApplicationObject();

// The types of published variables.
const TypeInfo* SingleType();
const TypeInfo* IntegerType();
const TypeInfo* StringType();
const TypeInfo* DoubleType();
const TypeInfo* BooleanType();

// The one engine of the program, made on first use.
Engine& ProgramEngine();
void FreeProgramEngine();

}  // namespace script
