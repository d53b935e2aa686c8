#pragma once
// Number texts of the timber calculation sheet.

#include <string>

// Fixed decimals, local separator, no thousands separators.
std::string TimFixed(int Digits, double X);
// Fixed decimals with trailing zeros (and a bare separator) removed.
std::string TimTrim(int Digits, double X);
// Decimals by size: 3 below 1, 2 below 100, 1 below 1000, else 0.
std::string TimAuto(double X);
// N significant figures (never fewer than 0 decimals).
std::string TimSig(int N, double X);
// A whole number.
std::string TimWhole(double X);
