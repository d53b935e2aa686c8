#pragma once
// The reference texts of the script IDE: the functions users copy into their
// scripts, the engine's library laid out in columns, and a page's persistent
// variables as the "Script variables" tab lists them. No windows here.

#include <string>
#include <vector>

#include "platform/string_list.h"

namespace scriptide {

// The read-only text of the "Useful functions" tab; the script editor's has no
// notes on using a form (its scripts have none).
std::string UsefulFunctionsText(bool WithFormNotes = true);

// The "Library functions" tab in the output mark-up, laid out for a pane
// ClientWidth pixels wide.
std::vector<std::string> LibraryFunctionLines(int ClientWidth);
// The cells of Names laid out column by column in Columns columns; Pad adds
// empty cells up to a whole number of rows.
std::vector<std::string> ColumnLines(const std::vector<std::string>& Names, int Columns, bool Pad);

}  // namespace scriptide
