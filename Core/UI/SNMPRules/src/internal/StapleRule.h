// Stapler alerts become the dynamic list "StapleStatus", one row per
// stapler with a low-staples or no-staples alert (the first alert wins).
#pragma once

#include <map>
#include <string>

#include "BaseRule.h"

class StapleRule : public BaseRule
{
public:
    explicit StapleRule(IDataModel* pDataModel);

    bool TryParseRequestedOIDs() override;

    // The leading decimal number lies in 101..199 or 201..299.
    static bool IsStaplerGroupIndex(const std::wstring& groupIndex);
    // "12" low, "13" empty, anything else an empty state.
    static std::wstring ConvertAlertCodeToDataStorageValue(const std::wstring& code);
    static DataModelDynamicItem BagStapler(const std::wstring& id, const std::wstring& state);
    bool TrySetDynamicItems(const std::map<std::wstring, std::wstring>& staplers);
};
