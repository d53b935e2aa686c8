#pragma once
// The answers an item editor gives on its own message target to "may it
// close?" and "item numbers changed", and how it hands its edits to its item.

#include <functional>

#include "platform/message_carrier.h"

class QWidget;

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

// Stores an editor's fields into its item, then tells the main window that the
// item changed. Store is false when the item has gone; ItemId is read after it,
// as the store may have found the item under a new number. False when nothing
// was stored.
bool StoreItemEdits(const int& ItemId, const std::function<bool()>& Store);

// Apply: as StoreItemEdits, closing the editor when its item has gone.
bool ApplyItemEdits(QWidget* Editor, const int& ItemId, const std::function<bool()>& Store);
