// The identifiers of a family's generated configuration table.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "FamilyConfiguration.h"

// In the table's order (ascending byte order of identifier).
template <std::size_t N>
std::vector<std::string> FamilyConfigurationIdentifiers(const FamilyConfiguration (&table)[N])
{
    std::vector<std::string> identifiers;
    for (const FamilyConfiguration& row : table)
        identifiers.emplace_back(row.identifier);
    return identifiers;
}
