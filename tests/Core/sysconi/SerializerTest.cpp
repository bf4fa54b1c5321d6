/*
 * Writes catalogs through AReadStream, loads the bytes back and compares both the bytes and the
 * rules. The input is either an embedded blob or a store made with a builder, which has to be
 * committed before it is read as a detector. Exact byte strings fix the format, and long or
 * shifted content moves strings and section ends over the 4096-byte limit of a chunk. Merged and
 * declared labels are the cases where the first writing may differ from the source, so there a
 * second round must settle.
 */
#include <gtest/gtest.h>

#include "FcatTestSupport.h"
#include "tests_Core_sysconi_Catalogs.h"

using namespace vek::iface::fcat;
using namespace vek::ctlrsvc::fcat;

using namespace fcattest;

namespace
{

// The size is passed along because the data contains zero bytes; building the string from the
// pointer alone would stop after the header's text.
std::string Blob(const unsigned char* data, int size)
{
    return std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
}

struct Embedded
{
    const char* name;
    std::string bytes;
};

std::vector<Embedded> EmbeddedCatalogs()
{
    return {
        {"Sample", Blob(tests_Core_sysconi_Sample, tests_Core_sysconi_Sample_size)},
        {"Module", Blob(tests_Core_sysconi_Module, tests_Core_sysconi_Module_size)},
        {"Declared", Blob(tests_Core_sysconi_Declared, tests_Core_sysconi_Declared_size)},
        {"Empty", Blob(tests_Core_sysconi_Empty, tests_Core_sysconi_Empty_size)},
    };
}

// The 21 bytes are the header with its closing zero (9), four section ends of 2 bytes each (8) and
// one int of -1 (4).
TEST(Serializer, EmptyStoreIsOneChunkOf21Bytes)
{
    auto builder = TLQ550_ICatalog::GetCatalog()->openBuilder();
    builder->commit();
    AReadStream stream(std::dynamic_pointer_cast<TLQ550_IDetector>(builder), false);
    const void* data = nullptr;
    int length = 0;
    ASSERT_TRUE(stream.getChunk(data, length));
    EXPECT_EQ(std::string(static_cast<const char*>(data), static_cast<size_t>(length)),
              Bytes().s("FCAT 2.1").s("|").s("|").s("|").s("|").i(-1).data);
    // Asked twice, since the end of the stream has to stay the end.
    EXPECT_FALSE(stream.getChunk(data, length));
    EXPECT_FALSE(stream.getChunk(data, length));
}

TEST(Serializer, EmbeddedCatalogsHaveTheirKnownLengths)
{
    EXPECT_EQ(tests_Core_sysconi_Empty_size, 21);
    EXPECT_EQ(tests_Core_sysconi_Declared_size, 234);
    // The explicit length of 9 takes the closing zero into the comparison, so a longer version
    // text would fail.
    for (const auto& c : EmbeddedCatalogs())
        EXPECT_EQ(c.bytes.compare(0, 9, std::string("FCAT 2.1\0", 9)), 0) << c.name;
}

TEST(Serializer, ParseThenSerializeIsAFixpointOnGeneratedCatalogs)
{
    for (const auto& c : EmbeddedCatalogs())
    {
        // How the input is cut up must not change the result, so both runs expect the same bytes.
        for (size_t chunk : {0, 1})
        {
            auto detector = Load(c.bytes, chunk);
            ASSERT_TRUE(detector) << c.name;
            const std::string written = Serialize(detector);
            // Wrapped in a std::string to compare the text; comparing the two pointers would prove
            // nothing.
            if (std::string(c.name) == "Declared")
            {
                // Declared labels that no rule uses are not kept; the rest is a fixpoint.
                auto again = Load(written, chunk);
                ASSERT_TRUE(again);
                EXPECT_EQ(Serialize(again), written) << c.name;
                // Dropping the unused labels must shorten the output, which shows that the first
                // writing was no plain copy.
                EXPECT_LT(written.size(), c.bytes.size());
                EXPECT_EQ(AllRules(again), AllRules(detector));
            }
            else
            {
                EXPECT_EQ(written, c.bytes) << c.name << " chunk " << chunk;
            }
        }
    }
}

TEST(Serializer, DeclaredLabelsKeepTheirOrder)
{
    auto detector = Load(Blob(tests_Core_sysconi_Declared, tests_Core_sysconi_Declared_size));
    ASSERT_TRUE(detector);
    // Only the used labels reach the store, in the order rules use them.
    ASSERT_EQ(detector->numberOfLabels(), 2);
    // The unused labels stood before and between the used ones, so the indexes close up to 0 and
    // 1.
    EXPECT_EQ(detector->getLabel(0), "DF_B_NEEDS_A");
    EXPECT_EQ(detector->getLabel(1), "DF_A_EXCLUDES_B");
    // The raw bytes still hold the four labels in declared order. Searching for them as one run up
    // to the section end shows that none is missing or moved.
    const std::string bytes = Blob(tests_Core_sysconi_Declared, tests_Core_sysconi_Declared_size);
    const std::string labels =
        Bytes().s("DF_UNUSED_1").s("DF_B_NEEDS_A").s("DF_UNUSED_2").s("DF_A_EXCLUDES_B").s("|").data;
    EXPECT_NE(bytes.find(labels), std::string::npos);
}

TEST(Serializer, MergedCatalogsSerializeAndReadBackTheSame)
{
    // The order matters: Sample comes first, so its values keep the low indexes and Module can
    // replace its bounds.
    const std::vector<std::string> parts = {Blob(tests_Core_sysconi_Sample, tests_Core_sysconi_Sample_size),
                                            Blob(tests_Core_sysconi_Module, tests_Core_sysconi_Module_size)};
    auto merged = Load(parts, 3);
    ASSERT_TRUE(merged);
    const std::string written = Serialize(merged);
    auto again = Load(written, 1);
    ASSERT_TRUE(again);
    EXPECT_EQ(AllRules(again), AllRules(merged));
    // Merging listed Module's labels after Sample's; read back as one catalog
    // they come in rule order, and from then on nothing changes.
    const std::string settled = Serialize(again);
    // Only the order of the labels may differ, so the sizes agree while the bytes need not.
    EXPECT_EQ(settled.size(), written.size());
    EXPECT_EQ(Serialize(Load(settled, 1)), settled);
    // Module's FOUR follows Sample's values; its bounds replaced Sample's.
    auto staple = again->getNamedAttribute("staple")->toSymbolicAtrribute();
    bool available = true;
    // The flag is an output that the next call overwrites; the check further down therefore speaks
    // of MIXED, not of FOUR.
    EXPECT_EQ(staple->getSymbol(4, available), "FOUR");
    EXPECT_EQ(staple->getSymbol(3, available), "MIXED");
    EXPECT_FALSE(available);
    EXPECT_EQ(again->getNamedAttribute("media_width")->toNumericAtrribute()->getUpperBound(), 4000);
}

TEST(Serializer, LongStringsAreCutAcrossChunks)
{
    auto builder = TLQ550_ICatalog::GetCatalog()->openBuilder();
    auto a = builder->createSymbolicAttribute("a");
    std::string longValue;
    // The repeating alphabet exposes a piece that is lost or written twice: 4095 % 26 is 13, so
    // the letters after it would be shifted by half the alphabet.
    for (int i = 0; i < 9000; ++i)
        longValue += static_cast<char>('A' + i % 26);
    a->addSymbol("short");
    a->addSymbol(longValue);
    // The names alone take 6390 characters and 1500 closing zeros, which together with the long
    // value is more than four full chunks. Each upper bound differs, so mixed-up attributes would
    // show.
    for (int i = 0; i < 1500; ++i)
    {
        auto n = builder->createNumericAttribute("n" + std::to_string(i));
        n->setUpperBound(i);
    }
    builder->openRule();
    auto p = a->fromSet(false);
    p->addSymbol(longValue);
    builder->addPredicate(p);
    builder->closeRuleAsContradiction(Violation, "LONG", "");
    builder->commit();
    auto detector = std::dynamic_pointer_cast<TLQ550_IDetector>(builder);
    std::vector<int> sizes;
    const std::string bytes = Serialize(detector, false, &sizes);
    // Fatal, because sizes[0] and sizes[1] are read below.
    ASSERT_GE(sizes.size(), 4u);
    for (int size : sizes)
        EXPECT_LE(size, 4096);
    // The long value does not fit: the first chunk ends one short of full, and so
    // does the second, which the value's rest fills.
    EXPECT_EQ(sizes[0], 4095);
    EXPECT_EQ(sizes[1], 4095);
    auto again = Load(bytes, 4096);
    ASSERT_TRUE(again);
    EXPECT_EQ(AllRules(again), AllRules(detector));
    EXPECT_EQ(Serialize(again), bytes);
}

// Section ends and strings land on every position around the end of a chunk.
TEST(Serializer, EveryChunkBoundaryReadsBack)
{
    for (int pad = 0; pad < 24; ++pad)
    {
        auto builder = TLQ550_ICatalog::GetCatalog()->openBuilder();
        auto a = builder->createSymbolicAttribute("a");
        // The header takes 9 bytes and the name 2, so this value with its closing zero ends after
        // 4072 bytes for pad 0 and after 4095 for pad 23. The short strings behind it thus slide
        // across the limit of 4096 one byte at a time.
        a->addSymbol(std::string(4060 + static_cast<size_t>(pad), 'v'));
        a->addSymbol("X");
        for (int i = 0; i < 3; ++i)
        {
            auto n = builder->createNumericAttribute("n" + std::to_string(i));
            n->setUpperBound(i);
        }
        builder->openRule();
        auto p = a->fromSet(false);
        p->addSymbol("X");
        builder->addPredicate(p);
        // Gives lengths from 1 to 13, never an empty label: pad 0 gives 1 and pad 2 gives 14 % 13
        // + 1 = 2. The tail of the file so varies independently of the long value.
        builder->closeRuleAsContradiction(Violation, std::string(static_cast<size_t>(pad) * 7 % 13 + 1, 'L'), "");
        builder->commit();
        auto detector = std::dynamic_pointer_cast<TLQ550_IDetector>(builder);
        std::vector<int> sizes;
        const std::string bytes = Serialize(detector, false, &sizes);
        for (int size : sizes)
            EXPECT_LE(size, 4096) << pad;
        std::string error;
        auto again = Load(bytes, 0, &error);
        ASSERT_TRUE(again) << pad << " " << error;
        EXPECT_EQ(AllRules(again), AllRules(detector)) << pad;
        // The symbolic attribute and the three numeric ones.
        EXPECT_EQ(again->numberOfAttributes(), 4) << pad;
        EXPECT_EQ(Serialize(again), bytes) << pad;
    }
}

TEST(Serializer, WithoutADetectorWritesNothing)
{
    AReadStream stream(nullptr, false);
    const void* data = nullptr;
    int length = 0;
    // Ends at the first call, unlike an empty store, which still writes its 21 bytes.
    EXPECT_FALSE(stream.getChunk(data, length));
}

TEST(Serializer, DescriptionsAreWrittenOnlyWhenAsked)
{
    auto builder = TLQ550_ICatalog::GetCatalog()->openBuilder();
    auto a = builder->createSymbolicAttribute("a");
    a->addSymbol("X");
    auto p = a->fromSet(true);
    builder->openRule();
    builder->addPredicate(p);
    builder->closeRuleAsContradiction(NotSupported, "L", "why");
    builder->commit();
    auto detector = std::dynamic_pointer_cast<TLQ550_IDetector>(builder);
    // The part common to both outputs; it is copied before each use, so the two expected strings
    // do not build on each other.
    const Bytes head = Bytes().s("FCAT 2.1").s("a").s("X").s("T").s("|").s("|").s("|").s("L").s("|");
    // Ids a1 X2 L3, then "why"4 or ""4.
    EXPECT_EQ(Serialize(detector, true), Bytes{head}.s("why").s("|").ints({0, 1, 1, 2, -1, 2, 3, 4, -1}).data);
    // The numbers are the same as with the text: the description keeps its id 4 although only the
    // string itself is left out.
    EXPECT_EQ(Serialize(detector, false), Bytes{head}.s("|").ints({0, 1, 1, 2, -1, 2, 3, 4, -1}).data);
    auto withText = Load(Serialize(detector, true));
    ASSERT_TRUE(withText);
    EXPECT_EQ(withText->getDescription(0), "why");
}

}  // namespace
