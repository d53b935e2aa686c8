#pragma once
// The QA file: key results of every item, comma-separated, written beside the
// project once per project file and release (TItemList::MakeQAFile).

#include <string>

// The project file's full name + "." + the release text without its dots + ".kqqa".
std::string QAFileName(const std::string& ProjectFileName);

// A number of a QA line in the file format ("." decimal, no grouping), so that
// the comma-separated fields read back whatever the locale: "0.000" for 0;
// otherwise 4 decimals below 1, 3 below 10, 2 below 100, 1 below 1000, none
// from 1000 (magnitudes); a value not computed takes 4 decimals.
std::string QANumber(double X);
// Fixed decimals in the file format.
std::string QANumberDP(int Digits, double X);
// A free-text field of a QA line: kept as it is unless it holds a comma, a
// quote or a line break, when it is quoted and its quotes doubled, so that it
// reads back as one field (RFC 4180). Every item's free text goes through it.
std::string QAField(const std::string& Text);
