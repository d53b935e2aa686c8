// A connection's element as a file may give it, read as the third item of a
// project that holds the two steel beams it may connect: its kind from its
// ItemType (else from the input's size), then its design, sheets, summary,
// QA lines, a copy, a save read back, and renumbering of the beams it names.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "model/kq_xml.h"
#include "project_common.h"

namespace {

const char* const kProject = R"(<?xml version="1.0" encoding="UTF-8"?>
<LINTORA><FILE/><PROJECT Count="2" DesignEquation="6.10a/b" NoteLines="0"/>
<ITEM_1 ItemType="Beam" UniqueID="3001" Location="B3" Span="6.000" Steel="Y" Timber="N" RC="N" Loads="2"><LOAD_1 LoadType="U" LoadClass="G" Desc="Slab" LoadXPw1="12"/><LOAD_2 LoadType="U" LoadClass="QA" Desc="Floor" LoadXPw1="10"/><STEEL Grade="S275" Sections="1" CheckOrder="Check" Section="406x178x60 UB" Restrained="Full"/></ITEM_1>
<ITEM_2 ItemType="Beam" UniqueID="3002" Location="C1" Span="8.000" Steel="Y" Timber="N" RC="N" Loads="1"><LOAD_1 LoadType="U" LoadClass="G" Desc="Slab" LoadXPw1="8"/><STEEL Grade="S275" Sections="1" CheckOrder="Check" Section="457x191x67 UB" Restrained="Full"/></ITEM_2>
</LINTORA>
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TKqXML doc;
  if (!fuzzsupport::StartWithInputInProject(Data, Size, doc, kProject)) return 0;
  TItemList& list = ItemListInstance();
  const TItemTypes kinds[] = {WebCleat, EndPlate, FinPlate};
  TBaseItem& conn = fuzzsupport::ReadInputItem(fuzzsupport::InputElement(doc), kinds, Size);
  // The beams change and move: the connection follows them.
  list.RefreshDependants(1);
  list.Exchange(0, 1);
  list.Renumber();
  list.RefreshAll();
  fuzzsupport::ExerciseItem(conn);
  fuzzsupport::SaveReadBackAndReset();
  return 0;
}
