// Conflict collection and the resolution driver over a scripted settings resolver.
#include <climits>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "FcatTestSupport.h"
#include "TLQ550_CResolver.h"

namespace
{
using namespace vek::iface::fcat;

// Weights and changeability by name; every value weighs 1; the choice is recorded.
class ScriptedResolver : public TLQ550_ISettingsResolver
{
public:
    // A name missing here weighs kNoWeightHere, so a test has to list each attribute it wants to
    // be cheap.
    std::map<std::string, int> weights;
    std::map<std::string, int> canChange;  // absent: 0
    std::map<std::string, int> selectAnswer;
    std::vector<std::string> selected;
    // Counts GetPredicateWeight calls alone; asking for an attribute's weight leaves it unchanged.
    // Zero therefore shows that no candidate predicate was weighed.
    int weightCalls = 0;

    // The count check comes first because operator[] would insert a missing name with weight 0 and
    // make it the cheapest attribute from then on.
    int GetAttributeWeight(std::string name) override { return weights.count(name) ? weights[name] : kNoWeightHere; }
    int GetPredicateWeight(std::shared_ptr<TLQ550_IPredicate> predicate) override
    {
        ++weightCalls;
        // The symbols inside the predicate do not matter: an attribute of weight 8 gives 9 whether
        // one value is left or several.
        return GetAttributeWeight(predicate->getName()) + 1;
    }
    // 0 leaves the attribute open to the search. The outcome table below uses 1 and 2 as answers
    // that keep it out.
    int CanChange(std::string name) override { return canChange.count(name) ? canChange[name] : 0; }
    int SelectResolveValue(std::shared_ptr<TLQ550_IPredicate> predicate) override
    {
        // Recorded before the answer is looked up, so a choice that is scripted to fail still
        // shows in the list.
        selected.push_back(fcattest::Describe(predicate));
        // The default 0 reports a changed value; the outcome table scripts 1, 2 and 3 for the
        // other results.
        return selectAnswer.count(predicate->getName()) ? selectAnswer[predicate->getName()] : 0;
    }
    std::shared_ptr<TLQ550_ISymbolicPredicate> GetResolveOptionsPredicate(
        std::shared_ptr<TLQ550_ISymbolicAttribute> attribute) override
    {
        // fromSet(true) starts with every symbol of the attribute and fromSet(false) with none, so
        // the search begins from the full choice and narrows it.
        return attribute->fromSet(true);
    }
    std::shared_ptr<TLQ550_INumericPredicate> GetResolveOptionsPredicate(
        std::shared_ptr<TLQ550_INumericAttribute> attribute) override
    {
        return attribute->fromRange(true);
    }

    // Far above the weights used in these tests, yet small enough that a handful of them add up
    // without overflowing an int.
    static const int kNoWeightHere = 1000000;
};

// Bundles what one Resolve call needs. Settings and resolver start empty, so a test fills them
// before it calls Contradictions or Resolve.
struct Fixture
{
    std::shared_ptr<TLQ550_IDetector> detector;
    std::shared_ptr<fcattest::MapSettings> settings = std::make_shared<fcattest::MapSettings>();
    std::shared_ptr<ScriptedResolver> resolver = std::make_shared<ScriptedResolver>();

    explicit Fixture(const std::string& source) : detector(fcattest::FromSource(source)) {}

    // Checks the settings as they stand at the moment of the call. Each call uses a new builder,
    // so conflicts from an earlier call do not pile up.
    std::vector<std::shared_ptr<TLQ550_CContradiction>> Contradictions()
    {
        auto builder = std::make_shared<TLQ550_CConflictBuilder>();
        detector->checkSettings(settings, builder);
        return builder->GetContradictions();
    }
};

// The rule is broken only while a, b and c are all X, so moving any one of them to Y is enough to
// solve it.
const char* const kThree = R"(
symbolic a X Y
symbolic b X Y
symbolic c X Y
rule 3 R : a X ; b X ; c X
)";

TEST(ConflictBuilder, KeepsTheWholeStackAndPopsOnlyWhatItHolds)
{
    auto detector = fcattest::FromSource(kThree);
    TLQ550_CConflictBuilder builder;
    auto x = detector->getNamedAttribute("a")->toSymbolicAtrribute()->fromSet(true);
    auto y = detector->getNamedAttribute("b")->toSymbolicAtrribute()->fromSet(false);
    builder.pushPredicate(x);
    builder.pushPredicate(y);
    // Asking for three with two on the stack removes nothing, instead of emptying the stack or
    // running past its start.
    builder.popPredicates(3);
    EXPECT_EQ(builder.StackSize(), 2u);
    // Recording a contradiction copies the stack and leaves it in place, so the next one can share
    // the same predicates.
    builder.setContradiction(Violation, "L", "D");
    EXPECT_EQ(builder.StackSize(), 2u);
    // Takes off y, the last one pushed. The first contradiction still lists x and y afterwards,
    // which shows that it holds its own list.
    builder.popPredicates(1);
    builder.setContradiction(NotAvailable, "M", "E");
    const auto contradictions = builder.GetContradictions();
    ASSERT_EQ(contradictions.size(), 2u);
    // Comparing shared pointers compares addresses, so the contradiction must hold the very
    // predicates that were pushed, not equal copies.
    EXPECT_EQ(contradictions[0]->getConflictPredicates(), (std::vector<std::shared_ptr<TLQ550_IPredicate>>{x, y}));
    EXPECT_EQ(contradictions[1]->getConflictPredicates(), (std::vector<std::shared_ptr<TLQ550_IPredicate>>{x}));

    struct Case
    {
        ContradictionType type;
        const char* text;
    };
    // The type picks the bracketed prefix; label and description follow unchanged.
    const Case kCases[] = {
        {Violation, "[VIOLATION] [label=L] D"},
        {NotSupported, "[NOT SUPPORTED] [label=L] D"},
        {NotAvailable, "[NOT AVAILABLE] [label=L] D"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(TLQ550_CContradiction(c.type, "L", "D").ToString(), c.text);
    builder.Reset();
    EXPECT_TRUE(builder.GetContradictions().empty());
}

TEST(ResolverDriver, NoContradictionsTouchesNothing)
{
    Fixture f(kThree);
    // With a at Y the three-part rule is not met, so the contradiction list passed to Resolve is
    // empty.
    f.settings->symbolic = {{"a", "Y"}, {"b", "X"}, {"c", "X"}};
    TLQ550_CResolver resolver(f.detector);
    EXPECT_EQ(resolver.Resolve(f.settings, f.resolver, f.Contradictions()), RESOLVERRESULT_NOCONFLICTS);
    EXPECT_EQ(f.resolver->weightCalls, 0);
    EXPECT_TRUE(f.resolver->selected.empty());
}

TEST(ResolverDriver, TheSearchTakesTheAttributesByWeightKeepingDetectorOrderAmongEquals)
{
    Fixture f(kThree);
    f.settings->symbolic = {{"a", "X"}, {"b", "X"}, {"c", "X"}};
    // b is lightest and comes first. a and c tie at 8, so only their order in the detector can
    // decide between them.
    f.resolver->weights = {{"a", 8}, {"b", 2}, {"c", 8}};
    TLQ550_CResolver resolver(f.detector);
    EXPECT_EQ(resolver.Resolve(f.settings, f.resolver, f.Contradictions()), RESOLVERRESULT_RESOLVED);
    std::vector<std::string> order;
    for (const auto& entry : resolver.GetSearchOrder())
        order.push_back(entry->predicate->getName());
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c"}));
    // b may be X or Y, and ruling out X leaves Y. That one change already breaks the rule, so a
    // and c are never offered for a choice.
    EXPECT_EQ(f.resolver->selected, (std::vector<std::string>{"b{Y}"}));
}

TEST(ResolverDriver, OutcomesOfTheSearchAndTheChoice)
{
    struct Case
    {
        const char* what;
        std::map<std::string, int> canChange;
        // How the scripted answer maps to the outcome: 0 gives RESOLVED, 1 and 2 give
        // RESOLVED_ONLY_AUTO, and 3 gives NO_SOLUTION.
        std::map<std::string, int> selectAnswer;
        // Becomes the label of the rule. It alters the result only when solving fails; the last
        // row has the same label but is solved and stays RESOLVED.
        const char* label;
        ResolverResultEnum want;
    };
    const Case kCases[] = {
        // clang-format off
        {"a chosen value changed", {}, {}, "R", RESOLVERRESULT_RESOLVED},
        {"only automatic values changed", {}, {{"b", 1}}, "R", RESOLVERRESULT_RESOLVED_ONLY_AUTO},
        {"nothing needed changing", {}, {{"b", 2}}, "R", RESOLVERRESULT_RESOLVED_ONLY_AUTO},
        {"no value could be chosen", {}, {{"b", 3}}, "R", RESOLVERRESULT_NO_SOLUTION},
        {"everything is the user's own", {{"a", 1}, {"b", 1}, {"c", 2}}, {}, "R", RESOLVERRESULT_NO_SOLUTION},
        {"mixed architecture", {{"a", 1}, {"b", 1}, {"c", 1}}, {}, "DG_NOTRUETYPEWHENWOW64",
         RESOLVERRESULT_NO_SOLUTION_MIXED_ARCHITECTURE},
        {"mixed architecture, choice fails", {}, {{"b", 3}}, "DG_NOTRUETYPEWHENWOW64",
         RESOLVERRESULT_NO_SOLUTION_MIXED_ARCHITECTURE},
        {"mixed architecture label but solved", {}, {}, "DG_NOTRUETYPEWHENWOW64", RESOLVERRESULT_RESOLVED},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        Fixture f(std::string("symbolic a X Y\nsymbolic b X Y\nsymbolic c X Y\nrule 3 ") + c.label +
                  " : a X ; b X ; c X\n");
        f.settings->symbolic = {{"a", "X"}, {"b", "X"}, {"c", "X"}};
        // These weights put b first in the search, which is why the rows script their answers for
        // b.
        f.resolver->weights = {{"a", 8}, {"b", 2}, {"c", 8}};
        f.resolver->canChange = c.canChange;
        f.resolver->selectAnswer = c.selectAnswer;
        TLQ550_CResolver resolver(f.detector);
        EXPECT_EQ(resolver.Resolve(f.settings, f.resolver, f.Contradictions()), c.want) << c.what;
    }
}

TEST(ResolverDriver, ResultNames)
{
    struct Case
    {
        int value;
        const char* name;
    };
    // Fixes the numeric values as well as the names. A number just outside either end, 7 or -1,
    // gives an empty string.
    const Case kCases[] = {
        {0, "RESOLVERRESULT_DISABLED"},
        {1, "RESOLVERRESULT_NOCONFLICTS"},
        {2, "RESOLVERRESULT_RESOLVED"},
        {3, "RESOLVERRESULT_RESOLVED_ONLY_AUTO"},
        {4, "RESOLVERRESULT_NO_SOLUTION"},
        {5, "RESOLVERRESULT_NO_SOLUTION_MIXED_ARCHITECTURE"},
        {6, "RESOLVERRESULT_NOT_INITIALIZED"},
        {7, ""},
        {-1, ""},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(TLQ550_CResolver::ToString(static_cast<ResolverResultEnum>(c.value)), c.name);
}

TEST(ResolveSet, SumsUntilFinishedThenCollects)
{
    auto detector = fcattest::FromSource(kThree);
    auto resolver = std::make_shared<ScriptedResolver>();
    // Each add of p now counts 8 + 1 = 9, so two adds and one removal leave 9.
    resolver->weights = {{"a", 8}};
    TLQ550_CResolveSet set(resolver);
    auto p = detector->getNamedAttribute("a")->toSymbolicAtrribute()->fromSet(true);
    set.addPredicate(p);
    set.addPredicate(p);
    set.removePredicate(p);
    int weight = 0;
    EXPECT_TRUE(set.getWeight(weight));
    EXPECT_EQ(weight, 9);
    // With false the set goes on summing: the next add raises the weight from 9 to 18 and collects
    // no solution.
    set.resolveFinished(false);
    set.addPredicate(p);
    EXPECT_TRUE(set.GetSolutionPredicates().empty());
    // From here on adds are collected and the sum is frozen. The removal below neither takes p out
    // of the solution nor lowers the 18.
    set.resolveFinished(true);
    set.addPredicate(p);
    set.removePredicate(p);
    EXPECT_EQ(set.GetSolutionPredicates().size(), 1u);
    EXPECT_TRUE(set.getWeight(weight));
    EXPECT_EQ(weight, 18);
    // Unknown weights saturate instead of overflowing.
    TLQ550_CResolveSet huge(resolver);
    auto unknown = detector->getNamedAttribute("b")->toSymbolicAtrribute()->fromSet(true);
    // Each add counts 0x40000000 + 1 = 1073741825, so the second one already passes INT_MAX. Four
    // adds would wrap to 4 in 32 bits, which would make the worst candidate look like the
    // cheapest.
    resolver->weights = {{"b", 0x40000000}};
    for (int i = 0; i < 4; ++i)
        huge.addPredicate(unknown);
    EXPECT_TRUE(huge.getWeight(weight));
    EXPECT_EQ(weight, INT_MAX);
}

}  // namespace
