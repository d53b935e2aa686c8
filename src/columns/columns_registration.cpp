#include "columns/columns_registration.h"

void RegisterColumnItems() {}
