#ifndef X7Q3CATALOGS_H
#define X7Q3CATALOGS_H

#include "CatalogTable.h"

// Hands every compiled-in catalog of the family to the store: the 339
// configurations, "DRIVER_FAMILY", "DRIVER_GENERAL" and the 22 module names,
// in ascending byte order of key, each once.
void ListX7Q3Catalogs(const CatalogStore& store);

#endif
