#pragma once
// Splice items: what the splices subsystem adds to the program without its windows (item
// classes, the beam parts it makes, its queries), so that the file readers and
// the fuzz harnesses know its items as the program does.

#include "platform/message_carrier.h"

void RegisterSpliceItems();
void UnregisterSpliceItems();
// The main-window queries of the splices: a beam's splice type and splice,
// the data records by item id.
void RegisterSpliceQueries(platform::MessageTarget& T);
