/*
 * Answers a stored reference as an item pointer only if the project's list finds it.
 */
#include "model/live_item.h"

#include "model/item_list.h"

TBaseItem* LiveItem(std::uintptr_t ItemRef) {
  if (ItemRef == 0 || ProjectItemCount() == 0) return nullptr;
  auto* item = reinterpret_cast<TBaseItem*>(ItemRef);
  return ItemListInstance().IndexOf(item) >= 0 ? item : nullptr;
}
