// A product family's facts as the shared family suite (tests/EveryFamily)
// checks them: one row per family, written beside the family's own tests as
// tests/<folder>/<Name>Facts.h with an inline <Name>Facts(). A field left at
// its default states nothing, and the check that reads it is skipped for the
// family.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FamilyCatalogTestSupport.h"
#include "ISystemCapabilities.h"

namespace familyfacts
{

using Symbolic = std::map<std::string, std::string>;
using Numeric = std::map<std::string, int>;
using Labels = std::vector<std::string>;

// Settings with more settings laid over them.
inline Symbolic With(Symbolic base, const Symbolic& more)
{
    for (const auto& m : more)
        base[m.first] = m.second;
    return base;
}

// What one catalog of the table states; -1 where a count is not stated.
struct StatedCatalog
{
    StatedCatalog(std::string key, int size = 0, int rules = -1, int labelCount = -1,
                  std::optional<Labels> labels = std::nullopt)
        : key(std::move(key)), size(size), rules(rules), labelCount(labelCount), labels(std::move(labels))
    {
    }

    std::string key;
    int size = 0;  // 0: not stated
    int rules = -1;
    int labelCount = -1;
    std::optional<Labels> labels;
};

// What the catalogs of all configurations state together; -1 where not stated.
// The least and the most of a count; -1 where not stated.
struct Range
{
    int least = -1;
    int most = -1;
};

struct ConfigurationCatalogFacts
{
    Range lengths;
    int distinctLengths = -1;
    long total = -1;
    Range rulesEach;
    long rules = -1;
    long unavailable = -1;
    Range unavailableEach;
    int unsupportedAtMost = -1;
    // Whether every rule is an availability rule ("SC_UNAVAILABLE_", "SC_UNSUPPORTED_").
    bool onlyAvailabilityRules = false;
    // Whether the label list holds exactly one label per rule.
    bool oneLabelPerRule = false;
    Range declaredLabelsEach;
    // Labels the rules use (the reader keeps only those).
    Range usedLabelsEach;
    // Rule labels (with their ":") every configuration carries exactly once.
    std::vector<std::string> everyConfigurationOnce;
};

// The rules of a chosen configuration's own catalog; -1 where a count is not stated.
struct RulesCase
{
    RulesCase(std::string configuration, int rules = -1, int unavailable = -1, int unsupported = -1,
              std::vector<std::string> heldOnce = {}, std::vector<std::string> held = {},
              std::vector<std::string> absentPrefixes = {})
        : configuration(std::move(configuration)), rules(rules), unavailable(unavailable), unsupported(unsupported),
          heldOnce(std::move(heldOnce)), held(std::move(held)), absentPrefixes(std::move(absentPrefixes))
    {
    }

    std::string configuration;
    int rules = -1;
    int unavailable = -1;
    int unsupported = -1;
    std::vector<std::string> heldOnce;  // each held exactly once
    std::vector<std::string> held;      // each held, perhaps more often
    std::vector<std::string> absentPrefixes;
};

struct LabelListCase
{
    std::string configuration;
    Labels labels;
};

// Settings laid over the family's plain job on the configuration's merged
// catalogs, and the labels of the rules they break (sorted; once per rule
// where the family counts per rule).
struct SettingsCase
{
    std::string name;
    std::string configuration;
    Symbolic symbolic;
    Numeric numeric;
    Labels broken;
};

// Which of the shared trimming rule's cases a configuration reaches.
struct TrimmingCaseCount
{
    std::string binder;  // the binder module whose presence parts B from C and D from E
    std::map<char, int> configurations;
    std::vector<std::pair<std::string, char>> texts;  // a text asked, and its case
};

// The trays a module brings, in the order the family walks its modules.
struct TrayWalkRow
{
    std::string module;
    std::vector<std::string> trays;
};

struct OutputLocationFacts
{
    std::vector<TrayWalkRow> walk;  // empty: not stated
    std::map<size_t, int> byLength;
    std::map<std::string, int> byTray;
    int distinctLists = -1;
    long entries = -1;
};

struct FamilyFacts
{
    std::string name;
    std::unique_ptr<ISystemCapabilities> (*make)() = nullptr;
    std::string engine;
    std::string defaultConfiguration;
    std::vector<std::string> configurations;
    // Module names with a catalog of their own.
    std::vector<std::string> moduleKeys;
    // What merging does with a module without a catalog.
    fcattest::MissingCatalog missingCatalog = fcattest::MissingCatalog::Fail;

    // ---- Every catalog
    int attributes = 0;
    int outputLocationValues = -1;
    int inputLocationValues = -1;
    // A text every catalog, written back, holds.
    std::string everyCatalogWrites;

    // ---- Stated catalogs
    std::vector<StatedCatalog> stated;
    // Keys with the same bytes, each in an array of its own.
    std::vector<std::vector<std::string>> sameBytes;
    // Rules of the stated module catalogs together.
    long statedModuleRules = -1;
    // Bytes of the module and driver catalogs together.
    long moduleAndDriverLength = -1;
    // Bytes of every catalog but "DEFAULT" together.
    long totalLength = -1;
    ConfigurationCatalogFacts configurationCatalogs;
    std::vector<RulesCase> rules;
    std::vector<LabelListCase> labelLists;

    // ---- The configurations' availability against the option answers
    // Trays the catalogs offer beside the configuration's own.
    std::vector<std::string> extraTrays;
    // Whether the catalog lists the trays in the order of the answer.
    bool traysInAnswerOrder = false;
    // Input trays modules bring beside the engine's.
    std::vector<TrayWalkRow> inputTrays;
    // Whether mixed punch edges come with hole counts only, not with a
    // unit's standard holes alone.
    bool mixedPunchEdgesNeedHoleCounts = true;
    // Modules whose presence offers mixed punch edges; empty: not stated.
    std::vector<std::string> mixedPunchEdgeModules;
    // Whether a binder offers mixed binding too.
    bool bindingOffersMixed = true;
    // Whether one- and three-side trimming follow the trimming answer.
    bool trimmingFollowsTheAnswer = false;

    // ---- Settings on merged catalogs
    // The plain job: the shared one with these laid over it.
    Symbolic plainJob;
    Numeric plainSizes;
    std::vector<fcattest::ModuleSwitch> moduleSwitches;
    bool brokenPerRule = false;
    std::vector<SettingsCase> settings;

    // ---- The capability answers over the configurations
    std::map<size_t, int> configurationsByNameCount;
    std::optional<TrimmingCaseCount> trimmingCases;
    std::optional<OutputLocationFacts> outputLocations;
};

// The identifiers of a family's modelled configurations.
template <class Configurations>
std::vector<std::string> IdentifiersOf(const Configurations& configurations)
{
    std::vector<std::string> identifiers;
    for (const auto& c : configurations)
        identifiers.push_back(c.identifier);
    return identifiers;
}

// A family's facts with its name, which is also its engine's, its
// capability class, its configurations (the default among them) and the
// module names with a catalog of their own.
template <class Capabilities>
FamilyFacts FactsOf(const std::string& name, const std::string& defaultConfiguration,
                    std::vector<std::string> configurations, std::vector<std::string> moduleKeys)
{
    FamilyFacts f;
    f.name = name;
    f.engine = name;
    f.make = [] { return std::unique_ptr<ISystemCapabilities>(new Capabilities()); };
    f.defaultConfiguration = defaultConfiguration;
    f.configurations = std::move(configurations);
    f.moduleKeys = std::move(moduleKeys);
    return f;
}

// The plain job every family's own lays over: A4 portrait, one-sided, no
// finishing, face down in normal order, header up, no covers or tabs.
inline Symbolic SharedPlainJob()
{
    return {
        {"stack_method", "NONE"},
        {"staple", "NONE"},
        {"staple_location", "NONE"},
        {"punch", "NONE"},
        {"punch_location", "NONE"},
        {"fold", "NONE"},
        {"plexity", "SIMPLEX"},
        {"face_direction", "DOWN"},
        {"header_direction", "UP"},
        {"sheet_order", "NORMAL"},
        {"info_orientation", "PORTRAIT"},
        {"has_tabs", "FALSE"},
        {"equal_set_size_after_folding", "TRUE"},
        {"is_tab", "FALSE"},
        {"perfect_bound", "NONE"},
        {"bind_location", "NONE"},
        {"print_side", "OUTSIDE"},
        {"saddle_press", "FALSE"},
        {"trimming", "NONE"},
        {"drv_collate", "TRUE"},
        {"drv_enable_snmp", "TRUE"},
        {"drv_auto_detect", "FALSE"},
        {"drv_frontcover_used", "FALSE"},
        {"drv_backcover_used", "FALSE"},
        {"drv_front_covertype", "COVER_TYPE_NONE"},
        {"drv_back_covertype", "COVER_TYPE_NONE"},
        {"drv_booklet", "FALSE"},
        {"drv_booklet_read", "FALSE"},
        {"drv_booklet_turnedge_read", "LEFT"},
        {"drv_booklet_turnedge", "LEFT"},
        {"drv_orientation", "PORTRAIT"},
        {"drv_pageorder", "FRONTTOBACK"},
        {"drv_pagespersheet", "PAGESPERSHEET1"},
        {"drv_pageprogram", "FALSE"},
        {"drv_face_direction", "DEFAULT"},
        {"drv_sheet_order", "DEFAULT"},
        {"drv_imageshift", "DEFAULT"},
        {"drv_media_has_tabs", "FALSE"},
        {"drv_frontcover_has_tabs", "FALSE"},
        {"drv_backcover_has_tabs", "FALSE"},
        {"drv_running_in_wow64", "FALSE"},
        {"drv_truetype_tab_font", "FALSE"},
    };
}

}  // namespace familyfacts
