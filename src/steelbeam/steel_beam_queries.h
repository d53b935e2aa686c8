#pragma once
// The main window's answers about a beam's steel design (its data record,
// section, grade and sections side by side) and the setters of its section
// and count. They only read or change items, so any message target can carry
// them.

#include "platform/message_carrier.h"

void RegisterSteelBeamQueries(platform::MessageTarget& Target);

// The record WM_APP_SETSTEELSECTION points at: the catalogue index is its
// second 32-bit field.
struct TSetSectionRec {
  int Reserved = 0;
  int Index = -1;
};
