// The Quarn family's configurations and catalog keys, as the tests build them.
#pragma once

#include <algorithm>
#include <iterator>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "ConfigurationNames.h"
#include "PrinterConfigurationServices.h"

namespace quarnt
{

// The names are joined by '$' in byte order, which puts the engine after the QM modules because
// 'M' sorts before 'u'. The first literal ends in '$', so both literals form one key of 13 names.
// AllConfigurations() reaches the same set through both HCS stackers with ExternalFinisher, the
// NK7 kit, the full saddle line, the folder, the binder and PuncherN3.
constexpr char kDefault[] =
    "ExternalFinisher$FolderW8$PerfectBinderL4$PuncherN3$QMOptionalPuncher$QMOptionalPuncherNK7$"
    "QMOptionalSaddleStitcherL4$Quarn$StackerHCS3_1$StackerHCS3_2$StackerStaplerQM$TrimmerH6$TrimmerQ7";

// The 17 optional modules; with the engine the 18 module names of the family.
constexpr const char* kOptionalModules[] = {
    "ExternalFinisher",
    "FolderW8",
    "PerfectBinderL4",
    "PuncherN3",
    "QMOptionalPuncher",
    "QMOptionalPuncherNK7",
    "QMOptionalPuncherNP7",
    "QMOptionalPuncherNS7",
    "QMOptionalPuncherNV7",
    "QMOptionalSaddleStitcherL4",
    "StackerHCS3_1",
    "StackerHCS3_2",
    "StackerJ2_1",
    "StackerJ2_2",
    "StackerStaplerQM",
    "TrimmerH6",
    "TrimmerQ7",
};

using Configuration = captest::ModelConfiguration;

// Three independent groups (stacking; the stacker-stapler line with its punch
// unit, saddle line, folder and binder; PuncherN3), less the two sets that
// hold neither a stacker nor the stacker-stapler.
inline std::vector<Configuration> AllConfigurations()
{
    using Choice = std::vector<std::string>;
    // The empty choice must stay first, since the loop below recognises a set without a stacker by
    // index 0. A second stacker appears only beside its first, and ExternalFinisher only beside
    // StackerHCS3_1.
    const std::vector<Choice> stacking = {{},
                                          {"StackerHCS3_1"},
                                          {"StackerHCS3_1", "StackerHCS3_2"},
                                          {"StackerHCS3_1", "ExternalFinisher"},
                                          {"StackerHCS3_1", "StackerHCS3_2", "ExternalFinisher"},
                                          {"StackerJ2_1"},
                                          {"StackerJ2_1", "StackerJ2_2"}};
    // The punch unit and its kit come together or not at all, and no choice holds two kits.
    const std::vector<Choice> punchUnit = {{},
                                           {"QMOptionalPuncher", "QMOptionalPuncherNK7"},
                                           {"QMOptionalPuncher", "QMOptionalPuncherNP7"},
                                           {"QMOptionalPuncher", "QMOptionalPuncherNS7"},
                                           {"QMOptionalPuncher", "QMOptionalPuncherNV7"}};
    // Each step builds on the one before: TrimmerH6 needs the saddle stitcher, and TrimmerQ7 needs
    // TrimmerH6.
    const std::vector<Choice> saddle = {{},
                                        {"QMOptionalSaddleStitcherL4"},
                                        {"QMOptionalSaddleStitcherL4", "TrimmerH6"},
                                        {"QMOptionalSaddleStitcherL4", "TrimmerH6", "TrimmerQ7"}};
    const std::vector<Choice> folder = {{}, {"FolderW8"}};
    const std::vector<Choice> binder = {{}, {"PerfectBinderL4"}};
    // Index 0 is the line without a stacker-stapler. The loops add 5 * 4 * 2 * 2 = 80 lines that
    // have one, 81 in all.
    std::vector<Choice> staplerLine = {{}};
    for (const Choice& p : punchUnit)
        for (const Choice& s : saddle)
            for (const Choice& f : folder)
                for (const Choice& b : binder)
                {
                    Choice line = {"StackerStaplerQM"};
                    for (const Choice* part : {&p, &s, &f, &b})
                        line.insert(line.end(), part->begin(), part->end());
                    staplerLine.push_back(line);
                }
    const std::vector<Choice> puncher = {{}, {"PuncherN3"}};
    std::vector<Configuration> all;
    for (size_t a = 0; a < stacking.size(); ++a)
        for (size_t b = 0; b < staplerLine.size(); ++b)
            for (const Choice& p : puncher)
            {
                // This drops both puncher choices, the empty set and PuncherN3 alone, so 7 * 81 *
                // 2 - 2 = 1132 configurations remain.
                if (a == 0 && b == 0)
                    continue;  // the stacker-stapler or a stacker
                Configuration configuration;
                // The cast adds the const that &staplerLine[b] lacks, because the braced list of a
                // range-for needs one element type.
                for (const Choice* choice : {&stacking[a], static_cast<const Choice*>(&staplerLine[b]), &p})
                    configuration.modules.insert(choice->begin(), choice->end());
                // Unsorted on purpose: the identifier comes from the normalisation.
                std::list<std::string> names(configuration.modules.rbegin(), configuration.modules.rend());
                // The engine goes into the identifier only; the configuration's module set holds
                // optional modules alone.
                names.push_back("Quarn");
                configuration.identifier = PrinterConfigurationServices::CreateConfigurationIdentifier(names);
                all.push_back(configuration);
            }
    return all;
}

inline const std::vector<Configuration>& Configurations()
{
    // Built on the first call and shared afterwards, so callers may keep the reference.
    // AllConfigurations() itself rebuilds the whole list on each call.
    static const std::vector<Configuration> all = AllConfigurations();
    return all;
}

// The module names, each a catalog key of its own.
inline std::vector<std::string> ModuleKeys()
{
    return captest::ModuleNames(kOptionalModules, "Quarn");
}

}  // namespace quarnt
