/*
 * Checks what CDovrinCapabilities answers about trays, finishing and modules. The first tests walk
 * through AllConfigurations() and derive each expected answer from the fields of the
 * configuration. MakeCases() then gathers fixed questions and answers, including names that must
 * be refused, and DovrinFamily hands them to the shared FamilyCapabilitiesContract suite. Lists
 * are mostly compared as text made by Text(), so the order of the entries counts as well as their
 * values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "CapabilityListText.h"
#include "DovrinCapabilities.h"
#include "DovrinCatalogData.h"
#include "DovrinConfigurations.h"
#include "DovrinTestConfigurations.h"
#include "FamilyCapabilitiesContract.h"

using namespace dovrintest;

namespace
{

using capcontract::kEdgeStaples;
using capcontract::kNoPunch;
using capcontract::kNoStaple;
using captest::Text;
// The ROW and US lists differ only in their last four pairs, which begin with 4 for ROW and 3 for
// US. They are compared as whole texts, so the order inside them matters.
const char kPuncherFolderRow[] = "(0,1) (2,4) (2,2) (2,3) (2,5) (4,4) (4,2) (4,3) (4,5)";
const char kPuncherFolderUs[] = "(0,1) (2,4) (2,2) (2,3) (2,5) (3,4) (3,2) (3,3) (3,5)";
const char kHolmire[] = "(0,1) (1,4) (1,2) (1,3) (1,5)";

// ---- Output locations

TEST(DovrinOutputLocationTest, EveryConfigurationListsTheTraysOfItsModules)
{
    CDovrinCapabilities caps;
    for (const Configuration& c : AllConfigurations())
    {
        // Built in the order in which the trays must be listed: finisher or stacker-stapler, then
        // the stackers, then the external finisher. With a = 1 and c = 2 the text is
        // "Finisher_UpperOutputBin- Finisher_BasicBin HCS2_1_Tray HCS2_2_Tray
        // ExternalFinisher_Tray". The trailing "-" stands at the trays whose first flag is false
        // in the locations table of MakeCases().
        std::string want;
        if (c.a == 1 || c.b == 1)
            want += "Finisher_UpperOutputBin- Finisher_BasicBin ";
        if (c.a == 2)
            want += "StackerStapler_MainTray StackerStapler_TopTray- ";
        // The first stacker's tray is expected without a condition, so a configuration that lacks
        // it fails here.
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

TEST(DovrinOutputLocationTest, NoConfigurationListsTheUnusedStackersOrTheErrorBin)
{
    CDovrinCapabilities caps;
    for (const Configuration& c : AllConfigurations())
        for (const COutputLocation& l : caps.GetOutputLocations(c.identifier))
        {
            // rfind from position 0 can match only at the start, so this asks whether the name
            // begins with "HCS1_".
            EXPECT_EQ(l.m_strLocationName.rfind("HCS1_", 0), std::string::npos) << c.identifier;
            EXPECT_NE(l.m_strLocationName, "Dovrin_ErrorBin") << c.identifier;
            // The flag in the listed record has to agree with the answer to a lookup by tray name
            // alone.
            EXPECT_EQ(l.m_bOffsetStack, caps.GetOffsetStack(l.m_strLocationName));
        }
}

// ---- Finishing options

TEST(DovrinFinishingTest, EveryConfigurationFollowsItsModules)
{
    // Indexed by c.d, so its values must stay within 0 to 4. Values 3 and 4 expect the same list,
    // since the choice of kit makes no difference to what Holmire offers.
    const char* const punchByGroup[] = {kNoPunch, kPuncherFolderRow, kPuncherFolderUs, kHolmire, kHolmire};
    CDovrinCapabilities caps;
    int withStaples = 0;
    int withFolds = 0;
    for (const Configuration& c : AllConfigurations())
    {
        SCOPED_TRACE(c.identifier);
        // Either field alone is enough for the edge staples; only with both at 0 is the list
        // without staples expected.
        const bool stapler = c.a != 0 || c.b != 0;
        withStaples += stapler ? 1 : 0;
        withFolds += (c.d == 1 || c.d == 2) ? 1 : 0;
        EXPECT_EQ(Text(caps.GetStapleOptions(c.identifier)), stapler ? kEdgeStaples : kNoStaple);
        EXPECT_EQ(Text(caps.GetFoldOptions(c.identifier)), (c.d == 1 || c.d == 2) ? "0 8 7" : "0");
        EXPECT_EQ(Text(caps.GetPunchOptions(c.identifier)), punchByGroup[c.d]);
        EXPECT_EQ(Text(caps.GetPerfectBindOptions(c.identifier)), "(0,0)");
        // No Dovrin printer presses a saddle, so a saddle press strength is never valid.
        for (const CStapleOption& o : caps.GetStapleOptions(c.identifier))
            EXPECT_EQ(o.saddlePress, 0);
    }
    // The totals guard the loop itself. If AllConfigurations() came back empty or short, the
    // checks inside would pass for the configurations left, but these counts would not.
    EXPECT_EQ(withStaples, 75);
    EXPECT_EQ(withFolds, 36);
}

// ---- Modules

// Every module of a configuration is one the module list offers (or the engine).
TEST(DovrinModuleTest, ConfigurationsUseOnlyOfferedModules)
{
    CDovrinCapabilities caps;
    // Starts with the engine, which each identifier names but the list of finisher modules does
    // not hold.
    std::set<std::string> offered = {caps.GetEngineModule().m_strModuleName};
    for (const CModuleSpecification& m : caps.GetOutputFinisherModules())
    {
        offered.insert(m.m_strModuleName);
        // HCS2_2 and HCS2_3 appear only as instances under HCS2_1, not as entries of their own;
        // without this loop they would seem not to be offered.
        for (const CModuleSpecification& i : m.m_vInstances)
            offered.insert(i.m_strModuleName);
        // The punch kits are found only here, as options of their punch unit.
        for (const CModuleSpecification& o : m.m_vOptions)
            offered.insert(o.m_strModuleName);
    }
    for (const Configuration& c : AllConfigurations())
    {
        std::string rest = c.identifier;
        size_t start = 0;
        // The bound includes size() so that a trailing "$" gives one more, empty name, which is
        // not offered and fails. "Dovrin$HCS2_1" has 13 characters: the first name ends at 6, the
        // second starts at 7 and ends at 13, and start = 14 ends the loop.
        while (start <= rest.size())
        {
            // find gives npos for the last name; min turns that into the end of the text.
            const size_t end = std::min(rest.find('$', start), rest.size());
            EXPECT_EQ(offered.count(rest.substr(start, end - start)), 1u) << c.identifier;
            start = end + 1;
        }
    }
}

// Collects the family's questions and expected answers for the shared suite. It is passed to
// capcontract::Family as a template argument, so it takes no parameters and has to build the whole
// set by itself.
capcontract::FamilyCases MakeCases()
{
    using namespace capcontract;
    FamilyCases c = CasesOf("Dovrin", kDefault, true, "2030 3200 1778 4880 unit4", DovrinConfigurations, 90);
    for (const Configuration& configuration : AllConfigurations())
        c.configurations.push_back(configuration.identifier);
    // The modules a configuration may have beside the engine, so "Dovrin" is absent. Modules that
    // have a record below but appear in no configuration, such as HCS1_1 and CoolUnit, are absent
    // too.
    c.optionalModules = {"ExternalFinisher",
                         "Finisher",
                         "HCS2_1",
                         "HCS2_2",
                         "HCS2_3",
                         "Holmire",
                         "PuncherFolder",
                         "PuncherFolder_Punchkit_ROW",
                         "PuncherFolder_Punchkit_US",
                         "Puncher_Punchkit_ROW",
                         "Puncher_Punchkit_US",
                         "StackerStapler"};
    c.askWithoutEngine = true;
    // Near misses of valid identifiers, most of them wrong in one way. The last entry gives its
    // length, 14, which is the 13 characters of "Dovrin$HCS2_1" and the NUL. Built without the
    // length, the string would stop at the NUL and be a valid configuration.
    c.notConfigurations = {
        {"", false},
        {"HCS2_1$Dovrin", false},                                     // not sorted
        {"Dovrin$HCS2_1$", false},                                    // trailing separator
        {"Dovrin$$HCS2_1", false},                                    // empty name
        {" Dovrin$HCS2_1", false},                                    // not trimmed
        {"dovrin$HCS2_1", false},                                     // letter case
        {"Dovrin$ExternalFinisher$HCS2_1$StackerStapler", false},     // both of one group
        {"Dovrin$HCS2_1$PuncherFolder", false},                       // punch unit without kit
        {"Dovrin$HCS2_1$Puncher_Punchkit_US", false},                 // kit without unit
        {"Dovrin$HCS2_1$Holmire$PuncherFolder_Punchkit_ROW", false},  // the other unit's kit
        {"Dovrin$HCS2_2", false},                                     // second stacker without the first
        {"Dovrin", false},                                            // engine alone
        {"DEFAULT", false},
        {"Quarn$StackerStaplerQM", false},  // another family
        {"Dovrin$HCS2_1\n", false},
        // A NUL inside the string is part of it, not its end.
        {std::string("Dovrin$HCS2_1\0", 14), false},
    };

    c.moduleCatalogKeys.assign(std::begin(kModuleKeys), std::end(kModuleKeys));
    c.listCatalogs = DovrinCatalogData::ListCatalogs;
    c.catalogCount = 105;
    // The last position equals catalogCount, and 90 is the number also given to CasesOf above, so
    // these values have to be looked at again when either count changes.
    c.failAt = {1, 2, 50, 90, 91, 105};
    // HCS1_1 and CoolUnit are known modules, with records in the table below, and still have no
    // catalog. A known module name is therefore not enough to make a catalog key.
    c.notCatalogKeys = {"",
                        "HCS2_1$Dovrin",
                        "Dovrin$HCS2_1$",
                        "$Dovrin$HCS2_1",
                        "Dovrin$ExternalFinisher$HCS2_1$StackerStapler",
                        "Dovrin$HCS2_1$PuncherFolder",
                        "HCS1_1",
                        "CoolUnit",
                        "default",
                        "dovrin",
                        "Quarn$StackerStaplerQM"};

    // HCS1_n and HCS2_n share type and number, 700 to 702, so only the name tells them apart. The
    // last flag is true for Holmire and PuncherFolder alone, the two that the finisher list below
    // writes with "requires". "Finisher_BasicBin" is a tray, not a module, and so gets the empty
    // record.
    c.modules = {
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
    // Device codes and module names translate both ways.
    const CodeCase kBothWays[] = {
        {"OEM", "ExternalFinisher"},
        {"FIN", "Finisher"},
        {"HCS_1", "HCS2_1"},
        {"HCS_2", "HCS2_2"},
        {"HCS_3", "HCS2_3"},
        {"HM", "Holmire"},
        {"PF", "PuncherFolder"},
        {"PFK", "PuncherFolder_Punchkit_ROW"},
        {"PFKU", "PuncherFolder_Punchkit_US"},
        {"PK", "Puncher_Punchkit_ROW"},
        {"PKU", "Puncher_Punchkit_US"},
        {"SS", "StackerStapler"},
    };
    // One table feeds both directions, with the pair swapped for the second. That works only while
    // no code and no module name occurs twice in it.
    for (const CodeCase& both : kBothWays)
    {
        c.codesToModules.push_back(both);
        c.modulesToCodes.push_back({both.answer, both.asked});
    }
    // Near misses again: another letter case, a module name in place of a code, the engine, and a
    // trailing space. Each must give an empty answer.
    for (const char* unknown : {"hm", "HCS2_1", "", "Dovrin", "PKU "})
        c.codesToModules.push_back({unknown, ""});
    // Dovrin, HCS1_1 and CoolUnit are known modules that have no device code, and "HM" is a code
    // rather than a module name.
    for (const char* unknown : {"Dovrin", "HCS1_1", "CoolUnit", "HM", "holmire", ""})
        c.modulesToCodes.push_back({unknown, ""});
    // Each text repeats the type and number that the module table gives for the name. The entries
    // are not sorted by name: Holmire comes last. HCS2_1 appears twice, as the entry of kind 1 and
    // as the first of its own instances, there with kind 0.
    c.finisherModules = {
        "ExternalFinisher/OEM/900/kind0",
        "Finisher/BASICFINISHER/800/kind0",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one text, split for width
        "HCS2_1/STACKER/700/kind1 instances[ HCS2_1/STACKER/700/kind0 HCS2_2/STACKER/701/kind0 "
        "HCS2_3/STACKER/702/kind0 ]",
        "PuncherFolder/PUNCHERFOLDER/600/kind2/requires options[ PuncherFolder_Punchkit_ROW/PUNCHKIT/401/kind0 "
        "PuncherFolder_Punchkit_US/PUNCHKIT/401/kind0 ]",
        "StackerStapler/BASICFINISHER/801/kind0",
        "Holmire/PUNCHER/500/kind2/requires options[ Puncher_Punchkit_ROW/PUNCHKIT/400/kind0 "
        "Puncher_Punchkit_US/PUNCHKIT/400/kind0 ]",
    };

    // The third column is not unique: HCS1_1_Tray and HCS2_1_Tray both have "LargeCapacity-1". The
    // last flag is true only for the external finisher's tray.
    c.locations = {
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
    c.oemProbe = {"Finisher_BasicBin", "HCS2_1_Tray"};
    // The trays do not follow the sorted order of the identifier: StackerStapler is the last name
    // in the second row, yet its trays come before those of the stackers.
    c.locationLists = {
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

    // No Dovrin configuration binds.
    c.finishing = {
        {"Dovrin$HCS2_1", kNoStaple, "0", kNoPunch, "(0,0)"},
        {"Dovrin$ExternalFinisher$HCS2_1", kEdgeStaples, "0", kNoPunch, "(0,0)"},
        {"Dovrin$HCS2_1$StackerStapler", kEdgeStaples, "0", kNoPunch, "(0,0)"},
        {"Dovrin$Finisher$HCS2_1", kEdgeStaples, "0", kNoPunch, "(0,0)"},
        {"Dovrin$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_ROW", kNoStaple, "0 8 7", kPuncherFolderRow, "(0,0)"},
        {"Dovrin$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_US", kNoStaple, "0 8 7", kPuncherFolderUs, "(0,0)"},
        {"Dovrin$HCS2_1$Holmire$Puncher_Punchkit_US", kNoStaple, "0", kHolmire, "(0,0)"},
        {kDefault, kEdgeStaples, "0", kHolmire, "(0,0)"},
    };
    // The answer depends on trimmer and binder names found in the text, which need not be a Dovrin
    // configuration. TrimmerQ7 changes the answer only beside TrimmerH6: alone it gives no
    // trimming, and with a binder it gives the same as the binder alone.
    c.trimming = {
        {"", kNoTrimming},
        {kDefault, kNoTrimming},
        {"Finisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_ROW$StackerStapler", kNoTrimming},
        {"TrimmerH6", kTrimmerH6},
        {"TrimmerQ7", kNoTrimming},
        {"TrimmerH6$TrimmerQ7", kBothTrimmers},
        {"PerfectBinderL4$TrimmerH6$TrimmerQ7", kBothTrimmers},
        {"PerfectBinderL4", kBinderTrimming},
        {"PerfectBinderN3$TrimmerQ7", kBinderTrimming},
        {"PerfectBinderN3$TrimmerH6", kTrimmerH6WithBinder},
        // A plain substring search: part of a longer name still counts.
        {"XTrimmerH6Y", kTrimmerH6},
        {"trimmerh6", kNoTrimming},
    };
    return c;
}

using DovrinFamily = capcontract::Family<CDovrinCapabilities, MakeCases>;

}  // namespace

// The prefix keeps the names of these tests apart from those of other families that run the same
// suite.
INSTANTIATE_TYPED_TEST_SUITE_P(Dovrin, FamilyCapabilitiesContract, DovrinFamily);
