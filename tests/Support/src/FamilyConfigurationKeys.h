// A family's configurations as its catalog lister hands them over.
#pragma once

#include <string>
#include <vector>

#include "CatalogTable.h"

// The configurations among a family's catalog keys: the keys that join
// module names with "$" (the others are module and driver names).
inline std::vector<std::string> FamilyConfigurationKeys(void (*list)(const CatalogStore&))
{
    std::vector<std::string> identifiers;
    list([&](const std::string& key, const CatalogBlob&) {
        if (key.find('$') != std::string::npos)
            identifiers.push_back(key);
    });
    return identifiers;
}
