/*
 * Ties the timber post to the main window: its editor hook is set at once, its queries and the two
 * viewer commands when the window connects its parts.
 */
#include "columns/ui/main_win_post.h"

#include <optional>
#include <utility>

#include "columns/timber_post.h"
#include "columns/ui/post_editor.h"
#include "core/messages.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "core/ui/main_win_registry.h"
#include "model/item_list.h"

void RegisterPostWithMainWin() {
  RegisterPostEditor();
  TMainWinPart part;
  part.Name = "Timber post";
  part.Connect = [](TMainWin& Win) {
    RegisterTimberPostQueries(Win.Target());
    TMainWin* w = &Win;
    // The viewer's details and summary entries; a beam's go to the timber beam's answer.
    for (auto [msg, op] :
         {std::pair{WM_APP_SHOWTIMDETAILS, doDetails}, std::pair{WM_APP_SHOWTIMSUMMARY, doSummary}}) {
      // The handler found here is kept in the new one's closure, so a details or summary request
      // for another kind of item still reaches it.
      platform::MessageHandler before = Win.Target().Handler(msg);
      Win.Target().On(msg,
                      [w, op, before = std::move(before)](
                          platform::WPARAM a, platform::LPARAM b) -> std::optional<platform::LRESULT> {
                        QWidget* c = w->ActiveChild();
                        TBaseItem* I =
                            c && ProjectItemCount() ? ItemListInstance().ItemWithWinNo(FormTag(c)) : nullptr;
                        // No active window, an empty project or another kind of item leaves p
                        // null, and the request goes to the earlier handler.
                        if (auto* p = dynamic_cast<TJxTimberPost*>(I)) {
                          p->TimDisp(op);
                          return 0;
                        }
                        if (before) return before(a, b);
                        return std::nullopt;
                      });
    }
  };
  RegisterMainWinPart(std::move(part));
}
