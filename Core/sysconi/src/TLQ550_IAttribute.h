#pragma once

#include <memory>
#include <string>

#include "IReference.h"

namespace vek
{
namespace iface
{
namespace fcat
{

class TLQ550_ISymbolicAttribute;
class TLQ550_INumericAttribute;
class TLQ550_ISymbolicPredicate;
class TLQ550_INumericPredicate;

// One constrainable setting of a catalog.
class TLQ550_IAttribute : public IReference
{
public:
    virtual const std::string& getName() const = 0;
    virtual bool isSymbolic() const = 0;
    virtual bool isNumeric() const = 0;
    // Empty when the attribute is of the other kind.
    virtual std::shared_ptr<TLQ550_ISymbolicAttribute> toSymbolicAtrribute() = 0;
    virtual std::shared_ptr<TLQ550_INumericAttribute> toNumericAtrribute() = 0;
};

// An attribute with named values, each available or not.
class TLQ550_ISymbolicAttribute : public virtual TLQ550_IAttribute
{
public:
    // A new value is appended as available; a known one keeps its place and flag.
    virtual void addSymbol(const std::string& value) = 0;
    virtual int numberOfSymbols() const = 0;
    // Values in the order they were first added; index below numberOfSymbols().
    virtual const std::string& getSymbol(int index, bool& available) const = 0;
    virtual void setSymbolAvailability(const std::string& value, bool available) = 0;
    // A new predicate on this attribute holding every value (all) or none.
    virtual std::shared_ptr<TLQ550_ISymbolicPredicate> fromSet(bool all) = 0;
};

// An attribute with an integer range.
class TLQ550_INumericAttribute : public virtual TLQ550_IAttribute
{
public:
    virtual void setLowerBound(int bound) = 0;
    virtual void setUpperBound(int bound) = 0;
    virtual int getLowerBound() const = 0;
    virtual int getUpperBound() const = 0;
    // A new predicate holding [lower, upper] (all) or no range.
    virtual std::shared_ptr<TLQ550_INumericPredicate> fromRange(bool all) = 0;
};

}  // namespace fcat
}  // namespace iface
}  // namespace vek
