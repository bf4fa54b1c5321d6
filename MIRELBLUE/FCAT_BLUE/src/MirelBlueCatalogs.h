#ifndef MIRELBLUECATALOGS_H
#define MIRELBLUECATALOGS_H

#include "CatalogTable.h"

// Hands every compiled-in catalog of the family to the store, each key once,
// in ascending byte order of key: the 61 configurations, "DRIVER_FAMILY",
// "DRIVER_GENERAL" and the 12 module names.
void ListMirelBlueCatalogs(const CatalogStore& store);

#endif
