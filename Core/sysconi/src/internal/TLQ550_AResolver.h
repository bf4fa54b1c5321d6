#pragma once

#include <deque>
#include <memory>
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
    // The registration of an attribute by its number; null when it is not registered.
    const OrderEntry* findEntry(uint32_t attributeId) const
    {
        return attributeId < m_entries.size() ? m_entries[attributeId] : nullptr;
    }
    bool isLessThan(const std::shared_ptr<TLQ550_APredicate>& p, const std::shared_ptr<TLQ550_APredicate>& q) const;

    void setStepBudget(long steps) { m_stepBudget = steps; }
    long getStepBudget() const { return m_stepBudget; }

private:
    int orderOf(const TLQ550_APredicate& predicate) const;

    std::shared_ptr<iface::fcat::TLQ550_IDetector> m_detector;
    std::unordered_map<std::string, OrderEntry> m_attributes;
    // The same registrations by attribute number, null where none: looked up
    // for every predicate the search meets.
    std::vector<const OrderEntry*> m_entries;
    int m_lastOrder = 0;
    long m_stepBudget = kDefaultStepBudget;
};

// The working state of one resolve call: the settings the detector checks (every
// changeable attribute counts as automatic) and the receiver of what it reports.
class ResolveState : public iface::fcat::TLQ550_ISettings,
                     public iface::fcat::TLQ550_IConflictBuilder,
                     public IOwnPredicateReceiver,
                     public IOwnSettings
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

    // A predicate where the rule store keeps it: the store outlives the resolve.
    using PredicateRef = const std::shared_ptr<TLQ550_APredicate>*;

    // Its predicates are m_predicates[first, first + count).
    struct Conflict
    {
        int order = 0;
        size_t first = 0;
        size_t count = 0;
        std::shared_ptr<TLQ550_APredicate> savedValues;
        bool savedMustChange = false;
        int savedWeight = 0;
        int choice = -1;
    };

    struct Values
    {
        std::shared_ptr<TLQ550_APredicate> values;
        bool mustChange = false;
    };

    ResolveState(TLQ550_AResolver* resolver, const std::shared_ptr<iface::fcat::TLQ550_ISettings>& settings);

    int getSymbolicValue(const std::string& name, const std::string*& value) override;
    int getNumericValue(const std::string& name, int& value) override;
    bool holds(const TLQ550_APredicate& predicate) override;
    void pushPredicate(const std::shared_ptr<iface::fcat::TLQ550_IPredicate>& predicate) override;
    void pushOwnPredicate(const std::shared_ptr<TLQ550_APredicate>& p) override;
    void setContradiction(iface::fcat::ContradictionType type, const std::string& label,
                          const std::string& description) override;
    void popPredicates(int count) override;

    bool isOk() const { return m_ok; }
    void pruneConflicts();
    // Reports to the resolve set and answers whether a solution was found.
    bool extensiveSearch(const std::shared_ptr<iface::fcat::TLQ550_IResolveSet>& resolveSet);

private:
    // What the state knows of one attribute, at the attribute's number. The
    // settings do not change during a resolve, so their answer is read once.
    struct Slot
    {
        const TLQ550_AResolver::OrderEntry* entry = nullptr;  // its registration, if any
        bool read = false;
        int answer = 0;  // the settings' answer: 0 unknown, 1 set, 2 automatic
        const std::string* symbol = nullptr;
        int number = 0;
        bool assigned = false;
        Values assignment;
    };
    Slot& slotOf(const TLQ550_APredicate& p);
    // The slot with the settings' answer for the predicate's kind read.
    Slot& readSlot(const TLQ550_APredicate& p);
    // Whether the predicate holds for the value the slot read.
    static bool matches(const TLQ550_APredicate& p, const Slot& slot);

    PredicateType getResolveType(const std::shared_ptr<TLQ550_APredicate>& p, CheckMode mode);
    bool holdsNow(const std::shared_ptr<TLQ550_APredicate>& p);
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
        PredicateRef predicate;
    };
    // The resolver's order (TLQ550_AResolver::isLessThan) on ranked predicates.
    struct RankedLess
    {
        bool operator()(const Ranked& a, const Ranked& b) const;
    };
    // Sorted by RankedLess, no two equivalent: a rule holds a handful of predicates.
    std::vector<Ranked> m_currentRule;
    std::vector<PredicateRef> m_stack;
    // Predicates pushed through the interface, which come as copies.
    std::deque<std::shared_ptr<TLQ550_APredicate>> m_held;
    // For each entry of m_stack: its order when it entered m_currentRule, else -1.
    std::vector<int> m_stackOrders;
    size_t m_blocked = 0;
    std::vector<Conflict> m_conflicts;
    // The predicates of all conflicts, each conflict's side by side: one
    // allocation for the thousands of conflicts a large catalog set gives.
    std::vector<PredicateRef> m_predicates;
    // The attribute number of each of them.
    std::vector<uint32_t> m_predicateAttributes;
    std::vector<Slot> m_slots;
};

}  // namespace fcat
}  // namespace ctlrsvc
}  // namespace vek
