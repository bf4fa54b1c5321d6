#include "TLQ550_AResolver.h"

#include <algorithm>
#include <climits>

#include "LogToConsole.h"

using namespace vek::iface::fcat;

namespace vek
{
namespace ctlrsvc
{
namespace fcat
{

// ---- TLQ550_AResolver ----

void TLQ550_AResolver::addPredicate(const std::shared_ptr<TLQ550_IPredicate>& predicate)
{
    auto own = predicate_cast(predicate);
    if (!own)
        return;
    // A fresh order for every registration keeps two attributes from ever sharing one.
    OrderEntry& entry = m_attributes[own->getName()];
    entry = OrderEntry{own, ++m_lastOrder};
    const uint32_t id = own->attributeId();
    if (id >= m_entries.size())
        m_entries.resize(id + 1, nullptr);
    m_entries[id] = &entry;  // map nodes stay where they are
}

int TLQ550_AResolver::orderOf(const TLQ550_APredicate& predicate) const
{
    const OrderEntry* entry = findEntry(predicate.attributeId());
    return entry != nullptr ? entry->order : INT_MAX;
}

bool TLQ550_AResolver::isLessThan(const std::shared_ptr<TLQ550_APredicate>& p,
                                  const std::shared_ptr<TLQ550_APredicate>& q) const
{
    const int op = orderOf(*p);
    const int oq = orderOf(*q);
    if (op != oq)
        return op < oq;
    if (p->attributeId() != q->attributeId())
        return p->getName() < q->getName();
    const int sp = p->size();
    const int sq = q->size();
    if (sp != sq)
        return sp > sq;
    return p->isLessThan(q);
}

bool TLQ550_AResolver::resolve(const std::shared_ptr<TLQ550_ISettings>& settings,
                               const std::shared_ptr<TLQ550_IResolveSet>& resolveSet)
{
    if (!m_detector || !settings || !resolveSet)
        return false;
    ResolveState state(this, settings);
    // The state lives on this frame; the detector gets non-owning references.
    auto noDelete = [](void*) {};
    std::shared_ptr<TLQ550_ISettings> asSettings(static_cast<TLQ550_ISettings*>(&state), noDelete);
    std::shared_ptr<TLQ550_IConflictBuilder> asBuilder(static_cast<TLQ550_IConflictBuilder*>(&state), noDelete);
    m_detector->checkSettings(asSettings, asBuilder);
    if (state.isOk())
        state.pruneConflicts();
    if (!state.isOk())
        return false;
    return state.extensiveSearch(resolveSet);
}

// ---- ResolveState ----

ResolveState::ResolveState(TLQ550_AResolver* resolver, const std::shared_ptr<TLQ550_ISettings>& settings)
    : m_resolver(resolver), m_settings(settings), m_slots(AttributeIdCount())
{
    for (uint32_t id = 0; id < m_slots.size(); ++id)
        m_slots[id].entry = m_resolver->findEntry(id);
}

ResolveState::Slot& ResolveState::slotOf(const TLQ550_APredicate& p)
{
    const uint32_t id = p.attributeId();
    if (id >= m_slots.size())
    {
        // A name first seen after the state was made; it has no registration.
        m_slots.resize(id + 1);
    }
    return m_slots[id];
}

ResolveState::Slot& ResolveState::readSlot(const TLQ550_APredicate& p)
{
    Slot& slot = slotOf(p);
    if (!slot.read)
    {
        slot.read = true;
        if (p.kind() == TLQ550_APredicate::Symbolic)
            slot.answer = m_settings->getSymbolicValue(p.getName(), slot.symbol);
        else
            slot.answer = m_settings->getNumericValue(p.getName(), slot.number);
    }
    return slot;
}

bool ResolveState::matches(const TLQ550_APredicate& p, const Slot& slot)
{
    if (slot.answer == 2)
        return true;
    if (slot.answer != 1)
        return false;
    if (p.kind() == TLQ550_APredicate::Symbolic)
        return slot.symbol != nullptr && static_cast<const TLQ550_ASymbolicPredicate&>(p).matchSymbol(*slot.symbol);
    return static_cast<const TLQ550_ANumericPredicate&>(p).matchNumber(slot.number);
}

bool ResolveState::RankedLess::operator()(const Ranked& a, const Ranked& b) const
{
    if (a.order != b.order)
        return a.order < b.order;
    const TLQ550_APredicate& p = **a.predicate;
    const TLQ550_APredicate& q = **b.predicate;
    if (p.attributeId() != q.attributeId())
        return p.getName() < q.getName();
    const int sp = p.size();
    const int sq = q.size();
    if (sp != sq)
        return sp > sq;
    return p.isLessThan(*b.predicate);
}

int ResolveState::getSymbolicValue(const std::string& name, const std::string*& value)
{
    int answer = m_settings->getSymbolicValue(name, value);
    if (answer == 1 && m_resolver->isResolvable(name))
        return 2;
    return answer;
}

int ResolveState::getNumericValue(const std::string& name, int& value)
{
    int answer = m_settings->getNumericValue(name, value);
    if (answer == 1 && m_resolver->isResolvable(name))
        return 2;
    return answer;
}

bool ResolveState::holds(const TLQ550_APredicate& predicate)
{
    const Slot& slot = readSlot(predicate);
    // Every registered attribute may change, so it counts as automatic.
    if (slot.answer == 1 && slot.entry != nullptr)
        return true;
    return matches(predicate, slot);
}

bool ResolveState::holdsNow(const std::shared_ptr<TLQ550_APredicate>& p)
{
    return matches(*p, readSlot(*p));
}

ResolveState::PredicateType ResolveState::getResolveType(const std::shared_ptr<TLQ550_APredicate>& p, CheckMode mode)
{
    const Slot& slot = slotOf(*p);
    const TLQ550_APredicate* values = nullptr;
    bool mustChange = false;
    if (slot.assigned)
    {
        values = slot.assignment.values.get();
        mustChange = slot.assignment.mustChange;
    }
    else if (mode == AssignmentOrAllowed && slot.entry != nullptr)
    {
        values = slot.entry->values.get();
    }
    if (!values)
        return CanStayFalse;
    if (mustChange)
    {
        if (values->excludes(p))
            return CertainlyFalse;
        return values->implies(p) ? CertainlyTrue : CanBeMadeFalse;
    }
    if (holdsNow(p))
        return values->implies(p) ? CertainlyTrue : CanBeMadeFalse;
    return values->excludes(p) ? CertainlyFalse : CanStayFalse;
}

void ResolveState::pushPredicate(const std::shared_ptr<TLQ550_IPredicate>& predicate)
{
    // Held here for the whole resolve: the state keeps predicates by address.
    if (auto p = predicate_cast(predicate))
    {
        m_held.push_back(std::move(p));
        pushOwnPredicate(m_held.back());
    }
}

void ResolveState::pushOwnPredicate(const std::shared_ptr<TLQ550_APredicate>& p)
{
    m_stack.push_back(&p);
    m_stackOrders.push_back(-1);
    if (m_blocked != 0)
        return;
    const TLQ550_AResolver::OrderEntry* entry = slotOf(*p).entry;
    if (entry == nullptr)
        return;
    switch (getResolveType(p, AssignmentOrAllowed))
    {
        case CertainlyFalse: m_blocked = m_stack.size(); break;
        case CanStayFalse:
        case CanBeMadeFalse: {
            Ranked ranked{entry->order, &p};
            const RankedLess less;
            auto at = std::lower_bound(m_currentRule.begin(), m_currentRule.end(), ranked, less);
            if (at == m_currentRule.end() || less(ranked, *at))
                m_currentRule.insert(at, ranked);
            m_stackOrders.back() = entry->order;
            break;
        }
        case CertainlyTrue: break;
    }
}

void ResolveState::popPredicates(int count)
{
    for (int i = 0; i < count && !m_stack.empty(); ++i)
    {
        const Ranked top{m_stackOrders.back(), m_stack.back()};
        m_stack.pop_back();
        m_stackOrders.pop_back();
        if (top.order < 0)
            continue;
        // Only the very predicate pushed: an equivalent one pushed earlier stays.
        auto found = std::find_if(m_currentRule.begin(), m_currentRule.end(),
                                  [&top](const Ranked& ranked) { return ranked.predicate == top.predicate; });
        if (found != m_currentRule.end())
            m_currentRule.erase(found);
    }
    if (m_stack.size() < m_blocked)
        m_blocked = 0;
}

void ResolveState::setContradiction(ContradictionType, const std::string&, const std::string&)
{
    if (m_blocked != 0)
        return;
    if (m_currentRule.empty())
    {
        m_ok = false;
    }
    else if (m_currentRule.size() == 1)
    {
        addSingleton(*m_currentRule.front().predicate);
    }
    else
    {
        Conflict conflict;
        conflict.first = m_predicates.size();
        conflict.count = m_currentRule.size();
        for (const Ranked& ranked : m_currentRule)
        {
            m_predicates.push_back(ranked.predicate);
            m_predicateAttributes.push_back((*ranked.predicate)->attributeId());
        }
        m_conflicts.push_back(std::move(conflict));
    }
}

void ResolveState::addSingleton(const std::shared_ptr<TLQ550_APredicate>& p)
{
    Slot& slot = slotOf(*p);
    if (!slot.assigned)
    {
        if (slot.entry == nullptr)
            return;
        slot.assignment = Values{slot.entry->values->clone(), false};
        slot.assigned = true;
    }
    Values& assignment = slot.assignment;
    assignment.values->remove(p);
    if (!assignment.mustChange)
    {
        if (!holdsNow(p))
            return;  // the current value already lies outside p
        assignment.mustChange = true;
    }
    if (assignment.values->isFalse())
        m_ok = false;
}

void ResolveState::removeConflict(size_t index)
{
    if (index + 1 != m_conflicts.size())
        m_conflicts[index] = std::move(m_conflicts.back());
    m_conflicts.pop_back();
}

void ResolveState::pruneConflicts()
{
    if (!m_ok || std::none_of(m_slots.begin(), m_slots.end(), [](const Slot& slot) { return slot.assigned; }))
        return;
    bool changing = true;
    while (changing && m_ok)
    {
        changing = false;
        for (size_t c = m_conflicts.size(); c-- > 0 && m_ok;)
        {
            if (c >= m_conflicts.size())
                continue;
            Conflict& conflict = m_conflicts[c];
            PredicateRef* predicates = &m_predicates[conflict.first];
            uint32_t* attributes = &m_predicateAttributes[conflict.first];
            for (size_t i = conflict.count; i-- > 0;)
            {
                // Most conflicts name no assigned attribute: their predicates
                // can stay false, and are known so without reading them.
                if (attributes[i] < m_slots.size() && !m_slots[attributes[i]].assigned)
                    continue;
                PredicateType type = getResolveType(*predicates[i], AssignmentOnly);
                if (type == CertainlyFalse)
                {
                    removeConflict(c);
                    break;
                }
                if (type != CertainlyTrue)
                    continue;
                std::move(predicates + i + 1, predicates + conflict.count, predicates + i);
                std::move(attributes + i + 1, attributes + conflict.count, attributes + i);
                --conflict.count;
                if (i != 0)
                    continue;
                if (conflict.count == 0)
                {
                    m_ok = false;
                }
                else if (conflict.count == 1)
                {
                    const std::shared_ptr<TLQ550_APredicate>& last = *predicates[0];
                    removeConflict(c);
                    addSingleton(last);
                    changing = true;
                }
                break;
            }
        }
    }
}

bool ResolveState::extensiveSearch(const std::shared_ptr<TLQ550_IResolveSet>& resolveSet)
{
    enum Action
    {
        Descend,
        Choose,
        Backtrack,
        Finish
    };
    const int n = static_cast<int>(m_conflicts.size());
    for (int i = 0; i < n; ++i)
        m_conflicts[static_cast<size_t>(i)].order = i;
    std::vector<PredicateType> classes(m_predicates.size());
    m_ok = false;

    for (const Slot& slot : m_slots)
    {
        if (slot.assigned && slot.assignment.mustChange)
            resolveSet->addPredicate(slot.assignment.values);
    }
    std::vector<std::shared_ptr<TLQ550_APredicate>> best;
    int start = 0;
    int weight = 0;
    int bestWeight = 0;
    int level = -1;
    long steps = 0;
    const long budget = m_resolver->getStepBudget();
    Action action = resolveSet->getWeight(start) ? Descend : Finish;
    weight = start;

    auto conflictAt = [this](int at) -> Conflict& {
        return m_conflicts[static_cast<size_t>(m_conflicts[static_cast<size_t>(at)].order)];
    };

    while (action != Finish)
    {
        if (++steps > budget)
        {
            // A complete assignment already found is a valid correction: report
            // it rather than throw it away, though a cheaper one may exist.
            if (m_ok)
            {
                TLQ550_LogToConsole("sysconi").warning(
                    "constraint search stopped after %ld steps; the correction found may not be the cheapest "
                    "[conflicts=%d, weight=%d]",
                    budget, n, bestWeight);
            }
            else
            {
                const auto assignments =
                    std::count_if(m_slots.begin(), m_slots.end(), [](const Slot& slot) { return slot.assigned; });
                TLQ550_LogToConsole("sysconi").warning(
                    "constraint search gave up after %ld steps [conflicts=%d, assignments=%ld, level=%d]", budget, n,
                    static_cast<long>(assignments), level);
            }
            break;
        }
        switch (action)
        {
            case Descend: {
                ++level;
                if (level < m_lastDescend && m_lastDescend < n)
                {
                    std::swap(m_conflicts[static_cast<size_t>(level)].order,
                              m_conflicts[static_cast<size_t>(m_lastDescend)].order);
                }
                m_lastDescend = level;
                if (level == n)
                {
                    if (!m_ok || weight < bestWeight)
                    {
                        best.clear();
                        for (const Slot& slot : m_slots)
                        {
                            if (slot.assigned && slot.assignment.mustChange)
                                best.push_back(slot.assignment.values);
                        }
                        std::sort(best.begin(), best.end(), TLQ550_AResolver::less{m_resolver});
                        bestWeight = weight;
                        m_ok = true;
                    }
                    action = bestWeight == start ? Finish : Backtrack;
                    break;
                }
                Conflict& conflict = conflictAt(level);
                bool cannotFire = false;
                bool allTrue = true;
                for (size_t i = 0; i < conflict.count; ++i)
                {
                    PredicateType type = getResolveType(*m_predicates[conflict.first + i], AssignmentOrAllowed);
                    classes[conflict.first + i] = type;
                    if (type == CertainlyFalse)
                    {
                        cannotFire = true;
                        break;
                    }
                    if (type != CertainlyTrue)
                        allTrue = false;
                }
                if (cannotFire)
                {
                    conflict.choice = -1;
                    action = Descend;
                }
                else if (allTrue)
                {
                    action = Backtrack;
                }
                else
                {
                    conflict.choice = static_cast<int>(conflict.count);
                    action = Choose;
                }
                break;
            }
            case Choose: {
                Conflict& conflict = conflictAt(level);
                const int size = static_cast<int>(conflict.count);
                const PredicateRef* predicates = &m_predicates[conflict.first];
                const PredicateType* kinds = &classes[conflict.first];
                // Undo the previous choice at this level.
                if (conflict.choice >= 0 && conflict.choice < size)
                {
                    Slot& slot = slotOf(**predicates[conflict.choice]);
                    if (slot.assigned)
                    {
                        Values& assignment = slot.assignment;
                        if (assignment.mustChange)
                        {
                            resolveSet->removePredicate(assignment.values);
                            weight = conflict.savedWeight;
                        }
                        if (!conflict.savedValues)
                        {
                            slot.assigned = false;
                            assignment = Values{};
                        }
                        else
                        {
                            assignment.values = conflict.savedValues;
                            assignment.mustChange = conflict.savedMustChange;
                            conflict.savedValues.reset();
                            if (assignment.mustChange)
                                resolveSet->addPredicate(assignment.values);
                        }
                    }
                }
                if (m_ok && weight >= bestWeight)
                {
                    action = Backtrack;
                    break;
                }
                int candidate = -1;
                if (conflict.choice >= 0 && conflict.choice < size && kinds[conflict.choice] == CanBeMadeFalse)
                {
                    for (int i = conflict.choice + 1; i < size && candidate < 0; ++i)
                    {
                        if (kinds[i] == CanBeMadeFalse)
                            candidate = i;
                    }
                }
                else
                {
                    for (int i = conflict.choice - 1; i >= 0 && candidate < 0; --i)
                    {
                        if (kinds[i] == CanStayFalse)
                            candidate = i;
                    }
                    for (int i = 0; i < size && candidate < 0; ++i)
                    {
                        if (kinds[i] == CanBeMadeFalse)
                            candidate = i;
                    }
                }
                if (candidate < 0)
                {
                    action = Backtrack;
                    break;
                }
                conflict.choice = candidate;
                const auto& p = *predicates[candidate];
                Slot& slot = slotOf(*p);
                std::shared_ptr<TLQ550_APredicate> values;
                if (!slot.assigned)
                {
                    conflict.savedValues.reset();
                    // Conflicts hold only registered attributes, which always have allowed values.
                    values = slot.entry != nullptr ? slot.entry->values->clone() : p->clone();
                    slot.assignment = Values{values, false};
                    slot.assigned = true;
                }
                else
                {
                    if (slot.assignment.mustChange)
                        resolveSet->removePredicate(slot.assignment.values);
                    conflict.savedValues = slot.assignment.values;
                    conflict.savedMustChange = slot.assignment.mustChange;
                    values = slot.assignment.values->clone();
                    slot.assignment.values = values;
                }
                values->remove(p);
                if (kinds[candidate] == CanStayFalse)
                {
                    slot.assignment.mustChange = false;
                    action = Descend;
                    break;
                }
                resolveSet->addPredicate(values);
                slot.assignment.mustChange = true;
                conflict.savedWeight = weight;
                bool known = resolveSet->getWeight(weight);
                action = (known && (!m_ok || weight < bestWeight)) ? Descend : Choose;
                break;
            }
            case Backtrack:
                do
                {
                    --level;
                } while (level >= 0 && conflictAt(level).choice == -1);
                action = level < 0 ? Finish : Choose;
                break;
            case Finish: break;
        }
    }

    resolveSet->resolveFinished(m_ok);
    if (m_ok)
    {
        for (const auto& values : best)
            resolveSet->addPredicate(values);
    }
    return m_ok;
}

}  // namespace fcat
}  // namespace ctlrsvc
}  // namespace vek
