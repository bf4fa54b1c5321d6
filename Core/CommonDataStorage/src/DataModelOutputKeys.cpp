/*
 * Translates sheet output settings between the codes held in stored records and the texts of named
 * keys. RegisterOutputKeys enters a reader and a writer under the same key; the reader fills a
 * text from the store, the writer takes a text and sets the record under the given data source.
 * The mirror and scale converters load, change and set their record by hand, while the rest pass a
 * record key, a member and a keyword table to the shared field helpers. Scale type and scale
 * factor live in one record, and so do the two image alignments, so a change to one has to carry
 * the other along.
 */
#include "DataModel.h"
#include "DataModelKeywordFields.h"

#include "DataStorage.h"
#include "StringServices.h"

namespace
{
// The keyword tables pair a stored code with the exact text of the key. Changing a text here
// changes what is read and what is accepted on writing, because the reader and the writer of a key
// use the same table.
const DataModel::KeywordCode kSheetOrders[] = {{0, L"OrderAuto"}, {1, L"OrderNormal"}, {2, L"OrderReversed"}};
const DataModel::KeywordCode kFeedEdges[] = {{0, L"FeedEdgeAuto"}, {1, L"FeedEdgeLef"}, {2, L"FeedEdgeSef"}};
const DataModel::KeywordCode kFaceDirections[] = {{0, L"FaceUpDownAuto"}, {1, L"FaceUpDownDown"}, {2, L"FaceUpDownUp"}};
const DataModel::KeywordCode kHeaderDirections[] = {
    {0, L"HeaderUpDownAuto"}, {1, L"HeaderUpDownDown"}, {2, L"HeaderUpDownUp"}};
// 0 rotates, 1 does not.
const DataModel::KeywordCode kRotations[] = {{0, L"Rotate180On"}, {1, L"Rotate180Off"}};
// Horizontal and vertical alignment draw on one numbering: 0 and 5 mean the same in both tables, 1
// and 2 appear only here, 3 and 4 only in the vertical table. A code 3 in the horizontal member
// therefore has no keyword.
const DataModel::KeywordCode kHorizontalAlignments[] = {
    {0, L"CenterAlignment"}, {1, L"LeftAlignment"}, {2, L"RightAlignment"}, {5, L"SpineAlignment"}};
// "CenterAlignment" and "SpineAlignment" must keep the codes they have in the horizontal table,
// since both members belong to the same record type.
const DataModel::KeywordCode kVerticalAlignments[] = {
    {0, L"CenterAlignment"}, {3, L"TopAlignment"}, {4, L"BottomAlignment"}, {5, L"SpineAlignment"}};

}  // namespace

// Read and Write are given the same function name; the parameter type of each picks the matching
// overload. The two signatures of a converter must therefore stay distinct.
void DataModel::RegisterOutputKeys(ConverterTable& table)
{
    table.Read("Order", &DataModel::convertOrder);
    table.Write("Order", &DataModel::convertOrder);
    table.Read("FeedEdge", &DataModel::convertFeedEdge);
    table.Write("FeedEdge", &DataModel::convertFeedEdge);
    table.Read("FaceUpDown", &DataModel::convertFaceUpDown);
    table.Write("FaceUpDown", &DataModel::convertFaceUpDown);
    table.Read("HeaderUpDown", &DataModel::convertHeaderUpDown);
    table.Write("HeaderUpDown", &DataModel::convertHeaderUpDown);
    table.Read("Rotate180", &DataModel::convertRotate180);
    table.Write("Rotate180", &DataModel::convertRotate180);
    table.Read("Mirrored", &DataModel::convertScaleMirrored);
    table.Write("Mirrored", &DataModel::convertScaleMirrored);
    table.Read("ScaleType", &DataModel::convertScaleScaleType);
    table.Write("ScaleType", &DataModel::convertScaleScaleType);
    table.Read("ScaleFactor", &DataModel::convertScaleManualFactor);
    table.Write("ScaleFactor", &DataModel::convertScaleManualFactor);
    table.Read("XImageAlignment", &DataModel::convertImageAlignmentX);
    table.Write("XImageAlignment", &DataModel::convertImageAlignmentX);
    table.Read("YImageAlignment", &DataModel::convertImageAlignmentY);
    table.Write("YImageAlignment", &DataModel::convertImageAlignmentY);
}

bool DataModel::convertOrder(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadKeywordField(store, DT_SHEET_ORDER, &CDataTypeSheetOrder::m_eSheetOrder, kSheetOrders, value);
}

bool DataModel::convertOrder(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    // Record key, member and table have to be the same as in the reader above, or a written
    // keyword would not read back as itself. The same holds for the other pairs.
    return WriteKeywordField(value, store, eSource, DT_SHEET_ORDER, &CDataTypeSheetOrder::m_eSheetOrder, kSheetOrders);
}

bool DataModel::convertFeedEdge(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadKeywordField(store, DT_FEED_EDGE, &CDataTypeFeedEdge::m_eFeedEdge, kFeedEdges, value);
}

bool DataModel::convertFeedEdge(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    return WriteKeywordField(value, store, eSource, DT_FEED_EDGE, &CDataTypeFeedEdge::m_eFeedEdge, kFeedEdges);
}

bool DataModel::convertFaceUpDown(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadKeywordField(store, DT_FACE_DIRECTION, &CDataTypeFaceDirection::m_eFaceDirection, kFaceDirections,
                            value);
}

bool DataModel::convertFaceUpDown(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    return WriteKeywordField(value, store, eSource, DT_FACE_DIRECTION, &CDataTypeFaceDirection::m_eFaceDirection,
                             kFaceDirections);
}

bool DataModel::convertHeaderUpDown(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadKeywordField(store, DT_HEADER_DIRECTION, &CDataTypeHeaderDirection::m_eHeaderDirection,
                            kHeaderDirections, value);
}

bool DataModel::convertHeaderUpDown(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    return WriteKeywordField(value, store, eSource, DT_HEADER_DIRECTION, &CDataTypeHeaderDirection::m_eHeaderDirection,
                             kHeaderDirections);
}

bool DataModel::convertRotate180(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadKeywordField(store, DT_ROTATE_180, &CDataTypeRotate180::m_eRotate180, kRotations, value);
}

bool DataModel::convertRotate180(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    return WriteKeywordField(value, store, eSource, DT_ROTATE_180, &CDataTypeRotate180::m_eRotate180, kRotations);
}

bool DataModel::convertImageAlignmentX(TLQ550_DataStorage& store, std::wstring& value) const
{
    // The member pointer selects the horizontal half of the record; the Y converters use the same
    // record key with the vertical member.
    return ReadKeywordField(store, DT_IMAGE_ALIGNMENT, &CDataTypeImageAlignment::m_eHorizontalAlignment,
                            kHorizontalAlignments, value);
}

bool DataModel::convertImageAlignmentX(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    return WriteKeywordField(value, store, eSource, DT_IMAGE_ALIGNMENT,
                             &CDataTypeImageAlignment::m_eHorizontalAlignment, kHorizontalAlignments);
}

bool DataModel::convertImageAlignmentY(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadKeywordField(store, DT_IMAGE_ALIGNMENT, &CDataTypeImageAlignment::m_eVerticalAlignment,
                            kVerticalAlignments, value);
}

bool DataModel::convertImageAlignmentY(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    return WriteKeywordField(value, store, eSource, DT_IMAGE_ALIGNMENT, &CDataTypeImageAlignment::m_eVerticalAlignment,
                             kVerticalAlignments);
}

// 0 is mirrored, 1 is not.
bool DataModel::convertScaleMirrored(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeMirrored mirrored;
    if (!store.getDataItem(DT_MIRRORED, mirrored))
        return false;
    // Any code other than 0 reads as "No". A stored 2 would thus come back as 1 once the text is
    // written again.
    value = mirrored.m_eMirrored == 0 ? L"Yes" : L"No";
    return true;
}

bool DataModel::convertScaleMirrored(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeMirrored mirrored;
    // Without a record there is nothing to change, and the answer is still true. The scale
    // converters below answer false in the same case.
    if (!store.getDataItem(DT_MIRRORED, mirrored))
        return true;
    // The comparison is exact, so "yes" in lower case ends in the last branch.
    if (value == L"Yes")
        mirrored.m_eMirrored = 0;
    else if (value == L"No")
        mirrored.m_eMirrored = 1;
    else
    {
        // Written back unchanged, so that a batch ending here is still resolved.
        store.setDataItem(eSource, DT_MIRRORED, mirrored);
        // An unknown text counts as handled: the mirror code stays as it was and the result of the
        // write-back is not passed on.
        return true;
    }
    return store.setDataItem(eSource, DT_MIRRORED, mirrored);
}

// The three choices are exclusive: fit to the paper size wins over the scale
// kind, so that each choice reads back as it was made.
bool DataModel::convertScaleScaleType(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeScale scale;
    if (!store.getDataItem(DT_SCALE, scale))
        return false;
    // The fit flag is tested first because writing "Fit To Papersize" leaves the scale kind as it
    // was. With no fit and a kind other than 0 or 1, value keeps what the caller passed in and the
    // result is still true.
    if (scale.m_bFitToPaperSize == CDataTypeScale::SCALEMODE_FIT_TO_PAPER_SIZE)
        value = L"Fit To Papersize";
    else if (scale.m_eScaleKind == 1)
        value = L"100%";
    else if (scale.m_eScaleKind == 0)
        value = L"Manual";
    return true;
}

bool DataModel::convertScaleScaleType(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeScale scale;
    if (!store.getDataItem(DT_SCALE, scale))
        return false;
    if (value == L"Manual")
    {
        // Both members are set, since the reader looks at the fit flag first: with the kind alone
        // changed, an earlier fit would still read back as "Fit To Papersize".
        scale.m_bFitToPaperSize = CDataTypeScale::SCALEMODE_MANUAL;
        scale.m_eScaleKind = 0;
    }
    else if (value == L"Fit To Papersize")
    {
        // The scale kind keeps its old code, which the reader does not look at while the fit flag
        // is set.
        scale.m_bFitToPaperSize = CDataTypeScale::SCALEMODE_FIT_TO_PAPER_SIZE;
    }
    else if (value == L"100%")
    {
        // Example: from fit with kind 0, "100%" gives no fit with kind 1, so the reader passes its
        // first test and answers "100%".
        scale.m_bFitToPaperSize = CDataTypeScale::SCALEMODE_MANUAL;
        scale.m_eScaleKind = 1;
    }
    // A text that matches none of the three arrives here with the record unchanged, and that
    // record is set again.
    return store.setDataItem(eSource, DT_SCALE, scale);
}

bool DataModel::convertScaleManualFactor(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeScale scale;
    if (!store.getDataItem(DT_SCALE, scale))
        return false;
    // The factor is reported whatever the scale type is, so it can be read while "100%" or fit to
    // paper size is chosen.
    value = StringOf(scale.m_iManualFactor);
    return true;
}

bool DataModel::convertScaleManualFactor(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeScale scale;
    if (!store.getDataItem(DT_SCALE, scale))
        return false;
    int32_t factor = 0;
    // Only the lower bound is checked here: 0 is refused, 1 passes, and so would 5000.
    if (!TryParseWholeNumber(value, factor) || factor < 1)
    {
        LogRefusedValue("ScaleFactor", value, "is no whole percentage of at least 1");
        // Written back unchanged, so that a batch ending here is still resolved.
        store.setDataItem(eSource, DT_SCALE, scale);
        return false;
    }
    // Just the factor changes. The scale type stays, so writing a factor does not switch the
    // record to "Manual".
    scale.m_iManualFactor = factor;
    return store.setDataItem(eSource, DT_SCALE, scale);
}
