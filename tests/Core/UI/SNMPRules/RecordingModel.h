// A settings model that records what the rules write.
#pragma once

#include <list>
#include <map>
#include <string>
#include <vector>

#include "IDataModel.h"

// Stands in for the real settings model: scalar values and lists live in public maps that a test
// can fill beforehand and inspect afterwards. Observers, sessions and undo do nothing, so a write
// takes effect at once and can't be rolled back.
class RecordingModel : public IDataModel
{
public:
    typedef std::vector<std::map<std::string, std::wstring>> Rows;

    // A missing key still gets an entry in the output, with an empty text, but makes the result
    // false.
    bool TryGetDataItems(const std::list<std::string>& keys, DataModelValues& out) const override
    {
        bool all = true;
        for (const std::string& key : keys)
        {
            auto it = values.find(key);
            out[key] = it == values.end() ? L"" : it->second;
            all = all && it != values.end();
        }
        return all;
    }
    // Merges into the earlier values. The counter goes up once per call, however many items the
    // call has.
    bool TrySetDataItems(const DataModelValues& items) override
    {
        for (const auto& item : items)
            values[item.first] = item.second;
        ++dataWrites;
        return true;
    }
    bool TryUndoSetDataItems() override { return false; }
    bool TryGetDynamicItems(const std::string&, DynamicItemList&) const override { return false; }
    // Replaces the whole list. With no items an empty list remains, which HasList tells apart from
    // one that was not written.
    bool TrySetDynamicItems(const std::string& groupKey, const std::list<DataModelDynamicItem>& items) override
    {
        Rows& rows = lists[groupKey];
        rows.clear();
        for (const DataModelDynamicItem& item : items)
            rows.push_back(item.m_propertyBag);
        return true;
    }
    bool IsValidSetting(const DataModelValues&) const override { return true; }
    void Subscribe(IModelObserver*) override {}
    void Unsubscribe(IModelObserver*) override {}
    void CreateSession() override {}
    void RollbackSession() override {}
    void CommitSession() override {}
    void ResetToDefaults() override {}
    void GetFilename(std::wstring&) const override {}

    bool HasList(const std::string& key) const { return lists.count(key) != 0; }

    std::map<std::string, std::wstring> values;
    std::map<std::string, Rows> lists;
    int dataWrites = 0;
};
