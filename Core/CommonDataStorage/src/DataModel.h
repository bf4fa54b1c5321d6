// The settings model: the string-keyed IDataModel over the settings store.
// Key dispatch, validity checks and dynamic lists are not built yet: every
// key is unknown, so reads and writes of keys fail and an empty request
// succeeds.
#pragma once

#include "IDataModel.h"

class TLQ550_DataStorage;

class DataModel : public IDataModel
{
public:
    // The store is not owned and may not be initialised yet.
    explicit DataModel(TLQ550_DataStorage* pDataStorage) : m_pDataStorage(pDataStorage) {}
    ~DataModel() override = default;
    DataModel(const DataModel&) = delete;
    DataModel& operator=(const DataModel&) = delete;

    bool TryGetDataItems(const std::list<std::string>& keys, DataModelValues& values) const override;
    bool TrySetDataItems(const DataModelValues& values) override;
    bool TryUndoSetDataItems() override { return true; }
    bool TryGetDynamicItems(const std::string& groupKey, DynamicItemList& items) const override;
    bool TrySetDynamicItems(const std::string& groupKey,
                            const std::list<DataModelDynamicItem>& items) override;
    bool IsValidSetting(const DataModelValues& values) const override;
    void Subscribe(IModelObserver*) override {}
    void Unsubscribe(IModelObserver*) override {}
    void CreateSession() override {}
    void RollbackSession() override {}
    void CommitSession() override {}
    void ResetToDefaults() override {}
    void GetFilename(std::wstring&) const override {}

    TLQ550_DataStorage* GetDataStorage() const { return m_pDataStorage; }

private:
    TLQ550_DataStorage* m_pDataStorage;
};
