/*
 * Bind turns an item number into a unique id, which Find later looks for along the item list.
 */
#include "model/item_binding.h"

#include "model/item_base.h"
#include "model/item_list.h"

void TItemBinding::Bind(int ItemId) {
  TBaseItem* item = ItemId > 0 ? ::ItemId(ItemId) : nullptr;
  id_ = item ? ItemId : 0;
  // UniqueId() makes an id for an item still without one, leaving 0 to mean nothing held.
  unique_ = item ? item->UniqueId() : 0;
}

TBaseItem* TItemBinding::Find() {
  if (unique_ == 0) return nullptr;
  TItemList& list = ItemListInstance();
  for (int i = 0; i < list.Count(); ++i)
    if (TBaseItem* item = list.Items(i); item->UniqueId() == unique_) {
      id_ = item->Id();
      return item;
    }
  Clear();
  return nullptr;
}
