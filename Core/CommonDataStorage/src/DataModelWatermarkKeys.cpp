// Watermark keys of the settings model.
#include "DataModel.h"
#include "DataModelKeywordFields.h"

#include <cstdint>

#include "DataStorage.h"
#include "StringServices.h"

namespace
{
// Code 0 means enabled, the reverse of the usual flag, so test the field against this table and
// not as a truth value.
const DataModel::KeywordCode kEnabled[] = {{0, L"Enabled"}, {1, L"Disabled"}};
const DataModel::KeywordCode kType[] = {{0, L"Single"}, {1, L"Multiple"}};
// The codes run from the lightest shade, 0, to black, 3.
const DataModel::KeywordCode kColor[] = {{0, L"Very light gray"}, {1, L"Light gray"}, {2, L"Gray"}, {3, L"Black"}};
// Here 1 does mean yes, unlike the enabled field above.
const DataModel::KeywordCode kFirstPageOnly[] = {{1, L"Yes"}, {0, L"No"}};
const DataModel::KeywordCode kPosition[] = {{0, L"Print on background"}, {1, L"Print on foreground"}};

// The member pointer selects which number of the watermark record is read, so angle and font size
// share this code. When the record cannot be read, value stays as the caller passed it.
bool ReadNumber(TLQ550_DataStorage& store, int32_t CDataTypeWatermark::*field, std::wstring& value)
{
    CDataTypeWatermark record;
    if (!store.getDataItem(DT_WATERMARK, record))
        return false;
    value = StringOf(record.*field);
    return true;
}

// Refuses, with the stored number kept, text that is no whole number or a
// number below minimum.
bool WriteNumber(TLQ550_DataStorage& store, const char* key, int32_t CDataTypeWatermark::*field, int32_t minimum,
                 const char* reason, const std::wstring& value, DATASRC eSource)
{
    // The store takes whole records, so the current one is read first; writing a fresh one would
    // reset the other watermark settings.
    CDataTypeWatermark record;
    if (!store.getDataItem(DT_WATERMARK, record))
        return false;
    int32_t number = 0;
    // The parse runs first, so number is compared only when it holds a parsed value. With a
    // minimum of 1, "0" parses but is refused, and "abc" already fails the parse.
    if (!DataModel::TryParseWholeNumber(value, number) || number < minimum)
    {
        DataModel::LogRefusedValue(key, value, reason);
        // Written back unchanged, so that a batch ending here is still resolved.
        store.setDataItem(eSource, DT_WATERMARK, record);
        // The result tells the caller that the value was refused, even though the unchanged record
        // was written.
        return false;
    }
    record.*field = number;
    return store.setDataItem(eSource, DT_WATERMARK, record);
}
}  // namespace

// Each key is registered for both directions. The two converters share a name, and the parameter
// types expected by Read and Write pick the overload: store first for reading, value first for
// writing.
void DataModel::RegisterWatermarkKeys(ConverterTable& table)
{
    table.Read("Watermark enabled", &DataModel::convertWatermarkEnabled);
    table.Write("Watermark enabled", &DataModel::convertWatermarkEnabled);
    table.Read("Watermark text string", &DataModel::convertWatermarkText);
    table.Write("Watermark text string", &DataModel::convertWatermarkText);
    table.Read("Watermark angle", &DataModel::convertWatermarkAngle);
    table.Write("Watermark angle", &DataModel::convertWatermarkAngle);
    table.Read("Watermark font size", &DataModel::convertWatermarkFontsize);
    table.Write("Watermark font size", &DataModel::convertWatermarkFontsize);
    table.Read("Watermark type", &DataModel::convertWatermarkType);
    table.Write("Watermark type", &DataModel::convertWatermarkType);
    table.Read("Watermark color", &DataModel::convertWatermarkColor);
    table.Write("Watermark color", &DataModel::convertWatermarkColor);
    table.Read("Watermark first page only", &DataModel::convertWatermarkFirstPageOnly);
    table.Write("Watermark first page only", &DataModel::convertWatermarkFirstPageOnly);
    table.Read("Watermark position", &DataModel::convertWatermarkPosition);
    table.Write("Watermark position", &DataModel::convertWatermarkPosition);
}

bool DataModel::convertWatermarkEnabled(TLQ550_DataStorage& store, std::wstring& value) const
{
    // The helper pairs a record field with a keyword table. The write converter must use the same
    // field and table, or a value read out would not find its way back.
    return ReadKeywordField(store, DT_WATERMARK, &CDataTypeWatermark::m_eEnabled, kEnabled, value);
}

bool DataModel::convertWatermarkEnabled(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    return WriteKeywordField(value, store, eSource, DT_WATERMARK, &CDataTypeWatermark::m_eEnabled, kEnabled);
}

bool DataModel::convertWatermarkText(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeWatermark record;
    if (!store.getDataItem(DT_WATERMARK, record))
        return false;
    // The text is kept in a fixed-size field of the record, hence the conversion instead of a
    // plain assignment.
    value = GetFixedText(record.m_strText);
    return true;
}

bool DataModel::convertWatermarkText(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeWatermark record;
    if (!store.getDataItem(DT_WATERMARK, record))
        return false;
    // At most 128 characters are kept. The rest of the record, such as angle and colour, is
    // written back as it was read.
    SetFixedText(record.m_strText, value, 128);
    return store.setDataItem(eSource, DT_WATERMARK, record);
}

bool DataModel::convertWatermarkAngle(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadNumber(store, &CDataTypeWatermark::m_iAngle, value);
}

bool DataModel::convertWatermarkAngle(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    // INT32_MIN as the minimum switches the lower limit off, since no int32_t is below it. "-45"
    // and "400" are both stored as given; nothing is wrapped to a full turn here.
    return WriteNumber(store, "Watermark angle", &CDataTypeWatermark::m_iAngle, INT32_MIN, "is no whole number", value,
                       eSource);
}

bool DataModel::convertWatermarkFontsize(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadNumber(store, &CDataTypeWatermark::m_iFontSize, value);
}

bool DataModel::convertWatermarkFontsize(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    // The minimum of 1 refuses "0" and "-12" and keeps the stored size. There is no upper limit at
    // this point.
    return WriteNumber(store, "Watermark font size", &CDataTypeWatermark::m_iFontSize, 1, "is no positive whole number",
                       value, eSource);
}

bool DataModel::convertWatermarkType(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadKeywordField(store, DT_WATERMARK, &CDataTypeWatermark::m_eType, kType, value);
}

bool DataModel::convertWatermarkType(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    // The type is one field of the shared watermark record, like the other keywords here, so
    // changing it goes through the same item, DT_WATERMARK.
    return WriteKeywordField(value, store, eSource, DT_WATERMARK, &CDataTypeWatermark::m_eType, kType);
}

bool DataModel::convertWatermarkColor(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadKeywordField(store, DT_WATERMARK, &CDataTypeWatermark::m_eColor, kColor, value);
}

bool DataModel::convertWatermarkColor(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    return WriteKeywordField(value, store, eSource, DT_WATERMARK, &CDataTypeWatermark::m_eColor, kColor);
}

bool DataModel::convertWatermarkFirstPageOnly(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadKeywordField(store, DT_WATERMARK, &CDataTypeWatermark::m_bFirstPageOnly, kFirstPageOnly, value);
}

bool DataModel::convertWatermarkFirstPageOnly(const std::wstring& value, TLQ550_DataStorage& store,
                                              DATASRC eSource) const
{
    // "Yes" goes in as 1 and "No" as 0, following kFirstPageOnly.
    return WriteKeywordField(value, store, eSource, DT_WATERMARK, &CDataTypeWatermark::m_bFirstPageOnly,
                             kFirstPageOnly);
}

bool DataModel::convertWatermarkPosition(TLQ550_DataStorage& store, std::wstring& value) const
{
    // Code 0 reads as background and 1 as foreground.
    return ReadKeywordField(store, DT_WATERMARK, &CDataTypeWatermark::m_ePosition, kPosition, value);
}

bool DataModel::convertWatermarkPosition(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    return WriteKeywordField(value, store, eSource, DT_WATERMARK, &CDataTypeWatermark::m_ePosition, kPosition);
}
