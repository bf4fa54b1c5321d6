// What the resolution driver and the search ask of the settings: weights,
// whether an attribute may change, the values it may take, and the writing
// of the chosen value.
#pragma once

#include <memory>
#include <string>

#include "TLQ550_IAttribute.h"
#include "TLQ550_IPredicate.h"

class TLQ550_ISettingsResolver : public vek::iface::IReference
{
public:
    virtual int GetAttributeWeight(std::string name) = 0;
    // The attribute weight plus the cheapest value the predicate moves it to.
    virtual int GetPredicateWeight(std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate> predicate) = 0;
    // 0 may change, 1 part of the change being committed, 2 unknown.
    virtual int CanChange(std::string name) = 0;
    // 0 a value changed, 1 an automatic value changed, 2 nothing changed,
    // 3 no value could be chosen.
    virtual int SelectResolveValue(std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate> predicate) = 0;
    virtual std::shared_ptr<vek::iface::fcat::TLQ550_ISymbolicPredicate> GetResolveOptionsPredicate(
        std::shared_ptr<vek::iface::fcat::TLQ550_ISymbolicAttribute> attribute) = 0;
    virtual std::shared_ptr<vek::iface::fcat::TLQ550_INumericPredicate> GetResolveOptionsPredicate(
        std::shared_ptr<vek::iface::fcat::TLQ550_INumericAttribute> attribute) = 0;
};
