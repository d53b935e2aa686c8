#pragma once
// What the uplift combination finds that the downward analysis does not take.

#include <memory>
#include <vector>

#include "loads/load_list.h"

// Whether a load lifts a cantilever of a member with a span (a relieving
// variable load's negative part, or a permanent load's part typed negative,
// lying on it). The span's sagging, shear and deflection take such a lift,
// which adds to them, at 0 (variable) or gamma_G,inf (permanent), never at
// its unfavourable factor: the sheets state it.
bool LiftsACantilever(TCustomBeamLoadList& L);

// The loads of L and of its brought-forward children, each once; a relieving
// variable load's negative part as a reversed copy (its Reversed() is true),
// kept alive in Copies.
void GatherLoadLeaves(TCustomBeamLoadList& L, std::vector<TCustomBeamLoad*>& Leaves,
                      std::vector<std::unique_ptr<TBeamLoadList>>& Copies);
