#pragma once
// Loads brought forward from other items' reactions: the text of a part of a
// reaction as a child load takes it.

#include <string>

// The value text of a brought-forward child load: 3 decimals below 0.5, 2
// otherwise, as the source prints it (local separator), or as many more, up
// to six, as give X back within the rounding of its sum.
std::string BFValueText(float X);
