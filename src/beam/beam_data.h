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
  void Assign(TBeamData& Source);
  void DeleteNotes();

  // The load list, worked out first when it was read from a project and not
  // yet asked for.
  TBeamLoadList& Loads() {
    if (loadsAsRead_) DeriveLoads();
    return *loads_;
  }
  // The list as it stands, for what only reads or sets its inputs.
  TBeamLoadList& LoadsAsRead() { return *loads_; }
  // The list was just read and nothing of it is derived yet: opening a
  // project leaves each beam's loads to be worked out on first use.
  void SetLoadsAsRead() { loadsAsRead_ = true; }
  bool LoadsAreAsRead() const { return loadsAsRead_; }

private:
  void DeriveLoads();

  int fId;
  bool loadsAsRead_ = false;
  std::unique_ptr<TBeamLoadList> loads_;
};
