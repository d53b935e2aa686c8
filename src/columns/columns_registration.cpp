/*
 * Registers the stanchion and timber post items in one call.
 */
#include "columns/columns_registration.h"

#include "columns/stanchion.h"
#include "columns/timber_post.h"

void RegisterColumnItems() {
  RegisterStanchionItem();
  RegisterTimberPostItem();
}
