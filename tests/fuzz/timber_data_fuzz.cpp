// A timber data file chosen by the user, read into a grade table, which is
// then listed and written out again.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/string_list.h"
#include "sections/timber_grades.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzzsupport::Env();
  std::string fn = fuzzsupport::Env().File("grades.dta", Data, Size);
  TTimberList list;
  list.ReadFile(fn);
  platform::TStringList names;
  list.ListTo(names);
  list.LongestGradeName();
  for (int i = 0; i < list.Count(); ++i) {
    TTimGrade* g = list.Items(i);
    g->GetCharDensity();
    g->GetMeanDensity();
    g->SpecLine(list.LongestGradeName());
  }
  const std::string out = fuzzsupport::Env().Root() + "/written.dta";
  std::remove(out.c_str());
  list.SaveTo(out);
  std::remove(out.c_str());
  return 0;
}
