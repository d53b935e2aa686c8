/*
 * Carries an item as a copy of its project-file element. Reading copies the element into a private
 * document and saving writes that copy out, so attributes and children that nothing here
 * interprets survive. Captions take the kind from the copy and fall back on the kind table when it
 * names none.
 */
#include "model/kept_item.h"

#include "model/project_file.h"

TKeptItem::TKeptItem(TItemTypes Wht, int xId, int wn, TWinOps wco, bool Unknown)
    : TBaseItem(Wht, xId, wn, wco), unknown_(Unknown) {
  // Element() hands out this root, so it must exist before any read or copy: CopyFrom does nothing
  // when its target is null.
  kept_.append_child("ITEM");
}

std::string TKeptItem::ItemTypeText() const { return Element().ReadAttributeString("ItemType", ""); }

std::unique_ptr<TBaseItem> TKeptItem::CreateCopy() {
  auto copy = MakeItem<TKeptItem>(fWhat, 0, 0, woUnknown, unknown_);
  copy->Element().CopyFrom(Element());
  copy->PrtPrjOps = PrtPrjOps;
  return copy;
}

std::string TKeptItem::ItemName() {
  const std::string kind = ItemTypeText();
  return std::to_string(Id()) + ": " + (kind.empty() ? std::string(ItemKindName[fWhat]) : kind);
}

std::string TKeptItem::PrjMgrLine() {
  const std::string kind = ItemTypeText();
  return std::to_string(Id()) + " " + (kind.empty() ? std::string(ItemKindName[fWhat]) : kind);
}

void TKeptItem::XMLSaveToNode(const TXmlNode& Node) {
  const TXmlNode kept = Element();
  if (!unknown_ && kept.AttributeCount() == 0 && kept.NodeCount() == 0) {
    // Made here rather than read: the attributes the list relies on, so that
    // the item reads back as the same kind.
    Node.AttributeAdd("ItemType", ::ItemTypeText(fWhat));
    Node.AttributeAdd("UniqueID", UniqueId());
    // The range test relies on the beam kinds standing together in the enum; whStlTimBeam counts
    // as both Steel and Timber.
    if (fWhat >= whLdOnlyBeam && fWhat <= whRCBeam) {
      Node.AttributeAdd("Steel", YesNo(fWhat == whStlBeam || fWhat == whStlTimBeam));
      Node.AttributeAdd("Timber", YesNo(fWhat == whTimBeam || fWhat == whStlTimBeam));
      Node.AttributeAdd("RC", YesNo(fWhat == whRCBeam));
    }
    return;
  }
  Node.CopyFrom(kept);
  // The unique id may have been replaced (a duplicate); everything else stays.
  if (Node.HasAttribute("UniqueID")) Node.SetAttribute("UniqueID", std::to_string(UniqueId()));
}

void TKeptItem::XMLReadFromNode(const TXmlNode& Node) {
  Element().CopyFrom(Node);
  SetUniqueId(Node.ReadAttributeInteger("UniqueID", 0));
}
