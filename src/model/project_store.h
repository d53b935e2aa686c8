#pragma once
// The item list as the project file actions and Tile All reach it.

#include "core/project_actions.h"

// The one adapter over ItemListInstance() and ProjectInfo; the program installs
// it with InstallProjectStore at start-up.
TProjectStore& ItemListProjectStore();

class TBaseItem;
// A beam of any kind, not an item kept for a kind this program does not know.
bool IsBeamItem(TBaseItem* I);
