#include "connections/ui/main_win_connections.h"

#include "connections/connections_registration.h"

void RegisterConnectionsWithMainWin() { RegisterConnectionItems(); }
