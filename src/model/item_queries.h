#pragma once
// The main window's answers about items, lists of items and the project that
// only read or change items: look-ups by id, kinds, captions and print
// options, the picker lists, the project manager's lines and the project's
// texts. They run on any message target, so they work without a window; the
// project model's part of the main window registers them.

#include "platform/message_carrier.h"

void RegisterItemQueries(platform::MessageTarget& Target);
