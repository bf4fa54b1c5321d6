// A catalog attribute whose values are symbols, over a value E of its item:
// a 32-bit enumerator, or the output identifier text.
#pragma once

#include <functional>
#include <map>

#include "CAttributeContainerBase.h"
#include "DataStorage.h"

// How a container reaches its item: the getter reads the value (a getter may
// leave the value it is handed) and answers its EValueStatus; the setter
// writes a value back with DS_CONSTRAINT and answers false when the store
// refused a write.
template <class E>
struct TLQ550_CAttributeBinding
{
    std::function<int32_t(TLQ550_DataStorage& store, DataTypeBase::EValueType eValueType, const std::string& selector,
                          E& value)>
        get;
    std::function<bool(TLQ550_DataStorage& store, const std::string& selector, const E& value)> set;
};

// Maps symbols to values and back, so the resolver works with names while the store works with E.
// E is a key of m_valueToSymbol and therefore needs an ordering by operator<. Load, resolver or
// user change, and save follow one another, with m_eValueStatus from the load deciding which value
// a save writes.
template <class E>
class TLQ550_CSymbolicAttributeContainer : public CAttributeContainerBase
{
public:
    TLQ550_CSymbolicAttributeContainer(DATATYPE eDataType, int iAttributeWeight, std::string selector,
                                       TLQ550_CAttributeBinding<E> binding)
        : CAttributeContainerBase(eDataType, iAttributeWeight, true, std::move(selector)), m_value(), m_previousValue(),
          m_binding(std::move(binding))
    {
    }

    // The first definition of a symbol wins; for a value defined under
    // several symbols the first symbol is the one reported.
    void AddDefinition(const std::string& symbol, const E& value, int iWeight)
    {
        m_symbolToValue.emplace(symbol, value);
        m_valueToSymbol.emplace(value, symbol);
        m_symbolToWeight.emplace(symbol, iWeight);
    }
    void AddExcludeSymbol(const std::string& symbol) { m_exclude.push_back(symbol); }

    void LoadValueFromDataStorage(ResolverRunReasonEnum eReason, TLQ550_DataStorage* pStore, DATATYPE) override
    {
        if (pStore == nullptr)
            return;
        // A media size change triggers the same full load as a first pass, so whatever was
        // resolved before is replaced by the stored value.
        if (eReason == RESOLVERRUNREASON_FIRST_PASS || eReason == RESOLVERRUNREASON_MEDIA_SIZE_CHANGED)
        {
            // A copy of the present value is handed in because a getter may leave it as it is; the
            // attribute then keeps what it had.
            E value = m_value;
            const int32_t status = m_binding.get(*pStore, DataTypeBase::VALUETYPE_CURRENT, m_selector, value);
            m_value = value;
            TakeFullLoadStatus(status, pStore);
        }
        else if (eReason == RESOLVERRUNREASON_LARGE_SHEET_ZFOLD)
        {
            E value = m_value;
            m_eValueStatus = m_binding.get(*pStore, DataTypeBase::VALUETYPE_EFFECTIVE, m_selector, value);
            // The stored value holds for a limited time here, so the present one is set aside
            // first. Swapping these two assignments would lose it.
            if (m_eValueStatus == ValueIsTemporarily || m_eValueStatus == ValueIsTemporarilyInitiator)
            {
                m_previousValue = m_value;
                m_value = value;
            }
            else if (m_eValueStatus == ValueUseResolved || m_eValueStatus == ValueUseResolvedInitiator)
            {
                if (m_previousSolution)
                    SetCurrentResolveSpace(RESOLVESPACE_PREVIOUS);
            }
            else
            {
                m_value = value;
            }
            ApplyFixedWhenReadOnly();
        }
    }

    bool SaveValueToDataStorage(TLQ550_DataStorage* pStore) override
    {
        if (pStore == nullptr || IsReadOnly() || (!IsChanged() && !IsAlwaysUpdate()))
            return false;
        // Under ValueIsTemporarily the value set aside at load time goes back to the store. Under
        // ValueIsTemporarilyInitiator the present value is written, since that status is not
        // tested here.
        const E& value = m_eValueStatus == ValueIsTemporarily ? m_previousValue : m_value;
        m_bWriteRefused = !m_binding.set(*pStore, m_selector, value);
        return true;
    }

    const std::string& GetSymbolicValue() override
    {
        // The result is a reference, so the empty answer for a value without a symbol needs an
        // object that outlives the call.
        static const std::string kNoSymbol;
        auto found = m_valueToSymbol.find(m_value);
        return found != m_valueToSymbol.end() ? found->second : kNoSymbol;
    }

    int GetWeightForValue(const std::string& symbol) override
    {
        auto found = m_symbolToWeight.find(symbol);
        // An undefined symbol gets kNoWeight, which keeps it apart from a symbol defined with
        // weight 0.
        return found != m_symbolToWeight.end() ? found->second : kNoWeight;
    }

    void SetUserValue(const std::string& symbol) override
    {
        auto found = m_symbolToValue.find(symbol);
        // An unknown symbol changes nothing: the attribute becomes neither initiator nor changed.
        if (found == m_symbolToValue.end())
            return;
        m_bInitiator = true;
        m_value = found->second;
        m_bChanged = true;
    }

    // Returns 0 for a changed value, 1 for a changed automatic value and 2 when the symbol is
    // unknown or the attribute is read-only. In the read-only case m_value is still replaced, but
    // SaveValueToDataStorage will not write it.
    int SetResolverValue(const std::string& symbol) override
    {
        auto found = m_symbolToValue.find(symbol);
        if (found == m_symbolToValue.end())
            return 2;
        m_bChanged = true;
        m_value = found->second;
        if (IsReadOnly())
            return 2;
        return IsAutomatic() ? 1 : 0;
    }

    std::vector<std::string> GetExcludeSymbols() override { return m_exclude; }
    std::vector<std::string> GetIncludeSymbols() override { return m_include; }
    bool DefinesSymbol(const std::string& symbol) const override { return m_symbolToValue.count(symbol) != 0; }
    int GetNumericValue() override { return 0; }
    void SetUserValue(int) override {}
    int SetResolverValue(int) override { return 2; }

    const E& GetValue() const { return m_value; }

private:
    E m_value;
    E m_previousValue;
    std::map<std::string, E> m_symbolToValue;
    std::map<E, std::string> m_valueToSymbol;
    std::map<std::string, int> m_symbolToWeight;
    std::vector<std::string> m_exclude;
    std::vector<std::string> m_include;
    TLQ550_CAttributeBinding<E> m_binding;
};
