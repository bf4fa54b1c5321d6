#pragma once

#include <memory>

#include "TLQ550_IDetector.h"

namespace vek
{
namespace iface
{
namespace fcat
{

// The caller's scorekeeper. addPredicate adds the weight of moving an attribute
// into the predicate's values, removePredicate takes the same weight off again;
// lower totals are better. After resolveFinished(true) the addPredicate calls
// report the solution.
class TLQ550_IResolveSet : public IReference
{
public:
    virtual void addPredicate(const std::shared_ptr<TLQ550_IPredicate>& predicate) = 0;
    virtual void removePredicate(const std::shared_ptr<TLQ550_IPredicate>& predicate) = 0;
    // Answering false stops the search.
    virtual bool getWeight(int& weight) = 0;
    virtual void resolveFinished(bool solved) = 0;
};

// Searches the cheapest changes of the registered attributes that break every
// rule holding for the settings.
class TLQ550_IResolver : public IReference
{
public:
    virtual std::shared_ptr<TLQ550_IDetector> getDetector() = 0;
    // Registers the predicate's attribute as changeable within the predicate's values.
    virtual void addPredicate(const std::shared_ptr<TLQ550_IPredicate>& predicate) = 0;
    virtual bool resolve(const std::shared_ptr<TLQ550_ISettings>& settings,
                         const std::shared_ptr<TLQ550_IResolveSet>& resolveSet) = 0;
};

}  // namespace fcat
}  // namespace iface
}  // namespace vek
