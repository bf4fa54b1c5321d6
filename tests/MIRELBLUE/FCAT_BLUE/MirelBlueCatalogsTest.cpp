/*
 * Checks the Mirel Blue family's binary rule catalogs: the attributes they declare, the rules they
 * hold and the order of their labels. Each test fetches a catalog's bytes by key through
 * Catalogs::BlobOf, then either searches those bytes directly for names, bounds and order, or
 * loads them into a detector and asks it for rules and available values. Module and driver
 * catalogs go by a fixed name, configuration catalogs by the identifiers that AllConfigurations
 * builds. The tests share no state, so they can run in any order.
 */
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
#include "MirelBlueTestConfigurations.h"
#include "MirelBlueCapabilities.h"

using namespace vek::iface::fcat;

using namespace fcattest;

namespace
{

using Catalogs = fcattest::FamilyCatalogs<CMirelBlueCapabilities>;

// The 12 module names, each a catalog key of its own.
const char* const kModuleKeys[] = {"BookletFinisherQ7",     "CopyTray",           "FolderY9",
                                   "InnerBookletTrimmerQ7", "MirelBlue",          "OptionalPuncher",
                                   "OptionalPuncherNH7",    "OptionalPuncherNX7", "OptionalPuncherNY7",
                                   "OptionalPuncherNZ7",    "PuncherL4",          "StapleFinisherQ7"};

// The rules of one type, by prefix of their text.
std::vector<std::string> WithPrefix(const std::vector<std::string>& rules, const std::string& prefix)
{
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test; a prefix that occurs later in the rule does not count.
    for (const std::string& rule : rules)
        if (rule.rfind(prefix, 0) == 0)
            out.push_back(rule);
    return out;
}

// The bytes of the symbolic and numeric attribute sections.
std::string Declarations(const std::string& bytes)
{
    // The attribute sections come first in a catalog, so everything ahead of the label section is
    // the declarations. Labels and rules differ from catalog to catalog and must stay out of the
    // comparison below.
    return bytes.substr(0, LabelsOffset(bytes));
}

TEST(MirelBlueCatalogsTest, TheFamilysOwnVocabulary)
{
    // The length 29 counts the 28 characters of a tray name and its terminating NUL. Without the
    // explicit length the string would end before the NUL, and a longer name that begins the same
    // way could match.
    const std::string bytes = Catalogs::BlobOf("CopyTray");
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
        // The NUL belongs to the search key for two reasons: it keeps a longer name from matching,
        // and it makes at + name.size() the first byte of the integers that follow the name.
        const std::string name = std::string(b.name) + '\0';
        const size_t at = bytes.find(name);
        ASSERT_NE(at, std::string::npos) << b.name;
        const std::vector<int> ints = IntsFrom(bytes, at + name.size());
        // Stops the test before begin() + 2 could run past the end of a shorter list.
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
    // Together with the two driver keys this makes 14 catalogs. CopyTray is among them and is
    // compared with itself.
    std::vector<std::string> keys(std::begin(kModuleKeys), std::end(kModuleKeys));
    keys.push_back("DRIVER_GENERAL");
    keys.push_back("DRIVER_FAMILY");
    for (const std::string& key : keys)
        EXPECT_TRUE(Declarations(Catalogs::BlobOf(key)) == declarations) << key;
}

// ---- Stated lengths, labels and rule counts

TEST(MirelBlueCatalogsTest, ModuleAndDriverCatalogs)
{
    // 33 labels of rules and five that no rule carries.
    const std::vector<std::string> general = DeclaredLabels(Catalogs::BlobOf("DRIVER_GENERAL"));
    EXPECT_EQ(general.size(), 38u);
    // A count of exactly one shows both that the label is declared and that it is not declared
    // twice.
    for (const char* unused : {"DG_BOOKLETPAGEORDER", "DG_PAGESPERSHEETPAGEPROGRAMMER", "DG_COVERSPAGEPROGRAMMER",
                               "DG_BOOKLETPAGEPROGRAMMER", "DG_BOOKLETPAGESPERSHEET_1"})
        EXPECT_EQ(std::count(general.begin(), general.end(), unused), 1) << unused;

    // Every kit repeats the punch unit's rules.
    const std::vector<std::string> unit = AllRules(Load(Catalogs::BlobOf("OptionalPuncher")));
    // A kit may add rules of its own, so the loop asks only that each rule of the unit occurs
    // exactly once in the kit. By the counts in MirelBlueFacts, the unit has 14 rules, NX7 and NH7
    // have 16, and NY7 and NZ7 have 18.
    for (const char* kit : {"OptionalPuncherNX7", "OptionalPuncherNY7", "OptionalPuncherNZ7", "OptionalPuncherNH7"})
    {
        const std::vector<std::string> rules = AllRules(Load(Catalogs::BlobOf(kit)));
        for (const std::string& rule : unit)
            EXPECT_EQ(std::count(rules.begin(), rules.end(), rule), 1) << kit << " " << rule;
    }
}

TEST(MirelBlueCatalogsTest, ConfigurationCatalogs)
{
    for (const std::string& id : mirelbluetest::AllConfigurations())
    {
        SCOPED_TRACE(id);
        const std::vector<std::string> all = AllRules(Load(Catalogs::BlobOf(id)));
        // Type 2 rules only where the folder is, each at its tray alone.
        const std::vector<std::string> unsupported = WithPrefix(all, "SC_UNSUPPORTED_");
        // Tests both directions at once: a configuration with the folder must have at least one
        // such rule, and one without it must have none. For the latter the loop below has nothing
        // to check.
        EXPECT_EQ(unsupported.empty(), !Holds(id, "FolderY9"));
        for (const std::string& rule : unsupported)
            EXPECT_NE(rule.find(" output_location{FolderY9_Tray} "), std::string::npos) << rule;
    }
    // The saddle tray is part of the declared vocabulary, as the first test shows, yet it is not
    // among the values offered here. Declared and available values are therefore different sets.
    const std::vector<std::string> offered =
        AvailableValues(Load(Catalogs::BlobOf("BookletFinisherQ7$MirelBlue")), "output_location");
    EXPECT_EQ(offered, (std::vector<std::string>{"BookletFinisherQ7_UpperTray", "BookletFinisherQ7_LowerTray",
                                                 "BookletFinisherQ7_SampleTray"}));
}

TEST(MirelBlueCatalogsTest, FourHolesAndCustomWithTheFolder)
{
    const std::string id = "BookletFinisherQ7$FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNH7$PuncherL4";
    auto detector = Load(Catalogs::BlobOf(id));
    EXPECT_EQ(AvailableValues(detector, "punch"), (std::vector<std::string>{"NONE", "FOUR", "CUSTOM"}));
    const std::vector<std::string> rules = AllRules(detector);
    EXPECT_EQ(
        std::count(rules.begin(), rules.end(), "SC_UNSUPPORTED_PUNCH: output_location{FolderY9_Tray} punch{FOUR}"), 1);
    EXPECT_EQ(std::count(rules.begin(), rules.end(),
                         "SC_UNSUPPORTED_PUNCH_LOCATION: output_location{FolderY9_Tray} punch_location{MIXED}"),
              1);
    const std::vector<std::string> labels = DeclaredLabels(Catalogs::BlobOf(id));
    const auto unavailable = std::find(labels.begin(), labels.end(), "SC_UNAVAILABLE_PUNCH");
    const auto unsupported = std::find(labels.begin(), labels.end(), "SC_UNSUPPORTED_PUNCH");
    ASSERT_NE(unavailable, labels.end());
    ASSERT_NE(unsupported, labels.end());
    // Iterators into one vector compare by position. The unavailable label comes first when the
    // walk over the punch values meets an unavailable one before FOUR, the value refused at the
    // folder's tray. Stack methods go the other way round: OFFSET, refused at the tray, comes
    // before the unavailable MIXED.
    EXPECT_LT(unavailable, unsupported);
}

// The label list of a configuration follows a walk over the attributes'
// values in declared order: each value brings in the label of the rule that
// names it, type 2 or type 1.
TEST(MirelBlueCatalogsTest, LabelsInTheOrderOfTheWalk)
{
    // The order of these names matters as much as their presence, because the finished walk is
    // compared with the whole label list, position by position.
    const char* const kWalked[] = {"output_location", "input_location", "stack_method",   "staple",
                                   "staple_location", "punch",          "punch_location", "fold",
                                   "perfect_bound",   "bind_location",  "saddle_press",   "trimming"};
    // Expected to reach 30, the number of configurations with the folder. AllConfigurations builds
    // 61 sets: 40 with the booklet finisher, 20 with the staple finisher and the copy tray alone.
    // The folder is in half of the 60 sets that have a finisher.
    int withUnsupportedFirst = 0;
    for (const std::string& id : mirelbluetest::AllConfigurations())
    {
        SCOPED_TRACE(id);
        auto detector = Load(Catalogs::BlobOf(id));
        const std::vector<std::string> rules = AllRules(detector);
        std::vector<std::string> walk;
        for (const char* attribute : kWalked)
        {
            std::string upper = attribute;
            std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
            auto symbolic = detector->getNamedAttribute(attribute)->toSymbolicAtrribute();
            for (int i = 0; i < symbolic->numberOfSymbols(); ++i)
            {
                // Filled by getSymbol but not consulted: unavailable values have to be walked too,
                // since they are the ones that bring in the SC_UNAVAILABLE_ labels.
                bool available = false;
                const std::string value = symbolic->getSymbol(i, available);
                for (const std::string& rule : rules)
                {
                    // "LABEL: ... attribute{A,B} ..." names the value of that attribute.
                    const size_t at = rule.find(std::string(" ") + attribute + "{");
                    // The space before the name and the brace after it make the match exact: "
                    // punch{" does not find "punch_location{". No match means that the rule does
                    // not name this attribute.
                    if (at == std::string::npos)
                        continue;
                    const size_t open = rule.find('{', at), close = rule.find('}', at);
                    // Commas at both ends let the first and last values be found like those in
                    // between, and only whole values match. In fold{GATE_FOLD,SIMPLE_GATE_FOLD} a
                    // plain search for GATE_FOLD would also hit the second value.
                    const std::string values = "," + rule.substr(open + 1, close - open - 1) + ",";
                    if (values.find("," + value + ",") == std::string::npos)
                        continue;
                    // A type 2 rule names the tray too; only its own attribute counts.
                    const std::string label = rule.substr(0, rule.find(':'));
                    // While output_location is walked, FolderY9_Tray also turns up in a rule such
                    // as SC_UNSUPPORTED_STACK_METHOD. That label has to wait until stack_method is
                    // walked, or it would enter the list too early.
                    if (label != "SC_UNAVAILABLE_" + upper && label != "SC_UNSUPPORTED_" + upper)
                        continue;
                    // A rule that names several values is met once for each of them; only the
                    // first meeting fixes the label's place.
                    if (std::find(walk.begin(), walk.end(), label) == walk.end())
                        walk.push_back(label);
                }
            }
        }
        EXPECT_EQ(DeclaredLabels(Catalogs::BlobOf(id)), walk);
        const auto offset = std::find(walk.begin(), walk.end(), "SC_UNSUPPORTED_STACK_METHOD");
        // The check against the end must come before offset[1] is read, as the label may be the
        // last of the list. Only a label directly behind it counts.
        if (offset != walk.end() && offset + 1 != walk.end() && offset[1] == "SC_UNAVAILABLE_STACK_METHOD")
            ++withUnsupportedFirst;
    }
    // Offset stacking is refused at the folder's tray before "MIXED" is unavailable.
    EXPECT_EQ(withUnsupportedFirst, 30);
}

}  // namespace
