#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
#include "MirelBlueCapabilities.h"
#include "MirelBlueCatalogData.h"
#include "PrinterConfigurationServices.h"

namespace {

const char kDefault[] =
    "BookletFinisherQ7$FolderY9$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNX7$PuncherL4";

using captest::Text;
std::string Text(const PaperSizeLimits& l)
{
    std::ostringstream out;
    out << l.m_dMinWidth << " " << l.m_dMaxWidth << " " << l.m_dMinHeight << " " << l.m_dMaxHeight << " unit"
        << l.m_eUnit;
    return out.str();
}

std::string Text(const TrimmingCapabilities& t)
{
    return std::to_string(t.m_iTrimSizeAllowed) + " " + std::to_string(t.m_iFinishedSizeAllowed) + " | " +
           Text(t.m_FirstLimits) + " | " + Text(t.m_SecondLimits) + " | " + Text(t.m_ThirdLimits);
}

std::vector<std::string> Split(const std::string& identifier)
{
    std::vector<std::string> names;
    std::string::size_type start = 0;
    for (;;)
    {
        const std::string::size_type end = identifier.find('$', start);
        names.push_back(identifier.substr(start, end - start));
        if (end == std::string::npos)
            return names;
        start = end + 1;
    }
}

bool Holds(const std::string& identifier, const std::string& module)
{
    const std::vector<std::string> names = Split(identifier);
    return std::find(names.begin(), names.end(), module) != names.end();
}

// ---- The family's configurations, built from its rule: one output module;
// with a finisher the folder, one punch kit with its unit and PuncherL4 each
// freely, and the inner trimmer with the booklet finisher only.

std::vector<std::string> AllConfigurations()
{
    using Names = std::vector<std::string>;
    std::vector<Names> sets = {{"CopyTray"}};
    const std::vector<Names> kits = {{},
                                     {"OptionalPuncher", "OptionalPuncherNX7"},
                                     {"OptionalPuncher", "OptionalPuncherNY7"},
                                     {"OptionalPuncher", "OptionalPuncherNZ7"},
                                     {"OptionalPuncher", "OptionalPuncherNH7"}};
    for (const char* finisher : {"BookletFinisherQ7", "StapleFinisherQ7"})
        for (int folder = 0; folder < 2; ++folder)
            for (int trimmer = 0; trimmer < 2; ++trimmer)
                for (const Names& kit : kits)
                    for (int l4 = 0; l4 < 2; ++l4)
                    {
                        if (trimmer && std::string(finisher) == "StapleFinisherQ7")
                            continue;
                        Names m = {finisher};
                        if (folder) m.push_back("FolderY9");
                        if (trimmer) m.push_back("InnerBookletTrimmerQ7");
                        m.insert(m.end(), kit.begin(), kit.end());
                        if (l4) m.push_back("PuncherL4");
                        sets.push_back(m);
                    }
    std::vector<std::string> all;
    for (const Names& m : sets)
    {
        // Unsorted on purpose: the identifier comes from the normalisation.
        std::list<std::string> modules(m.rbegin(), m.rend());
        modules.push_back("MirelBlue");
        all.push_back(PrinterConfigurationServices::CreateConfigurationIdentifier(modules));
    }
    return all;
}

// The 11 optional module names, in byte order.
const char* const kOptionalModules[] = {
    "BookletFinisherQ7", "CopyTray", "FolderY9", "InnerBookletTrimmerQ7", "OptionalPuncher", "OptionalPuncherNH7",
    "OptionalPuncherNX7", "OptionalPuncherNY7", "OptionalPuncherNZ7", "PuncherL4", "StapleFinisherQ7"};

// ---- Configuration identifiers

// Every set of the 11 optional module names with the engine is asked;
// exactly the 61 configurations answer, and they answer everywhere.
TEST(MirelBlueConfigurationTest, TheConfigurationsAndNothingElse)
{
    const std::vector<std::string> all = AllConfigurations();
    const std::set<std::string> expected(all.begin(), all.end());
    ASSERT_EQ(expected.size(), 61u);
    ASSERT_EQ(expected.count(kDefault), 1u);

    CMirelBlueCapabilities caps;
    caps.InitConfigLUT();
    const size_t count = sizeof(kOptionalModules) / sizeof(kOptionalModules[0]);
    std::set<std::string> known;
    int mismatches = 0;
    for (unsigned mask = 0; mask < (1u << count); ++mask)
    {
        // "MirelBlue" sorts between "InnerBookletTrimmerQ7" and "OptionalPuncher".
        std::list<std::string> modules = {"MirelBlue"};
        for (size_t i = 0; i < count; ++i)
            if (mask & (1u << i))
                modules.push_back(kOptionalModules[i]);
        const std::string id = PrinterConfigurationServices::CreateConfigurationIdentifier(modules);
        const bool isKnown = !caps.GetOutputLocations(id).empty();
        // The engine alone has a catalog of its own, as a module.
        const bool hasCatalog = isKnown || id == "MirelBlue";
        const bool agree = (caps.GetConfiguration(id) != nullptr) == hasCatalog &&
                           (caps.GetBufferSize(id) != 0) == hasCatalog &&
                           !caps.GetStapleOptions(id).empty() == isKnown &&
                           !caps.GetFoldOptions(id).empty() == isKnown &&
                           !caps.GetPunchOptions(id).empty() == isKnown &&
                           !caps.GetPerfectBindOptions(id).empty() == isKnown;
        if (!agree && ++mismatches <= 10)
            ADD_FAILURE() << "catalog or option lists disagree with the locations for " << id;
        if (isKnown)
            known.insert(id);
    }
    EXPECT_EQ(known, expected);

    int copy = 0, booklet = 0, staple = 0;
    for (const std::string& id : known)
    {
        copy += Holds(id, "CopyTray");
        booklet += Holds(id, "BookletFinisherQ7");
        staple += Holds(id, "StapleFinisherQ7");
        EXPECT_FALSE(Holds(id, "StapleFinisherQ7") && Holds(id, "InnerBookletTrimmerQ7")) << id;
    }
    EXPECT_EQ(copy, 1);
    EXPECT_EQ(booklet, 40);
    EXPECT_EQ(staple, 20);
}

TEST(MirelBlueConfigurationTest, StringsThatAreNoConfigurationGiveEmptyAnswers)
{
    const char* const unknown[] = {
        "",
        "MirelBlue",                                                 // engine alone
        "CopyTray",                                                  // module alone
        "StapleFinisherQ7",
        "DEFAULT",
        "DRIVER_FAMILY",
        "DRIVER_GENERAL",
        "MirelBlue$CopyTray",                                        // not sorted
        "StapleFinisherQ7$MirelBlue",
        "CopyTray$MirelBlue$",                                       // trailing separator
        "CopyTray$$MirelBlue",                                       // empty name
        " CopyTray$MirelBlue",                                       // not trimmed
        "CopyTray$MirelBlue ",
        "CopyTray$ MirelBlue",
        "copytray$mirelblue",                                        // letter case
        "MirelBlue$staplefinisherQ7",
        "CopyTray$MirelBlue\n",
        "BookletFinisherQ7$InnerBookletTrimmerQ7$MirelBlue$StapleFinisherQ7",  // both finishers
        "BookletFinisherQ7$MirelBlue$StapleFinisherQ7",
        "InnerBookletTrimmerQ7$MirelBlue$StapleFinisherQ7",          // trimmer with the staple finisher
        "InnerBookletTrimmerQ7$MirelBlue",                           // trimmer without a finisher
        "BookletFinisherQ7$MirelBlue$OptionalPuncher",               // punch unit without kit
        "BookletFinisherQ7$MirelBlue$OptionalPuncherNX7",            // kit without punch unit
        "BookletFinisherQ7$MirelBlue$OptionalPuncher$OptionalPuncherNX7$OptionalPuncherNY7",  // two kits
        "CopyTray$FolderY9$MirelBlue",                               // copy tray not alone
        "CopyTray$MirelBlue$PuncherL4",
        "FolderY9$MirelBlue",                                        // no output module
        "MirelBlue$PuncherL4",
        "BookletFinisherQ7",
        "BookletFinisherQ7$MirelBlue$OptionalPuncher$OptionalPuncherNX7",  // in the key order
        "BookletFinisherQ7$MirelBlue$OptionalPuncherNX7$OptionalPuncher",  // of an option, not a key
        "MirelOrange$StackerStaplerQR",                              // another family
        "Dovrin$HCS2_1",
    };
    CMirelBlueCapabilities caps;
    caps.InitConfigLUT();
    for (const char* id : unknown)
    {
        SCOPED_TRACE(id);
        const bool isConfiguration = std::string(id) == "BookletFinisherQ7$MirelBlue$OptionalPuncher$OptionalPuncherNX7";
        EXPECT_EQ(caps.GetOutputLocations(id).empty(), !isConfiguration);
        EXPECT_EQ(caps.GetStapleOptions(id).empty(), !isConfiguration);
        EXPECT_EQ(caps.GetFoldOptions(id).empty(), !isConfiguration);
        EXPECT_EQ(caps.GetPunchOptions(id).empty(), !isConfiguration);
        EXPECT_EQ(caps.GetPerfectBindOptions(id).empty(), !isConfiguration);
    }
    // A NUL inside the string is part of it, not its end.
    EXPECT_TRUE(caps.GetOutputLocations(std::string("CopyTray$MirelBlue\0", 19)).empty());
    EXPECT_EQ(caps.GetConfiguration(std::string("CopyTray$MirelBlue\0", 19)), nullptr);
}

// ---- Family constants

TEST(MirelBlueCapabilitiesTest, FamilyConstants)
{
    std::unique_ptr<ISystemCapabilities> caps(new CMirelBlueCapabilities());
    EXPECT_EQ(caps->GetDefaultConfiguration(), kDefault);
    EXPECT_EQ(Text(caps->GetEnginePaperSizeLimits()), "1397 3302 1820 4877 unit4");
    EXPECT_FALSE(caps->IsTabDuplexAllowed());
    for (const char* location : {"StapleFinisherQ7_UpperTray", "StapleFinisherQ7_LowerTray",
                                 "StapleFinisherQ7_SampleTray", "BookletFinisherQ7_UpperTray",
                                 "BookletFinisherQ7_LowerTray", "BookletFinisherQ7_SampleTray",
                                 "BookletFinisherQ7_SaddleTray", "FolderY9_Tray", "CopyTray_Tray", "", "OEM",
                                 "ExternalFinisher_Tray", "foldery9_tray"})
        EXPECT_FALSE(caps->IsOEMFinisher(location)) << location;
}

// An object that is no more than its location answers: IsOEMFinisher asks
// the object's own GetModuleTypeForOutputLocation.
class OemLocationBlue : public CMirelBlueCapabilities
{
public:
    std::string GetModuleTypeForOutputLocation(std::string locationName) override
    {
        return locationName == "FolderY9_Tray" ? "OEM" : CMirelBlueCapabilities::GetModuleTypeForOutputLocation(locationName);
    }
};

TEST(MirelBlueCapabilitiesTest, IsOEMFinisherAsksTheLocationType)
{
    OemLocationBlue caps;
    EXPECT_TRUE(caps.IsOEMFinisher("FolderY9_Tray"));
    EXPECT_FALSE(caps.IsOEMFinisher("CopyTray_Tray"));
}

// ---- The catalog tables

// Runs in a fresh process, so no earlier test can have filled the tables.
TEST(MirelBlueCatalogTableTest, LookupsBeforeInitConfigLUTFindNothing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CMirelBlueCapabilities caps;
            int found = 0;
            std::vector<std::string> keys = AllConfigurations();
            keys.insert(keys.end(), {"DEFAULT", "DRIVER_GENERAL", "DRIVER_FAMILY", "MirelBlue", "CopyTray"});
            for (const std::string& key : keys)
                if (caps.GetConfiguration(key) != nullptr || caps.GetBufferSize(key) != 0)
                    ++found;
            const bool sameDefault = caps.GetDefaultConfiguration() == kDefault;
            caps.InitConfigLUT();
            const bool filled = caps.GetConfiguration("CopyTray$MirelBlue") != nullptr;
            std::exit(found == 0 && sameDefault && filled && caps.GetDefaultConfiguration() == kDefault ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(MirelBlueCatalogTableTest, AFillThatFailsPartWayLeavesNothingBehind)
{
    std::vector<std::string> listed;
    MirelBlueCatalogData::ListCatalogs([&](const std::string& key, const CatalogBlob&) { listed.push_back(key); });
    ASSERT_EQ(listed.size(), 75u);
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), 75u);

    for (size_t k : {size_t{1}, size_t{2}, size_t{38}, size_t{61}, size_t{62}, size_t{75}})
    {
        SCOPED_TRACE(k);
        CCatalogTable table;
        const auto failingAt = [k](const CatalogStore& store) {
            size_t stored = 0;
            MirelBlueCatalogData::ListCatalogs([&](const std::string& key, const CatalogBlob& blob) {
                if (++stored == k)
                    throw std::bad_alloc();
                store(key, blob);
            });
        };
        EXPECT_THROW(table.FillOnce(failingAt, kDefault), std::bad_alloc);
        EXPECT_TRUE(table.empty());
        EXPECT_EQ(table.GetConfiguration(kDefault), nullptr);
        EXPECT_EQ(table.GetBufferSize(kDefault), 0);
        table.FillOnce(MirelBlueCatalogData::ListCatalogs, kDefault);
        EXPECT_EQ(table.size(), 76u);
        EXPECT_EQ(table.GetConfiguration("DEFAULT"), table.GetConfiguration(kDefault));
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
        out << "/instances" << m.m_vInstances.size();
    if (!m.m_vOptions.empty())
        out << "/options" << m.m_vOptions.size();
    return out.str();
}

TEST(MirelBlueModuleTest, OutputFinisherModulesWithTheirOptions)
{
    CMirelBlueCapabilities caps;
    const std::vector<CModuleSpecification> modules = caps.GetOutputFinisherModules();
    std::vector<std::string> described;
    for (const CModuleSpecification& m : modules)
        described.push_back(Describe(m));
    EXPECT_EQ(described, (std::vector<std::string>{
                             "BookletFinisherQ7/BASICFINISHER/900/kind2/options9",
                             "CopyTray/BASICFINISHER/900/kind0",
                             "FolderY9/PUNCHERFOLDER/502/kind0",
                             "PuncherL4/PUNCHER/400/kind0",
                             "StapleFinisherQ7/BASICFINISHER/900/kind2/options4",
                         }));
    std::vector<std::string> bookletOptions;
    for (const CModuleSpecification& o : modules[0].m_vOptions)
        bookletOptions.push_back(Describe(o));
    EXPECT_EQ(bookletOptions, (std::vector<std::string>{
                                  "OptionalPuncher$OptionalPuncherNX7//0/kind0/second=",
                                  "OptionalPuncher$OptionalPuncherNY7//0/kind0/second=",
                                  "OptionalPuncher$OptionalPuncherNZ7//0/kind0/second=",
                                  "OptionalPuncher$OptionalPuncherNH7//0/kind0/second=",
                                  "InnerBookletTrimmerQ7/TRIMMER/701/kind0",
                                  "OptionalPuncher$OptionalPuncherNX7$InnerBookletTrimmerQ7//0/kind0/second=",
                                  "OptionalPuncher$OptionalPuncherNY7$InnerBookletTrimmerQ7//0/kind0/second=",
                                  "OptionalPuncher$OptionalPuncherNZ7$InnerBookletTrimmerQ7//0/kind0/second=",
                                  "OptionalPuncher$OptionalPuncherNH7$InnerBookletTrimmerQ7//0/kind0/second=",
                              }));
    // The staple finisher's options are the booklet finisher's first four.
    ASSERT_EQ(modules[4].m_vOptions.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Describe(modules[4].m_vOptions[i]), bookletOptions[i]);
    for (const CModuleSpecification& m : modules)
        EXPECT_FALSE(m.m_bRequiresOption) << m.m_strModuleName;

    EXPECT_EQ(Describe(caps.GetEngineModule()), "MirelBlue/ENGINE/100/kind0");
    EXPECT_TRUE(caps.GetPaperInputModules().empty());
}

TEST(MirelBlueModuleTest, DeviceCodesAndModuleNamesTranslateBothWays)
{
    const struct
    {
        const char* code;
        const char* module;
    } kPairs[] = {
        {"StapleFinisher", "BookletFinisherQ7"}, {"CopyTray", "CopyTray"},
        {"FolderY9", "FolderY9"},                 {"TrimmerQ7", "InnerBookletTrimmerQ7"},
        {"Puncher", "OptionalPuncher"},           {"PuncherNX7", "OptionalPuncherNX7"},
        {"PuncherNY7", "OptionalPuncherNY7"},     {"PuncherNZ7", "OptionalPuncherNZ7"},
        {"PuncherNH7", "OptionalPuncherNH7"},     {"PuncherL4", "PuncherL4"},
        {"StapleFinisherQ7", "StapleFinisherQ7"},
    };
    CMirelBlueCapabilities caps;
    for (const auto& p : kPairs)
    {
        EXPECT_EQ(caps.GetModuleIdentifier(p.code), p.module) << p.code;
        EXPECT_EQ(caps.GetSNMPIdentifier(p.module), p.code) << p.module;
    }
    // Module names that are no device codes, device codes that are no module names.
    for (const char* other : {"BookletFinisherQ7", "OptionalPuncherNX7", "MirelBlue", "InnerBookletTrimmerQ7",
                              "OptionalPuncher", "", "staplefinisher", " StapleFinisher", "Scanner"})
        EXPECT_EQ(caps.GetModuleIdentifier(other), "") << other;
    for (const char* other : {"StapleFinisher", "PuncherNX7", "TrimmerQ7", "Puncher", "MirelBlue", "", "Scanner",
                              "copytray"})
        EXPECT_EQ(caps.GetSNMPIdentifier(other), "") << other;

    // The codes of the default configuration give all its modules but the engine.
    std::list<std::string> modules = {"MirelBlue"};
    for (const char* code : {"StapleFinisher", "FolderY9", "TrimmerQ7", "Puncher", "PuncherNX7", "PuncherL4"})
        modules.push_back(caps.GetModuleIdentifier(code));
    EXPECT_EQ(PrinterConfigurationServices::CreateConfigurationIdentifier(modules), kDefault);
}

TEST(MirelBlueModuleTest, ModuleSpecOfEveryKnownName)
{
    const struct
    {
        const char* name;
        const char* described;
    } kSpecs[] = {
        {"ADF", "ADF/PIM/99/kind0"},
        {"BookletFinisherQ7", "BookletFinisherQ7/BASICFINISHER/900/kind0"},
        {"BookletFinisherQ7_SaddleStitcher", "BookletFinisherQ7_SaddleStitcher/SADDLESTITCHER/1100/kind0"},
        {"BufferUnit", "BufferUnit/BASICFINISHER/300/kind0"},
        {"CopyTray", "CopyTray/BASICFINISHER/900/kind0"},
        {"FolderY9", "FolderY9/PUNCHERFOLDER/502/kind0"},
        {"InnerBookletTrimmerQ7", "InnerBookletTrimmerQ7/TRIMMER/701/kind0"},
        {"InserterK3", "InserterK3/POST_INSERTER/800/kind0"},
        {"InterfaceUnitN3", "InterfaceUnitN3/RELAYUNIT/401/kind0"},
        {"InternalPIM", "InternalPIM/PIM/3/kind0"},
        {"MirelBlue", "MirelBlue/ENGINE/100/kind0"},
        {"MultiDrawerDeckQ7", "MultiDrawerDeckQ7/PIM/1/kind0"},
        {"OptionalPuncher", "OptionalPuncher/PUNCHER/301/kind0/requires"},
        {"OptionalPuncherNH7", "OptionalPuncherNH7/PUNCHKIT/600/kind0"},
        {"OptionalPuncherNX7", "OptionalPuncherNX7/PUNCHKIT/600/kind0"},
        {"OptionalPuncherNY7", "OptionalPuncherNY7/PUNCHKIT/600/kind0"},
        {"OptionalPuncherNZ7", "OptionalPuncherNZ7/PUNCHKIT/600/kind0"},
        {"PODDeckLiteQ7", "PODDeckLiteQ7/PIM/1/kind0"},
        {"PaperDeckQ7", "PaperDeckQ7/PIM/0/kind0"},
        {"PuncherL4", "PuncherL4/PUNCHER/400/kind0"},
        {"Scanner", "Scanner/SCANNER/200/kind0"},
        {"StackByPass", "StackByPass/PIM/2/kind0"},
        {"StapleFinisherQ7", "StapleFinisherQ7/BASICFINISHER/900/kind0"},
        // Unknown names give the empty record.
        {"", "//0/kind0"},
        {"mirelblue", "//0/kind0"},
        {"Booklet", "//0/kind0"},
        {"StackerStaplerQR", "//0/kind0"},
        {kDefault, "//0/kind0"},
        {"CopyTray$MirelBlue", "//0/kind0"},
    };
    CMirelBlueCapabilities caps;
    for (const auto& s : kSpecs)
        EXPECT_EQ(Describe(caps.GetModuleSpec(s.name)), s.described) << s.name;
}

// Every configuration is one choice per row of the configuration pane:
// "Disable", "Enable" or one option; and the pane's choices make nothing else.
TEST(MirelBlueModuleTest, EveryConfigurationIsOneChoicePerModuleRow)
{
    CMirelBlueCapabilities caps;
    caps.InitConfigLUT();
    const std::vector<CModuleSpecification> rows = caps.GetOutputFinisherModules();
    std::set<std::string> reproducible;
    // Choice 0: disabled, 1: enabled, 2 + i: option i.
    std::vector<size_t> choice(rows.size(), 0);
    for (;;)
    {
        std::list<std::string> modules = {"MirelBlue"};
        for (size_t r = 0; r < rows.size(); ++r)
        {
            if (choice[r] == 0)
                continue;
            modules.push_back(rows[r].m_strModuleName);
            if (choice[r] >= 2)
                for (const std::string& part : Split(rows[r].m_vOptions[choice[r] - 2].m_strModuleName))
                    modules.push_back(part);
        }
        const std::string id = PrinterConfigurationServices::CreateConfigurationIdentifier(modules);
        if (caps.GetConfiguration(id) != nullptr)
            reproducible.insert(id);
        size_t r = 0;
        while (r < rows.size() && ++choice[r] == 2 + rows[r].m_vOptions.size())
            choice[r++] = 0;
        if (r == rows.size())
            break;
    }
    reproducible.erase("MirelBlue");  // the engine's module catalog
    const std::vector<std::string> all = AllConfigurations();
    EXPECT_EQ(reproducible, std::set<std::string>(all.begin(), all.end()));

    // The option that names the most installed modules is the current one.
    std::map<std::string, int> perOption;
    for (const std::string& id : all)
        for (const CModuleSpecification& row : rows)
            if (Holds(id, row.m_strModuleName))
            {
                std::string chosen = "Enable";
                size_t names = 0;
                for (const CModuleSpecification& option : row.m_vOptions)
                {
                    const std::vector<std::string> parts = Split(option.m_strModuleName);
                    if (parts.size() > names &&
                        std::all_of(parts.begin(), parts.end(), [&](const std::string& p) { return Holds(id, p); }))
                    {
                        chosen = option.m_strModuleName;
                        names = parts.size();
                    }
                }
                ++perOption[row.m_strModuleName + ":" + chosen];
            }
    EXPECT_EQ(perOption["BookletFinisherQ7:Enable"], 4);
    EXPECT_EQ(perOption["BookletFinisherQ7:InnerBookletTrimmerQ7"], 4);
    EXPECT_EQ(perOption["BookletFinisherQ7:OptionalPuncher$OptionalPuncherNX7"], 4);
    EXPECT_EQ(perOption["BookletFinisherQ7:OptionalPuncher$OptionalPuncherNH7$InnerBookletTrimmerQ7"], 4);
    EXPECT_EQ(perOption["StapleFinisherQ7:Enable"], 4);
    EXPECT_EQ(perOption["StapleFinisherQ7:OptionalPuncher$OptionalPuncherNZ7"], 4);
    EXPECT_EQ(perOption["CopyTray:Enable"], 1);
    EXPECT_EQ(perOption["FolderY9:Enable"], 30);
    EXPECT_EQ(perOption["PuncherL4:Enable"], 30);
}

// ---- Output locations

TEST(MirelBlueOutputLocationTest, TellingConfigurations)
{
    const struct
    {
        const char* id;
        const char* locations;
    } kCases[] = {
        {"CopyTray$MirelBlue", "CopyTray_Tray-"},
        {kDefault, "BookletFinisherQ7_UpperTray BookletFinisherQ7_LowerTray BookletFinisherQ7_SampleTray- FolderY9_Tray"},
        {"MirelBlue$StapleFinisherQ7",
         "StapleFinisherQ7_UpperTray StapleFinisherQ7_LowerTray StapleFinisherQ7_SampleTray-"},
        {"FolderY9$MirelBlue$StapleFinisherQ7",
         "StapleFinisherQ7_UpperTray StapleFinisherQ7_LowerTray StapleFinisherQ7_SampleTray- FolderY9_Tray"},
        {"BookletFinisherQ7$InnerBookletTrimmerQ7$MirelBlue",
         "BookletFinisherQ7_UpperTray BookletFinisherQ7_LowerTray BookletFinisherQ7_SampleTray-"},
        {"MirelBlue$CopyTray", ""},
        {" CopyTray$MirelBlue", ""},
        {"CopyTray$MirelBlue ", ""},
        {"CopyTray", ""},
        {"", ""},
        {"BookletFinisherQ7$MirelBlue$StapleFinisherQ7", ""},
    };
    CMirelBlueCapabilities caps;
    for (const auto& c : kCases)
        EXPECT_EQ(Text(caps.GetOutputLocations(c.id)), c.locations) << c.id;
}

TEST(MirelBlueOutputLocationTest, ListsOverTheFamily)
{
    CMirelBlueCapabilities caps;
    std::map<std::string, int> lists;
    for (const std::string& id : AllConfigurations())
    {
        std::string want = Holds(id, "BookletFinisherQ7")
                               ? "BookletFinisherQ7_UpperTray BookletFinisherQ7_LowerTray BookletFinisherQ7_SampleTray-"
                           : Holds(id, "StapleFinisherQ7")
                               ? "StapleFinisherQ7_UpperTray StapleFinisherQ7_LowerTray StapleFinisherQ7_SampleTray-"
                               : "CopyTray_Tray-";
        if (Holds(id, "FolderY9"))
            want += " FolderY9_Tray";
        const std::string got = Text(caps.GetOutputLocations(id));
        EXPECT_EQ(got, want) << id;
        ++lists[got];
    }
    EXPECT_EQ(lists.size(), 5u);
    EXPECT_EQ(lists["CopyTray_Tray-"], 1);
    // Two calls give equal, independent lists.
    std::vector<COutputLocation> first = caps.GetOutputLocations(kDefault);
    first[0].m_strLocationName = "changed";
    EXPECT_EQ(caps.GetOutputLocations(kDefault)[0].m_strLocationName, "BookletFinisherQ7_UpperTray");
}

TEST(MirelBlueOutputLocationTest, QuestionsPerLocation)
{
    const struct
    {
        const char* location;
        bool offsetStack;
        const char* jdfName;
        const char* moduleType;
    } kRows[] = {
        {"StapleFinisherQ7_UpperTray", true, "StackerStapler_UpperTray", "BASICFINISHER"},
        {"StapleFinisherQ7_LowerTray", true, "StackerStapler_LowerTray", "BASICFINISHER"},
        {"StapleFinisherQ7_SampleTray", false, "StackerStapler_SampleTray", "BASICFINISHER"},
        {"BookletFinisherQ7_UpperTray", true, "StackerStapler_UpperTray", "BASICFINISHER"},
        {"BookletFinisherQ7_LowerTray", true, "StackerStapler_LowerTray", "BASICFINISHER"},
        {"BookletFinisherQ7_SampleTray", false, "StackerStapler_SampleTray", "BASICFINISHER"},
        {"BookletFinisherQ7_SaddleTray", false, "StackerStapler_SaddleTray", "SADDLESTITCHER"},
        {"FolderY9_Tray", true, "Folder_Tray", "PUNCHERFOLDER"},
        {"CopyTray_Tray", false, "CopyTray_Tray", "BASICFINISHER"},
        // Not location names of this family.
        {"FolderY9", false, "", ""},
        {"Folder_Tray", false, "", ""},
        {"foldery9_tray", false, "", ""},
        {"StackerStaplerQR_UpperTray", false, "", ""},
        {"", false, "", ""},
    };
    CMirelBlueCapabilities caps;
    for (const auto& r : kRows)
    {
        SCOPED_TRACE(r.location);
        EXPECT_EQ(caps.GetOffsetStack(r.location), r.offsetStack);
        EXPECT_EQ(caps.GetJDFNameForOutputLocation(r.location), r.jdfName);
        EXPECT_EQ(caps.GetModuleTypeForOutputLocation(r.location), r.moduleType);
    }
    // The saddle tray is known to every lookup but listed by no configuration.
    for (const std::string& id : AllConfigurations())
        EXPECT_EQ(Text(caps.GetOutputLocations(id)).find("SaddleTray"), std::string::npos) << id;
}

// ---- Staple, fold, punch and binding options

const char kNineStaples[] = "(0,0,0) (2,6,0) (2,7,0) (2,8,0) (2,9,0) (3,1,0) (3,3,0) (3,4,0) (3,2,0)";
const char kSixFolds[] = "0 8 7 4 6 5";

TEST(MirelBlueFinishingTest, TellingConfigurations)
{
    const struct
    {
        const char* id;
        const char* staples;
        const char* folds;
        const char* punches;
    } kCases[] = {
        {"CopyTray$MirelBlue", "(0,0,0)", "0", "(0,1)"},
        {"MirelBlue$StapleFinisherQ7", kNineStaples, "0", "(0,1)"},
        {"BookletFinisherQ7$MirelBlue", kNineStaples, "0", "(0,1)"},
        {kDefault, kNineStaples, kSixFolds, "(0,1) (2,4) (2,2) (2,3) (2,5) (1,4) (1,2) (1,3) (1,5)"},
        {"BookletFinisherQ7$FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNY7$PuncherL4", kNineStaples, kSixFolds,
         "(0,1) (2,4) (2,2) (2,3) (2,5) (3,4) (3,2) (3,3) (3,5) (1,4) (1,2) (1,3) (1,5)"},
        {"MirelBlue$OptionalPuncher$OptionalPuncherNH7$StapleFinisherQ7", kNineStaples, "0",
         "(0,1) (4,4) (4,2) (4,3) (4,5)"},
        {"MirelBlue$OptionalPuncher$OptionalPuncherNZ7$StapleFinisherQ7", kNineStaples, "0",
         "(0,1) (2,4) (2,2) (2,3) (2,5) (4,4) (4,2) (4,3) (4,5)"},
        {"MirelBlue$PuncherL4$StapleFinisherQ7", kNineStaples, "0", "(0,1) (1,4) (1,2) (1,3) (1,5)"},
    };
    CMirelBlueCapabilities caps;
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Text(caps.GetStapleOptions(c.id)), c.staples);
        EXPECT_EQ(Text(caps.GetFoldOptions(c.id)), c.folds);
        EXPECT_EQ(Text(caps.GetPunchOptions(c.id)), c.punches);
        EXPECT_EQ(Text(caps.GetPerfectBindOptions(c.id)), "(0,0)");
    }
}

TEST(MirelBlueFinishingTest, ListsOverTheFamily)
{
    CMirelBlueCapabilities caps;
    std::set<std::string> punchLists;
    for (const std::string& id : AllConfigurations())
    {
        SCOPED_TRACE(id);
        const bool finisher = Holds(id, "BookletFinisherQ7") || Holds(id, "StapleFinisherQ7");
        EXPECT_EQ(Text(caps.GetStapleOptions(id)), finisher ? kNineStaples : "(0,0,0)");
        EXPECT_EQ(Text(caps.GetFoldOptions(id)), Holds(id, "FolderY9") ? kSixFolds : "0");
        std::string punches = "(0,1)";
        const auto add = [&punches](int holes) {
            for (int position : {4, 2, 3, 5})
                punches += " (" + std::to_string(holes) + "," + std::to_string(position) + ")";
        };
        if (Holds(id, "OptionalPuncherNX7")) add(2);
        if (Holds(id, "OptionalPuncherNY7")) { add(2); add(3); }
        if (Holds(id, "OptionalPuncherNZ7")) { add(2); add(4); }
        if (Holds(id, "OptionalPuncherNH7")) add(4);
        if (Holds(id, "PuncherL4")) add(1);
        EXPECT_EQ(Text(caps.GetPunchOptions(id)), punches);
        punchLists.insert(punches);
        EXPECT_EQ(Text(caps.GetPerfectBindOptions(id)), "(0,0)");
    }
    EXPECT_EQ(punchLists.size(), 10u);
}

TEST(MirelBlueFinishingTest, TrimmingCases)
{
    const std::string none =
        "0 0 | -1 -1 -1 -1 unit3 | -1 -1 -1 -1 unit3 | -1 -1 -1 -1 unit3";
    const std::string trimmer =
        "1 0 | -1 -1 -1 2 unit3 | -1 -1 -1 20 unit3 | -1 -1 -1 -1 unit3";
    const std::string binder =
        "1 1 | 6.5 6.5 -1 6.5 unit3 | 39.5 39.5 -1 49.5 unit3 | 182 228.6 257 320 unit3";
    const struct
    {
        const char* id;
        const std::string& answer;
    } kCases[] = {
        {kDefault, trimmer},
        {"BookletFinisherQ7$InnerBookletTrimmerQ7", trimmer},  // the finisher modules alone
        {"InnerBookletTrimmerQ7", trimmer},
        {"TrimmerQ7", trimmer},
        {"PerfectBinderN3$TrimmerQ7", trimmer},
        {"PerfectBinderL4", binder},
        {"MirelOrange$PerfectBinderN3", binder},
        {"trimmerq7", none},
        {"TrimmerH6", none},
        {"CopyTray$MirelBlue", none},
        {"MirelBlue$StapleFinisherQ7", none},
        {"BookletFinisherQ7$FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNY7$PuncherL4", none},
        {"MirelBlue", none},
        {"DEFAULT", none},
        {"", none},
    };
    CMirelBlueCapabilities caps;
    for (const auto& c : kCases)
        EXPECT_EQ(Text(caps.GetTrimmingCapabilities(c.id)), c.answer) << c.id;

    int trimming = 0;
    for (const std::string& id : AllConfigurations())
    {
        const bool trims = caps.GetTrimmingCapabilities(id).m_iTrimSizeAllowed == 1;
        EXPECT_EQ(trims, Holds(id, "InnerBookletTrimmerQ7")) << id;
        trimming += trims;
    }
    EXPECT_EQ(trimming, 20);
}

} // namespace
