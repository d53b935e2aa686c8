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
    loads_->EnsureDerived();
    return *loads_;
  }
  // The list as it stands, for what only reads or sets its inputs.
  TBeamLoadList& LoadsAsRead() { return *loads_; }
  // The list was just read and nothing of it is derived yet: opening a
  // project leaves each beam's loads to be worked out on first use.
  void SetLoadsAsRead() { loads_->SetAsRead(true); }
  // The list for an analysis, which works it all out itself: a list just read
  // gets only the positions the own weight or a cantilever check is placed
  // from (Placed), and nothing when neither is wanted.
  TBeamLoadList& LoadsForAnalysis(bool Placed);
  bool LoadsAreAsRead() const { return loads_->AsRead(); }

private:
  int fId;
  std::unique_ptr<TBeamLoadList> loads_;
};
