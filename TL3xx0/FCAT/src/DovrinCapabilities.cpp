#include "DovrinCapabilities.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "CatalogTable.h"
#include "DovrinCatalogs.h"
#include "TrimmingServices.h"

namespace {

// The finishing and stacking modules of Dovrin configurations, one bit each.
enum DovrinModule : uint16_t
{
    EXTERNAL_FINISHER = 1u << 0,
    FINISHER = 1u << 1,
    HCS2_1 = 1u << 2,
    HCS2_2 = 1u << 3,
    HCS2_3 = 1u << 4,
    HOLMIRE = 1u << 5,
    PUNCHER_FOLDER = 1u << 6,
    PUNCHER_FOLDER_KIT_ROW = 1u << 7,
    PUNCHER_FOLDER_KIT_US = 1u << 8,
    PUNCHER_KIT_ROW = 1u << 9,
    PUNCHER_KIT_US = 1u << 10,
    STACKER_STAPLER = 1u << 11
};

struct DovrinConfiguration
{
    std::string_view identifier;
    uint16_t modules;
};

// Every Dovrin configuration: the engine, at most one of ExternalFinisher and
// StackerStapler, Finisher or not, one to three HCS2 stackers in order, and
// no punch unit or one with exactly one of its own kits. Sorted by
// identifier in byte order, searched by bisection.
constexpr DovrinConfiguration kConfigurations[] = {
    {"Dovrin$ExternalFinisher$Finisher$HCS2_1",
     EXTERNAL_FINISHER | FINISHER | HCS2_1},
    {"Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2",
     EXTERNAL_FINISHER | FINISHER | HCS2_1 | HCS2_2},
    {"Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2$HCS2_3",
     EXTERNAL_FINISHER | FINISHER | HCS2_1 | HCS2_2 | HCS2_3},
    {"Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_ROW",
     EXTERNAL_FINISHER | FINISHER | HCS2_1 | HCS2_2 | HCS2_3 | HOLMIRE | PUNCHER_KIT_ROW},
    {"Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_US",
     EXTERNAL_FINISHER | FINISHER | HCS2_1 | HCS2_2 | HCS2_3 | HOLMIRE | PUNCHER_KIT_US},
    {"Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_ROW",
     EXTERNAL_FINISHER | FINISHER | HCS2_1 | HCS2_2 | HCS2_3 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_ROW},
    {"Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_US",
     EXTERNAL_FINISHER | FINISHER | HCS2_1 | HCS2_2 | HCS2_3 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_US},
    {"Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_ROW",
     EXTERNAL_FINISHER | FINISHER | HCS2_1 | HCS2_2 | HOLMIRE | PUNCHER_KIT_ROW},
    {"Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_US",
     EXTERNAL_FINISHER | FINISHER | HCS2_1 | HCS2_2 | HOLMIRE | PUNCHER_KIT_US},
    {"Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_ROW",
     EXTERNAL_FINISHER | FINISHER | HCS2_1 | HCS2_2 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_ROW},
    {"Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_US",
     EXTERNAL_FINISHER | FINISHER | HCS2_1 | HCS2_2 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_US},
    {"Dovrin$ExternalFinisher$Finisher$HCS2_1$Holmire$Puncher_Punchkit_ROW",
     EXTERNAL_FINISHER | FINISHER | HCS2_1 | HOLMIRE | PUNCHER_KIT_ROW},
    {"Dovrin$ExternalFinisher$Finisher$HCS2_1$Holmire$Puncher_Punchkit_US",
     EXTERNAL_FINISHER | FINISHER | HCS2_1 | HOLMIRE | PUNCHER_KIT_US},
    {"Dovrin$ExternalFinisher$Finisher$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_ROW",
     EXTERNAL_FINISHER | FINISHER | HCS2_1 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_ROW},
    {"Dovrin$ExternalFinisher$Finisher$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_US",
     EXTERNAL_FINISHER | FINISHER | HCS2_1 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_US},
    {"Dovrin$ExternalFinisher$HCS2_1",
     EXTERNAL_FINISHER | HCS2_1},
    {"Dovrin$ExternalFinisher$HCS2_1$HCS2_2",
     EXTERNAL_FINISHER | HCS2_1 | HCS2_2},
    {"Dovrin$ExternalFinisher$HCS2_1$HCS2_2$HCS2_3",
     EXTERNAL_FINISHER | HCS2_1 | HCS2_2 | HCS2_3},
    {"Dovrin$ExternalFinisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_ROW",
     EXTERNAL_FINISHER | HCS2_1 | HCS2_2 | HCS2_3 | HOLMIRE | PUNCHER_KIT_ROW},
    {"Dovrin$ExternalFinisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_US",
     EXTERNAL_FINISHER | HCS2_1 | HCS2_2 | HCS2_3 | HOLMIRE | PUNCHER_KIT_US},
    {"Dovrin$ExternalFinisher$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_ROW",
     EXTERNAL_FINISHER | HCS2_1 | HCS2_2 | HCS2_3 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_ROW},
    {"Dovrin$ExternalFinisher$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_US",
     EXTERNAL_FINISHER | HCS2_1 | HCS2_2 | HCS2_3 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_US},
    {"Dovrin$ExternalFinisher$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_ROW",
     EXTERNAL_FINISHER | HCS2_1 | HCS2_2 | HOLMIRE | PUNCHER_KIT_ROW},
    {"Dovrin$ExternalFinisher$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_US",
     EXTERNAL_FINISHER | HCS2_1 | HCS2_2 | HOLMIRE | PUNCHER_KIT_US},
    {"Dovrin$ExternalFinisher$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_ROW",
     EXTERNAL_FINISHER | HCS2_1 | HCS2_2 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_ROW},
    {"Dovrin$ExternalFinisher$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_US",
     EXTERNAL_FINISHER | HCS2_1 | HCS2_2 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_US},
    {"Dovrin$ExternalFinisher$HCS2_1$Holmire$Puncher_Punchkit_ROW",
     EXTERNAL_FINISHER | HCS2_1 | HOLMIRE | PUNCHER_KIT_ROW},
    {"Dovrin$ExternalFinisher$HCS2_1$Holmire$Puncher_Punchkit_US",
     EXTERNAL_FINISHER | HCS2_1 | HOLMIRE | PUNCHER_KIT_US},
    {"Dovrin$ExternalFinisher$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_ROW",
     EXTERNAL_FINISHER | HCS2_1 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_ROW},
    {"Dovrin$ExternalFinisher$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_US",
     EXTERNAL_FINISHER | HCS2_1 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_US},
    {"Dovrin$Finisher$HCS2_1",
     FINISHER | HCS2_1},
    {"Dovrin$Finisher$HCS2_1$HCS2_2",
     FINISHER | HCS2_1 | HCS2_2},
    {"Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3",
     FINISHER | HCS2_1 | HCS2_2 | HCS2_3},
    {"Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_ROW",
     FINISHER | HCS2_1 | HCS2_2 | HCS2_3 | HOLMIRE | PUNCHER_KIT_ROW},
    {"Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_ROW$StackerStapler",
     FINISHER | HCS2_1 | HCS2_2 | HCS2_3 | HOLMIRE | PUNCHER_KIT_ROW | STACKER_STAPLER},
    {"Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_US",
     FINISHER | HCS2_1 | HCS2_2 | HCS2_3 | HOLMIRE | PUNCHER_KIT_US},
    {"Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_US$StackerStapler",
     FINISHER | HCS2_1 | HCS2_2 | HCS2_3 | HOLMIRE | PUNCHER_KIT_US | STACKER_STAPLER},
    {"Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_ROW",
     FINISHER | HCS2_1 | HCS2_2 | HCS2_3 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_ROW},
    {"Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_ROW$StackerStapler",
     FINISHER | HCS2_1 | HCS2_2 | HCS2_3 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_ROW | STACKER_STAPLER},
    {"Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_US",
     FINISHER | HCS2_1 | HCS2_2 | HCS2_3 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_US},
    {"Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_US$StackerStapler",
     FINISHER | HCS2_1 | HCS2_2 | HCS2_3 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_US | STACKER_STAPLER},
    {"Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$StackerStapler",
     FINISHER | HCS2_1 | HCS2_2 | HCS2_3 | STACKER_STAPLER},
    {"Dovrin$Finisher$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_ROW",
     FINISHER | HCS2_1 | HCS2_2 | HOLMIRE | PUNCHER_KIT_ROW},
    {"Dovrin$Finisher$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_ROW$StackerStapler",
     FINISHER | HCS2_1 | HCS2_2 | HOLMIRE | PUNCHER_KIT_ROW | STACKER_STAPLER},
    {"Dovrin$Finisher$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_US",
     FINISHER | HCS2_1 | HCS2_2 | HOLMIRE | PUNCHER_KIT_US},
    {"Dovrin$Finisher$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_US$StackerStapler",
     FINISHER | HCS2_1 | HCS2_2 | HOLMIRE | PUNCHER_KIT_US | STACKER_STAPLER},
    {"Dovrin$Finisher$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_ROW",
     FINISHER | HCS2_1 | HCS2_2 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_ROW},
    {"Dovrin$Finisher$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_ROW$StackerStapler",
     FINISHER | HCS2_1 | HCS2_2 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_ROW | STACKER_STAPLER},
    {"Dovrin$Finisher$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_US",
     FINISHER | HCS2_1 | HCS2_2 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_US},
    {"Dovrin$Finisher$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_US$StackerStapler",
     FINISHER | HCS2_1 | HCS2_2 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_US | STACKER_STAPLER},
    {"Dovrin$Finisher$HCS2_1$HCS2_2$StackerStapler",
     FINISHER | HCS2_1 | HCS2_2 | STACKER_STAPLER},
    {"Dovrin$Finisher$HCS2_1$Holmire$Puncher_Punchkit_ROW",
     FINISHER | HCS2_1 | HOLMIRE | PUNCHER_KIT_ROW},
    {"Dovrin$Finisher$HCS2_1$Holmire$Puncher_Punchkit_ROW$StackerStapler",
     FINISHER | HCS2_1 | HOLMIRE | PUNCHER_KIT_ROW | STACKER_STAPLER},
    {"Dovrin$Finisher$HCS2_1$Holmire$Puncher_Punchkit_US",
     FINISHER | HCS2_1 | HOLMIRE | PUNCHER_KIT_US},
    {"Dovrin$Finisher$HCS2_1$Holmire$Puncher_Punchkit_US$StackerStapler",
     FINISHER | HCS2_1 | HOLMIRE | PUNCHER_KIT_US | STACKER_STAPLER},
    {"Dovrin$Finisher$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_ROW",
     FINISHER | HCS2_1 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_ROW},
    {"Dovrin$Finisher$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_ROW$StackerStapler",
     FINISHER | HCS2_1 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_ROW | STACKER_STAPLER},
    {"Dovrin$Finisher$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_US",
     FINISHER | HCS2_1 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_US},
    {"Dovrin$Finisher$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_US$StackerStapler",
     FINISHER | HCS2_1 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_US | STACKER_STAPLER},
    {"Dovrin$Finisher$HCS2_1$StackerStapler",
     FINISHER | HCS2_1 | STACKER_STAPLER},
    {"Dovrin$HCS2_1",
     HCS2_1},
    {"Dovrin$HCS2_1$HCS2_2",
     HCS2_1 | HCS2_2},
    {"Dovrin$HCS2_1$HCS2_2$HCS2_3",
     HCS2_1 | HCS2_2 | HCS2_3},
    {"Dovrin$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_ROW",
     HCS2_1 | HCS2_2 | HCS2_3 | HOLMIRE | PUNCHER_KIT_ROW},
    {"Dovrin$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_ROW$StackerStapler",
     HCS2_1 | HCS2_2 | HCS2_3 | HOLMIRE | PUNCHER_KIT_ROW | STACKER_STAPLER},
    {"Dovrin$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_US",
     HCS2_1 | HCS2_2 | HCS2_3 | HOLMIRE | PUNCHER_KIT_US},
    {"Dovrin$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_US$StackerStapler",
     HCS2_1 | HCS2_2 | HCS2_3 | HOLMIRE | PUNCHER_KIT_US | STACKER_STAPLER},
    {"Dovrin$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_ROW",
     HCS2_1 | HCS2_2 | HCS2_3 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_ROW},
    {"Dovrin$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_ROW$StackerStapler",
     HCS2_1 | HCS2_2 | HCS2_3 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_ROW | STACKER_STAPLER},
    {"Dovrin$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_US",
     HCS2_1 | HCS2_2 | HCS2_3 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_US},
    {"Dovrin$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_US$StackerStapler",
     HCS2_1 | HCS2_2 | HCS2_3 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_US | STACKER_STAPLER},
    {"Dovrin$HCS2_1$HCS2_2$HCS2_3$StackerStapler",
     HCS2_1 | HCS2_2 | HCS2_3 | STACKER_STAPLER},
    {"Dovrin$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_ROW",
     HCS2_1 | HCS2_2 | HOLMIRE | PUNCHER_KIT_ROW},
    {"Dovrin$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_ROW$StackerStapler",
     HCS2_1 | HCS2_2 | HOLMIRE | PUNCHER_KIT_ROW | STACKER_STAPLER},
    {"Dovrin$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_US",
     HCS2_1 | HCS2_2 | HOLMIRE | PUNCHER_KIT_US},
    {"Dovrin$HCS2_1$HCS2_2$Holmire$Puncher_Punchkit_US$StackerStapler",
     HCS2_1 | HCS2_2 | HOLMIRE | PUNCHER_KIT_US | STACKER_STAPLER},
    {"Dovrin$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_ROW",
     HCS2_1 | HCS2_2 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_ROW},
    {"Dovrin$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_ROW$StackerStapler",
     HCS2_1 | HCS2_2 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_ROW | STACKER_STAPLER},
    {"Dovrin$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_US",
     HCS2_1 | HCS2_2 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_US},
    {"Dovrin$HCS2_1$HCS2_2$PuncherFolder$PuncherFolder_Punchkit_US$StackerStapler",
     HCS2_1 | HCS2_2 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_US | STACKER_STAPLER},
    {"Dovrin$HCS2_1$HCS2_2$StackerStapler",
     HCS2_1 | HCS2_2 | STACKER_STAPLER},
    {"Dovrin$HCS2_1$Holmire$Puncher_Punchkit_ROW",
     HCS2_1 | HOLMIRE | PUNCHER_KIT_ROW},
    {"Dovrin$HCS2_1$Holmire$Puncher_Punchkit_ROW$StackerStapler",
     HCS2_1 | HOLMIRE | PUNCHER_KIT_ROW | STACKER_STAPLER},
    {"Dovrin$HCS2_1$Holmire$Puncher_Punchkit_US",
     HCS2_1 | HOLMIRE | PUNCHER_KIT_US},
    {"Dovrin$HCS2_1$Holmire$Puncher_Punchkit_US$StackerStapler",
     HCS2_1 | HOLMIRE | PUNCHER_KIT_US | STACKER_STAPLER},
    {"Dovrin$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_ROW",
     HCS2_1 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_ROW},
    {"Dovrin$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_ROW$StackerStapler",
     HCS2_1 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_ROW | STACKER_STAPLER},
    {"Dovrin$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_US",
     HCS2_1 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_US},
    {"Dovrin$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_US$StackerStapler",
     HCS2_1 | PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_US | STACKER_STAPLER},
    {"Dovrin$HCS2_1$StackerStapler",
     HCS2_1 | STACKER_STAPLER},
};

constexpr size_t kConfigurationCount = sizeof(kConfigurations) / sizeof(kConfigurations[0]);

constexpr bool IsSortedByIdentifier()
{
    for (size_t i = 1; i < kConfigurationCount; ++i)
        if (!(kConfigurations[i - 1].identifier < kConfigurations[i].identifier))
            return false;
    return true;
}
static_assert(kConfigurationCount == 90, "the Dovrin family has 90 configurations");
static_assert(IsSortedByIdentifier(), "kConfigurations must be sorted without duplicates");

constexpr const char* kDefaultConfiguration =
    "Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_ROW$StackerStapler";

// The modules of a configuration identifier; false when it is not one of the
// family's configurations (no trimming, splitting or reordering is done).
bool TryFindModules(const std::string& configuration, uint16_t& modules)
{
    const std::string_view wanted(configuration);
    const DovrinConfiguration* end = std::end(kConfigurations);
    const DovrinConfiguration* found = std::lower_bound(
        std::begin(kConfigurations), end, wanted,
        [](const DovrinConfiguration& row, std::string_view id) { return row.identifier < id; });
    if (found == end || found->identifier != wanted)
        return false;
    modules = found->modules;
    return true;
}

struct ModuleRow
{
    const char* name;
    const char* type;
    int32_t order;
    bool requiresOption;  // a punch unit that is installed only with a kit
    const char* deviceCode;  // as the printer reports it; null when it reports none
};

// Every module name the family knows, in byte order of the names.
const ModuleRow kModules[] = {
    {"CoolUnit", "COOLUNIT", 200, false, nullptr},
    {"Dovrin", "ENGINE", 100, false, nullptr},
    {"ExternalFinisher", "OEM", 900, false, "OEM"},
    {"Finisher", "BASICFINISHER", 800, false, "FIN"},
    {"HCS1_1", "STACKER", 700, false, nullptr},
    {"HCS1_2", "STACKER", 701, false, nullptr},
    {"HCS1_3", "STACKER", 702, false, nullptr},
    {"HCS2_1", "STACKER", 700, false, "HCS_1"},
    {"HCS2_2", "STACKER", 701, false, "HCS_2"},
    {"HCS2_3", "STACKER", 702, false, "HCS_3"},
    {"Holmire", "PUNCHER", 500, true, "HM"},
    {"InputInterface", "INPUT_INTERFACE", 50, false, nullptr},
    {"OPIM1", "PIM", 3, false, nullptr},
    {"OPIM2", "PIM", 2, false, nullptr},
    {"OPIM3", "PIM", 1, false, nullptr},
    {"PIM1", "PIM", 3, false, nullptr},
    {"PIM2", "PIM", 2, false, nullptr},
    {"PIM3", "PIM", 1, false, nullptr},
    {"PostFuser_1", "POSTFUSER", 300, false, nullptr},
    {"PostFuser_2", "POSTFUSER", 301, false, nullptr},
    {"PuncherFolder", "PUNCHERFOLDER", 600, true, "PF"},
    {"PuncherFolder_Punchkit_ROW", "PUNCHKIT", 401, false, "PFK"},
    {"PuncherFolder_Punchkit_US", "PUNCHKIT", 401, false, "PFKU"},
    {"Puncher_Punchkit_ROW", "PUNCHKIT", 400, false, "PK"},
    {"Puncher_Punchkit_US", "PUNCHKIT", 400, false, "PKU"},
    {"RollFeeder", "PIM", 0, false, nullptr},
    {"StackerStapler", "BASICFINISHER", 801, false, "SS"},
};

const ModuleRow* FindModule(const std::string& name)
{
    for (const ModuleRow& row : kModules)
        if (name == row.name)
            return &row;
    return nullptr;
}

CModuleSpecification EmptyModuleSpec()
{
    return CModuleSpecification("", 0, "", "", false);
}

// Kind 0 with nothing attached; the empty record for an unknown name.
CModuleSpecification ModuleSpecOf(const std::string& name)
{
    const ModuleRow* row = FindModule(name);
    if (row == nullptr)
        return EmptyModuleSpec();
    return CModuleSpecification(row->type, row->order, row->name, row->name, row->requiresOption);
}

struct LocationRow
{
    const char* name;
    bool offsetStack;
    const char* jdfName;
    const char* moduleType;
    uint16_t listedWith;  // listed when any of these modules is installed; 0: never listed
};

// In the order every location list follows.
const LocationRow kLocations[] = {
    // The external finisher delivers through the finisher's trays as well.
    {"Finisher_UpperOutputBin", false, "Top", "BASICFINISHER", FINISHER | EXTERNAL_FINISHER},
    {"Finisher_BasicBin", true, "Finisher", "BASICFINISHER", FINISHER | EXTERNAL_FINISHER},
    {"StackerStapler_MainTray", true, "StackerStapler", "BASICFINISHER", STACKER_STAPLER},
    {"StackerStapler_TopTray", false, "StackerTray", "BASICFINISHER", STACKER_STAPLER},
    {"HCS1_1_Tray", true, "LargeCapacity-1", "STACKER", 0},
    {"HCS1_2_Tray", true, "LargeCapacity-2", "STACKER", 0},
    {"HCS1_3_Tray", true, "LargeCapacity-3", "STACKER", 0},
    {"HCS2_1_Tray", true, "LargeCapacity-1", "STACKER", HCS2_1},
    {"HCS2_2_Tray", true, "LargeCapacity-2", "STACKER", HCS2_2},
    {"HCS2_3_Tray", true, "LargeCapacity-3", "STACKER", HCS2_3},
    {"Dovrin_ErrorBin", false, "ErrorBin", "ENGINE", 0},
    {"ExternalFinisher_Tray", true, "ExternalFinisher", "OEM", EXTERNAL_FINISHER},
};

const LocationRow* FindLocation(const std::string& name)
{
    for (const LocationRow& row : kLocations)
        if (name == row.name)
            return &row;
    return nullptr;
}

const CStapleOption kNoStaple = {0, 0, 0};
// Corners (top left, top right, bottom left, bottom right), then two staples
// at the top, left, right and bottom.
const CStapleOption kEdgeAndCornerStaples[] = {
    {2, 6, 0}, {2, 7, 0}, {2, 8, 0}, {2, 9, 0}, {3, 1, 0}, {3, 3, 0}, {3, 4, 0}, {3, 2, 0},
};

// Within each hole count: top, left, right, bottom.
const CPunchOption kNoPunch[] = {{0, 1}};
const CPunchOption kPuncherFolderRowPunches[] = {
    {0, 1}, {2, 4}, {2, 2}, {2, 3}, {2, 5}, {4, 4}, {4, 2}, {4, 3}, {4, 5},
};
const CPunchOption kPuncherFolderUsPunches[] = {
    {0, 1}, {2, 4}, {2, 2}, {2, 3}, {2, 5}, {3, 4}, {3, 2}, {3, 3}, {3, 5},
};
const CPunchOption kHolmirePunches[] = {{0, 1}, {1, 4}, {1, 2}, {1, 3}, {1, 5}};

// The family's own catalog lookup tables, filled once by InitConfigLUT.
CCatalogTable& CatalogTable()
{
    static CCatalogTable table;
    return table;
}

// Module names that have a catalog of their own, in byte order.
const char* const kCatalogModules[] = {
    "Dovrin", "ExternalFinisher", "Finisher", "HCS2_1", "HCS2_2", "HCS2_3", "Holmire",
    "PuncherFolder", "PuncherFolder_Punchkit_ROW", "PuncherFolder_Punchkit_US",
    "Puncher_Punchkit_ROW", "Puncher_Punchkit_US", "StackerStapler",
};

// Every key with a compiled-in catalog: the configurations, the two driver
// catalogs and the modules.
void ListCatalogs(const CatalogStore& store)
{
    const auto bind = [&store](const std::string& key) {
        DovrinCatalog catalog{nullptr, 0};
        // Every key listed here has a compiled-in catalog; a missing one stays unbound.
        if (TryGetDovrinCatalog(key, catalog))
            store(key, CatalogBlob{catalog.m_pData, catalog.m_iSize});
    };
    for (const DovrinConfiguration& row : kConfigurations)
        bind(std::string(row.identifier));
    bind("DRIVER_FAMILY");
    bind("DRIVER_GENERAL");
    for (const char* module : kCatalogModules)
        bind(module);
}

} // namespace

CDovrinCapabilities::CDovrinCapabilities() = default;

CDovrinCapabilities::~CDovrinCapabilities() = default;

const unsigned char* CDovrinCapabilities::GetConfiguration(std::string key)
{
    return CatalogTable().GetConfiguration(key);
}

int CDovrinCapabilities::GetBufferSize(std::string key)
{
    return CatalogTable().GetBufferSize(key);
}

void CDovrinCapabilities::InitConfigLUT()
{
    CatalogTable().FillOnce(ListCatalogs, kDefaultConfiguration);
}

std::string CDovrinCapabilities::GetDefaultConfiguration()
{
    return kDefaultConfiguration;
}

PaperSizeLimits CDovrinCapabilities::GetEnginePaperSizeLimits()
{
    return PaperSizeLimits{2030.0, 3200.0, 1778.0, 4880.0, PAPERSIZEUNIT_TENTH_MM};
}

std::vector<CModuleSpecification> CDovrinCapabilities::GetOutputFinisherModules()
{
    std::vector<CModuleSpecification> modules;
    modules.push_back(ModuleSpecOf("ExternalFinisher"));
    modules.push_back(ModuleSpecOf("Finisher"));
    modules.push_back(ModuleSpecOf("HCS2_1"));
    modules.back().AddInstance(ModuleSpecOf("HCS2_2"));
    modules.back().AddInstance(ModuleSpecOf("HCS2_3"));
    modules.push_back(ModuleSpecOf("PuncherFolder"));
    for (const char* kit : {"PuncherFolder_Punchkit_ROW", "PuncherFolder_Punchkit_US"})
    {
        modules.back().m_vOptions.push_back(ModuleSpecOf(kit));
        modules.back().m_iModuleKind = CModuleSpecification::MODULEKIND_OPTIONS;
    }
    modules.push_back(ModuleSpecOf("StackerStapler"));
    modules.push_back(ModuleSpecOf("Holmire"));
    for (const char* kit : {"Puncher_Punchkit_ROW", "Puncher_Punchkit_US"})
    {
        modules.back().m_vOptions.push_back(ModuleSpecOf(kit));
        modules.back().m_iModuleKind = CModuleSpecification::MODULEKIND_OPTIONS;
    }
    return modules;
}

CModuleSpecification CDovrinCapabilities::GetEngineModule()
{
    return ModuleSpecOf("Dovrin");
}

std::vector<CModuleSpecification> CDovrinCapabilities::GetPaperInputModules()
{
    return {};
}

std::string CDovrinCapabilities::GetModuleIdentifier(std::string deviceCode)
{
    for (const ModuleRow& row : kModules)
        if (row.deviceCode != nullptr && deviceCode == row.deviceCode)
            return row.name;
    return "";
}

std::string CDovrinCapabilities::GetSNMPIdentifier(std::string moduleName)
{
    const ModuleRow* row = FindModule(moduleName);
    return row != nullptr && row->deviceCode != nullptr ? row->deviceCode : "";
}

CModuleSpecification CDovrinCapabilities::GetModuleSpec(std::string moduleName)
{
    return ModuleSpecOf(moduleName);
}

std::vector<COutputLocation> CDovrinCapabilities::GetOutputLocations(std::string configuration)
{
    std::vector<COutputLocation> locations;
    uint16_t modules = 0;
    if (!TryFindModules(configuration, modules))
        return locations;
    for (const LocationRow& row : kLocations)
        if ((row.listedWith & modules) != 0)
            locations.emplace_back(row.name, row.offsetStack);
    return locations;
}

bool CDovrinCapabilities::GetOffsetStack(std::string locationName)
{
    const LocationRow* row = FindLocation(locationName);
    return row != nullptr && row->offsetStack;
}

std::string CDovrinCapabilities::GetJDFNameForOutputLocation(std::string locationName)
{
    const LocationRow* row = FindLocation(locationName);
    return row != nullptr ? row->jdfName : "";
}

std::string CDovrinCapabilities::GetModuleTypeForOutputLocation(std::string locationName)
{
    const LocationRow* row = FindLocation(locationName);
    return row != nullptr ? row->moduleType : "";
}

std::vector<CStapleOption> CDovrinCapabilities::GetStapleOptions(std::string configuration)
{
    std::vector<CStapleOption> options;
    uint16_t modules = 0;
    if (!TryFindModules(configuration, modules))
        return options;
    options.push_back(kNoStaple);
    if ((modules & (FINISHER | EXTERNAL_FINISHER | STACKER_STAPLER)) != 0)
        options.insert(options.end(), std::begin(kEdgeAndCornerStaples), std::end(kEdgeAndCornerStaples));
    return options;
}

std::vector<CFoldOption> CDovrinCapabilities::GetFoldOptions(std::string configuration)
{
    std::vector<CFoldOption> options;
    uint16_t modules = 0;
    if (!TryFindModules(configuration, modules))
        return options;
    options.push_back(CFoldOption{0});
    if ((modules & PUNCHER_FOLDER) != 0)
    {
        options.push_back(CFoldOption{8});  // Z-fold
        options.push_back(CFoldOption{7});  // half-fold
    }
    return options;
}

std::vector<CPunchOption> CDovrinCapabilities::GetPunchOptions(std::string configuration)
{
    uint16_t modules = 0;
    if (!TryFindModules(configuration, modules))
        return {};
    if ((modules & (PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_ROW)) == (PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_ROW))
        return {std::begin(kPuncherFolderRowPunches), std::end(kPuncherFolderRowPunches)};
    if ((modules & (PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_US)) == (PUNCHER_FOLDER | PUNCHER_FOLDER_KIT_US))
        return {std::begin(kPuncherFolderUsPunches), std::end(kPuncherFolderUsPunches)};
    if ((modules & HOLMIRE) != 0 && (modules & (PUNCHER_KIT_ROW | PUNCHER_KIT_US)) != 0)
        return {std::begin(kHolmirePunches), std::end(kHolmirePunches)};
    return {std::begin(kNoPunch), std::end(kNoPunch)};
}

std::vector<CPerfectBindOption> CDovrinCapabilities::GetPerfectBindOptions(std::string configuration)
{
    uint16_t modules = 0;
    if (!TryFindModules(configuration, modules))
        return {};
    return {CPerfectBindOption{0, 0}};
}

TrimmingCapabilities CDovrinCapabilities::GetTrimmingCapabilities(std::string configuration)
{
    return TrimmingServices::GetTrimmingCapabilities(configuration);
}

bool CDovrinCapabilities::IsTabDuplexAllowed()
{
    return true;
}

bool CDovrinCapabilities::IsOEMFinisher(std::string locationName)
{
    return GetModuleTypeForOutputLocation(locationName) == "OEM";
}
