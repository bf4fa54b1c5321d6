#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FamilyCatalogTestSupport.h"
#include "MirelBlueCapabilities.h"
#include "MirelBlueConfigurations.h"

using namespace vek::iface::fcat;

using namespace fcattest;

namespace
{

CMirelBlueCapabilities& Filled()
{
    return fcattest::Filled<CMirelBlueCapabilities>();
}

std::string BlobOf(const std::string& key)
{
    return fcattest::BlobOf<CMirelBlueCapabilities>(key);
}

std::shared_ptr<TLQ550_IDetector> Merged(const std::string& configuration, std::string& error)
{
    return fcattest::Merged<CMirelBlueCapabilities>(configuration, error);
}

const char kDefault[] =
    "BookletFinisherQ7$FolderY9$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNX7$PuncherL4";

// The 12 module names, each a catalog key of its own.
const char* const kModuleKeys[] = {"BookletFinisherQ7",     "CopyTray",           "FolderY9",
                                   "InnerBookletTrimmerQ7", "MirelBlue",          "OptionalPuncher",
                                   "OptionalPuncherNH7",    "OptionalPuncherNX7", "OptionalPuncherNY7",
                                   "OptionalPuncherNZ7",    "PuncherL4",          "StapleFinisherQ7"};

// The family's configurations, from its own table (the capability tests
// show that exactly these answer).
std::vector<std::string> Configurations()
{
    std::vector<std::string> all;
    for (const FamilyConfiguration* row = std::begin(MirelBlueConfigurations); row != std::end(MirelBlueConfigurations);
         ++row)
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

// The rules of one type, by prefix of their text.
std::vector<std::string> WithPrefix(const std::vector<std::string>& rules, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& rule : rules)
        if (rule.rfind(prefix, 0) == 0)
            out.push_back(rule);
    return out;
}

// ---- The lookup table

// Runs in a fresh process, so no earlier test can have filled the table.
TEST(MirelBlueCatalogsTest, LookupsBeforeInitConfigLUTFindNothing)
{
    const std::vector<std::string> keys = AllCatalogKeys();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CMirelBlueCapabilities caps;
            int found = 0;
            for (const std::string& key : keys)
                if (caps.GetConfiguration(key) != nullptr || caps.GetBufferSize(key) != 0)
                    ++found;
            std::exit(found == 0 && keys.size() == 76 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(MirelBlueCatalogsTest, TheTableHoldsTheFamilysKeysAndNoOther)
{
    CMirelBlueCapabilities& caps = Filled();
    std::set<const unsigned char*> distinct;
    for (const std::string& key : AllCatalogKeys())
    {
        ASSERT_NE(caps.GetConfiguration(key), nullptr) << key;
        distinct.insert(caps.GetConfiguration(key));
    }
    // "DEFAULT" shares the default configuration's array; every other key has its own.
    EXPECT_EQ(distinct.size(), 75u);
    EXPECT_EQ(caps.GetConfiguration("DEFAULT"), caps.GetConfiguration(kDefault));
    EXPECT_EQ(caps.GetBufferSize("DEFAULT"), caps.GetBufferSize(kDefault));
    EXPECT_EQ(caps.GetConfiguration(caps.GetDefaultConfiguration()), caps.GetConfiguration(kDefault));

    const char* const unknown[] = {"",
                                   "MirelBlue$CopyTray",
                                   "CopyTray$MirelBlue$",
                                   " CopyTray$MirelBlue",
                                   "copytray$mirelblue",
                                   "default",
                                   "Default",
                                   "BookletFinisherQ7$InnerBookletTrimmerQ7$MirelBlue$StapleFinisherQ7",
                                   "InnerBookletTrimmerQ7$MirelBlue$StapleFinisherQ7",
                                   "Scanner",
                                   "ADF",
                                   "BookletFinisherQ7_SaddleStitcher",
                                   "TrimmerQ7",
                                   "MirelOrange",
                                   "OptionalPuncher$OptionalPuncherNX7",
                                   "CopyTray_Tray",
                                   "mirelblue"};
    for (const char* key : unknown)
    {
        EXPECT_EQ(caps.GetConfiguration(key), nullptr) << key;
        EXPECT_EQ(caps.GetBufferSize(key), 0) << key;
    }

    // A module name yields that module's catalog, not a configuration.
    EXPECT_NE(caps.GetConfiguration("MirelBlue"), caps.GetConfiguration("CopyTray$MirelBlue"));
    EXPECT_EQ(AllRules(Load(BlobOf("CopyTray"))).size(), 0u);

    // A second fill, from another object, changes nothing.
    const unsigned char* before = caps.GetConfiguration("FolderY9");
    std::unique_ptr<ISystemCapabilities> other(new CMirelBlueCapabilities());
    other->InitConfigLUT();
    EXPECT_EQ(other->GetConfiguration("FolderY9"), before);
    EXPECT_EQ(other->GetConfiguration("DEFAULT"), caps.GetConfiguration(kDefault));
    other.reset();
    // The tables outlive the objects.
    EXPECT_EQ(CMirelBlueCapabilities().GetConfiguration("FolderY9"), before);
}

TEST(MirelBlueCatalogsTest, EveryCatalogReadsToExactlyItsLength)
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
        EXPECT_EQ(detector->getNamedAttribute("output_location")->toSymbolicAtrribute()->numberOfSymbols(), 52);
        EXPECT_EQ(detector->getNamedAttribute("input_location")->toSymbolicAtrribute()->numberOfSymbols(), 69);
        EXPECT_EQ(Serialize(detector).find("drv_enable_InnerBookletTrimmerQ7") != std::string::npos, true);
    }
}

// The bytes of the symbolic and numeric attribute sections.
std::string Declarations(const std::string& bytes)
{
    return bytes.substr(0, LabelsOffset(bytes));
}

TEST(MirelBlueCatalogsTest, TheFamilysOwnVocabulary)
{
    const std::string bytes = BlobOf("CopyTray");
    // The sample tray before the saddle tray.
    EXPECT_LT(bytes.find(std::string("BookletFinisherQ7_SampleTray\0", 29)),
              bytes.find(std::string("BookletFinisherQ7_SaddleTray\0", 29)));
    // The family's trim bounds, big-endian after the name.
    const struct
    {
        const char* name;
        std::vector<int> bounds;
    } kBounds[] = {{"trim_amount_width", {0, 200}}, {"trim_amount_height", {0, 0}}, {"media_width", {1, 10000}}};
    for (const auto& b : kBounds)
    {
        const std::string name = std::string(b.name) + '\0';
        const size_t at = bytes.find(name);
        ASSERT_NE(at, std::string::npos) << b.name;
        const std::vector<int> ints = IntsFrom(bytes, at + name.size());
        ASSERT_GE(ints.size(), 2u);
        EXPECT_EQ(std::vector<int>(ints.begin(), ints.begin() + 2), b.bounds) << b.name;
    }
    auto detector = Load(bytes);
    for (const char* module : {"OptionalPuncherNX7", "OptionalPuncherNY7", "OptionalPuncherNZ7", "OptionalPuncherNH7",
                               "StapleFinisherQ7", "BookletFinisherQ7", "InnerBookletTrimmerQ7"})
        EXPECT_EQ(AvailableValues(detector, std::string("drv_enable_") + module),
                  (std::vector<std::string>{"ENABLED", "DISABLED"}))
            << module;
    // Every module and driver catalog declares the same attributes as the
    // copy tray's catalog, byte for byte.
    const std::string declarations = Declarations(bytes);
    std::vector<std::string> keys(std::begin(kModuleKeys), std::end(kModuleKeys));
    keys.push_back("DRIVER_GENERAL");
    keys.push_back("DRIVER_FAMILY");
    for (const std::string& key : keys)
        EXPECT_TRUE(Declarations(BlobOf(key)) == declarations) << key;
}

// ---- Stated lengths, labels and rule counts

TEST(MirelBlueCatalogsTest, ModuleAndDriverCatalogs)
{
    const struct
    {
        const char* key;
        int size;
        size_t rules;
        std::vector<std::string> labels;
    } kCatalogs[] = {
        // clang-format off
        {"DRIVER_GENERAL", 9132, 42, {}},
        {"DRIVER_FAMILY", 5993, 1, {"DF_SFQ7_REQUIRED"}},
        {"CopyTray", 5932, 0, {}},
        {"InnerBookletTrimmerQ7", 5932, 0, {}},
        {"MirelBlue", 7215, 20,
         {"SC_SIZE_FEED", "SC_TAB_FEED", "SC_TAB_LETTER-A4", "SC_TAB_PUNCH_RIGHT", "SC_TAB_STAPLE_RIGHT", "SC_ENGINE",
          "SC_DUPLEX", "SC_PUNCH_SPEC", "SC_STAPLE_SPEC", "SC_TRIM_SPEC"}},
        {"PuncherL4", 6794, 13, {"SC_SIZE", "SC_FEED", "SC_PUNCH_FEED", "SC_PUNCH_LAYOUT"}},
        // Lengths of their own: rules written for the family's hardware.
        {"BookletFinisherQ7", 9495, 44,
         {"SC_STAPLE_MIXED_SIZE", "SC_STAPLE_LAYOUT", "SC_STAPLE_ORDER", "SC_STAPLE_ORIENTATION", "SC_SADDLE_STITCHER",
          "SC_STAPLE_COUNT", "SC_TRIMMING"}},
        {"StapleFinisherQ7", 8196, 23,
         {"SC_STAPLE_MIXED_SIZE", "SC_STAPLE_LAYOUT", "SC_STAPLE_ORDER", "SC_STAPLE_ORIENTATION", "SC_STAPLE_COUNT"}},
        {"FolderY9", 11088, 65, {"SC_FOLDERY9", "SC_FOLD_LAYOUT", "SC_FOLDERY9_FOLDEDSHEETS"}},
        // The punch unit's rules as X7Q3 has them, whose longer vocabulary
        // makes the same catalogs 384 bytes longer there (7330, 7475, 7587).
        {"OptionalPuncher", 6946, 14, {"SC_PUNCH_LAYOUT", "SC_PUNCH_FEED"}},
        {"OptionalPuncherNX7", 7091, 16, {"SC_PUNCH_LAYOUT", "SC_PUNCH_FEED", "SC_PUNCH"}},
        {"OptionalPuncherNY7", 7203, 18, {"SC_PUNCH_LAYOUT", "SC_PUNCH_FEED", "SC_PUNCH"}},
        {"OptionalPuncherNZ7", 7203, 18, {"SC_PUNCH_LAYOUT", "SC_PUNCH_FEED", "SC_PUNCH"}},
        {"OptionalPuncherNH7", 7091, 16, {"SC_PUNCH_LAYOUT", "SC_PUNCH_FEED", "SC_PUNCH"}},
        // clang-format on
    };
    size_t moduleRules = 0;
    long total = 0;
    for (const auto& row : kCatalogs)
    {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(Filled().GetBufferSize(row.key), row.size);
        total += Filled().GetBufferSize(row.key);
        auto detector = Load(BlobOf(row.key));
        ASSERT_TRUE(detector);
        const std::vector<std::string> rules = AllRules(detector);
        EXPECT_EQ(rules.size(), row.rules);
        // Module and driver catalogs hold violations only.
        EXPECT_EQ(Count(rules, "SC_UNAVAILABLE_") + Count(rules, "SC_UNSUPPORTED_"), 0u);
        if (std::string(row.key) != "DRIVER_GENERAL")
        {
            EXPECT_EQ(DeclaredLabels(BlobOf(row.key)), row.labels);
        }
        if (std::string(row.key).rfind("DRIVER_", 0) != 0)
            moduleRules += rules.size();
        // Module and driver catalogs take nothing away: every value stays available.
        for (const char* attribute : {"output_location", "input_location", "staple", "fold", "trimming", "punch"})
            EXPECT_EQ(
                AvailableValues(detector, attribute).size(),
                static_cast<size_t>(detector->getNamedAttribute(attribute)->toSymbolicAtrribute()->numberOfSymbols()));
    }
    EXPECT_EQ(moduleRules, 247u);
    // 33 labels of rules and five that no rule carries.
    const std::vector<std::string> general = DeclaredLabels(BlobOf("DRIVER_GENERAL"));
    EXPECT_EQ(general.size(), 38u);
    for (const char* unused : {"DG_BOOKLETPAGEORDER", "DG_PAGESPERSHEETPAGEPROGRAMMER", "DG_COVERSPAGEPROGRAMMER",
                               "DG_BOOKLETPAGEPROGRAMMER", "DG_BOOKLETPAGESPERSHEET_1"})
        EXPECT_EQ(std::count(general.begin(), general.end(), unused), 1) << unused;

    // The two catalogs without rules are the same bytes, each in an array of its own.
    EXPECT_TRUE(BlobOf("CopyTray") == BlobOf("InnerBookletTrimmerQ7"));
    EXPECT_NE(Filled().GetConfiguration("CopyTray"), Filled().GetConfiguration("InnerBookletTrimmerQ7"));
    // Every kit repeats the punch unit's rules.
    const std::vector<std::string> unit = AllRules(Load(BlobOf("OptionalPuncher")));
    for (const char* kit : {"OptionalPuncherNX7", "OptionalPuncherNY7", "OptionalPuncherNZ7", "OptionalPuncherNH7"})
    {
        const std::vector<std::string> rules = AllRules(Load(BlobOf(kit)));
        for (const std::string& rule : unit)
            EXPECT_EQ(std::count(rules.begin(), rules.end(), rule), 1) << kit << " " << rule;
    }
    // With the configuration catalogs' 441,469 bytes, 546,780 bytes in all.
    EXPECT_EQ(total, 105311);
}

TEST(MirelBlueCatalogsTest, ConfigurationCatalogs)
{
    long total = 0;
    int shortest = 1 << 30, longest = 0;
    for (const std::string& id : Configurations())
    {
        SCOPED_TRACE(id);
        const int size = Filled().GetBufferSize(id);
        shortest = std::min(shortest, size);
        longest = std::max(longest, size);
        total += size;
        auto detector = Load(BlobOf(id));
        ASSERT_TRUE(detector);
        const std::vector<std::string> all = AllRules(detector);
        EXPECT_GE(all.size(), 10u);
        EXPECT_LE(all.size(), 16u);
        EXPECT_EQ(Count(all, "SC_UNAVAILABLE_") + Count(all, "SC_UNSUPPORTED_"), all.size());
        // Type 2 rules only where the folder is, each at its tray alone.
        const std::vector<std::string> unsupported = WithPrefix(all, "SC_UNSUPPORTED_");
        EXPECT_EQ(unsupported.empty(), !Holds(id, "FolderY9"));
        for (const std::string& rule : unsupported)
            EXPECT_NE(rule.find(" output_location{FolderY9_Tray} "), std::string::npos) << rule;
        // The label list holds one label per rule.
        EXPECT_EQ(DeclaredLabels(BlobOf(id)).size(), all.size());
        // Every configuration lacks values of these nine.
        for (const char* label :
             {"SC_UNAVAILABLE_OUTPUT_LOCATION:", "SC_UNAVAILABLE_INPUT_LOCATION:", "SC_UNAVAILABLE_STACK_METHOD:",
              "SC_UNAVAILABLE_STAPLE_LOCATION:", "SC_UNAVAILABLE_PUNCH:", "SC_UNAVAILABLE_FOLD:",
              "SC_UNAVAILABLE_PERFECT_BOUND:", "SC_UNAVAILABLE_BIND_LOCATION:", "SC_UNAVAILABLE_SADDLE_PRESS:",
              "SC_UNAVAILABLE_TRIMMING:"})
            EXPECT_EQ(Count(all, label), 1u) << label;
    }
    EXPECT_EQ(Configurations().size(), 61u);
    EXPECT_EQ(shortest, 7047);
    EXPECT_EQ(longest, 7459);
    EXPECT_EQ(total, 441469);

    const std::vector<std::string> booklet = AllRules(Load(BlobOf("BookletFinisherQ7$MirelBlue")));
    EXPECT_EQ(booklet.size(), 11u);
    EXPECT_EQ(Count(booklet, "SC_UNAVAILABLE_STAPLE:"), 0u);
    const std::vector<std::string> offered =
        AvailableValues(Load(BlobOf("BookletFinisherQ7$MirelBlue")), "output_location");
    EXPECT_EQ(offered, (std::vector<std::string>{"BookletFinisherQ7_UpperTray", "BookletFinisherQ7_LowerTray",
                                                 "BookletFinisherQ7_SampleTray"}));

    const std::vector<std::string> copyTray = AllRules(Load(BlobOf("CopyTray$MirelBlue")));
    EXPECT_EQ(copyTray.size(), 12u);
    EXPECT_EQ(Count(copyTray, "SC_UNAVAILABLE_"), 12u);

    const std::vector<std::string> byDefault = AllRules(Load(BlobOf(kDefault)));
    EXPECT_EQ(Count(byDefault, "SC_UNAVAILABLE_"), 10u);
    EXPECT_EQ(Count(byDefault, "SC_UNSUPPORTED_"), 6u);
    const std::vector<std::string> want = {
        "SC_UNSUPPORTED_STACK_METHOD: output_location{FolderY9_Tray} stack_method{OFFSET}",
        "SC_UNSUPPORTED_STAPLE: output_location{FolderY9_Tray} staple{MIXED,ONE,TWO}",
        "SC_UNSUPPORTED_PUNCH: output_location{FolderY9_Tray} punch{TWO}",
        "SC_UNSUPPORTED_PUNCH_LOCATION: output_location{FolderY9_Tray} punch_location{MIXED}",
        "SC_UNSUPPORTED_TRIMMING: output_location{FolderY9_Tray} trimming{ONE_SIDE}",
        "SC_UNAVAILABLE_PUNCH: punch{FOUR,MIXED,THREE}",
        "SC_UNAVAILABLE_TRIMMING: trimming{MIXED,THREE_SIDES}",
        "SC_UNAVAILABLE_FOLD: fold{GATE_FOLD,MULTI_HALF_FOLD,MULTI_TRI_FOLD_IN,SIMPLE_GATE_FOLD}",
    };
    for (const std::string& rule : want)
        EXPECT_EQ(std::count(byDefault.begin(), byDefault.end(), rule), 1) << rule;
    EXPECT_EQ(Count(byDefault, "SC_UNAVAILABLE_STAPLE:"), 0u);
    EXPECT_EQ(Count(byDefault, "SC_UNAVAILABLE_PUNCH_LOCATION:"), 0u);

    // Without PuncherL4 the kit's four edges are refused at the folder's tray too.
    const std::vector<std::string> noL4 =
        AllRules(Load(BlobOf("FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNY7$StapleFinisherQ7")));
    EXPECT_EQ(std::count(noL4.begin(), noL4.end(),
                         "SC_UNSUPPORTED_PUNCH_LOCATION: output_location{FolderY9_Tray} "
                         "punch_location{BOTTOM,LEFT,MIXED,RIGHT,TOP}"),
              1);
    EXPECT_EQ(
        std::count(noL4.begin(), noL4.end(), "SC_UNSUPPORTED_PUNCH: output_location{FolderY9_Tray} punch{THREE,TWO}"),
        1);
}

TEST(MirelBlueCatalogsTest, FourHolesAndCustomWithTheFolder)
{
    const std::string id = "BookletFinisherQ7$FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNH7$PuncherL4";
    auto detector = Load(BlobOf(id));
    EXPECT_EQ(AvailableValues(detector, "punch"), (std::vector<std::string>{"NONE", "FOUR", "CUSTOM"}));
    const std::vector<std::string> rules = AllRules(detector);
    EXPECT_EQ(
        std::count(rules.begin(), rules.end(), "SC_UNSUPPORTED_PUNCH: output_location{FolderY9_Tray} punch{FOUR}"), 1);
    EXPECT_EQ(std::count(rules.begin(), rules.end(),
                         "SC_UNSUPPORTED_PUNCH_LOCATION: output_location{FolderY9_Tray} punch_location{MIXED}"),
              1);
    const std::vector<std::string> labels = DeclaredLabels(BlobOf(id));
    const auto unavailable = std::find(labels.begin(), labels.end(), "SC_UNAVAILABLE_PUNCH");
    const auto unsupported = std::find(labels.begin(), labels.end(), "SC_UNSUPPORTED_PUNCH");
    ASSERT_NE(unavailable, labels.end());
    ASSERT_NE(unsupported, labels.end());
    EXPECT_LT(unavailable, unsupported);
}

// The label list of a configuration follows a walk over the attributes'
// values in declared order: each value brings in the label of the rule that
// names it, type 2 or type 1.
TEST(MirelBlueCatalogsTest, LabelsInTheOrderOfTheWalk)
{
    const char* const kWalked[] = {"output_location", "input_location", "stack_method",   "staple",
                                   "staple_location", "punch",          "punch_location", "fold",
                                   "perfect_bound",   "bind_location",  "saddle_press",   "trimming"};
    int withUnsupportedFirst = 0;
    for (const std::string& id : Configurations())
    {
        SCOPED_TRACE(id);
        auto detector = Load(BlobOf(id));
        const std::vector<std::string> rules = AllRules(detector);
        std::vector<std::string> walk;
        for (const char* attribute : kWalked)
        {
            std::string upper = attribute;
            std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
            auto symbolic = detector->getNamedAttribute(attribute)->toSymbolicAtrribute();
            for (int i = 0; i < symbolic->numberOfSymbols(); ++i)
            {
                bool available = false;
                const std::string value = symbolic->getSymbol(i, available);
                for (const std::string& rule : rules)
                {
                    // "LABEL: ... attribute{A,B} ..." names the value of that attribute.
                    const size_t at = rule.find(std::string(" ") + attribute + "{");
                    if (at == std::string::npos)
                        continue;
                    const size_t open = rule.find('{', at), close = rule.find('}', at);
                    const std::string values = "," + rule.substr(open + 1, close - open - 1) + ",";
                    if (values.find("," + value + ",") == std::string::npos)
                        continue;
                    // A type 2 rule names the tray too; only its own attribute counts.
                    const std::string label = rule.substr(0, rule.find(':'));
                    if (label != "SC_UNAVAILABLE_" + upper && label != "SC_UNSUPPORTED_" + upper)
                        continue;
                    if (std::find(walk.begin(), walk.end(), label) == walk.end())
                        walk.push_back(label);
                }
            }
        }
        EXPECT_EQ(DeclaredLabels(BlobOf(id)), walk);
        const auto offset = std::find(walk.begin(), walk.end(), "SC_UNSUPPORTED_STACK_METHOD");
        if (offset != walk.end() && offset + 1 != walk.end() && offset[1] == "SC_UNAVAILABLE_STACK_METHOD")
            ++withUnsupportedFirst;
    }
    // Offset stacking is refused at the folder's tray before "MIXED" is unavailable.
    EXPECT_EQ(withUnsupportedFirst, 30);
}

// ---- Configuration catalogs and the capability answers

// The availability a configuration ends with is its own catalog's, and it
// agrees with the capability object's answers.
TEST(MirelBlueCatalogsTest, EveryConfigurationAgreesWithTheOptionAnswers)
{
    CMirelBlueCapabilities& caps = Filled();
    for (const std::string& id : Configurations())
    {
        SCOPED_TRACE(id);
        std::string error;
        auto detector = Merged(id, error);
        ASSERT_TRUE(detector) << error;

        std::vector<std::string> locations;
        for (const COutputLocation& l : caps.GetOutputLocations(id))
            locations.push_back(l.m_strLocationName);
        // The catalog lists the trays in its own order, which here is the pool's.
        EXPECT_EQ(AvailableValues(detector, "output_location"), locations);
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
        // Mixed punch edges need the optional punch unit; PuncherL4 alone does not offer them.
        EXPECT_EQ(Available(punchLocation, "MIXED"), Holds(id, "OptionalPuncher"));

        EXPECT_EQ(AvailableValues(detector, "perfect_bound"), std::vector<std::string>{"NONE"});
        EXPECT_EQ(AvailableValues(detector, "bind_location"), std::vector<std::string>{"NONE"});
        // The trimmer's answer and the catalog's one-side trimming go together.
        EXPECT_EQ(Available(AvailableValues(detector, "trimming"), "ONE_SIDE"),
                  caps.GetTrimmingCapabilities(id).m_iTrimSizeAllowed == 1);
    }
}

// ---- Rules of chosen settings on merged catalogs

// A job that breaks no rule: A4 portrait fed long edge first to the booklet finisher's upper tray.
std::map<std::string, std::string> PlainJob()
{
    return {
        {"output_location", "BookletFinisherQ7_UpperTray"},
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
const std::vector<ModuleSwitch> kModuleSwitches = {"OptionalPuncherNX7",   "OptionalPuncherNY7", "OptionalPuncherNZ7",
                                                   "OptionalPuncherNH7",   "StapleFinisherQ7",   "BookletFinisherQ7",
                                                   "InnerBookletTrimmerQ7"};

const char kStapler[] = "MirelBlue$PuncherL4$StapleFinisherQ7";
const char kFourHoles[] = "BookletFinisherQ7$FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNH7$PuncherL4";

TEST(MirelBlueCatalogsTest, ChosenSettingsBreakTheRulesTheyShould)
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
    const Numeric a4 = {{"media_width", 2100}, {"media_height", 2970}};
    const Symbolic folded = {{"output_location", "FolderY9_Tray"}, {"fold", "TRI_FOLD_IN"}, {"feed_direction", "SEF"}};
    const auto with = [](Symbolic base, const Symbolic& more) {
        for (const auto& m : more)
            base[m.first] = m.second;
        return base;
    };
    const Case kCases[] = {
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
        {"a tri-fold into the finisher's tray", kDefault, with(folded, {{"output_location", "BookletFinisherQ7_UpperTray"}}),
         a4, {"SC_FOLDERY9_FOLDEDSHEETS"}},
        {"offset stacking at the folder's tray", kDefault, with(folded, {{"stack_method", "OFFSET"}}), a4,
         {"SC_UNSUPPORTED_STACK_METHOD"}},
        {"two holes at the folder's tray", kDefault, with(folded, {{"punch", "TWO"}, {"punch_location", "TOP"}}), a4,
         {"SC_UNSUPPORTED_PUNCH"}},
        {"mixed punch edges at the folder's tray", kFourHoles, with(folded, {{"punch_location", "MIXED"}}), a4,
         {"SC_PUNCH_SPEC", "SC_UNSUPPORTED_PUNCH_LOCATION"}},
        // The tray takes PuncherL4's holes; the folder's short-edge feed does not.
        {"multi-hole punching at the folder's tray", kDefault,
         with(folded, {{"punch", "CUSTOM"}, {"punch_location", "LEFT"}}), a4, {"SC_FEED"}},
        {"four holes of A4 fed short edge first at the folder's tray", kFourHoles,
         with(folded, {{"punch", "FOUR"}, {"punch_location", "TOP"}}), a4, {"SC_PUNCH", "SC_UNSUPPORTED_PUNCH"}},
        {"one-side trimming at the folder's tray", kDefault, with(folded, {{"trimming", "ONE_SIDE"}}), a4,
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
