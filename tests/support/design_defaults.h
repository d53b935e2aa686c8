#pragma once
// The program-wide records that new designs start from (each calculation
// makes its own record the next one's start): back to what a freshly started
// program holds, so that a test does not begin from what an earlier one
// calculated. For the tests of the whole program.

#include "beam/bearings.h"
#include "columns/column_data.h"
#include "steelbeam/steel_beam_data.h"
#include "timberrc/rc_beam_data.h"
#include "timberrc/timber_beam_data.h"

namespace testenv {

inline void ResetDesignDefaults() {
  ResetDefaultBearings();
  RecreateDefaultBeamSteelData();
  ResetDefaultBeamSteelData();
  RecreateDefaultTimberBeamData();
  ResetDefaultRCBeamData();
  FreeDefaultColumnData();
  ResetDefaultColumnData();
  FreeDefTimPostData();
}

}  // namespace testenv
