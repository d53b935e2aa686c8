#pragma once
// The main window's answers about columns: the reactions other items bring
// forward (total, dead and live, and split by duration for either support)
// and the item's input record, load list and load count for the editors. They only read items, so
// they run on any message target; the columns' part registers them after the
// beam's, and hands every other item on to the answers registered before.

#include "platform/message_carrier.h"

void RegisterColumnQueries(platform::MessageTarget& Target);
