// One catalog attribute bound to one item of the settings store: its value,
// value status, initiator flag and resolve space, and the weights the
// resolver pays for changing it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DataDefinitions.h"
#include "INewConstraintHandler.h"
#include "TLQ550_IPredicate.h"

class TLQ550_DataStorage;

// What a value class's getter says about a value. Each odd value is the
// initiator variant of the even one below it.
enum EValueStatus : int32_t
{
    ValueIsValid = 0,
    ValueIsValidInitiator = 1,
    ValueIsValidReadOnly = 2,
    ValueIsValidReadOnlyInitiator = 3,
    ValueIsAuto = 4,
    ValueIsAutoInitiator = 5,
    ValueIsAutoReadOnly = 6,
    ValueIsAutoReadOnlyInitiator = 7,
    ValueIsValidAlwaysUpdate = 8,
    ValueIsValidAlwaysUpdateInitiator = 9,
    ValueUseResolved = 10,  // re-run: keep the value, limited to the previous solution
    ValueUseResolvedInitiator = 11,
    ValueIsTemporarily = 12,  // re-run: temporary value; the previous one is saved
    ValueIsTemporarilyInitiator = 13
};

// The values the resolver may offer for an attribute.
enum ResolveSpaceEnum : int32_t
{
    RESOLVESPACE_ALL = 0,       // every value of the catalog attribute
    RESOLVESPACE_PREVIOUS = 1,  // the predicate of the previous solution
    RESOLVESPACE_INCLUDED = 2,  // the include symbols only (none are declared)
    RESOLVESPACE_INITIAL = 3    // argument only: back to the initial space
};

// The weight of an unknown attribute or value; lower weights are preferred.
const int32_t kNoWeight = 0x40000000;

class CAttributeContainerBase
{
public:
    CAttributeContainerBase(DATATYPE eDataType, int iAttributeWeight, bool bSymbolic, std::string selector);
    virtual ~CAttributeContainerBase() = default;
    CAttributeContainerBase(const CAttributeContainerBase&) = delete;
    CAttributeContainerBase& operator=(const CAttributeContainerBase&) = delete;

    // Reason 1 (and 3 for symbolic containers) is a full load, 2 a re-run
    // load; any other reason changes nothing. A null store changes nothing.
    virtual void LoadValueFromDataStorage(ResolverRunReasonEnum eReason, TLQ550_DataStorage* pStore,
                                          DATATYPE eChanged) = 0;
    // Writes a changed (or always-update) value that is not read-only back
    // with DS_CONSTRAINT; true when it wrote. WriteRefused() tells whether
    // the store refused the write.
    virtual bool SaveValueToDataStorage(TLQ550_DataStorage* pStore) = 0;
    // The symbol of the current value; empty for a value without one.
    virtual const std::string& GetSymbolicValue() = 0;
    // kNoWeight for a symbol the declarations do not define.
    virtual int GetWeightForValue(const std::string& symbol) = 0;
    // A symbol the declarations do not define changes nothing.
    virtual void SetUserValue(const std::string& symbol) = 0;
    // 0 a value changed, 1 an automatic value changed, 2 nothing may change
    // (read-only, numeric, or a symbol without a definition).
    virtual int SetResolverValue(const std::string& symbol) = 0;
    virtual std::vector<std::string> GetExcludeSymbols() = 0;
    virtual std::vector<std::string> GetIncludeSymbols() = 0;
    // Whether the declarations define the symbol; numeric containers define none.
    virtual bool DefinesSymbol(const std::string& symbol) const = 0;
    virtual int GetNumericValue() = 0;
    virtual void SetUserValue(int value) = 0;
    virtual int SetResolverValue(int value) = 0;

    virtual void SetResolverSpacePredicate(const std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate>& predicate);
    virtual std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate> GetResolverSpacePredicate();
    virtual bool IsChanged();
    virtual bool IsInitiator();
    virtual bool IsAutomatic();
    virtual bool IsReadOnly();
    virtual bool IsAlwaysUpdate();
    virtual bool IsSymbolicAttribute();
    virtual int AttributeWeight();
    // Initiator cleared, current resolve space back to the initial one.
    virtual void Reset();
    virtual void SetInitialResolveSpace(ResolveSpaceEnum eSpace);
    virtual ResolveSpaceEnum GetCurrentResolveSpace();
    virtual void SetCurrentResolveSpace(ResolveSpaceEnum eSpace);

    // "<status> (<second status>)", e.g. "ValueUseResolved (ValueIsAuto)".
    std::string GetValueStatus() const;
    static const char* StatusName(int32_t status);

    DATATYPE GetDataType() const { return m_eDataType; }
    const std::string& GetSelector() const { return m_selector; }
    bool IsSaveLast() const { return m_bSaveLast; }
    void SetSaveLast(bool bSaveLast) { m_bSaveLast = bSaveLast; }
    // A read-only value then offers the resolver nothing (resolve space 2).
    void SetFixedWhenReadOnly(bool bFixed) { m_bFixedWhenReadOnly = bFixed; }
    bool WriteRefused() const { return m_bWriteRefused; }
    int32_t GetStatus() const { return m_eValueStatus; }
    int32_t GetSecondStatus() const { return m_eSecondStatus; }

protected:
    // The status the three questions look at: 10 and 12 take the full load's.
    int32_t EffectiveStatus() const;
    // Status and flags of a full load.
    void TakeFullLoadStatus(int32_t status, TLQ550_DataStorage* pStore);
    void ApplyFixedWhenReadOnly();

    DATATYPE m_eDataType;
    int m_iAttributeWeight;
    bool m_bInitiator = false;
    int32_t m_eValueStatus = ValueIsValid;
    int32_t m_eSecondStatus = ValueIsValid;
    bool m_bSymbolic;
    ResolveSpaceEnum m_eInitialSpace = RESOLVESPACE_ALL;
    ResolveSpaceEnum m_eCurrentSpace = RESOLVESPACE_ALL;
    bool m_bChanged = false;
    std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate> m_previousSolution;
    std::string m_selector;
    bool m_bSaveLast = false;
    bool m_bFixedWhenReadOnly = false;
    bool m_bWriteRefused = false;
};
