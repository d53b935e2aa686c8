// A column whose loads come from a file, in a project of items it may bring
// forward from: a beam before it, a column before it that brings it forward
// in turn, and a column and a post after it that bring it forward (so a
// reference back to them closes a loop). Then what the program does when
// the items change: marks, refreshes of the items that take from it, the
// reaction answers, the sheets, a move, and a save read back.

#include <cstddef>
#include <cstdint>
#include <string>

#include "columns/base_column.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "fuzz_support.h"
#include "model/kq_xml.h"
#include "project_common.h"

namespace {

const char* const kProject = R"(<?xml version="1.0" encoding="UTF-8"?>
<LINTORA><FILE/><PROJECT Count="5" DesignEquation="6.10a/b" NoteLines="0"/>
<ITEM_1 ItemType="Beam" UniqueID="3001" Desc="Floor beam" Span="6.000" Steel="N" Timber="N" RC="N"><LOADS Loads="2"><LOAD_1 LoadType="U" LoadClass="G" Desc="Slab" LoadXPw1="5"/><LOAD_2 LoadType="U" LoadClass="QA" Desc="Floor" LoadXPw1="3"/></LOADS></ITEM_1>
<ITEM_2 ItemType="Column" UniqueID="3002" Location="Above" Length="3.000" CheckOrder="Check" Section="152x152x30 UC" Loads="2"><LOAD_1 LoadActsAt="A" LoadDur="G" LoadName="Own" LoadXP="20" LoadOffset=""/><LOAD_2 LoadActsAt="1" LoadDur="BF" LoadName="From 3" LoadXP="#3R1" LoadOffset="100"/></ITEM_2>
<ITEM_3 ItemType="Column" UniqueID="3003" Location="Read from the input" Length="3.500" CheckOrder="Check" Section="203x203x46 UC" Loads="0"/>
<ITEM_4 ItemType="Column" UniqueID="3004" Location="Below" Length="3.000" CheckOrder="Check" Section="254x254x73 UC" Base="Y" BaseConcfck="25" Loads="2"><LOAD_1 LoadActsAt="A" LoadDur="BF" LoadName="R1" LoadXP="#3R1" LoadOffset=""/><LOAD_2 LoadActsAt="3" LoadDur="BF" LoadName="R2" LoadXP="#3R2" LoadOffset="50"/></ITEM_4>
<ITEM_5 ItemType="Post or stud" UniqueID="3005" Location="Post" Length="2.400" Width="2*47" Depth="150" ServiceClass="1" Grade="C24" LoadDur="Medium term" Loads="1"><LOAD_1 LoadActsAt="A" LoadDur="BF" LoadName="From 3" LoadXP="#3R1" LoadOffset=""/></ITEM_5>
</LINTORA>
)";

void AskReactions(int Id) {
  TDurValueArray tdv;
  for (unsigned msg : {WM_APP_GETREACTIONS1, WM_APP_GETREACTIONS2})
    SendToMainForm(msg, static_cast<platform::WPARAM>(Id), RefToParam(&tdv));
  for (unsigned msg : {WM_APP_GETR1, WM_APP_GETR2, WM_APP_GETR1DEAD, WM_APP_GETR2LIVE})
    SendToMainForm(msg, static_cast<platform::WPARAM>(Id));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TKqXML doc;
  if (!fuzzsupport::StartWithInputInProject(Data, Size, doc, kProject)) return 0;
  TItemList& list = ItemListInstance();
  fuzzsupport::Require(list.Count() == 5);
  auto* column = dynamic_cast<TBaseColumn*>(list.Items(2));
  fuzzsupport::Require(column != nullptr);
  column->XMLReadFromNode(fuzzsupport::InputElement(doc));

  // The column changed: it and every item that takes from it, as an Apply.
  list.RefreshDependants(column->Id());
  for (int id = 1; id <= list.Count(); ++id) AskReactions(id);
  for (int k = 0, n = list.Count(); k < n; ++k) fuzzsupport::ExerciseItem(*list.Items(k));
  list.MarkAllEdited();
  list.RefreshAll();

  // Moved above the column before it, then saved and read back.
  list.Exchange(1, 2);
  list.Renumber();
  list.RefreshAll();
  fuzzsupport::SaveReadBackAndReset();
  return 0;
}
