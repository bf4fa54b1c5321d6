// Observers of single items, of the transaction and of the whole store.
#pragma once

#include "DataDefinitions.h"

class IDataObserver
{
public:
    virtual ~IDataObserver() = default;
    // Called synchronously on the writing thread with the write's source and
    // the key of the subject that notifies.
    virtual void Update(DATASRC eSource, DATATYPE eDataType) const = 0;
};

// Subjects do not own their observers; an observer detaches before it goes.
class IDataSubject
{
public:
    virtual ~IDataSubject() = default;
    virtual bool Attach(DATATYPE eDataType, const IDataObserver* pObserver) = 0;
    virtual bool Detach(DATATYPE eDataType, const IDataObserver* pObserver) = 0;
    virtual void Notify(DATASRC eSource) = 0;
};
