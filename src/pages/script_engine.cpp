/*
 * Holds a script project's files, compiles its units and runs them within limits on steps, time,
 * memory and stack. Files come in through LoadProject or LoadSource, and published names are kept
 * apart so they outlive a recompile. CompileProgram turns the files into prog_, used units first,
 * and Run, ExecuteSubroutine and CallHandler execute it. Each of these goes through Guard, whose
 * outermost call resets the counters that Work and Allocate add to, and at its end flushes written
 * text and hands published variables back to the host. The methods that change the project or the
 * published names refuse to work during a run.
 */
#include "pages/script_engine.h"

#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/message_boxes.h"
#include "model/item_windows.h"
#include "pages/script_compiler.h"
#include "pages/script_lexer.h"
#include "pages/script_nodes.h"
#include "pages/script_sfm.h"
#include "platform/clock.h"
#include "platform/user_interaction.h"

namespace script {

namespace {

// The call that finds 1000 script calls already active on the thread raises EStackOverflow,
// whatever room the native stack still has.
constexpr int kMaxCallDepth = 1000;

std::string StripFolder(const std::string& n) {
  const std::size_t s = n.find_last_of("/\\");
  return s == std::string::npos ? n : n.substr(s + 1);
}

// The folder goes first, so a dot in a folder name is not taken for the extension:
// "lib.v2/Main.psc" gives "Main".
std::string Stem(const std::string& n) {
  const std::string f = StripFolder(n);
  const std::size_t dot = f.rfind('.');
  return dot == std::string::npos ? f : f.substr(0, dot);
}

std::string Ext(const std::string& n) {
  const std::size_t dot = n.rfind('.');
  return dot == std::string::npos ? "" : Upper(n.substr(dot));
}

// The project units a unit's uses clauses name, read ahead of compiling.
std::vector<std::string> UsedNames(const std::string& Source, const std::string& UnitName) {
  std::vector<std::string> out;
  const std::vector<Token> t = Tokenize(Source, UnitName);
  // The inner loop moves the same k on to the semicolon, so every uses clause in the unit is
  // gathered in one pass. In "uses A, B in 'b.pas';" the word IN and the quoted path are passed
  // over, leaving A and B.
  for (std::size_t k = 0; k < t.size(); ++k)
    if (t[k].kind == Tok::Ident && t[k].text == "USES")
      for (++k; k < t.size() && !(t[k].kind == Tok::Sym && t[k].text == ";"); ++k)
        if (t[k].kind == Tok::Ident && t[k].text != "IN") out.push_back(t[k].text);
  return out;
}

Value FromVariant(const TScriptVariant& v) {
  if (std::holds_alternative<bool>(v)) return Value::Bool(std::get<bool>(v));
  if (std::holds_alternative<int>(v)) return Value::Int(std::get<int>(v));
  if (std::holds_alternative<double>(v)) return Value::Float(std::get<double>(v));
  if (std::holds_alternative<std::string>(v)) return Value::Str(std::get<std::string>(v));
  return Value();
}

// Lets code that knows only TScripter publish into an engine. It holds a plain reference, so the
// engine must outlive it.
class EnginePublisher : public TScripter {
public:
  explicit EnginePublisher(Engine& E) : e_(E) {}
  Engine& Owner() { return e_; }
  void AddConstant(const std::string& Name, const TScriptVariant& V) override {
    e_.AddConstant(Name, FromVariant(V));
  }
  void AddVariable(const std::string& Name, std::string& Ref) override {
    // The script works on a copy of the string; the host's own string is written only when
    // StoreHostVars runs. The pointer is kept until then, so the string must live as long as the
    // variable stays published.
    std::string* r = &Ref;
    e_.AddVariable(Name, StringType(), Value::Str(Ref), [r](const Value& v) { *r = ToStr(v); });
  }

private:
  Engine& e_;
};

}  // namespace

// ---- Host defaults

int HostServices::MessageBox(const std::string& Text, const std::string& Caption, int Flags) {
  using namespace platform;
  platform::BoxRequest b;
  b.Title = Caption;
  b.Text = Text;
  // The low four bits choose the buttons and the next four the icon. Flags of 0x24 give 4, Yes and
  // No, and 0x20, a question. Button values without a case here get a lone OK.
  switch (Flags & 0x0F) {
    case 1:
      b.ButtonSet = Buttons(mbOK) | Buttons(mbCancel);
      break;
    case 3:
      b.ButtonSet = Buttons(mbYes) | Buttons(mbNo) | Buttons(mbCancel);
      break;
    case 4:
      b.ButtonSet = Buttons(mbYes) | Buttons(mbNo);
      break;
    default:
      b.ButtonSet = Buttons(mbOK);
      break;
  }
  switch (Flags & 0xF0) {
    case 0x10:
      b.Kind = BoxKind::MessageError;
      break;
    case 0x20:
      b.Kind = BoxKind::Confirm;
      break;
    case 0x30:
      b.Kind = BoxKind::Warning;
      break;
    case 0x40:
      b.Kind = BoxKind::Information;
      break;
    default:
      b.Kind = BoxKind::MessageCustom;
      break;
  }
  return Interaction().ShowBox(b);
}

bool HostServices::ShowMessage(const std::string& Text) {
  TNxaTaskDialog d;
  d.Text = Text;
  d.MainIcon = platform::tdiNone;
  d.AddButton("&Stop the script", platform::mrAbort, "Ends the script's run here");
  d.CommonButtons = platform::Buttons(platform::mbOK);
  d.DefaultButton = platform::mrOk;
  d.AllowDialogCancellation = true;
  // No box at all (no desktop) leaves the run to go on.
  if (!d.Execute()) return true;
  // False means the run should end. Closing or cancelling the box counts the same as pressing the
  // stop button.
  return d.ModalResult != platform::mrAbort && d.ModalResult != platform::mrCancel;
}

// These defaults answer that nothing was entered or made, and leave the caller's string as it was.
bool HostServices::InputQuery(const std::string&, const std::string&, std::string&) { return false; }
bool HostServices::ReadLine(std::string&) { return false; }
std::shared_ptr<ScriptObject> HostServices::CreateForm(Engine&, Unit&, const SfmObject&) { return nullptr; }

// ---- Engine

Engine::Engine() : prog_(std::make_unique<Program>()) {}
Engine::~Engine() = default;

// Replaces the whole Program, so published constants and variables go too, whereas LoadProject and
// LoadSource drop only the compiled units. Clearing active_ lets the next load choose its own main
// unit.
void Engine::NewProject() {
  RefuseWhileRunning();
  files_.clear();
  prog_ = std::make_unique<Program>();
  active_.clear();
  PendingError.reset();
}

// A second run (another page, a click let through) must not replace the
// program that the running one is executing.
void Engine::RefuseWhileRunning() const {
  if (Running()) throw ScriptError(false, "", 0, 0, "Another script is running");
}

// For faults of the project as a whole: the error carries the project's stem as its unit and 0, 0
// as its position.
void Engine::Fail(const std::string& Msg) { throw ScriptError(true, Stem(ProjectName), 0, 0, Msg); }

void Engine::LoadProject() {
  RefuseWhileRunning();
  files_.clear();
  prog_->compiled = false;
  prog_->units.clear();
  std::string text;
  const std::string proj = StripFolder(ProjectName);
  // An unset callback is reported like a missing project file. The later OnLoadFile calls in this
  // method rely on this check.
  if (!OnLoadFile || !OnLoadFile(proj, text)) Fail("Project file " + proj + " not found");
  files_.push_back({proj, text});
  std::string main;
  std::vector<std::string> names;
  std::size_t start = 0;
  // A last line without a line feed ends at text.size(). When start equals the size, substr is
  // still valid and gives an empty line, and e + 1 then ends the loop.
  while (start <= text.size()) {
    std::size_t e = text.find('\n', start);
    if (e == std::string::npos) e = text.size();
    std::string line = text.substr(start, e - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos) {
      const std::string key = Upper(line.substr(0, eq));
      const std::string val = line.substr(eq + 1);
      // Any key starting with FILE names a file, so "File1=src\Main.psc" adds "Main.psc".
      // FILECOUNT is left out because its value is a number; the count itself is not used.
      if (key.compare(0, 4, "FILE") == 0 && key != "FILECOUNT") names.push_back(StripFolder(val));
      if (key == "MAINUNIT") main = val;
    }
    start = e + 1;
  }
  // Names are compared in upper case, and the set is shared by listed files and form files, so a
  // form that is both listed and named by a unit is loaded once.
  std::set<std::string> seen;
  for (const std::string& n : names) {
    if (!seen.insert(Upper(n)).second) continue;
    std::string t;
    if (!OnLoadFile(n, t)) Fail("File " + n + " not found");
    files_.push_back({n, t});
    // A form unit brings its form description.
    const std::size_t f = Upper(t).find("{$FORM");
    // For "{$FORM TForm1, Main.sfm}" the text between the comma and the brace, trimmed, gives
    // "Main.sfm". The offset is found in the upper-cased copy but used in t, so Upper must keep
    // the length. Only the first such directive in a unit is looked at.
    if (f != std::string::npos) {
      const std::size_t comma = t.find(',', f), close = t.find('}', f);
      if (comma != std::string::npos && close != std::string::npos && comma < close) {
        std::string sfm = t.substr(comma + 1, close - comma - 1);
        sfm.erase(0, sfm.find_first_not_of(" \t"));
        sfm.erase(sfm.find_last_not_of(" \t") + 1);
        if (seen.insert(Upper(sfm)).second) {
          std::string st;
          if (!OnLoadFile(sfm, st)) Fail("Form file " + sfm + " not found");
          files_.push_back({sfm, st});
        }
      }
    }
  }
  // A unit chosen earlier stays active across a reload. If the project names no main unit, active_
  // stays empty and CompileProgram takes the first unit.
  if (active_.empty()) active_ = Upper(Stem(main));
}

void Engine::LoadSource(const std::string& Text, const std::string& UnitName) {
  RefuseWhileRunning();
  files_.clear();
  prog_->compiled = false;
  prog_->units.clear();
  // Builds the project file a disk project would have, so a single source follows the same path as
  // a loaded one. CompileProgram passes over this entry because it takes only .PSC and .PAS files.
  files_.push_back(
      {"Project1.ssproj", "[Files]\nFile1=" + UnitName + ".psc\nFileCount=1\nMainUnit=" + UnitName});
  files_.push_back({UnitName + ".psc", Text});
  active_ = Upper(UnitName);
}

// Takes effect at the next compile, which is where prog_->main is set.
void Engine::SetActiveFile(const std::string& Name) {
  RefuseWhileRunning();
  active_ = Upper(Stem(Name));
}
std::string Engine::ActiveFile() const { return active_; }
bool Engine::Compiled() const { return prog_->compiled; }

void Engine::Compile() {
  RefuseWhileRunning();
  // Constants are worked out while compiling and may call the script's own
  // routines: they run under the same guard and limits as a run.
  Guard([&] {
    // The lambda returns 0 because Guard stores the result and makes a default one on a halt,
    // which a void lambda would not allow.
    CompileProgram();
    return 0;
  });
}

// Rebuilds everything derived from the sources but keeps the published names and their cells. The
// compiled flag is set only at the very end, so a throw on the way leaves the program marked as
// not compiled.
void Engine::CompileProgram() {
  prog_->units.clear();
  prog_->unitScopes.clear();
  prog_->classParents.clear();
  prog_->types.clear();
  prog_->keep.clear();
  prog_->compiled = false;
  prog_->main = nullptr;
  prog_->declaredCells = 0;
  std::vector<std::pair<std::string, std::string>> psc;
  for (const auto& f : files_)
    if (Ext(f.first) == ".PSC" || Ext(f.first) == ".PAS") psc.push_back(f);
  if (psc.empty()) Fail("The project has no units");
  if (active_.empty()) active_ = Upper(Stem(psc.front().first));
  // Holds the units on the current path of uses clauses. If A uses B and B uses A, compile reaches
  // A again while it is still here and reports the circle; a finished unit is recognised by its
  // entry in unitScopes instead.
  std::set<std::string> busy;
  std::function<void(const std::pair<std::string, std::string>&)> compile =
      [&](const std::pair<std::string, std::string>& f) {
        const std::string name = Upper(Stem(f.first));
        if (prog_->unitScopes.count(name)) return;
        if (busy.count(name))
          throw ScriptError(true, Stem(f.first), 1, 1, "Circular unit reference to " + Stem(f.first));
        busy.insert(name);
        // A used name that matches no project unit is skipped here without an error.
        for (const std::string& used : UsedNames(f.second, Stem(f.first)))
          for (const auto& g : psc)
            if (Upper(Stem(g.first)) == used) compile(g);
        auto u = std::make_unique<Unit>();
        u->name = Stem(f.first);
        u->fileName = f.first;
        u->source = f.second;
        Unit& ref = *u;
        // The program owns the unit before it is compiled. The reference stays good while nested
        // compiles grow the vector, since only the unique_ptr moves.
        prog_->units.push_back(std::move(u));
        CompileUnit(*this, ref);
        busy.erase(name);
      };
  // The active unit comes last unless another unit uses it. Units that nothing uses are compiled
  // as well. The resulting order of prog_->units is also the order in which InitUnits runs them.
  for (const auto& f : psc)
    if (Upper(Stem(f.first)) != active_) compile(f);
  for (const auto& f : psc)
    if (Upper(Stem(f.first)) == active_) compile(f);
  for (const auto& u : prog_->units)
    if (Upper(u->name) == active_) prog_->main = u.get();
  if (!prog_->main) Fail("Main unit " + active_ + " not found");
  prog_->compiled = true;
}

void Engine::ClearPublished() {
  RefuseWhileRunning();
  prog_->published.clear();
  prog_->hostVars.clear();
  prog_->compiled = false;
  // Published symbols point at cells owned by hostVars, so units compiled against them must not
  // outlive those cells.
  prog_->units.clear();
}

void Engine::AddConstant(const std::string& Name, const Value& V) {
  RefuseWhileRunning();
  Sym s;
  s.k = Sym::Const;
  s.cval = V;
  s.name = Upper(Name);
  // Publishing a name again replaces its earlier symbol, and names that differ only in case are
  // the same name.
  prog_->published[s.name] = s;
  prog_->compiled = false;
}

void Engine::AddVariable(const std::string& Name, const TypeInfo* Type, const Value& Initial,
                         std::function<void(const Value&)> Store) {
  RefuseWhileRunning();
  HostVar h;
  // The cell is allocated on its own so that the address kept in the symbol survives when hostVars
  // grows.
  h.cell = std::make_unique<Value>(Initial);
  h.type = Type;
  h.store = std::move(Store);
  Sym s;
  s.k = Sym::Global;
  s.cell = h.cell.get();
  s.type = Type;
  s.name = Upper(Name);
  prog_->hostVars.push_back(std::move(h));
  prog_->published[s.name] = s;
  prog_->compiled = false;
}

void Engine::AddObject(const std::string& Name, std::shared_ptr<ScriptObject> Object) {
  RefuseWhileRunning();
  // One type per class, kept for the program's life: published objects
  // outlive every compiled program.
  static std::map<std::string, TypeInfo> types;
  const std::string cls = Object ? Object->ClassName() : "TOBJECT";
  // Elements of a std::map do not move when others are added, so the address of t can be handed
  // out. The null store below means the object is never written back to the host.
  TypeInfo& t = types[cls];
  t.kind = TK::Object;
  t.className = cls;
  AddVariable(Name, &t, Value::Obj(std::move(Object)), nullptr);
}

std::unique_ptr<TScripter> Engine::Publisher() { return std::make_unique<EnginePublisher>(*this); }

// Gives null for a TScripter that did not come from Publisher.
Engine* Engine::OfPublisher(TScripter& S) {
  auto* p = dynamic_cast<EnginePublisher*>(&S);
  return p ? &p->Owner() : nullptr;
}

std::shared_ptr<ScriptObject> Engine::OutputObject() {
  auto f = prog_->published.find("OUTPUT");
  if (f == prog_->published.end() || !f->second.cell || f->second.cell->t != VT::Object) return nullptr;
  return f->second.cell->o;
}

void Engine::StoreHostVars() {
  for (HostVar& h : prog_->hostVars)
    if (h.store) h.store(*h.cell);
}

// Sends the collected text to the published OUTPUT object in a single ADD call. Without such an
// object the text is dropped.
void Engine::FlushWrite() {
  if (pendingWrite.empty()) return;
  if (auto o = OutputObject()) {
    std::vector<Value> a{Value::Str(pendingWrite)};
    Value out;
    o->Call(*this, "ADD", a, out);
  }
  pendingWrite.clear();
}

namespace {

// The lowest address the script may take the stack to: the thread's stack
// end plus a reserve for the library calls, the boxes and the unwinding.
std::uintptr_t StackLimit() {
  pthread_attr_t a;
  if (pthread_getattr_np(pthread_self(), &a) != 0) return 0;
  void* base = nullptr;
  std::size_t size = 0;
  const bool ok = pthread_attr_getstack(&a, &base, &size) == 0;
  pthread_attr_destroy(&a);
  if (!ok || !base) return 0;
  // The reserve is a quarter of the stack but at most 1 MiB: an 8 MiB stack keeps 1 MiB free, a
  // 512 KiB stack keeps 128 KiB. The zero returned when the stack cannot be read is a limit that
  // no stack address falls below.
  const std::size_t reserve = std::min<std::size_t>(size / 4, std::size_t{1} << 20);
  return reinterpret_cast<std::uintptr_t>(base) + reserve;
}

}  // namespace

void Engine::StackOverflow(const Node& At) {
  Raise(At, "EStackOverflow", "Stack overflow: calls or expressions nested too deeply");
}

void Engine::Step(const Node& At) {
  CheckStack(At);
  Work(At, 1);
}

// Throws a ScriptError, unlike Raise, which throws a ScriptException. Guard rewords the latter on
// its way out, while this one keeps its text and position.
void Engine::Stop(const Node& At, const std::string& Why) {
  throw ScriptError(false, At.unit ? At.unit->name : "", At.line, At.col, Why);
}

namespace {
std::string Megabytes(std::int64_t Bytes) { return std::to_string(Bytes >> 20) + " MB"; }
}  // namespace

// The halt flag and the step budget are tested on every call, the clock only once steps_ reaches
// nextClockCheck_. With a budget of 100 the hundredth step passes and the next one stops the run;
// a budget of zero or less sets no limit.
void Engine::Work(const Node& At, std::int64_t Units) {
  steps_ += Units;
  if (haltRequested_) Stop(At, "The script was halted");
  if (StepBudget > 0 && steps_ > StepBudget)
    Stop(At, "The script was stopped after " + std::to_string(StepBudget) +
                 " steps: it may never end (the step budget is a setting)");
  if (steps_ < nextClockCheck_) return;
  // PollDue also brings runMs_ up to date, so it has to come before the time limit is tested.
  const bool poll = PollDue();
  if (MaxRunSeconds > 0 && runMs_ >= MaxRunSeconds * 1000.0)
    Stop(At, "The script was stopped after running for " + std::to_string(MaxRunSeconds) +
                 " seconds: it may never end");
  if (poll && host_->StopRequested()) Stop(At, "The script was stopped by the user (Escape)");
}

namespace {
// Milliseconds from one reading of the program's clock to another, rounded:
// a day count holds milliseconds only to a fraction.
double MsBetween(double From, double To) { return std::round((To - From) * 86400000.0); }
}  // namespace

// lastTick_ moves on even during a wait, so the waited time is dropped and not added later. A
// clock that was set back counts as no time.
void Engine::TickRunClock(double Now) {
  if (waiting_ == 0) runMs_ += std::max(0.0, MsBetween(lastTick_, Now));
  lastTick_ = Now;
}

Engine::UserWait::UserWait(Engine& E) : e_(E) {
  // The time up to now is booked before waiting_ goes up; after that TickRunClock would discard
  // it.
  e_.TickRunClock(platform::Now());
  ++e_.waiting_;
}

Engine::UserWait::~UserWait() {
  --e_.waiting_;
  // Restarts the measuring without adding anything, so a box left open for 30 seconds costs the
  // script no run time.
  e_.lastTick_ = platform::Now();
}

// Reading the clock costs a little, so only every few thousand steps; the
// host is asked when enough time or enough steps have gone by.
bool Engine::PollDue() {
  constexpr std::int64_t kClockEvery = 4096, kPollEvery = 0x4000;
  nextClockCheck_ = steps_ + kClockEvery;
  const double now = platform::Now();
  TickRunClock(now);
  const double ms = MsBetween(lastPollTime_, now);
  // In single steps from the start of a run the clock is read at 1, 4097, 8193, 12289 and 16385.
  // The first four poll only if StopPollMs has passed or the clock went back; with no poll so far,
  // the fifth does so by its step count alone.
  if (steps_ - lastPollSteps_ < kPollEvery && ms >= 0 && ms < StopPollMs) return false;
  lastPollSteps_ = steps_;
  lastPollTime_ = now;
  return true;
}

void Engine::CheckLength(const Node& At, std::int64_t Length) {
  if (Length > MaxStringLength)
    Stop(At, "The script was stopped: a string of " + std::to_string(Length) +
                 " characters is longer than the limit of " + std::to_string(MaxStringLength));
  // Long strings cost steps in proportion to their length, so a few statements on huge strings
  // still use up the budget. Those shorter than kWorkBytesPerStep add nothing here.
  if (Length >= kWorkBytesPerStep) Work(At, Length / kWorkBytesPerStep);
}

void Engine::Store(const Node& At, Value& Cell, Value V) {
  // Only the change in text length is charged: 100 characters replaced by 150 add 50, replaced by
  // 20 give back 80. It is charged before the assignment, so a stop leaves the old value in the
  // cell.
  const std::int64_t grow = static_cast<std::int64_t>(V.s.size()) - static_cast<std::int64_t>(Cell.s.size());
  if (grow) Allocate(At, grow);
  Cell = std::move(V);
}

void Engine::CheckElements(const Node& At, std::int64_t Count) {
  if (Count > MaxElements)
    Stop(At, "The script was stopped: a list or an array of " + std::to_string(Count) +
                 " elements is longer than the limit of " + std::to_string(MaxElements));
}

void Engine::Allocate(const Node& At, std::int64_t Bytes) {
  // Guard starts a run at zero, yet cells kept from an earlier run may shrink during this one. The
  // floor keeps such releases from turning into extra allowance.
  bytes_ = std::max<std::int64_t>(0, bytes_ + Bytes);
  if (bytes_ > MaxRunBytes)
    Stop(At, "The script was stopped: its strings, lists and arrays took more than " +
                 Megabytes(MaxRunBytes) + " of memory");
}

void Engine::Raise(const Node& At, const std::string& ClassName, const std::string& Message) {
  ScriptException ex;
  ex.className = Upper(ClassName);
  // Guard compares the class name with "EXCEPTION", which works because the name is stored in
  // upper case here.
  ex.message = Message;
  ex.object = MakeException(ex.className, Message);
  ex.line = At.line;
  ex.col = At.col;
  ex.unit = At.unit ? At.unit->name : "";
  throw ex;
}

// Args and Refs need an entry for each parameter of a script routine. A non-null Refs entry binds
// the parameter to the caller's cell; otherwise the value is moved out of Args, which the caller
// should not read afterwards.
Value Engine::CallRoutine(Routine& R, std::vector<Value>& Args, std::vector<Value*>& Refs, const Node& At,
                          std::shared_ptr<ScriptObject> Self) {
  if (R.external) {
    if (Args.size() < 4) Raise(At, "Exception", "MessageBoxA needs four arguments");
    const int flags = static_cast<int>(ToInt(*this, At, Args[3]));
    // Keeps the time the box is open out of the run's time limit, until the answer is returned.
    const UserWait wait(*this);
    return Value::Int(host_->MessageBox(ToStr(Args[1]), ToStr(Args[2]), flags));
  }
  if (!R.body)
    Raise(At, "Exception", "Routine " + R.display + " was declared forward but never given a body");
  static thread_local int callDepth = 0;
  if (callDepth >= kMaxCallDepth) Raise(At, "EStackOverflow", "Stack overflow: calls nested too deeply");
  Frame f;
  f.level = R.level;
  // Finds the frame whose locals the routine may see: the nearest active one of a lower level. A
  // level 2 routine called from level 3 skips the frames of levels 3 and 2 and links to level 1,
  // so recursion never links to its own earlier call.
  Frame* p = frame;
  while (p && p->level >= R.level) p = p->up;
  f.up = p;
  const std::size_t n = R.slotTypes.size();
  // What the frame holds counts against the run: its local records and
  // arrays, made afresh on every call, and a copy of every value passed to
  // it (a long string handed down a recursion is held once a call).
  std::int64_t frameBytes = 0;
  // Slots hold the parameters first, then everything else, so this loop starts behind the
  // parameters.
  for (std::size_t k = R.params.size(); k < n; ++k) {
    const TypeInfo* t = R.slotTypes[k];
    if (t && (t->kind == TK::Record || (t->kind == TK::Array && !t->dynamic)))
      frameBytes += Cells(t) * static_cast<std::int64_t>(sizeof(Value));
  }
  // Text is counted apart because it can change during the call. A string passed with 100
  // characters and grown to 150 is charged 100 here and 50 by Store; Restore then gives back the
  // 150 it finds, plus the fixed frameBytes.
  std::int64_t passedText = 0;
  for (std::size_t k = 0; k < R.params.size(); ++k)
    if (!Refs[k]) {
      const std::int64_t text = static_cast<std::int64_t>(Args[k].s.size());
      frameBytes += HeldBytes(Args[k]) - text;
      passedText += text;
    }
  if (frameBytes + passedText) {
    Allocate(At, frameBytes + passedText);
    Work(At, (frameBytes + passedText) / kWorkBytesPerStep);
  }
  f.cells.resize(n);
  f.refs.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    if (k < R.params.size()) {
      if (Refs[k])
        f.refs[k] = Refs[k];
      else
        f.cells[k] = std::move(Args[k]);
    } else {
      f.cells[k] = Default(R.slotTypes[k]);
    }
    // Code reaches every slot through refs, whether the cell is the frame's own or the caller's.
    // The cells vector must not be resized after this, or these pointers would dangle.
    if (!f.refs[k]) f.refs[k] = &f.cells[k];
  }
  // Without an object of its own, a routine takes over its caller's, so helpers called from a
  // form's handler still work on that form.
  f.self = Self ? Self : (frame ? frame->self : nullptr);
  Frame* saved = frame;
  frame = &f;
  ++callDepth;
  // Undoes the call on a normal return and on a throw alike. Being declared after f, it is
  // destroyed first and can still read the cells; the result has already been moved out by then.
  struct Restore {
    Engine& e;
    Frame* saved;
    Frame& f;
    const Routine& r;
    std::int64_t bytes;
    ~Restore() {
      e.frame = saved;
      --callDepth;
      // The text of the parameters and locals goes with the frame (the
      // result is the caller's; a var parameter's cell holds nothing).
      for (std::size_t k = 0; k < f.cells.size(); ++k)
        if (static_cast<int>(k) != r.resultSlot) bytes += static_cast<std::int64_t>(f.cells[k].s.size());
      e.Release(bytes);
    }
  } restore{*this, saved, f, R, frameBytes};
  R.body->Exec(*this);
  // The frame ends here: its result moves out rather than being copied.
  return R.resultSlot >= 0 ? std::move(f.cells[static_cast<std::size_t>(R.resultSlot)]) : Value();
}

// Runs f as a script run. A nested call, such as a form's handler firing inside a run, shares the
// counters and limits of the outermost one, because only depth 1 resets them.
template <class F>
auto Engine::Guard(F&& f) -> decltype(f()) {
  ++depth_;
  if (depth_ == 1) {
    stackLimit_ = StackLimit();
    steps_ = 0;
    bytes_ = 0;
    nextClockCheck_ = 0;
    lastPollSteps_ = 0;
    lastPollTime_ = platform::Now();
    lastTick_ = lastPollTime_;
    runMs_ = 0;
    waiting_ = 0;
    haltRequested_ = false;
    PendingError.reset();
    PendingHalt = false;
  }
  // Works on success, error and halt, so text written before a failure still reaches the output
  // and the host still gets the variables' last values.
  struct Done {
    Engine& e;
    ~Done() {
      if (--e.depth_ == 0) {
        e.frame = nullptr;
        e.FlushWrite();
        e.StoreHostVars();
      }
    }
  } done{*this};
  try {
    auto r = f();
    if (PendingError && depth_ == 1) {
      // Copied before the reset, which destroys the stored error. Only the outermost level throws
      // it.
      ScriptError err = *PendingError;
      PendingError.reset();
      throw err;
    }
    return r;
  } catch (const ScriptException& ex) {
    const bool plain = ex.className == "EXCEPTION";
    // "Bad value" from a plain EXCEPTION stays as it is, while the same text from class EMYERROR
    // becomes "Bad value (EMYERROR)".
    throw ScriptError(false, ex.unit, ex.line, ex.col,
                      plain ? ex.message : ex.message + " (" + ex.className + ")");
  } catch (const HaltSignal&) {
    // Halt ends the whole run: a handler inside it passes the signal on.
    if (depth_ > 1) throw;
    return decltype(f())();
  }
}

void Engine::InitUnits(Unit* Except) {
  for (auto& u : prog_->units)
    if (!u->initDone && u.get() != Except) {
      // Marked before it executes, so a unit whose initialisation throws or halts is not started
      // again until the next compile makes new units.
      u->initDone = true;
      frame = nullptr;
      if (u->init) u->init->Exec(*this);
    }
}

void Engine::Run() {
  RefuseWhileRunning();
  Guard([&] {
    // Compiles every time, so each run starts with fresh units whose initialisation has not been
    // done.
    CompileProgram();
    InitUnits(nullptr);
    return 0;
  });
}

Value Engine::ExecuteSubroutine(const std::string& Name, std::vector<Value> Args) {
  RefuseWhileRunning();
  return Guard([&] {
    // An existing program is reused, so units already initialised are not initialised again
    // between calls.
    if (!prog_->compiled) CompileProgram();
    Unit* main = prog_->main;
    auto& sc = prog_->unitScopes[Upper(main->name)];
    auto f = sc.find(Upper(Name));
    if (f == sc.end() || f->second.k != Sym::Routine)
      throw ScriptError(false, main->name, 0, 0, "Routine " + Name + " not found in unit " + main->name);
    Routine& r = *f->second.r;
    // The main unit's own initialisation is not run here, only that of the others.
    InitUnits(main);
    // With no references given, var parameters work on cells of the frame and their changes do not
    // reach the caller. The resize below drops surplus arguments and fills missing ones with empty
    // values.
    std::vector<Value*> refs(r.params.size(), nullptr);
    Args.resize(r.params.size());
    Node at;
    at.unit = main;
    at.line = r.line;
    at.col = r.col;
    return CallRoutine(r, Args, refs, at, main->lastForm.lock());
  });
}

void Engine::CallHandler(Unit& U, const std::string& Name, std::shared_ptr<ScriptObject> Self,
                         std::vector<Value*> Args) {
  auto& sc = prog_->unitScopes[Upper(U.name)];
  auto f = sc.find(Upper(Name));
  if (f == sc.end() || f->second.k != Sym::Routine) {
    // Only the first error is kept, so a later one cannot hide the cause.
    if (!PendingError)
      PendingError = std::make_unique<ScriptError>(false, U.name, 0, 0,
                                                   "Event handler " + Name + " not found in " + U.name);
    return;
  }
  Routine& r = *f->second.r;
  std::vector<Value> vals(r.params.size());
  std::vector<Value*> refs(r.params.size(), nullptr);
  // Parameters beyond the arguments given keep an empty value, and by-reference ones then get a
  // cell of the frame.
  for (std::size_t k = 0; k < r.params.size() && k < Args.size(); ++k) {
    if (r.params[k].byRef)
      refs[k] = Args[k];
    else
      vals[k] = *Args[k];
  }
  Frame* saved = frame;
  // A handler runs on the run's clock, though its form waits for the user.
  const int waited = waiting_;
  // Ticking while waiting_ is still set discards the time the form stood idle. The tick after the
  // handler comes before waiting_ is restored, so the handler's own time is counted.
  TickRunClock(platform::Now());
  waiting_ = 0;
  try {
    Guard([&] {
      Node at;
      at.unit = &U;
      at.line = r.line;
      at.col = r.col;
      return CallRoutine(r, vals, refs, at, Self);
    });
  } catch (const ScriptError& e) {
    // Kept for the form's ShowModal, which closes and throws it: nothing
    // may pass through the forms' own event loop.
    if (!PendingError) PendingError = std::make_unique<ScriptError>(e);
  } catch (const HaltSignal&) {
    // Reached only when the handler ran inside another run, since the outermost Guard absorbs the
    // halt itself.
    PendingHalt = true;
  }
  TickRunClock(platform::Now());
  waiting_ = waited;
  frame = saved;
}

// ---- Types of published variables and the program's engine

const TypeInfo* SingleType() { return StandardType("SINGLE"); }
const TypeInfo* IntegerType() { return StandardType("INTEGER"); }
const TypeInfo* StringType() { return StandardType("STRING"); }
const TypeInfo* DoubleType() { return StandardType("DOUBLE"); }
const TypeInfo* BooleanType() { return StandardType("BOOLEAN"); }

namespace {
std::unique_ptr<Engine>& TheEngine() {
  static std::unique_ptr<Engine> e;
  return e;
}
}  // namespace

// Made on first use, and made anew if asked for after FreeProgramEngine; references taken before
// that call are no longer valid.
Engine& ProgramEngine() {
  if (!TheEngine()) TheEngine() = std::make_unique<Engine>();
  return *TheEngine();
}

void FreeProgramEngine() { TheEngine().reset(); }

}  // namespace script
