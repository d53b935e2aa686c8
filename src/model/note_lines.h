#pragma once
// The note lines of a design or bearing element. The count saved beside them
// is only a claim: a damaged or hostile file may say two billion, or fewer
// lines than it holds.

#include <string>

#include "model/kq_xml.h"
#include "platform/string_list.h"

inline constexpr int MaxNoteLines = 1000;

// Fills Lines with the lines Line_1.. that Notes holds (by number, a gap read
// as an empty line), never more than Max, whatever Claimed says. Returns ""
// when Claimed agrees with what was read, else the words for the read's
// error box ("2147483647 note lines, 1 read").
std::string ReadNoteLines(const TXmlNode& Notes, int Claimed, platform::TStringList& Lines,
                          int Max = MaxNoteLines);
