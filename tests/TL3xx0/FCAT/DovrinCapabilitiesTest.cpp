#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CapabilityListText.h"
#include "DovrinCapabilities.h"
#include "DovrinTestConfigurations.h"
#include "PrinterConfigurationServices.h"

using namespace dovrintest;

namespace {

using captest::Text;
const char kNoStaple[] = "(0,0,0)";
const char kAllStaples[] = "(0,0,0) (2,6,0) (2,7,0) (2,8,0) (2,9,0) (3,1,0) (3,3,0) (3,4,0) (3,2,0)";
const char kNoPunch[] = "(0,1)";
const char kPuncherFolderRow[] = "(0,1) (2,4) (2,2) (2,3) (2,5) (4,4) (4,2) (4,3) (4,5)";
const char kPuncherFolderUs[] = "(0,1) (2,4) (2,2) (2,3) (2,5) (3,4) (3,2) (3,3) (3,5)";
const char kHolmire[] = "(0,1) (1,4) (1,2) (1,3) (1,5)";

// ---- Catalog lookup tables

// Runs in a fresh process, so no earlier test can have filled the tables.
TEST(DovrinCatalogTest, LookupsBeforeInitConfigLUTFindNothing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CDovrinCapabilities caps;
            int found = 0;
            for (const std::string& key : AllCatalogKeys())
                if (caps.GetConfiguration(key) != nullptr || caps.GetBufferSize(key) != 0)
                    ++found;
            std::exit(found == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(DovrinCatalogTest, SecondInitConfigLUTChangesNothingAndTablesOutliveTheObject)
{
    std::map<std::string, std::pair<const unsigned char*, int>> before;
    {
        CDovrinCapabilities caps;
        caps.InitConfigLUT();
        for (const std::string& key : AllCatalogKeys())
            before[key] = {caps.GetConfiguration(key), caps.GetBufferSize(key)};
    }
    std::unique_ptr<ISystemCapabilities> other(new CDovrinCapabilities());
    other->InitConfigLUT();
    for (const auto& entry : before)
    {
        EXPECT_EQ(other->GetConfiguration(entry.first), entry.second.first) << entry.first;
        EXPECT_EQ(other->GetBufferSize(entry.first), entry.second.second) << entry.first;
    }
}

TEST(DovrinCatalogTest, KeysThatAreNoConfigurationOrModuleFindNothing)
{
    CDovrinCapabilities caps;
    caps.InitConfigLUT();
    const char* const unknown[] = {
        "", "HCS2_1$Dovrin", "Dovrin$HCS2_1$", "$Dovrin$HCS2_1",
        "Dovrin$ExternalFinisher$HCS2_1$StackerStapler", "Dovrin$HCS2_1$PuncherFolder",
        "HCS1_1", "CoolUnit", "default", "dovrin", "Quarn$StackerStaplerQM"};
    for (const char* key : unknown)
    {
        EXPECT_EQ(caps.GetConfiguration(key), nullptr) << key;
        EXPECT_EQ(caps.GetBufferSize(key), 0) << key;
    }
}

// ---- Configuration identifiers

// Every set of the family's module names (with and without the engine) is
// asked; exactly the 90 configurations answer, and they answer everywhere.
TEST(DovrinConfigurationTest, TheNinetyConfigurationsAndNothingElse)
{
    CDovrinCapabilities caps;
    caps.InitConfigLUT();
    std::set<std::string> expected;
    for (const Configuration& c : AllConfigurations())
        expected.insert(c.identifier);
    ASSERT_EQ(expected.size(), 90u);
    EXPECT_EQ(expected.count(kDefault), 1u);

    std::set<std::string> moduleKeys(std::begin(kModuleKeys), std::end(kModuleKeys));
    const size_t moduleCount = sizeof(kModuleKeys) / sizeof(kModuleKeys[0]);
    std::set<std::string> known;
    for (unsigned mask = 1; mask < (1u << moduleCount); ++mask)
    {
        std::list<std::string> modules;
        for (size_t i = 0; i < moduleCount; ++i)
            if (mask & (1u << i))
                modules.push_back(kModuleKeys[i]);
        const std::string id = PrinterConfigurationServices::CreateConfigurationIdentifier(modules);
        const bool isKnown = !caps.GetOutputLocations(id).empty();
        EXPECT_EQ(!caps.GetStapleOptions(id).empty(), isKnown) << id;
        EXPECT_EQ(!caps.GetFoldOptions(id).empty(), isKnown) << id;
        EXPECT_EQ(!caps.GetPunchOptions(id).empty(), isKnown) << id;
        EXPECT_EQ(!caps.GetPerfectBindOptions(id).empty(), isKnown) << id;
        const bool hasCatalog = isKnown || moduleKeys.count(id) == 1;
        EXPECT_EQ(caps.GetConfiguration(id) != nullptr, hasCatalog) << id;
        if (isKnown)
            known.insert(id);
    }
    EXPECT_EQ(known, expected);
}

TEST(DovrinConfigurationTest, StringsThatAreNoConfigurationGiveEmptyAnswers)
{
    const char* const unknown[] = {
        "",
        "HCS2_1$Dovrin",                                     // not sorted
        "Dovrin$HCS2_1$",                                    // trailing separator
        "Dovrin$$HCS2_1",                                    // empty name
        " Dovrin$HCS2_1",                                    // not trimmed
        "dovrin$HCS2_1",                                     // letter case
        "Dovrin$ExternalFinisher$HCS2_1$StackerStapler",     // both of one group
        "Dovrin$HCS2_1$PuncherFolder",                       // punch unit without kit
        "Dovrin$HCS2_1$Puncher_Punchkit_US",                 // kit without unit
        "Dovrin$HCS2_1$Holmire$PuncherFolder_Punchkit_ROW",  // the other unit's kit
        "Dovrin$HCS2_2",                                     // second stacker without the first
        "Dovrin",                                            // engine alone
        "DEFAULT",
        "Quarn$StackerStaplerQM",                            // another family
        "Dovrin$HCS2_1\n",
    };
    CDovrinCapabilities caps;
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
    EXPECT_TRUE(caps.GetOutputLocations(std::string("Dovrin$HCS2_1\0", 14)).empty());
}

// ---- Family constants

TEST(DovrinCapabilitiesTest, FamilyConstants)
{
    std::unique_ptr<ISystemCapabilities> caps(new CDovrinCapabilities());
    EXPECT_EQ(caps->GetDefaultConfiguration(), kDefault);
    EXPECT_TRUE(caps->IsTabDuplexAllowed());
    for (int call = 0; call < 2; ++call)
    {
        const PaperSizeLimits limits = caps->GetEnginePaperSizeLimits();
        EXPECT_EQ(limits.m_dMinWidth, 2030.0);
        EXPECT_EQ(limits.m_dMaxWidth, 3200.0);
        EXPECT_EQ(limits.m_dMinHeight, 1778.0);
        EXPECT_EQ(limits.m_dMaxHeight, 4880.0);
        EXPECT_EQ(limits.m_eUnit, PAPERSIZEUNIT_TENTH_MM);
    }
}

// ---- Output locations

TEST(DovrinOutputLocationTest, TellingConfigurations)
{
    struct Case { const char* configuration; const char* locations; };
    const Case kCases[] = {
        {"Dovrin$HCS2_1", "HCS2_1_Tray"},
        {"Dovrin$HCS2_1$HCS2_2$StackerStapler",
         "StackerStapler_MainTray StackerStapler_TopTray- HCS2_1_Tray HCS2_2_Tray"},
        // The finisher's trays come with the external finisher alone.
        {"Dovrin$ExternalFinisher$HCS2_1",
         "Finisher_UpperOutputBin- Finisher_BasicBin HCS2_1_Tray ExternalFinisher_Tray"},
        {"Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_US",
         "Finisher_UpperOutputBin- Finisher_BasicBin HCS2_1_Tray HCS2_2_Tray HCS2_3_Tray ExternalFinisher_Tray"},
        {kDefault,
         "Finisher_UpperOutputBin- Finisher_BasicBin StackerStapler_MainTray StackerStapler_TopTray- "
         "HCS2_1_Tray HCS2_2_Tray HCS2_3_Tray"},
    };
    CDovrinCapabilities caps;
    for (const Case& c : kCases)
        EXPECT_EQ(Text(caps.GetOutputLocations(c.configuration)), c.locations) << c.configuration;
}

TEST(DovrinOutputLocationTest, EveryConfigurationListsTheTraysOfItsModules)
{
    CDovrinCapabilities caps;
    for (const Configuration& c : AllConfigurations())
    {
        std::string want;
        if (c.a == 1 || c.b == 1)
            want += "Finisher_UpperOutputBin- Finisher_BasicBin ";
        if (c.a == 2)
            want += "StackerStapler_MainTray StackerStapler_TopTray- ";
        want += "HCS2_1_Tray";
        if (c.c >= 2)
            want += " HCS2_2_Tray";
        if (c.c >= 3)
            want += " HCS2_3_Tray";
        if (c.a == 1)
            want += " ExternalFinisher_Tray";
        EXPECT_EQ(Text(caps.GetOutputLocations(c.identifier)), want) << c.identifier;
    }
}

TEST(DovrinOutputLocationTest, QuestionsPerLocation)
{
    struct Case { const char* location; bool offsetStack; const char* jdfName; const char* moduleType; bool oem; };
    const Case kCases[] = {
        {"Finisher_UpperOutputBin", false, "Top", "BASICFINISHER", false},
        {"Finisher_BasicBin", true, "Finisher", "BASICFINISHER", false},
        {"StackerStapler_MainTray", true, "StackerStapler", "BASICFINISHER", false},
        {"StackerStapler_TopTray", false, "StackerTray", "BASICFINISHER", false},
        // Known although no configuration lists them.
        {"HCS1_1_Tray", true, "LargeCapacity-1", "STACKER", false},
        {"HCS1_2_Tray", true, "LargeCapacity-2", "STACKER", false},
        {"HCS1_3_Tray", true, "LargeCapacity-3", "STACKER", false},
        {"Dovrin_ErrorBin", false, "ErrorBin", "ENGINE", false},
        {"HCS2_1_Tray", true, "LargeCapacity-1", "STACKER", false},
        {"HCS2_2_Tray", true, "LargeCapacity-2", "STACKER", false},
        {"HCS2_3_Tray", true, "LargeCapacity-3", "STACKER", false},
        {"ExternalFinisher_Tray", true, "ExternalFinisher", "OEM", true},
        // Unknown: a module name, another letter case, nothing.
        {"ExternalFinisher", false, "", "", false},
        {"hcs2_1_tray", false, "", "", false},
        {"HCS2_1_Tray ", false, "", "", false},
        {"", false, "", "", false},
    };
    std::unique_ptr<ISystemCapabilities> caps(new CDovrinCapabilities());
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(caps->GetOffsetStack(c.location), c.offsetStack);
        EXPECT_EQ(caps->GetJDFNameForOutputLocation(c.location), c.jdfName);
        EXPECT_EQ(caps->GetModuleTypeForOutputLocation(c.location), c.moduleType);
        EXPECT_EQ(caps->IsOEMFinisher(c.location), c.oem);
    }
}

TEST(DovrinOutputLocationTest, NoConfigurationListsTheUnusedStackersOrTheErrorBin)
{
    CDovrinCapabilities caps;
    for (const Configuration& c : AllConfigurations())
        for (const COutputLocation& l : caps.GetOutputLocations(c.identifier))
        {
            EXPECT_EQ(l.m_strLocationName.rfind("HCS1_", 0), std::string::npos) << c.identifier;
            EXPECT_NE(l.m_strLocationName, "Dovrin_ErrorBin") << c.identifier;
            EXPECT_EQ(l.m_bOffsetStack, caps.GetOffsetStack(l.m_strLocationName));
        }
}

// ---- Finishing options

TEST(DovrinFinishingTest, TellingConfigurations)
{
    struct Case { const char* configuration; const char* staples; const char* folds; const char* punches; };
    const Case kCases[] = {
        {"Dovrin$HCS2_1", kNoStaple, "0", kNoPunch},
        {"Dovrin$ExternalFinisher$HCS2_1", kAllStaples, "0", kNoPunch},
        {"Dovrin$HCS2_1$StackerStapler", kAllStaples, "0", kNoPunch},
        {"Dovrin$Finisher$HCS2_1", kAllStaples, "0", kNoPunch},
        {"Dovrin$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_ROW", kNoStaple, "0 8 7", kPuncherFolderRow},
        {"Dovrin$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_US", kNoStaple, "0 8 7", kPuncherFolderUs},
        {"Dovrin$HCS2_1$Holmire$Puncher_Punchkit_US", kNoStaple, "0", kHolmire},
        {kDefault, kAllStaples, "0", kHolmire},
    };
    CDovrinCapabilities caps;
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.configuration);
        EXPECT_EQ(Text(caps.GetStapleOptions(c.configuration)), c.staples);
        EXPECT_EQ(Text(caps.GetFoldOptions(c.configuration)), c.folds);
        EXPECT_EQ(Text(caps.GetPunchOptions(c.configuration)), c.punches);
        EXPECT_EQ(Text(caps.GetPerfectBindOptions(c.configuration)), "(0,0)");
    }
}

TEST(DovrinFinishingTest, EveryConfigurationFollowsItsModules)
{
    const char* const punchByGroup[] = {kNoPunch, kPuncherFolderRow, kPuncherFolderUs, kHolmire, kHolmire};
    CDovrinCapabilities caps;
    int withStaples = 0;
    int withFolds = 0;
    for (const Configuration& c : AllConfigurations())
    {
        SCOPED_TRACE(c.identifier);
        const bool stapler = c.a != 0 || c.b != 0;
        withStaples += stapler ? 1 : 0;
        withFolds += (c.d == 1 || c.d == 2) ? 1 : 0;
        EXPECT_EQ(Text(caps.GetStapleOptions(c.identifier)), stapler ? kAllStaples : kNoStaple);
        EXPECT_EQ(Text(caps.GetFoldOptions(c.identifier)), (c.d == 1 || c.d == 2) ? "0 8 7" : "0");
        EXPECT_EQ(Text(caps.GetPunchOptions(c.identifier)), punchByGroup[c.d]);
        EXPECT_EQ(Text(caps.GetPerfectBindOptions(c.identifier)), "(0,0)");
        // No Dovrin printer presses a saddle, so a saddle press strength is never valid.
        for (const CStapleOption& o : caps.GetStapleOptions(c.identifier))
            EXPECT_EQ(o.saddlePress, 0);
    }
    EXPECT_EQ(withStaples, 75);
    EXPECT_EQ(withFolds, 36);
}

TEST(DovrinFinishingTest, TrimmingCases)
{
    // Minimum width, maximum width, minimum height, maximum height, in millimetres.
    using Block = std::array<double, 4>;
    const Block none = {-1.0, -1.0, -1.0, -1.0};
    const Block h6First = {-1.0, -1.0, -1.0, 2.0};
    const Block h6Second = {-1.0, -1.0, -1.0, 20.0};
    const Block h6Third = {210.0, 330.2, -1.0, -1.0};
    const Block bothFirst = {2.0, 2.0, -1.0, 2.0};
    const Block bothSecond = {15.0, 15.0, -1.0, 20.0};
    const Block bothThird = {210.0, 330.2, 279.4, 487.7};
    const Block binderFirst = {6.5, 6.5, -1.0, 6.5};
    const Block binderSecond = {39.5, 39.5, -1.0, 49.5};
    const Block binderThird = {182.0, 228.6, 257.0, 320.0};
    struct Case { const char* modules; int trimSize; int finishedSize; Block first, second, third; };
    const Case kCases[] = {
        {"", 0, 0, none, none, none},
        {kDefault, 0, 0, none, none, none},
        {"Finisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_ROW$StackerStapler", 0, 0, none, none, none},
        {"TrimmerH6", 1, 0, h6First, h6Second, h6Third},
        {"TrimmerQ7", 0, 0, none, none, none},
        {"TrimmerH6$TrimmerQ7", 1, 1, bothFirst, bothSecond, bothThird},
        {"PerfectBinderL4$TrimmerH6$TrimmerQ7", 1, 1, bothFirst, bothSecond, bothThird},
        {"PerfectBinderL4", 1, 1, binderFirst, binderSecond, binderThird},
        {"PerfectBinderN3$TrimmerQ7", 1, 1, binderFirst, binderSecond, binderThird},
        {"PerfectBinderN3$TrimmerH6", 1, 1, h6First, h6Second, h6Third},
        // A plain substring search: part of a longer name still counts.
        {"XTrimmerH6Y", 1, 0, h6First, h6Second, h6Third},
        {"trimmerh6", 0, 0, none, none, none},
    };
    CDovrinCapabilities caps;
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.modules);
        const TrimmingCapabilities t = caps.GetTrimmingCapabilities(c.modules);
        EXPECT_EQ(t.m_iTrimSizeAllowed, c.trimSize);
        EXPECT_EQ(t.m_iFinishedSizeAllowed, c.finishedSize);
        const PaperSizeLimits* blocks[] = {&t.m_FirstLimits, &t.m_SecondLimits, &t.m_ThirdLimits};
        const Block* want[] = {&c.first, &c.second, &c.third};
        for (int i = 0; i < 3; ++i)
        {
            const Block got = {blocks[i]->m_dMinWidth, blocks[i]->m_dMaxWidth, blocks[i]->m_dMinHeight,
                               blocks[i]->m_dMaxHeight};
            EXPECT_EQ(got, *want[i]) << "block " << i;
            EXPECT_EQ(blocks[i]->m_eUnit, PAPERSIZEUNIT_MM) << "block " << i;
        }
    }
}

// ---- Modules

TEST(DovrinModuleTest, DeviceCodesAndModuleNamesTranslateBothWays)
{
    struct Case { const char* code; const char* module; };
    const Case kCases[] = {
        {"OEM", "ExternalFinisher"}, {"FIN", "Finisher"}, {"HCS_1", "HCS2_1"}, {"HCS_2", "HCS2_2"},
        {"HCS_3", "HCS2_3"}, {"HM", "Holmire"}, {"PF", "PuncherFolder"},
        {"PFK", "PuncherFolder_Punchkit_ROW"}, {"PFKU", "PuncherFolder_Punchkit_US"},
        {"PK", "Puncher_Punchkit_ROW"}, {"PKU", "Puncher_Punchkit_US"}, {"SS", "StackerStapler"},
    };
    CDovrinCapabilities caps;
    for (const Case& c : kCases)
    {
        EXPECT_EQ(caps.GetModuleIdentifier(c.code), c.module) << c.code;
        EXPECT_EQ(caps.GetSNMPIdentifier(c.module), c.code) << c.module;
    }
    for (const char* unknown : {"hm", "HCS2_1", "", "Dovrin", "PKU "})
        EXPECT_EQ(caps.GetModuleIdentifier(unknown), "") << unknown;
    for (const char* unknown : {"Dovrin", "HCS1_1", "CoolUnit", "HM", "holmire", ""})
        EXPECT_EQ(caps.GetSNMPIdentifier(unknown), "") << unknown;
}

TEST(DovrinModuleTest, ModuleSpecOfEveryKnownName)
{
    struct Case { const char* name; const char* type; int order; bool requiresOption; };
    const Case kCases[] = {
        {"CoolUnit", "COOLUNIT", 200, false},
        {"Dovrin", "ENGINE", 100, false},
        {"ExternalFinisher", "OEM", 900, false},
        {"Finisher", "BASICFINISHER", 800, false},
        {"HCS1_1", "STACKER", 700, false},
        {"HCS1_2", "STACKER", 701, false},
        {"HCS1_3", "STACKER", 702, false},
        {"HCS2_1", "STACKER", 700, false},
        {"HCS2_2", "STACKER", 701, false},
        {"HCS2_3", "STACKER", 702, false},
        {"Holmire", "PUNCHER", 500, true},
        {"InputInterface", "INPUT_INTERFACE", 50, false},
        {"OPIM1", "PIM", 3, false},
        {"OPIM2", "PIM", 2, false},
        {"OPIM3", "PIM", 1, false},
        {"PIM1", "PIM", 3, false},
        {"PIM2", "PIM", 2, false},
        {"PIM3", "PIM", 1, false},
        {"PostFuser_1", "POSTFUSER", 300, false},
        {"PostFuser_2", "POSTFUSER", 301, false},
        {"PuncherFolder", "PUNCHERFOLDER", 600, true},
        {"PuncherFolder_Punchkit_ROW", "PUNCHKIT", 401, false},
        {"PuncherFolder_Punchkit_US", "PUNCHKIT", 401, false},
        {"Puncher_Punchkit_ROW", "PUNCHKIT", 400, false},
        {"Puncher_Punchkit_US", "PUNCHKIT", 400, false},
        {"RollFeeder", "PIM", 0, false},
        {"StackerStapler", "BASICFINISHER", 801, false},
        // Unknown names give the empty record.
        {"", "", 0, false},
        {"holmire", "", 0, false},
        {"HCS2_4", "", 0, false},
        {"Finisher_BasicBin", "", 0, false},
    };
    CDovrinCapabilities caps;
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
        // Not even "HCS2_1" or the punch units come with instances or kits here.
        EXPECT_EQ(spec.m_iModuleKind, CModuleSpecification::MODULEKIND_SINGLE);
        EXPECT_TRUE(spec.m_vInstances.empty());
        EXPECT_TRUE(spec.m_vOptions.empty());
    }
}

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
    {
        out << " options[";
        for (const CModuleSpecification& o : m.m_vOptions)
            out << " " << Describe(o);
        out << " ]";
    }
    return out.str();
}

TEST(DovrinModuleTest, OutputFinisherModulesWithInstancesAndKits)
{
    const std::vector<std::string> want = {
        "ExternalFinisher/OEM/900/kind0",
        "Finisher/BASICFINISHER/800/kind0",
        "HCS2_1/STACKER/700/kind1 instances[ HCS2_1/STACKER/700/kind0 HCS2_2/STACKER/701/kind0 "
        "HCS2_3/STACKER/702/kind0 ]",
        "PuncherFolder/PUNCHERFOLDER/600/kind2/requires options[ PuncherFolder_Punchkit_ROW/PUNCHKIT/401/kind0 "
        "PuncherFolder_Punchkit_US/PUNCHKIT/401/kind0 ]",
        "StackerStapler/BASICFINISHER/801/kind0",
        "Holmire/PUNCHER/500/kind2/requires options[ Puncher_Punchkit_ROW/PUNCHKIT/400/kind0 "
        "Puncher_Punchkit_US/PUNCHKIT/400/kind0 ]",
    };
    CDovrinCapabilities caps;
    std::vector<CModuleSpecification> first = caps.GetOutputFinisherModules();
    std::vector<std::string> got;
    for (const CModuleSpecification& m : first)
        got.push_back(Describe(m));
    EXPECT_EQ(got, want);

    // Each call gives an independent copy.
    first[2].m_vInstances.clear();
    first[5].m_vOptions[0].m_strModuleName = "changed";
    got.clear();
    for (const CModuleSpecification& m : caps.GetOutputFinisherModules())
        got.push_back(Describe(m));
    EXPECT_EQ(got, want);
}

TEST(DovrinModuleTest, EngineAndPaperInputModules)
{
    std::unique_ptr<ISystemCapabilities> caps(new CDovrinCapabilities());
    EXPECT_EQ(Describe(caps->GetEngineModule()), "Dovrin/ENGINE/100/kind0");
    EXPECT_NE(caps->GetDefaultConfiguration().find(caps->GetEngineModule().m_strModuleName), std::string::npos);
    EXPECT_TRUE(caps->GetPaperInputModules().empty());
}

// Every module of a configuration is one the module list offers (or the engine).
TEST(DovrinModuleTest, ConfigurationsUseOnlyOfferedModules)
{
    CDovrinCapabilities caps;
    std::set<std::string> offered = {caps.GetEngineModule().m_strModuleName};
    for (const CModuleSpecification& m : caps.GetOutputFinisherModules())
    {
        offered.insert(m.m_strModuleName);
        for (const CModuleSpecification& i : m.m_vInstances)
            offered.insert(i.m_strModuleName);
        for (const CModuleSpecification& o : m.m_vOptions)
            offered.insert(o.m_strModuleName);
    }
    for (const Configuration& c : AllConfigurations())
    {
        std::string rest = c.identifier;
        size_t start = 0;
        while (start <= rest.size())
        {
            const size_t end = std::min(rest.find('$', start), rest.size());
            EXPECT_EQ(offered.count(rest.substr(start, end - start)), 1u) << c.identifier;
            start = end + 1;
        }
    }
}

} // namespace
