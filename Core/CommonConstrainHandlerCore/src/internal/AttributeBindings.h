// How each declared attribute reads its item and writes it back: one binding
// per kind of value class (a stored field, a status rule of its own, a
// derived-value proxy, a document property).
#pragma once

#include <memory>

#include "TLQ550_CSymbolicAttributeContainer.h"

namespace AttributeBindings
{
typedef TLQ550_CAttributeBinding<int32_t> Binding;

template <class T>
std::unique_ptr<T> Read(TLQ550_DataStorage& store, DATATYPE key)
{
    auto record = std::make_unique<T>();
    store.getDataItem(key, *record);
    return record;
}

// A field of a stored record, status 0 (or the given one) on every load.
template <class T, class F>
Binding Field(DATATYPE key, F T::*field, int32_t status = ValueIsValid)
{
    Binding binding;
    binding.get = [key, field, status](TLQ550_DataStorage& store, DataTypeBase::EValueType, const std::string&,
                                       int32_t& value) {
        value = static_cast<int32_t>(Read<T>(store, key).get()->*field);
        return status;
    };
    binding.set = [key, field](TLQ550_DataStorage& store, const std::string&, const int32_t& value) {
        auto record = Read<T>(store, key);
        record.get()->*field = static_cast<F>(value);
        return store.setDataItem(DS_CONSTRAINT, key, *record);
    };
    return binding;
}

// A read-only field: never written back.
template <class T, class F>
Binding ReadOnlyField(DATATYPE key, F T::*field)
{
    Binding binding = Field(key, field, ValueIsValidReadOnly);
    binding.set = [](TLQ550_DataStorage&, const std::string&, const int32_t&) { return true; };
    return binding;
}

// A derived value behind a proxy class P with value type E.
template <class P, class E>
Binding Proxy(DATATYPE key)
{
    Binding binding;
    binding.get = [key](TLQ550_DataStorage& store, DataTypeBase::EValueType eValueType, const std::string& selector,
                        int32_t& value) {
        P record(P::kStatusWord);
        store.getDataItem(key, record);
        E typed = static_cast<E>(value);
        const int32_t status = record.GetCurrentValue(typed, selector, eValueType);
        value = static_cast<int32_t>(typed);
        return status;
    };
    // The proxy record's own write would find no change: only the setter's
    // writes of the underlying items count.
    binding.set = [](TLQ550_DataStorage&, const std::string& selector, const int32_t& value) {
        P record(P::kStatusWord);
        E typed = static_cast<E>(value);
        return record.SetCurrentValue(typed, selector);
    };
    return binding;
}

Binding Collate();
Binding HeaderDirection();
// Staple count and print side: re-run loads answer ValueUseResolved.
Binding StapleCount();
Binding PrintSide();
Binding Trimming();
Binding CoverType();
// The derived sheet order and face direction of the engine (NORMAL 0, REVERSE 1
// and DOWN 0, UP 1) over the stored driver values.
Binding EngineSheetOrder();
Binding EngineFaceDirection();
Binding DriverSheetOrder();
Binding DriverFaceDirection();
Binding TrueTypeTabFont();
Binding JobHasPageProgram();
Binding JobMediaHasTabs();
Binding SheetIsTab();
Binding JobHasTabs();
Binding JobHasEqualSetSizeAfterFolding();
Binding CoverHasTabs();

TLQ550_CAttributeBinding<std::string> OutputLocation();

TLQ550_CAttributeBinding<int> Copies();
TLQ550_CAttributeBinding<int> TrimAmountWidth();
TLQ550_CAttributeBinding<int> TrimAmountHeight();
TLQ550_CAttributeBinding<int> MediaWidth();
TLQ550_CAttributeBinding<int> MediaHeight();
}  // namespace AttributeBindings
