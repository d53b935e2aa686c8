// Any text as a script form's description (.sfm), as the IDE and a run read
// it from a page that may come from anywhere: a read error, never a crash.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "fuzz_support.h"
#include "pages/script_sfm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzzsupport::Env();
  const std::string text = fuzzsupport::Text(Data, Size);
  try {
    const script::SfmObject form = script::ParseSfm(text, "Form1.sfm");
    script::SfmEvents(form);
  } catch (const std::exception&) {
    // A malformed description is reported to the user.
  }
  return 0;
}
