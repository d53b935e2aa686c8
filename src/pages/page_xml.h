#pragma once
// Reading the numbered lines and entries of a page's elements from a project
// file that may come from anywhere: a count is only believed as far as the
// element bears it out.

#include <string>
#include <vector>

#include "model/kq_xml.h"

// Lines per text, script file, list or output; variables per page; files and
// lists per script page.
inline constexpr int MaxPageLines = 100000;
inline constexpr int MaxPageEntries = 10000;
inline constexpr int MaxPageFiles = 1000;

// The attributes Prefix1..PrefixN of Node, N its attribute CountName, that
// Node holds, in the order of their numbers: at most Max, and no more than
// the project being read may still hold. A number missing makes no line. A
// count beyond Max or beyond what Node holds adds a line to Mismatch; so does
// one that is no whole number, and then all Node holds (to Max) is read.
std::vector<std::string> ReadNumberedAttributes(const TXmlNode& Node, const std::string& CountName,
                                                const std::string& Prefix, int Max,
                                                std::vector<std::string>& Mismatch);

// The count CountName of Node's children named Prefix1..PrefixN: at most Max
// and no more than Node has children; a count beyond either adds a line to
// Mismatch, as does one that is no whole number, which counts every child.
int ReadChildCount(const TXmlNode& Node, const std::string& CountName, int Max,
                   std::vector<std::string>& Mismatch);
