#ifndef MIRELORANGECATALOGS_H
#define MIRELORANGECATALOGS_H

#include "CatalogTable.h"

// Hands every compiled-in catalog of the family to the store: the 500
// configurations in byte order, "DRIVER_FAMILY", "DRIVER_GENERAL" and the 17
// module names in byte order, each once.
void ListMirelOrangeCatalogs(const CatalogStore& store);

#endif
