/*
 * Keeps the one set of sheet margins in memory and exchanges it with the configuration; values
 * read or set pass through the clamp in SetPageMargins before they are stored.
 */
#include "model/page_margins.h"

#include <algorithm>

#include "core/config.h"
#include "core/config_detail.h"
#include "core/ini_file.h"

using namespace cfgdetail;

namespace {

TPageMargins& Margins() {
  static TPageMargins m;
  return m;
}

const char* const kKeys[4] = {"Page margin left", "Page margin top", "Page margin right",
                              "Page margin bottom"};

int* Field(TPageMargins& M, int I) {
  int* f[4] = {&M.Left, &M.Top, &M.Right, &M.Bottom};
  return f[I];
}

}  // namespace

const TPageMargins& PageMargins() { return Margins(); }

void SetPageMargins(const TPageMargins& M) {
  TPageMargins m = M;
  for (int i = 0; i < 4; ++i) *Field(m, i) = std::clamp(*Field(m, i), 0, kMaxPageMargin);
  Margins() = m;
}

void ReadPageMargins(TNxaIniFile& Ini) {
  Guarded("ReadPageMargins error: ", [&] {
    // Filled as a copy, so a read that throws part way leaves the margins in use unchanged.
    TPageMargins m = Margins();
    for (int i = 0; i < 4; ++i) *Field(m, i) = Ini.ReadInteger(kProduct, kKeys[i], *Field(m, i));
    SetPageMargins(m);
  });
}

void SavePageMargins(TNxaIniFile& Ini) {
  Guarded("SavePageMargins error: ", [&] {
    TPageMargins m = Margins();
    for (int i = 0; i < 4; ++i) Ini.SaveInteger(kProduct, kKeys[i], *Field(m, i));
  });
}

void RegisterPageMarginSettings() {
  RegisterSettingsGroup(
      {"Page margins", ReadPageMargins, SavePageMargins, [] { Margins() = TPageMargins{}; }});
}
