#pragma once
// Main-window answers that belong to one class of item: each is chained in
// front of the answer registered before, which still answers for every other
// item.

#include <optional>
#include <utility>

#include "model/item_list.h"
#include "platform/message_carrier.h"

// The project's item with id Id when it is an Item; nullptr otherwise.
template <class Item>
Item* ProjectItemOf(platform::WPARAM Id) {
  if (ProjectItemCount() == 0) return nullptr;
  return dynamic_cast<Item*>(ItemId(static_cast<int>(Id)));
}

// Answers Msg with Answer(item, lParam) for the item Find gives; with none,
// the answer registered before takes the message.
template <class Item, class Fn>
void AnswerForItems(platform::MessageTarget& T, unsigned Msg, Item* (*Find)(platform::WPARAM), Fn Answer) {
  platform::MessageHandler before = T.Handler(Msg);
  T.On(Msg,
       [Find, Answer = std::move(Answer), before = std::move(before)](
           platform::WPARAM w, platform::LPARAM l) -> std::optional<platform::LRESULT> {
         if (Item* i = Find(w)) return Answer(*i, l);
         if (before) return before(w, l);
         return std::nullopt;
       });
}
