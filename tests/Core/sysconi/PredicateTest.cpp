/*
 * Checks the value sets that predicates hold, the operations on them and the attributes that
 * create them. A numeric predicate keeps sorted closed ranges with a gap between neighbours, and a
 * symbolic one keeps a set of strings in byte order. Set operations take effect between predicates
 * on the same attribute, which the helpers Numeric and Symbolic arrange by giving equal default
 * names. Most tests run a table of cases, and the tables lean on empty sets and on the limits of
 * int, where adding or subtracting one could overflow.
 */
#include <climits>

#include <gtest/gtest.h>

#include "FcatTestSupport.h"

using namespace vek::ctlrsvc::fcat;

using namespace fcattest;

namespace
{

using Ranges = std::vector<std::pair<int, int>>;

// Ranges go in one by one through addRange, so the starting state is already merged and sorted.
// Without a name, two results are on the same attribute n and can be combined.
std::shared_ptr<TLQ550_ANumericPredicate> Numeric(const Ranges& ranges, const std::string& name = "n")
{
    auto p = TLQ550_ANumericPredicate::Create(name);
    for (const auto& r : ranges)
        p->addRange(r.first, r.second);
    return p;
}

// The order of the values does not matter, since they end up in a sorted set.
std::shared_ptr<TLQ550_ASymbolicPredicate> Symbolic(const std::vector<std::string>& values,
                                                    const std::string& name = "s")
{
    auto p = TLQ550_ASymbolicPredicate::Create(name);
    for (const auto& v : values)
        p->addSymbol(v);
    return p;
}

TEST(NumericPredicate, AddRangeMergesOverlappingAndTouchingRanges)
{
    struct Case
    {
        Ranges start;
        std::pair<int, int> add;
        Ranges want;
    };
    // Ranges are closed, so 1..3 and 4..6 touch and become 1..6, while 5..5 between 1..3 and 7..9
    // stays apart because 4 and 6 are missing. The rows with INT_MIN and INT_MAX check that the
    // test for touching does not step past the limits of int.
    const Case kCases[] = {
        {{{1, 3}}, {4, 6}, {{1, 6}}},
        {{{1, 3}, {7, 9}}, {5, 5}, {{1, 3}, {5, 5}, {7, 9}}},
        {{{1, 3}, {7, 9}}, {2, 8}, {{1, 9}}},
        {{{1, 3}, {7, 9}}, {10, 12}, {{1, 3}, {7, 12}}},
        {{{5, 6}}, {1, 2}, {{1, 2}, {5, 6}}},
        {{{INT_MIN, 0}, {20, 30}}, {INT_MIN, 10}, {{INT_MIN, 10}, {20, 30}}},
        {{{INT_MIN, 10}, {20, 30}}, {25, INT_MAX}, {{INT_MIN, 10}, {20, INT_MAX}}},
        {{{0, 0}, {INT_MAX, INT_MAX}}, {1, INT_MAX - 1}, {{0, INT_MAX}}},
        {{{3, 3}}, {5, 4}, {{3, 3}}},  // reversed range is refused
    };
    for (const auto& c : kCases)
    {
        auto p = Numeric(c.start);
        p->addRange(c.add.first, c.add.second);
        EXPECT_EQ(p->getRanges(), c.want) << Describe(p);
    }
}

TEST(NumericPredicate, RemoveRangeTakesOutExactlyTheIntegersGiven)
{
    struct Case
    {
        Ranges start;
        std::pair<int, int> cut;
        Ranges want;
    };
    // A cut inside a range leaves a piece on each side: 1..10 without 4..6 is 1..3 and 7..10. A
    // cut that starts at INT_MIN or ends at INT_MAX has no piece on that side, so no bound beyond
    // the limit may be computed.
    const Case kCases[] = {
        {{{1, 10}}, {4, 6}, {{1, 3}, {7, 10}}},
        {{{1, 10}}, {1, 10}, {}},
        {{{1, 10}}, {0, 0}, {{1, 10}}},
        {{{1, 5}, {8, 12}}, {3, 9}, {{1, 2}, {10, 12}}},
        {{{INT_MIN, INT_MAX}}, {INT_MIN, INT_MIN}, {{INT_MIN + 1, INT_MAX}}},
        {{{INT_MIN, INT_MAX}}, {INT_MAX, INT_MAX}, {{INT_MIN, INT_MAX - 1}}},
    };
    for (const auto& c : kCases)
    {
        auto p = Numeric(c.start);
        p->removeRange(c.cut.first, c.cut.second);
        EXPECT_EQ(p->getRanges(), c.want) << Describe(p);
    }
}

TEST(NumericPredicate, RemoveGivesTheExactSetDifference)
{
    struct Case
    {
        const char* name;
        Ranges mine;
        Ranges theirs;
        Ranges want;
    };
    // One range may cut several of the other predicate's, and one may be cut several times. In the
    // row with cuts at both ends, 5..22 trims 0..10 to 0..4 and 20..30 to 23..30, and then 25..26
    // splits the latter into 23..24 and 27..30.
    const Case kCases[] = {
        {"holes", {{1, 10}}, {{2, 3}, {5, 6}}, {{1, 1}, {4, 4}, {7, 10}}},
        {"everything above", {{1, 10}, {20, 30}}, {{0, INT_MAX}}, {}},
        {"one of theirs spans two of mine", {{1, 3}, {5, 8}}, {{2, 6}}, {{1, 1}, {7, 8}}},
        {"one of theirs spans three of mine", {{1, 2}, {4, 5}, {7, 9}}, {{2, 7}}, {{1, 1}, {8, 9}}},
        {"cut at both ends after a wide one", {{0, 10}, {20, 30}}, {{5, 22}, {25, 26}}, {{0, 4}, {23, 24}, {27, 30}}},
        {"from the bottom of the integers", {{INT_MIN, 0}, {5, 9}}, {{INT_MIN, 6}}, {{7, 9}}},
        {"disjoint", {{1, 3}}, {{10, 20}}, {{1, 3}}},
    };
    for (const auto& c : kCases)
    {
        auto p = Numeric(c.mine);
        p->remove(Numeric(c.theirs));
        EXPECT_EQ(p->getRanges(), c.want) << c.name;
    }
    auto p = Numeric({{1, 10}});
    p->remove(Numeric({{1, 10}}, "other"));
    EXPECT_EQ(p->getRanges(), (Ranges{{1, 10}})) << "another attribute changes nothing";
}

TEST(NumericPredicate, ImpliesAndExcludes)
{
    struct Case
    {
        Ranges a;
        Ranges b;
        bool implies;
        bool excludes;
    };
    // a implies b when each integer of a is also in b, and excludes b when they share none. 1..9
    // fails to imply 0..3 with 7..10 because 4 to 6 are uncovered, and 1..5 does not exclude 5..9
    // because of the 5. An empty a does both, having no integer that could break either rule.
    const Case kCases[] = {
        {{{1, 5}}, {{0, 10}}, true, false},
        {{{1, 5}}, {{2, 10}}, false, false},
        {{{1, 5}}, {{6, 9}}, false, true},
        {{{1, 5}}, {{5, 9}}, false, false},
        {{{1, 2}, {8, 9}}, {{0, 3}, {7, 10}}, true, false},
        {{{1, 9}}, {{0, 3}, {7, 10}}, false, false},
        {{}, {{3, 4}}, true, true},
    };
    for (const auto& c : kCases)
    {
        EXPECT_EQ(Numeric(c.a)->implies(Numeric(c.b)), c.implies) << Describe(Numeric(c.a)) << Describe(Numeric(c.b));
        EXPECT_EQ(Numeric(c.a)->excludes(Numeric(c.b)), c.excludes) << Describe(Numeric(c.a)) << Describe(Numeric(c.b));
    }
    // On different attributes both answers are false, even though these numbers would give true on
    // the same one.
    EXPECT_FALSE(Numeric({{1, 5}})->implies(Numeric({{0, 10}}, "other")));
    EXPECT_FALSE(Numeric({{1, 5}})->excludes(Numeric({{7, 10}}, "other")));
}

TEST(NumericPredicate, SizeCountsIntegersModulo2To32)
{
    // The ranges hold 2147483649, 1823 and 2147473647 integers, together 4294959119. Less 2^32
    // that is -8177.
    EXPECT_EQ(Numeric({{INT_MIN, 0}, {1480, 3302}, {10001, INT_MAX}})->size(), -8177);
    EXPECT_EQ(Numeric({{1, 5}, {10, 10}})->size(), 6);
    // The full range holds exactly 2^32 integers, which wraps to 0, so a size of 0 does not prove
    // that a predicate is empty.
    EXPECT_EQ(Numeric({{INT_MIN, INT_MAX}})->size(), 0);
}

TEST(SymbolicPredicate, SetAlgebra)
{
    auto p = Symbolic({"B", "A", "C"});
    // X is not in p and is ignored, so just B goes.
    p->remove(Symbolic({"B", "X"}));
    EXPECT_EQ(p->getSymbols(), (std::set<std::string>{"A", "C"}));
    // A is in p, but the other predicate is on another attribute, so both remaining values stay.
    p->remove(Symbolic({"A"}, "other"));
    EXPECT_EQ(p->numberOfSymbols(), 2);
    p->disjunct(Symbolic({"D"}));
    EXPECT_TRUE(p->matchSymbol("D"));
    EXPECT_TRUE(Symbolic({"A"})->implies(Symbolic({"A", "B"})));
    EXPECT_FALSE(Symbolic({"A", "C"})->implies(Symbolic({"A", "B"})));
    EXPECT_TRUE(Symbolic({"A"})->excludes(Symbolic({"B"})));
    EXPECT_FALSE(Symbolic({"A", "B"})->excludes(Symbolic({"B"})));
    EXPECT_TRUE(Symbolic({})->implies(Symbolic({"B"})));
    EXPECT_TRUE(Symbolic({})->excludes(Symbolic({"B"})));
}

// Small sets against large ones take another path than sets of like size:
// both must give the same answers.
TEST(SymbolicPredicate, ImpliesAndExcludesOnSetsOfAnySize)
{
    const std::vector<std::string> tenValues = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    struct Case
    {
        std::vector<std::string> a;
        std::vector<std::string> b;
        bool implies;
        bool excludes;
    };
    // J is the last of the ten values and K sorts after them, so a search has to reach the end of
    // the large set to answer correctly. The one-element set appears on either side, because the
    // large set can be the receiver or the argument. A with K gives false twice: A is shared and K
    // is not.
    const Case kCases[] = {
        {{"A"}, tenValues, true, false},
        {{"K"}, tenValues, false, true},
        {{"A", "K"}, tenValues, false, false},
        {tenValues, {"K"}, false, true},
        {tenValues, {"J"}, false, false},
        {tenValues, tenValues, true, false},
        {{}, tenValues, true, true},
        {{"B", "D"}, {"A", "B", "C", "D"}, true, false},
        {{"E", "F"}, {"A", "B", "C", "D"}, false, true},
    };
    for (const auto& c : kCases)
    {
        EXPECT_EQ(Symbolic(c.a)->implies(Symbolic(c.b)), c.implies)
            << Describe(Symbolic(c.a)) << Describe(Symbolic(c.b));
        EXPECT_EQ(Symbolic(c.a)->excludes(Symbolic(c.b)), c.excludes)
            << Describe(Symbolic(c.a)) << Describe(Symbolic(c.b));
    }
    EXPECT_FALSE(Symbolic({"A"})->implies(Symbolic(tenValues, "other")));
    EXPECT_FALSE(Symbolic({"K"})->excludes(Symbolic(tenValues, "other")));
}

// A copy stays on its attribute: the set algebra between the two still applies.
TEST(Predicate, ACloneIsOnTheSameAttribute)
{
    auto symbolic = Symbolic({"A", "B"});
    auto copy = symbolic->clone();
    // Predicates count as being on the same attribute by this id, so a copy must carry it over.
    EXPECT_EQ(copy->attributeId(), symbolic->attributeId());
    EXPECT_NE(Symbolic({"A"}, "other")->attributeId(), symbolic->attributeId());
    EXPECT_TRUE(copy->isEquivalentTo(symbolic));
    // With a different id, remove would change nothing and the copy would not become empty.
    copy->remove(symbolic);
    EXPECT_TRUE(copy->isFalse());

    auto numeric = Numeric({{1, 5}});
    auto numericCopy = numeric->clone();
    EXPECT_TRUE(numericCopy->implies(numeric));
    numericCopy->remove(numeric);
    EXPECT_TRUE(numericCopy->isFalse());
}

TEST(SymbolicPredicate, EnumeratesValuesInByteOrder)
{
    // Byte order puts capitals before small letters, so TWO comes before a.
    auto p = Symbolic({"b", "B", "a", "TWO"});
    std::vector<std::string> seen;
    const std::string* value = nullptr;
    // value is both the cursor and the result: getNextSymbol receives the current value and moves
    // the pointer on to the one after it.
    for (bool more = p->getFirstSymbol(value); more; more = p->getNextSymbol(value))
        seen.push_back(*value);
    EXPECT_EQ(seen, (std::vector<std::string>{"B", "TWO", "a", "b"}));

    const std::string sentinel = "untouched";
    value = &sentinel;
    // With no values the call returns false and leaves the caller's pointer as it was, so value is
    // meaningful only after a true result.
    EXPECT_FALSE(Symbolic({})->getFirstSymbol(value));
    EXPECT_EQ(value, &sentinel);
}

TEST(Predicate, OrderAndEquivalence)
{
    struct Case
    {
        std::shared_ptr<TLQ550_APredicate> a;
        std::shared_ptr<TLQ550_APredicate> b;
        bool less;
    };
    // The attribute name decides first, so a{Z} is less than b{A}, and copies comes before staple
    // whatever the kind. On the same attribute the contents are compared element by element: {B}
    // is not less than {A,C} because B follows A, although the set is smaller. Where one is the
    // beginning of the other, the shorter is less, as with 1..5 against 1..5,7..8.
    const Case kCases[] = {
        {Symbolic({"A"}, "staple"), Symbolic({"A", "B"}, "staple"), true},
        {Symbolic({"A", "B"}, "staple"), Symbolic({"A"}, "staple"), false},
        {Symbolic({"B"}, "staple"), Symbolic({"A", "C"}, "staple"), false},
        {Numeric({{1, 5}}, "copies"), Numeric({{1, 6}}, "copies"), true},
        {Numeric({{1, 5}}, "copies"), Numeric({{2, 3}}, "copies"), true},
        {Numeric({{1, 5}}, "copies"), Numeric({{1, 5}, {7, 8}}, "copies"), true},
        {Symbolic({"Z"}, "a"), Symbolic({"A"}, "b"), true},
        {Numeric({{9, 9}}, "copies"), Symbolic({"A"}, "staple"), true},
        {Symbolic({"A"}, "staple"), Numeric({{9, 9}}, "copies"), false},
    };
    for (const auto& c : kCases)
    {
        EXPECT_EQ(c.a->isLessThan(c.b), c.less) << Describe(c.a) << " < " << Describe(c.b);
        EXPECT_FALSE(c.a->isEquivalentTo(c.b));
    }
    // 1..3 and 4..5 are merged into 1..5 on insertion, so the two predicates are equal and neither
    // is less.
    EXPECT_TRUE(Numeric({{1, 5}})->isEquivalentTo(Numeric({{1, 3}, {4, 5}})));
    EXPECT_FALSE(Numeric({{1, 5}})->isLessThan(Numeric({{1, 3}, {4, 5}})));
}

TEST(Predicate, CheckSettingFollowsTheSettingsAnswer)
{
    // The names s and n have a value and auto is automatic, while unknown is in none of the three
    // collections, which gives the case without an answer.
    auto settings = std::make_shared<MapSettings>();
    settings->symbolic["s"] = "A";
    settings->numeric["n"] = 7;
    settings->automatic.insert("auto");
    struct Case
    {
        std::shared_ptr<TLQ550_APredicate> p;
        bool holds;
    };
    const Case kCases[] = {
        {Symbolic({"A", "B"}), true},
        {Symbolic({"B"}), false},
        {Symbolic({}, "auto"), true},              // automatic matches even an empty predicate
        {Symbolic({"A", "B"}, "unknown"), false},  // no value: nothing holds
        {Numeric({{1, 3}, {7, 9}}), true},
        {Numeric({{1, 6}}), false},
        {Numeric({}, "auto"), true},
        {Numeric({{INT_MIN, INT_MAX}}, "unknown"), false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(c.p->checkSetting(settings), c.holds) << Describe(c.p);
}

TEST(Predicate, CloneIsIndependent)
{
    auto p = Symbolic({"A"});
    auto copy = p->clone();
    // The change comes after the copy was made, so a set shared between the two would show B in
    // the copy.
    p->addSymbol("B");
    EXPECT_EQ(Describe(copy), "s{A}");
    auto n = Numeric({{1, 5}});
    auto ncopy = n->clone();
    n->removeRange(1, 5);
    EXPECT_EQ(Describe(ncopy), "n{1..5}");
}

TEST(Attribute, SymbolicValuesKeepOrderAndAvailability)
{
    auto a = TLQ550_ASymbolicAttribute::Create("staple");
    a->addSymbol("NONE");
    a->addSymbol("TWO");
    // Values start out available. The flag set here must survive the second addSymbol of TWO,
    // which may neither reset it nor add a second entry.
    a->setSymbolAvailability("TWO", false);
    a->addSymbol("TWO");  // a known value keeps its place and flag
    a->addSymbol("ONE");
    ASSERT_EQ(a->numberOfSymbols(), 3);
    bool available = true;
    EXPECT_EQ(a->getSymbol(0, available), "NONE");
    EXPECT_TRUE(available);
    EXPECT_EQ(a->getSymbol(1, available), "TWO");
    EXPECT_FALSE(available);
    EXPECT_EQ(a->getSymbol(2, available), "ONE");
    // fromSet(true) takes the unavailable TWO as well. The predicate lists its values in byte
    // order, while the attribute keeps the order NONE, TWO, ONE.
    EXPECT_EQ(Describe(a->fromSet(true)), "staple{NONE,ONE,TWO}");
    EXPECT_EQ(Describe(a->fromSet(false)), "staple{}");
    EXPECT_EQ(a->toSymbolicAtrribute().get(), a.get());
    EXPECT_FALSE(a->toNumericAtrribute());
}

TEST(Attribute, NumericFromRange)
{
    auto a = TLQ550_ANumericAttribute::Create("copies");
    // Both bounds start at 0, so a new attribute's full range is the single integer 0 and not an
    // empty set.
    EXPECT_EQ(Describe(a->fromRange(true)), "copies{0..0}");
    a->setLowerBound(1);
    a->setUpperBound(9999);
    EXPECT_EQ(Describe(a->fromRange(true)), "copies{1..9999}");
    EXPECT_EQ(Describe(a->fromRange(false)), "copies{}");
    // The lower bound 10000 now exceeds the upper bound 9999. The setter accepts this, and
    // fromRange(true) then gives an empty predicate.
    a->setLowerBound(10000);
    EXPECT_EQ(Describe(a->fromRange(true)), "copies{}");  // reversed bounds hold nothing
    EXPECT_FALSE(a->toSymbolicAtrribute());
    EXPECT_EQ(attribute_cast(a->toNumericAtrribute()).get(), a.get());
}

}  // namespace
