// A settings interface that answers from a table: keys it lacks fail and
// read as empty, as the model's do.
#pragma once

#include <list>
#include <map>
#include <string>

#include "IDataModel.h"

// Serves settings from a public map that a test fills before handing the object to the code that
// reads them. TryGetDataItems alone looks at the map; the other methods report failure or do
// nothing, so the table changes only from outside.
class FakeDataModel : public IDataModel
{
public:
    std::map<std::string, std::wstring> values;
    mutable int reads = 0;

    bool TryGetDataItems(const std::list<std::string>& keys, DataModelValues& out) const override
    {
        // Counts calls, not keys: one request for five keys adds one.
        ++reads;
        bool all = true;
        for (const std::string& key : keys)
        {
            const auto it = values.find(key);
            // A missing key still gets an empty entry, and the loop goes on to the keys behind it.
            out[key] = it == values.end() ? std::wstring() : it->second;
            all = all && it != values.end();
        }
        return all;
    }
    bool TrySetDataItems(const DataModelValues&) override { return false; }
    bool TryUndoSetDataItems() override { return false; }
    bool TryGetDynamicItems(const std::string&, DynamicItemList&) const override { return false; }
    bool TrySetDynamicItems(const std::string&, const std::list<DataModelDynamicItem>&) override { return false; }
    bool IsValidSetting(const DataModelValues&) const override { return false; }
    void Subscribe(IModelObserver*) override {}
    void Unsubscribe(IModelObserver*) override {}
    void CreateSession() override {}
    void RollbackSession() override {}
    void CommitSession() override {}
    void ResetToDefaults() override {}
    void GetFilename(std::wstring&) const override {}
};
