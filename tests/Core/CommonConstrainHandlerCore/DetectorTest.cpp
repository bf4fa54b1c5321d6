// Detector loading: which catalogs a configuration merges, and refusals.
#include <set>
#include <string>

#include "ConstraintTestSupport.h"

namespace
{
using namespace vek::iface::fcat;

std::string Catalog(const std::string& attribute)
{
    return CompileCatalog("symbolic " + attribute + " A B\nrule 1 R_" + attribute + " : " + attribute + " A\n");
}

std::set<std::string> Attributes(const std::shared_ptr<TLQ550_IDetector>& detector)
{
    std::set<std::string> names;
    for (int i = 0; detector && i < detector->numberOfAttributes(); ++i)
        names.insert(detector->getAttribute(i)->getName());
    return names;
}

class DetectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        capabilities.defaultConfiguration = "Cfg$ModA";
        capabilities.blobs = {
            {"Cfg$ModA", Catalog("cfg")},       {"Other$ModB", Catalog("other")}, {"ModA", Catalog("mod_a")},
            {"ModB", Catalog("mod_b")},         {"DRIVER_GENERAL", Catalog("general")},
            {"DRIVER_FAMILY", Catalog("family")}, {"DEFAULT", Catalog("wrong")},  {"", Catalog("empty")},
            {"Other$$ModB", Catalog("other2")},
        };
    }
    CatalogCapabilities capabilities;
};

TEST_F(DetectorTest, WhatEachIdentifierMerges)
{
    struct Case
    {
        const char* identifier;
        std::set<std::string> attributes;
    };
    const Case kCases[] = {
        {"DEFAULT", {"cfg", "mod_a", "general", "family"}},
        {"Other$ModB", {"other", "mod_b", "general", "family"}},
        {"Unknown$ModB", {"cfg", "mod_a", "general", "family"}},
        {"Other$$ModB", {"other2", "mod_b", "general", "family"}},
        {"ModA", {"mod_a", "general", "family"}},
    };
    CDetector loader(&capabilities);
    for (const Case& c : kCases)
        EXPECT_EQ(Attributes(loader.CreateDetector(c.identifier)), c.attributes) << c.identifier;
    EXPECT_GT(capabilities.initCalls, 0);
}

TEST_F(DetectorTest, HasConfigurationAsksForTheKeyItself)
{
    CDetector loader(&capabilities);
    EXPECT_TRUE(loader.HasConfiguration("ModA"));
    EXPECT_TRUE(loader.HasConfiguration("Other$ModB"));
    EXPECT_FALSE(loader.HasConfiguration("Unknown"));
    capabilities.blobs.erase("DEFAULT");
    EXPECT_FALSE(loader.HasConfiguration("DEFAULT"));
    EXPECT_EQ(loader.GetDefaultConfigurationString(), "Cfg$ModA");
    EXPECT_FALSE(CDetector(nullptr).HasConfiguration("ModA"));
}

TEST_F(DetectorTest, ARefusedCatalogGivesNoDetector)
{
    CDetector loader(&capabilities);
    ASSERT_FALSE(Attributes(loader.CreateDetector("DEFAULT")).empty());
    struct Case
    {
        const char* key;
        const char* what;
    };
    const Case kCases[] = {
        {"Cfg$ModA", "the configuration catalog cut short"},
        {"ModA", "a module catalog cut short"},
        {"DRIVER_FAMILY", "the family catalog cut short"},
    };
    for (const Case& c : kCases)
    {
        const std::string whole = capabilities.blobs[c.key];
        capabilities.blobs[c.key] = whole.substr(0, whole.size() / 2);
        EXPECT_EQ(loader.CreateDetector("DEFAULT"), nullptr) << c.what;
        capabilities.blobs[c.key] = "FCAT 2.1" + std::string(1, '\0') + "garbage";
        EXPECT_EQ(loader.CreateDetector("DEFAULT"), nullptr) << c.what;
        capabilities.blobs[c.key] = whole;
        EXPECT_FALSE(Attributes(loader.CreateDetector("DEFAULT")).empty()) << c.what;
    }
}

TEST_F(DetectorTest, NoDefaultCatalogGivesNoDetector)
{
    capabilities.defaultConfiguration = "Missing";
    CDetector loader(&capabilities);
    EXPECT_EQ(loader.CreateDetector("Unknown"), nullptr);
    EXPECT_EQ(loader.CreateDetector("DEFAULT"), nullptr);
    EXPECT_EQ(CDetector(nullptr).CreateDetector("DEFAULT"), nullptr);
}

TEST_F(DetectorTest, TheHandlerSelectsThroughTheLoader)
{
    CNewConstraintHandler handler(&capabilities);
    EXPECT_FALSE(handler.HasDetector());
    EXPECT_EQ(handler.GetCurrentConfiguration(), "");
    handler.SelectConfiguration("Other$ModB");
    EXPECT_EQ(handler.GetCurrentConfiguration(), "Other$ModB");
    EXPECT_TRUE(handler.HasDetector());
    handler.SelectConfiguration("DEFAULT");
    EXPECT_EQ(handler.GetCurrentConfiguration(), "DEFAULT");
    const int calls = capabilities.initCalls;
    handler.SelectDefaultConfiguration();
    EXPECT_EQ(capabilities.initCalls, calls);  // "DEFAULT" is current: nothing reloads
    // A configuration whose catalog is refused: no detector, old identifier kept.
    capabilities.blobs["Other$ModB"] = "FCAT";
    handler.SelectConfiguration("Other$ModB");
    EXPECT_FALSE(handler.HasDetector());
    EXPECT_EQ(handler.GetCurrentConfiguration(), "DEFAULT");
    EXPECT_EQ(handler.Resolve(nullptr, DS_DIALOG, DT_COPY, ""), RESOLVERRESULT_NOT_INITIALIZED);
}

}  // namespace
