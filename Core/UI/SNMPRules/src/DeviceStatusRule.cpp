/*
 * Joins three columns of the alert table by row index, keeps the alerts with group 5 and group
 * index 1, and turns their codes into severity texts for the model. The rule keeps the base
 * class's completeness test, which is always true, so each TryParse call rewrites the list, with
 * no rows when no alert qualifies.
 */
#include "DeviceStatusRule.h"

#include <list>

#include "StringServices.h"

DeviceStatusRule::DeviceStatusRule(IDataModel* pDataModel) : BaseRule(pDataModel)
{
    InitialiseOID(WalkedRequest("1.3.6.1.2.1.43.18.1.1.4.1", "AlertGroup"));
    InitialiseOID(WalkedRequest("1.3.6.1.2.1.43.18.1.1.5.1", "AlertGroupIndex"));
    InitialiseOID(WalkedRequest("1.3.6.1.2.1.43.18.1.1.7.1", "AlertCode"));
}

std::wstring DeviceStatusRule::ConvertAlertCodeToDataStorageValue(const std::wstring& code)
{
    if (code == L"504")
        return L"Power down";
    if (code == L"29")
        return L"MRE";
    if (code == L"30")
        return L"PE";
    if (code == L"1")
        return L"Unknown error";
    return L"OK";
}

DataModelDynamicItem DeviceStatusRule::BagFailure(const std::wstring& id, const std::wstring& level)
{
    DataModelDynamicItem row;
    row.m_propertyBag["DeviceFailureID"] = id;
    row.m_propertyBag["DeviceFailureLevel"] = level;
    return row;
}

bool DeviceStatusRule::TrySetDynamicItems(const std::map<std::wstring, std::wstring>& failures)
{
    std::list<DataModelDynamicItem> items;
    for (const auto& failure : failures)
        items.push_back(BagFailure(failure.first, failure.second));
    return m_pDataModel->TrySetDynamicItems("DeviceStatus", items);
}

bool DeviceStatusRule::TryParseRequestedOIDs()
{
    const Rows& groupIndexes = RowsOf("AlertGroupIndex");
    const Rows& codes = RowsOf("AlertCode");
    std::map<std::wstring, std::wstring> failures;
    for (const auto& alert : RowsOf("AlertGroup"))
    {
        if (alert.second != L"5")
            continue;
        auto groupIndex = groupIndexes.find(alert.first);
        // An alert whose group index has not been filed is skipped like one with a different
        // index.
        if (groupIndex == groupIndexes.end() || groupIndex->second != L"1")
            continue;
        auto code = codes.find(alert.first);
        // An alert without a filed code converts the empty text and so reads "OK". The key is the
        // alert's row text, so row "10" is listed before row "2".
        failures[stringToWString(alert.first)] =
            ConvertAlertCodeToDataStorageValue(code == codes.end() ? L"" : code->second);
    }
    return TrySetDynamicItems(failures);
}
