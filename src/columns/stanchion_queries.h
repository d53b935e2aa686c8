#pragma once
// The main window's answers about a steel stanchion: its record, section,
// section name and sum of stress ratios (for its editor and other items).
// Any other item goes to the answer registered before.

#include "platform/message_carrier.h"

void RegisterStanchionQueries(platform::MessageTarget& Target);
