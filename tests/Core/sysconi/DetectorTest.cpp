/*
 * Builds small rule stores and checks the trie they form, the events reported while a settings
 * object is checked, and attribute lookup. Rule wraps one openRule and closeRuleAsContradiction
 * pair around predicates made by P, and Shape flattens the trie into strings that show nesting by
 * indentation. Tests that look at the trie read it straight after the rules are closed, while
 * those that check settings call commit first. The expected strings follow the trie's own
 * predicate order, not the order in which a test adds things.
 */
#include <gtest/gtest.h>

#include "FcatTestSupport.h"

using namespace vek::iface::fcat;
using namespace vek::ctlrsvc::fcat;

using namespace fcattest;

namespace
{

// Rules over the symbolic attributes p, q, r (values X, Y), built through the
// builder interface; P("p") is the predicate p{X}.
class DetectorTest : public ::testing::Test
{
protected:
    // Declares the attributes in the order p, q, r, which gives them the indexes 0 to 2.
    // AttributesByNameAndKind relies on this when it expects its new attribute at index 3.
    void SetUp() override
    {
        store = TLQ550_ADetector::Create(nullptr);
        for (const char* name : {"p", "q", "r"})
        {
            auto a = store->createSymbolicAttribute(name);
            a->addSymbol("X");
            a->addSymbol("Y");
        }
    }
    std::shared_ptr<TLQ550_IPredicate> P(const char* name, const char* value = "X")
    {
        // fromSet(false) starts with no values, so the predicate holds just the given value and
        // not both X and Y.
        auto p = store->createSymbolicAttribute(name)->fromSet(false);
        p->addSymbol(value);
        return p;
    }
    void Rule(std::vector<std::shared_ptr<TLQ550_IPredicate>> predicates, const std::string& label,
              ContradictionType type = Violation)
    {
        // An empty vector adds nothing between open and close, which makes a rule without any
        // condition.
        store->openRule();
        for (const auto& p : predicates)
            store->addPredicate(p);
        store->closeRuleAsContradiction(type, label, "");
    }
    // Edges of the trie, depth first: "edge[leaf]" per node.
    static void Shape(const RuleTrie& node, int depth, std::vector<std::string>& out)
    {
        // One space per level. The root has depth 0 and an empty edge, so it prints as an empty
        // string unless a leaf sits on it.
        std::string line(static_cast<size_t>(depth), ' ');
        for (const auto& p : node.edge())
            line += Describe(p);
        if (node.leaf())
            line += "[" + node.leaf()->label + "]";
        out.push_back(line);
        if (node.children())
        {
            for (const auto& child : *node.children())
                Shape(*child.second, depth + 1, out);
        }
    }
    std::vector<std::string> Shape()
    {
        std::vector<std::string> out;
        Shape(store->getRuleTrie(), 0, out);
        return out;
    }

    std::shared_ptr<TLQ550_ADetector> store;
};

TEST_F(DetectorTest, RulesSharingAPrefixShareANode)
{
    // The predicates arrive as q, p, but the trie orders them, so both rules begin with p{X} and
    // can share that node.
    Rule({P("q"), P("p")}, "PQ");
    Rule({P("p"), P("r")}, "PR");
    EXPECT_EQ(Shape(), (std::vector<std::string>{"", " p{X}", "  q{X}[PQ]", "  r{X}[PR]"}));
}

TEST_F(DetectorTest, AShorterRuleSplitsAnEdge)
{
    Rule({P("p"), P("q"), P("r")}, "PQR");
    // This rule ends inside the edge p{X}q{X}r{X}. The edge is cut after p{X}, whose node takes
    // the leaf P, and q{X}r{X} moves one level down with PQR.
    Rule({P("p")}, "P");
    EXPECT_EQ(Shape(), (std::vector<std::string>{"", " p{X}[P]", "  q{X}r{X}[PQR]"}));
}

TEST_F(DetectorTest, TheSameRuleTwiceKeepsTheSecond)
{
    Rule({P("p"), P("q")}, "FIRST", NotAvailable);
    Rule({P("q"), P("p")}, "SECOND", NotSupported);
    EXPECT_EQ(Shape(), (std::vector<std::string>{"", " p{X}q{X}[SECOND]"}));
    // The root's single child carries both predicates on its edge, so its leaf is the surviving
    // rule. The type is replaced together with the label.
    EXPECT_EQ(store->getRuleTrie().children()->begin()->second->leaf()->type, NotSupported);
    // Both labels stay listed, in first-use order.
    ASSERT_EQ(store->numberOfLabels(), 2);
    EXPECT_EQ(store->getLabel(0), "FIRST");
    EXPECT_EQ(store->getLabel(1), "SECOND");
}

TEST_F(DetectorTest, EquivalentPredicatesCountOnceDifferentOnesBoth)
{
    Rule({P("p"), P("p")}, "ONCE");
    // q{X} and q{Y} are on the same attribute but differ in value, so they are kept as two
    // predicates and not merged into q{X,Y}.
    Rule({P("q", "X"), P("q", "Y")}, "BOTH");
    EXPECT_EQ(Shape(), (std::vector<std::string>{"", " p{X}[ONCE]", " q{X}q{Y}[BOTH]"}));
}

TEST_F(DetectorTest, NestedRulesKeepOuterPredicates)
{
    store->openRule();
    store->addPredicate(P("p"));
    store->openRule();
    store->addPredicate(P("q"));
    // Closing the inner rule drops q and leaves p open, so INNER consists of p and q while OUTER
    // ends with p alone.
    store->closeRuleAsContradiction(Violation, "INNER", "");
    store->closeRuleAsContradiction(Violation, "OUTER", "");
    EXPECT_EQ(Shape(), (std::vector<std::string>{"", " p{X}[OUTER]", "  q{X}[INNER]"}));
}

TEST_F(DetectorTest, ReportsHoldingRulesAsAStack)
{
    Rule({P("p")}, "P");
    Rule({P("p"), P("q")}, "PQ");
    Rule({P("p"), P("r")}, "PR");
    store->commit();
    auto settings = std::make_shared<MapSettings>();
    // r is Y, so PR fails and must leave no event, although its prefix p{X} holds.
    settings->symbolic = {{"p", "X"}, {"q", "X"}, {"r", "Y"}};
    auto recorder = std::make_shared<RecordingConflictBuilder>();
    store->checkSettings(settings, recorder);
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"push p{X}", "rule P 3", "push q{X}", "rule PQ 3", "pop 1", "pop 1"}));
}

TEST_F(DetectorTest, APathIsPushedOnlyForARuleBelowIt)
{
    Rule({P("p"), P("q"), P("r")}, "PQR");
    Rule({P("p"), P("q"), P("r", "Y")}, "PQR2");
    store->commit();
    auto settings = std::make_shared<MapSettings>();
    settings->symbolic = {{"p", "X"}, {"q", "X"}, {"r", "Y"}};
    auto recorder = std::make_shared<RecordingConflictBuilder>();
    store->checkSettings(settings, recorder);
    // A pop gives the number of predicates on the edge being left: 1 for r{Y}, then 2 for the
    // shared edge p{X}q{X}. The sibling r{X} fails and is never pushed.
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"push p{X}", "push q{X}", "push r{Y}", "rule PQR2 3", "pop 1", "pop 2"}));
    // p{X} still holds, but q{X} on the same edge now fails, so not even p{X} may be pushed.
    settings->symbolic["q"] = "Y";
    recorder = std::make_shared<RecordingConflictBuilder>();
    store->checkSettings(settings, recorder);
    EXPECT_TRUE(recorder->events.empty());
}

TEST_F(DetectorTest, AnEmptyRuleHoldsAlwaysAndFirst)
{
    Rule({P("p")}, "P");
    Rule({}, "ALWAYS");
    store->commit();
    auto settings = std::make_shared<MapSettings>();
    // The settings have no value for p yet, so P cannot hold. The rule without predicates needs no
    // value.
    EXPECT_EQ(RulesHolding(store, settings), (std::vector<std::string>{"ALWAYS:"}));
    settings->symbolic["p"] = "X";
    EXPECT_EQ(RulesHolding(store, settings), (std::vector<std::string>{"ALWAYS:", "P: p{X}"}));
}

TEST_F(DetectorTest, AutomaticSettingsReportEveryRuleInTrieOrder)
{
    Rule({P("r")}, "R");
    Rule({P("p"), P("q")}, "PQ");
    Rule({P("p")}, "P");
    store->commit();
    // A node's own rule comes before the rules below it, and siblings follow predicate order, so
    // the order of insertion (R, PQ, P) does not show.
    EXPECT_EQ(AllRules(store), (std::vector<std::string>{"P: p{X}", "PQ: p{X} q{X}", "R: r{X}"}));
}

TEST_F(DetectorTest, AttributesByNameAndKind)
{
    EXPECT_FALSE(store->getNamedAttribute("missing"));
    // A name belongs to one kind: asking for p as numeric gives null and adds nothing, so the
    // count stays at 3.
    EXPECT_FALSE(store->createNumericAttribute("p"));
    EXPECT_EQ(store->numberOfAttributes(), 3);
    auto n = store->createNumericAttribute("copies");
    ASSERT_TRUE(n);
    EXPECT_EQ(store->createNumericAttribute("copies").get(), n.get());
    EXPECT_FALSE(store->createSymbolicAttribute("copies"));
    EXPECT_EQ(store->getAttribute(3)->getName(), "copies");
    EXPECT_EQ(store->getNamedAttribute("copies")->getName(), "copies");
}

}  // namespace
