/*
 * Groups the input trays by the media name they report and writes one row per name with the joint
 * fill level in percent. Parsing first reads both number columns, then collects tray lists by
 * name, then computes a percentage for each list. A tray list is text such as "1,3,", the same
 * form that IsDataComplete compares to see that the columns cover the same trays.
 */
#include "MediaRule.h"

#include <list>

#include "LogToConsole.h"
#include "NumberReader.h"
#include "SnmpOids.h"
#include "StringServices.h"

namespace
{
// Every row read as a whole decimal number; false (logged) at the first
// that is none.
bool TryReadNumbers(const BaseRule::Rows& rows, const char* name, std::map<std::string, int32_t>& numbers)
{
    for (const auto& row : rows)
    {
        int32_t number = 0;
        if (!NumberReader::TryReadPlainWholeNumber(row.second, number))
        {
            TLQ550_LogToConsole("MediaRule")
                .error("%s of tray %s is not a number: %s", name, LogQuoted(row.first).c_str(),
                       LogQuoted(stringFromWString(row.second)).c_str());
            return false;
        }
        numbers[row.first] = number;
    }
    return true;
}
}  // namespace

MediaRule::MediaRule(IDataModel* pDataModel) : BaseRule(pDataModel)
{
    InitialiseOID(WalkedRequest(TLQ550_PRIVATE_SUBTREE ".22.10.2.43.8.2.1.12.1", "MediaInfo"));
    InitialiseOID(WalkedRequest("1.3.6.1.2.1.43.7.1.1.4.1", "LocalCharacterSet"));
    InitialiseOID(WalkedRequest("1.3.6.1.2.1.43.8.2.1.9.1", "TrayCapacity"));
    InitialiseOID(WalkedRequest("1.3.6.1.2.1.43.8.2.1.10.1", "TrayLevel"));
}

std::string MediaRule::GetIndexes(const Rows& rows)
{
    std::string text;
    for (const auto& row : rows)
        text += row.first + ",";
    return text;
}

bool MediaRule::IsDataComplete()
{
    if (RowsOf("LocalCharacterSet").size() != 1)
        return false;
    // Equal lists mean equal row sets, because map order is fixed and each index ends in a comma.
    // Three empty columns also match, and the rule then writes an empty list.
    const std::string trays = GetIndexes(RowsOf("MediaInfo"));
    return trays == GetIndexes(RowsOf("TrayLevel")) && trays == GetIndexes(RowsOf("TrayCapacity"));
}

int MediaRule::CalculateMediaPercentage(const std::string& trays, const std::map<std::string, int32_t>& levels,
                                        const std::map<std::string, int32_t>& capacities)
{
    // The sums are 64-bit because several 32-bit readings could overflow a 32-bit total.
    int64_t levelSum = 0;
    int64_t capacitySum = 0;
    std::string::size_type start = 0;
    while (start <= trays.size())
    {
        std::string::size_type comma = trays.find(',', start);
        if (comma == std::string::npos)
            comma = trays.size();
        // For "1,2," the pieces are "1", "2" and an empty one after the last comma, which is
        // skipped.
        const std::string tray = trays.substr(start, comma - start);
        start = comma + 1;
        if (tray.empty())
            continue;
        auto level = levels.find(tray);
        auto capacity = capacities.find(tray);
        // The Printer MIB's special values (-1 other, -2 unknown, -3 at
        // least one sheet) say nothing about how full the tray is.
        if (level == levels.end() || capacity == capacities.end() || level->second < 0 || capacity->second < 0)
            continue;
        levelSum += level->second;
        capacitySum += capacity->second;
    }
    // Also reached when every tray was skipped; it keeps the division below from a zero divisor.
    if (capacitySum <= 0)
        return -1;
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): neither sum is negative here
    return static_cast<int>(100.0 * static_cast<double>(levelSum) / static_cast<double>(capacitySum) + 0.5);
}

bool MediaRule::TryParseRequestedOIDs()
{
    std::map<std::string, int32_t> capacities;
    std::map<std::string, int32_t> levels;
    // All or nothing: one unreadable number, even of a tray named "undefined", ends the parse
    // before anything is written.
    if (!TryReadNumbers(RowsOf("TrayCapacity"), "TrayCapacity", capacities) ||
        !TryReadNumbers(RowsOf("TrayLevel"), "TrayLevel", levels))
        return false;

    std::map<std::wstring, std::string> traysByName;
    for (const auto& tray : RowsOf("MediaInfo"))
    {
        std::wstring name = tray.second;
        if (name == L"undefined")
            continue;
        if (name.rfind(L"; ") == 0)
            name.erase(0, 2);
        // Trays 1 and 3 with the same name collect as "1,3,". With levels 250 and 100 and
        // capacities of 500 each, that name gets 350 of 1000, which is 35.
        traysByName[name] += tray.first + ",";
    }

    // Keyed by tray list, so the output follows the trays and not the names. A tray belongs to one
    // name only, so no two lists collide.
    std::map<std::string, DataModelDynamicItem> rows;
    for (const auto& entry : traysByName)
    {
        DataModelDynamicItem& row = rows[entry.second];
        row.m_propertyBag["MediaDisplayName"] = entry.first;
        row.m_propertyBag["MediaTrayLevel"] =
            std::to_wstring(CalculateMediaPercentage(entry.second, levels, capacities));
    }
    return WriteToDataStorage(rows);
}

bool MediaRule::WriteToDataStorage(const std::map<std::string, DataModelDynamicItem>& rows)
{
    std::list<DataModelDynamicItem> items;
    for (const auto& row : rows)
        items.push_back(row.second);
    return m_pDataModel->TrySetDynamicItems("MediaStatus", items);
}
