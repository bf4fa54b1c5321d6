#ifndef X7Q3CONFIGURATIONS_H
#define X7Q3CONFIGURATIONS_H

#include <cstdint>
#include <string>
#include <string_view>

// The optional modules of X7Q3 configurations, one bit each; the engine
// "X7Q3" is in every configuration and has no bit.
enum X7Q3Module : uint32_t
{
    COPY_TRAY = 1u << 0,
    EXTERNAL_FINISHER = 1u << 1,
    FOLDER_W8 = 1u << 2,
    OPTIONAL_PUNCHER = 1u << 3,
    KIT_EXT23H = 1u << 4,
    KIT_EXT2H = 1u << 5,
    KIT_EXTF24H = 1u << 6,
    KIT_EXTS4H = 1u << 7,
    OPTIONAL_PUNCHER_L4 = 1u << 8,
    KIT_MF5 = 1u << 9,
    KIT_MG5 = 1u << 10,
    KIT_MJ5 = 1u << 11,
    SADDLE_STITCHER = 1u << 12,
    SADDLE_STITCHER_Z3 = 1u << 13,
    PERFECT_BINDER_H6 = 1u << 14,
    PUNCHER_N3 = 1u << 15,
    STACKER_HCS3_1 = 1u << 16,
    STACKER_STAPLER_QZ = 1u << 17,
    STACKER_STAPLER_Z3 = 1u << 18,
    TRIMMER_H6 = 1u << 19,
    TRIMMER_Q7 = 1u << 20
};

struct X7Q3Configuration
{
    std::string_view identifier;
    uint32_t modules;
};

// The family's 339 configurations, sorted by identifier in byte order.
const X7Q3Configuration* X7Q3ConfigurationsBegin();
const X7Q3Configuration* X7Q3ConfigurationsEnd();

// The modules of a configuration identifier; false, modules untouched, when
// it is not one of the family's configurations (compared whole and byte for
// byte: nothing is trimmed, split or reordered).
bool TryFindX7Q3Modules(const std::string& configuration, uint32_t& modules);

extern const char* const kX7Q3DefaultConfiguration;

#endif
