// The Quarn family's 1153 catalog keys: the lookup table, the stored catalogs
// and what the merged catalogs of chosen configurations report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "CatalogTable.h"
#include "DovrinCapabilities.h"
#include "FamilyCatalogTestSupport.h"
#include "PrinterConfigurationServices.h"
#include "QuarnCapabilities.h"
#include "QuarnCatalogData.h"
#include "QuarnTestConfigurations.h"

using namespace vek::iface::fcat;

using namespace quarnt;
using namespace fcattest;

namespace
{

CQuarnCapabilities& Filled()
{
    return fcattest::Filled<CQuarnCapabilities>();
}

std::string BlobOf(const std::string& key)
{
    return fcattest::BlobOf<CQuarnCapabilities>(key);
}

std::shared_ptr<TLQ550_IDetector> Merged(const std::string& configuration, std::string& error)
{
    return fcattest::Merged<CQuarnCapabilities>(configuration, error);
}

// A catalog's sections read off its bytes: the declarations with the
// availability marks left out, and the label list.
struct Sections
{
    std::string declarations;
    std::vector<std::string> labels;
};

Sections SectionsOf(const std::string& bytes)
{
    Sections out;
    size_t at = 0;
    const auto next = [&]() { return NextText(bytes, at); };
    next();  // version
    for (std::string name = next(); name != "|" && at < bytes.size(); name = next())
    {
        out.declarations += name + ":";
        for (std::string value = next(); value != "|" && at < bytes.size(); value = next())
        {
            out.declarations += value + ",";
            next();  // its mark
        }
        out.declarations += ";";
    }
    for (std::string name = next(); name != "|" && at < bytes.size(); name = next())
    {
        out.declarations += name + "=" + bytes.substr(at, 8) + ";";
        at += 8;
    }
    for (std::string label = next(); label != "|" && at < bytes.size(); label = next())
        out.labels.push_back(label);
    return out;
}

// ---- Every catalog as a whole

TEST(QuarnCatalogsTest, EveryCatalogReadsToExactlyItsLengthWithTheSameDeclarations)
{
    const std::string vocabulary = SectionsOf(BlobOf("Quarn")).declarations;
    ASSERT_FALSE(vocabulary.empty());
    for (const std::string& key : AllCatalogKeys())
    {
        SCOPED_TRACE(key);
        const std::string bytes = BlobOf(key);
        ASSERT_GT(bytes.size(), 9u);
        EXPECT_EQ(bytes.compare(0, 9, std::string("FCAT 2.1\0", 9)), 0);
        EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string(4, '\xFF'));
        auto catalog = TLQ550_ICatalog::GetCatalog();
        auto stream = catalog->openWriteStream();
        // The reader stops at the end marker: one byte more is left unread.
        const std::string longer = bytes + '\x7F';
        int consumed = -1;
        ASSERT_TRUE(stream->addChunk(longer.data(), static_cast<int>(longer.size()), consumed)) << stream->getError();
        EXPECT_EQ(consumed, static_cast<int>(bytes.size()));
        ASSERT_TRUE(stream->commit()) << stream->getError();
        auto detector = catalog->getDetector();
        ASSERT_TRUE(detector);
        EXPECT_EQ(detector->numberOfAttributes(), 64);
        EXPECT_EQ(SectionsOf(bytes).declarations, vocabulary);
    }
    auto engine = Load(BlobOf("Quarn"));
    ASSERT_TRUE(engine);
    const auto symbols = [&](const char* name) {
        std::vector<std::string> values;
        auto attribute = engine->getNamedAttribute(name)->toSymbolicAtrribute();
        for (int i = 0; i < attribute->numberOfSymbols(); ++i)
        {
            bool available = false;
            values.push_back(attribute->getSymbol(i, available));
        }
        return values;
    };
    const std::vector<std::string> output = symbols("output_location");
    ASSERT_EQ(output.size(), 52u);
    EXPECT_EQ(output.back(), "ExternalFinisher");
    EXPECT_EQ(symbols("input_location").size(), 69u);
    EXPECT_EQ(symbols("drv_pagespersheet")[6], "VEKBOOKLET");
    EXPECT_EQ(engine->getAttribute(54)->getName(), "drv_enable_StackerStaplerQM");
    EXPECT_EQ(engine->getAttribute(63)->getName(), "drv_copy_count");
}

TEST(QuarnCatalogsTest, StatedLengths)
{
    const struct
    {
        const char* key;
        int size;
        size_t rules;
        size_t labels;
    } kSingle[] = {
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
    for (const auto& row : kSingle)
    {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(Filled().GetBufferSize(row.key), row.size);
        auto detector = Load(BlobOf(row.key));
        ASSERT_TRUE(detector);
        EXPECT_EQ(AllRules(detector).size(), row.rules);
        EXPECT_EQ(SectionsOf(BlobOf(row.key)).labels.size(), row.labels);
    }
    EXPECT_TRUE(BlobOf("QMOptionalPuncherNK7") == BlobOf("QMOptionalPuncherNV7"));
    EXPECT_TRUE(BlobOf("QMOptionalPuncherNP7") != BlobOf("QMOptionalPuncherNS7"));
    EXPECT_TRUE(BlobOf("StackerJ2_1") != BlobOf("StackerJ2_2"));

    // The longest: the folder, the binder, the punch unit with any kit, the
    // saddle stitcher with TrimmerH6 alone and both J2 stackers.
    for (const char* kit : {"NK7", "NP7", "NS7", "NV7"})
    {
        const std::string key = std::string("FolderW8$PerfectBinderL4$QMOptionalPuncher$QMOptionalPuncher") + kit +
                                "$QMOptionalSaddleStitcherL4$Quarn$StackerJ2_1$StackerJ2_2$StackerStaplerQM$TrimmerH6";
        EXPECT_EQ(Filled().GetBufferSize(key), 7853) << key;
        std::string thirteen = kDefault;
        thirteen.replace(thirteen.find("NK7"), 3, kit);
        EXPECT_EQ(Filled().GetBufferSize(thirteen), 7777) << thirteen;
    }

    int shortest = 1 << 30;
    int longest = 0;
    for (const Configuration& c : Configurations())
    {
        shortest = std::min(shortest, Filled().GetBufferSize(c.identifier));
        longest = std::max(longest, Filled().GetBufferSize(c.identifier));
    }
    EXPECT_EQ(shortest, 6951);
    EXPECT_EQ(longest, 7853);
}

// Module and driver catalogs mark every value available, so merging them
// leaves a configuration with its own catalog's availability.
TEST(QuarnCatalogsTest, ModuleAndDriverCatalogsOfferEveryValue)
{
    for (const std::string& key : AllCatalogKeys())
    {
        if (key.find('$') != std::string::npos || key == "DEFAULT")
            continue;
        auto detector = Load(BlobOf(key));
        ASSERT_TRUE(detector) << key;
        for (int i = 0; i < detector->numberOfAttributes(); ++i)
        {
            auto symbolic = detector->getAttribute(i)->toSymbolicAtrribute();
            if (!symbolic)
                continue;
            for (int v = 0; v < symbolic->numberOfSymbols(); ++v)
            {
                bool available = false;
                const std::string value = symbolic->getSymbol(v, available);
                EXPECT_TRUE(available) << key << ": " << symbolic->getName() << " " << value;
            }
        }
    }
}

// ---- Configuration catalogs

// Each configuration catalog agrees with the capability object's answers and
// holds 7 to 12 availability rules, 0 to 14 tray rules and 10 to 17 labels.
TEST(QuarnCatalogsTest, EveryConfigurationAgreesWithTheOptionAnswers)
{
    CQuarnCapabilities& caps = Filled();
    for (const Configuration& c : Configurations())
    {
        SCOPED_TRACE(c.identifier);
        auto detector = Load(BlobOf(c.identifier));
        ASSERT_TRUE(detector);

        std::vector<std::string> locations;
        for (const COutputLocation& l : caps.GetOutputLocations(c.identifier))
            locations.push_back(l.m_strLocationName);
        std::vector<std::string> available = AvailableValues(detector, "output_location");
        std::sort(locations.begin(), locations.end());
        std::sort(available.begin(), available.end());
        EXPECT_EQ(available, locations);

        std::set<int> holes;
        for (const CPunchOption& o : caps.GetPunchOptions(c.identifier))
            holes.insert(o.holes);
        const std::vector<std::string> punch = AvailableValues(detector, "punch");
        EXPECT_EQ(Available(punch, "TWO"), holes.count(2) == 1);
        EXPECT_EQ(Available(punch, "THREE"), holes.count(3) == 1);
        EXPECT_EQ(Available(punch, "FOUR"), holes.count(4) == 1);
        EXPECT_EQ(Available(punch, "CUSTOM"), holes.count(1) == 1);

        EXPECT_EQ(AvailableValues(detector, "input_location"), std::vector<std::string>{"PIM1_Tray1"});
        EXPECT_FALSE(Available(AvailableValues(detector, "saddle_press"), "TRUE"));
        EXPECT_EQ(Available(AvailableValues(detector, "staple"), "TWO"), c.Has("StackerStaplerQM"));
        EXPECT_EQ(Available(AvailableValues(detector, "staple_location"), "CENTER"),
                  c.Has("QMOptionalSaddleStitcherL4"));

        const std::vector<std::string> rules = AllRules(detector);
        const size_t unavailable = Count(rules, "SC_UNAVAILABLE_");
        const size_t unsupported = Count(rules, "SC_UNSUPPORTED_");
        EXPECT_EQ(unavailable + unsupported, rules.size());
        EXPECT_GE(unavailable, 7u);
        EXPECT_LE(unavailable, 12u);
        EXPECT_LE(unsupported, 14u);
        const size_t labels = SectionsOf(BlobOf(c.identifier)).labels.size();
        EXPECT_GE(labels, 10u);
        EXPECT_LE(labels, 17u);
        EXPECT_GE(rules.size(), 10u);
        EXPECT_LE(rules.size(), 21u);
        if (!c.Has("StackerStaplerQM"))
        {
            EXPECT_EQ(unavailable, 12u);
            EXPECT_EQ(unsupported, c.Has("ExternalFinisher") ? 1u : 0u);
        }
    }
}

// Configurations of every kind merge with their modules and the driver
// catalogs and end with their own catalog's availability.
TEST(QuarnCatalogsTest, ConfigurationsMergeWithTheirModulesAndTheDriverCatalogs)
{
    const std::vector<Configuration>& all = Configurations();
    for (size_t i = 0; i < all.size(); i += 7)
    {
        const std::string& identifier = all[i].identifier;
        std::string error;
        auto merged = Merged(identifier, error);
        ASSERT_TRUE(merged) << identifier << ": " << error;
        EXPECT_EQ(merged->numberOfAttributes(), 64) << identifier;
        auto own = Load(BlobOf(identifier));
        ASSERT_TRUE(own) << identifier;
        for (const char* attribute :
             {"output_location", "input_location", "stack_method", "staple", "staple_location", "punch",
              "punch_location", "fold", "perfect_bound", "bind_location", "saddle_press", "trimming", "plexity"})
            EXPECT_EQ(AvailableValues(merged, attribute), AvailableValues(own, attribute)) << identifier;
    }
}

TEST(QuarnCatalogsTest, LabelListsFollowTheWalkOverTheTrays)
{
    struct Case
    {
        const char* configuration;
        std::vector<std::string> labels;
    };
    const Case kCases[] = {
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
    for (const Case& c : kCases)
        EXPECT_EQ(SectionsOf(BlobOf(c.configuration)).labels, c.labels) << c.configuration;
    EXPECT_EQ(SectionsOf(BlobOf("DEFAULT")).labels, SectionsOf(BlobOf(kDefault)).labels);

    // The walk starts at the folder's tray, which does not stack offset.
    const std::vector<std::string> folder =
        SectionsOf(BlobOf("FolderW8$QMOptionalSaddleStitcherL4$Quarn$StackerStaplerQM")).labels;
    ASSERT_GE(folder.size(), 4u);
    EXPECT_EQ(folder[2], "SC_UNSUPPORTED_STACK_METHOD");
    EXPECT_EQ(folder[3], "SC_UNAVAILABLE_STACK_METHOD");
    // Only the saddle tray, visited last, rejects offset stacking and one staple.
    const std::vector<std::string> saddle =
        SectionsOf(BlobOf("QMOptionalSaddleStitcherL4$Quarn$StackerStaplerQM")).labels;
    ASSERT_GE(saddle.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(saddle.end() - 2, saddle.end()),
              (std::vector<std::string>{"SC_UNSUPPORTED_STACK_METHOD", "SC_UNSUPPORTED_STAPLE"}));
}

// Rules of chosen configurations, written as the stored rules read back
// (values in byte order).
TEST(QuarnCatalogsTest, TellingRulesOfChosenConfigurations)
{
    const std::string hcs3 = "StackerHCS3_1_MainTray,StackerHCS3_1_TopTray";
    const std::string j2 = "StackerJ2_1_StackTray1,StackerJ2_1_StackTray2,StackerJ2_1_TopTray";
    const std::string stapler = "StackerStaplerQM_LowerTray,StackerStaplerQM_UpperTray";
    const std::string hcs3Both =
        "StackerHCS3_1_MainTray,StackerHCS3_1_TopTray,StackerHCS3_2_MainTray,"
        "StackerHCS3_2_TopTray";
    struct Case
    {
        const char* configuration;
        std::vector<std::string> rules;  // each held, among others
        std::vector<std::string> absent;
    };
    const Case kCases[] = {
        // clang-format off
        {kDefault,
         {"SC_UNAVAILABLE_PUNCH: punch{FOUR,THREE}",
          "SC_UNAVAILABLE_FOLD: fold{GATE_FOLD,MULTI_TRI_FOLD_IN,SIMPLE_GATE_FOLD}",
          // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one text, split for width
          "SC_UNSUPPORTED_STACK_METHOD: output_location{ExternalFinisher_Tray,FolderW8_Tray,PerfectBinderL4_Tray,"
          "StackerStaplerQM_SaddleTray} stack_method{OFFSET}",
          "SC_UNSUPPORTED_FOLD: fold{HALF_FOLD,MIXED,PARALLEL_FOLD,TRI_FOLD_IN,TRI_FOLD_OUT,Z_FOLD} output_location{"
          "PerfectBinderL4_Tray," + hcs3Both + "}",
          "SC_UNSUPPORTED_TRIMMING: output_location{ExternalFinisher_Tray,FolderW8_Tray," + hcs3Both + "," +
          stapler + "} trimming{MIXED,ONE_SIDE,THREE_SIDES}"},
         {}},
        {"PuncherN3$Quarn$StackerStaplerQM",
         {"SC_UNAVAILABLE_PUNCH: punch{FOUR,MIXED,THREE,TWO}", "SC_UNAVAILABLE_PUNCH_LOCATION: punch_location{MIXED}"},
         {}},
        {"QMOptionalPuncher$QMOptionalPuncherNK7$Quarn$StackerJ2_1$StackerStaplerQM",
         {"SC_UNSUPPORTED_PUNCH_LOCATION: output_location{" + j2 + "} punch_location{BOTTOM,LEFT,MIXED,RIGHT,TOP}",
          "SC_UNSUPPORTED_PUNCH: output_location{" + j2 + "} punch{MIXED,TWO}"},
         {}},
        {"PuncherN3$QMOptionalPuncher$QMOptionalPuncherNK7$Quarn$StackerJ2_1$StackerStaplerQM",
         {"SC_UNSUPPORTED_PUNCH_LOCATION: output_location{" + j2 + "} punch_location{MIXED}",
          "SC_UNSUPPORTED_PUNCH: output_location{" + j2 + "} punch{MIXED,TWO}"},
         {}},
        {"ExternalFinisher$QMOptionalSaddleStitcherL4$Quarn$StackerHCS3_1$StackerStaplerQM",
         {"SC_UNSUPPORTED_FOLD: fold{MIXED,MULTI_HALF_FOLD} output_location{ExternalFinisher_Tray," + hcs3 + "," +
          stapler + "}"},
         {}},
        {"ExternalFinisher$FolderW8$QMOptionalSaddleStitcherL4$Quarn$StackerHCS3_1$StackerStaplerQM",
         {"SC_UNSUPPORTED_FOLD: fold{HALF_FOLD,MIXED,PARALLEL_FOLD,TRI_FOLD_IN,TRI_FOLD_OUT,Z_FOLD} output_location{" +
              hcs3 + "}",
          "SC_UNSUPPORTED_FOLD: fold{MULTI_HALF_FOLD} output_location{ExternalFinisher_Tray,FolderW8_Tray," + hcs3 +
              "," + stapler + "}"},
         {}},
        {"PerfectBinderL4$QMOptionalSaddleStitcherL4$Quarn$StackerStaplerQM$TrimmerH6",
         {"SC_UNSUPPORTED_TRIMMING: output_location{StackerStaplerQM_LowerTray,StackerStaplerQM_SaddleTray,"
          "StackerStaplerQM_UpperTray} trimming{THREE_SIDES}",
          "SC_UNSUPPORTED_TRIMMING: output_location{" + stapler + "} trimming{MIXED,ONE_SIDE}"},
         {}},
        {"PerfectBinderL4$QMOptionalSaddleStitcherL4$Quarn$StackerStaplerQM$TrimmerH6$TrimmerQ7",
         {"SC_UNSUPPORTED_TRIMMING: output_location{" + stapler + "} trimming{MIXED,ONE_SIDE,THREE_SIDES}"},
         {}},
        {"ExternalFinisher$Quarn$StackerHCS3_1",
         {"SC_UNSUPPORTED_STACK_METHOD: output_location{ExternalFinisher_Tray} stack_method{OFFSET}"},
         {}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.configuration);
        auto detector = Load(BlobOf(c.configuration));
        ASSERT_TRUE(detector);
        const std::vector<std::string> rules = AllRules(detector);
        for (const std::string& rule : c.rules)
            EXPECT_TRUE(std::find(rules.begin(), rules.end(), rule) != rules.end()) << rule;
        for (const std::string& rule : c.absent)
            EXPECT_TRUE(std::find(rules.begin(), rules.end(), rule) == rules.end()) << rule;
    }
    auto defaults = Load(BlobOf(kDefault));
    ASSERT_TRUE(defaults);
    EXPECT_EQ(Count(AllRules(defaults), "SC_UNAVAILABLE_"), 7u);
    EXPECT_EQ(Count(AllRules(defaults), "SC_UNSUPPORTED_"), 13u);
}

// ---- Rules of merged catalogs

// A job that breaks no rule of the default configuration: A4 portrait fed
// short edge first to the stacker-stapler's upper tray, one-sided.
std::map<std::string, std::string> PlainJob()
{
    return {
        {"output_location", "StackerStaplerQM_UpperTray"},
        {"stack_method", "NONE"},
        {"staple", "NONE"},
        {"staple_location", "NONE"},
        {"punch", "NONE"},
        {"punch_location", "NONE"},
        {"fold", "NONE"},
        {"plexity", "SIMPLEX"},
        {"feed_direction", "SEF"},
        {"face_direction", "DOWN"},
        {"header_direction", "UP"},
        {"sheet_order", "NORMAL"},
        {"info_orientation", "PORTRAIT"},
        {"has_tabs", "FALSE"},
        {"equal_set_size_after_folding", "TRUE"},
        {"is_tab", "FALSE"},
        {"perfect_bound", "NONE"},
        {"bind_location", "NONE"},
        {"print_side", "OUTSIDE"},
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
        {"drv_duplex_tabs_allowed", "FALSE"},
        {"drv_running_in_wow64", "FALSE"},
        {"drv_truetype_tab_font", "FALSE"},
    };
}

const std::map<std::string, int> kPlainSizes = {{"media_width", 2100},
                                                {"media_height", 2970},
                                                {"trim_amount_width", 0},
                                                {"trim_amount_height", 0},
                                                {"drv_copy_count", 1}};

// The module switches of the family's catalogs.
const std::vector<ModuleSwitch> kModuleSwitches = {"QMOptionalPuncherNK7", "QMOptionalPuncherNP7",
                                                   "QMOptionalPuncherNS7", "QMOptionalPuncherNV7", "StackerStaplerQM"};

TEST(QuarnCatalogsTest, ChosenSettingsBreakTheRulesTheyShould)
{
    using Symbolic = std::map<std::string, std::string>;
    using Numeric = std::map<std::string, int>;
    using Labels = std::vector<std::string>;
    struct Case
    {
        const char* name;
        Symbolic symbolic;
        Numeric numeric;
        Labels broken;
    };
    const Symbolic toFolder = {{"output_location", "FolderW8_Tray"}, {"header_direction", "DOWN"}};
    const Symbolic toExternal = {{"output_location", "ExternalFinisher_Tray"}, {"header_direction", "DOWN"}};
    const Symbolic saddleJob = {{"output_location", "StackerStaplerQM_SaddleTray"},
                                {"fold", "MULTI_HALF_FOLD"},
                                {"staple", "TWO"},
                                {"staple_location", "CENTER"},
                                {"print_side", "INSIDE"}};
    const auto with = [](Symbolic base, const Symbolic& more) {
        for (const auto& m : more)
            base[m.first] = m.second;
        return base;
    };
    const std::string other = "SC_FOLDERW8_FOLDEDSHEETS_TO_OTHER_FINISHERS";
    const Case kCases[] = {
        // clang-format off
        {"a plain job", {}, {}, {}},
        // The engine's rule has the predicates of the driver's, which is merged later.
        {"a staple position without staples", {{"staple_location", "TOP"}}, {}, {"DG_STAPLELOCATION"}},
        {"a sheet narrower than the engine takes", {}, {{"media_width", 1396}}, {"SC_ENGINE"}},
        {"A4 tri-folded to the folder's tray", with(toFolder, {{"fold", "TRI_FOLD_IN"}}), {}, {}},
        {"A4 tri-folded fed long edge first", with(toFolder, {{"fold", "TRI_FOLD_IN"}, {"feed_direction", "LEF"}}),
         {}, {"SC_FOLDERW8_FOLDEDSHEETS_TRI_FOLD"}},
        {"Legal tri-folded", with(toFolder, {{"fold", "TRI_FOLD_IN"}}), {{"media_width", 2159}, {"media_height", 3556}},
         {"SC_FOLDERW8_FOLDEDSHEETS_TRI_FOLD", "SC_FOLDERW8_FOLDEDSHEETS_TRI_FOLD"}},
        {"Legal parallel-folded", with(toFolder, {{"fold", "PARALLEL_FOLD"}}),
         {{"media_width", 2159}, {"media_height", 3556}}, {}},
        {"a tri-fold one tenth wider than Letter", with(toFolder, {{"fold", "TRI_FOLD_IN"}}),
         {{"media_width", 2160}, {"media_height", 2794}},
         {"SC_FOLDERW8_FOLDEDSHEETS_TRI_FOLD", "SC_FOLDERW8_FOLDEDSHEETS_TRI_FOLD"}},
        {"A4 turned, tri-folded", with(toFolder, {{"fold", "TRI_FOLD_IN"}}),
         {{"media_width", 2970}, {"media_height", 2100}},
         {"SC_FOLDERW8_FOLDEDSHEETS_TRI_FOLD", "SC_FOLDERW8_FOLDEDSHEETS_TRI_FOLD",
          "SC_FOLDERW8_FOLDEDSHEETS_TRI_FOLD", "SC_FOLDERW8_FOLDEDSHEETS_TRI_FOLD"}},
        {"nothing folded at the folder's tray", toFolder, {},
         {"SC_FOLDERW8_FOLDEDSHEETS", "SC_FOLDERW8_UNFOLDED"}},
        {"A4 Z-folded elsewhere", with(toExternal, {{"fold", "Z_FOLD"}}), {}, {}},
        {"A4 Z-folded elsewhere long edge first", with(toExternal, {{"fold", "Z_FOLD"}, {"feed_direction", "LEF"}}),
         {}, Labels(16, other)},
        {"A3 Z-folded elsewhere", with(toExternal, {{"fold", "Z_FOLD"}}),
         {{"media_width", 2970}, {"media_height", 4200}}, {}},
        {"a Z-fold of a width and a height that form no size", with(toExternal, {{"fold", "Z_FOLD"}}),
         {{"media_width", 2100}, {"media_height", 2794}}, Labels(8, other)},
        {"a gate fold elsewhere", with(toExternal, {{"fold", "GATE_FOLD"}}), {}, {"SC_UNAVAILABLE_FOLD"}},
        {"Z-fold at the upper tray in a size of neither list", {{"fold", "Z_FOLD"}},
         {{"media_width", 2970}, {"media_height", 4318}},
         {"SC_FOLD_QM", "SC_FOLD_QM", other, other, other, other, other, other, other, other}},
        {"A3 Z-folded at the upper tray", {{"fold", "Z_FOLD"}}, {{"media_width", 2970}, {"media_height", 4200}}, {}},
        {"a saddle-stitched set", saddleJob, {}, {}},
        {"an edge staple at the saddle tray", with(saddleJob, {{"staple_location", "TOP"}}), {},
         {"SC_SADDLE_STITCHER", "SC_UNSUPPORTED_STAPLE_LOCATION", "SC_UPPER_TRAY_TRIMMERS"}},
        {"two punch kits", {{"drv_enable_QMOptionalPuncherNP7", "ENABLED"}}, {}, {"DF_ONLY_NP7"}},
        {"three punch kits without the stacker-stapler",
         {{"drv_enable_QMOptionalPuncherNP7", "ENABLED"}, {"drv_enable_QMOptionalPuncherNS7", "ENABLED"},
          {"drv_enable_StackerStaplerQM", "DISABLED"}},
         {},
         {"DF_ONLY_NP7", "DF_ONLY_NS7", "DF_ONLY_NS7", "DF_SSQM_REQUIRED", "DF_SSQM_REQUIRED", "DF_SSQM_REQUIRED"}},
        // clang-format on
    };
    std::string error;
    auto detector = Merged(kDefault, error);
    ASSERT_TRUE(detector) << error;
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::string> job = PlainJob();
        SwitchModules(kDefault, kModuleSwitches, job);
        for (const auto& setting : c.symbolic)
            job[setting.first] = setting.second;
        std::map<std::string, int> sizes = kPlainSizes;
        for (const auto& setting : c.numeric)
            sizes[setting.first] = setting.second;
        Labels want = c.broken;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(BrokenPerRule(detector, job, sizes), want);
    }
    // "DF_ONLY_NK7" is declared and used by no rule.
    const std::vector<std::string> family = SectionsOf(BlobOf("DRIVER_FAMILY")).labels;
    EXPECT_NE(std::find(family.begin(), family.end(), "DF_ONLY_NK7"), family.end());
    for (const std::string& rule : AllRules(detector))
        EXPECT_NE(rule.rfind("DF_ONLY_NK7", 0), 0u) << rule;
    for (const std::string& rule : AllRules(detector))
        EXPECT_NE(rule.rfind("SC_STAPLE_SPEC: staple{NONE}", 0), 0u) << rule;
}

// Each module catalog on its own, with only the settings a case names (an
// attribute without a value holds no predicate).
TEST(QuarnCatalogsTest, ModuleCatalogsAloneAtTheirEdges)
{
    using Symbolic = std::map<std::string, std::string>;
    using Numeric = std::map<std::string, int>;
    using Labels = std::vector<std::string>;
    struct Case
    {
        const char* key;
        Symbolic symbolic;
        Numeric numeric;
        Labels broken;
    };
    const Symbolic upper = {{"output_location", "StackerStaplerQM_UpperTray"}};
    const Symbolic lower = {{"output_location", "StackerStaplerQM_LowerTray"}};
    const auto with = [](Symbolic base, const Symbolic& more) {
        for (const auto& m : more)
            base[m.first] = m.second;
        return base;
    };
    const Symbolic saddleSet = {{"output_location", "StackerStaplerQM_SaddleTray"},
                                {"fold", "MULTI_HALF_FOLD"},
                                {"staple", "TWO"},
                                {"staple_location", "CENTER"},
                                {"mixed_size", "FALSE"},
                                {"face_direction", "DOWN"},
                                {"print_side", "INSIDE"},
                                {"feed_direction", "SEF"}};
    const Symbolic bound = {{"output_location", "PerfectBinderL4_Tray"},
                            {"perfect_bound", "BOUND"},
                            {"bind_location", "LEFT"},
                            {"header_direction", "UP"},
                            {"face_direction", "DOWN"},
                            {"sheet_order", "NORMAL"},
                            {"has_tabs", "FALSE"},
                            {"trimming", "NONE"}};
    const Symbolic tabs = {
        {"has_tabs", "TRUE"}, {"face_direction", "UP"}, {"header_direction", "UP"}, {"sheet_order", "REVERSE"}};
    const Case kCases[] = {
        // The engine.
        {"Quarn", {}, {{"media_width", 1397}, {"media_height", 1820}}, {}},
        {"Quarn", {}, {{"media_width", 3200}, {"media_height", 4877}}, {}},
        {"Quarn", {}, {{"media_width", 1396}}, {"SC_ENGINE"}},
        {"Quarn", {}, {{"media_width", 3201}}, {"SC_ENGINE"}},
        {"Quarn", {}, {{"media_height", 1819}}, {"SC_ENGINE"}},
        {"Quarn", {}, {{"media_height", 4878}}, {"SC_ENGINE"}},
        {"Quarn", {{"feed_direction", "LEF"}}, {{"media_width", 1820}, {"media_height", 3200}}, {}},
        {"Quarn", {{"feed_direction", "MIXED"}}, {{"media_width", 1819}, {"media_height", 3200}}, {"SC_SIZE_FEED"}},
        {"Quarn", {{"feed_direction", "SEF"}}, {{"media_width", 1819}, {"media_height", 3200}}, {}},
        {"Quarn", {{"feed_direction", "LEF"}}, {{"media_width", 1820}, {"media_height", 3201}}, {"SC_SIZE_FEED"}},
        {"Quarn", {{"feed_direction", "SEF"}}, {{"media_width", 1397}, {"media_height", 4877}}, {}},
        {"Quarn",
         {{"feed_direction", "LEF"}},
         {{"media_width", 1397}, {"media_height", 4877}},
         {"SC_SIZE_FEED", "SC_SIZE_FEED"}},
        {"Quarn",
         {{"feed_direction", "SEF"}},
         {{"media_width", 3300}, {"media_height", 4000}},
         {"SC_ENGINE", "SC_SIZE_FEED"}},
        {"Quarn",
         {{"feed_direction", "LEF"}},
         {{"media_width", 3300}, {"media_height", 4000}},
         {"SC_ENGINE", "SC_SIZE_FEED", "SC_SIZE_FEED"}},
        {"Quarn", {}, {{"media_weight", 0}}, {}},
        {"Quarn", {}, {{"media_weight", 999}}, {}},
        {"Quarn", {}, {{"media_weight", -1}}, {"SC_ENGINE"}},
        {"Quarn", {}, {{"media_weight", 1000}}, {"SC_ENGINE"}},
        {"Quarn", {{"punch", "CUSTOM"}, {"punch_location", "NONE"}}, {}, {}},
        {"Quarn", {{"punch", "TWO"}, {"punch_location", "NONE"}}, {}, {"SC_PUNCH_SPEC"}},
        {"Quarn", {{"trimming", "ONE_SIDE"}}, {{"trim_amount_width", 50}, {"trim_amount_height", 0}}, {}},
        {"Quarn",
         {{"trimming", "ONE_SIDE"}},
         {{"trim_amount_width", 50}, {"trim_amount_height", 10}},
         {"SC_TRIM_SPEC"}},
        {"Quarn", {{"perfect_bound", "BOUND"}, {"bind_location", "NONE"}}, {}, {"SC_BIND_SPEC"}},
        // The stacker-stapler.
        {"StackerStaplerQM", with(upper, {{"staple", "ONE"}, {"feed_direction", "LEF"}}), {{"media_height", 2100}}, {}},
        {"StackerStaplerQM", with(upper, {{"staple", "ONE"}, {"feed_direction", "LEF"}}), {{"media_height", 2970}}, {}},
        {"StackerStaplerQM",
         with(upper, {{"staple", "TWO"}, {"feed_direction", "LEF"}}),
         {{"media_height", 2099}},
         {"SC_STACKERSTAPLER_STAPLE_LEF"}},
        {"StackerStaplerQM",
         with(upper, {{"staple", "TWO"}, {"feed_direction", "LEF"}}),
         {{"media_height", 2971}},
         {"SC_STACKERSTAPLER_STAPLE_LEF"}},
        {"StackerStaplerQM", with(upper, {{"staple", "ONE"}, {"feed_direction", "LEF"}}), {{"media_weight", 220}}, {}},
        {"StackerStaplerQM",
         with(upper, {{"staple", "ONE"}, {"feed_direction", "LEF"}}),
         {{"media_weight", 221}},
         {"SC_STACKERSTAPLER_STAPLE_LEF"}},
        {"StackerStaplerQM", with(upper, {{"feed_direction", "LEF"}}), {{"media_height", 1000}}, {}},
        {"StackerStaplerQM", with(lower, {{"feed_direction", "LEF"}}), {{"media_height", 1000}}, {"SC_MEDIA"}},
        {"StackerStaplerQM", with(upper, {{"fold", "Z_FOLD"}}), {{"media_width", 2970}, {"media_height", 4200}}, {}},
        {"StackerStaplerQM",
         with(upper, {{"fold", "Z_FOLD"}}),
         {{"media_width", 2970}, {"media_height", 4318}},
         {"SC_FOLD_QM", "SC_FOLD_QM"}},
        {"StackerStaplerQM", with(upper, {{"fold", "MIXED"}}), {{"media_width", 2100}, {"media_height", 2970}}, {}},
        {"StackerStaplerQM", with(upper, {{"fold", "HALF_FOLD"}}), {}, {"SC_FOLD_QM"}},
        {"StackerStaplerQM", with(upper, {{"staple", "ONE"}, {"staple_location", "CENTER"}}), {}, {"SC_STAPLE_COUNT"}},
        {"StackerStaplerQM",
         with(lower, {{"has_tabs", "TRUE"}, {"face_direction", "DOWN"}, {"header_direction", "UP"}}),
         {},
         {}},
        // The saddle stitcher.
        {"QMOptionalSaddleStitcherL4", saddleSet, {{"media_width", 2100}, {"media_height", 2970}}, {}},
        {"QMOptionalSaddleStitcherL4",
         with(saddleSet, {{"staple_location", "TOP"}}),
         {{"media_width", 2100}, {"media_height", 2970}},
         {"SC_SADDLE_STITCHER"}},
        {"QMOptionalSaddleStitcherL4", with(upper, {{"staple_location", "CENTER"}}), {}, {"SC_SADDLE_STITCHER_STAPLE"}},
        {"QMOptionalSaddleStitcherL4",
         with(saddleSet, {{"print_side", "MIXED"}}),
         {},
         {"SC_SADDLE_STITCHER_INSIDE_FOLD"}},
        // The stackers.
        {"StackerJ2_1",
         {{"output_location", "StackerJ2_1_StackTray1"}, {"feed_direction", "LEF"}},
         {{"media_width", 2286}},
         {}},
        {"StackerJ2_1",
         {{"output_location", "StackerJ2_1_StackTray1"}, {"feed_direction", "LEF"}},
         {{"media_width", 2287}},
         {"SC_MEDIA"}},
        {"StackerJ2_1",
         {{"output_location", "StackerJ2_1_StackTray2"}, {"feed_direction", "LEF"}},
         {{"media_width", 2287}},
         {}},
        {"StackerJ2_1",
         {{"output_location", "StackerJ2_1_StackTray1"}, {"feed_direction", "SEF"}},
         {{"media_width", 3302}},
         {}},
        {"StackerJ2_1",
         {{"output_location", "StackerJ2_1_TopTray"}, {"feed_direction", "SEF"}},
         {{"media_width", 3301}},
         {"SC_MEDIA"}},
        {"StackerJ2_2",
         {{"output_location", "StackerJ2_1_StackTray1"}, {"feed_direction", "LEF"}},
         {{"media_width", 5000}},
         {}},
        {"StackerJ2_2",
         {{"output_location", "StackerJ2_2_StackTray1"}, {"feed_direction", "LEF"}},
         {{"media_width", 5000}},
         {"SC_MEDIA"}},
        {"StackerJ2_1", with(tabs, {{"output_location", "StackerJ2_1_StackTray2"}}), {}, {}},
        {"StackerJ2_1",
         with(tabs, {{"output_location", "StackerJ2_1_StackTray2"}, {"sheet_order", "NORMAL"}}),
         {},
         {"SC_STACKER_J2_TABS"}},
        {"StackerHCS3_1", with(tabs, {{"output_location", "StackerHCS3_1_MainTray"}}), {}, {"SC_STACKERHCS3_TABS"}},
        {"StackerHCS3_1", with(tabs, {{"output_location", "StackerHCS3_1_TopTray"}}), {}, {}},
        // The binder and the trimmers.
        {"PerfectBinderL4", bound, {}, {}},
        {"PerfectBinderL4", with(bound, {{"header_direction", "DOWN"}}), {}, {"PB_HEADER"}},
        {"PerfectBinderL4", with(bound, {{"bind_location", "MIXED"}, {"header_direction", "DOWN"}}), {}, {}},
        {"PerfectBinderL4",
         with(bound, {{"trimming", "THREE_SIDES"}}),
         {{"trim_amount_width", 0}, {"trim_amount_height", 64}},
         {"PB_TRIM"}},
        {"PerfectBinderL4",
         with(bound, {{"trimming", "THREE_SIDES"}}),
         {{"trim_amount_width", 0}, {"trim_amount_height", 395}},
         {}},
        {"PerfectBinderL4", with(bound, {{"trimming", "ONE_SIDE"}}), {{"trim_amount_width", 495}}, {}},
        {"PerfectBinderL4", with(bound, {{"trimming", "ONE_SIDE"}}), {{"trim_amount_width", 1}}, {"PB_TRIM"}},
        {"TrimmerQ7",
         {{"output_location", "StackerStaplerQM_SaddleTray"}, {"trimming", "THREE_SIDES"}},
         {{"trim_amount_height", 19}},
         {"SC_SADDLE_TRAY_TRIM_HEIGHT"}},
        {"TrimmerQ7",
         {{"output_location", "StackerStaplerQM_SaddleTray"}, {"trimming", "THREE_SIDES"}},
         {{"trim_amount_height", 150}},
         {}},
        {"TrimmerH6",
         with(upper, {{"staple", "ONE"}, {"staple_location", "TOP_LEFT"}}),
         {},
         {"SC_UPPER_TRAY_TRIMMERS"}},
        {"TrimmerH6", with(lower, {{"staple", "ONE"}, {"staple_location", "TOP_LEFT"}}), {}, {}},
        {"TrimmerH6", with(upper, {{"staple", "TWO"}, {"staple_location", "CENTER"}}), {}, {}},
        {"TrimmerH6",
         {{"output_location", "StackerStaplerQM_SaddleTray"}, {"trimming", "ONE_SIDE"}},
         {{"trim_amount_width", 201}},
         {"SC_SADDLE_TRAY_TRIM_WIDTH"}},
        // The punchers.
        {"QMOptionalPuncherNK7", {{"punch", "TWO"}, {"feed_direction", "LEF"}}, {{"media_height", 1820}}, {}},
        {"QMOptionalPuncherNK7", {{"punch", "TWO"}, {"feed_direction", "LEF"}}, {{"media_height", 2971}}, {"SC_PUNCH"}},
        {"QMOptionalPuncherNK7", {{"punch", "TWO"}, {"feed_direction", "SEF"}}, {{"media_width", 1819}}, {"SC_PUNCH"}},
        {"QMOptionalPuncherNP7",
         {{"punch", "THREE"}, {"feed_direction", "LEF"}},
         {{"media_height", 2666}},
         {"SC_PUNCH"}},
        {"QMOptionalPuncherNP7", {{"punch", "THREE"}, {"feed_direction", "LEF"}}, {{"media_height", 2667}}, {}},
        {"QMOptionalPuncherNS7", {{"punch", "FOUR"}, {"feed_direction", "SEF"}}, {{"media_width", 2799}}, {"SC_PUNCH"}},
        {"QMOptionalPuncherNV7", {{"punch", "FOUR"}, {"feed_direction", "SEF"}}, {{"media_width", 2000}}, {}},
        {"QMOptionalPuncher",
         {{"punch", "TWO"}, {"face_direction", "UP"}, {"header_direction", "UP"}, {"punch_location", "RIGHT"}},
         {},
         {}},
        {"QMOptionalPuncher",
         {{"punch", "TWO"}, {"face_direction", "UP"}, {"header_direction", "UP"}, {"punch_location", "LEFT"}},
         {},
         {"SC_PUNCH_LAYOUT"}},
        {"QMOptionalPuncher", {{"punch", "MIXED"}, {"feed_direction", "MIXED"}, {"punch_location", "TOP"}}, {}, {}},
        {"QMOptionalPuncher", {{"punch", "MIXED"}}, {{"media_weight", 221}}, {"SC_WEIGHT_PUNCHED"}},
        {"QMOptionalPuncher", {{"punch", "TWO"}}, {{"media_weight", 220}}, {}},
        {"PuncherN3", {{"punch", "CUSTOM"}}, {{"media_width", 2230}, {"media_height", 2970}}, {}},
        {"PuncherN3", {{"punch", "CUSTOM"}}, {{"media_width", 2231}, {"media_height", 2970}}, {"SC_SIZE"}},
        {"PuncherN3", {{"punch", "CUSTOM"}}, {{"media_width", 2100}, {"media_height", 2794}}, {"SC_SIZE"}},
        {"PuncherN3", {{"punch", "CUSTOM"}}, {{"media_width", 2159}, {"media_height", 2794}}, {}},
        {"PuncherN3", {{"punch", "CUSTOM"}}, {{"media_width", 2159}, {"media_height", 2795}}, {"SC_SIZE"}},
        {"PuncherN3", {{"punch", "CUSTOM"}, {"feed_direction", "SEF"}}, {}, {"SC_FEED"}},
        // The driver catalogs.
        {"DRIVER_GENERAL", {{"drv_booklet", "TRUE"}, {"drv_pagespersheet", "VEKBOOKLET"}}, {}, {}},
        {"DRIVER_GENERAL",
         {{"drv_booklet", "TRUE"}, {"drv_pagespersheet", "PAGESPERSHEET1"}},
         {},
         {"DG_PAGESPERSHEETBOOKLET"}},
        {"DRIVER_GENERAL",
         {{"drv_booklet", "TRUE"}, {"staple", "ONE"}, {"staple_location", "LEFT"}},
         {},
         {"DG_BOOKLETSTAPLE", "DG_STAPLEBOOKLET"}},
        {"DRIVER_GENERAL",
         {{"drv_booklet", "TRUE"}, {"staple", "ONE"}, {"staple_location", "CENTER"}},
         {},
         {"DG_STAPLELOCATION_CENTER"}},
        {"DRIVER_FAMILY",
         {{"drv_enable_QMOptionalPuncherNK7", "ENABLED"}, {"drv_enable_StackerStaplerQM", "ENABLED"}},
         {},
         {}},
        {"DRIVER_FAMILY",
         {{"drv_enable_QMOptionalPuncherNV7", "ENABLED"}, {"drv_enable_StackerStaplerQM", "DISABLED"}},
         {},
         {"DF_SSQM_REQUIRED"}},
        {"ExternalFinisher", with(upper, {{"staple", "ONE"}}), {{"media_width", 1}}, {}},
    };
    std::map<std::string, std::shared_ptr<TLQ550_IDetector>> detectors;
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(std::string(c.key) + " " + ::testing::PrintToString(c.symbolic) + " " +
                     ::testing::PrintToString(c.numeric));
        auto& detector = detectors[c.key];
        if (!detector)
            detector = Load(BlobOf(c.key));
        ASSERT_TRUE(detector);
        Labels want = c.broken;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(BrokenPerRule(detector, c.symbolic, c.numeric), want);
    }
}

// The punch unit and a kit merged, in either order, hold the kit's rules.
TEST(QuarnCatalogsTest, APunchKitMergesToItsOwnRules)
{
    for (const char* kit :
         {"QMOptionalPuncherNK7", "QMOptionalPuncherNP7", "QMOptionalPuncherNS7", "QMOptionalPuncherNV7"})
    {
        SCOPED_TRACE(kit);
        auto alone = Load(BlobOf(kit));
        auto first = Load({BlobOf("QMOptionalPuncher"), BlobOf(kit)}, 0);
        auto second = Load({BlobOf(kit), BlobOf("QMOptionalPuncher")}, 0);
        ASSERT_TRUE(alone && first && second);
        EXPECT_EQ(AllRules(first), AllRules(alone));
        EXPECT_EQ(AllRules(second), AllRules(alone));
    }
}

}  // namespace
