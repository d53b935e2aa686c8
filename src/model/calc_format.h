#pragma once
// Number texts of the calculation sheets: each rule chooses its decimals by
// the size of the value, so small and large results stay readable.

#include <string>

// 3 decimals below 1, 2 below 25, 1 below 100, else 0; thousands separators
// when the local decimal separator is ".".
std::string FormatCalcValue(double X);
// The same rule on the mean magnitude of two related values, for X.
std::string FormatCalcValue2(double X, double Y);
// 3 decimals below 0.5 (and for NaN), 2 below 25, 1 below 100, else 0.
std::string FormatShortValue(double X);
// "0.00" for 0; 3 decimals below 1, 2 below 10, 1 below 100, else 0.
std::string FormatPropertyValue(double X);
// "0.000" for 0; 4 decimals below 1, 3 below 10, 2 below 100, 1 below 1000, else 0.
std::string FormatFineValue(double X);
// Fixed decimals, local separator, no thousands separators.
std::string Fixed(int Digits, double X);
// Fixed, then trailing zeros and a bare separator dropped ("7.0" -> "7").
std::string Trimmed(int Digits, double X);
