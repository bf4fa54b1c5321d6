// The Dovrin family's configurations and catalog keys, as the tests build them.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "PrinterConfigurationServices.h"

namespace dovrintest
{

constexpr char kDefault[] = "Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_ROW$StackerStapler";

// ---- The family's configurations, built from its four module groups.

struct Configuration
{
    int a;  // 0 none, 1 ExternalFinisher, 2 StackerStapler
    int b;  // 0 none, 1 Finisher
    int c;  // 1, 2 or 3 HCS2 stackers
    int d;  // 0 none, 1 PuncherFolder ROW kit, 2 PuncherFolder US kit, 3 Holmire ROW kit, 4 Holmire US kit
    std::string identifier;
};

inline std::vector<Configuration> AllConfigurations()
{
    const std::vector<std::vector<std::string>> groupA = {{}, {"ExternalFinisher"}, {"StackerStapler"}};
    const std::vector<std::vector<std::string>> groupD = {{},
                                                          {"PuncherFolder", "PuncherFolder_Punchkit_ROW"},
                                                          {"PuncherFolder", "PuncherFolder_Punchkit_US"},
                                                          {"Holmire", "Puncher_Punchkit_ROW"},
                                                          {"Holmire", "Puncher_Punchkit_US"}};
    std::vector<Configuration> all;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 2; ++b)
            for (int c = 1; c <= 3; ++c)
                for (int d = 0; d < 5; ++d)
                {
                    // Unsorted on purpose: the identifier comes from the normalisation.
                    std::list<std::string> modules(groupD[d].begin(), groupD[d].end());
                    for (int i = c; i >= 1; --i)
                        modules.push_back("HCS2_" + std::to_string(i));
                    if (b == 1)
                        modules.push_back("Finisher");
                    modules.insert(modules.end(), groupA[a].begin(), groupA[a].end());
                    modules.push_back("Dovrin");
                    all.push_back({a, b, c, d, PrinterConfigurationServices::CreateConfigurationIdentifier(modules)});
                }
    return all;
}

// The catalog keys besides the configuration identifiers.
constexpr const char* kModuleKeys[] = {"Dovrin",
                                       "ExternalFinisher",
                                       "Finisher",
                                       "HCS2_1",
                                       "HCS2_2",
                                       "HCS2_3",
                                       "Holmire",
                                       "PuncherFolder",
                                       "PuncherFolder_Punchkit_ROW",
                                       "PuncherFolder_Punchkit_US",
                                       "Puncher_Punchkit_ROW",
                                       "Puncher_Punchkit_US",
                                       "StackerStapler"};

inline std::vector<std::string> AllCatalogKeys()
{
    std::vector<std::string> keys;
    for (const Configuration& c : AllConfigurations())
        keys.push_back(c.identifier);
    keys.insert(keys.end(), std::begin(kModuleKeys), std::end(kModuleKeys));
    keys.push_back("DRIVER_FAMILY");
    keys.push_back("DRIVER_GENERAL");
    keys.push_back("DEFAULT");
    return keys;
}

}  // namespace dovrintest
