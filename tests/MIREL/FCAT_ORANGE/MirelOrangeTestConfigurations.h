// The Mirel Orange family's configurations and catalog keys, as the tests build them.
#pragma once

#include <algorithm>
#include <iterator>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "ConfigurationNames.h"
#include "PrinterConfigurationServices.h"

namespace mireloranget
{

constexpr char kDefault[] =
    "MirelOrange$OptionalPuncher$OptionalPuncherNK7$OptionalSaddleStitcher$PerfectBinderN3$PuncherN3$StackerL4_1$"
    "StackerL4_2$StackerStaplerQR$TrimmerH6$TrimmerQ7";

// The punch unit with its NK7 kit, PuncherN3 and a stacker.
constexpr char kPunchNK7[] = "MirelOrange$OptionalPuncher$OptionalPuncherNK7$PuncherN3$StackerL4_1$StackerStaplerQR";

// The 16 optional modules; with the engine the 17 module names of the family.
constexpr const char* kOptionalModules[] = {
    "ExternalFinisher",
    "OptionalPuncher",
    "OptionalPuncherNK7",
    "OptionalPuncherNP7",
    "OptionalPuncherNS7",
    "OptionalPuncherNV7",
    "OptionalSaddleStitcher",
    "PerfectBinderN3",
    "PuncherN3",
    "StackerHCS3_1",
    "StackerHCS3_2",
    "StackerL4_1",
    "StackerL4_2",
    "StackerStaplerQR",
    "TrimmerH6",
    "TrimmerQ7",
};

// The module names, each a catalog key of its own.
inline std::vector<std::string> ModuleKeys()
{
    return captest::ModuleNames(kOptionalModules, "MirelOrange");
}

// ---- The family's configurations, built from its choice groups.

using Configuration = captest::ModelConfiguration;

inline std::vector<Configuration> AllConfigurations()
{
    using Choice = std::vector<std::string>;
    const std::vector<Choice> stapler = {{}, {"StackerStaplerQR"}, {"StackerStaplerQR", "OptionalSaddleStitcher"}};
    const std::vector<Choice> optionalPuncher = {{},
                                                 {"OptionalPuncher", "OptionalPuncherNK7"},
                                                 {"OptionalPuncher", "OptionalPuncherNP7"},
                                                 {"OptionalPuncher", "OptionalPuncherNS7"},
                                                 {"OptionalPuncher", "OptionalPuncherNV7"}};
    const std::vector<Choice> stackers = {
        {}, {"StackerHCS3_1"}, {"StackerHCS3_1", "StackerHCS3_2"}, {"StackerL4_1"}, {"StackerL4_1", "StackerL4_2"}};
    const std::vector<Choice> external = {{}, {"ExternalFinisher"}};
    const std::vector<Choice> binder = {{}, {"PerfectBinderN3"}};
    const std::vector<Choice> trimmers = {{}, {"TrimmerH6"}, {"TrimmerH6", "TrimmerQ7"}};
    const std::vector<Choice> puncher = {{}, {"PuncherN3"}};
    std::vector<Configuration> all;
    for (size_t a = 0; a < stapler.size(); ++a)
        for (size_t b = 0; b < optionalPuncher.size(); ++b)
            for (size_t c = 0; c < stackers.size(); ++c)
                for (size_t d = 0; d < external.size(); ++d)
                    for (size_t e = 0; e < binder.size(); ++e)
                        for (size_t f = 0; f < trimmers.size(); ++f)
                            for (size_t g = 0; g < puncher.size(); ++g)
                            {
                                if (b != 0 && a == 0)
                                    continue;  // the optional punch unit needs the stacker-stapler
                                if (a == 0 && c == 0)
                                    continue;  // the stacker-stapler or a stacker
                                if (d != 0 && ((c != 1 && c != 2) || e != 0))
                                    continue;  // external finisher only with HCS3, never with the binder
                                if (f != 0 && a != 2)
                                    continue;  // trimmers need the saddle stitcher
                                Configuration configuration;
                                for (const Choice* choice : {&stapler[a], &optionalPuncher[b], &stackers[c],
                                                             &external[d], &binder[e], &trimmers[f], &puncher[g]})
                                    configuration.modules.insert(choice->begin(), choice->end());
                                // Unsorted on purpose: the identifier comes from the normalisation.
                                std::list<std::string> names(configuration.modules.rbegin(),
                                                             configuration.modules.rend());
                                names.push_back("MirelOrange");
                                configuration.identifier =
                                    PrinterConfigurationServices::CreateConfigurationIdentifier(names);
                                all.push_back(configuration);
                            }
    return all;
}

inline const std::vector<Configuration>& Configurations()
{
    static const std::vector<Configuration> all = AllConfigurations();
    return all;
}

}  // namespace mireloranget
