// What the configuration pane's rows can make of a family's modules.
#pragma once

#include <algorithm>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ConfigurationNames.h"
#include "ISystemCapabilities.h"
#include "PrinterConfigurationServices.h"

namespace captest
{

// Every identifier the rows make, each row "Disable", "Enable" or one of its
// options, with the engine.
inline std::set<std::string> PaneCombinations(const std::vector<CModuleSpecification>& rows, const std::string& engine)
{
    std::set<std::string> made;
    // Choice 0: disabled, 1: enabled, 2 + i: option i.
    std::vector<size_t> choice(rows.size(), 0);
    for (;;)
    {
        std::list<std::string> modules = {engine};
        for (size_t r = 0; r < rows.size(); ++r)
        {
            if (choice[r] == 0)
                continue;
            modules.push_back(rows[r].m_strModuleName);
            if (choice[r] >= 2)
                for (const std::string& part : ModulesOf(rows[r].m_vOptions[choice[r] - 2].m_strModuleName))
                    modules.push_back(part);
        }
        made.insert(PrinterConfigurationServices::CreateConfigurationIdentifier(modules));
        size_t r = 0;
        while (r < rows.size() && ++choice[r] == 2 + rows[r].m_vOptions.size())
            choice[r++] = 0;
        if (r == rows.size())
            return made;
    }
}

// How many of the configurations choose each row's "Enable" or option, keyed
// "<row>:Enable" or "<row>:<option>": of a row's options the configuration
// holds wholly, the one naming the most modules is the chosen one.
inline std::map<std::string, int> ChosenOptionCounts(const std::vector<CModuleSpecification>& rows,
                                                     const std::vector<std::string>& configurations)
{
    std::map<std::string, int> counts;
    for (const std::string& id : configurations)
    {
        for (const CModuleSpecification& row : rows)
        {
            if (!Holds(id, row.m_strModuleName))
                continue;
            std::string chosen = "Enable";
            size_t names = 0;
            for (const CModuleSpecification& option : row.m_vOptions)
            {
                const std::vector<std::string> parts = ModulesOf(option.m_strModuleName);
                if (parts.size() > names &&
                    std::all_of(parts.begin(), parts.end(), [&](const std::string& p) { return Holds(id, p); }))
                {
                    chosen = option.m_strModuleName;
                    names = parts.size();
                }
            }
            ++counts[row.m_strModuleName + ":" + chosen];
        }
    }
    return counts;
}

}  // namespace captest
