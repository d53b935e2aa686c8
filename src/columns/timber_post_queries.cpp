#include <optional>
#include <utility>

#include "columns/item_answers.h"
#include "columns/timber_post.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "model/item_list.h"

using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

namespace {

TJxTimberPost* PostOf(WPARAM Id) {
  if (ProjectItemCount() == 0 || Id < 0) return nullptr;
  return dynamic_cast<TJxTimberPost*>(ItemId(static_cast<int>(Id)));
}

}  // namespace

void RegisterTimberPostQueries(platform::MessageTarget& T) {
  // The post's record for its editor; any other item goes to the answer before.
  AnswerForItems(T, WM_APP_GETCOLDATA, &PostOf,
                 [](TJxTimberPost& p, LPARAM) { return RefToParam(static_cast<TBaseColData*>(&p.Data)); });
}
