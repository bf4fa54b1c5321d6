// PostScript output and global dialog keys of the settings model.
#include "DataModel.h"
#include "DataModelKeywordFields.h"

#include "DataStorage.h"
#include "StringServices.h"

namespace
{
// A code without a keyword reads as the fallback.
template <std::size_t N>
bool ReadAdvanced(TLQ550_DataStorage& store, int32_t CDataTypeAdvanced::*field,
                  const DataModel::KeywordCode (&keywords)[N], const wchar_t* fallback, std::wstring& value)
{
    // The fallback goes in first because a code without a keyword leaves the text as it is.
    // Example: a stored true type option of 0 is not in its table, so it reads as
    // "SubstituteWithDeviceFont", the keyword of code 1.
    std::wstring text = fallback;
    if (!ReadKeywordField(store, DT_ADVANCED, field, keywords, text))
        return false;
    // The caller's text is replaced only after a successful read, so a missing record does not
    // leave the fallback in it.
    value = text;
    return true;
}

// The codes start at 1 here, unlike in the other tables of this group; 0 is left to the fallback.
const DataModel::KeywordCode kTrueTypeOption[] = {{1, L"SubstituteWithDeviceFont"}, {2, L"DownloadAsSoftFont"}};
const DataModel::KeywordCode kPsOutputOption[] = {
    {0, L"OptimizeForSpeed"}, {1, L"OptimizeForPortability"}, {2, L"EncapsulatedPostScript"}, {3, L"ArchiveFormat"}};
// "OptimizeForSpeed" is what an unknown download code reads as, never a code of its own.
const DataModel::KeywordCode kTrueTypeDownload[] = {
    {0, L"Automatic"}, {1, L"Outline"}, {2, L"Bitmap"}, {3, L"NativeTrueType"}};
// The sense is the reverse of a usual flag: 0 is enabled and 1 is disabled.
const DataModel::KeywordCode kPrintOptimizations[] = {{0, L"Enabled"}, {1, L"Disabled"}};

// One reader serves the four dialog keys; the member pointer says which flag of the shared record
// is meant. Any flag other than 0 reads as "Active".
bool ReadDialogFlag(TLQ550_DataStorage& store, uint8_t CDataTypeGlobalActions::*flag, std::wstring& value)
{
    CDataTypeGlobalActions record;
    if (!store.getDataItem(DT_GLOBAL_ACTIONS, record))
        return false;
    value = record.*flag != 0 ? L"Active" : L"Inactive";
    return true;
}

// Counterpart of ReadDialogFlag. The whole record is loaded first so that the other flags in it
// survive the write.
bool WriteDialogFlag(TLQ550_DataStorage& store, uint8_t CDataTypeGlobalActions::*flag, const std::wstring& value,
                     DATASRC eSource)
{
    CDataTypeGlobalActions record;
    if (!store.getDataItem(DT_GLOBAL_ACTIONS, record))
        return false;
    // A text that is neither of the two keywords, "active" in lower case for example, leaves the
    // flag alone. The record is still set again, and the store's answer is the result.
    if (value == L"Active")
        record.*flag = 1;
    else if (value == L"Inactive")
        record.*flag = 0;
    return store.setDataItem(eSource, DT_GLOBAL_ACTIONS, record);
}
}  // namespace

// The first five keys work on the advanced record and the four dialog keys on the global actions
// record. Converters of one group thus change different members of the same record, and none may
// reset the rest of it.
void DataModel::RegisterPostScriptKeys(ConverterTable& table)
{
    table.Read("TTOption", &DataModel::convertTtOption);
    table.Write("TTOption", &DataModel::convertTtOption);
    table.Read("PSOutputOption", &DataModel::convertPsOutputOption);
    table.Write("PSOutputOption", &DataModel::convertPsOutputOption);
    table.Read("TTFontDownloadOption", &DataModel::convertTtFontDownloadOption);
    table.Write("TTFontDownloadOption", &DataModel::convertTtFontDownloadOption);
    table.Read("PostScriptLanguageLevel", &DataModel::convertPsLanguageLevel);
    table.Write("PostScriptLanguageLevel", &DataModel::convertPsLanguageLevel);
    table.Read("PrintOptimizations", &DataModel::convertPrintOptimizations);
    table.Write("PrintOptimizations", &DataModel::convertPrintOptimizations);
    table.Read("GlobalAccountingDialog", &DataModel::convertGlobalAccountingDialog);
    table.Write("GlobalAccountingDialog", &DataModel::convertGlobalAccountingDialog);
    table.Read("GlobalConstraintDialog", &DataModel::convertGlobalConstraintDialog);
    table.Write("GlobalConstraintDialog", &DataModel::convertGlobalConstraintDialog);
    table.Read("GlobalUnicodeConstraintDialog", &DataModel::convertGlobalUnicodeConstraintDialog);
    table.Write("GlobalUnicodeConstraintDialog", &DataModel::convertGlobalUnicodeConstraintDialog);
    table.Read("GlobalTemplatePathWarningDialog", &DataModel::convertGlobalTemplatePathWarning);
    table.Write("GlobalTemplatePathWarningDialog", &DataModel::convertGlobalTemplatePathWarning);
}

bool DataModel::convertTtOption(TLQ550_DataStorage& store, std::wstring& value) const
{
    // The fallback equals the keyword of code 1, so writing back a text that was read from an
    // unknown code would match code 1.
    return ReadAdvanced(store, &CDataTypeAdvanced::m_eTrueTypeOption, kTrueTypeOption, L"SubstituteWithDeviceFont",
                        value);
}

bool DataModel::convertTtOption(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    return WriteKeywordField(value, store, eSource, DT_ADVANCED, &CDataTypeAdvanced::m_eTrueTypeOption,
                             kTrueTypeOption);
}

bool DataModel::convertPsOutputOption(TLQ550_DataStorage& store, std::wstring& value) const
{
    // Here the fallback is the keyword of code 0, so an unknown output code cannot be told from
    // "OptimizeForSpeed" in the text.
    return ReadAdvanced(store, &CDataTypeAdvanced::m_ePsOutputOption, kPsOutputOption, L"OptimizeForSpeed", value);
}

bool DataModel::convertPsOutputOption(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    return WriteKeywordField(value, store, eSource, DT_ADVANCED, &CDataTypeAdvanced::m_ePsOutputOption,
                             kPsOutputOption);
}

bool DataModel::convertTtFontDownloadOption(TLQ550_DataStorage& store, std::wstring& value) const
{
    // This fallback has no entry in kTrueTypeDownload. The text read for an unknown code therefore
    // matches no keyword if it is handed to the writer.
    return ReadAdvanced(store, &CDataTypeAdvanced::m_eTrueTypeDownload, kTrueTypeDownload, L"OptimizeForSpeed", value);
}

bool DataModel::convertTtFontDownloadOption(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    return WriteKeywordField(value, store, eSource, DT_ADVANCED, &CDataTypeAdvanced::m_eTrueTypeDownload,
                             kTrueTypeDownload);
}

bool DataModel::convertPsLanguageLevel(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeAdvanced record;
    if (!store.getDataItem(DT_ADVANCED, record))
        return false;
    // The level is given as the stored number, without the range check that the writer applies.
    value = StringOf(record.m_iPsLanguageLevel);
    return true;
}

bool DataModel::convertPsLanguageLevel(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeAdvanced record;
    if (!store.getDataItem(DT_ADVANCED, record))
        return false;
    int32_t level = 0;
    // Only levels 1 to 3 are taken over. "4" yields a number but fails the range test, so the
    // stored level stays.
    if (TryParseLeadingNumber(value, level) && level >= 1 && level <= 3)
        record.m_iPsLanguageLevel = level;
    // Reached for a refused level as well: the record is then set back unchanged, no refusal is
    // logged here, and the result is the store's answer.
    return store.setDataItem(eSource, DT_ADVANCED, record);
}

bool DataModel::convertPrintOptimizations(TLQ550_DataStorage& store, std::wstring& value) const
{
    // Since code 0 is "Enabled" too, every code but 1 reads as enabled.
    return ReadAdvanced(store, &CDataTypeAdvanced::m_ePrintOptimizations, kPrintOptimizations, L"Enabled", value);
}

bool DataModel::convertPrintOptimizations(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    // Uses the inverted table: writing "Disabled" looks up code 1, and "Enabled" code 0.
    return WriteKeywordField(value, store, eSource, DT_ADVANCED, &CDataTypeAdvanced::m_ePrintOptimizations,
                             kPrintOptimizations);
}

bool DataModel::convertGlobalAccountingDialog(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadDialogFlag(store, &CDataTypeGlobalActions::m_bAccountingDialog, value);
}

bool DataModel::convertGlobalAccountingDialog(const std::wstring& value, TLQ550_DataStorage& store,
                                              DATASRC eSource) const
{
    // Unlike WriteKeywordField, this helper takes the store first and the text third.
    return WriteDialogFlag(store, &CDataTypeGlobalActions::m_bAccountingDialog, value, eSource);
}

bool DataModel::convertGlobalConstraintDialog(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadDialogFlag(store, &CDataTypeGlobalActions::m_bConstraintDialog, value);
}

bool DataModel::convertGlobalConstraintDialog(const std::wstring& value, TLQ550_DataStorage& store,
                                              DATASRC eSource) const
{
    // Reader and writer must name the same flag. The four flags have the same type, so a mix-up
    // would compile and change another dialog's setting.
    return WriteDialogFlag(store, &CDataTypeGlobalActions::m_bConstraintDialog, value, eSource);
}

bool DataModel::convertGlobalUnicodeConstraintDialog(TLQ550_DataStorage& store, std::wstring& value) const
{
    // This flag is separate from m_bConstraintDialog: writing one of the two keys leaves the other
    // as it was.
    return ReadDialogFlag(store, &CDataTypeGlobalActions::m_bUnicodeConstraintDialog, value);
}

bool DataModel::convertGlobalUnicodeConstraintDialog(const std::wstring& value, TLQ550_DataStorage& store,
                                                     DATASRC eSource) const
{
    return WriteDialogFlag(store, &CDataTypeGlobalActions::m_bUnicodeConstraintDialog, value, eSource);
}

bool DataModel::convertGlobalTemplatePathWarning(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadDialogFlag(store, &CDataTypeGlobalActions::m_bTemplatePathWarningDialog, value);
}

bool DataModel::convertGlobalTemplatePathWarning(const std::wstring& value, TLQ550_DataStorage& store,
                                                 DATASRC eSource) const
{
    // The key registered for this pair ends in "Dialog" although the function name does not; its
    // texts are "Active" and "Inactive" as for the other dialogs.
    return WriteDialogFlag(store, &CDataTypeGlobalActions::m_bTemplatePathWarningDialog, value, eSource);
}
