/*
 * Declares the attribute classes behind the catalog interfaces. A common base holds the name and
 * answers no to both kinds; each derived class overrides only the answers for its own kind.
 * Symbolic attributes keep values with an availability flag, numeric ones an inclusive integer
 * range, and both can produce a predicate covering all or nothing.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TLQ550_IAttribute.h"

namespace vek
{
namespace ctlrsvc
{
namespace fcat
{

class TLQ550_AnAttribute : public virtual iface::fcat::TLQ550_IAttribute
{
public:
    const std::string& getName() const override { return m_name; }
    bool isSymbolic() const override { return false; }
    bool isNumeric() const override { return false; }
    std::shared_ptr<iface::fcat::TLQ550_ISymbolicAttribute> toSymbolicAtrribute() override { return {}; }
    std::shared_ptr<iface::fcat::TLQ550_INumericAttribute> toNumericAtrribute() override { return {}; }

protected:
    explicit TLQ550_AnAttribute(const std::string& name) : m_name(name) {}

private:
    std::string m_name;
};

// Virtual inheritance leaves a single TLQ550_IAttribute base, so getName() and the numeric answers
// inherited from TLQ550_AnAttribute also serve the symbolic interface.
class TLQ550_ASymbolicAttribute : public TLQ550_AnAttribute, public virtual iface::fcat::TLQ550_ISymbolicAttribute
{
public:
    static std::shared_ptr<TLQ550_ASymbolicAttribute> Create(const std::string& name);

    bool isSymbolic() const override { return true; }
    std::shared_ptr<iface::fcat::TLQ550_ISymbolicAttribute> toSymbolicAtrribute() override;

    void addSymbol(const std::string& value) override;
    // Equals the size of m_symbols, because addSymbol grows both together and nothing removes
    // entries.
    int numberOfSymbols() const override { return static_cast<int>(m_order.size()); }
    const std::string& getSymbol(int index, bool& available) const override;
    // Unknown values are ignored.
    void setSymbolAvailability(const std::string& value, bool available) override;
    std::shared_ptr<iface::fcat::TLQ550_ISymbolicPredicate> fromSet(bool all) override;
    bool hasSymbol(const std::string& value) const { return m_symbols.count(value) != 0; }

private:
    explicit TLQ550_ASymbolicAttribute(const std::string& name) : TLQ550_AnAttribute(name) {}

    // Weak, because a shared pointer to itself would keep the object alive forever.
    std::weak_ptr<TLQ550_ASymbolicAttribute> m_self;
    std::map<std::string, bool> m_symbols;
    // Insertion order, as iterators into m_symbols. Map insertions leave them valid, but erasing a
    // symbol would have to drop its iterator here as well.
    std::vector<std::map<std::string, bool>::iterator> m_order;
};

class TLQ550_ANumericAttribute : public TLQ550_AnAttribute, public virtual iface::fcat::TLQ550_INumericAttribute
{
public:
    static std::shared_ptr<TLQ550_ANumericAttribute> Create(const std::string& name);

    bool isNumeric() const override { return true; }
    std::shared_ptr<iface::fcat::TLQ550_INumericAttribute> toNumericAtrribute() override;

    // Neither setter compares the bounds, so they can be set in either order: going from [0, 10]
    // to [20, 30] may pass through 20 and 10.
    void setLowerBound(int bound) override { m_lower = bound; }
    void setUpperBound(int bound) override { m_upper = bound; }
    int getLowerBound() const override { return m_lower; }
    int getUpperBound() const override { return m_upper; }
    // With all set and lower above upper the predicate holds nothing.
    std::shared_ptr<iface::fcat::TLQ550_INumericPredicate> fromRange(bool all) override;

private:
    explicit TLQ550_ANumericAttribute(const std::string& name) : TLQ550_AnAttribute(name) {}

    std::weak_ptr<TLQ550_ANumericAttribute> m_self;
    // Until bounds are set, fromRange(true) yields the range [0, 0], not an empty predicate.
    int m_lower = 0;
    int m_upper = 0;
};

std::shared_ptr<TLQ550_AnAttribute> attribute_cast(const std::shared_ptr<iface::fcat::TLQ550_IAttribute>& attribute);
std::shared_ptr<TLQ550_ANumericAttribute> attribute_cast(
    const std::shared_ptr<iface::fcat::TLQ550_INumericAttribute>& attribute);
// Has its own name, unlike the two overloads above, and likewise returns empty when the object is
// not of the concrete class.
std::shared_ptr<TLQ550_ASymbolicAttribute> symbolic_attribute_cast(
    const std::shared_ptr<iface::fcat::TLQ550_ISymbolicAttribute>& attribute);

}  // namespace fcat
}  // namespace ctlrsvc
}  // namespace vek
