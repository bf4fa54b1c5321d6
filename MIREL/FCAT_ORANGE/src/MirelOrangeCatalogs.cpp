/*
 * Walks the generated catalog array front to back without sorting or checking it, so the store
 * sees keys in that array's order.
 */
#include "MirelOrangeCatalogs.h"

#include "MirelOrangeCatalogData.h"  // generated from ../catalogs at build time

void ListMirelOrangeCatalogs(const CatalogStore& store)
{
    for (int i = 0; i < MirelOrangeCatalogData::kCatalogCount; ++i)
    {
        const MirelOrangeCatalogData::KeyedCatalog& entry = MirelOrangeCatalogData::kCatalogs[i];
        store(entry.key, CatalogBlob{entry.data, entry.size});
    }
}
