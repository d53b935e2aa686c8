#pragma once
// Whether a load's, an offset's or a length's text reads whole, and what keeps
// it from reading as the quantity it holds.

#include <string>
#include <utility>
#include <vector>

#include "core/evaluator.h"

// Whether the evaluator reads the whole of a value's text: no letter in it is
// passed over unread, as in "l00" or "abc" (both of which would read as 0).
// A unit after the number (kN, kNm, mm, m) is allowed. A blank text, "N/A"
// and references ("#", "?") are not read here and answer true.
bool ValueTextReadable(const std::string& Text);
// What keeps a load's text from being read as Q (a force, or a moment for an
// applied moment), to follow the text: "" when it reads, or is blank, "N/A"
// or a reference ("#", "?", read elsewhere); otherwise "is not a number", or
// what the text is and what the load takes ("is a moment: a force takes kN").
std::string LoadTextProblem(const std::string& Text, TQuantity Q);
// The quantity a load acting at ActsAt holds: a moment about Y or Z, a force
// at every other place.
TQuantity LoadQuantityAt(char ActsAt);
// Whether a length text reads whole: the length reader (core/evaluator.h)
// takes it in Unit with its units of length, and no letter in it is one the
// evaluator would pass over unread ("abc", "Roof 50").
bool LengthTextReadable(const std::string& Text, TLengthUnit Unit,
                        const std::vector<std::string>& Words = {});
// LengthTextReadable, with the value it read the text to when Read is given
// (Read->second false when it read none).
bool LengthReadable(const std::string& Text, TLengthUnit Unit, const std::vector<std::string>& Words,
                    std::pair<double, bool>* Read);
