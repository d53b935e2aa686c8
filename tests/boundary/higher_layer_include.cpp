// Must not compile: the core's include path holds no subsystem above it.
#include "model/item_list.h"

int boundaryHigherLayerProbe() { return ItemListInstance().Count(); }
