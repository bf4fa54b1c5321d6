#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CapabilityListText.h"
#include "CatalogTable.h"
#include "DovrinCapabilities.h"
#include "MirelOrangeCapabilities.h"
#include "MirelOrangeCatalogData.h"
#include "MirelOrangeTestConfigurations.h"
#include "PrinterConfigurationServices.h"

using namespace mireloranget;

namespace {

using captest::Text;
// ---- Configurations

TEST(MirelOrangeConfigurationTest, TheModelGivesFiveHundredConfigurationsByNameCount)
{
    std::set<std::string> distinct;
    std::map<size_t, int> byNames;
    for (const Configuration& c : Configurations())
    {
        distinct.insert(c.identifier);
        ++byNames[c.modules.size() + 1];
    }
    EXPECT_EQ(distinct.size(), 500u);
    EXPECT_EQ(distinct.count(kDefault), 1u);
    const std::map<size_t, int> want = {{2, 3},   {3, 12},  {4, 25}, {5, 44}, {6, 75}, {7, 103},
                                        {8, 103}, {9, 79}, {10, 44}, {11, 12}};
    EXPECT_EQ(byNames, want);
}

// Every set of the 16 optional module names is asked, with and without the
// engine: exactly the 500 configurations answer, and they answer everywhere.
TEST(MirelOrangeConfigurationTest, ExactlyTheFiveHundredAnswerOfAllModuleSets)
{
    CMirelOrangeCapabilities caps;
    caps.InitConfigLUT();
    std::set<std::string> expected;
    for (const Configuration& c : Configurations())
        expected.insert(c.identifier);
    const std::vector<std::string> moduleKeys = ModuleKeys();

    const size_t count = sizeof(kOptionalModules) / sizeof(kOptionalModules[0]);
    std::set<std::string> known;
    int answered = 0;
    for (unsigned mask = 0; mask < (1u << count); ++mask)
        for (bool engine : {true, false})
        {
            std::list<std::string> modules;
            for (size_t i = 0; i < count; ++i)
                if (mask & (1u << i))
                    modules.push_back(kOptionalModules[i]);
            if (engine)
                modules.push_back("MirelOrange");
            const std::string id = PrinterConfigurationServices::CreateConfigurationIdentifier(modules);
            const bool member = expected.count(id) == 1;
            const bool isModuleKey = std::binary_search(moduleKeys.begin(), moduleKeys.end(), id);
            const bool locations = !caps.GetOutputLocations(id).empty();
            if (locations)
                known.insert(id);
            const bool agrees = locations == member && !caps.GetStapleOptions(id).empty() == member &&
                                !caps.GetFoldOptions(id).empty() == member &&
                                !caps.GetPunchOptions(id).empty() == member &&
                                !caps.GetPerfectBindOptions(id).empty() == member &&
                                (caps.GetConfiguration(id) != nullptr) == (member || isModuleKey) &&
                                (caps.GetBufferSize(id) != 0) == (member || isModuleKey);
            EXPECT_TRUE(agrees) << id;
            answered += member ? 1 : 0;
        }
    EXPECT_EQ(known, expected);
    EXPECT_EQ(answered, 500);
}

TEST(MirelOrangeConfigurationTest, StringsThatAreNoConfigurationGiveEmptyAnswers)
{
    const char* const unknown[] = {
        "",
        "MirelOrange",                                                   // engine alone
        "MirelOrange$PuncherN3",                                         // no stacker-stapler, no stacker
        "MirelOrange$PerfectBinderN3",
        "MirelOrange$OptionalPuncher$StackerStaplerQR",                  // unit without kit
        "MirelOrange$OptionalPuncherNK7$StackerStaplerQR",               // kit without unit
        "MirelOrange$OptionalPuncher$OptionalPuncherNK7$OptionalPuncherNP7$StackerStaplerQR",  // two kits
        "MirelOrange$OptionalPuncher$OptionalPuncherNK7$StackerHCS3_1",  // unit without the stacker-stapler
        "ExternalFinisher$MirelOrange$StackerL4_1",                      // external finisher with L4
        "ExternalFinisher$MirelOrange$StackerStaplerQR",
        "ExternalFinisher$MirelOrange$PerfectBinderN3$StackerHCS3_1",
        "MirelOrange$StackerStaplerQR$TrimmerH6",                        // trimmer without saddle stitcher
        "MirelOrange$OptionalSaddleStitcher$StackerStaplerQR$TrimmerQ7", // Q7 without H6
        "MirelOrange$StackerHCS3_2",                                     // second stacker alone
        "MirelOrange$StackerL4_2",
        "MirelOrange$StackerHCS3_1$StackerL4_1",                         // one of each kind
        "MirelOrange$OptionalSaddleStitcher$StackerHCS3_1",              // saddle stitcher without stapler
        "StackerStaplerQR$MirelOrange",                                  // not sorted
        "MirelOrange$StackerStaplerQR$StackerHCS3_1",
        "MirelOrange$StackerStaplerQR$",                                 // trailing separator
        "MirelOrange$$StackerStaplerQR",                                 // empty name
        " MirelOrange$StackerStaplerQR",                                 // not trimmed
        "MirelOrange$StackerStaplerQR\n",
        "mirelorange$stackerstaplerqr",                                  // letter case
        "DEFAULT",
        "DRIVER_FAMILY",
        "MirelBlue$StackerStaplerQR",                                    // another family
    };
    CMirelOrangeCapabilities caps;
    caps.InitConfigLUT();
    for (const char* id : unknown)
    {
        SCOPED_TRACE(id);
        EXPECT_TRUE(caps.GetOutputLocations(id).empty());
        EXPECT_TRUE(caps.GetStapleOptions(id).empty());
        EXPECT_TRUE(caps.GetFoldOptions(id).empty());
        EXPECT_TRUE(caps.GetPunchOptions(id).empty());
        EXPECT_TRUE(caps.GetPerfectBindOptions(id).empty());
    }
    // A NUL inside the string is part of it, not its end.
    EXPECT_TRUE(caps.GetOutputLocations(std::string("MirelOrange$StackerL4_1\0", 24)).empty());
}

// ---- Family constants

TEST(MirelOrangeCapabilitiesTest, FamilyConstants)
{
    std::unique_ptr<ISystemCapabilities> caps(new CMirelOrangeCapabilities());
    EXPECT_EQ(caps->GetDefaultConfiguration(), kDefault);
    EXPECT_EQ(caps->GetDefaultConfiguration(), caps->GetDefaultConfiguration());
    EXPECT_FALSE(caps->IsTabDuplexAllowed());
    EXPECT_TRUE(caps->GetPaperInputModules().empty());
    const PaperSizeLimits limits = caps->GetEnginePaperSizeLimits();
    EXPECT_EQ(limits.m_dMinWidth, 1397.0);
    EXPECT_EQ(limits.m_dMaxWidth, 3302.0);
    EXPECT_EQ(limits.m_dMinHeight, 1820.0);
    EXPECT_EQ(limits.m_dMaxHeight, 4877.0);
    EXPECT_EQ(limits.m_eUnit, PAPERSIZEUNIT_TENTH_MM);
}

// ---- Catalog lookup tables

// Runs in a fresh process, so no earlier test can have filled the tables;
// filling Dovrin's leaves this family's empty.
TEST(MirelOrangeCatalogTest, LookupsBeforeInitConfigLUTFindNothing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CDovrinCapabilities dovrin;
            dovrin.InitConfigLUT();
            CMirelOrangeCapabilities caps;
            int found = 0;
            for (const std::string& key : AllCatalogKeys())
                if (caps.GetConfiguration(key) != nullptr || caps.GetBufferSize(key) != 0)
                    ++found;
            caps.InitConfigLUT();
            for (const std::string& key : AllCatalogKeys())
                if (caps.GetConfiguration(key) == nullptr)
                    ++found;
            std::exit(found == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(MirelOrangeCatalogTest, EveryKeyHasACatalogAfterInitConfigLUT)
{
    CMirelOrangeCapabilities caps;
    caps.InitConfigLUT();
    std::set<const unsigned char*> distinct;
    for (const std::string& key : AllCatalogKeys())
    {
        SCOPED_TRACE(key);
        const unsigned char* blob = caps.GetConfiguration(key);
        ASSERT_NE(blob, nullptr);
        ASSERT_GT(caps.GetBufferSize(key), 9);
        EXPECT_EQ(std::memcmp(blob, "FCAT 2.1\0", 9), 0);
        distinct.insert(blob);
    }
    // "DEFAULT" shares the default configuration's catalog; every other key
    // has its own, the five punch keys included.
    EXPECT_EQ(distinct.size(), AllCatalogKeys().size() - 1);
    EXPECT_EQ(caps.GetConfiguration("DEFAULT"), caps.GetConfiguration(kDefault));
    EXPECT_EQ(caps.GetBufferSize("DEFAULT"), caps.GetBufferSize(kDefault));
}

TEST(MirelOrangeCatalogTest, ASecondInitConfigLUTChangesNothingAndTablesOutliveTheObject)
{
    std::map<std::string, std::pair<const unsigned char*, int>> before;
    {
        std::unique_ptr<ISystemCapabilities> caps(new CMirelOrangeCapabilities());
        caps->InitConfigLUT();
        for (const std::string& key : AllCatalogKeys())
            before[key] = {caps->GetConfiguration(key), caps->GetBufferSize(key)};
    }
    CMirelOrangeCapabilities other;
    other.InitConfigLUT();
    for (const auto& entry : before)
    {
        EXPECT_EQ(other.GetConfiguration(entry.first), entry.second.first) << entry.first;
        EXPECT_EQ(other.GetBufferSize(entry.first), entry.second.second) << entry.first;
    }
}

TEST(MirelOrangeCatalogTest, KeysThatAreNoConfigurationOrModuleFindNothing)
{
    CMirelOrangeCapabilities caps;
    caps.InitConfigLUT();
    const char* const unknown[] = {"", "StackerStaplerQR$MirelOrange", "MirelOrange$StackerStaplerQR$",
                                   " MirelOrange", "MirelOrange ", "default", "ADF", "CatchTray",
                                   "MirelOrange$PuncherN3", "Dovrin$HCS2_1", "MirelBlue"};
    for (const char* key : unknown)
    {
        EXPECT_EQ(caps.GetConfiguration(key), nullptr) << key;
        EXPECT_EQ(caps.GetBufferSize(key), 0) << key;
    }
}

// The family's lister hands over 519 catalogs, each key once; a fill that
// fails at any of them leaves the table empty, and the next fills all 520.
TEST(MirelOrangeCatalogTest, AFillThatFailsPartWayLeavesNothingBehind)
{
    std::vector<std::string> listed;
    MirelOrangeCatalogData::ListCatalogs([&](const std::string& key, const CatalogBlob&) { listed.push_back(key); });
    ASSERT_EQ(listed.size(), 519u);
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), 519u);

    for (size_t k : {size_t{1}, size_t{2}, size_t{250}, size_t{500}, size_t{501}, size_t{519}})
    {
        SCOPED_TRACE(k);
        CCatalogTable table;
        const auto failingAt = [k](const CatalogStore& store) {
            size_t stored = 0;
            MirelOrangeCatalogData::ListCatalogs([&](const std::string& key, const CatalogBlob& blob) {
                if (++stored == k)
                    throw std::bad_alloc();
                store(key, blob);
            });
        };
        EXPECT_THROW(table.FillOnce(failingAt, kDefault), std::bad_alloc);
        EXPECT_TRUE(table.empty());
        EXPECT_EQ(table.GetConfiguration(kDefault), nullptr);
        table.FillOnce(MirelOrangeCatalogData::ListCatalogs, kDefault);
        EXPECT_EQ(table.size(), 520u);
        EXPECT_NE(table.GetConfiguration("DEFAULT"), nullptr);
    }
}

// ---- Modules

std::string Describe(const CModuleSpecification& m)
{
    std::ostringstream out;
    out << m.m_strModuleName << "/" << m.m_strModuleType << "/" << m.m_iOrder << "/kind" << m.m_iModuleKind
        << (m.m_bRequiresOption ? "/requires" : "");
    if (m.m_strSecondName != m.m_strModuleName)
        out << "/second=" << m.m_strSecondName;
    if (!m.m_vInstances.empty())
    {
        out << " instances[";
        for (const CModuleSpecification& i : m.m_vInstances)
            out << " " << Describe(i);
        out << " ]";
    }
    if (!m.m_vOptions.empty())
        out << " options";
    return out.str();
}

TEST(MirelOrangeModuleTest, OutputFinisherModules)
{
    const std::vector<std::string> want = {
        "ExternalFinisher/OEM/505/kind0",
        "PerfectBinderN3/PERFECTBINDER/600/kind0",
        "PuncherN3/PUNCHER/300/kind0",
        "StackerL4_1/STACKER/500/kind1 instances[ StackerL4_1/STACKER/500/kind0 StackerL4_2/STACKER/501/kind0 ]",
        "StackerHCS3_1/STACKER/503/kind1 instances[ StackerHCS3_1/STACKER/503/kind0 "
        "StackerHCS3_2/STACKER/504/kind0 ]",
        "StackerStaplerQR/BASICFINISHER/800/kind0",
        "OptionalPuncher$OptionalPuncherNK7//0/kind0/second=",
        "OptionalPuncher$OptionalPuncherNP7//0/kind0/second=",
        "OptionalPuncher$OptionalPuncherNS7//0/kind0/second=",
        "OptionalPuncher$OptionalPuncherNV7//0/kind0/second=",
        "OptionalSaddleStitcher/SADDLESTITCHER/1100/kind0",
        "OptionalPuncher$OptionalPuncherNK7$OptionalSaddleStitcher//0/kind0/second=",
        "OptionalPuncher$OptionalPuncherNP7$OptionalSaddleStitcher//0/kind0/second=",
        "OptionalPuncher$OptionalPuncherNS7$OptionalSaddleStitcher//0/kind0/second=",
        "OptionalPuncher$OptionalPuncherNV7$OptionalSaddleStitcher//0/kind0/second=",
        "TrimmerQ7/TRIMMER/901/kind0",
        "TrimmerH6/TRIMMER/900/kind0",
    };
    CMirelOrangeCapabilities caps;
    std::vector<CModuleSpecification> first = caps.GetOutputFinisherModules();
    std::vector<std::string> got;
    for (const CModuleSpecification& m : first)
        got.push_back(Describe(m));
    EXPECT_EQ(got, want);

    // Each call gives an independent copy.
    first[3].m_vInstances.clear();
    first[0].m_strModuleName = "changed";
    got.clear();
    for (const CModuleSpecification& m : caps.GetOutputFinisherModules())
        got.push_back(Describe(m));
    EXPECT_EQ(got, want);
}

// Every module of a configuration is the engine, a listed module, an
// instance, or a part of a combination's name.
TEST(MirelOrangeModuleTest, ConfigurationsUseOnlyOfferedModules)
{
    CMirelOrangeCapabilities caps;
    std::set<std::string> offered;
    for (const CModuleSpecification& m : caps.GetOutputFinisherModules())
    {
        std::string name = m.m_strModuleName;
        for (size_t start = 0, end; start <= name.size(); start = end + 1)
        {
            end = std::min(name.find('$', start), name.size());
            offered.insert(name.substr(start, end - start));
        }
        for (const CModuleSpecification& i : m.m_vInstances)
            offered.insert(i.m_strModuleName);
    }
    std::set<std::string> used;
    for (const Configuration& c : Configurations())
        used.insert(c.modules.begin(), c.modules.end());
    EXPECT_EQ(offered, used);
    EXPECT_EQ(offered.count("MirelOrange"), 0u);
}

TEST(MirelOrangeModuleTest, DeviceCodesAndModuleNamesTranslateBothWays)
{
    struct Case { const char* code; const char* module; };
    const Case kCases[] = {
        {"ExternalFinisher", "ExternalFinisher"}, {"Puncher", "OptionalPuncher"},
        {"PuncherNK7", "OptionalPuncherNK7"},     {"PuncherNP7", "OptionalPuncherNP7"},
        {"PuncherNS7", "OptionalPuncherNS7"},     {"PuncherNV7", "OptionalPuncherNV7"},
        {"SaddleStitcher", "OptionalSaddleStitcher"}, {"PerfectBinderN3", "PerfectBinderN3"},
        {"PuncherN3", "PuncherN3"},               {"StackerL4_1", "StackerL4_1"},
        {"StackerL4_2", "StackerL4_2"},           {"StackerHCS3_1", "StackerHCS3_1"},
        {"StackerHCS3_2", "StackerHCS3_2"},       {"StackerStaplerQR", "StackerStaplerQR"},
        {"TrimmerQ7", "TrimmerQ7"},               {"TrimmerH6", "TrimmerH6"},
    };
    CMirelOrangeCapabilities caps;
    for (const Case& c : kCases)
    {
        EXPECT_EQ(caps.GetModuleIdentifier(c.code), c.module) << c.code;
        EXPECT_EQ(caps.GetSNMPIdentifier(c.module), c.code) << c.module;
        EXPECT_EQ(caps.GetModuleIdentifier(caps.GetSNMPIdentifier(c.module)), c.module);
    }
    for (const char* unknown : {"OptionalPuncher", "MirelOrange", "", "puncher", "PuncherN3 ", "SaddleStitcher$"})
        EXPECT_EQ(caps.GetModuleIdentifier(unknown), "") << unknown;
    for (const char* unknown : {"Puncher", "MirelOrange", "", "CatchTray", "ADF", "trimmerh6", "TrimmerH6 "})
        EXPECT_EQ(caps.GetSNMPIdentifier(unknown), "") << unknown;
}

TEST(MirelOrangeModuleTest, ModuleSpecOfEveryKnownName)
{
    struct Case { const char* name; const char* type; int order; bool requiresOption; };
    const Case kCases[] = {
        {"ADF", "PIM", 99, false},
        {"BufferUnit", "PIM", 2, false},
        {"CatchTray", "BASICFINISHER", 101, false},
        {"ExternalFinisher", "OEM", 505, false},
        {"InserterL4", "POST_INSERTER", 1000, false},
        {"InterfaceUnitQ7", "RELAYUNIT", 400, false},
        {"InternalPIM", "PIM", 3, false},
        {"MirelOrange", "ENGINE", 100, false},
        {"OptionalPuncher", "PUNCHER", 301, true},
        {"OptionalPuncherNK7", "PUNCHKIT", 700, false},
        {"OptionalPuncherNP7", "PUNCHKIT", 700, false},
        {"OptionalPuncherNS7", "PUNCHKIT", 700, false},
        {"OptionalPuncherNV7", "PUNCHKIT", 700, false},
        {"OptionalSaddleStitcher", "SADDLESTITCHER", 1100, false},
        {"PODDeckLightQG1", "PIM", 1, false},
        {"PODDeckQ7_1", "PIM", 1, false},
        {"PODDeckQ7_2", "PIM", 0, false},
        {"PerfectBinderN3", "PERFECTBINDER", 600, false},
        {"PuncherN3", "PUNCHER", 300, false},
        {"Scanner", "SCANNER", 200, false},
        {"StackByPassQ7", "PIM", 2, false},
        {"StackerHCS3_1", "STACKER", 503, false},
        {"StackerHCS3_2", "STACKER", 504, false},
        {"StackerL4_1", "STACKER", 500, false},
        {"StackerL4_2", "STACKER", 501, false},
        {"StackerStaplerQR", "BASICFINISHER", 800, false},
        {"TrimmerH6", "TRIMMER", 900, false},
        {"TrimmerQ7", "TRIMMER", 901, false},
        // Unknown names, combinations among them, give the empty record.
        {"", "", 0, false},
        {"OptionalPuncher$OptionalPuncherNK7", "", 0, false},
        {"stackerl4_1", "", 0, false},
        {"StackerL4_1 ", "", 0, false},
        {"StackerL4_1_TopTray", "", 0, false},
    };
    CMirelOrangeCapabilities caps;
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        const CModuleSpecification spec = caps.GetModuleSpec(c.name);
        const std::string name = c.type[0] != '\0' ? c.name : "";
        EXPECT_EQ(spec.m_strModuleType, c.type);
        EXPECT_EQ(spec.m_iOrder, c.order);
        EXPECT_EQ(spec.m_strModuleName, name);
        EXPECT_EQ(spec.m_strSecondName, name);
        EXPECT_EQ(spec.m_bRequiresOption, c.requiresOption);
        // Not even the first stackers come with instances here.
        EXPECT_EQ(spec.m_iModuleKind, CModuleSpecification::MODULEKIND_SINGLE);
        EXPECT_TRUE(spec.m_vInstances.empty());
        EXPECT_TRUE(spec.m_vOptions.empty());
    }
    EXPECT_EQ(Describe(caps.GetEngineModule()), Describe(caps.GetModuleSpec("MirelOrange")));
    EXPECT_EQ(Describe(caps.GetEngineModule()), "MirelOrange/ENGINE/100/kind0");
}

// ---- Output locations

TEST(MirelOrangeOutputLocationTest, QuestionsPerLocation)
{
    struct Case { const char* location; bool offsetStack; const char* jdfName; const char* moduleType; bool oem; };
    const Case kCases[] = {
        {"StackerStaplerQR_UpperTray", true, "StackerStapler_UpperTray", "BASICFINISHER", false},
        {"StackerStaplerQR_LowerTray", true, "StackerStapler_LowerTray", "BASICFINISHER", false},
        {"StackerStaplerQR_SaddleTray", false, "StackerStapler_SaddleTray", "SADDLESTITCHER", false},
        {"ExternalFinisher_Tray", true, "ExternalFinisher", "OEM", true},
        {"StackerL4_1_TopTray", false, "Stacker_1_TopTray", "STACKER", false},
        {"StackerL4_1_StackTray", true, "Stacker_1_StackTray", "STACKER", false},
        {"StackerL4_2_TopTray", false, "Stacker_2_TopTray", "STACKER", false},
        {"StackerL4_2_StackTray", true, "Stacker_2_StackTray", "STACKER", false},
        {"StackerHCS3_1_TopTray", false, "StackerHCS_1_TopTray", "STACKER", false},
        {"StackerHCS3_1_MainTray", true, "StackerHCS_1_MainTray", "STACKER", false},
        {"StackerHCS3_2_TopTray", false, "StackerHCS_2_TopTray", "STACKER", false},
        {"StackerHCS3_2_MainTray", true, "StackerHCS_2_MainTray", "STACKER", false},
        {"PerfectBinderN3_Tray", false, "PerfectBinder_Tray", "PERFECTBINDER", false},
        // Known although no configuration lists it.
        {"CatchTray_Tray", false, "CopyTray_Tray", "BASICFINISHER", false},
        // Unknown: a module name, a JDF name, another letter case, a blank, nothing.
        {"ExternalFinisher", false, "", "", false},
        {"StackerStapler_UpperTray", false, "", "", false},
        {"stackerl4_1_toptray", false, "", "", false},
        {"StackerStaplerQR_UpperTray ", false, "", "", false},
        {"", false, "", "", false},
    };
    std::unique_ptr<ISystemCapabilities> caps(new CMirelOrangeCapabilities());
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(caps->GetOffsetStack(c.location), c.offsetStack);
        EXPECT_EQ(caps->GetJDFNameForOutputLocation(c.location), c.jdfName);
        EXPECT_EQ(caps->GetModuleTypeForOutputLocation(c.location), c.moduleType);
        EXPECT_EQ(caps->IsOEMFinisher(c.location), c.oem);
    }
}

TEST(MirelOrangeOutputLocationTest, TellingConfigurations)
{
    struct Case { const char* configuration; const char* locations; };
    const Case kCases[] = {
        {"MirelOrange$StackerStaplerQR", "StackerStaplerQR_UpperTray StackerStaplerQR_LowerTray"},
        {"MirelOrange$StackerHCS3_1", "StackerHCS3_1_TopTray- StackerHCS3_1_MainTray"},
        {"MirelOrange$StackerL4_1", "StackerL4_1_TopTray- StackerL4_1_StackTray"},
        {"MirelOrange$PerfectBinderN3$StackerStaplerQR",
         "StackerStaplerQR_UpperTray StackerStaplerQR_LowerTray PerfectBinderN3_Tray-"},
        // The external finisher's tray follows the stacker-stapler's, although its name sorts first.
        {"ExternalFinisher$MirelOrange$StackerHCS3_1",
         "ExternalFinisher_Tray StackerHCS3_1_TopTray- StackerHCS3_1_MainTray"},
        {"ExternalFinisher$MirelOrange$StackerHCS3_1$StackerStaplerQR",
         "StackerStaplerQR_UpperTray StackerStaplerQR_LowerTray ExternalFinisher_Tray StackerHCS3_1_TopTray- "
         "StackerHCS3_1_MainTray"},
        {"MirelOrange$OptionalPuncher$OptionalPuncherNV7$PuncherN3$StackerStaplerQR",
         "StackerStaplerQR_UpperTray StackerStaplerQR_LowerTray"},
        {"MirelOrange$OptionalSaddleStitcher$StackerStaplerQR$TrimmerH6$TrimmerQ7",
         "StackerStaplerQR_UpperTray StackerStaplerQR_LowerTray StackerStaplerQR_SaddleTray-"},
        {"MirelOrange$OptionalSaddleStitcher$PerfectBinderN3$StackerL4_1$StackerL4_2$StackerStaplerQR",
         "StackerStaplerQR_UpperTray StackerStaplerQR_LowerTray StackerStaplerQR_SaddleTray- StackerL4_1_TopTray- "
         "StackerL4_1_StackTray StackerL4_2_TopTray- StackerL4_2_StackTray PerfectBinderN3_Tray-"},
        {"ExternalFinisher$MirelOrange$OptionalPuncher$OptionalPuncherNK7$OptionalSaddleStitcher$PuncherN3$"
         "StackerHCS3_1$StackerHCS3_2$StackerStaplerQR",
         "StackerStaplerQR_UpperTray StackerStaplerQR_LowerTray StackerStaplerQR_SaddleTray- ExternalFinisher_Tray "
         "StackerHCS3_1_TopTray- StackerHCS3_1_MainTray StackerHCS3_2_TopTray- StackerHCS3_2_MainTray"},
        {"MirelOrange$StackerHCS3_1$StackerStaplerQR",
         "StackerStaplerQR_UpperTray StackerStaplerQR_LowerTray StackerHCS3_1_TopTray- StackerHCS3_1_MainTray"},
        {"MirelOrange$StackerStaplerQR$StackerHCS3_1", ""},
    };
    CMirelOrangeCapabilities caps;
    for (const Case& c : kCases)
        EXPECT_EQ(Text(caps.GetOutputLocations(c.configuration)), c.locations) << c.configuration;
}

// The walk over the installed modules, the lengths of the lists and how many
// configurations list each tray.
TEST(MirelOrangeOutputLocationTest, EveryConfigurationListsTheTraysOfItsModules)
{
    struct Row { const char* module; std::vector<const char*> trays; };
    const Row kWalk[] = {
        {"StackerStaplerQR", {"StackerStaplerQR_UpperTray", "StackerStaplerQR_LowerTray"}},
        {"OptionalSaddleStitcher", {"StackerStaplerQR_SaddleTray"}},
        {"ExternalFinisher", {"ExternalFinisher_Tray"}},
        {"StackerL4_1", {"StackerL4_1_TopTray", "StackerL4_1_StackTray"}},
        {"StackerL4_2", {"StackerL4_2_TopTray", "StackerL4_2_StackTray"}},
        {"StackerHCS3_1", {"StackerHCS3_1_TopTray", "StackerHCS3_1_MainTray"}},
        {"StackerHCS3_2", {"StackerHCS3_2_TopTray", "StackerHCS3_2_MainTray"}},
        {"PerfectBinderN3", {"PerfectBinderN3_Tray"}},
    };
    CMirelOrangeCapabilities caps;
    std::map<size_t, int> byLength;
    std::map<std::string, int> byTray;
    std::set<std::string> distinctLists;
    for (const Configuration& c : Configurations())
    {
        SCOPED_TRACE(c.identifier);
        std::vector<std::string> want;
        for (const Row& row : kWalk)
            if (c.Has(row.module))
                want.insert(want.end(), row.trays.begin(), row.trays.end());
        const std::vector<COutputLocation> got = caps.GetOutputLocations(c.identifier);
        std::vector<std::string> names;
        for (const COutputLocation& l : got)
        {
            names.push_back(l.m_strLocationName);
            ++byTray[l.m_strLocationName];
            EXPECT_EQ(l.m_bOffsetStack, caps.GetOffsetStack(l.m_strLocationName));
        }
        EXPECT_EQ(names, want);
        ++byLength[got.size()];
        distinctLists.insert(Text(got));
        // Two calls give equal, independent lists.
        std::vector<COutputLocation> again = caps.GetOutputLocations(c.identifier);
        again.front().m_strLocationName = "changed";
        EXPECT_EQ(Text(caps.GetOutputLocations(c.identifier)), Text(got));
    }
    EXPECT_EQ(byLength, (std::map<size_t, int>{{2, 14}, {3, 46}, {4, 54}, {5, 96}, {6, 110}, {7, 90}, {8, 90}}));
    EXPECT_EQ(distinctLists.size(), 34u);
    const std::map<std::string, int> wantByTray = {
        {"StackerStaplerQR_UpperTray", 480}, {"StackerStaplerQR_LowerTray", 480},
        {"StackerStaplerQR_SaddleTray", 360}, {"ExternalFinisher_Tray", 84},
        {"StackerL4_1_TopTray", 168},        {"StackerL4_1_StackTray", 168},
        {"StackerL4_2_TopTray", 84},         {"StackerL4_2_StackTray", 84},
        {"StackerHCS3_1_TopTray", 252},      {"StackerHCS3_1_MainTray", 252},
        {"StackerHCS3_2_TopTray", 126},      {"StackerHCS3_2_MainTray", 126},
        {"PerfectBinderN3_Tray", 208},
    };
    EXPECT_EQ(byTray, wantByTray);
}

// ---- Finishing options

const char kNoStaple[] = "(0,0,0)";
const char kStapler[] = "(0,0,0) (2,6,0) (2,7,0) (2,8,0) (2,9,0) (3,1,0) (3,3,0) (3,4,0) (3,2,0)";
const char kSaddle[] =
    "(0,0,0) (2,6,0) (2,7,0) (2,8,0) (2,9,0) (3,1,0) (3,3,0) (3,4,0) (3,2,0) (3,5,1) (3,5,0)";
const char kNoBinding[] = "(0,0)";
const char kBinding[] = "(0,0) (1,3) (1,4) (1,1) (1,2)";

TEST(MirelOrangeFinishingTest, TellingConfigurations)
{
    struct Case { const char* configuration; const char* staples; const char* folds; const char* punches; const char* bindings; };
    const Case kCases[] = {
        {"MirelOrange$StackerL4_1", kNoStaple, "0", "(0,1)", kNoBinding},
        {"MirelOrange$StackerStaplerQR", kStapler, "0", "(0,1)", kNoBinding},
        {"MirelOrange$OptionalSaddleStitcher$StackerStaplerQR", kSaddle, "0 1", "(0,1)", kNoBinding},
        {"MirelOrange$PuncherN3$StackerStaplerQR", kStapler, "0", "(0,1) (1,4) (1,2) (1,3) (1,5)", kNoBinding},
        {"MirelOrange$OptionalPuncher$OptionalPuncherNV7$StackerStaplerQR", kStapler, "0",
         "(0,1) (4,4) (4,2) (4,3) (4,5)", kNoBinding},
        {"MirelOrange$OptionalPuncher$OptionalPuncherNP7$PuncherN3$StackerStaplerQR", kStapler, "0",
         "(0,1) (2,4) (2,2) (2,3) (2,5) (3,4) (3,2) (3,3) (3,5) (1,4) (1,2) (1,3) (1,5)", kNoBinding},
        {"MirelOrange$OptionalPuncher$OptionalPuncherNS7$StackerStaplerQR", kStapler, "0",
         "(0,1) (2,4) (2,2) (2,3) (2,5) (4,4) (4,2) (4,3) (4,5)", kNoBinding},
        {"MirelOrange$PerfectBinderN3$StackerHCS3_1", kNoStaple, "0", "(0,1)", kBinding},
        {"ExternalFinisher$MirelOrange$StackerHCS3_1", kNoStaple, "0", "(0,1)", kNoBinding},
        {"MirelOrange$OptionalSaddleStitcher$PerfectBinderN3$StackerStaplerQR$TrimmerH6$TrimmerQ7", kSaddle, "0 1",
         "(0,1)", kBinding},
        {kDefault, kSaddle, "0 1", "(0,1) (2,4) (2,2) (2,3) (2,5) (1,4) (1,2) (1,3) (1,5)", kBinding},
    };
    CMirelOrangeCapabilities caps;
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.configuration);
        EXPECT_EQ(Text(caps.GetStapleOptions(c.configuration)), c.staples);
        EXPECT_EQ(Text(caps.GetFoldOptions(c.configuration)), c.folds);
        EXPECT_EQ(Text(caps.GetPunchOptions(c.configuration)), c.punches);
        EXPECT_EQ(Text(caps.GetPerfectBindOptions(c.configuration)), c.bindings);
    }
}

TEST(MirelOrangeFinishingTest, EveryConfigurationFollowsItsModules)
{
    struct Kit { const char* module; const char* rows; };
    const Kit kKits[] = {
        {"OptionalPuncherNK7", " (2,4) (2,2) (2,3) (2,5)"},
        {"OptionalPuncherNP7", " (2,4) (2,2) (2,3) (2,5) (3,4) (3,2) (3,3) (3,5)"},
        {"OptionalPuncherNS7", " (2,4) (2,2) (2,3) (2,5) (4,4) (4,2) (4,3) (4,5)"},
        {"OptionalPuncherNV7", " (4,4) (4,2) (4,3) (4,5)"},
    };
    CMirelOrangeCapabilities caps;
    std::map<std::string, int> stapleLists;
    std::map<size_t, int> punchLengths;
    std::set<std::string> punchLists;
    int withFold = 0;
    int withBinding = 0;
    for (const Configuration& c : Configurations())
    {
        SCOPED_TRACE(c.identifier);
        const std::string staples = Text(caps.GetStapleOptions(c.identifier));
        ++stapleLists[staples];
        EXPECT_EQ(staples, c.Has("OptionalSaddleStitcher") ? kSaddle : c.Has("StackerStaplerQR") ? kStapler : kNoStaple);
        const std::string folds = Text(caps.GetFoldOptions(c.identifier));
        EXPECT_EQ(folds, c.Has("OptionalSaddleStitcher") ? "0 1" : "0");
        withFold += folds == "0 1" ? 1 : 0;

        std::string punches = "(0,1)";
        for (const Kit& kit : kKits)
            if (c.Has(kit.module))
                punches += kit.rows;
        if (c.Has("PuncherN3"))
            punches += " (1,4) (1,2) (1,3) (1,5)";
        const std::vector<CPunchOption> gotPunches = caps.GetPunchOptions(c.identifier);
        EXPECT_EQ(Text(gotPunches), punches);
        ++punchLengths[gotPunches.size()];
        punchLists.insert(punches);

        const std::string bindings = Text(caps.GetPerfectBindOptions(c.identifier));
        EXPECT_EQ(bindings, c.Has("PerfectBinderN3") ? kBinding : kNoBinding);
        withBinding += bindings == kBinding ? 1 : 0;
    }
    EXPECT_EQ(stapleLists, (std::map<std::string, int>{{kNoStaple, 20}, {kStapler, 120}, {kSaddle, 360}}));
    EXPECT_EQ(withFold, 360);
    EXPECT_EQ(punchLengths, (std::map<size_t, int>{{1, 58}, {5, 154}, {9, 192}, {13, 96}}));
    EXPECT_EQ(punchLists.size(), 10u);
    EXPECT_EQ(withBinding, 208);
}

// Which trimming case each configuration reaches, whole and as the finisher
// part alone (without the engine); the cases themselves are the shared rule's.
TEST(MirelOrangeFinishingTest, TrimmingCasesOfTheConfigurations)
{
    CMirelOrangeCapabilities caps;
    const auto caseOf = [&caps](const std::string& modules) {
        const TrimmingCapabilities t = caps.GetTrimmingCapabilities(modules);
        if (t.m_iTrimSizeAllowed == 0)
            return 'E';
        if (t.m_ThirdLimits.m_dMinHeight == 279.4)
            return 'A';
        if (t.m_ThirdLimits.m_dMinWidth == 182.0)
            return 'D';
        return t.m_iFinishedSizeAllowed == 1 ? 'B' : 'C';
    };
    std::map<char, int> byCase;
    for (const Configuration& c : Configurations())
    {
        const char whole = caseOf(c.identifier);
        std::list<std::string> finishers(c.modules.begin(), c.modules.end());
        EXPECT_EQ(caseOf(PrinterConfigurationServices::CreateConfigurationIdentifier(finishers)), whole)
            << c.identifier;
        const char want = c.Has("TrimmerQ7")        ? 'A'
                          : c.Has("TrimmerH6")      ? (c.Has("PerfectBinderN3") ? 'B' : 'C')
                          : c.Has("PerfectBinderN3") ? 'D'
                                                     : 'E';
        EXPECT_EQ(whole, want) << c.identifier;
        ++byCase[whole];
    }
    EXPECT_EQ(byCase, (std::map<char, int>{{'A', 120}, {'B', 50}, {'C', 70}, {'D', 108}, {'E', 152}}));
    EXPECT_EQ(caseOf(""), 'E');
    EXPECT_EQ(caseOf("TrimmerH6$TrimmerQ7"), 'A');
    EXPECT_EQ(caseOf("PerfectBinderL4"), 'D');
}

} // namespace
