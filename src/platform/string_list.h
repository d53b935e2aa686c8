#pragma once
// An ordered list of texts, each with an optional object reference, in place
// of the class library's string list. Update brackets let a bound view repaint
// once after many changes.

#include <cstddef>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace platform {

class TStringList {
public:
  struct Entry {
    std::string Text;
    void* Object = nullptr;
  };

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  const std::string& operator[](int i) const { return items_.at(static_cast<std::size_t>(i)).Text; }
  std::string& operator[](int i) { return items_.at(static_cast<std::size_t>(i)).Text; }
  void* Objects(int i) const { return items_.at(static_cast<std::size_t>(i)).Object; }
  void SetObject(int i, void* obj) {
    items_.at(static_cast<std::size_t>(i)).Object = obj;
    Changed();
  }

  int Add(const std::string& s) { return AddObject(s, nullptr); }
  int AddObject(const std::string& s, void* obj) {
    items_.push_back({s, obj});
    Changed();
    return Count() - 1;
  }
  void Insert(int i, const std::string& s, void* obj = nullptr) {
    items_.insert(items_.begin() + i, {s, obj});
    Changed();
  }
  // Lines at i, in order, moving those after them once.
  void InsertLines(int i, const std::vector<std::string>& Lines) {
    std::vector<Entry> added;
    added.reserve(Lines.size());
    for (const std::string& s : Lines) added.push_back({s, nullptr});
    items_.insert(items_.begin() + i, std::make_move_iterator(added.begin()),
                  std::make_move_iterator(added.end()));
    Changed();
  }
  void Delete(int i) {
    items_.erase(items_.begin() + i);
    Changed();
  }
  void Clear() {
    items_.clear();
    Changed();
  }
  int IndexOf(const std::string& s) const {
    for (int i = 0; i < Count(); ++i)
      if (items_[static_cast<std::size_t>(i)].Text == s) return i;
    return -1;
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    out.reserve(items_.size());
    for (const auto& e : items_) out.push_back(e.Text);
    return out;
  }

  // Nested brackets; OnChange runs once when the outermost one closes after a change.
  void BeginUpdate() { ++updating_; }
  void EndUpdate() {
    if (updating_ > 0 && --updating_ == 0 && pending_) {
      pending_ = false;
      if (OnChange) OnChange();
    }
  }
  int UpdateCount() const { return updating_; }
  std::function<void()> OnChange;

private:
  void Changed() {
    if (updating_ > 0)
      pending_ = true;
    else if (OnChange)
      OnChange();
  }
  std::vector<Entry> items_;
  int updating_ = 0;
  bool pending_ = false;
};

}  // namespace platform
