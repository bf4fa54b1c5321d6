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
    m_attributes[own->getName()] = OrderEntry{own, ++m_lastOrder};
}

std::shared_ptr<TLQ550_APredicate> TLQ550_AResolver::getAllowedValues(
    const std::shared_ptr<TLQ550_APredicate>& predicate) const
{
    auto found = m_attributes.find(predicate->getName());
    if (found == m_attributes.end())
        return {};
    return found->second.values;
}

int TLQ550_AResolver::orderOf(const std::string& name) const
{
    auto found = m_attributes.find(name);
    return found == m_attributes.end() ? INT_MAX : found->second.order;
}

bool TLQ550_AResolver::isLessThan(const std::shared_ptr<TLQ550_APredicate>& p,
                                  const std::shared_ptr<TLQ550_APredicate>& q) const
{
    const int op = orderOf(p->getName());
    const int oq = orderOf(q->getName());
    if (op != oq)
        return op < oq;
    if (p->getName() != q->getName())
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
    : m_resolver(resolver), m_settings(settings)
{
}

bool ResolveState::RankedLess::operator()(const Ranked& a, const Ranked& b) const
{
    if (a.order != b.order)
        return a.order < b.order;
    const TLQ550_APredicate& p = *a.predicate;
    const TLQ550_APredicate& q = *b.predicate;
    if (p.getName() != q.getName())
        return p.getName() < q.getName();
    const int sp = p.size();
    const int sq = q.size();
    if (sp != sq)
        return sp > sq;
    return p.isLessThan(b.predicate);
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

bool ResolveState::holdsNow(const std::shared_ptr<TLQ550_APredicate>& p) const
{
    return p->checkSetting(m_settings);
}

ResolveState::PredicateType ResolveState::getResolveType(const std::shared_ptr<TLQ550_APredicate>& p,
                                                         CheckMode mode) const
{
    return getResolveType(p, mode, mode == AssignmentOrAllowed ? m_resolver->findEntry(p->getName()) : nullptr);
}

ResolveState::PredicateType ResolveState::getResolveType(const std::shared_ptr<TLQ550_APredicate>& p, CheckMode mode,
                                                         const TLQ550_AResolver::OrderEntry* entry) const
{
    const TLQ550_APredicate* values = nullptr;
    bool mustChange = false;
    auto found = m_assignments.find(p->getName());
    if (found != m_assignments.end())
    {
        values = found->second.values.get();
        mustChange = found->second.mustChange;
    }
    else if (mode == AssignmentOrAllowed && entry != nullptr)
    {
        values = entry->values.get();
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
    if (auto p = predicate_cast(predicate))
        pushOwnPredicate(p);
}

void ResolveState::pushOwnPredicate(const std::shared_ptr<TLQ550_APredicate>& p)
{
    m_stack.push_back(p);
    m_stackOrders.push_back(-1);
    if (m_blocked != 0)
        return;
    const TLQ550_AResolver::OrderEntry* entry = m_resolver->findEntry(p->getName());
    if (entry == nullptr)
        return;
    switch (getResolveType(p, AssignmentOrAllowed, entry))
    {
        case CertainlyFalse: m_blocked = m_stack.size(); break;
        case CanStayFalse:
        case CanBeMadeFalse:
            m_currentRule.insert(Ranked{entry->order, p});
            m_stackOrders.back() = entry->order;
            break;
        case CertainlyTrue: break;
    }
}

void ResolveState::popPredicates(int count)
{
    for (int i = 0; i < count && !m_stack.empty(); ++i)
    {
        auto top = m_stack.back();
        const int order = m_stackOrders.back();
        m_stack.pop_back();
        m_stackOrders.pop_back();
        if (order < 0)
            continue;
        auto found = m_currentRule.find(Ranked{order, top});
        if (found != m_currentRule.end() && found->predicate == top)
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
        addSingleton(m_currentRule.begin()->predicate);
    }
    else
    {
        Conflict conflict;
        conflict.predicates.reserve(m_currentRule.size());
        for (const Ranked& ranked : m_currentRule)
            conflict.predicates.push_back(ranked.predicate);
        m_conflicts.push_back(std::move(conflict));
    }
}

void ResolveState::addSingleton(const std::shared_ptr<TLQ550_APredicate>& p)
{
    auto found = m_assignments.find(p->getName());
    if (found == m_assignments.end())
    {
        auto allowed = m_resolver->getAllowedValues(p);
        if (!allowed)
            return;
        found = m_assignments.emplace(p->getName(), Values{allowed->clone(), false}).first;
    }
    Values& assignment = found->second;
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
    if (!m_ok || m_assignments.empty())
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
            for (size_t i = conflict.predicates.size(); i-- > 0;)
            {
                PredicateType type = getResolveType(conflict.predicates[i], AssignmentOnly);
                if (type == CertainlyFalse)
                {
                    removeConflict(c);
                    break;
                }
                if (type != CertainlyTrue)
                    continue;
                conflict.predicates.erase(conflict.predicates.begin() + static_cast<std::ptrdiff_t>(i));
                if (i != 0)
                    continue;
                if (conflict.predicates.empty())
                {
                    m_ok = false;
                }
                else if (conflict.predicates.size() == 1)
                {
                    auto last = conflict.predicates.front();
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
    m_ok = false;

    for (const auto& entry : m_assignments)
    {
        if (entry.second.mustChange)
            resolveSet->addPredicate(entry.second.values);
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
                TLQ550_LogToConsole("sysconi").warning(
                    "constraint search gave up after %ld steps [conflicts=%d, assignments=%zu, level=%d]", budget, n,
                    m_assignments.size(), level);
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
                        for (const auto& entry : m_assignments)
                        {
                            if (entry.second.mustChange)
                                best.push_back(entry.second.values);
                        }
                        std::sort(best.begin(), best.end(), TLQ550_AResolver::less{m_resolver});
                        bestWeight = weight;
                        m_ok = true;
                    }
                    action = bestWeight == start ? Finish : Backtrack;
                    break;
                }
                Conflict& conflict = conflictAt(level);
                conflict.classes.resize(conflict.predicates.size());
                bool cannotFire = false;
                bool allTrue = true;
                for (size_t i = 0; i < conflict.predicates.size(); ++i)
                {
                    PredicateType type = getResolveType(conflict.predicates[i], AssignmentOrAllowed);
                    conflict.classes[i] = type;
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
                    conflict.choice = static_cast<int>(conflict.predicates.size());
                    action = Choose;
                }
                break;
            }
            case Choose: {
                Conflict& conflict = conflictAt(level);
                const int size = static_cast<int>(conflict.predicates.size());
                // Undo the previous choice at this level.
                if (conflict.choice >= 0 && conflict.choice < size)
                {
                    const std::string& name = conflict.predicates[static_cast<size_t>(conflict.choice)]->getName();
                    auto found = m_assignments.find(name);
                    if (found != m_assignments.end())
                    {
                        if (found->second.mustChange)
                        {
                            resolveSet->removePredicate(found->second.values);
                            weight = conflict.savedWeight;
                        }
                        if (!conflict.savedValues)
                        {
                            m_assignments.erase(found);
                        }
                        else
                        {
                            found->second.values = conflict.savedValues;
                            found->second.mustChange = conflict.savedMustChange;
                            conflict.savedValues.reset();
                            if (found->second.mustChange)
                                resolveSet->addPredicate(found->second.values);
                        }
                    }
                }
                if (m_ok && weight >= bestWeight)
                {
                    action = Backtrack;
                    break;
                }
                int candidate = -1;
                if (conflict.choice >= 0 && conflict.choice < size &&
                    conflict.classes[static_cast<size_t>(conflict.choice)] == CanBeMadeFalse)
                {
                    for (int i = conflict.choice + 1; i < size && candidate < 0; ++i)
                    {
                        if (conflict.classes[static_cast<size_t>(i)] == CanBeMadeFalse)
                            candidate = i;
                    }
                }
                else
                {
                    for (int i = conflict.choice - 1; i >= 0 && candidate < 0; --i)
                    {
                        if (conflict.classes[static_cast<size_t>(i)] == CanStayFalse)
                            candidate = i;
                    }
                    for (int i = 0; i < size && candidate < 0; ++i)
                    {
                        if (conflict.classes[static_cast<size_t>(i)] == CanBeMadeFalse)
                            candidate = i;
                    }
                }
                if (candidate < 0)
                {
                    action = Backtrack;
                    break;
                }
                conflict.choice = candidate;
                const auto& p = conflict.predicates[static_cast<size_t>(candidate)];
                auto found = m_assignments.find(p->getName());
                std::shared_ptr<TLQ550_APredicate> values;
                if (found == m_assignments.end())
                {
                    conflict.savedValues.reset();
                    // Conflicts hold only registered attributes, which always have allowed values.
                    auto allowed = m_resolver->getAllowedValues(p);
                    values = allowed ? allowed->clone() : p->clone();
                    found = m_assignments.emplace(p->getName(), Values{values, false}).first;
                }
                else
                {
                    if (found->second.mustChange)
                        resolveSet->removePredicate(found->second.values);
                    conflict.savedValues = found->second.values;
                    conflict.savedMustChange = found->second.mustChange;
                    values = found->second.values->clone();
                    found->second.values = values;
                }
                values->remove(p);
                if (conflict.classes[static_cast<size_t>(candidate)] == CanStayFalse)
                {
                    found->second.mustChange = false;
                    action = Descend;
                    break;
                }
                resolveSet->addPredicate(values);
                found->second.mustChange = true;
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
