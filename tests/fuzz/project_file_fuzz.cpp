// A project file as anyone may send it: read into the item list, then what
// the program does next with a project (renumbering, the print list, the
// summary, the QA lines, a save to text).

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "model/kq_xml.h"
#include "platform/string_list.h"
#include "project_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzzsupport::Env();
  fuzzsupport::FixedClock();
  fuzzsupport::ResetProjectState();
  TItemList& list = ItemListInstance();
  list.XMLReadProjectString(XmlBytesToUtf8(fuzzsupport::Text(Data, Size)));
  list.Renumber();
  platform::TStringList lines;
  list.BuildPrtPrjLines(lines);
  list.AddSummaryLines(lines);
  TKqXML doc("LINTORA");
  if (list.BuildProjectXML(doc)) doc.LaidOutText();
  std::string compact;
  list.XMLSaveToString(compact);
  fuzzsupport::ResetProjectState();
  platform::ClearMessageQueue();
  return 0;
}
