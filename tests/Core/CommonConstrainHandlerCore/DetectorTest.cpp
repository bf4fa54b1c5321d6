// Detector loading: which catalogs a configuration merges, and refusals.
#include <set>
#include <string>
#include <vector>

#include "AReadStream.h"
#include "ConstraintTestSupport.h"
#include "FcatTestSupport.h"
#include "StringServices.h"

namespace
{
using namespace vek::iface::fcat;

// The attribute name marks the catalog: Catalog("cfg") declares cfg with the values A and B and a
// rule labelled R_cfg, so the names found in a detector tell which catalogs went into it.
std::string Catalog(const std::string& attribute)
{
    return CompileCatalog("symbolic " + attribute + " A B\nrule 1 R_" + attribute + " : " + attribute + " A\n");
}

// A null detector gives an empty set. Order and repeats are lost, so a comparison shows which
// catalogs were merged, not in which order or how often.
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
        // The default configuration has a catalog under its whole identifier, "Cfg$ModA", and none
        // under "Cfg" alone. The entry under "DEFAULT" is a decoy: its attribute "wrong" would
        // show up if the loader took that word as a key instead of turning it into the default
        // configuration.
        capabilities.defaultConfiguration = "Cfg$ModA";
        capabilities.blobs = {
            {"Cfg$ModA", Catalog("cfg")},
            {"Other$ModB", Catalog("other")},
            {"ModA", Catalog("mod_a")},
            {"ModB", Catalog("mod_b")},
            {"DRIVER_GENERAL", Catalog("general")},
            {"DRIVER_FAMILY", Catalog("family")},
            {"DEFAULT", Catalog("wrong")},
            {"", Catalog("empty")},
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
    // "Other$ModB" takes the catalog of the whole identifier, then that of its module, then the
    // two DRIVER ones. "Unknown$ModB" has no catalog of its own, so the whole default
    // configuration replaces it and mod_b is absent although ModB exists.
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
    // No fallback applies here: the same identifier given to CreateDetector would load the default
    // configuration.
    EXPECT_FALSE(loader.HasConfiguration("Unknown"));
    capabilities.blobs.erase("DEFAULT");
    EXPECT_FALSE(loader.HasConfiguration("DEFAULT"));
    EXPECT_EQ(loader.GetDefaultConfigurationString(), "Cfg$ModA");
    EXPECT_FALSE(CDetector(nullptr).HasConfiguration("ModA"));
}

TEST_F(DetectorTest, ARefusedCatalogGivesNoDetector)
{
    CDetector loader(&capabilities);
    // Shows that the untouched catalogs load, so a null detector below can only come from the
    // changed bytes.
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
        // A copy, not a reference, because the entry is overwritten twice before it is put back.
        const std::string whole = capabilities.blobs[c.key];
        capabilities.blobs[c.key] = whole.substr(0, whole.size() / 2);
        EXPECT_EQ(loader.CreateDetector("DEFAULT"), nullptr) << c.what;
        // The zero byte is added as a string of length one, since a zero inside the literal would
        // end the text there and drop the rest.
        capabilities.blobs[c.key] = "FCAT 2.1" + std::string(1, '\0') + "garbage";
        EXPECT_EQ(loader.CreateDetector("DEFAULT"), nullptr) << c.what;
        capabilities.blobs[c.key] = whole;
        // Loading works again with the same loader once the bytes are restored, so a refusal is
        // not remembered.
        EXPECT_FALSE(Attributes(loader.CreateDetector("DEFAULT")).empty()) << c.what;
    }
}

// "Missing" has no entry in the blobs, so the fallback for an unknown identifier finds nothing
// either. Null capabilities end in the same result, not in a crash.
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
    // Constructing the handler loads nothing; a detector exists only after a configuration is
    // selected.
    EXPECT_FALSE(handler.HasDetector());
    EXPECT_EQ(handler.GetCurrentConfiguration(), "");
    handler.SelectConfiguration("Other$ModB");
    EXPECT_EQ(handler.GetCurrentConfiguration(), "Other$ModB");
    EXPECT_TRUE(handler.HasDetector());
    handler.SelectConfiguration("DEFAULT");
    EXPECT_EQ(handler.GetCurrentConfiguration(), "DEFAULT");
    // The count is compared before and after because each load through the loader may call
    // InitConfigLUT; an unchanged count stands for no reload.
    const int calls = capabilities.initCalls;
    handler.SelectDefaultConfiguration();
    EXPECT_EQ(capabilities.initCalls, calls);  // "DEFAULT" is current: nothing reloads
    // A configuration whose catalog is refused: no detector, old identifier kept.
    capabilities.blobs["Other$ModB"] = "FCAT";
    handler.SelectConfiguration("Other$ModB");
    EXPECT_FALSE(handler.HasDetector());
    EXPECT_EQ(handler.GetCurrentConfiguration(), "DEFAULT");
    // The kept identifier does not mean that the handler can work: without a detector Resolve
    // answers before it needs the store, which is why null can be passed.
    EXPECT_EQ(handler.Resolve(nullptr, DS_DIALOG, DT_COPY, ""), RESOLVERRESULT_NOT_INITIALIZED);
}

// The configuration's catalogs read through one write stream, as the loader
// reads catalogs it cannot take from recordings.
std::shared_ptr<TLQ550_IDetector> Read(ISystemCapabilities& capabilities, const std::string& identifier)
{
    // The whole identifier is a key of its own, ahead of its parts. "Cfg$ModA" gives Cfg$ModA,
    // Cfg, ModA, DRIVER_GENERAL and DRIVER_FAMILY; Cfg has no catalog and is skipped below.
    std::vector<std::string> keys = {identifier};
    StringServices<std::string>::SplitString(identifier, std::string("$"), keys, false);
    keys.push_back("DRIVER_GENERAL");
    keys.push_back("DRIVER_FAMILY");
    auto catalog = TLQ550_ICatalog::GetCatalog();
    auto stream = catalog->openWriteStream();
    bool first = true;
    for (const std::string& key : keys)
    {
        const unsigned char* pBlob = capabilities.GetConfiguration(key);
        if (pBlob == nullptr)
            continue;
        // The call separates two catalogs, so it must not come before the first. The flag changes
        // only once a catalog was found, which keeps skipped keys from opening a module.
        if (!first)
            stream->mergeNextModule();
        first = false;
        int consumed = 0;
        EXPECT_TRUE(stream->addChunk(pBlob, capabilities.GetBufferSize(key), consumed)) << key;
    }
    EXPECT_TRUE(stream->commit());
    // The catalog object is shared by the process, so this read also replaces the detector it held
    // before.
    return catalog->getDetector();
}

// Attributes with their values and bounds, labels, and the rules in walk order.
std::string Everything(const std::shared_ptr<TLQ550_IDetector>& detector)
{
    // Builds one text to compare two detectors by. The catalog from Catalog("cfg") would start
    // with the line "cfg: A B"; a value reported as not available gets a "!" behind it. A null
    // detector gives an empty text, so callers that need a detector check for null themselves.
    std::string out;
    for (int i = 0; detector && i < detector->numberOfAttributes(); ++i)
    {
        auto attribute = detector->getAttribute(i);
        out += attribute->getName() + ":";
        if (auto symbolic = attribute->toSymbolicAtrribute())
        {
            for (int v = 0; v < symbolic->numberOfSymbols(); ++v)
            {
                bool available = false;
                const std::string& value = symbolic->getSymbol(v, available);
                out += " " + value + (available ? "" : "!");
            }
        }
        else if (auto numeric = attribute->toNumericAtrribute())
        {
            out += " " + std::to_string(numeric->getLowerBound()) + ".." + std::to_string(numeric->getUpperBound());
        }
        out += "\n";
    }
    for (int i = 0; detector && i < detector->numberOfLabels(); ++i)
        out += "label " + detector->getLabel(i) + "\n";
    if (detector)
    {
        // The serialised bytes follow the readable part, so a difference in the rules shows even
        // where attributes and labels agree.
        vek::ctlrsvc::fcat::AReadStream stream(detector, true);
        const void* data = nullptr;
        int length = 0;
        while (stream.getChunk(data, length))
            out.append(static_cast<const char*>(data), static_cast<size_t>(length));
    }
    return out;
}

// The loader takes each catalog from a recording made the first time it is
// read: what it loads is what reading the catalogs loads, also on the way back.
TEST(DetectorLoading, RecordedCatalogsLoadWhatReadingLoads)
{
    CDovrinCapabilities capabilities;
    // Read asks the capabilities directly and runs before the loader, so the table has to be set
    // up here.
    capabilities.InitConfigLUT();
    const char* const kIdentifiers[] = {
        "Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_ROW$StackerStapler",
        "Dovrin$ExternalFinisher$Finisher$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_ROW",
        "Dovrin$HCS2_1$Holmire$Puncher_Punchkit_US",
        "Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$PuncherFolder$PuncherFolder_Punchkit_ROW$StackerStapler",
    };
    // One loader serves all the identifiers, so catalogs they share, such as HCS2_1, come up again
    // in other combinations. The last identifier repeats the first after two others were loaded.
    CDetector loader(&capabilities);
    for (const char* identifier : kIdentifiers)
    {
        // The expected text is taken before CreateDetector runs, since both install their detector
        // in the shared catalog. The last check in the loop relies on the loader having done so
        // after Read.
        const std::string expected = Everything(Read(capabilities, identifier));
        auto loaded = loader.CreateDetector(identifier);
        ASSERT_NE(loaded, nullptr) << identifier;
        EXPECT_EQ(Everything(loaded), expected) << identifier;
        EXPECT_EQ(TLQ550_ICatalog::GetCatalog()->getDetector(), loaded) << identifier;
    }
}

TEST_F(DetectorTest, ACatalogChangedInPlaceIsReadAgain)
{
    CDetector loader(&capabilities);
    ASSERT_EQ(Attributes(loader.CreateDetector("Other$ModB")),
              (std::set<std::string>{"other", "mod_b", "general", "family"}));
    const void* const pBefore = capabilities.GetConfiguration("ModB");
    const int sizeBefore = capabilities.GetBufferSize("ModB");
    // "mod_c" is as long as "mod_b", so the compiled catalog has the same size and assign can
    // reuse the string's buffer. Moving the new string in could change the address and defeat the
    // test.
    const std::string other = Catalog("mod_c");
    capabilities.blobs["ModB"].assign(other);
    // These two checks secure the premise: address and size are unchanged and only the bytes
    // differ, so a loader that recognised a catalog by address and size alone would still deliver
    // mod_b.
    ASSERT_EQ(capabilities.GetConfiguration("ModB"), pBefore);
    ASSERT_EQ(capabilities.GetBufferSize("ModB"), sizeBefore);
    EXPECT_EQ(Attributes(loader.CreateDetector("Other$ModB")),
              (std::set<std::string>{"other", "mod_c", "general", "family"}));
}

// A module catalog that names an attribute of the configuration's catalog
// only as a string: it reads only after that catalog, and still loads.
TEST_F(DetectorTest, ACatalogThatReadsOnlyAfterAnotherStillLoads)
{
    // The attribute "cfg" with values A and B, as the configuration declares it;
    // the rule "cfg is B" with the label R_LATER.
    // clang-format off
    capabilities.blobs["ModA"] = fcattest::Bytes()
                                     .s("FCAT 2.1").s("|").s("|").s("cfg").s("B").s("R_LATER").s("|").s("|")
                                     .ints({0, 1, 1, 2, -1, 1, 3, 4, -1})
                                     .data;
    // clang-format on
    CDetector loader(&capabilities);
    // The second pass loads the same catalogs with a loader that has already met them, and must
    // give the same result as the first.
    for (int pass = 0; pass < 2; ++pass)
    {
        auto loaded = loader.CreateDetector("DEFAULT");
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(Everything(loaded), Everything(Read(capabilities, "Cfg$ModA")));
        std::set<std::string> labels;
        for (int i = 0; i < loaded->numberOfLabels(); ++i)
            labels.insert(loaded->getLabel(i));
        // R_LATER stands where R_mod_a would be, as the replaced module catalog brings only its
        // own rule.
        EXPECT_EQ(labels, (std::set<std::string>{"R_cfg", "R_LATER", "R_general", "R_family"}));
    }
}

// More catalogs in one configuration than the loader keeps recordings of.
TEST_F(DetectorTest, AConfigurationOfManyCatalogsLoadsWhole)
{
    std::string identifier = "Many";
    std::set<std::string> expected = {"many", "general", "family"};
    capabilities.blobs["Many"] = Catalog("many");
    for (int i = 0; i < 80; ++i)
    {
        const std::string name = "m" + std::to_string(i);
        identifier += "$M" + std::to_string(i);
        capabilities.blobs["M" + std::to_string(i)] = Catalog(name);
        expected.insert(name);
    }
    // The whole identifier, "Many$M0" up to "$M79", needs an entry of its own, or the loader would
    // fall back to "Cfg$ModA". "Many" is also a part, so with the 80 modules and the two DRIVER
    // catalogs Read goes through 84 catalogs, while the set of names holds "many" once.
    capabilities.blobs[identifier] = capabilities.blobs["Many"];
    CDetector loader(&capabilities);
    for (int pass = 0; pass < 2; ++pass)
    {
        auto loaded = loader.CreateDetector(identifier);
        EXPECT_EQ(Attributes(loaded), expected);
        // The names alone would not show a catalog merged twice or in another place; the full text
        // does.
        EXPECT_EQ(Everything(loaded), Everything(Read(capabilities, identifier)));
    }
}

}  // namespace
