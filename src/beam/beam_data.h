#pragma once
// A beam item's data: its number and its load list, made and freed together.

#include <memory>

#include "loads/load_list.h"

class TBeamData {
public:
  explicit TBeamData(int Id);
  TBeamData(const TBeamData&) = delete;
  TBeamData& operator=(const TBeamData&) = delete;

  int Id() const { return fId; }
  // The load list follows, so its references and messages name the item.
  void SetId(int Value);
  // Copies the loads and the list's options; the id stays.
  void Assign(const TBeamData& Source);
  void DeleteNotes();

  TBeamLoadList& Loads() { return *loads_; }

private:
  int fId;
  std::unique_ptr<TBeamLoadList> loads_;
};
