#pragma once
// The loads at the head of a column, for the items and windows that use them:
// one load (column_load.h), the list and what it caches (column_load_list.h),
// their sums (column_load_sums.h), the values of their texts
// (column_text_memo.h, column_value_texts.h), the effective lengths
// (column_eff_lengths.h), the loads brought forward (column_load_refs.h) and
// the reactions handed on (column_reactions.h).

#include "columns/column_eff_lengths.h"
#include "columns/column_load.h"
#include "columns/column_load_bounds.h"
#include "columns/column_load_list.h"
#include "columns/column_load_refs.h"
#include "columns/column_load_sums.h"
#include "columns/column_reactions.h"
#include "columns/column_text_memo.h"
#include "columns/column_value_texts.h"
