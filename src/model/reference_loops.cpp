#include "model/reference_loops.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

#include "model/item_base.h"
#include "model/item_list.h"

std::vector<int> ReferenceLoopFrom(int FromId) {
  // Depth first, on a stack of our own: a chain of thousands of items must
  // not run the program's stack out.
  enum : char { OnPath = 1, Finished = 2 };
  std::unordered_map<int, char> state;
  struct TStep {
    int Id;
    std::vector<int> Sources;
    std::size_t Next = 0;
  };
  std::vector<TStep> path;
  auto enter = [&](int Id) {
    TStep s{Id, {}};
    if (TBaseItem* item = ItemId(Id)) item->ListSources(s.Sources);
    state[Id] = OnPath;
    path.push_back(std::move(s));
  };
  enter(FromId);
  while (!path.empty()) {
    TStep& top = path.back();
    if (top.Next == top.Sources.size()) {
      state[top.Id] = Finished;
      path.pop_back();
      continue;
    }
    const int next = top.Sources[top.Next++];
    if (next == TBaseItem::AnyItem || next < 1) continue;
    const auto seen = state.find(next);
    if (seen == state.end()) {
      enter(next);
    } else if (seen->second == OnPath) {
      // The items on the path from the one met again are the loop.
      std::vector<int> loop;
      auto from = std::find_if(path.begin(), path.end(), [next](const TStep& s) { return s.Id == next; });
      for (; from != path.end(); ++from) loop.push_back(from->Id);
      return loop;
    }
  }
  return {};
}
