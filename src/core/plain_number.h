#pragma once
// A short plain number ("912.5", "-40", at most 15 characters, a digit in it,
// the local decimal separator): its value, as the evaluator reads it whatever
// the quantity, with nothing to weigh or ask. False for any other text.
// Most loads are typed so, and a selection reads each new one.

#include <string>
#include <string_view>

bool ShortPlainNumber(std::string_view Text, double& Value);
inline bool ShortPlainNumber(const std::string& Text, double& Value) {
  return ShortPlainNumber(std::string_view(Text), Value);
}
