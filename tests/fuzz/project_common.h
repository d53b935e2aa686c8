#pragma once
// The program-wide state a project read touches, put back before each input.

#include <cstddef>
#include <cstdint>
#include <string>

#include "beam/beam.h"
#include "beam/beam_queries.h"
#include "columns/column_queries.h"
#include "columns/columns_registration.h"
#include "columns/stanchion_queries.h"
#include "columns/timber_post.h"
#include "connections/connections_registration.h"
#include "core/app_state.h"
#include "core/config.h"
#include "core/main_form_bus.h"
#include "core/settings.h"
#include "fuzz_support.h"
#include "model/item_kinds.h"
#include "model/item_list.h"
#include "model/item_queries.h"
#include "model/kq_xml.h"
#include "model/project_file.h"
#include "pages/text_page.h"
#include "platform/clock.h"
#include "platform/message_carrier.h"
#include "platform/string_list.h"
#include "sections/steel_catalogue.h"
#include "splices/splices_registration.h"
#include "steelbeam/steel_beam_part.h"
#include "steelbeam/steel_beam_queries.h"
#include "steelbeam/web_opening_part.h"
#include "timberrc/rc_beam_part.h"
#include "timberrc/timber_beam_part.h"

namespace fuzzsupport {

// What the main window answers about items without a window (a beam's load
// list, reactions and designs, a column's records, ...), registered in the
// program's order, so that items read here work as they do in the program.
inline platform::MessageTarget& ItemQueries() {
  static platform::MessageTarget target;
  static const bool registered = [] {
    RegisterItemQueries(target);
    RegisterBeamQueries(target);
    RegisterSteelBeamQueries(target);
    RegisterWebOpeningQueries(target);
    RegisterTimberBeamQueries(target);
    RegisterRCBeamQueries(target);
    RegisterColumnQueries(target);
    RegisterStanchionQueries(target);
    RegisterTimberPostQueries(target);
    RegisterConnectionQueries(target);
    RegisterSpliceQueries(target);
    return true;
  }();
  (void)registered;
  return target;
}

inline void ResetProjectState() {
  platform::ClearMessageQueue();
  ResetSettings();
  ResetConfigValues();
  ResetItemListState();
  ResetItemKindsState();
  ResetProjectInfo();
  UserInitials = "FZ";
  ProjectLoading = false;
  SetMainForm(&ItemQueries());
  // The item kinds built so far read their own elements; the rest are kept.
  RegisterBeamItems();
  RegisterPageItemClasses();
  RegisterColumnItems();
  RegisterConnectionItems();
  RegisterSpliceItems();
  // Timber and RC beams read, design and save their own elements.
  RegisterTimberBeamDesign();
  RegisterRCBeamDesign();
  // The steel design (with its bearings) and the web openings read their own
  // elements, checked against the shipped catalogue.
  RegisterSteelBeamDesign();
  RegisterWebOpeningsDesign();
#ifdef LINTORA_DATA_DIR
  if (SteelSectionCount() == 0) {
    std::string file = LINTORA_DATA_DIR "/steel_sections.sdf";
    LoadSteelData(file);
  }
#endif
}

// What the program asks of an item after reading it: its sheets, summary
// and QA lines, a copy, and its element saved and read into a new item.
inline void ExerciseItem(TBaseItem& Item) {
  Item.SetEdited(true);
  Item.Refresh(0);
  for (int what : {0, 1, 2, 4}) Item.GetPrintLines(what);
  platform::TStringList lines;
  Item.AddSummaryLines(lines);
  Item.AddQALines(lines);
  Item.CreateCopy();
  TKqXML saved("LINTORA");
  const TXmlNode el = saved.Root().NodeNew("ITEM_1");
  Item.XMLSaveToNode(el);
  TItemList& list = ItemListInstance();
  if (TBaseItem* again = list.CreateItem(Item.What())) {
    again->XMLReadFromNode(el);
    again->GetPrintLines(0);
    list.FreeAndDelete(list.IndexOf(again));
  }
}

// The element an input stands for: the root's first child, else the root.
inline TXmlNode InputElement(const TKqXML& Doc) {
  const TXmlNode root = Doc.Root();
  return root.NodeCount() > 0 ? root.Nodes(0) : root;
}

// Dates and times in a saved file come from this clock.
inline platform::ScopedClock& FixedClock() {
  static platform::ScopedClock clock(platform::LocalTime{2021, 9, 28, 14, 5, 3, 0});
  return clock;
}

// A fresh project state and the input parsed into Doc; false when the input
// is no XML document.
inline bool StartWithInput(const uint8_t* Data, std::size_t Size, TKqXML& Doc) {
  Env();
  FixedClock();
  ResetProjectState();
  return Doc.LoadFromString(XmlBytesToUtf8(Text(Data, Size)));
}

// As StartWithInput, then the harness's own project read in (it must read)
// for the input to join.
inline bool StartWithInputInProject(const uint8_t* Data, std::size_t Size, TKqXML& Doc, const char* Project) {
  if (!StartWithInput(Data, Size, Doc)) return false;
  Require(ItemListInstance().XMLReadProjectString(Project));
  return true;
}

// The project saved to text, read into a fresh state and refreshed, then put
// back for the next input.
inline void SaveReadBackAndReset() {
  std::string saved;
  ItemListInstance().XMLSaveToString(saved);
  ResetProjectState();
  ItemListInstance().XMLReadProjectString(saved);
  ItemListInstance().RefreshAll();
  ResetProjectState();
  platform::ClearMessageQueue();
}

// The kind an input element names in its ItemType, when it is one of Kinds;
// otherwise one of them by the input's size.
template <std::size_t N>
TItemTypes KindOfInput(const TXmlNode& Node, const TItemTypes (&Kinds)[N], std::size_t Size) {
  const std::string type = Node.ReadAttributeString("ItemType", "");
  for (TItemTypes k : Kinds)
    if (type == ItemTypeText(k)) return k;
  return Kinds[Size % N];
}

// A new item of the kind the input element names (see KindOfInput), read
// from the element and put through what the program asks of it.
template <std::size_t N>
TBaseItem& ReadInputItem(const TXmlNode& Node, const TItemTypes (&Kinds)[N], std::size_t Size) {
  TBaseItem* item = ItemListInstance().CreateItem(KindOfInput(Node, Kinds, Size));
  Require(item != nullptr);
  item->XMLReadFromNode(Node);
  ExerciseItem(*item);
  return *item;
}

}  // namespace fuzzsupport
