// The checks every family's built-in catalogs share, one row of facts per family.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "EveryFamilyTest.h"
#include "FinishingCodes.h"

using namespace vek::iface::fcat;
using namespace fcattest;
using namespace familyfacts;

namespace
{

using FamilyCatalogsTest = EveryFamilyTest;

// A count within a stated range; nothing where the range is not stated.
void ExpectWithin(size_t count, const Range& range, const char* what)
{
    // A negative least marks the range as not stated. The return has to come before the casts,
    // because -1 turned into size_t is the largest value there is and the comparison would fail
    // for nearly every count. Both ends belong to the range.
    if (range.least < 0)
        return;
    EXPECT_GE(count, static_cast<size_t>(range.least)) << what;
    EXPECT_LE(count, static_cast<size_t>(range.most)) << what;
}

// ---- Every catalog as a whole

TEST_P(FamilyCatalogsTest, EveryCatalogReadsToExactlyItsLength)
{
    const FamilyFacts& f = Facts();
    // The engine's own catalog serves as the reference vocabulary for the whole loop, so an empty
    // result here would leave nothing to compare with.
    const std::string vocabulary = DeclaredAttributes(BlobOf(f.engine));
    ASSERT_FALSE(vocabulary.empty());
    for (const std::string& key : CatalogKeys())
    {
        SCOPED_TRACE(key);
        const std::string bytes = BlobOf(key);
        // Stops on a blob too short for the header; without it bytes.size() - 4 could wrap below
        // zero and substr would throw.
        ASSERT_GT(bytes.size(), 9u);
        // The explicit length 9 keeps the terminating zero as part of the header: eight visible
        // characters and one NUL. Built from the plain literal, the string would end before that
        // zero.
        EXPECT_EQ(bytes.compare(0, 9, std::string("FCAT 2.1\0", 9)), 0);
        EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string(4, '\xFF'));
        auto catalog = TLQ550_ICatalog::GetCatalog();
        auto stream = catalog->openWriteStream();
        // The reader stops at the end marker: one byte more is left unread.
        const std::string longer = bytes + '\x7F';
        // Starts at -1 so that a reader that accepts the chunk without reporting a length fails
        // the next comparison. For a catalog of 100 bytes the chunk holds 101, and consumed must
        // come back as 100.
        int consumed = -1;
        ASSERT_TRUE(stream->addChunk(longer.data(), static_cast<int>(longer.size()), consumed)) << stream->getError();
        EXPECT_EQ(consumed, static_cast<int>(bytes.size()));
        // The detector is fetched after the commit, once the whole catalog has been accepted.
        ASSERT_TRUE(stream->commit()) << stream->getError();
        auto detector = catalog->getDetector();
        ASSERT_TRUE(detector);
        EXPECT_EQ(detector->numberOfAttributes(), f.attributes);
        // The value counts use a negative number for "not stated", so 0 would be checked as a real
        // count.
        if (f.outputLocationValues >= 0)
        {
            EXPECT_EQ(detector->getNamedAttribute("output_location")->toSymbolicAtrribute()->numberOfSymbols(),
                      f.outputLocationValues);
        }
        if (f.inputLocationValues >= 0)
        {
            EXPECT_EQ(detector->getNamedAttribute("input_location")->toSymbolicAtrribute()->numberOfSymbols(),
                      f.inputLocationValues);
        }
        if (!f.everyCatalogWrites.empty())
        {
            EXPECT_NE(Serialize(detector).find(f.everyCatalogWrites), std::string::npos);
        }
        // Every catalog of a family declares the same attributes and values.
        EXPECT_EQ(DeclaredAttributes(bytes), vocabulary);
    }
}

// Module and driver catalogs mark every value available and hold no
// availability rules, so merging them leaves a configuration with its own
// catalog's availability.
TEST_P(FamilyCatalogsTest, ModuleAndDriverCatalogsOfferEveryValue)
{
    for (const std::string& key : ModuleAndDriverKeys())
    {
        auto detector = Load(BlobOf(key));
        ASSERT_TRUE(detector) << key;
        const std::vector<std::string> rules = AllRules(detector);
        // The two counts are added and compared with 0, so a single rule of either kind fails the
        // catalog.
        EXPECT_EQ(Count(rules, "SC_UNAVAILABLE_") + Count(rules, "SC_UNSUPPORTED_"), 0u) << key;
        for (int i = 0; i < detector->numberOfAttributes(); ++i)
        {
            auto symbolic = detector->getAttribute(i)->toSymbolicAtrribute();
            // Attributes that are not symbolic convert to null; they have no value list to check
            // and are passed over.
            if (!symbolic)
                continue;
            for (int v = 0; v < symbolic->numberOfSymbols(); ++v)
            {
                // getSymbol reports availability through its second argument. Starting at false
                // means that a value whose flag is left unset counts as unavailable and fails.
                bool available = false;
                const std::string value = symbolic->getSymbol(v, available);
                EXPECT_TRUE(available) << key << ": " << symbolic->getName() << " " << value;
            }
        }
    }
}

// ---- Stated lengths, labels and rule counts

TEST_P(FamilyCatalogsTest, StatedCatalogs)
{
    const FamilyFacts& f = Facts();
    long moduleRules = 0;
    for (const StatedCatalog& row : f.stated)
    {
        SCOPED_TRACE(row.key);
        // Each column of a row can be left unstated on its own: a size of 0, a negative rule or
        // label count, or no label list skips that check. A rule count of 0 is a real statement
        // and demands a catalog without rules.
        if (row.size != 0)
        {
            EXPECT_EQ(Caps().GetBufferSize(row.key), row.size);
        }
        auto detector = Load(BlobOf(row.key));
        ASSERT_TRUE(detector);
        const std::vector<std::string> rules = AllRules(detector);
        if (row.rules >= 0)
        {
            EXPECT_EQ(rules.size(), static_cast<size_t>(row.rules));
        }
        if (row.labelCount >= 0)
        {
            EXPECT_EQ(DeclaredLabels(BlobOf(row.key)).size(), static_cast<size_t>(row.labelCount));
        }
        if (row.labels)
        {
            EXPECT_EQ(DeclaredLabels(BlobOf(row.key)), *row.labels);
        }
        // Adds to the sum just the rows for single modules. rfind with position 0 is a test for
        // the prefix, a '$' marks a configuration of several modules, and DEFAULT is excluded by
        // name. A key such as "A$B" or one starting with "DRIVER_" is still checked above but adds
        // nothing here.
        if (row.key.rfind("DRIVER_", 0) != 0 && row.key.find('$') == std::string::npos && row.key != "DEFAULT")
            moduleRules += static_cast<long>(rules.size());
    }
    if (f.statedModuleRules >= 0)
    {
        EXPECT_EQ(moduleRules, f.statedModuleRules);
    }

    // The first key of a group is the reference for the others. Equal bytes must still sit in
    // separate buffers, which is why the contents are compared through BlobOf and the addresses
    // through GetConfiguration. The first key is not compared with itself, since its address is
    // bound to be the same.
    for (const std::vector<std::string>& group : f.sameBytes)
        for (const std::string& key : group)
        {
            // Written as a boolean check so that a failure prints the key and not two binary
            // catalogs.
            EXPECT_TRUE(BlobOf(key) == BlobOf(group[0])) << key;
            if (key != group[0])
            {
                EXPECT_NE(Caps().GetConfiguration(key), Caps().GetConfiguration(group[0])) << key;
            }
        }

    long moduleAndDriver = 0;
    for (const std::string& key : ModuleAndDriverKeys())
        moduleAndDriver += Caps().GetBufferSize(key);
    if (f.moduleAndDriverLength >= 0)
    {
        EXPECT_EQ(moduleAndDriver, f.moduleAndDriverLength);
    }
    if (f.totalLength >= 0)
    {
        // Starts from the sum for modules and drivers, so the stated total covers these and the
        // configurations together.
        long total = moduleAndDriver;
        for (const std::string& id : f.configurations)
            total += Caps().GetBufferSize(id);
        EXPECT_EQ(total, f.totalLength);
    }
}

TEST_P(FamilyCatalogsTest, ConfigurationCatalogs)
{
    const ConfigurationCatalogFacts& f = Facts().configurationCatalogs;
    // The start values lie outside the expected lengths, so the first configuration replaces both.
    // With an empty configuration list they would remain 1073741824 and 0 and fail against stated
    // lengths.
    int shortest = 1 << 30;
    int longest = 0;
    long total = 0;
    long rules = 0;
    long unavailable = 0;
    std::set<int> lengths;
    for (const std::string& id : Facts().configurations)
    {
        SCOPED_TRACE(id);
        const int size = Caps().GetBufferSize(id);
        shortest = std::min(shortest, size);
        longest = std::max(longest, size);
        total += size;
        lengths.insert(size);
        auto detector = Load(BlobOf(id));
        ASSERT_TRUE(detector);
        const std::vector<std::string> all = AllRules(detector);
        const size_t unavailableHere = Count(all, "SC_UNAVAILABLE_");
        const size_t unsupportedHere = Count(all, "SC_UNSUPPORTED_");
        // The declared labels are read from the bytes, whereas numberOfLabels further down asks
        // the loaded detector; the two have separate ranges because a catalog may declare a label
        // it does not use.
        const size_t declared = DeclaredLabels(BlobOf(id)).size();
        rules += static_cast<long>(all.size());
        unavailable += static_cast<long>(unavailableHere);
        ExpectWithin(all.size(), f.rulesEach, "rules");
        ExpectWithin(unavailableHere, f.unavailableEach, "unavailable rules");
        if (f.unsupportedAtMost >= 0)
        {
            EXPECT_LE(unsupportedHere, static_cast<size_t>(f.unsupportedAtMost));
        }
        if (f.onlyAvailabilityRules)
        {
            // If the two kinds add up to the whole, there is no rule of another kind. With 40
            // rules, 38 unavailable and 2 unsupported pass, while 38 and 1 reveal a rule that is
            // neither.
            EXPECT_EQ(unavailableHere + unsupportedHere, all.size());
        }
        if (f.oneLabelPerRule)
        {
            EXPECT_EQ(declared, all.size());
        }
        ExpectWithin(declared, f.declaredLabelsEach, "declared labels");
        ExpectWithin(static_cast<size_t>(detector->numberOfLabels()), f.usedLabelsEach, "used labels");
        // These labels have to match one rule in each configuration, so both a missing rule and a
        // doubled one fail.
        for (const std::string& label : f.everyConfigurationOnce)
            EXPECT_EQ(Count(all, label), 1u) << label;
    }
    // Works on signed numbers throughout, so a negative stated value can be tested directly and
    // means that the family gives no figure.
    const auto expectStated = [](long got, long stated, const char* what) {
        if (stated >= 0)
        {
            EXPECT_EQ(got, stated) << what;
        }
    };
    expectStated(shortest, f.lengths.least, "shortest");
    expectStated(longest, f.lengths.most, "longest");
    expectStated(static_cast<long>(lengths.size()), f.distinctLengths, "distinct lengths");
    expectStated(total, f.total, "total");
    expectStated(rules, f.rules, "rules");
    expectStated(unavailable, f.unavailable, "unavailable");
}

TEST_P(FamilyCatalogsTest, RulesOfChosenConfigurations)
{
    // A row states only what matters for its configuration: negative counts are skipped, and an
    // empty list of rules or prefixes makes its loop do nothing.
    for (const RulesCase& c : Facts().rules)
    {
        SCOPED_TRACE(c.configuration);
        auto detector = Load(BlobOf(c.configuration));
        ASSERT_TRUE(detector);
        const std::vector<std::string> rules = AllRules(detector);
        if (c.rules >= 0)
        {
            EXPECT_EQ(rules.size(), static_cast<size_t>(c.rules));
        }
        if (c.unavailable >= 0)
        {
            EXPECT_EQ(Count(rules, "SC_UNAVAILABLE_"), static_cast<size_t>(c.unavailable));
        }
        if (c.unsupported >= 0)
        {
            EXPECT_EQ(Count(rules, "SC_UNSUPPORTED_"), static_cast<size_t>(c.unsupported));
        }
        // Here std::count compares whole rule texts, unlike Count, which is also given beginnings
        // such as SC_UNAVAILABLE_. A rule in heldOnce must not be repeated; a rule in held may be.
        for (const std::string& rule : c.heldOnce)
            EXPECT_EQ(std::count(rules.begin(), rules.end(), rule), 1) << rule;
        for (const std::string& rule : c.held)
            EXPECT_TRUE(std::find(rules.begin(), rules.end(), rule) != rules.end()) << rule;
        for (const std::string& prefix : c.absentPrefixes)
            EXPECT_EQ(Count(rules, prefix), 0u) << prefix;
    }
}

TEST_P(FamilyCatalogsTest, LabelListsFollowTheWalkOverTheTrays)
{
    for (const LabelListCase& c : Facts().labelLists)
        EXPECT_EQ(DeclaredLabels(BlobOf(c.configuration)), c.labels) << c.configuration;
    // DEFAULT is a key of its own, so its catalog is compared with that of the default
    // configuration by declared labels.
    EXPECT_EQ(DeclaredLabels(BlobOf("DEFAULT")), DeclaredLabels(BlobOf(Facts().defaultConfiguration)));
}

// ---- Configuration catalogs and the capability answers

// The availability a configuration ends with, merged with its modules and the
// driver catalogs, is its own catalog's, and it agrees with the capability
// object's answers.
TEST_P(FamilyCatalogsTest, EveryConfigurationAgreesWithTheOptionAnswers)
{
    const FamilyFacts& f = Facts();
    ISystemCapabilities& caps = Caps();
    for (const std::string& id : f.configurations)
    {
        SCOPED_TRACE(id);
        std::string error;
        // The merged detector is what a configuration ends with, and own is its catalog by itself.
        // Comparing the available values of both shows whether merging in the module and driver
        // catalogs changed the availability of any listed attribute.
        auto detector = Merged(id, error);
        ASSERT_TRUE(detector) << error;
        EXPECT_EQ(detector->numberOfAttributes(), f.attributes);
        auto own = Load(BlobOf(id));
        ASSERT_TRUE(own);
        for (const char* attribute :
             {"output_location", "input_location", "stack_method", "staple", "staple_location", "punch",
              "punch_location", "fold", "perfect_bound", "bind_location", "saddle_press", "trimming", "plexity"})
            EXPECT_EQ(AvailableValues(detector, attribute), AvailableValues(own, attribute)) << attribute;

        std::vector<std::string> locations;
        for (const COutputLocation& l : caps.GetOutputLocations(id))
            locations.push_back(l.m_strLocationName);
        // Some trays are offered by the catalogs without being in the capability answer. They are
        // added to the expected list before any sorting, so a family whose trays are compared in
        // order must offer them last.
        locations.insert(locations.end(), f.extraTrays.begin(), f.extraTrays.end());
        std::vector<std::string> offered = AvailableValues(detector, "output_location");
        if (!f.traysInAnswerOrder)
        {
            // The catalog lists the trays in its own order, the capability object in the pool's.
            std::sort(locations.begin(), locations.end());
            std::sort(offered.begin(), offered.end());
        }
        EXPECT_EQ(offered, locations);
        // Each configuration starts with this one feed, and the rows of the modules it holds
        // follow in table order. Nothing is sorted, so the catalog has to list its inputs in the
        // same order.
        std::vector<std::string> feeds = {"PIM1_Tray1"};
        for (const TrayWalkRow& row : f.inputTrays)
            if (Holds(id, row.module))
                feeds.insert(feeds.end(), row.trays.begin(), row.trays.end());
        EXPECT_EQ(AvailableValues(detector, "input_location"), feeds);

        // Gathers the staple options into five facts, each true once a single option supports it.
        // Edge stapling needs an option that does staple and is not at the saddle, so an option of
        // kind NONE does not switch it on whatever its position.
        bool single = false, dual = false, saddle = false, pressed = false, edge = false;
        for (const CStapleOption& o : caps.GetStapleOptions(id))
        {
            single = single || o.kind == CStapleCodes::STAPLEKIND_ONE;
            dual = dual || o.kind == CStapleCodes::STAPLEKIND_TWO;
            saddle = saddle || o.position == CStapleCodes::STAPLEPOSITION_SADDLE;
            pressed = pressed || o.saddlePress == 1;
            edge =
                edge || (o.kind != CStapleCodes::STAPLEKIND_NONE && o.position != CStapleCodes::STAPLEPOSITION_SADDLE);
        }
        const std::vector<std::string> staple = AvailableValues(detector, "staple");
        const std::vector<std::string> stapleLocation = AvailableValues(detector, "staple_location");
        EXPECT_EQ(Available(staple, "ONE"), single);
        EXPECT_EQ(Available(staple, "TWO"), dual);
        // MIXED needs one of the two staple kinds, not both: a configuration offering just ONE
        // must offer MIXED too.
        EXPECT_EQ(Available(staple, "MIXED"), single || dual);
        EXPECT_EQ(Available(stapleLocation, "CENTER"), saddle);
        EXPECT_EQ(Available(AvailableValues(detector, "saddle_press"), "TRUE"), pressed);
        // The twelve positions go on and off together. A single edge option in the answers is
        // enough to expect all of them, even if that option names one position.
        for (const char* position : {"TOP", "LEFT", "RIGHT", "BOTTOM", "TOP_LEFT", "TOP_RIGHT", "LEFT_TOP",
                                     "LEFT_BOTTOM", "RIGHT_TOP", "RIGHT_BOTTOM", "BOTTOM_LEFT", "BOTTOM_RIGHT"})
            EXPECT_EQ(Available(stapleLocation, position), edge) << position;

        // A set, because many options may share one fold code and only its presence matters.
        std::set<int> folds;
        for (const CFoldOption& o : caps.GetFoldOptions(id))
            folds.insert(o.fold);
        const std::vector<std::string> fold = AvailableValues(detector, "fold");
        // Pairs the catalog's value names with the capability codes, as the spellings differ: the
        // names ending in FOLD_IN belong to codes without that ending. NONE is a row like the
        // others, so it must be available exactly when an option with FOLD_NONE exists.
        const struct
        {
            const char* value;
            CFoldCodes::EFoldType code;
        } kFolds[] = {{"NONE", CFoldCodes::FOLD_NONE},
                      {"MULTI_HALF_FOLD", CFoldCodes::FOLD_MULTI_HALF_FOLD},
                      {"MULTI_TRI_FOLD_IN", CFoldCodes::FOLD_MULTI_TRI_FOLD},
                      {"GATE_FOLD", CFoldCodes::FOLD_GATE_FOLD},
                      {"PARALLEL_FOLD", CFoldCodes::FOLD_PARALLEL_FOLD},
                      {"TRI_FOLD_OUT", CFoldCodes::FOLD_TRI_FOLD_OUT},
                      {"TRI_FOLD_IN", CFoldCodes::FOLD_TRI_FOLD},
                      {"HALF_FOLD", CFoldCodes::FOLD_HALF_FOLD},
                      {"Z_FOLD", CFoldCodes::FOLD_Z_FOLD},
                      {"SIMPLE_GATE_FOLD", CFoldCodes::FOLD_SIMPLE_GATE_FOLD}};
        for (const auto& k : kFolds)
            EXPECT_EQ(Available(fold, k.value), folds.count(k.code) == 1) << k.value;

        std::set<int> holes, positions;
        for (const CPunchOption& o : caps.GetPunchOptions(id))
        {
            holes.insert(o.holes);
            positions.insert(o.position);
        }
        const std::vector<std::string> punch = AvailableValues(detector, "punch");
        const std::vector<std::string> punchLocation = AvailableValues(detector, "punch_location");
        EXPECT_EQ(Available(punch, "TWO"), holes.count(CPunchCodes::PUNCHKIND_2_HOLES) == 1);
        EXPECT_EQ(Available(punch, "THREE"), holes.count(CPunchCodes::PUNCHKIND_3_HOLES) == 1);
        EXPECT_EQ(Available(punch, "FOUR"), holes.count(CPunchCodes::PUNCHKIND_4_HOLES) == 1);
        // The catalog's CUSTOM stands against the code PUNCHKIND_STANDARD; the names do not match,
        // the meaning checked here does.
        EXPECT_EQ(Available(punch, "CUSTOM"), holes.count(CPunchCodes::PUNCHKIND_STANDARD) == 1);
        const struct
        {
            const char* value;
            CPunchCodes::EPunchPosition code;
        } kEdges[] = {{"LEFT", CPunchCodes::PUNCHPOSITION_LEFT},
                      {"RIGHT", CPunchCodes::PUNCHPOSITION_RIGHT},
                      {"TOP", CPunchCodes::PUNCHPOSITION_TOP},
                      {"BOTTOM", CPunchCodes::PUNCHPOSITION_BOTTOM}};
        for (const auto& e : kEdges)
        {
            // Two conditions must hold at once for each edge: an option uses that position, and
            // the options carry more than one distinct hole value. With holes holding a single
            // value, all four edges must be unavailable; with two values, all four must be
            // offered.
            EXPECT_EQ(Available(punchLocation, e.value), positions.count(e.code) == 1) << e.value;
            EXPECT_EQ(Available(punchLocation, e.value), holes.size() > 1) << e.value;
        }
        if (f.mixedPunchEdgesNeedHoleCounts)
        {
            // Each count is 0 or 1 on a set, so the sum is above 0 as soon as one of the numbered
            // hole patterns is present. PUNCHKIND_STANDARD alone does not make MIXED available.
            const bool counted = holes.count(CPunchCodes::PUNCHKIND_2_HOLES) +
                                     holes.count(CPunchCodes::PUNCHKIND_3_HOLES) +
                                     holes.count(CPunchCodes::PUNCHKIND_4_HOLES) >
                                 0;
            EXPECT_EQ(Available(punchLocation, "MIXED"), counted);
        }
        if (!f.mixedPunchEdgeModules.empty())
        {
            // The second way to decide MIXED goes by installed modules: one module of the list is
            // enough. A family that sets both facts has to satisfy both.
            const bool unit = std::any_of(f.mixedPunchEdgeModules.begin(), f.mixedPunchEdgeModules.end(),
                                          [&](const std::string& m) { return Holds(id, m); });
            EXPECT_EQ(Available(punchLocation, "MIXED"), unit);
        }

        // One option by itself does not count as binding; it takes at least two. bind_location
        // must then offer six values, and otherwise just NONE, which the exact lists below
        // confirm.
        const bool binding = caps.GetPerfectBindOptions(id).size() > 1;
        const std::vector<std::string> bound = AvailableValues(detector, "perfect_bound");
        EXPECT_EQ(Available(bound, "BOUND"), binding);
        EXPECT_EQ(Available(bound, "MIXED"), binding && f.bindingOffersMixed);
        EXPECT_EQ(AvailableValues(detector, "bind_location").size(), binding ? 6u : 1u);
        if (!binding)
        {
            EXPECT_EQ(bound, std::vector<std::string>{"NONE"});
            EXPECT_EQ(AvailableValues(detector, "bind_location"), std::vector<std::string>{"NONE"});
        }

        if (f.trimmingFollowsTheAnswer)
        {
            // The two flags are independent here: the trim size answers for ONE_SIDE and the
            // finished size for THREE_SIDES, so a configuration may offer one without the other.
            const TrimmingCapabilities trimming = caps.GetTrimmingCapabilities(id);
            const std::vector<std::string> trim = AvailableValues(detector, "trimming");
            EXPECT_EQ(Available(trim, "ONE_SIDE"), trimming.m_iTrimSizeAllowed == 1);
            EXPECT_EQ(Available(trim, "THREE_SIDES"), trimming.m_iFinishedSizeAllowed == 1);
        }
    }
}

// ---- Rules of chosen settings on merged catalogs

TEST_P(FamilyCatalogsTest, ChosenSettingsBreakTheRulesTheyShould)
{
    const FamilyFacts& f = Facts();
    // A family without settings fails instead of passing with nothing checked.
    ASSERT_FALSE(f.settings.empty());
    const Symbolic plainJob = With(SharedPlainJob(), f.plainJob);
    // Merging is done once per configuration and kept for later rows. The reference taken in the
    // loop makes the assignment land in the map; a new key starts as null, which is what triggers
    // the merge.
    std::map<std::string, std::shared_ptr<TLQ550_IDetector>> detectors;
    for (const SettingsCase& c : f.settings)
    {
        SCOPED_TRACE(c.name);
        auto& detector = detectors[c.configuration];
        if (!detector)
        {
            std::string error;
            detector = Merged(c.configuration, error);
            ASSERT_TRUE(detector) << error;
        }
        // Settings are laid over one another in order: the plain job, the switches for the
        // configuration's modules, then the row's own values, which win because they are assigned
        // last. Working on copies keeps one row's changes out of the next.
        Symbolic job = plainJob;
        SwitchModules(c.configuration, f.moduleSwitches, job);
        for (const auto& setting : c.symbolic)
            job[setting.first] = setting.second;
        Numeric sizes = f.plainSizes;
        for (const auto& setting : c.numeric)
            sizes[setting.first] = setting.second;
        // Sorted so that a row may name its broken rules in any order; the result it is compared
        // with has to be in sorted order.
        Labels want = c.broken;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(f.brokenPerRule ? BrokenPerRule(detector, job, sizes) : Broken(detector, job, sizes), want);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, FamilyCatalogsTest, ::testing::ValuesIn(EveryFamily()), FamilyName);

}  // namespace
