#include "MirelOrangeCatalogs.h"

#include <string>
#include <vector>

#include "MirelOrangeConfigurations.h"

namespace {

// Module names that have a catalog of their own, in byte order.
const char* const kCatalogModules[] = {
    "ExternalFinisher", "MirelOrange", "OptionalPuncher", "OptionalPuncherNK7", "OptionalPuncherNP7",
    "OptionalPuncherNS7", "OptionalPuncherNV7", "OptionalSaddleStitcher", "PerfectBinderN3", "PuncherN3",
    "StackerHCS3_1", "StackerHCS3_2", "StackerL4_1", "StackerL4_2", "StackerStaplerQR", "TrimmerH6", "TrimmerQ7",
};

std::vector<std::string> CatalogKeys()
{
    std::vector<std::string> keys;
    for (const MirelOrangeConfiguration* row = MirelOrangeConfigurationsBegin(); row != MirelOrangeConfigurationsEnd();
         ++row)
        keys.emplace_back(row->identifier);
    keys.emplace_back("DRIVER_FAMILY");
    keys.emplace_back("DRIVER_GENERAL");
    for (const char* module : kCatalogModules)
        keys.emplace_back(module);
    return keys;
}

// Stand-ins until the catalog sources exist: each blob is the format header
// with its terminating zero, followed by its own key, so every key has a
// distinct, well-formed start. Made once and kept for the whole process.
const std::vector<std::string>& PlaceholderBlobs()
{
    static const std::vector<std::string> blobs = [] {
        std::vector<std::string> made;
        for (const std::string& key : CatalogKeys())
            made.push_back(std::string("FCAT 2.1", 9) + key);
        return made;
    }();
    return blobs;
}

} // namespace

void ListMirelOrangeCatalogs(const CatalogStore& store)
{
    const std::vector<std::string> keys = CatalogKeys();
    const std::vector<std::string>& blobs = PlaceholderBlobs();
    for (size_t i = 0; i < keys.size(); ++i)
        store(keys[i], CatalogBlob{reinterpret_cast<const unsigned char*>(blobs[i].data()),
                                   static_cast<int>(blobs[i].size())});
}
