#pragma once
// What the uplift combination finds that the downward analysis does not take.

#include "loads/load_list.h"

// Whether a load lifts a cantilever of a member with a span (a relieving
// variable load's negative part, or a permanent load's part typed negative,
// lying on it). The span's sagging, shear and deflection take such a lift,
// which adds to them, at 0 (variable) or gamma_G,inf (permanent), never at
// its unfavourable factor: the sheets state it.
bool LiftsACantilever(TCustomBeamLoadList& L);
