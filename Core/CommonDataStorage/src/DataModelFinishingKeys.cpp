/*
 * Translates finishing settings between keyword texts and records of the data store, in both
 * directions. RegisterFinishingKeys enters a reader and a writer per key in the converter table. A
 * reader fetches a record, turns its codes into text and returns false if the record cannot be
 * fetched. A writer fetches the record, changes the fields its key covers and stores the whole
 * record again under the caller's source, so that fields of other keys survive. This matters for
 * Binding and SaddlePressStrength, which share the staple record, and for OffsetStacked and
 * SeparatorSheet, which share the offset-stack record.
 */
#include "DataModel.h"
#include "DataModelFinishingKeywords.h"

#include "DataStorage.h"
#include "StringServices.h"

using namespace FinishingKeywords;

// Reader and writer mostly carry the same name; the compiler picks the overload from the pointer
// type that Read or Write expects. Punchhole has two names, convertPunchhole for reading and
// convertPuchhole for writing, so a search for one does not find the other.
void DataModel::RegisterFinishingKeys(ConverterTable& table)
{
    table.Read("Binding", &DataModel::convertBinding);
    table.Write("Binding", &DataModel::convertBinding);
    table.Read("SaddlePressStrength", &DataModel::convertSaddlePressStrength);
    table.Write("SaddlePressStrength", &DataModel::convertSaddlePressStrength);
    table.Read("Punchhole", &DataModel::convertPunchhole);
    table.Write("Punchhole", &DataModel::convertPuchhole);
    table.Read("Folding", &DataModel::convertFolding);
    table.Write("Folding", &DataModel::convertFolding);
    table.Read("First page inside", &DataModel::convertFirstPageInside);
    table.Write("First page inside", &DataModel::convertFirstPageInside);
    table.Read("TrimmingMethod", &DataModel::convertTrimming);
    table.Write("TrimmingMethod", &DataModel::convertTrimming);
    table.Read("OffsetStacked", &DataModel::convertOffsetStacked);
    table.Write("OffsetStacked", &DataModel::convertOffsetStacked);
    table.Read("SeparatorSheet", &DataModel::convertSeparatorSheet);
    table.Write("SeparatorSheet", &DataModel::convertSeparatorSheet);
}

// ---------------------------------------------------------------------------
// "Binding": staples and perfect binding in one key

bool DataModel::convertBinding(TLQ550_DataStorage& store, std::wstring& value) const
{
    // Perfect binding is asked first and staples only when it is off, since one text has to stand
    // for both. A code without a keyword, or a state that is neither on nor off, leaves value as
    // the caller passed it, and the result is still true.
    CDataTypePerfectBinding perfectBinding;
    if (!store.getDataItem(DT_PERFECT_BINDING, perfectBinding))
        return false;
    const wchar_t* keyword = nullptr;
    if (perfectBinding.m_ePerfectBind == CDataTypePerfectBinding::PERFECTBIND_ON)
    {
        keyword = KeywordOfCode(kPerfectBindLocations, perfectBinding.m_eLocation);
    }
    else if (perfectBinding.m_ePerfectBind == CDataTypePerfectBinding::PERFECTBIND_OFF)
    {
        CDataTypeStaple staple;
        if (!store.getDataItem(DT_STAPLE, staple))
            return false;
        CDataTypeStaple::EStaple code = CDataTypeStaple::STAPLE_OFF;
        staple.GetCurrentValue(code);
        keyword = KeywordOfCode(kStaples, code);
    }
    if (keyword != nullptr)
        value = keyword;
    return true;
}

// Turns one keyword into two records, so that staples and perfect binding exclude each other. Both
// are read before either is written: if one cannot be fetched, nothing changes. The working values
// start from the stored state, which is what gets written again when the keyword is in neither
// table.
bool DataModel::convertBinding(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypePerfectBinding perfectBinding;
    CDataTypeStaple staple;
    if (!store.getDataItem(DT_PERFECT_BINDING, perfectBinding) || !store.getDataItem(DT_STAPLE, staple))
        return false;
    CDataTypeStaple::EStaple stapleCode = CDataTypeStaple::STAPLE_OFF;
    staple.GetCurrentValue(stapleCode);
    int32_t location = CDataTypePerfectBinding::PERFECTBINDLOCATION_NONE;
    // The stored location counts only while perfect binding is on and the location has a keyword.
    // From here on NONE stands for "no perfect binding".
    if (perfectBinding.m_ePerfectBind == CDataTypePerfectBinding::PERFECTBIND_ON &&
        KeywordOfCode(kPerfectBindLocations, perfectBinding.m_eLocation) != nullptr)
        location = perfectBinding.m_eLocation;

    int32_t code = 0;
    // Staples are searched first, so a keyword present in both tables would mean staples. Each
    // branch also clears the other side: a staple keyword sets the location to NONE, a location
    // keyword sets STAPLE_OFF.
    if (CodeOfKeyword(kStaples, value, code))
    {
        stapleCode = static_cast<CDataTypeStaple::EStaple>(code);
        location = CDataTypePerfectBinding::PERFECTBINDLOCATION_NONE;
    }
    else if (CodeOfKeyword(kPerfectBindLocations, value, code))
    {
        stapleCode = CDataTypeStaple::STAPLE_OFF;
        location = code;
    }

    // The staple write joins the change set that the perfect-binding write,
    // with the caller's source, resolves.
    staple.SetCurrentValue(stapleCode, std::string());
    store.setDataItem(DS_COINITIATOR, DT_STAPLE, staple);

    // The two fields change together: on with a location, off with NONE. The reader depends on
    // this, as it looks up the location when the binding is on.
    if (location != CDataTypePerfectBinding::PERFECTBINDLOCATION_NONE)
    {
        perfectBinding.m_ePerfectBind = CDataTypePerfectBinding::PERFECTBIND_ON;
        perfectBinding.m_eLocation = static_cast<CDataTypePerfectBinding::EPerfectBindLocation>(location);
    }
    else
    {
        perfectBinding.m_ePerfectBind = CDataTypePerfectBinding::PERFECTBIND_OFF;
        perfectBinding.m_eLocation = CDataTypePerfectBinding::PERFECTBINDLOCATION_NONE;
    }
    return store.setDataItem(eSource, DT_PERFECT_BINDING, perfectBinding);
}

// ---------------------------------------------------------------------------
// "SaddlePressStrength"

bool DataModel::convertSaddlePressStrength(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeStaple staple;
    if (!store.getDataItem(DT_STAPLE, staple))
        return false;
    value = StringOf(staple.m_iSaddlePressStrength);
    return true;
}

// Negative strengths are meaningful (a lighter press); only the text is checked.
bool DataModel::convertSaddlePressStrength(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    // The same record holds the staple choice that convertBinding writes, so it is read and
    // changed rather than built afresh. The text is parsed after the read because the refusal path
    // needs the record too.
    CDataTypeStaple staple;
    if (!store.getDataItem(DT_STAPLE, staple))
        return false;
    int32_t strength = 0;
    if (!TryParseWholeNumber(value, strength))
    {
        // The caller gets false although the record is stored again: false tells that the value
        // was refused, not that the store was left alone.
        LogRefusedValue("SaddlePressStrength", value, "is no whole number");
        // Written back unchanged, so that a batch ending here is still resolved.
        store.setDataItem(eSource, DT_STAPLE, staple);
        return false;
    }
    staple.m_iSaddlePressStrength = strength;
    return store.setDataItem(eSource, DT_STAPLE, staple);
}

// ---------------------------------------------------------------------------
// "Punchhole"

bool DataModel::convertPunchhole(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypePunchhole punch;
    if (!store.getDataItem(DT_PUNCHHOLE, punch))
        return false;
    CDataTypePunchhole::EPunch code = CDataTypePunchhole::PUNCH_NONE;
    punch.GetCurrentValue(code);
    // PUNCH_STANDARD is answered before the table is asked, so it reads "n left" whatever kPunches
    // holds for it. A code without a keyword reads as "None", so value is set whenever the record
    // could be fetched.
    if (code == CDataTypePunchhole::PUNCH_STANDARD)
        value = L"n left";
    else if (const wchar_t* keyword = KeywordOfCode(kPunches, code))
        value = keyword;
    else
        value = L"None";
    return true;
}

bool DataModel::convertPuchhole(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypePunchhole punch;
    if (!store.getDataItem(DT_PUNCHHOLE, punch))
        return false;
    // The start value decides what an unknown text means: it is stored as PUNCH_AS_IN_DOCUMENT,
    // neither refused nor ignored. This needs CodeOfKeyword to leave code alone when it finds
    // nothing.
    int32_t code = CDataTypePunchhole::PUNCH_AS_IN_DOCUMENT;
    CodeOfKeyword(kPunches, value, code);
    punch.SetCurrentValue(static_cast<CDataTypePunchhole::EPunch>(code), std::string());
    return store.setDataItem(eSource, DT_PUNCHHOLE, punch);
}

// ---------------------------------------------------------------------------
// "Folding"

bool DataModel::convertFolding(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeFolding folding;
    if (!store.getDataItem(DT_FOLDING, folding))
        return false;
    value = L"None";
    // For FOLD_Z_FOLD the sheet flag must match as well as the type; other folds are matched by
    // type alone. A Z fold stored with flag 1 takes its text from the row with flag 1, not from
    // one with 0. The loop does not stop at a hit, so the last matching row wins, and "None" stays
    // if no row matches.
    for (const FoldRow& row : kFolds)
        if (row.foldType == folding.m_eFoldType &&
            (row.foldType != CDataTypeFolding::FOLD_Z_FOLD || row.largeSheetsOnly == folding.m_bLargeSheetsOnly))
            value = row.keyword;
    return true;
}

bool DataModel::convertFolding(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeFolding folding;
    if (!store.getDataItem(DT_FOLDING, folding))
        return false;
    // Both fields are reset before the search, so an unknown text means no folding and the flag of
    // an earlier Z fold does not linger.
    folding.m_eFoldType = CDataTypeFolding::FOLD_NONE;
    folding.m_bLargeSheetsOnly = 0;
    for (const FoldRow& row : kFolds)
        if (value == row.keyword)
        {
            folding.m_eFoldType = row.foldType;
            folding.m_bLargeSheetsOnly = row.largeSheetsOnly;
        }
    return store.setDataItem(eSource, DT_FOLDING, folding);
}

// ---------------------------------------------------------------------------
// "First page inside"

bool DataModel::convertFirstPageInside(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypePrintSide printSide;
    if (!store.getDataItem(DT_PRINT_SIDE, printSide))
        return false;
    // Any code other than PRINTSIDE_FIRST_PAGE_NOT_INSIDE reads as "On".
    value = printSide.m_ePrintSide == CDataTypePrintSide::PRINTSIDE_FIRST_PAGE_NOT_INSIDE ? L"Off" : L"On";
    return true;
}

bool DataModel::convertFirstPageInside(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypePrintSide printSide;
    // A record that cannot be fetched gives true here, while the reader gives false in the same
    // case. An unknown text gives true as well, so true does not mean that the value was taken
    // over.
    if (!store.getDataItem(DT_PRINT_SIDE, printSide))
        return true;
    if (value == L"Off")
        printSide.m_ePrintSide = CDataTypePrintSide::PRINTSIDE_FIRST_PAGE_NOT_INSIDE;
    else if (value == L"On")
        printSide.m_ePrintSide = CDataTypePrintSide::PRINTSIDE_FIRST_PAGE_INSIDE;
    else
    {
        // Written back unchanged, so that a batch ending here is still resolved.
        store.setDataItem(eSource, DT_PRINT_SIDE, printSide);
        return true;
    }
    return store.setDataItem(eSource, DT_PRINT_SIDE, printSide);
}

// ---------------------------------------------------------------------------
// "TrimmingMethod": read from the fields calculate derives from the method

bool DataModel::convertTrimming(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeTrimming trimming;
    if (!store.getDataItem(DT_TRIMMING, trimming))
        return false;
    // m_bTrimAmounts counts only when m_bNoTrimming is 0. Combinations outside these three, such
    // as m_bNoTrimming 1 with a cut style set, leave value untouched.
    if (trimming.m_bNoTrimming == 1 && trimming.m_eCutStyle == CDataTypeTrimming::CUTSTYLE_NONE)
        value = L"None";
    else if (trimming.m_bNoTrimming == 0 && trimming.m_bTrimAmounts == 1)
        value = L"TrimSize";
    else if (trimming.m_bNoTrimming == 0 && trimming.m_bTrimAmounts == 0)
        value = L"FinishedSize";
    return true;
}

bool DataModel::convertTrimming(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeTrimming trimming;
    if (!store.getDataItem(DT_TRIMMING, trimming))
        return false;
    const DataModel::KeywordCode kMethods[] = {{0, L"None"}, {1, L"FinishedSize"}, {2, L"TrimSize"}};
    // The method must be set before calculate runs, and calculate must run before the write;
    // otherwise the reader would still find the fields of the old method. "TrimSize" sets method 2
    // and then derives the rest. An unknown text skips both steps.
    int32_t method = 0;
    if (CodeOfKeyword(kMethods, value, method))
    {
        trimming.m_eMethod = method;
        trimming.calculate();
    }
    return store.setDataItem(eSource, DT_TRIMMING, trimming);
}

// ---------------------------------------------------------------------------
// "OffsetStacked" and "SeparatorSheet"

bool DataModel::convertOffsetStacked(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeOffsetStack offsetStack;
    if (!store.getDataItem(DT_OFFSET_STACK, offsetStack))
        return false;
    value = offsetStack.m_eJogging == CDataTypeOffsetStack::JOGGING_ON ? L"Yes" : L"No";
    return true;
}

bool DataModel::convertOffsetStacked(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeOffsetStack offsetStack;
    if (!store.getDataItem(DT_OFFSET_STACK, offsetStack))
        return false;
    // Every text but the exact "Yes" switches jogging off. The SeparatorSheet writer differs: it
    // keeps the stored flag when the text is neither "Yes" nor "No".
    offsetStack.m_eJogging = value == L"Yes" ? CDataTypeOffsetStack::JOGGING_ON : CDataTypeOffsetStack::JOGGING_OFF;
    return store.setDataItem(eSource, DT_OFFSET_STACK, offsetStack);
}

bool DataModel::convertSeparatorSheet(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeOffsetStack offsetStack;
    if (!store.getDataItem(DT_OFFSET_STACK, offsetStack))
        return false;
    // A flag value other than 1 reads as "No".
    value = offsetStack.m_bSeparatorSheets == 1 ? L"Yes" : L"No";
    return true;
}

bool DataModel::convertSeparatorSheet(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeOffsetStack offsetStack;
    if (!store.getDataItem(DT_OFFSET_STACK, offsetStack))
        return false;
    if (value == L"Yes")
        offsetStack.m_bSeparatorSheets = 1;
    else if (value == L"No")
        offsetStack.m_bSeparatorSheets = 0;
    return store.setDataItem(eSource, DT_OFFSET_STACK, offsetStack);
}
