#ifndef QUARNCATALOGS_H
#define QUARNCATALOGS_H

#include "CatalogTable.h"

// Hands every compiled-in catalog of the family to the store, each key once,
// in ascending byte order of key: the 1132 configurations, "DRIVER_FAMILY",
// "DRIVER_GENERAL" and the 18 module names.
void ListQuarnCatalogs(const CatalogStore& store);

#endif
