/*
 * Keeps one item's observers in a list and calls them when its value changes. The list holds bare
 * pointers, so an observer has to detach before it is destroyed.
 */
#include "DataItem.h"

#include <algorithm>
#include <vector>

bool DataItemBase::Attach(DATATYPE eDataType, const IDataObserver* pObserver)
{
    if (eDataType != m_eDataType || pObserver == nullptr)
        return true;
    m_observers.remove(pObserver);
    m_observers.push_front(pObserver);
    return true;
}

bool DataItemBase::Detach(DATATYPE eDataType, const IDataObserver* pObserver)
{
    if (pObserver == nullptr)
        m_observers.clear();
    else if (eDataType == m_eDataType)
        m_observers.remove(pObserver);
    return true;
}

void DataItemBase::Notify(DATASRC eSource)
{
    if (!m_bNotify)
        return;
    // Looping over a copy keeps the iteration valid when Update changes the list; an observer
    // attached meanwhile waits for the next notification.
    const std::vector<const IDataObserver*> observers(m_observers.begin(), m_observers.end());
    for (const IDataObserver* pObserver : observers)
    {
        // One detached by an earlier observer of this notification is skipped.
        if (std::find(m_observers.begin(), m_observers.end(), pObserver) != m_observers.end())
            pObserver->Update(eSource, m_eDataType);
    }
}
