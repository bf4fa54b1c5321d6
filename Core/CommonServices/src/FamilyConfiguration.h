#pragma once

#include <cstdint>
#include <string_view>

// One printer configuration of a family, as the catalog generator writes the
// family's configuration table: the identifier and the modules it holds
// beside the engine, one bit each (the family's generated <Family>Modules
// constants name the bits).
struct FamilyConfiguration
{
    std::string_view identifier;
    uint32_t modules;
};
