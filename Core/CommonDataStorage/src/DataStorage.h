// The process-wide settings store: one typed item per settings key, the one
// transaction, the per-printer defaults and the settings model. Every setting
// of both deliverables is read and written through the typed accessors; the
// write source (DATASRC) decides what a write does besides replacing the value.
// Used from one thread; nothing here locks.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DataDefinitions.h"
#include "DataItem.h"
#include "DataStorageConfigurator.h"
#include "IDataModel.h"
#include "IDataSubject.h"
#include "INewConstraintHandler.h"
#include "Transaction.h"

class DataModel;
class TLQ550_DataStorage;

// Holds the singleton.
struct SDataStorageContainer
{
    static TLQ550_DataStorage* m_pTheDataStorageObject;
};

class TLQ550_DataStorage : public IDataSubject, public IDataModel
{
public:
    // Creates and initialises the store for the printer type on the first
    // call; afterwards returns the existing store whatever the argument. The
    // store is published before it is initialised, so that everything that
    // runs during initialisation reaches it; when initialisation fails (the
    // driver settings resource is missing, for example) the exception passes
    // and no store is kept.
    static TLQ550_DataStorage* GetInstance(CDataTypePrinterModel::EPrinterType ePrinterType);
    // The printer type is found from the queue's model name by the driver
    // specifications.
    static TLQ550_DataStorage* GetInstance(std::wstring printerModelName);
    // Destroys the driver specifications, then the store. Pointers obtained
    // from GetInstance are invalid afterwards.
    static void DestroyInstance();

    // The handler the driver specifications hold at this moment.
    static INewConstraintHandler* GetConstraintHandler();

    ~TLQ550_DataStorage() override;
    TLQ550_DataStorage(const TLQ550_DataStorage&) = delete;
    TLQ550_DataStorage& operator=(const TLQ550_DataStorage&) = delete;

    // ---- typed access -----------------------------------------------------

    // The item's current value; sets the record's valid word. False when the
    // record's own key differs from the key or there is no item.
    template <class T>
    bool getDataItem(DATATYPE eDataType, T& record) const
    {
        DataItem<T>* pItem = FindItem<T>(eDataType);
        if (pItem == nullptr || record.m_eDataType != eDataType)
            return false;
        record = pItem->m_current;
        record.m_iValid = 1;
        return true;
    }

    // The item's current value in place, for reading a large record without a
    // copy; null where getDataItem would fail. Valid until the item is next
    // written; its valid word is the stored one.
    template <class T>
    const T* peekDataItem(DATATYPE eDataType) const
    {
        DataItem<T>* pItem = FindItem<T>(eDataType);
        if (pItem == nullptr || pItem->m_current.m_eDataType != eDataType)
            return nullptr;
        return &pItem->m_current;
    }

    // The item's default value; the record's header stays as it was.
    template <class T>
    bool getDataItemDefault(DATATYPE eDataType, T& record) const
    {
        DataItem<T>* pItem = FindItem<T>(eDataType);
        if (pItem == nullptr)
            return false;
        record = pItem->m_default;
        return true;
    }

    // Replaces the item's default value; no transaction, no notification.
    template <class T>
    bool modifyDefault(DATATYPE eDataType, const T& record)
    {
        DataItem<T>* pItem = FindItem<T>(eDataType);
        if (pItem == nullptr)
            return false;
        pItem->m_default = record;
        pItem->m_default.m_iValid = 1;
        return true;
    }

    // The newest (or oldest) backup of the item; false when there is none.
    template <class T>
    bool getDataItemBackup(DATATYPE eDataType, T& record, bool newest) const
    {
        DataItem<T>* pItem = FindItem<T>(eDataType);
        if (pItem == nullptr || record.m_eDataType != eDataType || pItem->m_backups.empty())
            return false;
        record = newest ? *pItem->m_backups.front().pValue : *pItem->m_backups.back().pValue;
        record.m_iValid = 1;
        return true;
    }

    // The newest backup in place, for reading a large record without a copy;
    // null where getDataItemBackup would fail. Valid until the item's backups
    // next change; its valid word is the stored one.
    template <class T>
    const T* peekNewestDataItemBackup(DATATYPE eDataType) const
    {
        DataItem<T>* pItem = FindItem<T>(eDataType);
        if (pItem == nullptr || pItem->m_current.m_eDataType != eDataType || pItem->m_backups.empty())
            return nullptr;
        return pItem->m_backups.front().pValue.get();
    }

    // Takes the newest backup off the item into record, when the item holds
    // more than keep backups; false (nothing changed) otherwise.
    template <class T>
    bool popDataItemBackup(DATATYPE eDataType, T& record, unsigned keep)
    {
        DataItem<T>* pItem = FindItem<T>(eDataType);
        if (pItem == nullptr || record.m_eDataType != eDataType || pItem->m_backups.size() <= keep)
            return false;
        record = *pItem->m_backups.front().pValue;
        pItem->m_backups.pop_front();
        record.m_iValid = 1;
        return true;
    }

    // The write path. False when the record's key differs, there is no item,
    // the item's backup stack is full (the open change set is rolled back) or
    // the resolution found no solution (the change set is rolled back and a
    // global dialog flag raised). With a resolution that is disabled or not
    // initialised the change stays in the open change set and the write
    // reports true.
    template <class T>
    bool setDataItem(DATASRC eSource, DATATYPE eDataType, const T& record)
    {
        if (record.m_eDataType != eDataType)
            return false;
        DataItem<T>* pItem = FindItem<T>(eDataType);
        if (pItem == nullptr)
            return false;

        // A record never read from the store (valid word 0) always counts as a change.
        const bool bChange = !IsSameRecord(record, pItem->m_current);
        if (bChange || (m_transaction.IsStarted() && IsTryCommitTrigger(eSource)))
        {
            if (IsAlwaysValidChange(eSource))
                pItem->BackupSessionData();
            if (IsStartTrigger(eSource) && !m_transaction.IsStarted())
                m_transaction.Start();
            if (IsRecordTrigger(eSource) && !TryBackUpDataItem(eDataType, eSource))
            {
                m_transaction.Complete(CTransaction::CompletionAction::ROLLBACK, false);
                return false;
            }
            pItem->m_current = record;
            if (IsRecordTrigger(eSource))
                m_transaction.StoreChange(eDataType, eSource);
            if (m_transaction.IsNotifyingCommit())
            {
                // An observer's answer to a commit joins it; the commit
                // resolves it once its walk is done.
                if (IsRecordTrigger(eSource) && eSource != DS_CONSTRAINT)
                    m_transaction.AddedWhileNotifying();
            }
            else if (IsTryCommitTrigger(eSource))
            {
                const ResolverResultEnum eResult = m_transaction.TryCommit(eSource, eDataType, false);
                if (eResult == RESOLVERRESULT_NO_SOLUTION || eResult == RESOLVERRESULT_NO_SOLUTION_MIXED_ARCHITECTURE)
                    return false;
            }
            else if (!m_transaction.IsStarted())
            {
                // No change set to resolve it: told at once, presenters too.
                m_transaction.NotifyChangedDataItems();
                m_transaction.Close();
                NotifyPresenters();
            }
        }
        if (eSource == DS_REGISTRY)
        {
            pItem->m_default = record;
            pItem->m_default.m_iValid = 1;
        }
        return true;
    }

    // One item, or with DT_ALL every item up to key 111, back to its default.
    bool setDataItemToDefault(DATASRC eSource, DATATYPE eDataType);

    bool TryNotifyDataItem(DATATYPE eDataType, DATASRC eSource);
    bool TryBackUpDataItem(DATATYPE eDataType, DATASRC eSource);
    bool TryRestoreDataItem(DATATYPE eDataType);
    bool TryDiscardDataItem(DATATYPE eDataType);
    // Every item's Notify, in ascending key order.
    void NotifyAll(DATASRC eSource);
    bool HasDataItem(DATATYPE eDataType) const { return m_datamap.count(eDataType) != 0; }
    std::size_t GetNumberOfDataItems() const { return m_datamap.size(); }

    // The gate of the driver specifications' handler: Disable only when it is
    // enabled; Enable whenever it is disabled (also when another party
    // disabled it), then resolve the open change set.
    void DisableConstraintHandler();
    ResolverResultEnum EnableConstraintHandler(DATASRC eSource, DATATYPE eDataType, bool quiet);

    // ---- observers ----------------------------------------------------------

    // Item keys attach to the item, DT_TRANSACTION to the transaction; the
    // observer is called at once with DS_INIT. DT_NONE, DT_ALL, DT_STORE and
    // a null observer are refused.
    bool Attach(DATATYPE eDataType, const IDataObserver* pObserver) override;
    bool Detach(DATATYPE eDataType, const IDataObserver* pObserver) override;
    // Update(source, DT_STORE) on the store-level observers.
    void Notify(DATASRC eSource) override;
    bool AttachObserver(const IDataObserver* pObserver);
    bool DetachObserver(const IDataObserver* pObserver);

    // OnModelUpdated of every subscribed model observer.
    void NotifyPresenters();
    // Ends an open change set without resolving it: its items' observers,
    // the transaction's and the presenters are told, as after a commit.
    // Nothing happens when no change set is open.
    void CommitWithoutResolution();

    // ---- IDataModel -----------------------------------------------------------

    bool TryGetDataItems(const std::list<std::string>& keys, DataModelValues& values) const override;
    bool TrySetDataItems(const DataModelValues& values) override;
    // See DataModel::TrySetDataItemsNamingRefused.
    bool TrySetDataItemsNamingRefused(const DataModelValues& values, std::vector<RefusedDataItem>& refused);
    // Rolls back the last change set (or the open one) and tells its observers.
    bool TryUndoSetDataItems() override;
    bool TryGetDynamicItems(const std::string& groupKey, DynamicItemList& items) const override;
    bool TrySetDynamicItems(const std::string& groupKey, const std::list<DataModelDynamicItem>& items) override;
    bool IsValidSetting(const DataModelValues& values) const override;
    void Subscribe(IModelObserver* pObserver) override;
    void Unsubscribe(IModelObserver* pObserver) override;
    void GetFilename(std::wstring& fileName) const override;
    // Every item's session copy takes its current value.
    void CreateSession() override;
    // Puts every session copy back, resolves, notifies every item and every
    // model observer. Without an open session it does nothing.
    void RollbackSession() override;
    // Closes the transaction; its changes stay for undo.
    void CommitSession() override;
    void ResetToDefaults() override;

    // ---- colour presets ----------------------------------------------------

    bool FindColorPresetWithName(const std::wstring& name);
    // The preset matching the current colour settings, preferring the one
    // named like the current colour mode.
    bool GetColorPresetMatchingCurrentSettings(SColourMode& preset);
    // Writes the named preset's values into the colour ticket, ICC workflow,
    // spot colour and halftone items as one change set. False, with nothing
    // changed, for an unknown name or a refused write.
    bool SetCustomColorPresetSettings(const std::wstring& name, DATASRC eSource);

    // Whether CreateSession was called since the last commit or rollback.
    bool IsSessionOpen() const { return m_bSessionOpen; }

    bool m_bNotify;
    // Public so that the settings model and the constraint resolution can
    // ask IsInitiator and IsChanged.
    CTransaction m_transaction;

private:
    TLQ550_DataStorage();

    void initializeDataStorage(CDataTypePrinterModel::EPrinterType ePrinterType);
    void createDataItemsPart1();
    void createDataItemsPart2();
    template <class T>
    void createDataItem(DATATYPE eDataType);

    template <class T>
    DataItem<T>* FindItem(DATATYPE eDataType) const
    {
        auto it = m_datamap.find(eDataType);
        if (it == m_datamap.end())
            return nullptr;
        return dynamic_cast<DataItem<T>*>(it->second.get());
    }

    std::map<DATATYPE, std::unique_ptr<DataItemBase>> m_datamap;
    std::list<const IDataObserver*> m_observers;
    CDataStorageConfigurator m_configurator;
    std::unique_ptr<DataModel> m_pDataModel;
    std::vector<IModelObserver*> m_presenters;
    bool m_bSessionOpen;
};
