// The contract every family's capability object keeps: one typed test suite
// run over each family's own case tables. A family's test program writes its
// cases and instantiates the suite with them:
//
//   capcontract::FamilyCases MakeCases() { ... }
//   using DovrinFamily = capcontract::Family<CDovrinCapabilities, MakeCases>;
//   INSTANTIATE_TYPED_TEST_SUITE_P(Dovrin, FamilyCapabilitiesContract, DovrinFamily);
//
// What only one family does stays in that family's own tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CapabilityListText.h"
#include "CatalogTable.h"
#include "ConfigurationNames.h"
#include "FamilyConfiguration.h"
#include "ISystemCapabilities.h"

namespace capcontract
{

// A string asked as a configuration; most are none (every list empty).
struct StringCase
{
    std::string text;
    bool isConfiguration;
};

struct ModuleCase
{
    const char* name;
    const char* type;  // "" for an unknown name, which gives the empty record
    int order;
    bool requiresOption;
};

// A lookup and its answer: a device code and its module name, or a module
// name and its device code; "" when there is none.
struct CodeCase
{
    const char* asked;
    const char* answer;
};

struct LocationCase
{
    const char* location;
    bool offsetStack;
    const char* jdfName;
    const char* moduleType;
    bool oem;
};

// The locations as captest::Text writes them.
struct LocationListCase
{
    const char* configuration;
    const char* locations;
};

// The four option lists as captest::Text writes them.
struct FinishingCase
{
    const char* configuration;
    const char* staples;
    const char* folds;
    const char* punches;
    const char* bindings;
};

// The trimming capabilities of a text as captest::Text writes them.
struct TrimmingCase
{
    const char* modules;
    std::string capabilities;
};

// Trimming answers that recur across families, as captest::Text writes them.
const char kNoTrimming[] = "0 0 | -1 -1 -1 -1 unit3 | -1 -1 -1 -1 unit3 | -1 -1 -1 -1 unit3";
const char kBinderTrimming[] = "1 1 | 6.5 6.5 -1 6.5 unit3 | 39.5 39.5 -1 49.5 unit3 | 182 228.6 257 320 unit3";
// The shared saddle-line rule: both trimmers, the H6 trimmer alone and with a binder.
const char kBothTrimmers[] = "1 1 | 2 2 -1 2 unit3 | 15 15 -1 20 unit3 | 210 330.2 279.4 487.7 unit3";
const char kTrimmerH6[] = "1 0 | -1 -1 -1 2 unit3 | -1 -1 -1 20 unit3 | 210 330.2 -1 -1 unit3";
const char kTrimmerH6WithBinder[] = "1 1 | -1 -1 -1 2 unit3 | -1 -1 -1 20 unit3 | 210 330.2 -1 -1 unit3";

struct FamilyCases
{
    std::string engine;
    std::string defaultConfiguration;
    bool tabDuplexAllowed = false;
    std::string engineLimits;  // as captest::Text writes them

    // The family's model of its configurations, and its generated table.
    std::vector<std::string> configurations;
    size_t configurationCount = 0;
    const FamilyConfiguration* tableBegin = nullptr;
    const FamilyConfiguration* tableEnd = nullptr;
    // The modules configurations hold beside the engine, in byte order: bit i
    // of the table stands for the i-th.
    std::vector<std::string> optionalModules;
    // Whether the sets of modules are asked without the engine too.
    bool askWithoutEngine = false;
    std::vector<StringCase> notConfigurations;

    // The catalogs: module names with one of their own, the generated
    // lister, and where a fill made to fail part way fails.
    std::vector<std::string> moduleCatalogKeys;
    CatalogLister listCatalogs;
    size_t catalogCount = 0;
    std::vector<size_t> failAt;
    std::vector<std::string> notCatalogKeys;
    // Fills another family's catalog table first, where that family's tests want it.
    void (*fillAnotherFamily)() = nullptr;

    std::vector<ModuleCase> modules;
    std::vector<CodeCase> codesToModules;
    std::vector<CodeCase> modulesToCodes;
    std::vector<std::string> finisherModules;  // as captest::Describe writes them

    std::vector<LocationCase> locations;
    // A location IsOEMFinisher is asked about once its type says "OEM", and
    // one whose type is left alone.
    std::pair<const char*, const char*> oemProbe;
    std::vector<LocationListCase> locationLists;
    std::vector<FinishingCase> finishing;
    std::vector<TrimmingCase> trimming;
};

// Option lists several families answer, as captest::Text writes them.
const char kNoStaple[] = "(0,0,0)";
// One and two staples at the edges and corners.
const char kEdgeStaples[] = "(0,0,0) (2,6,0) (2,7,0) (2,8,0) (2,9,0) (3,1,0) (3,3,0) (3,4,0) (3,2,0)";
// Those and the saddle staples, pressed and not.
const char kSaddleStaples[] = "(0,0,0) (2,6,0) (2,7,0) (2,8,0) (2,9,0) (3,1,0) (3,3,0) (3,4,0) (3,2,0) (3,5,1) (3,5,0)";
const char kNoPunch[] = "(0,1)";
const char kNoBinding[] = "(0,0)";
const char kBinding[] = "(0,0) (1,3) (1,4) (1,1) (1,2)";

// The punch options of a configuration of a family with the four optional
// punch kits (modules kitPrefix + "NK7", "NP7", "NS7", "NV7") and the
// PuncherN3: none, then its kit's rows, then the puncher's.
inline std::string KitAndPuncherOptions(const captest::ModelConfiguration& configuration, const std::string& kitPrefix)
{
    const std::pair<const char*, const char*> kKits[] = {
        {"NK7", " (2,4) (2,2) (2,3) (2,5)"},
        {"NP7", " (2,4) (2,2) (2,3) (2,5) (3,4) (3,2) (3,3) (3,5)"},
        {"NS7", " (2,4) (2,2) (2,3) (2,5) (4,4) (4,2) (4,3) (4,5)"},
        {"NV7", " (4,4) (4,2) (4,3) (4,5)"},
    };
    std::string punches = kNoPunch;
    for (const auto& kit : kKits)
        if (configuration.modules.count(kitPrefix + kit.first) == 1)
            punches += kit.second;
    if (configuration.Has("PuncherN3"))
        punches += " (1,4) (1,2) (1,3) (1,5)";
    return punches;
}

// The cases a family's own start from: its engine (also its name), default
// configuration, tab duplex answer, engine limits (as captest::Text writes
// them), generated table and how many configurations it states.
template <size_t N>
FamilyCases CasesOf(std::string engine, std::string defaultConfiguration, bool tabDuplexAllowed,
                    std::string engineLimits, const FamilyConfiguration (&table)[N], size_t configurationCount)
{
    FamilyCases c;
    c.engine = std::move(engine);
    c.defaultConfiguration = std::move(defaultConfiguration);
    c.tabDuplexAllowed = tabDuplexAllowed;
    c.engineLimits = std::move(engineLimits);
    c.configurationCount = configurationCount;
    c.tableBegin = std::begin(table);
    c.tableEnd = std::end(table);
    return c;
}

using captest::Holds;
using captest::ModulesOf;

// Every key of the family's catalog table once it is filled.
inline std::vector<std::string> CatalogKeys(const FamilyCases& cases)
{
    std::vector<std::string> keys = cases.configurations;
    keys.insert(keys.end(), cases.moduleCatalogKeys.begin(), cases.moduleCatalogKeys.end());
    keys.insert(keys.end(), {"DRIVER_FAMILY", "DRIVER_GENERAL", "DEFAULT"});
    return keys;
}

// The traits the suite runs over: a family's capability class and the
// function that makes the family's cases (once).
template <typename FamilyCapabilities, FamilyCases (*MakeCases)()>
struct Family
{
    using Capabilities = FamilyCapabilities;
    static const FamilyCases& Cases()
    {
        static const FamilyCases cases = MakeCases();
        return cases;
    }
};

}  // namespace capcontract

template <typename Family>
class FamilyCapabilitiesContract : public ::testing::Test
{
};

TYPED_TEST_SUITE_P(FamilyCapabilitiesContract);

// ---- Configurations

// The generated table holds exactly the model's configurations, ascending,
// each with the bits of its modules.
TYPED_TEST_P(FamilyCapabilitiesContract, TheConfigurationTableHoldsEveryConfigurationWithItsModules)
{
    const capcontract::FamilyCases& c = TypeParam::Cases();
    std::vector<std::string> want = c.configurations;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(std::set<std::string>(want.begin(), want.end()).size(), c.configurationCount);
    EXPECT_TRUE(std::binary_search(want.begin(), want.end(), c.defaultConfiguration));
    std::vector<std::string> got;
    for (const FamilyConfiguration* row = c.tableBegin; row != c.tableEnd; ++row)
    {
        const std::string identifier(row->identifier);
        got.push_back(identifier);
        uint32_t bits = 0;
        for (size_t i = 0; i < c.optionalModules.size(); ++i)
            if (capcontract::Holds(identifier, c.optionalModules[i]))
                bits |= 1u << i;
        EXPECT_EQ(row->modules, bits) << identifier;
    }
    EXPECT_EQ(got, want);
}

// Every set of the optional modules is asked, with the engine (and without it
// where the family's tests want that): exactly the configurations answer,
// with every list and with a catalog, and only they and the module keys have
// catalogs.
TYPED_TEST_P(FamilyCapabilitiesContract, ExactlyTheConfigurationsAnswerOfAllModuleSets)
{
    const capcontract::FamilyCases& c = TypeParam::Cases();
    typename TypeParam::Capabilities caps;
    caps.InitConfigLUT();
    const std::set<std::string> expected(c.configurations.begin(), c.configurations.end());
    const std::set<std::string> moduleKeys(c.moduleCatalogKeys.begin(), c.moduleCatalogKeys.end());
    // The names in byte order, so that joining the chosen ones gives the identifier.
    std::vector<std::string> names = c.optionalModules;
    names.push_back(c.engine);
    std::sort(names.begin(), names.end());
    // The bit of each name; none for the engine.
    std::vector<unsigned long> bitOf;
    for (const std::string& name : names)
    {
        const size_t i =
            std::find(c.optionalModules.begin(), c.optionalModules.end(), name) - c.optionalModules.begin();
        bitOf.push_back(i < c.optionalModules.size() ? 1ul << i : 0);
    }
    std::set<std::string> known;
    size_t answered = 0;
    int mismatches = 0;
    std::string id;  // one buffer for the millions of identifiers asked
    id.reserve(1024);
    for (unsigned long mask = 0; mask < (1ul << c.optionalModules.size()); ++mask)
        for (bool engine : {true, false})
        {
            if (!engine && !c.askWithoutEngine)
                continue;
            id.clear();
            for (size_t n = 0; n < names.size(); ++n)
                if (bitOf[n] == 0 ? engine : (mask & bitOf[n]) != 0)
                    id.append(id.empty() ? "" : "$").append(names[n]);
            const bool member = expected.count(id) == 1;
            const bool catalog = member || moduleKeys.count(id) == 1;
            const bool locations = !caps.GetOutputLocations(id).empty();
            const bool agree =
                locations == member && !caps.GetStapleOptions(id).empty() == member &&
                !caps.GetFoldOptions(id).empty() == member && !caps.GetPunchOptions(id).empty() == member &&
                !caps.GetPerfectBindOptions(id).empty() == member &&
                (caps.GetConfiguration(id) != nullptr) == catalog && (caps.GetBufferSize(id) != 0) == catalog;
            if (!agree && ++mismatches <= 10)
                ADD_FAILURE() << "catalog or option lists disagree with the configurations for " << id;
            if (locations)
                known.insert(id);
            answered += member ? 1 : 0;
        }
    EXPECT_EQ(known, expected);
    EXPECT_EQ(answered, c.configurationCount);
}

TYPED_TEST_P(FamilyCapabilitiesContract, StringsThatAreNoConfigurationGiveEmptyAnswers)
{
    typename TypeParam::Capabilities caps;
    caps.InitConfigLUT();
    for (const capcontract::StringCase& s : TypeParam::Cases().notConfigurations)
    {
        SCOPED_TRACE(s.text);
        EXPECT_EQ(caps.GetOutputLocations(s.text).empty(), !s.isConfiguration);
        EXPECT_EQ(caps.GetStapleOptions(s.text).empty(), !s.isConfiguration);
        EXPECT_EQ(caps.GetFoldOptions(s.text).empty(), !s.isConfiguration);
        EXPECT_EQ(caps.GetPunchOptions(s.text).empty(), !s.isConfiguration);
        EXPECT_EQ(caps.GetPerfectBindOptions(s.text).empty(), !s.isConfiguration);
    }
}

// ---- Family constants

TYPED_TEST_P(FamilyCapabilitiesContract, FamilyConstants)
{
    const capcontract::FamilyCases& c = TypeParam::Cases();
    std::unique_ptr<ISystemCapabilities> caps(new typename TypeParam::Capabilities());
    for (int call = 0; call < 2; ++call)
    {
        EXPECT_EQ(caps->GetDefaultConfiguration(), c.defaultConfiguration);
        EXPECT_EQ(caps->IsTabDuplexAllowed(), c.tabDuplexAllowed);
        EXPECT_EQ(captest::Text(caps->GetEnginePaperSizeLimits()), c.engineLimits);
    }
    EXPECT_TRUE(caps->GetPaperInputModules().empty());
    EXPECT_EQ(captest::Describe(caps->GetEngineModule()), c.engine + "/ENGINE/100/kind0");
    EXPECT_EQ(captest::Describe(caps->GetEngineModule()), captest::Describe(caps->GetModuleSpec(c.engine)));
    EXPECT_TRUE(capcontract::Holds(caps->GetDefaultConfiguration(), caps->GetEngineModule().m_strModuleName));
}

// ---- Catalog lookup tables

// Runs in a fresh process, so no earlier test can have filled the tables.
TYPED_TEST_P(FamilyCapabilitiesContract, LookupsBeforeInitConfigLUTFindNothing)
{
    const capcontract::FamilyCases& c = TypeParam::Cases();
    const std::vector<std::string> keys = capcontract::CatalogKeys(c);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (c.fillAnotherFamily != nullptr)
                c.fillAnotherFamily();
            typename TypeParam::Capabilities caps;
            int wrong = 0;
            for (const std::string& key : keys)
                if (caps.GetConfiguration(key) != nullptr || caps.GetBufferSize(key) != 0)
                    ++wrong;
            caps.InitConfigLUT();
            for (const std::string& key : keys)
                if (caps.GetConfiguration(key) == nullptr)
                    ++wrong;
            std::exit(wrong == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TYPED_TEST_P(FamilyCapabilitiesContract, EveryKeyHasACatalogAfterInitConfigLUT)
{
    const capcontract::FamilyCases& c = TypeParam::Cases();
    typename TypeParam::Capabilities caps;
    caps.InitConfigLUT();
    const std::vector<std::string> keys = capcontract::CatalogKeys(c);
    ASSERT_EQ(keys.size(), c.catalogCount + 1);
    std::set<const unsigned char*> distinct;
    for (const std::string& key : keys)
    {
        SCOPED_TRACE(key);
        const unsigned char* blob = caps.GetConfiguration(key);
        ASSERT_NE(blob, nullptr);
        ASSERT_GT(caps.GetBufferSize(key), 9);
        EXPECT_EQ(std::memcmp(blob, "FCAT 2.1\0", 9), 0);
        distinct.insert(blob);
    }
    // "DEFAULT" shares the default configuration's catalog; every other key has its own.
    EXPECT_EQ(distinct.size(), keys.size() - 1);
    EXPECT_EQ(caps.GetConfiguration("DEFAULT"), caps.GetConfiguration(c.defaultConfiguration));
    EXPECT_EQ(caps.GetBufferSize("DEFAULT"), caps.GetBufferSize(c.defaultConfiguration));
    EXPECT_EQ(caps.GetConfiguration("DEFAULT"), caps.GetConfiguration(caps.GetDefaultConfiguration()));
}

TYPED_TEST_P(FamilyCapabilitiesContract, ASecondInitConfigLUTChangesNothingAndTablesOutliveTheObject)
{
    const std::vector<std::string> keys = capcontract::CatalogKeys(TypeParam::Cases());
    std::map<std::string, std::pair<const unsigned char*, int>> before;
    {
        std::unique_ptr<ISystemCapabilities> caps(new typename TypeParam::Capabilities());
        caps->InitConfigLUT();
        for (const std::string& key : keys)
            before[key] = {caps->GetConfiguration(key), caps->GetBufferSize(key)};
    }
    typename TypeParam::Capabilities other;
    other.InitConfigLUT();
    for (const auto& entry : before)
    {
        EXPECT_EQ(other.GetConfiguration(entry.first), entry.second.first) << entry.first;
        EXPECT_EQ(other.GetBufferSize(entry.first), entry.second.second) << entry.first;
    }
}

TYPED_TEST_P(FamilyCapabilitiesContract, KeysThatAreNoConfigurationOrModuleFindNothing)
{
    typename TypeParam::Capabilities caps;
    caps.InitConfigLUT();
    for (const std::string& key : TypeParam::Cases().notCatalogKeys)
    {
        EXPECT_EQ(caps.GetConfiguration(key), nullptr) << key;
        EXPECT_EQ(caps.GetBufferSize(key), 0) << key;
    }
}

// The lister hands over every catalog once, in ascending order of key; a fill
// that fails at any of them leaves the table empty, and the next fills it all.
TYPED_TEST_P(FamilyCapabilitiesContract, AFillThatFailsPartWayLeavesNothingBehind)
{
    const capcontract::FamilyCases& c = TypeParam::Cases();
    std::vector<std::string> listed;
    c.listCatalogs([&](const std::string& key, const CatalogBlob&) { listed.push_back(key); });
    ASSERT_EQ(listed.size(), c.catalogCount);
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), c.catalogCount);

    for (size_t k : c.failAt)
    {
        SCOPED_TRACE(k);
        CCatalogTable table;
        const auto failingAt = [&c, k](const CatalogStore& store) {
            size_t stored = 0;
            c.listCatalogs([&](const std::string& key, const CatalogBlob& blob) {
                if (++stored == k)
                    throw std::bad_alloc();
                store(key, blob);
            });
        };
        EXPECT_THROW(table.FillOnce(failingAt, c.defaultConfiguration), std::bad_alloc);
        EXPECT_TRUE(table.empty());
        EXPECT_EQ(table.GetConfiguration(c.defaultConfiguration), nullptr);
        EXPECT_EQ(table.GetBufferSize(c.defaultConfiguration), 0);
        table.FillOnce(c.listCatalogs, c.defaultConfiguration);
        EXPECT_EQ(table.size(), c.catalogCount + 1);
        EXPECT_NE(table.GetConfiguration("DEFAULT"), nullptr);
        EXPECT_EQ(table.GetConfiguration("DEFAULT"), table.GetConfiguration(c.defaultConfiguration));
    }
}

// ---- Modules

TYPED_TEST_P(FamilyCapabilitiesContract, DeviceCodesToModuleNames)
{
    typename TypeParam::Capabilities caps;
    for (const capcontract::CodeCase& c : TypeParam::Cases().codesToModules)
        EXPECT_EQ(caps.GetModuleIdentifier(c.asked), c.answer) << c.asked;
}

TYPED_TEST_P(FamilyCapabilitiesContract, ModuleNamesToDeviceCodes)
{
    typename TypeParam::Capabilities caps;
    for (const capcontract::CodeCase& c : TypeParam::Cases().modulesToCodes)
        EXPECT_EQ(caps.GetSNMPIdentifier(c.asked), c.answer) << c.asked;
}

TYPED_TEST_P(FamilyCapabilitiesContract, ModuleSpecOfEveryKnownName)
{
    typename TypeParam::Capabilities caps;
    for (const capcontract::ModuleCase& c : TypeParam::Cases().modules)
    {
        SCOPED_TRACE(c.name);
        const CModuleSpecification spec = caps.GetModuleSpec(c.name);
        const std::string name = c.type[0] != '\0' ? c.name : "";
        EXPECT_EQ(spec.m_strModuleType, c.type);
        EXPECT_EQ(spec.m_iOrder, c.order);
        EXPECT_EQ(spec.m_strModuleName, name);
        EXPECT_EQ(spec.m_strSecondName, name);
        EXPECT_EQ(spec.m_bRequiresOption, c.requiresOption);
        // Not even modules with instances or options come with their lists here.
        EXPECT_EQ(spec.m_iModuleKind, CModuleSpecification::MODULEKIND_SINGLE);
        EXPECT_TRUE(spec.m_vInstances.empty());
        EXPECT_TRUE(spec.m_vOptions.empty());
    }
}

TYPED_TEST_P(FamilyCapabilitiesContract, OutputFinisherModules)
{
    const std::vector<std::string>& want = TypeParam::Cases().finisherModules;
    typename TypeParam::Capabilities caps;
    std::vector<CModuleSpecification> first = caps.GetOutputFinisherModules();
    std::vector<std::string> got;
    for (const CModuleSpecification& m : first)
        got.push_back(captest::Describe(m));
    EXPECT_EQ(got, want);

    // Each call gives an independent copy.
    for (CModuleSpecification& m : first)
    {
        m.m_strModuleName = "changed";
        m.m_vInstances.clear();
        for (CModuleSpecification& o : m.m_vOptions)
            o.m_strModuleName = "changed";
    }
    got.clear();
    for (const CModuleSpecification& m : caps.GetOutputFinisherModules())
        got.push_back(captest::Describe(m));
    EXPECT_EQ(got, want);
}

// ---- Output locations

TYPED_TEST_P(FamilyCapabilitiesContract, QuestionsPerLocation)
{
    std::unique_ptr<ISystemCapabilities> caps(new typename TypeParam::Capabilities());
    for (const capcontract::LocationCase& c : TypeParam::Cases().locations)
    {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(caps->GetOffsetStack(c.location), c.offsetStack);
        EXPECT_EQ(caps->GetJDFNameForOutputLocation(c.location), c.jdfName);
        EXPECT_EQ(caps->GetModuleTypeForOutputLocation(c.location), c.moduleType);
        EXPECT_EQ(caps->IsOEMFinisher(c.location), c.oem);
    }
}

// IsOEMFinisher asks the object's own GetModuleTypeForOutputLocation.
TYPED_TEST_P(FamilyCapabilitiesContract, IsOEMFinisherAsksTheLocationType)
{
    class OemAt : public TypeParam::Capabilities
    {
    public:
        explicit OemAt(std::string location) : m_location(std::move(location)) {}
        std::string GetModuleTypeForOutputLocation(std::string locationName) override
        {
            return locationName == m_location ? "OEM"
                                              : TypeParam::Capabilities::GetModuleTypeForOutputLocation(locationName);
        }

    private:
        std::string m_location;
    };
    const auto probe = TypeParam::Cases().oemProbe;
    OemAt caps(probe.first);
    EXPECT_TRUE(caps.IsOEMFinisher(probe.first));
    EXPECT_FALSE(caps.IsOEMFinisher(probe.second));
}

TYPED_TEST_P(FamilyCapabilitiesContract, OutputLocationsOfTellingConfigurations)
{
    typename TypeParam::Capabilities caps;
    for (const capcontract::LocationListCase& c : TypeParam::Cases().locationLists)
        EXPECT_EQ(captest::Text(caps.GetOutputLocations(c.configuration)), c.locations) << c.configuration;
}

// ---- Finishing options

TYPED_TEST_P(FamilyCapabilitiesContract, FinishingOfTellingConfigurations)
{
    typename TypeParam::Capabilities caps;
    for (const capcontract::FinishingCase& c : TypeParam::Cases().finishing)
    {
        SCOPED_TRACE(c.configuration);
        EXPECT_EQ(captest::Text(caps.GetStapleOptions(c.configuration)), c.staples);
        EXPECT_EQ(captest::Text(caps.GetFoldOptions(c.configuration)), c.folds);
        EXPECT_EQ(captest::Text(caps.GetPunchOptions(c.configuration)), c.punches);
        EXPECT_EQ(captest::Text(caps.GetPerfectBindOptions(c.configuration)), c.bindings);
    }
}

TYPED_TEST_P(FamilyCapabilitiesContract, EachCallGivesAnIndependentList)
{
    const std::string id = TypeParam::Cases().defaultConfiguration;
    typename TypeParam::Capabilities caps;
    // What the caller does to one list leaves the next call's alone.
    const auto expectIndependent = [](auto get) {
        auto first = get();
        const std::string want = captest::Text(first);
        ASSERT_GE(first.size(), 1u) << want;
        first.front() = first.back();
        first.pop_back();
        EXPECT_EQ(captest::Text(get()), want);
    };
    expectIndependent([&] { return caps.GetOutputLocations(id); });
    expectIndependent([&] { return caps.GetStapleOptions(id); });
    expectIndependent([&] { return caps.GetFoldOptions(id); });
    expectIndependent([&] { return caps.GetPunchOptions(id); });
    expectIndependent([&] { return caps.GetPerfectBindOptions(id); });
}

TYPED_TEST_P(FamilyCapabilitiesContract, TrimmingCases)
{
    typename TypeParam::Capabilities caps;
    for (const capcontract::TrimmingCase& c : TypeParam::Cases().trimming)
        EXPECT_EQ(captest::Text(caps.GetTrimmingCapabilities(c.modules)), c.capabilities) << c.modules;
}

REGISTER_TYPED_TEST_SUITE_P(FamilyCapabilitiesContract, TheConfigurationTableHoldsEveryConfigurationWithItsModules,
                            ExactlyTheConfigurationsAnswerOfAllModuleSets,
                            StringsThatAreNoConfigurationGiveEmptyAnswers, FamilyConstants,
                            LookupsBeforeInitConfigLUTFindNothing, EveryKeyHasACatalogAfterInitConfigLUT,
                            ASecondInitConfigLUTChangesNothingAndTablesOutliveTheObject,
                            KeysThatAreNoConfigurationOrModuleFindNothing, AFillThatFailsPartWayLeavesNothingBehind,
                            DeviceCodesToModuleNames, ModuleNamesToDeviceCodes, ModuleSpecOfEveryKnownName,
                            OutputFinisherModules, QuestionsPerLocation, IsOEMFinisherAsksTheLocationType,
                            OutputLocationsOfTellingConfigurations, FinishingOfTellingConfigurations,
                            EachCallGivesAnIndependentList, TrimmingCases);
