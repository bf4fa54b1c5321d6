/*
 * Builds one toner row per marker from up to five walked columns and writes them as one list. Both
 * concrete rules share the requests and the writing; they differ in which columns must be filled
 * and in what they do without supply data. The level rule merges three tables on the marker index,
 * while the status rule has only the marker states and fills in fixed values for the rest.
 */
#include "TonerRule.h"

#include <list>

#include "StringServices.h"

namespace
{
// Paired by position with kOids, and the constructor's loop counts to 5: a new column needs an
// entry in both arrays and a new bound.
const char* const kNames[] = {"TonerState", "LevelIndex", "TonerLevel", "ColorIndex", "TonerColor"};
const char* const kOids[] = {"1.3.6.1.2.1.43.10.2.1.15.1", "1.3.6.1.2.1.43.11.1.1.2.1", "1.3.6.1.2.1.43.11.1.1.9.1",
                             "1.3.6.1.2.1.43.12.1.1.2.1", "1.3.6.1.2.1.43.12.1.1.4.1"};

bool TryGetColour(const std::wstring& colorant, std::wstring& colour)
{
    static const std::map<std::wstring, std::wstring> kColours = {{L"black", L"TonerColorBlack"},
                                                                  {L"cyan", L"TonerColorCyan"},
                                                                  {L"yellow", L"TonerColorYellow"},
                                                                  {L"magenta", L"TonerColorMagenta"}};
    // The match is exact, so "Black" or a colorant outside these four is refused and the level
    // rule then writes nothing.
    auto it = kColours.find(colorant);
    if (it == kColours.end())
        return false;
    colour = it->second;
    return true;
}

// The value under the row, narrowed; empty when there is no such row.
std::string KeyOf(const BaseRule::Rows& rows, const std::string& row)
{
    auto it = rows.find(row);
    return it == rows.end() ? std::string() : stringFromWString(it->second);
}
}  // namespace

TonerRule::TonerRule(IDataModel* pDataModel) : BaseRule(pDataModel)
{
    for (size_t i = 0; i < 5; ++i)
        InitialiseOID(WalkedRequest(kOids[i], kNames[i]));
}

int TonerRule::DetermineNumberOfValues(const std::string& name) const
{
    return static_cast<int>(RowsOf(name).size());
}

bool TonerRule::WriteToDataStorage(const std::map<std::string, DataModelDynamicItem>& rows)
{
    std::list<DataModelDynamicItem> items;
    for (const auto& row : rows)
        items.push_back(row.second);
    return m_pDataModel->TrySetDynamicItems("TonerStatus", items);
}

bool TonerRule::TryGetState(const std::wstring& status, std::wstring& state)
{
    // The whole text is compared, not single bits: a combined status such as "24" is refused.
    if (status == L"0")
        state = L"TonerStateFull";
    else if (status == L"8")
        state = L"TonerStateLow";
    else if (status == L"16")
        state = L"TonerStateEmpty";
    else
        return false;
    return true;
}

bool TonerRuleLevel::IsDataComplete()
{
    const int n = DetermineNumberOfValues("TonerState");
    if (n <= 0)
        return false;
    // All five columns must have as many rows as there are markers. Four markers with five
    // supplies, for instance, do not count as complete.
    for (const char* name : kNames)
        if (DetermineNumberOfValues(name) != n)
            return false;
    return true;
}

bool TonerRuleLevel::TryParseRequestedOIDs()
{
    std::map<std::string, DataModelDynamicItem> rows;
    for (const auto& marker : RowsOf("TonerState"))
    {
        std::wstring state;
        // Leaving here or at the colour below discards the local rows, so the model never gets a
        // partly filled list.
        if (!TryGetState(marker.second, state))
            return false;
        rows[marker.first].m_propertyBag["TonerState"] = state;
    }
    const Rows& levelIndexes = RowsOf("LevelIndex");
    // The supply's row number is not the marker's: the index column translates it. If supply row
    // "3" has index value "2", its level goes into the row of marker "2".
    for (const auto& level : RowsOf("TonerLevel"))
        rows[KeyOf(levelIndexes, level.first)].m_propertyBag["TonerLevel"] = level.second;
    const Rows& colourIndexes = RowsOf("ColorIndex");
    for (const auto& colorant : RowsOf("TonerColor"))
    {
        std::wstring colour;
        if (!TryGetColour(colorant.second, colour))
            return false;
        rows[KeyOf(colourIndexes, colorant.first)].m_propertyBag["TonerColor"] = colour;
    }
    return WriteToDataStorage(rows);
}

bool TonerRuleStatus::IsDataComplete()
{
    if (DetermineNumberOfValues("TonerState") < 1)
        return false;
    // One filed row in any supply or colorant column rules this variant out, whereas the level
    // rule needs rows in all of them; so the two never write from the same data.
    for (const char* name : {"LevelIndex", "TonerLevel", "ColorIndex", "TonerColor"})
        if (DetermineNumberOfValues(name) != 0)
            return false;
    return true;
}

bool TonerRuleStatus::TryParseRequestedOIDs()
{
    std::map<std::string, DataModelDynamicItem> rows;
    for (const auto& marker : RowsOf("TonerState"))
    {
        std::wstring state;
        if (!TryGetState(marker.second, state))
            return false;
        DataModelDynamicItem& row = rows[marker.first];
        // With no colorant or supply rows to read, each marker is shown as black with level -2,
        // the Printer MIB's value for unknown.
        row.m_propertyBag["TonerColor"] = L"TonerColorBlack";
        row.m_propertyBag["TonerLevel"] = L"-2";
        row.m_propertyBag["TonerState"] = state;
    }
    return WriteToDataStorage(rows);
}
