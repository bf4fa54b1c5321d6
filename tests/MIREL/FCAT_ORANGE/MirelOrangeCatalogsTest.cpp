#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FamilyCatalogTestSupport.h"
#include "MirelOrangeCapabilities.h"
#include "MirelOrangeTestConfigurations.h"

using namespace vek::iface::fcat;

using namespace mireloranget;
using namespace fcattest;

namespace
{

CMirelOrangeCapabilities& Filled()
{
    return fcattest::Filled<CMirelOrangeCapabilities>();
}

std::string BlobOf(const std::string& key)
{
    return fcattest::BlobOf<CMirelOrangeCapabilities>(key);
}

std::shared_ptr<TLQ550_IDetector> Merged(const std::string& configuration, std::string& error)
{
    return fcattest::Merged<CMirelOrangeCapabilities>(configuration, error);
}

// ---- Every catalog as a whole

TEST(MirelOrangeCatalogsTest, EveryCatalogReadsToExactlyItsLength)
{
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
        EXPECT_EQ(detector->numberOfAttributes(), 67);
    }
}

TEST(MirelOrangeCatalogsTest, StatedLengths)
{
    const struct
    {
        const char* key;
        int size;
        size_t rules;
    } kModules[] = {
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
    };
    long total = 0;
    for (const auto& row : kModules)
    {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(Filled().GetBufferSize(row.key), row.size);
        auto detector = Load(BlobOf(row.key));
        ASSERT_TRUE(detector);
        EXPECT_EQ(AllRules(detector).size(), row.rules);
        total += Filled().GetBufferSize(row.key);
    }
    // The five punch catalogs: five arrays of the same bytes.
    std::set<const unsigned char*> punchArrays;
    for (const char* key :
         {"OptionalPuncher", "OptionalPuncherNK7", "OptionalPuncherNP7", "OptionalPuncherNS7", "OptionalPuncherNV7"})
    {
        punchArrays.insert(Filled().GetConfiguration(key));
        EXPECT_TRUE(BlobOf(key) == BlobOf("OptionalPuncher")) << key;
    }
    EXPECT_EQ(punchArrays.size(), 5u);

    const std::map<std::string, int> kTelling = {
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
    for (const auto& row : kTelling)
        EXPECT_EQ(Filled().GetBufferSize(row.first), row.second) << row.first;

    std::set<int> lengths;
    size_t rules = 0;
    size_t typeOne = 0;
    for (const Configuration& c : Configurations())
    {
        const int size = Filled().GetBufferSize(c.identifier);
        lengths.insert(size);
        total += size;
        auto detector = Load(BlobOf(c.identifier));
        ASSERT_TRUE(detector) << c.identifier;
        const std::vector<std::string> all = AllRules(detector);
        EXPECT_GE(all.size(), 10u) << c.identifier;
        EXPECT_LE(all.size(), 22u) << c.identifier;
        rules += all.size();
        for (const std::string& rule : all)
            typeOne += rule.rfind("SC_UNAVAILABLE_", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(*lengths.begin(), 7092);
    EXPECT_EQ(*lengths.rbegin(), 7986);
    EXPECT_EQ(lengths.size(), 110u);
    EXPECT_EQ(rules, 8944u);
    EXPECT_EQ(typeOne, 4000u);
    EXPECT_EQ(total, 4783450);
}

// ---- Configuration catalogs

// Module and driver catalogs mark every value available, so merging them
// leaves a configuration with its own catalog's availability.
TEST(MirelOrangeCatalogsTest, ModuleAndDriverCatalogsOfferEveryValue)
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

// Configurations of every kind merge with their modules and the driver
// catalogs, and end with their own catalog's availability.
TEST(MirelOrangeCatalogsTest, ConfigurationsMergeWithTheirModulesAndTheDriverCatalogs)
{
    const std::vector<Configuration>& all = Configurations();
    for (size_t i = 0; i < all.size(); i += 7)
    {
        const std::string& identifier = all[i].identifier;
        std::string error;
        auto merged = Merged(identifier, error);
        ASSERT_TRUE(merged) << identifier << ": " << error;
        auto own = Load(BlobOf(identifier));
        ASSERT_TRUE(own) << identifier;
        for (const char* attribute : {"output_location", "input_location", "staple", "staple_location", "punch",
                                      "punch_location", "fold", "perfect_bound", "bind_location", "trimming"})
            EXPECT_EQ(AvailableValues(merged, attribute), AvailableValues(own, attribute)) << identifier;
    }
}

// Each configuration catalog's availability agrees with the capability
// object's answers.
TEST(MirelOrangeCatalogsTest, EveryConfigurationAgreesWithTheOptionAnswers)
{
    CMirelOrangeCapabilities& caps = Filled();
    for (const Configuration& c : Configurations())
    {
        SCOPED_TRACE(c.identifier);
        auto detector = Load(BlobOf(c.identifier));
        ASSERT_TRUE(detector);

        std::vector<std::string> locations;
        for (const COutputLocation& l : caps.GetOutputLocations(c.identifier))
            locations.push_back(l.m_strLocationName);
        EXPECT_EQ(AvailableValues(detector, "output_location"), locations);

        bool single = false, dual = false, saddle = false, pressed = false, edge = false;
        for (const CStapleOption& o : caps.GetStapleOptions(c.identifier))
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
        EXPECT_EQ(Available(staple, "MIXED"), single || dual);
        EXPECT_EQ(Available(stapleLocation, "CENTER"), saddle);
        EXPECT_EQ(Available(AvailableValues(detector, "saddle_press"), "TRUE"), pressed);
        for (const char* position : {"TOP", "LEFT", "RIGHT", "BOTTOM", "TOP_LEFT", "TOP_RIGHT", "LEFT_TOP",
                                     "LEFT_BOTTOM", "RIGHT_TOP", "RIGHT_BOTTOM", "BOTTOM_LEFT", "BOTTOM_RIGHT"})
            EXPECT_EQ(Available(stapleLocation, position), edge) << position;

        bool multiHalf = false;
        for (const CFoldOption& o : caps.GetFoldOptions(c.identifier))
            multiHalf = multiHalf || o.fold == 1;
        EXPECT_EQ(Available(AvailableValues(detector, "fold"), "MULTI_HALF_FOLD"), multiHalf);

        std::set<int> holes;
        for (const CPunchOption& o : caps.GetPunchOptions(c.identifier))
            holes.insert(o.holes);
        const std::vector<std::string> punch = AvailableValues(detector, "punch");
        const std::vector<std::string> punchLocation = AvailableValues(detector, "punch_location");
        EXPECT_EQ(Available(punch, "TWO"), holes.count(2) == 1);
        EXPECT_EQ(Available(punch, "THREE"), holes.count(3) == 1);
        EXPECT_EQ(Available(punch, "FOUR"), holes.count(4) == 1);
        EXPECT_EQ(Available(punch, "CUSTOM"), holes.count(1) == 1);
        for (const char* edgeName : {"TOP", "LEFT", "RIGHT", "BOTTOM"})
            EXPECT_EQ(Available(punchLocation, edgeName), holes.size() > 1) << edgeName;
        EXPECT_EQ(Available(punchLocation, "MIXED"), holes.count(2) + holes.count(3) + holes.count(4) > 0);

        const bool binding = caps.GetPerfectBindOptions(c.identifier).size() > 1;
        EXPECT_EQ(Available(AvailableValues(detector, "perfect_bound"), "BOUND"), binding);
        EXPECT_EQ(Available(AvailableValues(detector, "perfect_bound"), "MIXED"), binding);
        EXPECT_EQ(AvailableValues(detector, "bind_location").size(), binding ? 6u : 1u);

        const TrimmingCapabilities trimming = caps.GetTrimmingCapabilities(c.identifier);
        const std::vector<std::string> trim = AvailableValues(detector, "trimming");
        EXPECT_EQ(Available(trim, "ONE_SIDE"), trimming.m_iTrimSizeAllowed == 1);
        EXPECT_EQ(Available(trim, "THREE_SIDES"), trimming.m_iFinishedSizeAllowed == 1);
    }
}

TEST(MirelOrangeCatalogsTest, LabelListsFollowTheWalkOverTheTrays)
{
    struct Case
    {
        const char* configuration;
        std::vector<std::string> labels;
    };
    const Case kCases[] = {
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
    for (const Case& c : kCases)
        EXPECT_EQ(DeclaredLabels(BlobOf(c.configuration)), c.labels) << c.configuration;

    // With the NV7 kit "TWO" is unavailable and comes before "FOUR"; with NK7 it is the unsupported one.
    const std::vector<std::string> nv7 =
        DeclaredLabels(BlobOf("MirelOrange$OptionalPuncher$OptionalPuncherNV7$StackerHCS3_1$StackerStaplerQR"));
    ASSERT_GE(nv7.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(nv7.begin() + 6, nv7.begin() + 8),
              (std::vector<std::string>{"SC_UNAVAILABLE_PUNCH", "SC_UNSUPPORTED_PUNCH"}));
    const std::vector<std::string> nk7 =
        DeclaredLabels(BlobOf("MirelOrange$OptionalPuncher$OptionalPuncherNK7$StackerHCS3_1$StackerStaplerQR"));
    const auto at = [](const std::vector<std::string>& labels, const char* label) {
        return std::find(labels.begin(), labels.end(), label) - labels.begin();
    };
    EXPECT_LT(at(nk7, "SC_UNSUPPORTED_PUNCH"), at(nk7, "SC_UNAVAILABLE_PUNCH"));
}

TEST(MirelOrangeCatalogsTest, RulesOfTheDefaultConfigurationInStoredOrder)
{
    auto detector = Load(BlobOf(kDefault));
    ASSERT_TRUE(detector);
    const std::string l4 = "StackerL4_1_StackTray,StackerL4_1_TopTray,StackerL4_2_StackTray,StackerL4_2_TopTray";
    const std::vector<std::string> rules = AllRules(detector);
    ASSERT_EQ(rules.size(), 21u);
    EXPECT_EQ(rules[0], "SC_UNSUPPORTED_BIND_LOCATION: bind_location{BOTTOM,LEFT,MIXED,RIGHT,TOP} output_location{" +
                            l4 + ",StackerStaplerQR_LowerTray,StackerStaplerQR_SaddleTray,StackerStaplerQR_UpperTray}");
    EXPECT_EQ(rules[4],
              "SC_UNSUPPORTED_OUTPUT_LOCATION: input_location{PerfectBinderN3_LowerTray,"
              "PerfectBinderN3_UpperTray} output_location{" +
                  l4 + "}");
    EXPECT_EQ(rules[15],
              "SC_UNSUPPORTED_STACK_METHOD: output_location{PerfectBinderN3_Tray,"
              "StackerStaplerQR_SaddleTray} stack_method{OFFSET}");
    EXPECT_EQ(rules[17], "SC_UNSUPPORTED_TRIMMING: output_location{" + l4 +
                             ",StackerStaplerQR_LowerTray,StackerStaplerQR_UpperTray} trimming{ONE_SIDE,THREE_SIDES}");
    EXPECT_EQ(rules[20], "SC_UNAVAILABLE_TRIMMING: trimming{MIXED}");
}

// ---- Rules of chosen configurations

// A job that breaks no rule of the default configuration: A4 portrait fed
// short edge first to the saddle tray, one-sided, folded and saddle-stitched.
std::map<std::string, std::string> PlainJob()
{
    return {
        {"output_location", "StackerStaplerQR_UpperTray"},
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

// Sizes of the settings; the rest of the numeric attributes get no value, as in the dialog.
const std::map<std::string, int> kPlainSizes = {{"media_width", 2100},
                                                {"media_height", 2970},
                                                {"trim_amount_width", 0},
                                                {"trim_amount_height", 0},
                                                {"drv_copy_count", 1}};

// The module switches of the family's catalogs.
const std::vector<ModuleSwitch> kModuleSwitches = {"OptionalPuncherNK7", "OptionalPuncherNP7", "OptionalPuncherNS7",
                                                   "OptionalPuncherNV7", "StackerStaplerQR",   "OptionalSaddleStitcher",
                                                   "TrimmerH6",          "TrimmerQ7"};

const char kExternal[] = "ExternalFinisher$MirelOrange$StackerHCS3_1$StackerStaplerQR";
const char kSaddleTrimmed[] = "MirelOrange$OptionalSaddleStitcher$StackerStaplerQR$TrimmerH6$TrimmerQ7";
const char kPunchNK7[] = "MirelOrange$OptionalPuncher$OptionalPuncherNK7$PuncherN3$StackerL4_1$StackerStaplerQR";
const char kPunchNS7[] = "MirelOrange$OptionalPuncher$OptionalPuncherNS7$StackerStaplerQR";
const char kPunchNP7[] = "MirelOrange$OptionalPuncher$OptionalPuncherNP7$StackerStaplerQR";

TEST(MirelOrangeCatalogsTest, ChosenSettingsBreakTheRulesTheyShould)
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
    const Symbolic saddleJob = {{"output_location", "StackerStaplerQR_SaddleTray"},
                                {"feed_direction", "SEF"},
                                {"fold", "MULTI_HALF_FOLD"},
                                {"staple", "TWO"},
                                {"staple_location", "CENTER"}};
    const auto with = [](Symbolic base, const Symbolic& more) {
        for (const auto& m : more)
            base[m.first] = m.second;
        return base;
    };
    const Case kCases[] = {
        // clang-format off
        {"a plain job", kDefault, {}, {}, {}},
        {"a saddle-stitched job", kSaddleTrimmed, saddleJob, {}, {}},
        {"no fold at the saddle tray", kSaddleTrimmed, with(saddleJob, {{"fold", "NONE"}}), {},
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
        {"three-side trimming 1.9 mm high", kSaddleTrimmed, with(saddleJob, {{"trimming", "THREE_SIDES"}}),
         {{"trim_amount_height", 19}}, {"SC_TRIMMING"}},
        {"three-side trimming 2.0 mm high", kSaddleTrimmed, with(saddleJob, {{"trimming", "THREE_SIDES"}}),
         {{"trim_amount_height", 20}}, {}},
        {"three-side trimming 15.1 mm high", kSaddleTrimmed, with(saddleJob, {{"trimming", "THREE_SIDES"}}),
         {{"trim_amount_height", 151}}, {"SC_TRIMMING"}},
        {"one-side trimming 20.1 mm wide", kSaddleTrimmed, with(saddleJob, {{"trimming", "ONE_SIDE"}}),
         {{"trim_amount_width", 201}}, {"SC_TRIMMING"}},
        {"one-side trimming 20.0 mm wide", kSaddleTrimmed, with(saddleJob, {{"trimming", "ONE_SIDE"}}),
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

// The punch unit and its kit carry the same rules: merged, they hold them once.
TEST(MirelOrangeCatalogsTest, APunchKitMergesToTheUnitsRules)
{
    auto merged = Load({BlobOf("OptionalPuncher"), BlobOf("OptionalPuncherNK7")}, 0);
    ASSERT_TRUE(merged);
    EXPECT_EQ(AllRules(merged).size(), 1043u);
    std::string error;
    auto full = Merged(kPunchNK7, error);
    ASSERT_TRUE(full) << error;
    size_t punchSize = 0;
    for (const std::string& rule : AllRules(full))
        punchSize += rule.rfind("SC_PUNCH_SIZE:", 0) == 0 ? 1 : 0;
    EXPECT_EQ(punchSize, 1024u);
}

}  // namespace
