// A settings model over a plain map, for logic objects tested without a store:
// keys it lacks fail and read as empty, as the model's do; it records every
// change set (and can be told to refuse them) and keeps each dynamic list's
// rows by group key.
#pragma once

#include <list>
#include <map>
#include <string>
#include <vector>

#include "IDataModel.h"

class MapDataModel : public IDataModel
{
public:
    typedef std::vector<std::map<std::string, std::wstring>> Rows;

    DataModelValues values;
    std::vector<DataModelValues> writes;
    std::map<std::string, Rows> lists;
    bool refuse = false;

    bool TryGetDataItems(const std::list<std::string>& keys, DataModelValues& out) const override
    {
        bool all = true;
        for (const std::string& key : keys)
        {
            auto it = values.find(key);
            out[key] = it == values.end() ? std::wstring() : it->second;
            all = all && it != values.end();
        }
        return all;
    }
    bool TrySetDataItems(const DataModelValues& in) override
    {
        writes.push_back(in);
        if (refuse)
            return false;
        for (const auto& entry : in)
            values[entry.first] = entry.second;
        return true;
    }
    bool TryUndoSetDataItems() override { return false; }
    bool TryGetDynamicItems(const std::string&, DynamicItemList&) const override { return false; }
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
};

// The same map for code that only reads settings: every change (a setting or
// a dynamic list) is refused and not recorded, and no setting is valid.
class RefusingMapDataModel : public MapDataModel
{
public:
    bool TrySetDataItems(const DataModelValues&) override { return false; }
    bool TrySetDynamicItems(const std::string&, const std::list<DataModelDynamicItem>&) override { return false; }
    bool IsValidSetting(const DataModelValues&) const override { return false; }
};
