// A stand-alone splice's element as a file may give it: its kind from its
// ItemType (else from the input's size), then its check, sheets, summary,
// QA lines, a copy and a save read back; and the same element as the splices
// of a steel beam, read inside the beam's steel design.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "model/kq_xml.h"
#include "project_common.h"

namespace {

// A spliced steel beam whose SPLICES element is the input's.
std::string SplicedBeam(const std::string& Splices) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<LINTORA><FILE/><PROJECT Count="1" DesignEquation="6.10a/b" NoteLines="0"/>
<ITEM_1 ItemType="Beam" UniqueID="3001" Location="Spliced" Span="6.000" Steel="Y" Timber="N" RC="N" Loads="1" Splices="Y"><LOAD_1 LoadType="U" LoadClass="G" Desc="Slab" LoadXPw1="10"/><STEEL Grade="S275" Sections="1" CheckOrder="Check" Section="305x165x40 UB" Restrained="Full" Spliced="Y">)" +
         Splices + R"(</STEEL></ITEM_1>
</LINTORA>
)";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TKqXML doc;
  if (!fuzzsupport::StartWithInput(Data, Size, doc)) return 0;
  const TXmlNode node = fuzzsupport::InputElement(doc);
  const TItemTypes kinds[] = {EPSplice, FPSplice};
  fuzzsupport::ReadInputItem(node, kinds, Size);
  fuzzsupport::SaveReadBackAndReset();

  // The same element as a beam's splices.
  TKqXML splices("SPLICES");
  for (pugi::xml_attribute a = node.Raw().first_attribute(); a; a = a.next_attribute())
    splices.Root().Raw().append_attribute(a.name()) = a.value();
  for (pugi::xml_node c = node.Raw().first_child(); c; c = c.next_sibling())
    splices.Root().Raw().append_copy(c);
  std::ostringstream element;
  splices.Root().Raw().print(element, "", pugi::format_raw);
  if (ItemListInstance().XMLReadProjectString(SplicedBeam(element.str())))
    for (int k = 0, n = ItemListInstance().Count(); k < n; ++k)
      fuzzsupport::ExerciseItem(*ItemListInstance().Items(k));
  fuzzsupport::ResetProjectState();
  platform::ClearMessageQueue();
  return 0;
}
