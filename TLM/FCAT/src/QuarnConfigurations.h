#ifndef QUARNCONFIGURATIONS_H
#define QUARNCONFIGURATIONS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The optional modules of Quarn configurations, one bit each; the engine
// "Quarn" is in every configuration and has no bit.
enum QuarnModule : uint32_t
{
    EXTERNAL_FINISHER = 1u << 0,
    FOLDER_W8 = 1u << 1,
    PERFECT_BINDER = 1u << 2,
    PUNCHER_N3 = 1u << 3,
    OPTIONAL_PUNCHER = 1u << 4,
    KIT_NK7 = 1u << 5,
    KIT_NP7 = 1u << 6,
    KIT_NS7 = 1u << 7,
    KIT_NV7 = 1u << 8,
    SADDLE_STITCHER = 1u << 9,
    STACKER_HCS3_1 = 1u << 10,
    STACKER_HCS3_2 = 1u << 11,
    STACKER_J2_1 = 1u << 12,
    STACKER_J2_2 = 1u << 13,
    STACKER_STAPLER = 1u << 14,
    TRIMMER_H6 = 1u << 15,
    TRIMMER_Q7 = 1u << 16
};

struct QuarnConfiguration
{
    std::string_view identifier;
    uint32_t modules;
};

// The family's 1132 configurations, sorted by identifier in byte order.
const QuarnConfiguration* QuarnConfigurationsBegin();
const QuarnConfiguration* QuarnConfigurationsEnd();

// The modules of a configuration identifier; false, modules untouched, when
// it is not one of the family's configurations (compared whole and byte for
// byte: nothing is trimmed, split or reordered).
bool TryFindQuarnModules(const std::string& configuration, uint32_t& modules);

extern const char* const kQuarnDefaultConfiguration;

#endif
