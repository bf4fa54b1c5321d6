#ifndef MIRELBLUECONFIGURATIONS_H
#define MIRELBLUECONFIGURATIONS_H

#include <cstdint>
#include <string>
#include <string_view>

// The optional modules of Mirel Blue configurations, one bit each; the
// engine "MirelBlue" is in every configuration and has no bit.
enum MirelBlueModule : uint16_t
{
    BOOKLET_FINISHER = 1u << 0,
    COPY_TRAY = 1u << 1,
    FOLDER_Y9 = 1u << 2,
    INNER_TRIMMER = 1u << 3,
    OPTIONAL_PUNCHER = 1u << 4,
    KIT_NH7 = 1u << 5,
    KIT_NX7 = 1u << 6,
    KIT_NY7 = 1u << 7,
    KIT_NZ7 = 1u << 8,
    PUNCHER_L4 = 1u << 9,
    STAPLE_FINISHER = 1u << 10
};

struct MirelBlueConfiguration
{
    std::string_view identifier;
    uint16_t modules;
};

// The family's 61 configurations, sorted by identifier in byte order.
const MirelBlueConfiguration* MirelBlueConfigurationsBegin();
const MirelBlueConfiguration* MirelBlueConfigurationsEnd();

// The modules of a configuration identifier; false, modules untouched, when
// it is not one of the family's configurations (compared whole and byte for
// byte: nothing is trimmed, split or reordered).
bool TryFindMirelBlueModules(const std::string& configuration, uint16_t& modules);

extern const char* const kMirelBlueDefaultConfiguration;

#endif
