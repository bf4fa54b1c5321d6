// Helpers shared by the derived-value proxies.
#pragma once

#include "DataStorage.h"

namespace ProxySupport
{
inline TLQ550_DataStorage* Store()
{
    return TLQ550_DataStorage::GetInstance(CDataTypePrinterModel::PRINTERTYPE_NONE);
}

// 10 when an effective value is asked of a record with status 1 or 2.
inline int32_t BaseStatus(const DataTypeBase& record, DataTypeBase::EValueType eValueType)
{
    return eValueType != DataTypeBase::VALUETYPE_CURRENT && (record.m_iStatus == 1 || record.m_iStatus == 2) ? 10 : 0;
}

// Sets the lowest bit when the source item is an initiator of the change set
// in progress; a status above 13 then becomes 0.
inline int32_t MarkInitiator(int32_t status, DATATYPE eSource)
{
    if (!Store()->m_transaction.IsInitiator(eSource))
        return status;
    return status >= 0 && status <= 13 ? (status | 1) : 0;
}

template <class T>
T Read(DATATYPE eDataType)
{
    T record;
    Store()->getDataItem(eDataType, record);
    return record;
}

// The item's current value without a copy, for reading at once (before the
// next write); a fresh record when the store has no such item.
template <class T>
const T& ReadInPlace(DATATYPE eDataType)
{
    if (const T* pRecord = Store()->peekDataItem<T>(eDataType))
        return *pRecord;
    static const T fresh;
    return fresh;
}

// A correction of the constraint resolution; false when the store refused it.
template <class T>
bool WriteCorrection(DATATYPE eDataType, const T& record)
{
    return Store()->setDataItem(DS_CONSTRAINT, eDataType, record);
}
}  // namespace ProxySupport
