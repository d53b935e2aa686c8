// An ini file as the program finds it (its own, the master file, one copied
// from another machine): read into the image, every value read back in every
// form, the settings read from it, and the image written out and read again.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/config.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzzsupport::Env();
  ResetSettings();
  ResetConfigValues();
  const std::string fn = fuzzsupport::Env().File("Nxa_Apps.ini", Data, Size);
  {
    TNxaIniFile ini(fn);
    for (const std::string& section : ini.ReadSections()) {
      for (const auto& [key, value] : ini.ReadSectionValues(section)) {
        ini.ReadInteger(section, key, 0);
        ini.ReadBool(section, key, false);
        fuzzsupport::Require(ini.ValueExists(section, key));
      }
      ini.ReadSection(section);
    }
    ReadPrefs(ini);
    ReadMiscData(ini);
    ReadFileData(ini);
    ReadFolderData(ini);
    ReadFontData(ini);
    ReadColours(ini);
    ReadChartData(ini);
    ReadDataLabels(ini);
    ReadPrinterData(ini);
    ReadWindowSizePos(ini);
    ReadHistory(ini);
    ReadHeadingsAndAllocations(ini);
    ReadMasterData(ini);
    ini.WriteString("Fuzz", "Key", "Value");
    ini.UpdateFile();
    ini.Free();
  }
  // The first write may tidy what the file held (a doubled byte-order mark,
  // stray carriage returns); from then on, writing and reading change nothing.
  TMemIniFile again(fn);
  again.UpdateFile();
  TMemIniFile third(fn);
  fuzzsupport::Require(third.Text() == again.Text());
  fuzzsupport::Require(again.ReadString("Fuzz", "Key", "") == "Value");
  ResetSettings();
  ResetConfigValues();
  return 0;
}
