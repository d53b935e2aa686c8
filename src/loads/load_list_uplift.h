#pragma once
// What the uplift combination finds that the downward analysis does not take.

#include <memory>
#include <vector>

#include "loads/load_list.h"

// Whether a permanent load's part typed negative lifts a cantilever of a
// member with a span. The span's sagging, shear and deflection take such a
// lift, which adds to them, at gamma_G,inf, never at gamma_G,sup: the sheets
// state it. (A variable load's lift there the span takes at gamma_Q where it
// adds.)
bool PermanentLoadLiftsACantilever(TCustomBeamLoadList& L);

// Whether a variable load's negative part lies on the span: the span takes it
// at gamma_Q where it adds to its shear and, beside a cantilever, to its
// hogging, which the sheets state.
bool VariableLoadLiftsTheSpan(TCustomBeamLoadList& L);

// A relieving load's negative part as a load of its own: a reversed copy of
// Ld, alone on a list of Owner's id and span, whose positive part is what Ld
// lifts. Null when the copy cannot be made.
std::unique_ptr<TBeamLoadList> ReversedCopyOf(const TCustomBeamLoad& Ld, const TCustomBeamLoadList& Owner);

// The loads of L and of its brought-forward children, each once; a relieving
// variable load's negative part as a reversed copy (its Reversed() is true),
// kept alive in Copies.
void GatherLoadLeaves(TCustomBeamLoadList& L, std::vector<TCustomBeamLoad*>& Leaves,
                      std::vector<std::unique_ptr<TBeamLoadList>>& Copies);
