// Colour bar and info bar keys of the settings model. The colour bar
// converters touch only the colour bar fields, the info bar converters only
// the info bar fields.
#include "DataModel.h"

#include "DataStorage.h"

namespace
{
// Readers and writers compare with this name exactly, so a bar name in other letter case, such as
// "none", counts as a bar.
const wchar_t* const kNoBar = L"None";
// The index of a keyword is the code kept in the position fields, so code 2 reads as "Left".
// Reordering the list would change the meaning of stored records, and the two functions below
// repeat its length as 4.
const wchar_t* const kLocations[] = {L"Top", L"Bottom", L"Left", L"Right"};

// A code outside 0 to 3 leaves value as the caller passed it in. The position readers still report
// success then.
void LocationToKeyword(int32_t location, std::wstring& value)
{
    if (location >= 0 && location < 4)
        value = kLocations[location];
}

// The match is exact. An unknown keyword leaves location untouched, and the position writers rely
// on that: they ignore the result and store the old position again.
bool LocationFromKeyword(const std::wstring& value, int32_t& location)
{
    for (int32_t i = 0; i < 4; ++i)
        if (value == kLocations[i])
        {
            location = i;
            return true;
        }
    return false;
}

// Clears the name and copies at most 100 characters.
void SetBarName(wchar_t (&field)[101], const std::wstring& value)
{
    // The limit is one less than the array length, which leaves room for a terminating null.
    SetFixedText(field, value, 100);
}
}  // namespace

// Most names stand for two overloads, a const reader without a source and a writer taking a
// DATASRC; Read and Write each pick theirs by signature. The two "Present" keys get no writer
// here.
void DataModel::RegisterBarKeys(ConverterTable& table)
{
    table.Read("ColorBarsPresent", &DataModel::convertColorbarsPresent);
    table.Read("ColorBar", &DataModel::convertColorbar);
    table.Write("ColorBar", &DataModel::convertColorbar);
    table.Read("ColorBarPosition", &DataModel::convertColorbarPosition);
    table.Write("ColorBarPosition", &DataModel::convertColorbarPosition);
    table.Read("ColorBarAlignment", &DataModel::convertColorbarAlignment);
    table.Write("ColorBarAlignment", &DataModel::convertColorbarAlignment);
    table.Read("InfoBarsPresent", &DataModel::convertInfobarsPresent);
    table.Read("InfoBar", &DataModel::convertInfobar);
    table.Write("InfoBar", &DataModel::convertInfobar);
    table.Read("InfoBarPosition", &DataModel::convertInfobarPosition);
    table.Write("InfoBarPosition", &DataModel::convertInfobarPosition);
    table.Read("InfoBarAlignment", &DataModel::convertInfobarAlignment);
    table.Write("InfoBarAlignment", &DataModel::convertInfobarAlignment);
}

// ---- colour bar ------------------------------------------------------------------------

bool DataModel::convertColorbarsPresent(TLQ550_DataStorage&, std::wstring& value) const
{
    // The answer comes from the dynamic item list and not from the store. A list that can't be
    // fetched and an empty one both give "false", and the key itself still succeeds.
    DynamicItemList rows;
    value = TryGetDynamicItems("ColorBarList", rows) && !rows.empty() ? L"true" : L"false";
    return true;
}

bool DataModel::convertColorbar(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeCIBars bars;
    if (!store.getDataItem(DT_CI_BARS, bars))
        return false;
    value = GetFixedText(bars.m_strColorBar);
    return true;
}

// One DT_CI_BARS record holds both bars, so the writer fetches it whole, changes its own fields
// and stores it back. Storing a fresh record would wipe the info bar settings.
bool DataModel::convertColorbar(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeCIBars bars;
    if (!store.getDataItem(DT_CI_BARS, bars))
        return false;
    // Choosing a bar where there was none, or removing it, moves it to its default place.
    if ((GetFixedText(bars.m_strColorBar) == kNoBar) != (value == kNoBar))
        CalculateDefaultColorBarLocation(bars);
    // The name is set last because the test above needs the old one. A change from one bar to
    // another compares false with false, so the position chosen earlier stays.
    SetBarName(bars.m_strColorBar, value);
    return store.setDataItem(eSource, DT_CI_BARS, bars);
}

bool DataModel::convertColorbarPosition(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeCIBars bars;
    if (!store.getDataItem(DT_CI_BARS, bars))
        return false;
    // Without a bar the default place is reported instead of the stored one. It is worked out in
    // the local copy only, and nothing is written back.
    if (GetFixedText(bars.m_strColorBar) == kNoBar)
        CalculateDefaultColorBarLocation(bars);
    LocationToKeyword(bars.m_eColorBarPosition, value);
    return true;
}

bool DataModel::convertColorbarPosition(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeCIBars bars;
    if (!store.getDataItem(DT_CI_BARS, bars))
        return false;
    // An unknown keyword keeps the old position, and the record is still written, so the key takes
    // part in its batch either way.
    LocationFromKeyword(value, bars.m_eColorBarPosition);
    return store.setDataItem(eSource, DT_CI_BARS, bars);
}

bool DataModel::convertColorbarAlignment(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeCIBars bars;
    if (!store.getDataItem(DT_CI_BARS, bars))
        return false;
    // This has to come before the conversion below, which works from the whole record and so would
    // otherwise see the stored place of an absent bar.
    if (GetFixedText(bars.m_strColorBar) == kNoBar)
        CalculateDefaultColorBarLocation(bars);
    value = CalculateColorBarViewAlignment(bars);
    return true;
}

bool DataModel::convertColorbarAlignment(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeCIBars bars;
    if (!store.getDataItem(DT_CI_BARS, bars))
        return false;
    // Unlike the reader, which passes the whole record, this conversion gets the keyword alone, so
    // the stored position has no influence on the result.
    bars.m_eColorBarAlignment = CalculateColorBarModelAlignment(value);
    return store.setDataItem(eSource, DT_CI_BARS, bars);
}

// ---- info bar ----------------------------------------------------------------------------

bool DataModel::convertInfobarsPresent(TLQ550_DataStorage&, std::wstring& value) const
{
    DynamicItemList rows;
    value = TryGetDynamicItems("InfoBarList", rows) && !rows.empty() ? L"true" : L"false";
    return true;
}

bool DataModel::convertInfobar(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeCIBars bars;
    if (!store.getDataItem(DT_CI_BARS, bars))
        return false;
    value = GetFixedText(bars.m_strInfoBar);
    return true;
}

// Works as the colour bar writer does, on the same record: from "None" to a bar or back resets the
// place, while a change between two bars, or "None" again, keeps it.
bool DataModel::convertInfobar(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeCIBars bars;
    if (!store.getDataItem(DT_CI_BARS, bars))
        return false;
    if ((GetFixedText(bars.m_strInfoBar) == kNoBar) != (value == kNoBar))
        CalculateDefaultInfoBarLocation(bars);
    SetBarName(bars.m_strInfoBar, value);
    return store.setDataItem(eSource, DT_CI_BARS, bars);
}

bool DataModel::convertInfobarPosition(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeCIBars bars;
    if (!store.getDataItem(DT_CI_BARS, bars))
        return false;
    // As for the colour bar, the default place goes into the local copy and the stored record
    // stays as it is.
    if (GetFixedText(bars.m_strInfoBar) == kNoBar)
        CalculateDefaultInfoBarLocation(bars);
    LocationToKeyword(bars.m_eInfoBarPosition, value);
    return true;
}

bool DataModel::convertInfobarPosition(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeCIBars bars;
    if (!store.getDataItem(DT_CI_BARS, bars))
        return false;
    LocationFromKeyword(value, bars.m_eInfoBarPosition);
    return store.setDataItem(eSource, DT_CI_BARS, bars);
}

bool DataModel::convertInfobarAlignment(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeCIBars bars;
    if (!store.getDataItem(DT_CI_BARS, bars))
        return false;
    if (GetFixedText(bars.m_strInfoBar) == kNoBar)
        CalculateDefaultInfoBarLocation(bars);
    value = CalculateInfoBarViewAlignment(bars);
    return true;
}

bool DataModel::convertInfobarAlignment(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeCIBars bars;
    if (!store.getDataItem(DT_CI_BARS, bars))
        return false;
    // Only the alignment changes here; bar name and position go back as they were read.
    bars.m_eInfoBarAlignment = CalculateInfoBarModelAlignment(value);
    return store.setDataItem(eSource, DT_CI_BARS, bars);
}
