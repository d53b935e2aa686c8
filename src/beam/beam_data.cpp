#include "beam/beam_data.h"

TBeamData::TBeamData(int Id) : fId(Id), loads_(std::make_unique<TBeamLoadList>()) { loads_->SetOwnerId(Id); }

void TBeamData::SetId(int Value) {
  fId = Value;
  loads_->SetOwnerId(Value);
}

void TBeamData::Assign(const TBeamData& Source) {
  loads_->Assign(Source.loads_.get());
  loads_->SetOwnerId(fId);
}

void TBeamData::DeleteNotes() { loads_->Notes().Clear(); }
