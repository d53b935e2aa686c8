#pragma once
// The main window's answers about beams: analysis results at a position,
// reactions for other items, the beam's data and its setters. They only read
// or change items, so they run on any message target, with or without a
// window; the beam's part of the main window registers them.

#include "platform/message_carrier.h"

void RegisterBeamQueries(platform::MessageTarget& Target);
