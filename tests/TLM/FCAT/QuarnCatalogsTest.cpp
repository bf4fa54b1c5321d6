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

using Catalogs = fcattest::FamilyCatalogs<CQuarnCapabilities>;

// ---- Every catalog as a whole

// The engine's catalog declares the values and switches of the family.
TEST(QuarnCatalogsTest, TheEngineCatalogsVocabulary)
{
    // The result must be non-null before going on, because the lambda below dereferences it for
    // each attribute name it is given.
    auto engine = Load(Catalogs::BlobOf("Quarn"));
    ASSERT_TRUE(engine);
    // Collects an attribute's values by index, from 0 up to numberOfSymbols, so their order is the
    // catalog's own. The flag that getSymbol takes is not read afterwards, so a value is listed
    // whatever its availability.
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
    // Stops the test on a wrong count, since back() on an empty vector is undefined. The same 52
    // stands in outputLocationValues of QuarnFacts, so a value added to the engine's catalog has
    // to be entered in both places.
    ASSERT_EQ(output.size(), 52u);
    EXPECT_EQ(output.back(), "ExternalFinisher");
    EXPECT_EQ(symbols("input_location").size(), 69u);
    // The index counts from 0, so this is the seventh value. One inserted before it would shift it
    // and fail here even though the value itself is still declared.
    EXPECT_EQ(symbols("drv_pagespersheet")[6], "VEKBOOKLET");
    // These two look attributes up by position rather than by name. QuarnFacts states 64
    // attributes, so index 63 is the last, and an attribute inserted ahead of either one shows up
    // as a changed name.
    EXPECT_EQ(engine->getAttribute(54)->getName(), "drv_enable_StackerStaplerQM");
    EXPECT_EQ(engine->getAttribute(63)->getName(), "drv_copy_count");
}

TEST(QuarnCatalogsTest, StatedLengths)
{
    // Lengths cannot tell these pairs apart: QuarnFacts states 7181 for both punch kits and 6628
    // for both stackers. The contents are therefore compared directly. EXPECT_TRUE reports just
    // the expression on failure, without printing two blobs of several thousand characters.
    EXPECT_TRUE(Catalogs::BlobOf("QMOptionalPuncherNP7") != Catalogs::BlobOf("QMOptionalPuncherNS7"));
    EXPECT_TRUE(Catalogs::BlobOf("StackerJ2_1") != Catalogs::BlobOf("StackerJ2_2"));

    // The longest: the folder, the binder, the punch unit with any kit, the
    // saddle stitcher with TrimmerH6 alone and both J2 stackers.
    for (const char* kit : {"NK7", "NP7", "NS7", "NV7"})
    {
        // The names in a key stand in byte order, joined by a dollar sign, which puts
        // QMOptionalPuncher before Quarn because 'M' sorts before 'u'. The kit names differ in
        // their last three characters alone, so each kit fits the same place.
        const std::string key = std::string("FolderW8$PerfectBinderL4$QMOptionalPuncher$QMOptionalPuncher") + kit +
                                "$QMOptionalSaddleStitcherL4$Quarn$StackerJ2_1$StackerJ2_2$StackerStaplerQM$TrimmerH6";
        // 7853 is also the upper end of configurations.lengths in QuarnFacts, so a longer catalog
        // changes both. More modules do not make a longer catalog: this key has no external
        // finisher or StackerHCS3, yet it exceeds the 7777 of the default key.
        EXPECT_EQ(Catalogs::Filled().GetBufferSize(key), 7853) << key;
        // A fresh copy is needed on each pass because replace alters it. The default key has to
        // contain NK7: if find returned npos, replace would throw std::out_of_range. For NK7
        // itself the replacement changes nothing and the default key is measured.
        std::string thirteen = kDefault;
        thirteen.replace(thirteen.find("NK7"), 3, kit);
        EXPECT_EQ(Catalogs::Filled().GetBufferSize(thirteen), 7777) << thirteen;
    }
}

// ---- Configuration catalogs

// What the shared checks state from the capability answers, the catalogs
// state from the modules: stapling comes with the stacker-stapler, the centre
// staple with the saddle stitcher, and no configuration presses a saddle.
TEST(QuarnCatalogsTest, StaplesAndRuleCountsFollowTheModules)
{
    // The expectations let the loop continue past a mismatch, so one run can report several
    // configurations. A catalog that does not load ends the whole test, as the checks after it
    // need the detector.
    for (const Configuration& c : Configurations())
    {
        SCOPED_TRACE(c.identifier);
        auto detector = Load(Catalogs::BlobOf(c.identifier));
        ASSERT_TRUE(detector);
        EXPECT_FALSE(Available(AvailableValues(detector, "saddle_press"), "TRUE"));
        // Comparing two booleans tests both directions: the value must be offered when the module
        // is present and must be missing when it is absent. A plain EXPECT_TRUE under an if would
        // leave the second half untested.
        EXPECT_EQ(Available(AvailableValues(detector, "staple"), "TWO"), c.Has("StackerStaplerQM"));
        EXPECT_EQ(Available(AvailableValues(detector, "staple_location"), "CENTER"),
                  c.Has("QMOptionalSaddleStitcherL4"));
        // Without the stacker-stapler the rule counts no longer depend on which stackers are
        // present. For ExternalFinisher$Quarn$StackerHCS3_1 that gives 12 unavailable rules and
        // one unsupported rule, the latter being the external finisher's tray refusing OFFSET, as
        // the rule texts in QuarnFacts show.
        if (!c.Has("StackerStaplerQM"))
        {
            const std::vector<std::string> rules = AllRules(detector);
            EXPECT_EQ(Count(rules, "SC_UNAVAILABLE_"), 12u);
            EXPECT_EQ(Count(rules, "SC_UNSUPPORTED_"), c.Has("ExternalFinisher") ? 1u : 0u);
        }
    }
}

// Reads the visiting order of the trays from the order in which labels are declared. The two keys
// differ by FolderW8 alone: with it SC_UNSUPPORTED_STACK_METHOD is third in the list, without it
// the label moves to second from last.
TEST(QuarnCatalogsTest, TheWalkStartsAtTheFolderAndEndsAtTheSaddleTray)
{
    // The walk starts at the folder's tray, which does not stack offset.
    const std::vector<std::string> folder =
        DeclaredLabels(Catalogs::BlobOf("FolderW8$QMOptionalSaddleStitcherL4$Quarn$StackerStaplerQM"));
    // Guards the reads of index 2 and 3 below, which would be out of range on a shorter list.
    ASSERT_GE(folder.size(), 4u);
    // The unsupported label comes ahead of the unavailable one for the same attribute, so these
    // two positions also fix the order within a pair.
    EXPECT_EQ(folder[2], "SC_UNSUPPORTED_STACK_METHOD");
    EXPECT_EQ(folder[3], "SC_UNAVAILABLE_STACK_METHOD");
    // Only the saddle tray, visited last, rejects offset stacking and one staple.
    const std::vector<std::string> saddle =
        DeclaredLabels(Catalogs::BlobOf("QMOptionalSaddleStitcherL4$Quarn$StackerStaplerQM"));
    // At least two labels are needed, otherwise end() - 2 would point before the beginning of the
    // vector.
    ASSERT_GE(saddle.size(), 2u);
    // Compares the tail as one vector, so both the labels and their order count. The stack method
    // precedes the staple although the same tray is behind both.
    EXPECT_EQ(std::vector<std::string>(saddle.end() - 2, saddle.end()),
              (std::vector<std::string>{"SC_UNSUPPORTED_STACK_METHOD", "SC_UNSUPPORTED_STAPLE"}));
}

// ---- Rules of merged catalogs

TEST(QuarnCatalogsTest, LabelsNoRuleOfTheDefaultConfigurationCarries)
{
    // Merged reports its reason through this string, and the assertion below prints it when no
    // detector comes back.
    std::string error;
    auto detector = Catalogs::Merged(kDefault, error);
    ASSERT_TRUE(detector) << error;
    // "DF_ONLY_NK7" is declared and used by no rule.
    const std::vector<std::string> family = DeclaredLabels(Catalogs::BlobOf("DRIVER_FAMILY"));
    // The label has to be present in the stored DRIVER_FAMILY catalog first. Without this check
    // the loop below would also pass if the label had been renamed or removed.
    EXPECT_NE(std::find(family.begin(), family.end(), "DF_ONLY_NK7"), family.end());
    // With a start position of 0, rfind can match only at the very beginning, so a result other
    // than 0 means that the rule does not start with the label. The same text further inside a
    // rule is not counted.
    for (const std::string& rule : AllRules(detector))
        EXPECT_NE(rule.rfind("DF_ONLY_NK7", 0), 0u) << rule;
    // The staple rule is missing from the merged catalog although a staple position without
    // staples is still refused: the matching row of QuarnFacts expects DG_STAPLELOCATION alone,
    // the driver's rule having taken the place of the engine's.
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
    // One catalog, the settings applied to it and the labels expected to break. Attributes left
    // out of a case stay without a value, so {"Quarn", media_width 1396} tests the width limit
    // without needing a height, a weight or a feed direction.
    struct Case
    {
        // Names a single module or driver catalog, not a merged configuration. A stacker's rules
        // are tied to its own trays: StackerJ2_2 accepts a width of 5000 when the sheet goes to
        // StackerJ2_1_StackTray1 and breaks SC_MEDIA when it goes to StackerJ2_2_StackTray1.
        const char* key;
        Symbolic symbolic;
        Numeric numeric;
        // Holds one entry for each broken rule, so a label shared by two broken rules is written
        // twice. An empty list means that the settings must pass.
        Labels broken;
    };
    const Symbolic upper = {{"output_location", "StackerStaplerQM_UpperTray"}};
    const Symbolic lower = {{"output_location", "StackerStaplerQM_LowerTray"}};
    // The base is taken by value, so the shared settings stay unchanged for later cases. Entries
    // of the second map overwrite those of the first: with(saddleSet, staple_location TOP)
    // replaces CENTER and keeps the other seven settings.
    const auto with = [](Symbolic base, const Symbolic& more) {
        for (const auto& m : more)
            base[m.first] = m.second;
        return base;
    };
    // A complete set that the saddle stitcher accepts at 2100 by 2970. The cases below change one
    // value at a time, so that the expected label can be traced to that value.
    const Symbolic saddleSet = {{"output_location", "StackerStaplerQM_SaddleTray"},
                                {"fold", "MULTI_HALF_FOLD"},
                                {"staple", "TWO"},
                                {"staple_location", "CENTER"},
                                {"mixed_size", "FALSE"},
                                {"face_direction", "DOWN"},
                                {"print_side", "INSIDE"},
                                {"feed_direction", "SEF"}};
    // The binder accepts this set as it stands. Turning the header DOWN breaks PB_HEADER while the
    // bind location is LEFT, but passes once the location is MIXED, which shows that the rule
    // depends on both values.
    const Symbolic bound = {{"output_location", "PerfectBinderL4_Tray"},
                            {"perfect_bound", "BOUND"},
                            {"bind_location", "LEFT"},
                            {"header_direction", "UP"},
                            {"face_direction", "DOWN"},
                            {"sheet_order", "NORMAL"},
                            {"has_tabs", "FALSE"},
                            {"trimming", "NONE"}};
    // Has no output location, so each case adds the tray it tests. The J2 stack tray accepts tabs
    // in this REVERSE order and refuses them in NORMAL, while the HCS3 main tray refuses this same
    // set and its top tray takes it.
    const Symbolic tabs = {
        {"has_tabs", "TRUE"}, {"face_direction", "UP"}, {"header_direction", "UP"}, {"sheet_order", "REVERSE"}};
    // Limits are tested from both sides, in tenths of a millimetre for sizes. The engine takes
    // widths 1397 to 3200 and heights 1820 to 4877, so 1396 and 3201 break SC_ENGINE. Fed LEF, a
    // sheet also needs a width of at least 1820 and a height of at most 3200: 1397 by 4877 misses
    // both and breaks SC_SIZE_FEED twice, while the same sheet fed SEF passes.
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
    // Keeps each loaded catalog for the cases that share its key. The detector is reused, so the
    // expected results depend on BrokenPerRule judging a case by its own settings, without values
    // left from the case before.
    std::map<std::string, std::shared_ptr<TLQ550_IDetector>> detectors;
    for (const Case& c : kCases)
    {
        // The cases have no names, so the trace prints the key with both setting maps to identify
        // the one that failed.
        SCOPED_TRACE(std::string(c.key) + " " + ::testing::PrintToString(c.symbolic) + " " +
                     ::testing::PrintToString(c.numeric));
        // Indexing the map inserts an empty pointer for a new key, and the reference lets the
        // assignment below fill that slot directly. Taking a copy here would load the catalog
        // again for each case.
        auto& detector = detectors[c.key];
        if (!detector)
            detector = Load(Catalogs::BlobOf(c.key));
        ASSERT_TRUE(detector);
        // The case is const, so its labels are copied before sorting. Sorting lets the table list
        // labels in the order that reads best, while repeated labels are kept and their number
        // still counts.
        Labels want = c.broken;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(BrokenPerRule(detector, c.symbolic, c.numeric), want);
    }
}

// The punch unit and a kit merged, in either order, hold the kit's rules.
TEST(QuarnCatalogsTest, APunchKitMergesToItsOwnRules)
{
    // The merged result is the kit's own list, not the sum of both catalogs. By the counts in
    // QuarnFacts the unit holds 15 rules and NK7 holds 17, and merging them must give the same 17.
    for (const char* kit :
         {"QMOptionalPuncherNK7", "QMOptionalPuncherNP7", "QMOptionalPuncherNS7", "QMOptionalPuncherNV7"})
    {
        SCOPED_TRACE(kit);
        auto alone = Load(Catalogs::BlobOf(kit));
        // The two loads differ in the order of the blobs alone. Testing both shows that the kit's
        // rules win whether the kit comes first or last, not simply because a later catalog
        // replaces an earlier one.
        auto first = Load({Catalogs::BlobOf("QMOptionalPuncher"), Catalogs::BlobOf(kit)}, 0);
        auto second = Load({Catalogs::BlobOf(kit), Catalogs::BlobOf("QMOptionalPuncher")}, 0);
        ASSERT_TRUE(alone && first && second);
        // Whole lists are compared, so a rule left over from the punch unit fails as surely as one
        // that is lost from the kit.
        EXPECT_EQ(AllRules(first), AllRules(alone));
        EXPECT_EQ(AllRules(second), AllRules(alone));
    }
}

}  // namespace
