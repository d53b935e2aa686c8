#pragma once
// Items that take results from one another in a circle (a column bringing
// forward its own reaction, or two columns each other's) can never be worked
// out. The circle is found from the items' sources alone, before anything
// is evaluated.

#include <vector>

// The items of a loop that following the sources of item FromId runs into
// (FromId itself or any item further on), in the order met along the
// sources; empty when every path of sources ends. An item that may read any
// item (TBaseItem::AnyItem) is not followed through that.
std::vector<int> ReferenceLoopFrom(int FromId);
