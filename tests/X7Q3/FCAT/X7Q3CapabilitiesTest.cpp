/*
 * Checks the answers of CX7Q3Capabilities in two ways. The tests written out here walk over all
 * 339 configurations and count how many get each answer, so that a change to one rule shows up as
 * a shifted number. MakeCases() collects hand-written expectations for single keys, names, trays
 * and lists, and the last line hands them to the shared contract suite, which runs them against
 * the same class. Both halves use the configuration list and default key from the family's test
 * header, so a new module or combination changes the counts and the tables together.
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
#include "FamilyCapabilitiesContract.h"
#include "PaneCombinations.h"
#include "PrinterConfigurationServices.h"
#include "X7Q3Capabilities.h"
#include "X7Q3CatalogData.h"
#include "X7Q3Configurations.h"
#include "X7Q3TestConfigurations.h"

namespace
{

using capcontract::kBinding;
using capcontract::kNoBinding;
using capcontract::kNoStaple;
using capcontract::kSaddleStaples;
using captest::Holds;
using captest::Text;
using namespace x7q3test;

using capcontract::kEdgeStaples;

// ---- Finishing options

// How many configurations get each distinct list, and how many rows the
// lists hold together.
TEST(X7Q3FinishingTest, ListsOverTheFamily)
{
    // The maps are keyed by the text of a whole list, so configurations fall under one entry
    // exactly when their lists print alike. A text met for the first time starts at 0 before the
    // increment.
    CX7Q3Capabilities caps;
    std::map<std::string, int> staples, folds, punches, binding;
    size_t stapleRows = 0, punchRows = 0;
    for (const std::string& id : AllConfigurations())
    {
        const std::vector<CStapleOption> s = caps.GetStapleOptions(id);
        const std::vector<CPunchOption> p = caps.GetPunchOptions(id);
        stapleRows += s.size();
        punchRows += p.size();
        ++staples[Text(s)];
        ++folds[Text(caps.GetFoldOptions(id))];
        ++punches[Text(p)];
        ++binding[Text(caps.GetPerfectBindOptions(id))];
        // The saddle press is offered exactly with a saddle stitcher.
        const bool press = std::any_of(s.begin(), s.end(), [](const CStapleOption& o) { return o.saddlePress == 1; });
        // Equality checks both directions: a stitcher without a press row fails, and so does a
        // press row without a stitcher. Either stacker-stapler's own stitcher counts.
        EXPECT_EQ(press, Holds(id, "OptionalSaddleStitcher") || Holds(id, "OptionalSaddleStitcherZ3")) << id;
    }
    // The counts of each map add up to the number of configurations, here 245 + 85 + 9 = 339. The
    // 9 without stapling are the copy tray alone and the 8 sets that have the stacker but no
    // stacker-stapler.
    EXPECT_EQ(staples, (std::map<std::string, int>{{kSaddleStaples, 245}, {kEdgeStaples, 85}, {kNoStaple, 9}}));
    EXPECT_EQ(stapleRows, 3469u);
    // Fold 1 comes with a saddle stitcher, so the two lists that end in it hold 149 + 96 = 245
    // configurations, the same number as the saddle staples above. The folder brings 8 7 4 6 5,
    // found in 32 + 96 = 128 configurations. Fold 0 is in every list.
    EXPECT_EQ(folds, (std::map<std::string, int>{{"0", 62}, {"0 1", 149}, {"0 8 7 4 6 5", 32}, {"0 8 7 4 6 5 1", 96}}));
    // The unit's kit decides the rows that begin with 2, 3 or 4, and PuncherN3 appends those that
    // begin with 1. The counts of 42 are 40 configurations with a kit of the QZ line and 2 with
    // the matching kit of the Z3 line. Only the lone 2 group has no counterpart among the QZ kits,
    // which leaves its count at 2.
    EXPECT_EQ(punches, (std::map<std::string, int>{
                           {"(0,1)", 47},
                           {"(0,1) (1,4) (1,2) (1,3) (1,5)", 44},
                           {"(0,1) (2,4) (2,2) (2,3) (2,5)", 2},
                           {"(0,1) (4,4) (4,2) (4,3) (4,5)", 42},
                           {"(0,1) (2,4) (2,2) (2,3) (2,5) (3,4) (3,2) (3,3) (3,5)", 42},
                           {"(0,1) (2,4) (2,2) (2,3) (2,5) (4,4) (4,2) (4,3) (4,5)", 42},
                           {"(0,1) (4,4) (4,2) (4,3) (4,5) (1,4) (1,2) (1,3) (1,5)", 40},
                           {"(0,1) (2,4) (2,2) (2,3) (2,5) (3,4) (3,2) (3,3) (3,5) (1,4) (1,2) (1,3) (1,5)", 40},
                           {"(0,1) (2,4) (2,2) (2,3) (2,5) (4,4) (4,2) (4,3) (4,5) (1,4) (1,2) (1,3) (1,5)", 40},
                       }));
    // Follows from the table above: 47 lists of 1 row, 44 + 2 + 42 = 88 of 5 rows, 42 + 42 + 40 =
    // 124 of 9 rows and 40 + 40 = 80 of 13 rows give 47 + 440 + 1116 + 1040 = 2643. When the table
    // changes, this sum has to change with it.
    EXPECT_EQ(punchRows, 2643u);
    // The 164 configurations with binding are those that hold PerfectBinderH6; the same 164
    // returns in the trimming counts below.
    EXPECT_EQ(binding, (std::map<std::string, int>{{kNoBinding, 175}, {kBinding, 164}}));
}

// Sorts the family by whether a trim size is allowed and singles out the configurations whose only
// trimming module is TrimmerH6, which must get the answer 0.
TEST(X7Q3FinishingTest, TrimmingOverTheFamily)
{
    CX7Q3Capabilities caps;
    int a = 0, c = 0, h6Alone = 0;
    for (const std::string& id : AllConfigurations())
    {
        // The second query drops the last 5 characters, "$X7Q3". That relies on the engine being
        // the last name of each identifier, which the sorted order gives, since 'X' comes after
        // the first letters of the optional modules.
        const int allowed = caps.GetTrimmingCapabilities(id).m_iTrimSizeAllowed;
        // The engine's name changes nothing.
        EXPECT_EQ(caps.GetTrimmingCapabilities(id.substr(0, id.size() - 5)).m_iTrimSizeAllowed, allowed) << id;
        (allowed == 1 ? a : c) += 1;
        // Without TrimmerQ7 and without the binder, TrimmerH6 has no partner that would allow a
        // trim size. The catalogs treat this case differently, as the catalog tests show.
        if (Holds(id, "TrimmerH6") && !Holds(id, "TrimmerQ7") && !Holds(id, "PerfectBinderH6"))
        {
            ++h6Alone;
            EXPECT_EQ(allowed, 0) << id;
        }
    }
    // 164 configurations get there through the binder, and 40 more hold both trimmers without it.
    EXPECT_EQ(a, 164 + 40);
    // Any answer other than 1 lands here: the 40 with a lone TrimmerH6 and 95 with neither trimmer
    // nor binder. With the 204 above this makes 339 again.
    EXPECT_EQ(c, 40 + 95);
    // Also proves that the branch in the loop was taken, as a condition that never held would
    // leave its expectation unchecked.
    EXPECT_EQ(h6Alone, 40);
}

// ---- Modules

// Each configuration is reproduced by choosing, for each module row, "Enable"
// or one option, and each configuration's optional modules are exactly one
// option of its stacker-stapler, or none.
TEST(X7Q3ModuleTest, EveryConfigurationIsOneChoicePerModuleRow)
{
    CX7Q3Capabilities caps;
    const std::vector<CModuleSpecification> rows = caps.GetOutputFinisherModules();
    // Built from the module rows alone and not from the list of configurations, so the check below
    // compares two separate sources.
    const std::set<std::string> reproducible = captest::PaneCombinations(rows, "X7Q3");
    const std::vector<std::string> all = AllConfigurations();
    // One direction only: each configuration must be reachable through the rows. Combinations of
    // rows that are no configuration are not reported.
    for (const std::string& id : all)
        EXPECT_EQ(reproducible.count(id), 1u) << id;
    // Not const, because the lookups below use operator[], which inserts a 0 for a missing key. A
    // misspelt option therefore fails as 0 against the expected count.
    std::map<std::string, int> perOption = captest::ChosenOptionCounts(rows, all);
    // The QZ stapler without options leaves 20 sets: PuncherN3 or not, the binder or not, and five
    // arrangements of folder, stacker and external finisher, 2 * 2 * 5. A punch unit with its kit
    // does not limit these, so the count stays 20.
    EXPECT_EQ(perOption["StackerStaplerQZ:Enable"], 20);
    EXPECT_EQ(perOption["StackerStaplerQZ:OptionalPuncher$OptionalPuncherMJ5"], 20);
    // A stitcher opens three trimmer states, none, TrimmerH6, or both, so each of the 20 sets
    // counts three times.
    EXPECT_EQ(perOption["StackerStaplerQZ:OptionalSaddleStitcher"], 60);
    EXPECT_EQ(perOption["StackerStaplerQZ:OptionalPuncher$OptionalPuncherMG5$OptionalSaddleStitcher"], 60);
    // The Z3 stapler combines with nothing but its own punch unit and stitcher, hence one
    // configuration per option.
    EXPECT_EQ(perOption["StackerStaplerZ3:Enable"], 1);
    EXPECT_EQ(perOption["StackerStaplerZ3:OptionalPuncherExtS4H$OptionalPuncherL4$OptionalSaddleStitcherZ3"], 1);
    EXPECT_EQ(perOption["CopyTray:Enable"], 1);
}

// Fills one record with all expectations for the family. The contract suite gets this function as
// a template argument, so it takes no parameters and returns the record by value.
capcontract::FamilyCases MakeCases()
{
    using namespace capcontract;
    // The 339 is the total that the counting tests above add up to. It is written out instead of
    // being taken from the list's size, so that a lost configuration is noticed.
    FamilyCases c = CasesOf("X7Q3", kDefault, false, "1000 3302 1480 6300 unit4", X7Q3Configurations, 339);
    c.configurations = AllConfigurations();
    c.optionalModules.assign(std::begin(kOptionalModules), std::end(kOptionalModules));
    // Most entries sit one step away from a real configuration, by order, separators, blanks,
    // letter case or one module too many or too few. DEFAULT and the two DRIVER keys name catalogs
    // but are no configurations. The last entry needs the length 14, 13 characters and the NUL:
    // built from the literal alone, the string would stop at the NUL and equal the valid key
    // CopyTray$X7Q3.
    c.notConfigurations = {
        {"", false},
        {"X7Q3", false},      // engine alone
        {"CopyTray", false},  // module alone
        {"StackerStaplerQZ", false},
        {"DEFAULT", false},
        {"DRIVER_FAMILY", false},
        {"DRIVER_GENERAL", false},
        {"X7Q3$CopyTray", false},   // not sorted
        {"CopyTray$X7Q3$", false},  // trailing separator
        {"CopyTray$$X7Q3", false},  // empty name
        {" CopyTray$X7Q3", false},  // not trimmed
        {"CopyTray$X7Q3 ", false},
        {"copytray$x7q3", false},                                           // letter case
        {"StackerStaplerQZ$StackerStaplerZ3$X7Q3", false},                  // both stacker-staplers
        {"StackerStaplerQZ$TrimmerH6$X7Q3", false},                         // trimmer without saddle stitcher
        {"OptionalSaddleStitcher$StackerStaplerQZ$TrimmerQ7$X7Q3", false},  // Q7 without H6
        {"OptionalPuncher$StackerStaplerQZ$X7Q3", false},                   // punch unit without kit
        {"OptionalPuncherL4$PuncherN3$StackerStaplerZ3$X7Q3", false},       // L4 without kit, with N3
        {"OptionalPuncher$OptionalPuncherMF5$OptionalPuncherMJ5$StackerStaplerQZ$X7Q3", false},  // two kits
        {"OptionalPuncherExt2H$OptionalPuncherL4$PuncherN3$StackerStaplerZ3$X7Q3", false},       // N3 with L4
        {"OptionalSaddleStitcher$StackerStaplerZ3$X7Q3", false},  // another stapler's saddle stitcher
        {"ExternalFinisher$StackerStaplerQZ$X7Q3", false},        // external finisher without stacker
        {"ExternalFinisher$FolderW8$StackerHCS3_1$StackerStaplerQZ$X7Q3", false},
        {"FolderW8$OptionalSaddleStitcherZ3$StackerStaplerZ3$X7Q3", false},
        {"CopyTray$StackerHCS3_1$X7Q3", false},  // copy tray not alone
        {"PerfectBinderH6$X7Q3", false},
        {"Dovrin$HCS2_1", false},  // another family
        {"CopyTray$X7Q3\n", false},
        // A NUL inside the string is part of it, not its end.
        {std::string("CopyTray$X7Q3\0", 14), false},
    };

    // Every module name of a configuration has a catalog of its own.
    c.moduleCatalogKeys.assign(std::begin(kOptionalModules), std::end(kOptionalModules));
    // The engine is not among the optional modules, so its key is added by hand.
    c.moduleCatalogKeys.push_back("X7Q3");
    c.listCatalogs = X7Q3CatalogData::ListCatalogs;
    c.catalogCount = 363;
    // The positions cover both ends and the middle of the 363 catalogs, and 339 and 340 straddle
    // the number of configurations.
    c.failAt = {1, 2, 170, 339, 340, 363};
    // Being a known module is not enough for a catalog: ADF and Scanner have records in the table
    // below but are listed here. The same goes for the option text
    // OptionalPuncher$OptionalPuncherMJ5, although each of its two names is a key by itself.
    c.notCatalogKeys = {"",
                        "X7Q3$CopyTray",
                        "CopyTray$X7Q3$",
                        " CopyTray$X7Q3",
                        "copytray$x7q3",
                        " X7Q3",
                        "default",
                        "Default",
                        "StackerStaplerQZ$StackerStaplerZ3$X7Q3",
                        "StackerStaplerQZ$TrimmerH6$X7Q3",
                        "ADF",
                        "Scanner",
                        "PerfectBinderH6$X7Q3",
                        "PerfectBinderN3",
                        "Dovrin",
                        "Dovrin$HCS2_1",
                        "OptionalPuncher$OptionalPuncherMJ5",
                        "CopyTray_Tray"};

    // The final flag is true only for the two punch units, OptionalPuncher and OptionalPuncherL4;
    // their kits carry false. The table also holds modules that no configuration names, such as
    // ADF or StackByPassN3. Lookups take one exact name: a '$' combination, a tray name or another
    // letter case finds nothing.
    c.modules = {
        {"ADF", "PIM", 102, false},
        {"CopyTray", "BASICFINISHER", 200, false},
        {"ExternalFinisher", "OEM", 600, false},
        {"FolderW8", "PUNCHERFOLDER", 700, false},
        {"InserterU5", "POST_INSERTER", 200, false},
        {"InterfaceUnitQ7", "RELAYUNIT", 299, false},
        {"InternalPIM", "PIM", 3, false},
        {"MultiDrawerDeckN3", "PIM", 1, false},
        {"OptionalPuncher", "PUNCHER", 798, true},
        {"OptionalPuncherExt23H", "PUNCHKIT", 199, false},
        {"OptionalPuncherExt2H", "PUNCHKIT", 199, false},
        {"OptionalPuncherExtF24H", "PUNCHKIT", 199, false},
        {"OptionalPuncherExtS4H", "PUNCHKIT", 199, false},
        {"OptionalPuncherL4", "PUNCHER", 198, true},
        {"OptionalPuncherMF5", "PUNCHKIT", 799, false},
        {"OptionalPuncherMG5", "PUNCHKIT", 799, false},
        {"OptionalPuncherMJ5", "PUNCHKIT", 799, false},
        {"OptionalSaddleStitcher", "SADDLESTITCHER", 900, false},
        {"OptionalSaddleStitcherZ3", "SADDLESTITCHER", 300, false},
        {"PODDeckLiteN3", "PIM", 1, false},
        {"PerfectBinderH6", "PERFECTBINDER", 400, false},
        {"PuncherN3", "PUNCHER", 300, false},
        {"Scanner", "SCANNER", 101, false},
        {"StackByPassN3", "PIM", 2, false},
        {"StackerHCS3_1", "STACKER", 500, false},
        {"StackerStaplerQZ", "BASICFINISHER", 800, false},
        {"StackerStaplerZ3", "BASICFINISHER", 200, false},
        {"TrimmerH6", "TRIMMER", 898, false},
        {"TrimmerQ7", "TRIMMER", 899, false},
        {"X7Q3", "ENGINE", 100, false},
        // Unknown names give the empty record.
        {"", "", 0, false},
        {"scanner", "", 0, false},
        {"PerfectBinderN3", "", 0, false},
        {"OptionalPuncher$OptionalPuncherMJ5", "", 0, false},
        {"CopyTray$X7Q3", "", 0, false},
        {"FolderW8_Tray", "", 0, false},
    };
    // Not the inverse of the table below. OptionalPuncherL4 reports the code Puncher, but Puncher
    // leads back to OptionalPuncher, so a round trip does not return the L4 unit. A trailing blank
    // or a lower-case letter makes a code unknown, which gives the empty string.
    c.codesToModules = {
        // clang-format off
        {"CopyTray", "CopyTray"}, {"ExternalFinisher", "ExternalFinisher"}, {"FolderW8", "FolderW8"},
        {"Puncher", "OptionalPuncher"},  // never "OptionalPuncherL4"
        {"PuncherMJ5", "OptionalPuncherMJ5"}, {"PuncherMF5", "OptionalPuncherMF5"},
        {"PuncherMG5", "OptionalPuncherMG5"}, {"PuncherExt23H", "OptionalPuncherExt23H"},
        {"PuncherExt2H", "OptionalPuncherExt2H"}, {"PuncherExtF24H", "OptionalPuncherExtF24H"},
        {"PuncherExtS4H", "OptionalPuncherExtS4H"}, {"SaddleStitcher", "OptionalSaddleStitcher"},
        {"SaddleStitcherZ3", "OptionalSaddleStitcherZ3"}, {"PerfectBinderH6", "PerfectBinderH6"},
        {"PuncherN3", "PuncherN3"}, {"StackerHCS3_1", "StackerHCS3_1"}, {"StackerStaplerQZ", "StackerStaplerQZ"},
        {"StackerStaplerZ3", "StackerStaplerZ3"}, {"TrimmerQ7", "TrimmerQ7"}, {"TrimmerH6", "TrimmerH6"},
        // Module names that are no device codes, and strangers.
        {"OptionalPuncherMJ5", ""}, {"OptionalSaddleStitcher", ""}, {"OptionalPuncherL4", ""}, {"X7Q3", ""},
        {"puncher", ""}, {"Puncher ", ""}, {"", ""},
        // clang-format on
    };
    // Names that begin with "Optional" lose that prefix, and the L4 unit loses its suffix as well;
    // the other modules are their own codes. X7Q3 and Scanner have module records but still no
    // device code.
    c.modulesToCodes = {
        // clang-format off
        {"CopyTray", "CopyTray"}, {"ExternalFinisher", "ExternalFinisher"}, {"FolderW8", "FolderW8"},
        {"OptionalPuncher", "Puncher"}, {"OptionalPuncherL4", "Puncher"},  // both units report "Puncher"
        {"OptionalPuncherMJ5", "PuncherMJ5"}, {"OptionalPuncherMF5", "PuncherMF5"},
        {"OptionalPuncherMG5", "PuncherMG5"}, {"OptionalPuncherExt23H", "PuncherExt23H"},
        {"OptionalPuncherExt2H", "PuncherExt2H"}, {"OptionalPuncherExtF24H", "PuncherExtF24H"},
        {"OptionalPuncherExtS4H", "PuncherExtS4H"}, {"OptionalSaddleStitcher", "SaddleStitcher"},
        {"OptionalSaddleStitcherZ3", "SaddleStitcherZ3"}, {"PerfectBinderH6", "PerfectBinderH6"},
        {"PuncherN3", "PuncherN3"}, {"StackerHCS3_1", "StackerHCS3_1"}, {"StackerStaplerQZ", "StackerStaplerQZ"},
        {"StackerStaplerZ3", "StackerStaplerZ3"}, {"TrimmerQ7", "TrimmerQ7"}, {"TrimmerH6", "TrimmerH6"},
        // Device codes that are no module names, the engine, names of no configuration.
        {"Puncher", ""}, {"PuncherMJ5", ""}, {"SaddleStitcher", ""}, {"X7Q3", ""}, {"Scanner", ""}, {"", ""},
        // clang-format on
    };
    // Each string is one row, and the pieces of a long row are joined because no comma stands
    // between them; a stray comma would split the row in two. Combined options print an empty type
    // and 0, as no module record carries a '$' name, while a lone stitcher shows its own record.
    // The QZ row has 7 options and the Z3 row 9, which with plain "Enable" makes 8 and 10 choices.
    c.finisherModules = {
        "CopyTray/BASICFINISHER/200/kind0",
        "ExternalFinisher/OEM/600/kind0",
        "FolderW8/PUNCHERFOLDER/700/kind0",
        "PerfectBinderH6/PERFECTBINDER/400/kind0",
        "PuncherN3/PUNCHER/300/kind0",
        "StackerHCS3_1/STACKER/500/kind0",
        "StackerStaplerQZ/BASICFINISHER/800/kind2 options[ "
        "OptionalPuncher$OptionalPuncherMJ5//0/kind0/second= "
        "OptionalPuncher$OptionalPuncherMF5//0/kind0/second= "
        "OptionalPuncher$OptionalPuncherMG5//0/kind0/second= "
        "OptionalSaddleStitcher/SADDLESTITCHER/900/kind0 "
        "OptionalPuncher$OptionalPuncherMJ5$OptionalSaddleStitcher//0/kind0/second= "
        "OptionalPuncher$OptionalPuncherMF5$OptionalSaddleStitcher//0/kind0/second= "
        "OptionalPuncher$OptionalPuncherMG5$OptionalSaddleStitcher//0/kind0/second= ]",
        "StackerStaplerZ3/BASICFINISHER/200/kind2 options[ "
        "OptionalPuncherExt23H$OptionalPuncherL4//0/kind0/second= "
        "OptionalPuncherExt2H$OptionalPuncherL4//0/kind0/second= "
        "OptionalPuncherExtF24H$OptionalPuncherL4//0/kind0/second= "
        "OptionalPuncherExtS4H$OptionalPuncherL4//0/kind0/second= "
        "OptionalSaddleStitcherZ3/SADDLESTITCHER/300/kind0 "
        "OptionalPuncherExt23H$OptionalPuncherL4$OptionalSaddleStitcherZ3//0/kind0/second= "
        "OptionalPuncherExt2H$OptionalPuncherL4$OptionalSaddleStitcherZ3//0/kind0/second= "
        "OptionalPuncherExtF24H$OptionalPuncherL4$OptionalSaddleStitcherZ3//0/kind0/second= "
        "OptionalPuncherExtS4H$OptionalPuncherL4$OptionalSaddleStitcherZ3//0/kind0/second= ]",
        "TrimmerQ7/TRIMMER/899/kind0",
        "TrimmerH6/TRIMMER/898/kind0",
    };

    // The third column does not identify a tray: the upper trays of QZ and Z3 share
    // StackerStapler_UpperTray. Lookups go by the first column only, so Folder_Tray is unknown
    // although it is the name given for FolderW8_Tray. The last flag is true for the external
    // finisher's tray alone.
    c.locations = {
        {"StackerStaplerQZ_UpperTray", true, "StackerStapler_UpperTray", "BASICFINISHER", false},
        {"StackerStaplerQZ_LowerTray", true, "StackerStapler_LowerTray", "BASICFINISHER", false},
        {"StackerStaplerQZ_SaddleTray", false, "StackerStapler_SaddleTray", "SADDLESTITCHER", false},
        {"StackerStaplerZ3_UpperTray", true, "StackerStapler_UpperTray", "BASICFINISHER", false},
        {"StackerStaplerZ3_LowerTray", true, "StackerStapler_LowerTray", "BASICFINISHER", false},
        {"StackerStaplerZ3_SaddleTray", false, "StackerStapler_SaddleTray", "SADDLESTITCHER", false},
        {"ExternalFinisher_Tray", false, "ExternalFinisher", "OEM", true},
        {"FolderW8_Tray", false, "Folder_Tray", "PUNCHERFOLDER", false},
        {"StackerHCS3_1_TopTray", false, "StackerHCS_1_TopTray", "STACKER", false},
        {"StackerHCS3_1_MainTray", true, "StackerHCS_1_MainTray", "STACKER", false},
        {"PerfectBinderH6_Tray", false, "PerfectBinder_Tray", "PERFECTBINDER", false},
        {"CopyTray_Tray", false, "CopyTray_Tray", "BASICFINISHER", false},
        // Unknown: a module name, a JDF name, another letter case, a blank, nothing.
        {"FolderW8", false, "", "", false},
        {"Folder_Tray", false, "", "", false},
        {"ExternalFinisher", false, "", "", false},
        {"stackerhcs3_1_maintray", false, "", "", false},
        {"StackerHCS3_1_MainTray ", false, "", "", false},
        {"HCS2_1_Tray", false, "", "", false},
        {"", false, "", "", false},
    };
    c.oemProbe = {"FolderW8_Tray", "CopyTray_Tray"};
    // A trailing '-' marks the trays whose first flag is false in the table above, for example
    // StackerHCS3_1_TopTray- beside StackerHCS3_1_MainTray. A saddle tray appears only with the
    // stitcher, while punch units, PuncherN3 and trimmers add no tray.
    c.locationLists = {
        {"CopyTray$X7Q3", "CopyTray_Tray-"},
        {"StackerHCS3_1$X7Q3", "StackerHCS3_1_TopTray- StackerHCS3_1_MainTray"},
        {"ExternalFinisher$PerfectBinderH6$PuncherN3$StackerHCS3_1$X7Q3",
         "ExternalFinisher_Tray- StackerHCS3_1_TopTray- StackerHCS3_1_MainTray PerfectBinderH6_Tray-"},
        {"StackerStaplerZ3$X7Q3", "StackerStaplerZ3_UpperTray StackerStaplerZ3_LowerTray"},
        {"OptionalSaddleStitcherZ3$StackerStaplerZ3$X7Q3",
         "StackerStaplerZ3_UpperTray StackerStaplerZ3_LowerTray StackerStaplerZ3_SaddleTray-"},
        {"OptionalPuncherExtS4H$OptionalPuncherL4$StackerStaplerZ3$X7Q3",
         "StackerStaplerZ3_UpperTray StackerStaplerZ3_LowerTray"},
        // The pool's order, not the key's.
        {"FolderW8$OptionalPuncher$OptionalPuncherMJ5$OptionalSaddleStitcher$PerfectBinderH6$PuncherN3$"
         "StackerHCS3_1$StackerStaplerQZ$X7Q3",
         "StackerStaplerQZ_UpperTray StackerStaplerQZ_LowerTray StackerStaplerQZ_SaddleTray- FolderW8_Tray- "
         "StackerHCS3_1_TopTray- StackerHCS3_1_MainTray PerfectBinderH6_Tray-"},
        {"ExternalFinisher$OptionalSaddleStitcher$StackerHCS3_1$StackerStaplerQZ$TrimmerH6$TrimmerQ7$X7Q3",
         "StackerStaplerQZ_UpperTray StackerStaplerQZ_LowerTray StackerStaplerQZ_SaddleTray- "
         "ExternalFinisher_Tray- StackerHCS3_1_TopTray- StackerHCS3_1_MainTray"},
    };

    // The columns are staples, folds, punches and binding, each in the text form that the counting
    // tests use as a key. Order matters: for the default key the MJ5 kit gives the rows beginning
    // with 2 and 3, and PuncherN3 adds its four at the end, 1 + 8 + 4 = 13 rows. Likewise the
    // stitcher's fold 1 follows the folder's folds.
    c.finishing = {
        {"CopyTray$X7Q3", kNoStaple, "0", "(0,1)", kNoBinding},
        {"ExternalFinisher$StackerHCS3_1$X7Q3", kNoStaple, "0", "(0,1)", kNoBinding},
        {"PuncherN3$StackerHCS3_1$X7Q3", kNoStaple, "0", "(0,1) (1,4) (1,2) (1,3) (1,5)", kNoBinding},
        {"PerfectBinderH6$StackerHCS3_1$X7Q3", kNoStaple, "0", "(0,1)", kBinding},
        {"StackerStaplerQZ$X7Q3", kEdgeStaples, "0", "(0,1)", kNoBinding},
        {"StackerStaplerZ3$X7Q3", kEdgeStaples, "0", "(0,1)", kNoBinding},
        {"PerfectBinderH6$StackerStaplerQZ$X7Q3", kEdgeStaples, "0", "(0,1)", kBinding},
        {"OptionalSaddleStitcher$StackerStaplerQZ$X7Q3", kSaddleStaples, "0 1", "(0,1)", kNoBinding},
        {"OptionalSaddleStitcherZ3$StackerStaplerZ3$X7Q3", kSaddleStaples, "0 1", "(0,1)", kNoBinding},
        {"FolderW8$StackerStaplerQZ$X7Q3", kEdgeStaples, "0 8 7 4 6 5", "(0,1)", kNoBinding},
        {"FolderW8$OptionalSaddleStitcher$StackerStaplerQZ$X7Q3", kSaddleStaples, "0 8 7 4 6 5 1", "(0,1)", kNoBinding},
        {"OptionalPuncherExt2H$OptionalPuncherL4$StackerStaplerZ3$X7Q3", kEdgeStaples, "0",
         "(0,1) (2,4) (2,2) (2,3) (2,5)", kNoBinding},
        {"OptionalPuncherExt23H$OptionalPuncherL4$StackerStaplerZ3$X7Q3", kEdgeStaples, "0",
         "(0,1) (2,4) (2,2) (2,3) (2,5) (3,4) (3,2) (3,3) (3,5)", kNoBinding},
        {"OptionalPuncherExtF24H$OptionalPuncherL4$OptionalSaddleStitcherZ3$StackerStaplerZ3$X7Q3", kSaddleStaples,
         "0 1", "(0,1) (2,4) (2,2) (2,3) (2,5) (4,4) (4,2) (4,3) (4,5)", kNoBinding},
        {"OptionalPuncherExtS4H$OptionalPuncherL4$StackerStaplerZ3$X7Q3", kEdgeStaples, "0",
         "(0,1) (4,4) (4,2) (4,3) (4,5)", kNoBinding},
        {"OptionalPuncher$OptionalPuncherMG5$PuncherN3$StackerStaplerQZ$X7Q3", kEdgeStaples, "0",
         "(0,1) (4,4) (4,2) (4,3) (4,5) (1,4) (1,2) (1,3) (1,5)", kNoBinding},
        {"OptionalPuncher$OptionalPuncherMF5$StackerStaplerQZ$X7Q3", kEdgeStaples, "0",
         "(0,1) (2,4) (2,2) (2,3) (2,5) (4,4) (4,2) (4,3) (4,5)", kNoBinding},
        {kDefault, kSaddleStaples, "0 8 7 4 6 5 1",
         "(0,1) (2,4) (2,2) (2,3) (2,5) (3,4) (3,2) (3,3) (3,5) (1,4) (1,2) (1,3) (1,5)", kBinding},
    };
    // The saddle line with both trimmers or the H6 binder (A), another
    // family's binder (B), nothing (C).
    const std::string kA = "1 1 | -1 -1 -1 2 unit3 | -1 -1 -1 20 unit3 | -1 -1 -1 -1 unit3";
    const std::string kB = kBinderTrimming;
    const std::string kC = kNoTrimming;
    // The first answer takes precedence: PerfectBinderH6 beside PerfectBinderN3 gives kA, and so
    // does PerfectBinderL4 with both trimmers, while PerfectBinderN3 with only TrimmerH6 stays at
    // kB. The keys need not be configurations, as the answer depends only on the names found in
    // the text, and their letter case counts.
    c.trimming = {
        {"", kC},
        {"X7Q3", kC},
        {"StackerHCS3_1$X7Q3", kC},
        {"PerfectBinderH6$StackerHCS3_1$X7Q3", kA},
        {"OptionalSaddleStitcher$StackerStaplerQZ$TrimmerH6$X7Q3", kC},  // a lone TrimmerH6 trims nothing
        {"OptionalSaddleStitcher$StackerStaplerQZ$TrimmerH6$TrimmerQ7$X7Q3", kA},
        {"OptionalSaddleStitcher$StackerStaplerQZ$TrimmerH6$TrimmerQ7", kA},  // the finisher part alone
        {"TrimmerQ7", kC},
        {"TrimmerH6", kC},
        {"PerfectBinderH6$PerfectBinderN3", kA},
        {"PerfectBinderL4$TrimmerH6$TrimmerQ7", kA},
        {"PerfectBinderN3", kB},
        {"PerfectBinderL4", kB},
        {"PerfectBinderN3$TrimmerH6", kB},
        // A plain substring search: inside longer words, in any order, without separators.
        {"TrimmerQ7 TrimmerH6", kA},
        {"xxPerfectBinderH6yy", kA},
        {"trimmerh6$trimmerq7", kC},
        {"PERFECTBINDERH6", kC},
    };
    return c;
}

using X7Q3Family = capcontract::Family<CX7Q3Capabilities, MakeCases>;

}  // namespace

// Registers the contract tests for this family; without it the tables in MakeCases() would reach
// no test. The first argument becomes the prefix of the test names.
INSTANTIATE_TYPED_TEST_SUITE_P(X7Q3, FamilyCapabilitiesContract, X7Q3Family);
