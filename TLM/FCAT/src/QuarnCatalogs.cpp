/*
 * Walks the generated catalog array in its own order and passes each key, with its data and size,
 * to the caller's store.
 */
#include "QuarnCatalogs.h"

#include "QuarnCatalogData.h"  // generated from ../catalogs at build time

void ListQuarnCatalogs(const CatalogStore& store)
{
    for (int i = 0; i < QuarnCatalogData::kCatalogCount; ++i)
    {
        const QuarnCatalogData::KeyedCatalog& entry = QuarnCatalogData::kCatalogs[i];
        store(entry.key, CatalogBlob{entry.data, entry.size});
    }
}
