// One typed setting of the store: the current value, a session copy, the
// default value, a stack of at most 60 backups and the item's observers.
// An item holds no policy: the store and the transaction decide when it backs
// up, restores or notifies.
#pragma once

#include <cstddef>
#include <list>
#include <memory>

#include "DataDefinitions.h"
#include "IDataSubject.h"

class DataItemBase : public IDataSubject
{
public:
    explicit DataItemBase(DATATYPE eDataType) : m_bNotify(true), m_eDataType(eDataType) {}
    ~DataItemBase() override = default;

    DATATYPE GetDataType() const { return m_eDataType; }

    // Attaches at the front (moving an observer already attached); a null
    // observer or another item's key attaches nothing. Always true.
    bool Attach(DATATYPE eDataType, const IDataObserver* pObserver) override;
    // A null observer detaches every observer whatever the key. Always true.
    bool Detach(DATATYPE eDataType, const IDataObserver* pObserver) override;
    // The most recently attached observer first. Observers may attach or
    // detach from within Update; the running notification is not affected.
    void Notify(DATASRC eSource) override;

    // Current = default when the two differ; then Notify if asked.
    virtual void setDataItemToDefault(DATASRC eSource, bool notify) = 0;
    // Pushes a copy of the current value; false when 60 are held.
    virtual bool Backup(DATASRC eSource) = 0;
    virtual bool BackupSessionData() = 0;
    virtual void Discard() = 0;
    virtual void DiscardSessionData() = 0;
    // Current = newest backup, which is dropped; nothing on an empty stack.
    virtual void Restore() = 0;
    virtual void RestoreSessionData() = 0;
    virtual std::size_t GetBackupCount() const = 0;

protected:
    bool m_bNotify;
    std::list<const IDataObserver*> m_observers;
    DATATYPE m_eDataType;
};

template <class T>
class DataItem : public DataItemBase
{
public:
    static constexpr std::size_t kMaxBackups = 60;

    struct DataTypeBackupStruct
    {
        std::unique_ptr<T> pValue;
        DATASRC eSource;
    };

    // The store reads and replaces these directly.
    T m_current;
    T m_session;
    T m_default;
    std::list<DataTypeBackupStruct> m_backups;  // front = newest

    explicit DataItem(DATATYPE eDataType) : DataItemBase(eDataType)
    {
        m_current.m_iValid = 1;
        m_default.m_iValid = 1;
    }
    ~DataItem() override { Discard(); }

    DataItem(const DataItem&) = delete;
    DataItem& operator=(const DataItem&) = delete;

    void setDataItemToDefault(DATASRC eSource, bool notify) override
    {
        if (IsSameRecord(m_current, m_default))
            return;
        m_current = m_default;
        if (notify)
            Notify(eSource);
    }

    bool Backup(DATASRC eSource) override
    {
        if (m_backups.size() >= kMaxBackups)
            return false;
        auto copy = std::make_unique<T>();
        *copy = m_current;
        m_backups.push_front(DataTypeBackupStruct{std::move(copy), eSource});
        return true;
    }

    bool BackupSessionData() override
    {
        m_session = m_current;
        return true;
    }

    void Discard() override { m_backups.clear(); }

    void DiscardSessionData() override {}

    void Restore() override
    {
        if (m_backups.empty())
            return;
        m_current = *m_backups.front().pValue;
        m_backups.pop_front();
    }

    void RestoreSessionData() override { m_current = m_session; }

    std::size_t GetBackupCount() const override { return m_backups.size(); }
};
