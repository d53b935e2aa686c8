#pragma once
// The answers an item editor gives on its own message target to "may it
// close?" and "item numbers changed".

#include <functional>

#include "platform/message_carrier.h"

struct TItemEditorAnswers {
  std::function<int()> CanClose;  // 1 when it has nothing unapplied
  // Finds the editor's own item again by its unique id; false when the item
  // has gone and the editor closed.
  std::function<bool()> Follow;
  std::function<void(int)> TakeItem;  // moves to another item, asking first
  std::function<int()> ItemId;
};

// A renumbering follows the editor's own item first, so that a new number of
// the same item asks nothing and keeps the edits; only then is a different
// number it is told taken. The number held afterwards goes back through the
// message's out parameter.
void AnswerItemEditorMessages(platform::MessageTarget& Target, TItemEditorAnswers Answers);
