/*
 * Asks the main form why an item is refused; a non-positive id or a negative answer gives an empty
 * reason.
 */
#include "model/item_refusal.h"

#include "core/main_form_bus.h"
#include "core/messages.h"

std::string ItemRefusal(int Item) {
  std::string why;
  if (Item <= 0 || SendToMainFormGetStr(WM_APP_GETREFUSEDLOADS, static_cast<platform::WPARAM>(Item), why) < 0)
    return {};
  return why;
}

std::string RefusedSourceText(const std::string& What, int Item, const std::string& Why) {
  return What + ": item " + std::to_string(Item) + " is refused (" + Why + ")";
}
