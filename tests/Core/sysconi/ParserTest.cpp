/*
 * Feeds catalog definitions as raw bytes to a write stream and checks the resulting store, the
 * bytes written back and the error texts. A catalog is a header, then symbolic attributes, numeric
 * attributes, labels and descriptions, each section closed by a bar, then rules as 4-byte integers
 * up to a final -1. A rule is a pop count, a predicate count, the predicates, and then the type,
 * label id and description id. Ids count the distinct strings from 1 in order of first appearance,
 * leaving out flags and bars. A stream takes chunks until the end of the catalog, then a commit,
 * and mergeNextModule starts another catalog on the same store.
 */
#include <climits>

#include <gtest/gtest.h>

#include "FcatTestSupport.h"

using namespace vek::iface::fcat;

using namespace fcattest;

namespace
{

// One symbolic attribute A (V1 available, V2 not), the label L, no descriptions,
// and the rule "A is V2" of type 1.
std::string WorkedExample()
{
    // clang-format off
    return CatalogHeader().s("A").s("V1").s("T").s("V2").s("F").s("|").s("|").s("|").s("L").s("|").s("|")
        .ints({0, 1, 1, 3, -1, 1, 4, 5, -1}).data;
    // clang-format on
}

// Symbolic attributes P, Q, R with value X; label L. Ids: P1 X2 Q3 R4 L5 ""6.
Bytes ThreeAttributes()
{
    // clang-format off
    return CatalogHeader().s("P").s("X").s("T").s("|").s("Q").s("X").s("T").s("|").s("R").s("X").s("T").s("|").s("|")
        .s("|").s("L").s("|").s("|");
    // clang-format on
}

TEST(CatalogFormat, MinimalCatalogIs21BytesAndReadsAsEmpty)
{
    // Each string ends in a zero byte: 9 bytes of header, four bars of 2 bytes each for the empty
    // sections, and 4 bytes for the closing -1 make 21.
    const std::string bytes = CatalogHeader().s("|").s("|").s("|").s("|").i(-1).data;
    ASSERT_EQ(bytes.size(), 21u);
    auto detector = Load(bytes);
    ASSERT_TRUE(detector);
    EXPECT_EQ(detector->numberOfAttributes(), 0);
    EXPECT_EQ(detector->numberOfLabels(), 0);
    EXPECT_TRUE(AllRules(detector).empty());
    EXPECT_EQ(Serialize(detector), bytes);
}

TEST(CatalogFormat, WorkedExampleReadsAndWritesBack)
{
    const std::string bytes = WorkedExample();
    auto detector = Load(bytes);
    ASSERT_TRUE(detector);
    auto a = detector->getNamedAttribute("A")->toSymbolicAtrribute();
    bool available = false;
    EXPECT_EQ(a->getSymbol(0, available), "V1");
    EXPECT_TRUE(available);
    EXPECT_EQ(a->getSymbol(1, available), "V2");
    EXPECT_FALSE(available);
    // The integers read: pop 0, one predicate, attribute 1 (A), value 3 (V2), -1 to end the
    // values, type 1, label 4 (L), description 5, and -1 to end the rules.
    EXPECT_EQ(AllRules(detector), (std::vector<std::string>{"L: A{V2}"}));
    const std::string written = Serialize(detector);
    EXPECT_EQ(written, bytes);
    // Nine integers of 4 bytes follow the string sections, so they start 36 bytes before the end.
    EXPECT_EQ(IntsFrom(written, written.size() - 36), (std::vector<int>{0, 1, 1, 3, -1, 1, 4, 5, -1}));
}

TEST(CatalogFormat, RulesWithACommonPrefixWriteItOnce)
{
    // {P, Q} then {P, R}: pop 0, count 2 (P, Q), then pop 1, count 1 (R).
    const std::string bytes =
        ThreeAttributes().ints({0, 2, 1, 2, -1, 3, 2, -1, 3, 5, 6}).ints({1, 1, 4, 2, -1, 3, 5, 6, -1}).data;
    auto detector = Load(bytes);
    ASSERT_TRUE(detector);
    // The second rule pops Q{X} and keeps P{X}, so its single written predicate R{X} still yields
    // a rule of two.
    EXPECT_EQ(AllRules(detector), (std::vector<std::string>{"L: P{X} Q{X}", "L: P{X} R{X}"}));
    EXPECT_EQ(Serialize(detector), bytes);
}

TEST(CatalogFormat, ExcludedNumericRangeIsWrittenAsTwoOpenRanges)
{
    auto store = TLQ550_ICatalog::GetCatalog()->openBuilder();
    auto width = store->createNumericAttribute("width");
    width->setLowerBound(1);
    width->setUpperBound(10000);
    auto p = width->fromRange(false);
    // The predicate may reach beyond the attribute's bounds 1 to 10000. Cutting 20..150 out of the
    // whole integer range leaves INT_MIN..19 and 151..INT_MAX, and these are written unclipped.
    p->addRange(INT_MIN, INT_MAX);
    p->removeRange(20, 150);
    store->openRule();
    store->addPredicate(p);
    store->closeRuleAsContradiction(Violation, "W", "");
    store->commit();
    // The builder and the detector are two interfaces of one object, so the cast reaches the store
    // just committed.
    const std::string bytes = Serialize(std::dynamic_pointer_cast<TLQ550_IDetector>(store));
    // clang-format off
    const std::string expected = CatalogHeader().s("|").s("width").i(1).i(10000).s("|").s("W").s("|").s("|")
        .ints({0, 1, 1, 2, INT_MIN, 19, 151, INT_MAX, 3, 2, 3, -1}).data;
    // clang-format on
    EXPECT_EQ(bytes, expected);
}

TEST(CatalogFormat, AStringUsedTwiceKeepsOneId)
{
    // "B" is a value of A and the name of attribute B: ids A1 B2 C3 L4 ""5.
    // clang-format off
    const std::string bytes = CatalogHeader().s("A").s("B").s("T").s("C").s("T").s("|").s("B").s("B").s("T").s("|").s("|")
        .s("|").s("L").s("|").s("|")
        .ints({0, 2, 1, 2, -1, 2, 2, -1, 3, 4, 5, -1}).data;
    // clang-format on
    auto detector = Load(bytes);
    ASSERT_TRUE(detector);
    // An id is read by its position: the first 2 is a value of A, while the next 2 opens the
    // second predicate and names attribute B.
    EXPECT_EQ(AllRules(detector), (std::vector<std::string>{"L: A{B} B{B}"}));
    EXPECT_EQ(Serialize(detector), bytes);
}

TEST(Parser, AnyChunkingBuildsTheSameStore)
{
    const std::string bytes =
        ThreeAttributes().ints({0, 2, 1, 2, -1, 3, 2, -1, 3, 5, 6}).ints({1, 1, 4, 2, -1, 3, 5, 6, -1}).data;
    // The integers start at byte 43, so with any of these sizes some chunk boundary falls inside
    // an integer. The parser has to carry partial strings and partial integers over to the next
    // call.
    for (size_t chunk : {1, 2, 3, 5, 7, 64})
    {
        auto detector = Load(bytes, chunk);
        ASSERT_TRUE(detector) << chunk;
        EXPECT_EQ(Serialize(detector), bytes) << chunk;
    }
    // One byte per call: every call uses its byte and succeeds.
    auto stream = TLQ550_ICatalog::GetCatalog()->openWriteStream();
    for (char c : bytes)
    {
        int consumed = 0;
        ASSERT_TRUE(stream->addChunk(&c, 1, consumed));
        ASSERT_EQ(consumed, 1);
    }
    EXPECT_TRUE(stream->commit());
}

TEST(Parser, BytesAfterTheCatalogAreNotConsumed)
{
    const std::string bytes = WorkedExample();
    const std::string padded = bytes + "trailing";
    auto stream = TLQ550_ICatalog::GetCatalog()->openWriteStream();
    int consumed = 0;
    EXPECT_TRUE(stream->addChunk(padded.data(), static_cast<int>(padded.size()), consumed));
    // Parsing stops right after the closing -1, and the consumed count tells the caller where the
    // trailing bytes begin.
    EXPECT_EQ(consumed, static_cast<int>(bytes.size()));
    // Once the catalog is complete, a further chunk is no error. It succeeds with nothing
    // consumed, and commit still works.
    EXPECT_TRUE(stream->addChunk(padded.data(), 4, consumed));
    EXPECT_EQ(consumed, 0);
    EXPECT_TRUE(stream->commit());
    EXPECT_FALSE(stream->commit());
    EXPECT_EQ(stream->getError(), "The catalog definition was already committed.");
}

TEST(Parser, CommitBeforeTheEndFails)
{
    const std::string bytes = WorkedExample();
    auto stream = TLQ550_ICatalog::GetCatalog()->openWriteStream();
    int consumed = 0;
    // Without its last byte the closing -1 is incomplete. That is a normal state between chunks,
    // so addChunk succeeds and it is commit that refuses.
    EXPECT_TRUE(stream->addChunk(bytes.data(), static_cast<int>(bytes.size()) - 1, consumed));
    EXPECT_FALSE(stream->commit());
    EXPECT_EQ(stream->getError(), "The catalog definition was not completely written yet.");
}

TEST(Parser, RefusesBadInputWithItsMessage)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* error;
    };
    const std::string tail = ThreeAttributes().data;  // ids P1 X2 Q3 R4 L5 ""6
    // Each input ends with the value that is refused, so the error must be raised by that value
    // and not by something after it. A pop of -1 would end the rules, hence -2 for the lower
    // limit. Id 7 is one past the last id, 6. An attribute id must name a declared attribute, so
    // the ids of a value (2) and of a label (5) are refused as well.
    const Case kCases[] = {
        // clang-format off
        {"version", Bytes().s("FCAT 2.0").data, "Version mismatch [expected=FCAT 2.1, actual=FCAT 2.0]"},
        {"flag", CatalogHeader().s("A").s("V").s("Y").data, "Invalid availability flag [attr=A, value=V, flag=Y]"},
        {"first pop", Bytes{tail}.ints({1}).data, "Unbalanced contradiction [pop=1, predicates=0]"},
        {"pop below -1", Bytes{tail}.ints({0, 1, 1, 2, -1, 3, 5, 6, -2}).data,
         "Unbalanced contradiction [pop=-2, predicates=1]"},
        {"negative count", Bytes{tail}.ints({0, -1}).data, "Invalid number of predicates [count=-1]"},
        {"attribute 0", Bytes{tail}.ints({0, 1, 0}).data, "Unknown attribute name [id=0]"},
        {"attribute is a value", Bytes{tail}.ints({0, 1, 2}).data, "Unknown attribute name [id=2]"},
        {"attribute is a label", Bytes{tail}.ints({0, 1, 5}).data, "Unknown attribute name [id=5]"},
        {"attribute past table", Bytes{tail}.ints({0, 1, 7}).data, "Unknown attribute name [id=7]"},
        {"value 0", Bytes{tail}.ints({0, 1, 1, 0}).data, "Unknown symbolic value [id=0]"},
        {"value past table", Bytes{tail}.ints({0, 1, 1, 7}).data, "Unknown symbolic value [id=7]"},
        {"type 0", Bytes{tail}.ints({0, 1, 1, 2, -1, 0}).data, "Invalid contradiction type [attr=P, type=0]"},
        {"type 4 no predicates", Bytes{tail}.ints({0, 0, 4}).data, "Invalid contradiction type [attr=, type=4]"},
        {"label past table", Bytes{tail}.ints({0, 1, 1, 2, -1, 3, 7}).data, "Unknown contradiction label [id=7]"},
        {"description 0", Bytes{tail}.ints({0, 1, 1, 2, -1, 3, 5, 0}).data,
         "Unknown contradiction description [id=0]"},
    };
    // clang-format on
    for (const auto& c : kCases)
    {
        std::string error;
        // A refused catalog yields a null detector, with the stream's message in error.
        EXPECT_FALSE(Load(c.bytes, 0, &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(Parser, RefusesBadNumericPredicates)
{
    // Numeric attribute N [0, 100]: ids N1 L2 ""3.
    const std::string head = CatalogHeader().s("|").s("N").ints({0, 100}).s("|").s("L").s("|").s("|").data;
    struct Case
    {
        const char* name;
        std::vector<int> ints;
        const char* error;
    };
    // Both cases start with pop 0, one predicate and attribute 1 (N). The next integer is the
    // number of ranges, followed by a lower and an upper bound for each.
    const Case kCases[] = {
        {"negative range count", {0, 1, 1, -1}, "Invalid number of ranges [attr=N, ranges=-1]"},
        {"reversed range", {0, 1, 1, 1, 9, 8}, "Invalid range [lwb=9, upb=8]"},
    };
    for (const auto& c : kCases)
    {
        Bytes bytes{head};
        for (int v : c.ints)
            bytes.i(v);
        std::string error;
        EXPECT_FALSE(Load(bytes.data, 0, &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
    // The accepted counterpart: two ranges, 1..5 and 7..9, then type 3, label 2, description 3 and
    // the end. The ranges are counted and need no closing -1, unlike symbolic values.
    auto detector = Load(Bytes{head}.ints({0, 1, 1, 2, 1, 5, 7, 9, 3, 2, 3, -1}).data);
    ASSERT_TRUE(detector);
    EXPECT_EQ(AllRules(detector), (std::vector<std::string>{"L: N{1..5,7..9}"}));
}

TEST(Parser, ValueIdsMayNameAnyStringOfTheTable)
{
    // Ids P1 X2 L3 M4 ""5; the value id 4 names the label M, which no rule uses.
    // clang-format off
    auto withLabelValue = Load(CatalogHeader().s("P").s("X").s("T").s("|").s("|").s("|").s("L").s("M").s("|").s("|")
        .ints({0, 1, 1, 4, -1, 3, 3, 5, -1}).data);
    // clang-format on
    ASSERT_TRUE(withLabelValue);
    // P declares only X, yet the predicate takes M, since a value id is checked against the string
    // table and not against the attribute's values.
    EXPECT_EQ(AllRules(withLabelValue), (std::vector<std::string>{"L: P{M}"}));
    // M stands in the label section, but a label is listed only once a rule uses it, so just L
    // counts.
    EXPECT_EQ(withLabelValue->numberOfLabels(), 1);
    // M is written nowhere else, so the writer lists it where nothing reads it as
    // a declaration (section 5) and the catalog reads back the same.
    auto again = Load(Serialize(withLabelValue));
    ASSERT_TRUE(again);
    EXPECT_EQ(AllRules(again), AllRules(withLabelValue));
}

TEST(Parser, ErrorKeepsCompleteRulesAndMergeNextModuleStartsOver)
{
    // The first rule, P{X}, is complete. The second pops one predicate, announces one and then
    // names attribute 9, which does not exist.
    const std::string bad = ThreeAttributes().ints({0, 1, 1, 2, -1, 3, 5, 6}).ints({1, 1, 9}).data;
    auto catalog = TLQ550_ICatalog::GetCatalog();
    auto stream = catalog->openWriteStream();
    int consumed = 0;
    EXPECT_FALSE(stream->addChunk(bad.data(), static_cast<int>(bad.size()), consumed));
    // The bad id is the last integer of the input, so the bytes consumed up to and including it
    // are the whole input.
    EXPECT_EQ(consumed, static_cast<int>(bad.size()));
    EXPECT_EQ(stream->getError(), "Unknown attribute name [id=9]");
    // After an error the stream takes nothing more, and commit fails with the first message
    // instead of one of its own.
    EXPECT_FALSE(stream->addChunk(bad.data(), 4, consumed));
    EXPECT_EQ(consumed, 0);
    EXPECT_FALSE(stream->commit());
    EXPECT_EQ(stream->getError(), "Unknown attribute name [id=9]");

    // Clears the error and expects a new header, while the rules already completed stay in the
    // store.
    EXPECT_TRUE(stream->mergeNextModule());
    EXPECT_EQ(stream->getError(), "");
    const std::string good = WorkedExample();
    EXPECT_TRUE(stream->addChunk(good.data(), static_cast<int>(good.size()), consumed));
    ASSERT_TRUE(stream->commit());
    // P{X} from the failed catalog survives. A{V2} is reported first because rules are ordered by
    // attribute name, not by arrival.
    EXPECT_EQ(AllRules(catalog->getDetector()), (std::vector<std::string>{"L: A{V2}", "L: P{X}"}));
}

TEST(Parser, ANameCannotBeBothSymbolicAndNumeric)
{
    const std::string symbolic = CatalogHeader().s("A").s("V").s("T").s("|").s("|").s("|").s("|").s("|").i(-1).data;
    const std::string numeric = CatalogHeader().s("|").s("A").ints({0, 1}).s("|").s("|").s("|").i(-1).data;
    std::string error;
    // The kind seen first stays, and the message names the kind that was refused.
    EXPECT_FALSE(Load(std::vector<std::string>{symbolic, numeric}, 0, &error));
    EXPECT_EQ(error, "Conflicting attribute kind [attr=A, kind=numeric]");
    EXPECT_FALSE(Load(std::vector<std::string>{numeric, symbolic}, 0, &error));
    EXPECT_EQ(error, "Conflicting attribute kind [attr=A, kind=symbolic]");
    // The same conflict inside one catalog: A is declared symbolic without any values, then again
    // as numeric.
    const std::string both = CatalogHeader().s("A").s("|").s("|").s("A").ints({0, 1}).s("|").s("|").s("|").i(-1).data;
    EXPECT_FALSE(Load(both, 0, &error));
    EXPECT_EQ(error, "Conflicting attribute kind [attr=A, kind=numeric]");
}

TEST(Parser, MergingExtendsAttributes)
{
    // Makes a catalog with the one attribute S from pairs of value and flag. The five bars close
    // the value list and the four sections, and there are no rules.
    auto Sym = [](std::vector<std::pair<const char*, const char*>> values) {
        Bytes b = CatalogHeader().s("S");
        for (const auto& v : values)
            b.s(v.first).s(v.second);
        return b.s("|").s("|").s("|").s("|").s("|").i(-1).data;
    };
    auto Num = [](int lower, int upper) {
        return CatalogHeader().s("|").s("N").i(lower).i(upper).s("|").s("|").s("|").i(-1).data;
    };
    struct Case
    {
        const char* name;
        std::vector<std::string> catalogs;
        const char* want;
    };
    // Unavailability sticks: once a value has had F, a later T does not bring it back, whether it
    // comes from another catalog or from the same one. New values go to the end of the list, so B,
    // then A and B, gives B, A. Numeric bounds are simply replaced by the later pair, not widened
    // or narrowed.
    const Case kCases[] = {
        {"F then T and new", {Sym({{"X", "T"}}), Sym({{"X", "F"}, {"Y", "T"}})}, "X:F Y:T"},
        {"F first stays", {Sym({{"X", "F"}, {"Y", "T"}}), Sym({{"X", "T"}})}, "X:F Y:T"},
        {"listed twice", {Sym({{"X", "T"}, {"X", "F"}, {"X", "T"}})}, "X:F"},
        {"order of first add", {Sym({{"B", "T"}}), Sym({{"A", "T"}, {"B", "T"}})}, "B:T A:T"},
        {"last bounds win", {Num(0, 495), Num(0, 10000)}, "0..10000"},
    };
    for (const auto& c : kCases)
    {
        auto detector = Load(c.catalogs, 0);
        ASSERT_TRUE(detector) << c.name;
        // The second declaration must extend the existing attribute and not add another with the
        // same name.
        ASSERT_EQ(detector->numberOfAttributes(), 1) << c.name;
        std::string got;
        auto a = detector->getAttribute(0);
        // The conversion gives null for an attribute of the other kind, which makes it the test
        // for the kind.
        if (auto s = a->toSymbolicAtrribute())
        {
            for (int i = 0; i < s->numberOfSymbols(); ++i)
            {
                bool available = false;
                const std::string& v = s->getSymbol(i, available);
                got += (i ? " " : "") + v + (available ? ":T" : ":F");
            }
        }
        else
        {
            auto n = a->toNumericAtrribute();
            got = std::to_string(n->getLowerBound()) + ".." + std::to_string(n->getUpperBound());
        }
        EXPECT_EQ(got, c.want) << c.name;
    }
}

TEST(Parser, MergedCatalogsHaveTheirOwnIds)
{
    // The second catalog declares B first, so its id 1 names B; rules see both.
    // clang-format off
    const std::string first = CatalogHeader().s("A").s("X").s("T").s("|").s("|").s("|").s("LA").s("|").s("|")
        .ints({0, 1, 1, 2, -1, 3, 3, 4, -1}).data;
    // clang-format on
    // clang-format off
    const std::string second = CatalogHeader().s("B").s("Y").s("T").s("|").s("A").s("|").s("|").s("|").s("LB").s("|").s("|")
        .ints({0, 2, 1, 2, -1, 3, 2, -1, 3, 4, 5, -1}).data;
    // clang-format on
    auto detector = Load(std::vector<std::string>{first, second}, 1);
    ASSERT_TRUE(detector);
    // In the second catalog the ids are B1 Y2 A3 LB4, so its predicates 1,2 and 3,2 mean B{Y} and
    // A{Y}. Read with the first catalog's ids, 1 would have meant A. The rule lists A before B
    // because predicates are sorted, although the bytes have B first.
    EXPECT_EQ(AllRules(detector), (std::vector<std::string>{"LA: A{X}", "LB: A{Y} B{Y}"}));
}

}  // namespace
