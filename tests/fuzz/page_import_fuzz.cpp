// Any bytes as a project file to import from: its list of items is read,
// every item on it is imported into a project that already holds pages
// (OLE objects come from the sent file's own side file), and the bytes are
// also imported as a single script page. The project is then renumbered,
// summarised and saved.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "model/import_items.h"
#include "model/item_list.h"
#include "pages/ole_item.h"
#include "pages/script_page.h"
#include "platform/string_list.h"
#include "project_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzzsupport::Scratch& env = fuzzsupport::Env();
  fuzzsupport::FixedClock();
  fuzzsupport::ResetProjectState();
  ResetOLEState();
  const std::string sent = env.File("sent.zvb", Data, Size);
  TItemList& list = ItemListInstance();
  list.CreateItem(ScriptPage);
  list.CreateOLEItem();
  TImportFile file;
  if (ReadImportFile(sent, file)) {
    std::vector<std::string> entries;
    for (const TImportEntry& e : file.Entries) entries.push_back(e.Text());
    ImportItems(sent, entries);
  }
  if (auto* page = dynamic_cast<TScriptPage*>(list.CreateItem(ScriptPage))) {
    page->IsNew = false;
    page->ImportPage(sent);
  }
  list.Renumber();
  platform::TStringList lines;
  list.BuildPrtPrjLines(lines);
  list.AddSummaryLines(lines);
  std::string compact;
  list.XMLSaveToString(compact);
  fuzzsupport::ResetProjectState();
  ResetOLEState();
  platform::ClearMessageQueue();
  return 0;
}
