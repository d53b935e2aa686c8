#pragma once
// How long a padstone can be: the check and the bearings page refuse longer.

// The longest padstone there is, mm: a longer one is a beam of its own.
constexpr int MaxPadstoneLength = 3000;
