// The X7Q3 family's row of the shared family suite.
#pragma once

#include <iterator>
#include <string>
#include <vector>

#include "FamilyFacts.h"
#include "X7Q3Capabilities.h"
#include "X7Q3TestConfigurations.h"

// Gathers the numbers and sample jobs that the shared suite checks for this family. FactsOf
// supplies the base from the capabilities class, the default key, the configurations and the
// module names; the assignments below add what is particular to X7Q3.
inline familyfacts::FamilyFacts X7Q3Facts()
{
    using namespace familyfacts;
    using x7q3test::kDefault;
    // Every module name of a configuration has a catalog of its own.
    FamilyFacts f = FactsOf<CX7Q3Capabilities>("X7Q3", kDefault, x7q3test::AllConfigurations(),
                                               captest::ModuleNames(x7q3test::kOptionalModules, "X7Q3"));

    // 57 symbolic and 9 numeric attributes, in every catalog.
    f.attributes = 66;
    // Far more than the 12 trays counted at the end, as the attribute also knows trays of other
    // families. The last job below names such a tray and expects it to be unavailable.
    f.outputLocationValues = 59;
    f.inputLocationValues = 77;

    // Rows that name their labels put -1 in the count column, while DRIVER_GENERAL gives only the
    // number 38. An empty Labels{} states that there are none, which fits the 0 rules of CopyTray.
    // Several rules can share a label: TrimmerH6 has 2 rules under SC_TRIMMING alone. DEFAULT and
    // the default key state the same length and nothing more.
    f.stated = {
        // key, length (0: a length of its own, written to the closing note), rules, label count, labels
        // clang-format off
        {"DRIVER_GENERAL", 9516, 42, 38},
        {"DRIVER_FAMILY", 6528, 4, -1, Labels{"DF_SSQM_REQUIRED", "DF_SS_REQUIRED", "DF_TH6_REQUIRED"}},
        {"CopyTray", 6316, 0, -1, Labels{}},
        {"ExternalFinisher", 6316, 0, -1, Labels{}},
        {"X7Q3", 0, 29, -1,
         Labels{"SC_ENGINE", "SC_DUPLEX", "SC_FACE", "SC_TAB_FEED", "SC_TAB_LETTER-A4", "SC_TAB_PUNCH_RIGHT",
                "SC_TAB_STAPLE_RIGHT", "SC_TAB_DELIVERY", "SC_STAPLE_SPEC", "SC_PUNCH_SPEC", "SC_TRIM_SPEC",
                "SC_BIND_SPEC"}},
        {"FolderW8", 0, 34, -1, Labels{"SC_FOLDERW8_FOLDEDSHEETS", "SC_FOLDERW8", "SC_FOLD_LAYOUT"}},
        {"OptionalPuncher", 7330, 14, -1, Labels{"SC_PUNCH_FEED", "SC_PUNCH_LAYOUT"}},
        {"OptionalPuncherExt2H", 7330, 14, -1, Labels{"SC_PUNCH_FEED", "SC_PUNCH_LAYOUT"}},
        {"OptionalPuncherExt23H", 7330, 14, -1, Labels{"SC_PUNCH_FEED", "SC_PUNCH_LAYOUT"}},
        {"OptionalPuncherExtF24H", 7330, 14, -1, Labels{"SC_PUNCH_FEED", "SC_PUNCH_LAYOUT"}},
        {"OptionalPuncherExtS4H", 7330, 14, -1, Labels{"SC_PUNCH_FEED", "SC_PUNCH_LAYOUT"}},
        {"OptionalPuncherMJ5", 0, 22, -1, Labels{"SC_PUNCH_FEED", "SC_PUNCH_LAYOUT", "SC_PUNCH_SIZE"}},
        {"OptionalPuncherMF5", 0, 22, -1, Labels{"SC_PUNCH_FEED", "SC_PUNCH_LAYOUT", "SC_PUNCH_SIZE"}},
        {"OptionalPuncherMG5", 0, 18, -1, Labels{"SC_PUNCH_FEED", "SC_PUNCH_LAYOUT", "SC_PUNCH_SIZE"}},
        {"OptionalPuncherL4", 0, 31, -1,
         Labels{"SC_WEIGHT_PUNCHED", "SC_PUNCH", "SC_PUNCH_SIZE", "SC_PUNCH_FEED", "SC_PUNCH_LAYOUT"}},
        {"OptionalSaddleStitcher", 0, 14, -1, Labels{"SC_SADDLE_STITCHER"}},
        {"OptionalSaddleStitcherZ3", 0, 29, -1, Labels{"SC_SADDLE_STITCHER", "SC_TRIMMING"}},
        {"PerfectBinderH6", 0, 15, -1,
         Labels{"PB_PERFECT_BINDING", "PB_TAB", "PB_SIZE", "PB_TRIMMING_HORIZONTAL", "PB_TRIMMING_VERTICAL",
                "PB_REVERSE", "PB_HEADER_UP", "PB_HEADER_DOWN"}},
        {"PuncherN3", 7244, 14, -1, Labels{"SC_SIZE", "SC_WEIGHT", "SC_FEED", "SC_PUNCH_FEED", "SC_PUNCH_LAYOUT"}},
        {"StackerHCS3_1", 7497, 4, -1, Labels{"SC_HCS3_PASS_THROUGH"}},
        {"StackerStaplerQZ", 0, 29, -1,
         Labels{"SC_SIZE", "SC_STAPLE", "SC_STAPLE_COUNT", "SC_STAPLE_ORIENTATION", "SC_STAPLE_LAYOUT",
                "SC_STAPLE_MIXED_SIZE"}},
        {"StackerStaplerZ3", 0, 22, -1,
         Labels{"SC_STAPLE_ORDER", "SC_STAPLE_COUNT", "SC_STAPLE_ORIENTATION", "SC_STAPLE_LAYOUT",
                "SC_STAPLE_MIXED_SIZE"}},
        {"TrimmerH6", 6452, 2, -1, Labels{"SC_TRIMMING"}},
        {"TrimmerQ7", 6452, 2, -1, Labels{"SC_TRIMMING"}},
        {"DEFAULT", 8232},
        {kDefault, 8232},
        // clang-format on
    };
    // The sum of the rules column over the module rows and the engine, without the 42 of
    // DRIVER_GENERAL and the 4 of DRIVER_FAMILY. A changed rule count in the table has to be
    // carried over here.
    f.statedModuleRules = 357;
    // Shared content, each key with an array of its own.
    f.sameBytes = {
        {"CopyTray", "ExternalFinisher"},
        {"OptionalPuncher", "OptionalPuncherExt2H", "OptionalPuncherExt23H", "OptionalPuncherExtF24H",
         "OptionalPuncherExtS4H"},
        {"OptionalPuncherMJ5", "OptionalPuncherMF5"},
    };
    // A reference, so the assignments below land in f itself; a copy would be lost on return.
    ConfigurationCatalogFacts& configurations = f.configurationCatalogs;
    configurations.lengths = {7499, 8280};
    // Over 339 configurations this is about 8018 for each catalog, between the two lengths above.
    configurations.total = 2717999;
    configurations.rulesEach = {10, 21};
    // About 17.5 rules for each configuration, between the 10 and 21 above.
    configurations.rules = 5928;
    configurations.onlyAvailabilityRules = true;
    // Every configuration lacks values of these six.
    configurations.everyConfigurationOnce = {
        "SC_UNAVAILABLE_OUTPUT_LOCATION:", "SC_UNAVAILABLE_INPUT_LOCATION:", "SC_UNAVAILABLE_STACK_METHOD:",
        "SC_UNAVAILABLE_PUNCH:",           "SC_UNAVAILABLE_FOLD:",           "SC_UNAVAILABLE_TRIMMING:"};
    // The trays shared by the two staple rules below, in alphabetical order. The saddle tray is
    // added only to the rule for ONE: it takes TWO, as the saddle-stitched job further down shows,
    // so it must not appear in the rule for MIXED and TWO.
    const std::string lower = "FolderW8_Tray,PerfectBinderH6_Tray,StackerHCS3_1_MainTray,StackerHCS3_1_TopTray";
    f.rules = {
        {"CopyTray$X7Q3", 12, 12},
        {kDefault,
         -1,
         6,
         14,
         {
             "SC_UNSUPPORTED_STAPLE: output_location{" + lower + ",StackerStaplerQZ_SaddleTray} staple{ONE}",
             "SC_UNSUPPORTED_STAPLE: output_location{" + lower + "} staple{MIXED,TWO}",
             // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one text, split for width
             "SC_UNSUPPORTED_STACK_METHOD: output_location{FolderW8_Tray,PerfectBinderH6_Tray,"
             "StackerStaplerQZ_SaddleTray} stack_method{OFFSET}",
             "SC_UNAVAILABLE_FOLD: fold{GATE_FOLD,MULTI_TRI_FOLD_IN,SIMPLE_GATE_FOLD}",
             "SC_UNAVAILABLE_PUNCH: punch{FOUR,MIXED}",
         }},
    };

    // Mixed punch edges need an optional punch unit; PuncherN3 alone does not offer them.
    f.mixedPunchEdgeModules = {"OptionalPuncher", "OptionalPuncherL4"};

    // A job that breaks no rule: A4 portrait fed long edge first to the QZ upper tray.
    f.plainJob = {{"output_location", "StackerStaplerQZ_UpperTray"},
                  {"feed_direction", "LEF"},
                  {"mixed_size", "FALSE"},
                  {"equal_z_direction", "BOTH"},
                  {"drv_duplex_tabs_allowed", "FALSE"}};
    // A4: 210.0 by 297.0 mm, whichever edge leads.
    f.plainSizes = {{"media_width", 2100},    {"media_height", 2970},    {"media_weight", 80}, {"number_of_sheets", 10},
                    {"trim_amount_width", 0}, {"trim_amount_height", 0}, {"drv_copy_count", 1}};
    // A job switches a module through an attribute made of "drv_enable_" and the module's name, as
    // the TrimmerQ7 job below does with ENABLED and DISABLED.
    f.moduleSwitches = {"OptionalPuncherMJ5",     "OptionalPuncherMF5", "OptionalPuncherMG5", "StackerStaplerQZ",
                        "OptionalSaddleStitcher", "TrimmerH6",          "TrimmerQ7"};
    // Contains the QZ stapler, so the plain job keeps its upper tray, and has no folder, stitcher
    // or trimmer whose rules could interfere.
    const std::string kStacker = "ExternalFinisher$PerfectBinderH6$PuncherN3$StackerHCS3_1$StackerStaplerQZ$X7Q3";
    // A lone TrimmerH6, the case in which one-side trimming is offered and three sides are not.
    const std::string kSaddleH6 = "OptionalSaddleStitcher$StackerStaplerQZ$TrimmerH6$X7Q3";
    // The Ext23H kit punches two or three holes, so four is missing here. There is no QZ stapler
    // either, which is why each job on this key replaces the plain job's output tray.
    const std::string kL4 = "OptionalPuncherExt23H$OptionalPuncherL4$StackerStaplerZ3$X7Q3";
    // A job that passes at the saddle tray. The variants below change one or a few settings
    // through With(), so that a broken rule can be traced to that change.
    const Symbolic saddleJob = {{"output_location", "StackerStaplerQZ_SaddleTray"},
                                {"feed_direction", "SEF"},
                                {"fold", "MULTI_HALF_FOLD"},
                                {"staple", "TWO"},
                                {"staple_location", "CENTER"}};
    // Tenths of a millimetre, short edge as the width.
    const Numeric a4 = {{"media_width", 2100}, {"media_height", 2970}};
    // The columns are a description, the configuration, symbolic settings, numeric settings and
    // the labels of the rules the job must break; empty braces at the end mean that it breaks
    // none. Jobs often come in pairs around a limit: a height of 3302 passes the stacker and 3303
    // does not. The same oversized sheet sent to the binder's tray breaks PB_SIZE instead of the
    // pass-through rule, so the tray decides which module's rules apply. A value that the
    // configuration lacks is reported as unavailable, one that only the chosen tray refuses as
    // unsupported.
    f.settings = {
        // clang-format off
        {"a plain job", kDefault, {}, {}, {}},
        {"a plain job through the stacker", kStacker, {}, {}, {}},
        // 330.2 mm is the highest a long-edge fed sheet may pass through the stacker.
        {"a sheet beyond the stacker's range, bound for another tray", kStacker,
         {{"output_location", "ExternalFinisher_Tray"}}, {{"media_height", 3303}, {"media_width", 3302}},
         {"SC_ENGINE", "SC_HCS3_PASS_THROUGH"}},
        {"the same sheet into the binder's tray", kStacker,
         {{"output_location", "PerfectBinderH6_Tray"}, {"perfect_bound", "BOUND"}, {"bind_location", "LEFT"}},
         {{"media_height", 3303}, {"media_width", 3302}}, {"PB_SIZE", "SC_ENGINE"}},
        {"as high as the stacker passes", kStacker, {{"output_location", "ExternalFinisher_Tray"}},
         {{"media_height", 3302}}, {}},
        {"a saddle-stitched job", kSaddleH6, saddleJob, a4, {}},
        {"no fold at the saddle tray", kSaddleH6, With(saddleJob, {{"fold", "NONE"}}), a4,
         {"SC_SADDLE_STITCHER"}},
        {"one-side trimming 2.0 mm wide", kSaddleH6, With(saddleJob, {{"trimming", "ONE_SIDE"}}),
         {{"media_width", 2100}, {"media_height", 2970}, {"trim_amount_width", 20}}, {}},
        // A trim of 0 is no exception at this trimmer.
        {"one-side trimming of nothing", kSaddleH6, With(saddleJob, {{"trimming", "ONE_SIDE"}}), a4,
         {"SC_TRIMMING"}},
        {"one-side trimming with a height trim", kSaddleH6, With(saddleJob, {{"trimming", "ONE_SIDE"}}),
         {{"media_width", 2100}, {"media_height", 2970}, {"trim_amount_width", 20}, {"trim_amount_height", 20}},
         {"SC_TRIMMING", "SC_TRIM_SPEC"}},
        {"three sides without TrimmerQ7", kSaddleH6, With(saddleJob, {{"trimming", "THREE_SIDES"}}),
         {{"media_width", 2100}, {"media_height", 2970}, {"trim_amount_width", 20}, {"trim_amount_height", 20}},
         {"SC_UNAVAILABLE_TRIMMING"}},
        {"TrimmerQ7 switched on without TrimmerH6", kSaddleH6, {{"drv_enable_TrimmerH6", "DISABLED"},
                                                               {"drv_enable_TrimmerQ7", "ENABLED"}},
         {}, {"DF_TH6_REQUIRED"}},
        {"a staple position without staples", kDefault, {{"staple_location", "TOP"}}, {},
         {"DG_STAPLELOCATION"}},
        {"two holes with the L4 unit", kL4, {{"output_location", "StackerStaplerZ3_UpperTray"},
                                             {"punch", "TWO"}, {"punch_location", "LEFT"}}, {}, {}},
        {"two holes on 210 g/m2 with the L4 unit", kL4,
         {{"output_location", "StackerStaplerZ3_UpperTray"}, {"punch", "TWO"}, {"punch_location", "LEFT"}},
         {{"media_weight", 210}}, {"SC_WEIGHT_PUNCHED"}},
        {"four holes the Ext23H kit lacks", kL4,
         {{"output_location", "StackerStaplerZ3_UpperTray"}, {"punch", "FOUR"}, {"punch_location", "LEFT"}}, {},
         {"SC_UNAVAILABLE_PUNCH"}},
        {"multi-hole punching on 217 g/m2", kStacker, {{"punch", "CUSTOM"}, {"punch_location", "LEFT"}},
         {{"media_weight", 217}}, {"SC_WEIGHT"}},
        {"a tri-fold into the folder's tray", kDefault,
         {{"output_location", "FolderW8_Tray"}, {"fold", "TRI_FOLD_OUT"}, {"feed_direction", "SEF"},
          {"face_direction", "UP"}},
         a4, {}},
        {"multi-hole punching into the stacker", kStacker,
         {{"output_location", "StackerHCS3_1_MainTray"}, {"punch", "CUSTOM"}, {"punch_location", "LEFT"}}, {}, {}},
        {"a Z-fold of A4 into the upper tray", kDefault, {{"fold", "Z_FOLD"}, {"feed_direction", "SEF"}},
         a4, {"SC_FOLDERW8"}},
        {"a Z-fold of A3 into the upper tray", kDefault, {{"fold", "Z_FOLD"}, {"feed_direction", "SEF"}},
         {{"media_width", 2970}, {"media_height", 4200}}, {}},
        {"a tri-fold into the upper tray", kDefault,
         {{"fold", "TRI_FOLD_IN"}, {"feed_direction", "SEF"}, {"header_direction", "DOWN"}}, a4,
         {"SC_FOLDERW8_FOLDEDSHEETS"}},
        {"an unfolded sheet into the folder's tray", kDefault, {{"output_location", "FolderW8_Tray"}}, {},
         {"SC_FOLDERW8_FOLDEDSHEETS"}},
        {"offset stacking at the folder's tray", kDefault,
         {{"output_location", "FolderW8_Tray"}, {"stack_method", "OFFSET"}, {"fold", "PARALLEL_FOLD"},
          {"feed_direction", "SEF"}, {"header_direction", "DOWN"}},
         a4, {"SC_UNSUPPORTED_STACK_METHOD"}},
        {"tab media printed on both sides", kDefault, {{"is_tab", "TRUE"}, {"plexity", "DUPLEX"}},
         {{"media_width", 2230}, {"media_height", 2970}}, {"SC_DUPLEX"}},
        {"binding into the stacker-stapler's tray", kDefault, {{"perfect_bound", "BOUND"}, {"bind_location", "LEFT"}},
         {}, {"SC_UNSUPPORTED_BIND_LOCATION", "SC_UNSUPPORTED_PERFECT_BOUND"}},
        {"a tray of another family", kDefault, {{"output_location", "StackerStaplerQR_UpperTray"}}, {},
         {"SC_UNAVAILABLE_OUTPUT_LOCATION"}},
        // clang-format on
    };

    OutputLocationFacts trays;
    // Counts the configurations that list each tray. The QZ stapler is in 320 and its stitcher in
    // 240 of them, three quarters, because the stitcher comes with three trimmer states against
    // one state without it. The two stacker trays always have equal counts, as one module brings
    // both.
    trays.byTray = {
        {"StackerStaplerQZ_UpperTray", 320},  {"StackerStaplerQZ_LowerTray", 320},
        {"StackerStaplerQZ_SaddleTray", 240}, {"StackerStaplerZ3_UpperTray", 10},
        {"StackerStaplerZ3_LowerTray", 10},   {"StackerStaplerZ3_SaddleTray", 5},
        {"ExternalFinisher_Tray", 68},        {"FolderW8_Tray", 128},
        {"StackerHCS3_1_TopTray", 200},       {"StackerHCS3_1_MainTray", 200},
        {"PerfectBinderH6_Tray", 164},        {"CopyTray_Tray", 1},
    };
    // Maps the number of trays to the number of configurations, and checks against the table
    // above: the counts add up to 339, and 1 + 30 + 147 + 264 + 360 + 528 + 336 = 1666 trays, the
    // same as the sum of byTray.
    trays.byLength = {{1, 1}, {2, 15}, {3, 49}, {4, 66}, {5, 72}, {6, 88}, {7, 48}};
    // Punching and trimming modules add no tray, so many configurations share a list. The QZ
    // stapler gives 2 * 2 * 5 = 20 lists by stitcher, binder and the arrangements of folder,
    // stacker and external finisher; the Z3 stapler gives 2, the stacker without a stapler 4 and
    // the copy tray 1.
    trays.distinctLists = 27;
    f.outputLocations = trays;
    return f;
}
