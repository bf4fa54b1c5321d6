#ifndef MIRELORANGECONFIGURATIONS_H
#define MIRELORANGECONFIGURATIONS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The optional modules of Mirel Orange configurations, one bit each; the
// engine "MirelOrange" is in every configuration and has no bit.
enum MirelOrangeModule : uint16_t
{
    EXTERNAL_FINISHER = 1u << 0,
    OPTIONAL_PUNCHER = 1u << 1,
    KIT_NK7 = 1u << 2,
    KIT_NP7 = 1u << 3,
    KIT_NS7 = 1u << 4,
    KIT_NV7 = 1u << 5,
    SADDLE_STITCHER = 1u << 6,
    PERFECT_BINDER = 1u << 7,
    PUNCHER_N3 = 1u << 8,
    STACKER_HCS3_1 = 1u << 9,
    STACKER_HCS3_2 = 1u << 10,
    STACKER_L4_1 = 1u << 11,
    STACKER_L4_2 = 1u << 12,
    STACKER_STAPLER = 1u << 13,
    TRIMMER_H6 = 1u << 14,
    TRIMMER_Q7 = 1u << 15
};

struct MirelOrangeConfiguration
{
    std::string_view identifier;
    uint16_t modules;
};

// The family's 500 configurations, sorted by identifier in byte order.
const MirelOrangeConfiguration* MirelOrangeConfigurationsBegin();
const MirelOrangeConfiguration* MirelOrangeConfigurationsEnd();

// The modules of a configuration identifier; false, modules untouched, when
// it is not one of the family's configurations (compared whole and byte for
// byte: nothing is trimmed, split or reordered).
bool TryFindMirelOrangeModules(const std::string& configuration, uint16_t& modules);

extern const char* const kMirelOrangeDefaultConfiguration;

#endif
