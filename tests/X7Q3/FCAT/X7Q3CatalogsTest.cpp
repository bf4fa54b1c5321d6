#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FamilyCatalogTestSupport.h"
#include "X7Q3Capabilities.h"
#include "X7Q3Configurations.h"

using namespace vek::iface::fcat;

using namespace fcattest;

namespace
{

CX7Q3Capabilities& Filled()
{
    return fcattest::Filled<CX7Q3Capabilities>();
}

std::string BlobOf(const std::string& key)
{
    return fcattest::BlobOf<CX7Q3Capabilities>(key);
}

std::shared_ptr<TLQ550_IDetector> Merged(const std::string& configuration, std::string& error)
{
    return fcattest::Merged<CX7Q3Capabilities>(configuration, error);
}

const char kDefault[] =
    "FolderW8$OptionalPuncher$OptionalPuncherMJ5$OptionalSaddleStitcher$PerfectBinderH6$PuncherN3$StackerHCS3_1$"
    "StackerStaplerQZ$TrimmerH6$TrimmerQ7$X7Q3";

// The 22 module names, each a catalog key of its own.
const char* const kModuleKeys[] = {"CopyTray",
                                   "ExternalFinisher",
                                   "FolderW8",
                                   "OptionalPuncher",
                                   "OptionalPuncherExt23H",
                                   "OptionalPuncherExt2H",
                                   "OptionalPuncherExtF24H",
                                   "OptionalPuncherExtS4H",
                                   "OptionalPuncherL4",
                                   "OptionalPuncherMF5",
                                   "OptionalPuncherMG5",
                                   "OptionalPuncherMJ5",
                                   "OptionalSaddleStitcher",
                                   "OptionalSaddleStitcherZ3",
                                   "PerfectBinderH6",
                                   "PuncherN3",
                                   "StackerHCS3_1",
                                   "StackerStaplerQZ",
                                   "StackerStaplerZ3",
                                   "TrimmerH6",
                                   "TrimmerQ7",
                                   "X7Q3"};

// The family's configurations, from its own table (the capability tests
// show that exactly these answer).
std::vector<std::string> Configurations()
{
    std::vector<std::string> all;
    for (const FamilyConfiguration* row = std::begin(X7Q3Configurations); row != std::end(X7Q3Configurations); ++row)
        all.emplace_back(row->identifier);
    return all;
}

std::vector<std::string> AllCatalogKeys()
{
    std::vector<std::string> keys = Configurations();
    keys.insert(keys.end(), std::begin(kModuleKeys), std::end(kModuleKeys));
    keys.push_back("DRIVER_FAMILY");
    keys.push_back("DRIVER_GENERAL");
    keys.push_back("DEFAULT");
    return keys;
}

// ---- The lookup table

// Runs in a fresh process, so no earlier test can have filled the table.
TEST(X7Q3CatalogsTest, LookupsBeforeInitConfigLUTFindNothing)
{
    const std::vector<std::string> keys = AllCatalogKeys();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CX7Q3Capabilities caps;
            int found = 0;
            for (const std::string& key : keys)
                if (caps.GetConfiguration(key) != nullptr || caps.GetBufferSize(key) != 0)
                    ++found;
            std::exit(found == 0 && keys.size() == 364 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(X7Q3CatalogsTest, TheTableHoldsTheFamilysKeysAndNoOther)
{
    CX7Q3Capabilities& caps = Filled();
    std::set<const unsigned char*> distinct;
    for (const std::string& key : AllCatalogKeys())
    {
        ASSERT_NE(caps.GetConfiguration(key), nullptr) << key;
        distinct.insert(caps.GetConfiguration(key));
    }
    // "DEFAULT" shares the default configuration's array; every other key has its own.
    EXPECT_EQ(distinct.size(), 363u);
    EXPECT_EQ(caps.GetConfiguration("DEFAULT"), caps.GetConfiguration(kDefault));
    EXPECT_EQ(caps.GetBufferSize("DEFAULT"), 8232);
    EXPECT_EQ(caps.GetBufferSize(kDefault), 8232);
    EXPECT_EQ(caps.GetConfiguration(caps.GetDefaultConfiguration()), caps.GetConfiguration(kDefault));

    const char* const unknown[] = {"",
                                   "X7Q3$CopyTray",
                                   "CopyTray$X7Q3$",
                                   " CopyTray$X7Q3",
                                   "copytray$x7q3",
                                   "default",
                                   "Default",
                                   "StackerStaplerQZ$StackerStaplerZ3$X7Q3",
                                   "StackerStaplerQZ$TrimmerH6$X7Q3",
                                   "Scanner",
                                   "ADF",
                                   "PerfectBinderN3",
                                   "Dovrin",
                                   "OptionalPuncher$OptionalPuncherMJ5",
                                   "CopyTray_Tray"};
    for (const char* key : unknown)
    {
        EXPECT_EQ(caps.GetConfiguration(key), nullptr) << key;
        EXPECT_EQ(caps.GetBufferSize(key), 0) << key;
    }

    // A second fill, from another object, changes nothing.
    const unsigned char* before = caps.GetConfiguration("FolderW8");
    std::unique_ptr<ISystemCapabilities> other(new CX7Q3Capabilities());
    other->InitConfigLUT();
    EXPECT_EQ(other->GetConfiguration("FolderW8"), before);
    EXPECT_EQ(other->GetConfiguration("DEFAULT"), caps.GetConfiguration(kDefault));
}

TEST(X7Q3CatalogsTest, EveryCatalogReadsToExactlyItsLength)
{
    for (const std::string& key : AllCatalogKeys())
    {
        SCOPED_TRACE(key);
        const std::string bytes = BlobOf(key);
        ASSERT_GT(bytes.size(), 9u);
        EXPECT_EQ(bytes.compare(0, 9, std::string("FCAT 2.1\0", 9)), 0);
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
        // 57 symbolic and 9 numeric attributes, in every catalog.
        EXPECT_EQ(detector->numberOfAttributes(), 66);
        EXPECT_EQ(detector->getNamedAttribute("output_location")->toSymbolicAtrribute()->numberOfSymbols(), 59);
        EXPECT_EQ(detector->getNamedAttribute("input_location")->toSymbolicAtrribute()->numberOfSymbols(), 77);
    }
}

// ---- Stated lengths, labels and rule counts

TEST(X7Q3CatalogsTest, ModuleAndDriverCatalogs)
{
    const struct
    {
        const char* key;
        int size;  // 0: a length of its own, written to the closing note
        size_t rules;
        std::vector<std::string> labels;
    } kCatalogs[] = {
        // clang-format off
        {"DRIVER_GENERAL", 9516, 42, {}},
        {"DRIVER_FAMILY", 6528, 4, {"DF_SSQM_REQUIRED", "DF_SS_REQUIRED", "DF_TH6_REQUIRED"}},
        {"CopyTray", 6316, 0, {}},
        {"ExternalFinisher", 6316, 0, {}},
        {"X7Q3", 0, 29,
         {"SC_ENGINE", "SC_DUPLEX", "SC_FACE", "SC_TAB_FEED", "SC_TAB_LETTER-A4", "SC_TAB_PUNCH_RIGHT",
          "SC_TAB_STAPLE_RIGHT", "SC_TAB_DELIVERY", "SC_STAPLE_SPEC", "SC_PUNCH_SPEC", "SC_TRIM_SPEC",
          "SC_BIND_SPEC"}},
        {"FolderW8", 0, 34, {"SC_FOLDERW8_FOLDEDSHEETS", "SC_FOLDERW8", "SC_FOLD_LAYOUT"}},
        {"OptionalPuncher", 7330, 14, {"SC_PUNCH_FEED", "SC_PUNCH_LAYOUT"}},
        {"OptionalPuncherExt2H", 7330, 14, {"SC_PUNCH_FEED", "SC_PUNCH_LAYOUT"}},
        {"OptionalPuncherExt23H", 7330, 14, {"SC_PUNCH_FEED", "SC_PUNCH_LAYOUT"}},
        {"OptionalPuncherExtF24H", 7330, 14, {"SC_PUNCH_FEED", "SC_PUNCH_LAYOUT"}},
        {"OptionalPuncherExtS4H", 7330, 14, {"SC_PUNCH_FEED", "SC_PUNCH_LAYOUT"}},
        {"OptionalPuncherMJ5", 0, 22, {"SC_PUNCH_FEED", "SC_PUNCH_LAYOUT", "SC_PUNCH_SIZE"}},
        {"OptionalPuncherMF5", 0, 22, {"SC_PUNCH_FEED", "SC_PUNCH_LAYOUT", "SC_PUNCH_SIZE"}},
        {"OptionalPuncherMG5", 0, 18, {"SC_PUNCH_FEED", "SC_PUNCH_LAYOUT", "SC_PUNCH_SIZE"}},
        {"OptionalPuncherL4", 0, 31,
         {"SC_WEIGHT_PUNCHED", "SC_PUNCH", "SC_PUNCH_SIZE", "SC_PUNCH_FEED", "SC_PUNCH_LAYOUT"}},
        {"OptionalSaddleStitcher", 0, 14, {"SC_SADDLE_STITCHER"}},
        {"OptionalSaddleStitcherZ3", 0, 29, {"SC_SADDLE_STITCHER", "SC_TRIMMING"}},
        {"PerfectBinderH6", 0, 15,
         {"PB_PERFECT_BINDING", "PB_TAB", "PB_SIZE", "PB_TRIMMING_HORIZONTAL", "PB_TRIMMING_VERTICAL", "PB_REVERSE",
          "PB_HEADER_UP", "PB_HEADER_DOWN"}},
        {"PuncherN3", 7244, 14, {"SC_SIZE", "SC_WEIGHT", "SC_FEED", "SC_PUNCH_FEED", "SC_PUNCH_LAYOUT"}},
        {"StackerHCS3_1", 7497, 4, {"SC_HCS3_PASS_THROUGH"}},
        {"StackerStaplerQZ", 0, 29,
         {"SC_SIZE", "SC_STAPLE", "SC_STAPLE_COUNT", "SC_STAPLE_ORIENTATION", "SC_STAPLE_LAYOUT",
          "SC_STAPLE_MIXED_SIZE"}},
        {"StackerStaplerZ3", 0, 22,
         {"SC_STAPLE_ORDER", "SC_STAPLE_COUNT", "SC_STAPLE_ORIENTATION", "SC_STAPLE_LAYOUT",
          "SC_STAPLE_MIXED_SIZE"}},
        {"TrimmerH6", 6452, 2, {"SC_TRIMMING"}},
        {"TrimmerQ7", 6452, 2, {"SC_TRIMMING"}},
        // clang-format on
    };
    size_t moduleRules = 0;
    for (const auto& row : kCatalogs)
    {
        SCOPED_TRACE(row.key);
        if (row.size != 0)
        {
            EXPECT_EQ(Filled().GetBufferSize(row.key), row.size);
        }
        auto detector = Load(BlobOf(row.key));
        ASSERT_TRUE(detector);
        const std::vector<std::string> rules = AllRules(detector);
        EXPECT_EQ(rules.size(), row.rules);
        if (std::string(row.key) != "DRIVER_GENERAL")
        {
            EXPECT_EQ(DeclaredLabels(BlobOf(row.key)), row.labels);
        }
        if (std::string(row.key).rfind("DRIVER_", 0) != 0)
            moduleRules += rules.size();
        // Module and driver catalogs take nothing away: every value stays available.
        for (const char* attribute : {"output_location", "input_location", "staple", "fold", "trimming"})
            EXPECT_EQ(
                AvailableValues(detector, attribute).size(),
                static_cast<size_t>(detector->getNamedAttribute(attribute)->toSymbolicAtrribute()->numberOfSymbols()));
    }
    EXPECT_EQ(moduleRules, 357u);
    EXPECT_EQ(DeclaredLabels(BlobOf("DRIVER_GENERAL")).size(), 38u);

    // Shared content, each key with an array of its own.
    const std::vector<std::vector<const char*>> kSame = {
        {"CopyTray", "ExternalFinisher"},
        {"OptionalPuncher", "OptionalPuncherExt2H", "OptionalPuncherExt23H", "OptionalPuncherExtF24H",
         "OptionalPuncherExtS4H"},
        {"OptionalPuncherMJ5", "OptionalPuncherMF5"},
    };
    for (const auto& group : kSame)
        for (const char* key : group)
        {
            EXPECT_TRUE(BlobOf(key) == BlobOf(group[0])) << key;
            if (key != group[0])
            {
                EXPECT_NE(Filled().GetConfiguration(key), Filled().GetConfiguration(group[0])) << key;
            }
        }
}

TEST(X7Q3CatalogsTest, ConfigurationCatalogs)
{
    long total = 0;
    int shortest = 1 << 30, longest = 0;
    size_t rules = 0;
    for (const std::string& id : Configurations())
    {
        const int size = Filled().GetBufferSize(id);
        shortest = std::min(shortest, size);
        longest = std::max(longest, size);
        total += size;
        auto detector = Load(BlobOf(id));
        ASSERT_TRUE(detector) << id;
        const std::vector<std::string> all = AllRules(detector);
        EXPECT_GE(all.size(), 10u) << id;
        EXPECT_LE(all.size(), 21u) << id;
        EXPECT_EQ(Count(all, "SC_UNAVAILABLE_") + Count(all, "SC_UNSUPPORTED_"), all.size()) << id;
        rules += all.size();
        // Every configuration lacks values of these six.
        for (const char* label :
             {"SC_UNAVAILABLE_OUTPUT_LOCATION:", "SC_UNAVAILABLE_INPUT_LOCATION:", "SC_UNAVAILABLE_STACK_METHOD:",
              "SC_UNAVAILABLE_PUNCH:", "SC_UNAVAILABLE_FOLD:", "SC_UNAVAILABLE_TRIMMING:"})
            EXPECT_EQ(Count(all, label), 1u) << id << " " << label;
    }
    EXPECT_EQ(Configurations().size(), 339u);
    EXPECT_EQ(shortest, 7499);
    EXPECT_EQ(longest, 8280);
    EXPECT_EQ(total, 2717999);
    EXPECT_EQ(rules, 5928u);

    const std::vector<std::string> copyTray = AllRules(Load(BlobOf("CopyTray$X7Q3")));
    EXPECT_EQ(copyTray.size(), 12u);
    EXPECT_EQ(Count(copyTray, "SC_UNAVAILABLE_"), 12u);

    const std::vector<std::string> byDefault = AllRules(Load(BlobOf(kDefault)));
    EXPECT_EQ(Count(byDefault, "SC_UNAVAILABLE_"), 6u);
    EXPECT_EQ(Count(byDefault, "SC_UNSUPPORTED_"), 14u);
    const std::string lower = "FolderW8_Tray,PerfectBinderH6_Tray,StackerHCS3_1_MainTray,StackerHCS3_1_TopTray";
    const std::vector<std::string> want = {
        "SC_UNSUPPORTED_STAPLE: output_location{" + lower + ",StackerStaplerQZ_SaddleTray} staple{ONE}",
        "SC_UNSUPPORTED_STAPLE: output_location{" + lower + "} staple{MIXED,TWO}",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one text, split for width
        "SC_UNSUPPORTED_STACK_METHOD: output_location{FolderW8_Tray,PerfectBinderH6_Tray,"
        "StackerStaplerQZ_SaddleTray} stack_method{OFFSET}",
        "SC_UNAVAILABLE_FOLD: fold{GATE_FOLD,MULTI_TRI_FOLD_IN,SIMPLE_GATE_FOLD}",
        "SC_UNAVAILABLE_PUNCH: punch{FOUR,MIXED}",
    };
    for (const std::string& rule : want)
        EXPECT_EQ(std::count(byDefault.begin(), byDefault.end(), rule), 1) << rule;
}

// ---- Configuration catalogs and the capability answers

// The availability a configuration ends with is its own catalog's, and it
// agrees with the capability object's answers.
TEST(X7Q3CatalogsTest, EveryConfigurationAgreesWithTheOptionAnswers)
{
    CX7Q3Capabilities& caps = Filled();
    for (const std::string& id : Configurations())
    {
        SCOPED_TRACE(id);
        std::string error;
        auto detector = Merged(id, error);
        ASSERT_TRUE(detector) << error;

        std::vector<std::string> locations;
        for (const COutputLocation& l : caps.GetOutputLocations(id))
            locations.push_back(l.m_strLocationName);
        std::vector<std::string> offered = AvailableValues(detector, "output_location");
        // The catalog lists the trays in its own order, the capability object in the pool's.
        std::sort(locations.begin(), locations.end());
        std::sort(offered.begin(), offered.end());
        EXPECT_EQ(offered, locations);
        EXPECT_EQ(AvailableValues(detector, "input_location"), std::vector<std::string>{"PIM1_Tray1"});

        bool single = false, dual = false, saddle = false, pressed = false, edge = false;
        for (const CStapleOption& o : caps.GetStapleOptions(id))
        {
            single = single || o.kind == 2;
            dual = dual || o.kind == 3;
            saddle = saddle || o.position == 5;
            pressed = pressed || o.saddlePress == 1;
            edge = edge || (o.kind != 0 && o.position != 5);
        }
        const std::vector<std::string> staple = AvailableValues(detector, "staple");
        const std::vector<std::string> stapleLocation = AvailableValues(detector, "staple_location");
        EXPECT_EQ(Available(staple, "ONE"), single);
        EXPECT_EQ(Available(staple, "TWO"), dual);
        EXPECT_EQ(Available(stapleLocation, "CENTER"), saddle);
        EXPECT_EQ(Available(AvailableValues(detector, "saddle_press"), "TRUE"), pressed);
        for (const char* position : {"TOP", "LEFT", "RIGHT", "BOTTOM", "TOP_LEFT", "TOP_RIGHT", "LEFT_TOP",
                                     "LEFT_BOTTOM", "RIGHT_TOP", "RIGHT_BOTTOM", "BOTTOM_LEFT", "BOTTOM_RIGHT"})
            EXPECT_EQ(Available(stapleLocation, position), edge) << position;

        std::set<int> folds;
        for (const CFoldOption& o : caps.GetFoldOptions(id))
            folds.insert(o.fold);
        const std::vector<std::string> fold = AvailableValues(detector, "fold");
        const struct
        {
            const char* value;
            int code;
        } kFolds[] = {{"NONE", 0},          {"MULTI_HALF_FOLD", 1}, {"MULTI_TRI_FOLD_IN", 2}, {"GATE_FOLD", 3},
                      {"PARALLEL_FOLD", 4}, {"TRI_FOLD_OUT", 5},    {"TRI_FOLD_IN", 6},       {"HALF_FOLD", 7},
                      {"Z_FOLD", 8},        {"SIMPLE_GATE_FOLD", 9}};
        for (const auto& f : kFolds)
            EXPECT_EQ(Available(fold, f.value), folds.count(f.code) == 1) << f.value;

        std::set<int> holes, positions;
        for (const CPunchOption& o : caps.GetPunchOptions(id))
        {
            holes.insert(o.holes);
            positions.insert(o.position);
        }
        const std::vector<std::string> punch = AvailableValues(detector, "punch");
        const std::vector<std::string> punchLocation = AvailableValues(detector, "punch_location");
        EXPECT_EQ(Available(punch, "TWO"), holes.count(2) == 1);
        EXPECT_EQ(Available(punch, "THREE"), holes.count(3) == 1);
        EXPECT_EQ(Available(punch, "FOUR"), holes.count(4) == 1);
        EXPECT_EQ(Available(punch, "CUSTOM"), holes.count(1) == 1);
        const struct
        {
            const char* value;
            int code;
        } kEdges[] = {{"LEFT", 2}, {"RIGHT", 3}, {"TOP", 4}, {"BOTTOM", 5}};
        for (const auto& e : kEdges)
            EXPECT_EQ(Available(punchLocation, e.value), positions.count(e.code) == 1) << e.value;
        // Mixed punch edges need an optional punch unit; PuncherN3 alone does not offer them.
        EXPECT_EQ(Available(punchLocation, "MIXED"), Holds(id, "OptionalPuncher") || Holds(id, "OptionalPuncherL4"));

        const bool binding = caps.GetPerfectBindOptions(id).size() > 1;
        EXPECT_EQ(Available(AvailableValues(detector, "perfect_bound"), "BOUND"), binding);
        EXPECT_EQ(AvailableValues(detector, "bind_location").size(), binding ? 6u : 1u);
    }
}

// The trimming answer and the catalogs part ways where TrimmerH6 stands
// without TrimmerQ7 and without the binder: the catalog offers one-side
// trimming at the saddle tray, the answer offers no trimming method.
TEST(X7Q3CatalogsTest, TrimmingAnswerAndCatalogsOnlyDifferForALoneTrimmerH6)
{
    CX7Q3Capabilities& caps = Filled();
    int differing = 0;
    for (const std::string& id : Configurations())
    {
        const std::vector<std::string> trim = AvailableValues(Load(BlobOf(id)), "trimming");
        const bool offered = Available(trim, "ONE_SIDE") || Available(trim, "THREE_SIDES");
        const bool answered = caps.GetTrimmingCapabilities(id).m_iTrimSizeAllowed == 1;
        const bool loneH6 = Holds(id, "TrimmerH6") && !Holds(id, "TrimmerQ7") && !Holds(id, "PerfectBinderH6");
        EXPECT_EQ(offered, answered || loneH6) << id;
        if (loneH6)
        {
            ++differing;
            EXPECT_EQ(trim, (std::vector<std::string>{"NONE", "ONE_SIDE"})) << id;
            EXPECT_FALSE(answered) << id;
        }
    }
    EXPECT_EQ(differing, 40);
}

TEST(X7Q3CatalogsTest, TraySupportEdgeCases)
{
    struct Case
    {
        const char* what;
        const char* configuration;
        const char* label;  // a rule of this label naming both words below
        const char* tray;
        const char* value;
        bool present;
    };
    const Case kCases[] = {
        {"the four edges at the stacker without PuncherN3",
         "FolderW8$OptionalPuncher$OptionalPuncherMG5$PerfectBinderH6$StackerHCS3_1$StackerStaplerQZ$X7Q3",
         "SC_UNSUPPORTED_PUNCH_LOCATION:", "StackerHCS3_1_MainTray", "TOP", true},
        {"the four edges everywhere with PuncherN3",
         "FolderW8$OptionalPuncher$OptionalPuncherMG5$PerfectBinderH6$PuncherN3$StackerHCS3_1$StackerStaplerQZ$X7Q3",
         "SC_UNSUPPORTED_PUNCH_LOCATION:", "", "TOP", false},
        {"the four edges at the external finisher without PuncherN3", "ExternalFinisher$StackerHCS3_1$X7Q3",
         "SC_UNAVAILABLE_PUNCH_LOCATION:", "", "TOP", true},
        {"three sides at the saddle tray without TrimmerQ7",
         "OptionalSaddleStitcher$PerfectBinderH6$StackerStaplerQZ$TrimmerH6$X7Q3",
         "SC_UNSUPPORTED_TRIMMING:", "StackerStaplerQZ_SaddleTray", "THREE_SIDES", true},
        {"three sides at the saddle tray with TrimmerQ7",
         "OptionalSaddleStitcher$PerfectBinderH6$StackerStaplerQZ$TrimmerH6$TrimmerQ7$X7Q3",
         "SC_UNSUPPORTED_TRIMMING:", "StackerStaplerQZ_SaddleTray", "THREE_SIDES", false},
    };
    for (const Case& c : kCases)
    {
        const std::vector<std::string> rules = AllRules(Load(BlobOf(c.configuration)));
        const bool present = std::any_of(rules.begin(), rules.end(), [&](const std::string& rule) {
            return rule.rfind(c.label, 0) == 0 && rule.find(c.tray) != std::string::npos &&
                   rule.find(c.value) != std::string::npos;
        });
        EXPECT_EQ(present, c.present) << c.what;
    }
    // Three sides stay available there through the binder.
    EXPECT_TRUE(Available(
        AvailableValues(Load(BlobOf("OptionalSaddleStitcher$PerfectBinderH6$StackerStaplerQZ$TrimmerH6$X7Q3")),
                        "trimming"),
        "THREE_SIDES"));
}

// ---- Rules of chosen settings on merged catalogs

// A job that breaks no rule: A4 portrait fed long edge first to the QZ upper tray.
std::map<std::string, std::string> PlainJob()
{
    return {
        {"output_location", "StackerStaplerQZ_UpperTray"},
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

// A4: 210.0 by 297.0 mm, whichever edge leads.
const std::map<std::string, int> kPlainSizes = {
    {"media_width", 2100},    {"media_height", 2970},    {"media_weight", 80}, {"number_of_sheets", 10},
    {"trim_amount_width", 0}, {"trim_amount_height", 0}, {"drv_copy_count", 1}};

// The module switches of the family's catalogs.
const std::vector<ModuleSwitch> kModuleSwitches = {"OptionalPuncherMJ5", "OptionalPuncherMF5",     "OptionalPuncherMG5",
                                                   "StackerStaplerQZ",   "OptionalSaddleStitcher", "TrimmerH6",
                                                   "TrimmerQ7"};

const char kStacker[] = "ExternalFinisher$PerfectBinderH6$PuncherN3$StackerHCS3_1$StackerStaplerQZ$X7Q3";
const char kSaddleH6[] = "OptionalSaddleStitcher$StackerStaplerQZ$TrimmerH6$X7Q3";
const char kL4[] = "OptionalPuncherExt23H$OptionalPuncherL4$StackerStaplerZ3$X7Q3";

TEST(X7Q3CatalogsTest, ChosenSettingsBreakTheRulesTheyShould)
{
    using Symbolic = std::map<std::string, std::string>;
    using Numeric = std::map<std::string, int>;
    struct Case
    {
        const char* name;
        const char* configuration;
        Symbolic symbolic;
        Numeric numeric;
        std::vector<std::string> broken;
    };
    const Symbolic saddleJob = {{"output_location", "StackerStaplerQZ_SaddleTray"},
                                {"feed_direction", "SEF"},
                                {"fold", "MULTI_HALF_FOLD"},
                                {"staple", "TWO"},
                                {"staple_location", "CENTER"}};
    const Numeric a4 = {{"media_width", 2100}, {"media_height", 2970}};
    const auto with = [](Symbolic base, const Symbolic& more) {
        for (const auto& m : more)
            base[m.first] = m.second;
        return base;
    };
    const Case kCases[] = {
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
        {"no fold at the saddle tray", kSaddleH6, with(saddleJob, {{"fold", "NONE"}}), a4,
         {"SC_SADDLE_STITCHER"}},
        {"one-side trimming 2.0 mm wide", kSaddleH6, with(saddleJob, {{"trimming", "ONE_SIDE"}}),
         {{"media_width", 2100}, {"media_height", 2970}, {"trim_amount_width", 20}}, {}},
        // A trim of 0 is no exception at this trimmer.
        {"one-side trimming of nothing", kSaddleH6, with(saddleJob, {{"trimming", "ONE_SIDE"}}), a4,
         {"SC_TRIMMING"}},
        {"one-side trimming with a height trim", kSaddleH6, with(saddleJob, {{"trimming", "ONE_SIDE"}}),
         {{"media_width", 2100}, {"media_height", 2970}, {"trim_amount_width", 20}, {"trim_amount_height", 20}},
         {"SC_TRIMMING", "SC_TRIM_SPEC"}},
        {"three sides without TrimmerQ7", kSaddleH6, with(saddleJob, {{"trimming", "THREE_SIDES"}}),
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

}  // namespace
