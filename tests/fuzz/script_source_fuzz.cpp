// Any text as a script page's source: compiled, and run under a small step
// budget and small limits of size. Errors are the script's, reported; the program never goes down.
// A source that names a file routine is only compiled, so that the fuzzer
// never writes or removes files.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "fuzz_support.h"
#include "pages/script_engine.h"
#include "platform/string_list.h"

namespace {

bool NamesAFileRoutine(std::string Text) {
  std::transform(Text.begin(), Text.end(), Text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* word : {"assign", "rewrite", "reset", "append", "erase", "rename", "delete", "dir", "file",
                           "close", "create"})
    if (Text.find(word) != std::string::npos) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzzsupport::Env();
  const std::string text = fuzzsupport::Text(Data, Size);
  platform::TStringList output;
  script::Engine engine;
  // Small limits: a run that would take gigabytes stops at once.
  engine.StepBudget = 20000;
  engine.MaxStringLength = 1 << 16;
  engine.MaxElements = 1 << 12;
  engine.MaxRunBytes = 1 << 22;
  try {
    engine.NewProject();
    engine.AddObject("Output", script::WrapStringList(&output));
    engine.LoadSource(text);
    engine.Compile();
    if (engine.Compiled() && !NamesAFileRoutine(text)) engine.Run();
  } catch (const std::exception&) {
    // Compile and run-time errors are the script's own.
  }
  return 0;
}
