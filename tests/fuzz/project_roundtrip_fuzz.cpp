// Saving must keep what it saves. Any XML document laid out as the project
// file is written reads back to the same elements and attributes and lays out
// to the same text again; a project read from any file and saved gives a file
// that reads and saves to itself (after undefined loads, which are saved but
// never read, have gone).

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
    const std::string second = SavedProject();
    // An undefined load (a distributed load read without its value) is saved
    // with the letter "-" and reported and left out when read again, so the
    // first cycle may drop such elements; from then on nothing may change.
    if (second != first) {
      fuzzsupport::ResetProjectState();
      fuzzsupport::Require(ItemListInstance().XMLReadProjectString(second));
      fuzzsupport::Require(SavedProject() == second);
    }
  }
  fuzzsupport::ResetProjectState();
  return 0;
}
