#include "columns/columns_registration.h"

#include "columns/stanchion.h"

void RegisterColumnItems() { RegisterStanchionItem(); }
