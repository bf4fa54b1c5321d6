// The string-keyed settings interface every client uses: data-model keys
// (narrow text) map to values (wide text: a keyword, a number, free text or
// JSON); dynamic lists travel under a group key.
#pragma once

#include <list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "JsonSerializer.h"

// Told after every completed change set.
class IModelObserver
{
public:
    virtual ~IModelObserver() = default;
    virtual void OnModelUpdated() = 0;
};

// One row of a dynamic list as the model gives it out.
class ViewModelDynamicItem : public ISerializedObject
{
public:
    std::wstring m_title;
    std::vector<int> m_iconIds;
    std::map<std::string, std::wstring> m_propertyBag;  // JSON member "propertBag", spelled so

    ViewModelDynamicItem() = default;
    ViewModelDynamicItem(const ViewModelDynamicItem&) = default;
    ViewModelDynamicItem& operator=(const ViewModelDynamicItem&) = default;
    virtual ~ViewModelDynamicItem() = default;

    void Serialize(JsonSerializer& serializer) override
    {
        serializer.Serialize("title", m_title);
        serializer.Serialize("iconIds", m_iconIds);
        serializer.Serialize("propertBag", m_propertyBag);
    }
};

// One row as a client writes it back.
class DataModelDynamicItem
{
public:
    std::map<std::string, std::wstring> m_propertyBag;
};

typedef std::map<std::string, std::wstring> DataModelValues;
typedef std::vector<std::pair<std::wstring, ViewModelDynamicItem>> DynamicItemList;

// A key of a change set whose value the model did not take, with what the
// key holds after the change set (nothing when it reads as nothing or holds
// a record given as JSON).
struct RefusedDataItem
{
    std::string key;
    std::optional<std::wstring> held;
};

class IDataModel
{
public:
    virtual ~IDataModel() = default;

    // Reads every key; a key that fails maps to the empty text. True when all succeed.
    virtual bool TryGetDataItems(const std::list<std::string>& keys, DataModelValues& values) const = 0;
    // Writes every entry as one change set resolved by the last write.
    virtual bool TrySetDataItems(const DataModelValues& values) = 0;
    virtual bool TryUndoSetDataItems() = 0;
    virtual bool TryGetDynamicItems(const std::string& groupKey, DynamicItemList& items) const = 0;
    virtual bool TrySetDynamicItems(const std::string& groupKey, const std::list<DataModelDynamicItem>& items) = 0;
    virtual bool IsValidSetting(const DataModelValues& values) const = 0;
    // The model does not own its observers; unsubscribe before deleting one.
    virtual void Subscribe(IModelObserver* pObserver) = 0;
    virtual void Unsubscribe(IModelObserver* pObserver) = 0;
    virtual void CreateSession() = 0;
    virtual void RollbackSession() = 0;
    virtual void CommitSession() = 0;
    virtual void ResetToDefaults() = 0;
    virtual void GetFilename(std::wstring& fileName) const = 0;
};
