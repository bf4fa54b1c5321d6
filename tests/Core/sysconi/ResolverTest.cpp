/*
 * Checks the conflict resolver against a table of small rule catalogs, each with current settings,
 * changeable attributes and weights. Register turns the changeable entries into predicates of the
 * resolver; resolve then tries corrections on a WeightedResolveSet, which prices and logs them,
 * and after resolveFinished the same object receives the chosen solution. That solution is
 * compared with the expected text and applied to the settings to see that no rule still holds. The
 * table runs a second time through a detector that hands over short-lived copies, and further
 * tests pin down the order of choices, the step budget and the order of registration.
 */
#include <algorithm>
#include <climits>

#include <gtest/gtest.h>

#include "LogToConsole.h"

#include "FcatTestSupport.h"
#include "TLQ550_AResolver.h"

using namespace vek::iface::fcat;
using namespace vek::ctlrsvc::fcat;

using namespace fcattest;

namespace
{

// Weight of moving an attribute into a set of values: the attribute's weight
// plus the cheapest value's weight ("attr=VALUE"); unnamed weights are 10 and 0.
class WeightedResolveSet : public TLQ550_IResolveSet
{
public:
    explicit WeightedResolveSet(std::map<std::string, int> weights) : m_weights(std::move(weights)) {}

    // With the weights a=1 and "a=Z"=9, moving a to {Z} costs 1 + 9 = 10, while b{Y} with b=5
    // costs 5 + 0 = 5. Both addPredicate and removePredicate call this, so a predicate whose
    // values changed between the two calls would leave the running total off.
    int weightOf(const std::shared_ptr<TLQ550_IPredicate>& predicate) const
    {
        const std::string& name = predicate->getName();
        auto found = m_weights.find(name);
        int weight = found == m_weights.end() ? 10 : found->second;
        int cheapest = 0;
        // A numeric predicate fails this cast and keeps a value part of 0, so only its attribute's
        // weight counts.
        if (auto s = std::dynamic_pointer_cast<TLQ550_ASymbolicPredicate>(predicate_cast(predicate)))
        {
            // Starting at the largest int lets the first value set the minimum, however dear it
            // is.
            cheapest = INT_MAX;
            for (const auto& v : s->getSymbols())
            {
                auto w = m_weights.find(name + "=" + v);
                // A value without a weight counts 0 and so hides dearer ones: {Y,Z} with only Z
                // weighted 9 adds nothing.
                cheapest = std::min(cheapest, w == m_weights.end() ? 0 : w->second);
            }
            // An empty set leaves the start value in place, and adding a positive attribute weight
            // to that would overflow.
            if (cheapest == INT_MAX)
                cheapest = 0;
        }
        return weight + cheapest;
    }
    // Serves two phases: until resolveFinished a predicate is a trial that is logged and priced,
    // afterwards it is a part of the reported solution. Solution entries touch neither the log nor
    // the total, so the log holds the search alone.
    void addPredicate(const std::shared_ptr<TLQ550_IPredicate>& predicate) override
    {
        if (finished)
        {
            solution.push_back(predicate);
            return;
        }
        log.push_back("add " + Describe(predicate));
        // Kept by address and without ownership, so a removal must pass the very object that was
        // added; an equal copy is not found.
        active.push_back(predicate.get());
        total += weightOf(predicate);
    }
    void removePredicate(const std::shared_ptr<TLQ550_IPredicate>& predicate) override
    {
        log.push_back("remove " + Describe(predicate));
        auto found = std::find(active.begin(), active.end(), predicate.get());
        // The fatal assertion returns from this method, so erase is not reached with the end
        // iterator and the total stays as it was.
        ASSERT_NE(found, active.end()) << "removed what was never added: " << Describe(predicate);
        active.erase(found);
        total -= weightOf(predicate);
    }
    bool getWeight(int& weight) override
    {
        weight = total;
        return true;
    }
    void resolveFinished(bool solved) override
    {
        // Nothing sets this back, so one object serves one resolve call; the tests make a new one
        // for each run.
        finished = true;
        solvedFlag = solved;
        ++finishedCalls;
    }

    std::map<std::string, int> m_weights;
    std::vector<const void*> active;
    int total = 0;
    bool finished = false;
    bool solvedFlag = false;
    // Tells two kinds of failure apart: 0 means resolve returned without reporting an end, 1 with
    // solvedFlag false means a search ran and found nothing.
    int finishedCalls = 0;
    std::vector<std::string> log;
    std::vector<std::shared_ptr<TLQ550_IPredicate>> solution;
};

// One row of the table. The rows are filled by position, so the order of these fields must match
// the order of the initializers in kCases.
struct Case
{
    const char* name;
    std::string catalog;
    // The value "*" is not a symbol of the catalog; SettingsOf marks such an attribute as
    // automatic.
    std::map<std::string, std::string> values;
    std::map<std::string, int> numbers;
    // "attr" may take every declared value; "attr=A,B" only those.
    std::vector<std::string> changeable;
    // Keys are either an attribute ("a") or an attribute with a value ("a=Z"); weightOf looks up
    // both forms.
    std::map<std::string, int> weights;
    bool solved;
    std::vector<std::string> want;  // the solution, in the resolver's order
    int finishedCalls;
};

const char kStapling[] =
    "symbolic staple NONE ONE TWO\n"
    "symbolic punch NONE TWO FOUR\n"
    "numeric media_width 1 10000\n";

const char kSwitches[] =
    "symbolic a X Y Z\n"
    "symbolic b X Y Z\n"
    "symbolic c X Y Z\n";

// The vocabulary goes first because the rules name attributes it declares. It must end in a line
// break, as nothing is put between the two parts.
std::string With(const char* vocabulary, const char* rules)
{
    return std::string(vocabulary) + rules;
}

// Prices decide most choices between two changes. With a=5 and b=2, a{Y} is found first at 5 and
// b{Y} replaces it at 2; with 3 and 3 the second is not strictly cheaper, so a{Y} stays. For the
// media_width rows the prices are 1 against 4 and 6 against 4, which turns the same rule from a
// numeric correction into a symbolic one. In the rows with "a=X", the only allowed value is the
// one the rule forbids, so nothing is left to pick.
const Case kCases[] = {
    // clang-format off
    {"no rule holds: nothing to change",
     "symbolic staple NONE ONE TWO\nsymbolic punch NONE TWO\nrule 3 X : staple TWO ; punch TWO\n",
     {{"staple", "NONE"}, {"punch", "TWO"}}, {}, {"staple", "punch"}, {}, true, {}, 1},
    {"one singleton",
     "symbolic staple NONE ONE TWO\nrule 1 U : staple TWO\n",
     {{"staple", "TWO"}}, {}, {"staple"}, {}, true, {"staple{NONE,ONE}"}, 1},
    {"only singletons, in registration order",
     "symbolic staple NONE ONE TWO\nsymbolic punch NONE TWO\nrule 1 U : staple TWO\nrule 1 V : punch TWO\n",
     {{"staple", "TWO"}, {"punch", "TWO"}}, {}, {"punch", "staple"}, {}, true, {"punch{NONE}", "staple{NONE,ONE}"}, 1},
    {"allowed values narrow the singleton",
     "symbolic staple NONE ONE TWO\nrule 1 U : staple TWO\n",
     {{"staple", "TWO"}}, {}, {"staple=ONE,TWO"}, {}, true, {"staple{ONE}"}, 1},
    {"a singleton on a value not held narrows without change",
     "symbolic staple NONE ONE TWO\nsymbolic punch NONE TWO\nrule 3 X : punch TWO ; staple TWO\n",
     {{"staple", "ONE"}, {"punch", "TWO"}}, {}, {"staple"}, {}, true, {}, 1},
    {"equal weights keep the first solution",
     "symbolic a X Y\nsymbolic b X Y\nrule 3 R : a X ; b X\n",
     {{"a", "X"}, {"b", "X"}}, {}, {"a", "b"}, {{"a", 3}, {"b", 3}}, true, {"a{Y}"}, 1},
    {"a strictly cheaper second solution wins",
     "symbolic a X Y\nsymbolic b X Y\nrule 3 R : a X ; b X\n",
     {{"a", "X"}, {"b", "X"}}, {}, {"a", "b"}, {{"a", 5}, {"b", 2}}, true, {"b{Y}"}, 1},
    {"value weights choose among values",
     "symbolic a X Y Z\nsymbolic b X Y\nrule 3 R : a X Y ; b X\n",
     {{"a", "X"}, {"b", "X"}}, {}, {"a", "b"}, {{"a", 1}, {"a=Z", 9}, {"b", 5}}, true, {"b{Y}"}, 1},
    {"class 0 choice keeps the value at no cost",
     "symbolic a X Y\nsymbolic b X Y\nrule 3 R : a X ; b X\n",
     {{"a", "Y"}, {"b", "X"}}, {}, {"a", "b"}, {}, true, {}, 1},
    {"a choice that makes another conflict certainly false skips it",
     With(kSwitches, "rule 3 R1 : a X ; b X\nrule 3 R2 : a X ; c X\n"),
     {{"a", "X"}, {"b", "X"}, {"c", "X"}}, {}, {"a", "b", "c"}, {{"a", 1}, {"b", 5}, {"c", 5}}, true,
     {"a{Y,Z}"}, 1},
    {"two conflicts need two changes",
     With(kSwitches, "rule 3 R1 : a X ; b X\nrule 3 R2 : b Y ; c X\n"),
     {{"a", "X"}, {"b", "X"}, {"c", "X"}}, {}, {"b", "c"}, {{"b", 1}, {"b=Y", 1}, {"c", 3}}, true,
     {"b{Z}"}, 1},
    {"numeric attribute moves when it is cheaper",
     With(kStapling, "rule 3 W : media_width 3000.. ; staple TWO\n"),
     {{"staple", "TWO"}}, {{"media_width", 3500}}, {"media_width", "staple"}, {{"media_width", 1}, {"staple", 4}},
     true, {"media_width{1..2999}"}, 1},
    {"symbolic attribute moves when it is cheaper",
     With(kStapling, "rule 3 W : media_width 3000.. ; staple TWO\n"),
     {{"staple", "TWO"}}, {{"media_width", 3500}}, {"media_width", "staple"}, {{"media_width", 6}, {"staple", 4}},
     true, {"staple{NONE,ONE}"}, 1},
    {"a rule without changeable attributes cannot be resolved",
     "symbolic staple NONE ONE TWO\nsymbolic punch NONE TWO\nrule 3 X : staple TWO ; punch TWO\n",
     {{"staple", "TWO"}, {"punch", "TWO"}}, {}, {}, {}, false, {}, 0},
    {"singletons leave no value",
     "symbolic staple NONE ONE TWO\nrule 1 A : staple NONE\nrule 1 B : staple ONE TWO\n",
     {{"staple", "NONE"}}, {}, {"staple"}, {}, false, {}, 0},
    {"no value is left to choose",
     "symbolic a X Y\nsymbolic b X Y\nrule 3 R : a X ; b X\n",
     {{"a", "X"}, {"b", "X"}}, {}, {"a=X", "b=X"}, {}, false, {}, 0},
    {"every combination is forbidden: the search finds nothing",
     "symbolic a X Y\nsymbolic b X Y\n"
     "rule 3 R1 : a X ; b X\nrule 3 R2 : a Y ; b X\nrule 3 R3 : a X ; b Y\nrule 3 R4 : a Y ; b Y\n",
     {{"a", "X"}, {"b", "X"}}, {}, {"a", "b"}, {}, false, {}, 1},
    {"a singleton reported earlier makes a later predicate certainly true",
     With(kSwitches, "rule 1 S : a X\nrule 3 R : a Y Z ; b X\n"),
     {{"a", "X"}, {"b", "X"}}, {}, {"a=X,Y", "b"}, {{"a", 1}, {"b", 1}}, true, {"a{Y}", "b{Y,Z}"}, 1},
    {"pruning drops a conflict a singleton made certainly false",
     With(kSwitches, "rule 3 R : a X ; c X\nrule 3 S : c X\n"),
     {{"a", "X"}, {"c", "X"}}, {}, {"a", "c"}, {{"a", 1}, {"c", 1}}, true, {"c{Y,Z}"}, 1},
    {"pruning turns a conflict into a singleton",
     "symbolic a A1 A2 A3\nsymbolic c X Y\nsymbolic z X Y\n"
     "rule 3 R : a A1 A2 ; c X\nrule 3 S : a A3 ; z X\n",
     {{"a", "A3"}, {"c", "X"}, {"z", "X"}}, {}, {"a", "c"}, {}, true, {"a{A1,A2}", "c{Y}"}, 1},
    {"an automatic attribute matches every predicate",
     "symbolic staple NONE ONE TWO\nsymbolic punch NONE TWO\nrule 3 X : staple TWO ; punch TWO\n",
     {{"staple", "TWO"}, {"punch", "*"}}, {}, {"staple"}, {}, true, {"staple{NONE,ONE}"}, 1},
    // clang-format on
};

// Builds a new object on every call, so a caller may change its settings without touching those
// given to the resolver.
std::shared_ptr<MapSettings> SettingsOf(const Case& c)
{
    auto settings = std::make_shared<MapSettings>();
    for (const auto& v : c.values)
    {
        // An automatic attribute goes into its own set and gets no symbolic value, so the "*"
        // never reaches a comparison with catalog symbols.
        if (v.second == "*")
        {
            settings->automatic.insert(v.first);
        }
        else
        {
            settings->symbolic[v.first] = v.second;
        }
    }
    settings->numeric = c.numbers;
    return settings;
}

// The order of the entries is the resolver's registration order, and the solutions follow it:
// {"punch", "staple"} yields punch{NONE} before staple{NONE,ONE}. The assertion inside leaves only
// this helper, so after a failure the calling test runs on with fewer attributes registered.
void Register(const std::shared_ptr<TLQ550_IDetector>& detector, const std::shared_ptr<TLQ550_IResolver>& resolver,
              const std::vector<std::string>& changeable)
{
    for (const auto& entry : changeable)
    {
        // Without a "=", find gives npos and substr returns the whole entry.
        const std::string name = entry.substr(0, entry.find('='));
        auto attribute = detector->getNamedAttribute(name);
        ASSERT_TRUE(attribute) << name;
        // Numeric attributes are registered with their full range; a value list after "=" would be
        // ignored here.
        if (auto numeric = attribute->toNumericAtrribute())
        {
            resolver->addPredicate(numeric->fromRange(true));
            continue;
        }
        auto symbolic = attribute->toSymbolicAtrribute();
        if (entry.find('=') == std::string::npos)
        {
            resolver->addPredicate(symbolic->fromSet(true));
            continue;
        }
        // Starts from an empty set, so that only the listed values become allowed.
        auto allowed = symbolic->fromSet(false);
        std::string list = entry.substr(entry.find('=') + 1);
        // For "X,Y" (size 3) the first pass adds "X" and moves start to 2; the second finds no
        // comma, takes the size as the end, adds "Y" and sets start to 4, which ends the loop. The
        // <= means that an empty list still runs once and adds an empty symbol.
        for (size_t start = 0; start <= list.size();)
        {
            // npos is the largest size_t, so the minimum turns "no comma left" into the end of the
            // list.
            size_t comma = std::min(list.find(',', start), list.size());
            allowed->addSymbol(list.substr(start, comma - start));
            start = comma + 1;
        }
        resolver->addPredicate(allowed);
    }
}

// Each value of each changed attribute, the others at their first value:
// no rule may hold any more.
void ExpectSolutionBreaksEveryRule(const std::shared_ptr<TLQ550_IDetector>& detector, const Case& c,
                                   const std::vector<std::shared_ptr<TLQ550_IPredicate>>& solution)
{
    // Becomes the base setting: the case's own values with the first value of each solution
    // predicate put over them. Attributes outside the solution keep what they had, so an empty
    // solution checks the original settings.
    auto first = SettingsOf(c);
    std::vector<std::pair<std::string, std::vector<std::string>>> symbolicChoices;
    std::vector<std::pair<std::string, std::vector<int>>> numericChoices;
    for (const auto& p : solution)
    {
        auto own = predicate_cast(p);
        if (auto s = std::dynamic_pointer_cast<TLQ550_ASymbolicPredicate>(own))
        {
            std::vector<std::string> values(s->getSymbols().begin(), s->getSymbols().end());
            // Guards front() below, which is undefined on an empty vector. A solution predicate
            // without values would also mean a correction nobody can apply.
            ASSERT_FALSE(values.empty()) << Describe(p);
            first->symbolic[p->getName()] = values.front();
            symbolicChoices.emplace_back(p->getName(), values);
        }
        else
        {
            // Whatever is not symbolic is taken to be numeric, and the result of this cast is used
            // without a check; a third kind of predicate would need its own branch.
            auto n = std::dynamic_pointer_cast<TLQ550_ANumericPredicate>(own);
            ASSERT_FALSE(n->getRanges().empty()) << Describe(p);
            // Only the bounds of a range are tried: media_width{1..2999} gives 1 and 2999. These
            // are the points where an error of one in cutting the range would show.
            std::vector<int> ends;
            for (const auto& r : n->getRanges())
            {
                ends.push_back(r.first);
                ends.push_back(r.second);
            }
            first->numeric[p->getName()] = ends.front();
            numericChoices.emplace_back(p->getName(), ends);
        }
    }
    // The base must pass by itself, since the loops below vary one attribute at a time around it.
    EXPECT_EQ(RulesHolding(detector, first), std::vector<std::string>{}) << c.name;
    // Varying one attribute at a time keeps the work to the sum of the value counts instead of
    // their product: for a{Y} and b{Y,Z} it checks the base Y,Y and then a=Y, b=Y and b=Z. Two
    // attributes that both leave their first value are not tried together.
    for (const auto& choice : symbolicChoices)
    {
        for (const auto& value : choice.second)
        {
            // A fresh copy of the base for each value, so one trial does not leak into the next.
            auto settings = std::make_shared<MapSettings>(*first);
            settings->symbolic[choice.first] = value;
            EXPECT_EQ(RulesHolding(detector, settings), std::vector<std::string>{}) << c.name << " " << value;
        }
    }
    for (const auto& choice : numericChoices)
    {
        for (int value : choice.second)
        {
            auto settings = std::make_shared<MapSettings>(*first);
            settings->numeric[choice.first] = value;
            EXPECT_EQ(RulesHolding(detector, settings), std::vector<std::string>{}) << c.name << " " << value;
        }
    }
}

TEST(Resolver, Cases)
{
    for (const auto& c : kCases)
    {
        // Puts the row's name into failure messages, including those raised inside Register and
        // ExpectSolutionBreaksEveryRule.
        SCOPED_TRACE(c.name);
        std::string error;
        auto detector = FromSource(c.catalog, &error);
        ASSERT_TRUE(detector) << error;
        auto resolver = detector->createResolver();
        // Must come before resolve: an attribute that is not registered is not open to change,
        // which is how the row with an empty list becomes unsolvable.
        Register(detector, resolver, c.changeable);
        auto settings = SettingsOf(c);
        auto resolveSet = std::make_shared<WeightedResolveSet>(c.weights);
        EXPECT_EQ(resolver->resolve(settings, resolveSet), c.solved);
        EXPECT_EQ(resolveSet->finishedCalls, c.finishedCalls);
        // If resolveFinished is not called, the flag keeps its initial false; the call count in
        // the expected value covers that.
        EXPECT_EQ(resolveSet->solvedFlag, c.solved && c.finishedCalls == 1);
        std::vector<std::string> got;
        for (const auto& p : resolveSet->solution)
            got.push_back(Describe(p));
        // Compares the order as well as the content, so a change in how the resolver sorts its
        // solution fails here.
        EXPECT_EQ(got, c.want);
        if (c.solved)
        {
            ExpectSolutionBreaksEveryRule(detector, c, resolveSet->solution);
        }
        else
        {
            // An unsolved row must start from settings that do break a rule; otherwise it would
            // expect a failure where there is nothing to solve.
            EXPECT_FALSE(RulesHolding(detector, settings).empty());
        }
    }
}

// A rule store of another library: it hands the resolver copies of its
// predicates through the interface, which the resolver must hold itself.
class CopyingConflictBuilder : public TLQ550_IConflictBuilder
{
public:
    explicit CopyingConflictBuilder(std::shared_ptr<TLQ550_IConflictBuilder> inner) : m_inner(std::move(inner)) {}
    void pushPredicate(const std::shared_ptr<TLQ550_IPredicate>& predicate) override
    {
        // The clone is a temporary with no owner in this class. Once the statement ends it lives
        // on only if the inner builder took a share of it, so a resolver that kept a bare pointer
        // would be left with a dangling one.
        m_inner->pushPredicate(predicate_cast(predicate)->clone());
    }
    void setContradiction(ContradictionType type, const std::string& label, const std::string& description) override
    {
        m_inner->setContradiction(type, label, description);
    }
    // The count can go through unchanged because each push here makes exactly one push on the
    // inner builder.
    void popPredicates(int count) override { m_inner->popPredicates(count); }

private:
    std::shared_ptr<TLQ550_IConflictBuilder> m_inner;
};

// Answers all questions about the catalog from the inner detector and steps in at two points only:
// checkSettings wraps the builder, and createResolver ties the resolver to this object.
class CopyingDetector : public TLQ550_IDetector, public std::enable_shared_from_this<CopyingDetector>
{
public:
    explicit CopyingDetector(std::shared_ptr<TLQ550_IDetector> inner) : m_inner(std::move(inner)) {}
    int numberOfAttributes() const override { return m_inner->numberOfAttributes(); }
    std::shared_ptr<TLQ550_IAttribute> getAttribute(int index) const override { return m_inner->getAttribute(index); }
    std::shared_ptr<TLQ550_IAttribute> getNamedAttribute(const std::string& name) const override
    {
        return m_inner->getNamedAttribute(name);
    }
    int numberOfLabels() const override { return m_inner->numberOfLabels(); }
    const std::string& getLabel(int index) const override { return m_inner->getLabel(index); }
    int numberOfDescriptions() const override { return m_inner->numberOfDescriptions(); }
    const std::string& getDescription(int index) const override { return m_inner->getDescription(index); }
    void checkSettings(const std::shared_ptr<TLQ550_ISettings>& settings,
                       const std::shared_ptr<TLQ550_IConflictBuilder>& builder) override
    {
        // A new wrapper for each check; it holds no state beyond the builder it forwards to.
        m_inner->checkSettings(settings, std::make_shared<CopyingConflictBuilder>(builder));
    }
    std::shared_ptr<TLQ550_IResolver> createResolver() override
    {
        // Passes this wrapper and not m_inner, otherwise the resolver would check settings
        // directly and receive no copies. shared_from_this needs the object to be owned by a
        // shared_ptr already, hence make_shared in the test.
        return std::make_shared<TLQ550_AResolver>(shared_from_this());
    }

private:
    std::shared_ptr<TLQ550_IDetector> m_inner;
};

// Predicates pushed as copies, gone once pushed, lead to the same solutions.
TEST(Resolver, CasesWithPredicatesPushedAsCopies)
{
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.name);
        std::string error;
        auto own = FromSource(c.catalog, &error);
        ASSERT_TRUE(own) << error;
        auto detector = std::make_shared<CopyingDetector>(own);
        auto resolver = detector->createResolver();
        // The attributes come from the inner detector, so both runs of the table register the same
        // kind of predicates and differ only in what checkSettings pushes.
        Register(detector, resolver, c.changeable);
        auto resolveSet = std::make_shared<WeightedResolveSet>(c.weights);
        EXPECT_EQ(resolver->resolve(SettingsOf(c), resolveSet), c.solved);
        std::vector<std::string> got;
        for (const auto& p : resolveSet->solution)
            got.push_back(Describe(p));
        EXPECT_EQ(got, c.want);
    }
}

// Classes 1, 0, 1 in one conflict: the class 0 predicate is tried first, then
// the class 1 predicates from the first on.
TEST(Resolver, TriesClassZeroFirstThenClassOneInOrder)
{
    // b is Y, so "b X" of R1 does not hold now and is the class 0 predicate; "a X" and "c X" hold
    // and are the class 1 ones.
    auto settings = std::make_shared<MapSettings>();
    settings->symbolic = {{"a", "X"}, {"b", "Y"}, {"c", "X"}, {"f", "X"}};
    // c is cheaper than a (1 against 5) but stands after it, so the log can show a being tried
    // first although c wins in the end.
    const std::map<std::string, int> weights{{"a", 5}, {"b", 20}, {"c", 1}};
    const std::string vocabulary = std::string(kSwitches) + "symbolic f X Y\n";

    // Alone, the class 0 choice solves at no cost: no class 1 choice is ever made.
    auto alone = FromSource(vocabulary + "rule 3 R1 : a X ; b X ; c X\n");
    ASSERT_TRUE(alone);
    auto resolver = alone->createResolver();
    // "f=X" registers f with its present value as the only choice, so f cannot help to resolve a
    // rule.
    Register(alone, resolver, {"a", "b", "c", "f=X"});
    auto first = std::make_shared<WeightedResolveSet>(weights);
    ASSERT_TRUE(resolver->resolve(settings, first));
    // Not even the class 0 choice is logged here, as it leaves b at its value and needs no change.
    EXPECT_EQ(first->log, std::vector<std::string>{});
    EXPECT_TRUE(first->solution.empty());

    // R2 makes that choice a dead end (f may only be X, and b{Y,Z} then holds for
    // every value b may take), so a and then c are tried.
    auto detector = FromSource(vocabulary + "rule 3 R1 : a X ; b X ; c X\nrule 3 R2 : b Y Z ; f X\n");
    ASSERT_TRUE(detector);
    resolver = detector->createResolver();
    Register(detector, resolver, {"a", "b", "c", "f=X"});
    auto second = std::make_shared<WeightedResolveSet>(weights);
    ASSERT_TRUE(resolver->resolve(settings, second));
    // Keeps only the two additions whose order matters; entries for b and the removals during
    // backtracking are left out.
    std::vector<std::string> tried;
    for (const auto& entry : second->log)
    {
        if (entry == "add a{Y,Z}" || entry == "add c{Y,Z}")
            tried.push_back(entry);
    }
    EXPECT_EQ(tried, (std::vector<std::string>{"add a{Y,Z}", "add c{Y,Z}"}));
    std::vector<std::string> got;
    for (const auto& p : second->solution)
        got.push_back(Describe(p));
    // f cannot leave X, so R2 forces b to X. That makes "b X" of R1 true, and one of a and c has
    // to move; c does it for 1 instead of 5.
    EXPECT_EQ(got, (std::vector<std::string>{"b{X}", "c{Y,Z}"}));
}

TEST(Resolver, AStepBudgetKeepsTheBestCompleteAssignmentFound)
{
    // Twelve independent two-way conflicts with equal weights: many branches.
    std::string source;
    // Kept apart from the declarations so that the catalog lists the attributes before any rule
    // that uses them.
    std::string rules;
    std::vector<std::string> changeable;
    auto settings = std::make_shared<MapSettings>();
    for (int i = 0; i < 12; ++i)
    {
        // Both attributes of a pair start at X, so all twelve rules hold and each needs one of its
        // two changes: 2^12 = 4096 combinations.
        const std::string a = "a" + std::to_string(i);
        const std::string b = "b" + std::to_string(i);
        source += "symbolic " + a + " X Y\nsymbolic " + b + " X Y\n";
        rules += "rule 3 R" + std::to_string(i) + " : " + a + " X ; " + b + " X\n";
        changeable.push_back(a);
        changeable.push_back(b);
        settings->symbolic[a] = "X";
        settings->symbolic[b] = "X";
    }
    auto detector = FromSource(source + rules);
    ASSERT_TRUE(detector);
    // The step budget is set through the concrete class, so the interface pointer is cast back.
    auto resolver = std::dynamic_pointer_cast<TLQ550_AResolver>(detector->createResolver());
    Register(detector, resolver, changeable);

    // Without weights a change costs 10, so twelve changes cost 120 whichever side of each pair
    // moves, and no later assignment is cheaper than the first.
    auto unlimited = std::make_shared<WeightedResolveSet>(std::map<std::string, int>{});
    ASSERT_TRUE(resolver->resolve(settings, unlimited));
    EXPECT_EQ(unlimited->solution.size(), 12u);

    // Hides the outer Case, and the table below hides the outer kCases, for the rest of this test.
    struct Case
    {
        long budget;
        bool solved;
        const char* log;
    };
    const Case kCases[] = {
        // Runs out before any complete assignment: no solution.
        {20, false, "WARNING: sysconi - constraint search gave up after 20 steps [conflicts=12"},
        // Runs out after one: that correction is reported.
        {60, true,
         "WARNING: sysconi - constraint search stopped after 60 steps; the correction found may not be "
         "the cheapest [conflicts=12"},
    };
    // The logger is shared by the whole program. Its level is saved and put back at the end, and
    // the loop between uses only non-fatal checks, which do not return early and skip the restore.
    TLQ550_LogToConsole& shared = TLQ550_LogToConsole::getSharedLoggingWithContext("");
    const int32_t level = shared.level();
    shared.setLevel(TLQ550_LogToConsole::LEVEL_WARNING);
    for (const Case& c : kCases)
    {
        // Set anew in each round because the resolver is reused.
        resolver->setStepBudget(c.budget);
        auto limited = std::make_shared<WeightedResolveSet>(std::map<std::string, int>{});
        // Capturing covers the resolve call alone and must be closed by GetCapturedStderr before
        // the next round starts another capture.
        testing::internal::CaptureStderr();
        EXPECT_EQ(resolver->resolve(settings, limited), c.solved) << c.budget;
        const std::string log = testing::internal::GetCapturedStderr();
        // Giving up still reports an end, with solved false; this differs from the rows of the
        // table that fail with no call at all.
        EXPECT_EQ(limited->finishedCalls, 1);
        EXPECT_EQ(limited->solvedFlag, c.solved);
        EXPECT_EQ(limited->solution.size(), c.solved ? 12u : 0u) << c.budget;
        // Looks for the beginning of the message only; what follows the number of conflicts is
        // left open.
        EXPECT_NE(log.find(c.log), std::string::npos) << log;
    }
    shared.setLevel(level);
}

TEST(Resolver, AttributesRegisteredAgainMoveToTheEnd)
{
    auto detector = FromSource(With(kSwitches, "rule 3 R : a X ; b X\n"));
    ASSERT_TRUE(detector);
    auto resolver = std::dynamic_pointer_cast<TLQ550_AResolver>(detector->createResolver());
    // The second "a" moves it behind b, so the order is b, a, c.
    Register(detector, resolver, {"a", "b", "a", "c"});
    // These predicates carry no values, so only the places of their attributes can decide the
    // comparison.
    auto pa = TLQ550_ASymbolicPredicate::Create("a");
    auto pb = TLQ550_ASymbolicPredicate::Create("b");
    auto pc = TLQ550_ASymbolicPredicate::Create("c");
    EXPECT_TRUE(resolver->isLessThan(pb, pa));
    EXPECT_TRUE(resolver->isLessThan(pa, pc));
    EXPECT_FALSE(resolver->isLessThan(pc, pa));
    // For one attribute, the predicate with more values comes first.
    auto wide = TLQ550_ASymbolicPredicate::Create("a");
    wide->addSymbol("X");
    wide->addSymbol("Y");
    auto narrow = TLQ550_ASymbolicPredicate::Create("a");
    narrow->addSymbol("Z");
    EXPECT_TRUE(resolver->isLessThan(wide, narrow));
    EXPECT_FALSE(resolver->isLessThan(narrow, wide));
}

}  // namespace
