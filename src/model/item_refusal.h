#pragma once
// An item refused for its own loads gives results worked out without them:
// whatever takes a result from it is refused with it, in one sentence.

#include <string>

// Why item Item is refused, as its kind answers the main window; "" when it
// is not, or nothing answers.
std::string ItemRefusal(int Item);
// What + ": item " + Item + " is refused (" + Why + ")".
std::string RefusedSourceText(const std::string& What, int Item, const std::string& Why);
