// The X7Q3 family's configurations, as the tests build them.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "PrinterConfigurationServices.h"

namespace x7q3test
{

// Provides the tests with one ready-made configuration identifier, a function that enumerates the
// family's valid combinations and a table of the optional modules. The function first gathers
// plain lists of module names, group by group, and only then turns each list into an identifier
// through PrinterConfigurationServices. The default names the same modules as one of the
// enumerated sets. A module added to a group here also belongs in the table, which names each
// optional module the sets use but not the base X7Q3.
constexpr char kDefault[] =
    "FolderW8$OptionalPuncher$OptionalPuncherMJ5$OptionalSaddleStitcher$PerfectBinderH6$PuncherN3$StackerHCS3_1$"
    "StackerStaplerQZ$TrimmerH6$TrimmerQ7$X7Q3";

// ---- The family's configurations, built from its four module groups.

inline std::vector<std::string> AllConfigurations()
{
    using Names = std::vector<std::string>;
    // Holds optional modules only, since the base name is added at the end. The groups give 1 + 8
    // + 10 + 320 = 339 sets, no two alike, and none is empty.
    std::vector<Names> sets;
    sets.push_back({"CopyTray"});
    // Each bit switches one module on, independently of the others: mask 5 (binary 101) gives
    // StackerHCS3_1, ExternalFinisher and PuncherN3.
    for (int mask = 0; mask < 8; ++mask)
    {
        Names m = {"StackerHCS3_1"};
        if (mask & 1)
            m.push_back("ExternalFinisher");
        if (mask & 2)
            m.push_back("PerfectBinderH6");
        if (mask & 4)
            m.push_back("PuncherN3");
        sets.push_back(m);
    }
    // OptionalPuncherL4 comes with exactly one of its four extensions or not at all, so neither
    // part appears alone.
    const std::vector<Names> l4 = {{},
                                   {"OptionalPuncherL4", "OptionalPuncherExt2H"},
                                   {"OptionalPuncherL4", "OptionalPuncherExt23H"},
                                   {"OptionalPuncherL4", "OptionalPuncherExtF24H"},
                                   {"OptionalPuncherL4", "OptionalPuncherExtS4H"}};
    // Two saddle choices times five punch choices make 10 sets. The temporary vector lives until
    // the loop ends because the range-for binds it.
    for (const Names& saddle : std::vector<Names>{{}, {"OptionalSaddleStitcherZ3"}})
        for (const Names& punch : l4)
        {
            Names m = {"StackerStaplerZ3"};
            m.insert(m.end(), saddle.begin(), saddle.end());
            m.insert(m.end(), punch.begin(), punch.end());
            sets.push_back(m);
        }
    // ExternalFinisher appears only behind StackerHCS3_1 and never beside FolderW8, whereas
    // FolderW8 may also stand without the stacker.
    const std::vector<Names> stackers = {
        {}, {"StackerHCS3_1"}, {"StackerHCS3_1", "ExternalFinisher"}, {"FolderW8"}, {"StackerHCS3_1", "FolderW8"}};
    const std::vector<Names> m5 = {{},
                                   {"OptionalPuncher", "OptionalPuncherMJ5"},
                                   {"OptionalPuncher", "OptionalPuncherMF5"},
                                   {"OptionalPuncher", "OptionalPuncherMG5"}};
    // Each row extends the one before: TrimmerH6 needs the saddle stitcher, and TrimmerQ7 needs
    // TrimmerH6. Four independent switches would add invalid sets.
    const std::vector<Names> saddles = {{},
                                        {"OptionalSaddleStitcher"},
                                        {"OptionalSaddleStitcher", "TrimmerH6"},
                                        {"OptionalSaddleStitcher", "TrimmerH6", "TrimmerQ7"}};
    // 5 stackers x 2 x 2 x 4 punchers x 4 saddles = 320 sets.
    for (const Names& a : stackers)
        for (int binder = 0; binder < 2; ++binder)
            for (int n3 = 0; n3 < 2; ++n3)
                for (const Names& punch : m5)
                    for (const Names& saddle : saddles)
                    {
                        Names m = {"StackerStaplerQZ"};
                        m.insert(m.end(), a.begin(), a.end());
                        if (binder)
                            m.push_back("PerfectBinderH6");
                        if (n3)
                            m.push_back("PuncherN3");
                        m.insert(m.end(), punch.begin(), punch.end());
                        m.insert(m.end(), saddle.begin(), saddle.end());
                        sets.push_back(m);
                    }
    std::vector<std::string> all;
    for (const Names& m : sets)
    {
        // Unsorted on purpose: the identifier comes from the normalisation.
        std::list<std::string> modules(m.rbegin(), m.rend());
        // Added here once for all groups, so a new group must not name it itself.
        modules.push_back("X7Q3");
        all.push_back(PrinterConfigurationServices::CreateConfigurationIdentifier(modules));
    }
    return all;
}

// The 21 optional module names, in byte order.
constexpr const char* kOptionalModules[] = {"CopyTray",
                                            "ExternalFinisher",
                                            "FolderW8",
                                            "OptionalPuncher",
                                            "OptionalPuncherExt23H",
                                            "OptionalPuncherExt2H",
                                            "OptionalPuncherExtF24H",
                                            "OptionalPuncherExtS4H",
                                            "OptionalPuncherL4",
                                            "OptionalPuncherMF5",
                                            "OptionalPuncherMG5",
                                            "OptionalPuncherMJ5",
                                            "OptionalSaddleStitcher",
                                            "OptionalSaddleStitcherZ3",
                                            "PerfectBinderH6",
                                            "PuncherN3",
                                            "StackerHCS3_1",
                                            "StackerStaplerQZ",
                                            "StackerStaplerZ3",
                                            "TrimmerH6",
                                            "TrimmerQ7"};

}  // namespace x7q3test
