/*
 * Looks up a compiled-in catalog by exact key with a binary search, which works only while the
 * generated kCatalogs array is sorted by key in byte order.
 */
#include "DovrinCatalogs.h"

#include <algorithm>
#include <string_view>

#include "DovrinCatalogData.h"  // generated from ../catalogs at build time

bool TryGetDovrinCatalog(const std::string& key, DovrinCatalog& catalog)
{
    using DovrinCatalogData::KeyedCatalog;
    const KeyedCatalog* begin = DovrinCatalogData::kCatalogs;
    const KeyedCatalog* end = begin + DovrinCatalogData::kCatalogCount;
    const std::string_view wanted(key);
    const KeyedCatalog* found = std::lower_bound(
        begin, end, wanted, [](const KeyedCatalog& entry, std::string_view k) { return entry.key < k; });
    // lower_bound stops at the first key not less than the wanted one, so equality must still be
    // checked.
    if (found == end || std::string_view(found->key) != wanted)
        return false;
    catalog.m_pData = found->data;
    catalog.m_iSize = found->size;
    return true;
}
