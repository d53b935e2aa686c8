#pragma once
// How many loads a column load list holds at most.

// Most loads a list holds; a file with more is read up to here and the rest reported.
constexpr int MaxColumnLoads = 100;
