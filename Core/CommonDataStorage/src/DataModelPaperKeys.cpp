/*
 * Converts paper size, media size, size policy and trim edges between stored records and the texts
 * of named keys. Writing a paper size looks the name up in the collection of offered sizes and
 * copies identifier and dimensions from the entry found. The trim keys go through two shared
 * helpers that pick the long or short edge, and a write recalculates the record before setting it.
 * The output media size is read from the effective width and height but written as a name into the
 * media size record, so the text read need not be the text last written.
 */
#include "DataModel.h"

#include <cmath>
#include <limits>

#include "DataStorage.h"
#include "PaperSizeServices.h"

namespace
{
const DataModel::KeywordCode kPolicies[] = {
    {0, L"Media Size Policy As Document Size"},
    {1, L"Media Size Policy As MediaCatalog Size"},
    {2, L"Media Size Policy Explicit"},
};

// Thousandths of a millimetre to whole tenths; a size no record can hold
// counts as unknown (0).
int32_t TenthsOfMillimetre(double thousandths)
{
    // Adding 0.5 before rounding down rounds to the nearest tenth: 210000 becomes 2100, and 279450
    // gives 2794.5 and becomes 2795.
    const double tenths = std::floor(thousandths / 100.0 + 0.5);
    // The test is phrased as a negation so that a value that is not a number fails it too. The
    // range has to be checked before the cast, which is undefined for a double outside the
    // integer's range.
    if (!(tenths >= 0.0 && tenths <= std::numeric_limits<int32_t>::max()))
        return 0;
    return static_cast<int32_t>(tenths);
}

bool ReadTrimEdge(TLQ550_DataStorage& store, bool longEdge, std::wstring& value)
{
    CDataTypeTrimming trimming;
    if (!store.getDataItem(DT_TRIMMING, trimming))
        return false;
    double edge = 0.0;
    // The record holds trim amounts and finished sizes side by side, and this flag decides which
    // pair is reported. Any value other than 1 selects the finished size.
    if (trimming.m_bTrimAmounts == 1)
        edge = longEdge ? trimming.m_dTrimLongEdge : trimming.m_dTrimShortEdge;
    else
        edge = longEdge ? trimming.m_dFinishedLongEdge : trimming.m_dFinishedShortEdge;
    value = DataModel::DecimalNumberText(edge);
    return true;
}

// The key serves the log message alone; longEdge decides which member is changed.
bool WriteTrimEdge(const char* key, bool longEdge, const std::wstring& value, TLQ550_DataStorage& store,
                   DATASRC eSource)
{
    CDataTypeTrimming trimming;
    if (!store.getDataItem(DT_TRIMMING, trimming))
        return false;
    double edge = 0.0;
    // 0 is accepted, negative numbers are not, and no upper limit is checked here.
    if (!DataModel::TryParseDecimalNumber(value, edge) || edge < 0.0)
    {
        DataModel::LogRefusedValue(key, value, "is no number of millimetres from 0");
        // Written back unchanged, so that a batch ending here is still resolved.
        store.setDataItem(eSource, DT_TRIMMING, trimming);
        return false;
    }
    (longEdge ? trimming.m_dLongEdgeInput : trimming.m_dShortEdgeInput) = edge;
    // ReadTrimEdge looks at the trim and finished members, not at the input member just set. The
    // calculation therefore has to come after the new input and before the record is stored.
    trimming.calculate();
    return store.setDataItem(eSource, DT_TRIMMING, trimming);
}
}  // namespace

void DataModel::RegisterPaperKeys(ConverterTable& table)
{
    table.Read("Paper size", &DataModel::convertPaperSize);
    table.Write("Paper size", &DataModel::convertPaperSize);
    table.Read("mediaSizeSelection", &DataModel::convertMediaSizeSelection);
    table.Write("mediaSizeSelection", &DataModel::convertMediaSizeSelection);
    table.Read("outputMediaSize", &DataModel::convertOutputMediaSize);
    table.Write("outputMediaSize", &DataModel::convertOutputMediaSize);
    table.Read("MediaSizePolicy", &DataModel::convertMediaSizePolicy);
    table.Write("MediaSizePolicy", &DataModel::convertMediaSizePolicy);
    table.Read("TrimSizeShortEdge", &DataModel::convertTrimSizeShortEdge);
    table.Write("TrimSizeShortEdge", &DataModel::convertTrimSizeShortEdge);
    table.Read("TrimSizeLongEdge", &DataModel::convertTrimSizeLongEdge);
    table.Write("TrimSizeLongEdge", &DataModel::convertTrimSizeLongEdge);
}

bool DataModel::convertPaperSize(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypePaperSize paperSize;
    if (!store.getDataItem(DT_PAPER_SIZE, paperSize))
        return false;
    value = GetFixedText(paperSize.m_strPaperSizeName);
    return true;
}

bool DataModel::convertPaperSize(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypePaperSizesCollection collection;
    CDataTypePaperSize paperSize;
    // Both records are needed: the collection to find the name, the current size as the record to
    // change. If either is missing, nothing is set and the answer is true.
    if (!store.getDataItem(DT_PAPER_SIZES_COLLECTION, collection) || !store.getDataItem(DT_PAPER_SIZE, paperSize))
        return true;
    // Names are compared exactly, and the first match wins should a name occur twice.
    for (const PaperSizeSpecification& entry : collection.m_offeredPaperSizes)
    {
        if (entry.m_strName != value)
            continue;
        // Name, identifier and both dimensions change together, so that the record describes one
        // entry of the collection. An entry 297000 long is stored as 2970.
        SetFixedText(paperSize.m_strPaperSizeName, value, 32);
        paperSize.m_iPaperSizeId = entry.m_iId;
        paperSize.m_iWidth = TenthsOfMillimetre(entry.m_dWidth);
        paperSize.m_iLength = TenthsOfMillimetre(entry.m_dLength);
        return store.setDataItem(eSource, DT_PAPER_SIZE, paperSize);
    }
    // Written back unchanged, so that a batch ending here is still resolved.
    store.setDataItem(eSource, DT_PAPER_SIZE, paperSize);
    // An unknown name is not reported to the caller as a failure.
    return true;
}

bool DataModel::convertMediaSizeSelection(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeMediaSize mediaSize;
    if (!store.getDataItem(DT_MEDIA_SIZE, mediaSize))
        return false;
    // Only code 0 is explicit; every other code reads as "MediaSizeOther".
    value = mediaSize.m_eSelection == 0 ? L"MediaSizeExplicit" : L"MediaSizeOther";
    return true;
}

bool DataModel::convertMediaSizeSelection(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeMediaSize mediaSize;
    if (!store.getDataItem(DT_MEDIA_SIZE, mediaSize))
        return false;
    // Any text but "MediaSizeExplicit" stores 1, so an empty or misspelt one has the same effect
    // as "MediaSizeOther".
    mediaSize.m_eSelection = value == L"MediaSizeExplicit" ? 0 : 1;
    return store.setDataItem(eSource, DT_MEDIA_SIZE, mediaSize);
}

bool DataModel::convertOutputMediaSize(TLQ550_DataStorage&, std::wstring& value) const
{
    // The results of the two proxy calls are not checked, so the zeros give both sizes a defined
    // start. The store passed in is not asked.
    int width = 0;
    int height = 0;
    TLQ550_CDataTypeMediaWidthProxy widthProxy(0);
    TLQ550_CDataTypeMediaHeightProxy heightProxy(0);
    widthProxy.ProxyGet(DataTypeBase::VALUETYPE_EFFECTIVE, width);
    heightProxy.ProxyGet(DataTypeBase::VALUETYPE_EFFECTIVE, height);
    // Millimetres whatever the locale, so that the name is the same everywhere.
    PaperSizeServices::GetPaperSizeQTVName(width, height, value, PAPERSIZEUNIT_TENTH_MM, PAPERSIZEUNIT_MM, 1);
    return true;
}

bool DataModel::convertOutputMediaSize(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeMediaSize mediaSize;
    if (!store.getDataItem(DT_MEDIA_SIZE, mediaSize))
        return false;
    // The selection in the same record stays as it is; it has its own key, mediaSizeSelection.
    SetFixedText(mediaSize.m_strMediaSize, value, 32);
    return store.setDataItem(eSource, DT_MEDIA_SIZE, mediaSize);
}

bool DataModel::convertMediaSizePolicy(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeMediaSizePolicy policy;
    if (!store.getDataItem(DT_MEDIA_SIZE_POLICY, policy))
        return false;
    // A policy code outside the table leaves value as the caller passed it, with the result still
    // true.
    if (const wchar_t* keyword = KeywordOfCode(kPolicies, policy.m_ePolicy))
        value = keyword;
    return true;
}

bool DataModel::convertMediaSizePolicy(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeMediaSizePolicy policy;
    if (!store.getDataItem(DT_MEDIA_SIZE_POLICY, policy))
        return false;
    // The lookup result is not needed, since the record is set in either case.
    CodeOfKeyword(kPolicies, value, policy.m_ePolicy);
    return store.setDataItem(eSource, DT_MEDIA_SIZE_POLICY, policy);
}

bool DataModel::convertTrimSizeShortEdge(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadTrimEdge(store, false, value);
}

bool DataModel::convertTrimSizeShortEdge(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    // The key text must match the registered one, as it names the setting in the log when a number
    // is refused.
    return WriteTrimEdge("TrimSizeShortEdge", false, value, store, eSource);
}

bool DataModel::convertTrimSizeLongEdge(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadTrimEdge(store, true, value);
}

bool DataModel::convertTrimSizeLongEdge(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    return WriteTrimEdge("TrimSizeLongEdge", true, value, store, eSource);
}
