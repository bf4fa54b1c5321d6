// The Mirel Orange family's row of the shared family suite.
#pragma once

#include <string>
#include <vector>

#include "FamilyFacts.h"
#include "MirelOrangeCapabilities.h"
#include "MirelOrangeTestConfigurations.h"

// Builds the expected values for one printer family, which the shared suite holds against
// CMirelOrangeCapabilities. FactsOf starts the record from the default configuration, the
// generated identifiers and the module keys; the later assignments add catalog sizes, label lists,
// sample jobs and tray statistics. The totals describe the 500 configurations that
// AllConfigurations generates from its choice groups, so changing one group moves several figures
// together. Sample jobs are written as differences from plainJob and plainSizes, each with the
// rules it has to break.
inline familyfacts::FamilyFacts MirelOrangeFacts()
{
    using namespace familyfacts;
    using mireloranget::kDefault;
    FamilyFacts f = FactsOf<CMirelOrangeCapabilities>(
        "MirelOrange", kDefault, IdentifiersOf(mireloranget::Configurations()), mireloranget::ModuleKeys());

    f.attributes = 67;

    // Driver and module rows carry a rule count as third value, while configuration rows give a
    // length only. The shortest and the longest configuration length, 7092 and 7986, are each
    // stated for two identifiers, and both return below as the ends of configurations.lengths.
    f.stated = {
        // key, length, rules
        {"DRIVER_GENERAL", 9169, 42},
        {"DRIVER_FAMILY", 6181, 4},
        {"ExternalFinisher", 5969, 0},
        {"MirelOrange", 7395, 23},
        {"OptionalPuncher", 168076, 1043},
        {"OptionalPuncherNK7", 168076, 1043},
        {"OptionalPuncherNP7", 168076, 1043},
        {"OptionalPuncherNS7", 168076, 1043},
        {"OptionalPuncherNV7", 168076, 1043},
        {"OptionalSaddleStitcher", 6828, 15},
        {"PerfectBinderN3", 6842, 13},
        {"PuncherN3", 6831, 13},
        {"StackerHCS3_1", 6382, 6},
        {"StackerHCS3_2", 6382, 6},
        {"StackerL4_1", 6720, 11},
        {"StackerL4_2", 6720, 11},
        {"StackerStaplerQR", 31119, 188},
        {"TrimmerH6", 6061, 1},
        {"TrimmerQ7", 6057, 1},
        // clang-format off
        {"MirelOrange$StackerStaplerQR", 7182},
        {"MirelOrange$OptionalPuncher$OptionalPuncherNP7$PuncherN3$StackerStaplerQR", 7092},
        {"MirelOrange$OptionalPuncher$OptionalPuncherNS7$PuncherN3$StackerStaplerQR", 7092},
        {"MirelOrange$OptionalSaddleStitcher$PerfectBinderN3$PuncherN3$StackerL4_1$StackerL4_2$StackerStaplerQR$"
         "TrimmerH6", 7986},
        {"MirelOrange$OptionalSaddleStitcher$PerfectBinderN3$PuncherN3$StackerHCS3_1$StackerHCS3_2$"
         "StackerStaplerQR$TrimmerH6", 7986},
        {kDefault, 7912},
        {"DEFAULT", 7912},
        {"MirelOrange$StackerL4_1", 7296},
        {"MirelOrange$OptionalPuncher$OptionalPuncherNV7$StackerHCS3_1$StackerStaplerQR", 7412},
        {"MirelOrange$PerfectBinderN3$PuncherN3$StackerL4_1", 7662},
        {"MirelOrange$OptionalSaddleStitcher$PerfectBinderN3$StackerStaplerQR$TrimmerH6", 7676},
        {"MirelOrange$OptionalSaddleStitcher$StackerStaplerQR", 7460},
        // clang-format on
    };
    // The five punch catalogs: five arrays of the same bytes.
    f.sameBytes = {
        {"OptionalPuncher", "OptionalPuncherNK7", "OptionalPuncherNP7", "OptionalPuncherNS7", "OptionalPuncherNV7"}};
    // The five identical punch catalogs supply 5 x 168076 = 840380 of this sum. An edit to one has
    // to be made in all five, which moves the total by five times the difference.
    f.totalLength = 4783450;
    ConfigurationCatalogFacts& configurations = f.configurationCatalogs;
    configurations.lengths = {7092, 7986};
    configurations.distinctLengths = 110;
    configurations.rulesEach = {10, 22};
    // Spread over 500 configurations this is about 17.9 rules each, inside the stated 10 to 22.
    // The 4000 below averages eight per configuration. Adding or dropping a configuration
    // therefore changes both sums.
    configurations.rules = 8944;
    configurations.unavailable = 4000;

    // The single-stacker configuration has only UNAVAILABLE labels. The default one also has
    // UNSUPPORTED labels, and punch, fold and trimming appear there in both forms. The punch jobs
    // below show the difference: four holes that the kit lacks are unavailable, while two holes
    // sent to a stacker tray are unsupported.
    f.labelLists = {
        {"MirelOrange$StackerL4_1",
         {"SC_UNAVAILABLE_OUTPUT_LOCATION", "SC_UNAVAILABLE_INPUT_LOCATION", "SC_UNAVAILABLE_STACK_METHOD",
          "SC_UNAVAILABLE_STAPLE", "SC_UNAVAILABLE_STAPLE_LOCATION", "SC_UNAVAILABLE_PUNCH",
          "SC_UNAVAILABLE_PUNCH_LOCATION", "SC_UNAVAILABLE_FOLD", "SC_UNAVAILABLE_PERFECT_BOUND",
          "SC_UNAVAILABLE_BIND_LOCATION", "SC_UNAVAILABLE_SADDLE_PRESS", "SC_UNAVAILABLE_TRIMMING"}},
        {kDefault,
         {"SC_UNAVAILABLE_OUTPUT_LOCATION", "SC_UNAVAILABLE_INPUT_LOCATION", "SC_UNAVAILABLE_STACK_METHOD",
          "SC_UNSUPPORTED_STAPLE", "SC_UNSUPPORTED_STAPLE_LOCATION", "SC_UNSUPPORTED_PUNCH", "SC_UNAVAILABLE_PUNCH",
          "SC_UNSUPPORTED_PUNCH_LOCATION", "SC_UNAVAILABLE_FOLD", "SC_UNSUPPORTED_FOLD", "SC_UNSUPPORTED_PERFECT_BOUND",
          "SC_UNSUPPORTED_BIND_LOCATION", "SC_UNSUPPORTED_SADDLE_PRESS", "SC_UNSUPPORTED_TRIMMING",
          "SC_UNAVAILABLE_TRIMMING", "SC_UNSUPPORTED_STACK_METHOD", "SC_UNSUPPORTED_OUTPUT_LOCATION"}},
    };

    f.traysInAnswerOrder = true;
    f.inputTrays = {{"PerfectBinderN3", {"PerfectBinderN3_UpperTray", "PerfectBinderN3_LowerTray"}}};
    f.trimmingFollowsTheAnswer = true;

    // A job that breaks no rule of the default configuration: A4 portrait fed
    // long edge first to the stacker-stapler's upper tray, one-sided.
    f.plainJob = {{"output_location", "StackerStaplerQR_UpperTray"},
                  {"feed_direction", "LEF"},
                  {"drv_duplex_tabs_allowed", "FALSE"}};
    // The rest of the numeric attributes get no value, as in the dialog.
    f.plainSizes = {{"media_width", 2100},
                    {"media_height", 2970},
                    {"trim_amount_width", 0},
                    {"trim_amount_height", 0},
                    {"drv_copy_count", 1}};
    f.moduleSwitches = {"OptionalPuncherNK7", "OptionalPuncherNP7",     "OptionalPuncherNS7", "OptionalPuncherNV7",
                        "StackerStaplerQR",   "OptionalSaddleStitcher", "TrimmerH6",          "TrimmerQ7"};
    // The default configuration cannot serve for external finisher jobs: that module goes only
    // with the HCS3 stackers and never with the binder, and the default has L4 stackers and a
    // binder.
    const std::string kExternal = "ExternalFinisher$MirelOrange$StackerHCS3_1$StackerStaplerQR";
    const std::string kSaddleTrimmed = "MirelOrange$OptionalSaddleStitcher$StackerStaplerQR$TrimmerH6$TrimmerQ7";
    const std::string kPunchNK7 = mireloranget::kPunchNK7;
    const std::string kPunchNS7 = "MirelOrange$OptionalPuncher$OptionalPuncherNS7$StackerStaplerQR";
    const std::string kPunchNP7 = "MirelOrange$OptionalPuncher$OptionalPuncherNP7$StackerStaplerQR";
    // Shared base for the fold and trimming rows. It replaces the plain job's upper tray and LEF
    // feed, and With derives variants from it, so each row names just the value under test.
    const Symbolic saddleJob = {{"output_location", "StackerStaplerQR_SaddleTray"},
                                {"feed_direction", "SEF"},
                                {"fold", "MULTI_HALF_FOLD"},
                                {"staple", "TWO"},
                                {"staple_location", "CENTER"}};
    // Each row holds a description, a configuration, symbolic and numeric changes to the plain
    // job, and the rules expected to break; an empty last list means the job is allowed. Sizes are
    // in tenths of a millimetre, so A4 is 2100 wide and the 2230 row adds a 13 mm tab. Limits are
    // pinned by neighbouring values: 2230 passes and 2231 fails for punching, 4572 passes and 4573
    // fails for offset stacking, 200 passes and 201 fails for one-side trimming. Keep such pairs
    // together when a limit moves.
    f.settings = {
        // clang-format off
        {"a plain job", kDefault, {}, {}, {}},
        {"a saddle-stitched job", kSaddleTrimmed, saddleJob, {}, {}},
        {"no fold at the saddle tray", kSaddleTrimmed, With(saddleJob, {{"fold", "NONE"}}), {},
         {"SC_SADDLE_STITCHER"}},
        // The engine's own rule has the predicates of the driver's, which is merged later.
        {"a staple position without staples", kDefault, {{"staple_location", "TOP"}}, {}, {"DG_STAPLELOCATION"}},
        {"A4 punched with two holes", kPunchNK7, {{"punch", "TWO"}, {"punch_location", "LEFT"}}, {}, {}},
        {"A4 with a tab punched", kPunchNK7, {{"punch", "TWO"}, {"punch_location", "LEFT"}},
         {{"media_width", 2230}}, {}},
        {"a sheet one tenth wider than A4 with a tab, punched", kPunchNK7,
         {{"punch", "TWO"}, {"punch_location", "LEFT"}}, {{"media_width", 2231}}, {"SC_PUNCH_SIZE"}},
        {"210 x 330 mm punched", kPunchNK7, {{"punch", "TWO"}, {"punch_location", "LEFT"}},
         {{"media_height", 3300}}, {}},
        {"210 x 330 mm stapled", kDefault,
         {{"output_location", "StackerStaplerQR_LowerTray"}, {"staple", "TWO"}, {"staple_location", "LEFT"}},
         {{"media_height", 3300}}, {"SC_SIZE"}},
        {"Letter with four holes fed long edge first", kPunchNS7, {{"punch", "FOUR"}, {"punch_location", "LEFT"}},
         {{"media_width", 2159}, {"media_height", 2794}}, {"SC_PUNCH"}},
        {"Letter with three holes", kPunchNP7, {{"punch", "THREE"}, {"punch_location", "LEFT"}},
         {{"media_width", 2159}, {"media_height", 2794}}, {}},
        {"four holes the kit lacks", kPunchNK7, {{"punch", "FOUR"}, {"punch_location", "LEFT"}}, {},
         {"SC_UNAVAILABLE_PUNCH"}},
        {"two holes into a stacker", kPunchNK7,
         {{"output_location", "StackerL4_1_StackTray"}, {"punch", "TWO"}, {"punch_location", "LEFT"}}, {},
         {"SC_UNSUPPORTED_PUNCH"}},
        {"multi-hole punching into a stacker", kPunchNK7,
         {{"output_location", "StackerL4_1_StackTray"}, {"punch", "CUSTOM"}, {"punch_location", "LEFT"}}, {}, {}},
        {"multi-hole punching on JIS B5", kPunchNK7, {{"punch", "CUSTOM"}, {"punch_location", "LEFT"}},
         {{"media_width", 1820}, {"media_height", 2570}}, {"SC_SIZE"}},
        {"offset stacking at the external finisher", kExternal,
         {{"output_location", "ExternalFinisher_Tray"}, {"stack_method", "OFFSET"}}, {},
         {"SC_UNSUPPORTED_STACK_METHOD"}},
        {"offset stacking at a stacker's top tray", kExternal,
         {{"output_location", "StackerHCS3_1_TopTray"}, {"stack_method", "OFFSET"}}, {}, {}},
        // High sheets go short edge first.
        {"offset stacking too high at the upper tray", kDefault,
         {{"stack_method", "OFFSET"}, {"feed_direction", "SEF"}}, {{"media_height", 4573}}, {"SC_SIZE"}},
        {"offset stacking as high as it goes", kDefault, {{"stack_method", "OFFSET"}, {"feed_direction", "SEF"}},
         {{"media_height", 4572}}, {}},
        {"mixed stacking that high: no size rule, but not offered", kDefault,
         {{"stack_method", "MIXED"}, {"feed_direction", "SEF"}}, {{"media_height", 4573}},
         {"SC_UNAVAILABLE_STACK_METHOD"}},
        {"JIS B5 fed short edge first to the L4 stack tray", kDefault,
         {{"output_location", "StackerL4_1_StackTray"}, {"feed_direction", "SEF"}},
         {{"media_width", 1820}, {"media_height", 2570}}, {"SC_SIZE_NOT"}},
        {"one tenth wider than JIS B5", kDefault,
         {{"output_location", "StackerL4_1_StackTray"}, {"feed_direction", "SEF"}},
         {{"media_width", 1821}, {"media_height", 2570}}, {}},
        {"three-side trimming 1.9 mm high", kSaddleTrimmed, With(saddleJob, {{"trimming", "THREE_SIDES"}}),
         {{"trim_amount_height", 19}}, {"SC_TRIMMING"}},
        {"three-side trimming 2.0 mm high", kSaddleTrimmed, With(saddleJob, {{"trimming", "THREE_SIDES"}}),
         {{"trim_amount_height", 20}}, {}},
        {"three-side trimming 15.1 mm high", kSaddleTrimmed, With(saddleJob, {{"trimming", "THREE_SIDES"}}),
         {{"trim_amount_height", 151}}, {"SC_TRIMMING"}},
        {"one-side trimming 20.1 mm wide", kSaddleTrimmed, With(saddleJob, {{"trimming", "ONE_SIDE"}}),
         {{"trim_amount_width", 201}}, {"SC_TRIMMING"}},
        {"one-side trimming 20.0 mm wide", kSaddleTrimmed, With(saddleJob, {{"trimming", "ONE_SIDE"}}),
         {{"trim_amount_width", 200}}, {}},
        {"tab media on both sides", kDefault, {{"drv_media_has_tabs", "TRUE"}, {"plexity", "DUPLEX"}}, {},
         {"DG_DUPLEXBOOKLETMEDIA_1", "DG_DUPLEXBOOKLETMEDIA_2"}},
        {"the saddle stitcher without the stacker-stapler", kDefault,
         {{"drv_enable_StackerStaplerQR", "DISABLED"}}, {}, {"DF_SSQM_REQUIRED"}},
        {"binding into the binder's tray", kDefault,
         {{"output_location", "PerfectBinderN3_Tray"}, {"perfect_bound", "BOUND"}, {"bind_location", "LEFT"},
          {"header_direction", "UP"}},
         {}, {}},
        {"binding into the stacker-stapler's tray", kDefault,
         {{"perfect_bound", "BOUND"}, {"bind_location", "LEFT"}}, {},
         {"SC_UNSUPPORTED_BIND_LOCATION", "SC_UNSUPPORTED_PERFECT_BOUND"}},
        // clang-format on
    };

    // Keys count the names in an identifier, engine included, and the values add up to 500. Two
    // names leave room for one module: the stacker-stapler, StackerHCS3_1 or StackerL4_1, hence 3.
    // Eleven names need a punch kit, both trimmers, PuncherN3, a stacker pair and either binder or
    // external finisher: 4 kits x 3 combinations = 12.
    f.configurationsByNameCount = {{2, 3},   {3, 12},  {4, 25}, {5, 44},  {6, 75},
                                   {7, 103}, {8, 103}, {9, 79}, {10, 44}, {11, 12}};
    // The counts split the 500 configurations by trimmers and binder: 120 have both trimmers, 50
    // have TrimmerH6 with the binder, 70 have TrimmerH6 without it, 108 have only the binder and
    // 152 have neither. Both trimmers decide the case whether or not a binder is present.
    f.trimmingCases = TrimmingCaseCount{"PerfectBinderN3",
                                        {{'A', 120}, {'B', 50}, {'C', 70}, {'D', 108}, {'E', 152}},
                                        {{"", 'E'}, {"TrimmerH6$TrimmerQ7", 'A'}, {"PerfectBinderL4", 'D'}}};
    OutputLocationFacts trays;
    // The order is that of the walk, not of the alphabet. The saddle tray carries the
    // stacker-stapler's name but hangs on OptionalSaddleStitcher, so a configuration without that
    // module lacks it.
    trays.walk = {
        {"StackerStaplerQR", {"StackerStaplerQR_UpperTray", "StackerStaplerQR_LowerTray"}},
        {"OptionalSaddleStitcher", {"StackerStaplerQR_SaddleTray"}},
        {"ExternalFinisher", {"ExternalFinisher_Tray"}},
        {"StackerL4_1", {"StackerL4_1_TopTray", "StackerL4_1_StackTray"}},
        {"StackerL4_2", {"StackerL4_2_TopTray", "StackerL4_2_StackTray"}},
        {"StackerHCS3_1", {"StackerHCS3_1_TopTray", "StackerHCS3_1_MainTray"}},
        {"StackerHCS3_2", {"StackerHCS3_2_TopTray", "StackerHCS3_2_MainTray"}},
        {"PerfectBinderN3", {"PerfectBinderN3_Tray"}},
    };
    // Keys are list lengths. Two trays come from one stacker alone, 2 kinds x 2 for PuncherN3 = 4,
    // or from the stacker-stapler alone, 5 punch choices x 2 = 10, together 14.
    trays.byLength = {{2, 14}, {3, 46}, {4, 54}, {5, 96}, {6, 110}, {7, 90}, {8, 90}};
    // Punch units and trimmers add no tray, so only the stapler, stacker, external finisher and
    // binder choices count: 3 x 12 combinations, less the 2 that have neither stapler nor stacker.
    trays.distinctLists = 34;
    // These counts add up to 2872, the same as length times count summed over byLength, which
    // gives a quick check after an edit.
    trays.byTray = {
        {"StackerStaplerQR_UpperTray", 480}, {"StackerStaplerQR_LowerTray", 480}, {"StackerStaplerQR_SaddleTray", 360},
        {"ExternalFinisher_Tray", 84},       {"StackerL4_1_TopTray", 168},        {"StackerL4_1_StackTray", 168},
        {"StackerL4_2_TopTray", 84},         {"StackerL4_2_StackTray", 84},       {"StackerHCS3_1_TopTray", 252},
        {"StackerHCS3_1_MainTray", 252},     {"StackerHCS3_2_TopTray", 126},      {"StackerHCS3_2_MainTray", 126},
        {"PerfectBinderN3_Tray", 208},
    };
    f.outputLocations = trays;
    return f;
}
