/*
 * Keeps a beam's number and its load list in step, and decides how much of a list just read is
 * worked out before it is copied or analysed.
 */
#include "beam/beam_data.h"

TBeamData::TBeamData(int Id) : fId(Id), loads_(std::make_unique<TBeamLoadList>()) { loads_->SetOwnerId(Id); }

void TBeamData::SetId(int Value) {
  fId = Value;
  loads_->SetOwnerId(Value);
}

void TBeamData::Assign(TBeamData& Source) {
  loads_->SetAsRead(false);
  // The source as derived: an own-weight load fills in its ends then.
  loads_->Assign(&Source.Loads());
  loads_->SetOwnerId(fId);
}

TBeamLoadList& TBeamData::LoadsForAnalysis(bool Placed) {
  if (loads_->AsRead()) {
    // Cleared first, so a second call derives nothing here.
    loads_->SetAsRead(false);
    if (Placed) loads_->DerivePositions();
  }
  return *loads_;
}

void TBeamData::DeleteNotes() {
  if (loads_->NotesIfAny()) loads_->Notes().Clear();
}
