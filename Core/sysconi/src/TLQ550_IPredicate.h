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

class TLQ550_ISymbolicPredicate;
class TLQ550_INumericPredicate;

// A condition on one attribute: the values or integer ranges for which it holds.
class TLQ550_IPredicate : public IReference
{
public:
    virtual const std::string& getName() const = 0;
    virtual bool isSymbolicPredicate() const = 0;
    virtual bool isNumericPredicate() const = 0;
    virtual std::shared_ptr<TLQ550_ISymbolicPredicate> toSymbolicPredicate() = 0;
    virtual std::shared_ptr<TLQ550_INumericPredicate> toNumericPredicate() = 0;
};

class TLQ550_ISymbolicPredicate : public virtual TLQ550_IPredicate
{
public:
    virtual void addSymbol(const std::string& value) = 0;
    virtual void removeSymbol(const std::string& value) = 0;
    virtual int numberOfSymbols() const = 0;
    // Points value at the smallest value (byte order); false, value untouched, when empty.
    virtual bool getFirstSymbol(const std::string*& value) const = 0;
    // value must point at a value of this predicate; moves it to the next larger one.
    virtual bool getNextSymbol(const std::string*& value) const = 0;
    virtual bool matchSymbol(const std::string& value) const = 0;
};

class TLQ550_INumericPredicate : public virtual TLQ550_IPredicate
{
public:
    // Both require lwb <= upb; bounds are inclusive.
    virtual void addRange(int lwb, int upb) = 0;
    virtual void removeRange(int lwb, int upb) = 0;
    virtual int numberOfRanges() const = 0;
    // Ranges sorted, disjoint and non-adjacent; index below numberOfRanges().
    virtual void getRange(int index, int& lwb, int& upb) const = 0;
    virtual bool matchNumber(int value) const = 0;
};

// The current settings as predicates see them. Answers: 0 no value (no predicate
// holds), 1 a value (returned through the out-parameter), 2 automatic (every
// predicate holds).
class TLQ550_ISettings : public IReference
{
public:
    virtual int getSymbolicValue(const std::string& name, const std::string*& value) = 0;
    virtual int getNumericValue(const std::string& name, int& value) = 0;
};

}  // namespace fcat
}  // namespace iface
}  // namespace vek
