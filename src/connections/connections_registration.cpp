#include "connections/connections_registration.h"

void RegisterConnectionItems() {}
