// The Mirel Blue family's row of the shared family suite.
#pragma once

#include <iterator>
#include <string>
#include <vector>

#include "FamilyFacts.h"
#include "MirelBlueCapabilities.h"
#include "MirelBlueTestConfigurations.h"

// Builds the family's expected figures by hand on top of what FactsOf returns for the capabilities
// class, the default configuration, the list of all configurations and the module names. Several
// figures depend on each other: one more rule in a module's catalog changes that row's length and
// rule count in stated, and with them statedModuleRules, moduleAndDriverLength and totalLength. A
// new configuration changes the configuration total, totalLength and possibly the ranges.
inline familyfacts::FamilyFacts MirelBlueFacts()
{
    using namespace familyfacts;
    using mirelbluetest::kDefault;
    // Every module name of a configuration has a catalog of its own.
    FamilyFacts f = FactsOf<CMirelBlueCapabilities>("MirelBlue", kDefault, mirelbluetest::AllConfigurations(),
                                                    captest::ModuleNames(mirelbluetest::kOptionalModules, "MirelBlue"));

    // 57 symbolic and 9 numeric attributes, in every catalog.
    f.attributes = 66;
    // The vocabulary is wider than the family's own hardware: the last setting below names a
    // StackerStaplerQR tray and expects it to be refused as unavailable.
    f.outputLocationValues = 52;
    f.inputLocationValues = 69;
    f.everyCatalogWrites = "drv_enable_InnerBookletTrimmerQ7";

    // A row gives either the number of its labels or the labels themselves. DRIVER_GENERAL gives
    // the number, 38; the other rows put -1 in its place and list the labels. An empty list states
    // that the catalog has no labels, as for the two catalogs with 0 rules.
    f.stated = {
        // key, length, rules, label count, labels
        // clang-format off
        {"DRIVER_GENERAL", 9132, 42, 38},
        {"DRIVER_FAMILY", 5993, 1, -1, Labels{"DF_SFQ7_REQUIRED"}},
        {"CopyTray", 5932, 0, -1, Labels{}},
        {"InnerBookletTrimmerQ7", 5932, 0, -1, Labels{}},
        {"MirelBlue", 7215, 20, -1,
         Labels{"SC_SIZE_FEED", "SC_TAB_FEED", "SC_TAB_LETTER-A4", "SC_TAB_PUNCH_RIGHT", "SC_TAB_STAPLE_RIGHT",
                "SC_ENGINE", "SC_DUPLEX", "SC_PUNCH_SPEC", "SC_STAPLE_SPEC", "SC_TRIM_SPEC"}},
        {"PuncherL4", 6794, 13, -1, Labels{"SC_SIZE", "SC_FEED", "SC_PUNCH_FEED", "SC_PUNCH_LAYOUT"}},
        // Lengths of their own: rules written for the family's hardware.
        {"BookletFinisherQ7", 9495, 44, -1,
         Labels{"SC_STAPLE_MIXED_SIZE", "SC_STAPLE_LAYOUT", "SC_STAPLE_ORDER", "SC_STAPLE_ORIENTATION",
                "SC_SADDLE_STITCHER", "SC_STAPLE_COUNT", "SC_TRIMMING"}},
        {"StapleFinisherQ7", 8196, 23, -1,
         Labels{"SC_STAPLE_MIXED_SIZE", "SC_STAPLE_LAYOUT", "SC_STAPLE_ORDER", "SC_STAPLE_ORIENTATION",
                "SC_STAPLE_COUNT"}},
        {"FolderY9", 11088, 65, -1, Labels{"SC_FOLDERY9", "SC_FOLD_LAYOUT", "SC_FOLDERY9_FOLDEDSHEETS"}},
        // The punch unit's rules as X7Q3 has them, whose longer vocabulary
        // makes the same catalogs 384 bytes longer there (7330, 7475, 7587).
        {"OptionalPuncher", 6946, 14, -1, Labels{"SC_PUNCH_LAYOUT", "SC_PUNCH_FEED"}},
        {"OptionalPuncherNX7", 7091, 16, -1, Labels{"SC_PUNCH_LAYOUT", "SC_PUNCH_FEED", "SC_PUNCH"}},
        {"OptionalPuncherNY7", 7203, 18, -1, Labels{"SC_PUNCH_LAYOUT", "SC_PUNCH_FEED", "SC_PUNCH"}},
        {"OptionalPuncherNZ7", 7203, 18, -1, Labels{"SC_PUNCH_LAYOUT", "SC_PUNCH_FEED", "SC_PUNCH"}},
        {"OptionalPuncherNH7", 7091, 16, -1, Labels{"SC_PUNCH_LAYOUT", "SC_PUNCH_FEED", "SC_PUNCH"}},
        // clang-format on
    };
    // Counts the twelve module catalogs only. All fourteen rows above add up to 290 rules, and
    // taking off the 42 of DRIVER_GENERAL and the 1 of DRIVER_FAMILY leaves 247.
    f.statedModuleRules = 247;
    // With the configuration catalogs' 441,469 bytes, 546,780 bytes in all.
    f.moduleAndDriverLength = 105311;
    // Must remain the sum of moduleAndDriverLength, which adds up the fourteen lengths above, and
    // configurations.total: 105311 + 441469 = 546780.
    f.totalLength = 546780;
    // The two catalogs without rules are the same bytes, each in an array of its own.
    f.sameBytes = {{"CopyTray", "InnerBookletTrimmerQ7"}};
    // A reference, so the assignments below write into f itself; a copy would lose them.
    ConfigurationCatalogFacts& configurations = f.configurationCatalogs;
    configurations.lengths = {7047, 7459};
    configurations.total = 441469;
    // The rows of f.rules show where the two figures come from. Two of the twelve restricted
    // attributes can be fully available, which leaves 10 rules, and the default configuration adds
    // 6 for the folder's tray, which makes 16.
    configurations.rulesEach = {10, 16};
    configurations.onlyAvailabilityRules = true;
    configurations.oneLabelPerRule = true;
    // Every configuration lacks values of these ten.
    configurations.everyConfigurationOnce = {
        "SC_UNAVAILABLE_OUTPUT_LOCATION:", "SC_UNAVAILABLE_INPUT_LOCATION:", "SC_UNAVAILABLE_STACK_METHOD:",
        "SC_UNAVAILABLE_STAPLE_LOCATION:", "SC_UNAVAILABLE_PUNCH:",          "SC_UNAVAILABLE_FOLD:",
        "SC_UNAVAILABLE_PERFECT_BOUND:",   "SC_UNAVAILABLE_BIND_LOCATION:",  "SC_UNAVAILABLE_SADDLE_PRESS:",
        "SC_UNAVAILABLE_TRIMMING:"};
    // A row holds the configuration, its rule count, the counts of SC_UNAVAILABLE_ and
    // SC_UNSUPPORTED_ rules, and lists of rules; -1 leaves a count unstated. The last list names
    // labels that must be absent. CopyTray has all 12 unavailability rules. The booklet finisher
    // alone has 11, because every staple value is available, and the default has 10, because every
    // punch location is available too. The colon ends the label, so that SC_UNAVAILABLE_STAPLE:
    // does not also stand for SC_UNAVAILABLE_STAPLE_LOCATION:.
    f.rules = {
        {"BookletFinisherQ7$MirelBlue", 11, -1, -1, {}, {}, {"SC_UNAVAILABLE_STAPLE:"}},
        {"CopyTray$MirelBlue", 12, 12},
        {kDefault,
         -1,
         10,
         6,
         {
             "SC_UNSUPPORTED_STACK_METHOD: output_location{FolderY9_Tray} stack_method{OFFSET}",
             "SC_UNSUPPORTED_STAPLE: output_location{FolderY9_Tray} staple{MIXED,ONE,TWO}",
             "SC_UNSUPPORTED_PUNCH: output_location{FolderY9_Tray} punch{TWO}",
             "SC_UNSUPPORTED_PUNCH_LOCATION: output_location{FolderY9_Tray} punch_location{MIXED}",
             "SC_UNSUPPORTED_TRIMMING: output_location{FolderY9_Tray} trimming{ONE_SIDE}",
             "SC_UNAVAILABLE_PUNCH: punch{FOUR,MIXED,THREE}",
             "SC_UNAVAILABLE_TRIMMING: trimming{MIXED,THREE_SIDES}",
             "SC_UNAVAILABLE_FOLD: fold{GATE_FOLD,MULTI_HALF_FOLD,MULTI_TRI_FOLD_IN,SIMPLE_GATE_FOLD}",
         },
         {},
         {"SC_UNAVAILABLE_STAPLE:", "SC_UNAVAILABLE_PUNCH_LOCATION:"}},
        // Without PuncherL4 the kit's four edges are refused at the folder's tray too.
        {"FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNY7$StapleFinisherQ7",
         -1,
         -1,
         -1,
         {"SC_UNSUPPORTED_PUNCH_LOCATION: output_location{FolderY9_Tray} punch_location{BOTTOM,LEFT,MIXED,RIGHT,TOP}",
          "SC_UNSUPPORTED_PUNCH: output_location{FolderY9_Tray} punch{THREE,TWO}"}},
    };

    // The catalog lists the trays in its own order, which here is the pool's.
    f.traysInAnswerOrder = true;
    // Mixed punch edges need the optional punch unit; PuncherL4 alone does not offer them.
    f.mixedPunchEdgeModules = {"OptionalPuncher"};
    // The trimmer's answer and the catalog's trimming go together.
    f.trimmingFollowsTheAnswer = true;

    // A job that breaks no rule: A4 portrait fed long edge first to the booklet finisher's upper tray.
    f.plainJob = {{"output_location", "BookletFinisherQ7_UpperTray"},
                  {"feed_direction", "LEF"},
                  {"mixed_size", "FALSE"},
                  {"equal_z_direction", "BOTH"},
                  {"is_book_cover", "FALSE"},
                  {"has_coated_media", "FALSE"},
                  {"drv_duplex_tabs_allowed", "FALSE"}};
    // A4: 210.0 by 297.0 mm, whichever edge leads.
    f.plainSizes = {{"media_width", 2100},    {"media_height", 2970},    {"media_weight", 80}, {"number_of_sheets", 10},
                    {"trim_amount_width", 0}, {"trim_amount_height", 0}, {"drv_copy_count", 1}};
    // Bare module names; the attribute in the catalog carries the prefix drv_enable_, as the
    // settings below write it. Seven of the eleven optional modules have a switch: CopyTray,
    // FolderY9, OptionalPuncher and PuncherL4 are not listed.
    f.moduleSwitches = {"OptionalPuncherNX7", "OptionalPuncherNY7", "OptionalPuncherNZ7",   "OptionalPuncherNH7",
                        "StapleFinisherQ7",   "BookletFinisherQ7",  "InnerBookletTrimmerQ7"};
    // Has PuncherL4 but no folder, so the multi-hole rows can pass or fail on the sheet's size
    // without the folder's rules joining in.
    const std::string kStapler = "MirelBlue$PuncherL4$StapleFinisherQ7";
    // An identifier is a lookup key, so its module names must stand in the normalised order, here
    // byte order, joined by a dollar sign.
    const std::string kFourHoles = "BookletFinisherQ7$FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNH7$PuncherL4";
    // Tenths of a millimetre, and the same sheet as in plainSizes.
    const Numeric a4 = {{"media_width", 2100}, {"media_height", 2970}};
    // Starting point for the rows at the folder's tray. An unfolded sheet there already breaks
    // SC_FOLDERY9_FOLDEDSHEETS, so a row that tests another rule has to begin with a folded one.
    // It also turns the plain job's long-edge feed into SEF.
    const Symbolic folded = {{"output_location", "FolderY9_Tray"}, {"fold", "TRI_FOLD_IN"}, {"feed_direction", "SEF"}};
    // Each row gives a name, a configuration, the symbolic and numeric values that differ from the
    // plain job, and the labels expected. The labels come from all catalogs that apply: one staple
    // at the centre position breaks SC_STAPLE_COUNT of the booklet finisher and
    // SC_UNAVAILABLE_STAPLE_LOCATION of the configuration. Several rows work in pairs around a
    // limit. A weight of 221 passes on one side and fails in duplex; a tri-fold passes at 80 and
    // fails at 106; multi-hole punching takes heights 2794 and 2970 but not 2800.
    f.settings = {
        // clang-format off
        {"a plain job", kDefault, {}, {}, {}},
        {"a plain job through the staple finisher", kStapler, {{"output_location", "StapleFinisherQ7_UpperTray"}}, {},
         {}},
        {"the inner trimmer switched on without the booklet finisher", kDefault,
         {{"drv_enable_BookletFinisherQ7", "DISABLED"}, {"drv_enable_InnerBookletTrimmerQ7", "ENABLED"}}, {},
         {"DF_SFQ7_REQUIRED"}},
        {"multi-hole punching of Letter", kStapler, {{"punch", "CUSTOM"}, {"punch_location", "LEFT"},
                                                    {"output_location", "StapleFinisherQ7_UpperTray"}},
         {{"media_width", 2159}, {"media_height", 2794}}, {}},
        {"multi-hole punching of A4", kStapler, {{"punch", "CUSTOM"}, {"punch_location", "LEFT"},
                                                {"output_location", "StapleFinisherQ7_UpperTray"}}, a4, {}},
        {"multi-hole punching of another height", kStapler,
         {{"punch", "CUSTOM"}, {"punch_location", "LEFT"}, {"output_location", "StapleFinisherQ7_UpperTray"}},
         {{"media_width", 2100}, {"media_height", 2800}}, {"SC_SIZE"}},
        {"a sheet beyond the engine's height", kDefault, {}, {{"media_height", 4878}}, {"SC_ENGINE"}},
        {"heavy media on both sides", kDefault, {{"plexity", "DUPLEX"}}, {{"media_weight", 221}}, {"SC_DUPLEX"}},
        {"heavy media on one side", kDefault, {}, {{"media_weight", 221}}, {}},
        {"a staple position without staples", kDefault, {{"staple_location", "TOP"}}, {}, {"DG_STAPLELOCATION"}},
        {"a centre staple position with one staple", kDefault, {{"staple_location", "CENTER"}, {"staple", "ONE"}}, {},
         {"DG_STAPLELOCATION_CENTER", "SC_STAPLE_COUNT", "SC_UNAVAILABLE_STAPLE_LOCATION"}},
        {"truetype tab font in a 32-bit process", kDefault,
         {{"drv_running_in_wow64", "TRUE"}, {"drv_truetype_tab_font", "TRUE"}}, {}, {"DG_NOTRUETYPEWHENWOW64"}},
        {"a tri-fold into the folder's tray", kDefault, folded, a4, {}},
        {"a tri-fold of heavy media", kDefault, folded, {{"media_width", 2100}, {"media_height", 2970},
                                                        {"media_weight", 106}},
         {"SC_FOLDERY9_FOLDEDSHEETS"}},
        {"an unfolded sheet into the folder's tray", kDefault, {{"output_location", "FolderY9_Tray"}}, {},
         {"SC_FOLDERY9_FOLDEDSHEETS"}},
        {"a tri-fold into the finisher's tray", kDefault, With(folded, {{"output_location", "BookletFinisherQ7_UpperTray"}}),
         a4, {"SC_FOLDERY9_FOLDEDSHEETS"}},
        {"offset stacking at the folder's tray", kDefault, With(folded, {{"stack_method", "OFFSET"}}), a4,
         {"SC_UNSUPPORTED_STACK_METHOD"}},
        {"two holes at the folder's tray", kDefault, With(folded, {{"punch", "TWO"}, {"punch_location", "TOP"}}), a4,
         {"SC_UNSUPPORTED_PUNCH"}},
        {"mixed punch edges at the folder's tray", kFourHoles, With(folded, {{"punch_location", "MIXED"}}), a4,
         {"SC_PUNCH_SPEC", "SC_UNSUPPORTED_PUNCH_LOCATION"}},
        // The tray takes PuncherL4's holes; the folder's short-edge feed does not.
        {"multi-hole punching at the folder's tray", kDefault,
         With(folded, {{"punch", "CUSTOM"}, {"punch_location", "LEFT"}}), a4, {"SC_FEED"}},
        {"four holes of A4 fed short edge first at the folder's tray", kFourHoles,
         With(folded, {{"punch", "FOUR"}, {"punch_location", "TOP"}}), a4, {"SC_PUNCH", "SC_UNSUPPORTED_PUNCH"}},
        {"one-side trimming at the folder's tray", kDefault, With(folded, {{"trimming", "ONE_SIDE"}}), a4,
         {"SC_UNSUPPORTED_TRIMMING"}},
        {"the booklet finisher's saddle tray", kDefault, {{"output_location", "BookletFinisherQ7_SaddleTray"}}, {},
         {"SC_SADDLE_STITCHER", "SC_UNAVAILABLE_OUTPUT_LOCATION"}},
        {"three holes the NX7 kit lacks", kDefault, {{"punch", "THREE"}, {"punch_location", "LEFT"}}, a4,
         {"SC_UNAVAILABLE_PUNCH"}},
        {"two holes on a short sheet", kDefault, {{"punch", "TWO"}, {"punch_location", "LEFT"}},
         {{"media_width", 2100}, {"media_height", 1480}}, {"SC_PUNCH"}},
        {"a tray of another family", kDefault, {{"output_location", "StackerStaplerQR_UpperTray"}}, {},
         {"SC_UNAVAILABLE_OUTPUT_LOCATION"}},
        // clang-format on
    };
    return f;
}
