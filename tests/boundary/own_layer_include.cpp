// Must compile: a layer sees its own subsystem and those below it.
#include "core/str_utils.h"
#include "platform/string_list.h"

int boundaryOwnLayerProbe() { return 0; }
