/*
 * Walks the generated array by index and passes each entry's key, address and size to the store.
 */
#include "X7Q3Catalogs.h"

#include "X7Q3CatalogData.h"  // generated from ../catalogs at build time

void ListX7Q3Catalogs(const CatalogStore& store)
{
    for (int i = 0; i < X7Q3CatalogData::kCatalogCount; ++i)
    {
        const X7Q3CatalogData::KeyedCatalog& entry = X7Q3CatalogData::kCatalogs[i];
        store(entry.key, CatalogBlob{entry.data, entry.size});
    }
}
