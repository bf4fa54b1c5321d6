// The Dovrin family's row of the shared family suite.
#pragma once

#include <iterator>
#include <string>
#include <vector>

#include "DovrinCapabilities.h"
#include "DovrinTestConfigurations.h"
#include "FamilyFacts.h"

// Builds the facts by which the shared suite checks this family. FactsOf() supplies the start from
// the capabilities class, the configurations and the module keys, and the assignments after it add
// what is particular to Dovrin. The plain job, its sizes and the module switches also serve
// ThePlainJobBreaksNoRuleInAnyConfigurationOrTray, so a change to them reaches that test as well.
// Each call builds a new object, which the caller may alter freely.
inline familyfacts::FamilyFacts DovrinFacts()
{
    using namespace familyfacts;
    using dovrintest::kDefault;
    // The identifiers and module keys come from the same lists that the other Dovrin tests use, so
    // a module added there is taken up here too.
    FamilyFacts f = FactsOf<CDovrinCapabilities>(
        "Dovrin", kDefault, IdentifiersOf(dovrintest::AllConfigurations()),
        std::vector<std::string>(std::begin(dovrintest::kModuleKeys), std::end(dovrintest::kModuleKeys)));
    // Modules without a catalog of their own are passed over.
    f.missingCatalog = fcattest::MissingCatalog::Skip;

    // The number that the catalog tests assert for each catalog by itself, where index 68,
    // "drv_copy_count", is the last attribute.
    f.attributes = 69;

    // 6148 is also the lower bound in LengthsOfTheModuleCatalogs, so a shorter kit catalog has to
    // be changed in both places.
    f.stated = {
        {"DRIVER_FAMILY", 6639},
        {"DRIVER_GENERAL", 9174},
        {"Puncher_Punchkit_US", 6148},
    };
    // Comes to 773573.
    f.totalLength = 774869 - 1296;
    ConfigurationCatalogFacts& configurations = f.configurationCatalogs;
    configurations.lengths = {7233, 7429};
    configurations.usedLabelsEach = {11, 14};

    // Module and driver catalogs mark everything available, so the
    // configuration's own marks stand: its trays and the error bin.
    f.extraTrays = {"Dovrin_ErrorBin"};
    // Either punch unit offers mixed edges, with its standard holes too.
    f.mixedPunchEdgesNeedHoleCounts = false;
    // The punch units themselves, not their kits.
    f.mixedPunchEdgeModules = {"Holmire", "PuncherFolder"};

    // A job that breaks no rule: A4 portrait fed long edge first, one-sided, no
    // finishing, face down in normal order, header up, no covers or tabs.
    f.plainJob = {{"input_location", "PIM1_Tray1"},   {"feed_direction", "LEF"},  {"mixed_size", "FALSE"},
                  {"equal_z_direction", "BOTH"},      {"is_book_cover", "FALSE"}, {"has_coated_media", "FALSE"},
                  {"drv_duplex_tabs_allowed", "TRUE"}};
    // Widths and heights are in tenths of a millimetre, so 2100 by 2970 is A4. The settings below
    // rely on this scale where a limit is passed by one tenth.
    f.plainSizes = {{"number_of_sheets", 10},
                    {"media_width", 2100},
                    {"media_height", 2970},
                    {"media_weight", 80},
                    {"drv_copy_count", 1}};
    // Several switches are named apart from their module.
    f.moduleSwitches = {
        {"drv_enable_HCS1", "HCS2_1"},
        {"drv_enable_Finisher", "Finisher"},
        {"drv_enable_PUFO", "PuncherFolder"},
        {"drv_enable_HLMR", "Holmire"},
        {"drv_enable_PUFO_PKUS", "PuncherFolder_Punchkit_US"},
        {"drv_enable_PUFO_PKROW", "PuncherFolder_Punchkit_ROW"},
        {"drv_enable_HLMR_PKUS", "Puncher_Punchkit_US"},
        {"drv_enable_HLMR_PKROW", "Puncher_Punchkit_ROW"},
        {"drv_enable_SS", "StackerStapler"},
        {"drv_enable_OEM", "ExternalFinisher"},
    };
    // Identifiers for the settings below, written with the engine first and the modules sorted,
    // since another order does not name a configuration. With the US kit THREE holes break no rule
    // and FOUR gives SC_UNAVAILABLE_PUNCH. DovrinCapabilitiesTest.cpp uses two of these names for
    // lists of punch options, which are something else.
    const std::string kPuncherFolderUs = "Dovrin$Finisher$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_US";
    // Here the holes are the other way round: FOUR passes and THREE is unavailable. The fold rows
    // use this configuration as well. A4 is 2970 high, below the 3900 that a half fold needs, and
    // gives SC_FOLD_INPUT. At a height of 4200, fed short edge first, a width of 3050 passes and
    // 3051 does not.
    const std::string kPuncherFolderRow = "Dovrin$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_ROW";
    // Used for the limits of the custom punch. At a height of 2794 the widths 2159, which is
    // Letter, and 2286, Letter with a tab, pass, while 2158 and 2287 give SC_PUNCHER_US. So does a
    // height of 2795 at the Letter width.
    const std::string kHolmireUs = "Dovrin$Finisher$HCS2_1$Holmire$Puncher_Punchkit_US";
    // Shows the two ways a staple can be refused. This configuration offers staples, so sending
    // them to a stacker's tray gives the SC_UNSUPPORTED labels. Where no module staples at all, as
    // in "Dovrin$HCS2_1", the labels are the SC_UNAVAILABLE ones.
    const std::string kStackerStapler = "Dovrin$HCS2_1$HCS2_2$StackerStapler";
    // A row holds a description, the configuration, the attributes and the sizes that differ from
    // the plain job, and the labels expected to fire; an empty last list means that no rule may
    // fire. Limits come in pairs: a width of 1778 passes and 1777 gives SC_ENGINE, a height of
    // 4880 passes short edge first and 4881 does not. The same 4880 gives SC_SIZE_FEED when the
    // plain job's LEF is kept. DF_ONEPUNCHKIT fires for no kit and for both, and those rows switch
    // Holmire and its kit off first.
    f.settings = {
        // clang-format off
        {"a plain job to the first stacker", "Dovrin$HCS2_1", {{"output_location", "HCS2_1_Tray"}}, {}, {}},
        {"a tray the configuration lacks", "Dovrin$HCS2_1", {{"output_location", "Finisher_BasicBin"}}, {},
         {"SC_UNAVAILABLE_OUTPUT_LOCATION"}},
        {"a tray of another family", kDefault, {{"output_location", "CatchTray_Tray"}}, {},
         {"SC_UNAVAILABLE_OUTPUT_LOCATION"}},
        {"stapling without a stapling module", "Dovrin$HCS2_1",
         {{"staple", "TWO"}, {"staple_location", "LEFT"}}, {},
         {"SC_UNAVAILABLE_STAPLE", "SC_UNAVAILABLE_STAPLE_LOCATION"}},
        {"stapling into a stacker", kStackerStapler,
         {{"output_location", "HCS2_1_Tray"}, {"staple", "ONE"}, {"staple_location", "TOP_LEFT"}}, {},
         {"SC_UNSUPPORTED_STAPLE", "SC_UNSUPPORTED_STAPLE_LOCATION"}},
        {"a centre staple", kStackerStapler,
         {{"output_location", "StackerStapler_MainTray"}, {"staple", "TWO"}, {"staple_location", "CENTER"}}, {},
         {"SC_STAPLE_COUNT", "SC_UNAVAILABLE_STAPLE_LOCATION"}},
        {"three holes with the US kit", kPuncherFolderUs,
         {{"output_location", "HCS2_1_Tray"}, {"punch", "THREE"}, {"punch_location", "LEFT"}}, {}, {}},
        {"four holes: a punch kit the puncher lacks", kPuncherFolderUs,
         {{"output_location", "HCS2_1_Tray"}, {"punch", "FOUR"}, {"punch_location", "LEFT"}}, {},
         {"SC_UNAVAILABLE_PUNCH"}},
        {"four holes with the ROW kit", kPuncherFolderRow,
         {{"output_location", "HCS2_1_Tray"}, {"punch", "FOUR"}, {"punch_location", "LEFT"}}, {}, {}},
        {"three holes: a punch kit the puncher lacks", kPuncherFolderRow,
         {{"output_location", "HCS2_1_Tray"}, {"punch", "THREE"}, {"punch_location", "LEFT"}}, {},
         {"SC_UNAVAILABLE_PUNCH"}},
        {"punching into the error bin", kPuncherFolderRow,
         {{"output_location", "Dovrin_ErrorBin"}, {"punch", "TWO"}, {"punch_location", "LEFT"}}, {},
         {"SC_UNSUPPORTED_PUNCH", "SC_UNSUPPORTED_PUNCH_LOCATION"}},
        {"a sheet one tenth too narrow", "Dovrin$HCS2_1", {}, {{"media_width", 1777}}, {"SC_ENGINE"}},
        {"the narrowest sheet", "Dovrin$HCS2_1", {}, {{"media_width", 1778}}, {}},
        {"a sheet one tenth too high", "Dovrin$HCS2_1", {{"feed_direction", "SEF"}}, {{"media_height", 4881}},
         {"SC_ENGINE"}},
        {"the highest sheet, fed short edge first", "Dovrin$HCS2_1", {{"feed_direction", "SEF"}},
         {{"media_height", 4880}}, {}},
        {"a high sheet fed long edge first", "Dovrin$HCS2_1", {}, {{"media_height", 4880}}, {"SC_SIZE_FEED"}},
        // The puncher-folder folds sheets 390.0 to 488.0 high only; high sheets go short edge first.
        {"a half fold of A4", kPuncherFolderRow, {{"fold", "HALF_FOLD"}}, {}, {"SC_FOLD_INPUT"}},
        {"a half fold too wide", kPuncherFolderRow, {{"fold", "HALF_FOLD"}, {"feed_direction", "SEF"}},
         {{"media_width", 3051}, {"media_height", 4200}}, {"SC_FOLD_INPUT"}},
        {"the widest half fold", kPuncherFolderRow, {{"fold", "HALF_FOLD"}, {"feed_direction", "SEF"}},
         {{"media_width", 3050}, {"media_height", 4200}}, {}},
        {"a custom punch on Letter", kHolmireUs, {{"punch", "CUSTOM"}, {"punch_location", "LEFT"}},
         {{"media_width", 2159}, {"media_height", 2794}}, {}},
        {"a custom punch on Letter with a tab", kHolmireUs, {{"punch", "CUSTOM"}, {"punch_location", "LEFT"}},
         {{"media_width", 2286}, {"media_height", 2794}}, {}},
        {"a custom punch one tenth too wide", kHolmireUs, {{"punch", "CUSTOM"}, {"punch_location", "LEFT"}},
         {{"media_width", 2287}, {"media_height", 2794}}, {"SC_PUNCHER_US"}},
        {"a custom punch one tenth too narrow", kHolmireUs, {{"punch", "CUSTOM"}, {"punch_location", "LEFT"}},
         {{"media_width", 2158}, {"media_height", 2794}}, {"SC_PUNCHER_US"}},
        {"a custom punch one tenth too high", kHolmireUs, {{"punch", "CUSTOM"}, {"punch_location", "LEFT"}},
         {{"media_width", 2159}, {"media_height", 2795}}, {"SC_PUNCHER_US"}},
        // The kit's rule has the predicates of a rule of "Holmire" and, merged later, takes its label.
        {"a custom punch on Letter fed short edge first", kHolmireUs,
         {{"punch", "CUSTOM"}, {"punch_location", "LEFT"}, {"feed_direction", "SEF"}},
         {{"media_width", 2159}, {"media_height", 2794}}, {"SC_PUNCHER_US"}},
        {"one staple at a bottom corner the finisher cannot make", "Dovrin$Finisher$HCS2_1",
         {{"output_location", "Finisher_BasicBin"}, {"staple", "ONE"}, {"staple_location", "BOTTOM_LEFT"},
          {"info_orientation", "LANDSCAPE"}, {"drv_orientation", "LANDSCAPE"}},
         {}, {"SC_STAPLE_LAYOUT"}},
        {"one staple at a top corner the finisher makes", "Dovrin$Finisher$HCS2_1",
         {{"output_location", "Finisher_BasicBin"}, {"staple", "ONE"}, {"staple_location", "TOP_LEFT"},
          {"info_orientation", "LANDSCAPE"}, {"drv_orientation", "LANDSCAPE"}},
         {}, {}},
        {"two staples at the bottom side the finisher cannot make", "Dovrin$ExternalFinisher$HCS2_1",
         {{"output_location", "Finisher_BasicBin"}, {"staple", "TWO"}, {"staple_location", "BOTTOM"},
          {"info_orientation", "LANDSCAPE"}, {"drv_orientation", "LANDSCAPE"}},
         {}, {"SC_STAPLE_ORIENTATION"}},
        {"two staples at the top side", "Dovrin$ExternalFinisher$HCS2_1",
         {{"output_location", "Finisher_BasicBin"}, {"staple", "TWO"}, {"staple_location", "TOP"},
          {"info_orientation", "LANDSCAPE"}, {"drv_orientation", "LANDSCAPE"}},
         {}, {}},
        {"stapling into the external finisher's tray", "Dovrin$ExternalFinisher$HCS2_1",
         {{"output_location", "ExternalFinisher_Tray"}, {"staple", "ONE"}, {"staple_location", "TOP_LEFT"}}, {},
         {"SC_EXTERNALFINISHER_INPUT", "SC_UNSUPPORTED_STAPLE", "SC_UNSUPPORTED_STAPLE_LOCATION"}},
        {"tab media in the stacker-stapler's main tray", kStackerStapler,
         {{"output_location", "StackerStapler_MainTray"}, {"has_tabs", "TRUE"}}, {},
         {"SC_STACKER_STAPLER_MAIN"}},
        {"stapling into the stacker-stapler's top tray", kStackerStapler,
         {{"output_location", "StackerStapler_TopTray"}, {"staple", "ONE"}, {"staple_location", "TOP_LEFT"}}, {},
         {"SC_STACKER_STAPLER_TOP"}},
        {"a booklet with perfect binding", kDefault, {{"drv_booklet", "TRUE"}, {"perfect_bound", "BOUND"},
                                                      {"drv_pagespersheet", "VEKBOOKLET"}},
         {}, {"DG_PERFECTBINDINGBOOKLET", "DG_PERFECTBINDINGPAGESPERSHEET", "SC_UNAVAILABLE_PERFECT_BOUND"}},
        {"a booklet two up", kDefault, {{"drv_booklet", "TRUE"}, {"drv_pagespersheet", "PAGESPERSHEET2"}}, {},
         {"DG_PAGESPERSHEETBOOKLET"}},
        {"the external finisher with the stacker-stapler", kDefault,
         {{"drv_enable_OEM", "ENABLED"}, {"drv_enable_SS", "ENABLED"}}, {}, {"DF_OEM_SS_EXCLUSIVE"}},
        {"the puncher-folder without a kit", kDefault,
         {{"drv_enable_PUFO", "ENABLED"}, {"drv_enable_HLMR", "DISABLED"}, {"drv_enable_HLMR_PKROW", "DISABLED"}},
         {}, {"DF_ONEPUNCHKIT"}},
        {"the puncher-folder with both kits", kDefault,
         {{"drv_enable_PUFO", "ENABLED"}, {"drv_enable_PUFO_PKUS", "ENABLED"}, {"drv_enable_PUFO_PKROW", "ENABLED"},
          {"drv_enable_HLMR", "DISABLED"}, {"drv_enable_HLMR_PKROW", "DISABLED"}},
         {}, {"DF_ONEPUNCHKIT"}},
        // clang-format on
    };
    return f;
}
