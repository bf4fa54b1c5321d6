#include "DovrinCatalogs.h"

#include <algorithm>
#include <string_view>

namespace {

struct CatalogEntry
{
    std::string_view key;
    std::string_view blob;
};

// Stand-ins until the catalog sources exist: each blob is the format header
// with its terminating zero, followed by its own key, so every key has a
// distinct, well-formed start.
#define DOVRIN_PLACEHOLDER_CATALOG(key) \
    CatalogEntry{key, std::string_view("FCAT 2.1\0" key, sizeof("FCAT 2.1\0" key) - 1)}

// Sorted by key, byte order: searched by bisection.
constexpr CatalogEntry kCatalogs[] = {
    DOVRIN_PLACEHOLDER_CATALOG("DRIVER_FAMILY"),
    DOVRIN_PLACEHOLDER_CATALOG("DRIVER_GENERAL"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$Finisher$HCS2_1"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2$HCS2_3"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$Finisher$HCS2_1$Holmire$Puncher_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$Finisher$HCS2_1$Holmire$Puncher_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$Finisher$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$Finisher$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$HCS2_1"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$HCS2_1$HCS2_2"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$HCS2_1$HCS2_2$HCS2_3"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$HCS2_1$Holmire$Puncher_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$HCS2_1$Holmire$Puncher_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$ExternalFinisher$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$HCS2_2"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_ROW$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_US$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_ROW$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_US$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_ROW$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_US$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_ROW$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_US$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$HCS2_2$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$Holmire$Puncher_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$Holmire$Puncher_Punchkit_ROW$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$Holmire$Puncher_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$Holmire$Puncher_Punchkit_US$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_ROW$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_US$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$Finisher$HCS2_1$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$HCS2_2"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$HCS2_2$HCS2_3"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_ROW$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_US$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_ROW$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_US$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$HCS2_2$HCS2_3$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_ROW$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_US$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_ROW$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_US$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$HCS2_2$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$Holmire$Puncher_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$Holmire$Puncher_Punchkit_ROW$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$Holmire$Puncher_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$Holmire$Puncher_Punchkit_US$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_ROW$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_US$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("Dovrin$HCS2_1$StackerStapler"),
    DOVRIN_PLACEHOLDER_CATALOG("ExternalFinisher"),
    DOVRIN_PLACEHOLDER_CATALOG("Finisher"),
    DOVRIN_PLACEHOLDER_CATALOG("HCS2_1"),
    DOVRIN_PLACEHOLDER_CATALOG("HCS2_2"),
    DOVRIN_PLACEHOLDER_CATALOG("HCS2_3"),
    DOVRIN_PLACEHOLDER_CATALOG("Holmire"),
    DOVRIN_PLACEHOLDER_CATALOG("PuncherFolder"),
    DOVRIN_PLACEHOLDER_CATALOG("PuncherFolder_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("PuncherFolder_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("Puncher_Punchkit_ROW"),
    DOVRIN_PLACEHOLDER_CATALOG("Puncher_Punchkit_US"),
    DOVRIN_PLACEHOLDER_CATALOG("StackerStapler"),
};

#undef DOVRIN_PLACEHOLDER_CATALOG

constexpr bool IsSortedByKey()
{
    for (size_t i = 1; i < sizeof(kCatalogs) / sizeof(kCatalogs[0]); ++i)
        if (!(kCatalogs[i - 1].key < kCatalogs[i].key))
            return false;
    return true;
}
static_assert(IsSortedByKey(), "kCatalogs must be sorted by key without duplicates");

} // namespace

bool TryGetDovrinCatalog(const std::string& key, DovrinCatalog& catalog)
{
    const std::string_view wanted(key);
    const CatalogEntry* end = std::end(kCatalogs);
    const CatalogEntry* found = std::lower_bound(
        std::begin(kCatalogs), end, wanted,
        [](const CatalogEntry& entry, std::string_view k) { return entry.key < k; });
    if (found == end || found->key != wanted)
        return false;
    catalog.m_pData = reinterpret_cast<const unsigned char*>(found->blob.data());
    catalog.m_iSize = static_cast<int>(found->blob.size());
    return true;
}
