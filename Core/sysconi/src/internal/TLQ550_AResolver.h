#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "TLQ550_APredicate.h"
#include "TLQ550_IResolver.h"

namespace vek
{
namespace ctlrsvc
{
namespace fcat
{

// Branch-and-bound search for the cheapest changes of the registered attributes
// that break every rule holding for the settings.
class TLQ550_AResolver : public iface::fcat::TLQ550_IResolver
{
public:
    // Search steps after which resolve stops: it reports the best complete
    // assignment found so far, or no solution when it found none.
    static const long kDefaultStepBudget = 1000000;

    struct OrderEntry
    {
        std::shared_ptr<TLQ550_APredicate> values;
        int order;
    };

    // Earlier registered attributes first; for one attribute the larger predicate first.
    struct less
    {
        const TLQ550_AResolver* resolver;
        bool operator()(const std::shared_ptr<TLQ550_APredicate>& p, const std::shared_ptr<TLQ550_APredicate>& q) const
        {
            return resolver->isLessThan(p, q);
        }
    };

    explicit TLQ550_AResolver(const std::shared_ptr<iface::fcat::TLQ550_IDetector>& detector) : m_detector(detector) {}

    std::shared_ptr<iface::fcat::TLQ550_IDetector> getDetector() override { return m_detector; }
    // Registering a name again replaces its values and moves it to the end of the order.
    void addPredicate(const std::shared_ptr<iface::fcat::TLQ550_IPredicate>& predicate) override;
    bool resolve(const std::shared_ptr<iface::fcat::TLQ550_ISettings>& settings,
                 const std::shared_ptr<iface::fcat::TLQ550_IResolveSet>& resolveSet) override;

    bool isResolvable(const std::string& name) const { return m_attributes.count(name) != 0; }
    // The registration of a name; null when it is not registered.
    const OrderEntry* findEntry(const std::string& name) const
    {
        auto found = m_attributes.find(name);
        return found == m_attributes.end() ? nullptr : &found->second;
    }
    // Only for registered attributes; empty otherwise.
    std::shared_ptr<TLQ550_APredicate> getAllowedValues(const std::shared_ptr<TLQ550_APredicate>& predicate) const;
    bool isLessThan(const std::shared_ptr<TLQ550_APredicate>& p, const std::shared_ptr<TLQ550_APredicate>& q) const;

    void setStepBudget(long steps) { m_stepBudget = steps; }
    long getStepBudget() const { return m_stepBudget; }

private:
    int orderOf(const std::string& name) const;

    std::shared_ptr<iface::fcat::TLQ550_IDetector> m_detector;
    // Looked up on every comparison of the search's predicate sets.
    std::unordered_map<std::string, OrderEntry> m_attributes;
    int m_lastOrder = 0;
    long m_stepBudget = kDefaultStepBudget;
};

// The working state of one resolve call: the settings the detector checks (every
// changeable attribute counts as automatic) and the receiver of what it reports.
class ResolveState : public iface::fcat::TLQ550_ISettings,
                     public iface::fcat::TLQ550_IConflictBuilder,
                     public IOwnPredicateReceiver
{
public:
    enum PredicateType
    {
        // False now, attribute keeps its value; removing its values costs nothing.
        CanStayFalse = 0,
        // True now (or the attribute must change anyway) and the attribute has values outside it.
        CanBeMadeFalse = 1,
        CertainlyTrue = 2,
        CertainlyFalse = 3,
    };
    enum CheckMode
    {
        AssignmentOrAllowed = 0,
        AssignmentOnly = 1
    };

    struct Conflict
    {
        int order = 0;
        std::vector<std::shared_ptr<TLQ550_APredicate>> predicates;
        std::vector<PredicateType> classes;
        std::shared_ptr<TLQ550_APredicate> savedValues;
        bool savedMustChange = false;
        int savedWeight = 0;
        int choice = -1;
    };

    struct Values
    {
        std::shared_ptr<TLQ550_APredicate> values;
        bool mustChange;
    };

    ResolveState(TLQ550_AResolver* resolver, const std::shared_ptr<iface::fcat::TLQ550_ISettings>& settings);

    int getSymbolicValue(const std::string& name, const std::string*& value) override;
    int getNumericValue(const std::string& name, int& value) override;
    void pushPredicate(const std::shared_ptr<iface::fcat::TLQ550_IPredicate>& predicate) override;
    void pushOwnPredicate(const std::shared_ptr<TLQ550_APredicate>& p) override;
    void setContradiction(iface::fcat::ContradictionType type, const std::string& label,
                          const std::string& description) override;
    void popPredicates(int count) override;

    bool isOk() const { return m_ok; }
    void pruneConflicts();
    // Reports to the resolve set and answers whether a solution was found.
    bool extensiveSearch(const std::shared_ptr<iface::fcat::TLQ550_IResolveSet>& resolveSet);

    const std::vector<Conflict>& getConflicts() const { return m_conflicts; }
    const std::unordered_map<std::string, Values>& getAssignments() const { return m_assignments; }

private:
    PredicateType getResolveType(const std::shared_ptr<TLQ550_APredicate>& p, CheckMode mode) const;
    // The same, with the predicate's registration already looked up.
    PredicateType getResolveType(const std::shared_ptr<TLQ550_APredicate>& p, CheckMode mode,
                                 const TLQ550_AResolver::OrderEntry* entry) const;
    bool holdsNow(const std::shared_ptr<TLQ550_APredicate>& p) const;
    void addSingleton(const std::shared_ptr<TLQ550_APredicate>& p);
    void removeConflict(size_t index);

    TLQ550_AResolver* m_resolver;
    std::shared_ptr<iface::fcat::TLQ550_ISettings> m_settings;
    int m_lastDescend = 0;
    bool m_ok = true;
    // A predicate of the rule being checked with its attribute's order, looked
    // up once when it is pushed rather than on every comparison.
    struct Ranked
    {
        int order;
        std::shared_ptr<TLQ550_APredicate> predicate;
    };
    // The resolver's order (TLQ550_AResolver::isLessThan) on ranked predicates.
    struct RankedLess
    {
        bool operator()(const Ranked& a, const Ranked& b) const;
    };
    std::set<Ranked, RankedLess> m_currentRule;
    std::vector<std::shared_ptr<TLQ550_APredicate>> m_stack;
    // For each entry of m_stack: its order when it entered m_currentRule, else -1.
    std::vector<int> m_stackOrders;
    size_t m_blocked = 0;
    std::vector<Conflict> m_conflicts;
    std::unordered_map<std::string, Values> m_assignments;
};

}  // namespace fcat
}  // namespace ctlrsvc
}  // namespace vek
