/*
 * Holds the part of an attribute container that does not depend on the value's type: its status,
 * flags and resolve space. A full load sets the status and its second copy alike in
 * TakeFullLoadStatus. When the first one later becomes 10 or 12, the questions about automatic,
 * read-only and always-update are answered from the second. Loading and saving the value itself
 * are left to derived classes.
 */
#include "CAttributeContainerBase.h"

#include "DataStorage.h"

CAttributeContainerBase::CAttributeContainerBase(DATATYPE eDataType, int iAttributeWeight, bool bSymbolic,
                                                 std::string selector)
    : m_eDataType(eDataType), m_iAttributeWeight(iAttributeWeight), m_bSymbolic(bSymbolic),
      m_selector(std::move(selector))
{
}

void CAttributeContainerBase::SetResolverSpacePredicate(
    const std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate>& predicate)
{
    m_previousSolution = predicate;
}

std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate> CAttributeContainerBase::GetResolverSpacePredicate()
{
    return m_previousSolution;
}

bool CAttributeContainerBase::IsChanged()
{
    return m_bChanged;
}

bool CAttributeContainerBase::IsInitiator()
{
    return m_bInitiator;
}

int32_t CAttributeContainerBase::EffectiveStatus() const
{
    // With ValueUseResolved (10) over ValueIsAutoReadOnly (6) the result is 6, so the attribute
    // still counts as automatic and read-only during a re-run.
    return m_eValueStatus == ValueUseResolved || m_eValueStatus == ValueIsTemporarily ? m_eSecondStatus
                                                                                      : m_eValueStatus;
}

bool CAttributeContainerBase::IsAutomatic()
{
    const int32_t status = EffectiveStatus();
    return status == ValueIsAuto || status == ValueIsAutoReadOnly;
}

bool CAttributeContainerBase::IsReadOnly()
{
    const int32_t status = EffectiveStatus();
    return status == ValueIsValidReadOnly || status == ValueIsAutoReadOnly;
}

bool CAttributeContainerBase::IsAlwaysUpdate()
{
    return EffectiveStatus() == ValueIsValidAlwaysUpdate;
}

bool CAttributeContainerBase::IsSymbolicAttribute()
{
    return m_bSymbolic;
}

int CAttributeContainerBase::AttributeWeight()
{
    return m_iAttributeWeight;
}

// Value status, changed flag and the previous solution's predicate are kept.
void CAttributeContainerBase::Reset()
{
    m_bInitiator = false;
    SetCurrentResolveSpace(RESOLVESPACE_INITIAL);
}

void CAttributeContainerBase::SetInitialResolveSpace(ResolveSpaceEnum eSpace)
{
    // Both are set, so the new initial space applies at once and not only after the next Reset.
    m_eInitialSpace = eSpace;
    m_eCurrentSpace = eSpace;
}

ResolveSpaceEnum CAttributeContainerBase::GetCurrentResolveSpace()
{
    return m_eCurrentSpace;
}

void CAttributeContainerBase::SetCurrentResolveSpace(ResolveSpaceEnum eSpace)
{
    // With an initial space of 1, an argument of 3 stores 1, while an argument of 2 is stored as
    // it is.
    m_eCurrentSpace = eSpace == RESOLVESPACE_INITIAL ? m_eInitialSpace : eSpace;
}

void CAttributeContainerBase::TakeFullLoadStatus(int32_t status, TLQ550_DataStorage* pStore)
{
    m_eValueStatus = status;
    m_eSecondStatus = status;
    // Odd numbers up to 13 are the initiator variants: 5 sets the flag, 4 does not. A plain status
    // can still belong to a key altered in the open change set, so that is asked too.
    m_bInitiator = (status % 2 == 1 && status >= 0 && status <= 13) || pStore->m_transaction.IsInitiator(m_eDataType);
    m_bChanged = false;
    m_bWriteRefused = false;
    // Must come after the status assignments, because IsReadOnly works from them.
    ApplyFixedWhenReadOnly();
}

void CAttributeContainerBase::ApplyFixedWhenReadOnly()
{
    if (m_bFixedWhenReadOnly && IsReadOnly())
        SetCurrentResolveSpace(RESOLVESPACE_INCLUDED);
}

const char* CAttributeContainerBase::StatusName(int32_t status)
{
    // Indexed by the status number, so the order must follow EValueStatus; numbers outside 0 to 13
    // give an empty string.
    static const char* const kNames[] = {
        "ValueIsValid",
        "ValueIsValidInitiator",
        "ValueIsValidReadOnly",
        "ValueIsValidReadOnlyInitiator",
        "ValueIsAuto",
        "ValueIsAutoInitiator",
        "ValueIsAutoReadOnly",
        "ValueIsAutoReadOnlyInitiator",
        "ValueIsValidAlwaysUpdate",
        "ValueIsValidAlwaysUpdateInitiator",
        "ValueUseResolved",
        "ValueUseResolvedInitiator",
        "ValueIsTemporarily",
        "ValueIsTemporarilyInitiator",
    };
    return status >= 0 && status <= 13 ? kNames[status] : "";
}

std::string CAttributeContainerBase::GetValueStatus() const
{
    return std::string(StatusName(m_eValueStatus)) + " (" + StatusName(m_eSecondStatus) + ")";
}
