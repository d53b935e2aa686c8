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
  std::string text;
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
    text = ini.Text();
    ini.UpdateFile();
    ini.Free();
  }
  // What was written reads back to the same image.
  TMemIniFile again(fn);
  // A byte-order mark doubled at the start of the file is read as one.
  auto unmarked = [](std::string s) {
    while (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);
    return s;
  };
  fuzzsupport::Require(unmarked(again.Text()) == unmarked(text));
  fuzzsupport::Require(again.ReadString("Fuzz", "Key", "") == "Value");
  ResetSettings();
  ResetConfigValues();
  return 0;
}
