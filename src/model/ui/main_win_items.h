#pragma once
// The project model's part of the main window: the commands that make and
// show items, the numbered messages about items, the output windows' handlers
// and the start-up and shut-down of the item list, output fonts and printing.

// Registers the part with the main window (before the window is made).
void RegisterItemsWithMainWin();

#include <functional>

// A command of the output windows' menu lines (Code: the entry's message
// number) that a subsystem above the model answers. The item-command
// dispatch runs it in place of its own answer; registering a code again
// replaces its command.
void RegisterItemCommand(unsigned Code, std::function<void()> Run);
