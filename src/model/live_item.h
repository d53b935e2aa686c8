#pragma once
// A window keeps its item as a plain reference. The item it names is reached
// only while it is still an item of the project: a window that outlived its
// item must not lead a command into freed memory.

#include <cstdint>

class TBaseItem;

// The item ItemRef names when it is an item of the project; nullptr otherwise.
TBaseItem* LiveItem(std::uintptr_t ItemRef);
