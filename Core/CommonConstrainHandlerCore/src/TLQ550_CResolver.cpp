/*
 * Turns contradictions into changed settings. TLQ550_CResolver lists the attributes that may
 * change with their allowed values, hands them to the detector's resolver lightest first, and
 * applies the solution through the settings resolver. During the search TLQ550_CResolveSet adds up
 * weights; once resolveFinished reports success, the same addPredicate calls collect the solution,
 * which is read after the search.
 */
#include "TLQ550_CResolver.h"

#include <algorithm>
#include <climits>

using namespace vek::iface::fcat;

TLQ550_CResolveSet::TLQ550_CResolveSet(std::shared_ptr<TLQ550_ISettingsResolver> settings)
    : m_settings(std::move(settings))
{
}

void TLQ550_CResolveSet::addPredicate(const std::shared_ptr<TLQ550_IPredicate>& predicate)
{
    if (m_bFinished)
        m_solution.push_back(predicate);
    else
        m_weight += m_settings->GetPredicateWeight(predicate);
}

void TLQ550_CResolveSet::removePredicate(const std::shared_ptr<TLQ550_IPredicate>& predicate)
{
    if (!m_bFinished)
        m_weight -= m_settings->GetPredicateWeight(predicate);
}

bool TLQ550_CResolveSet::getWeight(int& weight)
{
    // The sum is kept as long long and clamped only here, so removals stay exact: two weights of
    // 2000000000 report 2147483647, and removing one brings back 2000000000.
    weight = static_cast<int>(std::min<long long>(std::max<long long>(m_weight, INT_MIN), INT_MAX));
    return true;
}

void TLQ550_CResolveSet::resolveFinished(bool solved)
{
    if (solved)
        m_bFinished = true;
}

TLQ550_CResolver::TLQ550_CResolver(std::shared_ptr<TLQ550_IDetector> detector) : m_detector(std::move(detector))
{
    // Without a detector m_resolver stays null, and Resolve then fails as soon as there is a
    // contradiction.
    if (m_detector)
        m_resolver = m_detector->createResolver();
}

std::vector<std::string> TLQ550_CResolver::GetAllAttributes() const
{
    std::vector<std::string> names;
    if (!m_detector)
        return names;
    for (int i = 0; i < m_detector->numberOfAttributes(); ++i)
        names.push_back(m_detector->getAttribute(i)->getName());
    return names;
}

std::string TLQ550_CResolver::ToString(ResolverResultEnum eResult)
{
    switch (eResult)
    {
        case RESOLVERRESULT_DISABLED: return "RESOLVERRESULT_DISABLED";
        case RESOLVERRESULT_NOCONFLICTS: return "RESOLVERRESULT_NOCONFLICTS";
        case RESOLVERRESULT_RESOLVED: return "RESOLVERRESULT_RESOLVED";
        case RESOLVERRESULT_RESOLVED_ONLY_AUTO: return "RESOLVERRESULT_RESOLVED_ONLY_AUTO";
        case RESOLVERRESULT_NO_SOLUTION: return "RESOLVERRESULT_NO_SOLUTION";
        case RESOLVERRESULT_NO_SOLUTION_MIXED_ARCHITECTURE: return "RESOLVERRESULT_NO_SOLUTION_MIXED_ARCHITECTURE";
        case RESOLVERRESULT_NOT_INITIALIZED: return "RESOLVERRESULT_NOT_INITIALIZED";
    }
    return std::string();
}

bool TLQ550_CResolver::ComparePredicatesByWeight(const std::shared_ptr<TLQ550_ResolvablePredicate>& a,
                                                 const std::shared_ptr<TLQ550_ResolvablePredicate>& b)
{
    // Has to stay a strict comparison, as std::stable_sort needs equal weights to compare false.
    return a->weight < b->weight;
}

bool TLQ550_CResolver::UniqueAttributeName(const std::shared_ptr<TLQ550_ResolvablePredicate>& a,
                                           const std::shared_ptr<TLQ550_ResolvablePredicate>& b)
{
    return a->predicate->getName() == b->predicate->getName();
}

ResolverResultEnum TLQ550_CResolver::Resolve(std::shared_ptr<TLQ550_ISettings> settings,
                                             std::shared_ptr<TLQ550_ISettingsResolver> settingsResolver,
                                             const std::vector<std::shared_ptr<TLQ550_CContradiction>>& contradictions)
{
    if (contradictions.empty())
        return RESOLVERRESULT_NOCONFLICTS;
    bool mixedArchitecture = false;
    for (const auto& contradiction : contradictions)
        if (contradiction->ToString().find("DG_NOTRUETYPEWHENWOW64") != std::string::npos)
            mixedArchitecture = true;
    // The failure answer is fixed up front so that each later failing exit gives the same one.
    const ResolverResultEnum eFailed =
        mixedArchitecture ? RESOLVERRESULT_NO_SOLUTION_MIXED_ARCHITECTURE : RESOLVERRESULT_NO_SOLUTION;
    if (!m_resolver || !settings || !settingsResolver)
        return eFailed;

    auto resolveSet = std::make_shared<TLQ550_CResolveSet>(settingsResolver);
    m_order.clear();
    for (const std::string& name : GetAllAttributes())
    {
        // Leaves out attributes that started the change (1) or have no container (2), so the
        // search has to work around them.
        if (settingsResolver->CanChange(name) != 0)
            continue;
        auto attribute = m_detector->getNamedAttribute(name);
        if (!attribute)
            continue;
        std::shared_ptr<TLQ550_IPredicate> options;
        if (attribute->isSymbolic())
            options = settingsResolver->GetResolveOptionsPredicate(attribute->toSymbolicAtrribute());
        else
            options = settingsResolver->GetResolveOptionsPredicate(attribute->toNumericAtrribute());
        if (!options)
            continue;
        m_order.push_back(std::make_shared<TLQ550_ResolvablePredicate>(
            TLQ550_ResolvablePredicate{options, settingsResolver->GetAttributeWeight(name)}));
    }
    // std::unique drops only neighbours, keeping the first of a run with the same name. The stable
    // sort then puts small weights first and keeps the detector's order among equals: weights 5,
    // 2, 5 become 2, 5, 5 with the first 5 still ahead of the other.
    m_order.erase(std::unique(m_order.begin(), m_order.end(), UniqueAttributeName), m_order.end());
    std::stable_sort(m_order.begin(), m_order.end(), ComparePredicatesByWeight);
    for (const auto& entry : m_order)
        m_resolver->addPredicate(entry->predicate);

    if (!m_resolver->resolve(settings, resolveSet))
        return eFailed;

    bool changedChosen = false;
    // Answer 3 means no usable value and fails the pass, though earlier predicates may already
    // have changed their containers. Answer 0 marks a chosen value as changed; without any 0 the
    // pass counts as automatic only.
    for (const auto& predicate : resolveSet->GetSolutionPredicates())
    {
        const int answer = settingsResolver->SelectResolveValue(predicate);
        if (answer == 3)
            return eFailed;
        if (answer == 0)
            changedChosen = true;
    }
    return changedChosen ? RESOLVERRESULT_RESOLVED : RESOLVERRESULT_RESOLVED_ONLY_AUTO;
}
