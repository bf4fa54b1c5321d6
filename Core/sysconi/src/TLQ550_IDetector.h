#pragma once

#include <memory>
#include <string>

#include "TLQ550_IAttribute.h"
#include "TLQ550_IPredicate.h"

namespace vek
{
namespace iface
{
namespace fcat
{

class TLQ550_IResolver;

// The kind of a rule.
enum ContradictionType
{
    NotAvailable = 1,
    NotSupported = 2,
    Violation = 3,
};

// Fills a rule store. Rules are opened, given predicates and closed; predicates
// added before a nested openRule stay in force for the inner rule.
class TLQ550_IBuilder : public IReference
{
public:
    // The existing attribute of that name, or a new one; empty when the name
    // belongs to an attribute of the other kind.
    virtual std::shared_ptr<TLQ550_ISymbolicAttribute> createSymbolicAttribute(const std::string& name) = 0;
    virtual std::shared_ptr<TLQ550_INumericAttribute> createNumericAttribute(const std::string& name) = 0;
    virtual void openRule() = 0;
    virtual void addPredicate(const std::shared_ptr<TLQ550_IPredicate>& predicate) = 0;
    // Stores the rule made of every predicate in force (a rule with the same
    // predicates is replaced), then closes it like closeRule.
    virtual void closeRuleAsContradiction(ContradictionType type, const std::string& label,
                                          const std::string& description) = 0;
    virtual void closeRule() = 0;
    // Makes the store the catalog's current detector; no builder calls afterwards.
    virtual void commit() = 0;
};

// Receives the rules that hold, as a stack: predicates are pushed (the
// detector's own, which the receiver may keep but must not change),
// setContradiction reports the whole stack as one rule.
class TLQ550_IConflictBuilder : public IReference
{
public:
    virtual void pushPredicate(const std::shared_ptr<TLQ550_IPredicate>& predicate) = 0;
    virtual void setContradiction(ContradictionType type, const std::string& label, const std::string& description) = 0;
    virtual void popPredicates(int count) = 0;
};

// A committed rule store.
class TLQ550_IDetector : public IReference
{
public:
    virtual int numberOfAttributes() const = 0;
    // Creation order; index below numberOfAttributes().
    virtual std::shared_ptr<TLQ550_IAttribute> getAttribute(int index) const = 0;
    // Empty when no attribute has that name.
    virtual std::shared_ptr<TLQ550_IAttribute> getNamedAttribute(const std::string& name) const = 0;
    virtual int numberOfLabels() const = 0;
    virtual const std::string& getLabel(int index) const = 0;
    virtual int numberOfDescriptions() const = 0;
    virtual const std::string& getDescription(int index) const = 0;
    // Reports every rule whose predicates all hold, shorter rules first.
    virtual void checkSettings(const std::shared_ptr<TLQ550_ISettings>& settings,
                               const std::shared_ptr<TLQ550_IConflictBuilder>& builder) = 0;
    virtual std::shared_ptr<TLQ550_IResolver> createResolver() = 0;
};

}  // namespace fcat
}  // namespace iface
}  // namespace vek
