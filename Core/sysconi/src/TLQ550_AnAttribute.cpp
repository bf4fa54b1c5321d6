/*
 * Builds the two concrete attribute kinds, symbolic and numeric, and the predicates made from
 * them. Both are created through a factory that also stores a weak self-reference, which the
 * conversion methods later lock to hand out shared ownership. The casts at the end lead from the
 * interface pointers back to the concrete classes.
 */
#include "TLQ550_AnAttribute.h"

#include "TLQ550_APredicate.h"

using namespace vek::iface::fcat;

namespace vek
{
namespace ctlrsvc
{
namespace fcat
{

std::shared_ptr<TLQ550_ASymbolicAttribute> TLQ550_ASymbolicAttribute::Create(const std::string& name)
{
    // The constructor is private, which rules out std::make_shared here.
    std::shared_ptr<TLQ550_ASymbolicAttribute> attribute(new TLQ550_ASymbolicAttribute(name));
    attribute->m_self = attribute;
    return attribute;
}

std::shared_ptr<TLQ550_ISymbolicAttribute> TLQ550_ASymbolicAttribute::toSymbolicAtrribute()
{
    return m_self.lock();
}

void TLQ550_ASymbolicAttribute::addSymbol(const std::string& value)
{
    // Every merged catalog declares the values again: a known one costs no allocation.
    auto at = m_symbols.lower_bound(value);
    if (at != m_symbols.end() && at->first == value)
        return;
    // After adding b, a, b the map iterates a, b while m_order yields b, a.
    m_order.push_back(m_symbols.emplace_hint(at, value, true));
}

const std::string& TLQ550_ASymbolicAttribute::getSymbol(int index, bool& available) const
{
    // at() throws std::out_of_range for a bad index, including a negative one, which turns into a
    // huge size_t; the unchecked access below relies on this.
    available = m_order.at(static_cast<size_t>(index))->second;
    return m_order[static_cast<size_t>(index)]->first;
}

void TLQ550_ASymbolicAttribute::setSymbolAvailability(const std::string& value, bool available)
{
    auto it = m_symbols.find(value);
    if (it != m_symbols.end())
        it->second = available;
}

std::shared_ptr<TLQ550_ISymbolicPredicate> TLQ550_ASymbolicAttribute::fromSet(bool all)
{
    auto predicate = TLQ550_ASymbolicPredicate::Create(getName());
    if (all)
    {
        // Availability is not consulted, so values flagged unavailable go in too. Symbols added to
        // the attribute later do not reach this predicate.
        for (const auto& entry : m_symbols)
            predicate->addSymbol(entry.first);
    }
    return predicate;
}

std::shared_ptr<TLQ550_ANumericAttribute> TLQ550_ANumericAttribute::Create(const std::string& name)
{
    std::shared_ptr<TLQ550_ANumericAttribute> attribute(new TLQ550_ANumericAttribute(name));
    attribute->m_self = attribute;
    return attribute;
}

std::shared_ptr<TLQ550_INumericAttribute> TLQ550_ANumericAttribute::toNumericAtrribute()
{
    return m_self.lock();
}

std::shared_ptr<TLQ550_INumericPredicate> TLQ550_ANumericAttribute::fromRange(bool all)
{
    auto predicate = TLQ550_ANumericPredicate::Create(getName());
    // addRange requires lower <= upper: bounds 5 and 3 leave the predicate empty, while 4 and 4
    // give the single value 4.
    if (all && m_lower <= m_upper)
        predicate->addRange(m_lower, m_upper);
    return predicate;
}

std::shared_ptr<TLQ550_AnAttribute> attribute_cast(const std::shared_ptr<TLQ550_IAttribute>& attribute)
{
    // The interface is a virtual base, from which a static cast cannot go down. An empty pointer
    // or a foreign implementation gives an empty result.
    return std::dynamic_pointer_cast<TLQ550_AnAttribute>(attribute);
}

std::shared_ptr<TLQ550_ANumericAttribute> attribute_cast(const std::shared_ptr<TLQ550_INumericAttribute>& attribute)
{
    return std::dynamic_pointer_cast<TLQ550_ANumericAttribute>(attribute);
}

std::shared_ptr<TLQ550_ASymbolicAttribute> symbolic_attribute_cast(
    const std::shared_ptr<TLQ550_ISymbolicAttribute>& attribute)
{
    return std::dynamic_pointer_cast<TLQ550_ASymbolicAttribute>(attribute);
}

}  // namespace fcat
}  // namespace ctlrsvc
}  // namespace vek
