// The Mirel Blue family's configurations, as the tests build them.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "PrinterConfigurationServices.h"

namespace mirelbluetest
{

constexpr char kDefault[] =
    "BookletFinisherQ7$FolderY9$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNX7$PuncherL4";

// ---- The family's configurations, built from its rule: one output module;
// with a finisher the folder, one punch kit with its unit and PuncherL4 each
// freely, and the inner trimmer with the booklet finisher only.

inline std::vector<std::string> AllConfigurations()
{
    using Names = std::vector<std::string>;
    std::vector<Names> sets = {{"CopyTray"}};
    const std::vector<Names> kits = {{},
                                     {"OptionalPuncher", "OptionalPuncherNX7"},
                                     {"OptionalPuncher", "OptionalPuncherNY7"},
                                     {"OptionalPuncher", "OptionalPuncherNZ7"},
                                     {"OptionalPuncher", "OptionalPuncherNH7"}};
    for (const char* finisher : {"BookletFinisherQ7", "StapleFinisherQ7"})
        for (int folder = 0; folder < 2; ++folder)
            for (int trimmer = 0; trimmer < 2; ++trimmer)
                for (const Names& kit : kits)
                    for (int l4 = 0; l4 < 2; ++l4)
                    {
                        if (trimmer && std::string(finisher) == "StapleFinisherQ7")
                            continue;
                        Names m = {finisher};
                        if (folder)
                            m.push_back("FolderY9");
                        if (trimmer)
                            m.push_back("InnerBookletTrimmerQ7");
                        m.insert(m.end(), kit.begin(), kit.end());
                        if (l4)
                            m.push_back("PuncherL4");
                        sets.push_back(m);
                    }
    std::vector<std::string> all;
    for (const Names& m : sets)
    {
        // Unsorted on purpose: the identifier comes from the normalisation.
        std::list<std::string> modules(m.rbegin(), m.rend());
        modules.push_back("MirelBlue");
        all.push_back(PrinterConfigurationServices::CreateConfigurationIdentifier(modules));
    }
    return all;
}

// The 11 optional module names, in byte order.
constexpr const char* kOptionalModules[] = {
    "BookletFinisherQ7",  "CopyTray",           "FolderY9",           "InnerBookletTrimmerQ7",
    "OptionalPuncher",    "OptionalPuncherNH7", "OptionalPuncherNX7", "OptionalPuncherNY7",
    "OptionalPuncherNZ7", "PuncherL4",          "StapleFinisherQ7"};

}  // namespace mirelbluetest
