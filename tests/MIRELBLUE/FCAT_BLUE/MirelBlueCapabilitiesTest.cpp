/*
 * Checks the capabilities of one printer family in two ways. The tests written out here walk over
 * all configurations and work out the expected trays, staples, folds, punches and trimming from
 * the module names in each identifier, then compare whole lists as text. MakeCases collects
 * literal expectations, including malformed names and lookups that must come back empty, and hands
 * them to the shared contract suite instantiated at the end. The figures depend on one another: a
 * new module or option changes the counts in the tests as well as the tables.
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
#include "FinishingCodes.h"
#include "FamilyCapabilitiesContract.h"
#include "PaneCombinations.h"
#include "MirelBlueCapabilities.h"
#include "MirelBlueCatalogData.h"
#include "MirelBlueConfigurations.h"
#include "MirelBlueTestConfigurations.h"
#include "PrinterConfigurationServices.h"

namespace
{

using capcontract::kNoBinding;
using capcontract::kNoPunch;
using capcontract::kNoStaple;
using captest::Holds;
using captest::Text;
using namespace mirelbluetest;

using capcontract::kEdgeStaples;
// Fold codes in the order the lookup returns them; the comparison is on text, so a reordering
// fails too. Configurations without FolderY9 give just the leading 0.
const char kSixFolds[] = "0 8 7 4 6 5";

// ---- Configuration identifiers

TEST(MirelBlueConfigurationTest, OneOutputModuleAndTheInnerTrimmerOnlyWithTheBookletFinisher)
{
    int copy = 0, booklet = 0, staple = 0;
    for (const std::string& id : AllConfigurations())
    {
        copy += Holds(id, "CopyTray");
        booklet += Holds(id, "BookletFinisherQ7");
        staple += Holds(id, "StapleFinisherQ7");
        EXPECT_FALSE(Holds(id, "StapleFinisherQ7") && Holds(id, "InnerBookletTrimmerQ7")) << id;
    }
    // The three counts cover the family: 1 + 40 + 20 = 61, the number MakeCases passes to CasesOf.
    // Each finisher combines with five punch choices, the folder and PuncherL4, 5 x 2 x 2 = 20,
    // and the inner trimmer doubles that for the booklet finisher.
    EXPECT_EQ(copy, 1);
    EXPECT_EQ(booklet, 40);
    EXPECT_EQ(staple, 20);
}

// ---- Modules

// The codes of the default configuration give all its modules but the engine.
TEST(MirelBlueModuleTest, TheDefaultConfigurationFromItsDeviceCodes)
{
    CMirelBlueCapabilities caps;
    std::list<std::string> modules = {"MirelBlue"};
    // The engine is put in by name because it has no device code. The codes are not module names
    // throughout: "StapleFinisher" stands for the booklet finisher and "TrimmerQ7" for the inner
    // trimmer. They are also unsorted, so the test relies on CreateConfigurationIdentifier to
    // bring the names into order.
    for (const char* code : {"StapleFinisher", "FolderY9", "TrimmerQ7", "Puncher", "PuncherNX7", "PuncherL4"})
        modules.push_back(caps.GetModuleIdentifier(code));
    EXPECT_EQ(PrinterConfigurationServices::CreateConfigurationIdentifier(modules), kDefault);
}

// Every configuration is one choice per row of the configuration pane:
// "Disable", "Enable" or one option; and the pane's choices make nothing else.
TEST(MirelBlueModuleTest, EveryConfigurationIsOneChoicePerModuleRow)
{
    CMirelBlueCapabilities caps;
    caps.InitConfigLUT();
    const std::vector<CModuleSpecification> rows = caps.GetOutputFinisherModules();
    std::set<std::string> reproducible;
    // With the rows listed in MakeCases the pane allows 11 x 2 x 2 x 2 x 6 = 528 combinations,
    // most of them impossible, such as two finishers at once. GetConfiguration filters them, and a
    // null answer means the combination is no configuration.
    for (const std::string& id : captest::PaneCombinations(rows, "MirelBlue"))
        if (caps.GetConfiguration(id) != nullptr)
            reproducible.insert(id);
    // Every row set to "Disable" leaves the engine name alone. It is a catalog key but no
    // configuration, so it must go before the sets are compared.
    reproducible.erase("MirelBlue");  // the engine's module catalog
    const std::vector<std::string> all = AllConfigurations();
    EXPECT_EQ(reproducible, std::set<std::string>(all.begin(), all.end()));

    // The option that names the most installed modules is the current one.
    std::map<std::string, int> perOption = captest::ChosenOptionCounts(rows, all);
    // A configuration counts only for its fullest matching option, so "Enable" gets those without
    // kit or trimmer: folder on or off times PuncherL4 on or off, 4. Rows without options count
    // every configuration that has the module, 30 of 61 for the folder. An option missing from the
    // map reads as 0 and fails.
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

TEST(MirelBlueOutputLocationTest, ListsOverTheFamily)
{
    CMirelBlueCapabilities caps;
    std::map<std::string, int> lists;
    for (const std::string& id : AllConfigurations())
    {
        // The dash follows the names whose first flag in the location table of MakeCases is false,
        // here the sample trays and the copy tray. The last branch needs no check of its own,
        // since a configuration without a finisher has the copy tray.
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
    // The size has to be checked before the next line, because operator[] would insert a missing
    // key and raise the count. Five lists are the copy tray, and either finisher with or without
    // the folder tray.
    EXPECT_EQ(lists.size(), 5u);
    EXPECT_EQ(lists["CopyTray_Tray-"], 1);
    // Two calls give equal, independent lists.
    std::vector<COutputLocation> first = caps.GetOutputLocations(kDefault);
    // Writing into the first result and asking again shows whether the caller got its own list:
    // storage shared between calls would answer "changed".
    first[0].m_strLocationName = "changed";
    EXPECT_EQ(caps.GetOutputLocations(kDefault)[0].m_strLocationName, "BookletFinisherQ7_UpperTray");
}

// The saddle tray is known to every lookup but listed by no configuration.
TEST(MirelBlueOutputLocationTest, NoConfigurationListsTheSaddleTray)
{
    CMirelBlueCapabilities caps;
    for (const std::string& id : AllConfigurations())
        EXPECT_EQ(Text(caps.GetOutputLocations(id)).find("SaddleTray"), std::string::npos) << id;
}

// ---- Staple, fold, punch and binding options

TEST(MirelBlueFinishingTest, ListsOverTheFamily)
{
    CMirelBlueCapabilities caps;
    std::set<std::string> punchLists;
    for (const std::string& id : AllConfigurations())
    {
        // Names the configuration in every failure of this loop body, so the expectations below
        // need no message of their own.
        SCOPED_TRACE(id);
        const bool finisher = Holds(id, "BookletFinisherQ7") || Holds(id, "StapleFinisherQ7");
        EXPECT_EQ(Text(caps.GetStapleOptions(id)), finisher ? kEdgeStaples : kNoStaple);
        EXPECT_EQ(Text(caps.GetFoldOptions(id)), Holds(id, "FolderY9") ? kSixFolds : "0");
        // The expected text starts with the no-punch entry and grows in the order of the checks
        // below, kit first and PuncherL4 last. That order is part of the expectation: the same
        // options in another sequence would fail.
        std::string punches = kNoPunch;
        // Adds one hole pattern at all four edges. Two holes give (2,4) (2,2) (2,3) (2,5), the
        // sequence also written out in the finishing table of MakeCases; the positions follow the
        // answer's order, not their numeric order.
        const auto add = [&punches](CPunchCodes::EPunchKind holes) {
            for (CPunchCodes::EPunchPosition position :
                 {CPunchCodes::PUNCHPOSITION_TOP, CPunchCodes::PUNCHPOSITION_LEFT, CPunchCodes::PUNCHPOSITION_RIGHT,
                  CPunchCodes::PUNCHPOSITION_BOTTOM})
                punches += " (" + std::to_string(holes) + "," + std::to_string(position) + ")";
        };
        if (Holds(id, "OptionalPuncherNX7"))
            add(CPunchCodes::PUNCHKIND_2_HOLES);
        if (Holds(id, "OptionalPuncherNY7"))
        {
            add(CPunchCodes::PUNCHKIND_2_HOLES);
            add(CPunchCodes::PUNCHKIND_3_HOLES);
        }
        if (Holds(id, "OptionalPuncherNZ7"))
        {
            add(CPunchCodes::PUNCHKIND_2_HOLES);
            add(CPunchCodes::PUNCHKIND_4_HOLES);
        }
        if (Holds(id, "OptionalPuncherNH7"))
            add(CPunchCodes::PUNCHKIND_4_HOLES);
        if (Holds(id, "PuncherL4"))
            add(CPunchCodes::PUNCHKIND_STANDARD);
        EXPECT_EQ(Text(caps.GetPunchOptions(id)), punches);
        punchLists.insert(punches);
        EXPECT_EQ(Text(caps.GetPerfectBindOptions(id)), kNoBinding);
    }
    // No kit or one of four kits, each with or without PuncherL4, makes 5 x 2 = 10 lists. The copy
    // tray configuration adds none, as it shares the plain no-punch list.
    EXPECT_EQ(punchLists.size(), 10u);
}

TEST(MirelBlueFinishingTest, TrimmingOverTheFamily)
{
    CMirelBlueCapabilities caps;
    int trimming = 0;
    for (const std::string& id : AllConfigurations())
    {
        const bool trims = caps.GetTrimmingCapabilities(id).m_iTrimSizeAllowed == 1;
        EXPECT_EQ(trims, Holds(id, "InnerBookletTrimmerQ7")) << id;
        trimming += trims;
    }
    // Half of the 40 booklet finisher configurations have the inner trimmer. The total guards
    // against a family list that has lost them, which the comparison inside the loop would not
    // notice.
    EXPECT_EQ(trimming, 20);
}

// Passed as a template argument to Family below rather than called here. Tables that describe the
// same module have to agree: the type and number in c.modules, for example, return inside the
// strings of c.finisherModules.
capcontract::FamilyCases MakeCases()
{
    using namespace capcontract;
    FamilyCases c = CasesOf("MirelBlue", kDefault, false, "1397 3302 1820 4877 unit4", MirelBlueConfigurations, 61);
    c.configurations = AllConfigurations();
    c.optionalModules.assign(std::begin(kOptionalModules), std::end(kOptionalModules));
    // The flag is the expected answer. The single true row is a real configuration, placed before
    // the same names with kit and punch unit swapped, so the pair shows that only the order makes
    // the difference. The other rows cover keys that have a catalog without being a configuration,
    // such as module names, and near misses in spacing, letter case, separators and module
    // combination.
    c.notConfigurations = {
        {"", false},
        {"MirelBlue", false},  // engine alone
        {"CopyTray", false},   // module alone
        {"StapleFinisherQ7", false},
        {"DEFAULT", false},
        {"DRIVER_FAMILY", false},
        {"DRIVER_GENERAL", false},
        {"MirelBlue$CopyTray", false},  // not sorted
        {"StapleFinisherQ7$MirelBlue", false},
        {"CopyTray$MirelBlue$", false},  // trailing separator
        {"CopyTray$$MirelBlue", false},  // empty name
        {" CopyTray$MirelBlue", false},  // not trimmed
        {"CopyTray$MirelBlue ", false},
        {"CopyTray$ MirelBlue", false},
        {"copytray$mirelblue", false},  // letter case
        {"MirelBlue$staplefinisherQ7", false},
        {"CopyTray$MirelBlue\n", false},
        {"BookletFinisherQ7$InnerBookletTrimmerQ7$MirelBlue$StapleFinisherQ7", false},  // both finishers
        {"BookletFinisherQ7$MirelBlue$StapleFinisherQ7", false},
        {"InnerBookletTrimmerQ7$MirelBlue$StapleFinisherQ7", false},  // trimmer with the staple finisher
        {"InnerBookletTrimmerQ7$MirelBlue", false},                   // trimmer without a finisher
        {"BookletFinisherQ7$MirelBlue$OptionalPuncher", false},       // punch unit without kit
        {"BookletFinisherQ7$MirelBlue$OptionalPuncherNX7", false},    // kit without punch unit
        {"BookletFinisherQ7$MirelBlue$OptionalPuncher$OptionalPuncherNX7$OptionalPuncherNY7", false},  // two kits
        {"CopyTray$FolderY9$MirelBlue", false},  // copy tray not alone
        {"CopyTray$MirelBlue$PuncherL4", false},
        {"FolderY9$MirelBlue", false},  // no output module
        {"MirelBlue$PuncherL4", false},
        {"BookletFinisherQ7", false},
        {"BookletFinisherQ7$MirelBlue$OptionalPuncher$OptionalPuncherNX7", true},   // in the key order
        {"BookletFinisherQ7$MirelBlue$OptionalPuncherNX7$OptionalPuncher", false},  // of an option, not a key
        {"MirelOrange$StackerStaplerQR", false},                                    // another family
        {"Dovrin$HCS2_1", false},
        // A NUL inside the string is part of it, not its end.
        {std::string("CopyTray$MirelBlue\0", 19), false},
    };

    // Every module name of a configuration has a catalog of its own.
    c.moduleCatalogKeys.assign(std::begin(kOptionalModules), std::end(kOptionalModules));
    // The optional module list leaves out the engine, so its key is added by hand.
    c.moduleCatalogKeys.push_back("MirelBlue");
    c.listCatalogs = MirelBlueCatalogData::ListCatalogs;
    c.catalogCount = 75;
    // The positions take both ends of the 75 catalogs, the middle one at 38, and 61 and 62 on
    // either side of the configuration count. They have to be chosen again when catalogCount
    // changes.
    c.failAt = {1, 2, 38, 61, 62, 75};
    // The first entry needs the explicit length: "CopyTray$MirelBlue" has 18 characters, and built
    // from the plain literal the string would stop there and be a valid key. Unlike the list
    // above, this one leaves out real module names, since those have catalogs. "ADF" and "Scanner"
    // belong here although c.modules knows them, and "TrimmerQ7" because it is a device code, not
    // a module name.
    c.notCatalogKeys = {std::string("CopyTray$MirelBlue\0", 19),
                        "",
                        "MirelBlue$CopyTray",
                        "CopyTray$MirelBlue$",
                        " CopyTray$MirelBlue",
                        "copytray$mirelblue",
                        "mirelblue",
                        "default",
                        "Default",
                        "BookletFinisherQ7$InnerBookletTrimmerQ7$MirelBlue$StapleFinisherQ7",
                        "InnerBookletTrimmerQ7$MirelBlue$StapleFinisherQ7",
                        "ADF",
                        "Scanner",
                        "BookletFinisherQ7_SaddleStitcher",
                        "TrimmerQ7",
                        "MirelOrange",
                        "StackerStaplerQR",
                        "OptionalPuncher$OptionalPuncherNX7",
                        "CopyTray_Tray"};

    // Being known here does not make a name part of a configuration: "ADF" or "PaperDeckQ7" have a
    // record but no catalog. The lookup takes single names, so a joined identifier such as
    // "CopyTray$MirelBlue" gets the empty record, just as the joined punch options below show no
    // type and 0.
    c.modules = {
        {"ADF", "PIM", 99, false},
        {"BookletFinisherQ7", "BASICFINISHER", 900, false},
        {"BookletFinisherQ7_SaddleStitcher", "SADDLESTITCHER", 1100, false},
        {"BufferUnit", "BASICFINISHER", 300, false},
        {"CopyTray", "BASICFINISHER", 900, false},
        {"FolderY9", "PUNCHERFOLDER", 502, false},
        {"InnerBookletTrimmerQ7", "TRIMMER", 701, false},
        {"InserterK3", "POST_INSERTER", 800, false},
        {"InterfaceUnitN3", "RELAYUNIT", 401, false},
        {"InternalPIM", "PIM", 3, false},
        {"MirelBlue", "ENGINE", 100, false},
        {"MultiDrawerDeckQ7", "PIM", 1, false},
        {"OptionalPuncher", "PUNCHER", 301, true},
        {"OptionalPuncherNH7", "PUNCHKIT", 600, false},
        {"OptionalPuncherNX7", "PUNCHKIT", 600, false},
        {"OptionalPuncherNY7", "PUNCHKIT", 600, false},
        {"OptionalPuncherNZ7", "PUNCHKIT", 600, false},
        {"PODDeckLiteQ7", "PIM", 1, false},
        {"PaperDeckQ7", "PIM", 0, false},
        {"PuncherL4", "PUNCHER", 400, false},
        {"Scanner", "SCANNER", 200, false},
        {"StackByPass", "PIM", 2, false},
        {"StapleFinisherQ7", "BASICFINISHER", 900, false},
        // Unknown names give the empty record.
        {"", "", 0, false},
        {"mirelblue", "", 0, false},
        {"Booklet", "", 0, false},
        {"StackerStaplerQR", "", 0, false},
        {kDefault, "", 0, false},
        {"CopyTray$MirelBlue", "", 0, false},
    };
    // The printer reports the booklet finisher as "StapleFinisher".
    const CodeCase kBothWays[] = {
        {"StapleFinisher", "BookletFinisherQ7"},
        {"CopyTray", "CopyTray"},
        {"FolderY9", "FolderY9"},
        {"TrimmerQ7", "InnerBookletTrimmerQ7"},
        {"Puncher", "OptionalPuncher"},
        {"PuncherNX7", "OptionalPuncherNX7"},
        {"PuncherNY7", "OptionalPuncherNY7"},
        {"PuncherNZ7", "OptionalPuncherNZ7"},
        {"PuncherNH7", "OptionalPuncherNH7"},
        {"PuncherL4", "PuncherL4"},
        {"StapleFinisherQ7", "StapleFinisherQ7"},
    };
    // Each pair is entered once and tested in both directions, with question and answer exchanged
    // for the second. That works only while neither column repeats a name, so a second code for
    // one module would need a row outside this table.
    for (const CodeCase& both : kBothWays)
    {
        c.codesToModules.push_back(both);
        c.modulesToCodes.push_back({both.answer, both.asked});
    }
    // Module names that are no device codes, device codes that are no module names.
    for (const char* other : {"BookletFinisherQ7", "OptionalPuncherNX7", "MirelBlue", "InnerBookletTrimmerQ7",
                              "OptionalPuncher", "", "staplefinisher", " StapleFinisher", "Scanner"})
        c.codesToModules.push_back({other, ""});
    // Names that are equal in both directions, such as "CopyTray" or "PuncherL4", cannot appear
    // among these misses. "copytray" checks that letter case counts.
    for (const char* other :
         {"StapleFinisher", "PuncherNX7", "TrimmerQ7", "Puncher", "MirelBlue", "", "Scanner", "copytray"})
        c.modulesToCodes.push_back({other, ""});
    // The staple finisher's options are the booklet finisher's first four;
    // no module needs an option.
    c.finisherModules = {
        "BookletFinisherQ7/BASICFINISHER/900/kind2 options["
        " OptionalPuncher$OptionalPuncherNX7//0/kind0/second="
        " OptionalPuncher$OptionalPuncherNY7//0/kind0/second="
        " OptionalPuncher$OptionalPuncherNZ7//0/kind0/second="
        " OptionalPuncher$OptionalPuncherNH7//0/kind0/second="
        " InnerBookletTrimmerQ7/TRIMMER/701/kind0"
        " OptionalPuncher$OptionalPuncherNX7$InnerBookletTrimmerQ7//0/kind0/second="
        " OptionalPuncher$OptionalPuncherNY7$InnerBookletTrimmerQ7//0/kind0/second="
        " OptionalPuncher$OptionalPuncherNZ7$InnerBookletTrimmerQ7//0/kind0/second="
        " OptionalPuncher$OptionalPuncherNH7$InnerBookletTrimmerQ7//0/kind0/second= ]",
        "CopyTray/BASICFINISHER/900/kind0",
        "FolderY9/PUNCHERFOLDER/502/kind0",
        "PuncherL4/PUNCHER/400/kind0",
        "StapleFinisherQ7/BASICFINISHER/900/kind2 options["
        " OptionalPuncher$OptionalPuncherNX7//0/kind0/second="
        " OptionalPuncher$OptionalPuncherNY7//0/kind0/second="
        " OptionalPuncher$OptionalPuncherNZ7//0/kind0/second="
        " OptionalPuncher$OptionalPuncherNH7//0/kind0/second= ]",
    };

    // No location of the family belongs to an external finisher.
    c.locations = {
        {"StapleFinisherQ7_UpperTray", true, "StackerStapler_UpperTray", "BASICFINISHER", false},
        {"StapleFinisherQ7_LowerTray", true, "StackerStapler_LowerTray", "BASICFINISHER", false},
        {"StapleFinisherQ7_SampleTray", false, "StackerStapler_SampleTray", "BASICFINISHER", false},
        {"BookletFinisherQ7_UpperTray", true, "StackerStapler_UpperTray", "BASICFINISHER", false},
        {"BookletFinisherQ7_LowerTray", true, "StackerStapler_LowerTray", "BASICFINISHER", false},
        {"BookletFinisherQ7_SampleTray", false, "StackerStapler_SampleTray", "BASICFINISHER", false},
        {"BookletFinisherQ7_SaddleTray", false, "StackerStapler_SaddleTray", "SADDLESTITCHER", false},
        {"FolderY9_Tray", true, "Folder_Tray", "PUNCHERFOLDER", false},
        {"CopyTray_Tray", false, "CopyTray_Tray", "BASICFINISHER", false},
        // Not location names of this family.
        {"FolderY9", false, "", "", false},
        {"Folder_Tray", false, "", "", false},
        {"foldery9_tray", false, "", "", false},
        {"StackerStaplerQR_UpperTray", false, "", "", false},
        {"", false, "", "", false},
        {"OEM", false, "", "", false},
        {"ExternalFinisher_Tray", false, "", "", false},
    };
    // Both are known locations, one with a true and one with a false first flag in the table
    // above.
    c.oemProbe = {"FolderY9_Tray", "CopyTray_Tray"};
    // Same text form as in the test over the whole family, but with literal lists, so a mistake in
    // the derivation there does not hide here. An identifier that is no configuration gives an
    // empty list, even "CopyTray", which has a catalog and a tray.
    c.locationLists = {
        // clang-format off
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
        // clang-format on
    };

    // No Mirel Blue configuration binds.
    c.finishing = {
        {"CopyTray$MirelBlue", "(0,0,0)", "0", "(0,1)", "(0,0)"},
        {"MirelBlue$StapleFinisherQ7", kEdgeStaples, "0", "(0,1)", "(0,0)"},
        {"BookletFinisherQ7$MirelBlue", kEdgeStaples, "0", "(0,1)", "(0,0)"},
        {kDefault, kEdgeStaples, kSixFolds, "(0,1) (2,4) (2,2) (2,3) (2,5) (1,4) (1,2) (1,3) (1,5)", "(0,0)"},
        {"BookletFinisherQ7$FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNY7$PuncherL4", kEdgeStaples, kSixFolds,
         "(0,1) (2,4) (2,2) (2,3) (2,5) (3,4) (3,2) (3,3) (3,5) (1,4) (1,2) (1,3) (1,5)", "(0,0)"},
        {"MirelBlue$OptionalPuncher$OptionalPuncherNH7$StapleFinisherQ7", kEdgeStaples, "0",
         "(0,1) (4,4) (4,2) (4,3) (4,5)", "(0,0)"},
        {"MirelBlue$OptionalPuncher$OptionalPuncherNZ7$StapleFinisherQ7", kEdgeStaples, "0",
         "(0,1) (2,4) (2,2) (2,3) (2,5) (4,4) (4,2) (4,3) (4,5)", "(0,0)"},
        {"MirelBlue$PuncherL4$StapleFinisherQ7", kEdgeStaples, "0", "(0,1) (1,4) (1,2) (1,3) (1,5)", "(0,0)"},
    };
    // Trimming goes by the module names in the string and does not require a configuration: the
    // inner trimmer alone gets the full answer. "PerfectBinderN3$TrimmerQ7" gives the trimmer's
    // values, so the trimmer wins over the binder when both are named. The names of another family
    // are answered too, while "trimmerq7" and "TrimmerH6" alone give nothing.
    const std::string trimmer = "1 0 | -1 -1 -1 2 unit3 | -1 -1 -1 20 unit3 | -1 -1 -1 -1 unit3";
    const std::string binder = kBinderTrimming;
    const std::string none = kNoTrimming;
    c.trimming = {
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
    return c;
}

using MirelBlueFamily = capcontract::Family<CMirelBlueCapabilities, MakeCases>;

}  // namespace

// Runs each test of the shared contract for this family. The first argument becomes the prefix of
// the test names, which keeps several families apart in one binary, and the type carries both the
// class under test and its case table, so a new expectation needs only a row in MakeCases.
INSTANTIATE_TYPED_TEST_SUITE_P(MirelBlue, FamilyCapabilitiesContract, MirelBlueFamily);
