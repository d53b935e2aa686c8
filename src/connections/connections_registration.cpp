/*
 * Creates web cleat, end plate and fin plate connection items and answers two window messages
 * about them. Registering ties these kinds to MakeConnection, which picks the concrete class. The
 * message handlers look an item up by id through ConnectionItem and reply with its recalculated
 * data record or a newly drawn picture.
 */
#include "connections/connections_registration.h"

#include <algorithm>
#include <optional>

#include "connections/conn_drawing.h"
#include "connections/conn_kinds.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "model/item_list.h"
#include "platform/message_carrier.h"
#include "sections/section_picture.h"

using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

std::unique_ptr<TBaseItem> MakeConnection(TItemTypes Kind, int xId, int wn) {
  switch (Kind) {
    case WebCleat:
      return MakeItem<TJxWebCleatConn>(Kind, xId, wn, woConn);
    case EndPlate:
      return MakeItem<TJxEndPlateConn>(Kind, xId, wn, woConn);
    case FinPlate:
      return MakeItem<TJxFinPlateConn>(Kind, xId, wn, woConn);
    default:
      return nullptr;
  }
}

void RegisterConnectionItems() {
  for (TItemTypes k : {WebCleat, EndPlate, FinPlate})
    RegisterItemClass(
        k, [](TItemTypes Kind, int xId, int wn, TWinOps) { return MakeConnection(Kind, xId, wn); });
}

void UnregisterConnectionItems() {
  for (TItemTypes k : {WebCleat, EndPlate, FinPlate}) UnregisterItemClass(k);
}

namespace {

// Gives null when the project is empty or when the id does not lead to a connection; both handlers
// turn that into a reply of 0.
TBaseConnect* ConnectionItem(WPARAM Id) {
  if (ProjectItemCount() == 0) return nullptr;
  return dynamic_cast<TBaseConnect*>(ItemId(static_cast<int>(Id)));
}

}  // namespace

void RegisterConnectionQueries(platform::MessageTarget& T) {
  T.On(WM_APP_GETCONNDATA, [](WPARAM w, LPARAM) -> std::optional<LRESULT> {
    TBaseConnect* c = ConnectionItem(w);
    if (!c) return 0;
    // The drawing shows the record as the calculation leaves it.
    c->RecalcIfNeeded();
    // The reply points into the item itself, so it holds only while the item lives.
    return RefToParam(&c->Data);
  });
  // Width in the low 16 bits, height in the high 16 bits; a sheet asks by
  // width alone and gets a picture three fifths as high.
  T.On(WM_APP_GETCONNJPEG, [](WPARAM w, LPARAM l) -> std::optional<LRESULT> {
    TBaseConnect* c = ConnectionItem(w);
    if (!c) return 0;
    const int width = std::max(1, static_cast<int>(l & 0xFFFF));
    int height = static_cast<int>((l >> 16) & 0xFFFF);
    // A width of 640 alone gives 384. The floor of 1 covers a width of 1, where the division gives
    // 0.
    if (height == 0) height = std::max(1, width * 3 / 5);
    // release() gives up ownership: whoever takes the reply must free the picture.
    return RefToParam(
        c->JPEG(0, {static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height)}).release());
  });
}
