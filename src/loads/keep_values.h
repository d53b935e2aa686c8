#pragma once
// Loads brought forward whose source has gone: marked missing, or kept as
// plain loads of the values the source gave before it went.

#include <string>
#include <vector>

#include "model/unlinked_loads.h"

class TCustomBeamLoadList;

// A value text that brought a reaction forward and lost its source, as a
// renumbering or a failed check marks it ("?#3R1", "?#?R1"): no expression,
// and no value either.
inline bool IsMissingReference(const std::string& Text) {
  return Text.size() > 1 && Text[0] == '?' && Text.find('#') != std::string::npos;
}

// Each load of L brought forward from item Source becomes plain point loads
// in its place, one for each part of the reaction Source gives it now (its
// child loads), named as no longer linked; a load whose source gives no value
// to keep stays as it is, with the reason (KeepValuesFrom).
std::vector<TUnlinkedLoad> KeepBeamLoadValues(TCustomBeamLoadList& L, int Source);
