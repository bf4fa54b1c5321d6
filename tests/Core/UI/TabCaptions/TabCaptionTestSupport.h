// A settings model over a plain map, a translator with fixed texts, and page
// programmes built from a few steps, for the tab caption logic.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "DataDefinitions.h"
#include "IDataModel.h"
#include "ITranslate.h"

class MapDataModel : public IDataModel
{
public:
    DataModelValues values;
    std::vector<DataModelValues> writes;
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
    bool TrySetDynamicItems(const std::string&, const std::list<DataModelDynamicItem>&) override { return false; }
    bool IsValidSetting(const DataModelValues&) const override { return true; }
    void Subscribe(IModelObserver*) override {}
    void Unsubscribe(IModelObserver*) override {}
    void CreateSession() override {}
    void RollbackSession() override {}
    void CommitSession() override {}
    void ResetToDefaults() override {}
    void GetFilename(std::wstring&) const override {}
};

class FixedTranslate : public ITranslate
{
public:
    std::wstring getTranslation(const std::string& id, const std::string&) const override
    {
        static const std::map<std::string, std::wstring> kTexts = {
            {"IDS_CAPTION", L"Caption"},
            {"IDS_LAST_PAGE_V2", L"last page"},
            {"IDS_PROCESS_SHEET_BEFORE", L"sheet before"},
            {"IDS_PROCESS_SHEET_AFTER", L"sheet after"},
        };
        auto it = kTexts.find(id);
        return it == kTexts.end() ? L"[X] " + std::wstring(id.begin(), id.end()) : it->second;
    }
    std::wstring getTranslation(int, const std::string&) const override { return L"[X] "; }
};

struct ProgrammeStep
{
    int process;
    int first, last;
    // "T5": a tab medium of 5 tabs per set (A4 length), "T3" of 3, "" plain.
    std::string media;
};

TLQ550_CMedia MediaNamed(const std::string& name);
// The programme's JSON text as the page programmer logic holds it.
std::wstring ProgrammeJson(const std::vector<ProgrammeStep>& steps);
