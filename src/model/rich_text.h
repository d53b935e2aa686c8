#pragma once
// A calculation sheet as rich text for other programs (the clipboard's
// "Copy as RTF").

#include <string>

#include "platform/string_list.h"

// The sheet's lines as one RTF document: each line's plain text a paragraph,
// column breaks as tabs; the lines that only set tab stops are left out.
std::string SheetLinesToRtf(const platform::TStringList& Lines);
