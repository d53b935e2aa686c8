#pragma once
// The analysis tables of a beam (beam_tables.cpp).

#include <array>
#include <memory>

#include "model/item_kinds.h"
#include "platform/string_list.h"

class TCustomBeam;

// Deflection coefficients (kN m3) at i x L / 20, i = 0 to 20; the ends are 0.
using TDeflectionProfile = std::array<float, 21>;

// The conjugate-beam integral of the unfactored moment diagram over 120
// strips, for one live-load arrangement and set of durations; all zero for a
// member without a span.
TDeflectionProfile IntegrateDeflections(TCustomBeam& Beam, TLiveOn LL, TLoadDurs LdDurs);
// Decimals of the moment and shear columns: 0 above 1000, 1 above 100, else 2.
int AnalysisDecimals(float x);
// The table for a section block (stresses and deflections in mm), or, with
// none, the table of moments, shears and deflection coefficients. The caller
// owns the list.
std::unique_ptr<platform::TStringList> BuildAnalysisTable(TCustomBeam& Beam, const ABlock* Block);
