// The module names of a printer configuration identifier ("A$B$Engine").
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace captest
{

// The module names of a configuration identifier, in its order.
inline std::vector<std::string> ModulesOf(const std::string& identifier)
{
    std::vector<std::string> modules;
    size_t start = 0;
    for (size_t end; (end = identifier.find('$', start)) != std::string::npos; start = end + 1)
        modules.push_back(identifier.substr(start, end - start));
    modules.push_back(identifier.substr(start));
    return modules;
}

// Whether the identifier names the module (whole names, not parts of them).
inline bool Holds(const std::string& identifier, const std::string& module)
{
    const std::vector<std::string> modules = ModulesOf(identifier);
    return std::find(modules.begin(), modules.end(), module) != modules.end();
}

// One configuration of a family's model: its modules and its identifier.
struct ModelConfiguration
{
    std::set<std::string> modules;  // without the engine
    std::string identifier;

    bool Has(const char* module) const { return modules.count(module) == 1; }
};

// A family's module names: its optional modules and its engine, in byte order.
template <std::size_t N>
std::vector<std::string> ModuleNames(const char* const (&optional)[N], const std::string& engine)
{
    std::vector<std::string> names(std::begin(optional), std::end(optional));
    names.push_back(engine);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace captest
