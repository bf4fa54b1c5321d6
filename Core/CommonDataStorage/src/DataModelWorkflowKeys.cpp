// Workflow, mailbox and accounting keys of the settings model.
#include "DataModel.h"

#include "DataStorage.h"

namespace
{
// Reads one fixed text field of a record.
template <class T, std::size_t N>
bool ReadText(TLQ550_DataStorage& store, DATATYPE eDataType, wchar_t (T::*field)[N], std::wstring& value)
{
    // The field's array length N is deduced from the member pointer, so fields of different sizes
    // can share this code. On failure value is left untouched.
    T record;
    if (!store.getDataItem(eDataType, record))
        return false;
    value = GetFixedText(record.*field);
    return true;
}

// Clears the field and copies at most maxChars characters of the value.
template <class T, std::size_t N>
bool WriteText(TLQ550_DataStorage& store, DATATYPE eDataType, wchar_t (T::*field)[N], std::size_t maxChars,
               const std::wstring& value, DATASRC eSource)
{
    // Read before writing because several keys share a record: the accounting id, cost centre and
    // custom text all live in DT_ACCOUNTING, and setting one must not wipe the others.
    T record;
    if (!store.getDataItem(eDataType, record))
        return false;
    // The limit is passed on as the caller gave it and is not compared with N here, so a new
    // caller must choose one that suits the field.
    SetFixedText(record.*field, value, maxChars);
    return store.setDataItem(eSource, eDataType, record);
}

// These codes are the values of m_ePrintMethod. The destination converters and the print method
// reader share them, so a new method must be added to each of those switches and branches.
constexpr int32_t kPrintDirect = 0;
constexpr int32_t kPrintToMailbox = 1;
constexpr int32_t kPrintToDocumentBox = 2;
}  // namespace

void DataModel::RegisterWorkflowKeys(ConverterTable& table)
{
    table.Read("JobName", &DataModel::convertJobName);
    table.Write("JobName", &DataModel::convertJobName);
    table.Read("OperatorNote", &DataModel::convertWorkflowOperatorNote);
    table.Write("OperatorNote", &DataModel::convertWorkflowOperatorNote);
    table.Read("RecipientName", &DataModel::convertWorkflowRecipientName);
    table.Write("RecipientName", &DataModel::convertWorkflowRecipientName);
    table.Read("Label", &DataModel::convertWorkflowLabel);
    table.Write("Label", &DataModel::convertWorkflowLabel);
    table.Read("Destination", &DataModel::convertDestination);
    table.Write("Destination", &DataModel::convertDestination);
    // Registered for reading only, as is MailboxEnabled below. The print method is changed through
    // "Destination", which sets it together with the box name.
    table.Read("PrintMethod", &DataModel::convertPrintMethod);
    table.Read("MailboxEnabled", &DataModel::convertMailboxEnabled);
    table.Read("MailBoxName", &DataModel::convertMailboxName);
    table.Write("MailBoxName", &DataModel::convertMailboxName);
    table.Read("ComputerName", &DataModel::convertComputerName);
    table.Write("ComputerName", &DataModel::convertComputerName);
    table.Read("AccountingEnabled", &DataModel::convertAccountingEnabled);
    table.Write("AccountingEnabled", &DataModel::convertAccountingEnabled);
    table.Read("AccountingId", &DataModel::convertAccountingId);
    table.Write("AccountingId", &DataModel::convertAccountingId);
    table.Read("AccountingCostCentre", &DataModel::convertAccountingCostCentre);
    table.Write("AccountingCostCentre", &DataModel::convertAccountingCostCentre);
    table.Read("AccountingCustom", &DataModel::convertAccountingCustom);
    table.Write("AccountingCustom", &DataModel::convertAccountingCustom);
}

// ---- free texts -----------------------------------------------------------------------

bool DataModel::convertJobName(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadText(store, DT_JOB_NAME, &CDataTypeJobName::m_strJobName, value);
}

bool DataModel::convertJobName(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    // A job name keeps at most 100 characters.
    return WriteText(store, DT_JOB_NAME, &CDataTypeJobName::m_strJobName, 100, value, eSource);
}

bool DataModel::convertWorkflowOperatorNote(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadText(store, DT_OPERATOR_MESSAGE, &CDataTypeOperatorMessage::m_strOperatorMessage, value);
}

bool DataModel::convertWorkflowOperatorNote(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    // Notes and recipient names allow 200 characters, twice the length of a job name.
    return WriteText(store, DT_OPERATOR_MESSAGE, &CDataTypeOperatorMessage::m_strOperatorMessage, 200, value, eSource);
}

bool DataModel::convertWorkflowRecipientName(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadText(store, DT_RECIPIENT_NAME, &CDataTypeRecipientName::m_strRecipientName, value);
}

bool DataModel::convertWorkflowRecipientName(const std::wstring& value, TLQ550_DataStorage& store,
                                             DATASRC eSource) const
{
    return WriteText(store, DT_RECIPIENT_NAME, &CDataTypeRecipientName::m_strRecipientName, 200, value, eSource);
}

bool DataModel::convertWorkflowLabel(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadText(store, DT_MULTIPLE_QUEUES, &CDataTypeMultipleQueues::m_strQueueLabel, value);
}

bool DataModel::convertWorkflowLabel(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    // The label belongs to the queue record, not to the mailbox, and is the shorter text with 25
    // characters at most.
    return WriteText(store, DT_MULTIPLE_QUEUES, &CDataTypeMultipleQueues::m_strQueueLabel, 25, value, eSource);
}

bool DataModel::convertMailboxName(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadText(store, DT_MAILBOX, &CDataTypeMailbox::m_strMailboxName, value);
}

bool DataModel::convertMailboxName(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    // Mailbox name, destination and computer name share the DT_MAILBOX record; only the name
    // changes here, and the print method stays as it is.
    return WriteText(store, DT_MAILBOX, &CDataTypeMailbox::m_strMailboxName, 100, value, eSource);
}

bool DataModel::convertAccountingId(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadText(store, DT_ACCOUNTING, &CDataTypeAccounting::m_strAccountingId, value);
}

bool DataModel::convertAccountingId(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    // Only 12 characters are kept, so two longer ids that differ after the twelfth end up equal in
    // the store.
    return WriteText(store, DT_ACCOUNTING, &CDataTypeAccounting::m_strAccountingId, 12, value, eSource);
}

bool DataModel::convertAccountingCostCentre(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadText(store, DT_ACCOUNTING, &CDataTypeAccounting::m_strCostCentre, value);
}

bool DataModel::convertAccountingCostCentre(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    // The limit is 40 characters here, against 12 for the id and 255 for the custom text in the
    // same record.
    return WriteText(store, DT_ACCOUNTING, &CDataTypeAccounting::m_strCostCentre, 40, value, eSource);
}

bool DataModel::convertAccountingCustom(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadText(store, DT_ACCOUNTING, &CDataTypeAccounting::m_strCustom, value);
}

bool DataModel::convertAccountingCustom(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    return WriteText(store, DT_ACCOUNTING, &CDataTypeAccounting::m_strCustom, 255, value, eSource);
}

// ---- where the job goes -----------------------------------------------------------------

bool DataModel::convertDestination(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeMailbox record;
    if (!store.getDataItem(DT_MAILBOX, record))
        return false;
    // The first two methods have fixed words, while a document box is reported by its own name.
    // For a code outside the three, value keeps what the caller passed and the result is still
    // true.
    switch (record.m_ePrintMethod)
    {
        case kPrintDirect: value = L"scheduledJobs"; break;
        case kPrintToMailbox: value = L"waitingJobs"; break;
        case kPrintToDocumentBox: value = GetFixedText(record.m_strDestination); break;
        default: break;
    }
    return true;
}

bool DataModel::convertDestination(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeMailbox record;
    if (!store.getDataItem(DT_MAILBOX, record))
        return false;
    // The two reserved words are tested first, so a document box cannot be chosen by either of
    // these names. The match is exact: "ScheduledJobs" would be taken as a box name.
    if (value == L"scheduledJobs")
    {
        // Only the method changes. A box name stored earlier stays in the record, but it is not
        // reported while the method is not the document box.
        record.m_ePrintMethod = kPrintDirect;
    }
    else if (value == L"waitingJobs")
    {
        record.m_ePrintMethod = kPrintToMailbox;
    }
    else if (value.empty() || value[0] == 0)
    {
        // A document box needs a name; the job keeps going where it went.
        LogRefusedValue("Destination", value, "names no document box");
        // The unchanged record is still written, so that a batch whose last key is this one gets
        // resolved, as with refused watermark numbers.
        store.setDataItem(eSource, DT_MAILBOX, record);
        return false;
    }
    else
    {
        // Method and name are set in one record and so reach the store together. "Finance" gives
        // method 2 with that name, cut to 100 characters if it were longer.
        record.m_ePrintMethod = kPrintToDocumentBox;
        SetFixedText(record.m_strDestination, value, 100);
    }
    return store.setDataItem(eSource, DT_MAILBOX, record);
}

bool DataModel::convertPrintMethod(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeMailbox record;
    if (!store.getDataItem(DT_MAILBOX, record))
        return false;
    // Reads the same code as the destination but names the method itself. With method 2,
    // "Destination" yields the box name and this yields "PrintMethodTessary".
    switch (record.m_ePrintMethod)
    {
        case kPrintDirect: value = L"PrintMethodDirect"; break;
        case kPrintToMailbox: value = L"PrintMethodMailbox"; break;
        case kPrintToDocumentBox: value = L"PrintMethodTessary"; break;
        default: break;
    }
    return true;
}

bool DataModel::convertMailboxEnabled(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeEnableMailbox record;
    if (!store.getDataItem(DT_ENABLE_MAILBOX, record))
        return false;
    // The field records the disabled state, so the sense is reversed: 0 reads as "true", any other
    // code as "false".
    value = record.m_eMailboxDisabled == 0 ? L"true" : L"false";
    return true;
}

bool DataModel::convertComputerName(TLQ550_DataStorage& store, std::wstring& value) const
{
    // The name is kept in two records; reading uses the mailbox copy, which holds at most 100
    // characters.
    return ReadText(store, DT_MAILBOX, &CDataTypeMailbox::m_strComputerName, value);
}

bool DataModel::convertComputerName(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeDriverContext context;
    CDataTypeMailbox mailbox;
    // Both records are read before either is written, so a failed read leaves both as they were.
    if (!store.getDataItem(DT_DRIVER_CONTEXT, context) || !store.getDataItem(DT_MAILBOX, mailbox))
        return false;
    // The driver context is given the whole value; only the mailbox copy below is limited to 100
    // characters.
    context.m_strComputerName = value;
    SetFixedText(mailbox.m_strComputerName, value, 100);
    // The mailbox joins the change set that the driver context's write resolves.
    const bool mailboxWritten = store.setDataItem(DS_COINITIATOR, DT_MAILBOX, mailbox);
    // Runs even if the mailbox write failed, since this write is the one that resolves the change
    // set. Joining both calls with && in one expression would skip it.
    const bool contextWritten = store.setDataItem(eSource, DT_DRIVER_CONTEXT, context);
    return mailboxWritten && contextWritten;
}

// ---- accounting ---------------------------------------------------------------------------

bool DataModel::convertAccountingEnabled(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeEnableAccounting record;
    if (!store.getDataItem(DT_ENABLE_ACCOUNTING, record))
        return false;
    // Only exactly 1 reads as "Yes".
    value = record.m_bEnableAccounting == 1 ? L"Yes" : L"No";
    return true;
}

bool DataModel::convertAccountingEnabled(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeEnableAccounting record;
    if (!store.getDataItem(DT_ENABLE_ACCOUNTING, record))
        return false;
    // Any text other than exactly "Yes" switches accounting off, including "yes" and "true";
    // nothing is refused or logged here.
    record.m_bEnableAccounting = value == L"Yes" ? 1 : 0;
    return store.setDataItem(eSource, DT_ENABLE_ACCOUNTING, record);
}
