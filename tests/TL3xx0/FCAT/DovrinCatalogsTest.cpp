/*
 * Checks the Dovrin catalogs themselves. Each catalog is read and written back, then the
 * configurations are merged with their module and driver catalogs through Catalogs::Merged(), and
 * the resulting detector is asked which values it offers and which rules a job breaks. The
 * expected trays come from CDovrinCapabilities, so catalogs and capabilities have to agree. The
 * last test takes its job and module switches from DovrinFacts().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DovrinCapabilities.h"
#include "DovrinFacts.h"
#include "DovrinTestConfigurations.h"
#include "FamilyCatalogTestSupport.h"
#include "PrinterConfigurationServices.h"

using namespace vek::iface::fcat;

using namespace dovrintest;
using namespace fcattest;

namespace
{

// Modules without a catalog of their own are passed over.
using Catalogs = fcattest::FamilyCatalogs<CDovrinCapabilities, MissingCatalog::Skip>;

// Left out of the summed length in LengthsOfTheModuleCatalogs, though their own lengths still have
// to lie within its bounds.
const char* const kStaplingModules[] = {"ExternalFinisher", "Finisher", "StackerStapler"};

// ---- Every catalog as a whole

TEST(DovrinCatalogsTest, EveryCatalogReadsToItsEndAndWritesBackTheSameBytes)
{
    for (const std::string& key : AllCatalogKeys())
    {
        SCOPED_TRACE(key);
        const std::string bytes = Catalogs::BlobOf(key);
        ASSERT_FALSE(bytes.empty());
        auto catalog = TLQ550_ICatalog::GetCatalog();
        auto stream = catalog->openWriteStream();
        ASSERT_TRUE(FeedWhole(stream, bytes)) << stream->getError();
        ASSERT_TRUE(stream->commit()) << stream->getError();
        auto detector = catalog->getDetector();
        ASSERT_TRUE(detector);
        // Asserted before the lookups by index, the last of which needs 69 attributes.
        ASSERT_EQ(detector->numberOfAttributes(), 69);
        EXPECT_EQ(detector->getAttribute(0)->getName(), "output_location");
        EXPECT_EQ(detector->getAttribute(59)->getName(), "drv_enable_OEM");
        EXPECT_TRUE(detector->getAttribute(60)->isNumeric());
        EXPECT_EQ(detector->getAttribute(60)->getName(), "number_of_sheets");
        EXPECT_EQ(detector->getAttribute(68)->getName(), "drv_copy_count");

        // The reader keeps the labels that rules use; a label only listed is
        // dropped ("DRIVER_GENERAL" and "DRIVER_FAMILY" list such labels).
        size_t unlisted = 0;
        // Collects the labels the reader kept, then adds up what the dropped ones took in the
        // file: the characters of each label and one byte more, so 15 for a label of 14
        // characters.
        std::set<std::string> used;
        for (int i = 0; i < detector->numberOfLabels(); ++i)
            used.insert(detector->getLabel(i));
        for (const std::string& label : DeclaredLabels(bytes))
            if (!used.count(label))
                unlisted += label.size() + 1;
        const bool driverCatalog = key == "DRIVER_GENERAL" || key == "DRIVER_FAMILY";
        // Only the two driver catalogs may lose labels. Without this check a label dropped
        // elsewhere would merely send that catalog down the weaker comparison below.
        EXPECT_EQ(unlisted > 0, driverCatalog);

        const std::string again = Serialize(detector);
        if (unlisted == 0)
        {
            // A plain comparison, because EXPECT_EQ would print both catalogs in full when they
            // differ.
            EXPECT_TRUE(again == bytes) << "written again, the catalog differs";
            continue;
        }
        // The bytes cannot match when labels were dropped. Instead the length may differ by
        // exactly those labels, the rules must survive a second reading, and writing once more
        // must change nothing.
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
        auto detector = Catalogs::Merged(c.identifier, error);
        ASSERT_TRUE(detector) << c.identifier << ": " << error;
        // Module and driver catalogs mark everything available, so the
        // configuration's own marks stand: its trays and the error bin.
        std::set<std::string> trays = {"Dovrin_ErrorBin"};
        // GetOutputLocations() does not list the error bin, which is why the set starts with it.
        for (const COutputLocation& location : Catalogs::Filled().GetOutputLocations(c.identifier))
            trays.insert(location.m_strLocationName);
        EXPECT_EQ(AvailableValueSet(detector, "output_location"), trays) << c.identifier;
        EXPECT_EQ(AvailableValueSet(detector, "input_location"), std::set<std::string>{"PIM1_Tray1"});
    }

    // Values on offer after the merge, compared as whole sets, so a surplus value fails as well as
    // a lacking one. The kits show in the punch rows: THREE comes with the US kit and FOUR with
    // the ROW kit. Wherever a row offers more than NONE, it offers MIXED too.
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
        auto detector = Catalogs::Merged(row.configuration, error);
        ASSERT_TRUE(detector) << error;
        EXPECT_EQ(AvailableValueSet(detector, row.attribute), row.available)
            << row.configuration << " " << row.attribute;
    }
}

// ---- Lengths

TEST(DovrinCatalogsTest, LengthsOfTheModuleCatalogs)
{
    // Sums the module, configuration and driver catalogs, and the stapling modules a second time
    // on their own, so that their share can be taken off at the end.
    long total = 0;
    long stapling = 0;
    for (const char* module : kModuleKeys)
    {
        const int size = Catalogs::Filled().GetBufferSize(module);
        // The lower bound is the length that DovrinFacts() states for Puncher_Punchkit_US.
        EXPECT_GE(size, 6148) << module;
        EXPECT_LE(size, 9367) << module;
        total += size;
        // The std::string makes find compare characters; with a const char* it would compare
        // pointers.
        if (std::find(std::begin(kStaplingModules), std::end(kStaplingModules), std::string(module)) !=
            std::end(kStaplingModules))
            stapling += size;
    }
    for (const Configuration& c : AllConfigurations())
        total += Catalogs::Filled().GetBufferSize(c.identifier);
    total += Catalogs::Filled().GetBufferSize("DRIVER_FAMILY") + Catalogs::Filled().GetBufferSize("DRIVER_GENERAL");
    // Every catalog but the three stapling modules has its stated length;
    // those three carry staple layout rules of our own (catalogs/Stapling.rules).
    EXPECT_EQ(total - stapling, 746998);
}

// ---- Rules of chosen configurations

// Every configuration with the plain job, delivered automatically (no tray)
// and to each tray it offers, face direction and sheet order left automatic
// as the store's defaults are: no rule fires anywhere.
TEST(DovrinCatalogsTest, ThePlainJobBreaksNoRuleInAnyConfigurationOrTray)
{
    const familyfacts::FamilyFacts facts = DovrinFacts();
    const std::map<std::string, std::string> plainJob =
        familyfacts::With(familyfacts::SharedPlainJob(), facts.plainJob);
    // Grouped by tray and labels, so one broken rule gives one line with a count instead of a
    // failure for each configuration.
    std::map<std::string, std::set<std::string>> firing;  // "tray: labels" -> configurations
    for (const Configuration& c : AllConfigurations())
    {
        std::string error;
        auto detector = Catalogs::Merged(c.identifier, error);
        ASSERT_TRUE(detector) << error;
        std::map<std::string, std::string> job = plainJob;
        SwitchModules(c.identifier, facts.moduleSwitches, job);
        // The empty name must come first. The job is kept from tray to tray and "output_location"
        // is set only for a named tray, so a later empty entry would run with the tray before it.
        std::vector<std::string> trays = {"", "Dovrin_ErrorBin"};
        for (const COutputLocation& location : Catalogs::Filled().GetOutputLocations(c.identifier))
            trays.push_back(location.m_strLocationName);
        for (const std::string& tray : trays)
        {
            if (!tray.empty())
                job["output_location"] = tray;
            std::string labels;
            // The two attributes named here are the ones left automatic.
            for (const std::string& label : Broken(detector, job, facts.plainSizes, {"face_direction", "sheet_order"}))
                labels += " " + label;
            if (!labels.empty())
                firing[(tray.empty() ? "automatic" : tray) + ":" + labels].insert(c.identifier);
        }
    }
    std::string listing;
    for (const auto& entry : firing)
        listing += entry.first + " in " + std::to_string(entry.second.size()) + " configurations\n";
    // Compared with an empty text so that a failure prints the whole listing.
    EXPECT_EQ(listing, "");
}

}  // namespace
