// A steel data file chosen by the user, read into the catalogue, which is
// then searched as the section lists search it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/config.h"
#include "core/settings.h"
#include "fuzz_support.h"
#include "sections/steel_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzzsupport::Env();
  ResetSettings();
  ResetConfigValues();
  ResetSteelCatalogue();
  // No fallback file lies beside the program, so a bad file is the end of it.
  SetFallbackSteelDataFile(fuzzsupport::Env().Root() + "/none.sdf");
  std::string fn = fuzzsupport::Env().File("sections.sdf", Data, Size);
  LoadSteelData(fn);
  const int n = SteelSectionCount();
  for (int i = 0; i < n; ++i) {
    TStlSection* s = SectionByIndex(i);
    FindSectionByName(s->Name());
  }
  for (char letter : std::string("BCHEPTJ"))
    for (int order = 0; order < StlOrderCount; ++order) {
      SectionPropertyTable(letter, order);
      FindSec(letter, 1, static_cast<TStlOrder>(order));
    }
  DefaultBeamSection();
  ResetSteelCatalogue();
  return 0;
}
