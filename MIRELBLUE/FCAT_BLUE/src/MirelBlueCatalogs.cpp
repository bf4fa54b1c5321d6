/*
 * Passes each row of the generated catalog array to the store as a key and a blob of data pointer
 * and size.
 */
#include "MirelBlueCatalogs.h"

#include "MirelBlueCatalogData.h"  // generated from ../catalogs at build time

void ListMirelBlueCatalogs(const CatalogStore& store)
{
    for (int i = 0; i < MirelBlueCatalogData::kCatalogCount; ++i)
    {
        const MirelBlueCatalogData::KeyedCatalog& entry = MirelBlueCatalogData::kCatalogs[i];
        store(entry.key, CatalogBlob{entry.data, entry.size});
    }
}
