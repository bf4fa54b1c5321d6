/*
 * Checks which rule store the process-wide catalog hands out as current, and when that changes. A
 * store is filled through a write stream or a builder and becomes current only at its commit; a
 * failed load changes nothing. The current store outlives the test that committed it, so tests
 * that need a certain one commit it themselves, and the one that needs none runs in a process of
 * its own. Catalog bytes are built by hand, which lets the read stream's output be compared byte
 * for byte.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "FcatTestSupport.h"

using namespace vek::iface::fcat;

using namespace fcattest;

namespace
{

// The smallest catalog that loads: the header, four empty sections and the closing -1, with no
// rule.
const std::string kMinimal = Bytes().s("FCAT 2.1").s("|").s("|").s("|").s("|").i(-1).data;

// One rule of type 3, "label: A{X}". The ids follow the order of the names: A 1, X 2, the label 3,
// the empty description 4.
std::string OneRule(const std::string& label)
{
    // clang-format off
    return Bytes().s("FCAT 2.1").s("A").s("X").s("T").s("|").s("|").s("|").s(label).s("|").s("|")
        .ints({0, 1, 1, 2, -1, 3, 3, 4, -1}).data;
    // clang-format on
}

// Runs in a fresh process, where nothing has been committed yet.
TEST(CatalogDeathTest, NothingIsCurrentBeforeTheFirstCommit)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // Only the exit status gets back to the test, so both findings are folded into it: no
    // detector, and a read stream without a first chunk.
    auto fresh = [] {
        auto catalog = TLQ550_ICatalog::GetCatalog();
        const void* data = nullptr;
        int length = 0;
        bool nothing = !catalog->getDetector() && !catalog->openReadStream(false)->getChunk(data, length);
        std::exit(nothing ? 0 : 1);
    };
    EXPECT_EXIT(fresh(), ::testing::ExitedWithCode(0), "");
}

TEST(Catalog, IsOneObjectPerProcess)
{
    EXPECT_EQ(TLQ550_ICatalog::GetCatalog().get(), TLQ550_ICatalog::GetCatalog().get());
}

TEST(Catalog, TheMostRecentCommitIsTheCurrentDetector)
{
    // Both streams are open and filled before either commits, which shows that the order of the
    // commits decides, not that of opening or loading.
    auto catalog = TLQ550_ICatalog::GetCatalog();
    auto first = catalog->openWriteStream();
    auto second = catalog->openWriteStream();
    int consumed = 0;
    const std::string a = OneRule("FIRST");
    const std::string b = OneRule("SECOND");
    ASSERT_TRUE(first->addChunk(a.data(), static_cast<int>(a.size()), consumed));
    ASSERT_TRUE(second->addChunk(b.data(), static_cast<int>(b.size()), consumed));
    ASSERT_TRUE(first->commit());
    auto firstDetector = catalog->getDetector();
    ASSERT_TRUE(second->commit());
    auto current = catalog->getDetector();
    EXPECT_NE(current.get(), firstDetector.get());
    EXPECT_EQ(current->getLabel(0), "SECOND");
    // The older store stays usable by whoever holds it.
    EXPECT_EQ(AllRules(firstDetector), (std::vector<std::string>{"FIRST: A{X}"}));
}

TEST(Catalog, AFailedLoadLeavesTheLastCommit)
{
    auto catalog = TLQ550_ICatalog::GetCatalog();
    auto good = Load(OneRule("KEPT"));
    ASSERT_TRUE(good);
    auto stream = catalog->openWriteStream();
    int consumed = 0;
    // Another version in the header is refused at once, and the commit after it must fail as well.
    const std::string bad = Bytes().s("FCAT 2.0").data;
    EXPECT_FALSE(stream->addChunk(bad.data(), static_cast<int>(bad.size()), consumed));
    EXPECT_FALSE(stream->commit());
    EXPECT_EQ(catalog->getDetector().get(), good.get());
}

TEST(Catalog, BuilderCommitBecomesCurrentAndReadStreamWritesIt)
{
    auto catalog = TLQ550_ICatalog::GetCatalog();
    auto builder = catalog->openBuilder();
    auto a = builder->createSymbolicAttribute("A");
    a->addSymbol("X");
    builder->openRule();
    builder->addPredicate(a->fromSet(true));
    builder->closeRuleAsContradiction(Violation, "L", "");
    builder->commit();
    // Compares addresses: the catalog hands out the builder's own object, not a copy of it.
    EXPECT_EQ(catalog->getDetector().get(), dynamic_cast<TLQ550_IDetector*>(builder.get()));
    // After commit the store takes no more rules.
    builder->openRule();
    // This rule must leave no trace; the byte comparison at the end would show it.
    builder->closeRuleAsContradiction(Violation, "LATE", "");
    EXPECT_FALSE(builder->createSymbolicAttribute("B"));

    auto stream = catalog->openReadStream(false);
    std::string bytes;
    const void* data = nullptr;
    int length = 0;
    // getChunk returns false once nothing is left, so the pieces are joined until then.
    while (stream->getChunk(data, length))
        bytes.append(static_cast<const char*>(data), static_cast<size_t>(length));
    EXPECT_EQ(bytes, OneRule("L"));
}

TEST(Catalog, AParserIsDoneAfterItsCommit)
{
    auto stream = TLQ550_ICatalog::GetCatalog()->openWriteStream();
    int consumed = 0;
    ASSERT_TRUE(stream->addChunk(kMinimal.data(), static_cast<int>(kMinimal.size()), consumed));
    ASSERT_TRUE(stream->commit());
    // Still true after the commit, although the next addChunk is refused and takes no bytes.
    EXPECT_TRUE(stream->mergeNextModule());
    EXPECT_FALSE(stream->addChunk(kMinimal.data(), static_cast<int>(kMinimal.size()), consumed));
    EXPECT_EQ(consumed, 0);
    EXPECT_EQ(stream->getError(), "The catalog definition was already committed.");
}

}  // namespace
