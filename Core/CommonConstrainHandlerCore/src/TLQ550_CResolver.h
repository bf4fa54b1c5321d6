// Turns the contradictions of one pass into a result: which attributes may
// change and to what, the catalog's search for the cheapest changes, and the
// writing of the chosen values into the attribute containers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "INewConstraintHandler.h"
#include "TLQ550_CConflictBuilder.h"
#include "TLQ550_IResolver.h"
#include "TLQ550_ISettingsResolver.h"

// An attribute the search may change: the values it may take and its weight.
struct TLQ550_ResolvablePredicate
{
    std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate> predicate;
    int weight;
};

// Sums the weights of the changes under consideration; after a successful
// finish it collects the solution instead.
class TLQ550_CResolveSet : public vek::iface::fcat::TLQ550_IResolveSet
{
public:
    explicit TLQ550_CResolveSet(std::shared_ptr<TLQ550_ISettingsResolver> settings);

    void addPredicate(const std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate>& predicate) override;
    void removePredicate(const std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate>& predicate) override;
    // The running weight, saturated at INT_MAX (unknown weights are huge).
    bool getWeight(int& weight) override;
    void resolveFinished(bool solved) override;
    std::vector<std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate>> GetSolutionPredicates() const
    {
        return m_solution;
    }

private:
    long long m_weight = 0;
    bool m_bFinished = false;
    std::shared_ptr<TLQ550_ISettingsResolver> m_settings;
    std::vector<std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate>> m_solution;
};

class TLQ550_CResolver
{
public:
    explicit TLQ550_CResolver(std::shared_ptr<vek::iface::fcat::TLQ550_IDetector> detector);
    virtual ~TLQ550_CResolver() = default;

    // 1 no contradictions, 2 resolved with a chosen value changed, 3 only
    // automatic values changed, 4 no solution, 5 no solution while a
    // contradiction names "DG_NOTRUETYPEWHENWOW64".
    ResolverResultEnum Resolve(std::shared_ptr<vek::iface::fcat::TLQ550_ISettings> settings,
                               std::shared_ptr<TLQ550_ISettingsResolver> settingsResolver,
                               const std::vector<std::shared_ptr<TLQ550_CContradiction>>& contradictions);
    std::vector<std::string> GetAllAttributes() const;

    // The result's name; empty for an unknown value.
    static std::string ToString(ResolverResultEnum eResult);
    static bool ComparePredicatesByWeight(const std::shared_ptr<TLQ550_ResolvablePredicate>& a,
                                          const std::shared_ptr<TLQ550_ResolvablePredicate>& b);
    static bool UniqueAttributeName(const std::shared_ptr<TLQ550_ResolvablePredicate>& a,
                                    const std::shared_ptr<TLQ550_ResolvablePredicate>& b);

    // The search in the order it was given the attributes, for tests.
    const std::vector<std::shared_ptr<TLQ550_ResolvablePredicate>>& GetSearchOrder() const { return m_order; }

private:
    std::shared_ptr<vek::iface::fcat::TLQ550_IDetector> m_detector;
    std::shared_ptr<vek::iface::fcat::TLQ550_IResolver> m_resolver;
    std::vector<std::shared_ptr<TLQ550_ResolvablePredicate>> m_order;
};
