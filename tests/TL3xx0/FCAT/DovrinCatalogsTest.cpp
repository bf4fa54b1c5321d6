#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DovrinCapabilities.h"
#include "DovrinTestConfigurations.h"
#include "FamilyCatalogTestSupport.h"
#include "PrinterConfigurationServices.h"

using namespace vek::iface::fcat;

using namespace dovrintest;
using namespace fcattest;

namespace
{

CDovrinCapabilities& Filled()
{
    return fcattest::Filled<CDovrinCapabilities>();
}

std::string BlobOf(const std::string& key)
{
    return fcattest::BlobOf<CDovrinCapabilities>(key);
}

// Modules without a catalog of their own are passed over.
std::shared_ptr<TLQ550_IDetector> Merged(const std::string& configuration, std::string& error)
{
    return fcattest::Merged<CDovrinCapabilities>(configuration, error, MissingCatalog::Skip);
}

const char* const kStaplingModules[] = {"ExternalFinisher", "Finisher", "StackerStapler"};

// ---- Every catalog as a whole

TEST(DovrinCatalogsTest, EveryCatalogReadsToItsEndAndWritesBackTheSameBytes)
{
    for (const std::string& key : AllCatalogKeys())
    {
        SCOPED_TRACE(key);
        const std::string bytes = BlobOf(key);
        ASSERT_FALSE(bytes.empty());
        auto catalog = TLQ550_ICatalog::GetCatalog();
        auto stream = catalog->openWriteStream();
        ASSERT_TRUE(FeedWhole(stream, bytes)) << stream->getError();
        ASSERT_TRUE(stream->commit()) << stream->getError();
        auto detector = catalog->getDetector();
        ASSERT_TRUE(detector);
        ASSERT_EQ(detector->numberOfAttributes(), 69);
        EXPECT_EQ(detector->getAttribute(0)->getName(), "output_location");
        EXPECT_EQ(detector->getAttribute(59)->getName(), "drv_enable_OEM");
        EXPECT_TRUE(detector->getAttribute(60)->isNumeric());
        EXPECT_EQ(detector->getAttribute(60)->getName(), "number_of_sheets");
        EXPECT_EQ(detector->getAttribute(68)->getName(), "drv_copy_count");

        // The reader keeps the labels that rules use; a label only listed is
        // dropped ("DRIVER_GENERAL" and "DRIVER_FAMILY" list such labels).
        size_t unlisted = 0;
        std::set<std::string> used;
        for (int i = 0; i < detector->numberOfLabels(); ++i)
            used.insert(detector->getLabel(i));
        for (const std::string& label : DeclaredLabels(bytes))
            if (!used.count(label))
                unlisted += label.size() + 1;
        const bool driverCatalog = key == "DRIVER_GENERAL" || key == "DRIVER_FAMILY";
        EXPECT_EQ(unlisted > 0, driverCatalog);

        const std::string again = Serialize(detector);
        if (unlisted == 0)
        {
            EXPECT_TRUE(again == bytes) << "written again, the catalog differs";
            continue;
        }
        EXPECT_EQ(again.size() + unlisted, bytes.size());
        auto reread = Load(again);
        ASSERT_TRUE(reread);
        EXPECT_EQ(AllRules(reread), AllRules(detector));
        EXPECT_TRUE(Serialize(reread) == again);
    }
}

TEST(DovrinCatalogsTest, EveryConfigurationMergesWithItsModulesAndTheDriverCatalogs)
{
    for (const Configuration& c : AllConfigurations())
    {
        std::string error;
        auto detector = Merged(c.identifier, error);
        ASSERT_TRUE(detector) << c.identifier << ": " << error;
        // Module and driver catalogs mark everything available, so the
        // configuration's own marks stand: its trays and the error bin.
        std::set<std::string> trays = {"Dovrin_ErrorBin"};
        for (const COutputLocation& location : Filled().GetOutputLocations(c.identifier))
            trays.insert(location.m_strLocationName);
        EXPECT_EQ(AvailableValueSet(detector, "output_location"), trays) << c.identifier;
        EXPECT_EQ(AvailableValueSet(detector, "input_location"), std::set<std::string>{"PIM1_Tray1"});
    }

    const struct
    {
        const char* configuration;
        const char* attribute;
        std::set<std::string> available;
    } kOffers[] = {
        // clang-format off
        {"Dovrin$HCS2_1", "staple", {"NONE"}},
        {"Dovrin$HCS2_1", "punch", {"NONE"}},
        {"Dovrin$HCS2_1", "fold", {"NONE"}},
        {kDefault, "staple_location",
         {"NONE", "TOP", "LEFT", "RIGHT", "BOTTOM", "TOP_LEFT", "TOP_RIGHT", "LEFT_TOP", "LEFT_BOTTOM", "RIGHT_TOP",
          "RIGHT_BOTTOM", "BOTTOM_LEFT", "BOTTOM_RIGHT", "MIXED"}},
        {kDefault, "punch", {"NONE", "CUSTOM", "MIXED"}},
        {"Dovrin$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_US", "punch", {"NONE", "TWO", "THREE", "MIXED"}},
        {"Dovrin$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_ROW", "punch", {"NONE", "TWO", "FOUR", "MIXED"}},
        {"Dovrin$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_ROW", "fold", {"NONE", "Z_FOLD", "HALF_FOLD", "MIXED"}},
        {kDefault, "trimming", {"NONE"}},
        {kDefault, "plexity", {"SIMPLEX", "DUPLEX", "MIXED"}},
        // clang-format on
    };
    for (const auto& row : kOffers)
    {
        std::string error;
        auto detector = Merged(row.configuration, error);
        ASSERT_TRUE(detector) << error;
        EXPECT_EQ(AvailableValueSet(detector, row.attribute), row.available)
            << row.configuration << " " << row.attribute;
    }
}

// ---- Lengths

TEST(DovrinCatalogsTest, LengthsAreThoseOfTheFamilysCatalogs)
{
    const struct
    {
        const char* key;
        int size;
    } kKnown[] = {
        {"DRIVER_FAMILY", 6639},
        {"DRIVER_GENERAL", 9174},
        {"Puncher_Punchkit_US", 6148},
    };
    for (const auto& row : kKnown)
        EXPECT_EQ(Filled().GetBufferSize(row.key), row.size) << row.key;

    int smallest = 1 << 30;
    int largest = 0;
    long total = 0;
    for (const Configuration& c : AllConfigurations())
    {
        const int size = Filled().GetBufferSize(c.identifier);
        smallest = std::min(smallest, size);
        largest = std::max(largest, size);
        total += size;
        auto detector = Load(BlobOf(c.identifier));
        ASSERT_TRUE(detector) << c.identifier;
        EXPECT_GE(detector->numberOfLabels(), 11) << c.identifier;
        EXPECT_LE(detector->numberOfLabels(), 14) << c.identifier;
    }
    EXPECT_EQ(smallest, 7233);
    EXPECT_EQ(largest, 7429);

    long stapling = 0;
    for (const char* module : kModuleKeys)
    {
        const int size = Filled().GetBufferSize(module);
        EXPECT_GE(size, 6148) << module;
        EXPECT_LE(size, 9367) << module;
        total += size;
        if (std::find(std::begin(kStaplingModules), std::end(kStaplingModules), std::string(module)) !=
            std::end(kStaplingModules))
            stapling += size;
    }
    total += Filled().GetBufferSize("DRIVER_FAMILY") + Filled().GetBufferSize("DRIVER_GENERAL");
    // Every catalog but the three stapling modules has its stated length;
    // those three carry staple layout rules of our own (catalogs/Stapling.rules).
    EXPECT_EQ(total - stapling, 746998);
    EXPECT_EQ(total, 774869 - 1296);
}

// ---- Rules of chosen configurations

// A job that breaks no rule: A4 portrait fed long edge first, one-sided, no
// finishing, face down in normal order, header up, no covers or tabs.
std::map<std::string, std::string> PlainJob()
{
    return {
        {"input_location", "PIM1_Tray1"},
        {"stack_method", "NONE"},
        {"staple", "NONE"},
        {"staple_location", "NONE"},
        {"punch", "NONE"},
        {"punch_location", "NONE"},
        {"fold", "NONE"},
        {"plexity", "SIMPLEX"},
        {"feed_direction", "LEF"},
        {"face_direction", "DOWN"},
        {"header_direction", "UP"},
        {"sheet_order", "NORMAL"},
        {"info_orientation", "PORTRAIT"},
        {"mixed_size", "FALSE"},
        {"has_tabs", "FALSE"},
        {"equal_set_size_after_folding", "TRUE"},
        {"is_tab", "FALSE"},
        {"perfect_bound", "NONE"},
        {"bind_location", "NONE"},
        {"equal_z_direction", "BOTH"},
        {"print_side", "OUTSIDE"},
        {"is_book_cover", "FALSE"},
        {"has_coated_media", "FALSE"},
        {"saddle_press", "FALSE"},
        {"trimming", "NONE"},
        {"drv_collate", "TRUE"},
        {"drv_enable_snmp", "TRUE"},
        {"drv_auto_detect", "FALSE"},
        {"drv_frontcover_used", "FALSE"},
        {"drv_backcover_used", "FALSE"},
        {"drv_front_covertype", "COVER_TYPE_NONE"},
        {"drv_back_covertype", "COVER_TYPE_NONE"},
        {"drv_booklet", "FALSE"},
        {"drv_booklet_read", "FALSE"},
        {"drv_booklet_turnedge_read", "LEFT"},
        {"drv_booklet_turnedge", "LEFT"},
        {"drv_orientation", "PORTRAIT"},
        {"drv_pageorder", "FRONTTOBACK"},
        {"drv_pagespersheet", "PAGESPERSHEET1"},
        {"drv_pageprogram", "FALSE"},
        {"drv_face_direction", "DEFAULT"},
        {"drv_sheet_order", "DEFAULT"},
        {"drv_imageshift", "DEFAULT"},
        {"drv_media_has_tabs", "FALSE"},
        {"drv_frontcover_has_tabs", "FALSE"},
        {"drv_backcover_has_tabs", "FALSE"},
        {"drv_duplex_tabs_allowed", "TRUE"},
        {"drv_running_in_wow64", "FALSE"},
        {"drv_truetype_tab_font", "FALSE"},
    };
}

const std::map<std::string, int> kPlainSizes = {{"number_of_sheets", 10},
                                                {"media_width", 2100},
                                                {"media_height", 2970},
                                                {"media_weight", 80},
                                                {"drv_copy_count", 1}};

// The module switches of the family's catalogs; several are named apart from
// their module.
const std::vector<ModuleSwitch> kModuleSwitches = {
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

const char kPuncherFolderUs[] = "Dovrin$Finisher$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_US";
const char kPuncherFolderRow[] = "Dovrin$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_ROW";
const char kHolmireUs[] = "Dovrin$Finisher$HCS2_1$Holmire$Puncher_Punchkit_US";
const char kStackerStapler[] = "Dovrin$HCS2_1$HCS2_2$StackerStapler";

TEST(DovrinCatalogsTest, ChosenSettingsBreakTheRulesTheyShould)
{
    struct Case
    {
        const char* name;
        const char* configuration;
        std::map<std::string, std::string> symbolic;
        std::map<std::string, int> numeric;
        std::vector<std::string> broken;
    };
    const Case kCases[] = {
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
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        std::string error;
        auto detector = Merged(c.configuration, error);
        ASSERT_TRUE(detector) << error;
        std::map<std::string, std::string> job = PlainJob();
        SwitchModules(c.configuration, kModuleSwitches, job);
        for (const auto& setting : c.symbolic)
            job[setting.first] = setting.second;
        std::map<std::string, int> sizes = kPlainSizes;
        for (const auto& setting : c.numeric)
            sizes[setting.first] = setting.second;
        EXPECT_EQ(Broken(detector, job, sizes), c.broken);
    }
}

// Every configuration with the plain job, delivered automatically (no tray)
// and to each tray it offers, face direction and sheet order left automatic
// as the store's defaults are: no rule fires anywhere.
TEST(DovrinCatalogsTest, ThePlainJobBreaksNoRuleInAnyConfigurationOrTray)
{
    std::map<std::string, std::set<std::string>> firing;  // "tray: labels" -> configurations
    for (const Configuration& c : AllConfigurations())
    {
        std::string error;
        auto detector = Merged(c.identifier, error);
        ASSERT_TRUE(detector) << error;
        std::map<std::string, std::string> job = PlainJob();
        SwitchModules(c.identifier, kModuleSwitches, job);
        std::vector<std::string> trays = {"", "Dovrin_ErrorBin"};
        for (const COutputLocation& location : Filled().GetOutputLocations(c.identifier))
            trays.push_back(location.m_strLocationName);
        for (const std::string& tray : trays)
        {
            if (!tray.empty())
                job["output_location"] = tray;
            std::string labels;
            for (const std::string& label : Broken(detector, job, kPlainSizes, {"face_direction", "sheet_order"}))
                labels += " " + label;
            if (!labels.empty())
                firing[(tray.empty() ? "automatic" : tray) + ":" + labels].insert(c.identifier);
        }
    }
    std::string listing;
    for (const auto& entry : firing)
        listing += entry.first + " in " + std::to_string(entry.second.size()) + " configurations\n";
    EXPECT_EQ(listing, "");
}

}  // namespace
