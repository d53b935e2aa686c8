#include "beam/beam_data.h"

TBeamData::TBeamData(int Id) : fId(Id), loads_(std::make_unique<TBeamLoadList>()) { loads_->SetOwnerId(Id); }

void TBeamData::SetId(int Value) {
  fId = Value;
  loads_->SetOwnerId(Value);
}

void TBeamData::Assign(TBeamData& Source) {
  loadsAsRead_ = false;
  // The source as derived: an own-weight load fills in its ends then.
  loads_->Assign(&Source.Loads());
  loads_->SetOwnerId(fId);
}

void TBeamData::DeriveLoads() {
  loadsAsRead_ = false;
  loads_->RedoAll();
}

void TBeamData::DeleteNotes() {
  if (loads_->NotesIfAny()) loads_->Notes().Clear();
}
