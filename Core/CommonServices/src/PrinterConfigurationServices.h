#pragma once

#include <list>
#include <string>

// A printer configuration identifier names the engine and its installed
// modules: the module names, trimmed, without duplicates, in ascending byte
// order, joined with "$" ("FolderW8$StackerJ2_1$StackerJ2_2"). Capability
// tables are keyed by it and compared exactly, so every identifier must come
// through this normalisation. The empty identifier means no modules.
class PrinterConfigurationServices
{
public:
    virtual ~PrinterConfigurationServices();

    static const char* const SeparatorSymbol;  // "$"

    static std::string NormalizeConfigurationIdentifier(std::string identifier);
    static std::string NormalizeConfigurationIdentifier(std::list<std::string> modules);
    static std::string CreateConfigurationIdentifier(std::list<std::string> modules);

    // Both store the normalised result in configuration and return a copy.
    static std::string AppendToConfigurationIdentifier(std::string& configuration, std::string modules);
    // Pieces are compared before trimming: " A" is not removed by "A".
    static std::string RemoveFromConfigurationIdentifier(std::string& configuration, std::string modules);

    // Exact comparison of untrimmed pieces; false for an empty configuration.
    static bool ConfigurationContainsModule(std::string configuration, std::string module);
    // False when either identifier is empty.
    static bool ConfigurationContainsAllModules(std::string configuration, std::string modules);

    static int CountNumberOfModules(std::string identifier);
    // A piece counts once per stacker name part it contains.
    static int CountNumberOfStackerModules(std::string identifier);
};
