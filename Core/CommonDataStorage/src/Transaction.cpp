/*
 * Gathers the writes of one change set, has them resolved against the constraints and ends the set
 * by commit, rollback or discard. StoreChange feeds the changed keys, the initiators and the log;
 * TryCommit passes the set to the constraint handler and acts on its answer. Item observers are
 * reached through the store, while the observers attached here hear only that the transaction
 * itself moved. Closing empties the initiators and the log but not the changed keys, which last
 * until ClearChanges.
 */
#include "Transaction.h"

#include <algorithm>

#include "DataStorage.h"

CTransaction::CTransaction(TLQ550_DataStorage* pDataStorage)
    : m_pDataStorage(pDataStorage), m_bStarted(false), m_bRaisingGlobalAction(false)
{
}

bool CTransaction::Attach(DATATYPE eDataType, const IDataObserver* pObserver)
{
    if (eDataType != DT_TRANSACTION)
        return false;
    // A null observer is ignored but still reported as accepted. An observer attached twice is
    // listed twice.
    if (pObserver != nullptr)
        m_observers.push_back(pObserver);
    return true;
}

// Removal takes out every entry of the observer, so one Detach undoes several Attach calls. The
// result tells only whether the key was right, not whether anything was removed.
bool CTransaction::Detach(DATATYPE eDataType, const IDataObserver* pObserver)
{
    if (eDataType != DT_TRANSACTION)
        return false;
    if (pObserver == nullptr)
        m_observers.clear();
    else
        m_observers.remove(pObserver);
    return true;
}

void CTransaction::Notify(DATASRC eSource)
{
    // The walk runs over a copy because Update may attach or detach observers, which would upset a
    // walk over the list itself.
    const std::vector<const IDataObserver*> observers(m_observers.begin(), m_observers.end());
    for (const IDataObserver* pObserver : observers)
    {
        // An observer detached by an earlier one in this walk must not be called any more. One
        // attached meanwhile waits for the next Notify.
        if (std::find(m_observers.begin(), m_observers.end(), pObserver) != m_observers.end())
            pObserver->Update(eSource, DT_TRANSACTION);
    }
}

bool CTransaction::IsInitiator(DATATYPE eDataType) const
{
    return std::find(m_initiators.begin(), m_initiators.end(), eDataType) != m_initiators.end();
}

// Stays true after Close, unlike IsInitiator, because the changed keys are kept.
bool CTransaction::IsChanged(DATATYPE eDataType) const
{
    return std::find(m_changes.begin(), m_changes.end(), eDataType) != m_changes.end();
}

void CTransaction::Start()
{
    // Must come before new writes are stored, as the kept keys are the only list of backups to
    // drop.
    ClearChanges();
    // Writes recorded while closed can have left initiators or log entries behind.
    if (!m_initiators.empty() || !m_changeLog.empty())
        Close();
    m_bStarted = true;
}

void CTransaction::Close()
{
    m_initiators.clear();
    m_changeLog.clear();
    m_bStarted = false;
}

void CTransaction::ClearChanges()
{
    // Works on a copy, so the loop holds even if a store call alters m_changes.
    const std::list<DATATYPE> changes(m_changes);
    for (DATATYPE eDataType : changes)
        m_pDataStorage->TryDiscardDataItem(eDataType);
    m_changes.clear();
    Notify(DS_CONSTRAINT);
}

void CTransaction::StoreChange(DATATYPE eDataType, DATASRC eSource)
{
    // Dialog write A, constraint write B, then dialog write C give the order B, A, C. Keys are not
    // made unique, so a key written twice stands here twice.
    if (IsUserTrigger(eSource))
        m_changes.push_back(eDataType);
    else
        m_changes.push_front(eDataType);
    if (IsInitiatorTrigger(eSource))
        m_initiators.push_front(eDataType);
    // The log alone keeps the true order of writes and the source of each.
    m_changeLog.push_back(SDataTypeDataSourcePair{eDataType, eSource});
    Notify(DS_CONSTRAINT);
}

void CTransaction::NotifyChangedDataItems()
{
    // Observers may log further writes while they are told; those are told too.
    for (std::size_t index = 0; index < m_changeLog.size(); ++index)
    {
        // Copied, because a write logged during the call can reallocate the vector.
        const SDataTypeDataSourcePair entry = m_changeLog[index];
        m_pDataStorage->TryNotifyDataItem(entry.eDataType, entry.eSource);
    }
}

ResolverResultEnum CTransaction::TryCommit(DATASRC eSource, DATATYPE eDataType, bool quiet)
{
    CDataTypeDriverContext context;
    m_pDataStorage->getDataItem(DT_DRIVER_CONTEXT, context);
    // With a constraint mode other than 0 nothing is resolved: the written values stay, their
    // backups go and no item observer is told from here.
    if (context.m_eConstraintMode != 0)
    {
        Complete(CompletionAction::DISCARD, quiet);
        return RESOLVERRESULT_NOCONFLICTS;
    }
    if (m_bRaisingGlobalAction && eDataType == DT_GLOBAL_ACTIONS)
    {
        // Only the flag's own change set: writes by observers told of it
        // are resolved as usual.
        m_bRaisingGlobalAction = false;
        Complete(CompletionAction::COMMIT, quiet);
        return RESOLVERRESULT_NOCONFLICTS;
    }

    ResolverResultEnum eResult = ResolveChangeSet(eSource, eDataType);
    switch (eResult)
    {
        case RESOLVERRESULT_NOCONFLICTS:
        case RESOLVERRESULT_RESOLVED:
        case RESOLVERRESULT_RESOLVED_ONLY_AUTO: {
            if (quiet)
            {
                Complete(CompletionAction::COMMIT, quiet);
                break;
            }
            // The set is still open here, so what observers write in answer can be refused and
            // rolled back together with the rest.
            const ResolverResultEnum eAdded = TellAndResolveAdded(eSource, eDataType);
            if (eAdded == RESOLVERRESULT_NO_SOLUTION || eAdded == RESOLVERRESULT_NO_SOLUTION_MIXED_ARCHITECTURE)
            {
                // Rolling back first keeps the flag's own write out of the changes being restored.
                Complete(CompletionAction::ROLLBACK, quiet);
                RaiseGlobalActionFlag(eAdded);
                return eAdded;
            }
            if (eAdded == RESOLVERRESULT_DISABLED || eAdded == RESOLVERRESULT_NOT_INITIALIZED)
                return eAdded;
            // The log has already been told, so Complete is not used; it would tell every entry
            // again. Transaction observers see the set as completed while its initiators and log
            // can still be read; Close then empties them.
            m_bStarted = false;
            Notify(DS_CONSTRAINT);
            Close();
            m_pDataStorage->NotifyPresenters();
            break;
        }
        case RESOLVERRESULT_NO_SOLUTION:
        case RESOLVERRESULT_NO_SOLUTION_MIXED_ARCHITECTURE:
            Complete(CompletionAction::ROLLBACK, quiet);
            RaiseGlobalActionFlag(eResult);
            break;
        default: break;
    }
    // After a commit this is the first resolution's result, even when later rounds resolved added
    // writes.
    return eResult;
}

ResolverResultEnum CTransaction::ResolveChangeSet(DATASRC eSource, DATATYPE eDataType)
{
    const std::string configuration = TLQ550_CDataTypeProxyPrinterConfiguration::GetCurrentPrinterConfigurationId();
    INewConstraintHandler* pHandler = TLQ550_DataStorage::GetConstraintHandler();
    // Without a handler the result makes TryCommit leave the set open.
    return pHandler != nullptr ? pHandler->Resolve(m_pDataStorage, eSource, eDataType, configuration)
                               : RESOLVERRESULT_NOT_INITIALIZED;
}

ResolverResultEnum CTransaction::TellAndResolveAdded(DATASRC eSource, DATATYPE eDataType)
{
    // Observers that keep answering each other's writes are stopped when the
    // backups run out, as any long change set is.
    const int kMaxRounds = 60;
    ResolverResultEnum eResult = RESOLVERRESULT_NOCONFLICTS;
    // Kept across rounds, so each log entry is told once. With three entries and one added by an
    // observer, the first walk tells all four; corrections logged by the resolution follow in the
    // next round.
    std::size_t told = 0;
    for (int round = 0;; ++round)
    {
        m_bNotifyingCommit = true;
        m_bAddedWhileNotifying = false;
        for (; told < m_changeLog.size(); ++told)
        {
            const SDataTypeDataSourcePair entry = m_changeLog[told];
            m_pDataStorage->TryNotifyDataItem(entry.eDataType, entry.eSource);
        }
        // Cleared before resolving, so that the resolution's own writes do not pass for observers'
        // answers.
        m_bNotifyingCommit = false;
        if (!m_bAddedWhileNotifying)
            return eResult;
        // Rounds count from 0, which allows 61 walks and 60 resolutions.
        if (round == kMaxRounds)
            return RESOLVERRESULT_NO_SOLUTION;
        eResult = ResolveChangeSet(eSource, eDataType);
        if (eResult != RESOLVERRESULT_NOCONFLICTS && eResult != RESOLVERRESULT_RESOLVED &&
            eResult != RESOLVERRESULT_RESOLVED_ONLY_AUTO)
            return eResult;
    }
}

void CTransaction::RaiseGlobalActionFlag(ResolverResultEnum eResult)
{
    CDataTypeGlobalActions actions;
    m_pDataStorage->getDataItem(DT_GLOBAL_ACTIONS, actions);
    if (eResult == RESOLVERRESULT_NO_SOLUTION)
        actions.m_bConstraintDialog = 1;
    else
        actions.m_bUnicodeConstraintDialog = 1;

    // Clears the flag on every way out, also when the write never reached TryCommit, so that no
    // later change set skips its resolution.
    struct Guard
    {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(m_bRaisingGlobalAction);
    m_pDataStorage->setDataItem(DS_DIALOG, DT_GLOBAL_ACTIONS, actions);
}

void CTransaction::Complete(CompletionAction::CompletionActionEnum eAction, bool quiet)
{
    switch (eAction)
    {
        case CompletionAction::COMMIT:
            if (!quiet)
            {
                NotifyChangedDataItems();
                m_bStarted = false;
                Notify(DS_CONSTRAINT);
            }
            Close();
            break;
        case CompletionAction::ROLLBACK: {
            const std::list<DATATYPE> changes(m_changes);
            // All items are restored before any is told, so observers do not meet a half-restored
            // set.
            for (DATATYPE eDataType : changes)
                m_pDataStorage->TryRestoreDataItem(eDataType);
            if (quiet)
            {
                ClearChanges();
                Close();
            }
            else
            {
                // Each key is told once, in key order, however often it was written.
                std::vector<DATATYPE> restored(changes.begin(), changes.end());
                std::sort(restored.begin(), restored.end());
                restored.erase(std::unique(restored.begin(), restored.end()), restored.end());
                for (DATATYPE eDataType : restored)
                    m_pDataStorage->TryNotifyDataItem(eDataType, DS_ROLLBACK);
                ClearChanges();
                Close();
                // The notification inside ClearChanges came before Close; this one lets observers
                // see the completed state.
                Notify(DS_CONSTRAINT);
            }
            break;
        }
        case CompletionAction::DISCARD:
            ClearChanges();
            Close();
            break;
        default: break;
    }
    m_pDataStorage->NotifyPresenters();
}
