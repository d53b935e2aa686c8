#include "columns/columns_registration.h"

#include "columns/timber_post.h"

void RegisterColumnItems() { RegisterTimberPostItem(); }
