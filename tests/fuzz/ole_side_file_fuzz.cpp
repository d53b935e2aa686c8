// Any bytes as the OLE side file beside a project: the project's OLE pages
// read their streams from it, the project is saved under another name (its
// objects go to a new side file) and read back from there.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "model/item_list.h"
#include "pages/ole_item.h"
#include "platform/string_list.h"
#include "project_common.h"

namespace {

// Pages of every kind of reference: two streams, a name that is no number,
// a negative number, one far past any counter, a link, none, and a second
// page of the first stream (the pages share its bytes as read).
const char* const kProject =
    "<?xml version=\"1.0\"?>\n<LINTORA>\n"
    "<PROJECT Count=\"7\" Started=\"28 Sep 2021 by FZ\"/>\n"
    "<ITEM_1 ItemType=\"OLE page\" UniqueID=\"11\" ObjectDesc=\"Sheet\" Data=\"OLE File\" ObjectID=\"1\"/>\n"
    "<ITEM_2 ItemType=\"OLE page\" UniqueID=\"12\" ObjectDesc=\"Drawing\" Data=\"OLE File\" ObjectID=\"2\" "
    "SizeMode=\"Scale\" PrintArea=\"Client\"/>\n"
    "<ITEM_3 ItemType=\"OLE page\" UniqueID=\"13\" Data=\"OLE File\" ObjectID=\"-4\"/>\n"
    "<ITEM_4 ItemType=\"OLE page\" UniqueID=\"14\" Data=\"OLE File\" ObjectID=\"2147483646\"/>\n"
    "<ITEM_5 ItemType=\"OLE page\" UniqueID=\"15\" Data=\"Linked\" LinkedFile=\"none.xls\"/>\n"
    "<ITEM_6 ItemType=\"OLE page\" UniqueID=\"16\" Data=\"None\"/>\n"
    "<ITEM_7 ItemType=\"OLE page\" UniqueID=\"17\" ObjectDesc=\"Same sheet\" Data=\"OLE File\" "
    "ObjectID=\"1\"/>\n"
    "</LINTORA>\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzzsupport::Scratch& env = fuzzsupport::Env();
  fuzzsupport::FixedClock();
  fuzzsupport::ResetProjectState();
  ResetOLEState();
  const std::string project = env.File("sent.zvb", reinterpret_cast<const uint8_t*>(kProject),
                                       std::char_traits<char>::length(kProject));
  env.File("sent.zvb.OLEData", Data, Size);
  // A reset makes a new item list: it is fetched again after each.
  ItemListInstance().ReadProjectFile(project);
  platform::TStringList lines;
  ItemListInstance().BuildPrtPrjLines(lines);
  ItemListInstance().AddSummaryLines(lines);
  const std::string copy = env.Root() + "/kept.zvb";
  std::filesystem::remove(copy + ".OLEData");
  if (ItemListInstance().SaveFile(copy)) {
    fuzzsupport::ResetProjectState();
    ResetOLEState();
    ItemListInstance().ReadProjectFile(copy);
  }
  fuzzsupport::ResetProjectState();
  ResetOLEState();
  platform::ClearMessageQueue();
  return 0;
}
