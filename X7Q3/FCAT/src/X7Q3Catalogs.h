#ifndef X7Q3CATALOGS_H
#define X7Q3CATALOGS_H

#include "X7Q3CatalogTable.h"

// Hands every compiled-in catalog of the family to the store: the 339
// configurations in byte order, then "DRIVER_FAMILY", "DRIVER_GENERAL" and
// the 22 module names in byte order, each once.
void ListX7Q3Catalogs(const X7Q3CatalogStore& store);

// The family's one catalog table, shared by every capability object.
CX7Q3CatalogTable& X7Q3CatalogTable();

#endif
