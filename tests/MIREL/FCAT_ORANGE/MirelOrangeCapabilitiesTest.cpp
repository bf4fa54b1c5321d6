/*
 * Checks the answers of CMirelOrangeCapabilities in two ways. The plain tests walk the shared
 * configuration list, derive the expected modules, staples, folds, punches and bindings from the
 * modules in each configuration, and then compare totals with fixed numbers. The rest is a table
 * of literal questions and answers, built by MakeCases and handed to the typed suite
 * FamilyCapabilitiesContract, which is instantiated for this family at the end. A change to the
 * family's configurations therefore has to be matched both in the totals and in the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CapabilityListText.h"
#include "DovrinCapabilities.h"
#include "FamilyCapabilitiesContract.h"
#include "MirelOrangeCapabilities.h"
#include "MirelOrangeCatalogData.h"
#include "MirelOrangeConfigurations.h"
#include "MirelOrangeTestConfigurations.h"
#include "PrinterConfigurationServices.h"

using namespace mireloranget;

namespace
{

using capcontract::kBinding;
using capcontract::kEdgeStaples;
using capcontract::kNoBinding;
using capcontract::kNoStaple;
using capcontract::kSaddleStaples;
using captest::Text;

// ---- Modules

// Every module of a configuration is the engine, a listed module, an
// instance, or a part of a combination's name.
TEST(MirelOrangeModuleTest, ConfigurationsUseOnlyOfferedModules)
{
    CMirelOrangeCapabilities caps;
    std::set<std::string> offered;
    for (const CModuleSpecification& m : caps.GetOutputFinisherModules())
    {
        std::string name = m.m_strModuleName;
        // Splits a combination at its separators. For "OptionalPuncher$OptionalPuncherNK7" the
        // first end is 15 and the next start 16; then find gives npos, min turns it into the
        // length 34, and start becomes 35, which ends the loop. A name without a separator goes
        // through once and is inserted whole.
        for (size_t start = 0, end; start <= name.size(); start = end + 1)
        {
            end = std::min(name.find('$', start), name.size());
            offered.insert(name.substr(start, end - start));
        }
        // The numbered stackers beyond the first, such as StackerL4_2, are offered only as
        // instances of another entry, so they have to be collected here for the comparison to
        // hold.
        for (const CModuleSpecification& i : m.m_vInstances)
            offered.insert(i.m_strModuleName);
    }
    std::set<std::string> used;
    for (const Configuration& c : Configurations())
        used.insert(c.modules.begin(), c.modules.end());
    // Equality works in both directions: a module that is offered but used by no configuration
    // fails just like one that is used but not offered. Together with the next check it also means
    // that the module lists of the configurations leave the engine out, although their identifiers
    // contain it.
    EXPECT_EQ(offered, used);
    EXPECT_EQ(offered.count("MirelOrange"), 0u);
}

// ---- Finishing options

TEST(MirelOrangeFinishingTest, EveryConfigurationFollowsItsModules)
{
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
        // Counts are keyed by the text the class returned, so an unexpected list would show up as
        // an additional key in the totals below.
        ++stapleLists[staples];
        // The saddle stitcher has to be tested first. It occurs together with the stacker-stapler,
        // so the other order would expect the edge staples for those configurations too.
        EXPECT_EQ(staples, c.Has("OptionalSaddleStitcher") ? kSaddleStaples
                           : c.Has("StackerStaplerQR")     ? kEdgeStaples
                                                           : kNoStaple);
        const std::string folds = Text(caps.GetFoldOptions(c.identifier));
        EXPECT_EQ(folds, c.Has("OptionalSaddleStitcher") ? "0 1" : "0");
        withFold += folds == "0 1" ? 1 : 0;

        // The expected text comes from the kit and puncher modules of the configuration. The
        // lengths counted below are those of the returned lists, while the set of distinct lists
        // holds the expected texts; the comparison in between ties the two together.
        const std::string punches = capcontract::KitAndPuncherOptions(c, "OptionalPuncher");
        const std::vector<CPunchOption> gotPunches = caps.GetPunchOptions(c.identifier);
        EXPECT_EQ(Text(gotPunches), punches);
        ++punchLengths[gotPunches.size()];
        punchLists.insert(punches);

        const std::string bindings = Text(caps.GetPerfectBindOptions(c.identifier));
        EXPECT_EQ(bindings, c.Has("PerfectBinderN3") ? kBinding : kNoBinding);
        withBinding += bindings == kBinding ? 1 : 0;
    }
    // The loop derives its expectations from the same configuration list it walks, so it would not
    // notice configurations that were lost or added. These totals do: 20 + 120 + 360 is 500, the
    // figure MakeCases also passes to CasesOf. The fold count equals the saddle staple count
    // because both depend on the saddle stitcher alone.
    EXPECT_EQ(stapleLists, (std::map<std::string, int>{{kNoStaple, 20}, {kEdgeStaples, 120}, {kSaddleStaples, 360}}));
    EXPECT_EQ(withFold, 360);
    // A list holds the entry for no punching plus groups of four, hence 1, 5, 9 or 13. PuncherN3
    // adds one group and the NP7 kit two, so the two together give 1 + 4 + 8 = 13. The counts
    // again add up to 500.
    EXPECT_EQ(punchLengths, (std::map<size_t, int>{{1, 58}, {5, 154}, {9, 192}, {13, 96}}));
    // Ten fits five kit choices, none or one of the four kits, times PuncherN3 present or absent.
    EXPECT_EQ(punchLists.size(), 10u);
    EXPECT_EQ(withBinding, 208);
}

// Builds the data for the shared contract. Expected values are written out as literals where
// possible, so that an error in the rules used by the tests above cannot hide in both places.
capcontract::FamilyCases MakeCases()
{
    using namespace capcontract;
    FamilyCases c =
        CasesOf("MirelOrange", kDefault, false, "1397 3302 1820 4877 unit4", MirelOrangeConfigurations, 500);
    for (const Configuration& configuration : Configurations())
        c.configurations.push_back(configuration.identifier);
    c.optionalModules.assign(std::begin(kOptionalModules), std::end(kOptionalModules));
    c.askWithoutEngine = true;
    // Near misses, most of them one step away from a valid identifier. A valid one lists its
    // modules in byte order with single separators, the engine included: ExternalFinisher comes
    // before MirelOrange, and StackerHCS3_1 before StackerStaplerQR. The length 24 in the last
    // entry is 23 visible characters plus the NUL; without it the string would be the valid
    // identifier MirelOrange$StackerL4_1.
    c.notConfigurations = {
        {"", false},
        {"MirelOrange", false},            // engine alone
        {"MirelOrange$PuncherN3", false},  // no stacker-stapler, no stacker
        {"MirelOrange$PerfectBinderN3", false},
        {"MirelOrange$OptionalPuncher$StackerStaplerQR", false},     // unit without kit
        {"MirelOrange$OptionalPuncherNK7$StackerStaplerQR", false},  // kit without unit
        {"MirelOrange$OptionalPuncher$OptionalPuncherNK7$OptionalPuncherNP7$StackerStaplerQR", false},  // two kits
        {"MirelOrange$OptionalPuncher$OptionalPuncherNK7$StackerHCS3_1", false},  // unit without the stacker-stapler
        {"ExternalFinisher$MirelOrange$StackerL4_1", false},                      // external finisher with L4
        {"ExternalFinisher$MirelOrange$StackerStaplerQR", false},
        {"ExternalFinisher$MirelOrange$PerfectBinderN3$StackerHCS3_1", false},
        {"MirelOrange$StackerStaplerQR$TrimmerH6", false},                         // trimmer without saddle stitcher
        {"MirelOrange$OptionalSaddleStitcher$StackerStaplerQR$TrimmerQ7", false},  // Q7 without H6
        {"MirelOrange$StackerHCS3_2", false},                                      // second stacker alone
        {"MirelOrange$StackerL4_2", false},
        {"MirelOrange$StackerHCS3_1$StackerL4_1", false},             // one of each kind
        {"MirelOrange$OptionalSaddleStitcher$StackerHCS3_1", false},  // saddle stitcher without stapler
        {"StackerStaplerQR$MirelOrange", false},                      // not sorted
        {"MirelOrange$StackerStaplerQR$StackerHCS3_1", false},
        {"MirelOrange$StackerStaplerQR$", false},  // trailing separator
        {"MirelOrange$$StackerStaplerQR", false},  // empty name
        {" MirelOrange$StackerStaplerQR", false},  // not trimmed
        {"MirelOrange$StackerStaplerQR\n", false},
        {"mirelorange$stackerstaplerqr", false},  // letter case
        {"DEFAULT", false},
        {"DRIVER_FAMILY", false},
        {"MirelBlue$StackerStaplerQR", false},  // another family
        // A NUL inside the string is part of it, not its end.
        {std::string("MirelOrange$StackerL4_1\0", 24), false},
    };

    c.moduleCatalogKeys = ModuleKeys();
    c.listCatalogs = MirelOrangeCatalogData::ListCatalogs;
    c.catalogCount = 519;
    // The positions cover both ends of the range 1 to 519, a point inside it, and the pair 500 and
    // 501 on either side of the configuration count. A change to catalogCount has to be carried
    // over to the last of them.
    c.failAt = {1, 2, 250, 500, 501, 519};
    c.notCatalogKeys = {"",
                        "StackerStaplerQR$MirelOrange",
                        "MirelOrange$StackerStaplerQR$",
                        " MirelOrange",
                        "MirelOrange ",
                        "default",
                        "ADF",
                        "CatchTray",
                        "MirelOrange$PuncherN3",
                        "Dovrin$HCS2_1",
                        "MirelBlue"};
    // Filling Dovrin's table leaves this family's empty.
    c.fillAnotherFamily = [] { CDovrinCapabilities().InitConfigLUT(); };

    // The numbers are not unique: the four punch kits share 700. They come back in the finisher
    // module texts further down, so a changed number has to be changed there as well. Combinations
    // have no record of their own here, which is why their texts there show an empty type and 0.
    c.modules = {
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
    // Device codes and module names translate both ways.
    const CodeCase kBothWays[] = {
        {"ExternalFinisher", "ExternalFinisher"},
        {"Puncher", "OptionalPuncher"},
        {"PuncherNK7", "OptionalPuncherNK7"},
        {"PuncherNP7", "OptionalPuncherNP7"},
        {"PuncherNS7", "OptionalPuncherNS7"},
        {"PuncherNV7", "OptionalPuncherNV7"},
        {"SaddleStitcher", "OptionalSaddleStitcher"},
        {"PerfectBinderN3", "PerfectBinderN3"},
        {"PuncherN3", "PuncherN3"},
        {"StackerL4_1", "StackerL4_1"},
        {"StackerL4_2", "StackerL4_2"},
        {"StackerHCS3_1", "StackerHCS3_1"},
        {"StackerHCS3_2", "StackerHCS3_2"},
        {"StackerStaplerQR", "StackerStaplerQR"},
        {"TrimmerQ7", "TrimmerQ7"},
        {"TrimmerH6", "TrimmerH6"},
    };
    // One table serves both directions, the second with its columns swapped. This works only while
    // neither column repeats a name: "Puncher" gives "OptionalPuncher", and "OptionalPuncher"
    // gives "Puncher" back.
    for (const CodeCase& both : kBothWays)
    {
        c.codesToModules.push_back(both);
        c.modulesToCodes.push_back({both.answer, both.asked});
    }
    // Each direction must refuse the other's vocabulary: "OptionalPuncher" is a module name but no
    // device code, and "Puncher" below is a code but no module name. An empty answer stands for
    // unknown.
    for (const char* unknown : {"OptionalPuncher", "MirelOrange", "", "puncher", "PuncherN3 ", "SaddleStitcher$"})
        c.codesToModules.push_back({unknown, ""});
    // CatchTray and ADF are known modules, listed in the table above, that still have no device
    // code.
    for (const char* unknown : {"Puncher", "MirelOrange", "", "CatchTray", "ADF", "trimmerh6", "TrimmerH6 "})
        c.modulesToCodes.push_back({unknown, ""});
    // The optional punch unit with a kit, and the saddle stitcher, are entries of their own.
    c.finisherModules = {
        "ExternalFinisher/OEM/505/kind0",
        "PerfectBinderN3/PERFECTBINDER/600/kind0",
        "PuncherN3/PUNCHER/300/kind0",
        "StackerL4_1/STACKER/500/kind1 instances[ StackerL4_1/STACKER/500/kind0 StackerL4_2/STACKER/501/kind0 ]",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one text, split for width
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

    // The type is normally that of the module owning the tray. The saddle tray is the exception:
    // it is named after StackerStaplerQR, a BASICFINISHER, but answers SADDLESTITCHER. The JDF
    // names drop the model and keep the stacker number, so StackerL4_2_TopTray becomes
    // Stacker_2_TopTray.
    c.locations = {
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
    c.oemProbe = {"PerfectBinderN3_Tray", "CatchTray_Tray"};
    // A minus after a tray marks those whose second field in the table above is false, so the two
    // tables must be changed together. The order is fixed and does not follow the identifier:
    // stacker-stapler, external finisher, stackers, perfect binder. Punchers and trimmers add no
    // tray. The last row has its modules out of order, so it is no configuration and gets an empty
    // list.
    c.locationLists = {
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

    // Columns after the identifier are staples, folds, punches and binding. The punch lists are
    // spelled out because their order counts: the entry for no punching, then the groups of the
    // kit, then that of PuncherN3. With NP7 and PuncherN3 the first numbers run 0, then 2 and 3
    // from the kit, then 1. Inside a group the second number runs 4, 2, 3, 5.
    c.finishing = {
        {"MirelOrange$StackerL4_1", kNoStaple, "0", "(0,1)", kNoBinding},
        {"MirelOrange$StackerStaplerQR", kEdgeStaples, "0", "(0,1)", kNoBinding},
        {"MirelOrange$OptionalSaddleStitcher$StackerStaplerQR", kSaddleStaples, "0 1", "(0,1)", kNoBinding},
        {"MirelOrange$PuncherN3$StackerStaplerQR", kEdgeStaples, "0", "(0,1) (1,4) (1,2) (1,3) (1,5)", kNoBinding},
        {"MirelOrange$OptionalPuncher$OptionalPuncherNV7$StackerStaplerQR", kEdgeStaples, "0",
         "(0,1) (4,4) (4,2) (4,3) (4,5)", kNoBinding},
        {"MirelOrange$OptionalPuncher$OptionalPuncherNP7$PuncherN3$StackerStaplerQR", kEdgeStaples, "0",
         "(0,1) (2,4) (2,2) (2,3) (2,5) (3,4) (3,2) (3,3) (3,5) (1,4) (1,2) (1,3) (1,5)", kNoBinding},
        {"MirelOrange$OptionalPuncher$OptionalPuncherNS7$StackerStaplerQR", kEdgeStaples, "0",
         "(0,1) (2,4) (2,2) (2,3) (2,5) (4,4) (4,2) (4,3) (4,5)", kNoBinding},
        {"MirelOrange$PerfectBinderN3$StackerHCS3_1", kNoStaple, "0", "(0,1)", kBinding},
        {"ExternalFinisher$MirelOrange$StackerHCS3_1", kNoStaple, "0", "(0,1)", kNoBinding},
        {"MirelOrange$OptionalSaddleStitcher$PerfectBinderN3$StackerStaplerQR$TrimmerH6$TrimmerQ7", kSaddleStaples,
         "0 1", "(0,1)", kBinding},
        {kDefault, kSaddleStaples, "0 1", "(0,1) (2,4) (2,2) (2,3) (2,5) (1,4) (1,2) (1,3) (1,5)", kBinding},
    };
    // The shared saddle-line rule; which case each configuration reaches is
    // TrimmingCasesOfTheConfigurations.
    c.trimming = {
        {"", kNoTrimming},
        {"TrimmerH6$TrimmerQ7", kBothTrimmers},
        {"PerfectBinderL4", kBinderTrimming},
        {kDefault, kBothTrimmers},
    };
    return c;
}

using MirelOrangeFamily = capcontract::Family<CMirelOrangeCapabilities, MakeCases>;

}  // namespace

// Typed suites take types as parameters, not values, so the Family alias carries both the class
// under test and the function that supplies its data. This line runs the tests registered for the
// contract with that one type.
INSTANTIATE_TYPED_TEST_SUITE_P(MirelOrange, FamilyCapabilitiesContract, MirelOrangeFamily);
