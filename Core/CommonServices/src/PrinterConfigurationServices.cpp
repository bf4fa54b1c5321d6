/*
 * Edits and queries "$"-joined module lists as plain strings, keeping no state between calls.
 * Creating, appending and removing end in the list overload of NormalizeConfigurationIdentifier,
 * which trims, sorts and joins; the string overload only splits first. The queries and counters
 * work on the raw split pieces instead, so their answers depend on the spelling of the identifier
 * exactly as passed.
 */
#include "PrinterConfigurationServices.h"

#include <algorithm>
#include <vector>

#include "StringServices.h"

namespace
{

std::vector<std::string> Split(const std::string& identifier)
{
    std::vector<std::string> pieces;
    StringServices<std::string>::SplitString(identifier, PrinterConfigurationServices::SeparatorSymbol, pieces, false);
    return pieces;
}

bool Contains(const std::vector<std::string>& pieces, const std::string& module)
{
    return std::find(pieces.begin(), pieces.end(), module) != pieces.end();
}

}  // namespace

const char* const PrinterConfigurationServices::SeparatorSymbol = "$";

PrinterConfigurationServices::~PrinterConfigurationServices() = default;

std::string PrinterConfigurationServices::NormalizeConfigurationIdentifier(std::string identifier)
{
    if (identifier.empty())
        return std::string();
    std::vector<std::string> pieces = Split(identifier);
    return NormalizeConfigurationIdentifier(std::list<std::string>(pieces.begin(), pieces.end()));
}

std::string PrinterConfigurationServices::NormalizeConfigurationIdentifier(std::list<std::string> modules)
{
    std::vector<std::string> names;
    // Trim before sorting: names that differ only in surrounding blanks must become identical, or
    // they could survive the neighbour check below.
    for (const std::string& module : modules)
        names.push_back(StringServices<std::string>::Trim(module, " \r\n"));
    // std::string orders by unsigned bytes: "B" < "a", "A" < "A1".
    std::sort(names.begin(), names.end());

    std::string result;
    // Points into names, so that vector must not change while the loop runs.
    const std::string* previous = nullptr;
    for (const std::string& name : names)
    {
        // Sorting put duplicates side by side, so comparing with the last name written is enough:
        // "B ", "A", "", "B" become "A$B".
        if (name.empty() || (previous && *previous == name))
            continue;
        if (!result.empty())
            result += SeparatorSymbol;
        result += name;
        previous = &name;
    }
    return result;
}

std::string PrinterConfigurationServices::CreateConfigurationIdentifier(std::list<std::string> modules)
{
    return NormalizeConfigurationIdentifier(std::move(modules));
}

std::string PrinterConfigurationServices::AppendToConfigurationIdentifier(std::string& configuration,
                                                                          std::string modules)
{
    std::list<std::string> pieces;
    StringServices<std::string>::SplitString(configuration, SeparatorSymbol, pieces, false);
    // Relies on SplitString adding to pieces instead of clearing it, or the modules already
    // configured would be lost. An empty configuration then needs no special case.
    StringServices<std::string>::SplitString(modules, SeparatorSymbol, pieces, false);
    configuration = NormalizeConfigurationIdentifier(std::move(pieces));
    return configuration;
}

std::string PrinterConfigurationServices::RemoveFromConfigurationIdentifier(std::string& configuration,
                                                                            std::string modules)
{
    if (configuration.empty())
        return configuration;
    std::vector<std::string> pieces = Split(configuration);
    // Drops every occurrence of each listed module; a module that is not present changes nothing.
    for (const std::string& module : Split(modules))
        pieces.erase(std::remove(pieces.begin(), pieces.end(), module), pieces.end());
    // Runs even when nothing was removed, so the stored text can still change: "B$A" without "C"
    // becomes "A$B".
    configuration = NormalizeConfigurationIdentifier(std::list<std::string>(pieces.begin(), pieces.end()));
    return configuration;
}

bool PrinterConfigurationServices::ConfigurationContainsModule(std::string configuration, std::string module)
{
    if (configuration.empty())
        return false;
    return Contains(Split(configuration), module);
}

bool PrinterConfigurationServices::ConfigurationContainsAllModules(std::string configuration, std::string modules)
{
    if (configuration.empty() || modules.empty())
        return false;
    std::vector<std::string> pieces = Split(configuration);
    std::vector<std::string> wanted = Split(modules);
    size_t found = 0;
    for (const std::string& module : wanted)
    {
        if (Contains(pieces, module))
            ++found;
    }
    // Repeated wanted names are counted each time on both sides of this test, so "A$A" is found in
    // "A$B" with 2 of 2.
    return found == wanted.size();
}

int PrinterConfigurationServices::CountNumberOfModules(std::string identifier)
{
    if (identifier.empty())
        return 0;
    // Counts pieces, not distinct names: "A$A" gives 2.
    return static_cast<int>(Split(identifier).size());
}

int PrinterConfigurationServices::CountNumberOfStackerModules(std::string identifier)
{
    // Matched as substrings so that numbered instances count too:
    // "FolderW8$StackerJ2_1$StackerJ2_2" gives 2.
    static const char* const kStackerParts[] = {"StackerL4", "HCS2", "StackerJ2", "HCS3"};
    int count = 0;
    for (const std::string& piece : Split(identifier))
    {
        for (const char* part : kStackerParts)
        {
            if (piece.find(part) != std::string::npos)
                ++count;
        }
    }
    return count;
}
