// A catalog attribute whose value is an integer.
#pragma once

#include "TLQ550_CSymbolicAttributeContainer.h"

// Keeps one integer setting in step with the data store while settings are resolved. A load fills
// m_iValue through the binding's getter, a user or resolver call then overwrites it and marks it
// changed, and a save hands it to the binding's setter. The symbol-based calls of the common base
// have no meaning for a number, so they return fixed answers such as "FALSE", weight 0 or result
// 2.
class TLQ550_CNumericAttributeContainer : public CAttributeContainerBase
{
public:
    TLQ550_CNumericAttributeContainer(DATATYPE eDataType, int iAttributeWeight, TLQ550_CAttributeBinding<int> binding)
        : CAttributeContainerBase(eDataType, iAttributeWeight, false, std::string()), m_binding(std::move(binding))
    {
    }

    // Reason 3 leaves the numbers just resolved as they are.
    void LoadValueFromDataStorage(ResolverRunReasonEnum eReason, TLQ550_DataStorage* pStore, DATATYPE) override
    {
        if (pStore == nullptr)
            return;
        // The getter may leave its argument untouched, so it starts from the present number and
        // not from zero.
        int value = m_iValue;
        if (eReason == RESOLVERRUNREASON_FIRST_PASS)
        {
            const int32_t status = m_binding.get(*pStore, DataTypeBase::VALUETYPE_CURRENT, m_selector, value);
            m_iValue = value;
            TakeFullLoadStatus(status, pStore);
        }
        else if (eReason == RESOLVERRUNREASON_LARGE_SHEET_ZFOLD)
        {
            m_eValueStatus = m_binding.get(*pStore, DataTypeBase::VALUETYPE_EFFECTIVE, m_selector, value);
            // This range test depends on the enumerator order: both use-resolved statuses must
            // come before the temporary ones.
            if (m_eValueStatus >= ValueUseResolved && m_eValueStatus <= ValueIsTemporarilyInitiator)
            {
                if (m_eValueStatus <= ValueUseResolvedInitiator && m_previousSolution)
                    SetCurrentResolveSpace(RESOLVESPACE_PREVIOUS);
                // Must run before m_iValue is overwritten below. For ValueIsTemporarily, a save
                // writes this older number back instead of the temporary one.
                m_iPreviousValue = m_iValue;
            }
            m_iValue = value;
        }
    }

    bool SaveValueToDataStorage(TLQ550_DataStorage* pStore) override
    {
        if (pStore == nullptr || IsReadOnly() || (!IsChanged() && !IsAlwaysUpdate()))
            return false;
        const int value = m_eValueStatus == ValueIsTemporarily ? m_iPreviousValue : m_iValue;
        m_bWriteRefused = !m_binding.set(*pStore, m_selector, value);
        // True means that a write was attempted. Whether the store refused it is told by
        // m_bWriteRefused.
        return true;
    }

    const std::string& GetSymbolicValue() override
    {
        static const std::string kFalse = "FALSE";
        return kFalse;
    }
    int GetWeightForValue(const std::string&) override { return 0; }
    void SetUserValue(const std::string&) override {}
    int SetResolverValue(const std::string&) override { return 2; }
    std::vector<std::string> GetExcludeSymbols() override { return m_symbols; }
    std::vector<std::string> GetIncludeSymbols() override { return m_symbols; }
    bool DefinesSymbol(const std::string&) const override { return false; }
    int GetNumericValue() override { return m_iValue; }
    void SetUserValue(int value) override
    {
        m_bInitiator = true;
        m_iValue = value;
        m_bChanged = true;
    }
    int SetResolverValue(int value) override
    {
        m_iValue = value;
        m_bChanged = true;
        // The number is stored even for a read-only attribute, but 2 reports that nothing changed.
        if (IsReadOnly())
            return 2;
        return m_eValueStatus == ValueIsAuto ? 1 : 0;
    }

private:
    int m_iPreviousValue = 0;
    int m_iValue = 0;
    std::vector<std::string> m_symbols;
    TLQ550_CAttributeBinding<int> m_binding;
};
