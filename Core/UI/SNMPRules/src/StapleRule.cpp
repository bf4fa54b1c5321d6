/*
 * Picks the stapler alerts out of the alert table by their group index and writes one row per
 * stapler, with a state derived from the alert code of the same table row. The rule keeps the base
 * class's completeness test, so each TryParse call rewrites the list, empty when no stapler has an
 * alert.
 */
#include "StapleRule.h"

#include <list>

namespace
{
// Both columns stop before the ".1" that the constructor appends; with it registered, only the
// alert's own index is left as row key.
const char* const kGroupIndexColumn = "1.3.6.1.2.1.43.18.1.1.5";
const char* const kCodeColumn = "1.3.6.1.2.1.43.18.1.1.7";
}  // namespace

StapleRule::StapleRule(IDataModel* pDataModel) : BaseRule(pDataModel)
{
    InitialiseOID(WalkedRequest(std::string(kGroupIndexColumn) + ".1", "StaplerID"));
    InitialiseOID(WalkedRequest(std::string(kCodeColumn) + ".1", "StaplerStapleState"));
}

bool StapleRule::IsStaplerGroupIndex(const std::wstring& groupIndex)
{
    // Leading digits of the narrowed text; 0 when there are none. Capped, so
    // a long run of digits cannot overflow.
    long value = 0;
    for (wchar_t c : groupIndex)
    {
        const char narrow = static_cast<char>(c & 0xff);
        if (narrow < '0' || narrow > '9')
            break;
        if (value < 100000)
            value = value * 10 + (narrow - '0');
    }
    // 200 belongs to neither range. The cap above stops growth only at 100000 or more, so a capped
    // number can never fall back into a range.
    return (value >= 101 && value <= 199) || (value >= 201 && value <= 299);
}

std::wstring StapleRule::ConvertAlertCodeToDataStorageValue(const std::wstring& code)
{
    if (code == L"12")
        return L"StaplerStapleStateLow";
    if (code == L"13")
        return L"StaplerStapleStateEmpty";
    return std::wstring();
}

DataModelDynamicItem StapleRule::BagStapler(const std::wstring& id, const std::wstring& state)
{
    DataModelDynamicItem row;
    row.m_propertyBag["StaplerID"] = id;
    row.m_propertyBag["StaplerStapleState"] = state;
    return row;
}

bool StapleRule::TrySetDynamicItems(const std::map<std::wstring, std::wstring>& staplers)
{
    std::list<DataModelDynamicItem> items;
    for (const auto& stapler : staplers)
        items.push_back(BagStapler(stapler.first, stapler.second));
    return m_pDataModel->TrySetDynamicItems("StapleStatus", items);
}

bool StapleRule::TryParseRequestedOIDs()
{
    const Rows& codes = RowsOf("StaplerStapleState");
    std::map<std::wstring, std::wstring> staplers;
    for (const auto& alert : RowsOf("StaplerID"))
    {
        if (!IsStaplerGroupIndex(alert.second))
            continue;
        auto code = codes.find(alert.first);
        // emplace keeps the entry already there, so of two alerts for stapler "101" the one
        // earlier in row text order sets the state.
        staplers.emplace(alert.second, ConvertAlertCodeToDataStorageValue(code == codes.end() ? L"" : code->second));
    }
    return TrySetDynamicItems(staplers);
}
