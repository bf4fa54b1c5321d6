/*
 * Checks the answers of CQuarnCapabilities in two ways: by walking the whole set of 1132
 * configurations, and by filling a table of literal cases for a contract suite shared between
 * families. The first test builds module combinations from the finisher modules that the class
 * itself lists and compares the resulting identifiers with Configurations(). The second derives
 * the staple, fold, punch and binding texts from the names in each configuration and also pins how
 * often each result occurs. MakeCases gathers the contract's data, and the instantiation at the
 * end runs the suite with it. The parts share figures and spellings, so a changed module usually
 * touches several tables and totals together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CapabilityListText.h"
#include "DovrinCapabilities.h"
#include "FamilyCapabilitiesContract.h"
#include "PrinterConfigurationServices.h"
#include "QuarnCapabilities.h"
#include "QuarnCatalogData.h"
#include "QuarnConfigurations.h"
#include "QuarnTestConfigurations.h"

using namespace quarnt;

namespace
{

using capcontract::kBinding;
using capcontract::kEdgeStaples;
using capcontract::kNoBinding;
using capcontract::kNoStaple;
using captest::Text;
// The ten staple options of a saddle stitcher in the form that Text gives them. They are compared
// as one string, so the order counts too, and it is not numeric: (3,2,0) comes after (3,4,0).
const char kSaddle[] = "(0,0,0) (2,6,0) (2,7,0) (2,8,0) (2,9,0) (3,1,0) (3,3,0) (3,4,0) (3,2,0) (3,5,0)";

// ---- Modules

// The rows of the configuration pane: one value per row ("Disable", "Enable",
// the first i instances, or an option), each combination with the engine.
// Exactly the 1132 configurations arise, each from one combination.
TEST(QuarnModuleTest, PaneChoicesGiveEachConfigurationOnce)
{
    CQuarnCapabilities caps;
    std::vector<std::vector<std::vector<std::string>>> rows;
    for (const CModuleSpecification& m : caps.GetOutputFinisherModules())
    {
        // The first value holds no names and stands for the row's "Disable". Because of it no row
        // is ever empty, which the counting loop below relies on when it indexes rows[r][pick[r]].
        std::vector<std::vector<std::string>> values = {{}};
        if (m.m_iModuleKind == CModuleSpecification::MODULEKIND_SINGLE)
            values.push_back({m.m_strModuleName});
        else if (m.m_iModuleKind == CModuleSpecification::MODULEKIND_INSTANCES)
            for (size_t i = 1; i <= m.m_vInstances.size(); ++i)
            {
                // Instances are added cumulatively: with StackerJ2_1 and StackerJ2_2 the row gets
                // {}, {StackerJ2_1} and {StackerJ2_1, StackerJ2_2}. The second instance therefore
                // never arises without the first, in line with "Quarn$StackerHCS3_2" being listed
                // in MakeCases as no configuration.
                std::vector<std::string> names;
                for (size_t j = 0; j < i; ++j)
                    names.push_back(m.m_vInstances[j].m_strModuleName);
                values.push_back(names);
            }
        else
        {
            // The bare module is a choice of its own unless an option is mandatory. For
            // StackerStaplerQM this gives 11 values: absent, bare, and nine options.
            if (!m.m_bRequiresOption)
                values.push_back({m.m_strModuleName});
            for (const CModuleSpecification& o : m.m_vOptions)
            {
                std::vector<std::string> names = {m.m_strModuleName};
                std::string option = o.m_strModuleName;
                for (size_t start = 0, end; start <= option.size(); start = end + 1)
                {
                    // Splits an option that names several modules at each "$". For
                    // "QMOptionalPuncher$QMOptionalPuncherNK7" the first piece ends at 17; the
                    // second starts at 18, finds no further separator, and std::min turns npos
                    // into the length 38. The next start is then 39, beyond the length, which ends
                    // the loop.
                    end = std::min(option.find('$', start), option.size());
                    names.push_back(option.substr(start, end - start));
                }
                values.push_back(names);
            }
        }
        rows.push_back(values);
    }
    // These identifiers come from the test's own list of configurations, not from caps, so the
    // pane's modules are measured against an independent source.
    std::set<std::string> expected;
    for (const Configuration& c : Configurations())
        expected.insert(c.identifier);
    std::map<std::string, int> arising;
    size_t combinations = 0;
    std::vector<size_t> pick(rows.size(), 0);
    for (;;)
    {
        // The names are collected in pane order with the engine in front, not in the order of an
        // identifier. The match with entries such as
        // "FolderW8$Quarn$StackerHCS3_1$StackerStaplerQM" rests on CreateConfigurationIdentifier
        // putting them in order.
        std::list<std::string> names = {"Quarn"};
        for (size_t r = 0; r < rows.size(); ++r)
            names.insert(names.end(), rows[r][pick[r]].begin(), rows[r][pick[r]].end());
        const std::string id = PrinterConfigurationServices::CreateConfigurationIdentifier(names);
        ++combinations;
        // A combination outside the expected set is no error, as the pane's rows are independent
        // of each other; the class must then answer with no output locations. That applies to 6336
        // - 1132 = 5204 combinations, the engine alone being the first of them.
        if (expected.count(id) == 1)
            ++arising[id];
        else
            EXPECT_TRUE(caps.GetOutputLocations(id).empty()) << id;
        // Advances pick like an odometer whose first row turns fastest: a row that reaches its
        // size goes back to 0 and carries into the next. With two values in row 0, the picks start
        // 0,0 then 1,0 then 0,1. When the carry runs past the last row, each combination has been
        // visited once.
        size_t r = 0;
        while (r < rows.size() && ++pick[r] == rows[r].size())
            pick[r++] = 0;
        if (r == rows.size())
            break;
    }
    // The product of the row sizes: six single modules with 2 values each, two instance rows with
    // 3 each, and 11 for StackerStaplerQM, so 64 * 9 * 11 = 6336. A new module or option in the
    // pane changes this total even if no configuration is added.
    EXPECT_EQ(combinations, 6336u);
    // Only expected identifiers enter the map, so reaching 1132 shows that none was left out. The
    // loop that follows rules out two pane choices leading to the same configuration.
    EXPECT_EQ(arising.size(), 1132u);
    for (const auto& entry : arising)
        EXPECT_EQ(entry.second, 1) << entry.first;
}

// ---- Finishing options

TEST(QuarnFinishingTest, EveryConfigurationFollowsItsModules)
{
    // Derives the expected texts from module names alone and compares them with the class for each
    // configuration. The tallies guard against the per-item comparison passing on a wrong or
    // shortened list of configurations.
    CQuarnCapabilities caps;
    std::map<std::string, int> stapleLists;
    std::map<std::string, int> foldLists;
    std::map<std::string, int> punchLists;
    size_t punchRows = 0;
    int withBinding = 0;
    for (const Configuration& c : Configurations())
    {
        SCOPED_TRACE(c.identifier);
        const std::string staples = Text(caps.GetStapleOptions(c.identifier));
        ++stapleLists[staples];
        // The saddle stitcher has to be asked for first, because configurations that hold it also
        // hold StackerStaplerQM. In the other order the 840 saddle cases would be expected to give
        // the edge staples.
        EXPECT_EQ(staples, c.Has("QMOptionalSaddleStitcherL4") ? kSaddle
                           : c.Has("StackerStaplerQM")         ? kEdgeStaples
                                                               : kNoStaple);
        // The text starts with "0" whatever the modules, then takes the folder's values, then the
        // saddle stitcher's "1". The order of the two appends matters: with both modules the
        // result must read "0 8 7 4 6 5 1".
        std::string folds = "0";
        if (c.Has("FolderW8"))
            folds += " 8 7 4 6 5";
        if (c.Has("QMOptionalSaddleStitcherL4"))
            folds += " 1";
        EXPECT_EQ(Text(caps.GetFoldOptions(c.identifier)), folds);
        ++foldLists[folds];

        const std::string punches = capcontract::KitAndPuncherOptions(c, "QMOptionalPuncher");
        const std::vector<CPunchOption> gotPunches = caps.GetPunchOptions(c.identifier);
        EXPECT_EQ(Text(gotPunches), punches);
        // Counts the options actually returned, whereas punchLists is keyed by the expected text.
        punchRows += gotPunches.size();
        ++punchLists[punches];

        const std::string bindings = Text(caps.GetPerfectBindOptions(c.identifier));
        EXPECT_EQ(bindings, c.Has("PerfectBinderL4") ? kBinding : kNoBinding);
        withBinding += bindings == kBinding ? 1 : 0;
    }
    // The three counts add up to 1132: 12 configurations without a stacker-stapler, 280 with it
    // alone, and 840 that add the saddle stitcher.
    EXPECT_EQ(stapleLists, (std::map<std::string, int>{{kNoStaple, 12}, {kEdgeStaples, 280}, {kSaddle, 840}}));
    // The fold counts fit the staple counts. The lists ending in "1" make up 420 + 420 = 840, the
    // saddle cases, and the other two make up 152 + 140 = 292, which is 12 + 280.
    EXPECT_EQ(foldLists,
              (std::map<std::string, int>{{"0", 152}, {"0 1", 420}, {"0 8 7 4 6 5", 140}, {"0 8 7 4 6 5 1", 420}}));
    // The size must be read before the lookups below, since operator[] on a map inserts an absent
    // key with the value 0 and would raise the size. Ten lists are the five kit states, none or
    // one of four kits, each with and without PuncherN3.
    EXPECT_EQ(punchLists.size(), 10u);
    EXPECT_EQ(punchLists["(0,1)"], 118);
    EXPECT_EQ(punchLists["(0,1) (1,4) (1,2) (1,3) (1,5)"], 118);
    // The sum of the list lengths over the configurations. The two lists pinned above contribute
    // 118 * 1 + 118 * 5 = 708, and the other eight the remaining 8064.
    EXPECT_EQ(punchRows, 8772u);
    EXPECT_EQ(withBinding, 560);
}

// Collects the literal expectations for the contract suite, which receives this function as a
// template argument. Most tables pair an input with the exact text or record expected for it, and
// end with near misses that must yield an empty answer.
capcontract::FamilyCases MakeCases()
{
    using namespace capcontract;
    // The final argument is the number of configurations and has to agree with the 1132 in the
    // pane test.
    FamilyCases c = CasesOf("Quarn", kDefault, false, "1397 3200 1820 4877 unit4", QuarnConfigurations, 1132);
    for (const Configuration& configuration : Configurations())
        c.configurations.push_back(configuration.identifier);
    c.optionalModules.assign(std::begin(kOptionalModules), std::end(kOptionalModules));
    c.askWithoutEngine = true;
    // The flag says whether the identifier is a configuration; it is true just for the last row,
    // the counterpart of the NUL row before it. That string needs its explicit length of 18, which
    // is 17 characters plus the NUL: built from the literal alone it would stop at the NUL and
    // become the valid "Quarn$StackerJ2_1".
    c.notConfigurations = {
        {"", false},
        {"Quarn", false},            // engine alone
        {"PuncherN3$Quarn", false},  // no stacker-stapler, no stacker
        {"PuncherN3$Quarn$", false},
        {"Quarn$StackerStaplerQW", false},                       // a stacker-stapler no configuration holds
        {"QMOptionalPuncher$Quarn$StackerStaplerQM", false},     // unit without kit
        {"QMOptionalPuncherNK7$Quarn$StackerStaplerQM", false},  // kit without unit
        {"QMOptionalPuncher$QMOptionalPuncherNK7$QMOptionalPuncherNP7$Quarn$StackerStaplerQM", false},  // two kits
        {"QMOptionalPuncher$QMOptionalPuncherNK7$Quarn$StackerHCS3_1", false},  // unit without the stacker-stapler
        {"FolderW8$Quarn$StackerHCS3_1", false},                                // folder without the stacker-stapler
        {"PerfectBinderL4$Quarn$StackerJ2_1", false},
        {"ExternalFinisher$Quarn$StackerJ2_1", false},  // external finisher only with HCS3
        {"ExternalFinisher$Quarn$StackerStaplerQM", false},
        {"Quarn$StackerStaplerQM$TrimmerH6", false},                             // trimmer without saddle stitcher
        {"QMOptionalSaddleStitcherL4$Quarn$StackerStaplerQM$TrimmerQ7", false},  // Q7 without H6
        {"Quarn$StackerHCS3_2", false},                                          // second stacker alone
        {"Quarn$StackerJ2_2$StackerStaplerQM", false},
        {"Quarn$StackerHCS3_1$StackerJ2_1", false},                 // one of each kind
        {"QMOptionalSaddleStitcherL4$Quarn$StackerHCS3_1", false},  // saddle stitcher without stapler
        {"StackerStaplerQM$Quarn", false},                          // not sorted
        {"Quarn$StackerStaplerQM$StackerJ2_1", false},
        {"Quarn$StackerStaplerQM$", false},  // trailing separator
        {"Quarn$$StackerStaplerQM", false},  // empty name
        {" Quarn$StackerStaplerQM", false},  // not trimmed
        {"Quarn$ StackerStaplerQM", false},
        {"Quarn$StackerStaplerQM\n", false},
        {"quarn$stackerstaplerqm", false},  // letter case
        {"DEFAULT", false},
        {"DRIVER_FAMILY", false},
        {"DRIVER_GENERAL", false},
        {"FolderW8", false},
        {"MirelOrange$StackerStaplerQR", false},  // another family
        // A NUL inside the string is part of it, not its end.
        {std::string("Quarn$StackerJ2_1\0", 18), false},
        {"Quarn$StackerJ2_1", true},
    };

    c.moduleCatalogKeys = ModuleKeys();
    c.listCatalogs = QuarnCatalogData::ListCatalogs;
    // This exceeds the number of configurations by 20. The last value of failAt below repeats it,
    // so the two have to change together.
    c.catalogCount = 1152;
    c.failAt = {1, 2, 600, 1152};
    // Some of these are known under other lookups: StackerStaplerQW is a module name, and
    // QWPuncher and PuncherNK7 are device codes in the tables below. Being known there does not
    // make them catalog keys.
    c.notCatalogKeys = {"",           "PuncherN3$Quarn", "StackerStaplerQM$Quarn", "Quarn$StackerStaplerQM$",
                        " Quarn",     "default",         "StackerStaplerQW",       "QWPuncher",
                        "PuncherNK7", "MirelOrange",     "Quarn$StackerStaplerQW"};
    // The default configuration with two names swapped, a blank after a "$", in lower case.
    std::string swapped = kDefault;
    // The 19 is the length of "TrimmerH6$TrimmerQ7", and the replacement is equally long. kDefault
    // must contain that pair side by side; otherwise find returns npos and replace throws
    // std::out_of_range while the cases are being built.
    swapped.replace(swapped.find("TrimmerH6$TrimmerQ7"), 19, "TrimmerQ7$TrimmerH6");
    std::string blank = kDefault;
    // Puts the blank at the start of the second name, as in "A$ B", so the text differs from the
    // key by this one character.
    blank.insert(blank.find('$') + 1, " ");
    std::string lower = kDefault;
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char could hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
    c.notCatalogKeys.insert(c.notCatalogKeys.end(), {swapped, blank, lower});
    // Filling Dovrin's table leaves this family's empty.
    c.fillAnotherFamily = [] { CDovrinCapabilities().InitConfigLUT(); };

    // The type and number of a finisher module appear again in finisherModules, for example
    // StackerJ2_1 with STACKER and 500, so both tables need the same edit. Numbers are not unique:
    // the eight punch kits share 795. The QW modules have records here although no configuration
    // in these tables contains them.
    c.modules = {
        {"PIM3", "PIM", 0, false},
        {"PIM2", "PIM", 1, false},
        {"PIM1", "PIM", 2, false},
        {"ADF", "PIM", 99, false},
        {"Quarn", "ENGINE", 100, false},
        {"DrumContaminationSensor", "BASICFINISHER", 110, false},
        {"DecurlerQ7", "RELAYUNIT", 350, false},
        {"InserterW8", "PUNCHERFOLDER", 400, false},
        {"InterfaceUnitQ7", "RELAYUNIT", 450, false},
        {"PuncherN3", "PUNCHER", 451, false},
        {"StackerJ2_1", "STACKER", 500, false},
        {"StackerJ2_2", "STACKER", 501, false},
        {"StackerHCS3_1", "STACKER", 503, false},
        {"StackerHCS3_2", "STACKER", 504, false},
        {"PerfectBinderL4", "PERFECTBINDER", 600, false},
        {"FolderW8", "PUNCHERFOLDER", 650, false},
        {"ExternalFinisher", "OEM", 700, false},
        {"QMOptionalPuncherNK7", "PUNCHKIT", 795, false},
        {"QMOptionalPuncherNP7", "PUNCHKIT", 795, false},
        {"QMOptionalPuncherNS7", "PUNCHKIT", 795, false},
        {"QMOptionalPuncherNV7", "PUNCHKIT", 795, false},
        {"QWOptionalPuncherNK7", "PUNCHKIT", 795, false},
        {"QWOptionalPuncherNP7", "PUNCHKIT", 795, false},
        {"QWOptionalPuncherNS7", "PUNCHKIT", 795, false},
        {"QWOptionalPuncherNV7", "PUNCHKIT", 795, false},
        {"QMOptionalPuncher", "PUNCHER", 799, true},
        {"QWOptionalPuncher", "PUNCHER", 799, true},
        {"StackerStaplerQM", "BASICFINISHER", 800, false},
        {"StackerStaplerQW", "BASICFINISHER", 800, false},
        {"QMOptionalImprovedStackingModuleServicePart", "BASICFINISHER", 810, false},
        {"QWFixedImprovedStackingModuleServicePart", "BASICFINISHER", 810, false},
        {"TrimmerH6", "TRIMMER", 901, false},
        {"TrimmerQ7", "TRIMMER", 902, false},
        {"QMOptionalSaddleStitcherL4", "SADDLESTITCHER", 1000, false},
        {"QWOptionalSaddleStitcherL4", "SADDLESTITCHER", 1000, false},
        {"Scanner", "SCANNER", 1100, false},
        // Unknown names, combinations and device codes among them, give the empty record.
        {"", "", 0, false},
        {"QMOptionalPuncher$QMOptionalPuncherNK7", "", 0, false},
        {"QWOptionalImprovedStackingModuleServicePart", "", 0, false},
        {"QMPuncher", "", 0, false},
        {"stackerj2_1", "", 0, false},
        {"StackerJ2_1 ", "", 0, false},
        {"StackerJ2_1_TopTray", "", 0, false},
    };
    // The QW twins' codes stand for the QM modules, whose own codes answer the other way.
    struct Code
    {
        // The device code to look up. It may equal the module name, as with FolderW8, or differ
        // from it, as with PuncherNK7.
        const char* code;
        // The module name that the code must resolve to. Two codes may share one, so the mapping
        // cannot simply be inverted.
        const char* module;
        // True if the module must answer with this code in the reverse direction. Exactly one row
        // for each module may set it, or the reverse table would hold contradictory expectations.
        bool primary;
    };
    const Code kCodes[] = {
        {"QMPuncher", "QMOptionalPuncher", true},
        {"QWPuncher", "QMOptionalPuncher", false},
        {"PuncherNK7", "QMOptionalPuncherNK7", true},
        {"PuncherNP7", "QMOptionalPuncherNP7", true},
        {"PuncherNS7", "QMOptionalPuncherNS7", true},
        {"PuncherNV7", "QMOptionalPuncherNV7", true},
        {"SaddleStitcherL4", "QMOptionalSaddleStitcherL4", true},
        {"ExternalFinisher", "ExternalFinisher", true},
        {"FolderW8", "FolderW8", true},
        {"PerfectBinderL4", "PerfectBinderL4", true},
        {"PuncherN3", "PuncherN3", true},
        {"StackerJ2_1", "StackerJ2_1", true},
        {"StackerJ2_2", "StackerJ2_2", true},
        {"StackerHCS3_1", "StackerHCS3_1", true},
        {"StackerHCS3_2", "StackerHCS3_2", true},
        {"StackerStaplerQM", "StackerStaplerQM", true},
        {"StackerStaplerQW", "StackerStaplerQM", false},
        {"TrimmerQ7", "TrimmerQ7", true},
        {"TrimmerH6", "TrimmerH6", true},
    };
    // All 19 rows test the way from code to module, but only the 17 primary ones test the way
    // back. QWPuncher, for instance, leads to QMOptionalPuncher, while that module answers
    // QMPuncher.
    for (const Code& code : kCodes)
    {
        c.codesToModules.push_back({code.code, code.module});
        if (code.primary)
            c.modulesToCodes.push_back({code.module, code.code});
    }
    // A module name counts as a code only where the two coincide, so QMOptionalPuncher yields
    // nothing here. Blanks are not trimmed, and two valid codes joined by "$" are not a code.
    for (const char* unknown : {"QMOptionalPuncher", "QMOptionalSaddleStitcherL4", "Quarn", "", "qmpuncher",
                                "PuncherN3 ", " PuncherN3", "PuncherNK7$StackerStaplerQW", "Scanner"})
        c.codesToModules.push_back({unknown, ""});
    // StackerStaplerQW is accepted as a code above but gives none as a module, because its code
    // resolves to StackerStaplerQM.
    for (const char* unknown :
         {"Quarn", "StackerStaplerQW", "QWOptionalPuncher", "QMPuncher", "", "ADF", "trimmerh6", "TrimmerH6 "})
        c.modulesToCodes.push_back({unknown, ""});
    // One text for each row of the configuration pane, with instances or options nested in
    // brackets. The nine options of StackerStaplerQM are four kits, the saddle stitcher, and the
    // four kits again with the saddle stitcher. A change here also alters the 6336 combinations of
    // the pane test.
    c.finisherModules = {
        "ExternalFinisher/OEM/700/kind0",
        "FolderW8/PUNCHERFOLDER/650/kind0",
        "PerfectBinderL4/PERFECTBINDER/600/kind0",
        "PuncherN3/PUNCHER/451/kind0",
        "StackerJ2_1/STACKER/500/kind1 instances[ StackerJ2_1/STACKER/500/kind0 StackerJ2_2/STACKER/501/kind0 ]",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one text, split for width
        "StackerHCS3_1/STACKER/503/kind1 instances[ StackerHCS3_1/STACKER/503/kind0 "
        "StackerHCS3_2/STACKER/504/kind0 ]",
        "StackerStaplerQM/BASICFINISHER/800/kind2 options["
        " QMOptionalPuncher$QMOptionalPuncherNK7//0/kind0/second="
        " QMOptionalPuncher$QMOptionalPuncherNP7//0/kind0/second="
        " QMOptionalPuncher$QMOptionalPuncherNS7//0/kind0/second="
        " QMOptionalPuncher$QMOptionalPuncherNV7//0/kind0/second="
        " QMOptionalSaddleStitcherL4/SADDLESTITCHER/1000/kind0"
        " QMOptionalPuncher$QMOptionalPuncherNK7$QMOptionalSaddleStitcherL4//0/kind0/second="
        " QMOptionalPuncher$QMOptionalPuncherNP7$QMOptionalSaddleStitcherL4//0/kind0/second="
        " QMOptionalPuncher$QMOptionalPuncherNS7$QMOptionalSaddleStitcherL4//0/kind0/second="
        " QMOptionalPuncher$QMOptionalPuncherNV7$QMOptionalSaddleStitcherL4//0/kind0/second= ]",
        "TrimmerQ7/TRIMMER/902/kind0",
        "TrimmerH6/TRIMMER/901/kind0",
    };

    // The first flag matches the dash in locationLists: a tray with false, such as FolderW8_Tray,
    // is written there with a trailing "-". The third column is not unique, since the QM and QW
    // trays share their names. The saddle trays carry the type SADDLESTITCHER although their names
    // begin with the stacker-stapler.
    c.locations = {
        {"StackerStaplerQM_UpperTray", true, "StackerStapler_UpperTray", "BASICFINISHER", false},
        {"StackerStaplerQM_LowerTray", true, "StackerStapler_LowerTray", "BASICFINISHER", false},
        {"StackerStaplerQM_SaddleTray", false, "StackerStapler_SaddleTray", "SADDLESTITCHER", false},
        // Known although no configuration lists them.
        {"StackerStaplerQW_UpperTray", true, "StackerStapler_UpperTray", "BASICFINISHER", false},
        {"StackerStaplerQW_LowerTray", true, "StackerStapler_LowerTray", "BASICFINISHER", false},
        {"StackerStaplerQW_SaddleTray", false, "StackerStapler_SaddleTray", "SADDLESTITCHER", false},
        {"ExternalFinisher_Tray", true, "ExternalFinisher", "OEM", true},
        {"FolderW8_Tray", false, "Folder_Tray", "PUNCHERFOLDER", false},
        {"StackerJ2_1_TopTray", true, "Stacker_1_TopTray", "STACKER", false},
        {"StackerJ2_1_StackTray1", true, "Stacker_1_StackTray1", "STACKER", false},
        {"StackerJ2_1_StackTray2", true, "Stacker_1_StackTray2", "STACKER", false},
        {"StackerJ2_2_TopTray", true, "Stacker_2_TopTray", "STACKER", false},
        {"StackerJ2_2_StackTray1", true, "Stacker_2_StackTray1", "STACKER", false},
        {"StackerJ2_2_StackTray2", true, "Stacker_2_StackTray2", "STACKER", false},
        {"StackerHCS3_1_TopTray", false, "StackerHCS_1_TopTray", "STACKER", false},
        {"StackerHCS3_1_MainTray", true, "StackerHCS_1_MainTray", "STACKER", false},
        {"StackerHCS3_2_TopTray", false, "StackerHCS_2_TopTray", "STACKER", false},
        {"StackerHCS3_2_MainTray", true, "StackerHCS_2_MainTray", "STACKER", false},
        {"PerfectBinderL4_Tray", false, "PerfectBinder_Tray", "PERFECTBINDER", false},
        // Unknown: a module name, JDF names, another letter case, a blank, cut short, nothing.
        {"ExternalFinisher", false, "", "", false},
        {"StackerStapler_UpperTray", false, "", "", false},
        {"Folder_Tray", false, "", "", false},
        {"stackerj2_1_toptray", false, "", "", false},
        {"StackerStaplerQM_UpperTray ", false, "", "", false},
        {"StackerStaplerQM_Upper", false, "", "", false},
        {"", false, "", "", false},
    };
    // Both are rows of the table above with false as their last value; they differ in the first
    // flag.
    c.oemProbe = {"FolderW8_Tray", "StackerJ2_1_TopTray"};
    // Trays follow a fixed order rather than that of the identifier: stacker-stapler, external
    // finisher, folder, stackers, perfect binder. Punchers, kits and trimmers add none, which is
    // why the two rows with FolderW8 and a single StackerJ2_1 expect the same seven trays. An
    // identifier that is no configuration gives an empty text.
    c.locationLists = {
        {"Quarn$StackerHCS3_1", "StackerHCS3_1_TopTray- StackerHCS3_1_MainTray"},
        {"Quarn$StackerStaplerQM", "StackerStaplerQM_UpperTray StackerStaplerQM_LowerTray"},
        {"QMOptionalSaddleStitcherL4$Quarn$StackerStaplerQM",
         "StackerStaplerQM_UpperTray StackerStaplerQM_LowerTray StackerStaplerQM_SaddleTray-"},
        {"ExternalFinisher$PuncherN3$Quarn$StackerHCS3_1$StackerHCS3_2",
         "ExternalFinisher_Tray StackerHCS3_1_TopTray- StackerHCS3_1_MainTray StackerHCS3_2_TopTray- "
         "StackerHCS3_2_MainTray"},
        {"FolderW8$PuncherN3$QMOptionalPuncher$QMOptionalPuncherNK7$QMOptionalSaddleStitcherL4$Quarn$StackerJ2_1$"
         "StackerStaplerQM$TrimmerH6$TrimmerQ7",
         "StackerStaplerQM_UpperTray StackerStaplerQM_LowerTray StackerStaplerQM_SaddleTray- FolderW8_Tray- "
         "StackerJ2_1_TopTray StackerJ2_1_StackTray1 StackerJ2_1_StackTray2"},
        {"FolderW8$QMOptionalSaddleStitcherL4$Quarn$StackerJ2_1$StackerStaplerQM",
         "StackerStaplerQM_UpperTray StackerStaplerQM_LowerTray StackerStaplerQM_SaddleTray- FolderW8_Tray- "
         "StackerJ2_1_TopTray StackerJ2_1_StackTray1 StackerJ2_1_StackTray2"},
        {kDefault,
         "StackerStaplerQM_UpperTray StackerStaplerQM_LowerTray StackerStaplerQM_SaddleTray- ExternalFinisher_Tray "
         "FolderW8_Tray- StackerHCS3_1_TopTray- StackerHCS3_1_MainTray StackerHCS3_2_TopTray- "
         "StackerHCS3_2_MainTray PerfectBinderL4_Tray-"},
        {"FolderW8$PerfectBinderL4$QMOptionalSaddleStitcherL4$Quarn$StackerJ2_1$StackerJ2_2$StackerStaplerQM",
         "StackerStaplerQM_UpperTray StackerStaplerQM_LowerTray StackerStaplerQM_SaddleTray- FolderW8_Tray- "
         "StackerJ2_1_TopTray StackerJ2_1_StackTray1 StackerJ2_1_StackTray2 StackerJ2_2_TopTray "
         "StackerJ2_2_StackTray1 StackerJ2_2_StackTray2 PerfectBinderL4_Tray-"},
        {"Quarn$StackerStaplerQW", ""},
        {"StackerStaplerQM$Quarn", ""},
        {"ExternalFinisher$Quarn$StackerJ2_1", ""},
        {"Quarn", ""},
    };

    // The columns are identifier, staples, folds, punches and binding. In the punch text the kit's
    // pairs precede those of PuncherN3: NP7 with PuncherN3 gives (0,1), then the pairs with 2 and
    // 3, then those with 1. A valid configuration without finishing modules still has its basic
    // entries, such as "0" and "(0,1)", whereas an identifier that is no configuration gives empty
    // texts.
    c.finishing = {
        {"Quarn$StackerJ2_1", kNoStaple, "0", "(0,1)", kNoBinding},
        {"ExternalFinisher$Quarn$StackerHCS3_1", kNoStaple, "0", "(0,1)", kNoBinding},
        {"PuncherN3$Quarn$StackerJ2_1", kNoStaple, "0", "(0,1) (1,4) (1,2) (1,3) (1,5)", kNoBinding},
        {"Quarn$StackerStaplerQM", kEdgeStaples, "0", "(0,1)", kNoBinding},
        {"QMOptionalSaddleStitcherL4$Quarn$StackerStaplerQM", kSaddle, "0 1", "(0,1)", kNoBinding},
        {"FolderW8$Quarn$StackerHCS3_1$StackerStaplerQM", kEdgeStaples, "0 8 7 4 6 5", "(0,1)", kNoBinding},
        {"FolderW8$PerfectBinderL4$PuncherN3$QMOptionalPuncher$QMOptionalPuncherNV7$Quarn$StackerStaplerQM",
         kEdgeStaples, "0 8 7 4 6 5", "(0,1) (4,4) (4,2) (4,3) (4,5) (1,4) (1,2) (1,3) (1,5)", kBinding},
        {"QMOptionalPuncher$QMOptionalPuncherNK7$Quarn$StackerStaplerQM", kEdgeStaples, "0",
         "(0,1) (2,4) (2,2) (2,3) (2,5)", kNoBinding},
        {"PuncherN3$QMOptionalPuncher$QMOptionalPuncherNP7$Quarn$StackerStaplerQM", kEdgeStaples, "0",
         "(0,1) (2,4) (2,2) (2,3) (2,5) (3,4) (3,2) (3,3) (3,5) (1,4) (1,2) (1,3) (1,5)", kNoBinding},
        {"QMOptionalPuncher$QMOptionalPuncherNS7$Quarn$StackerStaplerQM", kEdgeStaples, "0",
         "(0,1) (2,4) (2,2) (2,3) (2,5) (4,4) (4,2) (4,3) (4,5)", kNoBinding},
        {"PerfectBinderL4$QMOptionalPuncher$QMOptionalPuncherNS7$Quarn$StackerStaplerQM", kEdgeStaples, "0",
         "(0,1) (2,4) (2,2) (2,3) (2,5) (4,4) (4,2) (4,3) (4,5)", kBinding},
        {kDefault, kSaddle, "0 8 7 4 6 5 1", "(0,1) (2,4) (2,2) (2,3) (2,5) (1,4) (1,2) (1,3) (1,5)", kBinding},
        {"ExternalFinisher$FolderW8$PuncherN3$QMOptionalPuncher$QMOptionalPuncherNK7$QMOptionalSaddleStitcherL4$Quarn$"
         "StackerHCS3_1$StackerHCS3_2$StackerStaplerQM$TrimmerH6$TrimmerQ7",
         kSaddle, "0 8 7 4 6 5 1", "(0,1) (2,4) (2,2) (2,3) (2,5) (1,4) (1,2) (1,3) (1,5)", kNoBinding},
        // No configurations, so nothing at all.
        {"PuncherN3$Quarn", "", "", "", ""},
        {"FolderW8$Quarn$StackerJ2_1", "", "", "", ""},
        {"DEFAULT", "", "", "", ""},
    };
    // The shared saddle-line rule; which case each configuration reaches is
    // TrimmingCasesOfTheConfigurations.
    c.trimming = {
        {"", kNoTrimming},
        {"Quarn", kNoTrimming},
        {kDefault, kBothTrimmers},
        {"PerfectBinderL4", kBinderTrimming},
    };
    return c;
}

using QuarnFamily = capcontract::Family<CQuarnCapabilities, MakeCases>;

}  // namespace

// Runs the contract's typed tests for this family. The first argument becomes part of the test
// names and keeps this instance apart from others of the same suite, so it must be unique within a
// test program.
INSTANTIATE_TYPED_TEST_SUITE_P(Quarn, FamilyCapabilitiesContract, QuarnFamily);
