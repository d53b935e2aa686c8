#pragma once
// An editor's hold on the item it edits. Cut, Move and renumbering change an
// item's number but never its unique id, so the editor looks its item up by
// that id before it writes anything.

class TBaseItem;

class TItemBinding {
public:
  // Holds the item numbered ItemId now; 0 or a missing item holds none.
  void Bind(int ItemId);
  void Clear() { id_ = unique_ = 0; }
  // The number the item had when last found.
  int Id() const { return id_; }
  bool Bound() const { return unique_ != 0; }
  // The item, found again by its unique id and its number taken up; nullptr
  // (and nothing held any more) when it has left the project.
  TBaseItem* Find();

private:
  int id_ = 0;
  int unique_ = 0;
};
