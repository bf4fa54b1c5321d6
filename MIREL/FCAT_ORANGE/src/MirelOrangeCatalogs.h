#ifndef MIRELORANGECATALOGS_H
#define MIRELORANGECATALOGS_H

#include "CatalogTable.h"

// Hands every compiled-in catalog of the family to the store, each key once,
// in ascending byte order of key: the 500 configurations, "DRIVER_FAMILY",
// "DRIVER_GENERAL" and the 17 module names.
void ListMirelOrangeCatalogs(const CatalogStore& store);

#endif
