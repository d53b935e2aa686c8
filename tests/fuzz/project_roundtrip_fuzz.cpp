// Saving must keep what it saves. Any XML document laid out as the project
// file is written reads back to the same elements and attributes and lays out
// to the same text again; a project read from any file, saved, read and saved
// again gives the same file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "model/kq_xml.h"
#include "project_common.h"

namespace {

std::string SavedProject() {
  TKqXML doc("LINTORA");
  fuzzsupport::Require(ItemListInstance().BuildProjectXML(doc));
  return doc.LaidOutText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzzsupport::Env();
  fuzzsupport::FixedClock();
  const std::string text = XmlBytesToUtf8(fuzzsupport::Text(Data, Size));

  TKqXML doc;
  if (doc.LoadFromString(text)) {
    const std::string first = doc.LaidOutText();
    TKqXML back;
    fuzzsupport::Require(back.LoadFromString(first));
    fuzzsupport::Require(SameXmlContent(doc.Root(), back.Root()));
    fuzzsupport::Require(back.LaidOutText() == first);
  }

  fuzzsupport::ResetProjectState();
  if (ItemListInstance().XMLReadProjectString(text)) {
    const std::string first = SavedProject();
    fuzzsupport::ResetProjectState();
    fuzzsupport::Require(ItemListInstance().XMLReadProjectString(first));
    fuzzsupport::Require(SavedProject() == first);
  }
  fuzzsupport::ResetProjectState();
  return 0;
}
