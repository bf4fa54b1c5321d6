// The one change set of the settings store: which keys changed (for undo and
// rollback), which were the caller's own choice (initiators) and the log of
// every recorded write (for notification at commit).
#pragma once

#include <list>
#include <vector>

#include "DataDefinitions.h"
#include "IDataSubject.h"
#include "INewConstraintHandler.h"

class TLQ550_DataStorage;

struct SDataTypeDataSourcePair
{
    DATATYPE eDataType;
    DATASRC eSource;
};

class CTransaction : public IDataSubject
{
public:
    struct CompletionAction
    {
        enum CompletionActionEnum : int32_t
        {
            COMMIT = 0,
            ROLLBACK = 1,
            DISCARD = 2
        };
    };

    // The store that owns the transaction; its items are reached through it.
    explicit CTransaction(TLQ550_DataStorage* pDataStorage);
    ~CTransaction() override = default;
    CTransaction(const CTransaction&) = delete;
    CTransaction& operator=(const CTransaction&) = delete;

    // Only DT_TRANSACTION is accepted; Detach with a null observer drops all.
    bool Attach(DATATYPE eDataType, const IDataObserver* pObserver) override;
    bool Detach(DATATYPE eDataType, const IDataObserver* pObserver) override;
    // Update(source, DT_TRANSACTION) on every observer in attach order.
    void Notify(DATASRC eSource) override;

    virtual bool IsInitiator(DATATYPE eDataType) const;
    virtual bool IsChanged(DATATYPE eDataType) const;

    bool IsStarted() const { return m_bStarted; }
    bool IsCompleted() const { return !m_bStarted; }

    // Discards the previous change set (its backups too) and opens a new one.
    void Start();
    // Records one write; also while closed.
    void StoreChange(DATATYPE eDataType, DATASRC eSource);
    // Resolves the change set and ends it by the result: 1 to 3 commit, 4 and
    // 5 roll back and raise a global dialog flag, 0 and 6 leave it open.
    // Writes that item observers make while a commit tells them join the
    // change set without a commit of their own; they are resolved once after
    // the walk, and a refusal then rolls the whole change set back (the
    // result is that refusal).
    ResolverResultEnum TryCommit(DATASRC eSource, DATATYPE eDataType, bool quiet);
    // True while a commit tells the observers of its changes.
    bool IsNotifyingCommit() const { return m_bNotifyingCommit; }
    // A write made while a commit tells its observers, still to be resolved.
    void AddedWhileNotifying() { m_bAddedWhileNotifying = true; }
    // Commits, rolls back or discards, then tells the store's model observers.
    void Complete(CompletionAction::CompletionActionEnum eAction, bool quiet);
    // Closes; the changed keys and their backups stay for undo.
    void Close();
    // Drops the backups of every changed item and forgets the changed keys.
    void ClearChanges();
    // Notifies every logged write, in order, also those logged meanwhile.
    void NotifyChangedDataItems();

    const std::list<DATATYPE>& GetChanges() const { return m_changes; }
    const std::list<DATATYPE>& GetInitiators() const { return m_initiators; }
    const std::vector<SDataTypeDataSourcePair>& GetChangeLog() const { return m_changeLog; }

private:
    void RaiseGlobalActionFlag(ResolverResultEnum eResult);
    ResolverResultEnum ResolveChangeSet(DATASRC eSource, DATATYPE eDataType);
    // Tells the observers of every logged write, then resolves what they
    // wrote meanwhile, until nothing more is added; the last result.
    ResolverResultEnum TellAndResolveAdded(DATASRC eSource, DATATYPE eDataType);

    TLQ550_DataStorage* m_pDataStorage;
    std::list<DATATYPE> m_changes;     // DS_DIALOG changes at the back, others at the front
    std::list<DATATYPE> m_initiators;  // newest at the front
    std::vector<SDataTypeDataSourcePair> m_changeLog;
    bool m_bStarted;
    std::list<const IDataObserver*> m_observers;
    // Set while a global dialog flag is written after a refused change set:
    // that write's own change set commits without another resolution of the
    // same settings; cleared when used.
    bool m_bRaisingGlobalAction;
    bool m_bNotifyingCommit = false;
    bool m_bAddedWhileNotifying = false;
};
