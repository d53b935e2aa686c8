// The load list of a column read from its item's project-file element
// (loads, counts, effective lengths, notes), then what the column's check and
// sheet ask of it: totals and moments, the share of an applied moment, the
// load table and its legend, renumbering, a save and a second read.

#include <cstddef>
#include <cstdint>
#include <string>

#include "columns/base_column.h"
#include "columns/column_loads.h"
#include "core/config.h"
#include "core/settings.h"
#include "fuzz_support.h"
#include "model/item_kinds.h"
#include "model/kq_xml.h"
#include "platform/string_list.h"

namespace {

void Exercise(TColLoadList& L) {
  L.SetOffDim12(150);
  L.SetOffDim3(80);
  L.SetOffDim4(80);
  L.MarkAllChanged();
  for (TEquation eq : {eqNoFactor, eq610, eq610a, eq610b, eqFactored}) {
    L.GetTotLoad(eq);
    L.GetTotDead(eq);
    L.GetTotLive(eq);
    L.GetTotMomentMaj(eq);
    L.GetTotMomentMin(eq);
  }
  L.DesTotLoad();
  L.NetMomentMaj();
  L.NetMomentMin();
  L.MomPropLine();
  L.EffLenMajormm();
  L.EffLenMinorm();
  L.HasUnresolvedLoads();
  TDurValueArray tdv;
  L.FillReacts(2, tdv);
  platform::TStringList ts;
  L.AddLoadLines(ts);
  L.DurStr();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzzsupport::Env();
  ResetSettings();
  ResetConfigValues();
  ProjectInfo.UseEq = Size % 2 == 0 ? ueq610 : ueq610ab;

  TKqXML doc;
  if (!doc.LoadFromString(fuzzsupport::Text(Data, Size))) return 0;
  const TXmlNode root = doc.Root();
  const TXmlNode node = root.NodeCount() > 0 ? root.Nodes(0) : root;

  TColLoadList list;
  list.SetOwnerId(7);
  list.SetLengthm(3.5f);
  list.SetExtendsAbove(true);
  list.SetLenAbove(3);
  TUnreadSizes unread;
  ReadColumnEffLengths(node, list, unread);
  list.XMLReadFileNode(node);
  platform::TStringList notes;
  ReadColumnNotes(node, notes, 7);
  Exercise(list);
  list.Renumber(3, 4);
  list.UsesId(4);

  // What was read is saved and read again.
  TKqXML saved("ROOT");
  const TXmlNode el = saved.Root().NodeNew("COLUMN");
  list.XMLSaveToNode(el);
  SaveColumnNotes(el, notes);
  TKqXML back;
  fuzzsupport::Require(back.LoadFromString(saved.LaidOutText()));
  TColLoadList again;
  again.SetOwnerId(7);
  again.XMLReadFileNode(back.Root().NodeByName("COLUMN"));
  fuzzsupport::Require(again.Count() == list.Count());
  Exercise(again);

  ProjectInfo.UseEq = ueq610;
  return 0;
}
