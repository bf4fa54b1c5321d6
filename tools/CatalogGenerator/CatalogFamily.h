#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The feature catalogs of one product family, described by a family file
// (README.md): one vocabulary, catalogs made of rule files, and configuration
// catalogs produced from the family's configurations and availability table.
class CatalogFamily
{
public:
    // One catalog in readable source form (tools/CatalogCompiler/README.md).
    struct Source
    {
        std::string key;   // the catalog table's key
        std::string text;  // a complete catalog source
    };

    // Reads the family file and every file it names. Names beginning with "@"
    // are taken from sharedFolder, the others from the family file's folder.
    // On failure error() holds "file:line: message".
    bool TryLoad(const std::string& familyPath, const std::string& sharedFolder);
    // The same from texts already read: files maps each name as written in the
    // family text (with its "@") to its content.
    bool TryLoadText(const std::string& familyText, const std::string& familyName,
                     const std::map<std::string, std::string>& files);

    // Every catalog of the family in ascending byte order of key: the named
    // catalogs and one per configuration.
    bool TryGenerate(std::vector<Source>& sources);

    // The configuration identifiers: the engine with one choice of every group,
    // names sorted by byte value and joined with "$", in ascending order.
    const std::vector<std::string>& configurations() const { return m_configurations; }

    // One configuration with the modules it holds beside the engine, as bits:
    // bit i stands for optionalModules()[i].
    struct ConfigurationRow
    {
        std::string identifier;
        uint32_t modules;
    };
    // The modules that configurations hold beside the engine, in ascending byte order.
    std::vector<std::string> optionalModules() const;
    // Every configuration in ascending order with its module bits; false, with
    // error(), when the family has more optional modules than bits.
    bool TryConfigurationRows(std::vector<ConfigurationRow>& rows);
    const std::string& error() const { return m_error; }

private:
    struct Attribute
    {
        std::string name;
        bool symbolic = true;
        std::vector<std::string> values;
        std::string bounds;  // numeric: "LOWER UPPER"
    };
    struct NamedCatalog
    {
        std::string key;
        std::vector<std::string> files;
        std::vector<std::pair<std::string, std::string>> placeholders;
        int line = 0;
    };
    struct Offer
    {
        std::string attribute;
        std::vector<std::string> values;
        std::vector<std::string> modules;  // empty: always
        int line = 0;
    };
    struct Unsupported
    {
        std::string attribute;
        std::vector<std::string> values;
        std::vector<std::string> trays;   // output trays, or input trays for sheets fed from them
        std::vector<std::string> unless;  // supported after all when one of these modules is installed
        int line = 0;
    };
    struct Requirement
    {
        std::string module;
        std::vector<std::string> anyOf;  // requires: one of them; excludes: none of them
    };
    struct Statement
    {
        int line;
        std::vector<std::string> words;
    };

    bool fail(const std::string& where, int line, const std::string& message);
    bool readVocabulary(const std::string& text, const std::string& name);
    bool parseFamily(const std::vector<Statement>& statements);
    bool checkValues(const std::string& attribute, const std::vector<std::string>& values, int line);
    const Attribute* findAttribute(const std::string& name) const;
    // With the availability of a configuration's modules, or every value available.
    std::string vocabularyText(const std::vector<std::string>* modules) const;
    bool isOffered(const std::string& attribute, const std::string& value,
                   const std::vector<std::string>& modules) const;
    // Whether a list of unsupported entries names the value at the tray for these modules.
    static bool isUnsupported(const std::vector<Unsupported>& entries, const std::string& attribute,
                              const std::string& value, const std::string& tray,
                              const std::vector<std::string>& modules);
    bool meetsRequirements(const std::vector<std::string>& modules) const;
    std::string labelWalk(const std::vector<std::string>& modules, const std::vector<std::string>& offeredTrays,
                          const std::vector<std::string>& offeredInputs) const;
    std::string configurationText(const std::vector<std::string>& modules) const;
    bool catalogText(const NamedCatalog& catalog, std::string& text);
    void formConfigurations();

    std::string m_familyName;
    std::map<std::string, std::string> m_files;
    std::string m_error;
    std::string m_vocabularyFile;
    std::vector<Attribute> m_attributes;
    std::vector<NamedCatalog> m_catalogs;
    std::string m_engine;
    std::vector<std::vector<std::vector<std::string>>> m_groups;  // group, choice, modules
    std::vector<Offer> m_offers;
    std::vector<Unsupported> m_unsupported;
    std::vector<Unsupported> m_unsupportedInput;
    std::vector<Requirement> m_requires;
    std::vector<Requirement> m_excludes;
    std::vector<std::string> m_labelWalk;  // output trays; empty: labels in rule order
    std::vector<std::string> m_configurations;
    std::map<std::string, std::vector<std::string>> m_modulesOf;  // configuration -> modules
};
