/*
 * Binds an editor's callbacks to two messages and passes stored edits on to the main form.
 */
#include "core/ui/item_editor_messages.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <utility>

#include "core/main_form_bus.h"
#include "core/messages.h"

void AnswerItemEditorMessages(platform::MessageTarget& Target, TItemEditorAnswers Answers) {
  // Both handlers share this one copy, so it lives as long as either of them.
  auto a = std::make_shared<TItemEditorAnswers>(std::move(Answers));
  Target.On(WM_APP_GETCANCLOSE, [a](platform::WPARAM, platform::LPARAM) -> std::optional<platform::LRESULT> {
    return a->CanClose();
  });
  Target.On(WM_APP_ITEMIDCHANGED,
            [a](platform::WPARAM w, platform::LPARAM l) -> std::optional<platform::LRESULT> {
              // With w 0 or a false Follow nothing is taken, yet ItemId is still asked when l is
              // not null.
              if (a->Follow() && w != 0) a->TakeItem(static_cast<int>(w));
              if (auto* out = reinterpret_cast<int*>(l)) *out = a->ItemId();
              return 0;
            });
}

bool StoreItemEdits(const int& ItemId, const std::function<bool()>& Store) {
  if (!Store()) return false;
  // ItemId must refer to the caller's live variable: a temporary would still hold the number from
  // before Store.
  SendToMainForm(WM_APP_ITEMCHANGED, static_cast<platform::WPARAM>(ItemId), 0);
  return true;
}

bool ApplyItemEdits(QWidget* Editor, const int& ItemId, const std::function<bool()>& Store) {
  if (StoreItemEdits(ItemId, Store)) return true;
  Editor->close();
  return false;
}
