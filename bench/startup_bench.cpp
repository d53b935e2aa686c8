// Start-up of the whole program: a new process until its main window is shown
// with the shipped steel data file loaded, on the offscreen platform under a
// fresh temporary home. The program reports and ends at that point when
// LINTORA_MEASURE_STARTUP is set, without reading or writing a project.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef LINTORA_PROGRAM
#define LINTORA_PROGRAM "lintora"
#endif

extern char** environ;

namespace {

// Runs the program once under Home; its exit status, or -1 when it could not start.
int RunOnce(const std::string& Home) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (v.rfind("HOME=", 0) == 0 || v.rfind("XDG_", 0) == 0 || v.rfind("QT_QPA_PLATFORM=", 0) == 0) continue;
    env.push_back(v);
  }
  env.push_back("HOME=" + Home);
  env.push_back("XDG_CONFIG_HOME=" + Home + "/.config");
  env.push_back("XDG_DATA_HOME=" + Home + "/.local/share");
  env.push_back("XDG_RUNTIME_DIR=" + Home);
  env.push_back("QT_QPA_PLATFORM=offscreen");
  env.push_back("LINTORA_MEASURE_STARTUP=1");
  std::vector<char*> envp;
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string program = LINTORA_PROGRAM;
  char* argv[] = {program.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_StartupToShownWindow(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::string tmpl = (std::filesystem::temp_directory_path() / "lintora-startup-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
      state.SkipWithError("no temporary folder");
      break;
    }
    state.ResumeTiming();
    const int status = RunOnce(tmpl);
    state.PauseTiming();
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
    state.ResumeTiming();
    if (status != 0) {
      state.SkipWithError("the program did not start");
      break;
    }
  }
}
BENCHMARK(BM_StartupToShownWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
