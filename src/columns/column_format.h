#pragma once
// Number texts of the column sheets that the shared sheet formats lack.

#include <string>

// Decimals by magnitude: 3 below 0.5 (and for NaN), 2 below 25, 1 below 100,
// else none; fixed, local separator, no grouping. With a reference the
// decimals follow it, so that both numbers of a ratio share them.
std::string FmtAuto(double X);
std::string FmtAuto(double X, double Ref);

// A utilisation, 100 x Ratio truncated to a whole percent, above Percent.
// Worked in floating point, so that no ratio, however large, is cast out of
// an int's range; a ratio that is no number is never above.
bool UtilisationAbove(double Ratio, int Percent);
