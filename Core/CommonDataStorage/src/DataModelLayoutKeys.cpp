/*
 * Translates copy and page layout settings between keyword texts and records of the data store,
 * and holds the decimal number helpers that the image shift keys use too. RegisterLayoutKeys
 * enters a reader and a writer for each key. Readers fetch a record and return false if that
 * fails; writers fetch it, change one setting and store it under the caller's source. A text that
 * matches no keyword is handled differently from key to key: the stored value is kept, a default
 * is taken, or the text is refused. Layout and Pages per sheet work on the same code, so writing
 * one can change what the other reads.
 */
#include "DataModel.h"

#include <cstdint>
#include <locale>
#include <sstream>

#include "DataStorage.h"
#include "NumberReader.h"
#include "StringServices.h"

namespace
{
// Pages-per-sheet codes and their two keywords.
struct PagesPerSheetRow
{
    int32_t code;
    const wchar_t* pagesPerSheet;
    const wchar_t* layout;
};

// The table serves to find texts by code, not the reverse: "2-up" stands at the codes 1, 9 and 14,
// so the text alone does not name a code. The writers therefore start from the stored code. The
// codes 6 and 8 have no row.
const PagesPerSheetRow kPagesPerSheet[] = {
    {0, L"1-up", L"Normal"},
    {1, L"2-up", L"Multiple up"},
    {2, L"4-up", L"Multiple up"},
    {3, L"6-up", L"Multiple up"},
    {4, L"9-up", L"Multiple up"},
    {5, L"16-up", L"Multiple up"},
    {7, L"Vek Booklet", L"Vek Booklet"},
    {9, L"2-up", L"Same Up"},
    {10, L"4-up", L"Same Up"},
    {11, L"6-up", L"Same Up"},
    {12, L"9-up", L"Same Up"},
    {13, L"16-up", L"Same Up"},
    {14, L"2-up", L"Same Up flipped"},
};

// The result points into the constant table and stays valid for the whole run. It is null for a
// code without a row, so callers must test it before use.
const PagesPerSheetRow* FindPagesPerSheet(int32_t code)
{
    for (const PagesPerSheetRow& row : kPagesPerSheet)
        if (row.code == code)
            return &row;
    return nullptr;
}

// The n-up counts in the order of their codes in either family.
const wchar_t* const kUpCounts[] = {L"1-up", L"2-up", L"4-up", L"6-up", L"9-up", L"16-up"};

// In this family the code equals the index in kUpCounts, so code 3 is "6-up".
bool IsMultipleUp(int32_t code)
{
    return code >= 0 && code <= 5;
}

// The codes 9 to 13 are 8 plus the index in kUpCounts: "4-up" has index 2 and code 10. Code 7 is
// counted here too; code 14 is in neither family.
bool IsSameUp(int32_t code)
{
    return code == 7 || (code >= 9 && code <= 13);
}

const DataModel::KeywordCode kTurnEdges[] = {{0, L"Left"}, {1, L"Top"}, {2, L"Right"}, {3, L"Bottom"}};
}  // namespace

// ---------------------------------------------------------------------------
// Shared helpers

bool DataModel::TryParseDecimalNumber(const std::wstring& text, double& number)
{
    return NumberReader::TryReadDecimalNumber(text, number);
}

std::wstring DataModel::DecimalNumberText(double number)
{
    // The classic locale gives a point as decimal mark whatever the global locale is. The stream
    // keeps its default of six significant digits and drops trailing zeros: 2.50 becomes "2.5" and
    // 12.3456789 becomes "12.3457".
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << number;
    return stringToWString(stream.str());
}

// ---------------------------------------------------------------------------
// Registration

void DataModel::RegisterLayoutKeys(ConverterTable& table)
{
    // The same method name stands in both lines of a key; the compiler picks the reading or
    // writing overload from the pointer type that Read or Write expects. The keys differ in style,
    // as "binding edge" and "PageOrder" show, and have to be kept letter for letter.
    table.Read("NumberOfCopies", &DataModel::convertNumberOfCopies);
    table.Write("NumberOfCopies", &DataModel::convertNumberOfCopies);
    table.Read("Sort", &DataModel::convertSort);
    table.Write("Sort", &DataModel::convertSort);
    table.Read("Plexity", &DataModel::convertPlexity);
    table.Write("Plexity", &DataModel::convertPlexity);
    table.Read("AsInDocument", &DataModel::convertAsInDocument);
    table.Write("AsInDocument", &DataModel::convertAsInDocument);
    table.Read("binding edge", &DataModel::convertBindingEdge);
    table.Write("binding edge", &DataModel::convertBindingEdge);
    table.Read("Document orientation", &DataModel::convertDocumentOrientation);
    table.Write("Document orientation", &DataModel::convertDocumentOrientation);
    table.Read("Layout", &DataModel::convertLayout);
    table.Write("Layout", &DataModel::convertLayout);
    table.Read("Pages per sheet", &DataModel::convertPagesPerSheet);
    table.Write("Pages per sheet", &DataModel::convertPagesPerSheet);
    table.Read("Booklet option", &DataModel::convertBookletOption);
    table.Write("Booklet option", &DataModel::convertBookletOption);
    table.Read("PageOrder", &DataModel::convertPageOrder);
    table.Write("PageOrder", &DataModel::convertPageOrder);
}

// ---------------------------------------------------------------------------
// "NumberOfCopies"

bool DataModel::convertNumberOfCopies(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeCopy copy;
    if (!store.getDataItem(DT_COPY, copy))
        return false;
    value = StringOf(copy.m_iCopies);
    return true;
}

bool DataModel::convertNumberOfCopies(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeCopy copy;
    if (!store.getDataItem(DT_COPY, copy))
        return false;
    int32_t copies = 0;
    // The range is tested only after a successful parse, so copies holds a number from the text at
    // that point. "1" is accepted; "0" and "-2" are refused in the same way as a text that is no
    // number, and the stored count stays.
    if (!TryParseWholeNumber(value, copies) || copies < 1)
    {
        LogRefusedValue("NumberOfCopies", value, "is no whole number of at least 1");
        // Written back unchanged, so that a batch ending here is still resolved.
        store.setDataItem(eSource, DT_COPY, copy);
        return false;
    }
    copy.m_iCopies = copies;
    return store.setDataItem(eSource, DT_COPY, copy);
}

// ---------------------------------------------------------------------------
// "Sort"

bool DataModel::convertSort(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeCollate collate;
    if (!store.getDataItem(DT_COLLATE, collate))
        return false;
    // The flag outranks m_eCollate, which may still hold an earlier choice. Without the flag,
    // whatever is not COLLATE_BY_PAGE reads as "By Set".
    if (collate.m_bAsInDocument == 1)
        value = L"as in document";
    else
        value = collate.m_eCollate != CDataTypeCollate::COLLATE_BY_PAGE ? L"By Set" : L"By Page";
    return true;
}

bool DataModel::convertSort(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeCollate collate;
    if (!store.getDataItem(DT_COLLATE, collate))
        return false;
    // Choosing a collation must also clear the flag, which would otherwise hide the choice from
    // the reader. "as in document" sets the flag and leaves m_eCollate alone. An unknown text ends
    // in the last branch and means by page.
    if (value == L"By Set")
    {
        collate.m_eCollate = CDataTypeCollate::COLLATE_BY_SET;
        collate.m_bAsInDocument = 0;
    }
    else if (value == L"as in document")
    {
        collate.m_bAsInDocument = 1;
    }
    else
    {
        collate.m_eCollate = CDataTypeCollate::COLLATE_BY_PAGE;
        collate.m_bAsInDocument = 0;
    }
    return store.setDataItem(eSource, DT_COLLATE, collate);
}

// ---------------------------------------------------------------------------
// "Plexity"

bool DataModel::convertPlexity(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeDuplex duplex;
    if (!store.getDataItem(DT_DUPLEX, duplex))
        return false;
    // Any code besides the two tested here reads as "duplex".
    if (duplex.m_eDuplex == CDataTypeDuplex::DUPLEX_ONE_SIDED)
        value = L"simplex";
    else if (duplex.m_eDuplex == CDataTypeDuplex::DUPLEX_AS_IN_DOCUMENT)
        value = L"as in document";
    else
        value = L"duplex";
    return true;
}

bool DataModel::convertPlexity(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeDuplex duplex;
    if (!store.getDataItem(DT_DUPLEX, duplex))
        return false;
    // The last branch takes "duplex" and unknown texts alike, so an unknown text selects two-sided
    // printing instead of keeping the stored setting.
    if (value == L"as in document")
        duplex.m_eDuplex = CDataTypeDuplex::DUPLEX_AS_IN_DOCUMENT;
    else if (value == L"simplex")
        duplex.m_eDuplex = CDataTypeDuplex::DUPLEX_ONE_SIDED;
    else
        duplex.m_eDuplex = CDataTypeDuplex::DUPLEX_TWO_SIDED;
    return store.setDataItem(eSource, DT_DUPLEX, duplex);
}

// ---------------------------------------------------------------------------
// "AsInDocument"

bool DataModel::convertAsInDocument(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeEnableAsInDocument asInDocument;
    if (!store.getDataItem(DT_ENABLE_AS_IN_DOCUMENT, asInDocument))
        return false;
    value = asInDocument.m_bEnableAsInDocument == 1 ? L"true" : L"false";
    return true;
}

bool DataModel::convertAsInDocument(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeEnableAsInDocument asInDocument;
    if (!store.getDataItem(DT_ENABLE_AS_IN_DOCUMENT, asInDocument))
        return false;
    // Other texts leave the flag as it was read, and the record is stored all the same.
    if (value == L"true")
        asInDocument.m_bEnableAsInDocument = 1;
    else if (value == L"false")
        asInDocument.m_bEnableAsInDocument = 0;
    return store.setDataItem(eSource, DT_ENABLE_AS_IN_DOCUMENT, asInDocument);
}

// ---------------------------------------------------------------------------
// "binding edge"

bool DataModel::convertBindingEdge(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeBindingEdge edge;
    if (!store.getDataItem(DT_BINDING_EDGE, edge))
        return false;
    value = edge.m_eBindingEdge == CDataTypeBindingEdge::BINDINGEDGE_SHORT ? L"Short edge" : L"Long edge";
    return true;
}

bool DataModel::convertBindingEdge(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeBindingEdge edge;
    // This writer has no failing result: a missing record gives true, and so does the end of the
    // method whatever setDataItem answers. A caller cannot learn from it whether the edge was
    // stored.
    if (!store.getDataItem(DT_BINDING_EDGE, edge))
        return true;
    // Every text but the exact "Short edge" means the long edge, which mirrors the reader, where
    // every code but the short one reads as "Long edge".
    edge.m_eBindingEdge =
        value == L"Short edge" ? CDataTypeBindingEdge::BINDINGEDGE_SHORT : CDataTypeBindingEdge::BINDINGEDGE_LONG;
    store.setDataItem(eSource, DT_BINDING_EDGE, edge);
    return true;
}

// ---------------------------------------------------------------------------
// "Document orientation"

bool DataModel::convertDocumentOrientation(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeOrientation orientation;
    if (!store.getDataItem(DT_ORIENTATION, orientation))
        return false;
    // An orientation code that is neither of these leaves value as the caller passed it, with true
    // as the result.
    if (orientation.m_eOrientation == CDataTypeOrientation::ORIENTATION_PORTRAIT)
        value = L"Portrait";
    else if (orientation.m_eOrientation == CDataTypeOrientation::ORIENTATION_LANDSCAPE)
        value = L"Landscape";
    return true;
}

bool DataModel::convertDocumentOrientation(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeOrientation orientation;
    // As with the binding edge, the result is true on all paths, including a record that cannot be
    // fetched.
    if (!store.getDataItem(DT_ORIENTATION, orientation))
        return true;
    if (value == L"Portrait")
        orientation.m_eOrientation = CDataTypeOrientation::ORIENTATION_PORTRAIT;
    else if (value == L"Landscape")
        orientation.m_eOrientation = CDataTypeOrientation::ORIENTATION_LANDSCAPE;
    // Any other text is written back unchanged, so that a batch ending here
    // is still resolved.
    store.setDataItem(eSource, DT_ORIENTATION, orientation);
    return true;
}

// ---------------------------------------------------------------------------
// "Pages per sheet" and "Layout"

bool DataModel::convertPagesPerSheet(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypePagesPerSheet pagesPerSheet;
    if (!store.getDataItem(DT_PAGES_PER_SHEET, pagesPerSheet))
        return false;
    // A code without a row leaves value untouched, and the result is still true.
    if (const PagesPerSheetRow* row = FindPagesPerSheet(pagesPerSheet.m_ePagesPerSheet))
        value = row->pagesPerSheet;
    return true;
}

// A count alone does not name a code, so the stored one decides. Stored 3 with "9-up" gives 4;
// stored 11 with "9-up" gives 8 + 4 = 12. "1-up" gives 0 from either family, since same up starts
// at two. A stored code in neither family, such as 14, is kept when a count is chosen.
bool DataModel::convertPagesPerSheet(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypePagesPerSheet pagesPerSheet;
    if (!store.getDataItem(DT_PAGES_PER_SHEET, pagesPerSheet))
        return true;
    // This is a reference into the record, so assigning to code changes what setDataItem stores
    // below.
    int32_t& code = pagesPerSheet.m_ePagesPerSheet;
    if (value == L"Vek Booklet")
    {
        code = CDataTypePagesPerSheet::PAGESPERSHEET_BOOKLET;
    }
    else
    {
        // -1 marks a text that is no count; 0 cannot, because it is the index of "1-up". The bound
        // 6 is the number of entries in kUpCounts and has to change with it.
        int32_t up = -1;
        for (int32_t i = 0; i < 6; ++i)
            if (value == kUpCounts[i])
                up = i;
        if (up < 0)
        {
            // Written back unchanged, so that a batch ending here is still resolved.
            store.setDataItem(eSource, DT_PAGES_PER_SHEET, pagesPerSheet);
            return true;
        }
        // The stored code's family (multiple up or same up) is kept.
        if (IsMultipleUp(code))
            code = up;
        else if (IsSameUp(code))
            code = up == 0 ? 0 : 8 + up;
    }
    return store.setDataItem(eSource, DT_PAGES_PER_SHEET, pagesPerSheet);
}

bool DataModel::convertLayout(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypePagesPerSheet pagesPerSheet;
    if (!store.getDataItem(DT_PAGES_PER_SHEET, pagesPerSheet))
        return false;
    if (const PagesPerSheetRow* row = FindPagesPerSheet(pagesPerSheet.m_ePagesPerSheet))
        value = row->layout;
    // The booklet switch is a record of its own and is looked at last, so when on it replaces the
    // text found for the code. If it cannot be fetched, the text from the table stands and the
    // result is still true.
    CDataTypeBooklet booklet;
    if (store.getDataItem(DT_BOOKLET, booklet) && booklet.m_eBooklet == CDataTypeBooklet::BOOKLET_ON)
        value = L"Booklet";
    return true;
}

// "Booklet" writes DT_BOOKLET and leaves the pages-per-sheet code alone. The other keywords work
// on that code and do not touch DT_BOOKLET. Where possible a change of family keeps the number of
// pages per sheet.
bool DataModel::convertLayout(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    if (value == L"Booklet")
    {
        CDataTypeBooklet booklet;
        if (!store.getDataItem(DT_BOOKLET, booklet))
            return false;
        booklet.m_eBooklet = CDataTypeBooklet::BOOKLET_ON;
        return store.setDataItem(eSource, DT_BOOKLET, booklet);
    }

    CDataTypePagesPerSheet pagesPerSheet;
    if (!store.getDataItem(DT_PAGES_PER_SHEET, pagesPerSheet))
        return false;
    int32_t& code = pagesPerSheet.m_ePagesPerSheet;
    if (value == L"Normal")
    {
        code = CDataTypePagesPerSheet::PAGESPERSHEET_NORMAL;
    }
    else if (value == L"Multiple up")
    {
        // The codes 10 to 13 lie 8 above their multiple-up partners, so 12 becomes 4 and stays
        // "9-up". The codes 0, 7, 9 and 14 become 1, the "2-up" of this family. Codes 1 to 5 are
        // multiple up already and match neither test.
        if (code == 0 || code == 7 || code == 9 || code == 14)
            code = 1;
        else if (code >= 10 && code <= 13)
            code -= 8;
    }
    else if (value == L"Same Up")
    {
        // The reverse step: 3 becomes 11 and stays "6-up", while 0, 1 and 7 become 9, the smallest
        // count of same up. The else is needed, because a code just raised to 10 to 13 would also
        // pass the second test and end as 9.
        if (code >= 2 && code <= 5)
            code += 8;
        else if (code == 0 || code == 1 || code == 7 || (code >= 9 && code <= 14))
            code = 9;
    }
    else if (value == L"Same Up flipped")
    {
        code = CDataTypePagesPerSheet::PAGESPERSHEET_SAMEUP_FLIPPED;
    }
    else
    {
        // Written back unchanged, so that a batch ending here is still resolved.
        store.setDataItem(eSource, DT_PAGES_PER_SHEET, pagesPerSheet);
        return true;
    }
    return store.setDataItem(eSource, DT_PAGES_PER_SHEET, pagesPerSheet);
}

// ---------------------------------------------------------------------------
// "Booklet option"

bool DataModel::convertBookletOption(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeBookletTurnEdge turnEdge;
    if (!store.getDataItem(DT_BOOKLET_TURN_EDGE, turnEdge))
        return false;
    // A turn edge outside the codes 0 to 3 of kTurnEdges has no keyword; value then stays as it
    // was passed in.
    if (const wchar_t* keyword = KeywordOfCode(kTurnEdges, turnEdge.m_eTurnEdge))
        value = keyword;
    return true;
}

bool DataModel::convertBookletOption(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeBookletTurnEdge turnEdge;
    if (!store.getDataItem(DT_BOOKLET_TURN_EDGE, turnEdge))
        return false;
    int32_t code = 0;
    // An unknown text skips the assignment, and the record is stored with the edge it had. "Right"
    // gives code 2.
    if (CodeOfKeyword(kTurnEdges, value, code))
        turnEdge.m_eTurnEdge = static_cast<CDataTypeBookletTurnEdge::EBookletTurnEdge>(code);
    return store.setDataItem(eSource, DT_BOOKLET_TURN_EDGE, turnEdge);
}

// ---------------------------------------------------------------------------
// "PageOrder"

bool DataModel::convertPageOrder(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypePageOrder order;
    if (!store.getDataItem(DT_PAGE_ORDER, order))
        return false;
    // Any code but PAGEORDER_BACK_TO_FRONT reads as front to back.
    value = order.m_ePageOrder == CDataTypePageOrder::PAGEORDER_BACK_TO_FRONT ? L"PageOrderBackToFront"
                                                                              : L"PageOrderFrontToBack";
    return true;
}

bool DataModel::convertPageOrder(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypePageOrder order;
    if (!store.getDataItem(DT_PAGE_ORDER, order))
        return false;
    // Only these two exact texts change the order; another text stores the record as it was read
    // and returns the store's answer.
    if (value == L"PageOrderFrontToBack")
        order.m_ePageOrder = CDataTypePageOrder::PAGEORDER_FRONT_TO_BACK;
    else if (value == L"PageOrderBackToFront")
        order.m_ePageOrder = CDataTypePageOrder::PAGEORDER_BACK_TO_FRONT;
    return store.setDataItem(eSource, DT_PAGE_ORDER, order);
}
