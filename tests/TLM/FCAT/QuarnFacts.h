// The Quarn family's row of the shared family suite.
#pragma once

#include <iterator>
#include <string>
#include <vector>

#include "FamilyFacts.h"
#include "QuarnCapabilities.h"
#include "QuarnTestConfigurations.h"

// Builds the expected results for the Quarn catalogs: counts, lengths, rule texts, label orders,
// sample jobs and tray statistics. FactsOf supplies the starting object from the capabilities
// class, the default key, the configurations and the module keys, and the assignments after it
// fill in the figures. The sample settings are changes laid over the plain job, so altering that
// job alters the meaning of each row. Several figures describe the same catalogs from different
// sides and have to be changed together. Each call returns a new, independent object.
inline familyfacts::FamilyFacts QuarnFacts()
{
    using namespace familyfacts;
    using quarnt::kDefault;
    FamilyFacts f =
        FactsOf<CQuarnCapabilities>("Quarn", kDefault, IdentifiersOf(quarnt::Configurations()), quarnt::ModuleKeys());

    f.attributes = 64;
    // These counts match the ones that TheEngineCatalogsVocabulary checks on the engine's catalog,
    // so a new value in either list has to be entered in both files.
    f.outputLocationValues = 52;
    f.inputLocationValues = 69;

    // Several rules may share one label, so the last figure can be far below the one before it:
    // FolderW8 has 84 rules under 6 labels. The DEFAULT row and the kDefault row carry the same
    // three figures and must change together.
    f.stated = {
        // key, length, rules, labels
        {"DEFAULT", 7777, 20, 16},
        {"DRIVER_FAMILY", 6265, 10, 5},
        {"DRIVER_GENERAL", 9032, 42, 38},
        {"ExternalFinisher", 5832, 0, 0},
        {"FolderW8", 24138, 84, 6},
        {"PerfectBinderL4", 6303, 8, 5},
        {"PuncherN3", 6694, 13, 4},
        {"QMOptionalPuncher", 6908, 15, 3},
        {"QMOptionalPuncherNK7", 7069, 17, 4},
        {"QMOptionalPuncherNP7", 7181, 19, 4},
        {"QMOptionalPuncherNS7", 7181, 19, 4},
        {"QMOptionalPuncherNV7", 7069, 17, 4},
        {"QMOptionalSaddleStitcherL4", 7153, 12, 8},
        {"Quarn", 6806, 16, 6},
        {"StackerHCS3_1", 6237, 6, 2},
        {"StackerHCS3_2", 6237, 6, 2},
        {"StackerJ2_1", 6628, 15, 2},
        {"StackerJ2_2", 6628, 15, 2},
        {"StackerStaplerQM", 9749, 43, 10},
        {"TrimmerH6", 6277, 2, 2},
        {"TrimmerQ7", 5931, 1, 1},
        {"Quarn$StackerStaplerQM", 7045, 11, 11},
        {"Quarn$StackerJ2_1", 7155, 12, 12},
        {"Quarn$StackerHCS3_1", 7159, 12, 12},
        {"PuncherN3$QMOptionalPuncher$QMOptionalPuncherNP7$Quarn$StackerStaplerQM", 6951, 10, 10},
        {"PuncherN3$QMOptionalPuncher$QMOptionalPuncherNS7$Quarn$StackerStaplerQM", 6951, 10, 10},
        {kDefault, 7777, 20, 16},
    };
    // Equal figures are not enough for a pair to belong here. NP7 and NS7 agree in length, rules
    // and labels as well, but StatedLengths requires their contents to differ.
    f.sameBytes = {{"QMOptionalPuncherNK7", "QMOptionalPuncherNV7"}};
    // Each holds 7 to 12 availability rules, 0 to 14 tray rules and 10 to 17 labels.
    ConfigurationCatalogFacts& configurations = f.configurationCatalogs;
    // Both ends are reached by keys named in these tests: 6951 by the two PuncherN3 rows above
    // that use NP7 and NS7, and 7853 by the folder and binder key in StatedLengths.
    configurations.lengths = {6951, 7853};
    // The upper end is below the 26 that 12 unavailable and 14 unsupported rules would make, so no
    // configuration has both maxima at once.
    configurations.rulesEach = {10, 21};
    configurations.unavailableEach = {7, 12};
    configurations.unsupportedAtMost = 14;
    // Holds for the default configuration by its own figures: 7 unavailable and 13 unsupported
    // rules account for its 20 rules.
    configurations.onlyAvailabilityRules = true;
    configurations.declaredLabelsEach = {10, 17};

    // Rules as the stored rules read back (values in byte order).
    const std::string hcs3 = "StackerHCS3_1_MainTray,StackerHCS3_1_TopTray";
    // Byte order puts StackTray1 and StackTray2 before TopTray, although the tray walk further
    // down names the top tray first. A list in walk order would not match the rule text.
    const std::string j2 = "StackerJ2_1_StackTray1,StackerJ2_1_StackTray2,StackerJ2_1_TopTray";
    const std::string stapler = "StackerStaplerQM_LowerTray,StackerStaplerQM_UpperTray";
    const std::string hcs3Both =
        "StackerHCS3_1_MainTray,StackerHCS3_1_TopTray,StackerHCS3_2_MainTray,"
        "StackerHCS3_2_TopTray";
    // A -1 marks a count that the row leaves unstated; the last row gives 7 and 13 for the default
    // configuration instead of rule texts. Values refused by the same trays share one rule, and a
    // different tray list needs another rule under the same label. With the folder present,
    // HALF_FOLD and its group are refused by the HCS3 trays alone, while MULTI_HALF_FOLD is also
    // refused by the external, folder and stapler trays, so SC_UNSUPPORTED_FOLD appears twice.
    f.rules = {
        // clang-format off
        {kDefault, -1, -1, -1, {},
         {"SC_UNAVAILABLE_PUNCH: punch{FOUR,THREE}",
          "SC_UNAVAILABLE_FOLD: fold{GATE_FOLD,MULTI_TRI_FOLD_IN,SIMPLE_GATE_FOLD}",
          // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one text, split for width
          "SC_UNSUPPORTED_STACK_METHOD: output_location{ExternalFinisher_Tray,FolderW8_Tray,PerfectBinderL4_Tray,"
          "StackerStaplerQM_SaddleTray} stack_method{OFFSET}",
          "SC_UNSUPPORTED_FOLD: fold{HALF_FOLD,MIXED,PARALLEL_FOLD,TRI_FOLD_IN,TRI_FOLD_OUT,Z_FOLD} output_location{"
          "PerfectBinderL4_Tray," + hcs3Both + "}",
          "SC_UNSUPPORTED_TRIMMING: output_location{ExternalFinisher_Tray,FolderW8_Tray," + hcs3Both + "," +
          stapler + "} trimming{MIXED,ONE_SIDE,THREE_SIDES}"},},
        {"PuncherN3$Quarn$StackerStaplerQM", -1, -1, -1, {},
         {"SC_UNAVAILABLE_PUNCH: punch{FOUR,MIXED,THREE,TWO}", "SC_UNAVAILABLE_PUNCH_LOCATION: punch_location{MIXED}"},},
        {"QMOptionalPuncher$QMOptionalPuncherNK7$Quarn$StackerJ2_1$StackerStaplerQM", -1, -1, -1, {},
         {"SC_UNSUPPORTED_PUNCH_LOCATION: output_location{" + j2 + "} punch_location{BOTTOM,LEFT,MIXED,RIGHT,TOP}",
          "SC_UNSUPPORTED_PUNCH: output_location{" + j2 + "} punch{MIXED,TWO}"},},
        {"PuncherN3$QMOptionalPuncher$QMOptionalPuncherNK7$Quarn$StackerJ2_1$StackerStaplerQM", -1, -1, -1, {},
         {"SC_UNSUPPORTED_PUNCH_LOCATION: output_location{" + j2 + "} punch_location{MIXED}",
          "SC_UNSUPPORTED_PUNCH: output_location{" + j2 + "} punch{MIXED,TWO}"},},
        {"ExternalFinisher$QMOptionalSaddleStitcherL4$Quarn$StackerHCS3_1$StackerStaplerQM", -1, -1, -1, {},
         {"SC_UNSUPPORTED_FOLD: fold{MIXED,MULTI_HALF_FOLD} output_location{ExternalFinisher_Tray," + hcs3 + "," +
          stapler + "}"},},
        {"ExternalFinisher$FolderW8$QMOptionalSaddleStitcherL4$Quarn$StackerHCS3_1$StackerStaplerQM", -1, -1, -1, {},
         {"SC_UNSUPPORTED_FOLD: fold{HALF_FOLD,MIXED,PARALLEL_FOLD,TRI_FOLD_IN,TRI_FOLD_OUT,Z_FOLD} output_location{" +
              hcs3 + "}",
          "SC_UNSUPPORTED_FOLD: fold{MULTI_HALF_FOLD} output_location{ExternalFinisher_Tray,FolderW8_Tray," + hcs3 +
              "," + stapler + "}"},},
        {"PerfectBinderL4$QMOptionalSaddleStitcherL4$Quarn$StackerStaplerQM$TrimmerH6", -1, -1, -1, {},
         {"SC_UNSUPPORTED_TRIMMING: output_location{StackerStaplerQM_LowerTray,StackerStaplerQM_SaddleTray,"
          "StackerStaplerQM_UpperTray} trimming{THREE_SIDES}",
          "SC_UNSUPPORTED_TRIMMING: output_location{" + stapler + "} trimming{MIXED,ONE_SIDE}"},},
        {"PerfectBinderL4$QMOptionalSaddleStitcherL4$Quarn$StackerStaplerQM$TrimmerH6$TrimmerQ7", -1, -1, -1, {},
         {"SC_UNSUPPORTED_TRIMMING: output_location{" + stapler + "} trimming{MIXED,ONE_SIDE,THREE_SIDES}"},},
        {"ExternalFinisher$Quarn$StackerHCS3_1", -1, -1, -1, {},
         {"SC_UNSUPPORTED_STACK_METHOD: output_location{ExternalFinisher_Tray} stack_method{OFFSET}"},},
        // clang-format on
        {kDefault, -1, 7, 13},
    };
    // Lists are complete and in declaration order, so their sizes equal the stated label counts,
    // 11 and 16. In the default list an attribute's unsupported label comes before its unavailable
    // one, as for punch and fold. The stack method is the exception: its unsupported label is
    // last, because the tray that refuses OFFSET is met after the others have been handled.
    f.labelLists = {
        {"Quarn$StackerStaplerQM",
         {"SC_UNAVAILABLE_OUTPUT_LOCATION", "SC_UNAVAILABLE_INPUT_LOCATION", "SC_UNAVAILABLE_STACK_METHOD",
          "SC_UNAVAILABLE_STAPLE_LOCATION", "SC_UNAVAILABLE_PUNCH", "SC_UNAVAILABLE_PUNCH_LOCATION",
          "SC_UNAVAILABLE_FOLD", "SC_UNAVAILABLE_PERFECT_BOUND", "SC_UNAVAILABLE_BIND_LOCATION",
          "SC_UNAVAILABLE_SADDLE_PRESS", "SC_UNAVAILABLE_TRIMMING"}},
        {kDefault,
         {"SC_UNAVAILABLE_OUTPUT_LOCATION", "SC_UNAVAILABLE_INPUT_LOCATION", "SC_UNAVAILABLE_STACK_METHOD",
          "SC_UNSUPPORTED_STAPLE", "SC_UNSUPPORTED_STAPLE_LOCATION", "SC_UNSUPPORTED_PUNCH", "SC_UNAVAILABLE_PUNCH",
          "SC_UNSUPPORTED_PUNCH_LOCATION", "SC_UNSUPPORTED_FOLD", "SC_UNAVAILABLE_FOLD", "SC_UNSUPPORTED_PERFECT_BOUND",
          "SC_UNAVAILABLE_PERFECT_BOUND", "SC_UNSUPPORTED_BIND_LOCATION", "SC_UNAVAILABLE_SADDLE_PRESS",
          "SC_UNSUPPORTED_TRIMMING", "SC_UNSUPPORTED_STACK_METHOD"}},
    };

    // The binder's catalog offers no mixed binding.
    f.bindingOffersMixed = false;

    // A job that breaks no rule of the default configuration: A4 portrait fed
    // short edge first to the stacker-stapler's upper tray, one-sided.
    f.plainJob = {{"output_location", "StackerStaplerQM_UpperTray"},
                  {"feed_direction", "SEF"},
                  {"drv_duplex_tabs_allowed", "FALSE"}};
    // Sizes are in tenths of a millimetre, so 2100 by 2970 is A4. The zero trim amounts go with a
    // job that is not trimmed.
    f.plainSizes = {{"media_width", 2100},
                    {"media_height", 2970},
                    {"trim_amount_width", 0},
                    {"trim_amount_height", 0},
                    {"drv_copy_count", 1}};
    // These are the modules whose drv_enable_ attributes can be set. The default configuration
    // already contains NK7, so enabling NP7 in a sample job is enough to make two kits.
    f.moduleSwitches = {"QMOptionalPuncherNK7", "QMOptionalPuncherNP7", "QMOptionalPuncherNS7", "QMOptionalPuncherNV7",
                        "StackerStaplerQM"};
    // Makes the expected labels count broken rules, not distinct labels, which is why rows below
    // repeat a label.
    f.brokenPerRule = true;
    const Symbolic toFolder = {{"output_location", "FolderW8_Tray"}, {"header_direction", "DOWN"}};
    const Symbolic toExternal = {{"output_location", "ExternalFinisher_Tray"}, {"header_direction", "DOWN"}};
    // The feed direction is left to the plain job, which already sets SEF. The similar set in
    // ModuleCatalogsAloneAtTheirEdges has to name it, because a catalog tested alone has no plain
    // job beneath it.
    const Symbolic saddleJob = {{"output_location", "StackerStaplerQM_SaddleTray"},
                                {"fold", "MULTI_HALF_FOLD"},
                                {"staple", "TWO"},
                                {"staple_location", "CENTER"},
                                {"print_side", "INSIDE"}};
    // Many folder rules share this label, so the rows repeat it by count: an A4 Z-fold fed long
    // edge first breaks 16 of them, and 2100 by 2794, which mixes an A4 width with a Letter
    // height, breaks 8.
    const std::string other = "SC_FOLDERW8_FOLDEDSHEETS_TO_OTHER_FINISHERS";
    // Each row gives a description, a key, the changed values, the changed sizes and the broken
    // labels. The kit rows show how labels add up: NP7 beside NK7 breaks DF_ONLY_NP7 once, and NS7
    // beside both breaks DF_ONLY_NS7 twice, once for each earlier kit. With the stacker-stapler
    // disabled, DF_SSQM_REQUIRED follows once for each of the three kits.
    f.settings = {
        // clang-format off
        {"a plain job", kDefault, {}, {}, {}},
        // The engine's rule has the predicates of the driver's, which is merged later.
        {"a staple position without staples", kDefault, {{"staple_location", "TOP"}}, {}, {"DG_STAPLELOCATION"}},
        {"a sheet narrower than the engine takes", kDefault, {}, {{"media_width", 1396}}, {"SC_ENGINE"}},
        {"A4 tri-folded to the folder's tray", kDefault, With(toFolder, {{"fold", "TRI_FOLD_IN"}}), {}, {}},
        {"A4 tri-folded fed long edge first", kDefault, With(toFolder, {{"fold", "TRI_FOLD_IN"}, {"feed_direction", "LEF"}}),
         {}, {"SC_FOLDERW8_FOLDEDSHEETS_TRI_FOLD"}},
        {"Legal tri-folded", kDefault, With(toFolder, {{"fold", "TRI_FOLD_IN"}}), {{"media_width", 2159}, {"media_height", 3556}},
         {"SC_FOLDERW8_FOLDEDSHEETS_TRI_FOLD", "SC_FOLDERW8_FOLDEDSHEETS_TRI_FOLD"}},
        {"Legal parallel-folded", kDefault, With(toFolder, {{"fold", "PARALLEL_FOLD"}}),
         {{"media_width", 2159}, {"media_height", 3556}}, {}},
        {"a tri-fold one tenth wider than Letter", kDefault, With(toFolder, {{"fold", "TRI_FOLD_IN"}}),
         {{"media_width", 2160}, {"media_height", 2794}},
         {"SC_FOLDERW8_FOLDEDSHEETS_TRI_FOLD", "SC_FOLDERW8_FOLDEDSHEETS_TRI_FOLD"}},
        {"A4 turned, tri-folded", kDefault, With(toFolder, {{"fold", "TRI_FOLD_IN"}}),
         {{"media_width", 2970}, {"media_height", 2100}},
         {"SC_FOLDERW8_FOLDEDSHEETS_TRI_FOLD", "SC_FOLDERW8_FOLDEDSHEETS_TRI_FOLD",
          "SC_FOLDERW8_FOLDEDSHEETS_TRI_FOLD", "SC_FOLDERW8_FOLDEDSHEETS_TRI_FOLD"}},
        {"nothing folded at the folder's tray", kDefault, toFolder, {},
         {"SC_FOLDERW8_FOLDEDSHEETS", "SC_FOLDERW8_UNFOLDED"}},
        {"A4 Z-folded elsewhere", kDefault, With(toExternal, {{"fold", "Z_FOLD"}}), {}, {}},
        {"A4 Z-folded elsewhere long edge first", kDefault, With(toExternal, {{"fold", "Z_FOLD"}, {"feed_direction", "LEF"}}),
         {}, Labels(16, other)},
        {"A3 Z-folded elsewhere", kDefault, With(toExternal, {{"fold", "Z_FOLD"}}),
         {{"media_width", 2970}, {"media_height", 4200}}, {}},
        {"a Z-fold of a width and a height that form no size", kDefault, With(toExternal, {{"fold", "Z_FOLD"}}),
         {{"media_width", 2100}, {"media_height", 2794}}, Labels(8, other)},
        {"a gate fold elsewhere", kDefault, With(toExternal, {{"fold", "GATE_FOLD"}}), {}, {"SC_UNAVAILABLE_FOLD"}},
        {"Z-fold at the upper tray in a size of neither list", kDefault, {{"fold", "Z_FOLD"}},
         {{"media_width", 2970}, {"media_height", 4318}},
         {"SC_FOLD_QM", "SC_FOLD_QM", other, other, other, other, other, other, other, other}},
        {"A3 Z-folded at the upper tray", kDefault, {{"fold", "Z_FOLD"}}, {{"media_width", 2970}, {"media_height", 4200}}, {}},
        {"a saddle-stitched set", kDefault, saddleJob, {}, {}},
        {"an edge staple at the saddle tray", kDefault, With(saddleJob, {{"staple_location", "TOP"}}), {},
         {"SC_SADDLE_STITCHER", "SC_UNSUPPORTED_STAPLE_LOCATION", "SC_UPPER_TRAY_TRIMMERS"}},
        {"two punch kits", kDefault, {{"drv_enable_QMOptionalPuncherNP7", "ENABLED"}}, {}, {"DF_ONLY_NP7"}},
        {"three punch kits without the stacker-stapler", kDefault,
         {{"drv_enable_QMOptionalPuncherNP7", "ENABLED"}, {"drv_enable_QMOptionalPuncherNS7", "ENABLED"},
          {"drv_enable_StackerStaplerQM", "DISABLED"}},
         {},
         {"DF_ONLY_NP7", "DF_ONLY_NS7", "DF_ONLY_NS7", "DF_SSQM_REQUIRED", "DF_SSQM_REQUIRED", "DF_SSQM_REQUIRED"}},
        // clang-format on
    };

    // The counts add up to 1132 configurations. Together with the 20 module and driver catalogs
    // and DEFAULT that makes the family's 1153 keys, so adding a configuration changes this table
    // and the sums below.
    f.configurationsByNameCount = {{2, 3},   {3, 11},  {4, 26},   {5, 60},  {6, 120}, {7, 189},
                                   {8, 230}, {9, 217}, {10, 159}, {11, 85}, {12, 28}, {13, 4}};
    // The five cases also add up to 1132, 280 + 140 + 140 + 280 + 292, so each configuration is
    // counted in exactly one of them.
    f.trimmingCases = TrimmingCaseCount{
        "PerfectBinderL4", {{'A', 280}, {'B', 140}, {'C', 140}, {'D', 280}, {'E', 292}}, {{"", 'E'}, {"Quarn", 'E'}}};
    OutputLocationFacts trays;
    // Gives the trays each module contributes, in the order expected of the output location list.
    // This is not the order seen in the labels, where the folder's tray comes first and the saddle
    // tray last. Punchers and trimmers have no entry because they add no tray.
    trays.walk = {
        {"StackerStaplerQM", {"StackerStaplerQM_UpperTray", "StackerStaplerQM_LowerTray"}},
        {"QMOptionalSaddleStitcherL4", {"StackerStaplerQM_SaddleTray"}},
        {"ExternalFinisher", {"ExternalFinisher_Tray"}},
        {"FolderW8", {"FolderW8_Tray"}},
        {"StackerJ2_1", {"StackerJ2_1_TopTray", "StackerJ2_1_StackTray1", "StackerJ2_1_StackTray2"}},
        {"StackerJ2_2", {"StackerJ2_2_TopTray", "StackerJ2_2_StackTray1", "StackerJ2_2_StackTray2"}},
        {"StackerHCS3_1", {"StackerHCS3_1_TopTray", "StackerHCS3_1_MainTray"}},
        {"StackerHCS3_2", {"StackerHCS3_2_TopTray", "StackerHCS3_2_MainTray"}},
        {"PerfectBinderL4", {"PerfectBinderL4_Tray"}},
    };
    // Maps the number of trays in a list to the number of configurations with such a list. The
    // counts add up to 1132, and each length times its count, 2 x 12 + 3 x 54 and so on, adds up
    // to the 7926 entries below.
    trays.byLength = {{2, 12}, {3, 54}, {4, 82}, {5, 102}, {6, 182}, {7, 230}, {8, 190}, {9, 150}, {10, 100}, {11, 30}};
    trays.entries = 7926;
    // Far fewer than the configurations, since those that differ in punchers or trimmers alone
    // share the same tray list.
    trays.distinctLists = 62;
    // Counts the configurations that offer each tray, so these figures add up to 7926 as well.
    // Trays of one module always have equal counts, such as 324 for the three trays of
    // StackerJ2_1.
    trays.byTray = {
        {"StackerStaplerQM_UpperTray", 1120},
        {"StackerStaplerQM_LowerTray", 1120},
        {"StackerStaplerQM_SaddleTray", 840},
        {"ExternalFinisher_Tray", 324},
        {"FolderW8_Tray", 560},
        {"StackerJ2_1_TopTray", 324},
        {"StackerJ2_1_StackTray1", 324},
        {"StackerJ2_1_StackTray2", 324},
        {"StackerJ2_2_TopTray", 162},
        {"StackerJ2_2_StackTray1", 162},
        {"StackerJ2_2_StackTray2", 162},
        {"StackerHCS3_1_TopTray", 648},
        {"StackerHCS3_1_MainTray", 648},
        {"StackerHCS3_2_TopTray", 324},
        {"StackerHCS3_2_MainTray", 324},
        {"PerfectBinderL4_Tray", 560},
    };
    // The trays are stored once they are complete; a change made to the local object after this
    // line would not reach the returned facts.
    f.outputLocations = trays;
    return f;
}
