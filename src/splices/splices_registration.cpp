#include "splices/splices_registration.h"

void RegisterSpliceItems() {}
